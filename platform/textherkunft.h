#pragma once
// Where each character of a document came from: loaded with its text, typed, or
// put in by the program itself. A comparison of the text before and after cannot
// always tell (of two equal characters, which one was typed), the changes can: the
// record follows every change of the document as it happens (keys, pastes, undo and
// redo, the program's own insertions), so a character keeps its origin wherever it
// moves and only the characters a change put in count as new. The document's undo
// and redo return to the record of the state they restore, known by its undo level;
// a state no longer kept counts as typed.

#include <QList>
#include <QObject>
#include <QString>

#include "platform/undostaende.h"

class QTextDocument;

namespace vcl {

class TextHerkunft : public QObject {
    Q_OBJECT
public:
    static constexpr int kGetippt = -1;  // put in by the user
    static constexpr int kEigen = -2;    // put in by the program itself

    // The record of `doc`, made (and following it) at the first call; the document owns it.
    static TextHerkunft& Von(QTextDocument* doc);

    // The text as it stands now is the loaded one: each character stands for its own position.
    void Geladen();
    // Per position of the document's plain text (one character per line break): the
    // position in the text as loaded that the character stands for, or kGetippt, kEigen.
    const QList<int>& Liste() const { return staende_.Jetzt().herkunft; }
    // Sets the record of the text as it stands now; false (nothing set) when it does not fit it.
    bool Setzen(const QList<int>& herkunft);
    // After the text was copied from the document `von`: its record comes along.
    // False, and the record kept as followed, when the texts differ.
    bool Uebernehmen(const TextHerkunft& von);

    // What the program puts in while one of these lives is its own.
    class Eigen {
    public:
        explicit Eigen(TextHerkunft& h) : h_(h) { ++h_.eigen_; }
        ~Eigen() { --h_.eigen_; }
        Eigen(const Eigen&) = delete;
        Eigen& operator=(const Eigen&) = delete;

    private:
        TextHerkunft& h_;
    };

private:
    explicit TextHerkunft(QTextDocument* doc);
    // One change of the document, as it tells it.
    void Folgen(int position, int entfernt, int hinzu);

    struct Stand {
        QString text;  // the text as last followed
        QList<int> herkunft;
    };
    // The present text and its record, taken as it stands now.
    void Neu(QList<int> herkunft);

    QTextDocument* doc_;
    UndoStaende<Stand> staende_;
    bool neuerSchritt_ = false;  // the document added a step to its undo history
    int eigen_ = 0;
};

}  // namespace vcl
