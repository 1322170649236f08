#include "editor/app/menu_kuerzel.h"

#include "platform/components_menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace pelsamo {

namespace {

class KuerzelFilter : public QObject {
public:
    explicit KuerzelFilter(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
        // the key goes first to the field that has the keyboard: the filter sits on each one as it gets it
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
            if (jetzt && fenster_ && jetzt->window() == fenster_) jetzt->installEventFilter(this);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride || !fenster_) return false;
        const QKeySequence taste(static_cast<QKeyEvent*>(e)->keyCombination());
        for (vcl::TMenuItem* a : fenster_->findChildren<vcl::TMenuItem*>())
            // left unclaimed, the key goes on to the menu's shortcut
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == taste) return true;
        return false;
    }

private:
    QPointer<QWidget> fenster_;
};

}  // namespace

void MenuKuerzelVorrang(QWidget* fenster) {
    if (fenster) new KuerzelFilter(fenster);
}

}  // namespace pelsamo
