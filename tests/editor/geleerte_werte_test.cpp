// A value emptied in the record dialog, for each column kind the server pads or
// converts an empty text into: NULL where the column takes it, else refused in
// German; never a value the server makes up (zero bytes, a refusal of its own).

#include "editor/dialogs/datensatzdialog.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class GeleerteWerte : public EditorDbFixture<GeleerteWerte> {
public:
    static constexpr const char* kDatenbank = "geleerte_werte";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(alsAdminVerbinden(*db));
        dialog = std::make_unique<pelsamo::TForm2>(form.get());
        svc.clear();
    }
    void TearDown() override {
        dialog.reset();
        EditorFixture::TearDown();
    }

    // Table `leer` read on the records page, its row 1 loaded into the dialog as its start does.
    void laden() {
        form->frm1_ed6_Maske->setText("SELECT * FROM `leer` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText("leer");
        form->frm1_btn6_AktuellClick(nullptr);
        dialog->oAutoSicherDatensatz = false;
        dialog->frm2_lblTitel->setHint("|MySQL|leer|||");
        dialog->frm2_lblRow->setCaption("1");
        dialog->frm2_tmrStartTimer(nullptr);
        svc.clear();
    }

    std::unique_ptr<pelsamo::TForm2> dialog;
};

TEST_F(GeleerteWerte, AnEmptiedValueIsNullOrRefusedNeverPaddedOrConverted) {
    struct Fall {
        const char* typ;
        const char* wert;     // the stored value before, an SQL literal
        const char* leer;     // HEX() of the stored value after emptying the nullable column ("N": NULL)
        bool nichtNullLeer;   // the NOT NULL column stores the empty value; else the emptying is refused
    };
    const Fall faelle[] = {
        {"BINARY(4)", "x'01020304'", "N", false},
        {"CHAR(4) BINARY", "'ab'", "", true},
        {"VARBINARY(4)", "x'01'", "", true},
        {"YEAR", "2024", "N", false},
        {"ENUM('a','b')", "'b'", "N", false},
        {"ENUM('','a')", "'a'", "", true},
        {"SET('a','b')", "'a,b'", "", true},
        {"BIT(4)", "b'1010'", "N", false},
        {"UUID", "'123e4567-e89b-12d3-a456-426614174000'", "N", false},
        {"INET4", "'10.0.0.1'", "N", false},
        {"INET6", "'::1'", "N", false},
    };
    for (const Fall& f : faelle) {
        for (const bool nullbar : {true, false}) {
            SCOPED_TRACE(std::string(f.typ) + (nullbar ? " NULL" : " NOT NULL"));
            db->exec("DROP TABLE IF EXISTS leer");
            ASSERT_TRUE(db->exec(QString("CREATE TABLE leer (nr INT NOT NULL PRIMARY KEY, v %1 %2) CHARACTER SET latin1")
                                     .arg(f.typ, nullbar ? "NULL" : "NOT NULL")));
            ASSERT_TRUE(db->exec(QString("INSERT INTO leer VALUES (1, %1)").arg(f.wert)));
            const QString lesen = "SELECT IFNULL(HEX(v), 'N') FROM leer";
            const QString vorher = db->value(lesen);

            laden();
            dialog->frm2_grdDaten->setCell(1, 2, "");
            dialog->frm2_btnAendernClick(nullptr);

            const QString status = dialog->frm2_stbStatus->Panels(0).Text();
            if (nullbar || f.nichtNullLeer) {
                EXPECT_TRUE(status.contains(" erfolgreich.")) << status.toStdString();
                EXPECT_EQ(db->value(lesen), nullbar ? f.leer : "");
            } else {
                EXPECT_TRUE(status.contains("NICHT erfolgreich. Das Feld >v< darf nicht leer sein: es braucht einen Wert."))
                    << status.toStdString();
                EXPECT_EQ(db->value(lesen), vorher);
            }
        }
    }
}

// "0x" names no byte: in a BINARY(n) it is emptied, not padded to zero bytes.
TEST_F(GeleerteWerte, AHexPrefixAloneEmptiesAByteColumn) {
    db->exec("DROP TABLE IF EXISTS leer");
    db->exec("CREATE TABLE leer (nr INT NOT NULL PRIMARY KEY, b BINARY(4) NULL, vb VARBINARY(4) NULL)");
    db->exec("INSERT INTO leer VALUES (1, x'01020304', x'01')");
    laden();
    dialog->frm2_grdDaten->setCell(1, 2, "0x");
    dialog->frm2_grdDaten->setCell(1, 3, "0x");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows("SELECT IFNULL(HEX(b), 'N'), IFNULL(HEX(vb), 'N') FROM leer"), QStringList{"|N||"})
        << dialog->frm2_stbStatus->Panels(0).Text().toStdString();
}

// The record dialog draws NULL apart from the text "(NULL)" (grey italics against red).
TEST_F(GeleerteWerte, TheRecordDialogDrawsNullApartFromTheTextNull) {
    db->exec("DROP TABLE IF EXISTS leer");
    db->exec("CREATE TABLE leer (nr INT NOT NULL PRIMARY KEY, a VARCHAR(10) NULL, b VARCHAR(10) NULL)");
    db->exec("INSERT INTO leer VALUES (1, NULL, '(NULL)')");
    laden();
    dialog->show();
    vcl::TStringGrid* g = dialog->frm2_grdDaten;
    ASSERT_EQ(g->Cells(1, 2), "(NULL)");
    ASSERT_EQ(g->Cells(1, 3), "(NULL)");
    g->setCurrentIndex(QModelIndex());
    nullApartGezeichnet(g, 1, 2, 3);
}

}  // namespace
