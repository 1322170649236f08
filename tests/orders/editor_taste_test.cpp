// The save key of the order editor: F6 keeps working for as long as the order
// is edited, also after a save the user stopped (no database needed: laptop
// mode without lock checks, and the save stops before writing).
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/form1.h"
#include "tests/orders/auftragsfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "platform/services.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

QString S(const QString& record, int n, const QString& wert) {
    return common::DateiPipe(common::kPipeErsetzen, n, record, wert);
}

const QString kZeitFrage = QStringLiteral("Bitte geben Sie noch einen (zusätzlichen) Zeitaufwand für den");

class EditorTaste : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->oLaptopMode = form->oNoSchutz = true;
        form->oAutomZeit = true;
        form->oMitAbfrag = false;
        form->oPflichtG = false;
        QString r = "|" + QString("|").repeated(feld::Anzahl);
        r = S(r, feld::Auftragnummer, "240101000001");
        r = S(r, feld::Auftrag, "Drucker");
        r = S(r, feld::Status, "Offen");
        r = S(r, feld::Annahme, "Anna");
        r = S(r, feld::Zugeordnet, "Anna");
        r = S(r, feld::Betrifft, "PC 12");
        form->frm1_grdAuftrag->setCell(1, 0, r);
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    vcl::TMenuItem* eintragen() {
        return form->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuBearbeiten_Eintragen"));
    }
    // F6 as the key reaches it: the item's action, which does nothing while disabled.
    void f6() {
        ASSERT_TRUE(eintragen());
        EXPECT_EQ(eintragen()->shortcut(), QKeySequence(Qt::Key_F6));
        eintragen()->trigger();
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(EditorTaste, F6StillSavesAfterAStoppedSave) {
    // "Erledigt" by its button: edit mode, the field panel opens on the time effort
    form->frm1_img1_ErledigtClick(nullptr);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();

    // the time question answered "Nein": the Daten page, still in edit mode
    svc.answer(vcl::idNo);
    f6();
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith(kZeitFrage));
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());

    // the key still reaches the save
    EXPECT_TRUE(eintragen()->isEnabled());
    svc.clear();
    svc.answer(vcl::idNo);
    f6();
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith(kZeitFrage));
}

}  // namespace
