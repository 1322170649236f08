#include "platform/befehlsabbruch.h"

#include "platform/db.h"

#include <mysql.h>

#include <QList>

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>
#include <sys/socket.h>

namespace vcl {

namespace {

// A statement sent after the signal waits this long before it is stopped.
constexpr long long kEndeGnadeMs = 1000;
// After the server was asked to end it, this long before its socket is shut down.
constexpr long long kKillGnadeMs = 1000;
// The short connection that asks the server to end a statement.
constexpr int kKillZeitS = 1;

struct WarteEintrag {
    unsigned long long nummer = 0;
    const TSQLConnection* bank = nullptr;
    int socket = -1;
    unsigned long sitzung = 0;
    long long beginnMs = 0;
    long long killMs = 0;  // 0: not asked yet
    bool abgebrochen = false;
    // a stream's reads: when the one waiting now began (0: none waits)
    const std::atomic<long long>* strom = nullptr;
};

struct WarteListe {
    std::mutex sperre;
    QList<WarteEintrag> eintraege;
    unsigned long long naechste = 1;
    // a server that took no connection after the signal is not asked again
    bool serverStumm = false;
};

// never destroyed: the watcher may look while the program ends
WarteListe& warteListe() {
    static WarteListe* l = new WarteListe;
    return *l;
}

WarteEintrag* eintragFinden(WarteListe& l, unsigned long long nummer) {
    for (WarteEintrag& e : l.eintraege)
        if (e.nummer == nummer) return &e;
    return nullptr;
}

unsigned long long eintragen(const TSQLConnection& bank, MYSQL* handle, const std::atomic<long long>* strom) {
    WarteListe& l = warteListe();
    const std::lock_guard<std::mutex> lock(l.sperre);
    WarteEintrag e;
    e.nummer = l.naechste++;
    e.bank = &bank;
    e.socket = handle ? int(mysql_get_socket(handle)) : -1;
    e.sitzung = handle ? mysql_thread_id(handle) : 0;
    e.beginnMs = BefehlsUhrMs();
    e.strom = strom;
    l.eintraege.append(e);
    return e.nummer;
}

long long UhrMs(clockid_t uhr) {
    timespec t{};
    ::clock_gettime(uhr, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

void austragen(unsigned long long nummer) {
    WarteListe& l = warteListe();
    const std::lock_guard<std::mutex> lock(l.sperre);
    l.eintraege.removeIf([nummer](const WarteEintrag& e) { return e.nummer == nummer; });
}

}  // namespace

long long BefehlsUhrMs() { return UhrMs(CLOCK_MONOTONIC); }

WartenderBefehl::WartenderBefehl(const TSQLConnection& bank, MYSQL* handle)
    : nummer_(eintragen(bank, handle, nullptr)) {}

WartenderBefehl::~WartenderBefehl() { austragen(nummer_); }

WartenderStrom::WartenderStrom(const TSQLConnection& bank, MYSQL* handle) : nummer_(eintragen(bank, handle, &seit_)) {}

WartenderStrom::~WartenderStrom() { austragen(nummer_); }

void WartenderStrom::Lesen() {
    // the coarse clock costs next to nothing, and a few ms do not matter here (+1: never 0)
    seit_.store(UhrMs(CLOCK_MONOTONIC_COARSE) + 1, std::memory_order_relaxed);
}

bool WartenderBefehl::Abgebrochen() const {
    WarteListe& l = warteListe();
    const std::lock_guard<std::mutex> lock(l.sperre);
    const WarteEintrag* e = eintragFinden(l, nummer_);
    return e && (e->abgebrochen || e->killMs != 0);
}

void WartendeBefehleBeenden(long long signalMs) {
    WarteListe& l = warteListe();
    const long long jetzt = BefehlsUhrMs();
    struct Auftrag {
        unsigned long long nummer;
        unsigned long sitzung;
        std::unique_ptr<TSQLConnection> seite;
    };
    std::vector<Auftrag> fragen;
    {
        const std::lock_guard<std::mutex> lock(l.sperre);
        for (WarteEintrag& e : l.eintraege) {
            if (e.abgebrochen) continue;
            long long faellig = e.beginnMs < signalMs ? signalMs : e.beginnMs + kEndeGnadeMs;
            if (e.strom) {
                const long long seit = e.strom->load(std::memory_order_relaxed);
                if (seit == 0) continue;  // no read waits now
                faellig = std::max(signalMs, seit + kEndeGnadeMs);
            }
            if (jetzt < faellig) continue;
            // asked and still waiting, or a server that takes no connection: its socket is shut down
            if ((e.killMs != 0 && jetzt - e.killMs >= kKillGnadeMs) || (e.killMs == 0 && l.serverStumm) ||
                e.sitzung == 0) {
                if (e.socket >= 0) ::shutdown(e.socket, SHUT_RDWR);
                e.abgebrochen = true;
                continue;
            }
            if (e.killMs != 0) continue;
            e.killMs = jetzt;
            // the thread that sent it waits in the library: its connection's settings stay as they are
            Auftrag a{e.nummer, e.sitzung, std::make_unique<TSQLConnection>()};
            e.bank->besideSettings(*a.seite);
            a.seite->ConnectTimeout = a.seite->ReadTimeout = a.seite->WriteTimeout = kKillZeitS;
            fragen.push_back(std::move(a));
        }
    }
    for (Auftrag& a : fragen) {
        if (TSQLConnection::stopStatementOver(*a.seite, a.sitzung)) continue;
        const std::lock_guard<std::mutex> lock(l.sperre);
        if (a.seite->ThreadId() == 0) l.serverStumm = true;
        if (WarteEintrag* e = eintragFinden(l, a.nummer); e && !e->abgebrochen) {
            if (e->socket >= 0) ::shutdown(e->socket, SHUT_RDWR);
            e->abgebrochen = true;
        }
    }
}

}  // namespace vcl
