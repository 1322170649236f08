#pragma once
// The several-line input of a value: the value's line breaks stay as stored
// (CR LF, CR or LF, mixed too) and nothing at its ends is trimmed. A new line
// typed takes the form the value already uses (CR where it has none); text
// pasted or dropped in keeps its own breaks.
//
// A line longer than kZeilenStueck characters is shown in rows of that length
// that join without a break: the text layout lays out and paints a whole line
// at every change, so a stored megabyte on one line would keep the window busy
// for minutes. Keys act on the value, not on the rows: Backspace or Delete at
// the end of a row takes the character beyond it, the arrows step over it, a
// copy holds the value's own characters.

#include "editor/dialogs/zeichenspur.h"
#include "platform/components_richedit.h"

class QMimeData;

namespace pelsamo {

inline constexpr int kZeilenStueck = 1000;

class WertText : public vcl::TRichEdit {
public:
    explicit WertText(QWidget* parent = nullptr);

    // The value into the lines. False when the lines cannot give it back exactly
    // (a paragraph or frame mark of the text layout inside it).
    bool setWert(const QString& wert);
    // The value the lines hold now.
    QString Wert() const;
    // The part of the value selected now.
    QString Auswahl() const;
    // Which character of the value as loaded each of the value stands for, following
    // every change; set it after setWert.
    SpurFolger& Spur() { return spur_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The value's characters between two cursor positions of the document.
    QString Abschnitt(int von, int bis) const;
    // The break a new line takes: the value's own form, CR where it has none.
    QString Form() const;
    // Inserts `text` at the cursor, each of its line breaks as it is written there.
    void Einfuegen(const QString& text);
    // Steps the cursor over the joins of rows the key in `e` would stop at; true
    // when the key was done here.
    bool UeberStossGehen(QKeyEvent* e);
    QString form_;  // the break of the value as opened; empty where it had none
    SpurFolger spur_;
    bool neuerSchritt_ = false;  // the document added a step of its undo since the last change
};

// The length of the line break at `i` of `text` (CR LF 2, CR or LF 1), 0 where none starts.
int UmbruchLaenge(QStringView text, qsizetype i);

}  // namespace pelsamo
