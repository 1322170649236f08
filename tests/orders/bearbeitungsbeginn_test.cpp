// How an edit of a stored order begins from the keyboard: it works on the order
// shown from start to end, the typed text lands where the caret stands whichever
// page it went through, and a refusal is said once for keys typed in one go.
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/components_graphics.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class Bearbeitungsbeginn : public tk::test::EingabeAuftragsfenster<Bearbeitungsbeginn> {
public:
    static constexpr const char* kDatenbank = "bearbeitungsbeginn";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->oLinkAuto = true;
        form->oTxtLink = false;
    }
    // A new order stored with F5, its title and text, F6; its number.
    QString neuSpeichern(const QString& titel, const QString& text) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
        form->frm1_rtf2_Auftrag->setText(text);
        form->frm1_rtf3_Auftrag->setText(text);
        form->frm1_lblEintragenClick(nullptr);
        svc.setNow(svc.defaultNow().addSecs(++runde_));  // the next order gets a number of its own
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    // The list row of an order.
    int listenZeile(const QString& nummer) const {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummer) return r;
        return -1;
    }
    // The row picked in the list; its order comes onto the pages when the change timer fires.
    void zeileWaehlen(const QString& nummer) {
        const int r = listenZeile(nummer);
        ASSERT_GE(r, 1);
        form->frm1_grd1_Liste->setRow(r);
        bool can = true;
        form->frm1_grd1_ListeSelectCell(form->frm1_grd1_Liste, 0, r, can);
        ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    }
    // The order shown from the list, as after a click on its row.
    void laden(const QString& nummer) {
        form->frm1_tabReiter->setActivePageIndex(0);
        zeileWaehlen(nummer);
        form->frm1_tmrWechsel->Fire();
        ASSERT_EQ(common::FeldRoh(form->frm1_grdAuftrag->Cells(1, 0), feld::Auftragnummer), nummer);
    }
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    QString stempel() { return "<Anna - " + svc.Now().toString("dd.MM.yyyy, hh:mm:ss") + "  (Sa)>"; }

    int runde_ = 0;
};

// The list's change timer comes due while the first key opens the order shown
// (the window runs for the hourglass and the lock): the edit still takes, locks
// and edits that order, the row picked waits, and Esc leaves no lock behind.
TEST_F(Bearbeitungsbeginn, TheRowTimerDueAsTheEditBeginsLeavesTheEditItsOrder) {
    const QString a = neuSpeichern("Drucker", "Text A");
    const QString b = neuSpeichern("Netz", "Text B");
    laden(a);
    zeileWaehlen(b);
    bool gefeuert = false;
    svc.onProcessMessages = [&] {
        if (gefeuert || !form->frm1_tmrWechsel->Enabled()) return;
        gefeuert = true;
        form->frm1_tmrWechsel->Fire();
    };
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "x");
    svc.onProcessMessages = nullptr;
    ASSERT_TRUE(gefeuert);

    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    EXPECT_EQ(common::FeldRoh(form->frm1_lbl2_AuftragAkt->Caption(), feld::Auftragnummer), a);
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), a);
    EXPECT_TRUE(form->frm1_rtf3_Auftrag->Text().startsWith("Text A")) << form->frm1_rtf3_Auftrag->Text().toStdString();
    EXPECT_FALSE(spalte(a, "35_SCHUTZ").isEmpty());
    EXPECT_EQ(spalte(b, "35_SCHUTZ"), "");
    // the picked row still waits, and does not replace the order being edited
    EXPECT_TRUE(form->frm1_tmrWechsel->Enabled());
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), a);

    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
              (QStringList{"|" + a + "||", "|" + b + "||"}));
}

// On the page "Auftrag" (F11) the stamp and the text go after the stored text,
// as when the order was only shown; also when the text came there through the
// page "Daten" (F10), which the text travels through with its caret, and in a
// new order, which opens there.
TEST_F(Bearbeitungsbeginn, TypedTextContinuesTheOrderTextAfterEveryWayToTheTextPage) {
    const QString a = neuSpeichern("Drucker", "Zeile 1\r\nZeile 2");
    const struct {
        const char* weg;
        std::function<void()> hin;
    } wege[] = {
        {"F11 only", [] {}},
        {"F10, then F11", [&] { form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr); }},
        {"a list row double-clicked, then F11",
         [&] {
             form->frm1_tabReiter->setActivePageIndex(0);
             // the pointer over the order's row, as before a double click
             const QPoint stelle = form->frm1_grd1_Liste->CellRect(1, listenZeile(a)).center();
             form->frm1_grd1_ListeMouseMove(form->frm1_grd1_Liste, {}, stelle.x(), stelle.y());
             form->frm1_grd1_ListeDblClick(form->frm1_grd1_Liste);
             ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
         }},
        {"F6 answered No on the time question, then F11",
         [&] {
             form->oAutomZeit = true;
             const QString erledigt = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Status, "Erledigt");
             form->frm1_lbl2_AuftragAkt->setCaption(erledigt);
             form->frm1_btn2_Eingabe->Tag = 0;
             form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
             ASSERT_TRUE(form->frm1_lblEintragen->Visible());
             form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
             svc.answer(vcl::idNo);
             form->frm1_lblEintragenClick(nullptr);
             ASSERT_EQ(svc.last("MessageBox")->caption, "Zeitaufwand");
             ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
             form->frm1_rtf3_Auftrag->Tag = 0;  // no key was typed yet in this edit
         }},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        laden(a);
        form->oAutomZeit = false;
        w.hin();
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        QTest::keyClicks(form->frm1_rtf3_Auftrag, "neu");
        EXPECT_EQ(form->frm1_rtf3_Auftrag->toPlainText().toStdString(),
                  ("Zeile 1\nZeile 2\n" + stempel() + "\nneu").toStdString());
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    }

    // a new order opens on the page "Daten" with its opening text; F11 and the keys continue it
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    const QString eroeffnet = form->frm1_rtf3_Auftrag->toPlainText();
    ASSERT_FALSE(eroeffnet.isEmpty());
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "neu");
    const QString text = form->frm1_rtf3_Auftrag->toPlainText();
    EXPECT_TRUE(text.startsWith(eroeffnet) && text.endsWith("neu")) << text.toStdString();
}

// Keys typed in one go into a protected order are refused with one box; a new
// attempt after a pause is told again.
TEST_F(Bearbeitungsbeginn, KeysTypedIntoAProtectedOrderAreRefusedOnce) {
    const QString a = neuSpeichern("Drucker", "Text A");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " +
                         vcl::SqlValue(form->lzBank, BearbeitungsSperreText("07.03.2009, 14:05:09  (Sa)", "Bernd", "pc-b"))));
    laden(a);
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    svc.clear();
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "Hallo");
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_rtf3_Auftrag->toPlainText(), "Text A");

    svc.setNow(svc.Now().addSecs(5));
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "x");
    EXPECT_EQ(svc.count("MessageBox"), 2);
}

}  // namespace
