// What a failed statement means for the user, from the error number and text.
#include <gtest/gtest.h>

#include "common/db_fehlerlage.h"
#include "platform/db.h"

namespace {

using common::db::Fehlerlage;

// Each row gives an error number, the text and the situation expected from the two. Rows with
// number 0 stand for callers that have only the text; the number then has to be read from its
// "Fehler N:" beginning, so {0, "Fehler 2003: ..."} must come out like {2003, ...}.
TEST(DbFehlerlage, NumbersAndTextsGiveTheUsersSituation) {
    // Without the "Fehler 1047:" prefix, so that the hint further down can be asked with the bare
    // server text.
    const QString wsrep = QStringLiteral("WSREP has not yet prepared node for application use");
    // Built from the connection class's own sentences, so these rows follow any change of wording
    // there. The sentence matters more than the number: 2013 with this one means unreachable,
    // while 2013 with LostUnconfirmedText means the connection is back.
    const QString verloren = vcl::TSQLConnection::LostNotReopenedText() + " (Fehler 2013: Lost connection)";
    // a cluster node that lost the others while a transaction went out in fragments
    const QString fragment = QStringLiteral("Fehler 1180: Error while appending streaming replication fragment"
                                            "(row_id: 4, seqno: -1)");
    // Carries 2006, the same number as the plain "server has gone away" row. That row expects
    // NichtErreichbar, this one Wiederhergestellt, so the number alone cannot decide.
    const QString wieder = vcl::TSQLConnection::LostNotRunText() + " (Fehler 2006: MySQL server has gone away)";
    // The numbers 1047 and 1180 appear with two kinds of text each. WSREP makes 1047 a node that
    // is not ready yet, and the replication fragment makes 1180 a node cut off from the cluster;
    // any other text shown with them is Sonstige.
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
        // Names the row in a failure message, since the loop's checks all share one source line.
        SCOPED_TRACE(QString("%1 %2").arg(f.nummer).arg(f.text).toStdString());
        EXPECT_EQ(common::db::FehlerlageVon(f.nummer, f.text), f.lage);
    }
    // Here the number comes separately and the text has no prefix; both together still have to
    // lead to the cluster's hint.
    EXPECT_TRUE(common::db::FehlerlageHinweis(1047, wsrep).startsWith("Die Datenbank ist noch nicht bereit"));
    EXPECT_TRUE(common::db::FehlerlageHinweis(0, fragment)
                    .startsWith("Der Datenbankserver hat die Verbindung zu den anderen Servern verloren"));
    // The text says nothing, so the number 2003 has to be enough.
    EXPECT_TRUE(common::db::FehlerlageHinweis(2003, "x").startsWith("Die Datenbank ist nicht erreichbar."));
    // Compared at the end, because what counts is that a restored connection invites the user to
    // try again.
    EXPECT_TRUE(common::db::FehlerlageHinweis(2006, wieder).endsWith("wiederhergestellt.\rBitte versuchen Sie es noch einmal."));
    // Sonstige has no hint. A missing table does not come back by waiting, so the user gets no
    // advice of that kind.
    EXPECT_EQ(common::db::FehlerlageHinweis(1146, "x"), "");
}

// A headline says what kept the statement from its answer: a refused reopen is the
// server's refusal (the connection limit apart), not a server that does not answer;
// the same from the German reason ServerGrund makes of it.
TEST(DbFehlerlage, TheHeadlineNamesWhatKeptTheAnswer) {
    // A lost connection alone, without a word about a refused reopen, has to read as a database
    // that does not answer.
    const QString verloren = vcl::TSQLConnection::LostNotReopenedText() + " (Fehler 2013: Lost connection)";
    // Adds the sentence saying that the server refused the reopen. The rows append the refusal's
    // own error to it, so the text then holds two numbers, such as 2013 for the loss and 1045 for
    // the refusal, and the headline has to follow the second.
    const QString abgelehnt = verloren + " " + vcl::TSQLConnection::ReopenRefusedText();
    // Error 1226 covers several limits. With max_user_connections it means that no further
    // connection is accepted; with max_questions, further down, it is an ordinary refused
    // statement. The resource's name in the text decides.
    const QString grenze = abgelehnt + " (Fehler 1226: User 'mu' has exceeded the 'max_user_connections' resource "
                                       "(current value: 2))";
    // Expected for three different numbers, 1226, 1203 and 1040, because for the user they come to
    // the same thing: no connection is free.
    const QString voll = QStringLiteral("die Datenbank nimmt keine weitere Verbindung an");
    // Covers a wrong user or password (1045) as well as a missing right to the database (1044),
    // both after a lost connection; 1045 is also tried as a plain first login.
    const QString anmeldung = QStringLiteral("der Datenbankserver hat die Anmeldung abgelehnt");
    // Rows that call ServerGrund feed its German result back in with the number 0. The original
    // text stays in brackets behind the German words, and the headline has to come out the same
    // from there, as in the row for the connection limit.
    const struct {
        unsigned nummer;
        QString text;
        QString satz;
    } faelle[] = {
        {2013, grenze, voll},
        {0, common::db::ServerGrund(2013, grenze), voll},
        {2013, abgelehnt + " (Fehler 1203: User mu already has more than 'max_user_connections' active connections)", voll},
        {2006, abgelehnt + " (Fehler 1040: Too many connections)", voll},
        {1040, "Fehler 1040: Too many connections", voll},
        {2013, abgelehnt + " (Fehler 1045: Access denied for user 'mu'@'localhost' (using password: YES))", anmeldung},
        {0, common::db::ServerGrund(0, abgelehnt + " (Fehler 1045: Access denied for user 'mu'@'localhost')"), anmeldung},
        {2013, abgelehnt + " (Fehler 1044: Access denied for user 'mu'@'%' to database 'x')", anmeldung},
        {1045, "Fehler 1045: Access denied for user 'mu'@'localhost'", anmeldung},
        // a limit of statements refuses the statement, not the login
        {1226, "Fehler 1226: User 'mu' has exceeded the 'max_questions' resource (current value: 5)",
         "der Datenbankserver hat die Anfrage abgelehnt"},
        {1146, "Fehler 1146: Table 'x.t' doesn't exist", "der Datenbankserver hat die Anfrage abgelehnt"},
        {2013, verloren, "die Datenbank antwortet nicht"},
        {0, common::db::ServerGrund(2013, verloren), "die Datenbank antwortet nicht"},
        {2002, "Fehler 2002: Can't connect to local server through socket", "die Datenbank antwortet nicht"},
        {2006, vcl::TSQLConnection::LostNotRunText() + " (Fehler 2006: MySQL server has gone away)",
         "die Verbindung zur Datenbank war unterbrochen"},
        {1047, "Fehler 1047: WSREP has not yet prepared node for application use", "die Datenbank ist noch nicht bereit"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString("%1 %2").arg(f.nummer).arg(f.text).toStdString());
        // The sentences begin in lower case and have no full stop, so they can be set into a
        // longer headline.
        EXPECT_EQ(common::db::VerbindungLageSatz(f.nummer, f.text), f.satz);
    }
}

// The server's reasons in German words where they are known, its text kept behind them.
TEST(DbFehlerlage, ServerReasonsInGermanWords) {
    // Where the reason is known, the expected text is the German sentence, "\r" and the server's
    // text in brackets. Names are taken from that text: 'bank.ws2' becomes the table 'ws2',
    // without the database. Two kinds of row differ: 2003 with an empty text gives the sentence
    // without empty brackets, and an unknown error such as 1292 gives the server's text unchanged,
    // without brackets.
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
        // Several rows pass the number 0, so the words for 1054, 1064 and 1205 have to be found
        // from the number in the text.
        EXPECT_EQ(common::db::ServerGrund(f.nummer, f.text), f.grund);
    }
}

// Refusals that come again at every try, in German words naming what the server
// names, with no advice to try again: rights, the statement's length, the data's
// own rules. Server texts as MariaDB and older servers word them.
TEST(DbFehlerlage, LastingRefusalsNameTheirReasonAndGiveNoRetry) {
    // One advice for every row marked as a matter of rights, whichever command, table or database
    // was refused.
    const QString rechteRat = "Die Rechte des Datenbankbenutzers kann der Administrator der Datenbank erweitern.";
    // The rows pair wordings that differ between servers: 1142 names the table as
    // `bank`.`auftraege` or as 'auftraege', and both must give 'auftraege'. For 4025 a name with a
    // dot, `r.z`, stands for the rule of field 'z', while `positiv` is the name of a rule. In 1153
    // the sizes are grouped for reading, 2097300 as 2.097.300; without sizes in the text the
    // sentence goes without them. For 1644 the trigger's own message is passed on with its doubled
    // quotes as they are.
    const struct {
        unsigned nummer;
        QString text, worte;
        // Marks the rows whose advice must be rechteRat word for word. The others are checked only
        // for not advising another try.
        bool rechte;
    } faelle[] = {
        {1142, "Fehler 1142: INSERT command denied to user 'leser'@'localhost' for table `bank`.`auftraege`",
         "Der Datenbankbenutzer 'leser' darf in die Tabelle 'auftraege' nicht schreiben (der Server verweigert ihm den "
         "Befehl INSERT).", true},
        {0, "Fehler 1142: UPDATE command denied to user 'leser'@'%' for table 'auftraege'",
         "Der Datenbankbenutzer 'leser' darf in die Tabelle 'auftraege' nicht schreiben (der Server verweigert ihm den "
         "Befehl UPDATE).", true},
        {1142, "Fehler 1142: DELETE command denied to user 'leser'@'localhost' for table `bank`.`kunden`",
         "Der Datenbankbenutzer 'leser' darf in der Tabelle 'kunden' nicht löschen (der Server verweigert ihm den "
         "Befehl DELETE).", true},
        {1142, "Fehler 1142: SELECT command denied to user 'leser'@'localhost' for table `bank`.`geheim`",
         "Der Datenbankbenutzer 'leser' darf die Tabelle 'geheim' nicht lesen (der Server verweigert ihm den Befehl "
         "SELECT).", true},
        {1142, "Fehler 1142: DROP command denied to user 'leser'@'localhost' for table `bank`.`t`",
         "Der Datenbankbenutzer 'leser' darf den Befehl DROP für die Tabelle 't' nicht ausführen.", true},
        {1143, "Fehler 1143: UPDATE command denied to user 'spalte'@'localhost' for column 'preis' in table 'teile'",
         "Der Datenbankbenutzer 'spalte' darf die Spalte 'preis' der Tabelle 'teile' nicht schreiben (der Server "
         "verweigert ihm den Befehl UPDATE auf diese Spalte).", true},
        {1044, "Fehler 1044: Access denied for user 'leser'@'%' to database 'mysql'",
         "Der Datenbankbenutzer 'leser' hat keinen Zugriff auf die Datenbank 'mysql'.", true},
        {1045, "Fehler 1045: Access denied for user 'x'@'localhost' (using password: YES)",
         "Der Datenbankserver hat Benutzer oder Passwort abgelehnt.", true},
        {1153, "Fehler 1153: Got a packet bigger than 'max_allowed_packet' bytes (2097300 > 1048576)",
         "Die Anweisung ist 2.097.300 Bytes lang; der Datenbankserver nimmt höchstens 1.048.576 Bytes in einer "
         "Anweisung an (max_allowed_packet).", false},
        {0, "Fehler 1153: Got a packet bigger than 'max_allowed_packet' bytes",
         "Die Anweisung ist länger, als der Datenbankserver in einer Anweisung annimmt (max_allowed_packet).", false},
        // a value built on the server (a history appended to) beyond the limit: strict mode refuses it
        {1301, "Fehler 1301: Result of concat() was larger than max_allowed_packet (1048576) - truncated",
         "Ein Wert des Datensatzes würde länger, als der Datenbankserver zulässt: höchstens 1.048.576 Bytes "
         "(max_allowed_packet).", false},
        {1451, "Fehler 1451: Cannot delete or update a parent row: a foreign key constraint fails (`bank`.`kind`, "
               "CONSTRAINT `kind_ibfk_1` FOREIGN KEY (`eltern_id`) REFERENCES `eltern` (`id`))",
         "Der Datensatz kann nicht gelöscht und sein Schlüssel nicht geändert werden: Datensätze der Tabelle 'kind' "
         "verweisen auf ihn mit dem Feld 'eltern_id' (Fremdschlüssel 'kind_ibfk_1').", false},
        {1644, "Fehler 1644: Betrag darf nicht negativ sein (Konto 'A''B')",
         "Ein Trigger der Datenbank hat die Änderung abgelehnt: Betrag darf nicht negativ sein (Konto 'A''B')", false},
        {1644, "Fehler 1644: Unhandled user-defined exception condition",
         "Ein Trigger der Datenbank hat die Änderung abgelehnt, ohne einen Grund zu nennen.", false},
        {4025, "Fehler 4025: CONSTRAINT `r.z` failed for `bank`.`r`",
         "Ein Datensatz der Tabelle 'r' erfüllt die Prüfregel (CHECK) des Feldes 'z' nicht.", false},
        {0, "Fehler 4025: CONSTRAINT `positiv` failed for `bank`.`r`",
         "Ein Datensatz der Tabelle 'r' erfüllt die Prüfregel (CHECK) 'positiv' nicht.", false},
        {3819, "Fehler 3819: Check constraint 'r_chk_1' is violated.",
         "Ein Datensatz erfüllt die Prüfregel (CHECK) 'r_chk_1' nicht.", false},
        {1901, "Fehler 1901: Function or expression 'AUTO_INCREMENT' cannot be used in the CHECK clause of `id`",
         "Der Ausdruck 'AUTO_INCREMENT' ist in der Klausel CHECK des Feldes 'id' nicht erlaubt.", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        // ServerGrundWorte gives the German sentence alone.
        EXPECT_EQ(common::db::ServerGrundWorte(f.nummer, f.text), f.worte);
        // ServerGrund is that same sentence with the server's text behind it, so the two functions
        // cannot drift apart unnoticed.
        EXPECT_EQ(common::db::ServerGrund(f.nummer, f.text), f.worte + "\r(" + f.text + ")");
        // Lasting means that the same statement would be refused again. The counter-check after
        // the loop takes deadlock, lock wait and lost connections, which may pass.
        EXPECT_TRUE(common::db::Dauerhaft(f.nummer, f.text));
        const QString rat = common::db::DauerhaftRat(f.nummer, f.text);
        if (f.rechte) {
            EXPECT_EQ(rat, rechteRat);
        }
        // Checked for every row, rights included: sending somebody to repeat a statement that must
        // fail again would only waste his time.
        EXPECT_FALSE(rat.contains("noch einmal")) << rat.toStdString();
        // The hint belongs to passing situations and has to stay empty here, or its request to try
        // again would contradict the advice.
        EXPECT_EQ(common::db::FehlerlageHinweis(f.nummer, f.text), "");
    }
    // The text "x" holds no number and no limit, so the setting's name has to come from the error
    // number alone.
    EXPECT_TRUE(common::db::DauerhaftRat(1153, "x").contains("max_allowed_packet"));
    EXPECT_TRUE(common::db::DauerhaftRat(1301, "x").contains("max_allowed_packet"));
    // what passes goes on being tried
    for (const unsigned nummer : {1205u, 1213u, 2006u, 2013u, 1021u, 0u})
        EXPECT_FALSE(common::db::Dauerhaft(nummer, "Fehler " + QString::number(nummer) + ": x")) << nummer;
}

// The server's own states and the table's own rules, in German words naming the
// user, table, column and key the server names; its text kept behind them.
TEST(DbFehlerlage, ServerStatesAndTableRulesInGermanWords) {
    // Error 1290 appears twice because the option named in the text changes the meaning:
    // --read-only says that the server takes no changes at the moment, while another option, such
    // as --skip-grant-tables, is named as the setting that forbids the command. 1832 and 1833 look
    // at a foreign key from its two ends: in the first the column belongs to the key, in the
    // second the key of another table points at the column, and so that table is named too.
    const struct {
        unsigned nummer;
        QString text, worte;
    } faelle[] = {
        {1820, "Fehler 1820: You must SET PASSWORD before executing this statement",
         "Das Passwort des Datenbankbenutzers ist abgelaufen: der Datenbankserver nimmt keinen Befehl an, bis ein "
         "neues Passwort gesetzt ist. Bitte lassen Sie es vom Administrator der Datenbank erneuern."},
        {0, "Fehler 1290: The MariaDB server is running with the --read-only option so it cannot execute this statement",
         "Der Datenbankserver nimmt zur Zeit keine Änderungen an: er ist nur zum Lesen geschaltet (read_only). Nichts "
         "wurde gespeichert."},
        {1290, "Fehler 1290: The MariaDB server is running with the --skip-grant-tables option so it cannot execute this statement",
         "Eine Einstellung des Datenbankservers (skip-grant-tables) verbietet diesen Befehl. Nichts wurde gespeichert."},
        {1226, "Fehler 1226: User 'mu' has exceeded the 'max_user_connections' resource (current value: 1)",
         "Der Datenbankbenutzer 'mu' hat schon so viele Verbindungen offen, wie der Datenbankserver ihm erlaubt "
         "(max_user_connections: 1). Bitte schließen Sie eine andere Sitzung dieses Benutzers, oder lassen Sie den "
         "Administrator der Datenbank die Grenze erhöhen."},
        {4119, "Fehler 4119: Not allowed for system-versioned `bank`.`v`. Change @@system_versioning_alter_history to "
               "proceed with ALTER.",
         "Die Tabelle 'v' ist systemversioniert (sie führt die Geschichte jeder Zeile): der Datenbankserver ändert ihre "
         "Felder nicht, solange der Administrator der Datenbank es nicht erlaubt (system_versioning_alter_history). "
         "Nichts wurde geändert."},
        {1832, "Fehler 1832: Cannot change column 'eid': used in a foreign key constraint 'fk1'",
         "Das Feld 'eid' kann so nicht geändert werden: es gehört zum Fremdschlüssel 'fk1' und muss zum Feld passen, "
         "auf das es verweist. Nichts wurde geändert."},
        {1833, "Fehler 1833: Cannot change column 'id': used in a foreign key constraint 'fk1' of table 'bank.kind'",
         "Das Feld 'id' kann so nicht geändert werden: der Fremdschlüssel 'fk1' der Tabelle 'kind' verweist auf es, "
         "und beide Felder müssen zueinander passen. Nichts wurde geändert."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        // Some sentences carry advice of their own, for example to have the password renewed; the
        // server's text still follows in brackets after it.
        EXPECT_EQ(common::db::ServerGrund(f.nummer, f.text), f.worte + "\r(" + f.text + ")");
    }
    // a reconnect the server refused is judged by the refusal's own number and text
    const QString abgelehnt = vcl::TSQLConnection::LostNotReopenedText() + u' ' +
                              vcl::TSQLConnection::ReopenRefusedText() + " (" + faelle[3].text + ")";
    // The number passed is 2006 for the lost connection, yet the words must be those for 1226
    // inside the text. faelle[3] is that row, the fourth in the table, so a row inserted before it
    // would shift the index here and in the text built above. Only the beginning is compared,
    // since the whole reconnect message may follow.
    EXPECT_TRUE(common::db::ServerGrund(2006, abgelehnt).startsWith(faelle[3].worte)) << abgelehnt.toStdString();
}

}  // namespace
