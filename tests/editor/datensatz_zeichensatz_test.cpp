// The record dialog on tables of character sets the server reads by its own
// table (big5, sjis, cp932, ujis, eucjpms): a write keeps the stored bytes of
// every character the user did not change, also where the server would turn
// them into others (sjis 5C and 815F both read as '\', the NEC and IBM
// duplicates of cp932, sequences without a character), and finds a row by the
// bytes of its key; a row whose key is a FLOAT is refused before the question.

#include "editor/dialogs/datensatzdialog.h"

#include "editor/app/hauptfenster_datensaetze.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class DatensatzZeichensatz : public EditorDbFixture<DatensatzZeichensatz> {
public:
    static constexpr const char* kDatenbank = "datensatz_zeichensatz";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(alsAdminVerbinden(*db));
        dialog = std::make_unique<pelsamo::TForm2>(form.get());
        dialog->oAutoSicherDatensatz = false;
        svc.clear();
    }
    void TearDown() override {
        dialog.reset();
        EditorFixture::TearDown();
    }
    // Reads `maske` on the records page and loads its first row into the dialog as its start does.
    void laden(const QString& tabelle, const QString& maske) {
        form->frm1_ed6_Maske->setText(maske);
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_btn6_AktuellClick(nullptr);
        form->oIndex1 = false;
        dialog->frm2_lblTitel->setHint("|MySQL|" + tabelle + "|||");
        dialog->frm2_lblRow->setCaption("1");
        dialog->frm2_tmrStartTimer(nullptr);
        svc.clear();
    }
    QString status() const { return dialog->frm2_stbStatus->Panels(0).Text(); }

    std::unique_ptr<pelsamo::TForm2> dialog;
};

// "x" typed at the end of a value, then the row copied as a new row: every stored
// character stays byte for byte, in each set.
TEST_F(DatensatzZeichensatz, AWriteKeepsTheBytesOfEveryCharacterNobodyTouched) {
    struct Fall {
        const char* satz;
        const char* bytes;
    };
    const std::vector<Fall> faelle = {
        {"big5", "A15AA1C3A1C5A1FEA240A2CC41"},   // sequences without a character
        {"sjis", "41205C20815F"},                 // A \ ＼ : both read as '\'
        {"cp932", "8790ED4041"},                  // NEC and IBM duplicates
        {"ujis", "A1C08FA2B741"},
        {"eucjpms", "ADF08FA2B741"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        const QString t = QStringLiteral("z_") + f.satz;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS " + t));
        ASSERT_TRUE(db->exec("CREATE TABLE " + t + " (nr INT PRIMARY KEY, wert VARCHAR(40), notiz VARCHAR(10)) "
                             "CHARACTER SET " + f.satz));
        ASSERT_TRUE(db->exec("INSERT INTO " + t + " VALUES (1, X'" + f.bytes + "', 'a')"));
        laden(t, "SELECT * FROM `" + t + "`");
        dialog->frm2_grdDaten->setCell(1, 2, dialog->frm2_grdDaten->Cells(1, 2) + "x");
        dialog->frm2_btnAendernClick(nullptr);
        EXPECT_TRUE(status().endsWith("Eintragen des Datensatzes (Record) erfolgreich.")) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->value("SELECT HEX(wert) FROM " + t + " WHERE nr = 1"), QString(f.bytes) + "78");

        // the row as a new row under another key: the values nobody changed as stored
        laden(t, "SELECT * FROM `" + t + "`");
        dialog->frm2_grdDaten->setCell(1, 1, "2");
        dialog->frm2_btnNeuClick(nullptr);
        EXPECT_EQ(db->value("SELECT CONCAT(HEX(wert), '|', notiz) FROM " + t + " WHERE nr = 2"),
                  QString(f.bytes) + "78|a");
    }
}

// A changed part that holds a character which stood there in two stored forms
// cannot be told apart from a kept one: refused naming it, nothing written.
TEST_F(DatensatzZeichensatz, ACharacterOfTwoFormsInTheChangedPartIsRefusedNamed) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS pfade"));
    ASSERT_TRUE(db->exec("CREATE TABLE pfade (nr INT PRIMARY KEY, wert VARCHAR(40)) CHARACTER SET sjis"));
    // C:\a＼b, both separators read as '\'
    ASSERT_TRUE(db->exec("INSERT INTO pfade VALUES (1, X'433A5C61815F62')"));
    laden("pfade", "SELECT * FROM `pfade`");
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "C:\\a\\b");
    dialog->frm2_grdDaten->setCell(1, 2, "D:\\c\\d");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("Das Feld >wert< enthält Zeichen, die nicht so gespeichert werden können, "
                                           "wie sie angezeigt werden (sjis): \\ (U+005C)"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT HEX(wert) FROM pfade"), "433A5C61815F62");
    // a change that leaves them where they stand keeps both
    dialog->frm2_grdDaten->setCell(1, 2, "C:\\x\\b");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->value("SELECT HEX(wert) FROM pfade"), "433A5C78815F62");
}

// A value given as a whole (not through the input, which follows each key) that
// lacks one of several marks alike, each of other bytes: which one the user took
// cannot be told. Refused before the question, naming them; nothing written.
TEST_F(DatensatzZeichensatz, AChangeInARunOfCharactersAlikeIsRefusedWithoutItsTrail) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS marken"));
    ASSERT_TRUE(db->exec("CREATE TABLE marken (nr INT PRIMARY KEY, wert VARCHAR(40)) CHARACTER SET big5"));
    ASSERT_TRUE(db->exec("INSERT INTO marken VALUES (1, X'41A15AA1C3A1C5')"));
    laden("marken", "SELECT * FROM `marken`");
    dialog->oMitAbfrageDatensatz = true;
    const QString mark = QStringLiteral(u"\uFFFD");
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "A" + mark + mark + mark);
    dialog->frm2_grdDaten->setCell(1, 2, "A" + mark + mark);
    dialog->frm2_btnAendernClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 1) << svc.messages().join("\n#").toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("Das Feld >wert< enthält gleich angezeigte Zeichen, die verschieden "
                                           "gespeichert sind (big5): \uFFFD (U+FFFD)"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT HEX(wert) FROM marken"), "41A15AA1C3A1C5");
}

// Two keys read as the same text ('\\' from 5C and from 815F): the row shown is
// found by the bytes of its key, never the other one; where the whole rows read
// alike, it cannot be told apart and is neither changed nor deleted.
TEST_F(DatensatzZeichensatz, AKeyIsFoundByItsStoredBytesOrNotAtAll) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS schluessel"));
    ASSERT_TRUE(db->exec("CREATE TABLE schluessel (k VARCHAR(10) PRIMARY KEY, v VARCHAR(10)) CHARACTER SET sjis"));
    ASSERT_TRUE(db->exec("INSERT INTO schluessel VALUES (X'5C', 'a'), (X'815F', 'b'), (X'5C5C', 'd'), (X'815F5C', 'd')"));
    laden("schluessel", "SELECT * FROM `schluessel` WHERE v = 'a'");
    dialog->frm2_grdDaten->setCell(1, 2, "x");
    dialog->frm2_btnAendernClick(nullptr);
    svc.answer(vcl::idYes);
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Löschen des Datensatzes (Record) erfolgreich.");
    EXPECT_EQ(db->rows("SELECT HEX(k), v FROM schluessel ORDER BY 1"),
              (QStringList{"|5C5C|d|", "|815F|b|", "|815F5C|d|"}));

    laden("schluessel", "SELECT * FROM `schluessel` WHERE HEX(k) = '5C5C'");
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 1), "\\\\");
    dialog->frm2_grdDaten->setCell(1, 2, "y");
    dialog->frm2_btnAendernClick(nullptr);
    dialog->frm2_imgDBLoeschenClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 2) << svc.messages().join("\n#").toStdString();
    for (const QString& box : svc.messages())
        EXPECT_TRUE(box.startsWith("Der Datensatz ist in der Tabelle >schluessel< nicht eindeutig wiederzufinden."))
            << box.toStdString();
    EXPECT_EQ(db->rows("SELECT HEX(k), v FROM schluessel ORDER BY 1"),
              (QStringList{"|5C5C|d|", "|815F|b|", "|815F5C|d|"}));
}

// A FLOAT key finds no row by the rounded value the server shows: refused before
// any question, naming the field; a DOUBLE key works.
TEST_F(DatensatzZeichensatz, AFloatKeyIsRefusedBeforeTheQuestion) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS fk, dk"));
    ASSERT_TRUE(db->exec("CREATE TABLE fk (f FLOAT PRIMARY KEY, v VARCHAR(10))"));
    ASSERT_TRUE(db->exec("CREATE TABLE dk (f DOUBLE PRIMARY KEY, v VARCHAR(10))"));
    ASSERT_TRUE(db->exec("INSERT INTO fk VALUES (0.1, 'a')"));
    ASSERT_TRUE(db->exec("INSERT INTO dk VALUES (0.1, 'a')"));
    dialog->oMitAbfrageDatensatz = true;
    laden("fk", "SELECT * FROM `fk`");
    dialog->frm2_grdDaten->setCell(1, 2, "b");
    dialog->frm2_btnAendernClick(nullptr);
    dialog->frm2_imgDBLoeschenClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 2);
    for (const QString& box : svc.messages())
        EXPECT_TRUE(box.startsWith("Das erste Feld >f< ist eine Gleitkommazahl (FLOAT)")) << box.toStdString();
    EXPECT_EQ(db->rows("SELECT v FROM fk"), QStringList{"|a|"});

    laden("dk", "SELECT * FROM `dk`");
    dialog->frm2_grdDaten->setCell(1, 2, "b");
    svc.answer(vcl::idYes);
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows("SELECT v FROM dk"), QStringList{"|b|"});
}

}  // namespace
