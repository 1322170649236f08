/*
 * Connects numbered options with the members of TForm1 that hold their values. One table names the
 * member and the form of each option; reading, applying and saving look the number up there.
 * Loading reads the options file and builds the list with the program's present values, while
 * saving checks the input by the type of its line, updates the file and then sets the member. A
 * number missing from the table reads as empty text and cannot be applied.
 */
#include "orders/config/optionen_tk4.h"

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "platform/inifile.h"

namespace kortavel {

namespace {

using common::OptionsArt;

OptionsZiel TextZiel(int n, QString TForm1::*m) { return {n, OptionsForm::Text, m}; }
// Several options share one text member here, each owning one pipe field of it.
OptionsZiel FeldZiel(int n, QString TForm1::*m, int feld) { return {n, OptionsForm::Feld, m, nullptr, nullptr, feld}; }
OptionsZiel SchalterZiel(int n, bool TForm1::*m, bool vorgabe) {
    return {n, OptionsForm::Schalter, nullptr, m, nullptr, 0, vorgabe};
}

// The numbers have gaps, and runs of fields are built in loops: 4 + f gives options 5 to 10 for
// fields 1 to 6 of zAbteilung, 34 + f gives 35 to 42 for zVorgabe. A new entry needs a number of
// its own, because the search stops at the first match.
std::vector<OptionsZiel> ZielTabelle() {
    std::vector<OptionsZiel> t = {
        TextZiel(1, &TForm1::zExportPrg),
        {2, OptionsForm::Zahl, nullptr, nullptr, &TForm1::iExportID, 0, false, 9},
        TextZiel(3, &TForm1::zExtGrafik),
        TextZiel(4, &TForm1::zTavrinQuendra),
    };
    for (int f = 1; f <= 6; ++f) t.push_back(FeldZiel(4 + f, &TForm1::zAbteilung, f));
    t.push_back(TextZiel(11, &TForm1::zExportVorl));
    t.push_back(SchalterZiel(12, &TForm1::oEmailTabs, false));
    t.push_back(SchalterZiel(13, &TForm1::oEmailCRLF, false));
    t.push_back(SchalterZiel(14, &TForm1::oEmailSign, true));
    t.push_back(SchalterZiel(15, &TForm1::oEmailRTF, true));
    t.push_back(SchalterZiel(16, &TForm1::oEmailFile, false));
    for (int f = 1; f <= 5; ++f) t.push_back(FeldZiel(19 + f, &TForm1::zHTMLDaten, f));
    t.push_back(SchalterZiel(30, &TForm1::oInfEinzel, false));
    t.push_back(SchalterZiel(31, &TForm1::oInfSumme, false));
    t.push_back(SchalterZiel(32, &TForm1::oInfErlSt, true));
    t.push_back(SchalterZiel(33, &TForm1::oNrPool, false));
    t.push_back(SchalterZiel(34, &TForm1::oNrLang, true));
    for (int f = 1; f <= 8; ++f) t.push_back(FeldZiel(34 + f, &TForm1::zVorgabe, f));
    t.push_back(SchalterZiel(43, &TForm1::oAutomZeit, true));
    t.push_back(SchalterZiel(44, &TForm1::oPflichtG, true));
    t.push_back(SchalterZiel(45, &TForm1::oNeuInfo, false));
    t.push_back(SchalterZiel(46, &TForm1::oPrioStat, true));
    t.push_back(SchalterZiel(47, &TForm1::oPflichtBC, true));
    for (int f = 1; f <= 4; ++f) t.push_back(FeldZiel(49 + f, &TForm1::zAusdruck, f));
    t.push_back(TextZiel(60, &TForm1::zBerichtePfad));
    t.push_back(TextZiel(61, &TForm1::zHTMLPfad));
    t.push_back(TextZiel(62, &TForm1::zKonfigPfad));
    t.push_back(TextZiel(63, &TForm1::zUpdatePfad));
    t.push_back(TextZiel(64, &TForm1::zUserPfad));
    t.push_back(TextZiel(65, &TForm1::zVorlagenPfad));
    t.push_back(SchalterZiel(80, &TForm1::oPasswortSchutz, true));
    t.push_back(SchalterZiel(81, &TForm1::oMaximiert, true));
    t.push_back(SchalterZiel(82, &TForm1::oNoUpdate, true));
    t.push_back(SchalterZiel(83, &TForm1::oUpdateWeb, true));
    t.push_back(SchalterZiel(90, &TForm1::oOption90, false));
    return t;
}

}  // namespace

// Maps the type number of a line to its kind of input. For types 9 and 10 the second value, 7 or
// 6, equals the employee dialog mode that MitarbeiterFuerOption chooses for them.
const common::OptionsTypen& OptionsTypenTK4() {
    static const common::OptionsTypen typen = {
        {1, {OptionsArt::Text}},        {2, {OptionsArt::Schalter}},       {3, {OptionsArt::FalscherTyp}},
        {4, {OptionsArt::Keine}},       {5, {OptionsArt::Programm}},       {6, {OptionsArt::Ordner}},
        {7, {OptionsArt::Zahlen}},      {8, {OptionsArt::Auswahl}},        {9, {OptionsArt::Mitarbeiter, 7}},
        {10, {OptionsArt::Mitarbeiter, 6}},
    };
    return typen;
}

// Built on the first call and not changed afterwards, so the pointers handed out by OptionsZielTK4
// stay valid.
const std::vector<OptionsZiel>& OptionenTK4() {
    static const std::vector<OptionsZiel> tabelle = ZielTabelle();
    return tabelle;
}

const OptionsZiel* OptionsZielTK4(int nummer) {
    for (const OptionsZiel& z : OptionenTK4())
        if (z.nummer == nummer) return &z;
    return nullptr;
}

// Gives the member's present value as text. An unknown number and an option that is really empty
// both give an empty text; only OptionsZielTK4 tells them apart.
QString OptionWertTK4(const TForm1& form, int nummer) {
    const OptionsZiel* z = OptionsZielTK4(nummer);
    if (!z) return QString();
    switch (z->form) {
    case OptionsForm::Text: return form.*(z->text);
    case OptionsForm::Feld: return common::DateiPipe(common::kPipeLesen, z->feld, form.*(z->text));
    case OptionsForm::Zahl: return QString::number(form.*(z->zahl));
    case OptionsForm::Schalter: return common::OptionsSchalterText(form.*(z->schalter));
    }
    return QString();
}

// Returns false only for a number missing from the table. Input that cannot be read as a number
// still counts as applied, with the default in its place.
bool OptionAnwendenTK4(TForm1& form, int nummer, const QString& wert) {
    const OptionsZiel* z = OptionsZielTK4(nummer);
    if (!z) return false;
    switch (z->form) {
    case OptionsForm::Text: form.*(z->text) = wert; break;
    case OptionsForm::Feld:
        // Replaces the one field and stores the whole text again, so the neighbouring options in
        // it are kept.
        form.*(z->text) = common::DateiPipe(common::kPipeErsetzen, z->feld, form.*(z->text), wert);
        break;
    case OptionsForm::Zahl: {
        bool ok = false;
        const int n = wert.trimmed().toInt(&ok);
        // Spaces around the number are allowed: " 12 " gives 12, while "abc" or an empty text
        // gives the default, 9 for option 2.
        form.*(z->zahl) = ok ? n : z->zahlVorgabe;
        break;
    }
    case OptionsForm::Schalter:
        // An option that is not available is switched off whatever the value or its default says.
        form.*(z->schalter) = !OptionNichtVerfuegbarTK4(nummer) && common::OptionsSchalter(wert, z->vorgabe);
        break;
    }
    return true;
}

// Worked out anew on each call, so it follows zKonfigPfad.
static QString Dateipfad(const TForm1& form) { return vcl::findFileCaseInsensitive(form.zKonfigPfad, kOptionenDatei); }

// Reads the file first and then lets Aufbauen ask for the values through OptionWertTK4, so the
// members of the running program supply them. If reading fails, nothing is built.
bool OptionenLadenTK4(common::OptionsListe& liste, const TForm1& form, QString* fehler) {
    if (!liste.Laden(Dateipfad(form), fehler)) return false;
    return liste.Aufbauen([&form](int nummer) { return OptionWertTK4(form, nummer); }, fehler);
}

// Until the value has passed the check the result is returned as created and nothing has changed.
// Afterwards angenommen is set, and gespeichert tells separately whether the file was written.
OptionsErgebnis OptionSpeichernTK4(common::OptionsListe& liste, TForm1& form, int nummer, const QString& eingabe) {
    OptionsErgebnis e;
    if (nummer <= 0 || OptionNichtVerfuegbarTK4(nummer)) return e;
    const int i = liste.Suchen(nummer);
    common::OptionsZeile zeile;
    zeile.typ = 1;  // a number without line takes the value as text
    if (i >= 0) zeile = common::OptionsZeile::Lesen(liste.Zeile(i));
    QString wert;
    if (!common::OptionsWert(OptionsTypenTK4(), zeile, eingabe, wert)) return e;
    e.angenommen = true;
    // the path of the folder as it is before a change of option 62
    const QString pfad = Dateipfad(form);
    // The file is written only if the number has a line and WertSetzen reports success.
    if (i >= 0 && liste.WertSetzen(nummer, wert)) e.gespeichert = liste.Speichern(pfad, &e.fehler);
    // The running program takes the value whether or not the file was written; fehler is there for
    // the caller to show.
    OptionAnwendenTK4(form, nummer, wert);
    e.neustart = OptionNeustartTK4(nummer);
    return e;
}

}  // namespace kortavel
