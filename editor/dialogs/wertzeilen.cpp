#include "editor/dialogs/wertzeilen.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace pelsamo {

namespace {

// Each line of the document knows the break before it, kept in its block format:
// the undo history restores a block's format with the block (not its user state),
// and lines joined keep the format of the first, whose break before it stays.
// A line made by the user knows no form yet and takes the value's (kNeu, the
// format's default); a row of a long line joins the one before it without a break.
constexpr int kUmbruchDavor = QTextFormat::UserProperty + 1;
enum Umbruch : int { kNeu = 0, kCrLf = 1, kCr = 2, kLf = 3, kStoss = 4 };

Umbruch UmbruchArt(QStringView text, qsizetype i) {
    if (text[i] == u'\n') return kLf;
    return i + 1 < text.size() && text[i + 1] == u'\n' ? kCrLf : kCr;
}

int Davor(const QTextBlock& b) { return b.blockFormat().intProperty(kUmbruchDavor); }

bool AmStoss(const QTextBlock& b) { return b.isValid() && Davor(b) == kStoss; }

// The cursor stands just behind, or just before, the join of two rows.
bool StossDavor(const QTextCursor& c) { return !c.atStart() && c.atBlockStart() && AmStoss(c.block()); }
bool StossDanach(const QTextCursor& c) { return c.atBlockEnd() && AmStoss(c.block().next()); }

QString UmbruchText(int art, const QString& form) {
    switch (art) {
        case kCrLf: return QStringLiteral("\r\n");
        case kCr: return QStringLiteral("\r");
        case kLf: return QStringLiteral("\n");
        case kStoss: return {};
        default: return form;
    }
}

// Starts a new line at the cursor that knows the break before it.
void NeueZeile(QTextCursor& c, int art) {
    QTextBlockFormat f = c.blockFormat();
    f.setProperty(kUmbruchDavor, art);
    c.insertBlock(f);
}

// One line of the value at the cursor, cut into rows where it is longer than a row.
void ZeileSetzen(QTextCursor& c, QStringView zeile) {
    while (zeile.size() > kZeilenStueck) {
        qsizetype n = kZeilenStueck;
        // a character and the marks on it stay on one row
        while (n < zeile.size() && n < kZeilenStueck + 32 && (zeile[n].isLowSurrogate() || zeile[n].isMark())) ++n;
        if (n == zeile.size()) break;
        c.insertText(zeile.first(n).toString());
        NeueZeile(c, kStoss);
        zeile = zeile.sliced(n);
    }
    c.insertText(zeile.toString());
}

// `text` at the cursor: each of its line breaks starts a line that knows it.
void TextSetzen(QTextCursor& c, QStringView text) {
    qsizetype von = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = UmbruchLaenge(text, i);
        if (n == 0) continue;
        ZeileSetzen(c, text.sliced(von, i - von));
        NeueZeile(c, UmbruchArt(text, i));
        i += n - 1;
        von = i + 1;
    }
    ZeileSetzen(c, text.sliced(von));
}

}  // namespace

int UmbruchLaenge(QStringView text, qsizetype i) {
    if (i >= text.size() || (text[i] != u'\r' && text[i] != u'\n')) return 0;
    return UmbruchArt(text, i) == kCrLf ? 2 : 1;
}

WertText::WertText(QWidget* parent) : vcl::TRichEdit(parent) {
    QTextDocument* d = document();
    spur_.StufeAus([d] { return d->availableUndoSteps(); });
    spur_.Setzen(ZeichenSpur::Getippt(QString()));
    // told before the change itself, and never for an undo or redo
    connect(d, &QTextDocument::undoCommandAdded, this, [this] { neuerSchritt_ = true; });
    connect(d, &QTextDocument::contentsChange, this, [this, d](int position, int, int dazu) {
        const int stufe = d->availableUndoSteps();
        const bool neu = std::exchange(neuerSchritt_, false);
        // the document's undo lowers its level, its redo raises it without a new step
        if (stufe < spur_.StandStufe()) spur_.Zurueck(Wert());
        else if (stufe > spur_.StandStufe() && !neu) spur_.Vor(Wert());
        // where a change stands: its part put in lies there, in the value's own characters
        else spur_.Folgen(Wert(), Abschnitt(0, position + dazu).size(), Abschnitt(0, position).size());
    });
}

bool WertText::setWert(const QString& wert) {
    QTextDocument* d = document();
    d->setUndoRedoEnabled(false);
    setText(QString());
    QTextCursor c(d);
    // one change: the document is laid out once, not after every row
    c.beginEditBlock();
    TextSetzen(c, wert);
    c.endEditBlock();
    d->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(d));
    form_.clear();
    for (qsizetype i = 0; i < wert.size() && form_.isEmpty(); ++i)
        if (const int n = UmbruchLaenge(wert, i)) form_ = wert.mid(i, n);
    return Wert() == wert;
}

QString WertText::Form() const {
    if (!form_.isEmpty()) return form_;
    for (QTextBlock b = document()->begin().next(); b.isValid(); b = b.next())
        if (const int art = Davor(b); art != kNeu && art != kStoss) return UmbruchText(art, QString());
    return QStringLiteral("\r");
}

QString WertText::Abschnitt(int von, int bis) const {
    const QString form = Form();
    QString wert;
    wert.reserve(bis - von);
    for (QTextBlock b = document()->findBlock(von); b.isValid() && b.position() <= bis; b = b.next()) {
        // the break before this line lies inside
        if (b.position() > von) wert += UmbruchText(Davor(b), form);
        const int anfang = qMax(0, von - b.position()), ende = qMin(bis - b.position(), b.length() - 1);
        if (ende > anfang) wert += QStringView(b.text()).sliced(anfang, ende - anfang);
    }
    return wert;
}

QString WertText::Wert() const { return Abschnitt(0, document()->characterCount() - 1); }

QString WertText::Auswahl() const {
    const QTextCursor c = textCursor();
    return Abschnitt(c.selectionStart(), c.selectionEnd());
}

void WertText::Einfuegen(const QString& text) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    TextSetzen(c, text);
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

bool WertText::UeberStossGehen(QKeyEvent* e) {
    QTextCursor c = textCursor();
    const bool rueck = e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier);
    if (rueck || e->matches(QKeySequence::Delete)) {
        if (isReadOnly() || c.hasSelection()) return false;
        if (!(rueck ? StossDavor(c) : StossDanach(c))) return false;
        // the join of two rows is no character: the rows become one, the key takes the character beyond
        c.beginEditBlock();
        if (rueck) {
            while (StossDavor(c)) c.deletePreviousChar();
            if (!c.atStart()) c.deletePreviousChar();
        } else {
            while (StossDanach(c)) c.deleteChar();
            if (!c.atEnd()) c.deleteChar();
        }
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }
    const bool waehlen = e->matches(QKeySequence::SelectNextChar) || e->matches(QKeySequence::SelectPreviousChar);
    const bool vor = e->matches(QKeySequence::MoveToNextChar) || e->matches(QKeySequence::SelectNextChar);
    const bool zurueck = e->matches(QKeySequence::MoveToPreviousChar) || e->matches(QKeySequence::SelectPreviousChar);
    if (!(vor || zurueck) || (!waehlen && c.hasSelection())) return false;
    // the cursor passes the join first, so the key moves by one character of the value
    const auto modus = waehlen ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const int vorher = c.position();
    while (vor ? StossDanach(c) : StossDavor(c))
        if (!c.movePosition(vor ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, modus)) break;
    if (c.position() != vorher) setTextCursor(c);
    return false;
}

void WertText::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Return, too, starts a line (not a soft break inside one)
    if (enter && !isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        NeueZeile(c, kNeu);
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return;
    }
    if (UeberStossGehen(e)) {
        e->accept();
        return;
    }
    vcl::TRichEdit::keyPressEvent(e);
}

void WertText::insertFromMimeData(const QMimeData* quelle) {
    if (!quelle || !quelle->hasText() || isReadOnly()) return;
    Einfuegen(quelle->text());
}

QMimeData* WertText::createMimeDataFromSelection() const {
    auto* daten = new QMimeData;
    daten->setText(Auswahl());
    return daten;
}

}  // namespace pelsamo
