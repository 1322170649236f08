// What a failed statement means for the user, from the error number and text.
#include <gtest/gtest.h>

#include "common/db_fehlerlage.h"
#include "platform/db.h"

namespace {

using common::db::Fehlerlage;

TEST(DbFehlerlage, NumbersAndTextsGiveTheUsersSituation) {
    const QString wsrep = QStringLiteral("WSREP has not yet prepared node for application use");
    const QString verloren = vcl::TSQLConnection::LostNotReopenedText() + " (Fehler 2013: Lost connection)";
    // a cluster node that lost the others while a transaction went out in fragments
    const QString fragment = QStringLiteral("Fehler 1180: Error while appending streaming replication fragment"
                                            "(row_id: 4, seqno: -1)");
    const QString wieder = vcl::TSQLConnection::LostNotRunText() + " (Fehler 2006: MySQL server has gone away)";
    const struct {
        unsigned nummer;
        QString text;
        Fehlerlage lage;
    } faelle[] = {
        {1047, "Fehler 1047: " + wsrep, Fehlerlage::NichtBereit},
        {0, "Fehler 1047: " + wsrep, Fehlerlage::NichtBereit},
        // 1047 without the cluster's text is an unknown command, nothing to wait for
        {1047, "Fehler 1047: Unknown command", Fehlerlage::Sonstige},
        {1180, fragment, Fehlerlage::ClusterGetrennt},
        {0, fragment, Fehlerlage::ClusterGetrennt},
        // a commit an engine refused is the server's own story
        {1180, "Fehler 1180: Got error 1 \"Operation not permitted\" during COMMIT", Fehlerlage::Sonstige},
        {2002, "Fehler 2002: Can't connect to local server through socket", Fehlerlage::NichtErreichbar},
        {2003, "Fehler 2003: Can't connect to server on '10.0.0.9'", Fehlerlage::NichtErreichbar},
        {0, "Fehler 2003: Can't connect to server on '10.0.0.9'", Fehlerlage::NichtErreichbar},
        {2013, verloren, Fehlerlage::NichtErreichbar},
        {2006, "Fehler 2006: MySQL server has gone away", Fehlerlage::NichtErreichbar},
        // lost, but open again: whatever the statement did, the next try meets a server
        {2006, wieder, Fehlerlage::Wiederhergestellt},
        {2013, vcl::TSQLConnection::LostUnconfirmedText() + " (Fehler 2013: Lost connection)",
         Fehlerlage::Wiederhergestellt},
        {2013, vcl::TSQLConnection::LostTransactionText(), Fehlerlage::Wiederhergestellt},
        {1213, "Fehler 1213: Deadlock found when trying to get lock", Fehlerlage::Sonstige},
        {1146, "Fehler 1146: Table 'x.auftraege' doesn't exist", Fehlerlage::Sonstige},
        {0, "Keine Datenbankverbindung", Fehlerlage::Sonstige},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString("%1 %2").arg(f.nummer).arg(f.text).toStdString());
        EXPECT_EQ(common::db::FehlerlageVon(f.nummer, f.text), f.lage);
    }
    EXPECT_TRUE(common::db::FehlerlageHinweis(1047, wsrep).startsWith("Die Datenbank ist noch nicht bereit"));
    EXPECT_TRUE(common::db::FehlerlageHinweis(0, fragment)
                    .startsWith("Der Datenbankserver hat die Verbindung zu den anderen Servern verloren"));
    EXPECT_TRUE(common::db::FehlerlageHinweis(2003, "x").startsWith("Die Datenbank ist nicht erreichbar."));
    EXPECT_TRUE(common::db::FehlerlageHinweis(2006, wieder).endsWith("wiederhergestellt.\rBitte versuchen Sie es noch einmal."));
    EXPECT_EQ(common::db::FehlerlageHinweis(1146, "x"), "");
}

// The server's reasons in German words where they are known, its text kept behind them.
TEST(DbFehlerlage, ServerReasonsInGermanWords) {
    const struct {
        unsigned nummer;
        QString text, grund;
    } faelle[] = {
        {1146, "Fehler 1146: Table 'bank.ws2' doesn't exist",
         "Die Tabelle 'ws2' fehlt in der Datenbank.\r(Fehler 1146: Table 'bank.ws2' doesn't exist)"},
        {0, "Fehler 1054: Unknown column 'vv' in 'field list'",
         "Die Spalte 'vv' gibt es in der Tabelle nicht.\r(Fehler 1054: Unknown column 'vv' in 'field list')"},
        {0, "Fehler 1064: You have an error in your SQL syntax; check the manual near 'FORM ws' at line 1",
         "Die SQL Anweisung ist fehlerhaft geschrieben (Syntaxfehler).\r(Fehler 1064: You have an error in your SQL "
         "syntax; check the manual near 'FORM ws' at line 1)"},
        {1045, "Fehler 1045: Access denied for user 'x'@'localhost' (using password: YES)",
         "Der Datenbankserver hat Benutzer oder Passwort abgelehnt.\r(Fehler 1045: Access denied for user "
         "'x'@'localhost' (using password: YES))"},
        {2003, "", "Der Datenbankserver ist nicht erreichbar."},
        {0, vcl::TSQLConnection::LostNotReopenedText(),
         "Die Verbindung zum Datenbankserver ist abgebrochen.\r(" + vcl::TSQLConnection::LostNotReopenedText() + ")"},
        {0, "Fehler 1205: Lock wait timeout exceeded; try restarting transaction",
         "Der Datenbankserver hat zu lange auf Daten gewartet, die ein anderer Arbeitsplatz gesperrt hielt; die "
         "Änderung wurde nicht ausgeführt. Bitte versuchen Sie es noch einmal.\r(Fehler 1205: Lock wait timeout "
         "exceeded; try restarting transaction)"},
        {1213, "Fehler 1213: Deadlock found when trying to get lock; try restarting transaction",
         "Die Änderung ist mit der eines anderen Arbeitsplatzes zusammengestoßen (Deadlock) und wurde nicht "
         "ausgeführt. Bitte versuchen Sie es noch einmal.\r(Fehler 1213: Deadlock found when trying to get lock; try "
         "restarting transaction)"},
        // unknown: the server's text alone
        {0, "Fehler 1292: Incorrect date value: '31.02.2026'", "Fehler 1292: Incorrect date value: '31.02.2026'"},
        {0, "Keine Datenbankverbindung", "Keine Datenbankverbindung"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(common::db::ServerGrund(f.nummer, f.text), f.grund);
    }
}

}  // namespace
