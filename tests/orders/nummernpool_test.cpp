// Order numbers from the clock and from the employees' number ranges; the
// shared counter file under concurrent draws.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "orders/orders/nummernpool.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/inifile.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// An employee record of 24 fields with the range in fields 23 and 24.
QString PoolMitarbeiter(const QString& name, const QString& von, const QString& bis) {
    QString r = "|Technik|" + name + "|";
    // The name fills field 2, so these twenty empty fields, 3 to 22, put the start of the range in
    // field 23 and its end in field 24.
    for (int f = 3; f <= 22; ++f) r += "|";
    return r + von + "|" + bis + "|";
}

// The expected pairs fit one order of steps: unusable text counts as 0, the smaller limit goes
// first, and only then does a start of 0 become 1. So " 7 " and "x9" give 7 and 0, swapped 0 and
// 7, in the end 1 and 7. Two zeros stay 0 and 0.
TEST(Nummernpool, RangeOfEmployeeRecord) {
    const struct {
        const char* von;
        const char* bis;
        qint32 erwVon, erwBis;
    } faelle[] = {
        {"71531", "71533", 71531, 71533}, {"500", "100", 100, 500},  // larger first: swapped
        {"0", "50", 1, 50},               {"", "50", 1, 50},         // open start is 1
        {"0", "0", 0, 0},                 {"", "", 0, 0},
        {"12345678901", "20", 1, 20},     {" 7 ", "x9", 1, 7},       // above 32 bits or no number: 0
        {"2147483647", "2147483647", 2147483647, 2147483647},
    };
    for (const auto& f : faelle) {
        const PoolBereich b = PoolBereichAus(PoolMitarbeiter("Meier", f.von, f.bis));
        EXPECT_EQ(b.von, f.erwVon) << f.von << ".." << f.bis;
        EXPECT_EQ(b.bis, f.erwBis) << f.von << ".." << f.bis;
    }
    // An empty record, which is what the lookup below returns for a name it does not know, must
    // read as having no range.
    EXPECT_FALSE(PoolBereichAus(QString()).vorhanden());
    // keys of plain names stay as they were; what a key line cannot hold becomes "_"
    const struct {
        const char* name;
        const char* schluessel;
    } schluessel[] = {
        {"Müller, Hans Peter", "Müller_Hans_Peter"}, {"Meier", "Meier"},     {" Meier, Karl ", "Meier_Karl"},
        {"Meier=Karl", "Meier_Karl"},                {"[Leitung] Ida", "_Leitung__Ida"},
        {";Ida", "_Ida"},                            {"Ida\tB\r", "Ida_B"},
    };
    for (const auto& k : schluessel) EXPECT_EQ(PoolSchluessel(QString::fromUtf8(k.name)), QString::fromUtf8(k.schluessel));
    // Padded to 15 digits, the same width as a clock number with milliseconds.
    EXPECT_EQ(PoolNummerText(1), "000000000000001");
}

// Draws numbers at a fixed time, 11.12.2026 14:05:09.123, with the counter file in a folder of its
// own. Only "Meier, Karl" has a record, so every other name is an employee without a range unless
// a test installs its own lookup.
class NummernpoolDatei : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        svc.setNow(QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9, 123)));
        // The lookup reads the member when it is called, so a test that assigns a new record to it
        // changes the range for the next draw.
        setMitarbeiterSuche([this](const QString& name) { return name == "Meier, Karl" ? meier : QString(); });
        vorgaben.nrPool = true;
        vorgaben.vorgabe = "|Meier, Karl|<unbekannt>|100%|Telefonanruf||||||||||";
        vorgaben.konfigPfad = ordner.path();
    }
    void TearDown() override {
        // The lookup installed in SetUp holds a pointer to this fixture and must not outlive it.
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        ServicesFixture::TearDown();
    }
    QString stand() const {
        // The default text tells a missing key from any stored number.
        return vcl::TIniFile(ordner.path() + kPoolDatei).ReadString(kPoolSektion, "Meier_Karl", "<fehlt>");
    }

    TempFolder ordner;
    QString meier = PoolMitarbeiter("Meier, Karl", "71531", "71533");
    NummerVorgaben vorgaben;
};

TEST_F(NummernpoolDatei, ClockNumbersWithoutPool) {
    vorgaben.nrPool = false;
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "261211140509123");
    // Without the long form the milliseconds 123 are dropped, leaving 12 digits.
    vorgaben.nrLang = false;
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "261211140509");
    EXPECT_EQ(AuftragNummerKopie(true), "261211140509123");
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(NummernpoolDatei, IssuesRangeThenFallsBackToClockWhenExhausted) {
    // No counter file exists yet, so the first draw gives the start of the range and the next two
    // count up to its end.
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "000000000071531");
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "000000000071532");
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "000000000071533");
    EXPECT_EQ(svc.count("MessageBox"), 0);

    EXPECT_EQ(AuftragNummerNeu(vorgaben), "261211140509123");
    EXPECT_EQ(svc.lastMessage(),
              "Ermittelte Auftragsnummer überschreitet Mitarbeiterpool!\r"
              "Es wird daher eine Nummer aus Datum und Uhrzeit ermittelt.\r\r"
              "Mitarbeiter \t: Meier, Karl\rNr.-Aktuell \t: 71533\rNr.-Pool von\t: 71531\rNr.-Pool bis\t: 71533\r");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Information");
    // The refused draw left the counter at the last number issued. Had it moved on, the widened
    // range below would skip 71534.
    EXPECT_EQ(stand(), "71533");

    // widening the range continues from the counter
    meier = PoolMitarbeiter("Meier, Karl", "71531", "80000");
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "000000000071534");
}

TEST_F(NummernpoolDatei, RaisedRangeStartTakesEffectAboveCounter) {
    ordner.write(kPoolDatei, "[Aktueller_Stand]\r\nMeier_Karl=20\r\n");
    meier = PoolMitarbeiter("Meier, Karl", "300", "400");
    // The stored 20 lies below the new start, so the draw gives 300 and not 21.
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "000000000000300");
    meier = PoolMitarbeiter("Meier, Karl", "", "50");
    EXPECT_EQ(AuftragNummerNeu(vorgaben), "261211140509123");  // counter 300 is above 50
    // A refused draw does not set the counter back into the smaller range either.
    EXPECT_EQ(stand(), "300");
}

TEST_F(NummernpoolDatei, EveryNameKeepsOneCounter) {
    // names an INI key line could not hold, each drawing twice beside a plain name
    const QStringList namen = {"Meier=Karl", "[Chef]", ";Ida", "Schulze, Eva"};
    vorgaben.konfigPfad = ordner.path();
    int i = 0;
    for (const QString& name : namen) {
        const QString bereich = QString::number(1000 * ++i);
        // The end is built by appending a digit, not by adding: "1000" gives the range 1000 to
        // 10009. The start is captured by value and serves whatever name is asked for.
        setMitarbeiterSuche([bereich](const QString& n) { return PoolMitarbeiter(n, bereich, bereich + "9"); });
        vorgaben.vorgabe = "|" + name + "|";
        // The second draw gives the start plus one, 1001 after 1000, only if the counter written
        // by the first is found again under the same key.
        for (int zug = 0; zug < 2; ++zug)
            EXPECT_EQ(AuftragNummerNeu(vorgaben), PoolNummerText(bereich.toInt() + zug)) << name.toStdString();
    }
    // The default 0 stands for a missing entry, as each range here starts at 1000 or above.
    for (const QString& name : namen)
        EXPECT_NE(PoolStandLesen(ordner.path() + kPoolDatei, PoolSchluessel(name), 0), 0) << name.toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(NummernpoolDatei, NoPoolForUnknownOrPlaceholderEmployee) {
    // The first is the placeholder for no employee, the second a name for which the lookup returns
    // an empty record.
    for (const char* vorgabe : {"|<unbekannt>|", "|Schulze|"}) {
        svc.clear();
        vorgaben.vorgabe = vorgabe;
        EXPECT_EQ(AuftragNummerNeu(vorgaben), "261211140509123");
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().startsWith("Für den Mitarbeiter >" + QString(vorgabe).remove('|') +
                                                 "< ist kein Nummernpool vorhanden.\r"));
    }
    // Without a range nothing is drawn, so the counter file must not even be created.
    EXPECT_FALSE(QFile::exists(ordner.path() + kPoolDatei));
}

TEST_F(NummernpoolDatei, UnwritableFileRaises) {
    // a folder in the file's place can be neither locked as a file nor replaced
    ASSERT_TRUE(QDir(ordner.path()).mkdir(kPoolDatei));
    // A counter that cannot be written is an error for the caller; unlike an exhausted range it
    // does not fall back to the clock.
    EXPECT_THROW(AuftragNummerNeu(vorgaben), std::runtime_error);
    EXPECT_TRUE(QFileInfo(ordner.path() + kPoolDatei).isDir());
}

// Workstations draw from one pool at the same moment, each through its own file handle.
TEST(NummernpoolParallel, EveryNumberIssuedOnce) {
    TempFolder ordner;
    const QString datei = ordner.path() + kPoolDatei;
    // Far wider than the 480 draws made below, so no thread can run out of numbers.
    const PoolBereich bereich{1, 1000000};
    constexpr int kFaeden = 8, kZuege = 60;
    std::mutex m;
    QSet<qint64> nummern;
    int fehler = 0;
    std::vector<std::thread> faeden;
    for (int t = 0; t < kFaeden; ++t) {
        faeden.emplace_back([&] {
            for (int i = 0; i < kZuege; ++i) {
                // The draw stays outside the mutex so that the threads really compete for the
                // file. The mutex guards only the set and the error count.
                const PoolZug z = PoolNummerZiehen(datei, "Pool_A", bereich);
                std::lock_guard<std::mutex> g(m);
                // A draw that issued nothing and a number seen before both count as errors.
                if (z.ergebnis == PoolZug::Vergeben && !nummern.contains(z.nummer))
                    nummern.insert(z.nummer);
                else
                    ++fehler;
            }
        });
    }
    // After the joins the results can be read without the mutex.
    for (auto& f : faeden) f.join();
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(nummern.size(), kFaeden * kZuege);
    // Counting starts at 1, so a counter of 480 after 480 different numbers means that none was
    // skipped.
    EXPECT_EQ(PoolStandLesen(datei, "Pool_A", 0), kFaeden * kZuege);
}

}  // namespace
