// The order window names who is logged in: "Benutzer: " + name + " (ID: " + n + ")"
// in its top row, set by the start-up's user-list load and by every log-in.
#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "tests/orders/benutzer_fixture.h"

namespace {

using namespace kortavel;
using common::BenutzerDatei;
using common::BenutzerRecord;

class BenutzerLabel : public tk::test::BenutzerFenster {
protected:
    void SetUp() override {
        BenutzerFenster::SetUp();
        const QString rechte(100, u'1');
        ASSERT_TRUE(BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini")
                        .Schreiben({BenutzerRecord("Admin", common::PasswortHash("3958"), rechte, ""),
                                    BenutzerRecord("Hans", common::PasswortHash("Geheim7"), rechte, ""),
                                    BenutzerRecord("Z &#321;ukasz & Co", common::PasswortHash("Geheim8"), rechte, "")}));
    }

};

TEST_F(BenutzerLabel, ShowsTheUserAfterTheListLoadAndAfterALogIn) {
    vcl::TLabel* label = haupt->frm1_lblBenutzer;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), "frm1_lblBenutzer");
    EXPECT_EQ(label->parentWidget(), haupt->frm1_panBenutzer);

    // the start-up's load finds the user restored from the settings
    haupt->zBenutzerAktuell = "|Hans|||";
    Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
    Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    EXPECT_EQ(label->Caption(), "Benutzer: Hans (ID: 2)");

    // a log-in as another user
    svc.onShowModal = [&](QWidget*) {
        Form4->frm4_edName->setText("Admin");
        Form4->frm4_edPasswort1->setText("3958");
        Form4->frm4_cmdOKClick(Form4->frm4_cmdOK);
        return int(vcl::idOK);
    };
    haupt->frm1_MenuZusatz_SchutzClick(nullptr);
    svc.onShowModal = nullptr;
    ASSERT_TRUE(Form4->oEnde);
    EXPECT_EQ(label->Caption(), "Benutzer: Admin (ID: 1)");

    haupt->show();
    EXPECT_TRUE(label->isVisible());
}

// The label shows the name as typed: its '&' marks no access key.
TEST_F(BenutzerLabel, ShowsEveryAmpersandOfTheName) {
    vcl::TLabel* label = haupt->frm1_lblBenutzer;
    haupt->zBenutzerAktuell = "|Z &#321;ukasz & Co|||";
    Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
    Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    EXPECT_EQ(label->Caption(), "Benutzer: Z &#321;ukasz & Co (ID: 3)");
    EXPECT_EQ(label->text(), "Benutzer: Z &#321;ukasz & Co (ID: 3)");
}

}  // namespace
