#include "common/programstart.h"

#include "platform/eingabeschleuse.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include <sys/prctl.h>
#include <sys/resource.h>

#include "platform/services.h"
#include "platform/singleinstance.h"

namespace common {

namespace {

// Headless runs (tests) cannot click a box away, so its text goes to stderr as well.
void EchoHeadless(const QString& text) {
    if (Headless()) std::fprintf(stderr, "%s\n", QString(text).replace('\r', '\n').toUtf8().constData());
}

}  // namespace

bool RefuseSecondCopy(const ProgramStartInfo& info, vcl::SingleInstance& instance) {
    if (!instance.othersRunning()) return false;
    // the running copy comes to the front whether or not a second one is permitted
    instance.bringOtherToFront();
    if (info.secondCopyAllowed) return false;
    EchoHeadless(info.refusalText);
    vcl::MsgBox(info.refusalText, info.title, vcl::mbOK);
    return true;
}

QString UpdateQuestion(const ProgramStartInfo& info) {
    QString text = "Starte Programmupdate für Software >" + info.exeName + "<\r\r";
    if (info.questionNamesFolder) text += "Updateordner:\r" + info.updateFolder + "\r\r";
    return text + "Wollen Sie das Update jetzt durchführen (empfohlen)?";
}

QString FindUpdater(const ProgramStartInfo& info) {
    for (const QString& name : info.updaterNames) {
        QString path = info.programFolder + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

StartResult UpdateHandOff(const ProgramStartInfo& info) {
    if (info.exeName.isEmpty() || !QFileInfo(info.updateFolder + info.exeName).isFile()) return StartResult::Continue;
    if (vcl::MsgBox(UpdateQuestion(info), "Updatevorgang", vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idNo)
        return StartResult::Continue;
    QString updater = FindUpdater(info);
    if (updater.isEmpty()) {
        // ending silently would leave the user with neither update nor program
        QString name = info.updaterNames.isEmpty() ? QString() : info.updaterNames.first();
        QString text = "Das Updateprogramm >" + name + "< wurde im Programmordner nicht gefunden:\r" +
                       info.programFolder + "\r\rDas Programm wird ohne Update gestartet.";
        EchoHeadless(text);
        vcl::MsgBox(text, "Updatevorgang", vcl::mbOK | vcl::mbIconWarning);
        return StartResult::Continue;
    }
    vcl::services().StartProgram(updater, {}, info.programFolder);
    return StartResult::Quit;
}

bool CoreDumpsAbschalten() {
    // soft and hard limit: the program cannot raise it again later
    const rlimit keine{0, 0};
    const bool limit = setrlimit(RLIMIT_CORE, &keine) == 0;
    // also keeps other processes of the same user from reading its memory
    const bool dumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limit && dumpable;
}

StartResult ProgramStart(const ProgramStartInfo& info, vcl::SingleInstance& instance) {
    // the process will hold the database password: no core file may keep it
    CoreDumpsAbschalten();
    if (RefuseSecondCopy(info, instance)) return StartResult::Quit;
    QCoreApplication::setApplicationName(info.title);
    if (UpdateHandOff(info) == StartResult::Quit) {
        instance.release();
        return StartResult::Quit;
    }
    return StartResult::Continue;
}

QString NormaliseFolder(const QString& folder) {
    if (folder.isEmpty()) return folder;
    QString f = folder;
    f.replace('\\', '/');
    if (!f.endsWith('/')) f += '/';
    return f;
}

QString ProgramFolder() {
    QString env = qEnvironmentVariable("TK_PROGRAMMPFAD");
    if (!env.trimmed().isEmpty()) return NormaliseFolder(QDir(env).absolutePath());
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return NormaliseFolder(exeDir);
}

QString ExeName() {
    return QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
}

QString CommandLine(int argc, char** argv) {
    QStringList parts;
    for (int i = 0; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return CommandLine(parts);
}

QString CommandLine(const QStringList& args) {
    if (args.isEmpty()) return QString();
    return args.first() + " " + args.mid(1).join(' ');
}

bool Headless() { return qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen"; }

namespace {

bool& AutoCloseMarke() {
    static bool an = false;
    return an;
}

}  // namespace

bool AutoCloseSchliesst() { return AutoCloseMarke(); }

void InstallAutoClose(QWidget* mainWindow) {
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("TK_AUTOCLOSE_MS", &ok);
    if (!ok || ms <= 0 || !QCoreApplication::instance()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QPointer<QWidget> main(mainWindow);
    // Closed from the event loop, not inside the tick: a timer does not tick again
    // while its handler runs, so a box that the close opens (a question, or one of
    // a start step running meanwhile) could never be closed by the next tick.
    const auto schliessen = [](QWidget* w) {
        QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
    };
    QObject::connect(timer, &QTimer::timeout, [main, schliessen]() {
        // Only from inside an event loop (the program's own or a box's): a window
        // closed by a tick during the start's ProcessMessages would end before the
        // program's loop runs, and its quit would be lost.
        if (QThread::currentThread()->loopLevel() == 0) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) modal = vcl::Eingabeschleuse::offeneBox();
        if (modal) {
            schliessen(modal);
            return;
        }
        // a main window's own question whether to end is not asked
        const auto hauptSchliessen = [](QWidget* w) {
            QMetaObject::invokeMethod(
                w,
                [w] {
                    AutoCloseMarke() = true;
                    w->close();
                    AutoCloseMarke() = false;
                },
                Qt::QueuedConnection);
        };
        if (main) {
            hauptSchliessen(main);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QMainWindow")) hauptSchliessen(w);
    });
    timer->start(ms);
}

}  // namespace common
