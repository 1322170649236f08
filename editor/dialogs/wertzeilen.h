#pragma once
// The several-line input of a value: the value's line breaks stay as stored
// (CR LF, CR or LF, mixed too) and nothing at its ends is trimmed. A new line
// typed takes the form the value already uses (CR where it has none); text
// pasted or dropped in keeps its own breaks.

#include "platform/components_richedit.h"

class QMimeData;

namespace pelsamo {

class WertText : public vcl::TRichEdit {
public:
    explicit WertText(QWidget* parent = nullptr);

    // The value into the lines. False when the lines cannot give it back exactly
    // (a paragraph or frame mark of the text layout inside it).
    bool setWert(const QString& wert);
    // The value the lines hold now.
    QString Wert() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* quelle) override;

private:
    // Inserts `text` at the cursor, each of its line breaks as it is written there.
    void Einfuegen(const QString& text);
    // Ends the cursor's line with `umbruch` (empty: the value's own form).
    void Umbrechen(QTextCursor& c, const QString& umbruch);
    QString form_;  // the break of the value as opened; CR where it had none
};

// The length of the line break at `i` of `text` (CR LF 2, CR or LF 1), 0 where none starts.
int UmbruchLaenge(QStringView text, qsizetype i);

}  // namespace pelsamo
