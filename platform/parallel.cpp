#include "platform/parallel.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace vcl {

int ParallelTeile(int anzahl, int mindestens, int hoechstens) {
    int kerne = int(std::max(1u, std::thread::hardware_concurrency()));
    if (hoechstens > 0) kerne = std::min(kerne, hoechstens);
    const int nachMenge = std::max(1, anzahl / std::max(1, mindestens));
    return std::min(kerne, nachMenge);
}

void ParallelBereiche(int anzahl, const std::function<void(int von, int bis, int nr)>& teil, int mindestens,
                      int hoechstens) {
    if (anzahl <= 0) return;
    const int teile = ParallelTeile(anzahl, mindestens, hoechstens);
    const auto grenze = [&](int nr) { return int((long long)anzahl * nr / teile); };
    if (teile == 1) {
        teil(0, anzahl, 0);
        return;
    }
    std::vector<std::exception_ptr> fehler(static_cast<size_t>(teile));
    std::vector<std::thread> faeden;
    faeden.reserve(size_t(teile - 1));
    const auto lauf = [&](int nr) {
        try {
            teil(grenze(nr), grenze(nr + 1), nr);
        } catch (...) {
            fehler[size_t(nr)] = std::current_exception();
        }
    };
    for (int nr = 1; nr < teile; ++nr) faeden.emplace_back(lauf, nr);
    lauf(0);
    for (std::thread& f : faeden) f.join();
    for (const std::exception_ptr& e : fehler)
        if (e) std::rethrow_exception(e);
}

}  // namespace vcl
