#pragma once
// The set-up the order-window benchmarks share: their arguments, scripted
// services (a message box must not block a run), a temporary program folder and
// the real main window connected to the benchmark server, start-up not measured.

#include <QDir>
#include <QTemporaryDir>

#include "bench/server.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "platform/parallel.h"
#include "platform/speicher.h"
#include "tests/support/scripted_services.h"

namespace bench {

class Fenster {
public:
    tk::test::ScriptedServices svc;
    QTemporaryDir programm;
    kortavel::TForm1* form = nullptr;

    Fenster() {
        // as the program does at start
        vcl::SpeicherFuerListenHalten();
        vcl::FlaechenAmStueckFuellen();
        vcl::setServices(&svc);
        qputenv("TK_PROGRAMMPFAD", programm.path().toLocal8Bit());
        // the customer folder as an installation has it: a missing template folder is reported
        QDir(programm.path()).mkpath(QStringLiteral("Kunde/Vorlagen"));
        form = new kortavel::TForm1;
        form->FormShow(nullptr);
        form->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not measured
        form->show();
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
    }
    ~Fenster() { delete form; }

    // Connects the main window's connection; the status panel shows no workstation offset.
    bool verbinden(const Server& s) {
        if (!s.verbinden(*form->lzBank)) return false;
        form->frm1_stbStatus->Panels(5).setText("0");
        // as the program's start does right after connecting
        kortavel::ListenSpeicherVorbereiten(form->lzBank);
        return true;
    }
};

}  // namespace bench
