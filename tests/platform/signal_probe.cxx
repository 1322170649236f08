// A program of its own for the signal tests: a main window that ends on a signal as
// the programs' windows do.
//   signal_probe box          : a command lets the window run, and a box comes up inside
//                               it (prints "box" just before) and waits for an answer
//   signal_probe warten DATEI : stands (prints "bereit"); its close waits until DATEI exists
// The close hook prints "schliesse" when it begins and "geschlossen" when it is done.
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/signalende.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

void Sagen(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

class Fenster : public vcl::TMainForm {
public:
    QString warteAuf;
    void FormClose(QObject*, vcl::CloseAction&) override {
        Sagen("schliesse");
        while (!warteAuf.isEmpty() && !QFileInfo::exists(warteAuf)) {
            vcl::ProcessMessages();
            QThread::msleep(10);
        }
        Sagen("geschlossen");
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    vcl::SignalEndeEinrichten();
    const QString art = QString::fromLocal8Bit(argv[1]);
    Fenster fenster;
    if (art == "warten" && argc > 2) fenster.warteAuf = QString::fromLocal8Bit(argv[2]);
    fenster.show();
    if (art == "box") {
        QTimer::singleShot(0, [] {
            bool fertig = false;
            QTimer::singleShot(20, [&fertig] {
                Sagen("box");
                vcl::MsgBox(QStringLiteral("Auftragstermin erreicht"), QStringLiteral("Termin Auftrag"), vcl::mbOK);
                fertig = true;
            });
            while (!fertig) {
                vcl::ProcessMessages();
                QThread::msleep(5);
            }
        });
    } else {
        Sagen("bereit");
    }
    return app.exec();
}
