#include "platform/bytekopie.h"

#include <cstring>

namespace vcl {

void Ersetzen(char* text, std::size_t n, char alt, char ersatz) {
    char* const ende = text + n;
    for (char* p = text; p < ende; ++p) {
        p = static_cast<char*>(std::memchr(p, alt, std::size_t(ende - p)));
        if (!p) return;
        *p = ersatz;
    }
}

}  // namespace vcl
