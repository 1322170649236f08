#include "platform/meldungsfenster_schicht.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

namespace {

constexpr const char* kSchicht = "vcl_boxschicht";
constexpr int kRand = 24;  // room the window keeps around a box it has to grow for

bool IstModifikatorTaste(int taste) {
    return taste == Qt::Key_Alt || taste == Qt::Key_AltGr || taste == Qt::Key_Shift || taste == Qt::Key_Control ||
           taste == Qt::Key_Meta;
}

bool Nimmt(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

// the window's own limits while boxes hold larger ones
constexpr const char* kEigeneMin = "vcl_boxschicht_min";
constexpr const char* kEigeneMax = "vcl_boxschicht_max";

}  // namespace

Boxschicht::Boxschicht(QWidget* fenster, QWidget* box, const QString& eigenerTitel, bool modal)
    : QWidget(nullptr), fenster_(fenster), box_(box), modal_(modal) {
    setObjectName(QString::fromLatin1(kSchicht));
    const QString titel = titelFuer(eigenerTitel);
    setAccessibleName(titel);
    rahmen_ = new QFrame(this);
    rahmen_->setFrameShape(QFrame::Box);
    rahmen_->setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(rahmen_);
    spalte->setContentsMargins(1, 1, 1, 1);
    spalte->setSpacing(0);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    // the caption where a window's title bar would show it
    titel_ = new QLabel(titel, rahmen_);
    titel_->setBackgroundRole(QPalette::Highlight);
    titel_->setForegroundRole(QPalette::HighlightedText);
    titel_->setAutoFillBackground(true);
    titel_->setContentsMargins(6, 3, 6, 3);
    QFont fett = titel_->font();
    fett.setBold(true);
    titel_->setFont(fett);
    spalte->addWidget(titel_);
    // A dialog shown as a part of a window: shown while the layer is still no part
    // of the window, so its own focus handling touches only the layer.
    box->setParent(rahmen_, Qt::Widget);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAttribute(Qt::WA_Moved);  // placed by the frame, not over its parent
    box->setAutoFillBackground(true);
    spalte->addWidget(box);
    box->show();
    // the control the box gives the keyboard to when shown (an input box its field);
    // taking the layer into the window clears it
    fokus_ = box->focusWidget();
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isDefault()) vorgabe_ = b;
    setParent(fenster, Qt::Widget);
    fenster->installEventFilter(this);
    box->installEventFilter(this);
}

Boxschicht::~Boxschicht() { schliessen(); }

QString Boxschicht::titelFuer(const QString& titel) {
    // a box without a caption of its own names the program, as the desktop's boxes do
    return titel.isEmpty() ? QCoreApplication::applicationName() : titel;
}

Boxschicht* Boxschicht::von(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String(kSchicht))
            if (auto* s = dynamic_cast<Boxschicht*>(const_cast<QWidget*>(w))) return s;
    return nullptr;
}

void Boxschicht::zeigen() {
    if (offen_ || !fenster_) return;
    offen_ = true;
    rahmen_->adjustSize();
    const QSize noetig = rahmen_->size() + QSize(kRand, kRand);
    if (fenster_->width() < noetig.width() || fenster_->height() < noetig.height()) {
        vergroessert_ = true;
        alteGroesse_ = fenster_->size();
    }
    platzHalten(fenster_);
    anordnen();
    show();
    raise();
    if (!modal_) return;
    // a box goes over the notices standing: its question must be read and answered
    // first (a notice raised over it hid the save question); they close once it is
    alterTitel_ = fenster_->windowTitle();
    // a box named after the program in the program's window names it once
    const bool doppelt = titel_->text() == alterTitel_ ||
                         (titel_->text() == QCoreApplication::applicationName() && alterTitel_.contains(titel_->text()));
    boxTitel_ = doppelt ? alterTitel_
                : alterTitel_.isEmpty() || titel_->text().isEmpty() ? alterTitel_ + titel_->text()
                                                                    : titel_->text() + QStringLiteral(" - ") + alterTitel_;
    fenster_->setWindowTitle(boxTitel_);
    // The box takes the keyboard as a box window would: the control under it sees
    // its window deactivated, not a move to another control (no exit check runs).
    vorherFokus_ = fenster_->focusWidget();
    QWidget* ziel = box_ ? box_->focusWidget() : nullptr;
    if (!Nimmt(ziel) || !box_->isAncestorOf(ziel)) ziel = fokus_;
    if (!Nimmt(ziel) || !box_->isAncestorOf(ziel)) {
        ziel = nullptr;
        for (QPushButton* b : box_ ? box_->findChildren<QPushButton*>() : QList<QPushButton*>())
            if (b->isDefault() && Nimmt(b)) ziel = b;
    }
    for (QWidget* w = box_; !ziel && w; w = w->nextInFocusChain()) {
        if (box_->isAncestorOf(w) && Nimmt(w)) ziel = w;
        if (w->nextInFocusChain() == box_) break;
    }
    if (ziel) ziel->setFocus(Qt::ActiveWindowFocusReason);
}

void Boxschicht::schliessen() {
    if (!offen_) return;
    offen_ = false;
    if (fenster_ && modal_) {
        // the keyboard back to where it was, before the layer hides: hiding the control
        // with the keyboard would hand it to the next control of the window
        QWidget* jetzt = fenster_->focusWidget();
        QWidget* zurueck = vorherFokus_;
        const bool geht = zurueck && !isAncestorOf(zurueck) && zurueck->window() == fenster_ && zurueck->isEnabled() &&
                          zurueck->isVisible();
        if (jetzt && isAncestorOf(jetzt)) {
            if (geht)
                zurueck->setFocus(Qt::ActiveWindowFocusReason);
            else
                jetzt->clearFocus();
        }
        if (fenster_->windowTitle() == boxTitel_) fenster_->setWindowTitle(alterTitel_);
    }
    hide();
    if (!fenster_) return;
    platzHalten(fenster_);
    if (vergroessert_) {
        vergroessert_ = false;
        fenster_->resize(alteGroesse_);
    }
}

void Boxschicht::platzHalten(QWidget* fenster) {
    // A box cut off by a window made smaller could not be answered: while boxes are
    // up, the window keeps at least the size each of them needs.
    QSize noetig;
    for (QObject* k : fenster->children())
        if (auto* s = dynamic_cast<Boxschicht*>(k); s && s->offen_)
            noetig = noetig.expandedTo(s->rahmen_->size() + QSize(kRand, kRand));
    const QVariant eigeneMin = fenster->property(kEigeneMin);
    if (noetig.isEmpty()) {
        if (!eigeneMin.isValid()) return;
        fenster->setMinimumSize(eigeneMin.toSize());
        fenster->setMaximumSize(fenster->property(kEigeneMax).toSize());
        fenster->setProperty(kEigeneMin, QVariant());
        fenster->setProperty(kEigeneMax, QVariant());
        return;
    }
    if (!eigeneMin.isValid()) {
        fenster->setProperty(kEigeneMin, fenster->minimumSize());
        fenster->setProperty(kEigeneMax, fenster->maximumSize());
    }
    // the larger maximum first: a window of fixed size grows for its box
    fenster->setMaximumSize(fenster->property(kEigeneMax).toSize().expandedTo(noetig));
    fenster->setMinimumSize(fenster->property(kEigeneMin).toSize().expandedTo(noetig));
}

void Boxschicht::anordnen() {
    if (!fenster_) return;
    const QSize g = rahmen_->size();
    const QRect f = fenster_->rect();
    const QPoint mitte(qMax(0, (f.width() - g.width()) / 2), qMax(0, (f.height() - g.height()) / 3));
    if (modal_) {
        setGeometry(f);
        rahmen_->move(mitte);
    } else {
        setGeometry(QRect(mitte, g));
        rahmen_->move(0, 0);
    }
}

bool Boxschicht::eventFilter(QObject* o, QEvent* e) {
    if (o == fenster_ && e->type() == QEvent::Resize) anordnen();
    // Return that the box's field left unused (it comes up to the box) is the box's OK,
    // whatever the window it stands in made of the box's default button meanwhile
    if (o == box_ && e->type() == QEvent::KeyPress && offen_) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool knopf = qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !knopf && vorgabe_ &&
            vorgabe_->isVisible() && vorgabe_->isEnabled()) {
            vorgabe_->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool Boxschicht::event(QEvent* e) {
    switch (e->type()) {
        // every click and turn of the wheel outside the box ends here, not in the window under it
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            e->accept();
            return true;
        case QEvent::LayoutRequest:
            rahmen_->adjustSize();
            if (offen_ && fenster_) platzHalten(fenster_);
            anordnen();
            break;
        // a key the box left unused ends here, not in the window under it
        case QEvent::KeyPress:
            if (!modal_) break;
            zugriffstaste(static_cast<const QKeyEvent*>(e));
            e->accept();
            return true;
        case QEvent::KeyRelease:
            if (!modal_) break;
            e->accept();
            return true;
        default: break;
    }
    return QWidget::event(e);
}

bool Boxschicht::zugriffstaste(const QKeyEvent* k) {
    // A box shown inside its window shares the window's shortcuts, which its input
    // queue holds back while the box is up (the menu bar's letters among them): the
    // box presses its own buttons for Alt and their underlined letter. The queue has
    // already decided that the key was typed at the box, after it could be read.
    if (!box_ || (k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || IstModifikatorTaste(k->key())) return false;
    const QKeySequence taste(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    for (QAbstractButton* b : box_->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != taste) continue;
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return true;
    }
    return false;
}

bool Boxschicht::focusNextPrevChild(bool next) {
    // Tab goes round the box's controls, never to the window under it
    QWidget* start = QApplication::focusWidget();
    if (!box_ || !start || !box_->isAncestorOf(start)) return true;
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (box_->isAncestorOf(w) && Nimmt(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void Boxschicht::paintEvent(QPaintEvent*) {
    if (!modal_) return;
    // the window under a box is dimmed a little: it takes no input now
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 48));
}

}  // namespace vcl
