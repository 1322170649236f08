/*
 * Turns a numeric list type into a list: its title, the mask of visible fields, the header titles
 * and the test that admits or rewrites each record. Records arrive as text through ListenZeile or
 * in the 8-bit form through ListenZeileKompakt, which splices bytes for the time lists where it
 * can and otherwise goes through text and ListenZeile. The only state carried from record to
 * record is the ListenUmrechnung handed in by the caller.
 */
#include "orders/search/listentypen.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "common/zeitstempel.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/codec.h"
#include "platform/gridzelle.h"
#include "platform/sysutils.h"

#include <initializer_list>
#include <utility>

namespace kortavel {

namespace {

constexpr int kMaskenLaenge = 65;
// Shorter than the other masks, yet it hides nothing: MaskeZeigt shows every field past the end of
// a mask.
constexpr int kSuchMaske = 61;

using Bereich = std::pair<int, int>;

// Starts with all fields hidden and opens the given ranges, both ends included and counted from 1:
// {9, 10} sets positions 8 and 9 of the string. The ranges must stay within 1 to kMaskenLaenge, as
// the index is not checked.
QString Maske(std::initializer_list<Bereich> felder) {
    QString m(kMaskenLaenge, u'0');
    for (const Bereich& b : felder)
        for (int f = b.first; f <= b.second; ++f) m[f - 1] = u'1';
    return m;
}

// Fields a < b replaced in one copy of the record; a record too short for
// field b takes the general way.
QString ZweiSetzen(const QString& record, int a, const QString& wa, int b, const QString& wb) {
    const QStringView r(record);
    qsizetype p = -1, anfangA = 0, endeA = 0, anfangB = 0, endeB = 0;
    // Field n lies between separators n and n + 1 counted from 1, here n - 1 and n as the loop
    // counts from 0. In "|x|yy|" with a = 1 and b = 2, field a spans 1 to 2 and field b spans 3 to
    // 5.
    for (int n = 0; n <= b; ++n) {
        p = r.indexOf(u'|', p + 1);
        if (p < 0) return common::FeldErsetzt(common::FeldErsetzt(record, a, wa), b, wb);
        if (n == a - 1) anfangA = p + 1;
        if (n == a) endeA = p;
        if (n == b - 1) anfangB = p + 1;
        if (n == b) endeB = p;
    }
    QString neu;
    neu.reserve(record.size() + wa.size() + wb.size());
    neu.append(r.first(anfangA)).append(wa);
    // The piece between the fields keeps its separators; for neighbouring fields it is just the
    // one '|'.
    neu.append(r.sliced(endeA, anfangB - endeA)).append(wb);
    neu.append(r.sliced(endeB));
    return neu;
}

}  // namespace

// Type 53 gives status 3; kListeStatus itself gives 0, so callers can use the result as a yes/no
// test too.
int ListenStatus(int typ) {
    return typ > kListeStatus && typ <= kListeStatus + kStatusAnzahl ? typ - kListeStatus : 0;
}

QString ListenTitel(int typ, const QStringList& lzStatus, const QString& persoTitel) {
    // The list is read at the status code itself, so its entry 0 is never used here; a missing
    // entry leaves the name blank.
    if (const int s = ListenStatus(typ)) return QStringLiteral("Auftragstatus - ") + lzStatus.value(s);
    switch (typ) {
        case 1: return QStringLiteral("Komplette Liste");
        case 2: return QStringLiteral("Kategorienliste");
        case 3: return QStringLiteral("Prioritätsliste");
        case 4: return QStringLiteral("Eskalationsliste");
        case 5: return QStringLiteral("Auftragstextliste");
        case 6: return QStringLiteral("Tagesliste");
        case 7: return QStringLiteral("Standortliste");
        case 8: return QStringLiteral("Meldungsartenliste");
        case 9: return QStringLiteral("Terminliste");
        case 10: return QStringLiteral("Schutzzustand aller Aufträge");
        case 11: return QStringLiteral("Liste Ausfallzeiten");
        case 12:
        case 20:
        case 21: return QStringLiteral("Liste Zeitangaben");
        case 13: return QStringLiteral("Liste Zuordnungen");
        case 15: return QStringLiteral("Ungelesenen neuen Aufträge");
        case 75: return QStringLiteral("Auswertungsliste");
        case 99: return QStringLiteral("Persönliche Liste - ") + persoTitel;
        default: return QStringLiteral("Suchangaben");
    }
}

QString ListenMaske(int typ, const QString& persoMaske) {
    if (ListenStatus(typ)) return Maske({{1, 5}, {9, 9}});
    switch (typ) {
        case 1:
        case 15: return Maske({{1, 29}});
        case 2: return Maske({{1, 4}, {9, 9}, {15, 15}});
        case 3: return Maske({{1, 5}, {9, 9}});
        case 4: return Maske({{1, 5}, {9, 9}, {19, 20}});
        case 5: return Maske({{1, 4}, {8, 9}, {20, 20}});
        case 6: return Maske({{1, 5}, {9, 10}});
        case 7: return Maske({{1, 4}, {8, 9}, {18, 18}});
        case 8: return Maske({{1, 4}, {9, 9}, {12, 12}});
        case 9: return Maske({{1, 5}, {8, 10}, {16, 16}, {19, 19}});
        case 10: return Maske({{1, 4}, {9, 9}, {19, 19}, {35, 35}});
        case 11: return Maske({{1, 4}, {9, 10}, {13, 13}, {16, 16}, {22, 22}});
        case 12:
        case 20:
        case 21: return Maske({{1, 4}, {9, 10}, {13, 13}, {16, 16}, {22, 22}, {31, 34}});
        case 13: return Maske({{1, 4}, {6, 7}, {9, 9}, {28, 28}});
        case 75: return QString(kMaskenLaenge, u'1');
        case 99: return persoMaske;
        default: return QString(kSuchMaske, u'1');
    }
}

// Positions outside the mask count as shown, so an empty personal mask hides no field.
bool MaskeZeigt(const QString& maske, int feld) { return feld < 1 || feld > maske.size() || maske[feld - 1] != u'0'; }

bool ListeMitAusgeblendeten(int typ, bool oListAusgeb) { return typ >= kListeStatus || oListAusgeb; }

QString ListenEinschraenkung(const QString& mitarbeiter, int ausgelassen) {
    QStringList teile;
    if (!mitarbeiter.isEmpty() && mitarbeiter != kAlleMitarbeiter)
        teile << QStringLiteral("nur Aufträge von >") + mitarbeiter + QStringLiteral("< (Auswahl im Reiter 'Liste')");
    if (ausgelassen == 1)
        teile << QStringLiteral("1 im Reiter 'Liste' ausgeblendeter Auftrag fehlt");
    else if (ausgelassen > 1)
        teile << QString::number(ausgelassen) + QStringLiteral(" im Reiter 'Liste' ausgeblendete Aufträge fehlen");
    return teile.isEmpty() ? QString() : QStringLiteral("Gefiltert: ") + teile.join(QStringLiteral(", "));
}

QString ListenUmrechnung::Dauer(int code, const QString& text) {
    // The key is the text alone, and the same text converts differently under another code, so a
    // change of code must empty the cache.
    if (code != code_) {
        werte_.clear();
        code_ = code;
    }
    auto it = werte_.constFind(text);
    if (it == werte_.constEnd()) it = werte_.insert(text, common::ZeitStempel(code, text));
    return it.value();
}

// Has to name exactly the types whose records ListenZeile changes: for a type left out,
// ListenZeileKompakt would answer 1 and the converted record would be lost.
bool ListeSchreibtUm(int typ) {
    return typ == kListeTage || typ == kListeZeitenStdMin || typ == kListeZeitenMinuten;
}

bool ListenZeile(int typ, QString& record, const QString& statusText, ListenUmrechnung* umrechnung) {
    if (ListenStatus(typ)) return common::FeldGetrimmt(record, feld::Status) == statusText;
    switch (typ) {
        case kListeTage:
            // The day count is worked out from the whole record and takes the place of the
            // priority field.
            record = common::FeldErsetzt(record, feld::Prio, common::ZeitStempel(51, record));
            return true;
        case kListeUngelesen: {
            bool ok = false;
            const int wert = common::FeldGetrimmt(record, feld::Leseflag).toInt(&ok);
            // An empty or non-numeric flag keeps the order off the list, just as 0 does.
            return ok && wert != 0;
        }
        case kListeZeitenStdMin:
        case kListeZeitenMinuten: {
            ListenUmrechnung eigene;
            // Without a shared cache a local one serves this single record, which gives the same
            // result but converts anew each time.
            ListenUmrechnung& u = umrechnung ? *umrechnung : eigene;
            // The list type plus 50 is the conversion code: 20 becomes 70, 21 becomes 71.
            const QString aufwand = u.Dauer(typ + 50, common::FeldGetrimmt(record, feld::Zeitaufwand));
            const QString ausfall = u.Dauer(typ + 50, common::FeldGetrimmt(record, feld::Ausfallzeiten));
            record = ZweiSetzen(record, feld::Zeitaufwand, aufwand, feld::Ausfallzeiten, ausfall);
            return true;
        }
        default: return true;
    }
}

namespace {

// Where field n of a pipe record in the 8-bit form lies, as Feld reads it;
// false when the record has no such closed field.
bool FeldSpanne(QByteArrayView r, int n, qsizetype& von, qsizetype& bis) {
    const qsizetype start = vcl::ZelleTrenner(r, n), ende = vcl::ZelleTrenner(r, n + 1);
    if (start < 0 || ende < 0) return false;
    von = start + 1;
    bis = ende;
    return true;
}

}  // namespace

int ListenZeileKompakt(int typ, QByteArrayView roh, const QString& statusText, ListenUmrechnung& umrechnung,
                       QString& puffer, QByteArray& neu) {
    qsizetype a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    // Splicing needs one byte per character and both fields closed; any other record takes the
    // text path below.
    if ((typ == kListeZeitenStdMin || typ == kListeZeitenMinuten) && !vcl::ZelleBreit(roh) &&
        FeldSpanne(roh, feld::Zeitaufwand, a0, a1) && FeldSpanne(roh, feld::Ausfallzeiten, b0, b1)) {
        const auto wert = [&](qsizetype von, qsizetype bis) {
            const QString text = vcl::TrimCtl(vcl::fromAnsi(roh.sliced(von, bis - von).toByteArray()));
            return vcl::ZelleKompakt(umrechnung.Dauer(typ + 50, text));
        };
        const QByteArray aufwand = wert(a0, a1), ausfall = wert(b0, b1);
        // A converted text that does not fit the 8-bit form cannot be spliced in; the text path
        // then finds both durations already in the cache.
        if (!vcl::ZelleBreit(aufwand) && !vcl::ZelleBreit(ausfall)) {
            neu.clear();
            // The exact final size: 100 bytes with fields of 5 and 2 replaced by 7 and 3 make 100
            // - 5 - 2 + 7 + 3 = 103.
            neu.reserve(roh.size() - (a1 - a0) - (b1 - b0) + aufwand.size() + ausfall.size());
            // Relies on Zeitaufwand lying before Ausfallzeiten in the record, as ZweiSetzen does;
            // otherwise b0 - a1 would be negative.
            neu.append(roh.first(a0)).append(aufwand).append(roh.sliced(a1, b0 - a1)).append(ausfall);
            neu.append(roh.sliced(b1));
            return 2;
        }
    }
    vcl::ZelleLesen(roh, puffer);
    if (!ListenZeile(typ, puffer, statusText, &umrechnung)) return 0;
    // `neu` is not written for results 0 and 1, so it may still hold an earlier record.
    if (!ListeSchreibtUm(typ)) return 1;
    neu = vcl::ZelleKompakt(puffer);
    return 2;
}

QString ListenKopf(int typ, const QString& kopf) {
    auto zwei = [&](const char* a, const char* b) {
        return common::FeldErsetzt(common::FeldErsetzt(kopf, feld::Zeitaufwand, QString::fromUtf8(a)),
                                   feld::Ausfallzeiten, QString::fromUtf8(b));
    };
    switch (typ) {
        case kListeTage:
            return common::FeldErsetzt(kopf, feld::Prio, QStringLiteral("Tage"));
        case kListeSchutz:
            return common::FeldErsetzt(kopf, feld::Schutz, QStringLiteral("Status Schutz"));
        // Only the titles change for this type; ListenZeile leaves its records as stored.
        case kListeZeitenOriginal: return zwei("Zeitaufwand Original", "Ausfallzeiten Original");
        case kListeZeitenStdMin: return zwei("Zeitaufwand Std:Min", "Ausfallzeiten Std:Min");
        case kListeZeitenMinuten: return zwei("Zeitaufwand Minuten", "Ausfallzeiten Minuten");
        default: return kopf;
    }
}

// "3 |..." passes; a line without '|' gives -1 and fails, as does one with a '|' earlier than the
// third character.
bool AuswertungsZeile(const QString& zeile) { return zeile.indexOf(u'|') == 2; }

}  // namespace kortavel
