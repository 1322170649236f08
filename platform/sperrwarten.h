#pragma once
// A write that waits for a file another program holds locked is shown to the user
// (the program says how: a status text, the busy cursor), so that a save standing
// for seconds does not look hung. The wait itself is the writer's.

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace vcl {

// Called on the window thread when a wait for `datei` has lasted a moment (`wartet`
// true) and when it ends (false). Without one the wait is silent.
using SperrAnzeige = std::function<void(const QString& datei, bool wartet)>;
void SperrAnzeigeSetzen(SperrAnzeige anzeige);

// Held around one wait for a lock; `nochmal` at every further try.
class SperrWarten {
public:
    explicit SperrWarten(const QString& datei) : datei_(datei) {}
    ~SperrWarten();
    SperrWarten(const SperrWarten&) = delete;
    SperrWarten& operator=(const SperrWarten&) = delete;
    void nochmal();

private:
    QString datei_;
    QElapsedTimer seit_;
    bool gezeigt_ = false;
};

}  // namespace vcl
