/*
 * Replaces single byte values in raw buffers, either by jumping from match to match with memchr or
 * by mapping blocks through SSE2 masks. The tail under 16 bytes, or everything without SSE2, goes
 * through Abbilden166.
 */
#include "platform/bytekopie.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

void Ersetzen(char* text, std::size_t n, char alt, char ersatz) {
    char* const ende = text + n;
    for (char* p = text; p < ende; ++p) {
        p = static_cast<char*>(std::memchr(p, alt, std::size_t(ende - p)));
        if (!p) return;
        *p = ersatz;
    }
}

void Kopieren166(const char* quelle, std::size_t n, char* ziel) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i b166 = _mm_set1_epi8(char(166)), strich = _mm_set1_epi8('|'), rueck = _mm_set1_epi8('\\');
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quelle + i));
        // Both masks are taken from the bytes as loaded, so no byte is mapped twice: '|' becomes
        // 166 and does not go on to become a backslash.
        const __m128i ist166 = _mm_cmpeq_epi8(v, b166), istStrich = _mm_cmpeq_epi8(v, strich);
        if (_mm_movemask_epi8(_mm_or_si128(ist166, istStrich)))
            v = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(ist166, istStrich), v),
                             _mm_or_si128(_mm_and_si128(ist166, rueck), _mm_and_si128(istStrich, b166)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + i), v);
    }
#endif
    for (; i < n; ++i) ziel[i] = Abbilden166(quelle[i]);
}

}  // namespace vcl
