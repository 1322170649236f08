#include "tests/support/tippen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <utility>

#include "platform/eingabeschleuse.h"

namespace tk::test {

namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;

ulong g_zeit = 1000;  // the typed events' own clock: a double click is two presses close in time
// A stream is queued at once, each event a little after the one before on this clock,
// which runs ahead of the real one by as much as the most it ever was: the program
// places a box it shows on this clock by that lead.
qint64 g_vorsprung = 0;
bool g_hatVorsprung = false;

qint64 Echt() {
    static const QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.elapsed();
}

// The time of the next event, `schritt` after the one before.
ulong Stempel(ulong schritt) {
    g_zeit += schritt;
    const qint64 vorsprung = qint64(g_zeit) - Echt();
    if (!g_hatVorsprung || vorsprung > g_vorsprung) g_vorsprung = vorsprung;
    g_hatVorsprung = true;
    return g_zeit;
}
constexpr ulong kNaechsteGeste = 1000;  // after a click: the next input is another gesture
bool g_nachKlick = false;
constexpr int kLesen = 700000;  // a user reading a box before clicking its button

void Taste(QWindow* w, int taste, Qt::KeyboardModifiers mod, const QString& text) {
    g_nachKlick = false;
    for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<Async>(w, Stempel(30), art, taste, mod, text);
}

}  // namespace

void TastenEinreihen(const QString& text) { TastenEinreihen(QGuiApplication::focusWindow(), text); }

void TastenEinreihen(QWindow* w, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n')
            Taste(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (c == u'\t')
            Taste(w, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        else
            // a letter's key code is its capital (umlauts included), its text the letter itself
            Taste(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

void TasteEinreihen(int taste, Qt::KeyboardModifiers mod) {
    QString text;
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) text = QStringLiteral("\r");
    if (taste == Qt::Key_Escape) text = QString(QChar(27));
    if ((mod & Qt::ControlModifier) && taste >= Qt::Key_A && taste <= Qt::Key_Z) text = QString(QChar(taste - Qt::Key_A + 1));
    Taste(QGuiApplication::focusWindow(), taste, mod, text);
}

void KombinationEinreihen(Qt::KeyboardModifiers mod, int taste, const QString& text) {
    g_nachKlick = false;
    QWindow* w = QGuiApplication::focusWindow();
    const std::pair<Qt::KeyboardModifier, int> tasten[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers gedrueckt;
    for (const auto& [m, k] : tasten)
        if (mod & m) {
            // a modifier's own press does not carry itself yet
            QWindowSystemInterface::handleKeyEvent<Async>(w, Stempel(10), QEvent::KeyPress, k, gedrueckt);
            gedrueckt |= m;
        }
    for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<Async>(w, Stempel(10), art, taste, mod, text);
    for (const auto& [m, k] : tasten)
        if (mod & m) QWindowSystemInterface::handleKeyEvent<Async>(w, Stempel(10), QEvent::KeyRelease, k, gedrueckt);
}

void Pause(int ms) {
    // from now: the real time the program took meanwhile (showing a box, say) is no pause of the user's
    if (g_hatVorsprung) g_zeit = qMax(g_zeit, ulong(qMax<qint64>(0, Echt() + g_vorsprung)));
    g_zeit += ulong(ms);
    g_nachKlick = false;
}

void OhnePause() {
    if (g_nachKlick) g_zeit -= kNaechsteGeste;
    g_nachKlick = false;
}

void KlickEinreihen(QWidget* w, QPoint stelle, bool doppelt) {
    QWidget* fenster = w->window();
    QWindow* handle = fenster->windowHandle();
    const QPointF lokal = w->mapTo(fenster, stelle);
    const QPointF global = w->mapToGlobal(stelle);
    for (int i = 0; i < (doppelt ? 2 : 1); ++i) {
        QWindowSystemInterface::handleMouseEvent<Async>(handle, Stempel(40), lokal, global, Qt::LeftButton,
                                                        Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(handle, Stempel(40), lokal, global, Qt::NoButton,
                                                        Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    // the next stream is another gesture, not the second half of a double click
    g_zeit += kNaechsteGeste;
    g_nachKlick = true;
}

QDialog* OffeneBox() {
    auto* box = qobject_cast<QDialog*>(vcl::Eingabeschleuse::offeneBox());
    const QWidget* fokus = QApplication::focusWidget();
    return box && box->isVisible() && fokus && box->isAncestorOf(fokus) ? box : nullptr;
}

BeiBox::BeiBox(std::function<void(QDialog*)> tun) : tun_(std::move(tun)) {
    QObject::connect(&wache_, &QTimer::timeout, [this] {
        QDialog* box = OffeneBox();
        if (!box) return;
        wache_.stop();
        tun_(box);
    });
    wache_.start(5);
}

void KnopfKlicken(QWidget* box, const QString& knopf) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == knopf) KlickEinreihen(b, b->rect().center());
}

BoxenBeantworten::BoxenBeantworten(QStringList knoepfe) : knoepfe_(std::move(knoepfe)) {
    QObject::connect(&wache_, &QTimer::timeout, [this] { pruefen(); });
    wache_.start(5);
}

void BoxenBeantworten::pruefen() {
    auto* box = OffeneBox();
    if (!box || box == letzte_ || knoepfe_.isEmpty()) return;
    QPushButton* ziel = nullptr;
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == knoepfe_.front()) ziel = b;  // the caption as read, its access key aside
    if (!ziel) return;
    letzte_ = box;
    QString text;
    for (const QLabel* l : box->findChildren<QLabel*>()) text += l->text();
    gesehen << text;
    knoepfe_.pop_front();
    // read first: the click comes after the box was shown, also in the program's
    // reckoning of this clock, which follows the real time the test has taken
    Pause(kLesen);
    KlickEinreihen(ziel, ziel->rect().center());
}

bool Abarbeiten() {
    QElapsedTimer uhr;
    uhr.start();
    const auto wartet = [] {
        if (QWindowSystemInterface::windowSystemEventsQueued() > 0) return true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = vcl::Eingabeschleuse::von(w); s && s->wartet()) return true;
        return false;
    };
    // two rounds more than needed: what the last input began (a queued call) runs too
    int ruhig = 0;
    while (ruhig < 3 && uhr.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ruhig = wartet() ? 0 : ruhig + 1;
    }
    return !wartet();
}

}  // namespace tk::test
