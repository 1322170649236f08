#include "platform/signalende.h"

#include "platform/befehlsabbruch.h"
#include "platform/forms.h"
#include "platform/meldungsfenster.h"
#include "platform/services.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vcl {

namespace {

constexpr int kSignale[] = {SIGTERM, SIGINT, SIGHUP};

// [0] written by the handler, [1] read on the window thread
int g_rohr[2] = {-1, -1};
// The first signal and when it came (CLOCK_MONOTONIC, ms; 0 while its handler has not
// noted it yet). A closed terminal sends SIGHUP twice (the kernel, then the shell), and
// a session that ends sends SIGTERM and at once SIGHUP: each pair belongs to one closing.
std::atomic<int> g_erstes{0};
std::atomic<long long> g_erstesMs{0};
// Set by the handler itself: a command that lets no events run still sees it.
std::atomic<bool> g_verlangt{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

// Wakes the watcher that stops statements waiting for the server (posted by the handler).
sem_t g_wecker;

// A signal within this time of the first belongs to the same closing.
constexpr long long kGleicheSchliessungMs = 3000;

long long JetztMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // never 0: that means "not noted yet"
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000 + 1;
}

// Only what a signal handler may do: compare, note, and write one byte.
void Angekommen(int sig) {
    const int fehler = errno;
    int erstes = 0;
    if (!g_erstes.compare_exchange_strong(erstes, sig)) {
        // a second signal well after the first: whoever sends it does not wait for the
        // orderly end
        const long long seit = g_erstesMs.load();
        if (seit == 0 || JetztMs() - seit < kGleicheSchliessungMs) {
            errno = fehler;
            return;
        }
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    g_erstesMs.store(JetztMs());
    g_verlangt.store(true);
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_rohr[0], &byte, 1);
    ::sem_post(&g_wecker);
    errno = fehler;
}

// The window thread may wait inside the client library for a server that keeps a
// statement waiting (a row another session holds, a server stopped): it sees the
// signal only once the statement returns. This thread stops such statements, and
// keeps the end's own statements short, until the program is gone.
void Waechter() {
    sigset_t signale;
    sigemptyset(&signale);
    for (const int s : kSignale) sigaddset(&signale, s);
    ::pthread_sigmask(SIG_BLOCK, &signale, nullptr);
    while (::sem_wait(&g_wecker) != 0) {
    }
    const long long signalMs = g_erstesMs.load() - 1;
    for (;;) {
        WartendeBefehleBeenden(signalMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The end on the window thread, one step a tick until the main windows are closed.
class Ende : public QObject {
public:
    Ende() : QObject(QCoreApplication::instance()) {
        takt_.setInterval(20);
        connect(&takt_, &QTimer::timeout, this, &Ende::schritt);
    }
    void beginnen() { takt_.start(); }

private:
    void schritt() {
        // An open drop-down list, then a box waiting for an answer, wherever it stands:
        // left as Esc leaves them, one a tick, also while a command runs on inside the
        // box's loop (a close waiting for a pass, say). A box's loop ends only once
        // the command in it has returned; a box has no close hooks that could meet
        // that command halfway.
        if (QWidget* klappe = QApplication::activePopupWidget()) {
            klappe->close();
            if (QApplication::activePopupWidget() == klappe) klappe->hide();
            return;
        }
        const QList<QDialog*> boxen = StehendeBoxen();
        if (!boxen.isEmpty()) {
            schliessen(boxen.last());
            return;
        }
        // a command that lets the window run goes on to its next whole step first (a long
        // one stops there, asking SignalEnde()); a dialog that came up inside it waits for
        // an answer nobody gives, and is closed below
        if (Fensterlauf::laeuftJetzt()) return;
        if (QWidget* offen = QApplication::activeModalWidget()) {
            schliessen(offen);
            return;
        }
        zuletzt_ = nullptr;
        versuche_ = 0;
        if (Fensterlauf::aktiv()) return;
        // only from the program's own loop: a loop of its own belongs to a command still waiting
        if (QThread::currentThread()->loopLevel() != 1) return;
        bool haupt = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !qobject_cast<TMainForm*>(w)) continue;
            haupt = true;
            w->close();
        }
        // a window whose close hooks keep refusing (a failure they report) does not keep
        // the program alive: nobody is there to answer
        if (!haupt || ++verweigert_ > 3) QCoreApplication::quit();
    }

    // As Esc leaves it; one that keeps itself open (its own question, answered as Esc
    // answers it) is ended as it stands.
    void schliessen(QWidget* offen) {
        if (offen != zuletzt_) {
            zuletzt_ = offen;
            versuche_ = 0;
        }
        auto* dialog = qobject_cast<QDialog*>(offen);
        if (++versuche_ > 3) {
            if (dialog)
                dialog->QDialog::done(QDialog::Rejected);
            else
                offen->hide();
            return;
        }
        if (dialog)
            dialog->reject();
        else
            offen->close();
    }

    QTimer takt_;
    QPointer<QWidget> zuletzt_;
    int versuche_ = 0;
    int verweigert_ = 0;
};

}  // namespace

bool SignalEnde() { return g_verlangt.load(std::memory_order_relaxed); }

void SignalEndeVorgeben(bool an) { g_verlangt.store(an); }

void SignalEndeEinrichten() {
    if (g_rohr[0] >= 0 || !QCoreApplication::instance()) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_rohr) != 0) return;
    // a handler never blocks on a full pipe, the reader never on an empty one
    for (const int fd : g_rohr) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::sem_init(&g_wecker, 0, 0) != 0) return;
    std::thread(Waechter).detach();
    auto* ende = new Ende;
    auto* melder = new QSocketNotifier(g_rohr[1], QSocketNotifier::Read, ende);
    QObject::connect(melder, &QSocketNotifier::activated, ende, [ende, begonnen = false]() mutable {
        char bytes[16];
        while (::read(g_rohr[1], bytes, sizeof bytes) > 0) {
        }
        if (!begonnen) {
            begonnen = true;
            ende->beginnen();
        }
    });
    struct sigaction art = {};
    art.sa_handler = Angekommen;
    sigemptyset(&art.sa_mask);
    // one handler at a time on a thread; across threads the first one noted decides
    for (const int s : kSignale) sigaddset(&art.sa_mask, s);
    art.sa_flags = SA_RESTART;
    for (const int s : kSignale) {
        // a signal the starter ignores (nohup) stays ignored
        struct sigaction vorher = {};
        if (::sigaction(s, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &art, nullptr);
    }
}

}  // namespace vcl
