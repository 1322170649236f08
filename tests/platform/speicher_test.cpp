#include "platform/speicher.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uintptr_t kZweiMB = std::uintptr_t(2) << 20;

long SeitenFehler() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// What a large list does with its blocks: writes them page by page. The page faults that took.
long SchreibenFehler(const std::vector<char*>& bloecke) {
    const long vorher = SeitenFehler();
    for (char* p : bloecke)
        for (std::size_t i = 0; i < vcl::kListenBlock; i += 4096) p[i] = 1;
    return SeitenFehler() - vorher;
}

// False where the system maps no huge pages at all.
bool GrosseSeitenMoeglich() {
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string zeile;
    return std::getline(f, zeile) && zeile.find("[never]") == std::string::npos;
}

// The address ranges of this process that may be mapped in huge pages.
std::vector<std::pair<std::uintptr_t, std::uintptr_t>> GrosseSeitenBereiche() {
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> bereiche;
    std::ifstream f("/proc/self/smaps");
    std::string zeile;
    std::uintptr_t von = 0, bis = 0;
    while (std::getline(f, zeile)) {
        if (zeile.rfind("THPeligible:", 0) == 0) {
            if (std::stoi(zeile.substr(12)) == 1) bereiche.emplace_back(von, bis);
            continue;
        }
        // a mapping's first line: "<from>-<to> rw-p ..."
        const auto strich = zeile.find('-'), blank = zeile.find(' ');
        if (strich == std::string::npos || blank == std::string::npos || strich > blank) continue;
        std::istringstream a(zeile.substr(0, strich)), b(zeile.substr(strich + 1, blank - strich - 1));
        std::uintptr_t x = 0, y = 0;
        if ((a >> std::hex >> x) && (b >> std::hex >> y)) von = x, bis = y;
    }
    return bereiche;
}

// How many of the whole 2 MB units in [p, p + n) may be mapped in huge pages, of how many.
std::pair<int, int> GrosseSeitenEinheiten(const char* p, std::size_t n) {
    const auto bereiche = GrosseSeitenBereiche();
    int erlaubt = 0, alle = 0;
    const std::uintptr_t anfang = (reinterpret_cast<std::uintptr_t>(p) + kZweiMB - 1) & ~(kZweiMB - 1);
    for (std::uintptr_t e = anfang; e + kZweiMB <= reinterpret_cast<std::uintptr_t>(p) + n; e += kZweiMB) {
        ++alle;
        for (const auto& [von, bis] : bereiche)
            if (von <= e && e + kZweiMB <= bis) {
                ++erlaubt;
                break;
            }
    }
    return {erlaubt, alle};
}

// A block read ahead of a list asks for huge pages: on a virtual machine each
// small page's first write costs tens of microseconds.
TEST(Speicher, BlockMappedAheadAsksForHugePages) {
    if (!GrosseSeitenMoeglich()) GTEST_SKIP() << "the system maps no huge pages";
    vcl::SpeicherFuerListenHalten();
    char* p = static_cast<char*>(std::malloc(vcl::kListenBlock));
    vcl::SeitenVorausBelegen(p, vcl::kListenBlock).wait();
    const auto [erlaubt, alle] = GrosseSeitenEinheiten(p, vcl::kListenBlock);
    std::free(p);
    EXPECT_GE(alle, 3);
    EXPECT_EQ(erlaubt, alle);
}

TEST(Speicher, PreparedMemoryIsMappedWhenTheListArrives) {
    vcl::SpeicherFuerListenHalten();
    constexpr std::size_t kBloecke = 8;  // 64 MB: 16384 pages
    vcl::SpeicherVorbereiten(kBloecke * vcl::kListenBlock - 4096);

    // as a list takes them, each once it is ready
    std::vector<QByteArray> vorbereitet;
    for (QByteArray b = vcl::VorbereitetenBlockNehmen(); !b.isNull(); b = vcl::VorbereitetenBlockNehmen())
        vorbereitet.push_back(b);
    ASSERT_EQ(vorbereitet.size(), kBloecke);
    // the blocks share larger ones: their own pointers, data() would copy them
    std::vector<char*> zeiger;
    for (QByteArray& b : vorbereitet) {
        EXPECT_EQ(b.size(), qsizetype(vcl::kListenBlock));
        zeiger.push_back(b.data_ptr().data());
    }
    vcl::SpeicherVorbereitet();
    const long fehlerVorbereitet = SchreibenFehler(zeiger);
    int erlaubt = 0, alle = 0;
    for (const char* p : zeiger) {
        const auto [e, a] = GrosseSeitenEinheiten(p, vcl::kListenBlock);
        erlaubt += e;
        alle += a;
    }

    // memory new to the process, for comparison
    std::vector<char*> neu;
    for (std::size_t b = 0; b < kBloecke; ++b) neu.push_back(static_cast<char*>(std::malloc(vcl::kListenBlock)));
    const long fehlerNeu = SchreibenFehler(neu);
    for (char* p : neu) std::free(p);

    EXPECT_GT(fehlerNeu, 12000);
    EXPECT_LT(fehlerVorbereitet, 1000) << "the prepared pages were mapped again on the list's first write";
    // the prepared memory asked for huge pages, all but at the ends of its large blocks
    if (GrosseSeitenMoeglich()) {
        EXPECT_GE(erlaubt, alle * 3 / 4) << erlaubt << " of " << alle;
    }
}

// How many of the pages that lie whole inside [p, p + n) are resident.
long ResidenteSeiten(const char* p, std::size_t n) {
    const std::uintptr_t seite = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t von = (reinterpret_cast<std::uintptr_t>(p) + seite - 1) & ~(seite - 1);
    const std::uintptr_t bis = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(seite - 1);
    if (bis <= von) return 0;
    std::vector<unsigned char> da((bis - von) / seite);
    if (mincore(reinterpret_cast<void*>(von), bis - von, da.data()) != 0) return -1;
    long n1 = 0;
    for (unsigned char c : da) n1 += c & 1;
    return n1;
}

// The prepared blocks a list did not take share their allocation with the ones
// it took: their mapped pages go back to the system, the taken block keeps its
// bytes. Bytes on a page only partly inside a range given back stay.
TEST(Speicher, MemoryTheListDidNotTakeGoesBack) {
    vcl::SpeicherFuerListenHalten();
    vcl::SpeicherVorbereiten(3 * vcl::kListenBlock);
    QByteArray genommen = vcl::VorbereitetenBlockNehmen();
    ASSERT_EQ(genommen.size(), qsizetype(vcl::kListenBlock));
    char* p = genommen.data_ptr().data();
    std::memset(p, 'x', vcl::kListenBlock);
    vcl::SpeicherVorbereitet();
    // the other two follow in the same allocation, mapped ahead
    ASSERT_GT(ResidenteSeiten(p + vcl::kListenBlock, 2 * vcl::kListenBlock), 0);
    vcl::VorbereitetenRestFreigeben();
    vcl::FreierSpeicherAbgegeben();
    EXPECT_EQ(ResidenteSeiten(p + vcl::kListenBlock, 2 * vcl::kListenBlock), 0);
    EXPECT_EQ(genommen.count('x'), genommen.size());

    // the unused end of a block, from the middle of a page on
    const std::size_t rest = 3 * 4096;
    vcl::SeitenAbgeben(p + vcl::kListenBlock - rest - 100, rest + 100);
    EXPECT_EQ(ResidenteSeiten(p + vcl::kListenBlock - rest, rest), 0);
    // every byte before the range stays, wherever the block's pages begin
    EXPECT_EQ(genommen.first(vcl::kListenBlock - rest - 100).count('x'), qsizetype(vcl::kListenBlock - rest - 100));
}

// Room mapped ahead while its owner writes into it: the written bytes stay,
// and the room's pages are mapped when the work is done.
TEST(Speicher, RoomMappedAheadKeepsWhatIsWrittenMeanwhile) {
    constexpr std::size_t kGroesse = std::size_t(16) << 20;
    char* p = static_cast<char*>(std::malloc(kGroesse));
    ASSERT_NE(p, nullptr);
    std::future<void> arbeit = vcl::RaumVorausAbbilden({{p, kGroesse / 2}, {p + kGroesse / 2, kGroesse / 2}});
    for (std::size_t i = 0; i < kGroesse; i += 997) p[i] = char('a' + i % 26);
    arbeit.wait();
    bool gleich = true;
    for (std::size_t i = 0; i < kGroesse; i += 997) gleich = gleich && p[i] == char('a' + i % 26);
    EXPECT_TRUE(gleich);
    EXPECT_GT(ResidenteSeiten(p, kGroesse), long(kGroesse / 4096 / 2));
    std::free(p);
}

// The process's resident memory in bytes.
long ResidentBytes() {
    std::ifstream f("/proc/self/statm");
    long gesamt = 0, resident = 0;
    f >> gesamt >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A reload frees the list before: a cushion of the size asked for (at most
// 32 MB) stays mapped for the next list, as blocks of the store, however often
// it is asked for; the rest goes back to the system.
TEST(Speicher, FreedListKeepsACushionMappedAndGivesBackTheRest) {
    vcl::SpeicherFuerListenHalten();
    vcl::VorbereitetenRestFreigeben();
    vcl::FreierSpeicherAbgegeben();
    const auto alteListe = [] {
        std::vector<QByteArray> bloecke;
        for (int i = 0; i < 12; ++i) bloecke.emplace_back(qsizetype(vcl::kListenBlock), 'a');
        return bloecke;
    };
    const auto nehmen = [] {
        std::vector<QByteArray> bloecke;
        for (QByteArray b = vcl::VorbereitetenBlockNehmen(); !b.isNull(); b = vcl::VorbereitetenBlockNehmen())
            bloecke.push_back(b);
        return bloecke;
    };
    struct Fall {
        std::size_t polster, bloecke;
    } faelle[] = {
        {3 * vcl::kListenBlock - 1000, 3},  // a list's last block is partly filled
        {20 * vcl::kListenBlock, vcl::kPolsterHoechstens / vcl::kListenBlock},
        {0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.polster);
        std::vector<QByteArray> liste = alteListe();
        const long mitListe = ResidentBytes();
        liste.clear();
        vcl::FreienSpeicherAbgeben(f.polster);
        vcl::FreienSpeicherAbgeben(f.polster);  // asked again before a list took it: not kept twice
        vcl::FreierSpeicherAbgegeben();
        const long danach = ResidentBytes();
        std::vector<QByteArray> polster = nehmen();
        ASSERT_EQ(polster.size(), f.bloecke);
        std::vector<char*> zeiger;
        for (QByteArray& b : polster) {
            EXPECT_EQ(b.size(), qsizetype(vcl::kListenBlock));
            zeiger.push_back(b.data_ptr().data());
        }
        EXPECT_LT(SchreibenFehler(zeiger), 200) << "the cushion was not mapped";
        // the freed list's memory beyond the cushion went back
        EXPECT_GT(mitListe - danach, long(12 - f.bloecke - 1) * long(vcl::kListenBlock));
    }
}

// Work on list memory handed over at the end of a read runs on a thread of
// its own, in the order handed over, and the wait for freed memory covers it:
// the reader goes on while the first piece of work still waits.
TEST(Speicher, WorkHandedOverRunsLaterInOrderAndIsWaitedFor) {
    std::promise<void> los;
    std::shared_future<void> start = los.get_future().share();
    std::thread::id faden;
    std::vector<int> folge;
    vcl::Nacharbeiten([start, &faden] {
        start.wait();
        faden = std::this_thread::get_id();
    });
    for (int i = 0; i < 3; ++i) vcl::Nacharbeiten([i, &folge] { folge.push_back(i); });
    los.set_value();
    vcl::FreierSpeicherAbgegeben();
    EXPECT_EQ(folge, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(faden, std::this_thread::get_id());
}

}  // namespace
