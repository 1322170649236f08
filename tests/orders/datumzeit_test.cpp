// Date, time and appointment entry: reading a stored value into the panel,
// the past/future rules, the stored forms, and the panel's handlers on the
// main window.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datumzeit_eingabe.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;

// Saturday 07.03.2009 14:05:09.
const QDateTime kUhrJetzt(QDate(2009, 3, 7), QTime(14, 5, 9));

TEST(DatumZeit, PanelFromStoredValue) {
    const struct {
        int feld;
        const char* wert;
        QDate datum;
        const char* uhrzeit;
        const char* intervall;
        bool meldung, sound, loeschen;
    } faelle[] = {
        // empty appointment: one hour from now, the full hour, "Meldung" ticked
        {16, "", QDate(2009, 3, 7), "15:00", "Einmalig", true, false, false},
        {16, "24.12.2031, 14:37  Intervall: Monatlich  (Meldung,Sound)", QDate(2031, 12, 24), "14:35", "Monatlich",
         true, true, true},
        // no time stored: the interval's colon is no time
        {16, "01.02.2030  Intervall: Jährlich  (Sound)", QDate(2030, 2, 1), "15:00", "Jährlich", false, true, true},
        {16, "01.02.2030, 09:00  Intervall: Unbekannt", QDate(2030, 2, 1), "09:00", "Einmalig", false, false, true},
        {3, "05.03.2009, 08:59:00  (Do)", QDate(2009, 3, 5), "08:55", "Einmalig", false, false, false},
        {10, "kein Datum", QDate(2009, 3, 7), "15:00", "Einmalig", false, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        const TerminAnzeige a = TerminAusWert(f.feld, QString::fromUtf8(f.wert), kUhrJetzt);
        EXPECT_EQ(a.datum, f.datum);
        EXPECT_EQ(a.uhrzeit, f.uhrzeit);
        EXPECT_EQ(a.intervall, QString::fromUtf8(f.intervall));
        EXPECT_EQ(a.meldung, f.meldung);
        EXPECT_EQ(a.sound, f.sound);
        EXPECT_EQ(a.loeschenSichtbar, f.loeschen);
        EXPECT_EQ(a.terminOptionen, f.feld == 16);
    }
    // one hour from now crosses midnight
    const TerminAnzeige spaet = TerminAusWert(16, "", QDateTime(QDate(2009, 12, 31), QTime(23, 30)));
    EXPECT_EQ(spaet.datum, QDate(2010, 1, 1));
    EXPECT_EQ(spaet.uhrzeit, "00:00");
}

TEST(DatumZeit, RulesAndStoredForms) {
    const QDate heute = kUhrJetzt.date();
    const struct {
        int feld;
        bool loeschen;
        QDate datum;
        const char* uhrzeit;
        TerminPruefung::Art art;
        const char* wert;
    } faelle[] = {
        {3, false, heute.addDays(1), "08:00", TerminPruefung::Abgelehnt, ""},
        {3, false, heute, "14:10", TerminPruefung::Abgelehnt, ""},
        {3, false, heute, "14:05", TerminPruefung::Uebernehmen, "07.03.2009, 14:05:00  (Sa)"},
        {10, false, heute.addDays(-1), "23:55", TerminPruefung::Uebernehmen, "06.03.2009, 23:55:00  (Fr)  PC1 => Anna"},
        {16, false, heute.addDays(-1), "10:00", TerminPruefung::Rueckfrage, "06.03.2009, 10:00  Intervall: Monatlich  (Meldung,Sound)"},
        {16, false, heute, "14:00", TerminPruefung::Rueckfrage, "07.03.2009, 14:00  Intervall: Monatlich  (Meldung,Sound)"},
        {16, false, QDate(2040, 1, 31), "08:30", TerminPruefung::Uebernehmen, "31.01.2040, 08:30  Intervall: Monatlich  (Meldung,Sound)"},
        {16, true, heute.addDays(-1), "10:00", TerminPruefung::Uebernehmen, ""},
        {9, false, heute, "10:00", TerminPruefung::Uebernehmen, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " " + f.datum.toString().toStdString() + " " + f.uhrzeit);
        const TerminPruefung p =
            TerminPruefen(f.feld, f.loeschen, f.datum, f.uhrzeit, "Monatlich", true, true, "PC1 => Anna", kUhrJetzt);
        EXPECT_EQ(p.art, f.art);
        if (p.art != TerminPruefung::Abgelehnt) {
            EXPECT_EQ(p.wert, QString::fromUtf8(f.wert));
        }
    }
    EXPECT_EQ(TerminPruefen(3, false, heute.addDays(1), "08:00", "", false, false, "", kUhrJetzt).meldung,
              "Ihr ausgewählter Zeitpunkt >08.03.2009, 08:00< liegt in der Zukunft.\r\r"
              "Sie dürfen nur einen Zeitpunkt in der Vergangenheit angeben!");
    EXPECT_EQ(TerminWert(heute, "", "Täglich", false, false), "07.03.2009  Intervall: Täglich");
    EXPECT_EQ(TerminWert(heute, "09:00", "Einmalig", false, true), "07.03.2009, 09:00  Intervall: Einmalig  (Sound)");
    EXPECT_EQ(EndeZusatz("06.03.2009, 23:55:00  (Fr)  PC1 => Anna"), "PC1 => Anna");
    // without a suffix the end keeps its two trailing blanks, and stays so when edited again
    const QString ende = TerminPruefen(10, false, heute, "09:00", "", false, false, "", kUhrJetzt).wert;
    EXPECT_EQ(ende, "07.03.2009, 09:00:00  (Sa)  ");
    EXPECT_EQ(TerminPruefen(10, false, heute, "09:00", "", false, false, EndeZusatz(ende), kUhrJetzt).wert, ende);
    EXPECT_EQ(TerminPruefen(3, false, heute, "09:00", "", false, false, "", kUhrJetzt).wert, "07.03.2009, 09:00:00  (Sa)");
}

TEST(DatumZeit, RowFieldsAndKeyFilter) {
    const QString feldAuftrD = "|2|16|x|";
    EXPECT_EQ(FeldDerZeile(true, 1, ""), 3);
    EXPECT_EQ(FeldDerZeile(true, 4, ""), 10);
    EXPECT_EQ(FeldDerZeile(true, 13, ""), 14);  // no entry: row + 1
    EXPECT_EQ(FeldDerZeile(false, 1, feldAuftrD), 16);
    EXPECT_EQ(FeldDerZeile(false, 2, feldAuftrD), 2);  // no number: the row
    for (QChar c : QStringLiteral("0123456789: \x08\x0dÄ")) EXPECT_TRUE(UhrzeitTasteErlaubt(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("a.,-/")) EXPECT_FALSE(UhrzeitTasteErlaubt(c)) << int(c.unicode());
}

// The panel on the main window, driven the way the data grids drive it.
class DatumZeitPanel : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        svc.setNow(kUhrJetzt);
        form = std::make_unique<TForm1>();
        // no database here: edit mode is entered without the lock, as laptop mode allows
        form->oLaptopMode = true;
        form->oNoSchutz = true;
        QString r = "|";
        for (int f = 1; f <= feld::Anzahl; ++f) r += "|";
        record = common::DateiPipe(common::kPipeErsetzen, feld::Auftragnummer, r, "4711");
    }
    // Opens the panel for a field whose value is `wert`.
    void oeffnen(int feldNr, const QString& wert) {
        record = common::DateiPipe(common::kPipeErsetzen, feldNr, record, wert);
        form->frm1_grd2_Auftrag->setCell(1, 0, record);
        form->frm1_grd2_AuftragO->setCell(1, 0, record);
        form->TerminPanelAnlegen();
        form->frm1_img2_TerminLoe->Tag = feldNr;
        form->frm1_btn2_AktuellTerminClick(nullptr);
        ASSERT_TRUE(form->frm1_pan2_Termin->Visible());
    }
    QString feldWert(int feldNr) const {
        return common::DateiPipe(common::kPipeLesen, feldNr, form->frm1_grd2_Auftrag->Cells(1, 0));
    }

    std::unique_ptr<TForm1> form;
    QString record;
};

TEST_F(DatumZeitPanel, AppointmentKeepsIntervalAndWritesChanges) {
    oeffnen(16, "24.12.2031, 14:37  Intervall: Wöchentlich  (Meldung)");
    EXPECT_EQ(form->frm1_cb2_Intervall->Text(), "Wöchentlich");
    EXPECT_EQ(form->frm1_cb2_Uhrzeit->Text(), "14:35");
    EXPECT_EQ(form->TerminDatum(), QDate(2031, 12, 24));
    EXPECT_TRUE(form->frm1_img2_TerminLoe->Visible());

    // OK without a change: nothing written, no undo step
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_FALSE(form->frm1_pan2_Termin->Visible());
    EXPECT_TRUE(form->lzUndo.isEmpty());

    // ticking Sound writes the whole appointment with its interval
    oeffnen(16, "24.12.2031, 14:37  Intervall: Wöchentlich  (Meldung)");
    form->frm1_chk2_Sound->setChecked(true);
    form->frm1_chk2_SoundClick(nullptr);
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_EQ(feldWert(16), "24.12.2031, 14:35  Intervall: Wöchentlich  (Meldung,Sound)");
    EXPECT_EQ(form->lzUndo.size(), 1);
    EXPECT_EQ(form->frm1_pan2_Termin->Tag, -1);
}

TEST_F(DatumZeitPanel, PastAppointmentAskedAndDeletionConfirmed) {
    oeffnen(16, "");
    EXPECT_FALSE(form->frm1_img2_TerminLoe->Visible());
    form->setTerminDatum(QDate(2009, 3, 6));
    svc.answer(vcl::idNo);
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Ihr ausgewählter Termin >06.03.2009, 15:00< liegt in der Vergangenheit."));
    EXPECT_TRUE(form->frm1_pan2_Termin->Visible());  // No: stays open, nothing written
    EXPECT_EQ(feldWert(16), "");

    oeffnen(16, "24.12.2031, 14:35  Intervall: Einmalig");
    svc.answer(vcl::idYes);
    form->frm1_btn2_TerminLoeClick(nullptr);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
    EXPECT_EQ(feldWert(16), "");
    EXPECT_EQ(form->lzUndo.size(), 1);
}

TEST_F(DatumZeitPanel, FutureReportTimeAndInvalidTimeRefused) {
    oeffnen(3, "05.03.2009, 08:59:00  (Do)");
    EXPECT_FALSE(form->frm1_cb2_Intervall->Visible());
    form->setTerminDatum(QDate(2009, 3, 8));
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("< liegt in der Zukunft."));
    EXPECT_EQ(feldWert(3), "05.03.2009, 08:59:00  (Do)");

    form->setTerminDatum(QDate(2009, 3, 7));
    form->frm1_cb2_Uhrzeit->setText("25:99");
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Uhrzeitangabe ist nicht korrekt: 25:99"));
    EXPECT_EQ(feldWert(3), "05.03.2009, 08:59:00  (Do)");

    form->frm1_cb2_Uhrzeit->setText("13:00");
    form->frm1_btn2_TerminOKClick(nullptr);
    EXPECT_EQ(feldWert(3), "07.03.2009, 13:00:00  (Sa)");
}

}  // namespace

namespace {

// A time the list lacks, the list dropped, then Tab: the key that closes the
// list goes on to the window once, so the refusal is said once.
TEST_F(DatumZeitPanel, ATimeRefusedWithItsListDroppedIsSaidOnce) {
    form->show();
    form->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->frm1_tabReiter->setActivePageIndex(1);
    oeffnen(16, "");
    form->frm1_cb2_Uhrzeit->SetFocus();
    form->frm1_cb2_Uhrzeit->setText("02:18");
    form->frm1_cb2_Uhrzeit->showPopup();
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_TRUE(QApplication::activePopupWidget());
    svc.clear();
    tk::test::TasteEinreihen(Qt::Key_Tab);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Uhrzeitangabe ist nicht korrekt: 02:18"));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

}  // namespace

namespace {

// The panel takes the keyboard when it comes and keeps it while it stands: the
// arrows move the calendar's day, Tab leads to the time list and goes round the
// panel's controls only, a key none of them uses reaches nothing under it, and
// Return applies what the keys chose.
TEST_F(DatumZeitPanel, ThePanelWorksByKeyboardAndKeepsItWhileItStands) {
    form->show();
    form->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->frm1_tabReiter->setActivePageIndex(1);
    const QString text = form->frm1_rtf2_Auftrag->toPlainText();
    const auto imPanel = [&] {
        const QWidget* fokus = QApplication::focusWidget();
        return fokus && form->frm1_pan2_Termin->isAncestorOf(fokus);
    };

    oeffnen(16, "24.12.2031, 14:35  Intervall: Einmalig  (Meldung)");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_TRUE(imPanel());
    // round the panel both ways, keys typed at every stop: nothing leaves it
    for (const Qt::KeyboardModifiers richtung : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int i = 0; i < 12; ++i) {
            if (richtung == Qt::NoModifier)
                tk::test::TasteEinreihen(Qt::Key_Tab);
            else
                tk::test::KombinationEinreihen(Qt::ShiftModifier, Qt::Key_Backtab);
            ASSERT_TRUE(tk::test::Abarbeiten());
            EXPECT_TRUE(imPanel()) << i << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        }
    }
    tk::test::TasteEinreihen(Qt::Key_Escape);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(form->frm1_pan2_Termin->Visible());
    EXPECT_EQ(feldWert(16), "24.12.2031, 14:35  Intervall: Einmalig  (Meldung)");
    EXPECT_TRUE(form->lzUndo.isEmpty());
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_rtf2_Auftrag->toPlainText(), text);

    // a day on and a week down, Tab to the time, a time typed, Return
    oeffnen(16, "24.12.2031, 14:35  Intervall: Einmalig  (Meldung)");
    tk::test::TasteEinreihen(Qt::Key_Right);
    tk::test::TasteEinreihen(Qt::Key_Down);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form->TerminDatum(), QDate(2032, 1, 1));
    tk::test::TasteEinreihen(Qt::Key_Tab);
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_TRUE(form->frm1_cb2_Uhrzeit->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == form->frm1_cb2_Uhrzeit);
    tk::test::TastenEinreihen("09:30");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form->frm1_cb2_Uhrzeit->Text(), "09:30");
    // Return applies, as the panel's OK does (the edit that follows needs a database)
    int uebernommen = 0;
    const auto ok = form->frm1_btn2_TerminOK->OnClick;
    form->frm1_btn2_TerminOK->OnClick = [&](QObject* s) {
        ++uebernommen;
        ok(s);
    };
    tk::test::TasteEinreihen(Qt::Key_Return);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(uebernommen, 1);
    EXPECT_FALSE(form->frm1_pan2_Termin->Visible());
    EXPECT_EQ(form->frm1_rtf2_Auftrag->toPlainText(), text);

    // digits typed into the calendar and Return choose no day of another month or year
    // (the calendar's own date editor would start from today, not from the day shown)
    oeffnen(16, "24.12.2031, 14:35  Intervall: Einmalig  (Meldung)");
    tk::test::TastenEinreihen("25");
    tk::test::TasteEinreihen(Qt::Key_Return);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(feldWert(16), "24.12.2031, 14:35  Intervall: Einmalig  (Meldung)");
}

}  // namespace
