// What the Records page and the query builder export, the editor's own import
// reads back value for value: line breaks of every kind (never turned into the
// bytes 143/144, which stand for themselves), bars, the grid's mark byte,
// quotes, tabs, blanks at the ends, empty values and Windows-1252 bytes that
// happen to form UTF-8.

#include "editor/app/forms.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QFile>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class ExportRundreise : public EditorDbFixture<ExportRundreise> {
public:
    static constexpr const char* kDatenbank = "export_rundreise";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS rund, rund_neu");
        db->exec("CREATE TABLE rund (nr INT PRIMARY KEY, a TEXT, b TEXT) CHARACTER SET latin1");
        db->exec("INSERT INTO rund VALUES (1, 'x;y|z,w', '\"Zitat\" und 5\" Rohr'),"
                 " (2, CONCAT('Zeile1', CHAR(143 USING latin1), CHAR(144 USING latin1), 'Zeile2'), '  Rand\t '),"
                 " (3, '', 'O''Brien'), (4, 'Tab\tdrin', ''),"
                 " (5, 'Zeile 1\\r\\nZeile 2', 'nur\\nLF'), (6, 'nur\\rCR', '\\r\\n'),"
                 " (7, CONCAT('two', CHAR(127), CHAR(127), 'y'), CONCAT(CHAR(127), '~ back\\\\slash|')),"
                 // Windows-1252 bytes that happen to form UTF-8 ("CafÃ© Ã¼ber")
                 " (8, CONCAT('Caf', CHAR(195, 169 USING latin1), ' ', CHAR(195, 188 USING latin1), 'ber'), 'x')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        new TForm7(form.get());
        form->zExportPrg.clear();
        form->zExportPrgStart.clear();
        svc.clear();
    }
    void TearDown() override {
        if (db && db->ready()) db->exec("DROP TABLE IF EXISTS rund, rund_neu");
        EditorFixture::TearDown();
    }
    QStringList hex(const QString& tabelle, const QString& ordnung) {
        return db->rows("SELECT nr, HEX(a), HEX(b) FROM " + tabelle + " ORDER BY " + ordnung);
    }
    // The file into a new table through the import page, as the user runs it.
    void importieren(const QString& datei) {
        db->exec("DROP TABLE IF EXISTS rund_neu");
        dateiImportieren(datei, "rund_neu");
        EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 0 Zeilen")) << svc.lastMessage().toStdString();
    }
    static QByteArray inhalt(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

// The Records page's export with each separator the export program may have (124: the
// records as they stand).
TEST_F(ExportRundreise, RecordsPageExportImportsBackByteForByte) {
    const QStringList vorher = hex("rund", "nr");
    for (const int trenner : {9, 59, 124}) {
        SCOPED_TRACE(trenner);
        form->iExportID = trenner;
        form->frm1_cb6_Tabelle->setText("rund");
        form->frm1_ed6_Maske->setText("SELECT * FROM `rund` ORDER BY nr");
        form->frm1_btn6_AktuellClick(nullptr);
        ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 9);
        form->frm1_img6_Export->OnClick(form->frm1_img6_Export);
        const QString datei = form->zTempPfad + "Export.txt";
        EXPECT_FALSE(inhalt(datei).contains("Zeile 1\x8F\x90")) << inhalt(datei).toStdString();
        importieren(datei);
        EXPECT_EQ(hex("rund_neu", "FELD_ID").join('\n').toStdString(), vorher.join('\n').toStdString())
            << inhalt(datei).toStdString();
    }
}

// An export whose bytes all happen to form UTF-8 (no byte 143/144 elsewhere in the
// file) is still the editor's own Windows-1252 file: the import asks which it is,
// and kept as Windows-1252, "CafÃ© Ã¼ber" comes back as such.
TEST_F(ExportRundreise, AnExportThatLooksLikeUtf8ImportsBackAsWritten) {
    db->exec("DELETE FROM rund WHERE nr = 2");
    const QStringList vorher = hex("rund", "nr");
    form->iExportID = 59;
    form->frm1_cb6_Tabelle->setText("rund");
    form->frm1_ed6_Maske->setText("SELECT * FROM `rund` ORDER BY nr");
    form->frm1_btn6_AktuellClick(nullptr);
    ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 8);
    form->frm1_img6_Export->OnClick(form->frm1_img6_Export);
    const QString datei = form->zTempPfad + "Export.txt";
    ASSERT_TRUE(inhalt(datei).contains("Caf\xC3\xA9 \xC3\xBC" "ber")) << inhalt(datei).toStdString();
    svc.answer(vcl::idYes);  // the backup question
    svc.answer(vcl::idNo);   // not UTF-8: read as Windows-1252
    importieren(datei);
    EXPECT_EQ(hex("rund_neu", "FELD_ID").join('\n').toStdString(), vorher.join('\n').toStdString());
    const auto frage = std::find_if(svc.requests.begin(), svc.requests.end(),
                                    [](const auto& r) { return r.caption == "Zeichensatz"; });
    ASSERT_NE(frage, svc.requests.end());
    EXPECT_TRUE(frage->text.contains(">CafÃ©< statt >Café<")) << frage->text.toStdString();
}

// The query builder's CSV and TAB files.
TEST_F(ExportRundreise, QueryBuilderFilesImportBackByteForByte) {
    const QStringList vorher = hex("rund", "nr");
    for (const bool csv : {true, false}) {
        SCOPED_TRACE(csv);
        bool offen = false;
        svc.onShowModal = [&](QWidget* dialog) {
            offen = dialog == Form7;
            EXPECT_TRUE(QTest::qWaitFor([] { return !Form7->frm7_tmrStart->Enabled(); }, 60000));
            Form7->frm7_mem1_SQL->setText("SELECT * FROM rund ORDER BY nr");
            Form7->frm7_btn1_SendenClick(nullptr);
            EXPECT_EQ(Form7->frm7_grd2_Daten->RowCount(), 9);
            (csv ? Form7->frm7_menuSichernCSV : Form7->frm7_menuSichernTAB)->Click();
            return vcl::idCancel;
        };
        form->frm1_MenuBearbeiten_SQLSuche->Click();
        ASSERT_TRUE(offen);
        const QString datei = form->zTempPfad + "Export.txt";
        importieren(datei);
        EXPECT_EQ(hex("rund_neu", "FELD_ID").join('\n').toStdString(), vorher.join('\n').toStdString())
            << inhalt(datei).toStdString();
    }
}

}  // namespace
