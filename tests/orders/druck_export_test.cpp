// The print and export commands of the main window: the active tab's component
// with its kind, title and target, the repeat print and the printer set-up.

#include "common/ausgabe.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/exportieren.h"
#include "platform/signalende.h"
#include "tests/support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QPrinter>
#include <QStandardPaths>

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;

class DruckExport : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());
        form->zProgramm = "Tavrin_Kortavel 4";
        form->zVersion = "1.30.1209";
        form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111111111111|";
        form->iExportID = 9;
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(4);
        g->setCell(0, 0, "|Nr|Betreff|");
        g->setCell(0, 1, "|240101|Pumpe|");
        g->setCell(0, 2, "|240102|Licht|");
        g->setCell(0, 3, "|240103|Tür|");
        g->setRowHeight(2, 0);
        form->frm1_mem6_Historie->setLines({"01.03.2009 Anna: angelegt", "02.03.2009 Ben: erledigt"});
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    vcl::TMenuItem* item(const char* name) const { return form->findComponent<vcl::TMenuItem>(name); }
    QByteArray exportDatei() const {
        QFile f(form->zTempPfad + "Export.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    tk::test::TempFolder programm;
    std::unique_ptr<TForm1> form;
};

TEST_F(DruckExport, MenuItemsAreWired) {
    const struct {
        const char* name;
        const char* caption;
        bool aktiv;
    } erwartet[] = {{"frm1_menuDatei_Export", "E&xportieren", true},
                    {"frm1_MenuExternUebergabe_Exportieren", "Aktuellen Auftrag e&xportieren...", true},
                    {"frm1_MenuDrucken", "&Drucken", true},
                    {"frm1_menuDrucken_Wiederholen", "Druck wiederholen...", false},
                    {"frm1_MenuDruckereinrichten", "Drucker ein&richten...", true},
                    {"frm1_MenuDruckerSeite", "Sei&te einrichten...", true}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.name);
        vcl::TMenuItem* m = item(e.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Caption(), e.caption);
        EXPECT_EQ(m->Enabled(), e.aktiv);
        EXPECT_TRUE(bool(m->OnClick));
    }
    EXPECT_EQ(item("frm1_MenuDrucken")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(item("frm1_MenuExternUebergabe_Exportieren")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));

    // "Drucker einrichten" chooses the printer, "Seite einrichten" the page, both on
    // the one printer the prints use
    const QString gewaehlt = programm.path() + "gewaehlt.pdf";
    svc.printerSetupAnswers.push_back(gewaehlt);
    item("frm1_MenuDruckereinrichten")->Click();
    EXPECT_EQ(svc.count("PrinterSetupDialog"), 1);
    EXPECT_EQ(svc.count("PageSetupDialog"), 0);
    EXPECT_EQ(common::Drucker().outputFileName(), gewaehlt);
    item("frm1_MenuDruckerSeite")->Click();
    EXPECT_EQ(svc.count("PrinterSetupDialog"), 1);
    EXPECT_EQ(svc.count("PageSetupDialog"), 1);
}

TEST_F(DruckExport, ExportTakesTheActiveTab) {
    // order list: visible rows, separated by the export program's tab
    form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
    item("frm1_menuDatei_Export")->Click();
    EXPECT_EQ(exportDatei(), QString::fromUtf8("Nr\tBetreff\r\n240101\tPumpe\r\n240103\tTür\r\n").toLatin1());
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, form->zTempPfad + "Export.txt");

    // history: the memo's lines as written, opened as text; the Extern item does the same
    form->frm1_tabReiter->setActivePage(form->frm1_tabHistorie);
    svc.clear();
    item("frm1_MenuExternUebergabe_Exportieren")->Click();
    EXPECT_EQ(exportDatei(), "01.03.2009 Anna: angelegt\r\n02.03.2009 Ben: erledigt\r\n");
    EXPECT_EQ(svc.count("OpenDocument"), 1);

    // the order text: its RTF is opened
    form->frm1_tabReiter->setActivePage(form->frm1_tabText);
    form->frm1_rtf3_Auftrag->setText("Pumpe tauschen");
    item("frm1_menuDatei_Export")->Click();
    EXPECT_EQ(svc.last("OpenDocument")->text, form->zTempPfad + "Export.rtf");
    EXPECT_TRUE(QFile::exists(form->zTempPfad + "Export.rtf"));

    // without right 36 nothing is written
    QFile::remove(form->zTempPfad + "Export.txt");
    form->zBenutzerAktuell = "|Ben|x|0000000000000000000000000000000000000000|";
    form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
    svc.clear();
    item("frm1_menuDatei_Export")->Click();
    EXPECT_FALSE(QFile::exists(form->zTempPfad + "Export.txt"));
    EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend"));
}

// Once the program is asked to end (a logout), an export stops at the file in hand:
// the file the last export wrote stays whole, or none is there, never a half one, no
// temporary file is left and nothing is opened for the user who is leaving.
TEST_F(DruckExport, TheProgramsEndLeavesTheLastFileWholeOrNone) {
    const auto zurueck = qScopeGuard([] { vcl::SignalEndeVorgeben(false); });
    struct Fall {
        int zeilen;  // many rows: the file is made on threads, block by block
        bool vorher;
    };
    for (const Fall fall : {Fall{3, true}, Fall{30000, false}}) {
        SCOPED_TRACE(fall.zeilen);
        QFile::remove(form->zTempPfad + "Export.txt");
        QFile::remove(form->zTempPfad + "Export.rtf");
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(fall.zeilen + 1);
        for (int r = 1; r <= fall.zeilen; ++r) g->setCell(0, r, QString("|%1|Pumpe|").arg(240000 + r));
        form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
        if (fall.vorher) item("frm1_menuDatei_Export")->Click();
        const QByteArray vorher = exportDatei();

        g->setCell(0, 1, "|999999|Neu|");
        svc.clear();
        vcl::SignalEndeVorgeben(true);
        item("frm1_menuDatei_Export")->Click();
        vcl::SignalEndeVorgeben(false);
        EXPECT_EQ(exportDatei(), vorher);
        EXPECT_EQ(svc.count("OpenDocument"), 0);
        EXPECT_EQ(QDir(form->zTempPfad).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
    }
}

TEST_F(DruckExport, CurrentOrderAsHtmlOrRtfFromTheExternMenu) {
    // no order in the editor: nothing is written
    item("frm1_MenuExternUebergabe_HTML")->Click();
    EXPECT_EQ(svc.lastMessage(), "Markieren Sie im Reiter 'Liste' bitte erst einen Auftrag.");
    EXPECT_EQ(svc.count("OpenDocument"), 0);

    form->frm1_grd2_Auftrag->setCell(0, 0, "|Nr|Betreff|");
    form->frm1_grd2_Auftrag->setCell(1, 0, "|240101|Pumpe <alt>|");
    const struct {
        const char* name;
        const char* caption;
        const char* endung;
    } faelle[] = {{"frm1_MenuExternUebergabe_HTML", "Aktuellen Auftrag als &HTML...", ".html"},
                  {"frm1_MenuExternUebergabe_RTF", "Aktuellen Auftrag als &RTF...", ".rtf"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        vcl::TMenuItem* m = item(f.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Caption(), f.caption);
        EXPECT_TRUE(m->Enabled());
        svc.clear();
        m->Click();
        const auto* offen = svc.last("OpenDocument");
        ASSERT_NE(offen, nullptr) << svc.lastMessage().toStdString();
        EXPECT_TRUE(offen->text.endsWith(f.endung)) << offen->text.toStdString();
        QFile datei(offen->text);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(datei.readAll().contains("240101"));
    }
}

TEST_F(DruckExport, PrintAndRepeat) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    const QString pdf = programm.path() + "journal.pdf";
    form->frm1_tabReiter->setActivePage(form->frm1_tabJournal);
    form->frm1_rtf9_Journal->setText("Journal Zeile eins\nJournal Zeile zwei");
    svc.printAnswers.push_back(pdf);
    item("frm1_MenuDrucken")->Click();
    EXPECT_TRUE(QFile::exists(pdf));
    vcl::TMenuItem* wiederholen = item("frm1_menuDrucken_Wiederholen");
    EXPECT_TRUE(wiederholen->Enabled());
    EXPECT_EQ(wiederholen->Hint(), "Aktuelles Journal");

    // No: nothing printed
    svc.clear();
    svc.answer(vcl::idNo);
    wiederholen->Click();
    EXPECT_EQ(svc.lastMessage(),
              "Wollen Sie den letzten Druckauftrag wiederholen?\r\rLetzter Ausdruck: Aktuelles Journal");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
    EXPECT_EQ(svc.count("PrintDialog"), 0);
    // Yes: the same file once more
    QFile::remove(pdf);
    svc.printAnswers.push_back(pdf);
    wiederholen->Click();
    EXPECT_EQ(svc.count("PrintDialog"), 1);
    EXPECT_TRUE(QFile::exists(pdf));

    // any other export overwrites the file: nothing left to repeat
    kortavel::Exportieren(1, 30, 0, "Aktuelle Auftragsliste", QString(), form->frm1_grd1_Liste);
    EXPECT_FALSE(wiederholen->Enabled());
    EXPECT_TRUE(QFile::exists(form->zTempPfad + "Export.html"));
}

// A print cancelled in its dialog printed nothing: it is not offered for repeating,
// and since it wrote the print file anew, neither is the print before it.
TEST_F(DruckExport, ACancelledPrintIsNotOfferedForRepeating) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    vcl::TMenuItem* wiederholen = item("frm1_menuDrucken_Wiederholen");
    form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
    item("frm1_MenuDrucken")->Click();  // no answer: the print dialog is cancelled
    EXPECT_EQ(svc.count("PrintDialog"), 1);
    EXPECT_FALSE(wiederholen->Enabled());

    form->frm1_tabReiter->setActivePage(form->frm1_tabJournal);
    form->frm1_rtf9_Journal->setText("Journal Zeile eins");
    svc.printAnswers.push_back(programm.path() + "journal.pdf");
    item("frm1_MenuDrucken")->Click();
    EXPECT_TRUE(wiederholen->Enabled());
    EXPECT_EQ(wiederholen->Hint(), "Aktuelles Journal");

    form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
    item("frm1_MenuDrucken")->Click();
    EXPECT_EQ(svc.count("PrintDialog"), 3);
    EXPECT_FALSE(wiederholen->Enabled());
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.messages().join("\n---\n").toStdString();
}

}  // namespace
