// Protecting and releasing orders by hand: the bulk runs on the real server
// (visible rows only, other workstations' edit locks kept, a failing row), the
// protection filters of the list and the click on the lock panel.
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/order_generator.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::MitFeld;
using tk::test::kUhrStempel;

// The lock texts are built by the program's own functions, so the tests compare whole texts
// without fixing their layout. This one carries the time stamp of the test clock, as the runs
// started here write it.
const QString kAnnasDauerschutz = DauerSchutzText(kUhrStempel, "Anna", "pc-a");
// An edit lock with the user and computer the fixture signs in as, so the program must take it for
// its own. The next one differs in both and counts as foreign.
const QString kEigene = BearbeitungsSperreText("01.03.2009, 08:00:00  (So)", "Anna", "pc-a");
const QString kBerndsAlteSperre = BearbeitungsSperreText("01.03.2009, 08:00:00  (So)", "Bernd", "pc-b");

// The class passes itself to its base template, which can then use its members; kDatenbank has to
// be public for that.
class SchutzDb : public tk::test::OrderSchemaSuite<SchutzDb> {
public:
    static constexpr const char* kDatenbank = "schutz";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        svc.computerName = "pc-a";
        TK_REQUIRE_TEST_DB(db);
        // The database outlives a single test, and the test with the failing row leaves its
        // trigger behind. Without this line updates of that order would go on failing in later
        // tests.
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS schutz_fehler"));
        form = tk::test::AuftragsfensterVerbunden(*db);
        ASSERT_TRUE(form);
        // Grants the rights with a long row of ones; the test about missing rights puts a shorter
        // text in the same place.
        form->zBenutzerAktuell = "|Anna|x|" + QString(99, u'1') + "|";
        form->frm1_lblPCName->setCaption("pc-a");
        iSchutzBlock = 4;  // several blocks in ten rows
        svc.clear();
    }
    void TearDown() override {
        // The block size is shared beyond this fixture, so it goes back to 500 and other tests do
        // not run with blocks of 4.
        iSchutzBlock = 500;
        form.reset();
        ServicesFixture::TearDown();
    }
    // Ten orders 1001..1010 with the given lock texts (by number), loaded into the list.
    void auftraege(const QMap<QString, QString>& sperren = {}) {
        QStringList rows;
        for (int i = 1; i <= 10; ++i) {
            // Field numbers count from 1 and the list from 0, hence the -1 below. Fields left
            // empty still get their bar, so the record keeps its full number of fields.
            QStringList f(feld::Anzahl);
            const QString nr = QString::number(1000 + i);
            f[feld::Auftragnummer - 1] = nr;
            f[feld::Auftrag - 1] = "Auftrag " + nr;
            f[feld::Status - 1] = "Offen";
            // An order not named in the map gets an empty text, which means free.
            f[feld::Schutz - 1] = sperren.value(nr);
            rows << "|" + f.join('|') + "|";
        }
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(rows)));
        form->frm1_btn1_AktuellClick(nullptr);
        // Ten orders and the header row. A failure here ends only this helper, not the test that
        // called it.
        ASSERT_EQ(form->frm1_grd1_Liste->RowCount(), 11);
        // The runs refuse to start without a displayed order, so the first row of the list is put
        // there.
        form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    }
    // Finds the row by order number, since its place depends on the sorting. Row 0 is the header
    // and is left out; an order not in the list gives -1.
    int zeileVon(const QString& nr) const {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nr) return r;
        return -1;
    }
    QString sperre(const QString& nr) {
        return db->value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '" + nr + "'");
    }
    // Counts only the exact text of Anna's permanent protection; her edit lock and other users'
    // locks do not match it.
    int geschuetzt() { return db->value("SELECT COUNT(*) FROM auftraege WHERE `35_SCHUTZ` = " +
                                        vcl::SqlValue(form->lzBank, kAnnasDauerschutz)).toInt(); }
    // The menu handler takes its mode from the Tag of the menu item. In these tests 0 protects the
    // visible orders, 2 protects all, 3 releases all and 6 releases the current one.
    void lauf(int modus) {
        form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_SchutzSetAlleShow")->Tag = modus;
        frm1_MenuAuftrag_SchutzSetAlleShowClick(*form);
    }

    std::unique_ptr<TForm1> form;
};

// Three runs build on each other's result: protect the visible rows, release all, then release one
// order. Bernd's lock on 1005 must survive the first two and fall in the third.
TEST_F(SchutzDb, BulkRunsTouchVisibleRowsAndKeepOtherWorkstationsEditLocks) {
    auftraege({{"1005", kBerndsAlteSperre}, {"1006", kEigene}});
    // Height 0 is how the list hides a row; the record stays in the grid.
    for (const char* nr : {"1002", "1004"}) form->frm1_grd1_Liste->setRowHeight(zeileVon(nr), 0);

    // visible rows only; Bernd is editing 1005 and keeps his lock, our own edit lock is replaced
    svc.answer(vcl::idYes);
    lauf(0);
    EXPECT_EQ(svc.messages().first(), "Wollen Sie jetzt alle sichtbaren Aufträge schützen?");
    // Ten orders less the two hidden ones and Bernd's 1005 make 7.
    EXPECT_EQ(svc.lastMessage(), "Auftragsschutz bearbeitet: 7");
    for (const char* nr : {"1001", "1003", "1006", "1007", "1010"}) EXPECT_EQ(sperre(nr), kAnnasDauerschutz) << nr;
    for (const char* nr : {"1002", "1004"}) EXPECT_EQ(sperre(nr), "") << nr;
    EXPECT_EQ(sperre("1005"), kBerndsAlteSperre);
    // the reloaded list shows the protection
    EXPECT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, zeileVon("1003")), feld::Schutz), kAnnasDauerschutz);

    // releasing all, hidden rows included: every protection goes, Bernd's live edit lock stays
    form->frm1_grd1_Liste->setRowHeight(zeileVon("1003"), 0);
    svc.clear();
    svc.answer(vcl::idYes);
    lauf(3);
    // All but 1005. The count includes 1002 and 1004, which were already free, so it tells how
    // many orders were handled and not how many texts changed.
    EXPECT_EQ(svc.lastMessage(), "Auftragsschutz bearbeitet: 9");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `35_SCHUTZ` = ''"), "9");
    EXPECT_EQ(sperre("1005"), kBerndsAlteSperre);

    // the single release is the user's explicit choice: it removes even Bernd's lock
    form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, zeileVon("1005")));
    // The single release needs both: the order in the display grid and the list standing on its
    // row.
    form->frm1_grd1_Liste->setRow(zeileVon("1005"));
    svc.clear();
    svc.answer(vcl::idYes);
    lauf(6);
    EXPECT_TRUE(svc.messages().first().startsWith("Wollen Sie jetzt den aktuellen Auftrag >1005< freigeben?"));
    EXPECT_EQ(sperre("1005"), "");
    EXPECT_EQ(svc.lastMessage(), "Auftragsschutz bearbeitet: 1");
}

// Yes goes on after the failing third row and leaves 9 of 10 protected; No stops there and keeps
// the two rows before it. The failing row stands among the first four, so its neighbours in the
// block must not be lost with it.
TEST_F(SchutzDb, AFailingRowAsksWhetherToGoOn) {
    const struct {
        int antwort;
        int erfolg;
    } faelle[] = {{vcl::idYes, 9}, {vcl::idNo, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        auftraege();
        // Taken from the list and not assumed to be 1003, because the runs follow the order of the
        // list.
        const QString dritte = common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 3), feld::Auftragnummer);
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS schutz_fehler"));
        // The trigger makes the server refuse any update that touches this order. In a statement
        // for several orders the error undoes the whole statement, so the other rows need a write
        // of their own. Inserts and deletes are not affected, which lets the next pass refill the
        // table.
        ASSERT_TRUE(db->exec("CREATE TRIGGER schutz_fehler BEFORE UPDATE ON auftraege FOR EACH ROW "
                             "IF NEW.`01_Auftragnummer` = '" + dritte + "' THEN "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kaputt'; END IF"));
        svc.clear();
        svc.answer(vcl::idYes);
        // The answers are used in order: the first starts the run, the second replies to the
        // question after the failure.
        svc.answer(f.antwort);
        lauf(2);
        const QStringList m = svc.messages();
        ASSERT_EQ(m.size(), 3);
        EXPECT_EQ(m[1], "Ändern des Datensatzes (" + dritte + ") NICHT erfolgreich.\r\r"
                        "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r"
                        "Wollen Sie den Vorgang fortsetzen?");
        EXPECT_EQ(m[2], "Auftragsschutz bearbeitet: " + QString::number(f.erfolg));
        // The reported number must agree with what the table holds.
        EXPECT_EQ(geschuetzt(), f.erfolg);
        EXPECT_EQ(sperre(dritte), "");
    }
}

// The three conditions are tested one at a time, with the other two met. In each case a single
// message appears and no order is changed.
TEST_F(SchutzDb, NothingIsWrittenWithoutOrderRightOrYes) {
    auftraege();
    const struct {
        const char* name;
        bool auftrag;
        const char* rechte;
        int antwort;
        const char* meldung;
    } faelle[] = {
        {"no displayed order", false, "1", vcl::idYes, "Markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."},
        {"no right 49", true, "0111", vcl::idYes, nullptr},
        {"answered No", true, "1", vcl::idNo, "Wollen Sie jetzt alle Aufträge schützen?"},
    };
    // Kept because the first case empties the cell and the later ones need the order back.
    const QString angezeigt = form->frm1_grdAuftrag->Cells(1, 0);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        form->frm1_grdAuftrag->setCell(1, 0, f.auftrag ? angezeigt : QString());
        form->zBenutzerAktuell = QStringLiteral("|Anna|x|") + f.rechte + "|";
        svc.clear();
        svc.answer(f.antwort);
        lauf(2);
        EXPECT_EQ(geschuetzt(), 0);
        ASSERT_EQ(svc.messages().size(), 1);
        // For the missing right just the number of messages is checked, not the wording.
        if (f.meldung) {
            EXPECT_EQ(svc.lastMessage(), QString::fromUtf8(f.meldung));
        }
    }
}

TEST_F(SchutzDb, LockPanelWritesBeforeItShows) {
    auftraege({{"1001", kEigene}});
    const QString record = form->frm1_grd1_Liste->Cells(0, 1);
    form->frm1_grd2_Auftrag->setCell(1, 0, record);
    // Brings the lock symbol in line with the record. Tag 2 stands for our own edit lock, which a
    // click releases.
    form->SchlossFunktionen(1, false, record);
    ASSERT_EQ(form->frm1_pan1_Schloss->Tag, 2);

    // our edit lock shown: the click releases it, record and symbol follow
    frm1_pan1_SchlossClick(*form);
    EXPECT_EQ(sperre("1001"), "");
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Schutz), "");
    // The second grid holds a copy of the record and must follow as well, or the two would differ
    // in the lock field.
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_AuftragO->Cells(1, 0), feld::Schutz), "");
    EXPECT_EQ(form->frm1_pan1_Schloss->Tag, 0);

    // state 1 with a free record, but another workstation took the lock meanwhile:
    // nothing is overwritten, the record keeps its text, the symbol shows Bernd's lock
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(form->lzBank, kBerndsAlteSperre) +
                         " WHERE `01_Auftragnummer` = '1001'"));
    // The test sets state 1 itself, since the release left 0. In this state a click tries to take
    // the lock.
    form->frm1_pan1_Schloss->Tag = 1;
    frm1_pan1_SchlossClick(*form);
    EXPECT_EQ(sperre("1001"), kBerndsAlteSperre);
    // The record on screen still says free while the table holds Bernd's lock. The click must
    // therefore go by the table, and our record must not take over a lock that is not ours.
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Schutz), "");
    EXPECT_EQ(form->frm1_lbl1_SchutzInfo->Caption(), kBerndsAlteSperre);

    // free again: the click takes our edit lock
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = '' WHERE `01_Auftragnummer` = '1001'"));
    form->frm1_pan1_Schloss->Tag = 1;
    frm1_pan1_SchlossClick(*form);
    const QString jetzt = sperre("1001");
    // The new lock carries the time of the click, not that of the lock released before.
    EXPECT_EQ(jetzt, BearbeitungsSperreText(kUhrStempel, "Anna", "pc-a"));
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Schutz), jetzt);
    EXPECT_EQ(form->frm1_pan1_Schloss->Tag, 2);
}

// What the list shows: every row's record and height, the counters, the row
// and whether the displayed order is about to follow.
QStringList ListenZustand(TForm1& f) {
    vcl::TStringGrid* g = f.frm1_grd1_Liste;
    QStringList a;
    // Starts at row 0, so the header is compared too. Height and record go into one text, which
    // makes a difference readable in the test output.
    for (int r = 0; r < g->RowCount(); ++r) a << QString::number(g->RowHeights(r)) + " " + g->Cells(0, r);
    a << f.frm1_lbl1_Zaehler->Caption() << f.frm1_lblAufShow->Caption() << f.frm1_stbStatus->Panels(2).Text()
      << QString::number(g->Row()) << QString::number(f.frm1_tmrWechsel->Enabled());
    return a;
}

TEST_F(SchutzDb, AfterARunTheListIsWhatAReloadShows) {
    // foreign lock: its block matches fewer rows than it names, so the list reloads;
    // a list sorted by the protection reloads too (its order may change)
    const struct {
        int modus;
        bool fremde;
        int sortSpalte;
        bool nachgeladen;
    } faelle[] = {{0, false, 1, false}, {1, false, 1, false}, {2, false, 1, false}, {3, false, 1, false},
                  {5, false, 1, false}, {6, false, 1, false}, {0, true, 1, true},   {0, false, feld::Schutz, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(QString("Modus %1, fremde %2, Spalte %3")
                         .arg(fall.modus)
                         .arg(fall.fremde)
                         .arg(fall.sortSpalte)
                         .toStdString());
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        // The sorting is set before the orders are loaded, because loading applies it.
        form->iListeSpalte = fall.sortSpalte;
        form->oListeSort = false;
        QMap<QString, QString> sperren{{"1006", kEigene}, {"1008", kAnnasDauerschutz}};
        if (fall.fremde) sperren.insert("1005", kBerndsAlteSperre);
        auftraege(sperren);
        // the status view hides what is done; the user hid one more row by a filter
        form->oStatusZeigen[size_t(StatusCode(form->lzStatus, u"Erledigt"))] = false;
        // The change goes past the program straight to the table, so the list learns of it only
        // through the reload in the next line.
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `04_Status` = 'Erledigt' WHERE `01_Auftragnummer` = '1009'"));
        form->frm1_btn1_AktuellClick(nullptr);
        // Hidden after that reload, which could otherwise change the height again. A run that does
        // not reload must still leave this row as a reload would show it.
        form->frm1_grd1_Liste->setRowHeight(zeileVon("1002"), 0);
        const int aktuell = zeileVon("1003");
        form->frm1_grd1_Liste->setCurrent(0, aktuell);
        form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, aktuell));
        form->frm1_lblAuftragNr->setCaption("1003");
        // Switched off before the run and again before the comparing reload, so both states show
        // what each of them did to the timer.
        form->frm1_tmrWechsel->setEnabled(false);
        form->frm1_ed8_ZeitEnde->setText("vorher");  // a reload moves it

        svc.clear();
        svc.answer(vcl::idYes);
        lauf(fall.modus);
        ASSERT_TRUE(svc.lastMessage().startsWith("Auftragsschutz bearbeitet: ")) << svc.lastMessage().toStdString();
        // The text is still "vorher" when the run updated the rows in place, and different when it
        // loaded the list anew.
        EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text() != "vorher", fall.nachgeladen);
        const QStringList danach = ListenZustand(*form);

        form->frm1_tmrWechsel->setEnabled(false);
        form->frm1_btn1_AktuellClick(nullptr);
        EXPECT_EQ(danach, ListenZustand(*form));
        form->oStatusZeigen.fill(true);
    }
}

class SchutzFilter : public ServicesFixture {};

TEST_F(SchutzFilter, RowsByProtectionState) {
    TForm1 form;
    // The last row's lock text consists of blanks and must count as free. The flag gives the
    // visibility before the filter runs, so it can be seen which rows a filter leaves alone.
    const struct {
        const char* status;
        QString schutz;
        bool vorherSichtbar;
    } zeilen[] = {
        {"Offen", "", true},          {"Offen", kAnnasDauerschutz, false}, {"Offen", kBerndsAlteSperre, true},
        {"Erledigt", "", true},       {"Storniert", "", false},      {"Wartet", "  ", true},
    };
    // One character for each row, x for visible. Filter 1 shows three rows but counts 2: the done
    // order keeps its height without being counted, and the cancelled one stays hidden. Filter 2
    // takes edit locks only, so the permanently protected order is left out.
    const struct {
        int art;
        const char* sichtbar;
        int gezeigt;
        const char* panel;
    } faelle[] = {
        // a locked order hidden by the status view shows again
        {0, ".xx...", 2, " * Liste aller gesperrten Aufträge"},
        // done and cancelled orders keep their height and are not counted
        {1, "x..x.x", 2, " * Liste aller freien Aufträge"},
        {2, "..x...", 1, " * Liste alle gerade bearbeitenden Aufträge"},
    };
    vcl::TStringGrid* g = form.frm1_grd1_Liste;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        g->setRowCount(int(std::size(zeilen)) + 1);
        for (size_t i = 0; i < std::size(zeilen); ++i) {
            QString r = "|" + QString::number(2000 + i) + "|";
            // Adds one bar for each further field, giving a record with all fields empty but the
            // number.
            for (int k = 2; k <= feld::Anzahl; ++k) r += "|";
            r = MitFeld(MitFeld(r, feld::Status, zeilen[i].status), feld::Schutz, zeilen[i].schutz);
            g->setCell(0, int(i) + 1, r);
            // Set anew for each filter, because the one before changed the heights.
            g->setRowHeight(int(i) + 1, zeilen[i].vorherSichtbar ? g->DefaultRowHeight() : 0);
        }
        if (f.art == 1) frm1_MenuAuftrag_SchutzReiterFClick(form);
        else if (f.art == 2) frm1_MenuAuftrag_SchutzReiterBClick(form);
        else frm1_MenuAuftrag_SchutzReiterGClick(form);
        QString s;
        for (int r = 1; r < g->RowCount(); ++r) s += g->RowHeights(r) > 0 ? "x" : ".";
        EXPECT_EQ(s, f.sichtbar);
        EXPECT_EQ(form.frm1_lbl1_Zaehler->Caption(), QString::number(f.gezeigt));
        EXPECT_EQ(form.frm1_stbStatus->Panels(2).Text(), "Aktuell: " + QString::number(f.gezeigt));
        EXPECT_EQ(form.frm1_stbStatus->Panels(0).Text(), QString::fromUtf8(f.panel));
    }
}

}  // namespace
