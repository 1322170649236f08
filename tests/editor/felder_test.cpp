// The fields page and the field dialog against the test server: columns listed
// with their definition, renamed without losing it, added, indexed, and the
// protected first column left alone.

#include "editor/dialogs/felderdialog.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "common/dateipipe.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// Each test starts from two freshly built tables and a dialog of its own, so the changes one test
// makes do not reach the next. lesen() fills the fields page from the server, laden() hands one
// row of that page to the dialog, and the test then writes into the dialog's grid and calls the
// button handlers directly. What came of it is read back past the dialog, from information_schema
// through spalten() and indizes(), and from the messages collected in svc. The order matters:
// laden() takes its column from the page as last read.
class EditorFelder : public EditorDbFixture<EditorFelder> {
public:
    static constexpr const char* kDatenbank = "felder";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS geraete");
        // FELD_ID has a UNIQUE key and no PRIMARY KEY: that is enough for AUTO_INCREMENT and
        // leaves the primary key free for the test that sets one. The collation of name is not the
        // default of latin1, and it has NOT NULL and a default too, so a change that drops one of
        // them shows in spalten().
        db->exec("CREATE TABLE geraete (FELD_ID INT NOT NULL AUTO_INCREMENT, UNIQUE (FELD_ID),"
                 " name VARCHAR(20) NOT NULL DEFAULT 'abc' COLLATE latin1_german1_ci, preis INT NULL)"
                 " ENGINE = InnoDB CHARACTER SET latin1");
        db->exec("INSERT INTO geraete (name, preis) VALUES ('Pumpe', 10)");
        // a table without keys keeps the order it is sorted into
        db->exec("DROP TABLE IF EXISTS lose");
        db->exec("CREATE TABLE lose (name VARCHAR(20)) ENGINE = MyISAM CHARACTER SET latin1");
        // Inserted out of alphabetical order, so that a sort that did nothing is noticed.
        db->exec("INSERT INTO lose VALUES ('Zange'), ('Axt'), ('Hammer')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        auto& f = *form;
        // Differs from the collation of name and from the table's default, so a new column that
        // shows it cannot have taken it from either.
        f.zKollation = "latin1_german2_ci";
        f.oIndex1 = true;
        dialog = std::make_unique<pelsamo::TForm5>(form.get());
        lesen();
        // Messages from connecting and reading are dropped; the tests look at the first, the last
        // or all messages and must find only their own.
        svc.clear();
    }
    void TearDown() override {
        // The dialog was created with the main window as its owner, so it goes before the base
        // class tears down. An owner deleted first would take the dialog with it, and the
        // unique_ptr would then delete it a second time.
        dialog.reset();
        EditorFixture::TearDown();
    }

    void lesen() {
        form->frm1_cb7_Tabelle->setText("geraete");
        form->frm1_btn7_AktuellClick(nullptr);
    }
    // Loads column `zeile` of the fields page into the dialog, as its opener and start do.
    void laden(int zeile) {
        // The dialog finds its table in the second field of this hint and its column by the grid
        // row in frm5_lblRow; row 0 is the heading, so the first column is 1. The timer's handler
        // is called directly, so the grid is filled when laden() returns.
        dialog->frm5_lblTitel->setHint("|MySQL|geraete|||");
        dialog->frm5_lblRow->setCaption(QString::number(zeile));
        dialog->frm5_tmrStartTimer(nullptr);
    }
    // One text per column, its fields between bars. A nullable column without a default gives the
    // word NULL, a NOT NULL one an empty field, and a literal default keeps its quotes:
    // "|preis|int(11)|YES|NULL||" ends with the empty collation of a number column.
    QStringList spalten() {
        return db->rows("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLLATION_NAME FROM"
                        " information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'geraete'"
                        " ORDER BY ORDINAL_POSITION");
    }
    // One entry for each column of an index, as "|index|column|"; the primary key is listed under
    // the name PRIMARY.
    QStringList indizes() {
        return db->rows("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA ="
                        " DATABASE() AND TABLE_NAME = 'geraete' ORDER BY INDEX_NAME");
    }

    std::unique_ptr<pelsamo::TForm5> dialog;
};

TEST_F(EditorFelder, FieldsPageListsTheColumnsWithTheirDefinition) {
    vcl::TStringGrid* g = form->frm1_grd7_Fields;
    // The heading and the three columns of geraete.
    ASSERT_EQ(g->RowCount(), 4);
    auto feld = [&](int r, int n) { return common::DateiPipe(common::kPipeLesen, n, g->Cells(0, r), "!!"); };
    EXPECT_EQ(feld(1, 1), "FELD_ID");
    EXPECT_EQ(feld(1, 10), "-1");  // auto-increment
    EXPECT_EQ(feld(2, 1), "name");
    EXPECT_EQ(feld(2, 8), "latin1_german1_ci");
    EXPECT_EQ(feld(2, 11), "0");  // NOT NULL
    EXPECT_EQ(feld(3, 11), "-1");
    EXPECT_EQ(form->frm1_lbl7_Titel15->Caption(), "Inhalt der Tabelle (3):");
    EXPECT_EQ(form->frm1_cb7_Sortieren->Items(), (QStringList{"FELD_ID", "name", "preis"}));
    EXPECT_TRUE(form->frm1_btn7_SortierenAZ->isEnabled());
}

// The page's export heads each column its rows hold, with the row number first.
TEST_F(EditorFelder, ExportHeadsTheColumnsTheRowsHold) {
    form->oPasswortSchutz = false;
    form->frm1_tmrConnectTimer(form->frm1_tmrConnect);  // the start-up titles the grids
    ASSERT_TRUE(testbankVerbinden(*db));
    // The connection was made anew, so the page is filled again before it is exported.
    lesen();
    form->iExportID = 59;
    form->zExportPrg.clear();
    form->frm1_img7_Export->setVisible(true);
    form->frm1_img7_Export->OnClick(form->frm1_img7_Export);
    QFile datei(form->zTempPfad + "Export.txt");
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(datei.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One heading and three columns; the empty part after the last line break is skipped by the
    // split.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[0].startsWith("Nr.;Bezeichnung;Feld Typ;")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[2].startsWith("2;name;")) << zeilen[2].toStdString();
    // As many separators in every line as in the heading: no row has a cell without a title or a
    // title without a cell.
    for (const QString& z : zeilen) EXPECT_EQ(z.count(';'), zeilen[0].count(';')) << z.toStdString();
}

TEST_F(EditorFelder, RenamingKeepsTheColumnsDefinition) {
    laden(2);
    EXPECT_EQ(dialog->frm5_grdDaten->Cells(1, 1), "name");
    dialog->frm5_grdDaten->setCell(1, 1, "bezeichnung");
    dialog->frm5_btnAendernClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
    EXPECT_EQ(spalten(), (QStringList{"|FELD_ID|int(11)|NO|||", "|bezeichnung|varchar(20)|NO|'abc'|latin1_german1_ci|",
                                      "|preis|int(11)|YES|NULL||"}));
    // The row's value is still there, so the column was renamed and not dropped and added again.
    EXPECT_EQ(db->value("SELECT bezeichnung FROM geraete"), "Pumpe");
    EXPECT_EQ(dialog->frm5_btnBeenden->Tag, 99);
}

TEST_F(EditorFelder, AddsAColumnPutsAndDropsAnIndexAndSetsThePrimaryKey) {
    laden(3);
    dialog->frm5_imgSchereClick(nullptr);
    dialog->frm5_grdDaten->setCell(1, 1, "bemerkung");
    dialog->frm5_btnNeuHintenClick(nullptr);
    // Only the name was typed. The column loaded before was preis, an int, so the text type shows
    // that nothing of it was carried over; without a type the new column becomes a nullable text.
    EXPECT_EQ(spalten().last(), "|bemerkung|text|YES|NULL|latin1_german2_ci|");

    // The new column went to the end, so row 3 is still preis.
    laden(3);
    dialog->frm5_btnIndexClick(nullptr);
    EXPECT_TRUE(indizes().contains("|preis|preis|")) << indizes().join(' ').toStdString();
    dialog->frm5_btnIndexLoeschenClick(nullptr);
    EXPECT_FALSE(indizes().contains("|preis|preis|"));

    // no primary key yet: nothing to drop first
    laden(2);
    dialog->frm5_btnPrimaryClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Definition des Feldes (Field) als Primary Key erfolgreich.");
    EXPECT_TRUE(indizes().contains("|PRIMARY|name|"));
    // and with one, it is replaced
    laden(3);
    db->exec("UPDATE geraete SET preis = 1");
    dialog->frm5_btnPrimaryClick(nullptr);
    EXPECT_TRUE(indizes().contains("|PRIMARY|preis|"));
    EXPECT_FALSE(indizes().contains("|PRIMARY|name|"));
}

// "nach Feld x": the menu lists the table's columns; choosing one adds the
// typed definition right after it, and the question names that column.
TEST_F(EditorFelder, AddsAColumnAfterTheColumnChosenInTheMenu) {
    laden(3);
    dialog->frm5_imgSchereClick(nullptr);
    dialog->frm5_grdDaten->setCell(1, 1, "notiz");
    dialog->frm5_grdDaten->setCell(1, 2, "String");
    dialog->frm5_grdDaten->setCell(1, 3, "30");
    dialog->frm5_grdDaten->setCell(1, 11, "0");
    EXPECT_TRUE(dialog->frm5_btnNeuMitte->isEnabled());
    dialog->frm5_btnNeuMitteClick(nullptr);
    vcl::TPopupMenu* menu = dialog->frm5_popFields;
    QStringList namen;
    for (int i = 0; i < menu->Count(); ++i) namen << menu->Items(i)->Name() + "=" + menu->Items(i)->Caption();
    EXPECT_EQ(namen, (QStringList{"Field1=FELD_ID", "Field2=name", "Field3=preis", "Trenn1=-", "Abbruch=Abbruch"}));
    menu->close();
    svc.clear();
    // Three columns and the separator come first, which puts this entry at index 4.
    menu->Items(4)->Click();  // "Abbruch" does nothing
    EXPECT_EQ(spalten().size(), 3);
    EXPECT_TRUE(svc.messages().isEmpty());
    menu->Items(1)->Click();
    ASSERT_FALSE(svc.messages().isEmpty());
    // The question shows the type as it was typed, not the SQL type made from it. No answer was
    // set, and the test service then lets the action go on.
    EXPECT_EQ(svc.messages().first(), "Wollen Sie das aktuelle Feld  neu EINFÜGEN (nach Feld >name<)?\r\rnotiz  (Typ: String)");
    EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
    // Row 2 "String" with row 3 "30" became varchar(30), and the "0" in row 11 became NOT NULL.
    // The default stays empty because none was typed.
    EXPECT_EQ(spalten(), (QStringList{"|FELD_ID|int(11)|NO|||", "|name|varchar(20)|NO|'abc'|latin1_german1_ci|",
                                      "|notiz|varchar(30)|NO||latin1_german2_ci|", "|preis|int(11)|YES|NULL||"}));
    EXPECT_EQ(dialog->frm5_btnBeenden->Tag, 99);
    EXPECT_FALSE(dialog->frm5_btnNeuMitte->isEnabled());
}

TEST_F(EditorFelder, TheProtectedFirstColumnStaysAsItIs) {
    laden(1);
    EXPECT_FALSE(dialog->frm5_grdDaten->isEnabled());
    EXPECT_TRUE(dialog->frm5_lblWarnung->Visible());
    const QStringList vorher = spalten();
    // setCell and the direct calls get past the disabled grid, so this shows that the handlers
    // refuse by themselves.
    dialog->frm5_grdDaten->setCell(1, 1, "anders");
    dialog->frm5_btnAendernClick(nullptr);
    dialog->frm5_imgFeldLoeschenClick(nullptr);
    // nor can a new column go in front of it
    laden(2);
    dialog->frm5_imgSchereClick(nullptr);
    dialog->frm5_grdDaten->setCell(1, 1, "vorne");
    dialog->frm5_btnNeuVorneClick(nullptr);
    EXPECT_EQ(spalten(), vorher);
    // The refusal comes before any question is put to the user.
    for (const QString& m : svc.messages()) EXPECT_FALSE(m.startsWith("Wollen Sie")) << m.toStdString();
}

TEST_F(EditorFelder, DropsTheLoadedColumnAfterYes) {
    laden(3);
    // The answer holds for one question only: the second click below is not declined and drops the
    // column.
    svc.answer(vcl::idNo);
    dialog->frm5_imgFeldLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie das aktuelle Feld wirklich löschen!?\r\rpreis");
    EXPECT_EQ(spalten().size(), 3);
    dialog->frm5_imgFeldLoeschenClick(nullptr);
    EXPECT_EQ(spalten().size(), 2);
}

TEST_F(EditorFelder, LengthRowShowsTheDeclaredLengthAndAChangedOneIsWritten) {
    laden(2);
    EXPECT_EQ(dialog->frm5_grdDaten->Cells(1, 3), "20");  // VARCHAR(20)
    // the name alone changed: the length stays as it is
    dialog->frm5_grdDaten->setCell(1, 1, "bezeichnung");
    dialog->frm5_btnAendernClick(nullptr);
    EXPECT_EQ(spalten()[1], "|bezeichnung|varchar(20)|NO|'abc'|latin1_german1_ci|");
    // Row 2 still has to be read under its new name before the dialog loads it.
    lesen();
    laden(2);
    dialog->frm5_grdDaten->setCell(1, 3, "40");
    dialog->frm5_btnAendernClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
    EXPECT_EQ(spalten()[1], "|bezeichnung|varchar(40)|NO|'abc'|latin1_german1_ci|");
}

// What the server does not know, or cannot apply, is refused with its name;
// nothing is changed and nothing reported as done.
TEST_F(EditorFelder, UnknownTypesAndCollationsAreRefusedNamed) {
    struct Fall {
        // spalte is the row on the fields page, zeile the row in the dialog's grid: 2 is the type,
        // 8 the collation.
        int spalte, zeile;
        QString wert;
        const char* meldung;
    } faelle[] = {
        {2, 2, "Bigint", "Der Feldtyp >Bigint< ist dem Datenbankserver nicht bekannt."},
        {2, 8, "latin1_klingon_ci", "Die Kollation >latin1_klingon_ci< ist dem Datenbankserver nicht bekannt."},
        {3, 8, "latin1_german2_ci", "Die Kollation >latin1_german2_ci< gilt nur für Textfelder"},
    };
    const QStringList vorher = spalten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        laden(f.spalte);
        svc.clear();
        dialog->frm5_grdDaten->setCell(1, f.zeile, f.wert);
        dialog->frm5_btnAendernClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith(f.meldung)) << svc.lastMessage().toStdString();
        // This also rules out the "NICHT erfolgreich" box: the value is refused by its name, not
        // reported as a failed change.
        for (const QString& m : svc.messages()) EXPECT_FALSE(m.contains("erfolgreich")) << m.toStdString();
        EXPECT_EQ(spalten(), vorher);
    }
    // a new column of an unknown type is not made a text column behind the user's back
    laden(3);
    dialog->frm5_imgSchereClick(nullptr);
    dialog->frm5_grdDaten->setCell(1, 1, "menge");
    dialog->frm5_grdDaten->setCell(1, 2, "Zahl");
    dialog->frm5_btnNeuHintenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Feldtyp >Zahl<")) << svc.lastMessage().toStdString();
    EXPECT_EQ(spalten(), vorher);
    // a collation the server knows is applied
    laden(2);
    dialog->frm5_grdDaten->setCell(1, 8, "latin1_german2_ci");
    dialog->frm5_btnAendernClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
    EXPECT_EQ(spalten()[1], "|name|varchar(20)|NO|'abc'|latin1_german2_ci|");
}

// The server keeps no stored order for a table with a key and says so only in a
// warning: the user is told, never "sorted"; a table without keys is sorted.
TEST_F(EditorFelder, SortingInTheDatabaseReportsWhatTheServerDid) {
    // With a second row, Axt after Pumpe, there is an order to change.
    db->exec("INSERT INTO geraete (name, preis) VALUES ('Axt', 5)");
    struct Fall {
        const char* tabelle;
        // InnoDB stores geraete in the order of its unique NOT NULL key and ignores ORDER BY in
        // ALTER TABLE; lose is MyISAM without a key and is rewritten in the new order.
        bool sortiert;
    } faelle[] = {{"geraete", false}, {"lose", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        form->frm1_cb7_Tabelle->setText(f.tabelle);
        form->frm1_btn7_AktuellClick(nullptr);
        form->frm1_cb7_Sortieren->setItemIndex(form->frm1_cb7_Sortieren->IndexOf("name"));
        svc.clear();
        // The log keeps growing, so only the lines added after this point belong to the click.
        const int ab = form->frm1_rtf1_Status->LineCount();
        form->frm1_btn7_SortierenAZClick(form->frm1_btn7_SortierenAZ);
        const QString log = form->frm1_rtf1_Status->Lines().mid(ab).join('\n');
        if (f.sortiert) {
            EXPECT_EQ(svc.lastMessage(), "Tabelle >lose< in der Datenbank nach dem Feld >name< sortiert (A-Z).\r\r");
            // Read without ORDER BY on purpose: the rows come as they are stored.
            EXPECT_EQ(db->rows("SELECT name FROM lose"), (QStringList{"|Axt|", "|Hammer|", "|Zange|"}));
        } else {
            EXPECT_TRUE(svc.lastMessage().startsWith("Tabelle >geraete< wurde nicht sortiert.")) << svc.lastMessage().toStdString();
            EXPECT_TRUE(svc.lastMessage().contains("ORDER BY ignored")) << svc.lastMessage().toStdString();
            EXPECT_FALSE(log.contains("Erfolgreich")) << log.toStdString();
            EXPECT_TRUE(log.contains("Feld sortieren A-Z:\tNicht durchgeführt")) << log.toStdString();
        }
    }
}

// The length counts for String alone, where 0 stands for 255; Integer drops its 11, and Bool is
// always TINYINT(1). Upper and lower case make no difference for String, and an unknown name gives
// an empty text instead of a substitute type.
TEST(FeldTypen, PickListNamesMapToSqlTypes) {
    struct Fall {
        QString name;
        int laenge;
        QString typ;
    } faelle[] = {
        {"String", 40, "VARCHAR(40)"}, {"STRING", 0, "VARCHAR(255)"}, {"Memo", 0, "TEXT"},
        {"Integer", 11, "INT"},        {"Bool", 1, "TINYINT(1)"},     {"DateTime", 0, "DATETIME"},
        {"Unbekannt", 0, ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(pelsamo::SqlTypFuer(f.name, f.laenge), f.typ) << f.name.toStdString();
}

}  // namespace
