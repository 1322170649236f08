/*
 * Checks the functions that turn a numeric code and a text into a date stamp, a count of days or a
 * duration, against tables of code, input and expected output. The fixture sets a fixed clock and
 * collects message boxes, so results that depend on today have exact answers. Pruefe runs a table
 * through whichever function it is handed, which holds both functions to the same stamp rows. The
 * tests that use Pruefe also require that no message came up, while the tests of bad input read
 * the box.
 */
#include "common/zeitstempel.h"

#include "common/maincontext.h"
#include "tests/support/scripted_services.h"

#include <gtest/gtest.h>

using common::ZeitStempel;
using common::ZeitStempelEditor;

namespace {

struct Fall {
    int code;
    const char* text;
    const char* erwartet;
};

class ZeitStempelTest : public testing::Test {
protected:
    void SetUp() override {
        // Saturday, 7 March 2009, 14:05:09.123
        dienste.setNow(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9, 123)));
        vcl::setServices(&dienste);
        // Without a main context, no debug switch left over from another test can add messages
        // that the isEmpty checks would count.
        common::setMain(nullptr);
    }
    // The service object is a member of the fixture and dies with it, so the global pointer is
    // withdrawn first.
    void TearDown() override { vcl::setServices(nullptr); }

    // EXPECT_EQ does not stop the loop, so one run reports all wrong rows, and the trace names
    // code and text of the row that failed.
    static void Pruefe(QString (*funktion)(int, const QString&), const std::vector<Fall>& faelle) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << "code " << f.code << " text '" << f.text << "'");
            EXPECT_EQ(funktion(f.code, QString::fromUtf8(f.text)), QString::fromUtf8(f.erwartet));
        }
    }

    tk::test::ScriptedServices dienste;
};

// Stamp codes alike in both programs.
const std::vector<Fall> kStempel = {
    {0, "", "07.03.2009, 14:05:09  "},
    {1, "", "07.03.2009, 14:05:09  "},
    {1, "!!", "07.03.2009, 14:05:09"},
    {2, "", "07.03.2009  "},
    {3, "", "14:05:09  "},
    {3, "!!", "14:05:09"},
    {4, "", "07.03.2009, 14:05  "},
    {5, "", "2009-03-07  "},
    {6, "", "07.03.2009 14:05:09  "},
    {7, "", "2009-03-07 14-05-09  "},
    {8, "", "2009-03  "},
    {9, "", "2009-03-07 14-05-09-123  "},
    {10, "", "090307140509  "},
    {11, "", "090307140509123  "},
    {12, "", "07.03.2009, 14:05:09  (Sa)  "},
    {12, "!!", "07.03.2009, 14:05:09  (Sa)"},
    {1, "irgendwas", "07.03.2009, 14:05:09  "},  // any other option appends the blanks
    {13, "", "  "},
    {49, "", "  "},
    {-1, "", "  "},
    {99, "!!", ""},
    {50, "", "?"},
    {50, "05.03.2009, 10:00:00", "2"},
    {50, "06.03.2009", "1"},                     // yesterday counts 1 all day
    {50, "07.03.2009, 23:59:59", "0"},
    {50, "10.03.2009", "2"},                     // the future counts too
    {50, "01.01.2009 und weiterer Text", "65"},
    {50, "7.3.09", "0"},
    {50, "kein Datum", "0"},                     // unreadable counts as now
    {50, "!!", "0"},
};

// Code 50 fits a count of full 24-hour spans from the fixed moment: 10 March 00:00 lies two days
// and almost ten hours ahead and gives 2, not 3. From 1 January it is 31 + 28 + 6 = 65.
TEST_F(ZeitStempelTest, StampsAndDaySinceBothPrograms) {
    Pruefe(&ZeitStempel, kStempel);
    Pruefe(&ZeitStempelEditor, kStempel);
    EXPECT_TRUE(dienste.messages().isEmpty());
}

TEST_F(ZeitStempelTest, DaysOfAnOrder) {
    // Builds a record of 35 fields between bars. The list counts from 0, so begin and end of the
    // order stand in the third and tenth field.
    const auto auftrag = [](const char* beginn, const char* ende) {
        QStringList felder(35);
        felder[2] = QString::fromUtf8(beginn);
        felder[9] = QString::fromUtf8(ende);
        return u'|' + felder.join(u'|') + u'|';
    };
    EXPECT_EQ(ZeitStempel(51, auftrag("01.03.2009, 08:00:00", "04.03.2009, 16:00:00")), QStringLiteral("3"));
    // With no end given, the count runs to the fixed clock: 1 March 08:00 to 7 March 14:05 is 6
    // full days.
    EXPECT_EQ(ZeitStempel(51, auftrag("01.03.2009, 08:00:00", "")), QStringLiteral("6"));
    EXPECT_EQ(ZeitStempel(51, auftrag("01.03.2009, 08:00:00", "x")), QStringLiteral("6"));  // end taken as today
    // An end before the begin still counts upwards, and the blanks around both dates do no harm.
    EXPECT_EQ(ZeitStempel(51, auftrag(" 05.03.2009 ", "  01.03.2009")), QStringLiteral("4"));
    EXPECT_EQ(ZeitStempel(51, QString()), QStringLiteral("?"));
}

TEST_F(ZeitStempelTest, Durations) {
    // Code 61 gives minutes, and the comma is a decimal one: 1,15 hours are 1.15 * 60 = 69, not
    // 75. Days count 1440, so 1T 02:30 is 1440 + 150 = 1590. Code 65 turns minutes back into that
    // form, while 66 and 70 let the hours run past 24: 1590 becomes 26:30.
    Pruefe(&ZeitStempel, {
        {60, "1T 02:30", "|1|02|30|"},
        {60, "45", "45"},
        {61, "45 Minuten", "45"},
        {61, "90 minuten", "90"},
        {61, "2 Stunden", "120"},
        {61, "1.5 Stunden", "90"},
        {61, "1,5 stunden", "90"},
        {61, "1,15 Stunden", "69"},
        {61, "+2 Stunden", "120"},
        {61, "2 Tage", "2880"},
        {61, "1,5 Tage", "2160"},
        {61, "1T 02:30", "1590"},
        {61, "45minuten", "0"},
        {61, "", "0"},
        {61, "150 Minuten", "150"},   // three-digit counts are taken whole
        {61, "100 Stunden", "6000"},
        // the parts of a free text are added
        {61, "2 Stunden 30 Minuten", "150"},
        {61, "1 Stunde 15 Min", "75"},
        {61, "1 Tag, 2 Std. und 5 Minuten", "1565"},
        {61, "1,5 Stunden 10 Minuten", "100"},
        {61, "1T 02:30 + 15 Minuten", "1605"},
        {61, "ca. 2 Stunden", "120"},
        {65, "0", "0T 00:00"},
        {65, "", "0T 00:00"},
        {65, "abc", "0T 00:00"},
        {65, "59", "0T 00:59"},
        {65, "60", "0T 01:00"},
        {65, " 1440 ", "1T 00:00"},
        {65, "1590", "1T 02:30"},
        {65, "-90", "0T 00:00"},
        {66, "0", "0:00"},
        {66, "5", "0:05"},
        {66, "1590", "26:30"},
        {66, "6000", "100:00"},
        {70, "1T 02:30", "26:30"},
        {70, "02:30", "2:30"},
        {70, "0T 00:00", "0:00"},
        {70, "2T 1:5", "49:05"},
        {70, "2t 1:5", "0:05"},   // a small "t" alone is no day mark
        {71, "1T 02:30", "1590"},
        {71, "02:30", "150"},
        {71, "x", "0"},
    });
    EXPECT_TRUE(dienste.messages().isEmpty());
}

TEST_F(ZeitStempelTest, UnknownDurationFormatIsReported) {
    // The result alone cannot tell an unreadable text from an empty one, since both give 0; the
    // box makes the difference.
    EXPECT_EQ(ZeitStempel(61, QStringLiteral("drei")), QStringLiteral("0"));
    ASSERT_EQ(dienste.count(QStringLiteral("MessageBox")), 1);
    EXPECT_EQ(dienste.lastMessage(), QStringLiteral("Übergebenes Zeitformat unbekannt?\r\r=> drei"));
}

TEST_F(ZeitStempelTest, BadDecimalNumberFails) {
    EXPECT_EQ(ZeitStempel(61, QStringLiteral("1,2,3 Stunden")), QStringLiteral("ERROR"));
    // ASSERT_NE ends the test on a null pointer, before the lines below read through it.
    const auto* box = dienste.last(QStringLiteral("MessageBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, QStringLiteral("FunktionAllgemein: ZeitStempel"));
    EXPECT_TRUE(box->text.contains(QStringLiteral("1,2,3")));
}

// The editor's function knows the stamp codes and code 50 only.
TEST_F(ZeitStempelTest, EditorHasNoDurationCodes) {
    // These codes fall through as unknown stamps: two blanks, or nothing with "!!". The number
    // with two commas raises no error here because the text is never read as a duration.
    Pruefe(&ZeitStempelEditor, {
        {51, "|x|", "  "},
        {60, "1T 02:30", "  "},
        {61, "1,2,3 Stunden", "  "},
        {65, "60", "  "},
        {71, "02:30", "  "},
        {71, "!!", ""},
    });
    EXPECT_TRUE(dienste.messages().isEmpty());
}

TEST_F(ZeitStempelTest, DebugModeShowsIntermediateValues) {
    common::MainContext haupt(7);
    haupt.oDebug = true;
    common::setMain(&haupt);
    EXPECT_EQ(ZeitStempel(61, QStringLiteral("1,5 Stunden")), QStringLiteral("90"));
    EXPECT_EQ(ZeitStempel(71, QStringLiteral(" 02:30 ")), QStringLiteral("150"));
    // haupt lives on this test's stack, so the global pointer has to go before the test returns.
    common::setMain(nullptr);
    // The hours call leaves two messages, first the 90 minutes, then their split into 0T 01:30;
    // the third belongs to code 71 and shows the text already trimmed.
    EXPECT_EQ(dienste.messages(),
              QStringList({QStringLiteral("Übergabe Stunden z3: 1,5\r\rStunde dStd: 90"),
                           QStringLiteral("Übergabe z1: 1,5 stunden\rUmgewandelt in Format: 0T 01:30\r\r"
                                          "iTag: 0\riStd: 1\riMin: 30"),
                           QStringLiteral("Zeitangabe übergeben z1: 02:30\r\rZeitangabe gewandelt zTime: |0|02|30|")}));
}

}  // namespace
