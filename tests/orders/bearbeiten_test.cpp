// Loading an order into the editor, entering edit mode under the edit lock
// (refused while another workstation holds it) and undoing panel changes.
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "tests/orders/auftragsfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;
using tk::test::FeldAus;

// Builds a stored order as one pipe record. The list counts from 0 and the columns from 1, so f[8]
// is column 09 (Betrifft), f[18] the escalation in column 19 and f[19] the text in column 20. The
// last entry, column 35 (SCHUTZ), stays empty, so an order starts out unlocked.
QString BearbeitAuftrag(const QString& nr, const QString& betrifft, const QString& text = QString(),
                const QString& eskalation = QString()) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[2] = "01.05.2024, 09:00:00";
    f[3] = "Offen";
    f[4] = "100%";
    f[8] = betrifft;
    f[18] = eskalation;
    f[19] = text;
    f[29] = "1";
    f[30] = "2024-05-02";
    f[31] = "10:00:00";
    f[32] = "2024-05-01";
    f[33] = "09:00:00";
    return "|" + f.join('|') + "|";
}

// Each test starts with exactly two unlocked orders in the table and an order window that reads
// them as workstation pc-a. Its helpers call the window's handlers and fire its timer directly,
// and they read locks and texts back from the database, so a check sees what was stored and not
// what the window shows.
class Bearbeiten : public tk::test::OrderSchemaSuite<Bearbeiten> {
public:
    static constexpr const char* kDatenbank = "bearbeiten";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        // The pair 0x90 0x8F is the line break inside a stored order text; the loading test
        // expects this value back as the two lines "Zeile 1" and "Zeile 2".
        const QString text = QString("Zeile 1") + QChar(0x90) + QChar(0x8F) + "Zeile 2";
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(
            {BearbeitAuftrag("240101000001", "PC 12", text, "x"), BearbeitAuftrag("240101000002", "Drucker")})));
        form = tk::test::Auftragsfenster();
        form->frm1_lblPCName->setCaption("pc-a");
        // The window's own connection is pointed at the test database before it opens; a second
        // connection can then act as another workstation.
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        form->frm1_stbStatus->Panels(5).setText("0");
        // the list holds an older copy of each order
        form->frm1_grd1_Liste->setRowCount(3);
        form->frm1_grd1_Liste->setCell(0, 1, BearbeitAuftrag("240101000001", "alt"));
        // Order 240101000099 has no row in the table, so loading it can only show this list copy.
        form->frm1_grd1_Liste->setCell(0, 2, BearbeitAuftrag("240101000099", "nur in der Liste"));
        // Drops whatever opening the window recorded, so that a test sees only the messages it
        // causes itself.
        svc.clear();
    }
    // The window goes before the base fixture is taken down, because it was built on top of the
    // services and the database set up there.
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // Loads the order in list row `zeile` by calling the handler directly, so no event loop or
    // list timer is involved. Row 0 is the title row, so orders start at 1.
    void Laden(int zeile) {
        form->frm1_grd1_Liste->setRow(zeile);
        form->frm1_btn2_Aktuell->Tag = 0;
        form->frm1_btn2_AktuellClick(form->frm1_btn2_Aktuell);
    }
    // The lock column as stored now, which may differ from the copy in the loaded record; empty
    // means that nobody holds the order.
    QString Sperre(const QString& nr) {
        return db->value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '" + nr + "'");
    }
    // Clicks the value of field `n` in the edit grid, types `wert` into the panel and applies it.
    void Eintragen(int n, const QString& wert) {
        // The grid row of a field depends on the field list in zFeldAuftrD, so it is looked up and
        // a negative result stops here. A failed ASSERT leaves only this helper; the calling test
        // runs on.
        const int zeile = DatenZeile(form->zFeldAuftrD, n, form->frm1_grd2_Auftrag->RowCount());
        ASSERT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        ASSERT_TRUE(form->frm1_tmrEingabe->Enabled());
        // Selecting the cell only starts this timer, and the input panel opens when it fires.
        // Firing it by hand spares the wait.
        form->frm1_tmrEingabe->Fire();
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
        form->frm1_cb2_Bereich->setText(wert);
        form->frm1_btn2_BereichOKClick(nullptr);
        EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());
    }

    // F11 and a key typed into the order text, as the user edits a text.
    void TextTippen(const QString& text) {
        // No edit is started here: the first key that reaches the editor has to do that, or be
        // refused.
        form->findComponent<vcl::TMenuItem>("frm1_MenuBearbeiten_ReiterEingabe")->Click();
        QTest::keyClicks(form->frm1_rtf3_Auftrag, text);
    }
    // The order text as stored, so typed text appears here only after a save.
    QString Text(const QString& nr) {
        return db->value("SELECT `20_Auftragstext` FROM auftraege WHERE `01_Auftragnummer` = '" + nr + "'");
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(Bearbeiten, LoadingShowsTheStoredRow) {
    Laden(1);
    const QString geladen = form->frm1_grdAuftrag->Cells(1, 0);
    EXPECT_EQ(FeldAus(geladen, feld::Betrifft), "PC 12");  // read again, not the list copy
    // Loading fills the displayed order, the original and the edit grid with the same record.
    // Later edits change only frm1_grd2_Auftrag, which is why the tests compare it with
    // frm1_grdAuftrag.
    for (const vcl::TStringGrid* g : {form->frm1_grd2_AuftragO, form->frm1_grd2_Auftrag})
        EXPECT_EQ(g->Cells(1, 0), geladen);
    EXPECT_EQ(form->frm1_lbl2_AuftragOrg->Caption(), geladen);
    EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), "240101000001");
    EXPECT_EQ(form->frm1_lbl3_Beschreibung->Caption(), " Betrifft: PC 12");
    EXPECT_EQ(form->frm1_rtf2_Auftrag->Lines(), QStringList({"Zeile 1", "Zeile 2"}));
    // the one-character escalation stays in the editor, the list copy loses it and is read
    EXPECT_EQ(FeldAus(geladen, feld::Eskalation), "x");
    const QString liste = form->frm1_grd1_Liste->Cells(0, 1);
    EXPECT_EQ(FeldAus(liste, feld::Eskalation), "");
    EXPECT_EQ(FeldAus(liste, feld::Leseflag), "0");

    // a row the database no longer has is shown from the list copy
    Laden(2);
    EXPECT_EQ(FeldAus(form->frm1_grdAuftrag->Cells(1, 0), feld::Betrifft), "nur in der Liste");
    // the title row loads nothing
    Laden(0);
    // The number of the order loaded before still stands, so the click on the title row neither
    // loaded nor cleared anything.
    EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), "240101000099");
}

TEST_F(Bearbeiten, EditEntryTakesTheLockOrStaysOut) {
    Laden(1);
    form->frm1_tabReiter->setActivePageIndex(1);
    Eintragen(feld::Betrifft, "PC 13");
    // This label is visible exactly while an order is being edited; the tests use it as the sign
    // of edit mode.
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "PC 13");
    EXPECT_EQ(FeldAus(form->frm1_grdAuftrag->Cells(1, 0), feld::Betrifft), "PC 12");  // displayed order unchanged
    // Only the end is compared, as other text comes before the name. Anna is the current user, and
    // pc-a is the caption given in SetUp.
    EXPECT_TRUE(Sperre("240101000001").endsWith(" > Anna  (PC: pc-a) - wird zur Zeit bearbeitet  "));

    // another workstation holds the second order: no edit mode, nothing changed
    auto zweite = db->newConnection();
    // The second connection plays the other workstation. Its query is kept, since it takes the
    // same lock again further down.
    ASSERT_TRUE(zweite->Open());
    const QString fremd = BearbeitungsSperreText("01.05.2024, 10:00:00  (Mi)", "Bernd", "pc-b");
    vcl::TSQLQuery q(zweite.get());
    q.setSQL("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(zweite.get(), fremd) +
             " WHERE `01_Auftragnummer` = '240101000002'");
    ASSERT_TRUE(q.ExecSQL());
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(Sperre("240101000001"), "");  // our lock released on cancel

    // loaded while free, taken meanwhile by the other workstation: the lock write is refused
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = '' WHERE `01_Auftragnummer` = '240101000002'"));
    form->frm1_grd1_Liste->setCell(0, 1, BearbeitAuftrag("240101000002", "Drucker"));
    Laden(1);
    // The lock must come after loading: the window's record still has an empty lock field, and
    // only the database knows of Bernd. The refusal therefore has to come from the attempt to
    // write the lock.
    ASSERT_TRUE(q.ExecSQL());
    svc.clear();
    // Hands over the changed record, "Drucker" replaced by "anders", as the input to begin the
    // edit with. After the refusal the edit grid must still say "Drucker".
    form->frm1_lbl2_AuftragAkt->setCaption(
        common::DateiPipe(common::kPipeErsetzen, feld::Betrifft, form->frm1_grd2_Auftrag->Cells(1, 0), "anders"));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "Drucker");
    EXPECT_EQ(Sperre("240101000002"), fremd);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit durch einen anderen"));

    // loaded with the other lock in it: the record is not locked again and not edited
    Laden(1);
    svc.clear();
    form->frm1_btn2_Eingabe->Tag = 3;
    form->frm1_btn2_EingabeClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(Sperre("240101000002"), fremd);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit durch einen anderen"));
}

TEST_F(Bearbeiten, UndoTwiceRestoresAndCancels) {
    Laden(1);
    form->frm1_tabReiter->setActivePageIndex(1);
    // The whole record is kept, so that the last undo is checked on every field and not just the
    // two changed ones.
    const QString vorher = form->frm1_grd2_Auftrag->Cells(1, 0);
    Eintragen(feld::Betrifft, "A");
    Eintragen(feld::Betrifft, "A");  // unchanged: no undo step
    Eintragen(feld::GemeldetDurch, "Herr B");
    // Three inputs give two steps, because the second "A" changed nothing.
    ASSERT_EQ(form->lzUndo.size(), 2);
    EXPECT_EQ(form->frm1_img2_Undo->Hint(), "Rückgängig: 2 Änderung(en)");

    // The latest change goes first: GemeldetDurch is empty again while Betrifft keeps "A", and the
    // edit stays open because one step is left.
    form->frm1_img2_UndoMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::GemeldetDurch), "");
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "A");
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());

    form->frm1_img2_UndoMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), vorher);
    EXPECT_TRUE(form->lzUndo.isEmpty());
    EXPECT_FALSE(form->frm1_img2_Undo->Visible());
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());  // the edit is cancelled
    EXPECT_EQ(Sperre("240101000001"), "");

    svc.clear();
    // With no step left, a further undo only shows a message.
    form->frm1_img2_UndoMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(svc.lastMessage(), "Keine Daten vorhanden!?\r\rFunktion nicht möglich.");
}

TEST_F(Bearbeiten, ARefusedEditLeavesNothingForTheNextOrder) {
    // A protection for good, unlike the edit lock of a workstation that is busy with the order.
    const QString schutz = DauerSchutzText("01.05.2024, 10:00:00  (Mi)", "Bernd", "pc-b");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = '" + schutz + "' WHERE `01_Auftragnummer` = '240101000001'"));
    form->frm1_grd1_Liste->setCell(0, 2, BearbeitAuftrag("240101000002", "Drucker"));
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `06_Zugeordnet` = 'Anna'"));
    form->oPflichtG = false;
    // Taken before any typing; the protected order's text is compared with it after the save of
    // the other order and again at the end.
    const QString textGeschuetzt = Text("240101000001");

    Laden(1);
    // Makes sure the button is enabled beforehand, otherwise the same check after the refusal
    // would prove nothing.
    ASSERT_TRUE(form->frm1_symNeu->isEnabled());
    TextTippen("x");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_symNeu->isEnabled()) << "a refusal leaves the window as it was";
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag ist dauerhaft geschützt")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("240101000001"));

    // the next order shown is the one edited, locked and saved
    Laden(2);
    svc.clear();
    TextTippen("neu");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    // The record in the edit grid must belong to the second order; one left over from the refused
    // attempt would send the lock and the save to the first.
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), "240101000002");
    EXPECT_TRUE(Sperre("240101000002").contains("Anna  (PC: pc-a)"));
    EXPECT_EQ(Sperre("240101000001"), schutz);
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(Text("240101000002").contains("neu"));
    EXPECT_EQ(Text("240101000001"), textGeschuetzt);
    EXPECT_EQ(Sperre("240101000001"), schutz);

    // back on the protected order: refused again, nothing locked
    form->frm1_grd1_Liste->setRowCount(3);
    // Puts the protected order into row 1 again, so that the next load does not depend on what the
    // save left in the list.
    form->frm1_grd1_Liste->setCell(0, 1, BearbeitAuftrag("240101000001", "alt"));
    Laden(1);
    svc.clear();
    TextTippen("y");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(svc.lastMessage().contains("240101000001")) << svc.lastMessage().toStdString();
    // The save released this lock, and the refused attempt on the other order did not bring it
    // back.
    EXPECT_EQ(Sperre("240101000002"), "");
    EXPECT_EQ(Text("240101000001"), textGeschuetzt);
}

TEST_F(Bearbeiten, AnInputLeftOnOneOrderDoesNotEditTheNext) {
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `06_Zugeordnet` = 'Anna'"));
    form->frm1_grd1_Liste->setCell(0, 2, BearbeitAuftrag("240101000002", "Drucker"));
    form->oPflichtG = false;
    const QString textErster = Text("240101000001");
    Laden(1);
    form->frm1_tabReiter->setActivePageIndex(1);
    // a field of the first order clicked, its selection closed unchanged
    bool can = true;
    // Opens the input for a field and closes it without a value. This alone must not begin an
    // edit, and nothing of it may be left when the next order is loaded.
    form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1,
                                      DatenZeile(form->zFeldAuftrD, feld::Betrifft, form->frm1_grd2_Auftrag->RowCount()), can);
    form->frm1_tmrEingabe->Fire();
    form->frm1_btn2_BereichCancelClick(nullptr);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());

    Laden(2);
    TextTippen("neu");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), "240101000002");
    // The first order was only clicked, so the typing must not have locked it; its text is checked
    // after the save for the same reason.
    EXPECT_EQ(Sperre("240101000001"), "");
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(Text("240101000002").contains("neu"));
    EXPECT_EQ(Text("240101000001"), textErster);
}

}  // namespace
