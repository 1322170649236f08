// The information boxes of the displayed order and the info file for new orders.
#include <QFile>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftrag_info.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

// Each row becomes one record whose whole text is compared. The acceptor is put in front of the
// assigned names, joined by " / ", unless one of those names already equals it: "Meier" with
// "Meier / Schulz" stays as it is, while "Meier" with "Meierhof" gives both. The placeholder
// "[unbekannt]" counts as no acceptor.
TEST(AuftragInfo, CurrentEmployeesNameTheAcceptorOnce) {
    const struct {
        const char* annahme;
        const char* zugeordnet;
        const char* aktuell;
    } faelle[] = {
        {"Müller", "Meier / Schulz", "Müller / Meier / Schulz"},
        {"Meier", "Meier / Schulz", "Meier / Schulz"},
        {"Meier", "Meierhof", "Meier / Meierhof"},  // a name, not a piece of one
        {"[unbekannt]", "", ""},
        {"", "Schulz", "Schulz"},
    };
    for (const auto& f : faelle) {
        // Field feld::Auftrag is left unset, which is why the expected text has nothing behind
        // "Auftragstext:".
        const QString text = MitarbeiterNoText(AuftragMit({{feld::Auftragnummer, "4711"},
                                                       {feld::Annahme, f.annahme},
                                                       {feld::Zugeordnet, f.zugeordnet},
                                                       {feld::MitarbeiterNo, "Carl / Dora"}}));
        // Lines end in a bare \r. With no current employee the heading still stands, followed by
        // three \r in a row.
        EXPECT_EQ(text, QString("Auftragsnummer: \t4711\rAuftragstext:   \t\r\rAktuelle Mitarbeiter: \r") +
                            QString::fromUtf8(f.aktuell) + "\r\rBisherige Mitarbeiter:\rCarl / Dora")
            << f.annahme;
    }
}

TEST(AuftragInfo, TimeStampsShowAnOpenEnd) {
    // No feld::Auftragsende is set here, and that empty field is what must come out as "[offen]".
    // Date and time of the change and creation stamps are separate fields, joined by ", ".
    const QString r = AuftragMit({{feld::Auftragnummer, "4711"}, {feld::Betrifft, "Netz"}, {feld::Auftrag, "Drucker"},
                              {feld::DatumZeit, "01.03.2009, 08:00:00  (So)"}, {feld::DateAenderung, "2009-03-02"},
                              {feld::TimeAenderung, "09:00:00"}, {feld::DateErzeugt, "2009-03-01"},
                              {feld::TimeErzeugt, "08:00:00"}, {feld::Termin, "05.03.2009 10:00"}});
    EXPECT_EQ(ZeitpunkteText(r),
              "Auftragsnummer: \t4711\rBetrifft:       \tNetz\rAuftragstext:   \tDrucker\r\r"
              "Auftragsdatum:  \t01.03.2009, 08:00:00  (So)\rAuftragsende:   \t[offen]\r\r"
              "Letzte Änderung: \t2009-03-02, 09:00:00  (DB Feld 31/32)\r"
              "Komplett neu DB: \t2009-03-01, 08:00:00  (DB Feld 33/34)\r\rAuftragstermin: \t05.03.2009 10:00");
    // The closing \r in the expected piece proves that the date fills the line alone, with no
    // "[offen]" left behind it.
    EXPECT_TRUE(ZeitpunkteText(common::DateiPipe(common::kPipeErsetzen, feld::Auftragsende, r, "06.03.2009"))
                    .contains("Auftragsende:   \t06.03.2009\r"));
}

class InfotextTest : public tk::test::ServicesFixture {};

TEST_F(InfotextTest, CreatedOnceThenOpenedAsItIs) {
    tk::test::TempFolder konfig;
    TForm1 form;
    form.zKonfigPfad = konfig.path();
    // With "1" in the last field the command runs; the "0000" set further down makes it do
    // nothing.
    form.zBenutzerAktuell = "|Anna|x|1|";
    const QString datei = konfig.path() + "Auftrag_Neu_Vorgabe.txt";

    frm1_MenuAuftrag_InfotextClick(form);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    f.close();
    // Compared as raw bytes, because the umlauts are stored as one byte each (\xF6 for ö); UTF-8
    // would need two.
    EXPECT_TRUE(inhalt.startsWith("Hier k\xF6nnen Sie eine Text hinterlegen f\xFCr neue Auftr\xE4ge.\r\n"));
    EXPECT_TRUE(inhalt.endsWith("..\\tavrin_kortavel_4\\kunde\\konfiguration\\Auftrag_Neu_Vorgabe.txt\r\n\r\n"));
    EXPECT_EQ(inhalt.count("\r\n"), 10);
    // last() gives nullptr when no such call was recorded, so this must stop the test before the
    // pointer is used.
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_EQ(svc.last("StartProgram")->caption, "notepad");
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{datei});

    // the user's own text stays
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Bitte Raum angeben.\r\n");
    // Closing flushes the text to disk before the command looks at the file, and QFile refuses to
    // open again while still open.
    f.close();
    frm1_MenuAuftrag_InfotextClick(form);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Bitte Raum angeben.\r\n"));

    // without right 31 nothing is written or started
    QFile::remove(datei);
    form.zBenutzerAktuell = "|Anna|x|0000|";
    // Drops the two program starts recorded above; otherwise last() would still find one and the
    // final check would fail.
    svc.clear();
    frm1_MenuAuftrag_InfotextClick(form);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(svc.last("StartProgram"), nullptr);
}

}  // namespace
