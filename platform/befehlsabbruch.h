#pragma once
// Statements that wait for the server when the program is asked to end on a
// signal. The thread that sent one is blocked in the client library and sees
// no signal, so another thread stops it: the server is asked to end it (KILL
// QUERY over a short connection of its own); where that connection cannot be
// made (a server that does not answer) or the statement still waits, its
// socket is shut down, and the blocked call returns at once with a lost
// connection. Statements sent after the signal (the end's own) get a short
// while before they are stopped the same way.

#include <QString>

#include <atomic>

typedef struct st_mysql MYSQL;

namespace vcl {

class TSQLConnection;

// Marks a statement on `bank` as waiting for the server while it lives; from
// the thread that sends it, around the client library's call.
class WartenderBefehl {
public:
    WartenderBefehl(const TSQLConnection& bank, MYSQL* handle);
    ~WartenderBefehl();
    WartenderBefehl(const WartenderBefehl&) = delete;
    WartenderBefehl& operator=(const WartenderBefehl&) = delete;

    // True when it was stopped this way (its error is the stop, not the server's).
    bool Abgebrochen() const;

private:
    unsigned long long nummer_;
};

// A result read row by row (a stream): each read of a row may wait for the
// server. Registered while it lives; its reads mark themselves without a lock,
// as they run once a row. After the signal, a read that has waited a short
// while is stopped the same way (a read that came before the signal too: a
// stream read at the moment of the signal is seldom stuck).
class WartenderStrom {
public:
    WartenderStrom(const TSQLConnection& bank, MYSQL* handle);
    ~WartenderStrom();
    WartenderStrom(const WartenderStrom&) = delete;
    WartenderStrom& operator=(const WartenderStrom&) = delete;

    // Around each read of the client library, on the thread that reads.
    void Lesen();
    void Gelesen() { seit_.store(0, std::memory_order_relaxed); }

private:
    unsigned long long nummer_;
    std::atomic<long long> seit_{0};  // when the read now waiting began; 0: none waits
};

// One look of the watcher, after the signal that came at `signalMs` (the
// monotonic clock in ms): stops what waits since before the signal, and what
// was sent after it and waits longer than a short while. Not on the thread of a
// waiting statement.
void WartendeBefehleBeenden(long long signalMs);

// The monotonic clock in ms, as WartendeBefehleBeenden reads it.
long long BefehlsUhrMs();

}  // namespace vcl
