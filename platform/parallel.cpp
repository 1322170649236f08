#include "platform/parallel.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vcl {

int ParallelTeile(int anzahl, int mindestens, int hoechstens, int jeKern) {
    int kerne = int(std::max(1u, std::thread::hardware_concurrency())) * std::max(1, jeKern);
    if (hoechstens > 0) kerne = std::min(kerne, hoechstens);
    const int nachMenge = std::max(1, anzahl / std::max(1, mindestens));
    return std::min(kerne, nachMenge);
}

namespace {

// The passes' own threads, one per core. Qt's global pool is left to the
// raster engine, which cuts every large fill into pieces for it.
QThreadPool& Durchlaufpool() {
    static QThreadPool pool;
    return pool;
}

// One call's ranges. Whoever runs takes the next range not yet taken; the pool's
// threads hold the state alive, so one that starts late finds nothing left and ends.
struct Lauf {
    Lauf(int anzahl, int teile, const std::function<void(int, int, int)>* teil)
        : anzahl(anzahl), teile(teile), offen(teile), teil(teil), fehler(size_t(teile)) {}

    // Runs ranges until none is left to take.
    void arbeiten() {
        for (int nr = naechster++; nr < teile; nr = naechster++) {
            try {
                (*teil)(grenze(nr), grenze(nr + 1), nr);
            } catch (...) {
                fehler[size_t(nr)] = std::current_exception();
            }
            if (--offen == 0) {
                std::lock_guard<std::mutex> sperre(m);
                fertig.notify_all();
            }
        }
    }
    int grenze(int nr) const { return int((long long)anzahl * nr / teile); }

    const int anzahl, teile;
    std::atomic<int> naechster{0}, offen;
    const std::function<void(int, int, int)>* teil;  // used only while a range is open
    std::vector<std::exception_ptr> fehler;
    std::mutex m;
    std::condition_variable fertig;
};

}  // namespace

void ParallelBereiche(int anzahl, const std::function<void(int von, int bis, int nr)>& teil, int mindestens,
                      int hoechstens, int jeKern) {
    if (anzahl <= 0) return;
    const int teile = ParallelTeile(anzahl, mindestens, hoechstens, jeKern);
    if (teile == 1) {
        teil(0, anzahl, 0);
        return;
    }
    // The pool's threads stay alive between calls: a thread of its own per
    // range and call cost more than a quick pass over a list. The caller takes
    // ranges too, so the call finishes even when the pool is busy.
    auto lauf = std::make_shared<Lauf>(anzahl, teile, &teil);
    QThreadPool* pool = &Durchlaufpool();
    // one worker per core at most: each takes ranges until none is left
    const int helfer = std::min(teile, ParallelTeile(anzahl, mindestens, hoechstens));
    for (int i = 1; i < helfer; ++i) pool->start([lauf] { lauf->arbeiten(); });
    lauf->arbeiten();
    {
        std::unique_lock<std::mutex> sperre(lauf->m);
        lauf->fertig.wait(sperre, [&] { return lauf->offen.load() == 0; });
    }
    for (const std::exception_ptr& e : lauf->fehler)
        if (e) std::rethrow_exception(e);
}

void FlaechenAmStueckFuellen() {
    // Each piece wakes a thread and the painter waits for all of them: on a
    // virtual machine a full repaint of the main window took 8.5-10 ms that way
    // and 5.3 ms with one thread, which takes the pieces one after another.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace vcl
