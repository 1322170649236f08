// The calculator of the main menu.

#include "editor/app/zusatzfenster.h"

#include "platform/inifile.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace pelsamo {

// TaschenrechnerStarten takes the first of these it finds, so the order decides when several are
// installed.
QStringList RechnerVorschlaege() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),  QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

// A configured program wins, and the suggestions are tried just when the setting is blank. Every
// way to false shows its own message first, so a caller need not report the failure again.
bool TaschenrechnerStarten(const QString& iniDatei) {
    QString eingestellt;
    // An empty name or a file that does not exist leaves the setting empty, which leads to the
    // suggestions.
    if (!iniDatei.isEmpty() && QFileInfo::exists(iniDatei))
        eingestellt = vcl::TIniFile(iniDatei).ReadString(QStringLiteral("Allgemein"), QStringLiteral("Taschenrechner"), QString()).trimmed();
    QString programm;
    if (!eingestellt.isEmpty()) {
        // A slash marks a path, which must itself be executable; a bare name such as kcalc is
        // looked up on the search path. The whole entry counts as the program's name, so arguments
        // written behind it are not split off.
        programm = eingestellt.contains(u'/') ? (QFileInfo(eingestellt).isExecutable() ? eingestellt : QString())
                                               : QStandardPaths::findExecutable(eingestellt);
        // A wrong setting ends here instead of falling back to the suggestions, so the user learns
        // of it.
        if (programm.isEmpty()) {
            vcl::MsgBox("Der eingestellte Taschenrechner kann nicht gefunden werden!?\r\r=> " + eingestellt +
                            "\r\rSie können ihn in der Datei kunde_pelsamo.ini unter [Allgemein] Taschenrechner angeben.",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return false;
        }
    } else {
        for (const QString& name : RechnerVorschlaege()) {
            programm = QStandardPaths::findExecutable(name);
            if (!programm.isEmpty()) break;
        }
        if (programm.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Auf diesem System ist kein Taschenrechner installiert.\r\r"
                                       "Sie können einen in der Datei kunde_pelsamo.ini unter [Allgemein] "
                                       "Taschenrechner angeben."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return false;
        }
    }
    if (vcl::services().StartProgram(programm, {}, QString())) return true;
    vcl::MsgBox("Der Taschenrechner kann nicht gestartet werden!?\r\r=> " + programm, QStringLiteral("Information"),
                vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace pelsamo
