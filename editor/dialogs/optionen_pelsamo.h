#pragma once
// The editor's option list Optionen_Pelsamo.dat: its input types and the
// options that set a member of the main window. The list file itself is read
// and written by the shared core (common/optionsliste.h).

#include "common/optionsliste.h"

#include <QString>

namespace pelsamo {

class TForm1;

inline const QString kOptionenDateiPelsamo = QStringLiteral("Optionen_Pelsamo.dat");

// Input types 1 to 7 of the editor: 1 text, 2 check box, 3 none, 4 program,
// 5 folder, 6 numbers of a range, 7 free combo text.
const common::OptionsTypen& OptionsTypenPelsamo();

// The member's value as the list shows it (flags "-1"/"0"); empty for a number without member.
QString OptionWertPelsamo(const TForm1& form, int nummer);
// Sets the member of `nummer` from a stored value; false when the number has no member.
bool OptionAnwendenPelsamo(TForm1& form, int nummer, const QString& wert);
// Folder options take effect only after a restart.
inline bool OptionNeustartPelsamo(int nummer) { return nummer >= 60 && nummer <= 69; }

struct OptionsErgebnisPelsamo {
    bool angenommen = false;  // the value fits the input type
    bool neustart = false;
    QString fehler;           // the file could not be written (the member is set all the same)
};
// Stores option `nummer` into the list file `datei` and applies it to its member.
OptionsErgebnisPelsamo OptionSpeichernPelsamo(common::OptionsListe& liste, const QString& datei, TForm1& form,
                                              int nummer, const QString& eingabe);

}  // namespace pelsamo
