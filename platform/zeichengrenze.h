#pragma once
// The length limit of a one-line input, counted as a database column counts:
// in characters, a character beyond the 16-bit plane (an emoji) being one. Qt's
// own limit counts UTF-16 units and drops what goes beyond it without a word;
// here a key, input-method text or drop that would make the text longer than the
// limit is refused and told, a paste keeps what fits (as typing its characters
// one by one would) and tells the rest, and a value given to the input (setText)
// is held whole.

#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace vcl {

// Characters of `text` as the server counts them.
qsizetype ZeichenZahl(QStringView text);

// Whether `neu` put into `zeile` in place of its selection keeps it within
// `grenze` characters (always true for a limit of 0 or less).
bool PasstInGrenze(const QLineEdit& zeile, QStringView neu, int grenze);

// The longest start of `text` within `zeichen` characters as the server counts them that
// ends between two characters as the user sees them: never half an emoji, never a letter
// without its accent or a family emoji cut after one of its people.
QString ErsteZeichen(const QString& text, qsizetype zeichen);

// Tells that input into `eingabe` was refused at its limit of `grenze` characters
// (`feld` names the field, "" for none): a notice, which never takes the keyboard.
// Keys typed on in one go (less than two seconds apart) are refused with it, each
// new attempt is told again.
void LaengeVerweigertMelden(QWidget* eingabe, int grenze, const QString& feld = QString());

// Holds `eingabe` (a line edit, or an edit combo box with its line edit) to `grenze`
// characters; 0 removes the limit. `feld` names the field in the refusal ("" for none).
void ZeichenGrenzeSetzen(QWidget* eingabe, int grenze, const QString& feld = QString());
int ZeichenGrenze(const QWidget* eingabe);

}  // namespace vcl
