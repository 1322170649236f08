// What follows a save: the order mail (the stored order, sent off the window
// thread, its outcome in the status log), the history page of a refused save,
// and the list showing the saved order by the show flag of its own status.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_eintragen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/auftrag_mail.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "platform/smtp.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/kleiner_datentraeger.h"
#include "tests/support/order_generator.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::MitFeld;

class EintragenFolgen : public tk::test::VerbundenesAuftragsfenster<EintragenFolgen> {
public:
    static constexpr const char* kDatenbank = "eintragen_folgen";

protected:
    void SetUp() override {
        VerbundenesAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->zVorgabe = "|Anna|Bernd|80%|Telefonanruf|Netz|Haus 1||Drucker|";
        form->oNrLang = form->oNrPool = false;
        form->oPflichtG = form->oMitAbfrag = false;
        form->oEmailRTF = form->oEmailFile = form->oEmailSign = false;
        form->zBerichtePfad = form->zKonfigPfad = programm.path();
        form->zKundePfad = programm.kunde();
        form->zIniDatei = programm.kunde() + "kunde.ini";
        ASSERT_TRUE(QDir().mkpath(programm.kunde()));
        vcl::SmtpAccount konto;
        konto.server = "127.0.0.1";
        konto.sender = "leitstelle@technik.example.org";
        MailKontoSchreiben(form->zIniDatei, konto);
        setMitarbeiterListe([] { return QStringList{}; });
        // silent mails are recorded here, on the thread that sends them
        vcl::setMailStillVersand([this](const vcl::MailMessage& m, const vcl::SmtpAccount&, QString* e) {
            {
                std::lock_guard<std::mutex> l(sperre);
                still.push_back(m);
            }
            // held until the test lets it go; a send on the window thread is not
            // held, so that it shows as finished before the save returns
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                while (anhalten) QThread::msleep(5);
            fertig = true;
            if (!antwort.isEmpty()) *e = antwort;
            return antwort.isEmpty();
        });
        svc.clear();
    }
    void TearDown() override {
        anhalten = false;
        vcl::MailsAbwarten(60000);
        vcl::setMailStillVersand({});
        MitarbeiterQuellenInstallieren();
        form.reset();
        ServicesFixture::TearDown();
    }
    // A new order with a title and a mail address, saved; returns its number.
    QString neuSpeichern(const QString& titel) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        QString r = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(r, feld::Mailadressen, "kunde@example.org"));
        form->frm1_lblEintragenClick(nullptr);
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    void bearbeiten() {
        form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 1));
        form->frm1_btn2_Eingabe->Tag = 11;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    }
    std::vector<vcl::MailMessage> gesendet() {
        std::lock_guard<std::mutex> l(sperre);
        return still;
    }
    QString statusLog() const { return form->frm1_rtf1_Status->Lines().join("\n"); }

    TempFolder programm{true};
    std::mutex sperre;
    std::vector<vcl::MailMessage> still;
    std::atomic<bool> anhalten{false}, fertig{false};
    QString antwort;  // "" sends, otherwise the server's refusal
};

// The mail of a save is the order as stored, a new one included; the save is
// over before the server has answered, and the answer reaches the status log.
TEST_F(EintragenFolgen, TheMailOfASaveCarriesTheStoredOrderAndNeverHoldsUpTheWindow) {
    anhalten = true;
    const QString nummer = neuSpeichern("Drucker tauschen");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_FALSE(fertig) << "the save waited for the mail server";
    anhalten = false;
    ASSERT_TRUE(vcl::MailsAbwarten(60000));
    ASSERT_EQ(gesendet().size(), 1u);
    EXPECT_EQ(gesendet()[0].recipients, QStringList{"kunde@example.org"});
    EXPECT_TRUE(gesendet()[0].subject.endsWith(" - Auftrag Nr. " + nummer));
    EXPECT_TRUE(gesendet()[0].body.contains("\r\nDrucker tauschen\r\n")) << gesendet()[0].body.toStdString();
    EXPECT_TRUE(statusLog().contains("E-Mail versendet an kunde@example.org")) << statusLog().toStdString();

    // an order edited: the mail carries the change, not the order as loaded before
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Status, "Storniert"));
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_TRUE(vcl::MailsAbwarten(60000));
    ASSERT_EQ(gesendet().size(), 2u);
    EXPECT_TRUE(gesendet()[1].body.contains("\r\nStorniert\r\n")) << gesendet()[1].body.toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The mail of a save that cannot go out (here: nobody listens on the mail
// server's port) is told once, when the send has ended, in German, as from the
// Extern menu; without mail settings nothing is tried and the status log says so.
TEST_F(EintragenFolgen, AMailOfASaveThatCannotGoOutIsToldOnceWhenTheSendEnds) {
    vcl::SmtpAccount konto;
    konto.server = "127.0.0.1";
    konto.port = [] {
        QTcpServer frei;
        frei.listen(QHostAddress::LocalHost, 0);
        return int(frei.serverPort());
    }();
    konto.tls = "keine";
    konto.sender = "leitstelle@technik.example.org";
    MailKontoSchreiben(form->zIniDatei, konto);
    vcl::setMailStillVersand({});  // the real send
    const QString nummer = neuSpeichern("Abgelehnt");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    ASSERT_TRUE(vcl::MailsAbwarten(60000));
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    const QString box = svc.lastMessage();
    EXPECT_TRUE(box.startsWith("Der Auftrag " + nummer + " ist gespeichert.\r\rNur die E-Mail fehlt:\r"
                               "Fehler beim Versenden der E-Mail aufgetreten!"))
        << box.toStdString();
    EXPECT_TRUE(box.endsWith("Der Server ist nicht erreichbar (keine Verbindung zu Adresse und Port möglich). "
                             "(curl-Fehler 7)"))
        << box.toStdString();
    EXPECT_TRUE(statusLog().contains("E-Mail nicht versendet (kunde@example.org): SMTP 127.0.0.1:"))
        << statusLog().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
    svc.clear();

    QFile::remove(form->zIniDatei);
    svc.setNow(svc.defaultNow().addSecs(10));
    neuSpeichern("Ohne Einstellungen");
    ASSERT_TRUE(vcl::MailsAbwarten(60000));
    EXPECT_EQ(statusLog().count("der Mailversand ist nicht eingerichtet"), 1) << statusLog().toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
}

// A save whose report line a full disk refuses: the box says that the order is stored
// and why only the line is missing, and the month's report keeps whole lines only (the
// line would have crossed into a page the disk no longer has).
TEST_F(EintragenFolgen, ASaveOnAFullDiskSaysTheOrderIsStoredAndLeavesNoHalfReportLine) {
    tk::test::KleinerDatentraeger platte(64 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    form->zBerichtePfad = platte.pfad();
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Platte voll"));
    const QString bericht = BerichtDatei(2);
    const QByteArray vorher = QByteArray(4096 - 50 - 2, 'a') + "\r\n";
    ASSERT_TRUE(vcl::WriteBytesAtomic(bericht, vorher));
    ASSERT_TRUE(platte.fuellen());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Funktion BerichtFunktionen()");
    const QString box = svc.lastMessage();
    EXPECT_TRUE(box.startsWith("Der Auftrag " + nummer + " ist gespeichert.\r\rNur die Zeile in der Berichtsdatei fehlt:\r"))
        << box.toStdString();
    EXPECT_TRUE(box.endsWith("kann nicht geschrieben werden: Der Datenträger ist voll.")) << box.toStdString();
    EXPECT_EQ(tk::test::DateiBytes(bericht), vorher);
}

// Whatever the transfer after a save lacks, its box says first that the order is stored
// and then what is missing and why.
TEST_F(EintragenFolgen, ATransferThatFailsAfterASaveSaysTheOrderIsStored) {
    const QString vorlage = programm.path() + "Externe_Datenübergabe.txt";
    const struct {
        const char* fall;
        QString ordner;
        bool mitVorlage;
        QString grund;
    } faelle[] = {
        {"kein Zielordner eingestellt", "", true, "Für den Status >"},
        {"Zielordner fehlt", programm.path() + "Fehlt/", true, "Der Zielordner ist nicht vorhanden: "},
        {"Vorlage fehlt", programm.path(), false, "Datei nicht gefunden!?"},
    };
    form->oAktivText = true;
    int n = 0;
    for (const auto& fall : faelle) {
        {
            vcl::TIniFile ini(form->zIniDatei);
            for (int i = 1; i <= 8; ++i) ini.WriteString("DatenEX", "Pfad" + QString::number(i), fall.ordner);
            ini.WriteString("DatenEX", "FileName", "<_ANR>.txt");
            ASSERT_TRUE(ini.UpdateFile());
        }
        if (fall.mitVorlage)
            ASSERT_TRUE(vcl::WriteBytesAtomic(vorlage, "Nr: <AUFNR>\r\n"));
        else
            QFile::remove(vorlage);
        svc.setNow(svc.defaultNow().addSecs(10 * ++n));
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, fall.fall));
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), QString::number(n)) << fall.fall;
        ASSERT_EQ(svc.count("MessageBox"), 1) << fall.fall << ": " << svc.lastMessage().toStdString();
        const QString box = svc.lastMessage();
        EXPECT_TRUE(box.startsWith("Der Auftrag " + nummer + " ist gespeichert.\r\rNur die externe Datenübergabe fehlt:\r" +
                                   fall.grund))
            << fall.fall << ": " << box.toStdString();
    }
}

// A save whose report file another program holds locked shows that it waits, naming the
// file, with the busy cursor; when the file is free the line is written and the status
// bar and cursor are as before.
TEST_F(EintragenFolgen, ASaveWaitingForALockedReportFileShowsTheWait) {
    form->show();
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Gesperrt"));
    const QString bericht = BerichtDatei(2);
    int fremd = ::open(QFile::encodeName(bericht).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fremd, 0);
    ASSERT_EQ(::flock(fremd, LOCK_EX), 0);
    bool gezeigt = false;
    int cursor = -1;
    // the other program lets the file go once the wait is on the screen
    struct Beobachter : QObject {
        std::function<void()> bei;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) bei();
            return false;
        }
    } beobachter;
    beobachter.bei = [&] {
        if (gezeigt || !form->frm1_stbStatus->Panels(0).Text().contains(bericht)) return;
        gezeigt = true;
        cursor = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        ::close(fremd);
        fremd = -1;
    };
    form->frm1_stbStatus->installEventFilter(&beobachter);
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    form->frm1_stbStatus->removeEventFilter(&beobachter);
    if (fremd >= 0) ::close(fremd);
    const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(cursor, int(Qt::WaitCursor));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_TRUE(tk::test::DateiBytes(bericht).contains(" eingetragen: " + nummer.toLatin1()));
    EXPECT_FALSE(form->frm1_stbStatus->Panels(0).Text().contains(bericht));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A refused save leaves the history page as stored: no entry for a save that did not happen.
TEST_F(EintragenFolgen, ARefusedSaveAddsNoHistoryEntry) {
    const QString nummer = neuSpeichern("Bestand");
    bearbeiten();
    form->frm1_btn6_AktuellClick(nullptr);
    const QStringList vorher = form->frm1_mem6_Historie->Lines();
    ASSERT_EQ(vorher.size(), 1);
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " +
                         vcl::SqlValue(form->lzBank, BearbeitungsSperreText("07.03.2009, 14:06:00  (Sa)", "Bernd", "pc-b"))));
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Meins"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert."));
    EXPECT_EQ(form->frm1_mem6_Historie->Lines(), vorher);
    EXPECT_EQ(form->frm1_lbl6_Zaehler->Caption(), "1");
}

// After a save the list shows the order by the show flag of its own status,
// whatever the flags of the statuses next to it say.
TEST_F(EintragenFolgen, TheSavedOrderIsShownByTheFlagOfItsOwnStatus) {
    form->oListeLast = true;  // the re-selected order is shown even when its status is hidden
    // another order, of the status next to "Offen"
    QStringList andere(feld::Anzahl);
    andere[feld::Auftragnummer - 1] = "080101000001";
    andere[feld::Auftrag - 1] = "Nachbar";
    andere[feld::Status - 1] = "In Arbeit";
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + andere.join('|') + "|"})));
    const int offen = StatusTexte(kStatusPosition, 0, "Offen") + 1;
    const struct {
        bool eigener, nachbarn, gezeigt;
    } faelle[] = {{false, true, false}, {true, false, true}};
    int runde = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(runde);
        form->oStatusZeigen.fill(f.nachbarn);
        form->oStatusZeigen[size_t(offen)] = f.eigener;
        const QString nummer = neuSpeichern(QString("Runde %1").arg(++runde));
        vcl::TStringGrid* liste = form->frm1_grd1_Liste;
        int zeile = -1;
        for (int r = 1; r < liste->RowCount(); ++r)
            if (common::FeldRoh(liste->Cells(0, r), feld::Auftragnummer) == nummer) zeile = r;
        ASSERT_GT(zeile, 0);
        EXPECT_EQ(liste->RowHeights(zeile) > 0, f.gezeigt);
        EXPECT_EQ(liste->Row() == zeile, f.gezeigt);
        svc.setNow(svc.defaultNow().addSecs(10 * runde));
    }
}

}  // namespace
