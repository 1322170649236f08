#include "orders/reports/auswertung.h"

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/datetime.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// Field n of a record split at '|' (the text before the first '|' is field 0).
QStringView Teil(const QList<QStringView>& teile, int n) {
    return n < teile.size() ? teile[n].trimmed() : QStringView();
}

bool Enthaelt(QStringView feld, const QString& filter) {
    return filter.isEmpty() || feld.contains(filter, Qt::CaseSensitive);
}

int StatusIndex(const QStringList& liste, QStringView text) {
    for (int i = 0; i < liste.size(); ++i)
        if (text.compare(liste[i], Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Reads exactly `n` digits at `pos`; -1 when one is not a digit.
int Ziffern(QStringView s, qsizetype pos, qsizetype n) {
    int v = 0;
    for (qsizetype i = pos; i < pos + n; ++i) {
        if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return -1;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    return v;
}

// "hh:mm" or "dT hh:mm" read directly: the general duration reader costs a
// clock read and several string copies per call, too much for 100,000 rows.
// -1 when the text has another form.
qint64 DauerMinutenSchnell(QStringView t) {
    qint64 tage = 0;
    qsizetype p = 0;
    if (t.size() > 5) {
        while (p < t.size() && t[p] >= u'0' && t[p] <= u'9' && p < 6) tage = tage * 10 + (t[p++].unicode() - u'0');
        if (p == 0 || p + 7 != t.size() || t[p] != u'T' || t[p + 1] != u' ') return -1;
        p += 2;
    }
    if (t.size() - p != 5 || t[p + 2] != u':') return -1;
    const int h = Ziffern(t, p, 2), m = Ziffern(t, p + 3, 2);
    if (h < 0 || m < 0) return -1;
    return tage * 1440 + h * 60 + m;
}

// Minutes of a duration text "dT hh:mm" or "hh:mm"; -1 when it is none.
qint64 DauerMinuten(const QString& text) {
    const qint64 schnell = DauerMinutenSchnell(text);
    if (schnell >= 0) return schnell;
    bool ok = false;
    const qint64 m = common::ZeitStempel(71, text).toLongLong(&ok);
    return ok ? m : -1;
}

}  // namespace

bool AuftragsZeitpunkt(const QString& feld3, QDate& datum, QTime& zeit) {
    const QString t = feld3.trimmed();
    if (!vcl::TryStrToDate(t.left(10), datum)) return false;
    const QString uhr = t.mid(12, 8).trimmed();
    // plain "hh:mm" / "hh:mm:ss" directly; parsing by format is slow per row
    if ((uhr.size() == 5 || uhr.size() == 8) && uhr[2] == u':' && (uhr.size() == 5 || uhr[5] == u':')) {
        const int h = Ziffern(uhr, 0, 2), m = Ziffern(uhr, 3, 2), s = uhr.size() == 8 ? Ziffern(uhr, 6, 2) : 0;
        if (h >= 0 && m >= 0 && s >= 0) {
            zeit = QTime::isValid(h, m, s) ? QTime(h, m, s) : QTime();
            return zeit.isValid();
        }
    }
    zeit = QTime::fromString(uhr, uhr.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    return zeit.isValid();
}

QString MinutenAlsStunden(qint64 minuten) {
    if (minuten <= 0) return QStringLiteral("0:00");
    return QString::number(minuten / 60) + u':' + QString::number(minuten % 60).rightJustified(2, u'0');
}

QString SummenRecord(qint64 summe13, qint64 summe22) {
    QString r = QStringLiteral("|Summen:") + QString(12, u'|') + MinutenAlsStunden(summe13) + QString(9, u'|') +
                MinutenAlsStunden(summe22) + QString(14, u'|');
    return r;
}

AuswertungsErgebnis AuswertungLaufen(const AuswertungsVorgaben& v, int zeilen, const std::function<QString(int)>& record,
                                     const std::function<bool(int)>& sichtbar, const std::function<void(int)>& schritt,
                                     int schrittweite) {
    AuswertungsErgebnis e;
    const std::pair<QDate, QTime> von(v.datumVon, v.uhrVon.isValid() ? v.uhrVon : QTime(0, 0)),
        bis(v.datumBis, v.uhrBis.isValid() ? v.uhrBis : QTime(0, 0));
    int zaehler = 0;
    for (int r = 1; r < zeilen; ++r) {
        if (schritt && schrittweite > 0 && ++zaehler >= schrittweite) {
            zaehler = 0;
            schritt(r);
        }
        if (!v.alleAuftr && !sichtbar(r)) continue;
        QString rec = record(r);
        if (rec.trimmed().isEmpty()) continue;
        const QList<QStringView> teile = QStringView(rec).split(u'|');

        bool zahlOk = false;
        const double nummer = Teil(teile, feld::Auftragnummer).toDouble(&zahlOk);
        if (!zahlOk) {
            e.uebersprungen << QStringLiteral("Zeile %1: Auftragsnummer '%2' ist keine Zahl")
                                   .arg(r)
                                   .arg(Teil(teile, feld::Auftragnummer).toString());
            continue;
        }
        if (nummer < v.nummerVon || nummer > v.nummerBis) continue;

        QDate datum;
        QTime zeit;
        if (!AuftragsZeitpunkt(Teil(teile, feld::DatumZeit).toString(), datum, zeit)) {
            e.uebersprungen << QStringLiteral("Zeile %1: Datum '%2' nicht lesbar")
                                   .arg(r)
                                   .arg(Teil(teile, feld::DatumZeit).toString());
            continue;
        }
        // wall-clock comparison: building local QDateTimes per row asks the time zone each time
        if (datum < von.first || (datum == von.first && zeit < von.second)) continue;
        if (datum > bis.first || (datum == bis.first && zeit > bis.second)) continue;

        const int status = StatusIndex(v.statusListe, Teil(teile, feld::Status));
        if (v.status > 0 && status != v.status) continue;

        if (!Enthaelt(Teil(teile, feld::Betrifft), v.betrifft)) continue;
        if (!v.auftrText.isEmpty()) {
            const QString text = Teil(teile, feld::Auftrag).toString() + u' ' + Teil(teile, feld::Auftragstext).toString();
            if (!text.contains(v.auftrText, Qt::CaseSensitive)) continue;
        }
        if (!Enthaelt(Teil(teile, feld::Meldungsart), v.meldungsart)) continue;
        if (!Enthaelt(Teil(teile, feld::Kategorie), v.kategorie)) continue;
        if (!Enthaelt(Teil(teile, feld::Standort), v.standort)) continue;

        if (v.zeitKonvert) {
            qint64 minuten[2] = {0, 0};
            const int felder[2] = {feld::Zeitaufwand, feld::Ausfallzeiten};
            bool lesbar = true;
            QString neu = rec;
            for (int i = 0; i < 2 && lesbar; ++i) {
                const QString wert = Teil(teile, felder[i]).toString();
                if (wert.isEmpty()) continue;
                minuten[i] = DauerMinuten(wert);
                if (minuten[i] < 0) {
                    lesbar = false;
                    break;
                }
                const QString umgewandelt =
                    v.zeitKonvID == 0 ? MinutenAlsStunden(minuten[i]) : QString::number(minuten[i]);
                neu = common::DateiPipe(common::kPipeErsetzen, felder[i], neu, umgewandelt);
            }
            if (!lesbar) {
                e.uebersprungen << QStringLiteral("Zeile %1: Zeitangabe nicht lesbar").arg(r);
                continue;
            }
            rec = neu;
            e.summe13 += minuten[0];
            e.summe22 += minuten[1];
        }
        e.zeilen << QString::number(status) + u' ' + rec;
        e.records << rec;
        ++e.auftraege;
    }
    if (v.zeitKonvert && v.zeitSummen) {
        const QString summen = SummenRecord(e.summe13, e.summe22);
        e.zeilen << QStringLiteral("-1") + summen;
        e.records << summen;
        e.summenzeile = true;
    }
    return e;
}

QString CsvFeld(const QString& wert) {
    bool quote = wert.contains(u';') || wert.contains(u'"') || wert.contains(u'\r') || wert.contains(u'\n') ||
                 wert.startsWith(u' ') || wert.endsWith(u' ');
    if (!quote) return wert;
    QString w = wert;
    w.replace(u'"', QStringLiteral("\"\""));
    return u'"' + w + u'"';
}

QStringList CsvZeilen(const QStringList& zeilen) {
    QStringList csv;
    csv.reserve(zeilen.size());
    for (const QString& zeile : zeilen) {
        const qsizetype p = zeile.indexOf(u'|');
        if (p < 0) {
            csv << CsvFeld(zeile.trimmed());
            continue;
        }
        QStringList felder{zeile.left(p).trimmed()};
        // the record's fields between its first and last '|'
        QString rec = zeile.mid(p + 1);
        if (rec.endsWith(u'|')) rec.chop(1);
        for (const QString& f : rec.split(u'|')) felder << CsvFeld(f);
        csv << felder.join(u';');
    }
    return csv;
}

bool AuswertungsDateienSchreiben(const QString& ordner, const QStringList& zeilen, const QString& titel,
                                 QString* fehler) {
    // The lines are encoded once and shared by both text files; no whole-file
    // QString is built (hundreds of megabytes for a large evaluation).
    QByteArray text;
    qsizetype laenge = 0;
    for (const QString& z : zeilen) laenge += z.size() + 2;
    text.reserve(laenge);
    for (const QString& z : zeilen) text.append(vcl::toAnsi(z)).append("\r\n");
    if (!vcl::WriteBytesAtomic(ordner + QStringLiteral("Auswertung.txt"), text, fehler)) return false;
    text.prepend(vcl::toAnsi(titel) + "\r\n");
    if (!vcl::WriteBytesAtomic(ordner + QStringLiteral("Auswertung_mit_Titel.txt"), text, fehler)) return false;
    text.clear();
    text.reserve(laenge + laenge / 8);
    for (const QString& z : CsvZeilen(zeilen)) text.append(vcl::toAnsi(z)).append("\r\n");
    return vcl::WriteBytesAtomic(ordner + QStringLiteral("Auswertung.csv"), text, fehler);
}

void DatumsVorgabe(int code, const QDate& heute, QDate& von, QDate& bis) {
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    const QDate monat(heute.year(), heute.month(), 1);
    switch (code) {
    case 0: von = bis = heute.addDays(-1); break;
    case 5: von = montag, bis = montag.addDays(6); break;
    case 6: von = monat, bis = monat.addMonths(1).addDays(-1); break;
    case 7: von = QDate(heute.year(), 1, 1), bis = QDate(heute.year(), 12, 31); break;
    // the week before this ISO week, across New Year and into week 53 as it falls
    case 10: von = montag.addDays(-7), bis = montag.addDays(-1); break;
    case 11: von = monat.addMonths(-1), bis = monat.addDays(-1); break;
    case 12: von = QDate(heute.year() - 1, 1, 1), bis = QDate(heute.year() - 1, 12, 31); break;
    default: von = bis = heute; break;
    }
}

QStringList AuswertungsErgebnisArten() {
    return {QStringLiteral("1  Excel (Tabelle)"),      QStringLiteral("2  HTML Dokument"),
            QStringLiteral("3  Liste (neuer Dialog)"), QStringLiteral("4  Ordner zeigen (Explorer)"),
            QStringLiteral("5  Textdatei als TXT "),    QStringLiteral("6  Textdatei als CSV"),
            QStringLiteral("7  Verkehrsstatistik")};
}

}  // namespace kortavel
