#pragma once
// A TCP relay between a client and the test server for tests of lost answers:
// it passes every packet on, and once armed it cuts the connection right after
// the server answered the next statement that starts with a given text (the
// statement ran on the server; the client never hears so), or before that
// statement reaches the server. While it refuses,
// new connections are closed at once, as if the server were out of reach.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tk::test {

class KappendesRelais {
public:
    // Listens on a free port of 127.0.0.1 and passes on to `host`:`port`.
    KappendesRelais(const QString& host, int port);
    ~KappendesRelais();
    KappendesRelais(const KappendesRelais&) = delete;
    KappendesRelais& operator=(const KappendesRelais&) = delete;

    bool bereit() const { return lauscher_ >= 0; }
    int port() const { return port_; }
    // The connection is cut after the answer to the next statement starting with
    // `anfang` (case ignored); with `ganz`, the next statement that is `anfang`.
    // With `vorher` it is cut before that statement reaches the server: it never ran.
    void scharfMachen(const QByteArray& anfang, bool ganz = false, bool vorher = false);
    // New connections are closed at once while on.
    void abweisen(bool an) { abweisen_ = an; }
    // Statements whose answer was cut so far.
    int gekappt() const { return gekappt_; }

private:
    void annehmen();
    void weiterleiten(int client);
    // Whether a whole packet from the client is the armed statement (then disarms).
    bool trifft(const std::string& nutzlast);

    QString zielHost_;
    int zielPort_ = 0;
    int lauscher_ = -1;
    int port_ = 0;
    std::atomic<bool> ende_{false};
    std::atomic<bool> abweisen_{false};
    std::atomic<int> gekappt_{0};
    std::mutex mutex_;
    QByteArray anfang_;  // armed when not empty
    bool ganz_ = false;
    bool vorher_ = false;
    std::thread annahme_;
    std::vector<std::thread> verbindungen_;
};

}  // namespace tk::test
