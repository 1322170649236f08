// The result lists of the query builder and of the free-text search, opened
// the way the editor opens them: sorting by clicks on column titles (numbers
// as numbers, dates as dates, stable), their exports through the export core,
// the option lists and the query builder's status log.

#include "editor/app/forms.h"
#include "editor/app/hauptsperre.h"

#include "common/dateipipe.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class ErgebnisListen : public EditorDbFixture<ErgebnisListen> {
public:
    static constexpr const char* kDatenbank = "ergebnis_listen";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS messwerte");
        db->exec("CREATE TABLE messwerte (nr INT NOT NULL PRIMARY KEY, name VARCHAR(30), zeit DATETIME NULL, "
                 "betrag DECIMAL(8,2) NULL) CHARACTER SET latin1");
        db->exec("INSERT INTO messwerte VALUES (1, 'Pumpe', '2020-01-01 10:00:00', 9.5),"
                 "(2, 'Motor; 2 kW', '2019-12-31 09:59:00', 10), (3, 'Ölfilter', '2020-01-01 09:59:00', -2),"
                 "(4, 'Achse', '2019-12-31 09:59:00', 100), (5, 'Zahnrad', NULL, NULL)");
        // the dialogs owned by the main window, as the program creates them
        ASSERT_TRUE(alsAdminVerbinden(*db, [](TForm1& f) {
            new TForm6(&f);
            new TForm7(&f);
        }));
        auto& f = *form;
        f.iExportID = 59;
        f.zExportPrg.clear();
        f.zExportPrgStart.clear();
        svc.clear();
    }

    // Releases the mouse `dx` pixels right of the left edge of column c's title.
    template <class Dialog>
    static void titelKlick(Dialog* d, vcl::TStringGrid* g, int c, int dx,
                           void (Dialog::*handler)(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)) {
        const QRect r = g->CellRect(c, 0);
        (d->*handler)(g, Qt::LeftButton, {}, r.left() + dx, r.center().y());
    }
    // Field 1 (nr) of every data row.
    static QStringList nummern(const vcl::TStringGrid* g) {
        QStringList n;
        for (int r = 1; r < g->RowCount(); ++r) n << common::DateiPipe(common::kPipeLesen, 1, g->Cells(0, r));
        return n;
    }
    QString text(const QString& datei) const {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<fehlt>");
    }
    // Opens the query builder by its menu item; `arbeit` runs while it is shown.
    void abfrageOeffnen(const std::function<void(TForm7*)>& arbeit) {
        bool offen = false;
        svc.onShowModal = [&](QWidget* dialog) {
            offen = dialog == Form7;
            // the deferred start has run (its timer switches itself off)
            EXPECT_TRUE(QTest::qWaitFor([] { return !Form7->frm7_tmrStart->Enabled(); }, 60000));
            arbeit(Form7);
            return vcl::idCancel;
        };
        form->frm1_MenuBearbeiten_SQLSuche->Click();
        EXPECT_TRUE(offen);
    }

};

TEST_F(ErgebnisListen, QueryResultSortsByTwoColumnsAndExportsCsvTabAndHtml) {
    abfrageOeffnen([&](TForm7* d) {
        d->frm7_mem1_SQL->setText("SELECT * FROM messwerte");
        d->frm7_btn1_SendenClick(nullptr);
        vcl::TStringGrid* g = d->frm7_grd2_Daten;
        ASSERT_EQ(g->RowCount(), 6);
        const auto klick = [&](int c, int dx = 10) { titelKlick(d, g, c, dx, &TForm7::frm7_grd2_DatenMouseUp); };

        // amounts as numbers (as text 100 would come before 9.5), a second click turns the order
        klick(4);
        EXPECT_EQ(nummern(g), QStringList({"3", "1", "2", "4", "5"}));
        EXPECT_EQ(d->iSortSpalteSQL, 4);
        EXPECT_FALSE(d->oSortAbsteigendSQL);
        klick(4);
        EXPECT_TRUE(d->oSortAbsteigendSQL);
        EXPECT_EQ(nummern(g), QStringList({"5", "4", "2", "1", "3"}));
        // then by time: dates as dates, and rows of the same time keep the amount order
        klick(3);
        EXPECT_FALSE(d->oSortAbsteigendSQL);
        EXPECT_EQ(nummern(g), QStringList({"4", "2", "3", "1", "5"}));
        // a release near a border ends a resize, a click while the grid's Tag is 1 is spent
        klick(1, 2);
        EXPECT_EQ(d->iSortSpalteSQL, 3);
        g->Tag = 1;
        klick(1);
        EXPECT_EQ(d->iSortSpalteSQL, 3);
        EXPECT_EQ(g->Tag, 0);

        // the exports write the rows in the order shown and say where
        const QString txt = form->zTempPfad + "Export.txt";
        d->frm7_menuSichernCSV->Click();
        EXPECT_EQ(text(txt), QString("nr;name;zeit;betrag\r\n4;Achse;31.12.2019 09:59:00;100.00\r\n"
                                     "2;\"Motor; 2 kW\";31.12.2019 09:59:00;10.00\r\n"
                                     "3;Ölfilter;01.01.2020 09:59:00;-2.00\r\n1;Pumpe;01.01.2020 10:00:00;9.50\r\n"
                                     "5;Zahnrad;;\r\n"));
        EXPECT_EQ(svc.last("OpenDocument")->text, txt);
        EXPECT_EQ(d->frm7_stbStatus->Panels(0).Text(), "Exportiert => " + txt);
        d->frm7_menuSichernTAB->Click();
        EXPECT_TRUE(text(txt).startsWith("nr\tname\tzeit\tbetrag\r\n4\tAchse\t")) << text(txt).toStdString();

        svc.clear();
        d->frm7_menuExport_HTML->Click();
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        const QString html = svc.last("OpenDocument")->text;
        EXPECT_TRUE(QFileInfo(html).fileName().compare("Export.html", Qt::CaseInsensitive) == 0) << html.toStdString();
        const QString seite = text(html);
        EXPECT_LT(seite.indexOf("Achse"), seite.indexOf("Pumpe"));
        EXPECT_TRUE(seite.contains("Motor; 2 kW"));
        EXPECT_EQ(d->frm7_stbStatus->Panels(0).Text(), "Exportiert => " + html);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    });
}

// The HTML page holds every character of the result; no Windows-1252 file is
// written beside it, so the text and RTF exports made before stay as they were.
TEST_F(ErgebnisListen, HtmlPageStandsAloneWithEveryCharacter) {
    db->exec("DROP TABLE IF EXISTS zeichen");
    db->exec("CREATE TABLE zeichen (nr INT PRIMARY KEY, t VARCHAR(20)) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO zeichen VALUES (1, CONCAT('K', _utf8mb4 x'C3B6', 'ln ', _utf8mb4 x'CEA9E29C93F09F9880'))");
    const QString txt = form->zTempPfad + "Export.txt", rtf = form->zTempPfad + "Export.rtf";
    QDir().mkpath(form->zTempPfad);
    for (const QString& datei : {txt, rtf}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vorher");
    }
    abfrageOeffnen([&](TForm7* d) {
        d->frm7_mem1_SQL->setText("SELECT * FROM zeichen");
        d->frm7_btn1_SendenClick(nullptr);
        svc.clear();
        QTest::mouseClick(d->frm7_img2_HTML, Qt::LeftButton);
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        const QString html = svc.last("OpenDocument")->text;
        EXPECT_TRUE(QFileInfo(html).fileName().compare("Export.html", Qt::CaseInsensitive) == 0) << html.toStdString();
        EXPECT_TRUE(text(html).contains("&#937;&#10003;&#128512;")) << text(html).toStdString();
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    });
    db->exec("DROP TABLE zeichen");
    for (const QString& datei : {txt, rtf}) EXPECT_EQ(text(datei), "vorher") << datei.toStdString();
}

TEST_F(ErgebnisListen, QueryBuilderOptionListsAndStatusLog) {
    abfrageOeffnen([&](TForm7* d) {
        // the stored options show as ticks; a tick changes the member
        vcl::TCheckListBox* l = d->frm7_clb2_Optionen;
        EXPECT_EQ(l->Item(2), "Rahmen in Zeilen anzeigen");
        EXPECT_TRUE(l->Checked(1));
        EXPECT_FALSE(l->Checked(2));
        EXPECT_TRUE(l->Checked(3));
        d->frm7_img2_Optionen->OnClick(nullptr);
        EXPECT_FALSE(l->isHidden());
        l->setChecked(3, false);
        l->OnClickCheck(l);
        EXPECT_FALSE(d->oZeileOddSQL);
        vcl::TCheckListBox* w = d->frm7_clb3_Optionen;
        EXPECT_FALSE(w->Checked(1));
        w->setChecked(1, true);
        w->OnClickCheck(w);
        EXPECT_TRUE(d->oWordWrapSQL);
        EXPECT_TRUE(d->frm7_rtf3_Status->WordWrap());

        d->frm7_mem1_SQL->setText("SELECT * FROM messwerte");
        d->frm7_btn1_SendenClick(nullptr);
        // saving the log: the file, the message, and a line in the log naming it
        const QString datei = form->zTempPfad + "log.rtf";
        svc.fileAnswers.push_back(datei);
        d->frm7_img3_LogSichern->OnClick(nullptr);
        EXPECT_TRUE(svc.last("SaveFileName")->text.endsWith("  Statusmeldungen SQL-Suche.rtf"));
        EXPECT_TRUE(text(datei).startsWith("{\\rtf"));
        EXPECT_EQ(svc.lastMessage(), "Aktuelle Logbuchanzeige in Datei gesichert.\r\r=> " + datei);
        EXPECT_TRUE(d->frm7_rtf3_Status->Text().contains("Statusmeldungen SQL-Befehl gesichert => " + datei));
        // exporting it: written to the temp folder and opened in the word processor
        svc.clear();
        d->frm7_img3_Export->OnClick(nullptr);
        const QString export_ = form->zTempPfad + "Export_SQL-Suche_Status.rtf";
        EXPECT_TRUE(text(export_).contains("Record Anzahl: 5"));
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        EXPECT_EQ(svc.last("OpenDocument")->text, export_);
        d->frm7_btnBeendenClick(nullptr);
    });
    // the options are kept for the next opening
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_FALSE(ini.ReadBool("SQL_Suche", "ZeileOdd", true));
    EXPECT_TRUE(ini.ReadBool("SQL_Suche", "WordWrap", false));
}

// The statement's export is the shared export's memo kind: its lines into the export file, opened in the editor.
TEST_F(ErgebnisListen, StatementExportGoesThroughTheExport) {
    abfrageOeffnen([&](TForm7* d) {
        d->frm7_mem1_SQL->setText("SELECT *\nFROM messwerte");
        d->frm7_img1_Export->OnClick(nullptr);
        const QString txt = form->zTempPfad + "Export.txt";
        EXPECT_EQ(text(txt), "SELECT *\r\nFROM messwerte\r\n");
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        EXPECT_EQ(svc.last("OpenDocument")->text, txt);
        EXPECT_EQ(d->frm7_stbStatus->Panels(0).Text(), "Exportiert => " + txt);
        // the copied statement can be looked at in the editor's clipboard window
        d->frm7_img1_ZW_Kopieren->OnClick(nullptr);
        d->frm7_img1_ZW_Anzeigen->OnClick(nullptr);
        auto* fenster = d->findChild<QWidget*>("FormZwischenablage");
        ASSERT_NE(fenster, nullptr);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->findChild<vcl::TMemo*>("frmZW_memInhalt")->Text(), "SELECT *\nFROM messwerte");
        fenster->close();
    });
}

TEST_F(ErgebnisListen, QueryBuilderLogExportNeedsItsRight) {
    // every right but 56 (the rights string: the administrator flag, then right n at position n + 1)
    QString rechte = "0" + QString(70, u'1');
    rechte[56 + 1 - 1] = u'0';
    form->zBenutzerAktuell = "|Kunde||" + rechte + "|";
    abfrageOeffnen([&](TForm7* d) {
        d->frm7_img3_Export->OnClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend")) << svc.lastMessage().toStdString();
        EXPECT_FALSE(QFileInfo::exists(form->zTempPfad + "Export_SQL-Suche_Status.rtf"));
    });
}

TEST_F(ErgebnisListen, SearchHitsSortAndExportWithTheirNumbers) {
    form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabRecords));
    form->frm1_ed6_Maske->setText("SELECT * FROM `messwerte` ORDER BY 1");
    form->frm1_cb6_Tabelle->setText("messwerte");
    form->frm1_btn6_AktuellClick(nullptr);
    ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 6);
    auto* d = Form6;
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->frm6_tmrConnect->Enabled(); }, 60000));
    for (QWidget* w : std::initializer_list<QWidget*>{d->frm6_imgMarkierten, d->frm6_imgListeEnde, d->frm6_imgEditor,
                                                      d->frm6_imgExport})
        EXPECT_FALSE(w->isVisibleTo(d)) << w->objectName().toStdString();
    d->frm6_cbSuchen->setText("*");
    d->frm6_btnSuchenClick(nullptr);
    ASSERT_EQ(d->frm6_lblTitel5->Caption(), "Daten (5):");
    EXPECT_EQ(d->frm6_proBalken->Position(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{d->frm6_imgMarkierten, d->frm6_imgListeEnde, d->frm6_imgEditor,
                                                      d->frm6_imgExport})
        EXPECT_TRUE(w->isVisibleTo(d)) << w->objectName().toStdString();

    vcl::TStringGrid* g = d->frm6_grdDaten;
    const auto klick = [&](int c, int dx = 10) { titelKlick(d, g, c, dx, &TForm6::frm6_grdDatenMouseUp); };
    klick(4);
    EXPECT_EQ(nummern(g), QStringList({"3", "1", "2", "4", "5"}));
    klick(3);
    EXPECT_EQ(nummern(g), QStringList({"2", "4", "3", "1", "5"}));
    klick(3);
    EXPECT_EQ(nummern(g), QStringList({"5", "1", "3", "2", "4"}));
    EXPECT_TRUE(d->oSortAbsteigendSuchen);
    klick(2, 3);  // on the border: no sort
    EXPECT_EQ(d->iSortSpalteSuchen, 3);

    // the export carries the list's number column: titles and values stay in line
    const QString txt = form->zTempPfad + "Export.txt";
    d->frm6_imgExport->OnClick(nullptr);
    const QStringList zeilen = text(txt).split("\r\n");
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], "Nr.;nr;name;zeit;betrag");
    EXPECT_EQ(zeilen[1], "1;5;Zahnrad;;");
    EXPECT_EQ(zeilen[2], "2;1;Pumpe;01.01.2020 10:00:00;9.50");
    svc.clear();
    d->frm6_imgEditor->OnClick(nullptr);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, txt);
    EXPECT_TRUE(text(txt).startsWith("|Nr.|nr|name|zeit|betrag|\r\n|1|5|Zahnrad|")) << text(txt).toStdString();

    // clearing the list forgets the sort
    d->frm6_imgSchere->OnClick(nullptr);
    EXPECT_EQ(d->iSortSpalteSuchen, 0);
    EXPECT_FALSE(d->frm6_imgExport->isVisibleTo(d));
    d->frm6_btnBeendenClick(nullptr);
    EXPECT_FALSE(HauptfensterGesperrt(form.get()));
}

// No enabled picture, item or button of the two dialogs is without a command.
TEST_F(ErgebnisListen, NothingEnabledIsSilent) {
    QStringList stumm;
    for (QWidget* dialog : std::initializer_list<QWidget*>{Form6, Form7}) {
        for (vcl::TImage* i : dialog->findChildren<vcl::TImage*>())
            if (i->isEnabled() && !i->OnClick) stumm << i->objectName();
        for (vcl::TButton* b : dialog->findChildren<vcl::TButton*>())
            if (b->isEnabled() && !b->OnClick) stumm << b->objectName();
        for (vcl::TMenuItem* m : dialog->findChildren<vcl::TMenuItem*>())
            if (!m->isSeparator() && m->isEnabled() && !m->OnClick) stumm << m->objectName();
        for (vcl::TCheckListBox* l : dialog->findChildren<vcl::TCheckListBox*>())
            if (!l->OnClickCheck) stumm << l->objectName();
    }
    EXPECT_TRUE(stumm.isEmpty()) << stumm.join(", ").toStdString();
}

}  // namespace
