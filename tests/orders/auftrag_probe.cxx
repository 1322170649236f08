// A workstation of its own for the tests with two processes: the order window,
// headless, on its own connection and computer name, entering new orders one
// after the other as a user does (new order, title, F6), on the real clock.
//
//   auftrag_probe <database> <computer> <orders> <title prefix> [clock offset in seconds]
//
// The server comes from the TK_TEST_DB_* variables. Prints one line
// "gespeichert <number> <title>" per stored order and at the end
// "ergebnis <stored> <refused> <other boxes>".
#include <QApplication>
#include <QDateTime>

#include <cstdio>
#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/db.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_fixture.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "auftrag_probe <database> <computer> <orders> <title prefix> [clock offset]\n");
        return 2;
    }
    const QString datenbank = QString::fromLocal8Bit(argv[1]);
    const QString computer = QString::fromLocal8Bit(argv[2]);
    const int anzahl = QString::fromLocal8Bit(argv[3]).toInt();
    const QString prefix = QString::fromLocal8Bit(argv[4]);
    // a workstation whose own clock runs wrong by this many seconds
    const int versatz = argc == 6 ? QString::fromLocal8Bit(argv[5]).toInt() : 0;

    tk::test::ScriptedServices svc;
    svc.computerName = computer;
    vcl::setServices(&svc);
    int gespeichert = 0, abgelehnt = 0, andere = 0;
    {
        tk::test::TempFolder programm(true);
        auto form = tk::test::Auftragsfenster();
        form->oStatusZeigen.fill(true);
        vcl::TSQLConnection& bank = *form->lzBank;
        const QString socket = qEnvironmentVariable("TK_TEST_DB_SOCKET");
        bank.HostName = !socket.isEmpty() ? socket
                                          : qEnvironmentVariable("TK_TEST_DB_HOST", "127.0.0.1") + ":" +
                                                qEnvironmentVariable("TK_TEST_DB_PORT");
        bank.Database = datenbank;
        bank.UserName = qEnvironmentVariable("TK_TEST_DB_USER", "root");
        bank.Password = qEnvironmentVariable("TK_TEST_DB_PASSWORD");
        bank.LoginPrompt = false;
        if (!bank.Open()) {
            std::fprintf(stderr, "keine Verbindung: %s\n", qPrintable(bank.LastError()));
            return 3;
        }
        form->frm1_stbStatus->Panels(5).setText("0");
        form->frm1_lblPCName->setCaption(computer);
        form->zHochkomma = "`";
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->zVorgabe = "|Anna|Bernd|80%|Telefonanruf|Netz|Haus 1||Drucker|";
        form->oNrLang = false;  // numbers of the second: both workstations draw the same ones
        form->oNrPool = false;
        form->oPflichtG = false;
        form->oMitAbfrag = false;
        form->zBerichtePfad = programm.path();
        form->zKonfigPfad = programm.path();

        for (int i = 1; i <= anzahl; ++i) {
            svc.setNow(QDateTime::currentDateTime().addSecs(versatz));
            const int vorher = svc.count("MessageBox");
            form->frm1_MenuAuftrag_NeuClick(nullptr);
            const QString titel = prefix + QString::number(i);
            const QString r = form->frm1_grd2_Auftrag->Cells(1, 0);
            form->frm1_grd2_Auftrag->setCell(1, 0, common::DateiPipe(common::kPipeErsetzen, kortavel::feld::Auftrag, r, titel));
            // both editors hold the text, as switching pages leaves them
            form->frm1_rtf2_Auftrag->setText("Text von " + titel);
            form->frm1_rtf3_Auftrag->setText("Text von " + titel);
            form->frm1_lblEintragenClick(nullptr);
            if (form->frm1_lblEintragen->Visible() || form->frm1_symNeu->Tag != 0) {
                ++abgelehnt;
                form->frm1_lblAbbruchClick(nullptr);
            } else {
                ++gespeichert;
                // the last-orders list names the stored number first
                std::printf("gespeichert %s %s\n", qPrintable(form->frm1_lbLastAuf->Items().value(0).section(' ', 0, 0)),
                            qPrintable(titel));
            }
            // boxes other than "number taken, stored under a new one"
            const QStringList texte = svc.messages();
            for (int m = vorher; m < texte.size(); ++m)
                if (!texte[m].contains("ist bereits vergeben")) {
                    ++andere;
                    std::fprintf(stderr, "%s\n", qPrintable(texte[m]));
                }
        }
        form.reset();
    }
    std::printf("ergebnis %d %d %d\n", gespeichert, abgelehnt, andere);
    std::fflush(stdout);
    vcl::setServices(nullptr);
    return 0;
}
