#pragma once
// Timers. A timer's tick runs OnTimer; tests call Fire() instead of waiting.

#include "platform/component.h"

#include <QObject>
#include <QTimer>

namespace vcl {

class TTimer : public QObject {
    Q_OBJECT
public:
    // Starts disabled; Interval 1000 ms.
    explicit TTimer(QObject* owner = nullptr, int interval = 1000);

    int Tag = 0;
    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }

    bool Enabled() const { return enabled_; }
    // Enabling (re)starts the interval; disabling stops it.
    void setEnabled(bool on);
    int Interval() const { return interval_; }
    // Restarts a running timer with the new interval.
    void setInterval(int ms);

    Handler OnTimer;
    // Runs OnTimer once, as a tick would (whether enabled or not).
    void Fire();

private:
    QTimer timer_;
    bool enabled_ = false;
    int interval_;
};

}  // namespace vcl
