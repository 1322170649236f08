#include "platform/signalende.h"

#include "platform/eingabeschleuse.h"
#include "platform/forms.h"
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
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr int kSignale[] = {SIGTERM, SIGINT, SIGHUP};

// [0] written by the handler, [1] read on the window thread
int g_rohr[2] = {-1, -1};
std::atomic<int> g_angekommen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free counter");
bool g_ende = false;

// Only what a signal handler may do: count, and write one byte.
void Angekommen(int sig) {
    if (g_angekommen.fetch_add(1) > 0) {
        // a second signal: whoever sends it does not wait for the orderly end
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    const int fehler = errno;
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_rohr[0], &byte, 1);
    errno = fehler;
}

// The end on the window thread, one step a tick until the main windows are closed.
class Ende : public QObject {
public:
    Ende() : QObject(QCoreApplication::instance()) {
        takt_.setInterval(20);
        connect(&takt_, &QTimer::timeout, this, &Ende::schritt);
    }
    void beginnen() {
        g_ende = true;
        takt_.start();
    }

private:
    void schritt() {
        // a command that lets the window run goes on to its end first
        if (Fensterlauf::aktiv()) return;
        if (QWidget* klappe = QApplication::activePopupWidget()) {
            klappe->close();
            return;
        }
        if (QWidget* offen = Innerstes()) {
            schliessen(offen);
            return;
        }
        zuletzt_ = nullptr;
        versuche_ = 0;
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

    // The box or dialog in front: a box drawn inside a modal dialog before that dialog.
    static QWidget* Innerstes() {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* box = Eingabeschleuse::offeneBox();
        if (box && box->isVisible() && (!modal || modal->isAncestorOf(box))) return box;
        return modal;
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

bool SignalEnde() { return g_ende; }

void SignalEndeEinrichten() {
    if (g_rohr[0] >= 0 || !QCoreApplication::instance()) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_rohr) != 0) return;
    // a handler never blocks on a full pipe, the reader never on an empty one
    for (const int fd : g_rohr) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto* ende = new Ende;
    auto* melder = new QSocketNotifier(g_rohr[1], QSocketNotifier::Read, ende);
    QObject::connect(melder, &QSocketNotifier::activated, ende, [ende] {
        char bytes[16];
        while (::read(g_rohr[1], bytes, sizeof bytes) > 0) {
        }
        if (!g_ende) ende->beginnen();
    });
    struct sigaction art = {};
    art.sa_handler = Angekommen;
    sigemptyset(&art.sa_mask);
    // one handler at a time: the count decides which signal is the second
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
