/*
 * One mutex guards both the queue and the pool of spare buffers, and both sides wait on one
 * condition variable. A buffer circles from leer() through rein() and raus() to zurueck(). After
 * ende() the queued blocks can still be taken, while stoppen() discards them.
 */
#include "platform/blockschlange.h"

namespace vcl {

QByteArray Blockschlange::leer() {
    std::lock_guard<std::mutex> sperre(m_);
    if (frei_.empty()) return {};
    QByteArray puffer = std::move(frei_.back());
    frei_.pop_back();
    return puffer;
}

bool Blockschlange::rein(QByteArray&& block) {
    std::unique_lock<std::mutex> sperre(m_);
    geaendert_.wait(sperre, [&] { return gestoppt_ || bloecke_.size() < plaetze_; });
    // The block has not been moved from here, so the caller still holds its bytes.
    if (gestoppt_) return false;
    bloecke_.push_back(std::move(block));
    sperre.unlock();
    // Both sides share the condition variable, so waking just one thread could pick one that still
    // has to wait.
    geaendert_.notify_all();
    return true;
}

bool Blockschlange::raus(QByteArray& block) {
    std::unique_lock<std::mutex> sperre(m_);
    geaendert_.wait(sperre, [&] { return gestoppt_ || ende_ || !bloecke_.empty(); });
    // Without a stop, the queue can be empty here only after ende().
    if (gestoppt_ || bloecke_.empty()) return false;
    block = std::move(bloecke_.front());
    bloecke_.pop_front();
    sperre.unlock();
    geaendert_.notify_all();
    return true;
}

void Blockschlange::zurueck(QByteArray&& puffer) {
    puffer.resize(0);
    std::lock_guard<std::mutex> sperre(m_);
    // as many as can be on their way, and one being filled
    if (frei_.size() <= plaetze_) frei_.push_back(std::move(puffer));
}

void Blockschlange::ende() {
    {
        std::lock_guard<std::mutex> sperre(m_);
        ende_ = true;
    }
    geaendert_.notify_all();
}

void Blockschlange::stoppen() {
    {
        std::lock_guard<std::mutex> sperre(m_);
        gestoppt_ = true;
        bloecke_.clear();
    }
    geaendert_.notify_all();
}

bool Blockschlange::gestoppt() const {
    std::lock_guard<std::mutex> sperre(m_);
    return gestoppt_;
}

}  // namespace vcl
