#include "platform/services.h"

#include "platform/qt_services.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace vcl {

namespace {
Services* installed = nullptr;
}

Services& services() {
    static QtServices real;
    return installed ? *installed : real;
}

void setServices(Services* s) { installed = s; }

Fensterlauf::Fensterlauf() : ebeneVorher_(ebene_) {
    ++tiefe_;
    ebene_ = QThread::currentThread()->loopLevel();
}

Fensterlauf::~Fensterlauf() {
    --tiefe_;
    ebene_ = ebeneVorher_;
}

bool Fensterlauf::laeuftJetzt() { return aktiv() && QThread::currentThread()->loopLevel() <= ebene_; }

void ProcessMessages() {
    {
        const Fensterlauf lauf;
        services().ProcessMessages();
    }
    // The keys and clicks left queued with the window system came with a wake-up of
    // the event loop, and this pass may have used it up: without a new one they would
    // wait for the next event of any kind (with nothing else happening, for ever).
    if (QAbstractEventDispatcher* schleife = QAbstractEventDispatcher::instance()) schleife->wakeUp();
}

}  // namespace vcl
