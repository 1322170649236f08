// The protection commands in the order menu and in the popup menu of the lock.

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"

namespace kortavel {

namespace {

// The list dialog of all orders with their protection; right 11 before the dialog's own check.
void frm1_MenuAuftrag_SchutzListeClick(TForm1&, QObject*) {
    if (common::Sicherheit(1, 11)) ListenDialogOeffnen(kListeSchutz);
}

}  // namespace

// One table of commands fills two menus: a submenu under frm1_MenuAuftraege and the popup
// frm1_popSchutz. Each row is added to the submenu first, if there is one, and then to the popup,
// so both show the commands in table order with the same separators. At the end the lock panel
// gets its hint, cursor and click handler.
void SchutzMenuesAnlegen(TForm1& f) {
    // The popup's name marks the work as done: a second call returns here, before it could append
    // another separator and submenu to the order menu.
    if (f.findComponent<vcl::TPopupMenu>(QStringLiteral("frm1_popSchutz"))) return;
    auto* auftraege = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftraege"));
    auto* pop = new vcl::TPopupMenu(&f);
    pop->setName(QStringLiteral("frm1_popSchutz"));

    struct Befehl {
        // Used as it stands for the submenu item; the popup item gets the same name with "1"
        // appended.
        const char* name;
        const char* caption;
        // A negative value leaves the image index unset.
        int bild;
        void (*handler)(TForm1&, QObject*);
        bool trennerDanach;
    };
    const Befehl befehle[] = {
        {"frm1_MenuAuftrag_SchutzSetAkt", "Aktuellen Auftrag &schützen", -1, &frm1_MenuAuftrag_SchutzSetAktClick, false},
        {"frm1_MenuAuftrag_SchutzDelAkt", "Aktuellen Auftrag &freigeben", -1, &frm1_MenuAuftrag_SchutzDelAktClick, true},
        {"frm1_MenuAuftrag_SchutzSetAlleShow", "Alle sichtbaren Aufträge s&chützen", -1,
         &frm1_MenuAuftrag_SchutzSetAlleShowClick, false},
        {"frm1_MenuAuftrag_SchutzDelAlleShow", "Alle sichtbaren Aufträge f&reigeben", -1,
         &frm1_MenuAuftrag_SchutzDelAlleShowClick, true},
        {"frm1_MenuAuftrag_SchutzSetAlle", "Alle Aufträge s&chützen", -1, &frm1_MenuAuftrag_SchutzSetAlleClick, false},
        {"frm1_MenuAuftrag_SchutzDelAlle", "Alle Aufträge f&reigeben", -1, &frm1_MenuAuftrag_SchutzDelAlleClick, true},
        {"frm1_MenuAuftrag_SchutzReiterF", "Reiter Liste: alle freien Aufträge", 18,
         &frm1_MenuAuftrag_SchutzReiterFClick, false},
        {"frm1_MenuAuftrag_SchutzReiterG", "Reiter Liste: alle gesperrten Aufträge", 116,
         &frm1_MenuAuftrag_SchutzReiterGClick, false},
        {"frm1_MenuAuftrag_SchutzReiterB", "Reiter Liste: alle Aufträge bearbeitet", 117,
         &frm1_MenuAuftrag_SchutzReiterBClick, true},
        {"frm1_MenuAuftrag_SchutzListe", "&Liste Aufträge mit Schutzzustand", 11, &frm1_MenuAuftrag_SchutzListeClick,
         true},
        {"frm1_MenuAuftrag_SchutzHilfe", "Hilfe...", 15, &frm1_MenuAuftrag_SchutzHilfeClick, false},
    };

    // Stays null when the form has no frm1_MenuAuftraege; the loop then fills the popup alone.
    vcl::TMenuItem* sub = nullptr;
    if (auftraege) {
        auftraege->AddSeparator();
        sub = auftraege->Add(QStringLiteral("Auftragsschutz"), QStringLiteral("frm1_MenuAuftrag_Sub1"));
    }
    for (const Befehl& b : befehle) {
        const QString name = QString::fromLatin1(b.name);
        // The row is found by its name, so renaming it in the table must be matched here, or the
        // extra popup item disappears. It lands directly above the row's own popup item, which is
        // added further down.
        if (name == QLatin1String("frm1_MenuAuftrag_SchutzListe")) {
            // popup only: the orders whose status locks them, through the status lists
            auto* gesperrt = pop->Add(QStringLiteral("Liste Aufträge mit Status 'Gesperrt'"),
                                                 QStringLiteral("frm1_popSchutzGesperrt"));
            gesperrt->setEnabled(false);
        }
        auto anlegen = [&](vcl::TMenuItem* item) {
            item->setImages(f.frm1_imgSymbole);
            if (b.bild >= 0) item->setImageIndex(b.bild);
            // The handler pointer is copied into h because the table ends with this function,
            // while the click comes later. The form is held by reference and must outlive the menu
            // items.
            if (b.handler) item->OnClick = [&f, h = b.handler](QObject* s) { h(f, s); };
            item->setEnabled(b.handler != nullptr);
            return item;
        };
        if (sub) {
            anlegen(sub->Add(QString::fromUtf8(b.caption), name));
            if (b.trennerDanach) sub->AddSeparator();
        }
        // The suffix keeps the two items apart by name: frm1_MenuAuftrag_SchutzHilfe in the
        // submenu, frm1_MenuAuftrag_SchutzHilfe1 in the popup.
        anlegen(pop->Add(QString::fromUtf8(b.caption), name + "1"));
        if (b.trennerDanach) pop->addSeparator();
    }
    f.frm1_pan1_Schloss->setHint(QStringLiteral("Auftrag zur Zeit gesperrt (Schreibschutz)"));
    f.frm1_pan1_Schloss->setCursor(Qt::PointingHandCursor);
    f.frm1_pan1_Schloss->OnClick = [&f](QObject* s) { frm1_pan1_SchlossClick(f, s); };
}

}  // namespace kortavel
