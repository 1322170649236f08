#pragma once
// The set-up the database editor's benchmarks share: scripted services (a
// message box must not block a run), a program folder of its own (no settings
// file of a user is read or written) and the real main window holding the
// benchmark server's access data, start-up not measured.

#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench/server.h"
#include "common/db_connect.h"
#include "editor/app/hauptfenster.h"
#include "platform/db.h"
#include "platform/parallel.h"
#include "platform/speicher.h"
#include "tests/support/scripted_services.h"

namespace bench {

class EditorFenster {
public:
    QTemporaryDir programm;
    tk::test::ScriptedServices svc;
    std::unique_ptr<pelsamo::TForm1> form;

    explicit EditorFenster(const Server& s) {
        // as the program does at start
        vcl::SpeicherFuerListenHalten();
        vcl::FlaechenAmStueckFuellen();
        qputenv("TK_PROGRAMMPFAD", programm.path().toLocal8Bit());
        vcl::setServices(&svc);
        form = std::make_unique<pelsamo::TForm1>();
        form->zCmdLineRoh = QStringLiteral("velmora_pelsamo -db");
        form->FormShow(nullptr);
        form->frm1_tmrConnect->setEnabled(false);
        form->zDatabase = s.socket;
        form->zBankname = s.database;
        form->zBenutzer = s.user;
        form->zPasswort = s.password;
        form->zHochkomma = QStringLiteral("`");
    }

    // Connects the way the program does; false after the reason.
    bool verbinden() {
        if (common::DB_Connect(1, 0, QString())) return true;
        std::fprintf(stderr, "no connection: %s\n", qPrintable(form->lzBank->LastError()));
        return false;
    }
};

}  // namespace bench
