#include "platform/speicher.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <unistd.h>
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

namespace {

constexpr std::size_t kSeite = 4096;

void Beschreiben(char* p, std::size_t n) {
    volatile char* z = p;
    for (std::size_t i = 0; i < n; i += kSeite) z[i] = 0;
}

std::mutex& VorbereitungSperre() {
    static std::mutex sperre;
    return sperre;
}

std::future<void>& Vorbereitung() {
    static std::future<void> laufend;
    return laufend;
}

// A quarter of the machine's memory: more is not prepared for one list.
std::size_t HoechstensVorbereiten() {
#if defined(__unix__)
    const long seiten = sysconf(_SC_PHYS_PAGES), groesse = sysconf(_SC_PAGESIZE);
    if (seiten > 0 && groesse > 0) return std::size_t(seiten) * std::size_t(groesse) / 4;
#endif
    return std::size_t(512) << 20;
}

}  // namespace

std::future<void> SeitenVorausBelegen(char* p, std::size_t n) {
    return std::async(std::launch::async, [p, n] { Beschreiben(p, n); });
}

void SpeicherVorbereiten(std::size_t bytes) {
    SpeicherVorbereitet();
    bytes = std::min(bytes, HoechstensVorbereiten());
    // taken here: the heap of the calling thread is the one the list will use
    auto bloecke = std::make_shared<std::vector<char*>>();
    for (std::size_t n = 0; n < bytes; n += kListenBlock) {
        char* b = static_cast<char*>(std::malloc(kListenBlock));
        if (!b) break;
        bloecke->push_back(b);
    }
    if (bloecke->empty()) return;
    std::lock_guard<std::mutex> sperre(VorbereitungSperre());
    // threads of its own rather than the shared pool: the work may still run
    // while the application and its pool are taken down
    Vorbereitung() = std::async(std::launch::async, [bloecke] {
        const std::size_t n = bloecke->size();
        const std::size_t faeden = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, n);
        std::vector<std::thread> helfer;
        for (std::size_t f = 0; f < faeden; ++f)
            helfer.emplace_back([&, f] {
                for (std::size_t i = f; i < n; i += faeden) Beschreiben((*bloecke)[i], kListenBlock);
            });
        for (std::thread& t : helfer) t.join();
        for (char* b : *bloecke) std::free(b);
    });
}

void SpeicherVorbereitet() {
    std::lock_guard<std::mutex> sperre(VorbereitungSperre());
    if (Vorbereitung().valid()) Vorbereitung().wait();
}

}  // namespace vcl
