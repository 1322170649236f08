/*
 * Runs the program from process start to exit code. The command line and folders are gathered into
 * a start description, the shared start decides with the single-instance object whether to go on,
 * and only then are the main window and dialogs created and the event loop entered. Exceptions
 * from that last stage end in a message box.
 */
#include "orders/app/entry.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "common/sprache.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "platform/inifile.h"
#include "platform/parallel.h"
#include "platform/services.h"
#include "platform/signalende.h"
#include "platform/singleinstance.h"
#include "platform/speicher.h"
#include "platform/zahlenformat.h"

namespace kortavel {

QString UpdateOrdnerLesen(const QString& programmPfad) {
    QString kunde = programmPfad + "Kunde/";
    vcl::TIniFile ini(vcl::findFileCaseInsensitive(kunde, "kunde.ini"));
    QString ordner = ini.ReadString("Netzwerk", "Update", QString());
    // A value of blanks alone counts as missing; any other value is normalised before use.
    if (ordner.trimmed().isEmpty()) return programmPfad + "Update/";
    return common::NormaliseFolder(ordner);
}

common::ProgramStartInfo StartInfo(const QString& kommandozeile, const QString& programmPfad, const QString& exeName) {
    common::ProgramStartInfo info;
    info.title = kProgrammTitel;
    info.refusalText = "Das Programm ist bereits aktiv. Es kann nicht erneut gestartet werden !";
    // searched case-sensitively in the unchanged command line
    info.secondCopyAllowed = kommandozeile.contains(" -doppel");
    info.programFolder = programmPfad;
    info.exeName = exeName;
    info.updateFolder = UpdateOrdnerLesen(programmPfad);
    info.updaterNames = {"update_tk4", "update_tk4.exe"};
    info.questionNamesFolder = true;
    return info;
}

int RunProgram(int argc, char** argv) {
    vcl::SpeicherFuerListenHalten();
    QApplication app(argc, argv);
    vcl::FlaechenAmStueckFuellen();
    vcl::ZahlenformatFestlegen();
    common::DeutscheQtTexteLaden();
    QString kommandozeile = common::CommandLine(argc, argv);
    common::InstallAutoClose(nullptr);
    // a logout, kill or Ctrl+C ends the program as its quit command does
    vcl::SignalEndeEinrichten();

    common::ProgramStartInfo info = StartInfo(kommandozeile, common::ProgramFolder(), common::ExeName());
    // The title is the instance key, and this object must outlive the window, which listens
    // through it while the event loop runs.
    vcl::SingleInstance instanz(info.title);
    // Quitting here happens before any main window or dialog exists, so nothing needs to be freed.
    if (common::ProgramStart(info, instanz) == common::StartResult::Quit) return 0;

    try {
        // The window is owned by this block, so it is destroyed on leaving it, after the dialogs
        // on the normal path and also when something throws.
        auto form1 = std::make_unique<TForm1>();
        form1->zKommandozeile = kommandozeile;
        DialogeAnlegen(nullptr);
        instanz.listen(form1.get());
        form1->show();
        app.exec();
        // the window is closed and everything stored: the next start need not wait for what
        // follows (dialogs, connections and worker threads ending)
        instanz.release();
        DialogeFreigeben();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), info.title, vcl::mbOK | vcl::mbIconError);
    } catch (...) {
        vcl::MsgBox(QString(), info.title, vcl::mbOK | vcl::mbIconError);
    }
    // Reached on both paths; it matters after an exception, which may have skipped the release
    // inside the block.
    instanz.release();
    return 0;
}

}  // namespace kortavel
