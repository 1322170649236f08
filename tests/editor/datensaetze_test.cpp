// The editor's records page: the mask's table swap, the refusal of anything
// but one reading statement, reading a table into the grid against the test
// server, sorting by a click on a column title, searching, and the painting rules.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/data/suchen_weiter.h"
#include "editor/dialogs/abfragedialog.h"

#include "common/dateipipe.h"
#include "common/db_connect.h"
#include "common/wertweg.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/order_generator.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tk::test;
using pelsamo::TForm1;

// The table name after FROM is replaced and blanks around the whole mask are dropped, while
// conditions, order and limit stay as typed. An empty quote setting leaves a plain name such as
// geraete bare, but a name with a blank gets backticks all the same.
TEST(DatensaetzeMaske, TableSwapKeepsTheRestOfTheMask) {
    struct Fall {
        QString maske, tabelle, quote, erwartet;
    };
    const std::vector<Fall> faelle = {
        {"SELECT * FROM adressen WHERE `02_Name` LIKE 'M%'", "geraete", "",
         "SELECT * FROM geraete WHERE `02_Name` LIKE 'M%'"},
        {"  SELECT * FROM `adressen` ORDER BY FELD_ID DESC LIMIT 10 ", "auftraege", "`",
         "SELECT * FROM `auftraege` ORDER BY FELD_ID DESC LIMIT 10"},
        {"SELECT * FROM adressen", "standorte", "`", "SELECT * FROM `standorte`"},
        // a quoted old name with a blank inside is replaced whole
        {"SELECT * FROM `alte tabelle` WHERE a=1", "neu", "`", "SELECT * FROM `neu` WHERE a=1"},
        // the new name is quoted soundly, also without a quote setting
        {"SELECT * FROM x WHERE a=1", "b`c d", "`", "SELECT * FROM `b``c d` WHERE a=1"},
        {"SELECT * FROM x WHERE a=1", "my table", "", "SELECT * FROM `my table` WHERE a=1"},
        // a keyword not yet in upper case leaves the mask alone
        {"select * from adressen where a=1", "geraete", "`", "select * from adressen where a=1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.maske.toStdString());
        EXPECT_EQ(pelsamo::MaskeMitTabelle(f.maske, f.tabelle, f.quote), f.erwartet);
    }
}

TEST(DatensaetzeZeichnen, CellLooks) {
    const QString rec = "|Pumpe| Keller |";
    pelsamo::GitterAnsicht a;
    a.zeilenFarbig = true;
    a.sortSpalte = 2;

    // The arguments run column, row, record, enabled, selected, view. The heading of column 0 is
    // fixed, so the text of rec must not show up here.
    auto titel = pelsamo::GitterZelle(0, 0, rec, true, false, a);
    EXPECT_EQ(titel.text, "Nr.");
    EXPECT_EQ(titel.hintergrund, QColor(166, 202, 240));
    EXPECT_TRUE(titel.linieUnten && titel.linieRechts && titel.rechtsEinwaerts);

    // The mark is 0 for a column that is not sorted, 1 for ascending and 2 for descending; only
    // the column named in sortSpalte carries one.
    EXPECT_EQ(pelsamo::GitterZelle(1, 0, "|Name|Ort|", true, false, a).sortMarke, 0);
    EXPECT_EQ(pelsamo::GitterZelle(2, 0, "|Name|Ort|", true, false, a).sortMarke, 1);
    a.absteigend = true;
    EXPECT_EQ(pelsamo::GitterZelle(2, 0, "|Name|Ort|", true, false, a).sortMarke, 2);

    // Column 0 shows the row index itself, here 7, and takes nothing from the record.
    auto nummer = pelsamo::GitterZelle(0, 7, rec, true, false, a);
    EXPECT_EQ(nummer.text, "7");
    EXPECT_EQ(nummer.schrift, QColor(0, 0, 128));

    // field c of the row's record, trimmed; even rows grey when alternating
    auto z1 = pelsamo::GitterZelle(2, 1, rec, true, true, a);
    EXPECT_EQ(z1.text, "Keller");
    EXPECT_EQ(z1.hintergrund, QColor(255, 255, 255));
    EXPECT_TRUE(z1.markiert);
    EXPECT_FALSE(z1.linieUnten || z1.linieRechts);
    EXPECT_EQ(pelsamo::GitterZelle(1, 2, rec, true, false, a).hintergrund, QColor(238, 238, 238));

    // a megabyte shows its start only: a cell is never wider
    const QString mb = QString(1048574, u'm') + u'!';
    EXPECT_EQ(pelsamo::GitterZelle(1, 1, "|" + mb + "|", true, false, a).text, mb.left(pelsamo::kZellenZeichen));

    // NULL in grey italics, the text "(NULL)" as any text
    const QString nullen = "|" + common::WertNull() + "|(NULL)|";
    const auto null = pelsamo::GitterZelle(1, 1, nullen, true, false, a);
    const auto text = pelsamo::GitterZelle(2, 1, nullen, true, false, a);
    EXPECT_EQ(null.text, "(NULL)");
    EXPECT_EQ(text.text, "(NULL)");
    EXPECT_TRUE(null.kursiv);
    EXPECT_EQ(null.schrift, pelsamo::kNullFarbe);
    EXPECT_FALSE(text.kursiv);
    EXPECT_EQ(text.schrift, QColor(0, 0, 0));

    // Switched off wins over the other states: although selected is true the cell is not marked,
    // and row 2 stays white where the enabled grid alternates to grey.
    auto aus = pelsamo::GitterZelle(1, 2, rec, false, true, a);
    EXPECT_EQ(aus.schrift, QColor(128, 128, 128));
    EXPECT_EQ(aus.hintergrund, QColor(255, 255, 255));
    EXPECT_FALSE(aus.markiert);
}

namespace {

// All tests of the suite share one database holding the order schema and five orders, while each
// test gets a new window with its own connect. Whatever a test writes stays for the tests after
// it, so a test that needs special data clears or creates its own table first.
class DatensaetzeTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("datensaetze"));
        // Leaves the object in place but unfilled when no server can be used; the check in SetUp
        // then deals with it for each test.
        if (!db->ready()) return;
        db->loadOrderSchema();
        db->exec(OrderInsertSql(OrderRows(5, 42)));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        ServicesFixture::SetUp();
        // Stands before the window is made, because the steps below need a database that can be
        // reached.
        TK_REQUIRE_TEST_DB(db);
        form = EditorMitZugang(*db);
        form->oCatchError = false;
        ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << form->lzBank->LastError().toStdString();
        form->frm1_cb6_Tabelle->setItems({"adressen", "auftraege"});
        // Forgets the calls made while connecting, so that a test's message counts start at zero.
        svc.clear();
    }
    void TearDown() override {
        // The window goes first, so that its destructor still finds everything the base fixture
        // has set up.
        form.reset();
        ServicesFixture::TearDown();
    }

    // Opens a table the way the user does: choose it, then read.
    void oeffnen(const QString& tabelle) {
        form->frm1_cb6_Tabelle->setText(tabelle);
        // The order matters: the change handler writes the chosen table into the mask, and the
        // button then reads whatever the mask says. Without this step the previous statement would
        // run again.
        form->frm1_cb6_TabelleChange(nullptr);
        form->frm1_btn6_AktuellClick(nullptr);
    }
    // Releases the mouse at x (relative to the column's left edge) in the title row of column c.
    void titelKlick(int c, int dx) {
        vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
        // Taken from the grid at the moment of the click, so dx keeps its meaning after a column
        // was widened or scrolled.
        const QRect r = g->CellRect(c, 0);
        form->frm1_grd6_InhaltMouseUp(g, Qt::LeftButton, {}, r.left() + dx, r.center().y());
    }
    // Field n of the record kept in column 0 of the row, counted from 1: in an order table 1 is
    // FELD_ID, 2 the order number and 3 the order text.
    QString feld(int zeile, int n) const {
        return common::DateiPipe(common::kPipeLesen, n, form->frm1_grd6_Inhalt->Cells(0, zeile));
    }

    static inline TestDatabase* db = nullptr;
    std::unique_ptr<TForm1> form;
};

TEST_F(DatensaetzeTest, OpeningAuftraegeShowsItsRows) {
    oeffnen("auftraege");
    EXPECT_EQ(form->frm1_ed6_Maske->Text(), "SELECT * FROM `auftraege`");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();

    vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
    const QStringList spalten = OrderColumns();
    // Five orders and the title row.
    ASSERT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->ColCount(), spalten.size() + 2);  // row number, FELD_ID, the order's fields
    EXPECT_EQ(g->Cells(0, 0), "|FELD_ID|" + spalten.join('|') + "|");
    const QStringList erwartet = db->rows("SELECT `01_Auftragnummer` FROM auftraege ORDER BY FELD_ID");
    // The database helper returns each row as a record between bars, so the field is wrapped the
    // same way before comparing. The index is r - 1 because grid row 0 holds the titles.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ("|" + feld(r, 2) + "|", erwartet[r - 1]);

    const QStringList felder = form->frm1_lb6_Felder->Items();
    // The list box serves as a store of table facts by position: entry 0 repeats the title record,
    // entry 1 holds the field types and entry 9 the number of rows as text.
    ASSERT_EQ(felder.size(), 12);
    EXPECT_EQ(felder[0], g->Cells(0, 0));
    EXPECT_TRUE(felder[1].startsWith("|Integer|String|Memo|")) << felder[1].toStdString();
    EXPECT_EQ(felder[9], "5");
    EXPECT_EQ(form->frm1_lbl6_Titel5->Caption(), "Inhalt der Tabelle (5):");
    EXPECT_EQ(form->frm1_pan6_Info->Hint(), "auftraege");
    EXPECT_TRUE(form->frm1_pan6_Info->Caption().startsWith("Datenbank: " + db->name() + "     Tabelle: auftraege     "));
    EXPECT_TRUE(form->frm1_btn6_Suchen->Visible());
    EXPECT_TRUE(form->frm1_MenuBearbeiten_Record->Enabled());
    EXPECT_TRUE(form->frm1_btn6_Aktuell->Enabled());

    // an empty result counts as none and hides the search
    form->frm1_ed6_Maske->setText("SELECT * FROM `auftraege` WHERE FELD_ID < 0");
    form->frm1_btn6_AktuellClick(nullptr);
    // The grid keeps one blank row under the titles. A RowCount of 2 therefore means one record or
    // none, and only the empty cell in the next check tells which.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), "");
    EXPECT_EQ(form->frm1_lbl6_Titel5->Caption(), "Inhalt der Tabelle (0):");
    EXPECT_FALSE(form->frm1_btn6_Suchen->Visible());
}

// The order program starts the editor with -table="archiv" -sqlsuche: the start opens that
// table's records and the query builder on it.
TEST_F(DatensaetzeTest, StartOptionsOpenTheArchiveAndItsQueryBuilder) {
    // Clears the archive first, since the database is shared by the suite and the test relies on
    // exactly one archived order.
    ASSERT_TRUE(db->exec("DELETE FROM archiv"));
    ASSERT_TRUE(db->exec(OrderInsertSql(OrderRows(1, 77), 1000, "archiv")));
    const QStringList archiviert = db->rows("SELECT `01_Auftragnummer` FROM archiv");
    ASSERT_EQ(archiviert.size(), 1);
    // The old window has to go before the new one is built. The assignment alone would construct
    // the second while the first still exists, and destroy the first only afterwards.
    form.reset();
    form = std::make_unique<TForm1>();
    // Set before FormShow, so that the options are in place when the window starts up.
    form->zCmdLineRoh = "/opt/velmora/velmora_pelsamo -table=\"archiv\" -sqlsuche";
    form->FormShow(nullptr);
    // Keeps the timer from firing by itself; the connect runs once, through the direct call below,
    // after the access data are filled in.
    form->frm1_tmrConnect->setEnabled(false);
    form->zDatabase = db->hostName();
    form->zBankname = db->name();
    form->zBenutzer = db->user();
    form->zPasswort = db->password();
    form->zHochkomma = "`";
    form->oCatchError = false;
    form->oPasswortSchutz = false;
    form->oStartMaxi = false;
    pelsamo::TForm7 abfrage;
    // Form7 is global and is pointed at a local object here, so the former value is kept and put
    // back before that object goes out of scope.
    pelsamo::TForm7* vorher = pelsamo::Form7;
    pelsamo::Form7 = &abfrage;
    QString abfrageTabelle;
    // Takes the place of the modal loop: it runs the dialog's start step by hand, notes the table
    // chosen by it and closes with Cancel. The table must be read in here, while the dialog counts
    // as open.
    svc.onShowModal = [&](QWidget* w) {
        if (w == &abfrage) {
            abfrage.frm7_tmrStartTimer(nullptr);
            abfrageTabelle = abfrage.frm7_cb1_Tabelle->Text();
        }
        return int(vcl::idCancel);
    };
    svc.clear();
    form->frm1_tmrConnectTimer(nullptr);
    pelsamo::Form7 = vorher;
    // The callback holds references to locals of this test and must not outlive them.
    svc.onShowModal = nullptr;

    EXPECT_EQ(form->frm1_cb6_Tabelle->Text(), "archiv");
    EXPECT_EQ(form->frm1_grd6_Inhalt->RowCount(), 2);
    EXPECT_EQ("|" + feld(1, 2) + "|", archiviert[0]);
    EXPECT_EQ(svc.count("ShowModal"), 1);
    EXPECT_EQ(abfrageTabelle, "archiv");
}

TEST_F(DatensaetzeTest, OnlyOneReadingStatementRuns) {
    oeffnen("auftraege");
    // The first row, the row count and one order number are noted before the loop. Together they
    // show a changed grid, a DELETE and an UPDATE, each of which could go unnoticed by the other
    // two.
    const QString vorher = form->frm1_grd6_Inhalt->Cells(0, 1);
    const QString anzahl = db->value("SELECT COUNT(*) FROM auftraege");
    const QString nummer = db->value("SELECT `01_Auftragnummer` FROM auftraege WHERE FELD_ID = 1");
    const QString meldung = "Die SQL Anweisung darf nur ein SELECT-Befehl sein,\rz.B. SELECT * From `auftraege`";
    const QStringList masken = {
        "UPDATE auftraege SET `01_Auftragnummer` = 'x'",
        "DELETE FROM auftraege",
        "SELECT * FROM auftraege; DELETE FROM auftraege",
        "SELECT * FROM auftraege WHERE 1=1 /*! ; DELETE FROM auftraege */",
        "/* SELECT */ DELETE FROM auftraege",
        "-- SELECT \nDELETE FROM auftraege",
        "SELECT * FROM auftraege INTO OUTFILE '/tmp/x'",
        "DROP TABLE auftraege",
    };
    for (const QString& m : masken) {
        SCOPED_TRACE(m.toStdString());
        // Needed in every round, because the check below expects exactly one message.
        svc.clear();
        form->frm1_ed6_Maske->setText(m);
        form->frm1_btn6_AktuellClick(nullptr);
        EXPECT_EQ(svc.messages(), QStringList{meldung});
        EXPECT_EQ(form->frm1_grd6_Inhalt->Cells(0, 1), vorher);
    }
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), anzahl);
    EXPECT_EQ(db->value("SELECT `01_Auftragnummer` FROM auftraege WHERE FELD_ID = 1"), nummer);

    // SHOW reads too; a failing SELECT is reported and leaves the rows
    svc.clear();
    form->frm1_ed6_Maske->setText("SHOW TABLES");
    form->frm1_btn6_AktuellClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_GT(form->frm1_grd6_Inhalt->RowCount(), 5);
    // The first row of the SHOW result. The failing SELECT must leave it standing, as an error may
    // not empty the grid.
    const QString tabellen = form->frm1_grd6_Inhalt->Cells(0, 1);
    form->frm1_ed6_Maske->setText("SELECT * FROM gibtsnicht");
    form->frm1_btn6_AktuellClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Form1 -> SQL Fehler!\r\rSQL: SELECT * FROM gibtsnicht\r\r"
                                             "Grund: Die Tabelle 'gibtsnicht' fehlt in der Datenbank.\r(Fehler 1146: "))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(form->frm1_grd6_Inhalt->Cells(0, 1), tabellen);
    // A read that ended in an error must give the button back, or the user could not try again.
    EXPECT_TRUE(form->frm1_btn6_Aktuell->Enabled());
}

TEST_F(DatensaetzeTest, SortByColumnTitle) {
    oeffnen("auftraege");
    // Wide enough that a click 60 pixels in lands in the middle, far from both borders.
    form->frm1_grd6_Inhalt->setColWidth(2, 120);
    auto nummern = [this] {
        QStringList n;
        for (int r = 1; r < form->frm1_grd6_Inhalt->RowCount(); ++r) n << feld(r, 2);
        return n;
    };
    // The expected order is worked out from the rows as read, so it does not depend on which
    // orders the generator produced.
    QStringList aufsteigend = nummern();
    std::sort(aufsteigend.begin(), aufsteigend.end());
    QStringList absteigend = aufsteigend;
    std::reverse(absteigend.begin(), absteigend.end());

    titelKlick(2, 2);  // within 4 pixels of the border: a resize, no sort
    EXPECT_EQ(form->iSortSpalte, 0);
    titelKlick(2, 60);
    EXPECT_EQ(form->iSortSpalte, 2);
    EXPECT_FALSE(form->oSortAbsteigend);
    EXPECT_EQ(nummern(), aufsteigend);
    // A second click on the same column turns the direction round; the click on column 1 further
    // down starts ascending again, although the last sort was descending.
    titelKlick(2, 60);
    EXPECT_TRUE(form->oSortAbsteigend);
    EXPECT_EQ(nummern(), absteigend);
    titelKlick(1, 50);
    EXPECT_EQ(form->iSortSpalte, 1);
    EXPECT_FALSE(form->oSortAbsteigend);

    // reading again resets the sort
    form->frm1_btn6_AktuellClick(nullptr);
    // Column 0 stands for unsorted.
    EXPECT_EQ(form->iSortSpalte, 0);
    EXPECT_FALSE(form->oSortAbsteigend);
}

TEST_F(DatensaetzeTest, SearchFindsNextRowAndWraps) {
    oeffnen("auftraege");
    vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
    const QString gesucht = feld(4, 3);  // the order text
    // Searched in lower case, so the hit in row 4 also proves that case is ignored by default.
    form->frm1_ed6_Suche->setText(gesucht.toLower());
    form->frm1_btn6_SuchenClick(nullptr);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(form->frm1_btn6_Suchen->Caption(), "Weiter...");

    // no further hit: asked, answered Yes, found again from the top
    svc.answer(vcl::idYes);
    form->frm1_btn6_SuchenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(),
              "Ende der Daten/Liste ist erreicht.\r\rWollen Sie die Suche ab dem ersten Eintrag fortsetzen?");
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(form->frm1_btn6_Suchen->Caption(), "Suchen");

    // case-sensitive: the lower-case text is not found
    form->oGrossKlein = true;
    // Moved away from the hit, since a search that wrongly matched would jump to row 4, while
    // answering No must leave the selection where it is.
    g->setRow(1);
    svc.answer(vcl::idNo);
    form->frm1_btn6_SuchenClick(nullptr);
    EXPECT_EQ(g->Row(), 1);

    svc.clear();
    // The prompt text of the field counts as no input, so the search asks for a term and does not
    // look for these words.
    form->frm1_ed6_Suche->setText("<Ihre Angabe>");
    form->frm1_btn6_SuchenClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{"Bitte geben Sie erst einen Suchbegriff an!"});
}

// A title click sorts number and date columns by value, empty values last
// ascending and first descending.
TEST_F(DatensaetzeTest, TitleClickSortsNumbersAndDatesByValue) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS werte"));
    ASSERT_TRUE(db->exec("CREATE TABLE werte (FELD_ID INT PRIMARY KEY, ms INT NULL, betrag DECIMAL(10,2) NULL, "
                         "tag DATE NULL, zeit DATETIME NULL)"));
    // The values are chosen so that text order and value order disagree. As text, 99 would come
    // after 100858 and 1071 after 100153; by value ms runs 99, 1071, 100153, 100858, which are the
    // rows 5, 2, 1, 4, with the NULL of row 3 at the end. The two times of 2024-01-02 lie one
    // second apart, so the time of day must count too.
    ASSERT_TRUE(db->exec("INSERT INTO werte VALUES (1, 100153, 10.5, '2024-03-01', '2024-01-02 08:00:00'),"
                         "(2, 1071, -2.25, '2023-12-31', '2023-01-02 09:30:00'),"
                         "(3, NULL, NULL, NULL, NULL),"
                         "(4, 100858, 9.75, '2024-02-15', '2024-01-02 07:59:59'),"
                         "(5, 99, 100, '2024-01-01', '2024-01-01 23:59:59')"));
    form->frm1_cb6_Tabelle->setItems({"werte"});
    oeffnen("werte");
    ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 6);
    auto ids = [this] {
        QStringList n;
        for (int r = 1; r < form->frm1_grd6_Inhalt->RowCount(); ++r) n << feld(r, 1);
        return n.join(',');
    };
    struct Fall {
        int spalte;
        // The FELD_ID values from top to bottom after the first and the second click. Each ab is
        // the exact reverse of its auf, which is why the empty row 3 moves from last to first.
        QString auf, ab;
    };
    const std::vector<Fall> faelle = {
        {2, "5,2,1,4,3", "3,4,1,2,5"},
        {3, "2,4,1,5,3", "3,5,1,4,2"},
        {4, "2,5,4,1,3", "3,1,4,5,2"},
        {5, "2,5,4,1,3", "3,1,4,5,2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.spalte);
        form->frm1_grd6_Inhalt->setColWidth(f.spalte, 120);
        // Each round clicks a column not sorted before, so its first click is ascending.
        titelKlick(f.spalte, 60);
        EXPECT_EQ(ids(), f.auf);
        titelKlick(f.spalte, 60);
        EXPECT_EQ(ids(), f.ab);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The read mask and the export mask are statements: typed keys all arrive,
// whatever the refused-character setting holds.
TEST_F(DatensaetzeTest, MasksTakeEveryTypedCharacter) {
    // The setting lists characters that occur in the typed text, such as * and ~, so a field that
    // obeyed it would lose them.
    common::Main()->zSonderAscii = " äöüÜÖÄ*~+#;.:?ß!§$%&/´°^<>|";
    const QString getippt = "SELECT * FROM `adressen` WHERE a <> '~+#|?!$&/^' AND b LIKE '%x%' AND c = '";
    const QString umlaute = "äßÖ§´°";  // keys whose text is no ASCII character
    for (vcl::TEdit* maske : {form->frm1_ed6_Maske, form->frm1_ed5_Maske}) {
        SCOPED_TRACE(maske->objectName().toStdString());
        maske->setText(QString());
        QTest::keyClicks(maske, getippt);
        // These characters are sent as bare key events that carry only their text, so the mask has
        // to go by the text and not by the key code.
        for (QChar c : umlaute) QTest::sendKeyEvent(QTest::Click, maske, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClicks(maske, "';");
        EXPECT_EQ(maske->Text(), getippt + umlaute + "';");
    }
}

}  // namespace
