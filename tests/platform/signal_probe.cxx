// A program of its own for the signal tests: a main window that ends on a signal as
// the programs' windows do.
//   signal_probe box          : a command lets the window run, and a box comes up inside
//                               it (prints "box" just before) and waits for an answer
//   signal_probe unter        : a box stands, and a command inside its loop lets the window
//                               run until the box is answered (prints "box" as it begins)
//   signal_probe zwei         : a box stands over a second window; while it waits, a box
//                               over the main window comes and is answered (prints "box" after)
//   signal_probe warten DATEI : stands (prints "bereit"); its close waits until DATEI exists
//   signal_probe befehl SERVER BENUTZER PASSWORT DATENBANK DATEI SQL :
//                               connects (prints "verbunden"), sends SQL once DATEI exists
//                               (prints "sendet" before, "zurueck" after); its close runs a
//                               statement of its own on that connection
//   signal_probe lesen|strom SERVER BENUTZER PASSWORT DATENBANK DATEI SQL :
//                               as "befehl", but reads the rows of SQL: all at once
//                               (lesen), or one by one to the last (strom)
// The close hook prints "schliesse" when it begins and "geschlossen" when it is done.
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/meldungsfenster.h"
#include "platform/services.h"
#include "platform/signalende.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void Sagen(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

class Fenster : public vcl::TMainForm {
public:
    QString warteAuf;
    vcl::TSQLConnection* bank = nullptr;
    void FormClose(QObject*, vcl::CloseAction&) override {
        Sagen("schliesse");
        while (!warteAuf.isEmpty() && !QFileInfo::exists(warteAuf)) {
            vcl::ProcessMessages();
            QThread::msleep(10);
        }
        if (bank) bank->Execute(QStringLiteral("DO 1"));
        Sagen("geschlossen");
    }
};

// Waits in the window thread, as a command that lets the window run does.
void WarteAufDatei(const QString& datei) {
    while (!QFileInfo::exists(datei)) {
        vcl::ProcessMessages();
        QThread::msleep(10);
    }
}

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
    } else if (art == "unter") {
        QTimer::singleShot(0, [] {
            QTimer::singleShot(20, [] {
                // as a close waits for a pass, at most two minutes
                Sagen("box");
                QElapsedTimer uhr;
                uhr.start();
                while (!vcl::StehendeBoxen().isEmpty() && uhr.elapsed() < 120000) {
                    vcl::ProcessMessages();
                    QThread::msleep(5);
                }
            });
            vcl::MsgBox(QStringLiteral("Auftragstermin erreicht"), QStringLiteral("Termin Auftrag"), vcl::mbOK);
        });
    } else if (art == "zwei") {
        static QWidget zweites;
        zweites.setWindowTitle(QStringLiteral("Termine"));
        zweites.resize(400, 300);
        zweites.show();
        // both boxes drawn inside their windows, once these are on the screen
        static std::function<void()> beginnen;
        beginnen = [&fenster] {
            if (!vcl::AufDemSchirm(&fenster) || !vcl::AufDemSchirm(&zweites)) {
                QTimer::singleShot(10, beginnen);
                return;
            }
            QTimer::singleShot(20, [&fenster] {
                // answered as soon as it stands
                QTimer::singleShot(20, [] { vcl::StehendeBoxen().last()->done(vcl::idOK); });
                vcl::MeldungsfensterZeigen(&fenster, QStringLiteral("Auftragstermin erreicht"),
                                           QStringLiteral("Termin Auftrag"), vcl::mbOK);
                Sagen("box");
            });
            vcl::MeldungsfensterZeigen(&zweites, QStringLiteral("Termine drucken?"), QStringLiteral("Termine"),
                                       vcl::mbYesNo);
        };
        QTimer::singleShot(0, beginnen);
    } else if ((art == "befehl" || art == "lesen" || art == "strom") && argc > 7) {
        static vcl::TSQLConnection bank;
        bank.HostName = QString::fromLocal8Bit(argv[2]);
        bank.UserName = QString::fromLocal8Bit(argv[3]);
        bank.Password = QString::fromLocal8Bit(argv[4]);
        bank.Database = QString::fromLocal8Bit(argv[5]);
        const QString datei = QString::fromLocal8Bit(argv[6]);
        const QString sql = QString::fromLocal8Bit(argv[7]);
        fenster.bank = &bank;
        QTimer::singleShot(0, [art, datei, sql] {
            // a row held elsewhere keeps it waiting as long as the test wants
            if (!bank.Open() || !bank.Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1000"))) {
                Sagen("keine Verbindung");
                QCoreApplication::exit(3);
                return;
            }
            Sagen("verbunden");
            WarteAufDatei(datei);
            Sagen("sendet");
            if (art == "befehl") {
                bank.Execute(sql);
            } else {
                vcl::TSQLQuery q(&bank);
                q.setSQL(sql);
                if (art == "lesen" ? q.Open() : q.OpenStreaming()) q.ForEachRow([] { return true; });
            }
            Sagen("zurueck");
        });
    } else {
        Sagen("bereit");
    }
    return app.exec();
}
