/*
 * Finds the editor's program file in the given folder and starts it there with options built from
 * the caller's choices. The lookup returns an empty string on failure, which the next step turns
 * into a default path, so a start is attempted either way.
 */
#include "orders/app/editor_start.h"

#include <QFileInfo>

#include "platform/services.h"
#include "platform/inifile.h"

namespace kortavel {

QString EditorDatei(const QString& programmPfad) {
    for (const QString& name : {QStringLiteral("Velmora_Pelsamo.exe"), QStringLiteral("Velmora_Pelsamo")}) {
        const QString datei = vcl::findFileCaseInsensitive(programmPfad, name);
        // A folder of the same name does not count.
        if (!datei.isEmpty() && QFileInfo(datei).isFile()) return datei;
    }
    return QString();
}

QString EditorProgramm(const QString& programmPfad) {
    const QString datei = EditorDatei(programmPfad);
    return datei.isEmpty() ? programmPfad + QStringLiteral("Velmora_Pelsamo") : datei;
}

bool EditorAufTabelle(const QString& programmPfad, const QString& tabelle, bool sqlSuche, bool debug) {
    // The quotes are part of the argument's text: table Kunden gives -table="Kunden".
    QStringList argumente{QStringLiteral("-table=\"") + tabelle + u'"'};
    if (sqlSuche) argumente << QStringLiteral("-sqlsuche");
    if (debug) argumente << QStringLiteral("-debug");
    return vcl::services().StartProgram(EditorProgramm(programmPfad), argumente, programmPfad);
}

}  // namespace kortavel
