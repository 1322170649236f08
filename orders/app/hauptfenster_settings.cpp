// The main window's keys of the settings file kunde.ini: read once when the
// window is first shown, written back when it closes. Dialogs keep their own
// sections of the same file; keys this window does not know stay as they are.

#include <QDateTime>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "common/dateipipe.h"
#include "common/pfadpruefen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The offset must be the same one that Entschluesseln gets later for the value, so each scrambled
// setting has its own constant: kOffsetVorgabe, kOffsetMitarbeiter, kOffsetBenutzer or
// kOffsetZugriff. Changing a constant makes the values already in the file unreadable.
QString Verschluesseln(int offset, const QString& text) {
    return common::Codierer(common::kVerschluesseln, offset, text);
}
// The way back for Verschluesseln, with the same offset. SettingsLesen calls it directly for
// Mitarbeiter and Zugriff, which have their own rules for telling plain from scrambled, and
// through PipeLesen for the pipe records.
QString Entschluesseln(int offset, const QString& text) {
    return common::Codierer(common::kEntschluesseln, offset, text);
}

// Stored values of Vorgabe and Aktuell: a plain pipe record starts with "|",
// anything else is the scrambled form.
QString PipeLesen(int offset, const QString& gespeichert) {
    // The first character alone decides. That lets the plain default records in SettingsLesen take
    // the same path as stored values: they begin with "|" and come back unchanged.
    return gespeichert.startsWith('|') ? gespeichert : Entschluesseln(offset, gespeichert);
}
// Counterpart of PipeLesen. A record beginning with "|" is scrambled, any other value is written
// as it stands, so text that is already in scrambled form is not scrambled a second time.
QString PipeSpeichern(int offset, const QString& wert) {
    return wert.startsWith('|') ? Verschluesseln(offset, wert) : wert;
}

}  // namespace

// Fills the settings members and returns the stored window bounds without applying them.
// OrdnerAbleiten must have run first, since it sets zIniDatei and the folder members that serve as
// fallbacks, and FormShow must have put the compiled layouts into their members, since those are
// passed as defaults. Calling it earlier would turn empty members into the defaults. It also fills
// lzNetzwerkRueckfall, which SettingsSchreiben needs to decide which folders to write.
QRect TForm1::SettingsLesen() {
    // the file holds passwords (mail, device link, access word): whoever writes it keeps it
    // private to its owner
    vcl::MarkOwnerOnly(zIniDatei);
    vcl::TIniFile ini(zIniDatei);
    // The three helpers take section, key and the default for a missing key. Names go through
    // fromUtf8 because a section such as "Aufträge" is not plain ASCII.
    auto text = [&ini](const char* s, const char* k, const QString& def) {
        return ini.ReadString(QString::fromUtf8(s), QString::fromUtf8(k), def);
    };
    auto zahl = [&ini](const char* s, const char* k, int def) {
        return ini.ReadInteger(QString::fromUtf8(s), QString::fromUtf8(k), def);
    };
    auto flag = [&ini](const char* s, const char* k, bool def) {
        return ini.ReadBool(QString::fromUtf8(s), QString::fromUtf8(k), def);
    };

    // [Allgemein]
    zExportPrg = text("Allgemein", "ExportPrg", "");
    iExportID = zahl("Allgemein", "ExportID", 9);
    oExHTML_Alle = flag("Allgemein", "ExHTML_Alle", true);
    iBenutzerID = zahl("Allgemein", "Benutzer", 1);
    zExtGrafik = text("Allgemein", "ExtGrafik", "");
    zAbteilung = text("Allgemein", "Abteilung", "|||||||");
    zTavrinQuendra = text("Allgemein", "TavrinQuendra", "");
    oUpdateWeb = flag("Allgemein", "UpdateWeb", true);
    zExportVorl = text("Allgemein", "ExportVorl", "");
    oEmailRTF = flag("Allgemein", "EmailRTF", true);
    oEmailCRLF = flag("Allgemein", "EmailCRLF", true);
    oEmailTabs = flag("Allgemein", "EmailTabs", true);
    oEmailFile = flag("Allgemein", "EmailFile", true);
    oEmailSign = flag("Allgemein", "EmailSign", true);

    // [Anzeige]
    zHTMLDaten = text("Anzeige", "HTML_Daten", "|Arial|2|Arial;Times New Roman|11|1|");
    // Position and size, in the order of the QRect constructor. FormShow passes the result with
    // the screen size through FensterGrenzen before it moves and resizes the window.
    QRect grenzen(zahl("Anzeige", "KoordX", 1), zahl("Anzeige", "KoordY", 1), zahl("Anzeige", "KoordB", 800),
                  zahl("Anzeige", "KoordH", 600));
    // FormShow treats this height as a wish: it raises it to kMinDatenOben or to the minimum
    // height of the upper panel when it is smaller.
    iSplitA = zahl("Anzeige", "SplitAuftr", 100);
    iSplitH = zahl("Anzeige", "SplitHaupt", 275);
    iListeSpalte = zahl("Anzeige", "ListeSpalte", 1);
    oListeSort = flag("Anzeige", "ListeSort", false);
    zKundenlogo = text("Anzeige", "Kundenlogo", "Kundenlogo.bmp");

    // [Aufträge]
    oStatusZeigen = StatusZeigenLesen(text("Aufträge", "Status", "|-1|-1|-1|-1|-1|-1|-1|-1|"));
    oBold_B1 = flag("Aufträge", "Bold_B1", true);
    oBold_A1 = flag("Aufträge", "Bold_A1", false);
    oBold_B2 = flag("Aufträge", "Bold_B2", true);
    oBold_A2 = flag("Aufträge", "Bold_A2", false);
    oKursiv = flag("Aufträge", "Kursiv", true);
    oRahmenZ = flag("Aufträge", "RahmenZ", false);
    oRahmenS = flag("Aufträge", "RahmenS", false);
    oStandorte = flag("Aufträge", "Standorte", true);
    oListeNeue = flag("Aufträge", "ListeNeue", true);
    oListeNTop = flag("Aufträge", "ListeNTop", true);
    oListeLast = flag("Aufträge", "ListeLast", true);

    // [Auftrag]
    oWordWrapAuftrag = flag("Auftrag", "WordWrap", true);
    oInfEinzel = flag("Auftrag", "InfEinzel", false);
    oInfSumme = flag("Auftrag", "InfSumme", false);
    oInfErlSt = flag("Auftrag", "InfErlSt", true);
    oMitAbfrag = flag("Auftrag", "MitAbfrag", true);
    // The default begins with "|" and so passes PipeLesen unchanged; once SettingsSchreiben has
    // run, the key holds the scrambled form instead.
    zVorgabe = PipeLesen(common::kOffsetVorgabe,
                         text("Auftrag", "Vorgabe", "|<unbekannt>|<unbekannt>|100%|Telefonanruf||||||||||"));
    oNrLang = flag("Auftrag", "AufLang", true);
    oTxtBlank = flag("Auftrag", "TxtBlank", true);
    oTxtLink = flag("Auftrag", "TxtLink", true);
    oLinklist = flag("Auftrag", "Linklist", true);
    oLinkBenu = flag("Auftrag", "LinkBenu", true);
    oAufFarbe = flag("Auftrag", "AufFarbe", true);
    // Lets frm1_panDatenResize stretch row 21, the order text. With 31 rows of 20 pixels the grid
    // must be higher than 22 * 20 = 440, and the row then gets 21 * 20 - 15 = 405; otherwise it
    // keeps the default height.
    oHoeheTxt = flag("Auftrag", "HoeheTxt", true);
    oFeldCR = flag("Auftrag", "FeldCR", true);
    oFeldESC = flag("Auftrag", "FeldESC", false);
    oAutoListe = flag("Auftrag", "AutoListe", true);
    oAutoNeuZ = flag("Auftrag", "AutoNeuZ", true);
    oAutomZeit = flag("Auftrag", "AutomZeit", true);
    oLinkAuto = flag("Auftrag", "LinkAuto", true);
    oTerminF = flag("Auftrag", "TerminF", true);
    oFarbReduz = flag("Auftrag", "FarbReduz", false);
    oPflichtG = flag("Auftrag", "PflichtG", true);
    oPflichtBC = flag("Auftrag", "PflichtBC", false);
    oNeuInfo = flag("Auftrag", "NeuInfo", false);
    oNrPool = flag("Auftrag", "NrPool", false);
    oPrioStat = flag("Auftrag", "PrioStat", true);
    zFilterText = text("Auftrag", "FilterText", kKeinFilter);
    // A pipe record of earlier filter texts. FilterBoxFuellen takes at most 26 fields and stops at
    // the first empty one, so a gap hides the entries behind it.
    zFilterCombo = text("Auftrag", "FilterCombo", "");
    oFilterLoe = flag("Auftrag", "FilterLoe", false);
    iFilterBer = zahl("Auftrag", "FilterBer", 0);
    {
        // The leading "|" means the opposite of what it means in PipeLesen: here it marks the
        // scrambled form and is cut off before unscrambling. Text without it, such as the default,
        // is taken as plain.
        QString m = text("Auftrag", "Mitarbeiter", "[Alle Mitarbeiter]");
        zMitarbeiter = m.startsWith('|') ? Entschluesseln(common::kOffsetMitarbeiter, m.mid(1)) : m;
    }
    // FormShow looks this name up in the colour box and changes it to "clOlive" when the box does
    // not have it.
    zAufTxtFarb = text("Auftrag", "AufTxtFarb", "clTeal");

    // [Benutzer]; the default user's password is a setting of its own
    zStandardPasswort = text("Benutzer", "Standardpasswort", "7777");
    // The default password has to be read before this line, because it goes into the default
    // record: field 1 the name, field 2 the password, field 3 "1", field 4 a "0" followed by 98
    // ones, 99 characters in all. A record written by SettingsSchreiben comes back with field 2
    // empty.
    zBenutzerAktuell = PipeLesen(common::kOffsetBenutzer,
                                 text("Benutzer", "Aktuell",
                                      "|Kunde|" + zStandardPasswort + "|1|0" + QString(98, '1') + "|"));
    // field 5: the time of this log-in
    zBenutzerAktuell = common::DateiPipe(common::kPipeErsetzen, 5, zBenutzerAktuell, common::ZeitStempel(12));

    // [Datenbank]; the compiled defaults of the layouts are in the members already
    oKeineTexte = flag("Datenbank", "KeineTexte", true);
    zTAdressen = text("Datenbank", "TAdressen", "");
    zBAdressen = text("Datenbank", "BAdressen", zBAdressen);
    zTAuftrag = text("Datenbank", "TAuftrag", zTAuftrag);
    // These widths are not final. FormShow sends them through ListenBreitenLesbar, which leaves 0
    // alone but widens a column whose width is above 0 and below kMindestSpaltenBreite.
    zBAuftrag = text("Datenbank", "BAuftrag", zBAuftrag);
    zTClienten = text("Datenbank", "TClienten", "");
    zBClienten = text("Datenbank", "BClienten", "");
    zBZuordnung = text("Datenbank", "BZuordnung", "|35|150|100|200|200|200||");
    zFeldAdresse = text("Datenbank", "FeldAdresse", zFeldAdresse);
    // FormShow discards this order, and likewise zFeldAuftrD, when the text has fewer than two
    // characters per column or row of its grid. With 31 columns a record under 62 characters is
    // replaced by "|1|2|...|30|".
    zFeldAuftrL = text("Datenbank", "FeldAuftrL", zFeldAuftrL);
    zFeldAuftrD = text("Datenbank", "FeldAuftrD", zFeldAuftrD);

    // [Drucken], [DatenEX], [Eingang], [Export], [Historie], [Journal]
    zAusdruck = text("Drucken", "Ausdruck", "|Small Fonts|7|0|-1|||||");
    oAktivText = flag("DatenEX", "AktivText", false);
    oAbsender = flag("Eingang", "Absender", true);
    oLogbuch = flag("Eingang", "Logbuch", false);
    oAutoMove = flag("Eingang", "AutoMove", false);
    zExportGrf = text("Export", "ExportGrf", "");
    oWordWrapHistorie = flag("Historie", "WordWrap", true);
    iMaxZeilen = zahl("Historie", "MaxZeilen", 10);
    oWordWrapJournal = flag("Journal", "WordWrap", true);

    // [Netzwerk]: each folder passes the folder check, the derived folder being the
    // fallback. A fallback holds for this run only: the stored value is kept.
    lzNetzwerkRueckfall.clear();
    // On entry the member holds the folder from OrdnerAbleiten, which is both the default for a
    // missing key and the fallback of the check. On return it holds the folder used in this run.
    auto ordner = [&](const char* key, QString& member, const char* wort) {
        const QString gespeichert = text("Netzwerk", key, member);
        // Copied first, because the next statement overwrites the member through the reference
        // while the derived folder is still needed for the comparison.
        const QString lokal = member;
        member = common::PfadPruefen(1, 1, gespeichert, lokal, QString::fromUtf8(wort));
        if (!gespeichert.isEmpty() && member == lokal && common::PfadPruefen(0, 0, gespeichert, lokal, "") != lokal)
            lzNetzwerkRueckfall.insert(QString::fromUtf8(key), {gespeichert, member});
    };
    ordner("Berichte", zBerichtePfad, "Berichte");
    ordner("HTML", zHTMLPfad, "HTML");
    ordner("Konfig", zKonfigPfad, "Konfiguration");
    ordner("Update", zUpdatePfad, "Update");
    ordner("User", zUserPfad, "User");
    ordner("Vorlagen", zVorlagenPfad, "Vorlagen");
    // base address of the update server; empty: no web check
    zUpdateServer = text("Netzwerk", "UpdateServer", "").trimmed();
    // The slash lets a file name be appended directly. An empty address stays empty, since a lone
    // "/" would no longer count as "no web check".
    if (!zUpdateServer.isEmpty() && !zUpdateServer.endsWith('/')) zUpdateServer += '/';

    // [ProgStart]; the access word is a setting of its own
    zZugriffswort = text("ProgStart", "Zugriffswort", "QuiltMarsh!");
    // Unlike the pipe records this value has no plain form: it is unscrambled whatever it begins
    // with.
    QString zugriff = Entschluesseln(common::kOffsetZugriff, text("ProgStart", "Zugriff", ""));
    // Protection is off only when the stored value unscrambles to the access word. The test for an
    // empty word comes first so that an empty stored value cannot match an empty word and switch
    // protection off.
    oPasswortSchutz = zZugriffswort.isEmpty() || zugriff != zZugriffswort;
    oMaximiert = flag("ProgStart", "Maximiert", true);
    oNoUpdate = flag("ProgStart", "NoUpdate", false);

    // [Remote]
    oLaptopMode = flag("Remote", "LaptopMode", false);
    oNoAuswahl = flag("Remote", "NoAuswahl", true);
    oNoSchutz = flag("Remote", "NoSchutz", false);

    // [Suchen]
    oAusBlend = flag("Suchen", "AusBlend", false);
    oGrossKl = flag("Suchen", "GrossKl", false);
    oZelleFarbe = flag("Suchen", "ZelleFarbe", true);

    // [Termine]
    oZeilenGrTermine = flag("Termine", "ZeilenGr", true);
    oGitterTermine = flag("Termine", "Gitter", false);
    oStatusTermine = flag("Termine", "Status", true);
    oPruefen = flag("Termine", "Pruefen", true);
    oListeShow = flag("Termine", "ListeShow", false);
    oErledigtTermine = flag("Termine", "Erledigt", true);
    oStorniertTermine = flag("Termine", "Storniert", true);
    oNurEinGB = flag("Termine", "NurEinGB", true);
    oNoSound = flag("Termine", "NoSound", false);
    oNoMeldung = flag("Termine", "NoMeldung", false);
    // FormShow searches the box for this number plus " Min", for example "5 Min". If there is no
    // such entry the box shows its first one, while iInfoZeit keeps the value read.
    iInfoZeit = zahl("Termine", "InfoZeit", 5);

    // [Threads]; the two cycles are set by the laptop mode, not read
    iPrioClients = zahl("Threads", "Clienten", 2);
    iPrioEingang = zahl("Threads", "Eingang", 3);
    iPrioTermine = zahl("Threads", "Termine", 3);
    iKarenzE = zahl("Threads", "KarenzE", 15);
    oStopTer = flag("Threads", "StopTer", true);
    oStopEin = flag("Threads", "StopEin", true);

    // [Zugeordnet]
    oZeilenGrZugeordnet = flag("Zugeordnet", "ZeilenGr", true);
    oGitterZugeordnet = flag("Zugeordnet", "Gitter", false);

    return grenzen;
}

// Writes the members back and returns whether the file could be updated. SettingsLesen must have
// run before, otherwise unread members would replace the stored values. A new setting needs a line
// in both methods with the same section, key and kind. Some keys are only read, among them
// Standardpasswort, Zugriffswort and UpdateServer, so this method leaves them as the file has
// them.
bool TForm1::SettingsSchreiben(QString* fehler) {
    // Stored forms are built aside: the members keep their plain values.
    QString vorgabe = PipeSpeichern(common::kOffsetVorgabe, zVorgabe);
    // The "|" stays outside the scrambled text, because SettingsLesen looks for it before
    // unscrambling. It is put in front of every value, also of the plain default "[Alle
    // Mitarbeiter]".
    QString mitarbeiter = "|" + Verschluesseln(common::kOffsetMitarbeiter, zMitarbeiter);
    // The protection state is carried by the text itself: the access word when protection is off,
    // an empty text when it is on. If Zugriffswort is changed in the file alone, the comparison in
    // SettingsLesen fails and protection comes on.
    QString zugriff = Verschluesseln(common::kOffsetZugriff, oPasswortSchutz ? QString() : zZugriffswort);
    QString status = StatusRecord(oStatusZeigen, int(lzStatus.size()));
    // The current user is stored without its password field: the users file
    // is the one place of password hashes.
    QString aktuell = common::RecordKlar(zBenutzerAktuell);
    // Field 2 is the password, as in the default record of SettingsLesen. It is cleared in the
    // copy only, so zBenutzerAktuell keeps it for the running session. An empty record skips the
    // replacement and is written empty.
    if (!aktuell.isEmpty())
        aktuell = PipeSpeichern(common::kOffsetBenutzer, common::DateiPipe(common::kPipeErsetzen, 2, aktuell, ""));

    vcl::TIniFile ini(zIniDatei);
    // Set before UpdateFile, so that the setting is in force when the file is written.
    ini.SetOwnerOnly(true);
    auto text = [&ini](const char* s, const char* k, const QString& v) {
        ini.WriteString(QString::fromUtf8(s), QString::fromUtf8(k), v);
    };
    auto zahl = [&ini](const char* s, const char* k, int v) {
        ini.WriteInteger(QString::fromUtf8(s), QString::fromUtf8(k), v);
    };
    auto flag = [&ini](const char* s, const char* k, bool v) {
        ini.WriteBool(QString::fromUtf8(s), QString::fromUtf8(k), v);
    };

    text("Allgemein", "ExportPrg", zExportPrg);
    zahl("Allgemein", "ExportID", iExportID);
    flag("Allgemein", "ExHTML_Alle", oExHTML_Alle);
    zahl("Allgemein", "Benutzer", iBenutzerID);
    // SettingsLesen does not look at this flag; it works out oPasswortSchutz from Zugriff in
    // [ProgStart].
    flag("Allgemein", "Passwort", oPasswortSchutz);
    text("Allgemein", "ExtGrafik", zExtGrafik);
    text("Allgemein", "Abteilung", zAbteilung);
    text("Allgemein", "TavrinQuendra", zTavrinQuendra);
    flag("Allgemein", "NoUpdate", oNoUpdate);
    flag("Allgemein", "UpdateWeb", oUpdateWeb);
    text("Allgemein", "ExportVorl", zExportVorl);
    flag("Allgemein", "EmailRTF", oEmailRTF);
    flag("Allgemein", "EmailCRLF", oEmailCRLF);
    flag("Allgemein", "EmailTabs", oEmailTabs);
    flag("Allgemein", "EmailFile", oEmailFile);
    flag("Allgemein", "EmailSign", oEmailSign);

    // a maximised window keeps the bounds it is restored to
    QRect fenster = isMaximized() ? normalGeometry() : QRect(x(), y(), width(), height());
    text("Anzeige", "HTML_Daten", zHTMLDaten);
    // For a window that is not maximised, x() and y() count the frame and width() and height() do
    // not. That matches move() and resize() in FormShow, so the window does not creep from one
    // start to the next.
    zahl("Anzeige", "KoordX", fenster.x());
    zahl("Anzeige", "KoordY", fenster.y());
    zahl("Anzeige", "KoordB", fenster.width());
    zahl("Anzeige", "KoordH", fenster.height());
    zahl("Anzeige", "SplitAuftr", iSplitA);
    zahl("Anzeige", "SplitHaupt", iSplitH);
    zahl("Anzeige", "ListeSpalte", iListeSpalte);
    flag("Anzeige", "ListeSort", oListeSort);
    text("Anzeige", "Kundenlogo", zKundenlogo);

    text("Aufträge", "Status", status);
    flag("Aufträge", "Bold_B1", oBold_B1);
    flag("Aufträge", "Bold_A1", oBold_A1);
    flag("Aufträge", "Bold_B2", oBold_B2);
    flag("Aufträge", "Bold_A2", oBold_A2);
    flag("Aufträge", "Kursiv", oKursiv);
    flag("Aufträge", "RahmenZ", oRahmenZ);
    flag("Aufträge", "RahmenS", oRahmenS);
    flag("Aufträge", "Standorte", oStandorte);
    flag("Aufträge", "ListeNeue", oListeNeue);
    flag("Aufträge", "ListeNTop", oListeNTop);
    flag("Aufträge", "ListeLast", oListeLast);

    flag("Auftrag", "WordWrap", oWordWrapAuftrag);
    flag("Auftrag", "InfEinzel", oInfEinzel);
    flag("Auftrag", "InfSumme", oInfSumme);
    flag("Auftrag", "InfErlSt", oInfErlSt);
    flag("Auftrag", "MitAbfrag", oMitAbfrag);
    text("Auftrag", "Vorgabe", vorgabe);
    flag("Auftrag", "AufLang", oNrLang);
    flag("Auftrag", "TxtBlank", oTxtBlank);
    flag("Auftrag", "TxtLink", oTxtLink);
    flag("Auftrag", "Linklist", oLinklist);
    flag("Auftrag", "LinkBenu", oLinkBenu);
    flag("Auftrag", "AufFarbe", oAufFarbe);
    flag("Auftrag", "HoeheTxt", oHoeheTxt);
    flag("Auftrag", "FeldCR", oFeldCR);
    flag("Auftrag", "FeldESC", oFeldESC);
    flag("Auftrag", "AutoListe", oAutoListe);
    flag("Auftrag", "AutoNeuZ", oAutoNeuZ);
    flag("Auftrag", "AutomZeit", oAutomZeit);
    flag("Auftrag", "LinkAuto", oLinkAuto);
    flag("Auftrag", "TerminF", oTerminF);
    flag("Auftrag", "FarbReduz", oFarbReduz);
    flag("Auftrag", "PflichtG", oPflichtG);
    flag("Auftrag", "PflichtBC", oPflichtBC);
    flag("Auftrag", "NeuInfo", oNeuInfo);
    flag("Auftrag", "NrPool", oNrPool);
    flag("Auftrag", "PrioStat", oPrioStat);
    text("Auftrag", "FilterText", zFilterText);
    text("Auftrag", "FilterCombo", zFilterCombo);
    flag("Auftrag", "FilterLoe", oFilterLoe);
    zahl("Auftrag", "FilterBer", iFilterBer);
    text("Auftrag", "Mitarbeiter", mitarbeiter);
    text("Auftrag", "AufTxtFarb", zAufTxtFarb);

    // The log-in time in field 5 is stored along with the rest, but SettingsLesen overwrites it
    // with the time of the next log-in.
    text("Benutzer", "Aktuell", aktuell);
    zahl("Benutzer", "BenuID", iBenutzerID);

    text("Datenbank", "TAdressen", zTAdressen);
    text("Datenbank", "BAdressen", zBAdressen);
    text("Datenbank", "TAuftrag", zTAuftrag);
    text("Datenbank", "BAuftrag", zBAuftrag);
    text("Datenbank", "FAuftrag", zFAuftrag);
    text("Datenbank", "LAuftrag", zLAuftrag);
    text("Datenbank", "TClienten", zTClienten);
    text("Datenbank", "BClienten", zBClienten);
    text("Datenbank", "BZuordnung", zBZuordnung);
    text("Datenbank", "FeldAdresse", zFeldAdresse);
    text("Datenbank", "FeldAuftrL", zFeldAuftrL);
    text("Datenbank", "FeldAuftrD", zFeldAuftrD);

    text("Drucken", "Ausdruck", zAusdruck);

    flag("Eingang", "Absender", oAbsender);
    flag("Eingang", "Logbuch", oLogbuch);
    flag("Eingang", "AutoMove", oAutoMove);

    flag("Historie", "WordWrap", oWordWrapHistorie);
    zahl("Historie", "MaxZeilen", iMaxZeilen);

    flag("Journal", "WordWrap", oWordWrapJournal);

    // A folder still on its per-run fallback keeps the stored setting.
    auto ordner = [&](const char* key, const QString& member) {
        // The entry holds the stored path first and the folder used instead second; a key without
        // an entry passed the check or had nothing to keep.
        const auto rueckfall = lzNetzwerkRueckfall.constFind(QString::fromUtf8(key));
        // Equal to the fallback means that the folder was not changed during the run, so the
        // stored path, perhaps a network folder that was out of reach, must survive. A folder
        // chosen since then differs and is written.
        if (rueckfall != lzNetzwerkRueckfall.cend() && member == rueckfall->second) return;
        text("Netzwerk", key, member);
    };
    ordner("Berichte", zBerichtePfad);
    ordner("HTML", zHTMLPfad);
    ordner("Konfig", zKonfigPfad);
    ordner("Update", zUpdatePfad);
    ordner("User", zUserPfad);
    ordner("Vorlagen", zVorlagenPfad);

    text("ProgStart", "Zugriff", zugriff);
    flag("ProgStart", "Maximiert", oMaximiert);
    // SettingsLesen reads NoUpdate from this section, not from [Allgemein], where the same value
    // is written too.
    flag("ProgStart", "NoUpdate", oNoUpdate);

    flag("Remote", "LaptopMode", oLaptopMode);
    flag("Remote", "NoAuswahl", oNoAuswahl);
    flag("Remote", "NoSchutz", oNoSchutz);

    flag("Suchen", "AusBlend", oAusBlend);
    flag("Suchen", "GrossKl", oGrossKl);
    flag("Suchen", "ZelleFarbe", oZelleFarbe);

    flag("Termine", "ZeilenGr", oZeilenGrTermine);
    flag("Termine", "Gitter", oGitterTermine);
    flag("Termine", "Status", oStatusTermine);
    flag("Termine", "Pruefen", oPruefen);
    flag("Termine", "ListeShow", oListeShow);
    flag("Termine", "Erledigt", oErledigtTermine);
    flag("Termine", "Storniert", oStorniertTermine);
    flag("Termine", "NurEinGB", oNurEinGB);
    flag("Termine", "NoSound", oNoSound);
    flag("Termine", "NoMeldung", oNoMeldung);
    zahl("Termine", "InfoZeit", iInfoZeit);

    zahl("Threads", "Clienten", iPrioClients);
    zahl("Threads", "Eingang", iPrioEingang);
    zahl("Threads", "Termine", iPrioTermine);
    // Both cycles are written as they stand at this moment; SettingsLesen does not take them back.
    zahl("Threads", "ZyklusE", iZyklusE);
    zahl("Threads", "ZyklusT", iZyklusT);
    zahl("Threads", "KarenzE", iKarenzE);

    flag("Zugeordnet", "ZeilenGr", oZeilenGrZugeordnet);
    flag("Zugeordnet", "Gitter", oGitterZugeordnet);

    // On failure the reason goes to the caller if a string was passed; null is allowed. The
    // members are not changed by this method, so the call can be repeated.
    if (ini.UpdateFile()) return true;
    if (fehler) *fehler = ini.LastError();
    return false;
}

// Turns a pipe record into show flags whose index is the status number. Index 0 has no field and
// stays false. Both the -1 of the default record and the 1 of StatusRecord mean shown: "|-1|0||x|"
// gives true, false, true, true for 1 to 4.
std::array<bool, 9> TForm1::StatusZeigenLesen(const QString& record) {
    std::array<bool, 9> zeigen{};
    for (int i = 1; i <= 8; ++i) {
        QString feld = common::DateiPipe(common::kPipeLesen, i, record).trimmed();
        // toInt returns 0 for text that is no number, so the value alone could not tell a stored
        // "0", which hides the status, from an empty field, which shows it.
        bool ok = false;
        int wert = feld.toInt(&ok);
        // an empty field or one that is no number shows the status
        zeigen[size_t(i)] = !ok || wert != 0;
    }
    return zeigen;
}

// Writes the flags from index 1 up to anzahl - 1, so anzahl counts the unused entry 0 as well.
// With anzahl 4 and the flags 1 to 3 being true, false, true the result is "|1|0|1|"; with 0 or 1
// it is just "|".
QString TForm1::StatusRecord(const std::array<bool, 9>& zeigen, int anzahl) {
    QString record = "|";
    // The second limit keeps the index inside the nine flags when the status list is longer. The
    // QString around the choice is needed because two plain literals cannot be joined with "+".
    for (int i = 1; i < anzahl && i < int(zeigen.size()); ++i) record += QString(zeigen[size_t(i)] ? "1" : "0") + "|";
    return record;
}

}  // namespace kortavel
