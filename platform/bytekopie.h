#pragma once
// Writing one byte value as another in place.

#include <cstddef>

namespace vcl {

// Writes `ersatz` wherever `alt` stands in the n bytes at `text`. Meant for a
// rare byte over a whole record: the fields are copied as they are and the
// record searched once, which costs less than checking each byte while copying
// the many short fields of a row.
void Ersetzen(char* text, std::size_t n, char alt, char ersatz);

}  // namespace vcl
