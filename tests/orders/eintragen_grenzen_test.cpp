// Saves the server refuses at every try: a database user who may only read, and an
// order text longer than the server takes in one statement. The user is told why
// in German, keeps the input, and is not sent to press F6 again. A server with a
// small max_allowed_packet still lets a save see a newer change of a large order,
// and a copy take a long history whole.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/db.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class EintragenGrenzen : public tk::test::EingabeAuftragsfenster<EintragenGrenzen> {
public:
    static constexpr const char* kDatenbank = "eintragen_grenzen";
};

// A new order typed and saved with F6; the last box.
QString NeuSpeichern(TForm1& f, tk::test::ScriptedServices& svc, const QString& text) {
    f.frm1_MenuAuftrag_NeuClick(nullptr);
    f.frm1_grd2_Auftrag->setCell(1, 0, MitFeld(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Drucker"));
    f.frm1_rtf2_Auftrag->setText(text);
    f.frm1_rtf3_Auftrag->setText(text);
    svc.clear();
    f.frm1_lblEintragenClick(nullptr);
    return svc.lastMessage();
}

TEST_F(EintragenGrenzen, AUserWhoMayOnlyReadIsToldSoAtTheSaveAndTheLock) {
    if (!bereit()) return;
    ASSERT_FALSE(neuerAuftrag().isEmpty());
    // the list's order on the page, as the program loads it a moment after the list
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    form->frm1_tmrWechsel->Fire();
    const QString nutzer = QStringLiteral("tk_lesen_%1").arg(QCoreApplication::applicationPid());
    const QString passwort = QStringLiteral("Les3n-nur");
    for (const char* host : {"localhost", "%"}) {
        const QString n = QStringLiteral("'%1'@'%2'").arg(nutzer, host);
        ASSERT_TRUE(db->exec("CREATE USER IF NOT EXISTS " + n + " IDENTIFIED BY '" + passwort + "'"));
        ASSERT_TRUE(db->exec("GRANT SELECT ON `" + db->name() + "`.* TO " + n));
    }
    struct Weg {
        tk::test::TestDatabase* db;
        QString nutzer;
        ~Weg() {
            for (const char* host : {"localhost", "%"})
                db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(nutzer, host));
        }
    } weg{db, nutzer};
    form->lzBank->Close();
    form->lzBank->UserName = nutzer;
    form->lzBank->Password = passwort;
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();

    // typing into the stored order fails at its lock
    svc.clear();
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "x");
    const QString sperre = svc.lastMessage();
    EXPECT_TRUE(sperre.contains("Der Datenbankbenutzer '" + nutzer + "' darf in die Tabelle 'auftraege' nicht "
                                "schreiben (der Server verweigert ihm den Befehl UPDATE).")) << sperre.toStdString();
    EXPECT_EQ(db->value("SELECT `35_SCHUTZ` FROM auftraege"), "");

    // a new order fails at its save, the input kept
    const QString rat = "Die Rechte des Datenbankbenutzers kann der Administrator der Datenbank erweitern.";
    const QString box = NeuSpeichern(*form, svc, "Neuer Text");
    EXPECT_TRUE(box.contains("Der Datenbankbenutzer '" + nutzer + "' darf in die Tabelle 'auftraege' nicht schreiben "
                             "(der Server verweigert ihm den Befehl INSERT).")) << box.toStdString();
    EXPECT_TRUE(box.contains("Ihre Eingaben bleiben erhalten.\r" + rat)) << box.toStdString();
    EXPECT_FALSE(box.contains("F6")) << box.toStdString();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_rtf3_Auftrag->Text(), "Neuer Text");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
}

// A value the program refuses itself (an inventory number that is no hex for a byte
// column) is told as the program's refusal naming the field, with no word of a
// database error and no advice to press F6 unchanged.
TEST_F(EintragenGrenzen, AValueTheProgramRefusesIsToldAsItsOwnRefusal) {
    if (!bereit()) return;
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `24_Inventarnummer` VARBINARY(20) NOT NULL DEFAULT ''"));
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    auto* g = form->frm1_grd2_Auftrag;
    g->setCell(1, 0, MitFeld(MitFeld(g->Cells(1, 0), feld::Auftrag, "Drucker"), feld::Inventarnummer, "IT-1"));
    form->frm1_rtf2_Auftrag->setText("Text");
    form->frm1_rtf3_Auftrag->setText("Text");
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    const QString box = svc.lastMessage();
    EXPECT_TRUE(box.contains("\r\rDas Feld 'Inventarnr.' hält Bytes")) << box.toStdString();
    EXPECT_TRUE(box.contains(">IT-1< ist keine solche Angabe.")) << box.toStdString();
    EXPECT_TRUE(box.endsWith("Ihre Eingaben bleiben erhalten. Bitte berichtigen Sie die genannten Felder."))
        << box.toStdString();
    EXPECT_FALSE(box.contains("Die Datenbank meldet") || box.contains("F6")) << box.toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "0");
}

// With max_allowed_packet at 1 MB the server drops the connection at a longer
// statement, at every try: the save says so before sending and keeps the input.
class EintragenPaketgrenze : public tk::test::ServicesFixture {
protected:
    std::optional<tk::test::EigenerServer> server;
    std::optional<tk::test::TestDatabase> datenbank;
    std::unique_ptr<TForm1> form;
    tk::test::TempFolder programm{true};

    // A server of its own at a 1 MB limit, and the order window connected after the
    // change, so that its session takes the limit.
    void Verbinden(const QString& name) {
        if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
        server.emplace();
        ASSERT_TRUE(server->Skript("start"));
        datenbank.emplace(name, server->Socket());
        ASSERT_TRUE(datenbank->ready()) << datenbank->problem().toStdString();
        ASSERT_TRUE(datenbank->loadOrderSchema());
        ASSERT_TRUE(datenbank->exec("SET GLOBAL max_allowed_packet = 1048576"));
        svc.computerName = "pc-a";
        form = tk::test::AuftragsfensterVerbunden(*datenbank);
        ASSERT_TRUE(form);
        tk::test::OhneRueckfragen(*form, programm.path());
        MitarbeiterQuellenInstallieren();
    }
    void TearDown() override {
        form.reset();
        datenbank.reset();
        server.reset();
        ServicesFixture::TearDown();
    }
};

TEST_F(EintragenPaketgrenze, AnOrderTextLongerThanTheServerTakesIsNamedAndKept) {
    ASSERT_NO_FATAL_FAILURE(Verbinden("paketgrenze"));
    if (IsSkipped()) return;
    tk::test::TestDatabase& db = *datenbank;
    const unsigned long sitzung = form->lzBank->ThreadId();

    // 1.2 MB in lines of 80 characters
    QString text;
    for (int i = 0; i < 15000; ++i) text += QStringLiteral("Zeile %1 ").arg(i, 5, 10, QChar('0')) + QString(68, u'x') + u'\n';
    text.chop(1);
    for (int versuch = 0; versuch < 2; ++versuch) {
        SCOPED_TRACE(versuch);
        QString box;
        if (versuch == 0) {
            box = NeuSpeichern(*form, svc, text);
        } else {
            // F6 once more: the same refusal, the same words
            svc.clear();
            form->frm1_lblEintragenClick(nullptr);
            box = svc.lastMessage();
        }
        EXPECT_TRUE(box.contains("der Datenbankserver nimmt höchstens 1.048.576 Bytes in einer Anweisung an "
                                 "(max_allowed_packet).")) << box.left(600).toStdString();
        EXPECT_TRUE(box.contains("Ihre Eingaben bleiben erhalten.\rBitte kürzen Sie den Text")) << box.left(600).toStdString();
        EXPECT_FALSE(box.contains("F6") || box.contains("Verbindung") || box.contains("Die Datenbank meldet") ||
                     box.contains("Got a packet")) << box.left(600).toStdString();
        EXPECT_TRUE(form->frm1_lblEintragen->Visible());
        QString gezeigt = form->frm1_rtf3_Auftrag->Text();
        gezeigt.replace("\r\n", "\n").replace(u'\r', u'\n');
        EXPECT_TRUE(gezeigt == text) << gezeigt.size() << " of " << text.size();
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM auftraege"), "0");
    }
    // refused before it went out: the session was never dropped
    EXPECT_EQ(form->lzBank->ThreadId(), sitzung);
    form.reset();
}

// On the same server, an order whose row is more than half the limit (a long text and
// history): a change stored elsewhere while the user types is still seen at F6, and the
// user's text does not overwrite it.
TEST_F(EintragenPaketgrenze, AChangeElsewhereToALargeOrderIsNotOverwritten) {
    ASSERT_NO_FATAL_FAILURE(Verbinden("paketstand"));
    if (IsSkipped()) return;
    tk::test::TestDatabase& db = *datenbank;
    NeuSpeichern(*form, svc, "Alter Text");
    ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    // 150 KB of text and 400 KB of history: the save fits, the row's hex does not
    ASSERT_TRUE(db.exec("UPDATE auftraege SET `20_Auftragstext` = CONCAT(`20_Auftragstext`, REPEAT('x', 150000)), "
                        "`29_Historie` = CONCAT(`29_Historie`, REPEAT('h', 400000))"));
    form->frm1_btn1_AktuellClick(nullptr);
    if (form->frm1_tmrWechsel->Enabled()) form->frm1_tmrWechsel->Fire();

    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClick(form->frm1_rtf3_Auftrag, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, " Von A");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    ASSERT_TRUE(db.exec("UPDATE auftraege SET `20_Auftragstext` = CONCAT(`20_Auftragstext`, ' Von B')"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_TRUE(svc.messages().join("\n").contains("an anderer Stelle geändert")) << svc.lastMessage().toStdString();
    const QString gespeichert = db.value("SELECT RIGHT(`20_Auftragstext`, 20) FROM auftraege");
    EXPECT_TRUE(gespeichert.endsWith("x Von B")) << gespeichert.toStdString();
    form.reset();
}

// On the same server, a copy of an order whose history is more than half the limit
// (its hex is longer than the server gives) takes that history whole.
TEST_F(EintragenPaketgrenze, ACopyOfAnOrderWithALongHistoryKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(Verbinden("pakethistorie"));
    if (IsSkipped()) return;
    tk::test::TestDatabase& db = *datenbank;
    NeuSpeichern(*form, svc, "Alter Text");
    ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    const QString original = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    ASSERT_TRUE(db.exec("UPDATE auftraege SET `29_Historie` = CONCAT(`29_Historie`, REPEAT('h', 600000))"));
    form->frm1_btn1_AktuellClick(nullptr);
    form->frm1_grdAuftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    form->frm1_grd1_Liste->setRow(1);
    form->frm1_btn2_AktuellClick(nullptr);

    svc.clear();
    svc.answer(vcl::idYes);
    form->oNrLang = true;  // the clock stands still: the copy's number is the longer one
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    const QString kopie = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    ASSERT_NE(kopie, original);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM auftraege k, auftraege o WHERE k.`01_Auftragnummer` = '" + kopie +
                       "' AND o.`01_Auftragnummer` = '" + original +
                       "' AND LENGTH(k.`29_Historie`) > LENGTH(o.`29_Historie`) AND "
                       "MD5(LEFT(k.`29_Historie`, LENGTH(o.`29_Historie`))) = MD5(o.`29_Historie`)"),
              "1");
    form.reset();
}

// A server switched to read only (read_only=1) refuses the lock of a stored order
// when the user types, and the save of a new one: both say so in German.
class NurLesenderServer : public tk::test::ServicesFixture {};

TEST_F(NurLesenderServer, TheLockAndTheSaveSayTheServerOnlyReads) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("nurlesen", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.loadOrderSchema());
    // a user of the program: the administrator may write on a read-only server
    for (const char* host : {"localhost", "%"}) {
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE USER 'tk_buero'@'%1' IDENTIFIED BY 'Buero-1'").arg(host)));
        ASSERT_TRUE(db.exec(QStringLiteral("GRANT ALL ON `%1`.* TO 'tk_buero'@'%2'").arg(db.name(), host)));
    }
    svc.computerName = "pc-a";
    auto form = tk::test::AuftragsfensterVerbunden(db);
    ASSERT_TRUE(form);
    tk::test::TempFolder programm{true};
    tk::test::OhneRueckfragen(*form, programm.path());
    MitarbeiterQuellenInstallieren();
    form->lzBank->Close();
    form->lzBank->UserName = "tk_buero";
    form->lzBank->Password = "Buero-1";
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    NeuSpeichern(*form, svc, "Alter Text");
    ASSERT_EQ(db.value("SELECT COUNT(*) FROM auftraege"), "1");
    if (form->frm1_tmrWechsel->Enabled()) form->frm1_tmrWechsel->Fire();
    ASSERT_TRUE(db.exec("SET GLOBAL read_only = 1"));

    const QString worte = "Der Datenbankserver nimmt zur Zeit keine Änderungen an: er ist nur zum Lesen geschaltet "
                          "(read_only).";
    svc.clear();
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "x");
    EXPECT_TRUE(svc.lastMessage().contains(worte)) << svc.lastMessage().toStdString();
    EXPECT_EQ(db.value("SELECT `35_SCHUTZ` FROM auftraege"), "");

    const QString box = NeuSpeichern(*form, svc, "Neuer Text");
    EXPECT_TRUE(box.contains(worte)) << box.toStdString();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM auftraege"), "1");

    // an edit's lock the server no longer lets go: the box says the release waits for
    // writes, not for a server it can reach, and the release follows once it takes them
    ASSERT_TRUE(db.exec("SET GLOBAL read_only = 0"));
    svc.answer(vcl::idYes);  // the refused new order's input given up
    form->frm1_lblAbbruchClick(nullptr);
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "y");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    ASSERT_NE(db.value("SELECT `35_SCHUTZ` FROM auftraege"), "");
    ASSERT_TRUE(db.exec("SET GLOBAL read_only = 1"));
    svc.clear();
    svc.answer(vcl::idYes);  // give the typed "y" up
    form->frm1_lblAbbruchClick(nullptr);
    const QString alle = svc.messages().join("\n---\n");
    EXPECT_TRUE(alle.contains("Er wird aufgehoben, sobald der Datenbankserver wieder Änderungen annimmt"))
        << alle.toStdString();
    EXPECT_FALSE(alle.contains("wieder erreichbar")) << alle.toStdString();
    ASSERT_TRUE(db.exec("SET GLOBAL read_only = 0"));
    if (auto* t = form->findChild<vcl::TTimer*>("frm1_tmrFreigabe")) t->setInterval(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return db.value("SELECT `35_SCHUTZ` FROM auftraege").isEmpty(); }, 20000));
    form.reset();
}

}  // namespace
