#include "editor/app/entry.h"

#include "common/sprache.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/forms.h"

#include "platform/parallel.h"
#include "platform/services.h"
#include "platform/signalende.h"
#include "platform/singleinstance.h"
#include "platform/speicher.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <exception>

namespace pelsamo {

common::ProgramStartInfo StartInfo() {
    common::ProgramStartInfo info;
    info.title = kTitel;
    info.refusalText = QString::fromUtf8(kBereitsAktiv);
    info.secondCopyAllowed = false;
    info.programFolder = common::ProgramFolder();
    info.exeName = common::ExeName();
    info.updateFolder = info.programFolder + "Update/";
    // the updater keeps its name whatever the editor's file is called
    info.updaterNames = {"Update_Velmora Pelsamo.exe", "Update_Velmora Pelsamo"};
    info.questionNamesFolder = false;
    return info;
}

int RunProgram(int argc, char** argv) {
    // record pages and query results of many rows are read and sorted again and again
    vcl::SpeicherFuerListenHalten();
    QApplication app(argc, argv);
    vcl::FlaechenAmStueckFuellen();
    vcl::ZahlenformatFestlegen();
    common::DeutscheQtTexteLaden();
    try {
        // the test hook also closes the boxes that come before the main window
        common::InstallAutoClose(nullptr);
        // a logout, kill or Ctrl+C ends the editor as its quit command does
        vcl::SignalEndeEinrichten();
        vcl::SingleInstance instance(kTitel);
        if (common::ProgramStart(StartInfo(), instance) == common::StartResult::Quit) return 0;
        QApplication::setApplicationName(kTitel);

        FormenAnlegen();
        Form1->zCmdLineRoh = common::CommandLine(argc, argv);
        // a later start brings this window to the front
        instance.listen(Form1);
        common::InstallAutoClose(Form1);
        Form1->Show();
        vcl::ProcessMessages();
        app.exec();
        FormenFreigeben();
        instance.release();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), kTitel, vcl::mbOK | vcl::mbIconError);
    }
    return 0;
}

}  // namespace pelsamo
