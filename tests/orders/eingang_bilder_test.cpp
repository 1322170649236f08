// The page "Eingang" beyond poll and merge: incoming orders of a hidden status
// with "Auftragseingänge immer anzeigen", the debug calendar that sets the
// next poll's start, and the logbook picture.
#include <gtest/gtest.h>

#include <QCalendarWidget>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/reports/berichtfunktionen.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

QString EingangsbildAuftrag(const QString& nr, const QString& status) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[3] = status;
    f[6] = "Anna";
    return "|" + f.join('|') + "|";
}

class EingangBilder : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->oStatusZeigen.fill(true);
        form->oStatusZeigen[1] = false;  // "Erledigt" is hidden
        form->frm1_cbMitarbeiter->Add(kAlleMitarbeiter);
        form->frm1_cbMitarbeiter->setText(kAlleMitarbeiter);
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // List: 100 open (shown), 101 done (hidden); pool: 100 now done, 101 open again, 102 new and done.
    void Mischen(bool immerAnzeigen) {
        form->oListeNeue = immerAnzeigen;
        vcl::TStringGrid* liste = form->frm1_grd1_Liste;
        liste->setRowCount(3);
        liste->setCell(0, 1, EingangsbildAuftrag("100", "Offen"));
        liste->setCell(0, 2, EingangsbildAuftrag("101", "Erledigt"));
        liste->setRowHeight(1, liste->DefaultRowHeight());
        liste->setRowHeight(2, 0);
        form->frm1_lblAufShow->Tag = 1;
        vcl::TStringGrid* pool = form->frm1_grd8_Liste;
        pool->setRowCount(4);
        pool->setCell(0, 1, EingangsbildAuftrag("100", "Erledigt"));
        pool->setCell(0, 2, EingangsbildAuftrag("101", "Offen"));
        pool->setCell(0, 3, EingangsbildAuftrag("102", "Erledigt"));
        Eingang(*form).frm1_btn8_VerarbeitenClick(0);
    }
    QString Hoehen() const {
        QString h;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r) h += form->frm1_grd1_Liste->RowHeights(r) > 0 ? 'x' : '-';
        return h;
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(EingangBilder, IncomingOrdersOfAHiddenStatus) {
    // the status decides each merged row
    Mischen(false);
    EXPECT_EQ(Hoehen(), "-x-");
    EXPECT_EQ(form->frm1_lblAufShow->Tag, 1);
    // always shown: a new row is shown, a known row keeps its height until the status refresh
    Mischen(true);
    EXPECT_EQ(Hoehen(), "x-x");
    // the shown count follows the rows shown
    EXPECT_EQ(form->frm1_lblAufShow->Tag, 2);
    form->frm1_btnStatusAkt->Tag = 1;
    form->frm1_btnStatusAktClick(nullptr);
    EXPECT_EQ(Hoehen(), "-x-");
}

TEST_F(EingangBilder, CalendarSetsTheNextPollsStartAndLogbookOpensTheReport) {
    tk::test::TempFolder berichte;
    form->zBerichtePfad = berichte.path();
    svc.setNow(QDateTime(QDate(2026, 3, 14), QTime(11, 22, 33)));
    form->frm1_ed8_ZeitEnde->setText("10.03.2026 08:00:00");
    auto* bild = form->findComponent<vcl::TImage>("frm1_img8_Kalender");
    auto* panel = form->findComponent<vcl::TPanel>("frm1_pan8_Kalender");
    auto* kalender = form->findComponent<QCalendarWidget>("frm1_kal8_Kalender");
    ASSERT_TRUE(bild && panel && kalender);
    EXPECT_FALSE(bild->Visible());  // debug mode shows it
    bild->OnClick(bild);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(kalender->selectedDate(), QDate(2026, 3, 10));
    EXPECT_EQ(kalender->minimumDate(), QDate(2010, 1, 1));
    EXPECT_EQ(kalender->locale().language(), QLocale::German);  // month names
    kalender->setSelectedDate(QDate(2026, 3, 5));
    emit kalender->clicked(QDate(2026, 3, 5));
    EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(), "05.03.2026 11:22:33");
    EXPECT_FALSE(panel->Visible());

    auto* logbuch = form->findComponent<vcl::TImage>("frm1_img8_Logbuch");
    ASSERT_NE(logbuch, nullptr);
    form->oLogbuch = true;
    form->frm1_clb8_Optionen->Tag = 99;  // the list shows the members
    form->frm1_clb8_OptionenClickCheck(nullptr);
    EXPECT_TRUE(logbuch->Visible());
    ASSERT_TRUE(BerichtFunktionen(3, 4, "Frage DB ab"));
    svc.clear();
    logbuch->OnClick(logbuch);
    const auto* geoeffnet = svc.last("OpenDocument");
    ASSERT_NE(geoeffnet, nullptr);
    EXPECT_TRUE(geoeffnet->text.startsWith(berichte.path())) << geoeffnet->text.toStdString();
}

}  // namespace
