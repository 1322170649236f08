// Connection profiles: saving the connection page's access data into a
// profile file and loading one back (from the open dialog or, at start, from
// the file named after " -profile=").

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/app/profil.h"

#include "common/codierer.h"
#include "common/db_protokoll.h"
#include "common/optionsliste.h"
#include "common/zeitstempel.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace pelsamo {

namespace {

// Converts the connection page's access data to a ten-line text file and back. When saving, the
// click handler fills a Profil from the controls, ProfilZeilen() turns it into lines and these are
// written in one step. When loading, the path comes from a dialog or from the start parameter,
// ProfilLesen() checks all lines, and only then are the controls filled and the OK handler run.
// Writer and reader share the line order and the scrambling offset, so a change to one needs the
// same change in the other.
constexpr int kZeilen = 10;
// Counted in UTF-16 units per line: 255 still pass, 256 are refused.
constexpr int kMaxLaenge = 255;

// The written form of a switch; ProfilLesen() names the same two values in its error text.
QString Schalter(bool an) { return an ? QStringLiteral("-1") : QStringLiteral("0"); }

// Codes below 32 and 127 count, so a tab is refused as well. An empty string passes, which allows
// empty fields and an empty password.
bool Steuerzeichen(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

// The profile folder exists before a dialog opens in it: a file dialog given a
// missing folder shows the last folder it used, and the profile would land there.
void ProfilOrdnerAnlegen(const QString& ordner) {
    // mkpath() also succeeds when the folder is already there, so this can run before each dialog.
    if (!ordner.isEmpty()) QDir().mkpath(ordner);
}

}  // namespace

// The position in this list is the file format: ProfilLesen() picks the values by index, with the
// switches at 3 to 6 and the password at 8. User, password and quote sign are trimmed, the other
// texts are written as entered.
QStringList ProfilZeilen(const Profil& p) {
    return {p.datenbank,
            p.host,
            p.database,
            Schalter(p.login),
            Schalter(p.compress),
            Schalter(p.start),
            Schalter(p.encrypted),
            p.benutzer.trimmed(),
            common::Codierer(2, common::kOffsetProfil, p.passwort.trimmed()),
            p.hochkomma.trimmed()};
}

// Fills p only after all checks have passed, so a refused file leaves the caller's data unchanged.
// The reason goes to fehler, which may be null. Messages count lines from 1 while the code counts
// from 0.
bool ProfilLesen(const QStringList& zeilen, Profil& p, QString* fehler) {
    auto nein = [fehler](const QString& grund) {
        if (fehler) *fehler = grund;
        return false;
    };
    // Has to come first, because the accesses below use fixed indices up to 9.
    if (zeilen.size() < kZeilen) return nein(QStringLiteral("Das Profil hat nur %1 von 10 Zeilen.").arg(zeilen.size()));
    // lines after the tenth are not part of the profile (a comment, a later addition)
    for (int i = 0; i < kZeilen; ++i) {
        if (zeilen[i].size() > kMaxLaenge) return nein(QStringLiteral("Zeile %1 ist zu lang.").arg(i + 1));
        // the scrambled password may hold any character but a line break
        if (i != 8 && Steuerzeichen(zeilen[i])) return nein(QStringLiteral("Zeile %1 ist ungültig.").arg(i + 1));
    }
    bool flags[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        flags[i] = common::OptionsSchalter(zeilen[3 + i].trimmed(), false, &ok);
        if (!ok) return nein(QStringLiteral("Zeile %1 ist kein Schalter (-1 oder 0).").arg(4 + i));
    }
    const QString passwort = common::Codierer(1, common::kOffsetProfil, zeilen[8]);
    // The raw line was exempt from the control character test, so the decoded password is tested
    // here instead. The text "ERROR" is treated as a failed decoding.
    if (passwort == QLatin1String("ERROR") || Steuerzeichen(passwort))
        return nein(QStringLiteral("Das Passwort in Zeile 9 ist ungültig."));

    p.datenbank = zeilen[0];
    p.host = zeilen[1];
    p.database = zeilen[2];
    p.login = flags[0];
    p.compress = flags[1];
    p.start = flags[2];
    p.encrypted = flags[3];
    p.benutzer = zeilen[7];
    p.passwort = passwort;
    p.hochkomma = zeilen[9];
    return true;
}

// Reduces a start parameter to a bare file name, so that the profile is looked up in the profile
// folder. Backslashes are turned first, because QFileInfo does not split at them on every
// platform: "\"C:\\daten\\kunde.txt\"" becomes "kunde.txt". The result is empty if no name
// remains.
QString ProfilDateiName(const QString& name) {
    QString n = name;
    n.remove(u'"');
    n = n.trimmed();
    // a name such as "../x.txt" or "/etc/x.txt" keeps its file name only
    n.replace(u'\\', u'/');
    return QFileInfo(n).fileName().trimmed();
}

void TForm1::frm1_img2_ProfilSichernClick(QObject*) {
    try {
        ProfilOrdnerAnlegen(zProfilPfad);
        const QString vorschlag = common::ZeitStempelEditor(7) + " Profil  " + frm1_cb2_Database->Text() + ".txt";
        // Folder and name are joined directly, so zProfilPfad has to end in a separator.
        const QString pfad = vcl::services().SaveFileName(QStringLiteral("Profildaten sichern"), zProfilPfad + vorschlag,
                                                          QStringLiteral("Profildateien (*.txt)"));
        // A cancelled dialog gives an empty path; four characters would be no more than ".txt"
        // itself.
        if (pfad.size() <= 4) return;
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        Profil p;
        p.datenbank = frm1_cb2_Datenbank->Text();
        p.host = frm1_ed2_Hostname->Text();
        p.database = frm1_cb2_Database->Text();
        p.login = frm1_chk2_Login->Checked();
        p.compress = frm1_chk2_Compress->Checked();
        p.start = frm1_chk2_Start->Checked();
        p.encrypted = frm1_chk2_Encrypted->Checked();
        p.benutzer = frm1_ed2_Benutzer->Text();
        p.passwort = frm1_ed2_Passwort1->Text();
        p.hochkomma = frm1_cb2_Hochkomma->Text();
        QString fehler;
        // the file holds the (scrambled) password: readable by its owner only
        if (!vcl::WriteOwnLinesAtomic(pfad, ProfilZeilen(p), &fehler, true)) {
            // Ended before the message box opens, as on the success path below.
            sanduhr.aus();
            vcl::MsgBox(fehler, QStringLiteral("Profil nicht gesichert"), vcl::mbIconWarning);
            return;
        }
        sanduhr.aus();
        vcl::MsgBox("Aktuelle Konfiguration in Profil gesichert.\r\r=> " + pfad, QString());
        LogZeile(frm1_rtf1_Status, 0, kGrau, QStringLiteral(" "));
        LogZeile(frm1_rtf1_Status, 100, kGrau, "\tProfil gesichert => " + pfad);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img2_ProfilSichernClick", e);
    }
}

void TForm1::frm1_img2_ProfilLadenClick(QObject*) {
    try {
        // Tag 0 is the plain click and asks for a file, 1 loads the profile named at program
        // start. Any other value leaves pfad empty and ends in the not-found message.
        const int tag = frm1_img2_ProfilLaden->takeTag();
        QString pfad;
        if (tag == 0) {
            ProfilOrdnerAnlegen(zProfilPfad);
            pfad = vcl::services().OpenFileName(QStringLiteral("Profildaten einladen"), zProfilPfad,
                                                QStringLiteral("Profildateien (*.txt)"));
            if (pfad.size() < 5) return;
            if (oDebug) vcl::MsgBox("Profil laden:\r\r=> " + pfad, QString());
        } else if (tag == 1) {
            const QString name = ProfilDateiName(lzStart.profilName);
            // Without a name the path is the folder itself, which the isFile() test below turns
            // away.
            pfad = name.isEmpty() ? zProfilPfad : vcl::findFileCaseInsensitive(zProfilPfad, name);
            LogZeile(frm1_rtf1_Status, 0, kGrau, QStringLiteral(" "));
            LogZeile(frm1_rtf1_Status, 100, kGrau, "\tStartprofil laden => " + pfad);
        }
        const QString nichtGefunden = "Profildatei nicht gefunden/nicht zulässig (Typ .txt)!?\r\r=> " + pfad;
        if (!QFileInfo(pfad).isFile() || !pfad.toLower().contains(QLatin1String(".txt"))) {
            vcl::MsgBox(nichtGefunden, QString());
            return;
        }
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        QStringList zeilen;
        QString fehler;
        Profil p;
        // The lines are parsed only if reading worked, and whichever step fails supplies the text
        // in fehler. No control has been changed up to here.
        if (!vcl::ReadOwnLines(pfad, zeilen, &fehler) || !ProfilLesen(zeilen, p, &fehler)) {
            sanduhr.aus();
            vcl::MsgBox(nichtGefunden + "\r\r" + fehler, QString());
            return;
        }
        // A database type the list does not know falls back to the first entry.
        const int art = frm1_cb2_Datenbank->IndexOf(p.datenbank);
        frm1_cb2_Datenbank->setItemIndex(art < 0 ? 0 : art);
        frm1_ed2_Hostname->setText(p.host);
        frm1_cb2_Database->setText(p.database);
        frm1_chk2_Login->setChecked(p.login);
        frm1_chk2_Compress->setChecked(p.compress);
        frm1_chk2_Start->setChecked(p.start);
        frm1_chk2_Encrypted->setChecked(p.encrypted);
        frm1_ed2_Benutzer->setText(p.benutzer);
        frm1_ed2_Passwort1->setText(p.passwort);
        // The repeat field gets the same password, so both fields agree when the OK handler runs.
        frm1_ed2_Passwort2->setText(p.passwort);
        // names always go between backticks: the quote choice has that item only
        frm1_cb2_Hochkomma->setItemIndex(0);
        frm1_cb2_HochkommaChange(frm1_cb2_Hochkomma);
        // Runs the button's handler on the loaded values, so all fields must be filled before this
        // call.
        frm1_btn2_OKClick(frm1_btn2_OK);
        LogZeile(frm1_rtf1_Status, 0, kGrau, QStringLiteral(" "));
        LogZeile(frm1_rtf1_Status, 100, kGrau, "\tProfil geladen => " + pfad);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img2_ProfilLadenClick", e);
    }
}

}  // namespace pelsamo
