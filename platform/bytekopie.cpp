#include "platform/bytekopie.h"

namespace vcl {

char* KopierenErsetzt(char* __restrict ziel, const char* __restrict quelle, std::size_t n, char alt, char ersatz) {
    for (std::size_t i = 0; i < n; ++i) {
        const char c = quelle[i];
        ziel[i] = c == alt ? ersatz : c;
    }
    return ziel + n;
}

}  // namespace vcl
