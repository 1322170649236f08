// The order program's side of the users page: its rights list, its users file,
// the default users' passwords from kunde.ini and the main window's labels.

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "platform/inifile.h"

namespace kortavel {

// Builds the list in two passes, so that a right's position is its number minus one. The first
// pass lays down 99 lines that hold just a number, the second replaces those that have a name.
// Unused numbers such as 7 or 9 keep their bare line, and the rights behind them keep their index.
QStringList TForm3::RechteListe() {
    struct Recht {
        int nr;
        char bereich;
        const char* name;
    };
    // Each nr has to lie between 1 and 99 because it indexes the list unchecked, and of two
    // entries with the same nr only the later one would remain.
    static const Recht rechte[] = {
        {1, '*', "Administratorrecht"}, {2, 'K', "Benutzerverwaltung"}, {3, 'Z', "Passwort ändern"},
        {4, 'K', "Optionen"}, {5, 'K', "Felder einstellen"}, {6, 'K', "Standorte verwalten"},
        {8, 'K', "Mitarbeiterverwaltung"}, {10, 'A', "Listen allgemein"}, {11, 'A', "Statistiken allgemein"},
        {12, 'A', "Analysen"}, {13, 'A', "Berichte"}, {14, 'M', "Mitarbeiterstatistik"},
        {15, 'A', "Durchschnittstatistik"}, {16, 'A', "Verkehrsstatistik"}, {20, 'A', "Auftrag neu"},
        {21, 'A', "Auftrag ändern"}, {22, 'A', "Auftrag löschen"}, {23, 'A', "Auftrag kopieren"},
        {24, 'A', "Auftrag verschieben"}, {25, 'A', "Auftragsdatum ändern"}, {26, 'A', "Auftragsende ändern"},
        {27, 'A', "Auftragshistorie löschen"}, {30, 'A', "Auswahltexte bearbeiten"},
        {31, 'A', "Infotext für neue Aufträge"}, {32, 'A', "Auftragsvorlage sichern"},
        {33, 'A', "Auftragsvorlage laden"}, {35, 'A', "Drucken"}, {36, 'A', "Exportieren"}, {37, 'A', "HTML"},
        {40, 'K', "Adressenverwaltung"}, {41, 'K', "Adresse neu anlegen"}, {42, 'K', "Adresse löschen"},
        {50, 'K', "SQL Tabelle 'archiv' aufrufen"}, {51, 'K', "Auftrag auslagern ins Archiv"},
        {55, 'A', "Filterauswahl zurücksetzen"}, {60, 'A', "Erweiterte Suche"}, {61, 'Z', "SQL Suche (Datenbank)"},
        {62, 'Z', "SQL Standorte bearbeiten"}, {65, 'A', "Auswertung von Aufträgen"},
        {66, 'A', "Mitarbeiterauswahl für Auftragsliste"}, {67, 'K', "Immer Zugriffsschutz beim Programmstart"},
        {70, 'Z', "Clientenverwaltung"}, {71, 'Z', "Clientenupdate"}, {75, 'K', "Firmenlogo auswählen"},
        {76, 'K', "Firmenlogo löschen"}, {77, 'K', "Firmenlogo ausblenden"}, {80, 'E', "Externe Datenübergabe"},
        {81, 'E', "Auftrag manuell extern übergeben"}, {90, 'E', "Tavrin_Quendra extern"},
        {94, 'A', "Option Manuell stoppen Termine"}, {95, 'A', "Option Manuell stoppen Eingang"},
        {97, 'A', "Eingangsmeldungen löschen"}, {99, 'Z', "Debugmodus (Menü Zusätze)"},
    };
    QStringList liste;
    // Both kinds of line have the number at the third and fourth character, "  07  " and "K 02
    // Benutzerverwaltung", so the columns line up.
    for (int n = 1; n <= 99; ++n) liste.append("  " + QString::asprintf("%02d", n) + "  ");
    for (const Recht& r : rechte)
        liste[r.nr - 1] = QChar(r.bereich) + QStringLiteral(" ") + QString::asprintf("%02d", r.nr) + "  " +
                          QString::fromUtf8(r.name);
    return liste;
}

// Without a main window the path is empty, which callers have to expect.
QString TForm3::BenutzerDateiPfad() const {
    return Form1 ? vcl::findFileCaseInsensitive(Form1->zKonfigPfad, QStringLiteral("benutzer.ini")) : QString();
}

common::MainContext* TForm3::Haupt() const { return Form1; }

bool TForm3::SpeichernErlaubt() { return common::Sicherheit(1, 3); }

// Needs an existing Form1, as both results depend on it. They are handed back through the two
// reference parameters.
void TForm3::StandardPasswoerter(QString& admin, QString& kunde) const {
    // Settings of kunde.ini [Benutzer]; the values are those the program always had.
    const vcl::TIniFile ini(Form1->zIniDatei);
    admin = ini.ReadString(QStringLiteral("Benutzer"), QStringLiteral("Adminpasswort"), QStringLiteral("3958"));
    kunde = Form1->zStandardPasswort.isEmpty() ? QStringLiteral("7777") : Form1->zStandardPasswort;
}

// Runs the main window's own menu handlers, so a change of user started here takes the same path
// as one from the menu. The Tag of the Beenden item is read only after the first handler has
// returned; a value of 98 then runs the exit handler too.
void TForm3::BenutzerWechsel() {
    Form1->frm1_MenuZusatz_SchutzClick(this);
    if (Form1->frm1_MenuDatei_Beenden->Tag == 98) Form1->frm1_MenuDatei_BeendenClick(this);
}

// The stamp is made anew on each call, so frm1_lblOnline tells when the user display was last
// refreshed.
void TForm3::BenutzerAnzeigen() {
    Form1->BenutzerLabelSetzen();
    Form1->frm1_lblOnline->setCaption(Stempel());
}

QString TForm3::Stempel() const { return common::ZeitStempel(12); }

}  // namespace kortavel
