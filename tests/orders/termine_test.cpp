// Appointments: rows built from orders, due codes and day counts, the worker's
// due rule with its lead time, the page's build and check, and the reminder
// that announces each appointment once per run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <ctime>
#include <functional>
#include <memory>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/background/termine_liste.h"
#include "orders/background/termine_zeichnen.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/gridzelle.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

QString TerminAuftrag(const QString& nummer, const QString& termin, const QString& status = "Offen") {
    QString r = "|" + QString("|").repeated(feld::Anzahl);
    r = MitFeld(r, feld::Auftragnummer, nummer);
    r = MitFeld(r, feld::DatumZeit, "01.03.2026, 08:00:00");
    r = MitFeld(r, feld::Status, status);
    r = MitFeld(r, feld::Betrifft, "Drucker");
    r = MitFeld(r, feld::Auftragstext, "Toner");
    return MitFeld(r, feld::Termin, termin);
}

QDateTime Um(const QString& text) { return QDateTime::fromString(text, "dd.MM.yyyy hh:mm:ss"); }

TEST(Termine, RowsFromOrders) {
    const QString r = TerminZeile(TerminAuftrag("A1", " 14.03.2026, 10:30  Intervall: Täglich  (Sound) "), 3);
    EXPECT_EQ(r, "101|3|Offen|14.03.2026, 10:30|?|Täglich||ja|01.03.2026, 08:00:00|A1|Drucker|Toner||");
    // a user stamp in the text names the user as typed
    const QString stempel = " - 17.12.2026, 11:00:00  (Do)>";
    EXPECT_EQ(common::FeldRoh(TerminZeile(MitFeld(TerminAuftrag("A1", "14.03.2026"), feld::Auftragstext,
                                                  "<&#321;ukasz" + stempel),
                                          3),
                              11),
              QString::fromUtf8("<Łukasz") + stempel);
    const struct {
        QString termin, zeitpunkt, rythmus, m, s;
    } faelle[] = {
        {"14.03.2026, 10:30  Intervall: Einmalig  (Meldung,Sound)", "14.03.2026, 10:30", "Einmalig", "ja", "ja"},
        {"14.03.2026  Intervall: Letzter Tag im Monat", "14.03.2026", "Letzter Tag im Monat", "", ""},
        {"14.03.2026, 10:30", "14.03.2026, 10:30", "unbekannt", "", ""},
    };
    for (const auto& f : faelle) {
        const QString z = TerminZeile(TerminAuftrag("A1", f.termin), 1);
        EXPECT_EQ(common::FeldRoh(z, 3), f.zeitpunkt) << f.termin.toStdString();
        EXPECT_EQ(common::FeldRoh(z, 5), f.rythmus) << f.termin.toStdString();
        EXPECT_EQ(common::FeldRoh(z, 6) + "/" + common::FeldRoh(z, 7), f.m + "/" + f.s) << f.termin.toStdString();
    }
    // status compared as a whole text; no appointment, no row
    EXPECT_FALSE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "14.03.2026", "Erledigt")), true, true));
    EXPECT_TRUE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "14.03.2026", "Erledigt (alt)")), true, true));
    EXPECT_TRUE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "14.03.2026", "Erledigt")), false, true));
    EXPECT_FALSE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "14.03.2026", "Storniert")), false, true));
    EXPECT_FALSE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "  ")), false, false));

    // a stored 8-bit row is judged on its bytes: as its decoded text (the wide form, which
    // an Ω in the subject forces), with the blanks QString::trimmed takes off, NBSP too
    const struct {
        const char *termin, *status;
    } bytes[] = {
        {"\u00A0", "Offen"},          {"\t 14.03.2026 ", "Offen"}, {"14.03.2026", "Erledigt\u00A0"},
        {"14.03.2026", " Storniert\t"}, {"14.03.2026", "erledigt"}, {"\u2026", "Storniert"},
    };
    for (const auto& f : bytes)
        for (const bool ohneErledigt : {false, true})
            for (const bool ohneStorniert : {false, true}) {
                const QString auftrag = TerminAuftrag("A1", QString::fromUtf8(f.termin), QString::fromUtf8(f.status));
                const QByteArray schmal = vcl::ZelleKompakt(auftrag);
                const QByteArray breit = vcl::ZelleKompakt(MitFeld(auftrag, feld::Betrifft, QStringLiteral("Ω")));
                ASSERT_FALSE(vcl::ZelleBreit(schmal));
                ASSERT_TRUE(vcl::ZelleBreit(breit));
                EXPECT_EQ(TerminAufnehmen(schmal, ohneErledigt, ohneStorniert),
                          TerminAufnehmen(breit, ohneErledigt, ohneStorniert))
                    << f.termin << "/" << f.status << " " << ohneErledigt << ohneStorniert;
            }
    EXPECT_FALSE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", "14.03.2026", "Erledigt\u00A0")), true, false));
    EXPECT_FALSE(TerminAufnehmen(vcl::ZelleKompakt(TerminAuftrag("A1", QStringLiteral("\u00A0"))), false, false));
}

TEST(Termine, DueCodesAndDayCounts) {
    const QDateTime jetzt = Um("14.03.2026 11:00:00");
    const struct {
        QString termin;
        int code;
        QString tage;
    } faelle[] = {
        {"14.03.2026, 10:30", kTerminAbgelaufen, "0"},
        {"14.03.2026, 11:00", kTerminHeute, "0"},
        {"14.03.2026, 23:59", kTerminHeute, "0"},
        {"16.03.2026, 08:00", kTerminSpaeter, "2"},
        {"12.03.2026, 23:59", kTerminAbgelaufen, "-2"},
        {"14.03.2026", kTerminUngueltig, "?"},
        {"4.3.2026, 10:30", kTerminUngueltig, "?"},
        // the right shape, but no real date or time
        {"31.02.2026, 10:30", kTerminUngueltig, "?"},
        {"14.03.2026, 25:00", kTerminUngueltig, "?"},
        {"00.03.2026, 10:30", kTerminUngueltig, "?"},
        {"14.03.2026, 10:6x", kTerminUngueltig, "?"},
    };
    for (const auto& f : faelle) {
        const TerminStand s = TerminBewerten(f.termin, jetzt);
        EXPECT_EQ(s.code, f.code) << f.termin.toStdString();
        EXPECT_EQ(s.tage, f.tage) << f.termin.toStdString();
    }
    // the row keeps everything but its code and day count
    const QString z = TerminZeile(TerminAuftrag("A1", "16.03.2026, 08:00  Intervall: Täglich"), 1);
    EXPECT_EQ(TerminGeprueft(z, jetzt), "79" + MitFeld(z, 4, "2").mid(3));
}

TEST(Termine, WorkerDueRuleWithLead) {
    auto zeile = [](const QString& termin, int code = kTerminHeute) {
        return QString::number(code) + "|1|Offen|" + termin + "|0|Einmalig|ja|ja|01.03.2026|A1|x|y||";
    };
    const struct {
        QString termin, jetzt;
        int vorlauf;
        bool faellig;
    } faelle[] = {
        {"14.03.2026, 10:30", "14.03.2026 10:24:59", 5, false},
        {"14.03.2026, 10:30", "14.03.2026 10:25:00", 5, true},
        {"14.03.2026, 10:30", "14.03.2026 22:00:00", 5, true},  // due for the rest of its day
        {"14.03.2026, 09:00", "14.03.2026 10:00:00", 5, true},
        {"15.03.2026, 10:30", "14.03.2026 10:30:00", 5, false},
        {"13.03.2026, 10:30", "14.03.2026 10:30:00", 5, false},
        {"14.03.2026 10:30", "14.03.2026 10:30:00", 0, true},   // a blank instead of ", "
        {"14.03.2026", "14.03.2026 00:00:00", 0, true},         // no time: midnight
        // a lead reaching before midnight counts back into the day before
        {"15.03.2026, 00:02", "14.03.2026 23:57:00", 5, true},
        {"15.03.2026, 00:02", "14.03.2026 23:56:00", 5, false},
        {"31.02.2026, 10:30", "14.03.2026 10:30:00", 5, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TerminFaellig(zeile(f.termin), Um(f.jetzt), f.vorlauf), f.faellig)
            << f.termin.toStdString() << " at " << f.jetzt.toStdString();
    const QDateTime jetzt = Um("14.03.2026 10:30:00");
    EXPECT_FALSE(TerminFaellig(zeile("14.03.2026, 10:00", kTerminUngueltig), jetzt, 5));
    EXPECT_TRUE(TerminFaellig(zeile("14.03.2026, 10:00", kTerminUngeprueft), jetzt, 5));
    EXPECT_FALSE(TerminFaellig("x|1|Offen|14.03.2026, 10:00|", jetzt, 5));
    // the scan ends at the first empty row
    EXPECT_EQ(FaelligeTermine({zeile("14.03.2026, 10:00"), "", zeile("14.03.2026, 10:05")}, jetzt, 5).size(), 1);

    EXPECT_EQ(VorlaufAusText("10 Min"), 10);
    EXPECT_EQ(VorlaufAusText("0 Min"), 0);
    EXPECT_EQ(VorlaufAusText("xx"), 5);
    EXPECT_EQ(ZyklusAusText("600"), 600);
}

// Under a zone with summer time: a time the clock skips in spring (02:00-03:00 on
// 28.03.2027) is due at the first real minute after it, not at once days before;
// the day's other times and the hour the clock repeats in autumn keep their rule.
TEST(Termine, ATimeTheClockSkipsIsDueAtTheFirstRealMinuteAfterIt) {
    const QByteArray tzVorher = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const auto zurueck = qScopeGuard([&] {
        if (tzVorher.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tzVorher);
        tzset();
    });
    ASSERT_FALSE(QDateTime(QDate(2027, 3, 28), QTime(2, 30)).isValid()) << "no summer time under Europe/Berlin here";

    auto zeile = [](const QString& termin) {
        return QString::number(kTerminSpaeter) + "|1|Offen|" + termin + "|0|Einmalig|ja|ja|01.03.2027|A1|x|y||";
    };
    const struct {
        QString termin, jetzt;
        int vorlauf;
        bool faellig;
    } faelle[] = {
        {"28.03.2027, 02:30", "25.03.2027 09:00:00", 5, false},
        {"28.03.2027, 02:30", "28.03.2027 00:00:00", 0, false},
        {"28.03.2027, 02:30", "28.03.2027 01:59:00", 0, false},
        {"28.03.2027, 02:30", "28.03.2027 03:00:00", 0, true},
        // five minutes before 03:00 summer time are 01:55 winter time
        {"28.03.2027, 02:30", "28.03.2027 01:54:00", 5, false},
        {"28.03.2027, 02:30", "28.03.2027 01:55:00", 5, true},
        {"28.03.2027, 01:30", "28.03.2027 01:29:00", 0, false},
        {"28.03.2027, 01:30", "28.03.2027 01:30:00", 0, true},
        {"31.10.2027, 02:30", "31.10.2027 02:29:00", 0, false},
        {"31.10.2027, 02:30", "31.10.2027 02:30:00", 0, true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TerminFaellig(zeile(f.termin), Um(f.jetzt), f.vorlauf), f.faellig)
            << f.termin.toStdString() << " at " << f.jetzt.toStdString() << ", lead " << f.vorlauf;

    // on that day the page shows it as today's until 03:00, and looks again just after it
    TerminStand s = TerminBewerten("28.03.2027, 02:30", Um("28.03.2027 01:59:00"));
    EXPECT_EQ(s.code, kTerminHeute);
    EXPECT_EQ(s.bis, Um("28.03.2027 03:00:00").addMSecs(2));
    EXPECT_EQ(TerminBewerten("28.03.2027, 02:30", Um("28.03.2027 03:00:00")).code, kTerminHeute);
    EXPECT_EQ(TerminBewerten("28.03.2027, 02:30", Um("28.03.2027 03:01:00")).code, kTerminAbgelaufen);
}

TEST(Termine, CellDrawing) {
    GitterAnsicht a;
    a.zeilenGr = true;
    const QString z = "83|1|Offen|31.02.2026, 10:30|-2|unbekannt|ja||x|A1|b|c||";
    GitterZelle c = TerminZelle(a, z, 2, 2, false, 100, 18);
    EXPECT_TRUE(c.durchgestrichen);
    EXPECT_EQ(c.bild, kTerminUngueltig);
    EXPECT_EQ(c.hintergrund, kZeilenGrau);  // even rows striped
    EXPECT_EQ(TerminZelle(a, z, 2, 1, false, 100, 18).hintergrund, 0xFFFFFF);  // never the status column
    EXPECT_EQ(TerminZelle(a, z, 1, 3, false, 100, 18).schrift, int(vcl::clRed));
    c = TerminZelle(a, z, 1, 5, true, 100, 18);
    EXPECT_TRUE(c.nurBild);
    EXPECT_EQ(c.bild, kBildMeldung);
    EXPECT_FALSE(TerminZelle(a, z, 1, 6, true, 100, 18).nurBild);
    EXPECT_FALSE(TerminZelle(a, z, 1, 6, true, 0, 18).zeichnen);
    // the stored line breaks of the order text (CR LF as the bytes 144 143) show as blanks on the cell's one line
    const QString text = QString("Toner") + QChar(0x90) + QChar(0x8F) + "leer" + QChar(0x8F) + "Fach 2";
    EXPECT_EQ(TerminZelle(a, MitFeld(z, 11, text), 1, 10, false, 100, 18).text, " Toner leer Fach 2");
    // assignments stripe odd rows; the first row's field column is light green
    EXPECT_EQ(ZuordnungZelle(GitterAnsicht{}, "|1|Anna|Annahme durch|T|A|S|", 1, 2, false, 100, 18).hintergrund,
              int(vcl::clMoneyGreen));
    EXPECT_EQ(ZuordnungZelle(a, "|2|Bernd|Zuordnung|<keine DB Daten?>|||", 2, 3, false, 100, 18).schrift, int(vcl::clRed));
    EXPECT_EQ(ZuordnungZelle(a, "|3|Carl|Zuordnung|T|A|S|", 3, 4, false, 100, 18).hintergrund, kZeilenGrau);
}

class TerminSeite : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        Form17 = new TForm17();
        svc.setNow(Um("14.03.2026 11:00:00"));
        form->oPruefen = true;
        form->oNurEinGB = true;
        form->oErledigtTermine = true;
        form->oStorniertTermine = true;
        form->iInfoZeit = 5;
        svc.clear();
    }
    void TearDown() override {
        delete Form17;
        Form17 = nullptr;
        form.reset();
        ServicesFixture::TearDown();
    }
    void Liste(const QStringList& auftraege) {
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(int(auftraege.size()) + 1);
        for (int i = 0; i < auftraege.size(); ++i) {
            g->setCell(0, i + 1, auftraege[i]);
            g->setRowHeight(i + 1, g->DefaultRowHeight());
        }
    }
    QStringList Zeilen(vcl::TStringGrid* g) {
        QStringList z;
        for (int r = 1; r < g->RowCount(); ++r) z << g->Cells(0, r);
        return z;
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(TerminSeite, BuildAndCheckMarkAnInvalidDateAndGoOn) {
    Liste({TerminAuftrag("A1", "14.03.2026, 10:30  Intervall: Einmalig"), TerminAuftrag("A2", "31.02.2026, 10:30  Intervall: Täglich"),
           TerminAuftrag("A3", "16.03.2026, 08:00  Intervall: Einmalig", "Erledigt"), TerminAuftrag("A4", ""),
           TerminAuftrag("A5", "16.03.2026, 08:00  Intervall: Einmalig"), TerminAuftrag("A6", "14.03.2026, 12:00")});
    form->frm1_grd1_Liste->setRowHeight(6, 0);  // hidden by the list filter
    form->frm1_btn5_AktuellClick(nullptr);

    const QStringList z = Zeilen(form->frm1_grd5_Termine);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(QStringList({common::FeldRoh(z[0], 9), common::FeldRoh(z[1], 9), common::FeldRoh(z[2], 9)}),
              QStringList({"A1", "A2", "A5"}));
    EXPECT_EQ(TerminCode(z[0]), kTerminAbgelaufen);
    EXPECT_EQ(TerminCode(z[1]), kTerminUngueltig);
    EXPECT_EQ(TerminCode(z[2]), kTerminSpaeter);
    EXPECT_EQ(common::FeldRoh(z[2], 4), "2");
    EXPECT_EQ(form->frm1_lbl5_1->Caption(), "Termine (3):");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    // everything given back
    EXPECT_TRUE(form->frm1_grd5_Termine->Visible());
    EXPECT_TRUE(form->frm1_btn5_Aktuell->Enabled());
    EXPECT_TRUE(form->frm1_btn5_Pruefen->Enabled());
    EXPECT_TRUE(form->frm1_pan5_Termine->Enabled());
    EXPECT_TRUE(form->frm1_tmrThreadT->Enabled());
    EXPECT_TRUE(form->frm1_lblTab5->Visible());

    // the user's check says so; with the stop box ticked nothing is checked
    form->frm1_btn5_PruefenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Terminprüfung durchgeführt (Termine: 3).");
    form->frm1_chk5_Stopp->Tag = 1;  // ticked by the program: no question
    form->frm1_chk5_Stopp->setChecked(true);
    form->frm1_btn5_Pruefen->Tag = 1;
    form->frm1_btn5_PruefenClick(nullptr);
    EXPECT_EQ(form->frm1_lbl5_1->Caption(), "Termine (0):");

    // a list without appointments leaves one empty row and a disabled check
    Liste({TerminAuftrag("B1", "")});
    form->frm1_btn5_AktuellClick(nullptr);
    EXPECT_EQ(form->frm1_grd5_Termine->RowCount(), 2);
    EXPECT_TRUE(form->frm1_grd5_Termine->Cells(0, 1).isEmpty());
    EXPECT_EQ(form->frm1_lbl5_1->Caption(), "Termine (0):");
    EXPECT_FALSE(form->frm1_btn5_Pruefen->Enabled());
    EXPECT_FALSE(form->frm1_lblTab5->Visible());
}

// A list long enough to be decided on several threads: the appointments come
// in list order, numbered from 1, the hidden ones and the done ones left out.
TEST_F(TerminSeite, ALongListKeepsItsOrderAndNumbers) {
    QStringList auftraege;
    for (int i = 0; i < 30000; ++i) {
        const QString nr = QString::number(100000 + i);
        if (i % 1000 == 7) auftraege << TerminAuftrag(nr, "16.03.2026, 08:00  Intervall: Einmalig");
        else if (i % 1000 == 8) auftraege << TerminAuftrag(nr, "16.03.2026, 08:00", "Erledigt");
        else auftraege << TerminAuftrag(nr, "");
    }
    Liste(auftraege);
    form->frm1_grd1_Liste->setRowHeight(1000 + 8, 0);  // row of the order 100007+1000, hidden
    form->frm1_btn5_AktuellClick(nullptr);

    const QStringList z = Zeilen(form->frm1_grd5_Termine);
    ASSERT_EQ(z.size(), 29);
    for (int k = 0; k < z.size(); ++k) {
        const int i = (k == 0 ? 0 : k + 1) * 1000 + 7;  // the second one is hidden
        EXPECT_EQ(common::FeldRoh(z[k], 1), QString::number(k + 1));
        EXPECT_EQ(common::FeldRoh(z[k], 9), QString::number(100000 + i));
        EXPECT_EQ(TerminCode(z[k]), kTerminSpaeter);
    }
}

// A reload's status pass picks the orders for the appointment page built right
// after it. The pick holds only while the list is as it was picked: rows written
// in between, or another choice of done orders, are taken as they are now.
TEST_F(TerminSeite, AReloadsPickGivesWayToWhatChangedSince) {
    form->oNurEinGB = false;
    form->oStatusZeigen.fill(true);
    const QString einmal = "16.03.2026, 08:00  Intervall: Einmalig";
    Liste({TerminAuftrag("A1", einmal), TerminAuftrag("A2", ""), TerminAuftrag("A3", einmal, "Erledigt"),
           TerminAuftrag("A4", einmal)});
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    auto statusWieBeimLaden = [&] {
        form->frm1_btnStatusAkt->Tag = 1;
        form->frm1_btnStatusAktClick(nullptr);
    };
    auto termine = [&] {
        form->frm1_btn5_AktuellClick(nullptr);
        QStringList nummern;
        for (const QString& z : Zeilen(form->frm1_grd5_Termine)) nummern << common::FeldRoh(z, 9);
        return nummern;
    };

    statusWieBeimLaden();
    EXPECT_EQ(termine(), QStringList({"A1", "A4"}));

    statusWieBeimLaden();
    liste->setCell(0, 2, TerminAuftrag("A2", einmal));
    liste->setCell(0, 4, TerminAuftrag("A4", ""));
    EXPECT_EQ(termine(), QStringList({"A1", "A2"}));

    statusWieBeimLaden();
    form->oErledigtTermine = false;
    EXPECT_EQ(termine(), QStringList({"A1", "A2", "A3"}));

    statusWieBeimLaden();
    liste->setRowCount(3);
    EXPECT_EQ(termine(), QStringList({"A1", "A2"}));

    // marking an unread order read on selecting it keeps what the list holds
    liste->setCell(0, 1, common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, liste->Cells(0, 1), "1"));
    statusWieBeimLaden();
    bool darf = false;
    form->frm1_grd1_ListeSelectCell(liste, 0, 1, darf);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Leseflag, liste->Cells(0, 1)), "0");
    EXPECT_EQ(termine(), QStringList({"A1", "A2"}));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The page is built again only when that would change what it shows: the
// orders it is built from, or the check's judgement as time goes on (today's
// appointment once past, the day count at midnight), or the page itself.
TEST_F(TerminSeite, ARebuildThatChangesNothingLeavesThePageAsItIs) {
    form->oNurEinGB = false;
    Liste({TerminAuftrag("A1", "14.03.2026, 11:30  Intervall: Einmalig"), TerminAuftrag("A2", ""),
           TerminAuftrag("A3", "16.03.2026, 08:00  Intervall: Täglich"), TerminAuftrag("A4", "31.02.2026, 10:30")});
    vcl::TStringGrid* seite = form->frm1_grd5_Termine;
    auto bauen = [&] {
        const quint64 vorher = seite->model()->stand();
        form->frm1_btn5_AktuellClick(nullptr);
        return seite->model()->stand() != vorher;
    };
    // code, day count and order number of each row
    auto zeilen = [&] {
        QStringList z;
        for (const QString& zeile : Zeilen(seite))
            z << QString::number(TerminCode(zeile)) + "/" + common::FeldRoh(zeile, 4) + "/" + common::FeldRoh(zeile, 9);
        return z;
    };
    const QString heute = QString::number(kTerminHeute), spaeter = QString::number(kTerminSpaeter),
                  ungueltig = QString::number(kTerminUngueltig), vorbei = QString::number(kTerminAbgelaufen),
                  ungeprueft = QString::number(kTerminUngeprueft);

    EXPECT_TRUE(bauen());
    const QStringList erste = zeilen();
    EXPECT_EQ(erste, QStringList({heute + "/0/A1", spaeter + "/2/A3", ungueltig + "/?/A4"}));
    const QStringList gezeigt = Zeilen(seite);
    svc.setNow(Um("14.03.2026 11:29:59"));
    EXPECT_FALSE(bauen());
    EXPECT_EQ(Zeilen(seite), gezeigt);
    EXPECT_EQ(form->frm1_lbl5_1->Caption(), "Termine (3):");
    EXPECT_TRUE(form->frm1_tmrThreadT->Enabled());

    // today's appointment is past: checked again
    svc.setNow(Um("14.03.2026 11:31:00"));
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen(), QStringList({vorbei + "/0/A1", spaeter + "/2/A3", ungueltig + "/?/A4"}));
    EXPECT_FALSE(bauen());
    // the next day counts the days anew
    svc.setNow(Um("15.03.2026 00:00:01"));
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen(), QStringList({vorbei + "/-1/A1", spaeter + "/1/A3", ungueltig + "/?/A4"}));
    // a clock set back
    svc.setNow(Um("14.03.2026 11:00:00"));
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen(), erste);

    // an order changed, one more with an appointment, the page written elsewhere
    form->frm1_grd1_Liste->setCell(0, 3, MitFeld(form->frm1_grd1_Liste->Cells(0, 3), feld::Betrifft, "Kopierer"));
    EXPECT_TRUE(bauen());
    EXPECT_EQ(common::FeldRoh(Zeilen(seite)[1], 10), "Kopierer");
    EXPECT_FALSE(bauen());
    form->frm1_grd1_Liste->setCell(0, 2, TerminAuftrag("A2", "16.03.2026, 09:00"));
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen().size(), 4);
    seite->setCell(0, 2, QString());
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen()[1], spaeter + "/2/A2");

    // without the automatic check the page shows its rows unchecked, also after the user's check
    form->oPruefen = false;
    EXPECT_TRUE(bauen());
    EXPECT_EQ(TerminCode(Zeilen(seite)[0]), kTerminUngeprueft);
    EXPECT_FALSE(bauen());
    form->frm1_btn5_Pruefen->Tag = 1;
    form->frm1_btn5_PruefenClick(nullptr);
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen()[0], ungeprueft + "/?/A1");
    // a stopped check leaves the rows unchecked: the next build checks them
    form->oPruefen = true;
    form->frm1_chk5_Stopp->Tag = 1;
    form->frm1_chk5_Stopp->setChecked(true);
    EXPECT_TRUE(bauen());
    EXPECT_EQ(TerminCode(Zeilen(seite)[0]), kTerminUngeprueft);
    form->frm1_chk5_Stopp->Tag = 1;
    form->frm1_chk5_Stopp->setChecked(false);
    EXPECT_TRUE(bauen());
    EXPECT_EQ(zeilen()[0], heute + "/0/A1");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The area of the pixels of a colour in a cell (and below it, where a cut picture would go on).
QRect TerminFarbFlaeche(const QImage& bild, const QRect& zelle, const std::function<bool(QColor)>& farbe) {
    QRect r;
    for (int y = zelle.top(); y < qMin(bild.height(), zelle.bottom() + 30); ++y)
        for (int x = zelle.left(); x <= zelle.right(); ++x)
            if (farbe(bild.pixelColor(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(TerminSeite, PicturesFitTheirCellsAndLeaveTheDateWhole) {
    Liste({TerminAuftrag("A1", "16.03.2026, 08:00  Intervall: Einmalig")});
    form->frm1_btn5_AktuellClick(nullptr);
    vcl::TStringGrid* g = form->frm1_grd5_Termine;
    ASSERT_EQ(TerminCode(g->Cells(0, 1)), kTerminSpaeter);
    g->setCell(0, 1, MitFeld(g->Cells(0, 1), 6, "x"));  // the message mark
    form->resize(1400, 900);
    form->show();
    form->frm1_tabReiter->setActivePage(form->frm1_tabTermine);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage bild = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // the due picture (green) is whole, inside its cell, and left of the date's first pixel (blue)
    const QRect termin = g->CellRect(2, 1);
    const QRect punkt = TerminFarbFlaeche(bild, termin, [](QColor c) { return c == vcl::toQColor(vcl::clGreen); });
    ASSERT_FALSE(punkt.isEmpty());
    EXPECT_TRUE(termin.contains(punkt)) << punkt.bottom() << " " << termin.bottom();
    EXPECT_LE(std::abs(punkt.width() - punkt.height()), 1) << punkt.width() << "x" << punkt.height();
    int text = termin.right();
    for (int y = termin.top(); y <= termin.bottom(); ++y)
        for (int x = termin.left(); x <= termin.right(); ++x)
            if (bild.pixelColor(x, y) == QColor(0, 0, 255)) text = qMin(text, x);
    EXPECT_GT(text, punkt.right());

    // the message mark's picture (blue with "M") is whole inside its cell
    const QRect meldung = g->CellRect(5, 1);
    // blue, its edges included; the white letter inside does not matter
    const QRect m = TerminFarbFlaeche(bild, meldung, [](QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; });
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(meldung.contains(m)) << m.bottom() << " " << meldung.bottom();
    EXPECT_LE(std::abs(m.width() - m.height()), 1) << m.width() << "x" << m.height();
}

TEST_F(TerminSeite, EachAppointmentIsRemindedOncePerRun) {
    form->zKundePfad = "/kunde/";
    Liste({TerminAuftrag("A1", "14.03.2026, 11:03  Intervall: Einmalig  (Meldung,Sound)"),
           TerminAuftrag("A2", "14.03.2026, 10:00  Intervall: Täglich"),
           TerminAuftrag("A3", "14.03.2026, 12:00  Intervall: Einmalig  (Meldung,Sound)")});
    form->frm1_btn5_AktuellClick(nullptr);
    svc.clear();

    for (int pass = 0; pass < 3; ++pass) form->TerminePruefen();
    EXPECT_EQ(svc.count("PlaySound"), 1);
    EXPECT_EQ(svc.last("PlaySound")->text, "/kunde/sound/tonleiter.wav");
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Termin Auftrag");
    EXPECT_EQ(svc.lastMessage(), "Auftragstermin erreicht:\r\rAuftragsnummer\t: A1\r\rAuftragsdatum \t: 01.03.2026, "
                                 "08:00:00\rTerminangabe  \t: 14.03.2026, 11:03\rTerminrythmus \t: Einmalig");

    // both due ones are in both lists, the silent one too; numbers from 0 and from 1
    const QStringList erinnert = Zeilen(Form17->frm17_grdErinnerte);
    ASSERT_EQ(erinnert.size(), 2);
    EXPECT_EQ(common::FeldRoh(erinnert[0], 1) + common::FeldRoh(erinnert[1], 1), "01");
    EXPECT_EQ(common::FeldRoh(erinnert[0], 12), "14.03.2026, 11:00:00  (Sa)");
    const QStringList faellig = Zeilen(Form17->frm17_grdTermine);
    ASSERT_EQ(faellig.size(), 2);
    EXPECT_EQ(common::FeldRoh(faellig[0], 1) + common::FeldRoh(faellig[0], 9) + common::FeldRoh(faellig[1], 1) +
                  common::FeldRoh(faellig[1], 9),
              "1A12A2");
    EXPECT_EQ(Form17->frm17_lblInfo->Caption(), "Aktuell anstehende Termine (2):");

    // a moved appointment is reminded again; the due list keeps one row per order
    form->frm1_grd5_Termine->setCell(0, 1, MitFeld(form->frm1_grd5_Termine->Cells(0, 1), 3, "14.03.2026, 11:04"));
    form->oNoSound = true;
    form->TerminePruefen();
    EXPECT_EQ(svc.count("PlaySound"), 1);
    EXPECT_EQ(svc.count("MessageBox"), 2);
    EXPECT_EQ(Form17->frm17_grdErinnerte->RowCount(), 4);
    EXPECT_EQ(Form17->frm17_grdTermine->RowCount(), 3);

    // the worker's timer runs the pass unless the check is stopped
    svc.setNow(Um("14.03.2026 11:55:00"));
    form->frm1_chk5_Stopp->Tag = 1;
    form->frm1_chk5_Stopp->setChecked(true);
    auto* letzter = form->findComponent<vcl::TLabel>("frm1_lbl5_Thread");
    ASSERT_NE(letzter, nullptr);
    form->frm1_tmrThreadTTimer(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 2);
    EXPECT_EQ(letzter->Caption(), "Letzter Thread: ");  // a stopped pass ends before its stamp
    form->frm1_chk5_Stopp->Tag = 1;
    form->frm1_chk5_Stopp->setChecked(false);
    form->frm1_tmrThreadTTimer(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 3);
    EXPECT_EQ(form->frm1_img5_Thread->Tag, 0);
    EXPECT_EQ(letzter->Caption(), "Letzter Thread: 14.03.2026, 11:55:00  (Sa)  ");
}

TEST_F(TerminSeite, StopBoxAsksAndTellsTheJournal) {
    tk::test::TempFolder berichte;
    form->zBerichtePfad = berichte.path();
    // ticking asks; No takes the tick back without a journal line
    svc.answer(vcl::idNo);
    form->frm1_chk5_Stopp->setChecked(true);
    EXPECT_FALSE(form->frm1_chk5_Stopp->Checked());
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitswarnung");
    EXPECT_FALSE(form->frm1_imgTermine->Visible());
    EXPECT_EQ(form->frm1_chk5_Stopp->Tag, 0);

    form->frm1_chk5_Stopp->setChecked(true);
    EXPECT_TRUE(form->frm1_chk5_Stopp->Checked());
    EXPECT_TRUE(form->frm1_imgTermine->Visible());
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Regelmässige Prüfung wurde GESTOPPT!"));

    // unticking needs no question
    svc.clear();
    form->frm1_chk5_Stopp->setChecked(false);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_FALSE(form->frm1_imgTermine->Visible());
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Regelmässige Prüfung wurde  gestartet."));
    const QString bericht = vcl::fromAnsiOrUtf8(berichte.read("2026-03  Bericht_1_Allgemein.txt"));
    EXPECT_TRUE(bericht.contains("Reiter Termine - Regelmässige Prüfung wurde GESTOPPT!")) << bericht.toStdString();

    // the selectors
    form->frm1_cb5_Termin->setItemIndex(form->frm1_cb5_Termin->IndexOf("10 Min"));
    form->frm1_cb5_TerminChange(nullptr);
    EXPECT_EQ(form->iInfoZeit, 10);
    form->frm1_cb5_Zyklus->setItemIndex(form->frm1_cb5_Zyklus->IndexOf("600"));
    form->frm1_cb5_ZyklusChange(nullptr);
    EXPECT_EQ(form->frm1_tmrThreadT->Interval(), 600000);
}

}  // namespace
