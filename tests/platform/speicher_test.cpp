#include "platform/speicher.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <vector>

namespace {

long SeitenFehler() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// What a large list does: 8 MB blocks taken on this thread and written page by page.
long BloeckeSchreibenFehler(int bloecke, std::vector<char*>& genommen) {
    const long vorher = SeitenFehler();
    for (int b = 0; b < bloecke; ++b) {
        char* p = static_cast<char*>(std::malloc(8 << 20));
        for (int i = 0; i < (8 << 20); i += 4096) p[i] = 1;
        genommen.push_back(p);
    }
    return SeitenFehler() - vorher;
}

TEST(Speicher, PreparedMemoryIsMappedWhenTheListArrives) {
    vcl::SpeicherFuerListenHalten();
    constexpr int kBloecke = 8;  // 64 MB: 16384 pages
    vcl::SpeicherVorbereiten(std::size_t(kBloecke) << 23);
    vcl::SpeicherVorbereitet();

    std::vector<char*> genommen;
    const long vorbereitet = BloeckeSchreibenFehler(kBloecke, genommen);
    // the same again while the first blocks are still in use: memory new to the process
    const long neu = BloeckeSchreibenFehler(kBloecke, genommen);
    for (char* p : genommen) std::free(p);

    EXPECT_GT(neu, 12000);
    EXPECT_LT(vorbereitet, 1000) << "the prepared pages were mapped again on the list's first write";
}

}  // namespace
