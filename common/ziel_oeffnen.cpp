#include "common/ziel_oeffnen.h"

#include "platform/services.h"

#include <QFileInfo>

namespace common {

bool OeffnenOderMelden(const QString& ziel) {
    const bool adresse = ziel.contains(QStringLiteral("://")) || ziel.startsWith(QStringLiteral("mailto:"));
    if (!adresse && !QFileInfo::exists(ziel)) {
        vcl::MsgBox(QStringLiteral("Der Ordner bzw. die Datei ist nicht vorhanden:\r\r=> ") + ziel,
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
        return false;
    }
    if (vcl::services().OpenDocument(ziel)) return true;
    vcl::MsgBox((adresse ? QStringLiteral("Die Adresse kann nicht geöffnet werden:\r\r=> ")
                         : QStringLiteral("Der Ordner bzw. die Datei kann nicht geöffnet werden:\r\r=> ")) +
                    ziel + QStringLiteral("\r\rAuf diesem Rechner ist kein Programm eingerichtet, das sie öffnet."),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace common
