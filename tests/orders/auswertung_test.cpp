// The evaluation scan, its files and the date presets.
#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "orders/reports/gemeinsam.h"
#include "platform/components.h"
#include "platform/textfile.h"
#include "platform/codec.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/kleiner_datentraeger.h"
#include "tests/support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <stdexcept>

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

// One row of the order list as the scan sees it. The flag defaults to shown, so most tests give
// only the record text and leave out the second member.
struct Zeile {
    QString record;
    bool sichtbar = true;
};

// Runs the scan over a plain list as if it were a grid. Row 0 of a grid holds the titles, so the
// row count is one more than the list and row r reads element r - 1: three records give a count of
// 4 and rows 1 to 3. A wrong offset here would read outside the vector.
AuswertungsErgebnis Laufen(const AuswertungsVorgaben& v, const std::vector<Zeile>& zeilen) {
    return AuswertungLaufen(
        v, int(zeilen.size()) + 1, [&](int r) { return zeilen[size_t(r - 1)].record; },
        [&](int r) { return zeilen[size_t(r - 1)].sichtbar; });
}

// Baseline settings: a window from 10 May 2025 08:00:00 to 12 May 12:00:59, the full status list
// and durations left as they are. Each test changes its own copy, so one case cannot leak into the
// next.
AuswertungsVorgaben Vorgaben() {
    AuswertungsVorgaben v;
    v.datumVon = QDate(2025, 5, 10);
    v.datumBis = QDate(2025, 5, 12);
    v.uhrVon = QTime(8, 0, 0);
    v.uhrBis = QTime(12, 0, 59);
    v.statusListe = StatusListe();
    v.zeitKonvert = false;
    return v;
}

// Reduces a result to its order numbers, in result order. A sum line shows up here as "Summen:",
// because that text stands in its number field.
QStringList ErgebnisNummern(const AuswertungsErgebnis& e) {
    QStringList n;
    for (const QString& r : e.Records()) n << common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, r);
    return n;
}

TEST(Auswertung, WindowIsOneSpanFromFromDateTimeToToDateTime) {
    std::vector<Zeile> zeilen;
    // Order 3 is the telling one: 03:00 is earlier than the 08:00 start time, but it falls on a
    // day inside the span, so it stays. Orders 1 and 6 miss the bounds by a single second, while 2
    // and 5 sit exactly on them and count.
    const char* zeiten[][2] = {{"1", "10.05.2025, 07:59:59"}, {"2", "10.05.2025, 08:00:00"}, {"3", "11.05.2025, 03:00:00"},
                               {"4", "11.05.2025, 23:59:59"}, {"5", "12.05.2025, 12:00:59"}, {"6", "12.05.2025, 12:01:00"},
                               {"7", "09.05.2025, 10:00:00"}, {"8", "13.05.2025, 10:00:00"}};
    for (const auto& z : zeiten)
        zeilen.push_back({AuftragMit({{feld::Auftragnummer, z[0]}, {feld::DatumZeit, z[1]}, {feld::Status, "Offen"}})});
    const AuswertungsErgebnis e = Laufen(Vorgaben(), zeilen);
    EXPECT_EQ(ErgebnisNummern(e), QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(e.auftraege, 4);

    // a whole day from 00:00 keeps the order stamped at midnight
    AuswertungsVorgaben tag = Vorgaben();
    tag.datumVon = tag.datumBis = QDate(2025, 5, 11);
    tag.uhrVon = QTime(0, 0, 0);
    tag.uhrBis = QTime(23, 59, 59);
    // The midnight order is appended last and has the earliest stamp of that day, yet it is
    // expected last: the result follows row order, not time. It also has no status, which does not
    // exclude it.
    zeilen.push_back({AuftragMit({{feld::Auftragnummer, "9"}, {feld::DatumZeit, "11.05.2025, 00:00:00"}})});
    EXPECT_EQ(ErgebnisNummern(Laufen(tag, zeilen)), QStringList({"3", "4", "9"}));
}

TEST(Auswertung, NumberStatusAndTextFilters) {
    // Builds a row whose date always lies inside the window and whose category and report kind are
    // fixed, so a row can only drop out through the filter under test.
    auto a = [](const char* nr, const char* status, const char* betrifft, const char* auftrag, const char* text,
                const char* ort) {
        return Zeile{AuftragMit({{feld::Auftragnummer, nr},
                              {feld::DatumZeit, "11.05.2025, 10:00:00"},
                              {feld::Status, status},
                              {feld::Betrifft, betrifft},
                              {feld::Auftrag, auftrag},
                              {feld::Auftragstext, text},
                              {feld::Standort, ort},
                              {feld::Kategorie, "Netzwerk"},
                              {feld::Meldungsart, "Telefon"}})};
    };
    const std::vector<Zeile> zeilen = {a("99", "Offen", "Drucker defekt", "Drucker", "kein Toner", "Haus A"),
                                       a("100", "Erledigt", "drucker", "Papier", "Stau im Fach", "Haus B"),
                                       a("101", "Offen", "Monitor", "Bildschirm", "flackert", "Haus A")};
    // Each case names one change to the baseline and the order numbers that must survive. Status 3
    // picks "Offen" by its position in the status list. "Drucker" finds "Drucker defekt" but not
    // "drucker". In the last case "Netz" matches all three rows, but "Fax" matches none, so the
    // filters must all hold together.
    const struct {
        const char* name;
        std::function<void(AuswertungsVorgaben&)> setzen;
        QStringList erwartet;
    } faelle[] = {
        {"bounds belong to the range", [](auto& v) { v.nummerVon = 100, v.nummerBis = 100; }, {"100"}},
        {"status index", [](auto& v) { v.status = 3; }, {"99", "101"}},
        {"subject is case-sensitive", [](auto& v) { v.betrifft = "Drucker"; }, {"99"}},
        {"order text spans field 2, a blank and field 20", [](auto& v) { v.auftrText = "Papier Stau"; }, {"100"}},
        {"order text without the blank does not span", [](auto& v) { v.auftrText = "PapierStau"; }, {}},
        {"site is a substring", [](auto& v) { v.standort = "A"; }, {"99", "101"}},
        {"category and report kind", [](auto& v) { v.kategorie = "Netz", v.meldungsart = "Fax"; }, {}},
    };
    for (const auto& f : faelle) {
        // Fresh settings for each case; reusing one object would add up the filters of the earlier
        // cases.
        AuswertungsVorgaben v = Vorgaben();
        f.setzen(v);
        EXPECT_EQ(ErgebnisNummern(Laufen(v, zeilen)), f.erwartet) << f.name;
    }
}

TEST(Auswertung, HiddenRowsBadRowsAndTheSumLine) {
    // Five rows, each with its own purpose: a plain order, a hidden one, a number that does not
    // parse, a date with month 13, and a status missing from the list. Only the third and fourth
    // count as unreadable; the unknown status still gives a result line.
    const std::vector<Zeile> zeilen = {
        {AuftragMit({{feld::Auftragnummer, "1"}, {feld::DatumZeit, "11.05.2025, 10:00:00"}, {feld::Status, "Offen"},
                  {feld::Zeitaufwand, "1T 02:05"}})},
        {AuftragMit({{feld::Auftragnummer, "2"}, {feld::DatumZeit, "11.05.2025, 10:00:00"}, {feld::Status, "Erledigt"},
                  {feld::Ausfallzeiten, "00:30"}}),
         false},
        {AuftragMit({{feld::Auftragnummer, "x3"}, {feld::DatumZeit, "11.05.2025, 10:00:00"}})},
        {AuftragMit({{feld::Auftragnummer, "4"}, {feld::DatumZeit, "11.13.2025, 10:00:00"}})},
        {AuftragMit({{feld::Auftragnummer, "5"}, {feld::DatumZeit, "11.05.2025, 10:00:00"}, {feld::Status, "Unbekannt"}})},
    };
    AuswertungsVorgaben v = Vorgaben();
    v.zeitKonvert = true;
    v.zeitSummen = true;
    // Mode 0 writes durations as hours and minutes, mode 1 further down as plain minutes. "1T
    // 02:05" is one day of 24 hours plus 2:05, so 26:05 or 24 * 60 + 125 = 1565.
    v.zeitKonvID = 0;
    AuswertungsErgebnis e = Laufen(v, zeilen);
    // the hidden order is left out, the two unreadable rows are skipped and named
    EXPECT_EQ(ErgebnisNummern(e), QStringList({"1", "5", "Summen:"}));
    // The order count leaves out the sum line, so it is 2 although the result has three lines.
    EXPECT_EQ(e.auftraege, 2);
    ASSERT_EQ(e.uebersprungen.size(), 2);
    // The message quotes the text that could not be read, so the user can find the row.
    EXPECT_TRUE(e.uebersprungen[0].contains("x3"));
    EXPECT_TRUE(e.uebersprungen[1].contains("11.13.2025"));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Zeitaufwand, e.Records()[0]), "26:05");
    EXPECT_TRUE(e.Zeilen()[0].startsWith("3 |1|"));
    EXPECT_TRUE(e.Zeilen()[1].startsWith("-1 |5|"));  // a status outside the list
    // the sum line: "-1" glued to 36 '|' with the sums in fields 13 and 22
    EXPECT_EQ(e.Zeilen().last(), "-1|Summen:" + QString(12, '|') + "26:05" + QString(9, '|') + "0:00" + QString(14, '|'));
    // The separators add up as 1 + 12 + 9 + 14 = 36, the same layout as a full order record, so
    // field positions agree in both kinds of line.
    EXPECT_EQ(e.Zeilen().last().count('|'), 36);
    // The sum line has no blank after its index, so the first '|' is at position 2. An order with
    // an unknown status starts "-1 |" with the '|' at position 3; that blank is what tells the two
    // apart.
    EXPECT_EQ(e.Zeilen().last().indexOf('|'), 2);

    // also hidden rows, minutes: the hidden order adds its 30 minutes
    v.alleAuftr = true;
    // With hidden rows included, order 2 moves to index 1, between orders 1 and 5, so the next
    // checks read its field there.
    v.zeitKonvID = 1;
    e = Laufen(v, zeilen);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Zeitaufwand, e.Records()[0]), "1565");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Ausfallzeiten, e.Records()[1]), "30");
    // The sums are kept in minutes whatever the display mode; only order 1 has working time and
    // only order 2 has downtime.
    EXPECT_EQ(e.summe13, 1565);
    EXPECT_EQ(e.summe22, 30);

    // without conversion no sum line, whatever the sum switch says
    v.zeitKonvert = false;
    e = Laufen(v, zeilen);
    EXPECT_FALSE(e.summenzeile);
    // With conversion off the field keeps its original spelling, day part included.
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Zeitaufwand, e.Records()[0]), "1T 02:05");
}

// One duration of 999999 days is 1,439,998,560 minutes, which still fits a 32-bit int, but two of
// them do not. The 3000 orders reach 4,319,995,680,000 minutes, so the running sum has to be 64
// bits wide.
TEST(Auswertung, MinuteSumsDoNotOverflow) {
    std::vector<Zeile> zeilen;
    for (int i = 1; i <= 3000; ++i)
        zeilen.push_back({AuftragMit({{feld::Auftragnummer, QString::number(i)},
                                   {feld::DatumZeit, "11.05.2025, 10:00:00"},
                                   {feld::Zeitaufwand, "999999T 00:00"}})});
    AuswertungsVorgaben v = Vorgaben();
    v.zeitKonvert = true;
    const AuswertungsErgebnis e = Laufen(v, zeilen);
    // The cast on the first factor makes the whole product 64-bit; without it the expected value
    // itself would overflow.
    EXPECT_EQ(e.summe13, qint64(3000) * 999999 * 1440);
    // The same total in hours is the day count times 24 with no minutes left over, so the text
    // ends in ":00". This covers the formatter as well as the sum.
    EXPECT_EQ(MinutenAlsStunden(e.summe13), QString::number(qint64(3000) * 999999 * 24) + ":00");
}

// Each '|' becomes ';': the index keeps its blank, the closing '|' leaves an empty last field;
// record fields are quoted where their text needs it.
TEST(Auswertung, CsvKeepsTheLineLayoutAndQuotesFields) {
    // The cases cover each reason to quote: a ';' inside the field, quote marks, which are
    // doubled, and a leading blank. The last case also ends in a carriage return, which must
    // vanish and not become a field of its own.
    const struct {
        QString zeile, csv;
    } faelle[] = {
        {"3 |0001|Text|", "3 ;0001;Text;"},
        {"1 |2|a;b|sagt \"hallo\"|", "1 ;2;\"a;b\";\"sagt \"\"hallo\"\"\";"},
        {"-1|Summen:|||", "-1;Summen:;;;"},
        {"-1 |7|", "-1 ;7;"},
        {"2 | vorn|\r", "2 ;\" vorn\";"},
    };
    // One line is converted at a time; value(0) gives an empty string if nothing comes back, so a
    // missing line fails the comparison and does not crash.
    for (const auto& f : faelle) EXPECT_EQ(CsvZeilen({f.zeile}).value(0), f.csv) << f.zeile.toStdString();
    // an order line and the sum line: 37 fields each
    const QStringList csv = CsvZeilen({"3 " + AuftragMit({{feld::Auftragnummer, "7"}}), "-1" + SummenRecord(60, 0)});
    // Splitting at every ';' counts fields correctly only because no value here contains one. 36
    // separators make 37 fields, the last of them empty.
    EXPECT_EQ(csv.value(0).split(';').size(), 37);
    EXPECT_EQ(csv.value(1).split(';').size(), 37);
}

TEST(Auswertung, FilesAreWrittenTogether) {
    tk::test::TempFolder ordner;
    const QStringList zeilen = {"3 |1|a;b|", "-1|Summen:|"};
    // File names are appended straight to the folder path, here and in the checks, so the path has
    // to end with a separator.
    ASSERT_TRUE(AuswertungsDateienSchreiben(ordner.path(), zeilen, "0 |Nr.|Auftrag|"));
    QStringList gelesen;
    ASSERT_TRUE(vcl::ReadLines(ordner.path() + "Auswertung.txt", gelesen));
    EXPECT_EQ(gelesen, zeilen);
    ASSERT_TRUE(vcl::ReadLines(ordner.path() + "Auswertung_mit_Titel.txt", gelesen));
    EXPECT_EQ(gelesen, QStringList({"0 |Nr.|Auftrag|", "3 |1|a;b|", "-1|Summen:|"}));
    ASSERT_TRUE(vcl::ReadLines(ordner.path() + "Auswertung.csv", gelesen));
    EXPECT_EQ(gelesen, QStringList({"3 ;1;\"a;b\";", "-1;Summen:;"}));

    // the sum line alone is no order: no table to open
    QFile::remove(ordner.path() + "Auswertung.csv");
    ASSERT_TRUE(AuswertungsDateienSchreiben(ordner.path(), QStringList{"-1|Summen:|"}, QString()));
    ASSERT_TRUE(vcl::ReadLines(ordner.path() + "Auswertung_mit_Titel.txt", gelesen));
    // An empty title still takes up a line, so the records start on the second line whether or not
    // there is a title.
    EXPECT_EQ(gelesen, QStringList({"", "-1|Summen:|"}));
    EXPECT_FALSE(QFile::exists(ordner.path() + "Auswertung.csv"));
}

// The earlier result in a folder, file by file.
const std::map<QString, QByteArray> kFruehere = {{"Auswertung.txt", "3 |alt|\r\n"},
                                                 {"Auswertung_mit_Titel.txt", "\r\n3 |alt|\r\n"},
                                                 {"Auswertung.csv", "3 ;alt;\r\n"},
                                                 {"Auswertung.xlsx", "alte Tabelle"}};

// Lays down the earlier result that later checks compare byte for byte. The files are opened
// without text mode, so the line ends stay as given. A failed assertion here leaves only this
// helper, not the calling test.
void FruehereSchreiben(const QString& ordner) {
    for (const auto& [name, bytes] : kFruehere) {
        QFile f(ordner + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
    }
}

// Every earlier file as it was, and nothing else beside them but `auch`.
void FruehereStehen(const QString& ordner, const QStringList& auch = {}) {
    for (const auto& [name, bytes] : kFruehere)
        EXPECT_EQ(tk::test::DateiBytes(ordner + name), bytes) << name.toStdString();
    // Hidden entries are listed too, so a temporary file left behind under a dotted name is
    // noticed as well.
    QStringList da = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : auch) da.removeAll(n);
    // The map hands out its names in sorted order, so the directory listing is sorted the same way
    // before the two are compared.
    da.sort();
    QStringList erwartet;
    for (const auto& [name, bytes] : kFruehere) erwartet << name;
    EXPECT_EQ(da, erwartet);
}

// Makes a result of known bulk: every order carries 200 characters of text, so 500 orders come to
// more than 100,000 bytes. With conversion and sums on, the result has one line more than it has
// orders.
AuswertungsErgebnis GrossesErgebnis(int auftraege) {
    std::vector<Zeile> zeilen;
    for (int i = 0; i < auftraege; ++i)
        zeilen.push_back({AuftragMit({{feld::Auftragnummer, QString::number(i + 1)},
                                      {feld::DatumZeit, "11.05.2025, 09:00:00"},
                                      {feld::Status, "Offen"},
                                      {feld::Auftragstext, QString(200, u'x')}})});
    AuswertungsVorgaben v = Vorgaben();
    v.zeitKonvert = true;
    v.zeitSummen = true;
    return Laufen(v, zeilen);
}

// A new result replaces the earlier files only once each of them is whole: a file that
// cannot be written (read-only, a full disk) keeps every earlier one, none half written.
TEST(Auswertung, AResultThatCannotBeWrittenWholeKeepsEveryEarlierFile) {
    const AuswertungsErgebnis e = GrossesErgebnis(500);
    {
        tk::test::TempFolder ordner;
        FruehereSchreiben(ordner.path());
        // Only the csv file is write-protected. The other two could be replaced without trouble,
        // and they must stay as they were all the same.
        QFile(ordner.path() + "Auswertung.csv").setPermissions(QFileDevice::ReadOwner);
        QString fehler;
        EXPECT_FALSE(AuswertungsDateienSchreiben(ordner.path(), e, QString(), &fehler));
        EXPECT_TRUE(fehler.contains("Auswertung.csv") && fehler.contains("schreibgeschützt")) << fehler.toStdString();
        FruehereStehen(ordner.path());
    }
    // 64 KiB cannot hold the result of over 100,000 bytes in any case, and the space left is used
    // up as well. Where no such small disk can be set up the rest is skipped; the read-only part
    // above has run by then.
    tk::test::KleinerDatentraeger platte(64 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    FruehereSchreiben(platte.pfad());
    ASSERT_TRUE(platte.fuellen());
    // The filler's file names are taken from the folder itself, less the earlier result. They are
    // passed on as permitted extras, so any other new file counts as a leftover.
    QStringList fueller = QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden);
    for (const auto& [name, bytes] : kFruehere) fueller.removeAll(name);
    QString fehler;
    EXPECT_FALSE(AuswertungsDateienSchreiben(platte.pfad(), e, QString(), &fehler));
    EXPECT_TRUE(fehler.contains("voll")) << fehler.toStdString();
    QString xlsxFehler;
    // The workbook is written by a separate call and must keep its earlier file on the same full
    // disk; the check at the end covers both calls.
    EXPECT_FALSE(AuswertungsTabelleSchreiben(platte.pfad() + "Auswertung.xlsx", "|Nr.|", e.ZeilenAnzahl(),
                                             [&](int i) { return e.Record(i); }, StatusListe(), &xlsxFehler));
    EXPECT_FALSE(xlsxFehler.isEmpty());
    FruehereStehen(platte.pfad(), fueller);
}

// A file that fails while another is whole already ends the run: the whole one does not
// wait for it, the cause is the failed file's, and every earlier file stays. A per-file
// limit lets Auswertung.txt through to its last byte and stops the titled file two bytes
// on; a small disk leaves room for about one file.
TEST(Auswertung, AFailedFileLetsTheWholeOnesGoAndNamesItsCause) {
    const AuswertungsErgebnis e = GrossesErgebnis(500);
    qint64 txtGroesse = 0;
    {
        tk::test::TempFolder probe;
        ASSERT_TRUE(AuswertungsDateienSchreiben(probe.path(), e, QString()));
        // The size is measured in a trial run rather than worked out, so the limits below fit
        // whatever the records come to.
        txtGroesse = QFileInfo(probe.path() + "Auswertung.txt").size();
    }
    {
        tk::test::TempFolder ordner;
        FruehereSchreiben(ordner.path());
        QString fehler;
        {
            // With an empty title the titled file is the text file plus one line end, two bytes
            // more, so a limit of exactly the text file's size stops only the titled one of the
            // pair. The inner block lifts the limit before the folder is examined.
            const tk::test::DateiGrenze grenze{rlim_t(txtGroesse)};
            EXPECT_FALSE(AuswertungsDateienSchreiben(ordner.path(), e, QString(), &fehler));
        }
        EXPECT_TRUE(fehler.contains("Auswertung_mit_Titel.txt") && fehler.contains("zu groß")) << fehler.toStdString();
        FruehereStehen(ordner.path());
    }
    tk::test::KleinerDatentraeger platte(1024 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    FruehereSchreiben(platte.pfad());
    ASSERT_TRUE(platte.fuellen());
    QFile fueller(platte.pfad() + "Fueller");
    // Shrinking the filler frees one and a quarter times the text file's size: one file fits, but
    // not all three side by side. The filler must be larger than that, or the new size would be
    // negative.
    ASSERT_TRUE(fueller.resize(fueller.size() - txtGroesse - txtGroesse / 4));
    QString fehler;
    EXPECT_FALSE(AuswertungsDateienSchreiben(platte.pfad(), e, QString(), &fehler));
    EXPECT_TRUE(fehler.contains("voll")) << fehler.toStdString();
    FruehereStehen(platte.pfad(), {"Fueller"});
}

// Writers that replace their files together: one that fails, or leaves by an exception
// before it arrived, lets a waiting writer go at once, without waiting for the rest; a
// writer arriving later learns the failure at once too.
TEST(Auswertung, AFailingWriterReleasesEveryWaitingOne) {
    for (const bool wirft : {false, true}) {
        SCOPED_TRACE(wirft ? "exception" : "failure");
        // Three writers are expected but only two take part up front, so the waiting one cannot be
        // released by a full count, only by the failure.
        Gemeinsam gemeinsam(3);
        // It does not matter whether this thread arrives before or after the failure: it gets
        // false either way, so the test needs no fixed order between the threads.
        auto wartend = std::async(std::launch::async, [&gemeinsam] {
            Ankunft a(gemeinsam);
            return a.ankommen(true);
        });
        try {
            Ankunft a(gemeinsam);
            // The exception leaves before ankommen is called, so the failure has to be reported as
            // the Ankunft object is destroyed during unwinding.
            if (wirft) throw std::runtime_error("Schreibfehler");
            a.ankommen(false);
        } catch (const std::runtime_error&) {
        }
        // A plain get() would hang for good if the release never came. After 60 seconds the test
        // records the failure and arrives itself as the missing third writer, so that the thread
        // can end.
        if (wartend.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the whole writer still waits for the failed one";
            gemeinsam.ankommen(false);
        }
        EXPECT_FALSE(wartend.get());
        EXPECT_TRUE(gemeinsam.gescheitert());
        // This is the third arrival and whole in itself, yet it learns false, since a failure is
        // final for the group.
        Ankunft spaet(gemeinsam);
        EXPECT_FALSE(spaet.ankommen(true));
    }
    // all whole: each learns it once the last has arrived
    Gemeinsam gemeinsam(2);
    // Either side may arrive first; the one that does waits for the other. Both must see true, as
    // nobody failed.
    auto erster = std::async(std::launch::async, [&gemeinsam] { return Ankunft(gemeinsam).ankommen(true); });
    EXPECT_TRUE(Ankunft(gemeinsam).ankommen(true));
    EXPECT_TRUE(erster.get());
}

// The dialog's grid gives up the last result before the scan builds the next one (a large
// result would stand beside it), then holds the new records under its titles; an ended scan
// leaves it empty.
TEST(Auswertung, TheGridGivesUpTheLastResultBeforeTheScan) {
    // One column and four rows: the title in row 0 and three rows of an old result beneath it.
    vcl::TStringGrid gitter(nullptr, 1, 4);
    gitter.setCell(0, 0, "|Nr.|");
    for (int r = 1; r < 4; ++r) gitter.setCell(0, r, "|alt|");
    const std::vector<Zeile> zeilen(2, Zeile{AuftragMit({{feld::Auftragnummer, "7"}, {feld::DatumZeit, "11.05.2025, 09:00:00"}})});
    int zeilenImScan = -1;
    const auto record = [&](int r) {
        // The row count is caught at the first record read, since only then can it be seen whether
        // the old rows were already gone. A value of 1 means that just the title row was left.
        if (zeilenImScan < 0) zeilenImScan = gitter.RowCount();
        return zeilen[size_t(r - 1)].record;
    };
    const AuswertungsErgebnis e = AuswertungInsGitter(&gitter, Vorgaben(), 3, record, [](int) { return true; });
    EXPECT_EQ(zeilenImScan, 1);
    ASSERT_EQ(gitter.RowCount(), 3);
    EXPECT_EQ(gitter.Cells(0, 0), "|Nr.|");
    // Grid rows count from the title and records from 0, so row 2 holds record 1.
    EXPECT_EQ(gitter.Cells(0, 2), e.Record(1));
    // The stop question is answered with yes at once. The grid still holds two records from the
    // run before, and it must end with the title row alone.
    const AuswertungsErgebnis beendet =
        AuswertungInsGitter(&gitter, Vorgaben(), 3, record, [](int) { return true; }, {}, 1, [] { return true; });
    EXPECT_TRUE(beendet.abgebrochen);
    EXPECT_EQ(gitter.RowCount(), 1);
}

// Asked to stop (a logout), the run stops at its next whole step: the scan gives no
// result, the files in hand are given up, and every earlier file stays whole.
TEST(Auswertung, AStopLeavesTheEarlierResultWhole) {
    tk::test::TempFolder ordner;
    FruehereSchreiben(ordner.path());
    const AuswertungsErgebnis e = GrossesErgebnis(3000);
    // Makes sure there is plenty to write, so that the refusals below come from the stop and not
    // from an empty result.
    ASSERT_EQ(e.auftraege, 3000);

    int schritte = 0;
    // Says no twice and yes from the third question on. The counter is captured by reference, so
    // it also shows how often the run asked.
    const auto nachZwei = [&schritte] { return ++schritte > 2; };
    std::vector<Zeile> zeilen(50, Zeile{AuftragMit({{feld::Auftragnummer, "1"}, {feld::DatumZeit, "11.05.2025, 09:00:00"}})});
    const AuswertungsErgebnis gestoppt = AuswertungLaufen(
        Vorgaben(), int(zeilen.size()) + 1, [&](int r) { return zeilen[size_t(r - 1)].record; }, [](int) { return true; },
        {}, 10, nachZwei);
    EXPECT_TRUE(gestoppt.abgebrochen);
    EXPECT_EQ(gestoppt.ZeilenAnzahl(), 0);
    // Exactly three questions: the run must not ask again once it has been told to stop.
    EXPECT_EQ(schritte, 3);

    // The old text is there to be cleared. A stop returns false with an empty message, which is
    // how a caller tells it from a write error.
    QString fehler = "alt";
    EXPECT_FALSE(AuswertungsDateienSchreiben(ordner.path(), e, QString(), &fehler, nullptr, {}, [] { return true; }));
    EXPECT_EQ(fehler, "");
    FruehereStehen(ordner.path());

    // The stop function goes on counting from here; without the reset it would already say yes at
    // the first question.
    schritte = 0;
    int gemeldet = 0;
    fehler = "alt";
    EXPECT_FALSE(AuswertungsTabelleSchreiben(
        ordner.path() + "Auswertung.xlsx", "|Nr.|", e.ZeilenAnzahl(), [&](int i) { return e.Record(i); },
        StatusListe(), &fehler, [&](int, int) { ++gemeldet; }, nachZwei));
    EXPECT_EQ(fehler, "");
    // Three progress reports have come by the time the run ends, although only two questions were
    // answered with no.
    EXPECT_EQ(gemeldet, 3);
    FruehereStehen(ordner.path());
}

// The workbook is written row by row with its progress told to its end: each order a
// row under the titles, the durations as numbers, the sum line below, the status counts.
TEST(Auswertung, TheWorkbookIsWrittenRowByRowWithItsProgress) {
    tk::test::TempFolder ordner;
    const AuswertungsErgebnis e = GrossesErgebnis(1000);
    // The sum line is a precondition for the cells checked in row 1003.
    ASSERT_TRUE(e.summenzeile);
    std::vector<std::pair<int, int>> schritte;
    QString fehler;
    const QString pfad = ordner.path() + "Auswertung.xlsx";
    // The second record is swapped for a short one with an umlaut and the status "Erledigt". That
    // tests a row with fewer fields and text outside ASCII, and gives the status counts a second
    // value: 1 against 999 "Offen".
    ASSERT_TRUE(AuswertungsTabelleSchreiben(
        pfad, "|Nr.|Auftrag|Datum|Status||", e.ZeilenAnzahl(),
        [&](int i) { return i == 1 ? QStringLiteral("|2|a\u00F6|b|Erledigt|") : e.Record(i); }, StatusListe(), &fehler,
        [&](int fertig, int gesamt) { schritte.push_back({fertig, gesamt}); }))
        << fehler.toStdString();
    // the rows and then the packing, of one whole, never back; all done is the last step only
    ASSERT_GE(schritte.size(), 10u);
    const int gesamt = schritte.back().second;
    // The total exceeds the number of orders because the packing after the rows counts as part of
    // the same progress.
    EXPECT_GT(gesamt, 1000);
    EXPECT_EQ(schritte.back().first, gesamt);
    for (size_t i = 0; i < schritte.size(); ++i) {
        EXPECT_EQ(schritte[i].second, gesamt) << i;
        if (i > 0) {
            EXPECT_GE(schritte[i].first, schritte[i - 1].first) << i;
        }
        if (i + 1 < schritte.size()) {
            // Full progress before the last report would tell the user the file is ready while it
            // is still being written.
            EXPECT_LT(schritte[i].first, gesamt) << i;
        }
    }

    QProcess py;
    // An independent reader opens the workbook, so a mistake shared by writer and test cannot
    // hide. The path is passed as an argument and needs no quoting inside the script.
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, openpyxl\n"
                                  "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                  "ws = wb['Auswertung']\n"
                                  "print(ws.max_row, repr([c.value for c in ws[1]][:4]))\n"
                                  "print(repr([c.value for c in ws[3]][:4]), repr(ws['A1001'].value))\n"
                                  "print(repr(ws['A1003'].value), repr(ws['M1003'].value))\n"
                                  "st = wb['Status']\n"
                                  "print(repr([(r[0].value, r[1].value) for r in st.iter_rows(min_row=2, max_row=4)]))\n",
                                  pfad});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // Titles are in row 1, so record i stands in row i + 2: the swapped one in row 3 and order
    // 1000 in row 1001. Row 1002 lies between the orders and the sum line in row 1003. Column M is
    // field 13, whose sum is 0:00 as no order has a duration. The empty last entry comes from the
    // final line end.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).split('\n'),
              QStringList({"1003 ['Nr.', 'Auftrag', 'Datum', 'Status']",
                           QString::fromUtf8("['2', 'a\xC3\xB6', 'b', 'Erledigt'] '1000'"), "'Summen:' '0:00'",
                           "[('Erledigt', 1), ('In Arbeit', 0), ('Offen', 999)]", ""}));
}

TEST(Auswertung, FilesHoldTheCodePageBytesOfTheirLines) {
    // characters the code page has, its gaps kept as markers, and ones it lacks
    const QStringList zeilen = {QStringLiteral("3 |1|Grüße € „x“|a\u008F\u0090b|"),
                                QStringLiteral("1 |2|\u0142 \U0001D11E \xD800|\"; \u00A0|"), "-1|Summen:|"};
    const QString titel = QStringLiteral("0 |Nr.|Maße|");
    tk::test::TempFolder ordner;
    ASSERT_TRUE(AuswertungsDateienSchreiben(ordner.path(), zeilen, titel));
    // Reads raw bytes, so line ends and character codes are compared too. An unreadable file
    // yields a marker text, which shows up clearly in the mismatch.
    auto lesen = [&](const char* name) {
        QFile f(ordner.path() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("nicht lesbar");
    };
    const QByteArray text = vcl::toAnsi(zeilen.join("\r\n") + "\r\n");
    EXPECT_EQ(lesen("Auswertung.txt"), text);
    EXPECT_EQ(lesen("Auswertung_mit_Titel.txt"), vcl::toAnsi(titel + "\r\n") + text);
    // The lines are turned into csv first and into code page bytes afterwards, so quoting is
    // decided on the original characters.
    EXPECT_EQ(lesen("Auswertung.csv"), vcl::toAnsi(CsvZeilen(zeilen).join("\r\n") + "\r\n"));
}

TEST(Auswertung, ConvertedLinesKeepEveryOtherField) {
    // field 22 as the unclosed last field of a short record, and a full record
    const QString kurz =
        QStringLiteral("|7|x|11.05.2025, 10:00:00|Offen") + QString(8, u'|') + "|0T 01:00" + QString(9, u'|') + "00:45";
    // Field n follows the nth '|'. The count is 4 + 8 + 1 + 9 = 22, so the downtime is the last
    // field and has no closing separator.
    ASSERT_EQ(kurz.count(u'|'), 22);
    const QString voll = AuftragMit({{feld::Auftragnummer, "8"}, {feld::DatumZeit, "11.05.2025, 10:00:00"},
                                  {feld::Betrifft, "  vorn und hinten  "}, {feld::Zeitaufwand, "2T 00:01"},
                                  {feld::Ausfallzeiten, " 01:10 "}, {feld::Auftragstext, "Zeile\u008FZeile"}});
    AuswertungsVorgaben v = Vorgaben();
    v.zeitKonvert = true;
    v.zeitSummen = false;
    for (int konv : {0, 1}) {
        v.zeitKonvID = konv;
        const AuswertungsErgebnis e = Laufen(v, {{kurz}, {voll}});
        // Gives the expected duration for the mode in hand: "48:01" stays as it is in mode 0 and
        // becomes 48 * 60 + 1 = 2881 in mode 1.
        const auto dauer = [&](const QString& text) {
            return konv == 0 ? text : QString::number(text.section(':', 0, 0).toLongLong() * 60 + text.section(':', 1).toInt());
        };
        QString erwartetKurz = common::DateiPipe(common::kPipeErsetzen, feld::Zeitaufwand, kurz, dauer("1:00"));
        erwartetKurz = common::DateiPipe(common::kPipeErsetzen, feld::Ausfallzeiten, erwartetKurz, dauer("0:45"));
        QString erwartetVoll = common::DateiPipe(common::kPipeErsetzen, feld::Zeitaufwand, voll, dauer("48:01"));
        erwartetVoll = common::DateiPipe(common::kPipeErsetzen, feld::Ausfallzeiten, erwartetVoll, dauer("1:10"));
        // Whole lines are compared, so outer blanks and the marker character must survive, and the
        // short record must not be padded or closed. Its status gives index 3; the full record has
        // no status and gets -1.
        EXPECT_EQ(e.Zeilen(), QStringList({"3 " + erwartetKurz, "-1 " + erwartetVoll})) << konv;
        EXPECT_EQ(e.Records(), QStringList({erwartetKurz, erwartetVoll})) << konv;
        // Both sums are filled even with the sum line switched off, and they are the same in both
        // modes: 2941 and 115 minutes.
        EXPECT_EQ(e.summe13, 60 + 2881);
        EXPECT_EQ(e.summe22, 45 + 70);
    }
}

TEST(Auswertung, DatePresetsUseIsoWeeksAndCalendarMonths) {
    // The current day is an input, so the cases do not depend on the clock. Code 0 gives the day
    // before, 3 the day itself, 5 to 7 the current week, month and year, and 10 to 12 the previous
    // ones. Weeks run from Monday to Sunday and may cross a year's end, while months follow leap
    // years.
    const struct {
        int code;
        QDate heute, von, bis;
    } faelle[] = {
        {11, {2026, 3, 15}, {2026, 2, 1}, {2026, 2, 28}},
        {11, {2024, 3, 15}, {2024, 2, 1}, {2024, 2, 29}},
        {11, {2026, 1, 10}, {2025, 12, 1}, {2025, 12, 31}},
        {0, {2026, 1, 1}, {2025, 12, 31}, {2025, 12, 31}},
        // week 1 of 2021 starts on 4 January; the week before is week 53 of 2020
        {10, {2021, 1, 6}, {2020, 12, 28}, {2021, 1, 3}},
        // 1 January 2021 lies in week 53 of 2020: this week runs into the new year
        {5, {2021, 1, 1}, {2020, 12, 28}, {2021, 1, 3}},
        // 30 December 2024 lies in week 1 of 2025
        {5, {2024, 12, 30}, {2024, 12, 30}, {2025, 1, 5}},
        {10, {2025, 1, 1}, {2024, 12, 23}, {2024, 12, 29}},
        {6, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
        {7, {2025, 6, 1}, {2025, 1, 1}, {2025, 12, 31}},
        {12, {2025, 6, 1}, {2024, 1, 1}, {2024, 12, 31}},
        {3, {2025, 6, 1}, {2025, 6, 1}, {2025, 6, 1}},
    };
    for (const auto& f : faelle) {
        // Both dates start out invalid, so a code that sets nothing would fail the comparison.
        QDate von, bis;
        DatumsVorgabe(f.code, f.heute, von, bis);
        EXPECT_EQ(von, f.von) << f.code << " " << f.heute.toString().toStdString();
        EXPECT_EQ(bis, f.bis) << f.code << " " << f.heute.toString().toStdString();
    }
}

}  // namespace
