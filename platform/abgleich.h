#pragma once
// Which elements two versions of a sequence have in common: a shortest edit
// script between them (Myers), so that a text edited at several places shows
// each place apart. Long texts with few edits cost little; where one pass
// would cost too much, whole lines are matched first and the lines between
// them one by one, and what still costs too much counts as changed.

#include <cstddef>
#include <vector>

namespace vcl {

// An element that ends a line (for the pass over whole lines).
inline constexpr char32_t kAbgleichZeilenende = 0x110000;

// For each element of `neu` the index of the element of `alt` it stays as, or -1
// for one put in. The matched indices rise.
std::vector<std::ptrdiff_t> Abgleich(const std::vector<char32_t>& alt, const std::vector<char32_t>& neu);

}  // namespace vcl
