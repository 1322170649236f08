// The order list sorts itself: loaded without ORDER BY, its rows must stand
// exactly as the server's "ORDER BY column, order number" gives them, for text,
// date, time and number-like columns in both directions.
#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "tests/support/order_generator.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;

// An order whose sort-relevant fields are given; the rest as a saved order has them.
QString OrdnungsAuftrag(const QString& nr, const QString& datumZeit, const QString& status, const QString& prio,
                const QString& betrifft, const QString& eskalation, const QString& aenderung) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[2] = datumZeit;
    f[3] = status;
    f[4] = prio;
    f[8] = betrifft;
    f[18] = eskalation;
    f[19] = "Text " + betrifft;
    f[29] = "0";
    f[30] = aenderung;
    f[31] = "10:00:00";
    f[32] = "2024-05-01";
    f[33] = "09:00:00";
    return "|" + f.join('|') + "|";
}

class ListeOrdnungTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("liste_ordnung"));
        if (!db->ready()) return;
        db->loadOrderSchema();
        // generated orders for breadth, and keys the server weighs in its own way:
        // case and trailing blanks ignored, a trailing tab before the plain text,
        // umlauts, empty texts, NULL dates, numbers and dates compared as text
        QStringList rows = tk::test::OrderRows(300, 815);
        rows << OrdnungsAuftrag("200101000001", "02.01.2020, 08:00:00", "Offen", "10", "Drucker", "45%", "2024-05-02")
             << OrdnungsAuftrag("200101000002", "01.02.2020, 08:00:00", "offen", "2", "drucker", "100%", "2024-05-02")
             << OrdnungsAuftrag("200101000003", "01.02.2020, 08:00:00", "OFFEN", "1", "Drucker\t", "5%", "")
             << OrdnungsAuftrag("200101000004", "", "Offen", "", "Drucker ", "", "2023-12-31")
             << OrdnungsAuftrag("200101000005", "31.12.2019, 23:59:59", "Wartet", "10", "Düse", "45%", "")
             << OrdnungsAuftrag("200101000006", "01.01.2021, 00:00:00", "Erledigt", "9", "Dusche", "", "2024-05-02")
             << OrdnungsAuftrag("200101000007", "01.01.2021, 00:00:00", "Erledigt", "9", "Ärger", "", "2025-01-01")
             << OrdnungsAuftrag("200101000008", "01.01.2021, 00:00:00", "Erledigt", "9", "", "", "2024-05-02")
             << OrdnungsAuftrag("200101000009", "01.01.2021, 00:00:00", "Erledigt", "9", "ärger", "", "2024-05-02");
        db->exec(tk::test::OrderInsertSql(rows));
        db->exec("UPDATE auftraege SET `31_DateAenderung` = NULL, `32_TimeAenderung` = NULL "
                 "WHERE `01_Auftragnummer` IN ('200101000003', '200101000005')");
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
        form->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
        form->frm1_stbStatus->Panels(5).setText("0");
        form->frm1_cbMitarbeiter->setText("<Alle Mitarbeiter>");
        form->zSpaltenNamen.clear();
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }

    static QStringList Zeilen(const vcl::TStringGrid* grid) {
        QStringList z;
        for (int r = 1; r < grid->RowCount(); ++r) z << grid->Cells(0, r);
        return z;
    }

    // Loads the list sorted by field `feld` and expects its rows as the
    // server's "ORDER BY column, order number" gives them.
    void WieDerServer(int feld, bool absteigend, int zeilen) {
        const QString spalte = common::DateiPipe(common::kPipeLesen, feld, kortavel::feld::SpaltenNamen);
        vcl::TStringGrid referenz(nullptr, 2, 2);
        ASSERT_FALSE(common::IstLeseFehler(common::DB_TabelleLesen(
            22, 0,
            "SELECT * FROM auftraege ORDER BY `" + spalte + (absteigend ? "` DESC" : "` ASC") +
                ", `01_Auftragnummer` ASC",
            QString(), &referenz)));
        form->iListeSpalte = feld;
        form->oListeSort = absteigend;
        form->frm1_btn1_AktuellClick(nullptr);
        const QStringList erwartet = Zeilen(&referenz), geladen = Zeilen(form->frm1_grd1_Liste);
        ASSERT_EQ(geladen.size(), zeilen);
        if (geladen != erwartet) {
            for (int i = 0; i < geladen.size(); ++i)
                if (geladen[i] != erwartet[i]) {
                    ADD_FAILURE() << "first difference at row " << i + 1 << ":\n  " << geladen[i].left(60).toStdString()
                                  << "\n  " << erwartet[i].left(60).toStdString();
                    break;
                }
        }
        EXPECT_EQ(form->frm1_grd1_Liste->ColCount(), 27);
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    static inline TestDatabase* db = nullptr;
};

TEST_F(ListeOrdnungTest, SameRowsInTheSameOrderAsTheServerSortsThem) {
    const struct {
        int feld;
        const char* art;
    } spalten[] = {
        {1, "order number"},      {3, "date text, day first"}, {4, "status, many equal keys"},
        {5, "priority as text"},  {9, "subject"},              {19, "escalation with %"},
        {20, "order text"},       {31, "DATE with NULL"},      {32, "TIME with NULL"},
    };
    for (const auto& s : spalten) {
        for (const bool absteigend : {false, true}) {
            SCOPED_TRACE(std::string(s.art) + (absteigend ? " descending" : " ascending"));
            WieDerServer(s.feld, absteigend, 309);
        }
    }
    // the order numbers are digits alone: their own bytes were the key
    EXPECT_TRUE(form->oListeNummerZiffern);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// Order numbers of more than digits (an import, an older program) weigh as the
// server's collation has it: the list is read again with the server's weights,
// from then on, and stands as the server sorts it.
TEST_F(ListeOrdnungTest, OrderNumbersNotOfDigitsAloneSortAsTheServerWeighsThem) {
    const QStringList nummern = {"A-17", "a-100", "B 5", "Ä-3", "b-4", "10 "};
    QStringList rows;
    for (const QString& nr : nummern)
        rows << OrdnungsAuftrag(nr, "02.01.2020, 08:00:00", "Offen", "10", "Drucker", "45%", "2024-05-02");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(rows)));
    struct Aufraeumen {
        ~Aufraeumen() { db->exec("DELETE FROM auftraege WHERE `01_Auftragnummer` NOT REGEXP '^[0-9]+$'"); }
    } aufraeumen;
    for (const bool absteigend : {false, true}) {
        SCOPED_TRACE(absteigend ? "descending" : "ascending");
        WieDerServer(1, absteigend, 315);
        EXPECT_FALSE(form->oListeNummerZiffern);
        WieDerServer(9, absteigend, 315);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The status view a reload decides from the marks its reader noted is the one
// the rows themselves give: the same rows shown, the same counts and the same
// orders on the appointment page.
TEST_F(ListeOrdnungTest, StatusViewFromTheReadersMarks) {
    form->oPruefen = true;  // a reload builds the appointment page too
    form->oStatusZeigen[1] = false;
    form->oErledigtTermine = true;
    form->iListeSpalte = 1;
    form->frm1_btn1_AktuellClick(nullptr);
    ASSERT_EQ(form->zListenMerkmale.size(), 309u);
    auto ansicht = [&] {
        QString s;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            s += form->frm1_grd1_Liste->RowHeights(r) > 0 ? 'x' : '.';
        for (int c : form->iStatusAnzahl) s += "|" + QString::number(c);
        s += "|" + QString::number(form->frm1_lblAufShow->Tag);
        for (int r = 1; r < form->frm1_grd5_Termine->RowCount(); ++r)
            s += "|" + common::DateiPipe(common::kPipeLesen, 2, form->frm1_grd5_Termine->Cells(0, r));
        return s;
    };
    const QString ausMarken = ansicht();
    ASSERT_TRUE(ausMarken.contains('.'));
    ASSERT_GT(form->frm1_grd5_Termine->RowCount(), 3);
    // the same pass over the rows themselves
    form->zListenMerkmale.clear();
    form->frm1_btnStatusAkt->Tag = 1;
    form->frm1_btnStatusAktClick(nullptr);
    form->frm1_btn5_AktuellClick(nullptr);
    form->frm1_grd1_Liste->ZeichnenFortsetzen();
    EXPECT_EQ(ansicht(), ausMarken);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The loaded rows share their memory: a row changed in place, or dropped,
// leaves every other row as it was read.
TEST_F(ListeOrdnungTest, ChangingOneLoadedRowLeavesTheOthersAlone) {
    form->iListeSpalte = 1;
    form->oListeSort = false;
    form->frm1_btn1_AktuellClick(nullptr);
    vcl::TStringGrid* grid = form->frm1_grd1_Liste;
    const QStringList vorher = Zeilen(grid);
    ASSERT_EQ(vorher.size(), 309);

    vcl::StringGridModel* model = grid->model();
    QByteArray erste = model->cellKompakt(0, 1);
    erste.replace('|', '#');
    model->setCellBytes(0, 1, erste);
    QByteArray zweite = model->cellKompakt(0, 2);
    zweite.append("|angehaengt|");
    model->setCellBytes(0, 2, zweite);
    grid->setRowCount(4);

    EXPECT_EQ(grid->Cells(0, 1), QString(vorher[0]).replace('|', '#'));
    EXPECT_EQ(grid->Cells(0, 2), vorher[1] + "|angehaengt|");
    EXPECT_EQ(grid->Cells(0, 3), vorher[2]);
}

}  // namespace
