// The help menu of the order program: the manual at a page or topic, the other
// PDF documents of the program folder, editing the help topics file, and the
// help pictures of the pages.

#include "orders/app/hauptfenster_hilfe.h"

#include <QKeySequence>
#include <QStyle>

#include "common/hilfe.h"
#include "orders/app/bausteine.h"
#include "orders/app/bild_daneben.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Connects the help pictures and the help menu to common::HilfeFunktion. SeitenThema turns a page
// index into a manual topic, and both the pictures and F1 go through it, so a page has one topic
// whichever way help is asked for. A picture fixes its topic when it is created, while F1 reads
// the active page at the moment of the call. Two entries take other ways: the short guide goes
// through common::PdfOeffnen, and the internet entry through OeffnenOderMelden with this constant
// as its fallback.
const QString kInternetVorgabe = QStringLiteral("https://www.velmora.de/");

}  // namespace

QString SeitenThema(int seite) {
    // The position is the page index, so the order must match that of the sheets created in
    // TForm1::SeitenAnlegen.
    static const char* const themen[] = {"Reiter Liste",    "Reiter Daten",   "Reiter Auftrag", "Reiter Zuordnung",
                                         "Reiter Termine",  "Reiter Historie", "Reiter Eingang", "Reiter Journal"};
    // With eight topics 0 to 7 pass; -1 or 8 gives an empty string, which the F1 handler takes as
    // its sign to open the manual instead.
    if (seite < 0 || seite >= int(std::size(themen))) return {};
    return QString::fromUtf8(themen[seite]);
}

void SeitenHilfeAnlegen(TForm1& f) {
    const struct {
        const char* name;
        const char* nachbar;  // the picture sits right after it
        // The number in a picture's name is not the page index: frm1_img8_Hilfe belongs to page 6
        // and frm1_img9_Hilfe to page 7. The index is therefore given separately, and page 0 has
        // two pictures.
        int seite;
    } bilder[] = {
        {"frm1_img1_Hilfe", "frm1_lbl1_InfoAkt", 0},        {"frm1_img1_FilterHilfe", "frm1_lbl1_FilterTitel", 0},
        {"frm1_img2_Hilfe", "frm1_img2_Optionen", 1},       {"frm1_img3_Hilfe", "frm1_img3_Optionen", 2},
        {"frm1_img4_Hilfe", "frm1_img4_Optionen", 3},       {"frm1_img5_Hilfe", "frm1_img5_Optionen", 4},
        {"frm1_img6_Hilfe", "frm1_img6_Optionen", 5},       {"frm1_img8_Hilfe", "frm1_img8_Optionen", 6},
        {"frm1_img9_Hilfe", "frm1_img9_Optionen", 7},
    };
    for (const auto& b : bilder) {
        auto* nachbar = f.findComponent<QWidget>(QString::fromLatin1(b.nachbar));
        // Without its neighbour a picture has no place, so it is left out and the others are still
        // made.
        if (!nachbar) continue;
        auto* bild = Neu<vcl::TImage>(nachbar->parentWidget(), QString::fromLatin1(b.name));
        bild->setPicture(f.style()->standardPixmap(QStyle::SP_DialogHelpButton));
        bild->setStretch(true);
        bild->setFixedSize(18, 18);
        bild->setHint(QStringLiteral("Onlinehilfe"));
        bild->setCursor(Qt::PointingHandCursor);
        const QString thema = SeitenThema(b.seite);
        // The topic is captured by value because the table is gone by the time someone clicks.
        bild->OnClick = [thema](QObject*) { common::HilfeFunktion(1, 0, thema); };
        DanebenSetzen(nachbar, bild);
    }
}

// The menu items must exist before this runs, since the results of the lookups are used directly;
// the internet entry alone may be absent.
void TForm1::HilfeMenueVerbinden() {
    const struct {
        const char* name;
        int typ;
        int seite;
        const char* thema;
        const char* dokument;
    } eintraege[] = {
        {"frm1_menuHilfe_Pelsamo", 2, 1, "", "Handbuch_Velmora_Pelsamo.pdf"},
        {"frm1_menuHilfe_Handbuch", 2, 1, "", ""},
        {"frm1_MenuHilfe_Netzwerk", 2, 0, "", "Anleitung_Netzwerk_Kortavel_4.pdf"},
        {"frm1_menuHilfe_Update", 2, 1, "", "Anleitung_Upgrade_auf_Kortavel_4.pdf"},
        {"frm1_menuHilfe_MySQLAllg", 1, 0, "Einrichtung von MySQL - Allgemein", ""},
        {"frm1_menuHilfe_MySQLEinr", 1, 0, "Einrichtung von MySQL - TK4 Datenbank einrichten", ""},
        {"frm1_menuHilfe_MySQLImp", 1, 0, "Einrichtung von MySQL - TK4 Daten importieren", ""},
        {"frm1_MenuHilfeIndexe", 99, 0, "", ""},
        {"frm1_MenuHilfe_Reiter", 1, 0, "Reiter Übersicht", ""},
        {"frm1_MenuHilfe_Oberflaeche", 1, 0, "Die Oberfläche", ""},
        {"frm1_MenuHilfe_Status", 1, 0, "Beschreibung der Statustexte", ""},
        {"frm1_MenuHilfe_Vorlagen", 1, 0, "Die Vorlagen", ""},
        {"frm1_MenuHilfe_Laptop", 1, 0, "Der Laptopmodus", ""},
    };
    for (const auto& e : eintraege) {
        const int typ = e.typ, seite = e.seite;
        // The topics hold umlauts and need the UTF-8 conversion; the component names are plain
        // ASCII. These copies go into the handler, which outlives the local table.
        const QString thema = QString::fromUtf8(e.thema), dokument = QString::fromUtf8(e.dokument);
        findComponent<vcl::TMenuItem>(QString::fromLatin1(e.name))->OnClick = [typ, seite, thema, dokument](QObject*) {
            common::HilfeFunktion(typ, seite, thema, dokument);
        };
    }
    // F1 is context help: the chapter of the page shown; the manual's start without one
    auto* online = findComponent<vcl::TMenuItem>("frm1_menuHilfe_Online");
    online->setShortcut(QKeySequence(Qt::Key_F1));
    online->OnClick = [this](QObject*) {
        const QString thema = SeitenThema(frm1_tabReiter->ActivePageIndex());
        if (thema.isEmpty())
            common::HilfeFunktion(2, 1, QString());
        else
            common::HilfeFunktion(1, 0, thema);
    };
    // The short guide is a manual too: the own window (or the configured viewer) shows it.
    findComponent<vcl::TMenuItem>("frm1_menuHilfe_Kurzanleitung")->OnClick = [this](QObject*) {
        QString aufruf;
        common::PdfOeffnen(common::HilfeDesProgramms(),
                           vcl::findFileCaseInsensitive(zProgrammPfad, "Kurzanleitung_Tavrin_Kortavel_4.pdf"), 1, aufruf);
    };
    if (auto* internet = findComponent<vcl::TMenuItem>("frm1_MenuHilfe_Internet"))
        internet->OnClick = [this](QObject*) {
            // The ini file is opened at each click, so an edited address counts without a restart.
            // The default given here covers a missing key, the test below one that is present but
            // blank.
            const QString adresse =
                vcl::TIniFile(zIniDatei).ReadString("Hilfe", "Internet", kInternetVorgabe).trimmed();
            OeffnenOderMelden(adresse.isEmpty() ? kInternetVorgabe : adresse);
        };
}

}  // namespace kortavel
