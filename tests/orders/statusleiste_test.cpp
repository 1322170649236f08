// Status bar panels and main tabs: the colour rules, the panel under the
// pointer, hover texts and clicks, and what a change of page takes over.
#include <QRegularExpression>
#include <QTest>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_statusleiste.h"
#include "platform/services.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

constexpr int kStatusFenster = vcl::clBtnFace;
constexpr int kLeiste = 0x123456;

TEST(StatusPanel, DrawingDecisions) {
    const QRect r(0, 0, 102, 20);  // area of panels 1-3: (1,1) to (100,18), 99 wide
    PanelUmfeld u{kStatusFenster, kLeiste, 200, 50, 108};
    struct Fall {
        int panel;
        QString text;
        int gesamt;
        QString erwartet;
        int hintergrund, schrift;
        bool gefuellt, zentriert;
        int anteil;  // width of the red part, -1 none
        bool rahmen;
    } faelle[] = {
        {0, "!Fehler", 0, " Fehler", vcl::clRed, vcl::clWhite, true, false, -1, false},
        {0, "Meldung", 0, " Meldung", kStatusFenster, vcl::clBlack, true, false, -1, false},
        {0, "*Gespeichert", 0, " Gespeichert", vcl::clLime, vcl::clBlack, true, false, -1, false},
        // two markers in a row both act, the later colours win
        {0, "!#Achtung", 0, " Achtung", vcl::clYellow, vcl::clBlack, true, false, -1, false},
        {2, "Aktuell: 50", 200, "Aktuell: 50", kStatusFenster, vcl::clWhite, false, true, 24, false},
        {2, "Aktuell: 0", 0, "Aktuell: 0", kStatusFenster, vcl::clWhite, false, true, -1, false},
        {4, "0", 0, "Neu: keine", kLeiste, vcl::clGray, true, true, -1, false},
        {4, "kein Wert", 0, "Neu: keine", kLeiste, vcl::clGray, true, true, -1, false},
        {4, " 3 ", 0, "Neu: 3", vcl::clGreen, vcl::clWhite, true, true, -1, true},
        {6, "Statusmeldungen", 0, " Statusmeldungen", kStatusFenster, vcl::clBlack, true, true, -1, false},
    };
    for (const Fall& f : faelle) {
        u.gesamt = f.gesamt;
        const PanelBild b = PanelZeichnen(f.panel, f.text, r, u);
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(b.text, f.erwartet);
        EXPECT_EQ(b.fuellen, f.gefuellt);
        if (f.gefuellt) {
            EXPECT_EQ(b.hintergrund, f.hintergrund);
        }
        EXPECT_EQ(b.schrift, f.schrift);
        EXPECT_EQ(b.zentriert, f.zentriert);
        EXPECT_EQ(b.anteil.isEmpty() ? -1 : b.anteil.width(), f.anteil);
        EXPECT_EQ(!b.rahmen.isEmpty(), f.rahmen);
        EXPECT_EQ(b.bild, -1);
    }
    // panels 1 to 3 fill their inner area; panel 2 from the left
    EXPECT_EQ(PanelZeichnen(3, "Clienten: 2", r, u).flaecheFarbe, vcl::clNavy);
    EXPECT_EQ(PanelZeichnen(1, "Aufträge: 9", r, u).flaeche, QRect(1, 1, 99, 17));
    u.gesamt = 200;
    EXPECT_EQ(PanelZeichnen(2, "", r, u).anteil, QRect(1, 1, 24, 17));
    // panel 5 is a picture only: the connect symbols from iSymbolConnect on
    const PanelBild db = PanelZeichnen(5, "1", QRect(0, 0, 21, 20), u);
    EXPECT_EQ(db.bild, 109);
    EXPECT_TRUE(db.text.isEmpty());
    EXPECT_EQ(PanelZeichnen(5, "x", QRect(0, 0, 21, 20), u).bild, 108);
}

TEST(StatusPanel, PanelUnderThePointer) {
    const QList<int> breiten{500, 102, 102, 102, 75, 21, 100};
    const struct {
        int x, panel;
    } faelle[] = {{10, 0}, {499, 0}, {501, 1}, {605, 2}, {890, 5}, {901, 5}, {903, 6}, {999, 6},
                  // an edge and anything right of the last panel count as the last panel
                  {500, 6}, {0, 6}, {5000, 6}};
    for (const auto& f : faelle) EXPECT_EQ(PanelUnter(breiten, f.x), f.panel) << f.x;
}

TEST(MainTabs, DrawingDecisions) {
    const int grau = vcl::RGB(238, 238, 238);
    struct Fall {
        int index;
        bool aktiv, frei, filter, eingang;
        int hintergrund, schrift;
    } faelle[] = {
        {0, true, true, false, false, vcl::clFuchsia, vcl::clWhite},
        {0, true, true, true, false, vcl::clRed, vcl::clWhite},
        {0, false, true, true, false, vcl::clRed, vcl::clBlack},
        {0, false, true, false, false, kStatusFenster, vcl::clBlack},
        {1, true, true, false, false, vcl::clBlue, vcl::clWhite},
        {2, true, true, false, false, vcl::clGreen, vcl::clLime},
        {2, false, true, false, false, kStatusFenster, vcl::clGray},
        {4, true, true, false, false, vcl::clAqua, vcl::clBlack},
        {6, false, true, false, true, vcl::clLime, vcl::clBlack},
        {6, false, true, false, false, kStatusFenster, vcl::clBlack},
        {7, true, true, false, false, vcl::clPurple, vcl::clWhite},
        // a disabled page is grey, unless it is the marked incoming tab
        {3, false, false, false, false, grau, vcl::clSilver},
        {1, true, false, false, false, grau, vcl::clSilver},
        {6, false, false, false, true, vcl::clLime, vcl::clBlack},
    };
    for (const Fall& f : faelle) {
        const ReiterBild b = ReiterZeichnen(f.index, f.aktiv, f.frei, f.filter, f.eingang, kStatusFenster);
        EXPECT_EQ(b.hintergrund, f.hintergrund) << f.index << " " << f.aktiv;
        EXPECT_EQ(b.schrift, f.schrift) << f.index << " " << f.aktiv;
    }
    EXPECT_FALSE(ListenFilterGesetzt("<kein Filter>"));
    EXPECT_FALSE(ListenFilterGesetzt(""));
    EXPECT_TRUE(ListenFilterGesetzt("Drucker"));
}

class StatusleisteTest : public ServicesFixture {
protected:
    TempFolder programm{true};
};

TEST_F(StatusleisteTest, TextPanelTakesWhatTheOthersLeave) {
    const QList<int> breiten{500, 102, 102, 102, 75, 21, 100};
    EXPECT_EQ(TextPanelBreite(990, breiten), 488);
    EXPECT_EQ(TextPanelBreite(1600, breiten), 1098);
    EXPECT_EQ(TextPanelBreite(400, breiten), 150);  // never squeezed to nothing

    // at the smallest window every panel keeps its width and the last one fits
    TForm1 form;
    form.show();
    form.resize(990, 700);
    vcl::ProcessMessages();
    vcl::TStatusBar* bar = form.frm1_stbStatus;
    ASSERT_GT(bar->width(), 600);
    int summe = 0;
    for (int i = 0; i < bar->PanelCount(); ++i) summe += bar->Panels(i).Width();
    EXPECT_EQ(summe, bar->width());
    EXPECT_EQ(bar->PanelRect(6).width(), MeldungsPanelBreite());
    EXPECT_EQ(bar->PanelRect(5).width(), 21);
}

TEST_F(StatusleisteTest, HoverTextChangesOnlyWhenAnotherPanelIsEntered) {
    TForm1 form;
    form.frm1_MenuZusatz_Clienten->Tag = 2;
    form.frm1_lblAufGes->Tag = 120;
    form.frm1_lblAufShow->Tag = 80;
    form.frm1_stbStatusMouseMove(nullptr, {}, 10, 5);
    EXPECT_EQ(form.frm1_stbStatus->Hint(), "Allgemeine Informationen");
    form.frm1_stbStatus->setHint("anders");
    form.frm1_stbStatusMouseMove(nullptr, {}, 300, 5);  // still panel 0
    EXPECT_EQ(form.frm1_stbStatus->Hint(), "anders");
    form.frm1_stbStatusMouseMove(nullptr, {}, 720, 5);
    EXPECT_EQ(form.frm1_stbStatus->Hint(), "Aktuell Online: 2");
    form.frm1_stbStatusMouseMove(nullptr, {}, 650, 5);
    EXPECT_EQ(form.frm1_stbStatus->Hint(), "Aktuell geladen: 120   In Liste: 80");
}

TEST_F(StatusleisteTest, ClicksAskFirstAndNoChangesNothing) {
    TForm1 form;
    form.frm1_grd1_Liste->setRowCount(4);
    svc.answer(vcl::idNo);
    form.frm1_stbStatusMouseDown(nullptr, Qt::LeftButton, {}, 550, 5);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie die Auftragsdaten komplett neu\raus der Datenbank einladen?");
    EXPECT_EQ(svc.last("MessageBox")->flags, vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2);
    EXPECT_EQ(form.frm1_grd1_Liste->RowCount(), 4);
    EXPECT_EQ(form.frm1_stbStatus->Hint(), svc.lastMessage());

    // panel 4 shows the incoming orders; the hint is emptied without a question
    form.frm1_stbStatusMouseDown(nullptr, Qt::LeftButton, {}, 850, 5);
    EXPECT_EQ(form.frm1_tabReiter->ActivePageIndex(), 6);
    EXPECT_TRUE(form.frm1_stbStatus->Hint().isEmpty());
    EXPECT_EQ(svc.count("MessageBox"), 1);
}

TEST_F(StatusleisteTest, PageChangeCarriesTheOrderTextBetweenAuftragAndDaten) {
    TForm1 form;
    QTabWidget* reiter = form.frm1_tabReiter;
    reiter->setCurrentIndex(2);  // as the user does: the change is reported
    form.frm1_rtf3_Auftrag->setText("Drucker im Flur defekt");
    reiter->setCurrentIndex(1);
    EXPECT_EQ(form.frm1_rtf2_Auftrag->Text(), "Drucker im Flur defekt");
    EXPECT_EQ(form.frm1_tabReiter->Tag, 2);

    form.frm1_rtf2_Auftrag->setText("Toner getauscht");
    reiter->setCurrentIndex(2);
    EXPECT_EQ(form.frm1_rtf3_Auftrag->Text(), "Toner getauscht");

    // from "Liste" to "Daten" nothing is copied
    reiter->setCurrentIndex(0);
    form.frm1_rtf3_Auftrag->setText("nicht kopieren");
    reiter->setCurrentIndex(1);
    EXPECT_EQ(form.frm1_rtf2_Auftrag->Text(), "Toner getauscht");

    // a disabled page cannot be entered: the previous one comes back
    form.frm1_tabHistorie->setEnabled(false);
    reiter->setCurrentIndex(5);
    EXPECT_EQ(form.frm1_tabReiter->ActivePageIndex(), 1);
}

// Every F-key a tab caption names is a real key: pressed in the window it shows
// that page, carrying the order text as a click on the tab does; while an order
// is edited the list and the appointments stay closed.
TEST_F(StatusleisteTest, TheKeysTheTabCaptionsNameSwitchPages) {
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTabWidget* reiter = form.frm1_tabReiter;
    auto druecken = [&](int f) {
        QTest::keyClick(form.frm1_grd1_Liste->isVisible() ? static_cast<QWidget*>(form.frm1_grd1_Liste) : &form,
                        Qt::Key(Qt::Key_F1 + f - 1));
    };

    const QRegularExpression fTaste(QStringLiteral("\\bF(\\d+)$"));
    int mitTaste = 0;
    for (int i = 0; i < reiter->count(); ++i) {
        const QRegularExpressionMatch m = fTaste.match(form.frm1_tabReiter->Pages(i)->Caption());
        if (!m.hasMatch()) continue;
        ++mitTaste;
        reiter->setCurrentIndex(5);
        druecken(m.captured(1).toInt());
        EXPECT_EQ(reiter->currentIndex(), i) << form.frm1_tabReiter->Pages(i)->Caption().toStdString();
    }
    EXPECT_EQ(mitTaste, 4);

    // by key from "Auftrag" to "Daten": the edited text comes along
    reiter->setCurrentIndex(2);
    form.frm1_rtf3_Auftrag->setText("Toner getauscht");
    druecken(10);
    EXPECT_EQ(form.frm1_rtf2_Auftrag->Text(), "Toner getauscht");

    // edit mode: F9 and F12 do nothing, F10 and F11 still switch
    form.frm1_btnMarkieren->Tag = 11;
    form.frm1_btnMarkierenClick(form.frm1_btnMarkieren);
    ASSERT_TRUE(form.frm1_lblEintragen->Visible());
    const struct {
        int taste, erwartet;
    } imBearbeiten[] = {{11, 2}, {9, 2}, {12, 2}, {10, 1}};
    for (const auto& t : imBearbeiten) {
        druecken(t.taste);
        EXPECT_EQ(reiter->currentIndex(), t.erwartet) << "F" << t.taste;
    }
}

}  // namespace
