/*
 * Appends formatted paragraphs to a QTextEdit, reads them back by index and converts its text and
 * selection to plain strings. A Qt document holds at least one block even without text, so empty_
 * tells "no paragraphs" from "one blank paragraph". Clear() and setText("") set it;
 * AppendParagraph() and a change that leaves text in the document reset it. The reading methods
 * ask it before they look at blocks. Signal handlers set up in the constructor also adjust the
 * wrapping to the text that comes in.
 */
#include "platform/components_richedit.h"

#include "platform/rtfwriter.h"
#include "platform/umbruch.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vcl {

TRichEdit::TRichEdit(QWidget* parent) : Component<QTextEdit>(parent) {
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Only reset here, not set: after AppendParagraph("") the document is still empty but
        // counts as one line.
        if (!document()->isEmpty()) empty_ = false;
        if (OnChange) OnChange(this);
    });
    // a text going in with a long run is broken anywhere (here Qt lays out after this signal)
    connect(document(), &QTextDocument::contentsChange, this, [this](int von, int, int dazu) {
        QTextDocument* d = document();
        // characterCount() includes the closing paragraph separator: for "abc" it is 4, so 3 or
        // more characters added at 0 mean the whole text was replaced.
        const bool ganz = von == 0 && dazu >= d->characterCount() - 1;
        if (!ganz && wordWrapMode() == QTextOption::WrapAnywhere) return;
        bool lang = false;
        // Looks only at the blocks the change touched and stops at the first long run.
        for (QTextBlock b = d->findBlock(von); b.isValid() && b.position() <= von + dazu && !lang; b = b.next())
            lang = LangerLauf(b.text());
        UmbruchFuer(this, lang, ganz);
    });
}

QString TRichEdit::Text() const {
    if (empty_) return QString();
    // the plain text with every character: toPlainText() would give a no-break space as a blank
    QString t = document()->toRawText();
    // Replaced one for one, so an index into the result still matches a document position as
    // SelStart() counts it.
    for (QChar& c : t)
        switch (c.unicode()) {
        case 0xFDD0:  // a frame's start and end
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator: c = u'\n'; break;
        default: break;
        }
    return t;
}

void TRichEdit::setText(const QString& t) {
    setPlainText(t);
    empty_ = t.isEmpty();
}

QStringList TRichEdit::Lines() const {
    QStringList out;
    if (empty_) return out;
    // A line separator inside a block stays in its entry; Text() turns it into a newline.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

void TRichEdit::setLines(const QStringList& lines) {
    Clear();
    for (const QString& l : lines) AppendParagraph(l);
}

int TRichEdit::LineCount() const { return empty_ ? 0 : document()->blockCount(); }

void TRichEdit::Clear() {
    clear();
    empty_ = true;
}

QTextBlockFormat TRichEdit::blockFormat() const {
    QTextBlockFormat bf;
    // Relative to the left margin: a margin of 20 with an indent of -20 gives a hanging paragraph
    // whose first line starts at 0.
    bf.setTextIndent(firstIndent_);
    bf.setLeftMargin(leftIndent_);
    if (!tabs_.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        for (int p : tabs_) tabs << QTextOption::Tab(p, QTextOption::LeftTab);
        bf.setTabPositions(tabs);
    }
    return bf;
}

void TRichEdit::AppendParagraph(const QString& text, int color, const QString& fontName, int size, int style) {
    QTextCharFormat f;
    f.setForeground(toQColor(color < 0 ? clBlack : color));
    if (!fontName.isEmpty()) f.setFontFamilies({fontName});
    if (size > 0) f.setFontPointSize(size);
    f.setFontWeight(style & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style & fsItalic);
    f.setFontUnderline(style & fsUnderline);
    f.setFontStrikeOut(style & fsStrikeOut);

    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    // The first paragraph takes over the block already there; inserting one would leave a blank
    // line above it.
    if (empty_) {
        c.setBlockFormat(blockFormat());
        c.setBlockCharFormat(f);
    } else {
        c.insertBlock(blockFormat(), f);
    }
    // A newline in the text starts a further block, so one call can add several paragraphs.
    c.insertText(text, f);
    empty_ = false;
    // the caret follows the appended text, so the log shows its end
    setTextCursor(c);
}

QTextCharFormat TRichEdit::charFormatAt(int i) const {
    QTextBlock b = document()->findBlockByNumber(i);
    if (!b.isValid() || (empty_)) return {};
    // The first fragment speaks for the whole paragraph. A blank one has no fragment, so the
    // block's own format, set by AppendParagraph(), answers.
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid()) return it.fragment().charFormat();
    return b.charFormat();
}

int TRichEdit::ParagraphColor(int i) const {
    QTextCharFormat f = charFormatAt(i);
    return f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color()) : clDefault;
}

int TRichEdit::ParagraphStyle(int i) const {
    QTextCharFormat f = charFormatAt(i);
    int s = fsRegular;
    if (f.fontWeight() >= QFont::Bold) s |= fsBold;
    if (f.fontItalic()) s |= fsItalic;
    if (f.fontUnderline()) s |= fsUnderline;
    if (f.fontStrikeOut()) s |= fsStrikeOut;
    return s;
}

QString TRichEdit::ParagraphFont(int i) const {
    QStringList fams = charFormatAt(i).fontFamilies().toStringList();
    return fams.isEmpty() ? QString() : fams.first();
}

int TRichEdit::ParagraphSize(int i) const { return int(charFormatAt(i).fontPointSize()); }

void TRichEdit::setTabStops(const QList<int>& positions) { tabs_ = positions; }

int TRichEdit::SelStart() const { return textCursor().selectionStart(); }

void TRichEdit::setSelStart(int pos) {
    QTextCursor c = textCursor();
    // The last valid position is before the closing separator: "abc" allows 0 to 3.
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int TRichEdit::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void TRichEdit::setSelLength(int n) {
    QTextCursor c = textCursor();
    int start = c.selectionStart();
    c.setPosition(start);
    // A negative n selects backwards: from start 5, -2 selects 3 to 5, and SelStart() is then 3.
    c.setPosition(qBound(0, start + n, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TRichEdit::SelText() const {
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

void TRichEdit::setSelText(const QString& t) {
    QTextCursor c = textCursor();
    // Replaces the selection, if there is one, and leaves the caret behind the new text.
    c.insertText(t);
    setTextCursor(c);
}

void TRichEdit::setSelColor(int color) {
    QTextCharFormat f;
    f.setForeground(toQColor(color < 0 ? clBlack : color));
    mergeCurrentCharFormat(f);
}

void TRichEdit::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

bool TRichEdit::SaveToFile(const QString& path, QString* error) const { return SaveRichEditAsRtf(this, path, error); }

}  // namespace vcl
