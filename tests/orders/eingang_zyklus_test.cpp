// The cycle boxes of the incoming and the appointment page show the cycle their
// pass runs at, also when a forced settings update at start sets one the box
// does not offer.
#include <memory>

#include "orders/app/hauptfenster.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;

class EingangZyklus : public tk::test::ServicesFixture {
protected:
    tk::test::TempFolder programm{true};
};

TEST_F(EingangZyklus, TheBoxShowsTheCycleThePassRunsAt) {
    auto form = tk::test::Auftragsfenster();
    form->OrdnerAbleiten(programm.path());
    // the first showing applies the laptop mode's cycle
    EXPECT_EQ(form->frm1_cb8_Zyklus->Text(), "30");
    EXPECT_EQ(form->frm1_tmrThreadE->Interval(), 30000);

    const struct {
        QByteArray datei;
        int e, t;
        const char *boxE, *boxT;
    } faelle[] = {
        // a cycle the boxes do not offer: no entry shown
        {"[Update]\r\nGridText=x\r\n", 5, 5, "", ""},
        {"[Update]\r\nZyklusE=300\r\nZyklusT=60\r\n", 300, 60, "300", "60"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.datei.toStdString());
        programm.write("Kunde/update_tk4.ini", c.datei);
        ASSERT_TRUE(form->EinstellungsUpdateAnwenden());
        EXPECT_EQ(form->iZyklusE, c.e);
        EXPECT_EQ(form->frm1_tmrThreadE->Interval(), c.e * 1000);
        EXPECT_EQ(form->frm1_cb8_Zyklus->Text(), c.boxE);
        EXPECT_EQ(form->frm1_tmrThreadT->Interval(), c.t * 1000);
        EXPECT_EQ(form->frm1_cb5_Zyklus->Text(), c.boxT);
    }
}

}  // namespace
