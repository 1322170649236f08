// The editor against tables of any character set: a utf8mb4 table shows every
// character and a write of one column leaves the others byte for byte; a
// latin1 table keeps its umlauts and stored line-break bytes; exports into
// Windows-1252 files name the characters they cannot hold instead of writing '?'.

#include "editor/app/hauptfenster.h"
#include "editor/data/db_befehle.h"
#include "editor/data/exportieren.h"

#include "common/ausgabe.h"
#include "common/dateipipe.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class EditorZeichensatz : public EditorDbFixture<EditorZeichensatz> {
public:
    static constexpr const char* kDatenbank = "zeichensatz";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // written as bytes: Łukasz | Ryūichi Sakamoto (坂本龍一) | leer
        db->exec("DROP TABLE IF EXISTS kuenstler, notizen");
        db->exec("CREATE TABLE kuenstler (nr INT PRIMARY KEY, name VARCHAR(40), werk VARCHAR(60), notiz VARCHAR(20)) "
                 "CHARACTER SET utf8mb4");
        db->exec("INSERT INTO kuenstler VALUES (1, CONVERT(UNHEX('C581756B61737A') USING utf8mb4), CONVERT(UNHEX("
                 "'5279C5AB696368692053616B616D6F746F2028E59D82E69CACE9BE8DE4B88029') USING utf8mb4), 'alt')");
        // Müller | Zeile1 <143><144> Zeile2 €
        db->exec("CREATE TABLE notizen (nr INT PRIMARY KEY, name VARCHAR(40), text VARCHAR(60), notiz VARCHAR(20)) "
                 "CHARACTER SET latin1");
        db->exec("INSERT INTO notizen VALUES (1, UNHEX('4DFC6C6C6572'), UNHEX('5A65696C65318F905A65696C653280'), 'alt')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        svc.clear();
    }
    // Opens the table on the records page the way the user does.
    void oeffnen(const QString& tabelle) {
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_ed6_Maske->setText("SELECT * FROM `" + tabelle + "` ORDER BY nr");
        form->frm1_btn6_AktuellClick(nullptr);
    }
    QString hex(const QString& tabelle) {
        return db->value("SELECT CONCAT_WS('|', HEX(name), HEX(" + QString(tabelle == "notizen" ? "text" : "werk") +
                         "), HEX(notiz)) FROM " + tabelle + " WHERE nr=1");
    }

};

TEST_F(EditorZeichensatz, EveryCharacterShowsAndAWriteOfOneColumnKeepsTheOthers) {
    ASSERT_TRUE(form->lzBank->IsUnicode());
    struct Fall {
        QString tabelle, zeile;
    };
    const std::vector<Fall> faelle = {
        {"kuenstler", QStringLiteral("|1|Łukasz|Ryūichi Sakamoto (坂本龍一)|alt|")},
        {"notizen", QStringLiteral("|1|Müller|Zeile1") + QChar(143) + QChar(144) + QStringLiteral("Zeile2€|alt|")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle.toStdString());
        oeffnen(f.tabelle);
        EXPECT_EQ(form->frm1_grd6_Inhalt->Cells(0, 1), f.zeile);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();

        // the row as the grid holds it, the note changed
        const QString vorher = hex(f.tabelle);
        const QString zeile = common::DateiPipe(2, 4, form->frm1_grd6_Inhalt->Cells(0, 1), "neu");
        ASSERT_EQ(pelsamo::DB_RecordFunktion(1, 0, f.tabelle, "nr", zeile, form->frm1_rtf1_Status), 1)
            << svc.lastMessage().toStdString();
        EXPECT_EQ(hex(f.tabelle), vorher.section(u'|', 0, 1) + "|6E6575");
    }
}

// A latin1 column cannot hold every character: the server refuses the write and
// the message names the characters; nothing is stored as '?'.
TEST_F(EditorZeichensatz, ALatin1ColumnRefusesWhatItCannotHold) {
    const QString vorher = hex("notizen");
    EXPECT_EQ(pelsamo::DB_RecordFunktion(1, 0, "notizen", "nr", "|1|Łukasz|x|y|", form->frm1_rtf1_Status), 0);
    EXPECT_EQ(hex("notizen"), vorher);
    EXPECT_TRUE(svc.lastMessage().endsWith("Das Feld 'name' kann diese Zeichen nicht speichern: Ł (U+0141)"))
        << svc.lastMessage().toStdString();
}

// Text exports are Windows-1252 files: characters they lack are named and no
// file is written; the HTML page takes them.
TEST_F(EditorZeichensatz, TextExportsNameWhatWindows1252Lacks) {
    const QString datei = form->zTempPfad + "Export.txt";
    QFile::remove(datei);
    form->frm1_ed5_Maske->setText("SELECT * FROM `kuenstler`");
    svc.answer(vcl::idNo);
    form->frm1_btn5_ExportClick(form->frm1_btn5_Export);
    EXPECT_FALSE(QFile::exists(datei));
    // the export page names the first row and column that hold such a character, and
    // offers the file in UTF-8 (its log shows only the first rows)
    EXPECT_TRUE(svc.lastMessage().contains("enthält Zeichen, die Windows-1252 nicht kennt: Ł (U+0141)"))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("Spalte >")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().endsWith("erkennen sie an ihrer Byte-Order-Mark.")) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Export nicht möglich");

    oeffnen("kuenstler");
    svc.clear();
    EXPECT_EQ(pelsamo::Exportieren(common::kArtGridPipe, 20, 0, QString(), QString(), form->frm1_grd6_Inhalt),
              common::kErgebnisFehler);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: Ł (U+0141)"))
        << svc.lastMessage().toStdString();
    // the records page offers no HTML page or RTF file of its own: the SQL search does
    EXPECT_TRUE(svc.lastMessage().endsWith("Jedes Zeichen nimmt das HTML Dokument der SQL Suche (F2)."))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.count("OpenDocument"), 0);

    // a latin1 table exports as before
    form->frm1_ed5_Maske->setText("SELECT * FROM `notizen`");
    form->frm1_btn5_ExportClick(form->frm1_btn5_Export);
    EXPECT_TRUE(QFile::exists(datei));
}

// The export page's data are shown and written as read: a value that holds the
// password's digits is not masked; the statement in the log is.
TEST_F(EditorZeichensatz, ExportKeepsValuesThatHoldThePassword) {
    db->exec("UPDATE notizen SET notiz='7777749' WHERE nr=1");
    form->zPasswort = "7777";
    form->zImportTrenn = ";";
    form->oNurDaten = 0;
    form->oKeineTexte = false;
    form->frm1_ed5_Maske->setText("SELECT nr, notiz FROM `notizen` WHERE notiz LIKE '%7777%'");
    form->frm1_btn5_ExportClick(form->frm1_btn5_Export);
    QFile f(form->zTempPfad + "Export.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nr;notiz\r\n1;7777749\r\n"));
    const QString log = form->frm1_rtf5_Status->Text();
    EXPECT_TRUE(log.contains("LIKE '%****%'")) << log.toStdString();
}

}  // namespace
