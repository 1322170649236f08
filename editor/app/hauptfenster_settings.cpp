// The settings file kunde_pelsamo.ini: every key of the main window read into
// its member with its default, and written back in the file's order. The file
// holds the recoverable database password, so it is kept private to its owner
// (mode 0600) and replaced atomically; keys of others stay as they are.

#include "editor/app/hauptfenster.h"

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "common/dateipipe.h"
#include "common/pfadpruefen.h"
#include "common/programstart.h"
#include "common/zeitstempel.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace pelsamo {

namespace {

// The characters refused in SQL input and in column names (28, the first a blank).
const QString kSonderAscii = QStringLiteral(" äöüÜÖÄ*~+#;.:?ß!§$%&/´°^<>|");

// The default user record: user "Kunde" with the default password and every right
// but the administrator's; field 5 the time of the last login.
QString StandardBenutzer(const QString& passwort) {
    return "|Kunde|" + passwort + "|0" + QString(98, u'1') + "||" + common::ZeitStempelEditor(12) + "||";
}

// A stored folder in the platform's form; the empty text stays empty.
QString Ordner(const QString& stored) { return common::NormaliseFolder(stored.trimmed()); }

// The folder of a [Netzwerk] key, checked; its local default is created silently
// when the key is empty (a fresh installation has no reason to complain).
QString NetzOrdner(const QString& stored, const QString& lokal, const QString& wort) {
    const QString wunsch = Ordner(stored);
    if (wunsch.isEmpty() && !QFileInfo(lokal).isDir()) QDir().mkpath(lokal);
    return common::PfadPruefen(1, 1, wunsch, lokal, wort);
}

bool SchreibFehler(const QString& datei, const QString& grund) {
    vcl::MsgBox("Die Einstellungen können nicht gespeichert werden.\r\r" + grund + "\r\r=> " + datei,
                "Einstellungen nicht gespeichert", vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// Writes through `fill` into the settings file: a new file is created private
// (0600) first, an unreadable or read-only one is reported and left untouched.
bool IniSchreiben(const QString& datei, const std::function<void(vcl::TIniFile&)>& fill) {
    QString fehler;
    if (!QFileInfo::exists(datei) && !vcl::WriteBytesAtomic(datei, QByteArray(), &fehler, true))
        return SchreibFehler(datei, fehler);
    vcl::TIniFile ini(datei);
    if (!ini.LastError().isEmpty()) return SchreibFehler(datei, ini.LastError());
    ini.SetOwnerOnly(true);
    fill(ini);
    if (!ini.UpdateFile()) return SchreibFehler(datei, ini.LastError());
    return true;
}

}  // namespace

void TForm1::EinstellungenLesen() {
    // the file holds the database password: whoever writes it keeps it private to its owner
    vcl::MarkOwnerOnly(zIniDatei);
    vcl::TIniFile ini(zIniDatei);
    if (!ini.LastError().isEmpty())
        vcl::MsgBox("Die Einstellungen können nicht gelesen werden; es gelten die Standardwerte.\r\r" +
                        ini.LastError(),
                    "Einstellungen nicht gelesen", vcl::mbOK | vcl::mbIconWarning);
    auto text = [&ini](const char* s, const char* k, const QString& def) { return ini.ReadString(s, k, def); };
    auto flag = [&ini](const char* s, const char* k, bool def) { return ini.ReadBool(s, k, def); };
    auto zahl = [&ini](const char* s, const char* k, int def) { return ini.ReadInteger(s, k, def); };

    zHTMLDaten = text("Anzeige", "HTML_Daten", "|Arial|2|Small Fonts|1|1|");
    oKoordinaten = flag("Anzeige", "Koordinaten", true);
    oStartMaxi = flag("Anzeige", "StartMaxi", true);
    oWordWrapAnzeige = flag("Anzeige", "WordWrap", true);

    zExportPrg = text("Allgemein", "ExportPrg", "");
    zExportPrgStart = zExportPrg;
    iExportID = zahl("Allgemein", "ExportID", 9);
    oDBLaden = flag("Allgemein", "DB_Laden", true);

    // The default password first: the password and the default user record fall back to it.
    const QString standard = ini.ReadString("Datenbank", "StandardPasswort", QString());
    if (!standard.isEmpty()) {
        const QString klar = common::Codierer(common::kEntschluesseln, common::kOffsetPasswort, standard);
        if (!klar.isEmpty()) zStandardPasswort = klar;
    }

    QString aktuell = text("Benutzer", "Aktuell", StandardBenutzer(zStandardPasswort));
    // A scrambled record is restored here, before its login time is replaced:
    // writing a field into the scrambled text would spoil it.
    if (!aktuell.startsWith(u'|'))
        aktuell = common::Codierer(common::kEntschluesseln, common::kOffsetBenutzer, aktuell);
    zBenutzerAktuell = common::DateiPipe(common::kPipeErsetzen, 5, aktuell, common::ZeitStempelEditor(12));
    iBenutzerID = zahl("Benutzer", "BenuID", zahl("Benutzer", "BenutzerID", 0));
    oRahmenSBenutzer = flag("Benutzer", "RahmenS", true);
    oRahmenZBenutzer = flag("Benutzer", "RahmenZ", false);
    oZeileOddBenutzer = flag("Benutzer", "ZeileOdd", true);

    iStartX = zahl("Datenbank", "StartX", 5);
    iStartY = zahl("Datenbank", "StartY", 5);
    iStartB = zahl("Datenbank", "StartB", 900);
    iStartH = zahl("Datenbank", "StartH", 600);
    zDatenbank = text("Datenbank", "Datenbank", "MySQL");
    zDatabase = text("Datenbank", "Database", "localhost");
    zBankname = text("Datenbank", "Bankname", "Tavrin_Quendra_4");
    oCompress = flag("Datenbank", "Compress", false);
    oLoginManu = flag("Datenbank", "LoginManu", false);
    oStartProg = flag("Datenbank", "StartProg", true);
    oEncrypted = flag("Datenbank", "Encrypted", false);
    zBenutzer = text("Datenbank", "Benutzer", "Kunde");
    // A stored value is always unscrambled, so a plain value written by hand reads scrambled.
    zPasswort = common::Codierer(common::kEntschluesseln, common::kOffsetPasswort, text("Datenbank", "Passwort", ""));
    if (zPasswort.isEmpty()) zPasswort = zStandardPasswort;
    zHochkomma = kHochkomma;  // whatever [Datenbank] Hochkomma holds
    zImportTrenn = text("Datenbank", "ImportTrenn", "|");
    oErrorCatch = flag("Datenbank", "ErrorCatch", false);
    oKeineTexte = flag("Datenbank", "KeineTexte", false);
    zKollation = text("Datenbank", "Kollation", "latin1_general_ci");
    frm1_cb2_Database->Clear();
    for (int n = 1; n <= kDatenbankListe; ++n) {
        const QString name = ini.ReadString("Datenbank", "zBase_CB_" + QString::number(n), QString());
        if (!name.trimmed().isEmpty()) frm1_cb2_Database->Add(name);
    }

    oIndex1 = flag("Datensatz", "Index1", true);
    zAusdruck = text("Drucken", "Ausdruck", "|Small Fonts|7|0|-1|||||");

    oAnzgLoesch = flag("DB_Export", "AnzgLoesch", true) ? 1 : 0;
    oNurDaten = flag("DB_Export", "NurDaten", false) ? 1 : 0;
    oImmerTab = flag("DB_Export", "ImmerTab", true) ? 1 : 0;
    oWordWrapExport = flag("DB_Export", "WordWrap", true);

    oTabLoeschen = flag("DB_Import", "TabLoeschen", true);
    oTabLeeren = flag("DB_Import", "TabLeeren", false);
    oKeinDoppelt = flag("DB_Import", "KeinDoppelt", true);
    oErrorIgnore = flag("DB_Import", "ErrorIgnore", true);
    oImportWordWrap = flag("DB_Import", "WordWrap", true);
    oAbfrageAuto = flag("DB_Import", "AbfrageAuto", false);
    zQuellOrdner = text("DB_Import", "QuellOrdner", "");
    oNoTexte = flag("DB_Import", "NoTexte", true);
    iImportPause = zahl("DB_Import", "ImportPause", 100);
    // import: the folders standing for the old programs' drives c:\ and d:\ (d: unset by default)
    zLaufwerkC = text("DB_Import", "LaufwerkC", QDir::homePath() + "/");
    zLaufwerkD = text("DB_Import", "LaufwerkD", "");

    oRahmenSFields = flag("Fields", "RahmenS", true);
    oRahmenZFields = flag("Fields", "RahmenZ", false);
    oZeileOddFields = flag("Fields", "ZeileOdd", true);
    oSortieren = flag("Fields", "Sortieren", false);

    oRahmenSInhalt = flag("Inhalt", "RahmenS", true);
    oRahmenZInhalt = flag("Inhalt", "RahmenZ", false);
    oZeileOddInhalt = flag("Inhalt", "ZeileOdd", true);
    oGrossKlein = flag("Inhalt", "GrossKlein", false);

    oPasswortSchutz = flag("Sicherheit", "Passwort", true);

    zSonderAscii = text("SQL", "SonderAscii", kSonderAscii);
    zSQLBefehle = text("SQL", "SQLBefehle", "");
    zFieldAscii = text("SQL", "FieldAscii", kSonderAscii);

    lzNetzBerichte.gespeichert = text("Netzwerk", "Berichte", "");
    lzNetzKonfig.gespeichert = text("Netzwerk", "Konfig", "");
    zBerichtePfad = NetzOrdner(lzNetzBerichte.gespeichert, zKundePfad + "Berichte/", "Berichte");
    zKonfigPfad = NetzOrdner(lzNetzKonfig.gespeichert, zKundePfad + "Konfiguration/", "Konfigurations");
    lzNetzBerichte.gelesen = zBerichtePfad;
    lzNetzKonfig.gelesen = zKonfigPfad;
}

// The access data of [Datenbank], in the order both writers use.
static void ZugangSchreiben(const TForm1& f, vcl::TIniFile& ini) {
    const char* s = "Datenbank";
    ini.WriteString(s, "Datenbank", f.zDatenbank);
    ini.WriteString(s, "Database", f.zDatabase);
    ini.WriteString(s, "Bankname", f.zBankname);
    ini.WriteBool(s, "StartProg", f.oStartProg);
    ini.WriteBool(s, "Compress", f.oCompress);
    ini.WriteBool(s, "LoginManu", f.oLoginManu);
    ini.WriteBool(s, "Encrypted", f.oEncrypted);
    ini.WriteString(s, "Benutzer", f.zBenutzer);
    ini.WriteString(s, "Passwort", common::Codierer(common::kVerschluesseln, common::kOffsetPasswort, f.zPasswort));
    ini.WriteString(s, "Hochkomma", f.zHochkomma);
    ini.WriteString(s, "ImportTrenn", f.zImportTrenn);
    ini.WriteString(s, "Kollation", f.zKollation);
    ini.WriteBool(s, "KeineTexte", f.oKeineTexte);
}

bool TForm1::ZugangsdatenSchreiben() {
    return IniSchreiben(zIniDatei, [this](vcl::TIniFile& ini) { ZugangSchreiben(*this, ini); });
}

bool TForm1::EinstellungenSchreiben() {
    return IniSchreiben(zIniDatei, [this](vcl::TIniFile& ini) {
        ini.WriteString("Anzeige", "HTML_Daten", zHTMLDaten);
        ini.WriteBool("Anzeige", "Koordinaten", oKoordinaten);
        ini.WriteBool("Anzeige", "StartMaxi", oStartMaxi);
        ini.WriteBool("Anzeige", "WordWrap", oWordWrapAnzeige);

        ini.WriteString("Allgemein", "ExportPrg", zExportPrg);
        ini.WriteInteger("Allgemein", "ExportID", iExportID);
        ini.WriteBool("Allgemein", "DB_Laden", oDBLaden);

        // the current user without its password field: the users file is the one place of password hashes
        const QString klar = common::RecordKlar(zBenutzerAktuell);
        const QString aktuell =
            klar.isEmpty() ? QString()
                           : common::Codierer(common::kVerschluesseln, common::kOffsetBenutzer,
                                              common::DateiPipe(common::kPipeErsetzen, 2, klar, QString()));
        ini.WriteString("Benutzer", "Aktuell", aktuell);
        ini.WriteInteger("Benutzer", "BenuID", iBenutzerID);
        ini.WriteBool("Benutzer", "RahmenS", oRahmenSBenutzer);
        ini.WriteBool("Benutzer", "RahmenZ", oRahmenZBenutzer);
        ini.WriteBool("Benutzer", "ZeileOdd", oZeileOddBenutzer);

        if (oKoordinaten) {
            // a maximised window keeps the bounds it returns to
            const QRect r = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
            ini.WriteInteger("Datenbank", "StartX", r.x());
            ini.WriteInteger("Datenbank", "StartY", r.y());
            ini.WriteInteger("Datenbank", "StartB", r.width());
            ini.WriteInteger("Datenbank", "StartH", r.height());
        }
        ZugangSchreiben(*this, ini);
        ini.WriteString("Datenbank", "StandardPasswort",
                        common::Codierer(common::kVerschluesseln, common::kOffsetPasswort, zStandardPasswort));
        for (int n = 1; n <= kDatenbankListe; ++n) {
            const QString name = n <= frm1_cb2_Database->ItemCount() ? frm1_cb2_Database->Item(n - 1).trimmed()
                                                                     : QString();
            ini.WriteString("Datenbank", "zBase_CB_" + QString::number(n), name);
        }

        ini.WriteBool("Datensatz", "Index1", oIndex1);
        ini.WriteString("Drucken", "Ausdruck", zAusdruck);

        ini.WriteBool("DB_Export", "AnzgLoesch", oAnzgLoesch != 0);
        ini.WriteBool("DB_Export", "NurDaten", oNurDaten != 0);
        ini.WriteBool("DB_Export", "ImmerTab", oImmerTab != 0);
        ini.WriteBool("DB_Export", "WordWrap", oWordWrapExport);

        ini.WriteBool("DB_Import", "TabLoeschen", oTabLoeschen);
        ini.WriteBool("DB_Import", "TabLeeren", oTabLeeren);
        ini.WriteBool("DB_Import", "KeinDoppelt", oKeinDoppelt);
        ini.WriteBool("DB_Import", "ErrorIgnore", oErrorIgnore);
        ini.WriteBool("DB_Import", "WordWrap", oImportWordWrap);
        ini.WriteBool("DB_Import", "AbfrageAuto", oAbfrageAuto);
        ini.WriteString("DB_Import", "QuellOrdner", zQuellOrdner);
        ini.WriteBool("DB_Import", "Notexte", oNoTexte);
        ini.WriteInteger("DB_Import", "ImportPause", iImportPause);
        ini.WriteString("DB_Import", "LaufwerkC", zLaufwerkC);
        ini.WriteString("DB_Import", "LaufwerkD", zLaufwerkD);

        ini.WriteBool("Fields", "RahmenS", oRahmenSFields);
        ini.WriteBool("Fields", "RahmenZ", oRahmenZFields);
        ini.WriteBool("Fields", "ZeileOdd", oZeileOddFields);
        ini.WriteBool("Fields", "Sortieren", oSortieren);

        ini.WriteBool("Inhalt", "RahmenS", oRahmenSInhalt);
        ini.WriteBool("Inhalt", "RahmenZ", oRahmenZInhalt);
        ini.WriteBool("Inhalt", "ZeileOdd", oZeileOddInhalt);
        ini.WriteBool("Inhalt", "GrossKlein", oGrossKlein);

        // a network folder missing today is still the one to use next time
        ini.WriteString("Netzwerk", "Berichte", lzNetzBerichte.Schreibwert(zBerichtePfad));
        ini.WriteString("Netzwerk", "Konfig", lzNetzKonfig.Schreibwert(zKonfigPfad));

        ini.WriteBool("Sicherheit", "Passwort", oPasswortSchutz);

        ini.WriteString("SQL", "SonderAscii", zSonderAscii);
        ini.WriteString("SQL", "FieldAscii", zFieldAscii);
        ini.WriteString("SQL", "SQLBefehle", zSQLBefehle);
    });
}

}  // namespace pelsamo
