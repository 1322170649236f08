// Saves the server refuses at every try: a database user who may only read, and an
// order text longer than the server takes in one statement. The user is told why
// in German, keeps the input, and is not sent to press F6 again.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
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

// With max_allowed_packet at 1 MB the server drops the connection at a longer
// statement, at every try: the save says so before sending and keeps the input.
class EintragenPaketgrenze : public tk::test::ServicesFixture {};

TEST_F(EintragenPaketgrenze, AnOrderTextLongerThanTheServerTakesIsNamedAndKept) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("paketgrenze", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.loadOrderSchema());
    ASSERT_TRUE(db.exec("SET GLOBAL max_allowed_packet = 1048576"));
    svc.computerName = "pc-a";
    // connected after the change: its session takes the limit
    auto form = tk::test::AuftragsfensterVerbunden(db);
    ASSERT_TRUE(form);
    tk::test::TempFolder programm{true};
    form->zVorgabe = "|Anna|Bernd|80%|Telefonanruf|Netz|Haus 1||Drucker|";
    form->oNrLang = form->oNrPool = false;
    form->oPflichtG = false;
    form->oMitAbfrag = false;
    form->zBerichtePfad = programm.path();
    form->zKonfigPfad = programm.path();
    MitarbeiterQuellenInstallieren();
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
        EXPECT_FALSE(box.contains("F6") || box.contains("Verbindung")) << box.left(600).toStdString();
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

}  // namespace
