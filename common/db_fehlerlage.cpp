/*
 * Turns the number and English text of a database error into a situation, a German explanation and
 * yes/no answers for callers. Whatever judges by number first settles it through GemeinteNummer,
 * since the real number may stand only in the text. ServerGrundWorte then picks a sentence by
 * number, and its helpers pull user, table, column or limit out of the server's wording with
 * NamenNach or a regular expression. Where the wording does not match, a helper falls back to a
 * general sentence, so a changed server text costs detail but not the message. Nothing here talks
 * to the server or shows a box.
 */
#include "common/db_fehlerlage.h"

#include "platform/db.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace common::db {

namespace {

// ER_UNKNOWN_COM_ERROR: on a cluster node also "WSREP has not yet prepared node for application use".
constexpr unsigned kUnbekannterBefehl = 1047;
// ER_ERROR_DURING_COMMIT: on a cluster node that lost the others while a large transaction
// went out in fragments, "Error while appending streaming replication fragment".
constexpr unsigned kFehlerBeimCommit = 1180;

bool FehlerlageKeinServer(unsigned nummer) {
    // CR_CONNECTION_ERROR (socket), CR_CONN_HOST_ERROR (host and port), CR_UNKNOWN_HOST
    return nummer == 2002 || nummer == 2003 || nummer == 2005;
}

// Reads the first number in the form "Fehler 1045: ...", here 1045. Text without that form gives
// 0, which callers take as unknown.
unsigned FehlerlageNummerImText(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("Fehler (\\d+):"));
    const QRegularExpressionMatch m = muster.match(text);
    return m.hasMatch() ? m.captured(1).toUInt() : 0;
}

// The server's number of a reopen it refused, 0 when the text tells none.
unsigned AbgelehnteNeuanmeldung(const QString& text) {
    // Searches only from the refusal text onwards, so a "Fehler N:" standing earlier, such as that
    // of the loss itself, is not mistaken for the reason of the refusal.
    const qsizetype stelle = text.indexOf(vcl::TSQLConnection::ReopenRefusedText());
    return stelle < 0 ? 0 : FehlerlageNummerImText(text.mid(stelle));
}

// The number an error is judged by: a refused reopen's own, else the given one or the text's.
unsigned GemeinteNummer(unsigned nummer, const QString& text) {
    // The refusal wins even over a number the caller passed: given 2006 and a text whose refused
    // reopen says "Fehler 1045:", the error is judged as 1045, a rejected login, and not as a lost
    // connection.
    if (const unsigned abgelehnt = AbgelehnteNeuanmeldung(text)) return abgelehnt;
    return nummer != 0 ? nummer : FehlerlageNummerImText(text);
}

}  // namespace

// The tests run from special to general and the first hit decides, so their order is part of the
// result. Cluster states come first, then a refused reopen, then the connection's own texts, and
// plain loss numbers last.
Fehlerlage FehlerlageVon(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    // The number alone only means an unknown command, so it needs "WSREP" in the text as well. The
    // full phrase is enough by itself, whatever the number.
    if ((nummer == kUnbekannterBefehl && text.contains(QStringLiteral("WSREP"), Qt::CaseInsensitive)) ||
        text.contains(QStringLiteral("WSREP has not yet prepared node"), Qt::CaseInsensitive))
        return Fehlerlage::NichtBereit;
    // A failed commit can have many causes; only with "WSREP" in the text, or with the fragment
    // message, is it put down to the cluster.
    if ((nummer == kFehlerBeimCommit && text.contains(QStringLiteral("WSREP"), Qt::CaseInsensitive)) ||
        text.contains(QStringLiteral("streaming replication fragment"), Qt::CaseInsensitive))
        return Fehlerlage::ClusterGetrennt;
    // a server that refused the reopen is there: its own reason tells what to do
    if (AbgelehnteNeuanmeldung(text)) return Fehlerlage::Sonstige;
    // Judged by the text before any number is looked at, as the connection itself states here that
    // reopening failed.
    if (text.contains(vcl::TSQLConnection::LostNotReopenedText())) return Fehlerlage::NichtErreichbar;
    if (FehlerlageKeinServer(nummer)) return Fehlerlage::NichtErreichbar;
    // a lost connection that was opened again: the server is there
    if (text.contains(vcl::TSQLConnection::LostNotRunText()) ||
        text.contains(vcl::TSQLConnection::LostUnconfirmedText()) ||
        text.contains(vcl::TSQLConnection::LostTransactionText()))
        return Fehlerlage::Wiederhergestellt;
    // Has to follow the test for reopened connections: their number can be a loss number too, and
    // asked earlier this line would call a server unreachable that is back again.
    if (vcl::TSQLConnection::IsConnectionLoss(nummer)) return Fehlerlage::NichtErreichbar;
    return Fehlerlage::Sonstige;
}

// Gives the empty text for Sonstige, which lets a caller see that there is nothing general to say.
// The "\r" inside the sentences is the line break of the boxes.
QString FehlerlageText(Fehlerlage lage) {
    switch (lage) {
    case Fehlerlage::NichtBereit:
        return QStringLiteral("Die Datenbank ist noch nicht bereit: der Datenbankserver ist noch nicht mit den "
                              "anderen Servern abgeglichen.\rBitte versuchen Sie es in Kürze noch einmal.");
    case Fehlerlage::ClusterGetrennt:
        return QStringLiteral("Der Datenbankserver hat die Verbindung zu den anderen Servern verloren: die "
                              "Änderung wurde nicht gespeichert.\rBitte versuchen Sie es in Kürze noch einmal.");
    case Fehlerlage::NichtErreichbar:
        return QStringLiteral("Die Datenbank ist nicht erreichbar.\rBitte prüfen Sie die Verbindung zum "
                              "Datenbankserver und versuchen Sie es später noch einmal.");
    case Fehlerlage::Wiederhergestellt:
        return QStringLiteral("Die Verbindung zur Datenbank war unterbrochen und wurde wiederhergestellt.\r"
                              "Bitte versuchen Sie es noch einmal.");
    case Fehlerlage::Sonstige: break;
    }
    return QString();
}

// A full disk is considered only when no connection or cluster situation fits, so those take
// precedence. An empty result means that neither applies.
QString FehlerlageHinweis(unsigned nummer, const QString& text) {
    const Fehlerlage lage = FehlerlageVon(nummer, text);
    if (lage == Fehlerlage::Sonstige && SpeicherVoll(nummer, text)) return SpeicherVollText();
    return FehlerlageText(lage);
}

bool SpeicherVoll(unsigned nummer, const QString& text) {
    // The texts are searched whatever the number is, because a full disk can surface under the
    // number of another failure. The blank after "28" keeps longer codes that begin with these
    // digits from matching.
    nummer = GemeinteNummer(nummer, text);
    // ER_DISK_FULL, ER_RECORD_FILE_FULL; ENOSPC in the error of a file write or an engine
    return nummer == 1021 || nummer == 1114 || text.contains(QStringLiteral("No space left on device")) ||
           text.contains(QStringLiteral("Errcode: 28 ")) || text.contains(QStringLiteral("errno: 28 "));
}

bool NurLesend(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    if (nummer == 1836) return true;
    // 1290 is the general refusal for a server option and also names options that have nothing to
    // do with writing, so the text must mention read-only in one of its two spellings. 1836 needs
    // no such check.
    return nummer == 1290 && (text.contains(QLatin1String("read-only")) || text.contains(QLatin1String("read_only")));
}

QString SpeicherVollText() {
    return QStringLiteral("Der Datenbankserver hat keinen Speicherplatz mehr frei (Datenträger oder Tabelle voll).\r"
                          "Bitte verständigen Sie den Administrator der Datenbank und versuchen Sie es danach noch einmal.");
}

namespace {

// The first name the server's text quotes ('db.tabelle' gives "tabelle" with `ohneBank`).
QString GenannterName(const QString& text, bool ohneBank) {
    // From "Table 'db.kunden' doesn't exist" this takes db.kunden, or kunden with ohneBank. A name
    // without a dot passes unchanged, since lastIndexOf gives -1 and the cut then starts at 0.
    // Without a closing quote the result is empty.
    const qsizetype a = text.indexOf(u'\'');
    const qsizetype e = a < 0 ? -1 : text.indexOf(u'\'', a + 1);
    if (e < 0) return {};
    const QString name = text.mid(a + 1, e - a - 1);
    return ohneBank ? name.mid(name.lastIndexOf(u'.') + 1) : name;
}

// The names a server text quotes after `marke`, as `db`.`tabelle`, 'tabelle' or
// `spalte` give them (doubled quotes inside taken as one); empty when none follows.
QStringList NamenNach(const QString& text, const QString& marke) {
    // For the mark "for table " and the text "for table `db`.`t`" the result is db, t. Only the
    // first occurrence of the mark counts, it is case-sensitive, and a quote must follow it
    // directly; otherwise the list is empty.
    QStringList namen;
    qsizetype i = text.indexOf(marke);
    if (i < 0) return namen;
    i += marke.size();
    // Each round reads one quoted name and remembers which quote opened it, so the other kind may
    // appear inside the name.
    while (i < text.size() && (text[i] == u'`' || text[i] == u'\'')) {
        const QChar q = text[i++];
        QString name;
        bool zu = false;
        while (i < text.size()) {
            if (text[i] == q) {
                // A doubled quote belongs to the name: `a``b` gives a`b. Without this test the
                // name would end at the first of the two.
                if (i + 1 < text.size() && text[i + 1] == q) {
                    name += q;
                    i += 2;
                    continue;
                }
                zu = true;
                ++i;
                break;
            }
            name += text[i++];
        }
        // The text broke off inside the name; the incomplete piece is dropped and the names read
        // before it are kept.
        if (!zu) break;
        namen << name;
        // Only a dot links to a further name. In 'u'@'h' the "@" ends the list after u, so the
        // host is never taken for the user.
        if (i < text.size() && text[i] == u'.') ++i;
        else break;
    }
    return namen;
}

// The last name of a chain is the most specific one, so `db`.`t` yields t without its database.
QString LetzterName(const QString& text, const QString& marke) {
    const QStringList namen = NamenNach(text, marke);
    return namen.isEmpty() ? QString() : namen.last();
}

// "Der Datenbankbenutzer 'name'" from "... user 'name'@'host' ..."
QString Benutzer(const QString& text) {
    // Works for "denied to user 'u'@'h'" as well as "denied for user 'u'@'h'", since only "user "
    // is looked for. Without a name the sentence start stays general but still fits what callers
    // append.
    const QString name = LetzterName(text, QStringLiteral("user "));
    return name.isEmpty() ? QStringLiteral("Der Datenbankbenutzer")
                          : QStringLiteral("Der Datenbankbenutzer '") + name + u'\'';
}

// "INSERT" from "INSERT command denied to user ..."
QString VerweigerterBefehl(const QString& text) {
    // The command must stand at the start or after ": ", so it is also found behind a "Fehler
    // 1142: " prefix. Blanks are allowed inside, which covers commands of several words. No match
    // gives an empty text.
    static const QRegularExpression muster(QStringLiteral("(?:^|: )([A-Z][A-Z ]*?) command denied"));
    return muster.match(text).captured(1);
}

// 1142: "INSERT command denied to user 'u'@'h' for table `db`.`t`"
QString BefehlVerweigertText(const QString& text) {
    // Command and table are both needed for the detailed sentence. For INSERT on t by user u it
    // says that 'u' may not write to table 't', with the refused command in brackets. Commands
    // outside the listed ones, DROP for instance, are named as they are in the last sentence.
    const QString befehl = VerweigerterBefehl(text);
    const QString tabelle = LetzterName(text, QStringLiteral("for table "));
    if (befehl.isEmpty() || tabelle.isEmpty())
        return QStringLiteral("Dem Datenbankbenutzer fehlt das Recht für diesen Befehl.");
    const QString t = u'\'' + tabelle + u'\'';
    const QString wer = Benutzer(text);
    const QString warum = QStringLiteral(" (der Server verweigert ihm den Befehl ") + befehl + QStringLiteral(").");
    if (befehl == QLatin1String("SELECT")) return wer + QStringLiteral(" darf die Tabelle ") + t + QStringLiteral(" nicht lesen") + warum;
    if (befehl == QLatin1String("INSERT") || befehl == QLatin1String("UPDATE") || befehl == QLatin1String("REPLACE"))
        return wer + QStringLiteral(" darf in die Tabelle ") + t + QStringLiteral(" nicht schreiben") + warum;
    if (befehl == QLatin1String("DELETE"))
        return wer + QStringLiteral(" darf in der Tabelle ") + t + QStringLiteral(" nicht löschen") + warum;
    return wer + QStringLiteral(" darf den Befehl ") + befehl + QStringLiteral(" für die Tabelle ") + t +
           QStringLiteral(" nicht ausführen.");
}

// 1143: "UPDATE command denied to user 'u'@'h' for column 'c' in table 't'"
QString SpalteVerweigertText(const QString& text) {
    // The table is optional here and simply left out when the text lacks it; without command or
    // column only the general sentence remains. SELECT is worded as reading, every other command
    // as writing.
    const QString befehl = VerweigerterBefehl(text);
    const QString spalte = LetzterName(text, QStringLiteral("for column "));
    const QString tabelle = LetzterName(text, QStringLiteral("in table "));
    if (befehl.isEmpty() || spalte.isEmpty())
        return QStringLiteral("Dem Datenbankbenutzer fehlt das Recht auf eine Spalte dieses Befehls.");
    return Benutzer(text) + QStringLiteral(" darf die Spalte '") + spalte + u'\'' +
           (tabelle.isEmpty() ? QString() : QStringLiteral(" der Tabelle '") + tabelle + u'\'') +
           (befehl == QLatin1String("SELECT") ? QStringLiteral(" nicht lesen") : QStringLiteral(" nicht schreiben")) +
           QStringLiteral(" (der Server verweigert ihm den Befehl ") + befehl + QStringLiteral(" auf diese Spalte).");
}

// 1044: "Access denied for user 'u'@'h' to database 'mysql'"
QString ZugriffText(const QString& text) {
    // The user comes from Benutzer and the database from the name after the mark; if that is
    // missing, the sentence speaks of "this database" instead.
    const QString bank = LetzterName(text, QStringLiteral("to database "));
    return Benutzer(text) + QStringLiteral(" hat keinen Zugriff auf ") +
           (bank.isEmpty() ? QStringLiteral("diese Datenbank.") : QStringLiteral("die Datenbank '") + bank + QStringLiteral("'."));
}

// Groups the digits the German way regardless of the system's locale: 16777216 becomes
// "16.777.216".
QString Bytes(qint64 n) { return QLocale(QLocale::German).toString(n); }

// 1153 (the server's, or the connection's own check: "... (länge > grenze)"), 2020 (the client's)
QString PaketText(const QString& text) {
    // Numbers appear only where the text holds a pair such as "(17000000 > 16777216)": the first
    // is the length of the statement, the second the limit. Texts without the pair get the general
    // sentence.
    static const QRegularExpression zahlen(QStringLiteral("\\((\\d+) > (\\d+)\\)"));
    const QRegularExpressionMatch m = zahlen.match(text);
    if (!m.hasMatch())
        return QStringLiteral("Die Anweisung ist länger, als der Datenbankserver in einer Anweisung annimmt "
                              "(max_allowed_packet).");
    return QStringLiteral("Die Anweisung ist ") + Bytes(m.captured(1).toLongLong()) +
           QStringLiteral(" Bytes lang; der Datenbankserver nimmt höchstens ") + Bytes(m.captured(2).toLongLong()) +
           QStringLiteral(" Bytes in einer Anweisung an (max_allowed_packet).");
}

// 1301: "Result of concat() was larger than max_allowed_packet (1048576) - truncated"
QString WertGrenzeText(const QString& text) {
    // For "max_allowed_packet (1048576)" the sentence gains ": höchstens 1.048.576 Bytes"; without
    // a number in brackets that part is left out and the rest still reads as a whole.
    static const QRegularExpression grenze(QStringLiteral("max_allowed_packet \\((\\d+)\\)"));
    const QRegularExpressionMatch m = grenze.match(text);
    return QStringLiteral("Ein Wert des Datensatzes würde länger, als der Datenbankserver zulässt") +
           (m.hasMatch() ? QStringLiteral(": höchstens ") + Bytes(m.captured(1).toLongLong()) + QStringLiteral(" Bytes")
                         : QString()) +
           QStringLiteral(" (max_allowed_packet).");
}

// 1451: "Cannot delete or update a parent row: a foreign key constraint fails (`db`.`kind`,
// CONSTRAINT `fk` FOREIGN KEY (`eltern_id`) REFERENCES `eltern` (`id`))"
QString VerweisText(const QString& text) {
    // In the sample above the three marks give kind, fk and eltern_id. Upper case matters:
    // "constraint fails" earlier in the text must not be taken for the mark "CONSTRAINT ". Of a
    // key over several columns only the first is named, as the comma ends the list.
    const QString kind = LetzterName(text, QStringLiteral("fails ("));
    const QString regel = LetzterName(text, QStringLiteral("CONSTRAINT "));
    const QString feld = LetzterName(text, QStringLiteral("FOREIGN KEY ("));
    QString t = QStringLiteral("Der Datensatz kann nicht gelöscht und sein Schlüssel nicht geändert werden: ");
    if (kind.isEmpty()) return t + QStringLiteral("andere Datensätze verweisen auf ihn (Fremdschlüssel).");
    t += QStringLiteral("Datensätze der Tabelle '") + kind + QStringLiteral("' verweisen auf ihn");
    if (!feld.isEmpty()) t += QStringLiteral(" mit dem Feld '") + feld + u'\'';
    return t + (regel.isEmpty() ? QStringLiteral(" (Fremdschlüssel).")
                                : QStringLiteral(" (Fremdschlüssel '") + regel + QStringLiteral("')."));
}

// 1452: "Cannot add or update a child row: a foreign key constraint fails (... FOREIGN KEY (`c`) REFERENCES `p` (`k`))"
QString OhneElternText(const QString& text) {
    // The referenced table is read up to the blank before its column list, so REFERENCES `p` (`k`)
    // gives p. The sentence needs both names, hence the general one as soon as either is missing.
    const QString feld = LetzterName(text, QStringLiteral("FOREIGN KEY ("));
    const QString eltern = LetzterName(text, QStringLiteral("REFERENCES "));
    if (feld.isEmpty() || eltern.isEmpty())
        return QStringLiteral("Ein Wert hat keinen passenden Datensatz in der Tabelle, auf die er verweist (Fremdschlüssel).");
    return QStringLiteral("Der Wert für das Feld '") + feld + QStringLiteral("' hat keinen passenden Datensatz in der Tabelle '") +
           eltern + QStringLiteral("' (Fremdschlüssel).");
}

// 1644: the text is the MESSAGE_TEXT of the SIGNAL, or the server's word for none
QString SignalText(const QString& text) {
    // Removes a "Fehler 1644: " prefix, so that only the trigger's own message reaches the user.
    // It works on a copy because remove changes the string it is called on.
    static const QRegularExpression kopf(QStringLiteral("^Fehler \\d+: "));
    const QString meldung = QString(text).remove(kopf).trimmed();
    if (meldung.isEmpty() || meldung == QLatin1String("Unhandled user-defined exception condition"))
        return QStringLiteral("Ein Trigger der Datenbank hat die Änderung abgelehnt, ohne einen Grund zu nennen.");
    return QStringLiteral("Ein Trigger der Datenbank hat die Änderung abgelehnt: ") + meldung;
}

// 4025: "CONSTRAINT `t.c` failed for `db`.`t`" (the check of column c, MariaDB);
// 3819: "Check constraint 'name' is violated." (MySQL)
QString PruefregelText(const QString& text) {
    // The two servers write the mark differently, so capitals are tried first and lower case only
    // if nothing was found. The second sample has no "failed for", so the table stays empty and
    // the sentence speaks of a record in general.
    const QString tabelle = LetzterName(text, QStringLiteral("failed for "));
    QString regel = LetzterName(text, QStringLiteral("CONSTRAINT "));
    if (regel.isEmpty()) regel = LetzterName(text, QStringLiteral("constraint "));
    // In the first sample the rule is the single name "t.c" and the table is t, so the rule starts
    // with "t." and the cut at size 1 + 1 = 2 leaves the column c. The check for an empty table
    // keeps a rule that merely starts with a dot from counting as a column.
    const bool feld = !tabelle.isEmpty() && regel.startsWith(tabelle + u'.');
    const QString t = tabelle.isEmpty() ? QStringLiteral("Ein Datensatz")
                                        : QStringLiteral("Ein Datensatz der Tabelle '") + tabelle + u'\'';
    if (feld)
        return t + QStringLiteral(" erfüllt die Prüfregel (CHECK) des Feldes '") + regel.mid(tabelle.size() + 1) +
               QStringLiteral("' nicht.");
    if (regel.isEmpty()) return t + QStringLiteral(" erfüllt eine Prüfregel (CHECK) nicht.");
    return t + QStringLiteral(" erfüllt die Prüfregel (CHECK) '") + regel + QStringLiteral("' nicht.");
}

// 1290: "The MariaDB server is running with the --read-only option so it cannot execute this statement"
QString OptionVerbietetText(const QString& text) {
    // Takes the option name after "--". When there is none, as may happen with 1836, the read-only
    // sentence is used, the same as for a read-only option in either spelling; other options are
    // named in the message.
    static const QRegularExpression muster(QStringLiteral("--([A-Za-z0-9_-]+)"));
    const QString option = muster.match(text).captured(1);
    if (option.isEmpty() || option.contains(QLatin1String("read-only")) || option.contains(QLatin1String("read_only")))
        return QStringLiteral("Der Datenbankserver nimmt zur Zeit keine Änderungen an: er ist nur zum Lesen "
                              "geschaltet (read_only). Nichts wurde gespeichert.");
    return QStringLiteral("Eine Einstellung des Datenbankservers (") + option +
           QStringLiteral(") verbietet diesen Befehl. Nichts wurde gespeichert.");
}

// 1226: "User 'u' has exceeded the 'max_user_connections' resource (current value: 1)";
// 1203: "User u already has more than 'max_user_connections' active connections"
QString BenutzerGrenzeText(const QString& text) {
    // The first sample gives the limit max_user_connections, the value 1 and the user u, shown as
    // "max_user_connections: 1". The second has no current value, so only the name of the limit
    // appears.
    static const QRegularExpression grenze(QStringLiteral("'(max_[a-z_]+)'"));
    static const QRegularExpression wert(QStringLiteral("current value: (\\d+)"));
    // Matches the name with or without quotes, at the start of the text, after ": " or after "(",
    // so a prefix before the server's message does not hide it.
    static const QRegularExpression name(QStringLiteral("(?:^|: |\\()User '?([^' ]+)'?"));
    const QString g = grenze.match(text).captured(1);
    const QString w = wert.match(text).captured(1);
    const QString n = name.match(text).captured(1);
    const QString wer = n.isEmpty() ? QStringLiteral("Der Datenbankbenutzer")
                                    : QStringLiteral("Der Datenbankbenutzer '") + n + u'\'';
    const QString schranke = (g.isEmpty() ? QStringLiteral("max_user_connections") : g) +
                             (w.isEmpty() ? QString() : QStringLiteral(": ") + w);
    // An unnamed limit is treated as the one for connections. That case advises closing another
    // session; the remaining limits advise waiting instead.
    if (g.isEmpty() || g == QLatin1String("max_user_connections"))
        return wer + QStringLiteral(" hat schon so viele Verbindungen offen, wie der Datenbankserver ihm erlaubt (") +
               schranke + QStringLiteral("). Bitte schließen Sie eine andere Sitzung dieses Benutzers, oder lassen Sie "
                                         "den Administrator der Datenbank die Grenze erhöhen.");
    return wer + QStringLiteral(" hat die Grenze erreicht, die der Datenbankserver ihm setzt (") + schranke +
           QStringLiteral("). Bitte versuchen Sie es später noch einmal, oder lassen Sie den Administrator der "
                          "Datenbank die Grenze erhöhen.");
}

// 4119: "Not allowed for system-versioned `db`.`t`. Change @@system_versioning_alter_history to proceed with ALTER."
QString VersioniertText(const QString& text) {
    // With `db`.`t` after the mark the table t is named without its database; otherwise the
    // sentence speaks of the table in general.
    const QString tabelle = LetzterName(text, QStringLiteral("system-versioned "));
    return (tabelle.isEmpty() ? QStringLiteral("Die Tabelle") : QStringLiteral("Die Tabelle '") + tabelle + u'\'') +
           QStringLiteral(" ist systemversioniert (sie führt die Geschichte jeder Zeile): der Datenbankserver ändert "
                          "ihre Felder nicht, solange der Administrator der Datenbank es nicht erlaubt "
                          "(system_versioning_alter_history). Nichts wurde geändert.");
}

// 1832: "Cannot change column 'c': used in a foreign key constraint 'fk'";
// 1833: "... used in a foreign key constraint 'fk' of table 'db.kind'"
QString FremdschluesselFeldText(const QString& text) {
    // The two numbers describe the two sides of a foreign key, told apart by whether a table is
    // named. Without one, the column itself belongs to the key; with one, the key of that other
    // table refers to the column.
    const QString feld = LetzterName(text, QStringLiteral("column "));
    QString regel = LetzterName(text, QStringLiteral("constraint "));
    regel = regel.mid(regel.lastIndexOf(u'/') + 1);  // InnoDB's "db/name"
    QString kind = LetzterName(text, QStringLiteral("of table "));
    // The server puts 'db.kind' into a single pair of quotes, so LetzterName returns it whole and
    // the database has to be cut off here.
    kind = kind.mid(kind.lastIndexOf(u'.') + 1);
    const QString schluessel = regel.isEmpty() ? QStringLiteral("Fremdschlüssel") : QStringLiteral("Fremdschlüssel '") + regel + u'\'';
    const QString t = (feld.isEmpty() ? QStringLiteral("Das Feld") : QStringLiteral("Das Feld '") + feld + u'\'') +
                      QStringLiteral(" kann so nicht geändert werden: ");
    if (kind.isEmpty())
        return t + QStringLiteral("es gehört zum ") + schluessel +
               QStringLiteral(" und muss zum Feld passen, auf das es verweist. Nichts wurde geändert.");
    return t + QStringLiteral("der ") + schluessel + QStringLiteral(" der Tabelle '") + kind +
           QStringLiteral("' verweist auf es, und beide Felder müssen zueinander passen. Nichts wurde geändert.");
}

}  // namespace


// Works with number 0 too, as long as the text carries "Fehler N:", which is how a failed table
// command comes in. An empty result means there are no words for this error, and ServerGrund then
// shows the server's text alone.
QString ServerGrundWorte(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    QString klar;
    switch (nummer) {
    case 1045:
    case 1698: klar = QStringLiteral("Der Datenbankserver hat Benutzer oder Passwort abgelehnt."); break;
    case 1820:
    case 1862:
        klar = QStringLiteral("Das Passwort des Datenbankbenutzers ist abgelaufen: der Datenbankserver nimmt keinen "
                              "Befehl an, bis ein neues Passwort gesetzt ist. Bitte lassen Sie es vom Administrator "
                              "der Datenbank erneuern.");
        break;
    case 3159:
        klar = QStringLiteral("Der Datenbankserver nimmt diese Anmeldung nur über eine verschlüsselte Verbindung an. "
                              "Bitte schalten Sie die Verschlüsselung ein: „Encrypted: Aktiv“ unter „Zugangsdaten der "
                              "Datenbank“ auf der Seite „Konfiguration“ des Datenbankeditors, dann neu verbinden.");
        break;
    case 1203:
    case 1226: klar = BenutzerGrenzeText(text); break;
    case 1290:
    case 1836: klar = OptionVerbietetText(text); break;
    case 4119: klar = VersioniertText(text); break;
    case 1832:
    case 1833: klar = FremdschluesselFeldText(text); break;
    case 1040: klar = QStringLiteral("Der Datenbankserver nimmt keine weiteren Verbindungen an (zu viele Verbindungen)."); break;
    case 1130: klar = QStringLiteral("Dieser Rechner darf sich nicht mit dem Datenbankserver verbinden."); break;
    case 1251:
    case 2059: klar = QStringLiteral("Der Datenbankserver verlangt ein Anmeldeverfahren, das das Programm nicht kennt."); break;
    case 2026: klar = QStringLiteral("Die verschlüsselte Verbindung (SSL) zum Datenbankserver ist fehlgeschlagen."); break;
    case 1044: klar = ZugriffText(text); break;
    case 1142: klar = BefehlVerweigertText(text); break;
    case 1143: klar = SpalteVerweigertText(text); break;
    case 1227:
    case 1370: klar = QStringLiteral("Dem Datenbankbenutzer fehlt das Recht für diesen Befehl."); break;
    case 1153:
    case 2020: klar = PaketText(text); break;
    case 1301: klar = WertGrenzeText(text); break;
    case 1451: klar = VerweisText(text); break;
    case 1452: klar = OhneElternText(text); break;
    case 1644: klar = SignalText(text); break;
    case 3819:
    case 4025: klar = PruefregelText(text); break;
    case 1901: {
        // "Function or expression 'X' cannot be used in the CHECK clause of `spalte`"
        static const QRegularExpression muster(QStringLiteral("'(.*)' cannot be used in the (.*) clause of `(.*)`"));
        // The first group is greedy and runs to the last "' cannot be used in the", so quotes
        // inside the expression stay part of it. In the column name a doubled backtick is turned
        // back into a single one.
        const QRegularExpressionMatch m = muster.match(text);
        klar = m.hasMatch() ? QStringLiteral("Der Ausdruck '") + m.captured(1) +
                                  QStringLiteral("' ist in der Klausel ") + m.captured(2) + QStringLiteral(" des Feldes '") +
                                  m.captured(3).replace(QStringLiteral("``"), QStringLiteral("`")) +
                                  QStringLiteral("' nicht erlaubt.")
                            : QStringLiteral("Ein Ausdruck ist in einer Klausel des Feldes nicht erlaubt.");
        break;
    }
    case 1049: klar = QStringLiteral("Die Datenbank ist auf dem Server nicht vorhanden."); break;
    case 1146: {
        // The server quotes the table together with its database; the user needs only the table.
        const QString name = GenannterName(text, true);
        klar = name.isEmpty() ? QStringLiteral("Eine Tabelle der Anweisung fehlt in der Datenbank.")
                              : QStringLiteral("Die Tabelle '") + name + QStringLiteral("' fehlt in der Datenbank.");
        break;
    }
    case 1054: {
        // Here a prefix stays: in 't.c' it shows which table of the statement the column was
        // looked for in.
        const QString name = GenannterName(text, false);
        klar = name.isEmpty() ? QStringLiteral("Eine Spalte der Anweisung gibt es in der Tabelle nicht.")
                              : QStringLiteral("Die Spalte '") + name + QStringLiteral("' gibt es in der Tabelle nicht.");
        break;
    }
    case 1052: klar = QStringLiteral("Ein Spaltenname der Anweisung ist nicht eindeutig: er steht in mehreren "
                                     "Tabellen.");
        break;
    case 1366: {
        const QString name = VerweigerteSpalte(text);
        klar = (name.isEmpty() ? QStringLiteral("Eine Spalte") : QStringLiteral("Die Spalte '") + name + u'\'') +
               QStringLiteral(" kann Zeichen des Textes nicht speichern: ihr Zeichensatz kennt sie nicht.");
        break;
    }
    case 1267:
    case 1271: klar = QStringLiteral("Der Text enthält Zeichen, die der Zeichensatz der Spalte nicht kennt."); break;
    case 1064: klar = QStringLiteral("Die SQL Anweisung ist fehlerhaft geschrieben (Syntaxfehler)."); break;
    // another workstation held the rows too long, or the two writes blocked each other
    // (on a cluster also a write another node stored first): nothing of the statement stays
    case 1205:
        klar = QStringLiteral("Der Datenbankserver hat zu lange auf Daten gewartet, die ein anderer Arbeitsplatz "
                              "gesperrt hielt; die Änderung wurde nicht ausgeführt. Bitte versuchen Sie es noch einmal.");
        break;
    case 1213:
        klar = QStringLiteral("Die Änderung ist mit der eines anderen Arbeitsplatzes zusammengestoßen (Deadlock) "
                              "und wurde nicht ausgeführt. Bitte versuchen Sie es noch einmal.");
        break;
    case 2002:
    case 2003: klar = QStringLiteral("Der Datenbankserver ist nicht erreichbar."); break;
    case 2005: klar = QStringLiteral("Der Datenbankserver ist nicht erreichbar: sein Name (Host) ist unbekannt."); break;
    default:
        // Reached only by numbers without a case of their own. A lost connection is tested before
        // a full disk, and the text is consulted for both because the number may be 0 or say
        // little.
        if (vcl::TSQLConnection::IsConnectionLoss(nummer) || text.startsWith(vcl::TSQLConnection::LostNotReopenedText()))
            klar = QStringLiteral("Die Verbindung zum Datenbankserver ist abgebrochen.");
        else if (SpeicherVoll(nummer, text))
            klar = SpeicherVollText();
        break;
    }
    return klar;
}

namespace {

// A login refused for the number of connections: the server's (1040) or the
// user's limit (1203; 1226 for a limit of connections, not of statements).
bool VerbindungsGrenze(unsigned nummer, const QString& text) {
    // 1226 also reports limits on statements. Those naming max_questions or max_updates are
    // excluded; any other 1226 counts as a limit on connections.
    if (nummer == 1040 || nummer == 1203) return true;
    return nummer == 1226 && !text.contains(QLatin1String("'max_questions'")) &&
           !text.contains(QLatin1String("'max_updates'"));
}

// The server's refusals of a login: user or password, this computer, the database,
// the way of logging in, an expired password, encryption required.
bool AnmeldungAbgelehnt(unsigned nummer) {
    switch (nummer) {
    case 1044: case 1045: case 1049: case 1130: case 1251: case 1698: case 1862: case 3159: return true;
    default: return false;
    }
}

}  // namespace

// Gives a clause in lower case without a full stop, which fits inside a longer sentence. The
// connection limit is tested first, then a refused login, and only then the general situation.
QString VerbindungLageSatz(unsigned nummer, const QString& text) {
    const unsigned n = GemeinteNummer(nummer, text);
    if (VerbindungsGrenze(n, text)) return QStringLiteral("die Datenbank nimmt keine weitere Verbindung an");
    // A refused reopen counts even if its text tells no number. Left to FehlerlageVon, a rejected
    // login such as 1045 would come out as Sonstige and be worded as a refused request.
    if (text.contains(vcl::TSQLConnection::ReopenRefusedText()) || AnmeldungAbgelehnt(n))
        return QStringLiteral("der Datenbankserver hat die Anmeldung abgelehnt");
    switch (FehlerlageVon(nummer, text)) {
    case Fehlerlage::NichtErreichbar: return QStringLiteral("die Datenbank antwortet nicht");
    case Fehlerlage::Wiederhergestellt: return QStringLiteral("die Verbindung zur Datenbank war unterbrochen");
    case Fehlerlage::NichtBereit: return QStringLiteral("die Datenbank ist noch nicht bereit");
    default: return QStringLiteral("der Datenbankserver hat die Anfrage abgelehnt");
    }
}

QString ServerGrund(unsigned nummer, const QString& text) {
    // With words and text the result is the German sentence, a line break and the server's text in
    // brackets. If one of them is empty the other stands alone, so no empty brackets appear.
    const QString klar = ServerGrundWorte(nummer, text);
    if (klar.isEmpty()) return text;
    return text.isEmpty() ? klar : klar + QStringLiteral("\r(") + text + u')';
}

// True for errors that come back when the same statement is sent again unchanged. Lock waits
// (1205), deadlocks (1213) and lost connections are not listed and give false, but false does not
// promise that a retry will succeed.
bool Dauerhaft(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    switch (nummer) {
    case 1044: case 1045: case 1698: case 1142: case 1143: case 1227: case 1370:  // rights
    case 1153: case 2020: case 1301:                                              // statement or value too long
    case 1820: case 1862: case 3159:                                              // the login itself
    case 1451: case 1452: case 1644: case 3819: case 4025:                        // the data's own rules
    case 1832: case 1833: case 4119:                                              // the table's own rules
    case 1052: case 1054: case 1064: case 1146: case 1901:                        // the statement itself
    case 1267: case 1271: case 1366: case 1406:                                   // the value itself
        return true;
    default: return false;
    }
}

// Covers only part of what Dauerhaft lists: missing rights and size limits, where someone can be
// asked for help. For the others the text is empty, and a caller has nothing to add.
QString DauerhaftRat(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    switch (nummer) {
    case 1044: case 1045: case 1698: case 1142: case 1143: case 1227: case 1370:
        return QStringLiteral("Die Rechte des Datenbankbenutzers kann der Administrator der Datenbank erweitern.");
    case 1153:
    case 2020:
        return QStringLiteral("Bitte kürzen Sie den Text, oder lassen Sie den Administrator der Datenbank die Grenze "
                              "max_allowed_packet des Servers erhöhen.");
    // Shortening the text is not suggested here, unlike for 1153 and 2020: the value grew too long
    // inside the server, for example in concat(), and not in the statement sent.
    case 1301:
        return QStringLiteral("Bitte lassen Sie den Administrator der Datenbank die Grenze max_allowed_packet des "
                              "Servers erhöhen.");
    default: return {};
    }
}

// 1301 is left out on purpose of the result: there a computed value exceeds the limit, while the
// statement itself was accepted.
bool ZuLangFuerServer(unsigned nummer, const QString& text) {
    nummer = GemeinteNummer(nummer, text);
    return nummer == 1153 || nummer == 2020;
}

// For "... for column `db`.`t`.`c` at row 1" the end is the backtick before " at row", and the
// search backwards from there finds the one opening c, so the result is c. Text that does not
// quote the column in backticks gives an empty result.
QString VerweigerteSpalte(const QString& grund) {
    const qsizetype bei = grund.indexOf(QStringLiteral(" for column "));
    if (bei < 0) return {};
    const qsizetype ende = grund.indexOf(QStringLiteral("` at row"), bei);
    if (ende < 0) return {};
    const qsizetype anfang = grund.lastIndexOf(QStringLiteral("`"), ende - 1);
    // A backtick found before the mark belongs to something else, perhaps the rejected value, so
    // no column is named then.
    return anfang < bei ? QString() : grund.mid(anfang + 1, ende - anfang - 1);
}

}  // namespace common::db
