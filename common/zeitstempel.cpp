#include "common/zeitstempel.h"

#include "common/db_protokoll.h"

#include "common/dateipipe.h"
#include "common/maincontext.h"
#include "platform/datetime.h"
#include "platform/services.h"
#include "platform/sysutils.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace common {

namespace {

enum class Variante { Auftrag, Editor };

void StempelInfo(const QString& text) {
    vcl::MsgBox(text, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

// At least two digits, a leading zero below 10.
QString Zwei(qint64 v) { return vcl::IntToStrZero(int(v), 2); }

// Whole numbers are read leniently: anything else counts as 0.
qint64 Ganzzahl(const QString& text) { return vcl::StrToIntDef(text, 0); }

// The stamp formats of codes 0..12.
const char* const kStempelFormate[] = {
    "dd.mm.yyyy, hh:nn:ss",        // 0
    "dd.mm.yyyy, hh:nn:ss",        // 1
    "dd.mm.yyyy",                  // 2
    "hh:nn:ss",                    // 3
    "dd.mm.yyyy, hh:nn",           // 4
    "yyyy-mm-dd",                  // 5
    "dd.mm.yyyy hh:nn:ss",         // 6
    "yyyy-mm-dd hh-nn-ss",         // 7
    "yyyy-mm",                     // 8
    "yyyy-mm-dd hh-nn-ss-zzz",     // 9
    "yymmddhhnnss",                // 10: sorts in time order as text
    "yymmddhhnnsszzz",             // 11
    "dd.mm.yyyy, hh:nn:ss  (ddd)", // 12: two-letter weekday
};

// The stamp of a code; the empty stamp for codes without a format.
QString StempelText(int code, const QDateTime& jetzt) {
    if (code < 0 || code > 12) return {};
    return vcl::FormatDateTime(QString::fromLatin1(kStempelFormate[code]), jetzt);
}

// --- day counts -----------------------------------------------------------

// The first ten characters as a date (and time); an unreadable text counts as now.
QDateTime DatumOderJetzt(const QString& text, const QDateTime& jetzt) {
    QDateTime gelesen;
    return vcl::TryStrToDateTime(text.left(10), gelesen) ? gelesen : jetzt;
}

QString TageZwischen(const QDateTime& a, const QDateTime& b) { return QString::number(vcl::DaysBetween(a, b)); }

QString TageSeit(const QString& text, const QDateTime& jetzt) {
    if (text.isEmpty()) return QStringLiteral("?");
    return TageZwischen(DatumOderJetzt(text, jetzt), jetzt);
}

QString TageAuftrag(const QString& record, const QDateTime& jetzt) {
    if (record.isEmpty()) return QStringLiteral("?");
    const QString beginn = DateiPipe(kPipeLesen, 3, record, QStringLiteral("!!")).left(10);
    QString ende = DateiPipe(kPipeLesen, 10, record, QStringLiteral("!!")).left(10);
    if (ende.size() != 10) ende = vcl::FormatDateTime(QStringLiteral("dd.mm.yyyy"), jetzt);
    return TageZwischen(DatumOderJetzt(beginn, jetzt), DatumOderJetzt(ende, jetzt));
}

// --- durations ------------------------------------------------------------

QString DauerText(qint64 tage, qint64 stunden, qint64 minuten) {
    return QString::number(tage) + QStringLiteral("T ") + Zwei(stunden) + u':' + Zwei(minuten);
}

QString DauerZuPipe(const QString& text) {
    const qsizetype p = text.indexOf(u'T');
    if (p < 0) return text;
    return u'|' + text.left(p) + u'|' + text.mid(p + 2, 2) + u'|' + text.mid(p + 5, 2) + u'|';
}

// A number with a decimal comma, as the user writes it ("1,5").
double Dezimalzahl(const QString& z) {
    double v = 0;
    if (!vcl::TryStrToFloat(z, v))
        throw std::runtime_error((u'\'' + z + QStringLiteral("' ist kein gültiger Gleitkommawert")).toStdString());
    return v;
}

// Whole minutes of a decimal count; the nudge keeps binary rounding from
// turning '1,15 Stunden' into 68 minutes.
qint64 GanzeMinuten(double v) { return static_cast<qint64>(std::trunc(v + (v >= 0 ? 1e-9 : -1e-9))); }

// Unit of a duration part, by the word after the number.
enum class Einheit { Keine, Tage, Stunden, Minuten };

Einheit EinheitVon(const QString& wort) {
    static const QRegularExpression tage(QStringLiteral("^(tag|tage|tagen)$"));
    static const QRegularExpression stunden(QStringLiteral("^(stunde|stunden|std|h)$"));
    static const QRegularExpression minuten(QStringLiteral("^(minute|minuten|min)$"));
    if (tage.match(wort).hasMatch()) return Einheit::Tage;
    if (stunden.match(wort).hasMatch()) return Einheit::Stunden;
    if (minuten.match(wort).hasMatch()) return Einheit::Minuten;
    return Einheit::Keine;
}

// Free text such as '1,5 Stunden', '45 Minuten', '2 Tage', '1T 02:30' or
// '2 Stunden 30 Minuten' to minutes: every part "number unit" (and a duration
// text "dT hh:mm") counts, the parts are added. A number is followed by a blank
// and its unit; hours and days may have a decimal comma. Counts of 100 and more
// are taken whole.
QString FreitextZuMinuten(const QString& text) {
    QString z1 = vcl::TrimCtl(vcl::AnsiLower(text).remove(u'+'));
    z1 = vcl::TrimCtl(z1.replace(u'.', u','));

    static const QRegularExpression teile(
        QStringLiteral("(\\d+)t +(\\d+):(\\d+)|(\\d+(?:,\\d+)*) +([a-zäöüß]+)"));
    qint64 summe = 0;
    bool erkannt = false;
    for (auto it = teile.globalMatch(z1); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A part glued to a preceding letter or digit ("x1t 02:30") is none.
        if (m.capturedStart() > 0 && z1.at(m.capturedStart() - 1).isLetterOrNumber()) continue;
        if (m.capturedLength(1) > 0) {
            summe += Ganzzahl(m.captured(1)) * 1440 + Ganzzahl(m.captured(2)) * 60 + Ganzzahl(m.captured(3));
            erkannt = true;
            continue;
        }
        const QString z3 = m.captured(4);
        const Einheit einheit = EinheitVon(m.captured(5));
        if (einheit == Einheit::Keine) continue;
        erkannt = true;
        const qint64 faktor = einheit == Einheit::Tage ? 1440 : einheit == Einheit::Stunden ? 60 : 1;
        if (!z3.contains(u',')) {
            summe += Ganzzahl(z3) * faktor;
            continue;
        }
        const double minuten = Dezimalzahl(z3) * double(faktor);
        if (db::DebugModus() && einheit == Einheit::Stunden)
            StempelInfo(QStringLiteral("Übergabe Stunden z3: ") + z3 + QStringLiteral("\r\rStunde dStd: ") +
                        vcl::FloatToStrDE(minuten));
        if (db::DebugModus() && einheit == Einheit::Tage)
            StempelInfo(QStringLiteral("Übergabe Tage z3: ") + z3 + QStringLiteral("\r\rTage dTag: ") +
                        vcl::FloatToStrDE(minuten));
        summe += GanzeMinuten(minuten);
    }
    // A text naming a unit without a readable number counts 0 quietly; one
    // without any unit is reported.
    const bool einheitGenannt = z1.contains(QStringLiteral("t ")) || z1.contains(QStringLiteral("minute")) ||
                                z1.contains(QStringLiteral("stunde")) || z1.contains(QStringLiteral("tag"));
    if (!erkannt && !einheitGenannt && !z1.isEmpty())
        StempelInfo(QStringLiteral("Übergebenes Zeitformat unbekannt?\r\r=> ") + z1);
    const qint64 tage = summe / 1440, stunden = summe % 1440 / 60, minuten = summe % 60;
    if (db::DebugModus())
        StempelInfo(QStringLiteral("Übergabe z1: ") + z1 + QStringLiteral("\rUmgewandelt in Format: ") +
                    DauerText(tage, stunden, minuten) + QStringLiteral("\r\riTag: ") + QString::number(tage) +
                    QStringLiteral("\riStd: ") + QString::number(stunden) + QStringLiteral("\riMin: ") +
                    QString::number(minuten));
    return QString::number(summe);
}

// Codes 65 and 66. Negative counts are no duration.
QString MinutenZuDauer(const QString& text, bool alsStunden) {
    const qint64 m = Ganzzahl(text);
    if (alsStunden) return m <= 0 ? QStringLiteral("0:00") : QString::number(m / 60) + u':' + Zwei(m % 60);
    if (m <= 0) return QStringLiteral("0T 00:00");
    return DauerText(m / 1440, m % 1440 / 60, m % 60);
}

// Codes 70 and 71: '1T 02:30' or '02:30' to hours '26:30' or minutes '1590'.
QString DauerZuZahl(const QString& text, bool inMinuten) {
    const QString getrimmt = vcl::TrimCtl(text);
    QString z = getrimmt;
    if (!z.contains(u'T')) z.prepend(QStringLiteral("0|"));
    else z.replace(u'T', u'|').replace(u't', u'|');
    z = u'|' + z + u'|';
    z.remove(u' ').replace(u':', u'|');
    if (inMinuten && db::DebugModus())
        StempelInfo(QStringLiteral("Zeitangabe übergeben z1: ") + getrimmt +
                    QStringLiteral("\r\rZeitangabe gewandelt zTime: ") + z);
    const qint64 tage = Ganzzahl(DateiPipe(kPipeLesen, 1, z, QStringLiteral("!!")));
    const qint64 stunden = Ganzzahl(DateiPipe(kPipeLesen, 2, z, QStringLiteral("!!")));
    const qint64 minuten = Ganzzahl(DateiPipe(kPipeLesen, 3, z, QStringLiteral("!!")));
    if (inMinuten) return QString::number(tage * 1440 + stunden * 60 + minuten);
    return QString::number(tage * 24 + stunden) + u':' + Zwei(minuten);
}

// --- the shared core ------------------------------------------------------

QString ZeitStempelKern(int code, const QString& text, Variante variante) {
    // the conversions of durations need no clock (and run for many rows at once)
    if (variante == Variante::Auftrag) {
        switch (code) {
            case 60: return DauerZuPipe(text);
            case 61: return FreitextZuMinuten(text);
            case 65: return MinutenZuDauer(text, false);
            case 66: return MinutenZuDauer(text, true);
            case 70: return DauerZuZahl(text, false);
            case 71: return DauerZuZahl(text, true);
            default: break;
        }
    }
    const QDateTime jetzt = vcl::Now();
    if (code == 50) return TageSeit(text, jetzt);
    if (variante == Variante::Auftrag && code == 51) return TageAuftrag(text, jetzt);
    const QString stempel = StempelText(code, jetzt);
    return text == u"!!" ? vcl::TrimCtl(stempel) : stempel + QStringLiteral("  ");
}

QString MitFehlerbox(int code, const QString& text, Variante variante, const QString& caption) {
    try {
        return ZeitStempelKern(code, text, variante);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), caption, vcl::mbOK);
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), caption, vcl::mbOK);
    }
    return QStringLiteral("ERROR");
}

}  // namespace

QString ZeitStempel(int code, const QString& text) {
    return MitFehlerbox(code, text, Variante::Auftrag, QStringLiteral("FunktionAllgemein: ZeitStempel"));
}

QString ZeitStempelEditor(int code, const QString& text) {
    return MitFehlerbox(code, text, Variante::Editor, QStringLiteral("FunktionAllgemein.h: ZeitStempel"));
}

}  // namespace common
