#pragma once
// Which character of the value as loaded each character of an input stands for.
// Characters shown alike (the replacement mark of each stored sequence without a
// character, '\' from two sequences) cannot be told apart by what they show: the
// input follows each change as it happens, so the characters a change put in are
// typed and every other one keeps where it came from, at any number of places.

#include <QList>
#include <QString>

#include <functional>

#include "platform/undostaende.h"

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
    // known. `anfang`: where the change begins (the start of the selection it replaced,
    // or of the text it put in or took); -1 when not known. A change that fits no one
    // place marks every unit kUnbekannt.
    void Folgen(const QString& neu, qsizetype ende, qsizetype anfang = -1);
    // Every unit's origin is known (loaded or typed).
    bool Bekannt() const;
};

// An input's trail through its changes. It keeps the trails of the states the input's
// own undo and redo can return to, as the input keeps those states: undo and redo take
// back the trail of the state they restore, never that of another state showing the
// same text. A state it cannot find again (its history ran out) is of unknown origin.
class SpurFolger {
public:
    const ZeichenSpur& Spur() const { return staende_.Jetzt(); }
    // The undo level of the state the trail stands for (-1 where the input tells none).
    int StandStufe() const { return staende_.Stufe(); }
    // Where the input tells the level of its undo history (the number of steps it can
    // undo), a change that does not raise it joins the step before (as the input merged
    // it), and undo and redo find their state by it.
    void StufeAus(std::function<int()> stufe) { stufe_ = std::move(stufe); }
    // The trail of a text set from elsewhere; forgets the earlier ones (as the input does).
    void Setzen(const ZeichenSpur& spur);
    // A change made by keys, a paste or a drop (see ZeichenSpur::Folgen).
    void Folgen(const QString& neu, qsizetype ende, qsizetype anfang = -1);
    // The input's undo, and its redo, brought back the text `neu`.
    void Zurueck(const QString& neu);
    void Vor(const QString& neu);

private:
    int Stufe() const { return stufe_ ? stufe_() : -1; }

    vcl::UndoStaende<ZeichenSpur> staende_;
    std::function<int()> stufe_;
};

// The trail the line edit keeps of its text, following its every change; made at the first call.
// Set it after setting the text from elsewhere.
SpurFolger& ZeilenSpur(QLineEdit* zeile);

}  // namespace pelsamo
