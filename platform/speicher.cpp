#include "platform/speicher.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vcl {

void SpeicherFuerListenHalten() {
#if defined(__GLIBC__)
    // never shrink the heap's top, grow it in large steps, and serve blocks up
    // to 32 MB from the heap (a fixed limit also stops the allocator from
    // moving it, which would change the trim limit with it)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

std::future<void> SeitenVorausBelegen(char* p, std::size_t n) {
    return std::async(std::launch::async, [p, n] {
        constexpr std::size_t kSeite = 4096;
        volatile char* z = p;
        for (std::size_t i = 0; i < n; i += kSeite) z[i] = 0;
    });
}

}  // namespace vcl
