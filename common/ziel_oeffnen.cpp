/*
 * Hands a folder, file or address to the desktop and, when that does not work, tells the user why
 * in a message box. The target's text alone sorts it into mail address, other address or local
 * path, which decides whether the disk is checked first and how the message is worded.
 */
#include "common/ziel_oeffnen.h"

#include "platform/services.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace common {

namespace {

// A mail address as the user reads it: the recipient and the subject, decoded
// (the encoded address with its text is wider than any box).
QString MailLesbar(const QString& ziel) {
    const QUrl url(ziel);
    QString text = QStringLiteral("An:\t") + url.path(QUrl::FullyDecoded);
    // A missing subject comes back empty and its line is dropped; "mailto:x?subject=Guten%20Tag"
    // gives "An: x" and "Betreff: Guten Tag".
    const QString betreff = QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    if (!betreff.isEmpty()) text += QStringLiteral("\rBetreff:\t") + betreff;
    return text;
}

}  // namespace

bool OeffnenOderMelden(const QString& ziel) {
    const bool mail = ziel.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    const bool adresse = mail || ziel.contains(QStringLiteral("://"));
    if (!adresse && !QFileInfo::exists(ziel)) {
        vcl::MsgBox(QStringLiteral("Der Ordner bzw. die Datei ist nicht vorhanden:\r\r=> ") + ziel,
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
        return false;
    }
    if (vcl::services().OpenDocument(ziel)) return true;
    if (mail) {
        vcl::MsgBox(QStringLiteral("Die E-Mail kann nicht geöffnet werden:\r\r") + MailLesbar(ziel) +
                        QStringLiteral("\r\rAuf diesem Rechner ist kein E-Mail-Programm eingerichtet."),
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
        return false;
    }
    vcl::MsgBox((adresse ? QStringLiteral("Die Adresse kann nicht geöffnet werden:\r\r=> ")
                         : QStringLiteral("Der Ordner bzw. die Datei kann nicht geöffnet werden:\r\r=> ")) +
                    ziel + QStringLiteral("\r\rAuf diesem Rechner ist kein Programm eingerichtet, das sie öffnet."),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace common
