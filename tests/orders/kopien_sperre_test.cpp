// Two copies of one workstation (the same user on one computer): a copy refuses
// an order another running copy holds, as its presence file block names it,
// takes over a lock of this workstation that no running copy holds, and
// releases only the lock it wrote itself. A presence file that cannot be read
// or locked tells nothing: the lock is refused, and a lock this copy does not
// hold stays.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/datengitter.h"
#include "platform/db.h"
#include "platform/prozess.h"
#include "tests/support/andere_kopie.h"
#include "platform/sqltext.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_generator.h"

namespace {

using namespace kortavel;

const QString kClientDatei = QStringLiteral("Client_pc-a.dat");

class KopienSperre : public tk::test::EingabeAuftragsfenster<KopienSperre> {
public:
    static constexpr const char* kDatenbank = "kopien_sperre";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        QStringList f(feld::Anzahl);
        f[feld::Auftragnummer - 1] = "4711";
        f[feld::Auftrag - 1] = "Drucker";
        f[feld::Status - 1] = "Offen";
        f[feld::Annahme - 1] = "Anna";
        f[feld::Zugeordnet - 1] = "Anna";
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + f.join('|') + "|"})));
        liste();
    }
    void liste() {
        form->frm1_btn1_AktuellClick(nullptr);
        ASSERT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer), "4711");
    }
    QString sperre() { return db->value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '4711'"); }
    void sperreSetzen(const QString& text) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(form->lzBank, text) +
                             " WHERE `01_Auftragnummer` = '4711'"));
    }
    // Another copy of this workstation runs and names `nummern` as the orders it holds.
    void andereKopie(const QString& nummern) {
        andere = std::make_unique<tk::test::AndereKopie>(programm.path(), "pc-a", "Anna", nummern);
        ASSERT_TRUE(andere->bereit());
    }
    // F11 on the order of list row 1.
    void bearbeiten() {
        form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 1));
        form->frm1_btn2_Eingabe->Tag = 11;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    }
    // The order of list row 1 shown on the page "Daten"; a lock stored since is not shown.
    void laden() {
        form->frm1_grd1_Liste->setRow(1);
        form->frm1_btn2_Aktuell->Tag = 0;
        form->frm1_btn2_AktuellClick(form->frm1_btn2_Aktuell);
        form->frm1_tabReiter->setActivePageIndex(1);
    }
    // A click on the value of the field "Betrifft" on the page "Daten": whether its input opens.
    bool feldEingabe() {
        const int zeile = DatenZeile(form->zFeldAuftrD, feld::Betrifft, form->frm1_grd2_Auftrag->RowCount());
        EXPECT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        if (!form->frm1_tmrEingabe->Enabled()) return false;
        form->frm1_tmrEingabe->Fire();
        const bool offen = form->frm1_pan2_Bereich->Visible();
        form->frm1_btn2_BereichCancelClick(nullptr);
        return offen;
    }
    // A click on the date "Auftragsdatum" of the fixed part above: whether its input is started.
    bool datumEingabe() {
        bool can = true;
        form->frm1_grd2_AuftragOSelectCell(form->frm1_grd2_AuftragO, 1, DatenZeile(kFelderObenKlick, 3, 20), can);
        const bool offen = form->frm1_tmrEingabe->Enabled();
        form->frm1_tmrEingabe->setEnabled(false);
        return offen;
    }
    QString clientDatei() const { return programm.path() + kClientDatei; }
    // The presence file cannot be read: a folder stands in its place.
    void unlesbar() {
        QFile::remove(clientDatei());
        ASSERT_TRUE(QDir().mkpath(clientDatei()));
    }
    // The presence file cannot be locked: its lock file cannot be made.
    void nichtSperrbar() { ASSERT_TRUE(QDir().mkpath(programm.path() + "." + kClientDatei + ".lock")); }
    void dateiHeil() {
        QDir(clientDatei()).removeRecursively();
        QDir(programm.path() + "." + kClientDatei + ".lock").removeRecursively();
    }
    // Another program holds the presence file's lock.
    std::unique_ptr<tk::test::FremdeDateiSperre> fremdGesperrt() {
        return std::make_unique<tk::test::FremdeDateiSperre>(programm.path() + "." + kClientDatei + ".lock");
    }
    QString dateiFehler(const QString& was) const {
        return "Die Datei der laufenden Programme dieses Arbeitsplatzes kann nicht\r" + was + " werden:\r\r" +
               clientDatei() + "\r\r";
    }
    std::unique_ptr<tk::test::AndereKopie> andere;
    const QString andereSperre = BearbeitungsSperreText("01.02.2008, 10:00:00  (Fr)", "Anna", "pc-a");
};

// The other copy holds the order with its lock stored (the list shows it), or has
// named it and is about to write its lock (the list shows none): F11 is refused,
// and the other copy's lock stays as it was. The box names the lock, or, before it
// is written, whose it will be.
TEST_F(KopienSperre, AnOrderAnotherRunningCopyHoldsIsRefused) {
    struct Fall {
        const char* name;
        bool gespeichert;
    };
    for (const Fall& fall : {Fall{"lock stored", true}, Fall{"lock about to be written", false}}) {
        SCOPED_TRACE(fall.name);
        const QString vorher = fall.gespeichert ? andereSperre : QString();
        sperreSetzen(vorher);
        liste();
        andereKopie("4711");
        svc.clear();
        bearbeiten();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(sperre(), vorher);
        EXPECT_FALSE(wirNennen("4711"));
        EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit in einer anderen Kopie des\r"))
            << svc.messages().join("\n---\n").toStdString();
        const QString schutz = fall.gespeichert ? vorher : "wird soeben gesetzt > Anna  (PC: pc-a)";
        EXPECT_TRUE(svc.lastMessage().contains("Schutz \t: " + schutz + "\r")) << svc.lastMessage().toStdString();
        // the commands that only check (copy, cancel) refuse it too
        if (fall.gespeichert) {
            EXPECT_FALSE(form->DarfGespeichertBearbeiten(form->frm1_grd1_Liste->Cells(0, 1)));
        }
        andere.reset();
    }
}

// A lock of this workstation that no running copy names is left over: F11 takes it
// over, so this copy names the order while it edits it; Esc releases the lock this
// copy wrote and nothing else.
TEST_F(KopienSperre, ALeftoverLockIsTakenOverAndOnlyTheOwnLockIsReleased) {
    sperreSetzen(andereSperre);
    liste();
    andereKopie("");
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString unsere = sperre();
    EXPECT_NE(unsere, andereSperre);
    EXPECT_TRUE(unsere.contains("Anna  (PC: pc-a) - wird zur Zeit bearbeitet")) << unsere.toStdString();
    EXPECT_TRUE(wirNennen("4711"));

    // Esc releases our lock
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_EQ(sperre(), "");
    EXPECT_FALSE(wirNennen("4711"));

    // a lock text that this copy did not write stays on Esc, even of this workstation
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    sperreSetzen(andereSperre);
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_EQ(sperre(), andereSperre);
}

// The lock panel releases only what this copy holds: another copy's lock stays shown.
TEST_F(KopienSperre, TheLockPanelLeavesAnotherCopysLock) {
    sperreSetzen(andereSperre);
    liste();
    andereKopie("4711");
    const QString record = form->frm1_grd1_Liste->Cells(0, 1);
    form->frm1_grd2_Auftrag->setCell(1, 0, record);
    form->SchlossFunktionen(1, false, record);
    ASSERT_EQ(form->frm1_pan1_Schloss->Tag, 2);
    frm1_pan1_SchlossClick(*form);
    EXPECT_EQ(sperre(), andereSperre);
    EXPECT_EQ(form->frm1_lbl1_SchutzInfo->Caption(), andereSperre);
}

// A field of the page "Daten" of an order another copy holds does not open its
// input, so nothing typed is thrown away afterwards: also when the lock is stored
// after the order was shown, or not yet, or when the presence file cannot say. The
// dates of the fixed part above are refused alike.
TEST_F(KopienSperre, AFieldOfAnOrderAnotherCopyMayHoldOpensNoInput) {
    struct Fall {
        const char* name;
        const char* nennt;  // the orders the other copy names; nullptr: the file cannot be read
        bool gespeichert;
        QString meldung;
    };
    const Fall faelle[] = {
        {"lock about to be written", "4711", false, "Der Auftrag wird zur Zeit in einer anderen Kopie des\r"},
        {"lock stored since the order was shown", "4711", true, "Der Auftrag wird zur Zeit in einer anderen Kopie des\r"},
        {"presence file unreadable", nullptr, false, dateiFehler("gelesen")},
    };
    laden();
    ASSERT_TRUE(feldEingabe());  // nobody else holds it
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        laden();
        if (fall.nennt) andereKopie(fall.nennt);
        else unlesbar();
        if (fall.gespeichert) sperreSetzen(andereSperre);
        svc.clear();
        EXPECT_FALSE(feldEingabe());
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        const auto* hinweis = svc.last("MessageBox");
        ASSERT_TRUE(hinweis);
        EXPECT_TRUE(hinweis->text.startsWith(fall.meldung)) << hinweis->text.toStdString();
        EXPECT_EQ(sperre(), fall.gespeichert ? andereSperre : QString());
        EXPECT_FALSE(datumEingabe());
        andere.reset();
        dateiHeil();
        sperreSetzen(QString());
    }
    laden();
    EXPECT_TRUE(datumEingabe());
}

// While the presence file cannot be locked or read, nobody can tell whether another
// copy holds an order: F11 is refused, with the reason, whether or not a lock of this
// workstation stands on it (another copy's edit, or one left over).
TEST_F(KopienSperre, APresenceFileThatCannotBeLockedOrReadRefusesTheLock) {
    struct Fall {
        const char* name;
        bool lesen;  // the read fails, else the lock
        const char* was;
    };
    const Fall faelle[] = {{"cannot be locked", false, "gesperrt"}, {"cannot be read", true, "gelesen"}};
    for (const Fall& fall : faelle) {
        for (const QString& vorher : {andereSperre, QString()}) {
            SCOPED_TRACE(std::string(fall.name) + (vorher.isEmpty() ? ", no lock" : ", a lock of this workstation"));
            sperreSetzen(vorher);
            liste();
            if (fall.lesen) unlesbar();
            else nichtSperrbar();
            svc.clear();
            bearbeiten();
            EXPECT_FALSE(form->frm1_lblEintragen->Visible());
            EXPECT_EQ(sperre(), vorher);
            EXPECT_TRUE(svc.lastMessage().startsWith(dateiFehler(fall.was))) << svc.lastMessage().toStdString();
            EXPECT_TRUE(svc.lastMessage().contains("Auftrag\t: 4711")) << svc.lastMessage().toStdString();
            dateiHeil();
        }
    }
}

// A copy releases only a lock it can prove its own: a lock of this workstation it
// does not hold stays while the presence file cannot be read, and the user is told
// why; the lock this copy wrote itself is released all the same.
TEST_F(KopienSperre, ALockThisCopyCannotProveItsOwnStays) {
    sperreSetzen(andereSperre);
    liste();
    const QString record = form->frm1_grd1_Liste->Cells(0, 1);
    form->frm1_grd2_Auftrag->setCell(1, 0, record);
    form->SchlossFunktionen(1, false, record);
    ASSERT_EQ(form->frm1_pan1_Schloss->Tag, 2);
    unlesbar();
    svc.clear();
    frm1_pan1_SchlossClick(*form);
    EXPECT_EQ(sperre(), andereSperre);
    EXPECT_EQ(form->frm1_lbl1_SchutzInfo->Caption(), andereSperre);
    EXPECT_TRUE(svc.lastMessage().startsWith(dateiFehler("gelesen"))) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("er bleibt bestehen.")) << svc.lastMessage().toStdString();

    dateiHeil();
    sperreSetzen(QString());
    liste();
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    unlesbar();
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(sperre(), "");
}

// The presence file deleted while another copy holds an order: this copy finds its own
// block gone, so the others' may be gone too until they have written them again. An
// order a lock of this workstation stands on is refused with the reason, also once this
// copy's block is back (at once); an order without such a lock can be edited.
TEST_F(KopienSperre, ADeletedPresenceFileRefusesAnOrderAnotherCopyMayHold) {
    sperreSetzen(andereSperre);
    liste();
    andereKopie("4711");
    ASSERT_TRUE(QFile::remove(clientDatei()));
    for (const char* versuch : {"file gone", "this copy's block back"}) {
        SCOPED_TRACE(versuch);
        svc.clear();
        bearbeiten();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(sperre(), andereSperre);
        EXPECT_TRUE(svc.lastMessage().startsWith(
            "Die Datei der laufenden Programme dieses Arbeitsplatzes wurde entfernt\roder ersetzt."))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains(clientDatei() + "\r\r")) << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("Auftrag\t: 4711")) << svc.lastMessage().toStdString();
        EXPECT_TRUE(programm.read(kClientDatei).contains(("|Prozess         |" + vcl::ProcessTag()).toLatin1()));
    }
    sperreSetzen(QString());
    liste();
    bearbeiten();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    EXPECT_TRUE(wirNennen("4711"));
}

// The other copy's block removed from the presence file while it edits (by hand, or lost
// with the file while that copy was stopped): its order stays refused for as long as its
// process runs, and a lock it leaves when it ends is taken over.
TEST_F(KopienSperre, ARunningCopyWhoseBlockIsGoneKeepsItsOrder) {
    sperreSetzen(andereSperre);
    liste();
    const QByteArray vorher = programm.read(kClientDatei);
    andereKopie("4711");
    bearbeiten();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    // its block goes, this copy's stays
    programm.write(kClientDatei, vorher);
    ASSERT_TRUE(programm.read(kClientDatei).contains(("|Prozess         |" + vcl::ProcessTag()).toLatin1()));
    svc.clear();
    bearbeiten();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(sperre(), andereSperre);
    EXPECT_TRUE(svc.lastMessage().contains("Auftrag\t: 4711")) << svc.lastMessage().toStdString();
    EXPECT_FALSE(wirNennen("4711"));

    andere->Beenden();
    bearbeiten();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    EXPECT_TRUE(wirNennen("4711"));
}

// Another program holds the presence file's lock (a shell's flock): F11 waits only
// briefly and says that the file is locked, naming it; once it is given up, F11 edits.
TEST_F(KopienSperre, APresenceFileLockedByAnotherProgramIsToldAsLocked) {
    {
        const auto fremd = fremdGesperrt();
        ASSERT_TRUE(fremd->gehalten());
        svc.clear();
        bearbeiten();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(sperre(), "");
        EXPECT_TRUE(svc.lastMessage().startsWith(
            "Die Datei der laufenden Programme dieses Arbeitsplatzes ist zur Zeit\rvon einem anderen Programm "
            "gesperrt:\r\r" + clientDatei() + "\r\r"))
            << svc.lastMessage().toStdString();
    }
    bearbeiten();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
}

// A save while the presence file cannot be written, or another program holds its lock:
// the box says first that the order is stored, then in German what failed with which
// file. As soon as the file serves again this copy's block no longer names the order,
// without a reload, so another copy may take it.
TEST_F(KopienSperre, ASaveWhileThePresenceFileFailsIsToldAndTheBlockFollowsOnceItServes) {
    const struct {
        const char* name;
        bool fremd;  // another program holds the lock, else the file is read-only
        QString fehler;
    } faelle[] = {
        {"read-only", false, dateiFehler("geschrieben")},
        {"locked by another program",
         true,
         "Die Datei der laufenden Programme dieses Arbeitsplatzes ist zur Zeit\rvon einem anderen Programm "
         "gesperrt:\r\r" + clientDatei() + "\r\r"},
    };
    // a subject the save accepts
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = 'Netz' WHERE `01_Auftragnummer` = '4711'"));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        liste();
        bearbeiten();
        ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        ASSERT_TRUE(wirNennen("4711"));
        std::unique_ptr<tk::test::FremdeDateiSperre> fremd;
        const QFileDevice::Permissions rechte = QFile::permissions(clientDatei());
        if (fall.fremd) {
            fremd = fremdGesperrt();
            ASSERT_TRUE(fremd->gehalten());
        } else {
            ASSERT_TRUE(QFile::setPermissions(clientDatei(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(sperre(), "");
        // a notice, which takes no click or key: the next row clicked is the order typed into
        const auto* box = svc.last("Notice");
        ASSERT_TRUE(box) << svc.messages().join("\n---\n").toStdString();
        EXPECT_EQ(box->caption, "Sicherheitshinweis");
        EXPECT_TRUE(box->text.startsWith("Der Auftrag >4711< ist gespeichert.\r\r" + fall.fehler))
            << box->text.toStdString();
        // the file still names the order while it fails
        EXPECT_TRUE(wirNennen("4711"));

        fremd.reset();
        QFile::setPermissions(clientDatei(), rechte);
        QTRY_VERIFY_WITH_TIMEOUT(!wirNennen("4711"), 30000);
    }
}

}  // namespace
