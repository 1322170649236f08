// Frequency counts, the date distribution, the traffic tables and graphic, and
// the spreadsheet read back with openpyxl.
#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/haeufigkeit.h"
#include "orders/reports/verkehrsstatistik.h"
#include "orders/reports/xlsx_ausgabe.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/kleiner_datentraeger.h"
#include "tests/support/test_fixture.h"

#include <QDir>

#include <QProcess>

#include <clocale>

#include <map>

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

QList<HaeufigkeitsWert> Zaehlen(const QString& maske, const QStringList& records, const QList<bool>& sichtbar = {}) {
    return HaeufigkeitZaehlen(
        maske, int(records.size()) + 1, [&](int r) { return records[r - 1]; },
        [&](int r) { return sichtbar.isEmpty() || sichtbar[r - 1]; });
}

QString Text(const QList<HaeufigkeitsWert>& werte) {
    QStringList t;
    for (const auto& w : werte) t << w.wert + "=" + QString::number(w.anzahl) + "/" + QString::number(w.prozent);
    return t.join(", ");
}

TEST(Haeufigkeit, CountsAndSharesOfTheTotal) {
    const QStringList records = {AuftragMit({{feld::Kategorie, "B"}}), AuftragMit({{feld::Kategorie, "a"}}),
                                 AuftragMit({{feld::Kategorie, " \"a\" "}}), AuftragMit({{feld::Kategorie, ""}}),
                                 AuftragMit({{feld::Kategorie, "C"}})};
    // quotes go before counting, empty is "[keine Angabe]", sorted by value without regard to case,
    // shares of all counted values, truncated
    EXPECT_EQ(Text(Zaehlen(AnalyseMaske(1), records)), "[keine Angabe]=1/20, a=2/40, B=1/20, C=1/20");
    // hidden rows do not count
    EXPECT_EQ(Text(Zaehlen(AnalyseMaske(1), records, {true, true, false, false, true})), "a=1/33, B=1/33, C=1/33");
    EXPECT_EQ(StatistikZeilen(Zaehlen(AnalyseMaske(1), records.mid(0, 3))), QStringList({"|a|2|66%|", "|B|1|33%|"}));
    // the row an empty list keeps holds no order
    EXPECT_EQ(Text(Zaehlen(AnalyseMaske(1), {"", AuftragMit({{feld::Kategorie, "a"}}), " "})), "a=1/100");
}

TEST(Haeufigkeit, SiteAnalysisCountsSiteAndRoom) {
    const QStringList records = {AuftragMit({{feld::Standort, "Haus A"}, {feld::Raeumlichkeiten, "R1"}}),
                                 AuftragMit({{feld::Standort, "Haus A"}, {feld::Raeumlichkeiten, "R2"}})};
    EXPECT_EQ(Text(Zaehlen(AnalyseMaske(4), records)), "Haus A=2/50, R1=1/25, R2=1/25");
}

// A value holding a line break is one line of Statistik.txt, counted with the same
// value stored with bytes 144/143.
TEST(Haeufigkeit, AValueWithALineBreakIsOneLine) {
    const QString abgelegt = QStringLiteral("Haus A") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Nord");
    const QStringList records = {AuftragMit({{feld::Kategorie, "Haus A\r\nNord"}}), AuftragMit({{feld::Kategorie, abgelegt}})};
    EXPECT_EQ(StatistikZeilen(Zaehlen(AnalyseMaske(1), records)), QStringList({"|" + abgelegt + "|2|100%|"}));
}

TEST(Haeufigkeit, DateDistributionKeepsWeek53AndSkipsUnreadableDates) {
    const QStringList daten = {"01.01.2021, 10:00:00",  // Friday of ISO week 53 of 2020
                               "31.05.2025, 10:00:00", "", "31.02.2025, 10:00:00", "04.01.2021, 09:00:00"};
    QStringList records;
    for (const QString& d : daten) records << AuftragMit({{feld::DatumZeit, d}});
    const DatumsVerteilung v =
        DatumsVerteilungZaehlen(int(records.size()) + 1, [&](int r) { return records[r - 1]; }, [](int) { return true; });
    EXPECT_EQ(v.betrachtet, 5);
    EXPECT_EQ(v.ohneDatum, 1);
    EXPECT_EQ(v.unlesbar, 1);
    EXPECT_EQ(v.wochen[53], 1);
    EXPECT_EQ(v.wochen[1], 1);
    EXPECT_EQ(v.wochen[22], 1);
    EXPECT_EQ(v.tage[1], 1);
    EXPECT_EQ(v.tage[31], 1);
    EXPECT_EQ(v.tage[4], 1);
    EXPECT_EQ(v.monate[1], 2);
    EXPECT_EQ(v.monate[5], 1);
}

class Verkehr : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        svc.setNow(QDateTime(QDate(2021, 1, 14), QTime(12, 0)));
    }
    static QString Zeile(const char* status, const char* datum, const char* ende = "") {
        return QStringLiteral("3 ") +
               AuftragMit({{feld::Auftragnummer, "1"}, {feld::Status, status}, {feld::DatumZeit, datum}, {feld::Auftragsende, ende}});
    }
};

TEST_F(Verkehr, SlotsStatusRowsAndDays) {
    const QStringList zeilen = {
        Zeile("Offen", "03.01.2021, 00:15:00"),                               // Sunday, open for 11 days
        Zeile("Erledigt", "01.01.2021, 23:10:00", "01.01.2021, 23:50:00"),    // Friday, week 53, done that day
        Zeile("Erledigt", "04.01.2021, 08:00:00", "06.01.2021, 10:00:00"),    // Monday, week 1, 2 days
        Zeile("Irgendwas", "04.01.2021, 08:30:00", "04.01.2021"),             // no status: total row only
        "-1|Summen:" + QString(12, '|') + "1:00" + QString(23, '|'),           // the sum line has no date
    };
    const struct {
        int datumArt;
        int slotOffen, slotErledigt1, slotErledigt2;
    } faelle[] = {{0, 1, 24, 9}, {1, 7, 5, 1}, {2, 3, 1, 4}, {3, 53, 53, 1}, {4, 1, 1, 1}};
    for (const auto& f : faelle) {
        const VerkehrsTabellen t = VerkehrsZaehlen(zeilen, f.datumArt, 0);
        EXPECT_EQ(t.anzahl[3][size_t(f.slotOffen)], 1) << f.datumArt;
        EXPECT_EQ(t.dauer[3][size_t(f.slotOffen)], 11) << f.datumArt;
        EXPECT_GE(t.anzahl[1][size_t(f.slotErledigt1)], 1) << f.datumArt;
        EXPECT_EQ(t.zeilen, 5);
        EXPECT_EQ(t.unlesbar, 1);
        qint64 gesamt = 0;
        for (int c = 1; c <= 53; ++c) gesamt += t.anzahl[0][size_t(c)];
        EXPECT_EQ(gesamt, 4) << f.datumArt;
    }
    const VerkehrsTabellen stunde = VerkehrsZaehlen(zeilen, 0, 0);
    EXPECT_EQ(stunde.dauer[1][24], 0);
    EXPECT_EQ(stunde.dauer[1][9], 2);
    EXPECT_EQ(stunde.anzahl[0][9], 2);  // the order without status counts in the total row
    EXPECT_EQ(stunde.maxAnzahl, 1);
    EXPECT_EQ(stunde.maxDauer, 11);

    // a status filter counts that row and the total row only; maxima come from it
    const VerkehrsTabellen erledigt = VerkehrsZaehlen(zeilen, 4, 1);
    EXPECT_EQ(erledigt.anzahl[1][1], 2);
    EXPECT_EQ(erledigt.anzahl[3][1], 0);
    EXPECT_EQ(erledigt.anzahl[0][1], 2);
    EXPECT_EQ(erledigt.maxAnzahl, 2);
    EXPECT_EQ(erledigt.maxDauer, 2);
}

TEST_F(Verkehr, GraphicDrawsBarsInTheStatusColour) {
    const QStringList zeilen = {Zeile("Offen", "04.01.2021, 10:00:00"), Zeile("Offen", "04.01.2021, 10:20:00")};
    VerkehrsAnsicht a;
    a.datumArt = 1;  // weekdays: Monday is slot 1
    a.legende = false;
    a.beschrift = false;
    const QImage bild = VerkehrsGrafik(VerkehrsZaehlen(zeilen, 1, 0), 720, 400, a);
    ASSERT_EQ(bild.size(), QSize(720, 400));
    // plot from x 20 to 710, 7 slots of 98 pixels; Monday's bar centre at 69, full height
    EXPECT_EQ(bild.pixelColor(69, 300), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(69, 25), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(167, 300), QColor(238, 255, 238));  // Tuesday: nothing
    // with the legend the plot moves right and the legend boxes stand at the left
    a.legende = true;
    const QImage mitLegende = VerkehrsGrafik(VerkehrsZaehlen(zeilen, 1, 0), 720, 400, a);
    EXPECT_EQ(mitLegende.pixelColor(5, 45), QColor(255, 0, 0));  // third box "Offen"
    EXPECT_EQ(mitLegende.pixelColor(5, 5), QColor(0, 255, 0));   // "Erledigt"
}

// Counts far above the plot height still rise to the top instead of lying on the base line.
TEST_F(Verkehr, GraphicScalesCountsAbovePlotHeight) {
    VerkehrsTabellen t;
    t.anzahl[3][1] = t.anzahl[0][1] = t.maxAnzahl = 500;
    t.anzahl[3][2] = t.anzahl[0][2] = 250;
    VerkehrsAnsicht a;
    a.datumArt = 1;
    a.legende = false;
    a.beschrift = false;
    // plot from y 20 to 80: 60 pixels for 500 orders
    const QImage bild = VerkehrsGrafik(t, 720, 100, a);
    EXPECT_EQ(bild.pixelColor(69, 21), QColor(255, 0, 0));   // Monday reaches the top
    EXPECT_EQ(bild.pixelColor(167, 55), QColor(255, 0, 0));  // Tuesday half of it
    EXPECT_EQ(bild.pixelColor(167, 45), QColor(238, 255, 238));
}

TEST(Xlsx, WorkbookReadsBackWithValuesAndChart) {
    tk::test::TempFolder ordner;
    XlsxBlatt b;
    b.name = "Statistik 01  Kategorien";
    b.ersteZeile = 1;
    b.ersteSpalte = 1;
    b.kopf = {"Bereich", "Anzahl", "Prozent"};
    b.zeilen = {{"Drucker", "5", "50"}, {"Netz\xC3\xA4", "3", "30"}, {"Zeile\u008Fzwei", "2", "20"}};
    b.zahlSpalten = {1, 2};
    b.summe = {"Summen", "10", "100"};
    b.diagramm.typ = 2;
    b.diagramm.titel = "Kategorien";
    b.diagramm.kategorieSpalte = 1;
    b.diagramm.wertSpalte = 2;
    b.diagramm.ersteZeile = 2;
    b.diagramm.letzteZeile = 4;
    const QString pfad = ordner.path() + "t.xlsx";
    QString fehler;
    ASSERT_TRUE(XlsxSchreiben(pfad, {b}, &fehler)) << fehler.toStdString();

    QProcess py;
    py.start("/usr/bin/python3",
             {"-c",
              "import sys, openpyxl\n"
              "wb = openpyxl.load_workbook(sys.argv[1])\n"
              "ws = wb.worksheets[0]\n"
              "print(ws.title)\n"
              "for r in ws.iter_rows(min_row=2, max_row=7, min_col=2, max_col=4, values_only=True): print(repr(r))\n"
              "print('charts', len(ws._charts))\n",
              pfad});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QString aus = QString::fromUtf8(py.readAllStandardOutput());
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(aus.split('\n'),
              QStringList({"Statistik 01  Kategorien", "('Bereich', 'Anzahl', 'Prozent')", "('Drucker', 5, 50)",
                           QString::fromUtf8("('Netz\xC3\xA4', 3, 30)"), "('Zeile\\nzwei', 2, 20)", "(None, None, None)",
                           "('Summen', 10, 100)", "charts 1", ""}));
}

// A German or Turkish desktop must not change one byte of the workbook's XML
// (margins "0,7" or widths "20,7109375" make spreadsheet readers refuse the file).
TEST(Xlsx, WorkbookIsTheSameUnderEveryLocale) {
    tk::test::TempFolder ordner;
    XlsxBlatt b;
    b.name = "Auswertung";
    b.ersteZeile = 1;
    b.ersteSpalte = 1;
    b.kopf = {"Bereich", "Anzahl", "Prozent"};
    b.zeilen = {{"Drucker", "5", "62.5"}, {"Netz", "3", "37.5"}};
    b.zahlSpalten = {1, 2};
    b.diagramm.typ = 2;
    b.diagramm.titel = "Bereiche";
    b.diagramm.kategorieSpalte = 1;
    b.diagramm.wertSpalte = 2;
    b.diagramm.ersteZeile = 2;
    b.diagramm.letzteZeile = 3;

    // every member of the zip but the creation time, and whether openpyxl reads the file
    auto inhalt = [](const QString& pfad) {
        QProcess py;
        py.start("/usr/bin/python3", {"-c",
                                      "import sys, zipfile, openpyxl\n"
                                      "z = zipfile.ZipFile(sys.argv[1])\n"
                                      "for n in sorted(z.namelist()):\n"
                                      "    if n != 'docProps/core.xml': print(n, z.read(n).decode())\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                      "print('gelesen', ws.page_margins.left, ws['D3'].value)\n",
                                      pfad});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QString::fromUtf8(py.readAllStandardOutput());
    };

    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    QString fehler;
    ASSERT_TRUE(XlsxSchreiben(ordner.path() + "c.xlsx", {b}, &fehler)) << fehler.toStdString();
    const QString erwartet = inhalt(ordner.path() + "c.xlsx");
    EXPECT_TRUE(erwartet.contains("gelesen 0.7 62.5")) << erwartet.right(200).toStdString();
    for (const char* land : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        // ./test.sh generates both; a machine without them cannot show the fault
        ASSERT_NE(std::setlocale(LC_ALL, land), nullptr) << land << " fehlt (locale-gen)";
        const QString pfad = ordner.path() + land + ".xlsx";
        const bool ok = XlsxSchreiben(pfad, {b}, &fehler);
        std::setlocale(LC_ALL, vorher.c_str());
        ASSERT_TRUE(ok) << fehler.toStdString();
        EXPECT_EQ(inhalt(pfad).toStdString(), erwartet.toStdString()) << land;
    }
}

// A workbook that does not fit on the disk any more is told as such; the last one stays
// whole, with nothing beside it.
TEST(Xlsx, AWorkbookOntoAFullDiskKeepsTheLastOne) {
    tk::test::KleinerDatentraeger platte(64 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    XlsxBlatt b;
    b.kopf = {"Nr", "Wert"};
    b.zeilen = {{"1", "eins"}};
    const QString pfad = platte.pfad() + "Statistik.xlsx";
    QString fehler;
    ASSERT_TRUE(XlsxSchreiben(pfad, {b}, &fehler)) << fehler.toStdString();
    const QByteArray alt = tk::test::DateiBytes(pfad);
    for (int i = 0; i < 40000; ++i)
        b.zeilen << QStringList{QString::number(i), QString::number(quint64(i) * 2654435761u, 36)};
    EXPECT_FALSE(XlsxSchreiben(pfad, {b}, &fehler));
    EXPECT_TRUE(fehler.endsWith("kann nicht geschrieben werden: Der Datenträger ist voll.")) << fehler.toStdString();
    EXPECT_EQ(tk::test::DateiBytes(pfad), alt);
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{"Statistik.xlsx"});
}

}  // namespace
