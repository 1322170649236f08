#pragma once
// Rules of the sites page that need no component.

#include <QString>

namespace kortavel::standorte {

// The right that guards storing and deleting a site.
inline constexpr int kRecht = 6;
// The right that guards editing table standorte in the database editor.
inline constexpr int kRechtEditor = 62;

// The colour name a site record's field 3 stands for: a name whose first two
// characters are not "cl" counts as "clBlack".
QString FarbName(const QString& feld3);

}  // namespace kortavel::standorte
