#include "platform/sperrwarten.h"

#include <QCoreApplication>
#include <QThread>

namespace vcl {

namespace {

SperrAnzeige& anzeige() {
    static SperrAnzeige a;
    return a;
}

// a lock held by another copy for one short write is not worth a word
constexpr qint64 kMerklichMs = 200;

bool Fensterfaden() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void SperrAnzeigeSetzen(SperrAnzeige a) { anzeige() = std::move(a); }

void SperrWarten::nochmal() {
    if (gezeigt_) return;
    if (!seit_.isValid()) {
        seit_.start();
        return;
    }
    if (seit_.elapsed() < kMerklichMs || !anzeige() || !Fensterfaden()) return;
    gezeigt_ = true;
    anzeige()(datei_, true);
}

SperrWarten::~SperrWarten() {
    if (gezeigt_ && anzeige()) anzeige()(datei_, false);
}

}  // namespace vcl
