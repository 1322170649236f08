#pragma once
// Copying bytes with one byte value written as another, in one pass.

#include <cstddef>

namespace vcl {

// Copies n bytes from `quelle` to `ziel`, writing `ersatz` wherever `alt`
// stands; returns the end of the copy. One vectorised pass instead of a copy
// and a search per field: the list loads run it over every field of every row.
char* KopierenErsetzt(char* ziel, const char* quelle, std::size_t n, char alt, char ersatz);

}  // namespace vcl
