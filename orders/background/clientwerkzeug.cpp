/*
 * Lists the running program copies from their presence files, carries update files to the users in
 * two steps and turns settings files into a report with secrets masked. The two steps are separate
 * calls: QuelldateienHolen fills the update folder, UpdatesVerteilen copies from a given source
 * into the users' own folders. Both take the permitted names from UpdateListeLesen and hand back
 * counts and log lines for the caller to show. The report passes line by line through
 * BerichtsZeile, which depends on the section name that EinstellungenBericht tracks.
 */
#include "orders/background/clientwerkzeug.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "orders/background/programmupdate.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// Callers append file names directly, so a folder has to end in a slash. An empty path stays
// empty, because a slash added to it would make it the root folder.
QString EinheitlicherOrdner(QString pfad) {
    pfad.replace('\\', '/');
    if (!pfad.isEmpty() && !pfad.endsWith('/')) pfad += '/';
    return pfad;
}

// Over a temporary file beside the target, renamed into place.
bool VerteilKopieren(const QString& quelle, const QString& ziel) {
    const QString temp = ziel + ".kopie-tmp";
    // QFile::copy does not overwrite, so a temporary file left by an interrupted run would make
    // the next copy to this target fail.
    QFile::remove(temp);
    if (!QFile::copy(quelle, temp)) return false;
    // A read-only source would otherwise give a read-only copy; the owner's write right is added
    // to whatever the source has.
    QFile(temp).setPermissions(QFile(quelle).permissions() | QFile::WriteOwner);
    // Up to this rename the target keeps its old content, so a copy that breaks off halfway leaves
    // no partial file under the real name.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Matches parts of the key, so "Passwort" and "db_password" are both caught by "passw". "Vorgabe"
// and "Aktuell" count as secret in the section Benutzer alone; in other sections their values stay
// readable.
bool GeheimerSchluessel(const QString& abschnitt, const QString& schluessel) {
    const QString s = schluessel.trimmed().toLower();
    for (const char* teil : {"passw", "kennw", "zugriff", "pwd", "secret", "token"})
        if (s.contains(QLatin1String(teil))) return true;
    // the user records are stored scrambled
    return abschnitt.compare("benutzer", Qt::CaseInsensitive) == 0 && (s == "vorgabe" || s == "aktuell");
}

}  // namespace

bool GleicheDatei(const QString& a, const QString& b) {
    const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. Without the first test two
    // missing files would count as the same one.
    return !ka.isEmpty() && ka == kb;
}

ClientListe ClientDateienLesen(const QString& ordner, const QDateTime& jetzt) {
    ClientListe liste;
    const QDir dir(ordner);
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("Client_*.dat")}, QDir::Files | QDir::Hidden, QDir::Name)) {
        QStringList zeilen;
        // A file that cannot be read or has no lines is left out of both lists.
        if (!vcl::ReadLines(info.filePath(), zeilen) || zeilen.isEmpty()) continue;
        // Exactly 600 seconds still counts as running, 601 as stale. A file time ahead of `jetzt`
        // gives a negative age and so counts as running too.
        const bool veraltet = info.lastModified().secsTo(jetzt) > kClientVeraltetSekunden;
        (veraltet ? liste.veraltet : liste.zeilen) << common::ClientEintraege(info.filePath(), zeilen);
    }
    return liste;
}

QString ClientRecord(int nr, const QString& zeile) {
    // Nothing is put between number and line, so the line has to bring its own leading pipe: 3 and
    // "|a|b" give "|3|a|b". Positions 7 and 8 below count in the record with the number already in
    // front.
    QString record = "|" + QString::number(nr) + zeile;
    record = common::DateiPipe(common::kPipeErsetzen, 7, record,
                               common::DateiPipe(common::kPipeLesen, 7, record).toLower());
    record = common::DateiPipe(common::kPipeErsetzen, 8, record,
                               common::DateiPipe(common::kPipeLesen, 8, record).toLower());
    return record;
}

VerteilErgebnis QuelldateienHolen(const QString& quelle, const QString& updateOrdner, const QStringList& updateListe) {
    VerteilErgebnis e;
    const QString von = EinheitlicherOrdner(quelle), nach = EinheitlicherOrdner(updateOrdner);
    int abgelehnt = 0;
    const QList<UpdateZeile> liste = UpdateListeLesen(updateListe, &abgelehnt);
    // The number logged is that of the raw list lines, before any are refused.
    e.log << "Quelldatei Update - Vorgang gestartet: " + QString::number(updateListe.size()) + " Datei(en)";
    if (abgelehnt > 0)
        e.log << "Abgelehnte Einträge der Updateliste (absolute Pfade oder '..'): " + QString::number(abgelehnt);
    QDir().mkpath(nach);
    for (const UpdateZeile& z : liste) {
        const QString s = von + z.name, t = nach + z.name;
        // A file that is its own target is neither copied nor counted nor logged.
        if (s == t || GleicheDatei(s, t)) continue;
        // A missing source, or a folder of that name, becomes a counted failure and the loop goes
        // on with the next file.
        const bool ok = QFileInfo(s).isFile() && VerteilKopieren(s, t);
        e.log << "Quelldatei Update: " + QString(ok ? "" : "NOT ") + "OK: " + s + " => " + t;
        ok ? ++e.kopiert : ++e.fehlgeschlagen;
    }
    e.log << "Quelldatei Update - Vorgang beendet.";
    return e;
}

QString UserUpdateOrdner(const QString& userPfad, const QString& user, const QString& titelT, QString* versucht) {
    const QString root = EinheitlicherOrdner(userPfad);
    const QString erst = root + user + "/" + titelT + "/Update/";
    // The folder is only looked for, not created. `versucht` stays untouched when this first place
    // exists, so it has a meaning only after an empty result.
    if (QFileInfo(erst).isDir()) return erst;
    const QString zweit = root + user + "/Tavrin/" + titelT + "/Update/";
    if (versucht) *versucht = zweit;
    return QFileInfo(zweit).isDir() ? zweit : QString();
}

VerteilErgebnis UpdatesVerteilen(const QString& quelle, const QStringList& dateien, const QString& userPfad,
                                 const QStringList& user, const QString& titelT, const QStringList& updateListe) {
    VerteilErgebnis e;
    const QString von = EinheitlicherOrdner(quelle);
    // only names the update list holds, and never a path
    QStringList erlaubt;
    // Both sides of the later comparison are put in lower case, so "Prog.EXE" matches a list entry
    // "prog.exe".
    for (const UpdateZeile& z : UpdateListeLesen(updateListe)) erlaubt << z.name.toLower();
    for (const QString& u : user) {
        e.log << "" << "USER: " + u;
        // The user name becomes one folder level below `userPfad`; a separator in it would lead to
        // a different depth.
        if (!RelativerPfadSicher(u) || u.contains('/') || u.contains('\\')) {
            e.log << "NOT OK: " + u;
            continue;
        }
        QString versucht;
        const QString ziel = UserUpdateOrdner(userPfad, u, titelT, &versucht);
        e.log << (ziel.isEmpty() ? "NOT OK: " + versucht : "OK: " + ziel);
        // The counts are of files, so a user without an update folder shows up in the log alone.
        if (ziel.isEmpty()) continue;
        for (const QString& f : dateien) {
            if (!erlaubt.contains(f.toLower())) {
                e.log << "Datei wird ignoriert: " + f;
                continue;
            }
            const QString s = von + f, t = ziel + f;
            if (s == t || GleicheDatei(s, t)) continue;
            const bool ok = VerteilKopieren(s, t);
            e.log << QString(ok ? "" : "NOT ") + "OK: " + s + " => " + t;
            ok ? ++e.kopiert : ++e.fehlgeschlagen;
        }
    }
    return e;
}

QString BerichtsZeile(const QString& abschnitt, const QString& zeile) {
    const int gleich = zeile.indexOf('=');
    // The equals sign must follow at least one character, since without a key there is nothing to
    // judge. "Passwort=abc" becomes "Passwort", a tab and "*****".
    if (gleich > 0 && GeheimerSchluessel(abschnitt, zeile.left(gleich)))
        return zeile.left(gleich) + "\t*****";
    // an address may carry its password ("https://user:pw@host/")
    static const QRegularExpression zugang(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/?#@:\\s]*:)[^/?#\\s]*@"));
    QString text = QString(zeile).replace(zugang, QStringLiteral("\\1*****@"));
    return text.replace('=', '\t');
}

QStringList EinstellungenBericht(const QStringList& zeilen, bool nurNetzwerk) {
    QStringList bericht;
    QString abschnitt;
    bool imNetzwerk = false;
    for (const QString& zeile : zeilen) {
        const QString t = zeile.trimmed();
        // Tracked for skipped lines as well, since BerichtsZeile needs the section to recognise
        // its secret keys. In "[Benutzer]" the closing bracket is at index 9, so 8 characters are
        // taken from index 1.
        if (t.startsWith('[') && t.contains(']')) abschnitt = t.mid(1, t.indexOf(']') - 1);
        if (nurNetzwerk) {
            if (t.toLower().contains("[netzwerk]")) imNetzwerk = true;
            if (!imNetzwerk) continue;
        }
        bericht << BerichtsZeile(abschnitt, zeile);
        // Tested after the line was added, so the empty line that ends the section is still part
        // of the report.
        if (nurNetzwerk && t.isEmpty()) imNetzwerk = false;
    }
    return bericht;
}

ClientReiter ClientReiterZeichnung(int seite, const QRect& tab, bool bilderDa) {
    ClientReiter z;
    // Other pages, or a missing picture list, keep the default -1, which also selects the wide
    // caption below.
    if (bilderDa && (seite == 0 || seite == 1)) z.bild = seite == 0 ? 47 : 46;
    // For a tab at x 100 the picture covers 105 to 120 and the caption starts at 122. The area is
    // set even when there is no picture, so `bild` decides whether to draw.
    z.bildFlaeche = QRect(tab.topLeft() + QPoint(5, 4), QSize(16, 16));
    // without a picture the caption has the whole tab
    z.text = z.bild < 0 ? tab.adjusted(0, 7, 0, 0) : tab.adjusted(22, 7, -5, 0);
    return z;
}

}  // namespace kortavel
