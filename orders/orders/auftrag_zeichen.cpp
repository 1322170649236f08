#include "orders/orders/auftrag_zeichen.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/services.h"

namespace kortavel {

QString ZeichenZeile(int n, const QString& fremd, const QString& titel) {
    QString name = common::DateiPipe(common::kPipeLesen, n, titel).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Feld ") + QString::number(n);
    return QStringLiteral("- '") + name + QStringLiteral("': ") + common::db::ZeichenMitCode(fremd) + u'\r';
}

QString NichtSpeicherbareZeichen(const QString& record, const QString& titel) {
    QString zeilen;
    for (int n = 1; n <= feld::Anzahl; ++n) {
        const QString fremd = vcl::ansiFremdeZeichen(common::DateiPipe(common::kPipeLesen, n, record));
        if (!fremd.isEmpty()) zeilen += ZeichenZeile(n, fremd, titel);
    }
    return zeilen;
}

void NichtSpeicherbarMelden(const QString& zeilen) {
    vcl::MsgBox(QStringLiteral("Folgende Angaben enthalten Zeichen, die die Datenbank nicht speichern kann:\r\r") +
                    zeilen +
                    QStringLiteral("\rBitte ersetzen Sie diese Zeichen und tragen Sie den Auftrag danach erneut ein."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

}  // namespace kortavel
