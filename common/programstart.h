#pragma once
// The start of either program before its windows exist: one running copy per
// title (a second one only when permitted), bringing the running copy to the
// front, and handing over to the updater when a new program file waits in the
// update folder. Also the program-folder lookup and the test hook that closes
// the program after a while.

#include <QString>
#include <QStringList>

class QWidget;

namespace vcl {
class SingleInstance;
}

namespace common {

struct ProgramStartInfo {
    QString title;                 // single-instance key and application title
    QString refusalText;           // shown when another copy runs and no second copy is permitted
    bool secondCopyAllowed = false;
    QString programFolder;         // ends with "/"
    QString exeName;               // program file name, with extension
    QString updateFolder;          // ends with "/"; a file named exeName here means an update waits
    QStringList updaterNames;      // looked for in the program folder, the first existing one is started
    bool questionNamesFolder = false;  // the question also names the update folder
};

enum class StartResult { Continue, Quit };

// No core file and no memory access by other processes of the same user
// (RLIMIT_CORE 0, not dumpable). False when the system refused either.
bool CoreDumpsAbschalten();

// Switches core dumps off (CoreDumpsAbschalten), then runs the single-instance
// check and the update hand-off, in that order, with
// every box going through the services seam. On Continue, `instance` holds the
// marker for the whole run (call instance.listen(mainWindow) once the main
// window exists); on Quit the program ends with exit code 0. A QApplication must exist.
StartResult ProgramStart(const ProgramStartInfo& info, vcl::SingleInstance& instance);

// The refusal alone (for tests): true when the start has to end.
bool RefuseSecondCopy(const ProgramStartInfo& info, vcl::SingleInstance& instance);
// The update hand-off alone: Quit when the updater was started (or the user said
// anything but No and the updater is missing, which is then said in a message
// and the start goes on: Continue).
StartResult UpdateHandOff(const ProgramStartInfo& info);
// The question text of the hand-off.
QString UpdateQuestion(const ProgramStartInfo& info);
// First existing updater of info.updaterNames in the program folder; empty when none.
QString FindUpdater(const ProgramStartInfo& info);

// Program folder: TK_PROGRAMMPFAD when set, else the executable's folder; ends with "/".
QString ProgramFolder();
// The executable's file name (with extension, if any).
QString ExeName();
// A folder in the platform's form: backslashes turned into "/", ending with "/"
// (the empty text stays empty).
QString NormaliseFolder(const QString& folder);

// The whole command line as one text: program path, a blank, the arguments joined by blanks.
QString CommandLine(int argc, char** argv);
QString CommandLine(const QStringList& args);

// True when running headless (QT_QPA_PLATFORM=offscreen); boxes are then also written to stderr.
bool Headless();

// Test hook: with TK_AUTOCLOSE_MS set to n > 0, every n ms the open modal box or
// dialog is closed, or else `mainWindow` (when given; else every visible main
// window) is closed; ticks while no event loop runs (the start) do nothing.
// Install it before ProgramStart so that its boxes close too. Does nothing
// without the variable.
void InstallAutoClose(QWidget* mainWindow);
// True while that hook closes a main window: nobody is there to answer the
// window's own question whether to end the program.
bool AutoCloseSchliesst();

}  // namespace common
