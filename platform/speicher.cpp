#include "platform/speicher.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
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

// The system's page size.
std::uintptr_t Seite() {
#if defined(__unix__)
    static const std::uintptr_t seite = std::uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : kSeite);
    return seite;
#else
    return kSeite;
#endif
}

// Gives the system advice `rat` on the whole units of `einheit` inside [p, p + n).
void Raten(const void* p, std::size_t n, std::uintptr_t einheit, int rat) {
#if defined(__linux__)
    std::uintptr_t von = 0, bis = 0;
    if (Innen(static_cast<const char*>(p), n, einheit, von, bis)) madvise(reinterpret_cast<void*>(von), bis - von, rat);
#else
    (void)p;
    (void)n;
    (void)einheit;
    (void)rat;
#endif
}

// Asks for huge pages where [p, p + n) covers them whole (a hint: the system
// may decline). Each page's first write is paid for once, on a virtual machine
// twice (by the guest and by its host): a huge page costs one instead of 512.
void GrosseSeitenErbitten(char* p, std::size_t n) {
#if defined(__linux__)
    Raten(p, n, kGrosseSeite, MADV_HUGEPAGE);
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
    Raten(p, n, Seite(), MADV_POPULATE_WRITE);
#endif
    volatile char* z = p;
    for (std::size_t i = 0; i < n; i += kSeite) z[i] = 0;
    z[n - 1] = 0;
}

// Blocks prepared for the next large list, each handed out once it is mapped.
struct VorbereiteterBlock {
    QByteArray block;
    std::shared_future<void> bereit;
};

struct ListenVorrat {
    std::mutex sperre;
    std::deque<VorbereiteterBlock> bloecke;
    std::shared_future<void> arbeit;  // declared last: waited for before the blocks go
};

ListenVorrat& Vorrat() {
    static ListenVorrat vorrat;
    return vorrat;
}

// The part [von, von + n) of `block` as an array of its own that shares the
// block's memory: the block lives as long as one of its parts.
QByteArray Teil(QByteArray& block, qsizetype von, qsizetype n) {
    QByteArray::DataPointer d = block.data_ptr();
    d.ptr += von;
    d.size = n;
    return QByteArray(std::move(d));
}

// A quarter of the machine's memory: more is not prepared for one list.
std::size_t HoechstensVorbereiten() {
#if defined(__unix__)
    const long seiten = sysconf(_SC_PHYS_PAGES), groesse = sysconf(_SC_PAGESIZE);
    if (seiten > 0 && groesse > 0) return std::size_t(seiten) * std::size_t(groesse) / 4;
#endif
    return std::size_t(512) << 20;
}

// Whether the window's thread has come to rest since a list was freed. The
// heap's trim holds the heap's lock while it gives back a whole freed list
// (about 15 ms for 300,000 orders): run beside the window's work after a
// reload, every allocation there waited for it.
struct Ruhe {
    std::mutex m;
    std::condition_variable cv;
    bool da = true;
};

Ruhe& Leerlauf() {
    static Ruhe ruhe;
    return ruhe;
}

void RuheMelden() {
    Ruhe& r = Leerlauf();
    {
        std::lock_guard<std::mutex> sperre(r.m);
        r.da = true;
    }
    r.cv.notify_all();
}

// On the window's thread: the next wait of its event loop counts as rest.
// Elsewhere, or without an event loop, it counts as at rest already.
void RuheAbwarten() {
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* schleife = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!schleife || QThread::currentThread() != app->thread()) return;
    {
        std::lock_guard<std::mutex> sperre(Leerlauf().m);
        Leerlauf().da = false;
    }
    QObject::connect(schleife, &QAbstractEventDispatcher::aboutToBlock, schleife, [] { RuheMelden(); },
                     Qt::SingleShotConnection);
}

// Until the window's thread has come to rest, or for the time the window's
// work after a long list's last row takes at most, whichever is shorter: a
// loop that polls for events without waiting never rests.
void RuheErwarten() {
    Ruhe& r = Leerlauf();
    std::unique_lock<std::mutex> sperre(r.m);
    r.cv.wait_for(sperre, std::chrono::milliseconds(100), [&] { return r.da; });
}

// below: the cushion a reload left to be taken
void OffenesPolsterNehmen();

}  // namespace

std::future<void> SeitenVorausBelegen(char* p, std::size_t n) {
    return std::async(std::launch::async, [p, n] {
        GrosseSeitenErbitten(p, n);
        Beschreiben(p, n);
    });
}

std::future<void> RaumVorausAbbilden(std::vector<std::pair<const void*, std::size_t>> bereiche) {
    return std::async(std::launch::async, [bereiche = std::move(bereiche)] {
#if defined(__linux__)
        // the kernel maps what is missing and leaves mapped pages and their bytes alone
        for (const auto& [p, n] : bereiche) Raten(p, n, Seite(), MADV_POPULATE_WRITE);
#else
        (void)bereiche;
#endif
    });
}

void SpeicherVorbereiten(std::size_t bytes) {
    OffenesPolsterNehmen();
    SpeicherVorbereitet();
    bytes = std::min(bytes, HoechstensVorbereiten());
    struct Stueck {
        char* p;
        std::size_t n;
        std::promise<void> fertig;
    };
    std::vector<std::pair<char*, std::size_t>> flaechen;
    auto stuecke = std::make_shared<std::vector<Stueck>>();
    std::vector<VorbereiteterBlock> neu;
    for (std::size_t n = 0; n < bytes; n += kVorbereitungsBlock) {
        // whole list blocks, the last large block only as many as are still wanted
        const std::size_t teile = std::min(kVorbereitungsBlock, bytes - n + kListenBlock - 1) / kListenBlock;
        QByteArray b(qsizetype(teile * kListenBlock), Qt::Uninitialized);
        if (b.isNull()) break;
        char* anfang = b.data();  // before it is shared: data() would copy it then
        flaechen.emplace_back(anfang, teile * kListenBlock);
        for (std::size_t t = 0; t < teile; ++t) {
            stuecke->push_back({anfang + t * kListenBlock, kListenBlock, {}});
            neu.push_back({Teil(b, qsizetype(t * kListenBlock), qsizetype(kListenBlock)),
                           stuecke->back().fertig.get_future().share()});
        }
    }
    if (neu.empty()) return;
    ListenVorrat& vorrat = Vorrat();
    std::lock_guard<std::mutex> sperre(vorrat.sperre);
    // threads of its own rather than the shared pool: the work may still run
    // while the application and its pool are taken down. It holds no
    // reference on the blocks: a block stays in the store until a list takes
    // it, and a list takes it once it is ready.
    vorrat.arbeit = std::async(std::launch::async, [flaechen = std::move(flaechen), stuecke] {
        for (const auto& [p, n] : flaechen) GrosseSeitenErbitten(p, n);
        // the blocks in the order the list takes them
        std::atomic<std::size_t> naechstes{0};
        const std::size_t n = stuecke->size();
        const std::size_t faeden = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, n);
        std::vector<std::thread> helfer;
        for (std::size_t f = 0; f < faeden; ++f)
            helfer.emplace_back([&] {
                for (std::size_t i = naechstes++; i < n; i = naechstes++) {
                    Beschreiben((*stuecke)[i].p, (*stuecke)[i].n);
                    (*stuecke)[i].fertig.set_value();
                }
            });
        for (std::thread& t : helfer) t.join();
    }).share();
    for (VorbereiteterBlock& b : neu) vorrat.bloecke.push_back(std::move(b));
}

bool VorbereitetWartet() {
    ListenVorrat& vorrat = Vorrat();
    std::lock_guard<std::mutex> sperre(vorrat.sperre);
    return !vorrat.bloecke.empty();
}

QByteArray VorbereitetenBlockNehmen() {
    OffenesPolsterNehmen();
    VorbereiteterBlock b;
    {
        ListenVorrat& vorrat = Vorrat();
        std::lock_guard<std::mutex> sperre(vorrat.sperre);
        if (vorrat.bloecke.empty()) return {};
        b = std::move(vorrat.bloecke.front());
        vorrat.bloecke.pop_front();
    }
    // a cushion is mapped once the heap is trimmed: the list that waits for it
    // does not wait for rest too
    if (b.bereit.wait_for(std::chrono::seconds(0)) != std::future_status::ready) RuheMelden();
    b.bereit.wait();
    return std::move(b.block);
}

void VorbereitetenRestFreigeben() {
    auto rest = std::make_shared<std::deque<VorbereiteterBlock>>();
    {
        ListenVorrat& vorrat = Vorrat();
        std::lock_guard<std::mutex> sperre(vorrat.sperre);
        rest->swap(vorrat.bloecke);
    }
    if (rest->empty()) return;
    Nacharbeiten([rest] {
        // blocks kept from a freed list, or prepared at the start, may still be mapped
        for (VorbereiteterBlock& b : *rest) b.bereit.wait();
        // A block shares its allocation with the blocks the list took, which keep
        // it alive: its mapped pages would stay with the program beside the list.
        // Blocks side by side are given back as one range, the page they share included.
        char* von = nullptr;
        std::size_t n = 0;
        for (VorbereiteterBlock& b : *rest) {
            char* p = b.block.data_ptr().data();
            if (von && von + n == p) {
                n += std::size_t(b.block.size());
                continue;
            }
            if (von) SeitenAbgeben(von, n);
            von = p;
            n = std::size_t(b.block.size());
        }
        if (von) SeitenAbgeben(von, n);
        rest->clear();
    });
}

void SeitenAbgeben(char* p, std::size_t n) {
#if defined(__linux__)
    Raten(p, n, Seite(), MADV_DONTNEED);
#else
    (void)p;
    (void)n;
#endif
}

namespace {

// The thread of Nacharbeiten: runs what it is handed, one after another.
class Nacharbeit {
public:
    ~Nacharbeit() {
        RuheMelden();
        {
            std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
        }
        neu_.notify_all();
        if (faden_.joinable()) faden_.join();
    }

    void geben(std::function<void()> arbeit) {
        {
            std::lock_guard<std::mutex> sperre(m_);
            offen_.push_back(std::move(arbeit));
            if (!faden_.joinable()) faden_ = std::thread([this] { laufen(); });
        }
        neu_.notify_one();
    }

    void abwarten() {
        // whoever waits for the work does not wait for rest meanwhile
        RuheMelden();
        std::unique_lock<std::mutex> sperre(m_);
        fertig_.wait(sperre, [&] { return offen_.empty() && !beschaeftigt_; });
    }

private:
    void laufen() {
        std::unique_lock<std::mutex> sperre(m_);
        for (;;) {
            neu_.wait(sperre, [&] { return ende_ || !offen_.empty(); });
            if (offen_.empty()) return;
            std::function<void()> arbeit = std::move(offen_.front());
            offen_.pop_front();
            beschaeftigt_ = true;
            sperre.unlock();
            // what the work held (blocks, threads' results) goes here too
            arbeit();
            arbeit = nullptr;
            sperre.lock();
            beschaeftigt_ = false;
            if (offen_.empty()) fertig_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable neu_, fertig_;
    std::deque<std::function<void()>> offen_;
    bool beschaeftigt_ = false;
    bool ende_ = false;
    std::thread faden_;
};

Nacharbeit& Nacharbeiter() {
    // the store outlives the work, which maps blocks kept in it, and so does
    // the rest the work waits for
    Vorrat();
    Leerlauf();
    static Nacharbeit nacharbeit;
    return nacharbeit;
}

// The free memory of the heaps, or SIZE_MAX where the heap does not tell.
std::size_t FreiImHeap() {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
    return mallinfo2().fordblks;
#else
    return SIZE_MAX;
#endif
}

}  // namespace

namespace {

// Whether the caller runs on the window's thread (or there is no application):
// the cushion is taken from that thread's heap.
bool AufFensterFaden() {
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Takes the cushion for the next list once the list before is freed, from the
// free memory of the heap: most of it that list's blocks, still mapped, until
// the trim that follows.
void PolsterNehmen(std::size_t polster) {
#if defined(__GLIBC__)
    Nacharbeiter().abwarten();
    // Never more than lies free: the rest would come new from the system.
    // Blocks still in the store (not taken by a list since) count towards it.
    std::size_t anzahl = std::min((std::min(polster, kPolsterHoechstens) + kListenBlock - 1) / kListenBlock,
                                  kPolsterHoechstens / kListenBlock);
    {
        ListenVorrat& vorrat = Vorrat();
        std::lock_guard<std::mutex> sperre(vorrat.sperre);
        anzahl -= std::min(anzahl, vorrat.bloecke.size());
    }
    if (anzahl > 0) anzahl = std::min(anzahl, FreiImHeap() / kListenBlock);
    std::vector<char*> gehalten;
    auto fertig = std::make_shared<std::promise<void>>();
    if (anzahl > 0) {
        std::vector<VorbereiteterBlock> bloecke;
        const std::shared_future<void> bereit = fertig->get_future().share();
        for (std::size_t i = 0; i < anzahl; ++i) {
            QByteArray b(qsizetype(kListenBlock), Qt::Uninitialized);
            if (b.isNull()) break;
            gehalten.push_back(b.data());
            bloecke.push_back({std::move(b), bereit});
        }
        ListenVorrat& vorrat = Vorrat();
        std::lock_guard<std::mutex> sperre(vorrat.sperre);
        for (VorbereiteterBlock& b : bloecke) vorrat.bloecke.push_back(std::move(b));
    }
    // the trim waits for the window's rest: the window may still be drawing,
    // or a reload that takes the cushion has its read to do first
    RuheAbwarten();
    Nacharbeiten([gehalten = std::move(gehalten), fertig] {
        RuheErwarten();
        // too little to be worth a walk over the heap
        if (FreiImHeap() >= kListenBlock) malloc_trim(0);
        // the cushion's pages that came from memory given back before are mapped
        // again here, not on the reader's thread
        for (char* p : gehalten) {
            GrosseSeitenErbitten(p, kListenBlock);
            Beschreiben(p, kListenBlock);
        }
        fertig->set_value();
    });
#else
    (void)polster;
#endif
}

// The window's work after a reload of a long list is done this long after its
// last row, but for a paint on a busy machine.
constexpr int kPolsterNachMs = 50;

// The cushion a reload left to be taken once the window has shown the new list.
struct OffenesPolster {
    std::mutex m;
    std::function<void()> nehmen;
};

OffenesPolster& Offen() {
    static OffenesPolster offen;
    return offen;
}

// Takes the cushion left to be taken, on the window's thread: before the next
// list is read, freed or waited for, if the window did not rest before.
void OffenesPolsterNehmen() {
    if (!AufFensterFaden()) return;
    std::function<void()> nehmen;
    {
        std::lock_guard<std::mutex> sperre(Offen().m);
        nehmen.swap(Offen().nehmen);
    }
    if (nehmen) nehmen();
}

}  // namespace

void FreienSpeicherAbgeben(std::size_t polster, std::vector<QByteArray> alteZeilen) {
    OffenesPolsterNehmen();
    // the rows of the list before, each a reference on one of its blocks (a
    // cache miss each): freed while the window shows the new list
    if (!alteZeilen.empty())
        Nacharbeiten([alt = std::make_shared<std::vector<QByteArray>>(std::move(alteZeilen))] {
            alt->clear();
            alt->shrink_to_fit();
        });
    {
        std::lock_guard<std::mutex> sperre(Offen().m);
        Offen().nehmen = [polster] { PolsterNehmen(polster); };
    }
    // the cushion comes from the freed list's memory: taken once the window
    // has shown the new list (a loop that polls for events never rests), or by
    // whatever needs it first
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        OffenesPolsterNehmen();
        return;
    }
    QTimer::singleShot(kPolsterNachMs, app, [] { OffenesPolsterNehmen(); });
}

void Nacharbeiten(std::function<void()> arbeit) { Nacharbeiter().geben(std::move(arbeit)); }

void FreierSpeicherAbgegeben() {
    OffenesPolsterNehmen();
    Nacharbeiter().abwarten();
}

void SpeicherVorbereitet() {
    std::shared_future<void> arbeit;
    {
        ListenVorrat& vorrat = Vorrat();
        std::lock_guard<std::mutex> sperre(vorrat.sperre);
        arbeit = vorrat.arbeit;
    }
    if (arbeit.valid()) arbeit.wait();
}

}  // namespace vcl
