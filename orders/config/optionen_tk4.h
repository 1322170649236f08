#pragma once
// The order program's option list Optionen_TK4.dat: its input types and the
// meaning of each option number as a member of the main window. The members,
// not the file, hold the values; the main window stores them in kunde.ini when
// it closes.

#include <QString>
#include <vector>

#include "common/optionsliste.h"

namespace kortavel {

class TForm1;

// Form in which an option number reaches its member.
enum class OptionsForm { Text, Zahl, Schalter, Feld };

struct OptionsZiel {
    int nummer;
    OptionsForm form;
    QString TForm1::*text = nullptr;  // Text, Feld (the pipe record holding the field)
    bool TForm1::*schalter = nullptr;
    int TForm1::*zahl = nullptr;
    int feld = 0;             // Feld: field number in the record
    bool vorgabe = false;     // Schalter: value for a text that is no boolean
    int zahlVorgabe = 0;      // Zahl: value for a text that is no number
};

inline const QString kOptionenDatei = QStringLiteral("Optionen_TK4.dat");

// Input types 1 to 10 of the order program.
const common::OptionsTypen& OptionsTypenTK4();

// The numbers that set a member; every other number lives in the file only.
const std::vector<OptionsZiel>& OptionenTK4();
const OptionsZiel* OptionsZielTK4(int nummer);

// The member's value as the list shows it: texts and record fields as they are,
// numbers in decimal, flags as "-1" or "0"; empty for a number without member.
QString OptionWertTK4(const TForm1& form, int nummer);
// Sets the member of `nummer` from a stored value; false when the number has no member.
bool OptionAnwendenTK4(TForm1& form, int nummer, const QString& wert);
// Options 12 and 13 wrote tabs and line breaks of a mail's text as "%09", "%0D", "%0A"
// for mail programs that could not take them otherwise. Here the mail program and the
// mail server get the text as it is, so the codes would stand in the mail: both stay
// off and cannot be set.
inline bool OptionNichtVerfuegbarTK4(int nummer) { return nummer == 12 || nummer == 13; }
inline const QString kOptionNichtVerfuegbar =
    QStringLiteral("Auf diesem System nicht verfügbar: Tabulatoren und Zeilenumbrüche gehen immer unverändert "
                   "in den E-Mail-Text.");
// Folder options take effect only after a restart.
inline bool OptionNeustartTK4(int nummer) { return nummer >= 60 && nummer <= 69; }

// Loads zKonfigPfad + Optionen_TK4.dat and refills its value fields from the members.
bool OptionenLadenTK4(common::OptionsListe& liste, const TForm1& form, QString* fehler = nullptr);

// Stores option `nummer`: the value is checked against its input type, written
// into the file of the configuration folder as it was before the change, then
// applied to the member. A refused value changes nothing. A file that cannot be
// written is reported in `fehler`; the member is set all the same, since it, not
// the file, is the setting.
struct OptionsErgebnis {
    bool angenommen = false;  // value fits the input type
    bool gespeichert = false; // file written
    bool neustart = false;    // restart needed for the change to act
    QString fehler;
};
OptionsErgebnis OptionSpeichernTK4(common::OptionsListe& liste, TForm1& form, int nummer, const QString& eingabe);

}  // namespace kortavel
