/*
 * Moves program files in two stages, from the update server into the update folder and from there
 * into the program folder at a later start. ProgrammUpdate picks the stage by type and turns
 * exceptions into a message. The web check reads the version file and leaves its offer in the hint
 * of frm1_panUpdate, where a download of type 4 looks up which files to fetch, so the check has to
 * run first. A download checks each file against its checksum before giving it its final name.
 * Installing takes up whatever listed files then wait, apart from the program file itself.
 */
#include "orders/background/programmupdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/background/clientwerkzeug.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/download.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// Folder and file name are joined without a separator, so zProgrammPfad has to end with one. The
// same holds for zUpdatePfad and zKonfigPfad further down.
QString ListenPfad() { return Form1->zProgrammPfad + "update_tk4.txt"; }

// "Tavrin_Kortavel 4" -> "Tavrin_Kortavel_4"
QString UpdateTitelT() { return QString(Form1->zProgramm).replace(' ', '_'); }

// The local copy carries "_Web" in its name, while the file on the server ends in plain
// "_Versionsinfo.txt".
QString VersionsInfoLokal() { return Form1->zProgrammPfad + UpdateTitelT() + "_Versionsinfo_Web.txt"; }

// Copies through a temporary file beside the target and renames it into place.
bool UpdateKopieren(const QString& quelle, const QString& ziel) {
    // The sub-folder named in the update list may not exist yet.
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    const QString temp = ziel + ".update-tmp";
    // QFile::copy refuses to overwrite, so a temporary file left by an interrupted run would block
    // every later copy.
    QFile::remove(temp);
    if (!QFile::copy(quelle, temp)) return false;
    // A read-only source would otherwise hand its missing write permission on to the installed
    // file.
    QFile(temp).setPermissions(QFile(quelle).permissions() | QFile::WriteOwner);
    // Being in the same folder, both names are on one file system, so the rename moves no data.
    // Until it succeeds the old target stays as it was.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Busy display of the downloads: info panel, progress bar, main window disabled;
// everything is put back on every path.
class Beschaeftigt {
public:
    // The status text is saved before anything is changed, because the destructor writes it back.
    // A max of 0 from an empty list becomes 1, so the bar has a range.
    Beschaeftigt(TForm1& f, int max) : f_(f), status0_(f.frm1_stbStatus->Panels(0).Text()) {
        f_.setCursor(Qt::WaitCursor);
        f_.frm1_panInfoProg->setCaption("Autom. Update - Bitte warten...");
        f_.frm1_panInfoTafel->setVisible(true);
        f_.frm1_lblInfoText->setCaption("Starte  Vorgang...");
        f_.frm1_proBalken->setVisible(true);
        f_.frm1_proBalken->setMax(qMax(1, max));
        f_.frm1_proBalken->setPosition(0);
        // The download loop handles window messages between files; with the window disabled, the
        // user can't start a second action from it meanwhile.
        f_.setEnabled(false);
        f_.Repaint();
    }
    ~Beschaeftigt() {
        f_.frm1_proBalken->setPosition(0);
        f_.frm1_proBalken->setVisible(false);
        f_.frm1_stbStatus->Panels(0).setText(status0_);
        f_.frm1_panInfoTafel->setVisible(false);
        f_.unsetCursor();
        f_.setEnabled(true);
        f_.Repaint();
    }

private:
    TForm1& f_;
    QString status0_;
};

// Sets the label's Tag to 1 once an error has been shown, so that the message that nothing newer
// exists does not follow it.
void FehlerMarke() { Form1->frm1_lblInfoText->Tag = 1; }

// The update list; nullopt (after the message) when it is missing.
std::optional<QStringList> ListeLaden(bool melden) {
    // A list that exists but can't be read is treated like a missing one. With melden false the
    // caller gets nullopt without a message and without the error mark.
    const QString pfad = ListenPfad();
    QStringList zeilen;
    if (!QFileInfo::exists(pfad) || !vcl::ReadLines(pfad, zeilen)) {
        if (melden) {
            vcl::MsgBox("Automatisches Update nicht möglich, da Inhaltsdatei fehlt!?\r\r=> " + pfad, "Information",
                        vcl::mbOK | vcl::mbIconInformation);
            FehlerMarke();
        }
        return std::nullopt;
    }
    return zeilen;
}

// Removes a stale local copy of the version file and fetches it anew.
bool VersionsInfoHolen(QString* adresse, QString* fehler) {
    *adresse = Form1->zUpdateServer + UpdateTitelT() + "_Versionsinfo.txt";
    const QString lokal = VersionsInfoLokal();
    // The old copy goes first: if the download then fails, no outdated version file is left that
    // could be taken for the current one. When it can't be removed, nothing is fetched.
    if (QFileInfo::exists(lokal) && !QFile::remove(lokal)) {
        *fehler = "Alte Versionsdatei kann nicht entfernt werden: " + lokal;
        return false;
    }
    if (Form1->zUpdateServer.isEmpty()) {
        *fehler = QStringLiteral("Kein Updateserver eingestellt ([Netzwerk] UpdateServer).");
        return false;
    }
    // Success needs both the download's own result and the file on disk, since the callers read it
    // from there.
    return vcl::services().Download(*adresse, lokal, fehler) && QFileInfo::exists(lokal);
}

// Shows the failed web check with folder and address, adds the reason only when there is one, and
// sets the error mark.
void WebFehler(const QString& adresse, const QString& fehler) {
    QString text = "Die Prüfung auf Updates im Web konnte nicht durchgeführt werden!?\r\r"
                   "Für einzelne Dateiupdates benutzen Sie das manuelle Update im\r"
                   "Menü Hilfe oder deaktivieren Sie in den Optionen Programmstart die\r"
                   "Option 'Auf Updates im Web prüfen'.\r\r"
                   "Update Ordner:     \r" +
                   Form1->zUpdatePfad + "\r\rUpdate Webadresse: \r" + adresse;
    if (!fehler.isEmpty()) text += "\r\r" + fehler;
    vcl::MsgBox(text, "Sicherheitsabfrage", vcl::mbOK | vcl::mbIconQuestion);
    FehlerMarke();
}

// Installs the waiting files and reports the outcome. The ini entries and the report line are
// written only when at least one file was copied. If nothing was copied, failed or refused, no
// message appears, and the result is true in every case.
bool Einspielen(const QStringList& zeilen) {
    int abgelehnt = 0;
    const QList<UpdateZeile> liste = UpdateListeLesen(zeilen, &abgelehnt);
    const EinspielErgebnis e = UpdateEinspielen(liste, Form1->zUpdatePfad, Form1->zProgrammPfad, Form1->zExeName);
    if (e.kopiert > 0) {
        vcl::TIniFile ini(Form1->zIniDatei);
        ini.WriteString("Kunde", "Datum", common::ZeitStempel(12).trimmed());
        ini.WriteString("Kunde", "UpdatePfad", Form1->zUpdatePfad);
        ini.WriteBool("Kunde", "Update", true);
        ini.UpdateFile();
        BerichtFunktionen(3, 1, "Programmupdate (Anzahl: " + QString::number(e.kopiert) + ")");
    }
    // The headline depends on failed files alone, the icon also on refused lines. With 5 files
    // copied, none failed and 1 line refused, the text begins "Update eingespielt.", counts 5
    // files, mentions the refused line and shows the warning icon.
    if (e.kopiert > 0 || !e.fehlgeschlagen.isEmpty() || abgelehnt > 0) {
        QString text = (e.fehlgeschlagen.isEmpty() ? QStringLiteral("Update eingespielt.")
                                                   : QStringLiteral("Update nicht vollständig eingespielt.")) +
                       "\r\rAnzahl Files: " + QString::number(e.kopiert);
        if (!e.fehlgeschlagen.isEmpty())
            text += "\r\rNicht kopiert (" + QString::number(e.fehlgeschlagen.size()) + "):\r" +
                    e.fehlgeschlagen.join("\r");
        if (abgelehnt > 0)
            text += "\r\rAbgelehnte Einträge der Updateliste (absolute Pfade oder '..'): " + QString::number(abgelehnt);
        text += "\r\rUpdateordner:\r" + Form1->zUpdatePfad;
        vcl::MsgBox(text, "Automatisches Update - Subfiles",
                    vcl::mbOK | (e.fehlgeschlagen.isEmpty() && abgelehnt == 0 ? vcl::mbIconInformation
                                                                             : vcl::mbIconWarning));
    }
    return true;
}

// Fetches listed files into the update folder; type 3 takes all of them after a question, type 4
// only those in the offer. Failures are collected and the loop goes on, so one bad file does not
// stop the rest. Returns false on every path, as nothing is installed here.
bool Herunterladen(int typ, const QStringList& zeilen) {
    TForm1& f = *Form1;
    // The offer has to be read before the hint is cleared at the end.
    const QString angebot = f.frm1_panUpdate->Hint().toLower();
    if (typ == 3) {
        const int antwort = vcl::MsgBox(
            "Wollen Sie das automatische Update (Internet) jetzt starten?\r\r"
            "Es werden dabei alle relevanten Dateien unabhängig von der\r"
            "aktuellen Version ausgetauscht.\r\r"
            "Versionsinformationen finden Sie im Internet im Downloadbereich.\r\r"
            "Für einzelne Dateiupdates benutzen Sie das manuelle Update im\r"
            "Menü Hilfe oder aktivieren Sie in den Optionen Programmstart die\r"
            "Option 'Auf Updates im Web prüfen'.\r\r"
            "Updateordner:\r" +
                f.zUpdatePfad,
            "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion);
        if (antwort != vcl::idYes) return false;
    }

    QStringList fehler;
    int geladen = 0;
    {
        // The inner block ends the busy display before the closing messages, so the main window is
        // enabled again when they appear.
        Beschaeftigt busy(f, zeilen.size());
        // the checksums come from a fresh copy of the version file
        QString adresse, grund;
        QList<VersionsEintrag> versionen;
        if (VersionsInfoHolen(&adresse, &grund)) {
            QStringList info;
            vcl::ReadLines(VersionsInfoLokal(), info);
            // Caught here rather than in ProgrammUpdate, so that a bad date in the version file
            // still leads to the list of files that could not be loaded.
            try {
                versionen = VersionsInfoLesen(info);
            } catch (const std::exception& e) {
                grund = QString::fromUtf8(e.what());
            }
        }
        // Without entries there are no checksums. The loop then downloads nothing and lists each
        // wanted file as failed, below this line with the cause.
        if (versionen.isEmpty()) fehler << "Versionsdatei: " + adresse + (grund.isEmpty() ? "" : " (" + grund + ")");

        int abgelehnt = 0;
        const QList<UpdateZeile> liste = UpdateListeLesen(zeilen, &abgelehnt);
        int k = 0;
        for (const UpdateZeile& z : liste) {
            vcl::ProcessMessages();
            f.frm1_proBalken->setPosition(++k);
            // The bar before and the tab after the name make the match exact: "|tool.dll\t" is not
            // found in an offer that holds only "|mytool.dll\t".
            if (typ == 4 && !angebot.contains("|" + z.name.toLower() + "\t")) continue;
            if (versionen.isEmpty()) {
                fehler << z.name;
                continue;
            }
            const VersionsEintrag* eintrag = nullptr;
            // The loop runs to the end, so of several entries with the same name the last one
            // counts. The pointer stays valid because versionen is not changed after this.
            for (const VersionsEintrag& v : versionen)
                if (v.name.compare(z.name, Qt::CaseInsensitive) == 0) eintrag = &v;
            if (!eintrag || eintrag->sha256.isEmpty()) {
                fehler << z.name + " (keine Prüfsumme in der Versionsdatei)";
                continue;
            }
            // Only the name is used here. The file lies directly in the update folder, and
            // UpdateEinspielen puts it into its sub-folder later.
            const QString url = f.zUpdateServer + z.name;
            f.frm1_lblInfoText->setCaption("Lade URL: " + url);
            f.frm1_stbStatus->Panels(0).setText(" * Lade URL " + url);
            f.frm1_stbStatus->Repaint();
            const QString ziel = f.zUpdatePfad + z.name;
            // While loading, the file has a name the update list does not contain, so a partial
            // download is not picked up as a waiting file.
            const QString temp = ziel + ".download";
            QFile::remove(temp);
            QString warum;
            bool ok = vcl::services().Download(url, temp, &warum);
            // The checksum is compared before the rename, so a file with wrong content never gets
            // the name under which it would be installed.
            if (ok && vcl::DateiPruefsumme(temp).compare(eintrag->sha256, Qt::CaseInsensitive) != 0) {
                ok = false;
                warum = QStringLiteral("Prüfsumme falsch");
            }
            if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) != 0) {
                ok = false;
                warum = QStringLiteral("Datei kann nicht ersetzt werden");
            }
            if (!ok) {
                QFile::remove(temp);
                fehler << z.name + (warum.isEmpty() ? "" : " (" + warum + ")");
                continue;
            }
            ++geladen;
        }
    }
    // Has to follow the block above, because the end of the busy display puts the earlier status
    // text back.
    f.frm1_stbStatus->Panels(0).setText(" Automatisches Update beendet.");
    f.frm1_stbStatus->Repaint();
    OeffnenOderMelden(f.zUpdatePfad);
    // The offer is dropped even when some files failed; the next web check builds a new one.
    f.frm1_panUpdate->setHint(QString());
    f.frm1_panUpdate->setVisible(false);
    if (fehler.isEmpty()) {
        vcl::MsgBox("Nach einem Programmneustart werden die Dateien automatisch upgedatet.", f.zProgramm);
    } else {
        QString text = "Folgende Dateien konnten nicht geladen werden:\r\r" + fehler.join("\r");
        if (geladen > 0)
            text += "\r\rDie übrigen " + QString::number(geladen) +
                    " Datei(en) werden nach einem Programmneustart automatisch upgedatet.";
        vcl::MsgBox(text, f.zProgramm, vcl::mbOK | vcl::mbIconWarning);
    }
    return false;
}

// Fetches the version file, compares each entry with the local file and stores the offer in the
// hint of frm1_panUpdate. Returns true when at least one entry is newer. Changes nothing but the
// local copy of the version file and the display.
bool WebPruefung(WebStand& stand) {
    TForm1& f = *Form1;
    QString adresse, grund;
    const bool geholt = VersionsInfoHolen(&adresse, &grund);
    // Set before the result is looked at, so the caller knows the address after a failed fetch
    // too.
    stand.adresse = adresse;
    if (!geholt) {
        WebFehler(adresse, grund);
        return false;
    }
    vcl::ProcessMessages();
    QStringList zeilen;
    if (!vcl::ReadLines(VersionsInfoLokal(), zeilen)) {
        WebFehler(adresse, QStringLiteral("Die geladene Versionsdatei kann nicht gelesen werden: ") + VersionsInfoLokal());
        return false;
    }
    // throws on a date that is not a date: nothing is offered then
    const QList<VersionsEintrag> eintraege = VersionsInfoLesen(zeilen);
    // Reached only when every entry could be parsed. After an exception stand holds the address
    // and no counts.
    stand.gelesen = true;
    stand.eintraege = int(eintraege.size());
    for (const VersionsEintrag& e : eintraege)
        if (e.name.compare(f.zExeName, Qt::CaseInsensitive) == 0) {
            stand.programm = true;
            stand.programmVersion = e.version;
            stand.programmDatum = e.datumText;
        }
    // Each entry is closed by a bar and the text starts with one, so every name stands between a
    // bar and a tab. Two entries give "|a.dll\t ...|b.dll\t ...|".
    QString angebot = "|";
    bool gefunden = false;
    f.frm1_proBalken->setMax(qMax(1, int(zeilen.size())));
    f.frm1_proBalken->setPosition(0);
    // Starts at 1 for the heading line, which is part of the maximum but not an entry. With 4
    // lines and 3 entries the bar goes to 2, 3 and 4.
    int i = 1;
    for (const VersionsEintrag& e : eintraege) {
        f.frm1_proBalken->setPosition(++i);
        vcl::ProcessMessages();
        const QString n = e.name.toLower();
        // Files with "optionen_" in their name are looked up in the configuration folder, all
        // others in the program folder.
        const QString lokal = (n.contains("optionen_") ? f.zKonfigPfad : f.zProgrammPfad) + n;
        // The name was put into lower case above, so the real spelling on disk has to be searched
        // for. If nothing is found, the built path is used, and a missing file leaves the time
        // invalid.
        const QString gefundenPfad = vcl::findFileCaseInsensitive(QFileInfo(lokal).absolutePath(), n);
        const QFileInfo info(gefundenPfad.isEmpty() ? lokal : gefundenPfad);
        const QDateTime geaendert = info.exists() ? info.lastModified().toLocalTime() : QDateTime();
        if (f.oDebug) {
            vcl::MsgBox("Zeitpunkt Create: " + (geaendert.isValid() ? geaendert.toString("dd.MM.yyyy") : QString()) +
                            " => " + vcl::Now().toString("dd.MM.yyyy") + "\r\rZeitpunkt Versionsfile: " + e.datumText +
                            " => " + e.datum.toString("dd.MM.yyyy") + "\r\rFile:\r" + info.filePath(),
                        "Information");
        }
        const QString eintrag = AngebotsEintrag(e, f.zExeName, f.zVersion, geaendert);
        if (!eintrag.isEmpty()) {
            angebot += eintrag + "|";
            gefunden = true;
        }
    }
    f.frm1_proBalken->setPosition(0);
    // Also written when nothing is newer; the lone bar then replaces an older offer.
    f.frm1_panUpdate->setHint(angebot);
    f.frm1_panUpdate->setVisible(gefunden);
    return gefunden;
}

}  // namespace

// The last two digits of the build are put before the first two, so an array comparison ranks them
// correctly. "1.30.0110" gives 1, 30, 10, 1 and is above "1.30.1209" with 1, 30, 9, 12, although
// 0110 is the smaller number.
std::optional<std::array<int, 4>> VersionsSchluessel(const QString& version) {
    static const QRegularExpression muster(QStringLiteral("^\\s*(\\d{1,4})\\.(\\d{1,4})\\.(\\d{2})(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = muster.match(version);
    if (!m.hasMatch()) return std::nullopt;
    return std::array<int, 4>{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(4).toInt(),
                              m.captured(3).toInt()};
}

// An unreadable web version is never newer, and equal versions are not either.
bool VersionNeuer(const QString& lokal, const QString& web) {
    const auto w = VersionsSchluessel(web);
    if (!w) return false;
    const auto l = VersionsSchluessel(lokal);
    return !l || *l < *w;
}

// An empty path passes and means the program folder itself. Drive forms such as "C:x" are refused
// by the colon in second place. Only a whole part ".." is refused, so "a..b" passes.
bool RelativerPfadSicher(const QString& pfad) {
    QString p = pfad.trimmed();
    p.replace('\\', '/');
    if (p.startsWith('/') || (p.size() >= 2 && p.at(1) == ':')) return false;
    for (const QString& teil : p.split('/', Qt::SkipEmptyParts))
        if (teil == "..") return false;
    return true;
}

// A line with the name a.dll and the sub-folder "hilfe\de" becomes a.dll with "hilfe/de/". Lines
// that are blank or have no name are skipped without being counted as refused.
QList<UpdateZeile> UpdateListeLesen(const QStringList& zeilen, int* abgelehnt) {
    QList<UpdateZeile> liste;
    int nein = 0;
    for (const QString& zeile : zeilen) {
        if (zeile.trimmed().isEmpty()) continue;
        UpdateZeile z;
        z.name = common::FeldGetrimmt(zeile, 1);
        if (z.name.isEmpty()) continue;
        QString unter = common::FeldGetrimmt(zeile, 3);
        unter.replace('\\', '/');
        if (z.name.contains('/') || z.name.contains('\\') || z.name == "." || z.name == ".." ||
            !RelativerPfadSicher(unter)) {
            ++nein;
            continue;
        }
        // The target path is joined from plain pieces, so the separator has to be here. An empty
        // sub-folder stays empty, as a lone "/" is not wanted.
        if (!unter.isEmpty() && !unter.endsWith('/')) unter += '/';
        z.unterordner = unter;
        liste << z;
    }
    if (abgelehnt) *abgelehnt = nein;
    return liste;
}

EinspielErgebnis UpdateEinspielen(const QList<UpdateZeile>& liste, const QString& updateOrdner,
                                  const QString& programmOrdner, const QString& exeName) {
    EinspielErgebnis e;
    for (const UpdateZeile& z : liste) {
        if (z.name.compare(exeName, Qt::CaseInsensitive) == 0) continue;  // the updater's job
        const QString quelle = vcl::findFileCaseInsensitive(updateOrdner, z.name);
        // Most updates bring only some of the listed files; one that is not waiting is no failure.
        if (quelle.isEmpty() || !QFileInfo(quelle).isFile()) continue;
        const QString ziel = programmOrdner + z.unterordner + z.name;
        // If source and target are one file, deleting the source after the copy would remove the
        // installed file.
        if (GleicheDatei(quelle, ziel)) continue;
        if (!UpdateKopieren(quelle, ziel)) {
            e.fehlgeschlagen << ziel;
            continue;
        }
        // only a file that arrived leaves the update folder
        if (!QFile::remove(quelle)) e.fehlgeschlagen << quelle + " (nicht gelöscht)";
        // A file that was copied but whose source could not be deleted counts here and is also
        // listed in fehlgeschlagen.
        ++e.kopiert;
    }
    return e;
}

// The first line is a heading and is skipped, so a file with fewer than two lines gives an empty
// list. One bad date discards all entries, including those already read.
QList<VersionsEintrag> VersionsInfoLesen(const QStringList& zeilen) {
    QList<VersionsEintrag> liste;
    for (int i = 1; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen.at(i);
        if (zeile.trimmed().isEmpty()) break;
        VersionsEintrag e;
        e.name = common::FeldGetrimmt(zeile, 1);
        e.version = common::FeldGetrimmt(zeile, 2);
        e.datumText = common::FeldGetrimmt(zeile, 3);
        e.sha256 = common::FeldGetrimmt(zeile, 4);
        e.datum = QDate::fromString(e.datumText, "dd.MM.yyyy");
        // The second format takes days and months without a leading zero.
        if (!e.datum.isValid()) e.datum = QDate::fromString(e.datumText, "d.M.yyyy");
        if (!e.datum.isValid())
            throw std::runtime_error(("'" + e.datumText + "' ist kein gültiges Datum.").toStdString());
        liste << e;
    }
    return liste;
}

// The program file is judged by its version, every other file by its date. The tab after the name
// is what Herunterladen searches for when it filters by the offer.
QString AngebotsEintrag(const VersionsEintrag& e, const QString& exeName, const QString& version,
                        const QDateTime& lokalGeaendert) {
    const QString n = e.name.toLower();
    if (n == exeName.toLower())
        return VersionNeuer(version, e.version) ? n + "\t " + version + " -> V" + e.version : QString();
    // A file missing locally is not offered. Only the days are compared: a file changed late on
    // the 4th is offered against an entry of the 5th, one changed at any time on the 5th is not.
    if (!lokalGeaendert.isValid() || lokalGeaendert.toLocalTime().date() >= e.datum) return QString();
    return n + "\t " + lokalGeaendert.toLocalTime().toString("dd.MM.yyyy") + " -> " + e.datumText;
}

// Tells apart a version file without entries, one that does not list the program, and one that
// lists it with or without a version.
QString WebStandText(const WebStand& s, const QString& version) {
    const QString installiert = QStringLiteral("Installierte Version: V") + version;
    if (s.eintraege == 0)
        return QStringLiteral("Die Versionsdatei des Updateservers enthält keine Versionsangaben.\r\r") + installiert +
               QStringLiteral("\r\rUpdate Webadresse:\r") + s.adresse;
    QString server;
    if (!s.programm)
        server = QStringLiteral("Der Updateserver nennt keine Version des Programms.");
    else if (s.programmVersion.isEmpty())
        server = QStringLiteral("Auf dem Updateserver: Programmdatei vom ") + s.programmDatum + QStringLiteral(", ohne Versionsangabe");
    else
        server = QStringLiteral("Auf dem Updateserver: V") + s.programmVersion + QStringLiteral(" vom ") + s.programmDatum;
    return QStringLiteral("Es sind keine neueren Versionen verfügbar.\r\r") + installiert + QStringLiteral("\r") + server +
           QStringLiteral("\r\rGeprüfte Dateien: ") + QString::number(s.eintraege);
}

bool ProgrammUpdate(int typ, WebStand* stand) {
    if (!Form1) return false;
    // Stands in when the caller passes no stand, so WebPruefung can fill it without checking for
    // null.
    WebStand eigener;
    WebStand& web = stand ? *stand : eigener;
    try {
        // nothing waits and nothing was asked for: the start stays silent
        if (typ == 1 && !QFileInfo::exists(ListenPfad())) {
            // Silent only when the list is missing and the update folder is missing or holds no
            // files. If files wait without a list, the run goes on and ListeLaden reports it.
            // Sub-folders don't count as waiting files.
            const QDir ordner(Form1->zUpdatePfad);
            if (!ordner.exists() || ordner.isEmpty(QDir::Files | QDir::NoDotAndDotDot)) return false;
        }
        // Installing skips the program file, so this only reports whether one is waiting.
        if (typ == 2) return QFileInfo::exists(Form1->zUpdatePfad + Form1->zExeName);
        // the check reads the server's version file only; fetching and installing need the list
        if (typ == 5) {
            bool ergebnis = false;
            {
                common::db::Sanduhr sanduhr;
                ergebnis = WebPruefung(web);
            }
            vcl::ProcessMessages();
            return ergebnis;
        }
        const std::optional<QStringList> zeilen = ListeLaden(true);
        if (!zeilen) return false;
        bool ergebnis = false;
        {
            common::db::Sanduhr sanduhr;
            switch (typ) {
                case 1: ergebnis = Einspielen(*zeilen); break;
                case 3:
                // Herunterladen may ask a question first and brings its own wait cursor for the
                // download, so the hourglass is ended before the call.
                case 4: sanduhr.aus(); ergebnis = Herunterladen(int(typ), *zeilen); break;
                default: break;
            }
        }
        vcl::ProcessMessages();
        return ergebnis;
    } catch (const std::exception& e) {
        // A bad date met during the web check arrives here; the offer from an earlier check is
        // then still in the hint.
        vcl::MsgBox(QString::fromUtf8(e.what()), "Funktionen::ProgrammUpdate()", vcl::mbOK);
        FehlerMarke();  // said: no "nothing newer" after it
        return false;
    }
}

}  // namespace kortavel
