/*
 * Builds a dialog's menu bar in three steps: DialogMenuLeiste creates the bar, DialogMenu adds a
 * top item with its entries, and DialogMenuAbschliessen adds a hidden filler, sets the painter and
 * makes room for the bar. The last step has to follow the menus, because it measures the filled
 * bar. From then on an event filter fits the bar and the bottom widget to the dialog's size.
 * MenusSchalten turns finished menus off and on.
 */
#include "editor/dialogs/dialogmenu.h"

#include "editor/app/chrome.h"
#include "editor/app/hauptfenster.h"
#include "platform/menufarben.h"
#include "platform/services.h"

#include <QKeySequence>
#include <QMenuBar>

namespace pelsamo {

namespace {

// Keeps the bar across the top and the status bar along the bottom whatever the dialog's size.
class Raender : public QObject {
public:
    // The bar is the parent, so the filter is deleted together with it.
    Raender(QMenuBar* bar, QWidget* unten) : QObject(bar), bar_(bar), unten_(unten) {}
    void anpassen(const QWidget* d) const {
        bar_->setGeometry(0, 0, d->width(), bar_->height());
        if (unten_) unten_->setGeometry(0, d->height() - unten_->height(), d->width(), unten_->height());
    }

protected:
    // Returns false so that the dialog still handles its own resize.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) anpassen(static_cast<QWidget*>(o));
        return false;
    }

private:
    QMenuBar* bar_;
    QWidget* unten_;
};

}  // namespace

QMenuBar* DialogMenuLeiste(QWidget* dialog, const char* name) {
    auto* leiste = new QMenuBar(dialog);
    leiste->setObjectName(QLatin1String(name));
    // Keeps the bar a widget inside the dialog even where the system has a global menu bar; its
    // height is needed for the layout.
    leiste->setNativeMenuBar(false);
    return leiste;
}

vcl::TMenuItem* DialogMenu(QMenuBar* leiste, QWidget* dialog, const char* name, const char* caption,
                           std::initializer_list<DialogMenuPunkt> punkte) {
    auto* haupt = new vcl::TMenuItem(dialog, QString::fromUtf8(caption), QLatin1String(name));
    haupt->Tag = 9999;
    // Without the main window the menus simply have no pictures.
    if (Form1) haupt->setImages(Form1->frm1_imgSymbole);
    for (const DialogMenuPunkt& p : punkte) {
        if (!p.ziel) {
            auto* trenn = new vcl::TMenuItem(dialog, "-", QLatin1String(p.name));
            trenn->setSeparator(true);
            haupt->Add(trenn);
            continue;
        }
        auto* item = new vcl::TMenuItem(dialog, QString::fromUtf8(p.caption), QLatin1String(p.name));
        if (*p.taste) item->setShortcut(QKeySequence(QString::fromLatin1(p.taste)));
        haupt->Add(item);
        if (p.bild >= 0) item->setImageIndex(p.bild);
        item->OnClick = p.klick;
        *p.ziel = item;
    }
    leiste->addAction(haupt);
    return haupt;
}

void DialogMenuAbschliessen(QMenuBar* leiste, QWidget* dialog, const char* pseudoName, QWidget* unten) {
    auto* pseudo = new vcl::TMenuItem(dialog, QStringLiteral("Pseudo"), QLatin1String(pseudoName));
    pseudo->Tag = 9998;
    pseudo->setVisible(false);
    leiste->addAction(pseudo);
    vcl::MenueFarbenAnwenden(dialog, [](const vcl::TMenuItem& item, const vcl::MenueLage& lage) {
        // MenuEintrag takes the enabled state, hence the negated gesperrt.
        const MenuBild m = MenuEintrag(item.Name(), lage.markiert, !lage.gesperrt, item.isChecked());
        return vcl::MenueFarbe{m.schrift, m.hintergrund, m.bild};
    }, true);
    // the bar's height is known once it holds its menus
    const int h = leiste->sizeHint().height();
    // Only direct children move, as nested ones go along with their parents. With a bar 24 high, y
    // = 10 becomes 34; a second call would add the height again.
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != leiste && w != unten) w->move(w->x(), w->y() + h);
    leiste->setGeometry(0, 0, dialog->width(), h);
    auto* raender = new Raender(leiste, unten);
    raender->anpassen(dialog);
    dialog->installEventFilter(raender);
}

void MenusSchalten(std::initializer_list<vcl::TMenuItem*> menus, bool an) {
    for (vcl::TMenuItem* m : menus) {
        if (!m) continue;
        m->setEnabled(an);
        // Each entry gets the same state whatever it had before, so enabling also turns on one
        // that was disabled singly.
        for (int i = 0; i < m->Count(); ++i) m->Items(i)->setEnabled(an);
    }
}

void KeinProgramm(const QString& programm) {
    vcl::MsgBox("Das Programm >" + programm + "< steht auf diesem System nicht zur Verfügung.",
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

}  // namespace pelsamo
