#pragma once
// The order window on the test database, for the tests that save orders or
// maintain tables (the window without a connection: tests/orders/auftragsfenster.h).

#include <memory>

#include <QTest>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/prozess.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace tk::test {

// Connects the window's connection to the test database and marks it connected
// (status panel 5 "0"); false with a test failure when the connection fails.
bool AuftragsfensterVerbinden(kortavel::TForm1& form, TestDatabase& db);

// An empty order table and the window shown with its start timer off, every
// status shown, connected, backtick quoting, the user Anna and all employees
// in view. Empty with a test failure when the table or the connection fails.
std::unique_ptr<kortavel::TForm1> AuftragsfensterVerbunden(TestDatabase& db);

// The default entries of a new order in the tests that type orders.
inline const QString kVorgabe = QStringLiteral("|Anna|Bernd|80%|Telefonanruf|Netz|Haus 1||Drucker|");

// The window set for typing orders without questions: the default entries
// `vorgabe`, short numbers without the pool, no reporter required, no question
// before a save, reports and configuration in `ordner`.
inline void OhneRueckfragen(kortavel::TForm1& form, const QString& ordner, const QString& vorgabe = kVorgabe) {
    form.zVorgabe = vorgabe;
    form.oNrLang = form.oNrPool = false;
    form.oPflichtG = false;
    form.oMitAbfrag = false;
    form.zBerichtePfad = ordner;
    form.zKonfigPfad = ordner;
}

// A suite on the order schema whose tests work in the connected order window of
// workstation "pc-a". A suite's own SetUp calls this one first and goes on
// only when it is bereit() (neither skipped nor failed).
template <class Suite>
class VerbundenesAuftragsfenster : public OrderSchemaSuite<Suite> {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        this->svc.computerName = "pc-a";
        TK_REQUIRE_TEST_DB(this->db);
        form = AuftragsfensterVerbunden(*this->db);
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    static bool bereit() { return !testing::Test::IsSkipped() && !testing::Test::HasFatalFailure(); }
    // OhneRueckfragen above, on this suite's window.
    void OhneRueckfragen(const QString& ordner, const QString& vorgabe = kVorgabe) {
        tk::test::OhneRueckfragen(*form, ordner, vorgabe);
    }
    std::unique_ptr<kortavel::TForm1> form;
};

// The connected order window set for typing orders without questions
// (OhneRueckfragen, reports and configuration in a program folder of its own),
// the employee list from the program's own source as after its start, and no
// request recorded yet.
template <class Suite>
class EingabeAuftragsfenster : public VerbundenesAuftragsfenster<Suite> {
protected:
    void SetUp() override {
        VerbundenesAuftragsfenster<Suite>::SetUp();
        if (!this->bereit()) return;
        this->OhneRueckfragen(programm.path());
        kortavel::MitarbeiterQuellenInstallieren();
        this->svc.clear();
    }
    // A new order "Drucker" with the text "Alter Text", stored through the window; its number.
    QString neuerAuftrag() {
        auto& f = *this->form;
        f.frm1_MenuAuftrag_NeuClick(nullptr);
        f.frm1_grd2_Auftrag->setCell(1, 0, MitFeld(f.frm1_grd2_Auftrag->Cells(1, 0), kortavel::feld::Auftrag, "Drucker"));
        f.frm1_rtf2_Auftrag->setText("Alter Text");
        f.frm1_rtf3_Auftrag->setText("Alter Text");
        f.frm1_lblEintragenClick(nullptr);
        EXPECT_FALSE(f.frm1_lblEintragen->Visible());
        return common::FeldRoh(f.frm1_grd2_Auftrag->Cells(1, 0), kortavel::feld::Auftragnummer);
    }
    // `zeile` typed at the end of the order text on the page Auftrag (on a line of its
    // own with `eigeneZeile`) and stored with the label; false when the label to store
    // it did not show.
    bool zeileAnfuegen(const QString& zeile, bool eigeneZeile = true) {
        auto& f = *this->form;
        f.frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        QTest::keyClick(f.frm1_rtf3_Auftrag, Qt::Key_End, Qt::ControlModifier);
        if (eigeneZeile) QTest::keyClick(f.frm1_rtf3_Auftrag, Qt::Key_Return);
        QTest::keyClicks(f.frm1_rtf3_Auftrag, zeile);
        if (!f.frm1_lblEintragen->Visible()) return false;
        this->svc.clear();
        f.frm1_lblEintragenClick(nullptr);
        return true;
    }
    // Saved with F6's label: whether the edit was stored without a box.
    bool ohneBoxEintragen() {
        auto& f = *this->form;
        if (!f.frm1_lblEintragen->Visible()) return false;
        this->svc.clear();
        f.frm1_lblEintragenClick(nullptr);
        EXPECT_EQ(this->svc.count("MessageBox"), 0) << this->svc.lastMessage().toStdString();
        return !f.frm1_lblEintragen->Visible() && this->svc.count("MessageBox") == 0;
    }
    // A value as another program writes it, converted into the column's own characters.
    void setzen(const QString& spalte, const QString& wert) {
        ASSERT_TRUE(this->db->exec("UPDATE auftraege SET `" + spalte + "` = CONVERT(UNHEX('" +
                                   QString::fromLatin1(wert.toUtf8().toHex()) + "') USING utf8mb4)"));
    }
    // Whether this copy's own block of the presence file (computer pc-a) names the order as held.
    bool wirNennen(const QString& nummer) {
        const QString inhalt = QString::fromUtf8(programm.read(QStringLiteral("Client_pc-a.dat")));
        const qsizetype eigener = inhalt.indexOf("|Prozess         |" + vcl::ProcessTag());
        if (eigener < 0) return false;
        const QString zeile = inhalt.mid(eigener).section("\r\n", 1, 1);
        return zeile.startsWith("|Sperren") && zeile.split('|').contains(nummer);
    }
    TempFolder programm{true};
};

// Empties the sites and the selection texts, with the trigger some tests put on sites dropped.
bool StandorteLeeren(TestDatabase& db);

}  // namespace tk::test
