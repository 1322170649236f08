#include "orders/reports/auswertung.h"
#include "orders/reports/gemeinsam.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/zeitstempel.h"
#include "common/fremde_zeichen.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/datetime.h"
#include "platform/gridzelle.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>
#include <exception>
#include <atomic>
#include <chrono>
#include <future>
#include <vector>

namespace kortavel {

namespace {

// The separators of a record up to the end of field 22, the last field the run
// reads; found once per row, without a list of parts.
class Felder {
public:
    explicit Felder(QStringView record) : rec_(record) {
        qsizetype p = -1;
        while (anzahl_ < kGesucht && (p = rec_.indexOf(u'|', p + 1)) >= 0) trenner_[anzahl_++] = p;
    }
    // Field n as splitting at '|' gives it (the text before the first '|' is field
    // 0; an unclosed last field runs to the end), empty when the record is shorter.
    QStringView Roh(int n) const {
        if (n > anzahl_) return {};
        const qsizetype von = n == 0 ? 0 : trenner_[n - 1] + 1;
        const qsizetype bis = n < anzahl_ ? trenner_[n] : rec_.size();
        return rec_.sliced(von, bis - von);
    }
    QStringView Teil(int n) const { return Roh(n).trimmed(); }
    // Whether field n ends with its own '|'.
    bool Geschlossen(int n) const { return n < anzahl_; }
    qsizetype Anfang(int n) const { return n == 0 ? 0 : trenner_[n - 1] + 1; }
    qsizetype Ende(int n) const { return trenner_[n]; }

private:
    static constexpr int kGesucht = feld::Ausfallzeiten + 1;
    QStringView rec_;
    qsizetype trenner_[kGesucht];
    int anzahl_ = 0;
};

bool Enthaelt(QStringView feld, const QString& filter) {
    return filter.isEmpty() || feld.contains(filter, Qt::CaseSensitive);
}

// Whether `a` + " " + `b` contains `filter`, without building the joined text.
bool EnthaeltVerbunden(QStringView a, QStringView b, const QString& filter) {
    if (a.contains(filter, Qt::CaseSensitive) || b.contains(filter, Qt::CaseSensitive)) return true;
    // a match across the join holds the blank and lies within the ends beside it
    if (!filter.contains(u' ')) return false;
    const qsizetype k = filter.size() - 1;
    QString naht;
    naht.append(a.last(qMin(k, a.size()))).append(u' ').append(b.first(qMin(k, b.size())));
    return naht.contains(filter, Qt::CaseSensitive);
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
qint64 DauerMinuten(QStringView text) {
    const qint64 schnell = DauerMinutenSchnell(text);
    if (schnell >= 0) return schnell;
    bool ok = false;
    const qint64 m = common::ZeitStempel(71, text.toString()).toLongLong(&ok);
    return ok ? m : -1;
}

// The digits of `wert` (not negative), written backwards to end just before `ende`;
// returns where they start. No string per value.
char16_t* ZiffernVor(qint64 wert, char16_t* ende) {
    quint64 u = quint64(qMax<qint64>(wert, 0));
    do {
        *--ende = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    return ende;
}

// "index " of an evaluation line in the caller's buffer.
QStringView KopfText(int status, char16_t (&puffer)[24]) {
    puffer[23] = u' ';
    char16_t* p = ZiffernVor(qAbs(status), puffer + 23);
    if (status < 0) *--p = u'-';
    return QStringView(p, puffer + 24 - p);
}

// A converted duration as MinutenAlsStunden (konvId 0) or QString::number (1)
// writes it, in the caller's buffer.
QStringView DauerText(qint64 minuten, int konvId, char16_t (&puffer)[32]) {
    char16_t* ende = puffer + 32;
    if (konvId != 0) return QStringView(ZiffernVor(minuten, ende), ende);
    if (minuten <= 0) return u"0:00";
    char16_t* p = ZiffernVor(minuten % 60, ende);
    if (ende - p < 2) *--p = u'0';
    *--p = u':';
    p = ZiffernVor(minuten / 60, p);
    return QStringView(p, ende);
}

// A CSV field, handed to `aus` in pieces: quoted when it holds ';', '"' or a line
// break, or starts or ends with a blank; quotes inside are doubled.
template <class Aus>
void CsvFeldBauen(QStringView wert, Aus&& aus) {
    const bool quote = wert.contains(u';') || wert.contains(u'"') || wert.contains(u'\r') || wert.contains(u'\n') ||
                       wert.startsWith(u' ') || wert.endsWith(u' ');
    if (!quote) {
        aus(wert);
        return;
    }
    aus(u"\"");
    qsizetype von = 0, q;
    while ((q = wert.indexOf(u'"', von)) >= 0) {
        aus(wert.sliced(von, q + 1 - von));
        aus(u"\"");
        von = q + 1;
    }
    aus(wert.sliced(von));
    aus(u"\"");
}

// Whether the part before the record is a plain status index ("3 ", "-1 ", "-1").
bool IstIndex(QStringView kopf) {
    const QStringView t = kopf.trimmed();
    if (t.isEmpty()) return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i].isDigit() && t[i].unicode() < 0x80) && !(i == 0 && t[i] == u'-')) return false;
    return true;
}

// The CSV line of one line of Auswertung.txt: each '|' becomes ';', so the status index keeps
// its blank ("3 ") and the record's closing '|' leaves an empty last field. A record field is
// quoted where its text needs it.
template <class Aus>
void CsvZeileBauen(QStringView zeile, Aus&& aus) {
    // the line loses leading and trailing blanks and control characters, its fields keep theirs
    while (!zeile.isEmpty() && zeile.front().unicode() <= u' ') zeile = zeile.sliced(1);
    while (!zeile.isEmpty() && zeile.back().unicode() <= u' ') zeile.chop(1);
    const qsizetype p = zeile.indexOf(u'|');
    if (p < 0) {
        CsvFeldBauen(zeile, aus);
        return;
    }
    const QStringView kopf = zeile.first(p);
    if (IstIndex(kopf)) aus(kopf);
    else CsvFeldBauen(kopf, aus);
    const QStringView rec = zeile.sliced(p + 1);
    qsizetype von = 0;
    for (;;) {
        const qsizetype bis = rec.indexOf(u'|', von);
        aus(u";");
        CsvFeldBauen(rec.sliced(von, (bis < 0 ? rec.size() : bis) - von), aus);
        if (bis < 0) break;
        von = bis + 1;
    }
}

}  // namespace

void AuswertungsErgebnis::Anhaengen(const QString& kopf, QStringView record) {
    koepfe << kopf;
    records.push_back(vcl::ZelleKompakt(record));
}

QString AuswertungsErgebnis::Zeile(int i) const { return koepfe[i] + Record(i); }

QString AuswertungsErgebnis::Record(int i) const { return vcl::ZelleText(records[size_t(i)]); }

QStringList AuswertungsErgebnis::Zeilen() const {
    QStringList z;
    z.reserve(ZeilenAnzahl());
    for (int i = 0; i < ZeilenAnzahl(); ++i) z << Zeile(i);
    return z;
}

QStringList AuswertungsErgebnis::Records() const {
    QStringList r;
    r.reserve(ZeilenAnzahl());
    for (int i = 0; i < ZeilenAnzahl(); ++i) r << Record(i);
    return r;
}

bool AuftragsZeitpunkt(QStringView feld3, QDate& datum, QTime& zeit) {
    const QStringView t = feld3.trimmed();
    // plain "dd.mm.yyyy" directly; the general reader splits the text per row
    const int d = Ziffern(t, 0, 2), m = Ziffern(t, 3, 2), y = Ziffern(t, 6, 4);
    if (d >= 0 && m >= 0 && y >= 0 && t[2] == u'.' && t[5] == u'.' && QDate::isValid(y, m, d))
        datum = QDate(y, m, d);
    else if (!vcl::TryStrToDate(t.left(10).toString(), datum))
        return false;
    const QStringView uhr = t.mid(12, 8).trimmed();
    // plain "hh:mm" / "hh:mm:ss" directly; parsing by format is slow per row
    if ((uhr.size() == 5 || uhr.size() == 8) && uhr[2] == u':' && (uhr.size() == 5 || uhr[5] == u':')) {
        const int h = Ziffern(uhr, 0, 2), mi = Ziffern(uhr, 3, 2), s = uhr.size() == 8 ? Ziffern(uhr, 6, 2) : 0;
        if (h >= 0 && mi >= 0 && s >= 0) {
            zeit = QTime::isValid(h, mi, s) ? QTime(h, mi, s) : QTime();
            return zeit.isValid();
        }
    }
    zeit = QTime::fromString(uhr.toString(), uhr.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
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
                                     int schrittweite, const std::function<bool()>& abbrechen) {
    AuswertungsErgebnis e;
    const std::pair<QDate, QTime> von(v.datumVon, v.uhrVon.isValid() ? v.uhrVon : QTime(0, 0)),
        bis(v.datumBis, v.uhrBis.isValid() ? v.uhrBis : QTime(0, 0));
    const int dauerFelder[2] = {feld::Zeitaufwand, feld::Ausfallzeiten};
    int zaehler = 0;
    QString stueckweise;  // a converted record, its memory reused from row to row
    for (int r = 1; r < zeilen; ++r) {
        if (schrittweite > 0 && ++zaehler >= schrittweite) {
            zaehler = 0;
            if (schritt) schritt(r);
            if (abbrechen && abbrechen()) {
                e = AuswertungsErgebnis();
                e.abgebrochen = true;
                return e;
            }
        }
        if (!v.alleAuftr && !sichtbar(r)) continue;
        QString rec = record(r);
        if (QStringView(rec).trimmed().isEmpty()) continue;
        // one order, one line: a line break stored in a value is written as the records store it
        if (rec.contains(u'\n') || rec.contains(u'\r')) rec = common::ZeilenumbruecheAbgelegt(rec);
        // the sender and the order end name who wrote them as typed
        rec = RecordGezeigt(rec);
        const Felder f(rec);

        bool zahlOk = false;
        const double nummer = f.Teil(feld::Auftragnummer).toDouble(&zahlOk);
        if (!zahlOk) {
            e.uebersprungen << QStringLiteral("Zeile %1: Auftragsnummer '%2' ist keine Zahl")
                                   .arg(r)
                                   .arg(f.Teil(feld::Auftragnummer).toString());
            continue;
        }
        if (nummer < v.nummerVon || nummer > v.nummerBis) continue;

        QDate datum;
        QTime zeit;
        if (!AuftragsZeitpunkt(f.Teil(feld::DatumZeit), datum, zeit)) {
            e.uebersprungen << QStringLiteral("Zeile %1: Datum '%2' nicht lesbar")
                                   .arg(r)
                                   .arg(f.Teil(feld::DatumZeit).toString());
            continue;
        }
        // wall-clock comparison: building local QDateTimes per row asks the time zone each time
        if (datum < von.first || (datum == von.first && zeit < von.second)) continue;
        if (datum > bis.first || (datum == bis.first && zeit > bis.second)) continue;

        const int status = StatusIndex(v.statusListe, f.Teil(feld::Status));
        if (v.status > 0 && status != v.status) continue;

        if (!Enthaelt(f.Teil(feld::Betrifft), v.betrifft)) continue;
        if (!v.auftrText.isEmpty() &&
            !EnthaeltVerbunden(f.Teil(feld::Auftrag), f.Teil(feld::Auftragstext), v.auftrText))
            continue;
        if (!Enthaelt(f.Teil(feld::Meldungsart), v.meldungsart)) continue;
        if (!Enthaelt(f.Teil(feld::Kategorie), v.kategorie)) continue;
        if (!Enthaelt(f.Teil(feld::Standort), v.standort)) continue;

        char16_t kopfPuffer[24];
        const QString kopfText = KopfText(status, kopfPuffer).toString();

        if (!v.zeitKonvert) {
            e.Anhaengen(kopfText, rec);
            ++e.auftraege;
            continue;
        }
        qint64 minuten[2] = {0, 0};
        bool lesbar = true, ersetzen[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            const QStringView wert = f.Teil(dauerFelder[i]);
            if (wert.isEmpty()) continue;
            minuten[i] = DauerMinuten(wert);
            if (minuten[i] < 0) {
                lesbar = false;
                break;
            }
            ersetzen[i] = true;
        }
        if (!lesbar) {
            e.uebersprungen << QStringLiteral("Zeile %1: Zeitangabe nicht lesbar").arg(r);
            continue;
        }
        char16_t puffer[2][32];
        QStringView umgewandelt[2];
        for (int i = 0; i < 2; ++i)
            if (ersetzen[i]) umgewandelt[i] = DauerText(minuten[i], v.zeitKonvID, puffer[i]);
        if ((!ersetzen[0] || f.Geschlossen(dauerFelder[0])) && (!ersetzen[1] || f.Geschlossen(dauerFelder[1]))) {
            // both fields closed: the record is put together from the pieces around them
            stueckweise.clear();
            qsizetype pos = 0;
            for (int i = 0; i < 2; ++i) {
                if (!ersetzen[i]) continue;
                stueckweise.append(QStringView(rec).sliced(pos, f.Anfang(dauerFelder[i]) - pos)).append(umgewandelt[i]);
                pos = f.Ende(dauerFelder[i]);
            }
            stueckweise.append(QStringView(rec).sliced(pos));
            e.Anhaengen(kopfText, stueckweise);
        } else {
            QString neu = rec;
            for (int i = 0; i < 2; ++i)
                if (ersetzen[i])
                    neu = common::DateiPipe(common::kPipeErsetzen, dauerFelder[i], neu, umgewandelt[i].toString());
            e.Anhaengen(kopfText, neu);
        }
        e.summe13 += minuten[0];
        e.summe22 += minuten[1];
        ++e.auftraege;
    }
    if (v.zeitKonvert && v.zeitSummen) {
        e.Anhaengen(QStringLiteral("-1"), SummenRecord(e.summe13, e.summe22));
        e.summenzeile = true;
    }
    return e;
}

QStringList CsvZeilen(const QStringList& zeilen) {
    QStringList csv;
    csv.reserve(zeilen.size());
    for (const QString& zeile : zeilen) {
        QString z;
        CsvZeileBauen(zeile, [&z](QStringView s) { z.append(s); });
        csv << z;
    }
    return csv;
}

int AuswertungsAuftraege(const QStringList& zeilen) {
    int n = 0;
    // the sum line is "-1" with its record directly behind; an order line has a blank there
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty() && !z.startsWith(QLatin1String("-1|"))) ++n;
    return n;
}

namespace {

// Auswertung.txt as this run wrote it, when it holds '?' for characters its code page
// lacks: the list and the last evaluation read the lines whole while the file is unchanged.
struct GanzeAuswertung {
    QString pfad;
    qint64 groesse = -1;
    QDateTime geaendert;
    QStringList zeilen;
};
GanzeAuswertung& LetzteGanze() {
    static GanzeAuswertung g;
    return g;
}

}  // namespace

bool AuswertungsZeilenLesen(const QString& pfad, QStringList& zeilen) {
    const GanzeAuswertung& g = LetzteGanze();
    const QFileInfo info(pfad);
    if (!g.pfad.isEmpty() && info.absoluteFilePath() == g.pfad && info.size() == g.groesse &&
        info.lastModified() == g.geaendert) {
        zeilen = g.zeilen;
        return true;
    }
    return vcl::ReadLines(pfad, zeilen);
}

namespace {

// One result file, written piece by piece: `teil` hands over the next bytes (false
// when it has none left), each piece about a megabyte, so that no second copy of a
// large result is held.
struct ErgebnisDatei {
    ErgebnisDatei(const char* n, std::function<bool(QByteArray&)> t) : name(n), teil(std::move(t)) {}
    const char* name;
    std::function<bool(QByteArray&)> teil;
    bool ok = false, nachgegeben = false;
    QString fehler;
};

}  // namespace

bool AuswertungsDateienSchreiben(const QString& ordner, const AuswertungsErgebnis& e, const QString& titel,
                                 QString* fehler, common::FremdeZeichen* fremd,
                                 const std::function<void(qint64, qint64)>& fortschritt,
                                 const std::function<bool()>& abbrechen) {
    constexpr qsizetype kStueck = 1 << 20;
    std::atomic<qint64> erledigt{0};
    std::atomic<bool> halt{false};
    // The lines from `zeile` on up to about a megabyte, encoded, each as `bauen` makes it
    // from the line's text; a writer decodes the compact records into its own buffer.
    struct Leser {
        int zeile = 0;
        QString puffer, text;
    };
    const auto zeilenStueck = [&e, &erledigt](Leser& l, QByteArray& bytes, const auto& bauen) {
        if (l.zeile >= e.ZeilenAnzahl()) return false;
        qsizetype gelesen = 0;
        while (l.zeile < e.ZeilenAnzahl() && gelesen < kStueck) {
            const QByteArray& k = e.records[size_t(l.zeile)];
            l.text.clear();
            l.text.append(e.koepfe[l.zeile]).append(vcl::ZelleLesen(k, l.puffer));
            bauen(QStringView(l.text), bytes);
            gelesen += k.size();
            ++l.zeile;
        }
        erledigt += gelesen;
        return true;
    };
    QString zeichen;  // what the code page lacks, gathered by the titled file (it holds every line)
    const auto alsText = [](QString* fremdHier) {
        return [fremdHier](QStringView z, QByteArray& b) {
            vcl::appendAnsi(b, z, fremdHier);
            b.append("\r\n");
        };
    };
    Leser txtLeser, titelLeser, csvLeser;
    bool titelDa = false;
    ErgebnisDatei txt{"Auswertung.txt", [&](QByteArray& b) { return zeilenStueck(txtLeser, b, alsText(nullptr)); }};
    ErgebnisDatei mitTitel{"Auswertung_mit_Titel.txt", [&](QByteArray& b) {
                               if (!titelDa) {
                                   vcl::appendAnsi(b, titel, &zeichen);
                                   b.append("\r\n");
                                   titelDa = true;
                                   return true;
                               }
                               return zeilenStueck(titelLeser, b, alsText(&zeichen));
                           }};
    ErgebnisDatei csv{"Auswertung.csv", [&](QByteArray& b) {
                          return zeilenStueck(csvLeser, b, [](QStringView z, QByteArray& bytes) {
                              CsvZeileBauen(z, [&bytes](QStringView s) { vcl::appendAnsi(bytes, s); });
                              bytes.append("\r\n");
                          });
                      }};
    // without a selected order there is nothing to open as a table: an earlier table stays
    QList<ErgebnisDatei*> dateien{&txt, &mitTitel};
    if (e.auftraege > 0) dateien << &csv;
    qint64 groesse = 1;
    for (const QByteArray& k : e.records) groesse += k.size();
    const qint64 gesamt = qint64(dateien.size()) * groesse;

    // Side by side: a large evaluation writes hundreds of megabytes, and Auswertung.csv is
    // one more pass over the whole text. The caller's thread reports and listens meanwhile.
    if (abbrechen && abbrechen()) {
        if (fehler) fehler->clear();
        return false;
    }
    Gemeinsam gemeinsam(int(dateien.size()));
    const auto schreiben = [&](ErgebnisDatei& d) {
        // whatever ends this writer, the others do not wait for it
        Ankunft ankunft(gemeinsam);
        try {
            d.ok = vcl::ReplaceFileAtomic(
                ordner + QLatin1String(d.name),
                [&](QIODevice& out) {
                    QByteArray bytes;
                    bytes.reserve(kStueck + kStueck / 4);
                    bool ganz = true, fertig = false;
                    // a file that failed ends the others: the result is not put into place
                    while (ganz && !halt && !gemeinsam.gescheitert()) {
                        bytes.clear();
                        if (!d.teil(bytes)) {
                            fertig = true;
                            break;
                        }
                        ganz = out.write(bytes) == bytes.size();
                    }
                    const bool alle = ankunft.ankommen(fertig);
                    d.nachgegeben = ganz && !(fertig && alle);
                    return fertig && alle;
                },
                &d.fehler);
        } catch (const std::exception& x) {
            d.fehler = QString::fromLocal8Bit(x.what());
            d.ok = false;
        } catch (...) {
            d.fehler = QStringLiteral("Unbekannter Fehler beim Schreiben von ") + QLatin1String(d.name);
            d.ok = false;
        }
    };
    std::vector<std::future<void>> faeden;
    for (ErgebnisDatei* d : dateien) faeden.push_back(std::async(std::launch::async, [&schreiben, d] { schreiben(*d); }));
    for (std::future<void>& f : faeden)
        while (f.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (fortschritt) fortschritt(qMin(erledigt.load(), gesamt), gesamt);
            if (abbrechen && abbrechen()) halt = true;
        }
    if (fortschritt) fortschritt(gesamt, gesamt);

    GanzeAuswertung& ganz = LetzteGanze();
    ganz = GanzeAuswertung();
    if (halt) {
        if (fehler) fehler->clear();
        return false;
    }
    // the file that failed by itself names the cause; the others only gave way to it
    const ErgebnisDatei* fehlschlag = nullptr;
    for (const ErgebnisDatei* d : dateien)
        if (!d->ok && (!fehlschlag || fehlschlag->nachgegeben)) fehlschlag = d;
    if (fehlschlag) {
        if (fehler) *fehler = fehlschlag->fehler;
        return false;
    }
    if (fremd && !zeichen.isEmpty()) {
        // the files hold '?' for these; the orders holding them are looked up only then
        for (int i = 0; i < e.ZeilenAnzahl(); ++i) {
            const QString record = e.Record(i);
            const QString z = vcl::ansiFremdeZeichen(record);
            if (!z.isEmpty()) fremd->hinzu(z, common::FeldGetrimmt(record, feld::Auftragnummer));
        }
        fremd->hinzu(zeichen);
    }
    if (!zeichen.isEmpty()) {
        const QFileInfo info(ordner + QLatin1String("Auswertung.txt"));
        ganz = {info.absoluteFilePath(), info.size(), info.lastModified(), e.Zeilen()};
    }
    return true;
}

bool AuswertungsDateienSchreiben(const QString& ordner, const QStringList& zeilen, const QString& titel,
                                 QString* fehler, common::FremdeZeichen* fremd) {
    AuswertungsErgebnis e;
    for (const QString& z : zeilen) e.Anhaengen(QString(), common::ZeilenumbruecheAbgelegt(z));
    e.auftraege = AuswertungsAuftraege(zeilen);
    return AuswertungsDateienSchreiben(ordner, e, titel, fehler, fremd);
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
