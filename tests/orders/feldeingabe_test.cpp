// The field entry panel's rules: keys by input mask, cleaning of the value,
// status-driven priority and added time efforts.
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "common/zeitstempel.h"
#include "orders/orders/feldeingabe.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

TEST(Feldeingabe, KeysByMask) {
    const QChar weg;
    const struct {
        int maske;
        QChar taste, ergebnis;
    } faelle[] = {
        {1, u'7', u'7'},   {1, u'-', u'-'},    {1, u'a', weg},     {1, u' ', u' '},     {1, QChar(8), QChar(8)},
        {2, u'a', u'a'},   {2, u'_', u'_'},    {2, u'5', weg},     {2, u'ä', weg},      {3, u'5', u'5'},
        {3, u'#', weg},    {4, u'a', u'A'},    {4, u'ö', u'Ö'},    {5, u'Q', u'q'},     {6, u'b', u'B'},
        {6, u'.', weg},    {7, u'B', u'b'},    {8, u'ä', u'ä'},    {8, u'ß', u'ß'},     {8, u'1', weg},
        {9, u'Ü', u'Ü'},   {9, u'1', u'1'},    {0, u'#', u'#'},    {10, u'#', u'#'},    {0, u'|', QChar(0xA6)},
        {0, u'\'', u'\''}, {2, u'|', weg},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.maske) + " " + QString(f.taste).toStdString());
        EXPECT_EQ(FeldTasteFiltern(f.maske, f.taste), f.ergebnis);
    }
    EXPECT_EQ(MaskeVonHinweis("10 Nur Auswahl (Keine Eingabe)"), 10);
    EXPECT_EQ(MaskeVonHinweis(EingabeMasken().at(4)), 4);
    EXPECT_EQ(MaskeVonHinweis(""), 0);
}

TEST(Feldeingabe, ValueCleaning) {
    // apostrophes and typed backslash texts stay as typed
    EXPECT_EQ(FeldWertBereinigen("a|b 'c'\\r\\nd" + QString(QChar(8))), "a" + QString(QChar(0xA6)) + "b 'c'\\r\\nd");
}

class FeldeingabeWerte : public tk::test::ServicesFixture {};

TEST_F(FeldeingabeWerte, StatusPriorityAndDurations) {
    QString r = "|";
    for (int f = 1; f <= feld::Anzahl; ++f) r += "|";
    r = common::DateiPipe(common::kPipeErsetzen, feld::Prio, r, "33%");
    r = common::DateiPipe(common::kPipeErsetzen, feld::Zeitaufwand, r, "0T 01:30");
    const auto lesen = [](const QString& rec, int n) { return common::DateiPipe(common::kPipeLesen, n, rec); };

    // "Erled" is tried case-sensitively first: "Teilerledigt" gives 75%
    const struct {
        const char* status;
        bool prio;
        const char* erwartet;
    } faelle[] = {{" Teilerledigt ", true, "75%"}, {"Erledigt", true, "0%"}, {"Wartet", true, "33%"},
                  {"Offen", false, "33%"},         {"Offen", true, "100%"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.status);
        const QString neu = FeldWertUebernehmen(r, feld::Status, f.status, f.prio);
        EXPECT_EQ(lesen(neu, feld::Prio), f.erwartet);
        EXPECT_EQ(lesen(neu, feld::Status), QString(f.status).trimmed());
    }

    // a status taken unchanged (the input the field advance opened, then F6) leaves the priority
    const QString inArbeit = common::DateiPipe(common::kPipeErsetzen, feld::Status, r, "In Arbeit");
    EXPECT_EQ(FeldWertUebernehmen(inArbeit, feld::Status, "In Arbeit", true), inArbeit);

    // "+" adds to the present effort, anything else replaces it
    const QString plus = FeldWertUebernehmen(r, feld::Zeitaufwand, "+ 0T 00:45", false);
    EXPECT_EQ(lesen(plus, feld::Zeitaufwand), common::ZeitStempel(65, "135"));
    // every part of a free-text increment counts
    for (const char* zusatz : {"+ 2 Stunden 30 Minuten", "2 Stunden + 30 Minuten", "+1 Stunde 15 Min +75 Minuten"})
        EXPECT_EQ(lesen(FeldWertUebernehmen(r, feld::Zeitaufwand, zusatz, false), feld::Zeitaufwand), "0T 04:00")
            << zusatz;
    EXPECT_EQ(lesen(FeldWertUebernehmen(r, feld::Zeitaufwand, "0T 00:10", false), feld::Zeitaufwand), "0T 00:10");
    // other fields take the value as typed, the rest of the record unchanged
    const QString neu = FeldWertUebernehmen(r, feld::Betrifft, "PC 12", true);
    EXPECT_EQ(common::DateiPipe(common::kPipeErsetzen, feld::Betrifft, neu, ""), r);
}

}  // namespace
