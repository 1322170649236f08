#pragma once
// Which character of the value as loaded each character of an input stands for.
// Characters shown alike (the replacement mark of each stored sequence without a
// character, '\' from two sequences) cannot be told apart by what they show: the
// input follows each change as it happens, so the characters a change put in are
// typed and every other one keeps where it came from, at any number of places.

#include <QList>
#include <QString>

class QLineEdit;

namespace pelsamo {

inline constexpr int kGetippt = -1;    // put in by the user
inline constexpr int kUnbekannt = -2;  // a change that could stand at more than one place

struct ZeichenSpur {
    QString text;
    // per UTF-16 unit of `text`: the index of the unit in the value as loaded, or kGetippt, kUnbekannt
    QList<int> herkunft;

    // The value as loaded: every unit stands for itself.
    static ZeichenSpur Geladen(const QString& text);
    // A text given as a whole: every unit typed.
    static ZeichenSpur Getippt(const QString& text);
    // A text whose origin is not known.
    static ZeichenSpur Unbekannt(const QString& text);

    // Follows one change of the text to `neu`. `ende`: where the part the change put in
    // ends in `neu` (the cursor after a key, a paste, Delete or Backspace); -1 when not
    // known. A change that fits no one place marks every unit kUnbekannt.
    void Folgen(const QString& neu, qsizetype ende);
    // Every unit's origin is known (loaded or typed).
    bool Bekannt() const;
};

// An input's trail through its changes. A change back to a text it held a few changes
// before (undo, redo, or the same text made again) takes that text's trail again, so
// characters brought back stand for what they stood for, not for typed ones.
class SpurFolger {
public:
    const ZeichenSpur& Spur() const { return spur_; }
    // The trail of a text set from elsewhere; forgets the earlier ones.
    void Setzen(const ZeichenSpur& spur);
    void Folgen(const QString& neu, qsizetype ende);

private:
    ZeichenSpur spur_;
    QList<ZeichenSpur> frueher_;  // the latest first, a few megabytes at most
};

// The trail the line edit keeps of its text, following its every change; made at the first call.
// Set it after setting the text from elsewhere.
SpurFolger& ZeilenSpur(QLineEdit* zeile);

}  // namespace pelsamo
