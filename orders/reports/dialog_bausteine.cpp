/*
 * Keeps a dialog's place between openings by storing its x and y in a section of an ini file and
 * reading the same two keys back.
 */
#include "orders/reports/dialog_bausteine.h"

#include <QWidget>

#include "platform/fenstereinstellungen.h"
#include "orders/app/bausteine.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

QPoint DialogPosition(const QString& iniDatei, const QString& abschnitt) {
    const vcl::TIniFile ini(iniDatei);
    // The screen layout may have changed since saving, so the stored point is not used as it
    // stands.
    return vcl::AufDemSchirm(ini.ReadInteger(abschnitt, QStringLiteral("KoordX"), 10),
                                ini.ReadInteger(abschnitt, QStringLiteral("KoordY"), 10));
}

void DialogPositionSchreiben(const QString& iniDatei, const QString& abschnitt, const QWidget& dialog) {
    vcl::TIniFile ini(iniDatei);
    ini.WriteInteger(abschnitt, QStringLiteral("KoordX"), dialog.x());
    ini.WriteInteger(abschnitt, QStringLiteral("KoordY"), dialog.y());
}

}  // namespace kortavel
