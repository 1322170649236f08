// Export page, DB users page and Status page against the test server: the
// export log and its text file, the server's accounts without password hashes,
// the database overview.

#include "editor/app/export_seite.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "platform/db.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

TEST(EditorExportText, KeepsDataLinesAndRestoresLineBreaks) {
    const QStringList log = {
        " ",
        " 12:00:00\tLese Datenbankinformationen aus für Export...",
        " \tFields |FELD_ID|01_Text|",
        QString(" \tIndex 0|1|Zeile1") + QChar(143) + QChar(144) + "Zeile2|",
        " \tIndex 1|2|a\tb|",
        " \tRecord Anzahl: 2",
    };
    struct Fall {
        QString trenn;
        bool immerTab;
        QString text;
    } faelle[] = {
        {"|", false, "Fields |FELD_ID|01_Text|\r\nIndex 0|1|Zeile1\r\nZeile2|\r\nIndex 1|2|ab|\r\n"},
        {"|", true, "Fields \tFELD_ID\t01_Text\t\r\nIndex 0\t1\tZeile1\r\nZeile2\t\r\nIndex 1\t2\tab\t\r\n"},
        // no line holds the separator: an empty file
        {";", true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.trenn.toStdString() + (f.immerTab ? " tab" : ""));
        EXPECT_EQ(ExportDatenText(log, f.trenn, f.immerTab), f.text);
    }
    // with the tab as separator the tabs inside the line are the separators and stay
    EXPECT_EQ(ExportDatenText({" \tFields \tA\tB", " \tIndex 0\t1\t2", " \tzu ignorieren"}, "TAB", true),
              "Fields \tA\tB\r\nIndex 0\t1\t2\r\n");
}

TEST(EditorExportText, GridTextHasOneLinePerRowAndAMailInOneLine) {
    EXPECT_EQ(GitterText({"|A|B|", "|1|x|", "|2|y|"}, ";"), "Nr.;A;B;\r\n1;1;x;\r\n2;2;y;\r\n");
    const QString mail = MailAdresse("Velmora_Pelsamo", "1.2");
    EXPECT_TRUE(mail.startsWith("mailto:")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("Velmora_Pelsamo%20%281.2%29%0D%0A%0D%0AIhre%20Nachricht%20an%20uns%3A%0D%0A"))
        << mail.toStdString();
    EXPECT_FALSE(mail.contains(' '));
}

class EditorSeitenDb : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase("edexport");
        if (!db->ready()) return;
        db->exec("CREATE TABLE notizen (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Text` TEXT) CHARACTER SET latin1");
        db->exec("INSERT INTO notizen (`01_Text`) VALUES ('Zeile1\\r\\nZeile2'), ('O''Brien')");
        nutzer = QStringLiteral("tk_ex_%1").arg(QCoreApplication::applicationPid());
        db->exec("CREATE USER IF NOT EXISTS '" + nutzer + "'@'localhost' IDENTIFIED BY 'Geh31m-x'");
    }
    static void TearDownTestSuite() {
        if (db && db->ready() && !nutzer.isEmpty()) db->exec("DROP USER IF EXISTS '" + nutzer + "'@'localhost'");
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        auto& f = starten();
        f.frm1_tmrConnect->setEnabled(false);
        f.zDatabase = db->hostName();
        f.zBankname = db->name();
        f.zBenutzer = db->user();
        f.zPasswort = db->password();
        f.zBenutzerAktuell = "|Admin|x|1|||";
        f.ZugangsdatenAnzeigen();
        f.frm1_btn2_OK->setEnabled(false);
        f.frm1_btn2_dbConnectClick(nullptr);
        ASSERT_TRUE(f.lzBank->Connected());
        svc.clear();
    }
    static inline TestDatabase* db = nullptr;
    static inline QString nutzer;
};

TEST_F(EditorSeitenDb, ExportWritesOneLinePerRowAndTheFileRestoresLineBreaks) {
    auto& f = *form;
    f.frm1_cb5_Tabelle->setItemIndex(f.frm1_cb5_Tabelle->IndexOf("notizen"));
    f.frm1_cb5_TabelleChange(nullptr);
    EXPECT_EQ(f.frm1_ed5_Maske->Text(), "SELECT * FROM `notizen`");
    f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf("|"));
    f.frm1_cb5_TrennerChange(nullptr);
    ASSERT_EQ(f.zImportTrenn, "|");
    f.oKeineTexte = false;
    f.oNurDaten = 1;
    f.oImmerTab = 0;
    f.frm1_btn5_ExportClick(nullptr);
    // only the data layer's lines: the page's own header and closing lines are left out
    const QString alles = f.frm1_rtf5_Status->Text();
    EXPECT_FALSE(alles.contains("Lese Datenbankinformationen aus")) << alles.toStdString();
    EXPECT_FALSE(alles.contains("beendet.")) << alles.toStdString();
    const QStringList zeilen = f.frm1_rtf5_Status->Lines().mid(f.frm1_rtf5_Status->LineCount() - 3);
    ASSERT_EQ(zeilen.size(), 3) << alles.toStdString();
    EXPECT_TRUE(zeilen[0].endsWith("Fields |FELD_ID|01_Text|")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].endsWith(QString("Index 0|1|Zeile1") + QChar(143) + QChar(144) + "Zeile2|"))
        << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[2].endsWith("Index 1|2|O'Brien|"));
    EXPECT_TRUE(f.frm1_btn5_Export->isEnabled());

    // the text the page hands to the output stage (which converts Export.txt for the export program)
    f.frm1_img5_ExportClick(nullptr);
    EXPECT_EQ(f.frm1_rtfPseudo->Lines().join('\n').remove('\r').trimmed(),
              "Fields |FELD_ID|01_Text|\nIndex 0|1|Zeile1\nZeile2|\nIndex 1|2|O'Brien|");

    // a statement that is not one SELECT never runs
    f.frm1_ed5_Maske->setText("DELETE FROM notizen");
    f.frm1_btn5_ExportClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die SQL Anweisung darf nur ein SELECT-Befehl sein"));
    vcl::TSQLQuery q(db->connection());
    q.setSQL("SELECT * FROM notizen");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(EditorSeitenDb, UsersPageListsAccountsWithoutPasswordHashes) {
    auto& f = *form;
    f.frm1_ed8_Datenbank->setText(" ");
    f.frm1_ed8_Tabelle->setText("");
    f.frm1_btn8_AuslesenClick(nullptr);
    EXPECT_EQ(f.frm1_ed8_Datenbank->Text(), "mysql");
    EXPECT_EQ(f.frm1_ed8_Tabelle->Text(), "user");
    const int zeilen = f.frm1_grd8_Benutzer->RowCount() - 1;
    ASSERT_GT(zeilen, 0) << f.frm1_rtf1_Status->Text().toStdString();
    EXPECT_EQ(f.frm1_lbl8_Titel->Caption(), QString("Benutzerdaten (%1):").arg(zeilen));
    EXPECT_FALSE(f.frm1_img8_Schere->isHidden());
    bool gefunden = false;
    for (int r = 1; r <= zeilen; ++r) {
        const QString record = f.frm1_grd8_Benutzer->Cells(0, r);
        EXPECT_EQ(record.count('|'), 3) << record.toStdString();  // "|User|Host|": no third field
        EXPECT_FALSE(record.contains('*')) << record.toStdString();
        if (record == "|" + nutzer + "|localhost|") gefunden = true;
    }
    EXPECT_TRUE(gefunden);
    EXPECT_FALSE(f.lzBankB->Connected());

    // clearing leaves the empty record and the count at 0
    f.frm1_img8_SchereClick(nullptr);
    EXPECT_EQ(f.frm1_grd8_Benutzer->RowCount(), 2);
    EXPECT_EQ(f.frm1_grd8_Benutzer->Cells(0, 1), "||");
    EXPECT_EQ(f.frm1_lbl8_Titel->Caption(), "Benutzerdaten (0):");
}

TEST_F(EditorSeitenDb, StatusOverviewShowsParametersThenOnePairPerTable) {
    auto& f = *form;
    f.oKeineTexte = false;
    f.frm1_rtf1_Status->Clear();
    f.frm1_MenuDB_StatusClick(nullptr);
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 1);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("DB Connect: ")) << svc.lastMessage().toStdString();
    const QString log = f.frm1_rtf1_Status->Text();
    EXPECT_TRUE(log.contains("\tTabellen\t1")) << log.toStdString();
    EXPECT_TRUE(log.contains("Record Anzahl: 2 / Field Anzahl: 2")) << log.toStdString();
    EXPECT_TRUE(log.contains("Datenbankinformationen Ende."));

    // without the right nothing is read
    f.zBenutzerAktuell = "|Kunde|x|0|||";
    svc.clear();
    f.frm1_img1_InfosClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("Geprüftes Benutzerrecht: "))
        << svc.lastMessage().toStdString();
}

}  // namespace
