#include "orders/orders/auftrag_zeichen.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragszeile.h"
#include "platform/codec.h"
#include "platform/services.h"
#include "platform/sysutils.h"

namespace kortavel {

QString ZeichenZeile(int n, const QString& fremd, const QString& titel) {
    QString name = common::DateiPipe(common::kPipeLesen, n, titel).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Feld ") + QString::number(n);
    return QStringLiteral("- '") + name + QStringLiteral("': ") + common::db::ZeichenMitCode(fremd) + u'\r';
}

bool NichtSpeicherbareZeichen(TForm1& f, const QString& record, QString& zeilen, QString* fehler) {
    zeilen.clear();
    QList<QPair<int, QString>> fremd;
    if (!NichtFassbareZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, record, fremd, fehler))
        return false;
    for (const auto& [n, zeichen] : fremd) zeilen += ZeichenZeile(n, zeichen, f.zTAuftrag);
    return true;
}

void NichtSpeicherbarMelden(const QString& zeilen) {
    vcl::MsgBox(QStringLiteral("Folgende Angaben enthalten Zeichen, die ihre Spalte in der Datenbank nicht\r") +
                    QStringLiteral("speichern kann (der Zeichensatz der Spalte kennt sie nicht):\r\r") + zeilen +
                    QStringLiteral("\rBitte ersetzen Sie diese Zeichen und tragen Sie den Auftrag danach erneut ein."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

QString MitAllenZeichen(TForm1& f, int feldNr, const QString& wert) {
    if (!wert.contains(u'?') || (f.frm1_symNeu && f.frm1_symNeu->Tag == 1)) return QString();
    const bool kopie = f.oErstEintrag && !f.zKopieGanz.isEmpty();
    if (f.oErstEintrag && !kopie) return QString();
    const QString geladen = f.frm1_grdAuftrag->Cells(1, 0);
    const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, geladen).trimmed();
    if (nummer.isEmpty() || common::DateiPipe(common::kPipeLesen, feldNr, geladen) != wert) return QString();
    QString ganz;
    if (kopie) {
        // a copy has no row yet: its original's values, read when the copy began
        if (nummer != f.zAnzeigeNr) return QString();
        for (const auto& [n, w] : f.zAnzeigeGanz)
            if (n == feldNr) ganz = w;
    } else {
        if (!DatenbankVerbunden(f)) return QString();
        ganz = WertMitAllenZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, nummer, feldNr);
    }
    // only the stored value that reads as the value shown
    return vcl::fromAnsi(vcl::toAnsi(ganz)) == wert ? ganz : QString();
}

void AnzeigeWerteLesen(TForm1& f, const QString& record) {
    f.zAnzeigeNr = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record).trimmed();
    f.zAnzeigeGanz.clear();
    if (f.zAnzeigeNr.isEmpty() || !record.contains(u'?') || !DatenbankVerbunden(f)) return;
    f.zAnzeigeGanz = WerteMitAllenZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, f.zAnzeigeNr);
}

QString AnzeigeRecord(const TForm1& f, const QString& record) {
    if (f.zAnzeigeGanz.isEmpty() ||
        common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record).trimmed() != f.zAnzeigeNr)
        return record;
    return RecordMitGanzenWerten(record, f.zAnzeigeGanz);
}

QString RecordMitGanzenWerten(const QString& record, const QList<QPair<int, QString>>& ganz) {
    QString r = record;
    for (const auto& [n, wert] : ganz) {
        // only a value as read: one the user changed holds what it shows
        if (vcl::TrimCtl(vcl::fromAnsi(vcl::toAnsi(wert))) == vcl::TrimCtl(common::DateiPipe(common::kPipeLesen, n, r)))
            r = common::DateiPipe(common::kPipeErsetzen, n, r, vcl::TrimCtl(wert));
    }
    return r;
}

}  // namespace kortavel
