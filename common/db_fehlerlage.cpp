#include "common/db_fehlerlage.h"

#include "platform/db.h"

#include <QRegularExpression>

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

unsigned FehlerlageNummerImText(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("Fehler (\\d+):"));
    const QRegularExpressionMatch m = muster.match(text);
    return m.hasMatch() ? m.captured(1).toUInt() : 0;
}

}  // namespace

Fehlerlage FehlerlageVon(unsigned nummer, const QString& text) {
    if (nummer == 0) nummer = FehlerlageNummerImText(text);
    if ((nummer == kUnbekannterBefehl && text.contains(QStringLiteral("WSREP"), Qt::CaseInsensitive)) ||
        text.contains(QStringLiteral("WSREP has not yet prepared node"), Qt::CaseInsensitive))
        return Fehlerlage::NichtBereit;
    if ((nummer == kFehlerBeimCommit && text.contains(QStringLiteral("WSREP"), Qt::CaseInsensitive)) ||
        text.contains(QStringLiteral("streaming replication fragment"), Qt::CaseInsensitive))
        return Fehlerlage::ClusterGetrennt;
    if (text.contains(vcl::TSQLConnection::LostNotReopenedText())) return Fehlerlage::NichtErreichbar;
    if (FehlerlageKeinServer(nummer)) return Fehlerlage::NichtErreichbar;
    // a lost connection that was opened again: the server is there
    if (text.contains(vcl::TSQLConnection::LostNotRunText()) ||
        text.contains(vcl::TSQLConnection::LostUnconfirmedText()) ||
        text.contains(vcl::TSQLConnection::LostTransactionText()))
        return Fehlerlage::Wiederhergestellt;
    if (vcl::TSQLConnection::IsConnectionLoss(nummer)) return Fehlerlage::NichtErreichbar;
    return Fehlerlage::Sonstige;
}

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

QString FehlerlageHinweis(unsigned nummer, const QString& text) {
    const Fehlerlage lage = FehlerlageVon(nummer, text);
    if (lage == Fehlerlage::Sonstige && SpeicherVoll(nummer, text)) return SpeicherVollText();
    return FehlerlageText(lage);
}

bool SpeicherVoll(unsigned nummer, const QString& text) {
    if (nummer == 0) nummer = FehlerlageNummerImText(text);
    // ER_DISK_FULL, ER_RECORD_FILE_FULL; ENOSPC in the error of a file write or an engine
    return nummer == 1021 || nummer == 1114 || text.contains(QStringLiteral("No space left on device")) ||
           text.contains(QStringLiteral("Errcode: 28 ")) || text.contains(QStringLiteral("errno: 28 "));
}

QString SpeicherVollText() {
    return QStringLiteral("Der Datenbankserver hat keinen Speicherplatz mehr frei (Datenträger oder Tabelle voll).\r"
                          "Bitte verständigen Sie den Administrator der Datenbank und versuchen Sie es danach noch einmal.");
}

namespace {

// The first name the server's text quotes ('db.tabelle' gives "tabelle" with `ohneBank`).
QString GenannterName(const QString& text, bool ohneBank) {
    const qsizetype a = text.indexOf(u'\'');
    const qsizetype e = a < 0 ? -1 : text.indexOf(u'\'', a + 1);
    if (e < 0) return {};
    const QString name = text.mid(a + 1, e - a - 1);
    return ohneBank ? name.mid(name.lastIndexOf(u'.') + 1) : name;
}

}  // namespace

QString ServerGrund(unsigned nummer, const QString& text) {
    if (nummer == 0) nummer = FehlerlageNummerImText(text);
    QString klar;
    switch (nummer) {
    case 1045:
    case 1698: klar = QStringLiteral("Der Datenbankserver hat Benutzer oder Passwort abgelehnt."); break;
    case 1040: klar = QStringLiteral("Der Datenbankserver nimmt keine weiteren Verbindungen an (zu viele Verbindungen)."); break;
    case 1130: klar = QStringLiteral("Dieser Rechner darf sich nicht mit dem Datenbankserver verbinden."); break;
    case 1251:
    case 2059: klar = QStringLiteral("Der Datenbankserver verlangt ein Anmeldeverfahren, das das Programm nicht kennt."); break;
    case 2026: klar = QStringLiteral("Die verschlüsselte Verbindung (SSL) zum Datenbankserver ist fehlgeschlagen."); break;
    case 1044:
    case 1142: klar = QStringLiteral("Der Benutzer hat keinen Zugriff auf diese Datenbank."); break;
    case 1049: klar = QStringLiteral("Die Datenbank ist auf dem Server nicht vorhanden."); break;
    case 1146: {
        const QString name = GenannterName(text, true);
        klar = name.isEmpty() ? QStringLiteral("Eine Tabelle der Anweisung fehlt in der Datenbank.")
                              : QStringLiteral("Die Tabelle '") + name + QStringLiteral("' fehlt in der Datenbank.");
        break;
    }
    case 1054: {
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
        if (vcl::TSQLConnection::IsConnectionLoss(nummer) || text.startsWith(vcl::TSQLConnection::LostNotReopenedText()))
            klar = QStringLiteral("Die Verbindung zum Datenbankserver ist abgebrochen.");
        else if (SpeicherVoll(nummer, text))
            klar = SpeicherVollText();
        break;
    }
    if (klar.isEmpty()) return text;
    return text.isEmpty() ? klar : klar + QStringLiteral("\r(") + text + u')';
}

QString VerweigerteSpalte(const QString& grund) {
    const qsizetype bei = grund.indexOf(QStringLiteral(" for column "));
    if (bei < 0) return {};
    const qsizetype ende = grund.indexOf(QStringLiteral("` at row"), bei);
    if (ende < 0) return {};
    const qsizetype anfang = grund.lastIndexOf(QStringLiteral("`"), ende - 1);
    return anfang < bei ? QString() : grund.mid(anfang + 1, ende - anfang - 1);
}

}  // namespace common::db
