#pragma once
// Loops over many rows that only read (searching, deciding the status view,
// building sort keys) split across the machine's cores.

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace vcl {

// How many consecutive ranges ParallelBereiche cuts `anzahl` items into: one per
// core (`jeKern` per core) but at most `hoechstens`, each at least `mindestens`
// items, never fewer than one. Several ranges per core even out a pass whose
// threads start late or whose rows cost unevenly: a thread done early takes more.
int ParallelTeile(int anzahl, int mindestens = 8192, int hoechstens = 0, int jeKern = 1);

// Calls teil(von, bis, nr) for the ranges [von, bis) that together cover
// 0 .. anzahl-1, numbered nr = 0 .. ParallelTeile(anzahl, ...)-1 in order, on the
// threads of the passes' pool and the caller's, any range on any of them.
// Returns when all are done; an exception thrown in a range is thrown again here.
void ParallelBereiche(int anzahl, const std::function<void(int von, int bis, int nr)>& teil, int mindestens = 8192,
                      int hoechstens = 0, int jeKern = 1);

// Called once at start: the raster engine's large fills (a repaint of a
// window) are not cut up across threads, which costs more than it gains.
void FlaechenAmStueckFuellen();

// Sorts `v` by `kleiner` on the machine's cores: each range sorted on its own,
// then neighbouring ranges merged, pairs side by side. `kleiner` must be a total
// order (break ties, e.g. by the row number), which makes the result the one
// std::sort gives.
template <class T, class Kleiner>
void ParallelSortieren(std::vector<T>& v, Kleiner kleiner, int mindestens = 8192) {
    const int n = int(v.size());
    if (n < 2) return;
    // a list in order already (a table read in its key's order) stays as it is
    std::atomic<bool> ungeordnet{false};
    ParallelBereiche(
        n - 1,
        [&](int von, int bis, int) {
            for (int i = von; i < bis && !ungeordnet.load(std::memory_order_relaxed); ++i)
                if (kleiner(v[size_t(i) + 1], v[size_t(i)])) ungeordnet.store(true, std::memory_order_relaxed);
        },
        mindestens);
    if (!ungeordnet.load()) return;
    std::vector<std::pair<int, int>> laeufe(size_t(ParallelTeile(n, mindestens)));
    ParallelBereiche(
        n,
        [&](int von, int bis, int nr) {
            std::sort(v.begin() + von, v.begin() + bis, kleiner);
            laeufe[size_t(nr)] = {von, bis};
        },
        mindestens);
    if (laeufe.size() < 2) return;
    std::vector<T> puffer(v.size());
    std::vector<T>*quelle = &v, *ziel = &puffer;
    while (laeufe.size() > 1) {
        std::vector<std::pair<int, int>> neue((laeufe.size() + 1) / 2);
        ParallelBereiche(
            int(neue.size()),
            [&](int von, int bis, int) {
                for (int i = von; i < bis; ++i) {
                    const std::pair<int, int> a = laeufe[size_t(2 * i)];
                    const auto q = quelle->begin();
                    if (size_t(2 * i + 1) < laeufe.size()) {
                        const std::pair<int, int> b = laeufe[size_t(2 * i + 1)];
                        std::merge(q + a.first, q + a.second, q + b.first, q + b.second, ziel->begin() + a.first,
                                   kleiner);
                        neue[size_t(i)] = {a.first, b.second};
                    } else {
                        std::copy(q + a.first, q + a.second, ziel->begin() + a.first);
                        neue[size_t(i)] = a;
                    }
                }
            },
            1);
        laeufe.swap(neue);
        std::swap(quelle, ziel);
    }
    if (quelle != &v) v.swap(*quelle);
}

}  // namespace vcl
