#include "orders/orders/auftrag_zeichen.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragszeile.h"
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

QString MitAllenZeichen(TForm1& f, int feldNr, const QString& wert) {
    if (!wert.contains(u'?') || f.oErstEintrag || (f.frm1_symNeu && f.frm1_symNeu->Tag == 1)) return QString();
    const QString geladen = f.frm1_grdAuftrag->Cells(1, 0);
    const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, geladen).trimmed();
    if (nummer.isEmpty() || common::DateiPipe(common::kPipeLesen, feldNr, geladen) != wert || !DatenbankVerbunden(f))
        return QString();
    const QString ganz = WertMitAllenZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, nummer, feldNr);
    // only the stored value that reads as the value shown
    return vcl::fromAnsi(vcl::toAnsi(ganz)) == wert ? ganz : QString();
}

}  // namespace kortavel
