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

// Wires an edit: placeholder replacement on every user edit, `anwenden` on Enter.
void FilterEingabeVerbinden(QLineEdit* edit, std::function<void()> anwenden);

}  // namespace kortavel
