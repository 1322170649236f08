#include "platform/speicher.h"

#include <algorithm>
#include <cstdint>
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
#if defined(__linux__)
#include <sys/mman.h>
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
// a huge page of the x86-64 and ARM64 kernels
constexpr std::uintptr_t kGrosseSeite = std::uintptr_t(2) << 20;

// The memory prepared for a list is taken in blocks this large: fewer block
// headers, each of which keeps the huge page around it from being mapped
// (still below the heap's limit for blocks of their own).
constexpr std::size_t kVorbereitungsBlock = 3 * kListenBlock;

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
#define MADV_POPULATE_WRITE 23
#endif

// [von, bis) of the whole units of `einheit` inside [p, p + n).
bool Innen(const char* p, std::size_t n, std::uintptr_t einheit, std::uintptr_t& von, std::uintptr_t& bis) {
    von = (reinterpret_cast<std::uintptr_t>(p) + einheit - 1) & ~(einheit - 1);
    bis = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(einheit - 1);
    return bis > von;
}

// Asks for huge pages where [p, p + n) covers them whole (a hint: the system
// may decline). Each page's first write is paid for once, on a virtual machine
// twice (by the guest and by its host): a huge page costs one instead of 512.
void GrosseSeitenErbitten(char* p, std::size_t n) {
#if defined(__linux__)
    std::uintptr_t von = 0, bis = 0;
    if (Innen(p, n, kGrosseSeite, von, bis)) madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

// Maps the pages of [p, p + n) for writing: the kernel maps the range in one
// call where it can (Linux 5.14 and later), far cheaper than a trap on every
// page, and the writes that follow find small pages' first write still to be
// paid and huge ones' not.
void Beschreiben(char* p, std::size_t n) {
    if (n == 0) return;
#if defined(__linux__)
    static const std::uintptr_t seite = std::uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : kSeite);
    std::uintptr_t von = 0, bis = 0;
    if (Innen(p, n, seite, von, bis)) madvise(reinterpret_cast<void*>(von), bis - von, MADV_POPULATE_WRITE);
#endif
    volatile char* z = p;
    for (std::size_t i = 0; i < n; i += kSeite) z[i] = 0;
    z[n - 1] = 0;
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
    return std::async(std::launch::async, [p, n] {
        GrosseSeitenErbitten(p, n);
        Beschreiben(p, n);
    });
}

void SpeicherVorbereiten(std::size_t bytes) {
    SpeicherVorbereitet();
    bytes = std::min(bytes, HoechstensVorbereiten());
    // taken here: the heap of the calling thread is the one the list will use
    struct Stueck {
        char* p;
        std::size_t n;
    };
    auto bloecke = std::make_shared<std::vector<Stueck>>();
    for (std::size_t n = 0; n < bytes; n += kVorbereitungsBlock) {
        const std::size_t groesse = std::min(kVorbereitungsBlock, bytes - n);
        char* b = static_cast<char*>(std::malloc(groesse));
        if (!b) break;
        bloecke->push_back({b, groesse});
    }
    if (bloecke->empty()) return;
    std::lock_guard<std::mutex> sperre(VorbereitungSperre());
    // threads of its own rather than the shared pool: the work may still run
    // while the application and its pool are taken down
    Vorbereitung() = std::async(std::launch::async, [bloecke] {
        std::vector<Stueck> stuecke;
        for (const Stueck& b : *bloecke) {
            GrosseSeitenErbitten(b.p, b.n);
            for (std::size_t i = 0; i < b.n; i += kListenBlock)
                stuecke.push_back({b.p + i, std::min(kListenBlock, b.n - i)});
        }
        const std::size_t n = stuecke.size();
        const std::size_t faeden = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, n);
        std::vector<std::thread> helfer;
        for (std::size_t f = 0; f < faeden; ++f)
            helfer.emplace_back([&, f] {
                for (std::size_t i = f; i < n; i += faeden) Beschreiben(stuecke[i].p, stuecke[i].n);
            });
        for (std::thread& t : helfer) t.join();
        for (const Stueck& b : *bloecke) std::free(b.p);
    });
}

void SpeicherVorbereitet() {
    std::lock_guard<std::mutex> sperre(VorbereitungSperre());
    if (Vorbereitung().valid()) Vorbereitung().wait();
}

}  // namespace vcl
