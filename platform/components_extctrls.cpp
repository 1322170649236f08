/*
 * Runs OnTimer through Fire() on each timeout of an inner QTimer, which is kept running only while
 * the timer is enabled and its interval is above 0.
 */
#include "platform/components_extctrls.h"

namespace vcl {

TTimer::TTimer(QObject* owner, int interval) : QObject(owner), interval_(interval) {
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
}

void TTimer::setEnabled(bool on) {
    enabled_ = on;
    // an interval of 0 never ticks, as with the familiar timer
    if (on && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

// Negative values count as 0, which stops the ticks but leaves Enabled() as it was.
void TTimer::setInterval(int ms) {
    interval_ = qMax(0, ms);
    timer_.setInterval(interval_);
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TTimer::Fire() {
    if (OnTimer) OnTimer(this);
}

}  // namespace vcl
