#include "editor/dialogs/wertzeilen.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace pelsamo {

namespace {

// Each line of the document keeps the break that ends it as its user state;
// a line made by the user knows none yet and takes the value's form.
enum Umbruch : int { kNeu = -1, kCrLf = 0, kCr = 1, kLf = 2 };

Umbruch UmbruchArt(QStringView text, qsizetype i) {
    if (text[i] == u'\n') return kLf;
    return i + 1 < text.size() && text[i + 1] == u'\n' ? kCrLf : kCr;
}

QString UmbruchText(int art) {
    switch (art) {
        case kCrLf: return QStringLiteral("\r\n");
        case kCr: return QStringLiteral("\r");
        case kLf: return QStringLiteral("\n");
        default: return {};
    }
}

}  // namespace

int UmbruchLaenge(QStringView text, qsizetype i) {
    if (i >= text.size() || (text[i] != u'\r' && text[i] != u'\n')) return 0;
    return UmbruchArt(text, i) == kCrLf ? 2 : 1;
}

WertText::WertText(QWidget* parent) : vcl::TRichEdit(parent) {}

bool WertText::setWert(const QString& wert) {
    // the text layout breaks its lines at CR LF, CR and LF alike: which one each was is kept beside the line
    setText(wert);
    form_.clear();
    QTextBlock b = document()->begin();
    for (qsizetype i = 0; i < wert.size() && b.isValid(); ++i) {
        const int n = UmbruchLaenge(wert, i);
        if (n == 0) continue;
        b.setUserState(UmbruchArt(wert, i));
        if (form_.isEmpty()) form_ = wert.mid(i, n);
        b = b.next();
        i += n - 1;
    }
    return Wert() == wert;
}

QString WertText::Wert() const {
    QString form = form_;
    for (QTextBlock b = document()->begin(); b.isValid() && form.isEmpty(); b = b.next())
        if (b.next().isValid()) form = UmbruchText(b.userState());
    if (form.isEmpty()) form = QStringLiteral("\r");
    QString wert;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        wert += b.text();
        if (!b.next().isValid()) break;
        const QString umbruch = UmbruchText(b.userState());
        wert += umbruch.isEmpty() ? form : umbruch;
    }
    return wert;
}

void WertText::Umbrechen(QTextCursor& c, const QString& umbruch) {
    // the text layout keeps the state with the first half of a split line: the break
    // that ended the line now ends the second half, the first half ends with the new one
    const int bisher = c.block().userState();
    c.insertBlock();
    c.block().setUserState(bisher);
    c.block().previous().setUserState(umbruch.isEmpty() ? kNeu : UmbruchArt(umbruch, 0));
}

void WertText::Einfuegen(const QString& text) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    qsizetype von = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = UmbruchLaenge(text, i);
        if (n == 0) continue;
        c.insertText(text.mid(von, i - von));
        Umbrechen(c, text.mid(i, n));
        i += n - 1;
        von = i + 1;
    }
    c.insertText(text.mid(von));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

void WertText::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Return, too, starts a line (not a soft break inside one)
    if (enter && !isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        Umbrechen(c, QString());
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return;
    }
    vcl::TRichEdit::keyPressEvent(e);
}

void WertText::insertFromMimeData(const QMimeData* quelle) {
    if (!quelle || !quelle->hasText() || isReadOnly()) return;
    Einfuegen(quelle->text());
}

}  // namespace pelsamo
