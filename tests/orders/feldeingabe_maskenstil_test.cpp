// Colours of the field panel by input mask, as the input timer sets them.
#include <QPalette>
#include <gtest/gtest.h>

#include "orders/orders/auftragsrecord.h"
#include "orders/orders/feldeingabe_maskenstil.h"
#include "platform/components_graphics.h"
#include "tests/orders/auftragstext_fenster.h"

namespace {

using namespace kortavel;

// Runs the input timer's handler for several input masks and checks the colours and filter number
// it gives the field panel. Each case builds an empty order record, writes the mask into one
// field's entry, names that field in a label's Tag and calls the handler directly, without waiting
// for the timer. The list's base colour and the hint's two colours follow the mask, while the
// list's text stays red.
class MaskenStilFenster : public tk::test::AuftragsTextFenster {};

TEST_F(MaskenStilFenster, PanelColoursFollowTheFieldsMask) {
    form->frm1_stbStatus->Panels(5).setText("1");  // offline: the lists come from their cache files
    const struct {
        int feld;
        const char* maske;  // the field's entry in zFAuftrag
        int filter;
        int liste, hinweis, hinweisSchrift;
    } faelle[] = {
        {feld::Betrifft, "0", 0, 0xEEFFEE, 0xC0DCC0, vcl::clGreen},
        {feld::Betrifft, "11", 0, 0xEEFFEE, 0xC0DCC0, vcl::clGreen},  // unknown masks count as none
        {feld::Betrifft, "3", 3, 0xFEEEFE, 0xFEEEFE, vcl::clRed},
        {feld::Betrifft, "10", 10, 0xFEEEFE, 0xFEEEFE, vcl::clRed},
        {feld::Meldungsart, "0", 10, 0xFEEEFE, 0xFEEEFE, vcl::clRed},  // always selection only
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " mask " + f.maske);
        // One leading separator plus one per field gives a record of empty entries, so the mask
        // set next is its only content.
        form->zFAuftrag = "|" + QString("|").repeated(feld::Anzahl);
        form->zFAuftrag = S(form->zFAuftrag, f.feld, QString::fromLatin1(f.maske));
        form->frm1_lbl2_Index->Tag = f.feld;
        form->frm1_tmrEingabe->Tag = 1;
        form->frm1_tmrEingabeTimer(nullptr);
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(form->frm1_lbl2_Filter->Tag, f.filter);
        EXPECT_EQ(form->frm1_cb2_Bereich->palette().color(QPalette::Base), vcl::toQColor(f.liste));
        EXPECT_EQ(form->frm1_cb2_Bereich->palette().color(QPalette::Text), vcl::toQColor(vcl::clRed));
        EXPECT_EQ(form->frm1_lbl2_Hinweis->Color(), f.hinweis);
        EXPECT_EQ(form->frm1_lbl2_Hinweis->FontColor(), f.hinweisSchrift);
        // Ends this input before the next case starts its own.
        form->frm1_btn2_BereichCancelClick(nullptr);
    }
}

}  // namespace
