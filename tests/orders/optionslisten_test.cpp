// The option lists of the main window's pages: showing the members, taking the
// user's ticks into them and what follows a tick at once.
#include <QScrollBar>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "platform/components.h"
#include "tests/orders/benutzer_fixture.h"

namespace {

using namespace kortavel;

class OptionslistenTest : public tk::test::BenutzerFenster {
protected:
    vcl::TCheckListBox* liste(const char* name) const {
        return haupt->findComponent<vcl::TCheckListBox>(QString::fromLatin1(name));
    }
    // As the user ticks item i: the state flips, then the list's handler runs in mode 0.
    static void ticken(vcl::TCheckListBox* l, int i) {
        l->setChecked(i, !l->Checked(i));
        l->setItemIndex(i);
        l->Tag = 0;
        l->OnClickCheck(l);
    }
    static void zeigen(vcl::TCheckListBox* l) {
        l->Tag = 99;
        l->OnClickCheck(l);
    }
};

TEST_F(OptionslistenTest, ListsShowTheMembersAndTakeTheTicks) {
    const struct {
        const char* liste;
        int item;
        bool TForm1::*member;
        const char* caption;
    } faelle[] = {
        {"frm1_chkDB_Opts", 1, &TForm1::oKeineTexte, "Ausführliche Infomeldungen unterdrücken"},
        {"frm1_clbOptionen", 2, &TForm1::oHoeheTxt, "Höhe Auftragstext anpassen"},
        {"frm1_clbOptSuche", 3, &TForm1::oZelleFarbe, "Suchergebnis in den Feldern gelb einfärben"},
        {"frm1_clb1_OptListe", 5, &TForm1::oFarbReduz, "Sonstige Farben reduzieren"},
        {"frm1_clb1_OptListe", 10, &TForm1::oListeLast, "Zuletzt bearbeiteten Auftrag anzeigen"},
        {"frm1_clb2_OptDaten", 9, &TForm1::oBold_A2, "Feld 'Auftrag' in Fettdruck"},
        {"frm1_clb3_OptText", 4, &TForm1::oLinkBenu, "Linkübersicht mit Benutzerstempel"},
        {"frm1_clb4_Optionen", 2, &TForm1::oGitterZugeordnet, "Rahmen (Gitter) einblenden"},
        {"frm1_clb5_Optionen", 10, &TForm1::oNoMeldung, "Keine Terminerinnerungen ausgeben"},
        {"frm1_clb6_OptText", 1, &TForm1::oWordWrapHistorie, "Zeile am Ende umbrechen"},
        {"frm1_clb8_Optionen", 3, &TForm1::oLogbuch, "Logbuch für jeden Vorgang führen"},
        {"frm1_clb9_OptText", 1, &TForm1::oWordWrapJournal, "Zeilen am Ende umbrechen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.liste) + " " + std::to_string(f.item));
        vcl::TCheckListBox* l = liste(f.liste);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->OnClickCheck);
        EXPECT_EQ(l->Item(0), "     Optionen:");
        EXPECT_EQ(l->Item(f.item), QString::fromUtf8(f.caption));
        for (bool wert : {true, false}) {
            // mode 99 shows the member and changes nothing
            haupt.get()->*f.member = wert;
            zeigen(l);
            EXPECT_TRUE(l->Header(0));
            EXPECT_EQ(l->Checked(f.item), wert);
            EXPECT_EQ(haupt.get()->*f.member, wert);
            EXPECT_EQ(l->Tag, 0);
            // a tick by the user sets it
            ticken(l, f.item);
            EXPECT_EQ(haupt.get()->*f.member, !wert);
        }
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST_F(OptionslistenTest, TheHintItemOfTheDataListIsNotKept) {
    vcl::TCheckListBox* l = liste("frm1_clb2_OptDaten");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Item(7), "Hinweistexte in hellgrün geben");
    haupt->oTerminF = true;
    haupt->oBold_B2 = true;
    zeigen(l);
    ticken(l, 7);
    EXPECT_TRUE(l->Checked(7));
    // its neighbours keep their members
    EXPECT_TRUE(haupt->oTerminF);
    EXPECT_TRUE(haupt->oBold_B2);
    // showing the members again leaves it where it is: it belongs to no member
    l->setChecked(7, false);
    zeigen(l);
    EXPECT_FALSE(l->Checked(7));
}

TEST_F(OptionslistenTest, WordWrapFollowsTheTextLists) {
    vcl::TCheckListBox* text = liste("frm1_clb3_OptText");
    haupt->oWordWrapAuftrag = true;
    zeigen(text);
    EXPECT_TRUE(haupt->frm1_rtf3_Auftrag->WordWrap());
    EXPECT_EQ(haupt->frm1_rtf3_Auftrag->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // unwrapped text gets both scroll bars
    ticken(text, 1);
    EXPECT_FALSE(haupt->oWordWrapAuftrag);
    EXPECT_FALSE(haupt->frm1_rtf3_Auftrag->WordWrap());
    EXPECT_NE(haupt->frm1_rtf3_Auftrag->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(haupt->frm1_rtf3_Auftrag->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    haupt->oWordWrapHistorie = false;
    zeigen(liste("frm1_clb6_OptText"));
    EXPECT_FALSE(haupt->frm1_mem6_Historie->WordWrap());
    haupt->oWordWrapJournal = false;
    zeigen(liste("frm1_clb9_OptText"));
    EXPECT_FALSE(haupt->frm1_rtf9_Journal->WordWrap());
    ticken(liste("frm1_clb9_OptText"), 1);
    EXPECT_TRUE(haupt->frm1_rtf9_Journal->WordWrap());
}

TEST_F(OptionslistenTest, ImagesOpenOneListAtATime) {
    auto* optListe = haupt->findComponent<vcl::TImage>("frm1_img1_Optionen");
    auto* suche = haupt->findComponent<vcl::TImage>("frm1_imgOptSuchen");
    ASSERT_NE(optListe, nullptr);
    ASSERT_NE(suche, nullptr);
    EXPECT_EQ(optListe->Hint(), "Einstellungen");
    EXPECT_EQ(suche->Hint(), "Suchoptionen");
    haupt->frm1_pan1_Filter->show();
    optListe->OnClick(optListe);
    EXPECT_TRUE(haupt->frm1_clb1_OptListe->Visible());
    EXPECT_FALSE(haupt->frm1_pan1_Filter->Visible());
    suche->OnClick(suche);
    EXPECT_TRUE(haupt->frm1_clbOptSuche->Visible());
    EXPECT_FALSE(haupt->frm1_clb1_OptListe->Visible());
    suche->OnClick(suche);
    EXPECT_FALSE(haupt->frm1_clbOptSuche->Visible());
    // every page's image toggles its own list
    for (const char* name : {"frm1_imgOptionen", "frm1_img2_Optionen", "frm1_img3_Optionen", "frm1_img4_Optionen",
                             "frm1_img5_Optionen", "frm1_img6_Optionen", "frm1_img8_Optionen",
                             "frm1_img9_Optionen"}) {
        SCOPED_TRACE(name);
        auto* img = haupt->findComponent<vcl::TImage>(QString::fromLatin1(name));
        ASSERT_NE(img, nullptr);
        ASSERT_TRUE(img->OnClick);
    }
    auto* text = haupt->findComponent<vcl::TImage>("frm1_img3_Optionen");
    text->OnClick(text);
    EXPECT_TRUE(haupt->frm1_pan3_OptText->Visible());
    text->OnClick(text);
    EXPECT_FALSE(haupt->frm1_pan3_OptText->Visible());
}

TEST_F(OptionslistenTest, ColourChoiceSetsTheTextColour) {
    haupt->frm1_cb3_Farben->setItemIndex(haupt->frm1_cb3_Farben->IndexOf("clMaroon"));
    haupt->frm1_cb3_Farben->OnChange(haupt->frm1_cb3_Farben);
    EXPECT_EQ(haupt->zAufTxtFarb, "clMaroon");
    const int i = haupt->frm1_cb3_Farben->IndexOf("clMaroon");
    EXPECT_EQ(haupt->frm1_cb3_Farben->itemData(i, Qt::ForegroundRole).value<QColor>(), vcl::toQColor(vcl::clMaroon));
}

// Which orders count for the appointments changes the list: the user is offered a new
// check at once; the other options of the list, or an empty list, ask nothing.
TEST_F(OptionslistenTest, AppointmentFilterOptionsOfferANewCheck) {
    vcl::TCheckListBox* l = liste("frm1_clb5_Optionen");
    haupt->oPruefen = false;
    const QString frage = "Es wird empfohlen, die aktuellen Termine neu zu prüfen.\r\rSoll dies jetzt ausgeführt werden?";
    const struct {
        int item;
        int zeilen;   // rows of the appointment grid before
        int antwort;  // 0: no question expected
        bool neu;     // the list was rebuilt
    } faelle[] = {
        {9, 3, 0, false},               // "Keine Soundmeldungen ausgeben"
        {6, 3, vcl::idNo, false},       // "Keine erledigten Aufträge einbinden"
        {7, 3, vcl::idYes, true},       // "Keine stornierten Aufträge einbinden"
        {8, 3, vcl::idYes, true},       // "Nur aus eingeblendeten Aufträgen"
        {6, 1, 0, false},               // only the title row
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        zeigen(l);
        svc.clear();
        vcl::TStringGrid* termine = haupt->frm1_grd5_Termine;
        termine->setRowCount(f.zeilen);
        termine->setCell(0, f.zeilen - 1, "|alt|");
        if (f.antwort) svc.answer(f.antwort);
        ticken(l, f.item);
        if (f.antwort) {
            ASSERT_EQ(svc.messages(), QStringList{frage});
            EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
        } else {
            EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        }
        // the order list is empty: a rebuilt list holds one empty row
        EXPECT_EQ(termine->Cells(0, termine->RowCount() - 1) == "|alt|", !f.neu);
    }
}

TEST_F(OptionslistenTest, UserStampOptionRewritesTheLinkOverviewAtOnce) {
    vcl::TCheckListBox* l = liste("frm1_clb3_OptText");
    auto* links = haupt->findComponent<vcl::TListBox>("frm1_lb3_Links");
    ASSERT_NE(links, nullptr);
    haupt->oLinkBenu = true;
    zeigen(l);
    const QString text = "Hallo <Anna 12.03.2020> siehe <web=http://x.de>";
    AuftragRTF(1, 0, text, haupt->frm1_rtf3_Auftrag);
    ASSERT_EQ(links->count(), 2);
    ticken(l, 4);
    EXPECT_FALSE(haupt->oLinkBenu);
    EXPECT_EQ(links->count(), 1);  // the user stamp left the overview
    EXPECT_EQ(haupt->frm1_rtf3_Auftrag->Text(), text);
    ticken(l, 4);
    EXPECT_EQ(links->count(), 2);
    // another option of the list leaves the text alone
    links->clear();
    ticken(l, 6);
    EXPECT_EQ(links->count(), 0);
}

}  // namespace
