#include "common/zeitstempel.h"

#include "common/dateipipe.h"
#include "common/maincontext.h"
#include "platform/datetime.h"
#include "platform/services.h"
#include "platform/sysutils.h"

#include <QDateTime>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace common {

namespace {

enum class Variante { Auftrag, Editor };

bool DebugModus() {
    const MainContext* m = Main();
    return m && m->oDebug;
}

void Info(const QString& text) {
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
QString Stempel(int code, const QDateTime& jetzt) {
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

// Free text such as '1,5 Stunden', '45 Minuten', '2 Tage' or '1T 02:30' to minutes.
// Counts of 100 and more are taken whole (the duration text would hold only
// two digits of them).
QString FreitextZuMinuten(const QString& text) {
    QString z1 = vcl::TrimCtl(vcl::AnsiLower(text).remove(u'+'));
    z1 = vcl::TrimCtl(z1.replace(u'.', u','));
    const auto zahlText = [&z1]() -> QString {
        const qsizetype blank = z1.indexOf(u' ');
        return blank < 0 ? QString() : vcl::TrimCtl(z1.left(blank + 1));
    };
    qint64 tage = 0, stunden = 0, minuten = 0;
    QString dauer;
    if (z1.contains(QStringLiteral("t "))) {
        dauer = vcl::AnsiUpper(z1);
        const qsizetype p = dauer.indexOf(u'T');
        tage = Ganzzahl(dauer.left(p));
        stunden = Ganzzahl(dauer.mid(p + 2, 2));
        minuten = Ganzzahl(dauer.mid(p + 5, 2));
    } else if (z1.contains(QStringLiteral("minute"))) {
        minuten = Ganzzahl(zahlText());
        dauer = QStringLiteral("0T 00:") + Zwei(minuten);
    } else if (z1.contains(QStringLiteral("stunde"))) {
        const QString z3 = zahlText();
        if (z3.contains(u',')) {
            const double dStd = Dezimalzahl(z3) * 60.0;
            if (DebugModus())
                Info(QStringLiteral("Übergabe Stunden z3: ") + z3 + QStringLiteral("\r\rStunde dStd: ") + vcl::FloatToStrDE(dStd));
            const qint64 m = GanzeMinuten(dStd);
            stunden = m / 60;
            minuten = m - 60 * stunden;
            dauer = QStringLiteral("0T ") + Zwei(stunden) + u':' + Zwei(minuten);
        } else {
            stunden = Ganzzahl(z3);
            dauer = QStringLiteral("0T ") + Zwei(stunden) + QStringLiteral(":00");
        }
    } else if (z1.contains(QStringLiteral("tag"))) {
        const QString z3 = zahlText();
        if (z3.contains(u',')) {
            const double dTag = Dezimalzahl(z3) * 1440.0;
            if (DebugModus())
                Info(QStringLiteral("Übergabe Tage z3: ") + z3 + QStringLiteral("\r\rTage dTag: ") + vcl::FloatToStrDE(dTag));
            const qint64 m = GanzeMinuten(dTag);
            tage = m / 1440;
            stunden = (m - 1440 * tage) / 60;
            minuten = m - 1440 * tage - 60 * stunden;
            dauer = DauerText(tage, stunden, minuten);
        } else {
            tage = Ganzzahl(z3);
            dauer = QString::number(tage) + QStringLiteral("T 00:00");
        }
    } else {
        if (!z1.isEmpty()) Info(QStringLiteral("Übergebenes Zeitformat unbekannt?\r\r=> ") + z1);
        dauer = QStringLiteral("0T 00:00");
    }
    if (DebugModus())
        Info(QStringLiteral("Übergabe z1: ") + z1 + QStringLiteral("\rUmgewandelt in Format: ") + dauer +
             QStringLiteral("\r\riTag: ") + QString::number(tage) + QStringLiteral("\riStd: ") +
             QString::number(stunden) + QStringLiteral("\riMin: ") + QString::number(minuten));
    return QString::number(tage * 1440 + stunden * 60 + minuten);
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
    if (inMinuten && DebugModus())
        Info(QStringLiteral("Zeitangabe übergeben z1: ") + getrimmt + QStringLiteral("\r\rZeitangabe gewandelt zTime: ") + z);
    const qint64 tage = Ganzzahl(DateiPipe(kPipeLesen, 1, z, QStringLiteral("!!")));
    const qint64 stunden = Ganzzahl(DateiPipe(kPipeLesen, 2, z, QStringLiteral("!!")));
    const qint64 minuten = Ganzzahl(DateiPipe(kPipeLesen, 3, z, QStringLiteral("!!")));
    if (inMinuten) return QString::number(tage * 1440 + stunden * 60 + minuten);
    return QString::number(tage * 24 + stunden) + u':' + Zwei(minuten);
}

// --- the shared core ------------------------------------------------------

QString ZeitStempelKern(int code, const QString& text, Variante variante) {
    const QDateTime jetzt = vcl::Now();
    if (code == 50) return TageSeit(text, jetzt);
    if (variante == Variante::Auftrag) {
        switch (code) {
            case 51: return TageAuftrag(text, jetzt);
            case 60: return DauerZuPipe(text);
            case 61: return FreitextZuMinuten(text);
            case 65: return MinutenZuDauer(text, false);
            case 66: return MinutenZuDauer(text, true);
            case 70: return DauerZuZahl(text, false);
            case 71: return DauerZuZahl(text, true);
            default: break;
        }
    }
    const QString stempel = Stempel(code, jetzt);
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
