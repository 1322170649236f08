// Copy, move and cancel in the order menu and the tool bar.

#include <QBoxLayout>
#include <QKeySequence>
#include <QMenu>

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"

namespace kortavel {

void KopierenMenuesAnlegen(TForm1& f) {
    if (f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Kopieren"))) return;
    auto* verschieben = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Verschieben"));
    auto* loeschen = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Loeschen"));
    if (verschieben) {
        vcl::TMenuItem* menu = verschieben->Parent();
        vcl::TMenuItem* kopieren = menu->Add(QStringLiteral("&Kopieren"), QStringLiteral("frm1_MenuAuftrag_Kopieren"));
        // shown before "Verschieben", as the menu orders them
        menu->subMenu()->removeAction(kopieren);
        menu->subMenu()->insertAction(verschieben, kopieren);
        kopieren->setImages(f.frm1_imgSymbole);
        kopieren->setImageIndex(9);
        kopieren->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_KopierenClick(f, s); };
        verschieben->setCaption(QStringLiteral("&Verschieben"));
        verschieben->setImages(f.frm1_imgSymbole);
        verschieben->setImageIndex(10);
        verschieben->setShortcut(QKeySequence(Qt::Key_F7));
        verschieben->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_VerschiebenClick(f, s); };
        verschieben->setEnabled(true);
    }
    if (loeschen) {
        loeschen->setCaption(QStringLiteral("&Löschen"));
        loeschen->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_LoeschenClick(f, s); };
        loeschen->setEnabled(true);
    }

    // the tool buttons follow the window mode switch with the rest of the tool bar
    // Only a tool bar has room for them: next to the list tools they would widen
    // the window past its 990 pixels, and menu, F7 and popup reach the commands.
    QWidget* leiste = f.findComponent<QWidget>(QStringLiteral("frm1_tlbSymbole"));
    if (!leiste) return;
    auto* frm1_symKopieren = Neu<vcl::TSpeedButton>(leiste, "frm1_symKopieren");
    frm1_symKopieren->setCaption(QStringLiteral("Kopieren"));
    frm1_symKopieren->setHint(QStringLiteral("Auftragskopie anlegen"));
    frm1_symKopieren->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_KopierenClick(f, s); };
    auto* frm1_symVerschieben = Neu<vcl::TSpeedButton>(leiste, "frm1_symVerschieben");
    frm1_symVerschieben->setCaption(QStringLiteral("Verschieben"));
    frm1_symVerschieben->setHint(QStringLiteral("Auftrag verschieben (Zuordnung)"));
    frm1_symVerschieben->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_VerschiebenClick(f, s); };
    auto* l = leiste ? qobject_cast<QBoxLayout*>(leiste->layout()) : nullptr;
    const int nach = l && f.frm1_symNeu ? l->indexOf(f.frm1_symNeu) + 1 : 0;
    // in the tool bar they start disabled and follow the window mode; elsewhere the
    // commands themselves refuse while an order is edited
    const bool symbolleiste = leiste && leiste->objectName() == QLatin1String("frm1_tlbSymbole");
    for (vcl::TSpeedButton* b : {frm1_symVerschieben, frm1_symKopieren}) {
        b->setEnabled(!symbolleiste);
        if (l) l->insertWidget(nach, b);
        else b->hide();
    }
}

}  // namespace kortavel
