#pragma once
// Writers on threads of their own whose files replace the old ones only together:
// each, its new file whole, waits until every other file is whole too, and none is
// put into place when one of them failed. A writer that fails lets every other go
// at once, so that nobody waits for a file that will never be whole.

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kortavel {

class Gemeinsam {
public:
    explicit Gemeinsam(int schreiber) : offen_(schreiber) {}
    // Once per writer (Ankunft sees to it), with whether its file is whole; true when
    // every file is. Waits for the others only while none of them has failed.
    bool ankommen(bool ganz) {
        std::unique_lock g(m_);
        --offen_;
        if (!ganz) gescheitert_ = true;
        if (offen_ <= 0 || !ganz) da_.notify_all();
        da_.wait(g, [this] { return offen_ <= 0 || gescheitert_; });
        return !gescheitert_;
    }
    // Whether a writer has failed: the others may give up their work.
    bool gescheitert() const { return gescheitert_; }

private:
    std::mutex m_;
    std::condition_variable da_;
    int offen_;
    std::atomic<bool> gescheitert_{false};
};

// A writer's arrival: once, and as failed when the writer leaves without it (an error
// before its file was whole, an exception), so that no other writer waits for it.
class Ankunft {
public:
    explicit Ankunft(Gemeinsam& g) : g_(g) {}
    ~Ankunft() {
        if (!da_) g_.ankommen(false);
    }
    Ankunft(const Ankunft&) = delete;
    Ankunft& operator=(const Ankunft&) = delete;
    bool ankommen(bool ganz) {
        da_ = true;
        return g_.ankommen(ganz);
    }

private:
    Gemeinsam& g_;
    bool da_ = false;
};

}  // namespace kortavel
