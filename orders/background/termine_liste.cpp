#include "orders/background/termine_liste.h"

#include <cstdlib>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/gridzelle.h"

namespace kortavel {

namespace {

// Times closer than this count as equal.
constexpr int kGleichMs = 1;

// A day and a time of the local clock as a moment. A time the clock skips (the
// hour it moves forward in spring) comes at the first real minute after it.
QDateTime OrtsZeit(const QDate& datum, const QTime& zeit) {
    QDateTime z(datum, zeit);
    // no gap lasts longer than a day
    const int beginn = zeit.hour() * 60 + zeit.minute();
    for (int m = beginn + 1; !z.isValid() && m <= beginn + 2 * 24 * 60; ++m)
        z = QDateTime(datum.addDays(m / (24 * 60)), QTime(m % (24 * 60) / 60, m % 60));
    return z;
}

// The number of the ASCII digits text[von .. von+n), -1 when one is no digit.
int Ziffern(const QString& text, int von, int n) {
    int zahl = 0;
    for (int i = von; i < von + n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        zahl = zahl * 10 + (c - u'0');
    }
    return zahl;
}

// The date of "dd.mm.yyyy". The list checks thousands of them on every load,
// so the shape the program writes is read by hand; anything else goes to Qt's parser.
QDate DatumLesen(const QString& text) {
    if (text.size() == 10 && text[2] == u'.' && text[5] == u'.') {
        const int t = Ziffern(text, 0, 2), m = Ziffern(text, 3, 2), j = Ziffern(text, 6, 4);
        if (t >= 0 && m >= 0 && j > 0) return QDate(j, m, t);
    }
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// The time of "hh:mm" (read by hand, as the date) or "h:mm".
QTime UhrzeitLesen(const QString& text) {
    if (text.size() == 5 && text[2] == u':') {
        const int h = Ziffern(text, 0, 2), m = Ziffern(text, 3, 2);
        if (h >= 0 && m >= 0) return QTime(h, m);
    }
    QTime t = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (!t.isValid()) t = QTime::fromString(text, QStringLiteral("h:mm"));
    return t;
}

}  // namespace

bool TerminAufnehmen(QByteArrayView auftrag, bool ohneErledigt, bool ohneStorniert) {
    auto nehmen = [&](bool erledigt, bool storniert) {
        return !(ohneErledigt && erledigt) && !(ohneStorniert && storniert);
    };
    // a stored 8-bit row is judged on its bytes, the way its decoded text would be
    if (!vcl::ZelleBreit(auftrag)) {
        if (common::AnsiTrimmed(common::PipeFeldBytes(auftrag, feld::Termin)).isEmpty()) return false;
        const QByteArrayView s = common::AnsiTrimmed(common::PipeFeldBytes(auftrag, feld::Status));
        return nehmen(s == "Erledigt", s == "Storniert");
    }
    thread_local QString termin, status;
    if (common::PipeFeldLesen(auftrag, feld::Termin, termin).trimmed().isEmpty()) return false;
    const QStringView s = common::PipeFeldLesen(auftrag, feld::Status, status).trimmed();
    return nehmen(s == QLatin1String("Erledigt"), s == QLatin1String("Storniert"));
}

QString TerminZeile(const QString& auftrag, int nummer) {
    const QString a = common::FeldTrimmed(auftrag, feld::Termin);
    QString rythmus = QStringLiteral("unbekannt");
    QString termin = a;
    const int intervall = a.indexOf(QLatin1String("Intervall:"));
    if (intervall >= 0) {
        rythmus = a.mid(intervall + 10, 50).trimmed();
        termin = a.left(intervall).trimmed();
    }
    const bool meldung = rythmus.contains(QLatin1String("Meldung"));
    const bool sound = rythmus.contains(QLatin1String("Sound"));
    const int klammer = rythmus.indexOf(QLatin1String(" ("));
    if (klammer >= 0) rythmus = rythmus.left(klammer).trimmed();

    const QString ja = QStringLiteral("ja");
    const QStringList felder{QString::number(nummer),
                             common::FeldTrimmed(auftrag, feld::Status),
                             termin,
                             QStringLiteral("?"),
                             rythmus,
                             meldung ? ja : QString(),
                             sound ? ja : QString(),
                             common::FeldTrimmed(auftrag, feld::DatumZeit),
                             common::FeldTrimmed(auftrag, feld::Auftragnummer),
                             common::FeldTrimmed(auftrag, feld::Betrifft),
                             FeldGezeigt(feld::Auftragstext, common::FeldTrimmed(auftrag, feld::Auftragstext)),
                             QString()};
    return QString::number(kTerminUngeprueft) + u'|' + felder.join(u'|') + u'|';
}

int TerminCode(const QString& zeile) {
    const int strich = zeile.indexOf(u'|');
    if (strich < 0) return -1;
    bool zahl = false;
    const int code = zeile.left(strich).trimmed().toInt(&zahl);
    return zahl ? code : -1;
}

TerminStand TerminBewerten(const QString& termin, const QDateTime& jetzt) {
    const QString t = termin.trimmed();
    const QString d = t.mid(0, 10).trimmed();
    const QString h = t.mid(12, 5).trimmed();
    const bool datumForm = d.size() == 10 && d[2] == u'.' && d[5] == u'.';
    const bool zeitForm = h.size() == 5 && h[2] == u':';
    if (!datumForm || !zeitForm) return {};
    // the right shape is not enough: 31.02. or 25:00 are no date or time either
    const QDate datum = DatumLesen(d);
    const QTime zeit = UhrzeitLesen(h);
    if (!datum.isValid() || !zeit.isValid()) return {};

    const QDate heute = jetzt.date();
    TerminStand s;
    s.tage = QString::number(heute.daysTo(datum));
    // the day count changes at midnight
    s.bis = QDateTime(heute.addDays(1), QTime(0, 0));
    if (datum < heute) {
        s.code = kTerminAbgelaufen;
    } else if (datum > heute) {
        s.code = kTerminSpaeter;
    } else {
        const QDateTime termin = OrtsZeit(heute, zeit);
        s.code = termin.msecsTo(jetzt) > kGleichMs ? kTerminAbgelaufen : kTerminHeute;
        if (s.code == kTerminHeute) s.bis = qMin(s.bis, termin.addMSecs(kGleichMs + 1));
    }
    return s;
}

QString TerminGeprueft(const QString& zeile, const QDateTime& jetzt, QDateTime* bis) {
    const TerminStand s = TerminBewerten(common::PipeFeld(zeile, 3).toString(), jetzt);
    if (bis && s.bis.isValid() && (bis->isNull() || s.bis < *bis)) *bis = s.bis;
    const QString r = common::FeldErsetzt(zeile, 4, s.tage);
    return QString::number(s.code) + r.mid(r.indexOf(u'|'));
}

bool TerminFaellig(const QString& zeile, const QDateTime& jetzt, int vorlauf) {
    const int code = TerminCode(zeile);
    if (code == kTerminUngueltig || code == -1) return false;
    const QString t = common::DateiPipe(common::kPipeLesen, 3, zeile);
    if (t.isEmpty()) return false;
    const QString k = t.left(17).trimmed();
    int trenner = k.indexOf(QLatin1String(", "));
    if (trenner < 0) trenner = k.indexOf(u' ');
    QString datumText = k, zeitText = QStringLiteral("00:00");
    if (trenner >= 0) {
        datumText = k.left(trenner).trimmed();
        zeitText = k.mid(trenner + 1, 6).trimmed();
    }
    const QDate datum = DatumLesen(datumText);
    const QTime zeit = UhrzeitLesen(zeitText);
    if (!datum.isValid() || !zeit.isValid()) return false;

    // the worker looks at whole minutes; a lead reaching before midnight counts back into the day before
    const QDateTime minute = jetzt.addMSecs(-(jetzt.time().second() * 1000 + jetzt.time().msec()));
    const QDateTime erinnern = OrtsZeit(datum, zeit).addSecs(-qint64(vorlauf) * 60);
    return minute.msecsTo(erinnern) <= kGleichMs && jetzt.date() <= datum;
}

QStringList FaelligeTermine(const QStringList& zeilen, const QDateTime& jetzt, int vorlauf) {
    QStringList faellig;
    for (const QString& z : zeilen) {
        if (z.trimmed().isEmpty()) break;
        if (TerminFaellig(z, jetzt, vorlauf)) faellig << z;
    }
    return faellig;
}

int VorlaufAusText(const QString& text) {
    bool zahl = false;
    const int n = text.left(2).trimmed().toInt(&zahl);
    return zahl ? n : 5;
}

int ZyklusAusText(const QString& text) {
    bool zahl = false;
    const int n = text.trimmed().toInt(&zahl);
    return zahl ? n : 5;
}

}  // namespace kortavel
