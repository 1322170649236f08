#pragma once
// The user's stamp in the order text, "<name - dd.mm.yyyy, hh:nn:ss  (Do)>": its
// name is stored as NamenFuerFeld writes it ("&#N;" for a character the text's
// column lacks, "&#38;" for the '&' of a name typed with a form in it) and shown as
// typed. Only the name of a stamp of that shape is read so: any other "&#N;" of the
// order text is what the user typed and is shown as typed.

#include <QList>
#include <QString>

namespace kortavel {

// A part of a text, from `von` up to `bis` (exclusive).
struct TextStelle {
    qsizetype von = 0, bis = 0;
};

// Where the stamps stand in `text` (stored or as shown), from '<' to '>', and their names.
struct StempelStelle {
    TextStelle ganz, name;
};
QList<StempelStelle> StempelVon(const QString& text);
// Where the names of the stamps stand in `text`.
QList<TextStelle> StempelNamen(const QString& text);

// A stored order text with the names of its stamps as typed.
QString StempelGezeigt(const QString& text);

// Each "&#N;" of a stored text that a stamp's name shows as a character (one
// character, two UTF-16 units beyond U+FFFF), in the order of the text.
struct StempelZeichen {
    TextStelle stelle;
    QString zeichen;
};
QList<StempelZeichen> StempelZeichenVon(const QString& gespeichert);

}  // namespace kortavel
