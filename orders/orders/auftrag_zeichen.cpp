/*
 * Finds characters of an order that its columns cannot hold and offers a way round them. Values
 * the user changed are judged by NichtSpeicherbareZeichen, and NichtSpeicherbarMelden shows such
 * lines in a box. Names the program writes itself go through NamenFuerFeld, which switches to an
 * encoded form instead of stopping; FeldGezeigt and RecordGezeigt turn that form back for display.
 * AuftragsTextFuerFeld applies this to the order text and relies on the texts the form kept when
 * the order was last shown.
 */
#include "orders/orders/auftrag_zeichen.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/namensform.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_stempel.h"
#include "orders/orders/auftragszeile.h"
#include "orders/orders/textbereinigung.h"
#include "platform/codec.h"
#include "platform/components_richedit.h"
#include "platform/services.h"
#include "platform/sysutils.h"
#include "platform/textherkunft.h"

namespace kortavel {

QString ZeichenZeile(int n, const QString& fremd, const QString& titel) {
    QString name = common::DateiPipe(common::kPipeLesen, n, titel).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Feld ") + QString::number(n);
    return QStringLiteral("- '") + name + QStringLiteral("': ") + common::db::ZeichenMitCode(fremd) + u'\r';
}

bool NichtSpeicherbareZeichen(TForm1& f, const QString& record, QString& zeilen, QString* fehler,
                              const QString& basis) {
    // Emptied before the table is asked, so a false return leaves no lines from an earlier call.
    zeilen.clear();
    QList<QPair<int, QString>> fremd;
    if (!NichtFassbareZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, record, fremd, fehler))
        return false;
    // If field 9 holds the same unstorable character in `record` and `basis`, it gives no line;
    // once its text differs, it does. An empty `basis` judges every field found.
    for (const auto& [n, zeichen] : fremd)
        if (basis.isEmpty() || common::DateiPipe(common::kPipeLesen, n, record, QStringLiteral("!!")) !=
                                   common::DateiPipe(common::kPipeLesen, n, basis, QStringLiteral("!!")))
            zeilen += ZeichenZeile(n, zeichen, f.zTAuftrag);
    return true;
}

QString NamenFuerFeld(TForm1& f, int n, const QString& text) {
    // a text that would be shown as another ("&#321;" typed) goes in the form as well
    if (common::NameAusForm(text) != text) return common::NamensForm(text);
    // Text without such characters is settled here and costs no question to the table. Otherwise a
    // record filled only in field `n` is tested, so no other column affects the answer.
    if (vcl::ansiFremdeZeichen(text).isEmpty()) return text;
    QList<QPair<int, QString>> fremd;
    if (NichtFassbareZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status},
                             common::FeldErsetzt(QString(), n, text), fremd) &&
        fremd.isEmpty())
        return text;
    return common::NamensForm(text);
}

QString FeldGezeigt(int n, const QString& wert) {
    if (n == feld::Auftragstext) return StempelGezeigt(wert);
    return n == feld::Absender || n == feld::Auftragsende ? common::NameAusForm(wert) : wert;
}

QString RecordGezeigt(const QString& record) {
    if (!record.contains(QStringLiteral("&#"))) return record;
    QString r = record;
    for (const int n : {feld::Auftragsende, feld::Absender, feld::Auftragstext}) {
        const QString wert = common::FeldRoh(r, n);
        const QString gezeigt = FeldGezeigt(n, wert);
        // Only a field that reads differently is rewritten; the others keep their raw value.
        if (gezeigt != wert) r = common::FeldErsetzt(r, n, gezeigt);
    }
    return r;
}

QString AuftragsTextFuerFeld(TForm1& f, const vcl::TRichEdit* rtf, const QString& gespeichert) {
    // Null and empty differ here: null takes the shown record's value from zTextWert, while an
    // empty stored text is used as it is.
    return TextGetipptBereinigen(f.AuftragsEditorText(rtf), vcl::TextHerkunft::Von(rtf->document()).Liste(),
                                 f.zTextGezeigt, gespeichert.isNull() ? TextAusRecord(f.zTextWert) : gespeichert,
                                 [&f](const QString& name) { return NamenFuerFeld(f, feld::Auftragstext, name); });
}

void NichtSpeicherbarMelden(const QString& zeilen) {
    vcl::MsgBox(QStringLiteral("Folgende Angaben enthalten Zeichen, die ihre Spalte in der Datenbank nicht\r") +
                    QStringLiteral("speichern kann (der Zeichensatz der Spalte kennt sie nicht):\r\r") + zeilen +
                    QStringLiteral("\rBitte ersetzen Sie diese Zeichen und tragen Sie den Auftrag danach erneut ein."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

}  // namespace kortavel
