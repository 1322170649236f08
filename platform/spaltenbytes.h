#pragma once
// A value for a column whose character set is read by the server's own table
// (TFieldCoding::Table: big5, sjis, cp932, ujis, eucjpms, ...), as that set's
// bytes. The server's conversion from UTF-8 is not the reverse of its reading:
// several sequences read as one character (sjis 5C and 815F both as '\', the
// NEC and IBM duplicates of cp932), and sequences it has no character for read
// as U+FFFD. A value sent as text would turn such characters into other bytes.
// So the characters the user left as they were keep their stored bytes, and
// only the changed part is converted, each character into bytes that read
// back as that character.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vcl {

class TSQLConnection;

struct SpaltenBytes {
    QByteArray bytes;  // the value in the column's set
    // characters of the changed part that cannot be written so that they read
    // back as shown, each once; `bytes` is empty then
    QString fremd;
    // a change without a trail stands in a run of characters shown alike whose stored
    // bytes differ: which of them it took cannot be told (`fremd` names the run's
    // characters); `bytes` is empty then
    bool mehrdeutig = false;
    // built after `herkunft`: `fremd` holds typed characters only
    bool nachSpur = false;
};

// `text` in character set `zeichensatz`, the stored value being `gespeichert`
// (null when none is known: every character is converted).
// `herkunft` (per UTF-16 unit of `text`: the unit of the stored value as read that it
// stands for, rising, or negative for a typed one): every character kept keeps its
// stored bytes, at any number of places, and only the typed ones are converted.
// Without it, the unchanged start and end are kept byte for byte, and a character of
// the changed part that stood in the changed part of the stored value in exactly one
// form keeps that form; a change that may stand at several places of a run of
// characters shown alike is refused (`mehrdeutig`).
// A typed character takes the set's one form of it, else the server's, checked to read back.
// nullopt when `c` has no table of the set (the value goes as text).
// `nurEindeutig`: the bytes a text read as, for finding a stored value: a character
// that more than one sequence reads as is not guessed but named in `fremd`.
std::optional<SpaltenBytes> SpaltenBytesBilden(TSQLConnection& c, const QByteArray& zeichensatz,
                                               const QByteArray* gespeichert, const QString& text,
                                               bool nurEindeutig = false, const QList<int>* herkunft = nullptr);

}  // namespace vcl
