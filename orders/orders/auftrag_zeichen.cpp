#include "orders/orders/auftrag_zeichen.h"

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// "→ (U+2192)": the code point names characters that do not show, such as a zero-width space.
QString ZeichenMitCode(const QString& fremd) {
    QStringList teile;
    for (qsizetype i = 0; i < fremd.size(); ++i) {
        const bool paar = fremd[i].isHighSurrogate() && i + 1 < fremd.size();
        const char32_t code = paar ? QChar::surrogateToUcs4(fremd[i], fremd[i + 1]) : fremd[i].unicode();
        teile << fremd.mid(i, paar ? 2 : 1) + QStringLiteral(" (U+") +
                     QString::number(uint(code), 16).toUpper().rightJustified(4, u'0') + u')';
        if (paar) ++i;
    }
    return teile.join(QStringLiteral(", "));
}

}  // namespace

QString NichtSpeicherbareZeichen(const QString& record, const QString& titel) {
    QString zeilen;
    for (int n = 1; n <= feld::Anzahl; ++n) {
        const QString fremd = vcl::ansiFremdeZeichen(common::DateiPipe(common::kPipeLesen, n, record));
        if (fremd.isEmpty()) continue;
        QString name = common::DateiPipe(common::kPipeLesen, n, titel).trimmed();
        if (name.isEmpty()) name = QStringLiteral("Feld ") + QString::number(n);
        zeilen += QStringLiteral("- '") + name + QStringLiteral("': ") + ZeichenMitCode(fremd) + u'\r';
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
