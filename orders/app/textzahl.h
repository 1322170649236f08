#pragma once
// A number typed or shown as text, as the order program's lists read it.

#include <QString>

namespace kortavel {

// The whole number in `text` (blanks around it allowed); 0 when there is none.
inline int ZahlOderNull(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace kortavel
