/*
 * Relays TCP between clients and a MySQL server and cuts a connection at an armed statement. One
 * thread accepts clients and starts a further thread for each, which opens its own connection to
 * the server, splits the client's bytes into packets and asks trifft about each one. The armed
 * text is shared by all connections under mutex_, and the first match clears it, so one arming
 * cuts one connection.
 */
#include "tests/support/kappendes_relais.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace tk::test {

namespace {

bool AllesSenden(int fd, const char* daten, size_t n) {
    while (n > 0) {
        // send may take only part of the data, hence the loop; MSG_NOSIGNAL makes a closed peer an
        // error here instead of a SIGPIPE that ends the test.
        const ssize_t w = ::send(fd, daten, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        daten += w;
        n -= size_t(w);
    }
    return true;
}

}  // namespace

KappendesRelais::KappendesRelais(const QString& host, int port) : zielHost_(host), zielPort_(port) {
    lauscher_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below.
    a.sin_port = 0;
    socklen_t l = sizeof a;
    if (lauscher_ < 0 || ::bind(lauscher_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(lauscher_, 16) != 0 || ::getsockname(lauscher_, reinterpret_cast<sockaddr*>(&a), &l) != 0) {
        if (lauscher_ >= 0) ::close(lauscher_);
        lauscher_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
    annahme_ = std::thread([this] { annehmen(); });
}

KappendesRelais::~KappendesRelais() {
    ende_ = true;
    // Joined before the loop below, because this thread is the one that adds to verbindungen_.
    if (annahme_.joinable()) annahme_.join();
    if (lauscher_ >= 0) ::close(lauscher_);
    for (std::thread& t : verbindungen_) t.join();
}

void KappendesRelais::scharfMachen(const QByteArray& anfang, bool ganz, bool vorher) {
    std::lock_guard<std::mutex> lock(mutex_);
    anfang_ = anfang.toUpper();
    ganz_ = ganz;
    vorher_ = vorher;
}

bool KappendesRelais::trifft(const std::string& nutzlast) {
    // COM_QUERY: 0x03, then the statement
    if (nutzlast.empty() || nutzlast[0] != 3) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (anfang_.isEmpty()) return false;
    // The payload is the command byte plus the statement: with COMMIT armed as a whole, only a
    // payload of 7 bytes can match.
    if (ganz_ && nutzlast.size() != size_t(anfang_.size()) + 1) return false;
    if (QByteArray::fromStdString(nutzlast.substr(1, size_t(anfang_.size()))).toUpper() != anfang_) return false;
    anfang_.clear();
    return true;
}

void KappendesRelais::annehmen() {
    while (!ende_) {
        pollfd p{lauscher_, POLLIN, 0};
        // The wait ends after 50 ms so that the loop sees ende_ even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(lauscher_, nullptr, nullptr);
        if (client < 0) continue;
        if (abweisen_) {
            ::close(client);
            continue;
        }
        verbindungen_.emplace_back([this, client] { weiterleiten(client); });
    }
}

void KappendesRelais::weiterleiten(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(zielPort_));
    ::inet_pton(AF_INET, zielHost_.toLatin1().constData(), &a.sin_addr);
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (server >= 0) ::close(server);
        ::close(client);
        return;
    }
    std::string vorrat;  // bytes from the client not yet seen as a whole packet
    bool kappen = false;
    char puffer[65536];
    while (!ende_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0) continue;
        if (p[0].revents) {
            const ssize_t n = ::recv(client, puffer, sizeof puffer, 0);
            if (n <= 0) break;
            vorrat.append(puffer, size_t(n));
            // whole packets go on, one by one: 3 bytes length, 1 byte sequence, the payload
            bool weg = false;
            while (vorrat.size() >= 4) {
                // The length is little-endian: bytes 2C 01 00 give 44 + 256 = 300, so the whole
                // packet takes 304 bytes of vorrat.
                const size_t laenge = size_t(uchar(vorrat[0])) | size_t(uchar(vorrat[1])) << 8 |
                                      size_t(uchar(vorrat[2])) << 16;
                // The rest of the packet is still to come; its beginning stays in vorrat until a
                // later recv completes it.
                if (vorrat.size() < 4 + laenge) break;
                if (trifft(vorrat.substr(4, laenge))) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (vorher_) {
                        ++gekappt_;
                        weg = true;
                        break;
                    }
                    // The statement still goes to the server; the cut waits for the first bytes
                    // that come back.
                    kappen = true;
                }
                if (!AllesSenden(server, vorrat.data(), 4 + laenge)) {
                    weg = true;
                    break;
                }
                vorrat.erase(0, 4 + laenge);
            }
            if (weg) break;
        }
        if (p[1].revents) {
            const ssize_t n = ::recv(server, puffer, sizeof puffer, 0);
            if (n <= 0) break;
            // the server has answered (the statement ran): the answer goes nowhere
            if (kappen) {
                ++gekappt_;
                break;
            }
            if (!AllesSenden(client, puffer, size_t(n))) break;
        }
    }
    ::close(server);
    ::close(client);
}

}  // namespace tk::test
