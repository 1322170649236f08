// Writing an export file block by block: blocks of lines are made on threads of
// their own and written in order by the calling thread, so a large export never
// holds the whole file in memory and its making overlaps its writing.

#include "common/ausgabe_intern.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/signalende.h"
#include "platform/textfile.h"

namespace common::ausgabe {

namespace {

// Lines per block: a block stays a few MB, so that the kernel copies it out of the
// cache (from large buffers the write calls took several times as long).
constexpr qsizetype kBlockZeilen = 1024;

// Blocks in a ring of buffers: the makers take the next block number, wait until its
// buffer has been written, fill it; the writer takes the blocks in order as they are
// made. Each buffer keeps its memory from block to block (fresh pages cost more than
// the copying). Nothing waits at a round's end: a slow block holds up only the
// writer, never the other makers.
class Fliessband {
public:
    Fliessband(qsizetype anzahl, int macher, const Block& block)
        : anzahl_(anzahl),
          bloecke_((anzahl + kBlockZeilen - 1) / kBlockZeilen),
          ring_(size_t(2 * macher)),
          block_(block) {
        for (int i = 0; i < macher; ++i) faeden_.emplace_back([this] { machen(); });
    }
    ~Fliessband() {
        {
            std::lock_guard<std::mutex> sperre(m_);
            abbruch_ = true;
        }
        frei_.notify_all();
        for (std::thread& t : faeden_) t.join();
    }

    // Hands each block in order to `schreiben` until it says false; then the makers stop.
    // A maker's exception comes out here.
    bool schreiben(const std::function<bool(const QByteArray&)>& schreiben) {
        for (qsizetype nr = 0; nr < bloecke_; ++nr) {
            Platz& p = ring_[size_t(nr % qsizetype(ring_.size()))];
            std::unique_lock<std::mutex> sperre(m_);
            fertig_.wait(sperre, [&] { return p.fertigNr == nr || fehler_; });
            if (fehler_) std::rethrow_exception(fehler_);
            sperre.unlock();
            const bool ok = schreiben(p.inhalt);
            sperre.lock();
            p.geschrieben = nr;
            if (!ok) abbruch_ = true;
            sperre.unlock();
            frei_.notify_all();
            if (!ok) return false;
        }
        return true;
    }

private:
    struct Platz {
        QByteArray inhalt;
        qsizetype fertigNr = -1;      // the block the buffer holds, once made
        qsizetype geschrieben = -1;  // the last block written out of it
    };

    void machen() {
        while (true) {
            std::unique_lock<std::mutex> sperre(m_);
            const qsizetype nr = naechster_++;
            if (nr >= bloecke_ || abbruch_) return;
            Platz& p = ring_[size_t(nr % qsizetype(ring_.size()))];
            const qsizetype vorher = nr - qsizetype(ring_.size());
            frei_.wait(sperre, [&] { return abbruch_ || vorher < 0 || p.geschrieben == vorher; });
            if (abbruch_) return;
            sperre.unlock();
            try {
                p.inhalt.resize(0);
                const qsizetype von = nr * kBlockZeilen;
                block_(von, std::min(anzahl_, von + kBlockZeilen), p.inhalt);
            } catch (...) {
                sperre.lock();
                if (!fehler_) fehler_ = std::current_exception();
                abbruch_ = true;
                sperre.unlock();
                fertig_.notify_all();
                frei_.notify_all();
                return;
            }
            sperre.lock();
            p.fertigNr = nr;
            sperre.unlock();
            fertig_.notify_all();
        }
    }

    const qsizetype anzahl_, bloecke_;
    std::vector<Platz> ring_;
    const Block& block_;
    std::mutex m_;
    std::condition_variable frei_, fertig_;
    qsizetype naechster_ = 0;
    bool abbruch_ = false;
    std::exception_ptr fehler_;
    std::vector<std::thread> faeden_;
};

}  // namespace

bool BloeckeSchreiben(const QString& pfad, const QByteArray& kopf, qsizetype anzahl, const Block& block,
                      const QByteArray& fuss, QString* fehler) {
    // Written beside the old file and renamed into place: a failed export keeps the
    // file of the last one, and so does one the program's end stops.
    bool endet = false;
    const bool ok = vcl::ReplaceFileAtomic(
        pfad,
        [&](QIODevice& f) {
            qint64 geschrieben = 0;
            auto schreiben = [&](const QByteArray& b) {
                if (vcl::SignalEnde()) {
                    endet = true;
                    return false;
                }
                if (b.isEmpty()) return true;
                if (f.write(b) != b.size()) return false;
                vcl::StartWriteback(f, geschrieben, b.size());
                geschrieben += b.size();
                return true;
            };
            if (!schreiben(kopf)) return false;
            if (anzahl > 20 * kBlockZeilen) {
                // the calling thread writes, the others make blocks
                Fliessband band(anzahl, std::clamp(int(std::thread::hardware_concurrency()) - 1, 2, 8), block);
                if (!band.schreiben(schreiben)) return false;
            } else {
                QByteArray teil;
                for (qsizetype von = 0; von < anzahl; von += kBlockZeilen) {
                    teil.resize(0);
                    block(von, std::min(anzahl, von + kBlockZeilen), teil);
                    if (!schreiben(teil)) return false;
                }
            }
            return schreiben(fuss);
        },
        fehler);
    if (endet && fehler) *fehler = QStringLiteral("Nicht geschrieben, das Programm wird beendet.");
    return ok;
}

}  // namespace common::ausgabe
