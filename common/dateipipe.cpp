/*
 * Reads or replaces a single field of a '|'-separated record by stepping from separator to
 * separator, without splitting the record into a list. DateiPipe chooses the operation by type,
 * turns a negative field number into 0 and calls FeldLesen or FeldErsetzen. Both leave the record
 * they are given untouched and return new text. A C++ exception ends in DateiPipe as a message box
 * and the text "ERROR".
 */
#include "common/dateipipe.h"

#include "platform/services.h"
#include "platform/sysutils.h"

#include <exception>

namespace common {

namespace {

const QChar kTrenner = u'|';

// Skips n separators, then takes the text up to the next one: for n = 2 in "|a|b|" pos moves to 1
// and then 3, ende is 4 and the result is "b".
QString FeldLesen(int n, const QString& record, bool trimmen) {
    if (record.isEmpty()) return {};
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype sep = record.indexOf(kTrenner, pos);
        if (sep < 0) return {};
        pos = sep + 1;
    }
    const qsizetype ende = record.indexOf(kTrenner, pos);
    if (ende < 0) return {};  // an unclosed last field reads as empty
    const QString feld = record.sliced(pos, ende - pos);
    return trimmen ? vcl::TrimCtl(feld) : feld;
}

QString FeldErsetzen(int n, const QString& record, const QString& wert) {
    qsizetype pos = 0;
    // With n = 3, the value "x" and the record "|a|" the search fails at i = 2, so 3 - 2 = 1
    // separator closes the empty field 2 and the result is "|a||x|".
    for (int i = 0; i < n; ++i) {
        const qsizetype sep = record.indexOf(kTrenner, pos);
        if (sep < 0) {
            // Record too short: close what is there, add empty fields up to field n.
            return record + QString(n - i, kTrenner) + wert + kTrenner;
        }
        pos = sep + 1;
    }
    const qsizetype ende = record.indexOf(kTrenner, pos);
    QString ergebnis;
    if (ende < 0) {
        // The old text of an unclosed last field is dropped; the field gets its separator.
        ergebnis.reserve(pos + wert.size() + 1);
        ergebnis.append(QStringView(record).first(pos)).append(wert).append(kTrenner);
    } else {
        ergebnis.reserve(record.size() - (ende - pos) + wert.size());
        ergebnis.append(QStringView(record).first(pos)).append(wert).append(QStringView(record).sliced(ende));
    }
    return ergebnis;
}

}  // namespace

QString DateiPipe(int typ, int n, const QString& record, const QString& wert) {
    try {
        const int feld = n < 0 ? 0 : n;
        switch (typ) {
            case kPipeLesen: return FeldLesen(feld, record, wert == u"!!");
            case kPipeZahl: {
                QString s = FeldLesen(feld, record, wert == u"!!");
                return s.isEmpty() ? QStringLiteral("0") : s;
            }
            case kPipeErsetzen: return FeldErsetzen(feld, record, wert);
            default: return {};
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionAllgemein: DateiPipe()"), vcl::mbOK);
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), QStringLiteral("FunktionAllgemein: DateiPipe()"), vcl::mbOK);
    }
    return QStringLiteral("ERROR");
}

}  // namespace common
