#pragma once
// Typing into the filter boxes: the placeholder "<kein Filter>" is replaced by
// what the user types, not extended (a click on it empties the box), and Enter
// applies the term.

#include <QString>

#include <functional>

class QLineEdit;

namespace kortavel {

// The text after an edit: when the text before was the placeholder, only what
// the edit inserted stays (nothing after a deletion); any other edit stands.
QString FilterEingabe(const QString& vorher, const QString& jetzt);

// The text, caret and selection of an edit as the user left them, put back
// after the program rebuilt what lies under it (the items of the box it belongs
// to: a box whose current item goes sets its edit's text anew, caret at the start).
class EingabeStand {
public:
    explicit EingabeStand(QLineEdit* edit);
    void zurueck() const;

private:
    QLineEdit* edit_;
    QString text_;
    int cursor_ = 0, anker_ = -1;
};

// Wires an edit: placeholder replacement on every user edit, `anwenden` on Enter.
void FilterEingabeVerbinden(QLineEdit* edit, std::function<void()> anwenden);

}  // namespace kortavel
