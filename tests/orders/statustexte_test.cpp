// Status matching and colours, and the field numbers of the order record
// against its column names.
#include <QString>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"

namespace {

using kortavel::StatusTexte;

// One text with the result expected from each of the three modes that look only at the text; the
// code argument stays 0 for them.
struct StatusFall {
    const char* text;
    int position;    // mode 1
    // 0 when no key matches.
    int hinter;      // mode 2
    // 0 is a real result here, as for "Erledigt", so a text without a match gives -1 instead.
    int schrift;     // mode 3
};

TEST(StatusTexte, MatchesFirstContainedKeyCaseSensitive) {
    const StatusFall faelle[] = {
        {"Erledigt", 0, 65280, 0},
        {"In Arbeit", 1, 32768, 16777215},
        {"Offen", 2, 255, 16777215},
        {"Storniert", 3, 12632256, 0},
        {"Teilerledigt", 4, 65535, 0},  // lower-case "e": not "Erledigt"
        {"Wartet", 5, 16711935, 16777215},
        {"Weitergeleitet", 6, 16776960, 0},
        {"Gesperrt", 7, 32896, 16777215},
        {"erledigt", -1, 0, -1},
        {"", -1, 0, -1},
        {"Kopfzeile", -1, 0, -1},
        {"  In Arbeitsvorbereitung ", 1, 32768, 16777215},  // containment, not equality
        {"Offen, dann Erledigt", 0, 65280, 0},             // earlier key in the list wins
        {"Gesperrt / Wartet", 5, 16711935, 16777215},
    };
    for (const auto& f : faelle) {
        // Names the failing text, since the three checks below are the same for every row.
        SCOPED_TRACE(f.text);
        const QString t = QString::fromUtf8(f.text);
        EXPECT_EQ(StatusTexte(1, 0, t), f.position);
        EXPECT_EQ(StatusTexte(2, 0, t), f.hinter);
        EXPECT_EQ(StatusTexte(3, 0, t), f.schrift);
    }
}

TEST(StatusTexte, ColourByCodeAndUnknownModes) {
    // Indexed by code, which is the mode 1 position plus one: "Offen" has position 2, so its 255
    // stands at index 3. Codes 0 and 9 lie outside the eight statuses and give 0.
    const int farben[] = {0, 65280, 32768, 255, 12632256, 65535, 16711935, 16776960, 32896, 0};
    // The text stays "Offen" throughout, so a mode 4 that looked at it would give 255 for every
    // code.
    for (int code = 0; code <= 9; ++code) EXPECT_EQ(StatusTexte(4, code, "Offen"), farben[code]) << code;
    EXPECT_EQ(StatusTexte(4, -1, ""), 0);
    EXPECT_EQ(StatusTexte(0, 1, "Offen"), -1);
    EXPECT_EQ(StatusTexte(5, 1, "Offen"), -1);
}

TEST(StatusTexte, ListIndexIsTheCodeOfMode1) {
    const QStringList liste = kortavel::StatusListe();
    ASSERT_EQ(liste.size(), 9);
    // Entry 3 has to match at position 2. Entry 0 is no status and is left out.
    for (int code = 1; code <= 8; ++code) EXPECT_EQ(StatusTexte(1, 0, liste[code]) + 1, code) << code;
}

TEST(Auftragsrecord, FieldNumbersMatchColumnNames) {
    namespace f = kortavel::feld;
    const std::pair<int, const char*> spalten[] = {
        {f::Auftragnummer, "01_Auftragnummer"}, {f::Status, "04_Status"},     {f::Annahme, "07_Annahme"},
        {f::Raeumlichkeiten, "18_Räumlichkeiten"}, {f::Auftragstext, "20_Auftragstext"},
        {f::MitarbeiterNo, "28_Mitarbeiter_No"}, {f::Historie, "29_Historie"}, {f::Leseflag, "30_Leseflag"},
        {f::DateAenderung, "31_DateAenderung"},  {f::TimeErzeugt, "34_TimeErzeugt"}, {f::Schutz, "35_SCHUTZ"},
    };
    for (const auto& [nr, name] : spalten) EXPECT_EQ(common::DateiPipe(1, nr, f::SpaltenNamen), QString::fromUtf8(name));
    // Each name carries its own number, padded to two digits ("04_" for 4), so a column inserted
    // or dropped shifts the rest and fails here.
    for (int nr = 1; nr <= f::Anzahl; ++nr)
        EXPECT_TRUE(common::DateiPipe(1, nr, f::SpaltenNamen).startsWith(QString("%1_").arg(nr, 2, 10, QChar('0'))))
            << nr;
    // The loop would also pass with a count that is too small; the empty field after the last one
    // rules that out.
    EXPECT_EQ(common::DateiPipe(1, f::Anzahl + 1, f::SpaltenNamen), "");
}

}  // namespace
