// The first showing of the main window: folders, bounds, status flags, filter
// box, the window itself, the laptop switch and the report line of the start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

class ShowTest : public ServicesFixture {
protected:
    TempFolder programm{true};
};

TEST_F(ShowTest, FoldersFollowTheProgramFolder) {
    struct Fall {
        QString programm, erwartet, user;
    } faelle[] = {
        {"/opt/Tavrin_Kortavel_4", "/opt/Tavrin_Kortavel_4/", "/opt/User/"},
        {"/opt/tavrin_kortavel/./bin/", "/opt/tavrin_kortavel/bin/", "/opt/User/"},
        {"C:\\Prog\\TAVRIN_KORTAVEL_4\\", "C:/Prog/TAVRIN_KORTAVEL_4/", "C:/Prog/User/"},
        // without the folder word the user folders go below the program folder
        {"/srv/auftraege/", "/srv/auftraege/", "/srv/auftraege/User/"},
    };
    for (const Fall& f : faelle) {
        TForm1 form;
        form.OrdnerAbleiten(f.programm);
        EXPECT_EQ(form.zProgrammPfad, f.erwartet);
        EXPECT_EQ(form.zUserPfad, f.user);
        EXPECT_EQ(form.zKundePfad, f.erwartet + "Kunde/");
        EXPECT_EQ(form.zTempPfad, f.erwartet + "Temp/");
        EXPECT_EQ(form.zUpdatePfad, f.erwartet + "Update/");
        EXPECT_EQ(form.zAuftraegePfad, f.erwartet + "Kunde/Aufträge/");
        EXPECT_EQ(form.zBerichtePfad, f.erwartet + "Kunde/Berichte/");
        EXPECT_EQ(form.zKonfigPfad, f.erwartet + "Kunde/Konfiguration/");
        EXPECT_EQ(form.zMessagesPfad, f.erwartet + "Kunde/Messages/");
        EXPECT_EQ(form.zVorlagenPfad, f.erwartet + "Kunde/Vorlagen/");
        EXPECT_EQ(form.zIniDatei, f.erwartet + "Kunde/kunde.ini");
    }
    // an existing settings file is found whatever the case of its name
    programm.write("Kunde/Kunde.INI", "");
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    EXPECT_EQ(form.zIniDatei, programm.kunde() + "Kunde.INI");
}

TEST_F(ShowTest, WindowBoundsAreClamped) {
    struct Fall {
        QRect gespeichert, erwartet;
    } faelle[] = {
        {{0, 0, 500, 400}, {1, 1, 990, 700}},
        {{3000, 5, 1200, 800}, {1, 5, 1200, 800}},
        {{100, 1200, 1000, 700}, {100, 1, 1000, 700}},
        {{-20, 1080, 990, 699}, {1, 332, 990, 700}},
        {{1920, 20, 1600, 1000}, {304, 20, 1600, 1000}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(TForm1::FensterGrenzen(f.gespeichert, QSize(1920, 1080)), f.erwartet);
    // 1366 x 768 at 150 %: less room than the least size; the window takes the room, all of it on the screen
    EXPECT_EQ(TForm1::FensterGrenzen({300, 200, 1200, 800}, QSize(910, 512)), QRect(1, 1, 894, 464));
}

TEST_F(ShowTest, StatusRecordDecidesWhichStatusesShow) {
    struct Fall {
        QString record;
        std::array<bool, 9> zeigen;
    } faelle[] = {
        {"|0|1|0|1|0|1|0|1|", {false, false, true, false, true, false, true, false, true}},
        {"|-1|-1|-1|-1|-1|-1|-1|-1|", {false, true, true, true, true, true, true, true, true}},
        {"", {false, true, true, true, true, true, true, true, true}},
        {"|x||0|7|", {false, true, true, false, true, true, true, true, true}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(TForm1::StatusZeigenLesen(f.record), f.zeigen) << f.record.toStdString();
    EXPECT_EQ(TForm1::StatusRecord(faelle[0].zeigen, 9), "|0|1|0|1|0|1|0|1|");
    EXPECT_EQ(TForm1::StatusZeigenLesen(TForm1::StatusRecord(faelle[3].zeigen, 9)), faelle[3].zeigen);
}

TEST_F(ShowTest, FilterBoxTakesAtMost26EntriesAndPutsNoFilterFirst) {
    TForm1 form;
    QStringList felder;
    for (int i = 1; i <= 30; ++i) felder << QString("Filter %1 ").arg(i);
    form.zFilterCombo = "|" + felder.join('|') + "|";
    form.zFilterText = "Filter 3";
    form.FilterBoxFuellen();
    ASSERT_EQ(form.frm1_cb1_Filter->ItemCount(), 27);
    EXPECT_EQ(form.frm1_cb1_Filter->Item(0), "<kein Filter>");
    EXPECT_EQ(form.frm1_cb1_Filter->Item(1), "Filter 1");
    EXPECT_EQ(form.frm1_cb1_Filter->Item(26), "Filter 26");
    EXPECT_EQ(form.frm1_cb1_Filter->Text(), "Filter 3");

    // the stored history holds "<kein Filter>" itself and stops at the first empty field
    form.zFilterCombo = "|<kein Filter>|Drucker|Netz||Rest|";
    form.zFilterText = "<kein Filter>";
    form.FilterBoxFuellen();
    EXPECT_EQ(form.frm1_cb1_Filter->Items(), QStringList({"<kein Filter>", "Drucker", "Netz"}));
    // the narrow box shows the text from its start
    EXPECT_EQ(form.frm1_cb1_Filter->lineEdit()->cursorPosition(), 0);
    form.FilterBoxFuellen();
    EXPECT_EQ(form.frm1_cb1_Filter->lineEdit()->cursorPosition(), 0);
}

TEST_F(ShowTest, ListColumnsFollowTheColumnOrderFromTheFirstShowing) {
    TForm1 form;
    form.show();
    auto breiten = [](const vcl::TStringGrid* g) {
        QList<int> b;
        for (int c = 0; c < 4; ++c) b << g->ColWidths(c);
        return b;
    };
    // default column order |1|3|9|2|...: each column is as wide as its field
    const QList<int> erwartet{126, 153, 100, 273};
    EXPECT_EQ(breiten(form.frm1_grd1_Liste), erwartet);
    EXPECT_EQ(breiten(form.frm1_grd8_Liste), erwartet);
    EXPECT_EQ(form.frm1_grd8_Liste->Cells(0, 0), form.zTAuftrag);
    // phase 1 applies the same layout again: nothing moves
    form.frm1_tmrStart->Fire();
    EXPECT_EQ(breiten(form.frm1_grd1_Liste), erwartet);
    EXPECT_EQ(breiten(form.frm1_grd8_Liste), erwartet);
}

TEST_F(ShowTest, MainWindowComesUpHeadless) {
    svc.computerName = "WS-EMPFANG";
    programm.write("Kunde/kunde.ini", vcl::toAnsi("[Anzeige]\r\nKoordX=3000\r\nKoordY=0\r\nKoordB=500\r\nKoordH=400\r\n"
                                                  "[Auftrag]\r\nAufTxtFarb=clPink\r\n[Aufträge]\r\nStatus=|1|0|\r\n"
                                                  "[Datenbank]\r\nFeldAuftrL=|1|2|\r\n"));
    TForm1 form;
    form.show();

    EXPECT_EQ(form.windowTitle(), "Tavrin_Kortavel 4");
    EXPECT_EQ(form.zProgramm, "Tavrin_Kortavel 4");
    EXPECT_EQ(form.zVersion, "1.30.1209");
    EXPECT_EQ(form.zProgrammPfad, programm.path());
    EXPECT_EQ(form.frm1_lblPCName->Caption(), "ws-empfang");
    EXPECT_EQ(form.frm1_panInfoProg->Caption(), "Tavrin_Kortavel 4   V1.30.1209");
    EXPECT_EQ(QRect(form.x(), form.y(), form.width(), form.height()), QRect(1, 1, 990, 700));
    EXPECT_FALSE(form.oDebug);
    EXPECT_EQ(form.lzStatus.size(), 9);
    EXPECT_NE(form.lzBank, nullptr);
    EXPECT_NE(form.lzQueryB, nullptr);
    // a colour that is not in the list becomes clOlive
    EXPECT_EQ(form.zAufTxtFarb, "clOlive");
    EXPECT_EQ(form.frm1_cb3_Farben->Text(), "clOlive");
    EXPECT_FALSE(form.oStatusZeigen[2]);
    EXPECT_TRUE(form.oStatusZeigen[3]);
    // a column order list too short for the grid becomes 1 .. n-1, n being the 28 list columns
    QString folge = "|";
    for (int i = 1; i < 28; ++i) folge += QString::number(i) + "|";
    EXPECT_EQ(form.frm1_grd1_Liste->ColCount(), 28);
    EXPECT_EQ(form.zFeldAuftrL, folge);
    EXPECT_EQ(form.frm1_lbl6_HistoMax->Caption(), "Maximale Anzahl von Einträgen: 10");
    EXPECT_EQ(form.frm1_cb5_Termin->Text(), "5 Min");
    EXPECT_EQ(form.zUngelesen, "|");

    // chrome: eight pages, seven status panels, the menu bar
    const QStringList seiten = {"Liste   F9", "Daten   F10", "Auftrag  F11", "Zuordnung",
                                "Termine  F12", "Historie", "Eingang", "Journal"};
    ASSERT_EQ(form.frm1_tabReiter->PageCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(form.frm1_tabReiter->Pages(i)->Caption(), seiten[i]);
    const QStringList panels = {"Allgemeine Information", "Aufträge: 0", "Aktuell: 0", "Clienten: init",
                                "0", "7", "Statusmeldungen"};
    ASSERT_EQ(form.frm1_stbStatus->PanelCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(form.frm1_stbStatus->Panels(i).Text(), panels[i]);
    EXPECT_EQ(form.menuBar()->actions().size(), 11);
    // the title row keeps the whole title record; the columns draw their titles from it
    EXPECT_EQ(form.frm1_grd1_Liste->Cells(0, 0), form.zTAuftrag);
    EXPECT_TRUE(form.zTAuftrag.startsWith("|Auftragnummer|Auftrag|"));

    // the start is written to this month's general report file
    QFile bericht(form.zBerichtePfad + common::ZeitStempel(8) + "Bericht_1_Allgemein.txt");
    ASSERT_TRUE(bericht.open(QIODevice::ReadOnly));
    EXPECT_EQ(vcl::fromAnsi(bericht.readAll()), common::ZeitStempel(1) +
                                                    "User: Kunde   Programmstart (Version: 1.30.1209)   "
                                                    "Version: 1.30.1209\r\n");
    // no box on a fresh program folder
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();

    // the start timer runs phase 1 and then phase 2, which shows the ready window
    EXPECT_TRUE(form.frm1_tmrStart->Enabled());
    form.frm1_tmrStart->Fire();
    EXPECT_EQ(form.frm1_tmrStart->Tag, 1);
    EXPECT_TRUE(form.frm1_panInfoTafel->Visible());
    form.frm1_tmrStart->Fire();
    EXPECT_FALSE(form.frm1_tmrStart->Enabled());
    EXPECT_FALSE(form.frm1_panInfoTafel->Visible());
}

TEST_F(ShowTest, DebugOptionInAnyCase) {
    TForm1 form;
    form.zKommandozeile = "/opt/tk/Tavrin_Kortavel_4 -DEBUG";
    form.show();
    EXPECT_TRUE(form.oDebug);
}

TEST_F(ShowTest, LaptopModeSetsTheCyclesAndKeepsReportsLocalOff) {
    programm.write("Kunde/kunde.ini", "[Remote]\r\nLaptopMode=1\r\n");
    TForm1 form;
    form.show();
    // the stored mode is applied silently
    EXPECT_TRUE(form.oLaptopMode);
    EXPECT_EQ(form.iZyklusE, 120);
    EXPECT_EQ(form.iZyklusT, 120);
    EXPECT_EQ(form.frm1_tmrThreadE->Interval(), 120000);
    EXPECT_EQ(form.frm1_cb8_Zyklus->Text(), "120");
    EXPECT_EQ(svc.count("MessageBox"), 0);
    // no report lines in laptop mode
    EXPECT_FALSE(QFileInfo::exists(kortavel::BerichtDatei(1)));
    EXPECT_FALSE(kortavel::BerichtFunktionen(3, 2, "Auftrag"));

    // the user switches it off and on again: the information comes only when switching on
    form.frm1_MenuRemote_Laptop->Click();
    EXPECT_FALSE(form.oLaptopMode);
    EXPECT_EQ(form.iZyklusT, 30);
    EXPECT_EQ(form.frm1_cb5_Zyklus->Text(), "30");
    EXPECT_EQ(form.frm1_MenuRemote_Laptop->Caption(), "&Laptopmodus aktivieren");
    EXPECT_EQ(svc.count("MessageBox"), 0);
    form.frm1_MenuRemote_Laptop->Click();
    EXPECT_EQ(form.iZyklusE, 120);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Im Laptopmodus gilt folgendes:\r\r"));
    EXPECT_EQ(form.frm1_MenuRemote_Laptop->Caption(), "&Laptopmodus deaktivieren");
}

TEST_F(ShowTest, ReportLinesPerCategory) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    form.zBenutzerAktuell = "| Jörg |pw|";
    form.zVersion = "1.30.1209";
    EXPECT_TRUE(kortavel::BerichtFunktionen(3, 2, "Auftrag manuell eingetragen"));
    EXPECT_TRUE(kortavel::BerichtFunktionen(3, 2, "zweite Zeile"));
    EXPECT_EQ(kortavel::BerichtDatei(2), form.zBerichtePfad + common::ZeitStempel(8) + "Bericht_2_Auftragsdaten.txt");
    QFile f(kortavel::BerichtDatei(2));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString stempel = common::ZeitStempel(1);
    EXPECT_EQ(vcl::fromAnsi(f.readAll()), stempel + "User: Jörg   Auftrag manuell eingetragen\r\n" + stempel +
                                              "User: Jörg   zweite Zeile\r\n");
    // a category without a file is reported and fails
    EXPECT_FALSE(kortavel::BerichtFunktionen(3, 8, "x"));
    EXPECT_EQ(svc.last("MessageBox")->caption, "Funktion BerichtFunktionen()");
}

// Columns a few pixels wide showed nothing (who an order is assigned to, who took
// it): every width too narrow to read becomes the field's shipped width, 0 stays
// hidden, and a narrow but readable width the user set stays as it is.
TEST_F(ShowTest, EveryListColumnIsReadable) {
    const struct {
        QString gespeichert, erwartet;
    } faelle[] = {
        {"|126|273|153|86|35|10|8|166|100|7|", "|126|273|153|86|35|160|130|166|100|150|"},
        {"|0|5|abc||300|", "|0|273|abc||300|"},
        {"|16|15|24|", "|16|273|24|"},
        {"", ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(TForm1::ListenBreitenLesbar(f.gespeichert), f.erwartet);
    EXPECT_EQ(TForm1::ListenBreitenLesbar(kortavel::standard::BAuftrag), kortavel::standard::BAuftrag);

    // a settings file with the widths of old: after the start every column can be read
    programm.write("Kunde/kunde.ini",
                   "[Datenbank]\r\nBAuftrag=|126|273|153|86|24|10|8|166|100|7|164|126|58|24|84|96|6|121|72|100|\r\n");
    TForm1 form;
    form.show();
    form.frm1_tmrStart->Fire();
    const vcl::TStringGrid* liste = form.frm1_grd1_Liste;
    QFont schrift("Arial");
    schrift.setPointSize(8);
    const QFontMetrics masse(schrift);
    int benutzerBreiten = 0;
    for (int c = 0; c < liste->ColCount(); ++c) {
        const int feld = common::SpaltenFeld(form.zFeldAuftrL, c);
        EXPECT_GE(liste->ColWidths(c), TForm1::kMindestSpaltenBreite) << "column " << c << ", field " << feld;
        // the widths of 24 the user gave fields 5 and 14 survive the start
        if (feld == 5 || feld == 14) {
            ++benutzerBreiten;
            EXPECT_EQ(liste->ColWidths(c), 24) << "field " << feld;
        }
        // the assignment and acceptor columns show a name as the list draws it
        if (feld == 6 || feld == 7) {
            EXPECT_GT(liste->ColWidths(c), masse.horizontalAdvance(" Köhler, Sabine") + 3) << "field " << feld;
        }
    }
    EXPECT_EQ(benutzerBreiten, 2);
}

// A lock text names order, user and computer: in the narrow left panel it wraps
// instead of being cut off.
TEST_F(ShowTest, LockTextWrapsInTheLeftPanel) {
    TForm1 form;
    form.show();
    vcl::ProcessMessages();
    vcl::TLabel* schutz = form.frm1_lbl1_SchutzInfo;
    schutz->setCaption("Auftrag gesperrt: 250808144116 > Köhler, Sabine  (PC: arbeitsplatz-empfang-2) - "
                       "wird zur Zeit bearbeitet");
    vcl::ProcessMessages();
    EXPECT_LE(schutz->width(), form.frm1_panDaten->width());
    EXPECT_GE(schutz->height(), schutz->heightForWidth(schutz->width()));
    EXPECT_GT(schutz->height(), 2 * schutz->fontMetrics().height() - 1);
}

// The last-orders list holds 25 entries; a longer file keeps its newest 25.
TEST_F(ShowTest, LastOrdersFileIsCutTo25WhenRead) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    QStringList zeilen;
    for (int i = 1; i <= 30; ++i) zeilen << QString("2501010000%1   01.01.2025, 08:00:00   Auftrag %1").arg(i, 2, 10, QChar('0'));
    for (int anzahl : {30, 25, 3}) {
        programm.write("Kunde/Letzte_Aufträge.txt", vcl::toAnsi(zeilen.mid(0, anzahl).join("\r\n") + "\r\n"));
        form.frm1_lbLastAuf->Clear();
        form.LetzteAuftraegeLaden();
        EXPECT_EQ(form.frm1_lbLastAuf->Items(), zeilen.mid(0, qMin(anzahl, 25))) << anzahl;
    }
}

// An entry whose title holds a line break is one line of the file, the break as bytes
// 144/143 (as one from outside may hold them); read back it stays so, is saved again
// byte for byte, and every entry of the list is one line high.
TEST_F(ShowTest, LastOrdersFileKeepsAnEntryWithALineBreakOnOneLine) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    const QString kopf = "250101000001   01.01.2025, 08:00:00   ";
    const QString abgelegt = kopf + "Drucker" + QChar(0x90) + QChar(0x8F) + "im Flur";
    const QString scanner = "250101000002   01.01.2025, 09:00:00   Scanner";
    form.frm1_lbLastAuf->setItems({kopf + "Drucker\r\nim Flur", scanner});
    ASSERT_TRUE(form.LetzteAuftraegeSpeichern());
    const QString datei = vcl::findFileCaseInsensitive(form.zKundePfad, "Letzte_Aufträge.txt");
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(datei, zeilen));
    EXPECT_EQ(zeilen, (QStringList{abgelegt, scanner}));
    const QByteArray bytes = tk::test::DateiBytes(datei);

    form.frm1_lbLastAuf->Clear();
    form.LetzteAuftraegeLaden();
    EXPECT_EQ(form.frm1_lbLastAuf->Items(), (QStringList{abgelegt, scanner}));
    ASSERT_TRUE(form.LetzteAuftraegeSpeichern());
    EXPECT_EQ(tk::test::DateiBytes(datei), bytes);

    // an entry saved just now, its title's breaks as typed, is one line high as well
    form.frm1_lbLastAuf->Insert(0, kopf + "Drucker\r\nim Flur\r\nOG");
    const int hoehe = form.frm1_lbLastAuf->sizeHintForRow(2);
    ASSERT_GT(hoehe, 0);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(form.frm1_lbLastAuf->sizeHintForRow(r), hoehe) << r;
}

// An entry holding characters Windows-1252 lacks is read back whole: the file is then
// UTF-8 with a byte-order mark; without such an entry it stays Windows-1252.
TEST_F(ShowTest, LastOrdersFileKeepsEveryCharacter) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    const QStringList eintraege{QString::fromUtf8("250101000001   01.01.2025, 08:00:00   Łódź 🙂 αβγ"),
                                QString::fromUtf8("250101000002   01.01.2025, 09:00:00   Größe")};
    form.frm1_lbLastAuf->setItems(eintraege);
    ASSERT_TRUE(form.LetzteAuftraegeSpeichern());
    const QString datei = vcl::findFileCaseInsensitive(form.zKundePfad, "Letzte_Aufträge.txt");
    EXPECT_EQ(tk::test::DateiBytes(datei), "\xEF\xBB\xBF" + (eintraege.join("\r\n") + "\r\n").toUtf8());
    form.frm1_lbLastAuf->Clear();
    form.LetzteAuftraegeLaden();
    EXPECT_EQ(form.frm1_lbLastAuf->Items(), eintraege);

    form.frm1_lbLastAuf->setItems({eintraege[1]});
    ASSERT_TRUE(form.LetzteAuftraegeSpeichern());
    EXPECT_EQ(tk::test::DateiBytes(datei), vcl::toAnsi(eintraege[1] + "\r\n"));
}

}  // namespace
