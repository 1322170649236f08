#pragma once
// Blocks of bytes handed from one thread of a pipeline to the next (rows read,
// made into a file's bytes, written), in order. The queue holds a few blocks at
// most: the side that hands on waits while it is full, so memory stays the same
// whatever each side's speed. Emptied buffers go back to be filled again (fresh
// pages cost more than the bytes copied into them).

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace vcl {

class Blockschlange {
public:
    explicit Blockschlange(int plaetze) : plaetze_(size_t(plaetze < 1 ? 1 : plaetze)) {}
    Blockschlange(const Blockschlange&) = delete;
    Blockschlange& operator=(const Blockschlange&) = delete;

    // A buffer to fill: one handed back (empty, its memory kept), else a new one.
    QByteArray leer();
    // Hands `block` on; waits while the queue is full. False once it is stopped.
    bool rein(QByteArray&& block);
    // Takes the next block; waits for one. False at the end (after ende(), every
    // block taken) and once it is stopped.
    bool raus(QByteArray& block);
    // Gives an emptied buffer back for leer().
    void zurueck(QByteArray&& puffer);
    // No more blocks come.
    void ende();
    // Both sides give up at once: rein() and raus() return false.
    void stoppen();
    bool gestoppt() const;

private:
    const size_t plaetze_;
    mutable std::mutex m_;
    std::condition_variable geaendert_;
    std::deque<QByteArray> bloecke_;
    std::vector<QByteArray> frei_;
    bool ende_ = false, gestoppt_ = false;
};

}  // namespace vcl
