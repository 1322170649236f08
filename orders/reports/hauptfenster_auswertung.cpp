// The items of the "Aus&wertung" menu that evaluate and count: the normal
// evaluation, the date presets (menu and popup), the outputs of the last
// evaluation, the analyses, the statistics dialogs and the date distribution.

#include <QKeySequence>

#include "orders/app/hauptfenster.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "orders/reports/haeufigkeitsstatistik.h"
#include "orders/reports/haeufigkeit.h"
#include "platform/components.h"

namespace kortavel {

namespace {

// Adds an enabled item with its handler and returns it, so that the caller can set a shortcut or
// replace the handler. klick may be null when the handler is assigned afterwards.
vcl::TMenuItem* AuswertungPunkt(vcl::TMenuItem* menu, const QString& caption, const QString& name, vcl::Handler klick) {
    vcl::TMenuItem* item = menu->Add(caption, name);
    item->setEnabled(true);
    item->OnClick = std::move(klick);
    return item;
}

// Shows the statistics dialog for one analysis type and does nothing while Form21 is null. The
// type travels in the Tag of frm21_btnErstellen, where FormShow picks it up, so it must be set
// before ShowModal. The toolbar and status bar are refreshed once the dialog has closed.
void StatistikZeigen(int typ) {
    if (!Form21) return;
    Form21->Tag = 1;
    Form21->frm21_btnErstellen->Tag = typ;
    Form21->ShowModal();
    if (auto* leiste = Form1->findComponent<QWidget>("frm1_tlbSymbole")) leiste->update();
    Form1->frm1_stbStatus->update();
}

}  // namespace

// Connects the analysis items already in the menu and appends the other groups below them. Without
// frm1_MenuAuswertung nothing is set up. Several items pass an option to a shared handler through
// a Tag, which has to be set before that handler runs.
void AuswertungMenuesAnbinden(TForm1& f) {
    auto* menu = f.findComponent<vcl::TMenuItem>("frm1_MenuAuswertung");
    if (!menu) return;

    // analyses: the RTF report of one field over the shown orders
    const struct {
        const char* name;
        int typ;
        const char* titel;
    } analysen[] = {{"frm1_MenuAnalyseKategorie", 1, "Kategorien"},
                    {"frm1_MenuAnalyseMeldung", 2, "Meldungsarten"},
                    {"frm1_MenuAnalysePrio", 3, "Prioritäten"},
                    {"frm1_MenuAnalyseStandort", 4, "Standort"},
                    {"frm1_MenuAnalyseStatus", 5, "Status"}};
    // These items are looked up by name rather than created; one that is not found is skipped and
    // the others are still connected.
    for (const auto& a : analysen) {
        auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(a.name));
        if (!item) continue;
        // The handlers run long after this function has returned and its tables are gone, so they
        // capture copies of the number and the title, not a reference to the table row. The loops
        // below do the same.
        const int typ = a.typ;
        const QString titel = QString::fromUtf8(a.titel);
        item->setEnabled(true);
        item->OnClick = [typ, titel](QObject*) { Analyse(typ, 0, QString(), titel, Form1->frm1_rtfPseudo); };
    }

    menu->AddSeparator();
    vcl::TMenuItem* normal = AuswertungPunkt(menu, QStringLiteral("&Normale Auswertung..."),
                                             "frm1_MenuAuswertungNormal", [](QObject*) { AuswertungNormal(); });
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));

    // The code is not the row number: "Letzte Woche" is the sixth row but carries 10. It goes to
    // AuswertungVorgabe unchanged, so rows may be reordered as long as each keeps its code.
    const struct {
        const char* name;
        const char* caption;
        const char* popup;
        int code;
    } vorgaben[] = {{"frm1_MenuAuswertungGestern", "&Gestern...", "&Gestern", 0},
                    {"frm1_MenuAuswertungHeute", "&Heute...", "&Heute", 1},
                    {"frm1_MenuAuswertungWocheA", "Aktuelle &Woche...", "Aktuelle &Woche", 5},
                    {"frm1_MenuAuswertungMonatA", "Aktueller &Monat...", "Aktueller &Monat", 6},
                    {"frm1_MenuAuswertungJahrA", "Aktuelles &Jahr...", "Aktuelles &Jahr", 7},
                    {"frm1_MenuAuswertungWocheL", "Letzte Wo&che...", "Letzte Woche", 10},
                    {"frm1_MenuAuswertungMonatL", "Letzter M&onat...", "Letzter Monat", 11},
                    {"frm1_MenuAuswertungJahrL", "Letztes J&ahr...", "Letztes Jahr", 12}};
    vcl::TMenuItem* zeitraum = menu->Add(QStringLiteral("Vorgegebene Zeiträume"), "frm1_MenuAuswertungZeitraum");
    auto* popup = new vcl::TPopupMenu(&f);
    popup->setName("frm1_popAuswahl");
    for (const auto& v : vorgaben) {
        const int code = v.code;
        // from the menu: section [Auswertung] and the dialog
        AuswertungPunkt(zeitraum, QString::fromUtf8(v.caption), QString::fromLatin1(v.name),
                        [code](QObject*) { AuswertungVorgabe(code, 0); });
        // from the popup: into the dialog whose Tag the popup carries
        vcl::TMenuItem* twin = popup->Add(QString::fromUtf8(v.popup), QString::fromLatin1(v.name) + "P");
        // The target is read and the Tag cleared before the call, so it holds for one click. A
        // later click without a new Tag passes 0, the same target as the main menu item. The "P"
        // at the end of the name keeps the twin apart from that item.
        twin->OnClick = [code, popup](QObject*) {
            const int ziel = popup->Tag;
            popup->Tag = 0;
            AuswertungVorgabe(code, ziel);
        };
    }

    // The digit in the caption is one higher than the code: "1  E&xportprogramm" passes 0 and "7
    // &Verkehrsstatistik" passes 6.
    const struct {
        const char* name;
        const char* caption;
        int code;
    } letzte[] = {{"frm1_MenuAuswertungLExport", "1  E&xportprogramm", 0}, {"frm1_MenuAuswertungLHtml", "2  &HTML Dokument", 1},
                  {"frm1_MenuAuswertungLListe", "3  &Listendialog", 2},    {"frm1_MenuAuswertungLOrdner", "4  &Ordner zeigen", 3},
                  {"frm1_MenuAuswertungLTxt", "5  Textdatei &TXT", 4},     {"frm1_MenuAuswertungLCsv", "6  Textdatei &CSV", 5},
                  {"frm1_MenuAuswertungLVerkehr", "7  &Verkehrsstatistik", 6}};
    vcl::TMenuItem* letzteMenu = menu->Add(QStringLiteral("Letzte Auswertung"), "frm1_MenuAuswertungLetzte");
    for (const auto& l : letzte) {
        const int code = l.code;
        AuswertungPunkt(letzteMenu, QString::fromUtf8(l.caption), QString::fromLatin1(l.name),
                        [code](QObject*) { LetzteAuswertung(code); });
    }

    menu->AddSeparator();
    const struct {
        const char* name;
        const char* caption;
        int typ;
    } statistiken[] = {{"frm1_MenuStatistikKategorie", "&Kategorien...", 1},
                       {"frm1_MenuStatistikMeldung", "&Meldungsarten...", 2},
                       {"frm1_MenuStatistikPrio", "&Prioritäten...", 3},
                       {"frm1_MenuStatistikStandort", "Stand&orte...", 4},
                       {"frm1_MenuStatistikStatus", "&Status...", 5}};
    vcl::TMenuItem* statistik = menu->Add(QStringLiteral("Statistiken"), "frm1_MenuStatistiken");
    for (const auto& s : statistiken) {
        const int typ = s.typ;
        AuswertungPunkt(statistik, QString::fromUtf8(s.caption), QString::fromLatin1(s.name),
                        [typ](QObject*) { StatistikZeigen(typ); });
    }
    statistik->AddSeparator();
    // Created without a handler, because the handler needs the pointer to this very item, which
    // exists only after the call.
    vcl::TMenuItem* durchschnitt = AuswertungPunkt(statistik, QStringLiteral("&Durchschnittsstatistik aktuell..."),
                                                   "frm1_MenuStatistikDurchschnitt", nullptr);
    // A Tag of 1 selects all loaded orders; with another value the report covers the shown ones.
    durchschnitt->OnClick = [durchschnitt](QObject*) { Durchschnittstatistik(durchschnitt->takeTag() == 1); };
    AuswertungPunkt(statistik, QStringLiteral("D&urchschnittsstatistik alle..."), "frm1_MenuStatistikDurchschnittA",
                    [durchschnitt](QObject*) {
                        // Reuses the handler of the item above: the Tag is set first, then Click
                        // runs it, so a click here ends in Durchschnittstatistik(true).
                        durchschnitt->Tag = 1;
                        durchschnitt->Click();
                    });
    statistik->AddSeparator();
    vcl::TMenuItem* verkehr = AuswertungPunkt(statistik, QStringLiteral("&Verkehrsstatistik..."),
                                              "frm1_MenuStatistikVerkehr", [normal](QObject*) {
                                                  // AuswertungNormal takes no argument, so the choice
                                                  // is left as a 1 in the Tag of the normal item
                                                  // before the call.
                                                  normal->Tag = 1;
                                                  AuswertungNormal();
                                              });
    verkehr->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
}

}  // namespace kortavel
