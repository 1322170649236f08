/*
 * Starts a desktop calculator: the one from the settings file if an entry is there, otherwise the
 * first suggestion found on the search path. An entry that cannot be found ends in a message and
 * is not replaced by a suggestion. Every failure is reported to the user here, so a caller needs
 * only the result.
 */
#include "common/taschenrechner.h"

#include "platform/inifile.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace common {

QStringList RechnerVorschlaege() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),  QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

bool TaschenrechnerStarten(const QString& iniDatei) {
    QString eingestellt;
    // A missing file counts like a missing entry and leads to the suggestions.
    if (!iniDatei.isEmpty() && QFileInfo::exists(iniDatei))
        eingestellt = vcl::TIniFile(iniDatei).ReadString(QStringLiteral("Allgemein"), QStringLiteral("Taschenrechner"), QString()).trimmed();
    // each program names its own settings file
    const QString angeben = "Datei " + QFileInfo(iniDatei).fileName() + " unter [Allgemein] Taschenrechner angeben.";
    QString programm;
    if (!eingestellt.isEmpty()) {
        // A value with a slash is a path and has to be executable; "kcalc" is looked up on the
        // search path. The entry is taken whole as one program, never split into arguments.
        programm = eingestellt.contains(u'/') ? (QFileInfo(eingestellt).isExecutable() ? eingestellt : QString())
                                               : QStandardPaths::findExecutable(eingestellt);
        if (programm.isEmpty()) {
            vcl::MsgBox("Der eingestellte Taschenrechner kann nicht gefunden werden!?\r\r=> " + eingestellt +
                            "\r\rSie können ihn in der " + angeben,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return false;
        }
    } else {
        for (const QString& name : RechnerVorschlaege()) {
            programm = QStandardPaths::findExecutable(name);
            if (!programm.isEmpty()) break;
        }
        if (programm.isEmpty()) {
            vcl::MsgBox("Auf diesem System ist kein Taschenrechner installiert.\r\rSie können einen in der " + angeben,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return false;
        }
    }
    // At this point programm is not empty; both branches above return otherwise.
    if (vcl::services().StartProgram(programm, {}, QString())) return true;
    vcl::MsgBox("Der Taschenrechner kann nicht gestartet werden!?\r\r=> " + programm, QStringLiteral("Information"),
                vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace common
