// Read marks of the order list and the last-orders panel.
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

TEST(Lesemarken, UnreadListKeepsEachNumberOnce) {
    const struct {
        const char* vorher;
        const char* nummer;
        bool ungelesen;
        const char* nachher;
    } faelle[] = {
        {"|", "4711", true, "|4711|"},
        {"|4711|", "4711", true, "|4711|"},            // twice unread: one entry
        {"|4711|0815|4711|", "4711", false, "|0815|"},  // read removes every occurrence
        {"|14711|", "4711", false, "|14711|"},          // a number, not a piece of one
        {"", "4711", true, "|4711|"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(UngelesenMarkieren(f.vorher, f.nummer, f.ungelesen), QString::fromUtf8(f.nachher)) << f.vorher;
}

class ListenBefehle : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            QString rec = "|" + QString::number(100 + r) + "|Titel|";
            for (int k = 3; k <= feld::Anzahl; ++k) rec += "|";
            g->setCell(0, r, rec);
            g->setRowHeight(r, g->DefaultRowHeight());
        }
    }
    QString marken() const {
        QString s;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            s += common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Leseflag);
        return s;
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(ListenBefehle, MarksOneAndAllVisibleRows) {
    form->frm1_grd1_Liste->setRow(2);
    frm1_MenuAuftragAktUngelesenClick(*form);
    EXPECT_EQ(form->zUngelesen, "|102|");
    EXPECT_EQ(marken(), "1");  // rows 1 and 3 still empty
    frm1_MenuAuftragAktGelesenClick(*form);
    EXPECT_EQ(form->zUngelesen, "|");
    EXPECT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 2), feld::Leseflag), "0");

    // all visible rows unread; the hidden row keeps its mark and the list of numbers is reset
    form->frm1_grd1_Liste->setRowHeight(3, 0);
    form->zUngelesen = "|103|";
    svc.answer(vcl::idYes);
    frm1_MenuAuftragAlleUngelesenClick(*form);
    EXPECT_EQ(svc.messages().first(), "Wollen Sie alle sichtbaren Aufträge (2) als ungelesen markieren?");
    EXPECT_EQ(marken(), "11");
    EXPECT_EQ(form->zUngelesen, "|");
    svc.answer(vcl::idNo);
    frm1_MenuAuftragAlleGelesenClick(*form);
    EXPECT_EQ(marken(), "11");
}

TEST_F(ListenBefehle, LastOrdersFindAndTemplateNeedALoadedOrder) {
    form->frm1_lbLastAuf->setItems({"102   07.03.2009, 14:05:09  (Sa)   Titel", "999   06.03.2009   Weg"});
    auto* last = form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_Last");
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(form->frm1_panLastAuf->Visible());
    last->Tag = 0;
    frm1_MenuAuftrag_LastClick(*form);
    EXPECT_TRUE(form->frm1_panLastAuf->Visible());

    // nothing selected
    last->Tag = 1;
    frm1_MenuAuftrag_LastClick(*form);
    EXPECT_EQ(svc.lastMessage(), "Bitte markieren Sie erst in der Liste einen Eintrag.");

    // found: the row becomes the current one and the panel hides itself
    form->frm1_lbLastAuf->setItemIndex(0);
    last->Tag = 1;
    frm1_MenuAuftrag_LastClick(*form);
    EXPECT_EQ(form->frm1_grd1_Liste->Row(), 2);
    EXPECT_FALSE(form->frm1_panLastAuf->Visible());

    // an order the list did not load: told, no template filled
    form->frm1_lbLastAuf->setItemIndex(1);
    svc.clear();
    frm1_imgLastVorlClick(*form);
    EXPECT_EQ(svc.lastMessage(), "Auftrag >999< konnte nicht gefunden werden.");
}

}  // namespace
