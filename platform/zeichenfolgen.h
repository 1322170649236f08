#pragma once
// Where one character as the user sees it ends and the next begins (a letter with
// its accents, a flag, a family emoji joined by ZWJ, an Indic conjunct), by the
// Unicode rules of ICU's break iterator: Qt's own finder cuts flags and emoji
// sequences apart.

#include <QList>
#include <QString>

namespace vcl {

// The positions (UTF-16 offsets) after each such character, rising, the last one
// text.size(); empty for an empty text.
QList<qsizetype> ZeichenGrenzen(const QString& text);

}  // namespace vcl
