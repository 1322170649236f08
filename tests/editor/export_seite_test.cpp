// Export page, DB users page and Status page against the test server: the
// export log and its text file, the server's accounts without password hashes,
// the database overview.

#include "editor/app/export_seite.h"
#include "common/textrtf.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/test_database.h"

#include "platform/db.h"
#include "platform/signalende.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

TEST(EditorExportText, WritesTheFieldsWithoutTheLogPrefixInTheChosenSeparator) {
    const QStringList log = {
        " ",
        " 12:00:00\tLese Datenbankinformationen aus für Export...",
        " \t \t \tSELECT `Index 1` FROM x",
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
        // stored line breaks stay the bytes: every row is one line of the file; with the bar
        // every line is a pipe record, the title too
        {"|", false, "|FELD_ID|01_Text|\r\n|1|Zeile1" + QString(QChar(143)) + QChar(144) + "Zeile2|\r\n|2|ab|\r\n"},
        {"|", true, "FELD_ID\t01_Text\r\n1\tZeile1" + QString(QChar(143)) + QChar(144) + "Zeile2\r\n2\tab\r\n"},
        // no line has the separator after its prefix: an empty file
        {";", true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.trenn.toStdString() + (f.immerTab ? " tab" : ""));
        EXPECT_EQ(ExportDatenText(log, f.trenn, f.immerTab), f.text);
    }
    // other separators: only the prefix goes, the fields and their separators stay
    EXPECT_EQ(ExportDatenText({" \tFields ;A;B", " Index 0;1;", " \tIndex 12;x;y", " \tFields A;B"}, ";", false),
              "A;B\r\n1;\r\nx;y\r\n");
    // with the tab as separator the tabs inside the line are the separators and stay
    EXPECT_EQ(ExportDatenText({" \tFields \tA\tB", " \tIndex 0\t1\t2", " \tzu ignorieren"}, "TAB", true),
              "A\tB\r\n1\t2\r\n");
    // values the listing quoted keep their separators, quotes and tabs, quoted as the
    // file's separator needs; empty values at the ends of a pipe row keep their bars
    const QStringList geschuetzt = {" \tIndex 0;\"a;b\";\"x\ty\";\"5\"\" Rohr\"", " \tIndex 1;;z;"};
    EXPECT_EQ(ExportDatenText(geschuetzt, ";", false), "\"a;b\";\"x\ty\";\"5\"\" Rohr\"\r\n;z;\r\n");
    EXPECT_EQ(ExportDatenText(geschuetzt, ";", true), "a;b\t\"x\ty\"\t\"5\"\" Rohr\"\r\n\tz\t\r\n");
    EXPECT_EQ(ExportDatenText({" \tIndex 0|\"a|b\"||", " \tIndex 1|||"}, "|", false), "|\"a|b\"||\r\n|||\r\n");
    // rows with and without empty values at their ends: one line form for the whole file
    EXPECT_EQ(ExportDatenText({" \tFields |A|B|", " \tIndex 0|1|x|", " \tIndex 1||y|", " \tIndex 2|2||"}, "|", false),
              "|A|B|\r\n|1|x|\r\n||y|\r\n|2||\r\n");
}

// A row the log shows shortened is no longer whole: without the values as read
// the text is refused with the reason, with them the row is written whole.
TEST(EditorExportText, ALineTheLogShortenedIsNotWrittenCut) {
    const QString wert(3000, u'w');
    const QStringList log = {" \tFields |A|", common::LogZeileGekuerzt(" \tIndex 0|" + wert + "|")};
    ASSERT_TRUE(common::LogZeileIstGekuerzt(log[1]));
    QString fehler;
    EXPECT_EQ(ExportDatenText(log, "|", false, nullptr, &fehler), "");
    EXPECT_TRUE(fehler.startsWith("Die Anzeige zeigt lange Werte gekürzt")) << fehler.toStdString();
    fehler.clear();
    const QList<QStringList> gelesen = {{"A"}, {wert}};
    EXPECT_EQ(ExportDatenText(log, "|", false, &gelesen, &fehler), "|A|\r\n|" + wert + "|\r\n");
    EXPECT_TRUE(fehler.isEmpty());
}

TEST(EditorExportText, FilterSignOnlyForMasksThatRestrictTheRows) {
    const std::pair<const char*, bool> faelle[] = {
        {"SELECT * FROM adressen", false},
        {"SELECT * FROM `where` ORDER BY `LIMIT`", false},
        {"SELECT * FROM a -- WHERE x\n", false},
        {"SELECT * FROM a /* LIMIT 3 */", false},
        {"SELECT 'x WHERE y', \"HAVING\" FROM a", false},
        {"SELECT nowhere FROM a", false},
        {"SELECT * FROM adressen where FELD_ID = 3", true},
        {"SELECT * FROM a LIMIT 10", true},
        {"SELECT ort, COUNT(*) FROM a GROUP BY ort HAVING COUNT(*) > 1", true},
        {"SELECT * FROM a WHERE`b`='O''Brien'", true},
    };
    for (const auto& [maske, gefiltert] : faelle) EXPECT_EQ(MaskeGefiltert(maske), gefiltert) << maske;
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

TEST_F(EditorSeitenDb, ExportWritesOneLinePerRowAndTheFileKeepsStoredLineBreaks) {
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
    // the title and row lines, then the note of the written file
    const QStringList alle = f.frm1_rtf5_Status->Lines();
    ASSERT_GE(alle.size(), 5) << alles.toStdString();
    const QStringList zeilen = alle.mid(alle.size() - 5, 3);
    EXPECT_TRUE(zeilen[0].endsWith("Fields |FELD_ID|01_Text|")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].endsWith(QString("Index 0|1|Zeile1") + QChar(143) + QChar(144) + "Zeile2|"))
        << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[2].endsWith("Index 1|2|O'Brien|"));
    EXPECT_TRUE(f.frm1_btn5_Export->isEnabled());

    // the button has written the rows of this read in the chosen separator and says where;
    // a value's line breaks stay as they are, quoted, so the file reads back as stored
    const QString datei = f.zTempPfad + "Export.txt";
    const QByteArray erwartet = "|FELD_ID|01_Text|\r\n|1|\"Zeile1\r\nZeile2\"|\r\n|2|O'Brien|\r\n";
    EXPECT_EQ(Inhalt(datei), erwartet);
    EXPECT_TRUE(f.frm1_rtf5_Status->Lines().last().endsWith("\tExportdatei geschrieben => " + datei));
    EXPECT_EQ(svc.count("OpenDocument"), 0);

    // the icon writes the same file, unconverted, and opens it
    f.zExportPrg.clear();
    QFile::remove(datei);
    f.frm1_img5_ExportClick(nullptr);
    EXPECT_EQ(Inhalt(datei), erwartet);
    ASSERT_EQ(svc.count("OpenDocument"), 1);
    EXPECT_EQ(svc.last("OpenDocument")->text, datei);

    // a statement that is not one SELECT never runs
    f.frm1_ed5_Maske->setText("DELETE FROM notizen");
    f.frm1_btn5_ExportClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die SQL Anweisung darf nur ein SELECT-Befehl sein"));
    vcl::TSQLQuery q(db->connection());
    q.setSQL("SELECT * FROM notizen");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 2);
}

// What the export page writes, the single-file import reads back value for
// value: separators, quotes, tabs, blanks at the ends, line breaks of every
// kind, the bytes 143 and 144 that stored order text holds for them, and
// empty values, with every separator the import knows.
TEST_F(EditorSeitenDb, ExportedTableImportsBackValueForValue) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS rund");
    db->exec("CREATE TABLE rund (nr INT PRIMARY KEY, a TEXT, b TEXT) CHARACTER SET latin1");
    db->exec("INSERT INTO rund VALUES (1, 'x;y|z,w', '\"Zitat\" und 5\" Rohr'),"
             " (2, CONCAT('Zeile1', CHAR(143 USING latin1), CHAR(144 USING latin1), 'Zeile2'), '  Rand\t '),"
             " (3, '', 'O''Brien'), (4, 'Tab\tdrin', ''),"
             " (5, 'Zeile 1\\r\\nZeile 2', 'nur\\nLF'), (6, 'nur\\rCR', '\\r\\n'),"
             " (7, CONCAT('Auftrag', CHAR(144 USING latin1), CHAR(143 USING latin1), 'Text\\r\\n|\"'),"
             "  CONCAT(CHAR(143 USING latin1), '\\n', CHAR(144 USING latin1), '\\r'))");
    const QString hex = "SELECT nr, HEX(a), HEX(b) FROM ";
    const QStringList vorher = db->rows(hex + "rund ORDER BY nr");
    for (const char* trenner : {";", "|", "TAB", ","}) {
        SCOPED_TRACE(trenner);
        f.frm1_ed5_Maske->setText("SELECT * FROM rund");
        f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(trenner));
        f.frm1_cb5_TrennerChange(nullptr);
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        const QString datei = f.zTempPfad + "Export.txt";

        db->exec("DROP TABLE IF EXISTS rund_neu");
        dateiImportieren(datei, "rund_neu");
        EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 0 Zeilen")) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->rows(hex + "rund_neu ORDER BY FELD_ID").join('\n').toStdString(), vorher.join('\n').toStdString())
            << Inhalt(datei).toStdString() << f.frm1_rtf5_Status->Text().toStdString();
    }
    db->exec("DROP TABLE rund, rund_neu");
}

// A zero date is written 00.00.0000 as by the editor's other outputs, apart
// from NULL (an empty field), and the import gives it back so.
TEST_F(EditorSeitenDb, ExportWritesAZeroDateApartFromNull) {
    auto& f = *form;
    db->exec("SET SESSION sql_mode = ''");
    db->exec("DROP TABLE IF EXISTS tage");
    db->exec("CREATE TABLE tage (nr INT PRIMARY KEY, d DATE NULL, z DATETIME NULL)");
    db->exec("INSERT INTO tage VALUES (1, '0000-00-00', '0000-00-00 00:00:00'), (2, NULL, NULL),"
             " (3, '2024-02-29', '2024-02-29 13:14:15')");
    f.frm1_ed5_Maske->setText("SELECT * FROM tage ORDER BY nr");
    f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(";"));
    f.frm1_cb5_TrennerChange(nullptr);
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    const QString datei = f.zTempPfad + "Export.txt";
    EXPECT_EQ(Inhalt(datei), "nr;d;z\r\n1;00.00.0000;00.00.0000 00:00:00\r\n2;;\r\n3;29.02.2024;29.02.2024 13:14:15\r\n");

    db->exec("DROP TABLE IF EXISTS tage_neu");
    dateiImportieren(datei, "tage_neu");
    EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 0 Zeilen")) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->rows("SELECT nr, d, z FROM tage_neu ORDER BY FELD_ID"),
              (QStringList{"|1|00.00.0000|00.00.0000 00:00:00|", "|2|||", "|3|29.02.2024|29.02.2024 13:14:15|"}));
    db->exec("DROP TABLE tage, tage_neu");
}

// NULL, the empty text and the text "(NULL)" stand apart in the page's log and in its
// file, with every separator, as the editor's other separated files write them: NULL
// as an empty field, the empty text as "". The import takes both marks (into its TEXT
// NOT NULL columns, so NULL comes back as the empty text) and the text as text.
TEST_F(EditorSeitenDb, ExportWritesNullApartFromTheEmptyText) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS nullen");
    db->exec("CREATE TABLE nullen (nr INT PRIMARY KEY, v VARCHAR(10) NULL, w VARCHAR(10) NULL)");
    db->exec("INSERT INTO nullen VALUES (5, NULL, ''), (6, '(NULL)', NULL), (7, '', 'x')");
    const struct {
        const char* trenner;
        QByteArray datei;
        QString logZeile;
    } faelle[] = {
        {"|", "|nr|v|w|\r\n|5||\"\"|\r\n|6|(NULL)||\r\n|7|\"\"|x|\r\n", "Index 0|5||\"\"|"},
        {";", "nr;v;w\r\n5;;\"\"\r\n6;(NULL);\r\n7;\"\";x\r\n", "Index 0;5;;\"\""},
        {"TAB", "nr\tv\tw\r\n5\t\t\"\"\r\n6\t(NULL)\t\r\n7\t\"\"\tx\r\n", "Index 0\t5\t\t\"\""},
    };
    const QString datei = f.zTempPfad + "Export.txt";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.trenner);
        f.frm1_ed5_Maske->setText("SELECT * FROM nullen ORDER BY nr");
        f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(fall.trenner));
        f.frm1_cb5_TrennerChange(nullptr);
        f.frm1_rtf5_Status->Clear();
        f.lzExportWerte.clear();
        f.oImmerTab = 0;
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        EXPECT_EQ(Inhalt(datei), fall.datei);
        EXPECT_TRUE(f.frm1_rtf5_Status->Text().contains(fall.logZeile)) << f.frm1_rtf5_Status->Text().toStdString();
        // the icon writes the file again from the log alone when the values as read are gone
        f.lzExportWerte.clear();
        QFile::remove(datei);
        f.frm1_img5_ExportClick(nullptr);
        EXPECT_EQ(Inhalt(datei), fall.datei);
    }
    db->exec("DROP TABLE IF EXISTS nullen_neu");
    dateiImportieren(datei, "nullen_neu");
    EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 0 Zeilen")) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->rows("SELECT nr, v, w FROM nullen_neu ORDER BY FELD_ID"),
              (QStringList{"|5|||", "|6|(NULL)||", "|7||x|"}));
    db->exec("DROP TABLE nullen, nullen_neu");
}

// A read of more rows than the log shows writes every row into the file, in the
// same bytes the log's own rows give, while the log shows its first rows and one
// line for the rest. The icon hands that file on as it is, and refuses what it
// cannot write whole.
TEST_F(EditorSeitenDb, ALargeReadWritesEveryRowAndTheLogShowsItsStart) {
    auto& f = *form;
    constexpr int kZeilen = 2500;
    db->exec("DROP TABLE IF EXISTS viele");
    db->exec("CREATE TABLE viele (nr INT PRIMARY KEY, t VARCHAR(40) NULL) CHARACTER SET latin1");
    db->exec(QStringLiteral("INSERT INTO viele SELECT seq, IF(seq % 7 = 0, NULL, CONCAT('Wert ', seq, IF(seq % 5 = 0, "
                            "'|;\"x', ''))) FROM seq_1_to_%1")
                 .arg(kZeilen));
    const QString datei = f.zTempPfad + "Export.txt";
    for (const char* trenner : {"|", ";"}) {
        SCOPED_TRACE(trenner);
        f.frm1_ed5_Maske->setText("SELECT * FROM viele ORDER BY nr");
        f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(trenner));
        f.frm1_cb5_TrennerChange(nullptr);
        f.oKeineTexte = false;
        f.oAnzgLoesch = 1;
        f.oImmerTab = 0;
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        ASSERT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        const QByteArray inhalt = Inhalt(datei);
        const QList<QByteArray> zeilen = inhalt.split('\n');
        ASSERT_EQ(zeilen.size(), kZeilen + 2);  // the title, the rows and the empty rest after the last CR LF
        // the log shows its first rows, then says how many it leaves out
        const QString log = f.frm1_rtf5_Status->Text();
        EXPECT_TRUE(log.contains(QStringLiteral("Index 99") + (QString(trenner) == "|" ? "|100|" : ";100;")))
            << log.right(2000).toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Index 100") + trenner)) << log.right(2000).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Record Anzahl: %1\n").arg(kZeilen))) << log.left(2000).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("… %1 weitere Datensätze nicht angezeigt (Index 100 bis %2)")
                                     .arg(kZeilen - 100)
                                     .arg(kZeilen - 1)))
            << log.right(2000).toStdString();
        // the rows the log shows, written again from the log by the same rules, are the file's first lines
        f.frm1_rtf5_Status->Clear();
        const QList<QStringList> werte = f.lzExportWerte;
        ASSERT_EQ(werte.size(), 101);
        QStringList logZeilen;
        for (int i = 0; i < werte.size(); ++i) logZeilen << (i == 0 ? " \tFields " : QStringLiteral(" \tIndex %1").arg(i - 1)) + trenner;
        EXPECT_TRUE(inhalt.startsWith(ExportDatenText(logZeilen, trenner, false, &werte).toLatin1()));
        // every value reads back as stored
        db->exec("DROP TABLE IF EXISTS viele_neu");
        dateiImportieren(datei, "viele_neu");
        EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 0 Zeilen")) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM viele_neu"), QString::number(kZeilen));
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM viele a JOIN viele_neu b ON b.nr = a.nr AND BINARY b.t = BINARY IFNULL(a.t, '')"),
                  QString::number(kZeilen));
        svc.clear();
    }
    // the icon: the file of the read as it is, or a refusal that names it
    f.frm1_ed5_Maske->setText("SELECT * FROM viele ORDER BY nr");
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    const QByteArray inhalt = Inhalt(datei);
    f.zExportPrg.clear();
    f.frm1_img5_ExportClick(nullptr);
    ASSERT_EQ(svc.count("OpenDocument"), 1) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.last("OpenDocument")->text, datei);
    EXPECT_EQ(Inhalt(datei), inhalt);
    f.oImmerTab = 1;
    f.frm1_img5_ExportClick(nullptr);
    EXPECT_EQ(svc.count("OpenDocument"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Anzeige zeigt 2400 der gelesenen Datensätze nicht"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(Inhalt(datei), inhalt);
    db->exec("DROP TABLE viele, viele_neu");
}

// A long read can be followed and stopped: the bar and the information line move
// while the window runs, and Esc or the button (captioned so while it runs) stops
// it. The file of the read before stays as it was, nothing of the stopped one is
// left beside it, and keys typed at the window go on after the read.
TEST_F(EditorSeitenDb, AnExportStoppedByEscOrItsButtonKeepsTheFileBefore) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS lang");
    db->exec("CREATE TABLE lang (nr INT PRIMARY KEY, t VARCHAR(40)) CHARACTER SET latin1");
    db->exec("INSERT INTO lang SELECT seq, CONCAT('Wert ', seq) FROM seq_1_to_5000");
    f.frm1_MenuDB_AusDBExpClick(nullptr);
    const QString datei = f.zTempPfad + "Export.txt";
    const QStringList vorher = QDir(f.zTempPfad).entryList(QDir::Files);
    enum class Weg { Esc, Knopf };
    for (const Weg weg : {Weg::Esc, Weg::Knopf}) {
        SCOPED_TRACE(weg == Weg::Esc ? "Esc" : "Knopf");
        ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
        const QStringList vorher = QDir(f.zTempPfad).entryList(QDir::Files);
        f.frm1_ed5_Maske->setText("SELECT * FROM lang");
        f.oAnzgLoesch = 1;
        QString knopf, info;
        int balken = 0;
        // runs once the read lets the window run: what the user sees then, and the stop
        QTimer stopp;
        stopp.setInterval(0);
        QObject::connect(&stopp, &QTimer::timeout, &f, [&] {
            if (f.frm1_btn5_Export->Caption() != "Abbrechen (Esc)") return;
            stopp.stop();
            knopf = f.frm1_btn5_Export->Caption();
            info = f.frm1_pan5_Info->Caption();
            balken = f.frm1_proBalken->Max();
            if (weg == Weg::Esc) {
                QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
            } else {
                const QPoint mitte = f.frm1_btn5_Export->mapTo(&f, f.frm1_btn5_Export->rect().center());
                QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, mitte);
            }
        });
        stopp.start();
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        EXPECT_EQ(knopf, "Abbrechen (Esc)");
        EXPECT_TRUE(info.contains("Datensätze geschrieben")) << info.toStdString();
        EXPECT_GE(balken, 1000);  // the rows the server expects
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(Inhalt(datei), "vorher\r\n");
        EXPECT_EQ(QDir(f.zTempPfad).entryList(QDir::Files), vorher);
        EXPECT_TRUE(f.frm1_rtf5_Status->Text().contains("Auslesen abgebrochen - die Exportdatei ist unverändert"))
            << f.frm1_rtf5_Status->Text().right(500).toStdString();
        EXPECT_EQ(f.frm1_btn5_Export->Caption(), "Aus&lesen und exportieren");
        EXPECT_TRUE(f.frm1_btn5_Export->isEnabled());
        EXPECT_EQ(f.frm1_proBalken->Position(), 0);
        // the read runs to its end when nobody stops it
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        EXPECT_EQ(Inhalt(datei).count('\n'), 5001);
        svc.clear();
    }
    db->exec("DROP TABLE lang");
}

// A signal to end the program stops a long read within a few rows of it, and the
// rows the server had still to send are not read: its statement is ended (the
// server sends a small part of the table), so the program ends at once on a busy machine.
TEST_F(EditorSeitenDb, ASignalStopsALongExportWithinAFewRowsWithoutReadingTheRest) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS gross");
    db->exec("CREATE TABLE gross (nr INT PRIMARY KEY, t VARCHAR(400)) CHARACTER SET latin1");
    db->exec("INSERT INTO gross SELECT seq, REPEAT('x', 400) FROM seq_1_to_100000");  // 40 MB
    const QString datei = f.zTempPfad + "Export.txt";
    ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
    const auto gesendet = [&] {
        vcl::TSQLQuery q(f.lzBank);
        q.setSQL("SHOW SESSION STATUS LIKE 'Bytes_sent'");
        return q.Open() && !q.Eof() ? q.Field(1).toLongLong() : -1;
    };
    const qint64 vorher = gesendet();
    f.frm1_ed5_Maske->setText("SELECT * FROM gross");
    f.oAnzgLoesch = 1;
    // the bar moves after the row it names: the signal comes after row 2999
    f.iProBalkenSchritt = 1000;
    qint64 signalNach = -1;
    const QMetaObject::Connection verbunden = QObject::connect(f.frm1_proBalken, &QProgressBar::valueChanged, &f, [&](int wert) {
        if (signalNach < 0 && wert == 3000) {
            signalNach = wert - 1;
            vcl::SignalEndeVorgeben(true);
        }
    });
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    vcl::SignalEndeVorgeben(false);
    QObject::disconnect(verbunden);
    ASSERT_EQ(signalNach, 2999);
    const QString log = f.frm1_rtf5_Status->Text();
    static const QRegularExpression anzahl("Record Anzahl: (\\d+) \\(abgebrochen\\)");
    const QRegularExpressionMatch m = anzahl.match(log);
    ASSERT_TRUE(m.hasMatch()) << log.right(600).toStdString();
    EXPECT_LE(m.captured(1).toLongLong(), signalNach + 33) << "rows read after the signal";
    EXPECT_TRUE(log.contains("Auslesen beim Beenden des Programms abgebrochen")) << log.right(600).toStdString();
    EXPECT_EQ(Inhalt(datei), "vorher\r\n");
    EXPECT_LT(gesendet() - vorher, 40'000'000 / 2);
    // the connection goes on
    EXPECT_EQ(f.lzBank->Execute("SELECT 1"), true) << f.lzBank->LastError().toStdString();
    db->exec("DROP TABLE gross");
}

// A file that cannot take the rows (the disk runs full part way) ends the read
// with the box that says why, not as a stop by the user: the read goes no further
// than the blocks on their way, the file before stays, nothing is left beside it.
TEST_F(EditorSeitenDb, AnExportTheDiskCannotTakeEndsWithItsBoxAndKeepsTheFileBefore) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS gross");
    db->exec("CREATE TABLE gross (nr INT PRIMARY KEY, t VARCHAR(400)) CHARACTER SET latin1");
    db->exec("INSERT INTO gross SELECT seq, REPEAT('x', 400) FROM seq_1_to_50000");  // 20 MB
    const QString datei = f.zTempPfad + "Export.txt";
    ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
    const QStringList vorher = QDir(f.zTempPfad).entryList(QDir::Files | QDir::Hidden);
    f.frm1_ed5_Maske->setText("SELECT * FROM gross");
    f.oAnzgLoesch = 1;
    {
        const DateiGrenze voll(2 << 20);
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    }
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Export nicht möglich");
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Exportdatei kann nicht geschrieben werden!?\r\r=> " + datei))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("zu groß")) << svc.lastMessage().toStdString();
    const QString log = f.frm1_rtf5_Status->Text();
    EXPECT_TRUE(log.contains("(abgebrochen)")) << log.left(600).toStdString();
    EXPECT_FALSE(log.contains("Auslesen abgebrochen")) << log.right(600).toStdString();
    EXPECT_EQ(Inhalt(datei), "vorher\r\n");
    EXPECT_EQ(QDir(f.zTempPfad).entryList(QDir::Files | QDir::Hidden), vorher);
    EXPECT_EQ(f.frm1_btn5_Export->Caption(), "Aus&lesen und exportieren");
    db->exec("DROP TABLE gross");
}

// A close asked while a long read runs (Alt+F4, the window's close) asks its
// question at once: No lets the read go on to its whole file; Yes stops it, keeps
// the file before, and the window closes after it without asking again.
TEST_F(EditorSeitenDb, ACloseAskedDuringAnExportAsksFirst) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS lang");
    db->exec("CREATE TABLE lang (nr INT PRIMARY KEY, t VARCHAR(40)) CHARACTER SET latin1");
    db->exec("INSERT INTO lang SELECT seq, CONCAT('Wert ', seq) FROM seq_1_to_5000");
    const QString datei = f.zTempPfad + "Export.txt";
    f.frm1_ed5_Maske->setText("SELECT * FROM lang");
    f.oAnzgLoesch = 1;
    const QString frage = "Wollen Sie das Programm >" + f.zProgramm + "< wirklich beenden?";
    for (const int antwort : {vcl::idNo, vcl::idYes}) {
        SCOPED_TRACE(antwort);
        ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
        svc.clear();
        svc.answer(antwort);
        QTimer schliessen;
        schliessen.setInterval(0);
        QObject::connect(&schliessen, &QTimer::timeout, &f, [&] {
            if (f.frm1_btn5_Export->Caption() != "Abbrechen (Esc)") return;
            schliessen.stop();
            f.close();
        });
        schliessen.start();
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        QCoreApplication::processEvents();
        EXPECT_EQ(svc.messages(), QStringList{frage});
        if (antwort == vcl::idNo) {
            EXPECT_EQ(Inhalt(datei).count('\n'), 5001);
            EXPECT_TRUE(f.isVisible());
        } else {
            EXPECT_EQ(Inhalt(datei), "vorher\r\n");
            EXPECT_FALSE(f.isVisible());
        }
    }
    db->exec("DROP TABLE lang");
}

// A character Windows-1252 lacks refuses the file at the first row that holds one:
// the box names that row and column and the character, the file before stays, and
// the answer Yes writes the file in UTF-8, which keeps it.
TEST_F(EditorSeitenDb, AnExportRefusedForACharacterNamesItsRowAndKeepsTheFileBefore) {
    auto& f = *form;
    db->exec("DROP TABLE IF EXISTS fremd");
    db->exec("CREATE TABLE fremd (nr INT PRIMARY KEY, a VARCHAR(20), b VARCHAR(20)) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO fremd SELECT seq, CONCAT('Wert ', seq), IF(seq = 250, CONVERT(X'C581C3B364C5BA' USING utf8mb4), 'Köln') FROM seq_1_to_300");
    const QString datei = f.zTempPfad + "Export.txt";
    ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
    f.frm1_ed5_Maske->setText("SELECT * FROM fremd ORDER BY nr");
    f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(";"));
    f.frm1_cb5_TrennerChange(nullptr);
    f.oAnzgLoesch = 1;
    svc.answer(vcl::idNo);
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    const QString box = svc.lastMessage();
    EXPECT_TRUE(box.contains("Index 249 (Zeile 251 der Datei), Spalte >b<")) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Ł"))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("ó"))) << box.toStdString();  // Windows-1252 has it
    EXPECT_TRUE(box.contains("Die bisherige Exportdatei bleibt unverändert")) << box.toStdString();
    EXPECT_FALSE(box.contains("RTF")) << box.toStdString();
    EXPECT_EQ(Inhalt(datei), "vorher\r\n");

    svc.answer(vcl::idYes);
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    EXPECT_EQ(svc.count("MessageBox"), 2) << svc.lastMessage().toStdString();
    const QByteArray inhalt = Inhalt(datei);
    EXPECT_TRUE(inhalt.startsWith("\xEF\xBB\xBFnr;a;b\r\n1;Wert 1;K\xC3\xB6ln\r\n")) << inhalt.left(60).toStdString();
    EXPECT_TRUE(inhalt.contains("\r\n250;Wert 250;\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"));
    EXPECT_EQ(inhalt.count('\n'), 301);
    db->exec("DROP TABLE fremd");
}

// Values holding line breaks take lines of the file: the refusal names the row
// and the line it starts at, counted with them; where a value holds a line feed
// or carriage return alone (editors count those apart), it names the row only.
TEST_F(EditorSeitenDb, AnExportRefusedForACharacterCountsTheLinesOfEarlierValues) {
    auto& f = *form;
    struct Fall {
        const char* umbruch;  // in every ninth value before the refused row
        const char* ort;
    };
    const Fall faelle[] = {
        {"0D0A", "Der Datensatz Index 249 (Zeile 278 der Datei), Spalte >b<,"},
        {"0A", "Der Datensatz Index 249, Spalte >b<,"},
    };
    const QString datei = f.zTempPfad + "Export.txt";
    f.frm1_cb5_Trenner->setItemIndex(f.frm1_cb5_Trenner->IndexOf(";"));
    f.frm1_cb5_TrennerChange(nullptr);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.umbruch);
        db->exec("DROP TABLE IF EXISTS fremd");
        db->exec("CREATE TABLE fremd (nr INT PRIMARY KEY, a VARCHAR(20), b VARCHAR(20)) CHARACTER SET utf8mb4");
        db->exec(QStringLiteral("INSERT INTO fremd SELECT seq, IF(seq % 9 = 0, CONCAT('a', X'%1', 'b'), 'c'),"
                                " IF(seq = 250, CONVERT(X'C581' USING utf8mb4), 'K') FROM seq_1_to_300")
                     .arg(fall.umbruch));
        ASSERT_TRUE(vcl::WriteBytesAtomic(datei, "vorher\r\n"));
        f.frm1_ed5_Maske->setText("SELECT * FROM fremd ORDER BY nr");
        f.oAnzgLoesch = 1;
        svc.clear();
        svc.answer(vcl::idNo);
        f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().contains(fall.ort)) << svc.lastMessage().toStdString();
        EXPECT_EQ(Inhalt(datei), "vorher\r\n");
    }
    // the line named is the row's: the file written in UTF-8 has it there
    svc.clear();
    db->exec("UPDATE fremd SET a = IF(nr % 9 = 0, CONCAT('a', X'0D0A', 'b'), 'c')");
    svc.answer(vcl::idYes);
    f.frm1_btn5_ExportClick(f.frm1_btn5_Export);
    EXPECT_EQ(Inhalt(datei).split('\n').value(277), "250;c;\xC5\x81\r") << svc.lastMessage().toStdString();
    db->exec("DROP TABLE fremd");
}

TEST_F(EditorSeitenDb, UsersPageListsAccountsWithoutPasswordHashes) {
    auto& f = *form;
    f.oPasswortSchutz = false;
    f.frm1_tmrConnectTimer(f.frm1_tmrConnect);  // the start-up titles the grids
    svc.clear();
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

    // the page's export heads each column its rows hold, and holds no password
    f.iExportID = 59;
    f.zExportPrg.clear();
    f.frm1_img8_Export->OnClick(f.frm1_img8_Export);
    const QStringList export_ = QString::fromLatin1(Inhalt(f.zTempPfad + "Export.txt")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(export_.size(), zeilen + 1) << Inhalt(f.zTempPfad + "Export.txt").toStdString();
    EXPECT_EQ(export_[0], "Nr.;Benutzername;Host") << Inhalt(f.zTempPfad + "Export.txt").toStdString();
    EXPECT_TRUE(export_.contains("2;" + f.frm1_grd8_Benutzer->Cells(0, 2).section('|', 1, 2).replace('|', ';')));
    for (const QString& z : export_) EXPECT_EQ(z.count(';'), 2) << z.toStdString();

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
