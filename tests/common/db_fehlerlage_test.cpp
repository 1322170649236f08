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

}  // namespace
