#include "platform/forms.h"

#include "platform/components_comctrls.h"
#include "platform/components_menus.h"
#include "platform/doppelklickziel.h"
#include "platform/fenstereinstellungen.h"
#include "platform/modaltasten.h"
#include "platform/rollflaeche.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vcl {

namespace {

// A main window is no dialog, so Qt leaves its default button alone. Enter that
// the focused control did not use presses the window's shown default button,
// as in a dialog.
class DefaultButtonFilter : public QObject {
public:
    explicit DefaultButtonFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != window_ || e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || mods != Qt::NoModifier) return false;
        for (QPushButton* b : window_->findChildren<QPushButton*>()) {
            if (b->window() != window_ || !b->isDefault() || !b->isVisible()) continue;
            if (b->isEnabled()) b->click();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
};

// Installs one filter of its kind for the whole program, however many windows ask for it.
template <class Filter>
void EinmalEinrichten(const QString& name) {
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new Filter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

// Alt pressed and released alone is no input. Desktops that hand the keyboard to
// the menu bar on a lone Alt show it plainly; a menu bar taking the letters typed
// next unseen (and running the command one of them names) would swallow text. A
// menu bar learns of a lone Alt from its shortcut check alone: that check ends
// here, for every menu bar of the program, so the keyboard stays where it was.
// Menus open with Alt and their letter, or a click. Alt with the letter of a
// disabled or hidden menu opens nothing, and so leaves the keyboard where it was
// too (the menu bar would take it without showing it).
class AltAlleinFilter : public QObject {
public:
    using QObject::QObject;

    static void einrichten() { EinmalEinrichten<AltAlleinFilter>(QStringLiteral("vcl_alt_allein")); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Shortcut) return GesperrtesMenue(o, static_cast<const QShortcutEvent*>(e)->key());
        if (e->type() != QEvent::ShortcutOverride) return false;
        const int taste = static_cast<const QKeyEvent*>(e)->key();
        return taste == Qt::Key_Alt || taste == Qt::Key_Meta;
    }

private:
    static bool GesperrtesMenue(QObject* o, const QKeySequence& taste) {
        auto* leiste = qobject_cast<QMenuBar*>(o);
        if (!leiste) return false;
        for (const QAction* menue : leiste->actions())
            if ((!menue->isEnabled() || !menue->isVisible()) && QKeySequence::mnemonic(menue->text()) == taste) return true;
        return false;
    }
};

// Whether typed text goes into `w`: an input that is not read-only, a drop-down
// list (letters choose an item), a grid or list (letters open or choose a row).
bool NimmtEingabe(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The program makes each dialog once and shows it again and again. Shown anew it
// would still hold the control that had the keyboard when it was left, mostly
// the button that closed it: letters typed would go nowhere, and a Return press
// that button. Each showing starts with the keyboard in the first input of the
// dialog (not a button, a page tab or a read-only field), unless its show handler
// put it elsewhere.
class TastaturInErsteEingabe : public QObject {
public:
    explicit TastaturInErsteEingabe(QWidget* form) : QObject(form), form_(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != form_ || e->spontaneous()) return false;
        if (e->type() == QEvent::Show) {
            // before the show handler runs: the control of the last showing is forgotten
            if (QWidget* alt = form_->focusWidget()) alt->clearFocus();
        } else if (e->type() == QEvent::ShowToParent && !form_->focusWidget()) {
            for (QWidget* w = form_->nextInFocusChain(); w && w != form_; w = w->nextInFocusChain())
                if (w->window() == form_ && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                    NimmtEingabe(w)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
        }
        return false;
    }

private:
    QWidget* form_;
};

}  // namespace

// ---- TForm

TForm::TForm(QWidget* owner) : FormFace<QDialog>(owner) {
    new TastaturInErsteEingabe(this);
    EinmalEinrichten<DoppelklickZiel>(QStringLiteral("vcl_doppelklickziel"));
}

void TForm::setModalResult(int r) {
    modalResult_ = r;
    if (r == mrNone || !isVisible() || closing_) return;
    if (!runCloseHooks()) {
        modalResult_ = mrNone;
        return;
    }
    done(r);
}

int TForm::ShowModal() {
    modalResult_ = mrNone;
    int answer = services().ShowModal(this);
    return modalResult_ != mrNone ? modalResult_ : answer;
}

void TForm::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    bool close = runCloseHooks();
    if (!close) {
        closing_ = false;
        e->ignore();
        return;
    }
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    // hides the form through reject(), which must not start another close
    QDialog::closeEvent(e);
    closing_ = false;
}

void TForm::reject() {
    if (closing_ || !isVisible()) {
        QDialog::reject();
        return;
    }
    close();
}

// ---- TMainForm

namespace {

// Alt with a letter that no menu, button or shortcut took is no input: it types
// nothing into a text, as the familiar desktop has it (AltGr, Ctrl+Alt where a
// keyboard has no AltGr, still types its character). A combo box hands its keys to
// its line edit directly, past this filter, so it counts as a text itself.
class AltBuchstabeFilter : public QObject {
public:
    using QObject::QObject;

    static void einrichten() { EinmalEinrichten<AltBuchstabeFilter>(QStringLiteral("vcl_alt_buchstabe")); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool alt = (k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier);
        return alt && !k->text().isEmpty() && k->text().at(0).isPrint() && NimmtText(o);
    }

private:
    static bool NimmtText(const QObject* o) {
        return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
               qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
               qobject_cast<const QComboBox*>(o);
    }
};

// A window's place is that of its inside until the window manager has put its frame
// on: a place at the screen's top left would leave the title bar above the screen,
// out of reach. Once the frame is known the window is moved onto the screen whole;
// after that the user places it. The frame comes a moment after the window is shown,
// with no event of its own: it is looked for again for a few seconds.
class RahmenWache : public QObject {
public:
    explicit RahmenWache(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
        fenster->installEventFilter(this);
        nochmal_.setSingleShot(true);
        nochmal_.setInterval(100);
        connect(&nochmal_, &QTimer::timeout, this, &RahmenWache::pruefen);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == fenster_ && e->type() == QEvent::Show && fenster_->windowHandle()) {
            fenster_->removeEventFilter(this);
            fenster_->windowHandle()->installEventFilter(this);
        } else if (o == fenster_->windowHandle() && e->type() == QEvent::Expose) {
            pruefen();
        }
        return false;
    }

private:
    void pruefen() {
        if (RahmenAufDemSchirm(*fenster_) || ++versuche_ > 50) {
            if (QWindow* w = fenster_->windowHandle()) w->removeEventFilter(this);
            deleteLater();
        } else if (!nochmal_.isActive()) {
            nochmal_.start();
        }
    }

    QWidget* fenster_;
    QTimer nochmal_;
    int versuche_ = 0;
};

}  // namespace

TMainForm::TMainForm(QWidget* owner) : FormFace<QMainWindow>(owner) {
    auto* central = new QWidget(this);
    auto* box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    client_ = new QWidget(central);
    client_->setObjectName("ClientArea");
    box->addWidget(client_, 1);
    setCentralWidget(central);
    installEventFilter(new DefaultButtonFilter(this));
    AltAlleinFilter::einrichten();
    EinmalEinrichten<DoppelklickZiel>(QStringLiteral("vcl_doppelklickziel"));
    AltBuchstabeFilter::einrichten();
    ModalTastenEinrichten();
    new RahmenWache(this);
}

void TMainForm::ClientRollbar() {
    if (!sicht_) sicht_ = Rollbar(client_);
}

TMenuItem* TMainForm::addMainMenu(const QString& caption, const QString& name) {
    auto* item = new TMenuItem(this, caption, name);
    addMainMenu(item);
    return item;
}

void TMainForm::addMainMenu(TMenuItem* item) {
    menuBar()->addAction(item);
}

void TMainForm::setStatusBar(TStatusBar* bar) {
    auto* box = static_cast<QVBoxLayout*>(centralWidget()->layout());
    if (statusBar_) box->removeWidget(statusBar_);
    statusBar_ = bar;
    if (bar) {
        bar->setParent(centralWidget());
        box->addWidget(bar, 0);
        bar->show();
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (!runCloseHooks()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

}  // namespace vcl
