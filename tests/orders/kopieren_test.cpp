// Copy, move and cancel of the displayed order: the copy's fields from a fixed clock,
// its first save inserting a new row beside the original (never over another),
// and the cancel that only offers the status "Storniert".
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/kopieren.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "platform/services.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/order_generator.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::kUhrStempel;

// An order as stored, with history, former employees, text and the given status and lock.
QString KopierAuftrag(const QString& nummer, const QString& status, const QString& schutz = QString()) {
    // The feld constants count from 1 while the list counts from 0, hence the - 1 on each index.
    // Fields not set here stay empty strings, so the record has its full number of fields.
    QStringList f(feld::Anzahl);
    f[feld::Auftragnummer - 1] = nummer;
    f[feld::Auftrag - 1] = "Drucker " + nummer;
    f[feld::DatumZeit - 1] = "01.03.2009, 08:00:00  (So)";
    f[feld::Status - 1] = status;
    f[feld::Prio - 1] = "80%";
    f[feld::Zugeordnet - 1] = "Bernd";
    f[feld::Annahme - 1] = "Bernd";
    f[feld::Betrifft - 1] = "Netz";
    f[feld::GemeldetDurch - 1] = "Frau Kurz";
    f[feld::Zeitaufwand - 1] = "0T 02:30";
    f[feld::Absender - 1] = "pc-b  <Bernd>";
    f[feld::Auftragstext - 1] = "Papierstau";
    f[feld::MitarbeiterNo - 1] = "Carl";
    f[feld::Historie - 1] = "früher";
    f[feld::Leseflag - 1] = "1";
    f[feld::DateAenderung - 1] = "2009-03-01";
    f[feld::TimeAenderung - 1] = "08:00:00";
    f[feld::DateErzeugt - 1] = "2009-03-01";
    f[feld::TimeErzeugt - 1] = "08:00:00";
    f[feld::Schutz - 1] = schutz;
    // A pipe stands before the first field and after the last as well, so an empty last field
    // still has both its borders.
    return "|" + f.join('|') + "|";
}

// The copy is built from a record string alone, so these checks need neither a window nor a
// database.
class AuftragKopieTest : public ServicesFixture {};

TEST_F(AuftragKopieTest, FieldsFromTheClockAndTheWorkstation) {
    // A finished order with a permanent protection is the starting point: both the status and
    // field 35 must come through the copy unchanged, which an open, unprotected order could not
    // show.
    const QString alt = KopierAuftrag("4711", "Erledigt", DauerSchutzText(kUhrStempel, "Bernd", "pc-b"));
    // With true the new number goes down to the milliseconds: 07.03.2009, 14:05:09 and 123 ms give
    // 090307140509123.
    const QString kopie = AuftragKopie(alt, true, "pc-a", "Anna");
    const struct {
        int feld;
        QString wert;
    } faelle[] = {
        {feld::Auftragnummer, "090307140509123"},
        {feld::DatumZeit, kUhrStempel.trimmed()},
        {feld::Zeitaufwand, "0T 00:00"},
        {feld::Absender, "pc-a  <Anna>"},
        {feld::Leseflag, "0"},
        {feld::DateAenderung, "2009-03-07"},
        {feld::TimeAenderung, "14:05:09"},
        {feld::DateErzeugt, "2009-03-07"},
        {feld::TimeErzeugt, "14:05:09"},
    };
    // The copy counts as created and last changed at the same moment, so both pairs of date and
    // time hold the clock's values and nothing of 2009-03-01 remains.
    for (const auto& f : faelle) EXPECT_EQ(common::FeldRoh(kopie, f.feld), f.wert) << f.feld;
    // everything else stays: history, former employees, assignment, status, text, protection
    for (int n : {2, 4, 5, 6, 7, 9, 11, 20, 28, 29, 35})
        EXPECT_EQ(common::FeldRoh(kopie, n), common::FeldRoh(alt, n)) << n;
    // With false the milliseconds are dropped and the number ends with the seconds, 12 digits
    // instead of 15.
    EXPECT_EQ(common::FeldRoh(AuftragKopie(alt, false, "pc-a", "Anna"), feld::Auftragnummer), "090307140509");
    // an edit lock never goes with a copy
    const QString gesperrt = KopierAuftrag("4711", "Offen", BearbeitungsSperreText(kUhrStempel, "Anna", "pc-a"));
    // Field 35 holds both kinds of entry, so the copy has to tell them apart: the permanent
    // protection above is kept, the edit lock is emptied. A lock taken along would mark a new
    // order as being edited.
    EXPECT_EQ(common::FeldRoh(AuftragKopie(gesperrt, true, "pc-a", "Anna"), feld::Schutz), "");
}

// The class hands itself to its base as template argument, which lets the base reach static
// members such as kDatenbank without a virtual call.
class KopierenDb : public tk::test::VerbundenesAuftragsfenster<KopierenDb> {
public:
    static constexpr const char* kDatenbank = "kopieren";

protected:
    void SetUp() override {
        VerbundenesAuftragsfenster::SetUp();
        // The lines below dereference form, so they run after the connection is reported ready and
        // not otherwise.
        if (!bereit()) return;
        form->zFeldAuftrD = standard::FeldAuftrD;
        form->frm1_lblPCName->setCaption("pc-a");
        // With these two settings the copy gets the long number from the clock, which the tests
        // below rely on when they expect 090307140509123.
        form->oNrLang = true;
        form->oNrPool = false;
        form->oPflichtG = false;
        form->oMitAbfrag = false;
        form->zBerichtePfad = programm.path();
        form->zKonfigPfad = programm.path();
        // The list holds one employee, Bernd, the same name KopierAuftrag puts into the assignment
        // and acceptance fields.
        setMitarbeiterListe([] { return QStringList{"|Technik|Bernd|||||||||||||||||||||||"}; });
        svc.clear();
    }
    void TearDown() override {
        // SetUp put a fixed employee list in place, so the sources are installed anew before the
        // next test runs.
        MitarbeiterQuellenInstallieren();
        Form10 = nullptr;  // the window owns it
        form.reset();
        ServicesFixture::TearDown();
    }
    // `sql` runs after the insert, as another program's write would
    void zeigen(const QString& record, const QString& sql = QString()) {
        // The ASSERT macros return without a value, so this helper has to be void. A failure ends
        // the helper, not the test that called it.
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({record})));
        if (!sql.isEmpty()) {
            ASSERT_TRUE(db->exec(sql));
        }
        // The list is read from the table first, so what a test displays is the stored row,
        // including changes made by `sql`. Row 1 of the list is then put into the cell of the
        // displayed order, on which copy, move and cancel act.
        form->frm1_btn1_AktuellClick(nullptr);
        form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
        svc.clear();
    }
    // Reads from the table and not from a grid, so a test can tell what is stored from what is
    // merely shown.
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }

    TempFolder programm{true};
};

TEST_F(KopierenDb, ACopyIsInsertedBesideItsOriginalNeverOverAnotherRow) {
    zeigen(KopierAuftrag("4711", "Offen"));
    // a row that already holds the number the clock gives now (a copy made in the same millisecond)
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({KopierAuftrag("090307140509123", "Offen")})));
    // The subject is changed so that the row can be recognised: if the copy were written over it,
    // 'Andere' would be gone.
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `02_Auftrag` = 'Andere' WHERE `01_Auftragnummer` = '090307140509123'"));

    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    EXPECT_EQ(svc.messages().first(), "Sind Sie sicher, daß Sie den Auftrag >4711<\r"
                                      "mit einer neuen Auftragsnummer kopieren wollen!?");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << "the copy is edited";
    // The copy still shows the number that is already taken. The clash is settled when the copy is
    // stored, not when it is made.
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), "090307140509123");
    EXPECT_EQ(spalte("4711", "35_SCHUTZ"), "") << "the copy takes no lock on the original";

    svc.answer(vcl::idOK);
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    // Three rows are the original, the row 'Andere' and the copy under a further number. Two would
    // mean that the copy had replaced one of them.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "3");
    EXPECT_EQ(spalte("090307140509123", "02_Auftrag"), "Andere");
    EXPECT_EQ(spalte("4711", "02_Auftrag"), "Drucker 4711");
    // The copy's final number is not known here, so it is found by its subject, which it shares
    // with the original.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `02_Auftrag` = 'Drucker 4711'"), "2");
}

// What another program stored stays in the copy as stored: blanks at the ends, a
// "|", a TAB, a line-break byte. Only the field the user changed and the copy's own
// fields (number, dates, sender, stamps, history entry) are new.
TEST_F(KopierenDb, ACopyTakesTheValuesNobodyChangedByteForByte) {
    // a column another program made nullable, holding NULL: NULL in the copy too, not ''
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `23_Mailadressen` TEXT NULL"));
    // These values are written by SQL after the insert because a record string cannot carry them:
    // 'p|q' would fall apart into two fields, and NULL could not be told from an empty text.
    zeigen(KopierAuftrag("4711", "Offen"),
           "UPDATE auftraege SET `24_Inventarnummer` = 'INV 7  ', `22_Ausfallzeiten` = ' lead', `23_Mailadressen` = NULL, "
           "`12_Meldungsart` = 'E-Mail ', `27_Reserve3` = 'p|q', `25_Reserve1` = CONCAT('a', CHAR(9), 'b ', "
           "CHAR(143)), `20_Auftragstext` = CONCAT('  Papierstau', CHAR(144), CHAR(143), '  ')");
    // the row clicked: the order is read and shown
    form->frm1_grd1_Liste->setRow(1);
    form->frm1_btn2_AktuellClick(nullptr);
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString kopie = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    // Stands for the user's typing: one field of the edited record is replaced, so a difference in
    // a column outside the list below comes from the saving itself.
    form->frm1_grd2_Auftrag->setCell(1, 0, tk::test::MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft, "Neu"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());

    // Comparing hex digits shows blanks at the ends and control bytes that a text comparison can
    // pass over. NULL becomes the word 'NULL', which no hex output can equal, so it stays distinct
    // from an empty value.
    auto hex = [&](const QString& nummer, const QString& spalte) {
        return db->value("SELECT IFNULL(HEX(`" + spalte + "`), 'NULL') FROM auftraege WHERE `01_Auftragnummer` = '" +
                         nummer + "'");
    };
    // These columns may differ: the copy's own fields, the subject changed above and the lock
    // field. The others are compared with the original.
    const QStringList eigene{"01_Auftragnummer", "03_Datum_Zeit", "09_Betrifft",     "13_Zeitaufwand",
                             "14_Absender",      "29_Historie",   "30_Leseflag",     "31_DateAenderung",
                             "32_TimeAenderung", "33_DateErzeugt", "34_TimeErzeugt", "35_SCHUTZ"};
    // The names come from the database itself, so a column added to the table later is compared
    // without a change here.
    const QStringList spalten = db->rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                         "DATABASE() AND TABLE_NAME = 'auftraege' AND COLUMN_NAME <> 'FELD_ID'");
    // Guards the loop below: with an empty or short column list it would pass without having
    // compared everything.
    ASSERT_EQ(spalten.size(), feld::Anzahl);
    for (QString s : spalten) {
        // Drops the separator at both ends of the returned row, so "|04_Status|" becomes
        // "04_Status".
        s = s.mid(1, s.size() - 2);
        if (!eigene.contains(s)) {
            EXPECT_EQ(hex(kopie, s), hex("4711", s)) << s.toStdString();
        }
    }
    // Fixed values are checked too, because the comparison above would also succeed if original
    // and copy had been altered alike.
    EXPECT_EQ(spalte(kopie, "24_Inventarnummer"), "INV 7  ");
    EXPECT_EQ(spalte(kopie, "27_Reserve3"), "p|q");
    EXPECT_EQ(spalte(kopie, "09_Betrifft"), "Neu");
    // the copied history with the copy's entry behind it
    EXPECT_TRUE(spalte(kopie, "29_Historie").startsWith(spalte("4711", "29_Historie"))) << spalte(kopie, "29_Historie").toStdString();
    EXPECT_EQ(spalte("4711", "09_Betrifft"), "Netz");
}

TEST_F(KopierenDb, CancelOnlyOffersTheStatus) {
    zeigen(KopierAuftrag("4711", "Storniert"));
    frm1_MenuAuftrag_LoeschenClick(*form);
    // An order already cancelled gets the plain notice without the question, and editing does not
    // begin.
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_EQ(svc.lastMessage(), "Ein direktes Löschen von Aufträgen ist nicht möglich.\r\r");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());

    ASSERT_TRUE(db->exec("UPDATE auftraege SET `04_Status` = 'Erledigt'"));
    form->frm1_btn1_AktuellClick(nullptr);
    form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    // No comes first because Yes leaves the window in edit mode, and the checks after the loop
    // work on that edited record.
    for (int antwort : {vcl::idNo, vcl::idYes}) {
        svc.clear();
        svc.answer(antwort);
        frm1_MenuAuftrag_LoeschenClick(*form);
        EXPECT_EQ(svc.messages().first(), "Ein direktes Löschen von Aufträgen ist nicht möglich.\r\r"
                                          "Wollen Sie den Auftrag stattdessen stornieren?");
        EXPECT_EQ(form->frm1_lblEintragen->Visible(), antwort == vcl::idYes);
    }
    const QString r = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::FeldRoh(r, feld::Status), "Storniert");
    // Cancelling also resets the priority, here from 80% to 0%.
    EXPECT_EQ(common::FeldRoh(r, feld::Prio), "0%");
    // nothing is stored until the user stores it
    EXPECT_EQ(spalte("4711", "04_Status"), "Erledigt");
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(spalte("4711", "04_Status"), "Storniert");
    EXPECT_EQ(spalte("4711", "05_Prio"), "0%");
}

TEST_F(KopierenDb, MovingTheSavedCopyReassignsTheCopy) {
    zeigen(KopierAuftrag("4711", "Offen"));
    // Each element is a finished SQL literal with its quotes, so the columns not needed hold ''
    // and the joined list can go straight into VALUES.
    QStringList werte(MitarbeiterSpalten().size(), "''");
    werte[0] = "'Technik'";
    werte[1] = "'Carla'";
    ASSERT_TRUE(db->exec("INSERT INTO mitarbeiter (`" + MitarbeiterSpalten().join("`, `") + "`) VALUES (" +
                         werte.join(", ") + ")"));
    Form10 = new TForm10(form.get());
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString kopie = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    // Moving acts on the displayed order, so after saving that must be the copy and no longer
    // 4711.
    ASSERT_EQ(common::FeldRoh(form->frm1_grdAuftrag->Cells(1, 0), feld::Auftragnummer), kopie);

    // F7: the employee dialog starts from the copy's assignment and adds Carla
    svc.clear();
    // Removes answers left unused by the copying, so that the Yes queued next is the first one
    // taken.
    svc.messageAnswers.clear();
    svc.answer(vcl::idYes);
    QStringList imDialog;
    // Runs in place of the modal dialog: it starts the dialog by its timer, notes the assignment
    // found, picks Carla from the list, adds her and confirms. The note is taken before the
    // insertion, otherwise it would hold both names.
    svc.onShowModal = [&](QWidget*) {
        Form10->frm10_tmrStart->Fire();
        imDialog = Form10->Zugeordnet();
        for (int r = 1; r < Form10->frm10_grd1_Liste->RowCount(); ++r)
            if (Form10->ListenName(r) == "Carla") Form10->frm10_grd1_Liste->setCurrent(1, r);
        Form10->frm10_img1_ListeEinfuegenClick(nullptr);
        Form10->frm10_btnOKClick(nullptr);
        return vcl::idOK;
    };
    form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_Verschieben")->Click();
    // The handler refers to local variables of this test, so it is removed as soon as the dialog
    // is done.
    svc.onShowModal = nullptr;
    EXPECT_EQ(imDialog, QStringList{"Bernd"});
    for (const QString& m : svc.messages())
        EXPECT_FALSE(m.contains("nicht mehr in der Tabelle")) << m.toStdString();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString bearbeitet = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::FeldRoh(bearbeitet, feld::Auftragnummer), kopie);
    EXPECT_EQ(common::FeldRoh(bearbeitet, feld::Zugeordnet), "Bernd / Carla");
    EXPECT_EQ(common::FeldRoh(bearbeitet, feld::Auftrag), "Drucker 4711");
    // Moving locks the stored row for editing, whereas copying leaves its original without a lock.
    EXPECT_EQ(SperrArtVon(spalte(kopie, "35_SCHUTZ")), SperrArt::Bearbeitung);

    form->frm1_lblEintragenClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(spalte(kopie, "06_Zugeordnet"), "Bernd / Carla");
    // Original and copy share their texts, so this shows that the new assignment went to the row
    // with the copy's number.
    EXPECT_EQ(spalte("4711", "06_Zugeordnet"), "Bernd");
    EXPECT_TRUE(form->frm1_symNeu->isEnabled());
}

}  // namespace
