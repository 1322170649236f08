#pragma once
// Writing one byte value as another in place.

#include <cstddef>

namespace vcl {

// Writes `ersatz` wherever `alt` stands in the n bytes at `text`. Meant for a
// rare byte over a whole record: the fields are copied as they are and the
// record searched once, which costs less than checking each byte while copying
// the many short fields of a row.
void Ersetzen(char* text, std::size_t n, char alt, char ersatz);

// Copies the n bytes at `quelle` to `ziel` (which may be `quelle`) with the
// order tables' stored form undone on the way: byte 166 becomes a backslash
// and a '|' byte 166, so a value never splits its record. Sixteen bytes at a
// time; a field holding neither costs what a copy costs.
void Kopieren166(const char* quelle, std::size_t n, char* ziel);
// The same for one byte.
inline char Abbilden166(char b) { return b == char(166) ? '\\' : b == '|' ? char(166) : b; }

}  // namespace vcl
