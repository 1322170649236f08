// Date-range quick picks: ISO weeks around New Year, leap February, January's
// last month; the pick writes only when the query builder asked for it.

#include "editor/app/datumswahl.h"
#include "editor/app/forms.h"

#include "tests/editor/editor_fixture.h"

#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

// Each row gives a reference day, a pick code and the first and last day expected, both inclusive.
// The day is passed in, so the clock plays no part. Code 99 yields the reference day itself, just
// as kHeute does.
TEST(EditorDatumswahl, RangesAroundNewYearLeapYearsAndMonthEnds) {
    struct Fall {
        const char* heute;
        int code;
        const char* von;
        const char* bis;
    } faelle[] = {
        {"2024-03-15", kMonatL, "2024-02-01", "2024-02-29"},
        {"2023-03-15", kMonatL, "2023-02-01", "2023-02-28"},
        {"2024-01-10", kMonatL, "2023-12-01", "2023-12-31"},
        {"2024-03-31", kMonat, "2024-03-01", "2024-03-31"},
        {"2024-01-01", kGestern, "2023-12-31", "2023-12-31"},
        {"2024-05-07", kHeute, "2024-05-07", "2024-05-07"},
        {"2024-05-07", 99, "2024-05-07", "2024-05-07"},
        {"2024-05-07", kJahr, "2024-01-01", "2024-12-31"},
        {"2024-05-07", kJahrL, "2023-01-01", "2023-12-31"},
        // 1 January 2021 (Friday) belongs to week 53 of 2020
        {"2021-01-01", kWoche, "2020-12-28", "2021-01-03"},
        {"2021-01-01", kWocheL, "2020-12-21", "2020-12-27"},
        // week 1 of 2021: the week before is week 53 of 2020, not week 52
        {"2021-01-05", kWocheL, "2020-12-28", "2021-01-03"},
        // 30 December 2024 (Monday) is in week 1 of 2025
        {"2024-12-30", kWoche, "2024-12-30", "2025-01-05"},
        {"2024-12-31", kWocheL, "2024-12-23", "2024-12-29"},
        {"2025-01-01", kWocheL, "2024-12-23", "2024-12-29"},
        {"2024-05-07", kWoche, "2024-05-06", "2024-05-12"},
    };
    for (const Fall& f : faelle) {
        const QDate heute = QDate::fromString(QString::fromLatin1(f.heute), Qt::ISODate);
        const DatumsBereich b = DatumsBereichFuer(f.code, heute);
        // Names the row in a failure message; the EXPECT checks let the remaining rows run on.
        SCOPED_TRACE(QString("%1 code %2").arg(f.heute).arg(f.code).toStdString());
        EXPECT_EQ(b.von.toString(Qt::ISODate), QString::fromLatin1(f.von));
        EXPECT_EQ(b.bis.toString(Qt::ISODate), QString::fromLatin1(f.bis));
    }
}

// Takes every day from 1 December 2019 to 31 January 2027 to its ISO week and back to that week's
// Monday. The span holds two years of 53 weeks, 2020 and 2026, with the turns into and out of
// both.
TEST(EditorDatumswahl, WeekArithmeticAgreesWithTheCalendar) {
    EXPECT_EQ(WochenImJahr(2020), 53);
    EXPECT_EQ(WochenImJahr(2021), 52);
    EXPECT_EQ(WochenImJahr(2026), 53);
    for (QDate d(2019, 12, 1); d < QDate(2027, 2, 1); d = d.addDays(1)) {
        // Receives the year the week belongs to, which can differ from the day's own: 2021-01-01
        // gives week 53 with jahr 2020. Passing d.year() on instead would ask for a week 53 that
        // 2021 does not have.
        int jahr = 0;
        const int woche = d.weekNumber(&jahr);
        // dayOfWeek() runs from 1 (Monday) to 7, so Friday 2021-01-01 goes back 1 - 5 = -4 days to
        // 2020-12-28. ASSERT ends the loop at the first wrong day instead of reporting thousands.
        ASSERT_EQ(MontagDerWoche(jahr, woche), d.addDays(1 - d.dayOfWeek())) << d.toString(Qt::ISODate).toStdString();
    }
}

class EditorDatumswahlMenu : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Once disabled, the timer cannot fire in the middle of a test.
        starten().frm1_tmrConnect->setEnabled(false);
        abfrage = std::make_unique<TForm7>();
    }
    void TearDown() override {
        // Goes before the base teardown, the reverse of the order in SetUp.
        abfrage.reset();
        EditorFixture::TearDown();
    }
    std::unique_ptr<TForm7> abfrage;
};

// A Tag of 7 on frm7_img1_AuswahlD marks the request: a pick then fills both date edits and sets
// the Tag back to 0.
TEST_F(EditorDatumswahlMenu, PickWritesTheQueryBuildersDatesOnlyWhenItAsked) {
    auto& f = *form;
    // Fixes the day the picks count from: last month becomes 1 to 29 February 2024, yesterday 14
    // March.
    svc.setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    ASSERT_EQ(f.frm1_popAuswahlDate->actions().size(), 10);
    // Texts that are no dates, so that any write by the pick shows.
    abfrage->frm7_ed1_Date1->setText("alt1");
    abfrage->frm7_ed1_Date2->setText("alt2");

    // opened by any other way: nothing written, both markers back at 0
    f.frm1_MenuAuswahlMonatL->OnClick(f.frm1_MenuAuswahlMonatL);
    EXPECT_EQ(abfrage->frm7_ed1_Date1->Text(), "alt1");
    EXPECT_EQ(f.frm1_MenuAuswahlGestern->Tag, 0);

    abfrage->frm7_img1_AuswahlD->Tag = 7;
    f.frm1_MenuAuswahlMonatL->OnClick(f.frm1_MenuAuswahlMonatL);
    EXPECT_EQ(abfrage->frm7_ed1_Date1->Text(), "2024-02-01");
    EXPECT_EQ(abfrage->frm7_ed1_Date2->Text(), "2024-02-29");
    EXPECT_EQ(abfrage->frm7_img1_AuswahlD->Tag, 0);
    EXPECT_EQ(f.frm1_MenuAuswahlGestern->Tag, 0);

    // The pick before has used up the request, so it must be set again.
    abfrage->frm7_img1_AuswahlD->Tag = 7;
    f.frm1_MenuAuswahlGestern->OnClick(f.frm1_MenuAuswahlGestern);
    EXPECT_EQ(abfrage->frm7_ed1_Date1->Text(), "2024-03-14");
}

// TimeA selects 08:00:00 and 16:00:00 where the lists offer them, otherwise the first and last
// entries; TimeG goes straight to the first and last.
TEST_F(EditorDatumswahlMenu, WorkingHoursFallBackToTheWholeDay) {
    auto& f = *form;
    vcl::TComboBox* von = abfrage->frm7_cb1_Time1;
    vcl::TComboBox* bis = abfrage->frm7_cb1_Time2;
    von->setItems({"00:00:00", "08:00:00", "12:00:00", "16:00:00", "23:59:59"});
    bis->setItems({"00:00:00", "08:00:00", "12:00:00", "16:00:00", "23:59:59"});
    f.frm1_menuAuswahlTimeA->OnClick(nullptr);
    EXPECT_EQ(von->Text(), "08:00:00");
    EXPECT_EQ(bis->Text(), "16:00:00");
    von->setItems({"00:00:00", "12:00:00", "23:59:59"});
    bis->setItems({"00:00:00", "12:00:00", "23:59:59"});
    f.frm1_menuAuswahlTimeA->OnClick(nullptr);
    EXPECT_EQ(von->Text(), "00:00:00");
    EXPECT_EQ(bis->Text(), "23:59:59");
    // Moves von off the first entry, where the fallback left it; otherwise the check for index 0
    // would pass even if the click did nothing.
    von->setItemIndex(1);
    f.frm1_menuAuswahlTimeG->OnClick(nullptr);
    EXPECT_EQ(von->ItemIndex(), 0);
    EXPECT_EQ(bis->ItemIndex(), 2);
}

}  // namespace
