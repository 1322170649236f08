#include "common/gridfunktionen.h"
#include "common/gridsortieren.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/gridzelle.h"
#include "platform/parallel.h"
#include "platform/services.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace common {

namespace {

const QString kLeererSchluessel = QStringLiteral("ZZZZZZ");

QString SortierTextAus(QStringView s) {
    if (s.isEmpty()) return kLeererSchluessel;
    if (s.size() >= 6 && s[2] == u'.' && s[5] == u'.') {
        // dd.mm.yyyy, hh:nn:ss -> yyyymmddhhnnss
        QString t;
        t.reserve(14);
        t.append(s.sliced(6, qMin<qsizetype>(4, s.size() - 6)));
        t.append(s.sliced(3, 2));
        t.append(s.sliced(0, 2));
        // the time's digits, whether ", " or one blank parts it from the date
        for (qsizetype i = 10; i < s.size(); ++i)
            if (s[i].isDigit()) t.append(s[i]);
        return t;
    }
    if (s.contains(u'%')) {
        QString zahl = s.toString();
        zahl.remove(u'%');
        bool ok = false;
        const int wert = zahl.trimmed().toInt(&ok);
        return QString::number((ok ? wert : 0) + 100);
    }
    return s.toString();
}

bool IstAbsteigend(const QString& flag) {
    const QString f = flag.trimmed();
    if (f.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const int zahl = f.toInt(&ok);
    return ok && zahl != 0;
}

// Panel 0 and the progress bar of the main window, when there is one.
void StatusText(const QString& text) {
    MainContext* m = Main();
    if (m && m->frm1_stbStatus->PanelCount() > 0) m->frm1_stbStatus->Panels(0).setText(text);
}

vcl::TProgressBar* Balken() { return Main() ? Main()->frm1_proBalken : nullptr; }

// Hides the grid for the sort and shows it again on every path, also after an exception.
class Verborgen {
public:
    explicit Verborgen(vcl::TStringGrid* grid) : grid_(grid), sichtbar_(grid->isVisible()) {
        if (sichtbar_) grid_->setVisible(false);
        grid_->BeginUpdate();
    }
    ~Verborgen() {
        grid_->EndUpdate();
        if (sichtbar_) grid_->setVisible(true);
    }
    Verborgen(const Verborgen&) = delete;
    Verborgen& operator=(const Verborgen&) = delete;

private:
    vcl::TStringGrid* grid_;
    bool sichtbar_;
};

QString ZeilenText(int typ, const vcl::TStringGrid* grid, int zeile) {
    if (typ == 20) return grid->Cells(0, zeile);
    QString text(QStringLiteral("|"));
    for (int c = 0; c < grid->ColCount(); ++c) text += grid->Cells(c, zeile) + u'|';
    return text;
}

// German order independent of the machine's locale: case folded, umlauts as
// their base letters and "ß" as "ss" (as in dictionaries), then compared as text.
QString Vergleichsform(QString s) {
    // most keys (dates, numbers, lower-case words) need no folding
    bool schlicht = true;
    for (QChar c : std::as_const(s))
        if (c.unicode() >= 128 || (c >= u'A' && c <= u'Z')) {
            schlicht = false;
            break;
        }
    if (schlicht) return s;
    s = s.toCaseFolded();
    for (qsizetype i = 0; i < s.size(); ++i) {
        switch (s[i].unicode()) {
            case u'ä': s[i] = u'a'; break;
            case u'ö': s[i] = u'o'; break;
            case u'ü': s[i] = u'u'; break;
            case u'ß': s.replace(i, 1, QStringLiteral("ss")); ++i; break;
            default: break;
        }
    }
    return s;
}

enum class Modus { Roh, Sortier, Zahl, Datum };

struct Eintrag {
    quint64 anfang, weiter;  // the key's first and next eight characters, packed
    int zeile;
    bool ganz;      // the packed start is the whole key
    bool gekuerzt;  // the key holds only the start of a long text's key
};

// How many characters of a key the two packed numbers of a row hold.
constexpr qsizetype kGepackt = 16;

// Of a long text, only this many characters are folded into its key: most
// comparisons decide on the first few, and two long texts that agree this far
// compare their whole keys, made again for the two of them.
constexpr qsizetype kKurzSchluessel = 64;

// The first eight characters of a key as one number that orders as the keys do:
// each character becomes one byte (code + 1, the end of the key 0); a character
// that does not fit ends the packing with the highest byte, so keys equal up to
// there are told apart by the whole comparison.
quint64 Anfang(QStringView key) {
    quint64 wert = 0;
    int i = 0;
    for (; i < 8 && i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 254) {
            wert = (wert << 8) | 0xFF;
            ++i;
            break;
        }
        wert = (wert << 8) | quint64(c + 1);
    }
    for (; i < 8; ++i) wert <<= 8;
    return wert;
}

// The characters 9 to 16 of a key packed as Anfang packs the first eight (many
// keys of a column start alike: a sender's workstation, a text's template); 0
// when the packing ended within the first eight, so keys equal that far go on
// to the whole comparison.
quint64 Weiter(QStringView key) {
    for (qsizetype i = 0; i < 8 && i < key.size(); ++i)
        if (key[i].unicode() >= 254) return 0;
    return key.size() > 8 ? Anfang(key.sliced(8)) : 0;
}

// Whether Anfang and Weiter hold the whole key: equal packed starts of two such keys are equal keys.
bool GanzGepackt(QStringView key) {
    if (key.size() > 16) return false;
    for (QChar c : key)
        if (c.unicode() >= 254) return false;
    return true;
}

// A value as the numeric sort reads it, a German decimal comma included; NaN is no
// number. The column's kind is judged by the same reading, so a column taken for
// numbers sorts as numbers.
std::optional<double> GridZahlWert(QStringView s, QString& puffer) {
    bool ok = false;
    double d = s.toDouble(&ok);
    if (!ok && s.contains(u',') && !s.contains(u'.')) {
        puffer = s.toString();
        puffer.replace(u',', u'.');
        d = puffer.toDouble(&ok);
    }
    if (!ok || std::isnan(d)) return std::nullopt;
    return d;
}

// The comparison keys of all rows in one buffer: the same texts as
// Vergleichsform(SortierTextAus(field)) gives, written without a text of
// their own for the usual keys (dates, numbers, plain words).
class Schluessel {
public:
    explicit Schluessel(size_t anzahl) {
        lage_.reserve(anzahl);
        puffer_.reserve(anzahl * 16);
    }

    void Hinzu(QStringView s, Modus modus) {
        const size_t anfang = puffer_.size();
        if (s.isEmpty()) {
            Schreiben(kLeererSchluessel);
        } else if (modus == Modus::Roh) {
            Schreiben(s);
        } else if (modus == Modus::Zahl) {
            ZahlSchluessel(s);
        } else if (s.size() >= 10 && s[2] == u'.' && s[5] == u'.' && modus == Modus::Datum) {
            DatumSchluessel(s);
        } else if (modus == Modus::Datum && s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            // yyyy-mm-dd hh:mm:ss orders by its digits
            for (QChar c : s)
                if (c.isDigit()) puffer_.push_back(c.unicode());
        } else if (modus == Modus::Datum) {
            Fremd(s);
        } else if (s.size() >= 6 && s[2] == u'.' && s[5] == u'.') {
            DatumSchluessel(s);
        } else if (s.contains(u'%')) {
            zahl_.clear();
            zahl_.append(s);
            zahl_.remove(u'%');
            bool ok = false;
            const int wert = QStringView(zahl_).trimmed().toInt(&ok);
            Zahl(qint64(ok ? wert : 0) + 100);
        } else {
            Schreiben(s);
        }
        lage_.push_back({anfang, puffer_.size() - anfang});
    }

    // The key of a long text of the 8-bit form (the field's bytes, `roh`) from
    // its first kKurzSchluessel characters only, as Hinzu would begin it, without
    // decoding the rest (`gekuerzt`: the key is only the start of Hinzu's);
    // false (nothing added) where the key's start depends on more than those: a
    // short text, the protection byte of bars, a character outside Latin-1 in
    // the start (folded with the whole text), a '%' in a text without letters.
    // A text with a '%' (and no date in front) has the key of a number; one
    // with a letter reads as none: the key of 0%, whole.
    bool KurzHinzu(QByteArrayView roh, Modus modus, bool& gekuerzt) {
        if (modus != Modus::Sortier && modus != Modus::Roh) return false;
        const QByteArrayView b = AnsiTrimmed(roh);
        if (b.isEmpty() || b.contains(char(kPipeFlucht))) return false;
        if (b.size() <= kKurzSchluessel) return KurzGanzHinzu(b, modus, gekuerzt);
        char16_t anfang[kKurzSchluessel];
        vcl::AnsiDekodieren(reinterpret_cast<const uchar*>(b.data()), kKurzSchluessel, anfang);
        const QStringView s(anfang, kKurzSchluessel);
        const bool datum = modus == Modus::Sortier && s[2] == u'.' && s[5] == u'.';
        const size_t beginn = puffer_.size();
        if (!datum && modus == Modus::Sortier && b.contains('%')) {
            if (std::none_of(b.begin(), b.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
                return false;
            Zahl(100);
            gekuerzt = false;
        } else {
            for (char16_t c : anfang)
                if (c >= 256) return false;
            if (datum)
                DatumSchluessel(s);
            else
                Schreiben(s);
            // the packed words of a shortened key must be its own characters:
            // a date with few digits in the start keys the whole text
            if (puffer_.size() - beginn < kGepackt) {
                puffer_.resize(beginn);
                return false;
            }
            gekuerzt = true;
        }
        lage_.push_back({beginn, puffer_.size() - beginn});
        return true;
    }

    // A short text of the 8-bit form (trimmed, without the protection byte)
    // whole, as Hinzu keys its decoded text; false (nothing added) for a date
    // or a '%' in the sort mode and a character outside Latin-1, which Hinzu keys.
    bool KurzGanzHinzu(QByteArrayView b, Modus modus, bool& gekuerzt) {
        if (modus == Modus::Sortier && (b.contains('%') || (b.size() >= 6 && b[2] == '.' && b[5] == '.')))
            return false;
        char16_t text[kKurzSchluessel];
        vcl::AnsiDekodieren(reinterpret_cast<const uchar*>(b.data()), b.size(), text);
        for (qsizetype i = 0; i < b.size(); ++i)
            if (text[i] >= 256) return false;
        const size_t beginn = puffer_.size();
        Schreiben(QStringView(text, b.size()));
        gekuerzt = false;
        lage_.push_back({beginn, puffer_.size() - beginn});
        return true;
    }

    QStringView operator[](size_t k) const {
        return QStringView(puffer_.data() + lage_[k].first, qsizetype(lage_[k].second));
    }

    void Leeren() {
        puffer_.clear();
        lage_.clear();
    }

private:
    // dd.mm.yyyy, hh:nn:ss (or one blank before the time) -> yyyymmddhhnnss
    void DatumSchluessel(QStringView s) {
        Schreiben(s.sliced(6, qMin<qsizetype>(4, s.size() - 6)));
        Schreiben(s.sliced(3, 2));
        Schreiben(s.sliced(0, 2));
        for (qsizetype i = 10; i < s.size(); ++i)
            if (s[i].isDigit()) puffer_.push_back(s[i].unicode());
    }
    // A number as 16 letters 'a'..'p' that order as the numbers do (the bits of the
    // double, turned so that their unsigned order is the numeric order).
    void ZahlSchluessel(QStringView s) {
        const std::optional<double> zahl = GridZahlWert(s, zahl_);
        if (!zahl) {
            Fremd(s);
            return;
        }
        double d = *zahl;
        if (d == 0) d = 0;  // -0 and 0 are one key
        quint64 bits = std::bit_cast<quint64>(d);
        bits = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
        for (int i = 15; i >= 0; --i) puffer_.push_back(char16_t(u'a' + ((bits >> (4 * i)) & 0xF)));
    }
    // A value that does not read as the column's kind: after every key of the kind
    // ('x' follows the letters and digits of those keys), before the empty ones.
    void Fremd(QStringView s) {
        puffer_.push_back(u'x');
        Schreiben(s);
    }
    // Latin-1 is folded here, character by character as Vergleichsform folds it
    // (texts with umlauts made three texts of their own per row); anything
    // beyond by Vergleichsform itself.
    void Schreiben(QStringView t) {
        static const std::array<char16_t, 256> gefaltet = [] {
            std::array<char16_t, 256> f{};
            for (char32_t c = 0; c < 256; ++c) f[c] = char16_t(QChar::toCaseFolded(c));
            return f;
        }();
        const size_t anfang = puffer_.size();
        for (QChar c : t) {
            const char16_t u = c.unicode();
            if (u >= 256) {
                puffer_.resize(anfang);
                const QString v = Vergleichsform(t.toString());
                puffer_.insert(puffer_.end(), v.utf16(), v.utf16() + v.size());
                return;
            }
            const char16_t f = gefaltet[u];
            switch (f) {
                case u'ä': puffer_.push_back(u'a'); break;
                case u'ö': puffer_.push_back(u'o'); break;
                case u'ü': puffer_.push_back(u'u'); break;
                case u'ß': puffer_.insert(puffer_.end(), {u's', u's'}); break;
                default: puffer_.push_back(f); break;
            }
        }
    }
    // A number as QString::number writes it.
    void Zahl(qint64 n) {
        char16_t ziffern[24];
        int i = 0;
        const bool minus = n < 0;
        quint64 rest = minus ? quint64(-n) : quint64(n);
        do {
            ziffern[i++] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (minus) puffer_.push_back(u'-');
        while (i > 0) puffer_.push_back(ziffern[--i]);
    }

    std::vector<char16_t> puffer_;
    std::vector<std::pair<size_t, size_t>> lage_;
    QString zahl_;
};

// Whether a ordered before b by their packed characters, ties by the row.
template <bool Absteigend>
struct GepacktKleiner {
    bool operator()(const Eintrag& a, const Eintrag& b) const {
        if (a.anfang != b.anfang) return Absteigend ? b.anfang < a.anfang : a.anfang < b.anfang;
        if (a.weiter != b.weiter) return Absteigend ? b.weiter < a.weiter : a.weiter < b.weiter;
        return a.zeile < b.zeile;
    }
};

// Whether a packing stopped at a character it cannot hold (its byte 0xFF).
bool GepacktGestoppt(quint64 wert) {
    for (int i = 0; i < 8; ++i, wert >>= 8)
        if ((wert & 0xFF) == 0xFF) return true;
    return false;
}

// The end of the run of rows from `a` on (before `bis`) whose packed numbers
// agree with a's; `ganz`: each of them holds its whole key in those numbers.
Eintrag* LaufEnde(Eintrag* a, Eintrag* bis, bool& ganz) {
    ganz = a->ganz;
    Eintrag* b = a + 1;
    while (b != bis && b->anfang == a->anfang && b->weiter == a->weiter) ganz &= (b++)->ganz;
    return b;
}

// Sorts the rows [von, bis), already in order by the packed characters before
// `ab`, whose keys agree in those (the same packed numbers). Below `ab` they
// are packed again from there on and sorted by that; rows that still agree go
// on sixteen characters further, or, where the packed characters cannot tell
// (a character the packing cannot hold, a shortened key at its end), to
// `vergleichen`, which compares their keys (whole where shortened).
template <bool Absteigend, class Vergleichen>
void Verfeinern(Eintrag* von, Eintrag* bis, qsizetype ab, const std::vector<QStringView>& schluessel,
                const Vergleichen& vergleichen) {
    const auto ganzKleiner = [&](const Eintrag& a, const Eintrag& b) {
        const int c = vergleichen(a, b);
        return c != 0 ? (Absteigend ? c > 0 : c < 0) : a.zeile < b.zeile;
    };
    bool weiterGepackt = !GepacktGestoppt(von->anfang) && !GepacktGestoppt(von->weiter);
    bool laenger = false;
    for (const Eintrag* e = von; e != bis && weiterGepackt; ++e) {
        const qsizetype n = schluessel[size_t(e->zeile)].size();
        laenger |= n > ab;
        // a shortened key packed beyond its end would read as shorter than it is
        weiterGepackt = !e->gekuerzt || n >= ab + kGepackt;
    }
    if (!weiterGepackt || !laenger) {
        std::sort(von, bis, ganzKleiner);
        return;
    }
    for (Eintrag* e = von; e != bis; ++e) {
        // the rows of a run lie anywhere in the list: the key of the row a few
        // ahead is asked for while this one is packed
        if (bis - e > 8) {
            const QStringView v = schluessel[size_t(e[8].zeile)];
            __builtin_prefetch(v.data() + std::min(ab, v.size()));
        }
        const QStringView s = schluessel[size_t(e->zeile)];
        const QStringView rest = s.sliced(std::min(ab, s.size()));
        e->anfang = Anfang(rest);
        e->weiter = Weiter(rest);
        e->ganz = GanzGepackt(rest) && !e->gekuerzt;
    }
    std::sort(von, bis, GepacktKleiner<Absteigend>{});
    bool ganz = false;
    for (Eintrag *a = von, *b = von; a != bis; a = b) {
        b = LaufEnde(a, bis, ganz);
        if (b - a > 1 && !ganz) Verfeinern<Absteigend>(a, b, ab + kGepackt, schluessel, vergleichen);
    }
}

// Sorts the rows by their keys: by the packed first characters on all cores,
// then the runs of rows whose packed starts agree, each on its own.
template <bool Absteigend, class Vergleichen>
void Ordnen(std::vector<Eintrag>& folge, const std::vector<QStringView>& schluessel, const Vergleichen& vergleichen) {
    vcl::ParallelSortieren(folge, GepacktKleiner<Absteigend>{});
    std::vector<std::pair<int, int>> laeufe;
    Eintrag* const anfang = folge.data();
    bool ganz = false;
    for (Eintrag *a = anfang, *b = anfang, *ende = anfang + folge.size(); a != ende; a = b) {
        b = LaufEnde(a, ende, ganz);
        if (b - a > 1 && !ganz) laeufe.emplace_back(int(a - anfang), int(b - anfang));
    }
    // the longest first, so that no thread is left with a long one at the end
    std::sort(laeufe.begin(), laeufe.end(),
              [](const auto& x, const auto& y) { return x.second - x.first > y.second - y.first; });
    vcl::ParallelBereiche(
        int(laeufe.size()),
        [&](int von, int bis, int) {
            for (int i = von; i < bis; ++i)
                Verfeinern<Absteigend>(folge.data() + laeufe[size_t(i)].first, folge.data() + laeufe[size_t(i)].second,
                                       kGepackt, schluessel, vergleichen);
        },
        1, 0, 64);
}

QString Sortieren(int typ, int feld, bool absteigend, vcl::TStringGrid* grid, Modus modus) {
    const int zeilen = grid->RowCount();
    const int daten = zeilen > 1 ? zeilen - 1 : 0;
    const size_t anzahl = size_t(daten);
    Verborgen verborgen(grid);
    vcl::TProgressBar* balken = Balken();
    if (balken) {
        balken->setMax(2 * zeilen);
        balken->setPosition(0);
    }
    db::Sanduhr sanduhr;
    vcl::ProcessMessages();
    StatusText(QStringLiteral(" Bereite die Daten vor..."));

    // Keys once per row, on all cores, each range into a buffer of its own;
    // the comparisons then only compare prepared texts.
    const vcl::StringGridModel* modell = grid->model();
    const int spalte = typ == 20 ? 0 : feld - 1;
    std::vector<Schluessel> teile;
    // several ranges per core: a thread that starts late takes fewer
    constexpr int kTeilMindestens = 2048, kTeileJeKern = 4;
    const int teilAnzahl = vcl::ParallelTeile(daten, kTeilMindestens, 0, kTeileJeKern);
    teile.reserve(size_t(teilAnzahl));
    for (int nr = 0; nr < teilAnzahl; ++nr) teile.emplace_back(anzahl / size_t(teilAnzahl) + 1);
    std::vector<QStringView> schluessel(anzahl);
    std::vector<Eintrag> folge(anzahl);
    // the field's bytes in its record, where the key was read from them: rows
    // whose shortened keys agree compare these, not the records searched again
    std::vector<QByteArrayView> feldBytes(anzahl);
    // the field as the keys read it: of a pipe record only the field is decoded
    const auto feldLesen = [&](QByteArrayView roh, QString& puffer) {
        return (typ == 20 ? PipeFeldLesen(roh, feld, puffer) : vcl::ZelleLesen(roh, puffer)).trimmed();
    };
    // a long text's key only from its start (typ 20: one field of the 8-bit form)
    const auto kurzLesbar = [&](QByteArrayView roh) { return typ == 20 && !vcl::ZelleBreit(roh); };
    vcl::ParallelBereiche(daten, [&](int von, int bis, int nr) {
        Schluessel& eigene = teile[size_t(nr)];
        QString puffer;
        std::vector<char> kurz(size_t(bis - von));
        for (int k = von; k < bis; ++k) {
            // the records of the rows ahead are asked for while this one is read
            if (k + 8 < bis) vcl::ZelleVorladen(modell->cellBytes(spalte, k + 9), 256);
            const QByteArrayView roh = modell->cellBytes(spalte, k + 1);
            bool gekuerzt = false;
            if (!kurzLesbar(roh)) {
                eigene.Hinzu(feldLesen(roh, puffer), modus);
            } else if (const QByteArrayView f = PipeFeldBytes(roh, feld); f.data() == nullptr) {
                eigene.Hinzu({}, modus);  // the record has no such field
            } else {
                feldBytes[size_t(k)] = f;
                if (!eigene.KurzHinzu(f, modus, gekuerzt))
                    // the field found once: read as the record of that one field between its bars
                    eigene.Hinzu(PipeFeldLesen(QByteArrayView(f.data() - 1, f.size() + 2), 1, puffer).trimmed(),
                                 modus);
            }
            kurz[size_t(k - von)] = gekuerzt;
        }
        // the buffer is complete: its views stay valid from here on
        for (int k = von; k < bis; ++k) {
            schluessel[size_t(k)] = eigene[size_t(k - von)];
            const QStringView s = schluessel[size_t(k)];
            const bool gekuerzt = kurz[size_t(k - von)];
            folge[size_t(k)] = {Anfang(s), Weiter(s), k, GanzGepackt(s) && !gekuerzt, gekuerzt};
        }
    }, kTeilMindestens, 0, kTeileJeKern);
    if (balken) balken->setPosition(zeilen);
    // The whole keys of two rows whose shortened keys agree, made again (per thread).
    const auto ganzVergleichen = [&](int a, int b) {
        const QByteArrayView feldA = feldBytes[size_t(a)], feldB = feldBytes[size_t(b)];
        // the same bytes of the 8-bit form: the same key
        if (feldA.data() && feldB.data() && feldA == feldB) return 0;
        const QByteArrayView rohA = modell->cellBytes(spalte, a + 1), rohB = modell->cellBytes(spalte, b + 1);
        thread_local Schluessel ganz(2);
        thread_local QString puffer;
        ganz.Leeren();
        ganz.Hinzu(feldLesen(rohA, puffer), modus);
        ganz.Hinzu(feldLesen(rohB, puffer), modus);
        return ganz[0].compare(ganz[1]);
    };
    // <0, 0 or >0 as the keys of two rows compare; a shortened key is the start
    // of the whole one, which decides where the starts do not
    const auto vergleichen = [&](const Eintrag& a, const Eintrag& b) {
        const QStringView x = schluessel[size_t(a.zeile)], y = schluessel[size_t(b.zeile)];
        if (!a.gekuerzt && !b.gekuerzt) return x.compare(y);
        const qsizetype m = std::min(x.size(), y.size());
        const int c = x.first(m).compare(y.first(m));
        if (c != 0) return c;
        if (x.size() < y.size() && !a.gekuerzt) return -1;
        if (y.size() < x.size() && !b.gekuerzt) return 1;
        return ganzVergleichen(a.zeile, b.zeile);
    };
    // Most comparisons decide on the first characters, packed into two numbers
    // per row: the rows are sorted by those alone, with no key read. Rows whose
    // packed starts agree are then sorted by the next sixteen characters, packed
    // the same way, and so on, so each key is read once per sixteen characters
    // rather than once per comparison. Equal keys keep their order (stable in
    // both directions).
    if (absteigend)
        Ordnen<true>(folge, schluessel, vergleichen);
    else
        Ordnen<false>(folge, schluessel, vergleichen);

    StatusText(QStringLiteral(" Setze die Daten sortiert wieder ein..."));
    // the rows themselves move, and hidden rows keep their height with their orders
    std::vector<int> quelle(anzahl);
    for (size_t j = 0; j < anzahl; ++j) quelle[j] = folge[j].zeile;
    std::vector<int> hoehe(static_cast<size_t>(zeilen));
    for (int r = 0; r < zeilen; ++r) hoehe[size_t(r)] = grid->RowHeights(r);
    std::vector<int> neueHoehe(hoehe);
    for (size_t j = 0; j < anzahl; ++j) neueHoehe[j + 1] = hoehe[size_t(quelle[j]) + 1];
    grid->model()->permuteRows(1, quelle);
    if (neueHoehe != hoehe) grid->setRowHeights(neueHoehe);
    if (balken) balken->setPosition(0);
    sanduhr.aus();
    vcl::ProcessMessages();
    return daten > 0 ? ZeilenText(typ, grid, daten) : QString();
}

bool Sichtbar(const vcl::TStringGrid* grid, int zeile) {
    return grid->TopRow() <= zeile && zeile <= grid->TopRow() + grid->VisibleRowCount();
}

void ZumMarkierten(int meldung, vcl::TStringGrid* grid) {
    if (grid->RowCount() < 2) return;
    const int markiert = grid->Row();
    if (markiert <= 0) {
        vcl::MsgBox(QStringLiteral("Markieren Sie erst einen Datensatz."), QString());
        return;
    }
    if (Sichtbar(grid, markiert)) {
        if (meldung == 1)
            vcl::MsgBox(QStringLiteral("Der markierte Datensatz ist bereits sichtbar.\rFunktion daher nicht notwendig."),
                        QString());
        return;
    }
    grid->setLeftCol(grid->FixedCols());
    grid->setTopRow(markiert);
}

void ZumLetzten(int meldung, vcl::TStringGrid* grid) {
    if (grid->RowCount() < 2) return;
    const int letzte = grid->RowCount() - 1;
    if (Sichtbar(grid, letzte)) {
        if (meldung == 1)
            vcl::MsgBox(QStringLiteral("Der letzte Datensatz ist bereits sichtbar.\rFunktion daher nicht notwendig."),
                        QString());
        return;
    }
    const int hoehe = grid->DefaultRowHeight() > 0 ? grid->DefaultRowHeight() : 1;
    const int passen = qAbs((grid->height() - 2 * hoehe) / hoehe);
    int ziel = letzte;
    if (grid->VisibleRowCount() < letzte) ziel = qMax(0, letzte - passen + 1);
    if (db::DebugModus())
        vcl::MsgBox(QStringLiteral("Anzahl Zeilen sichtbar: ") + QString::number(passen) +
                        QStringLiteral("\r\rVisibleRow: ") + QString::number(grid->VisibleRowCount()) +
                        QStringLiteral("\r\rIndex letzte Zeile iAnz: ") + QString::number(ziel),
                    QString());
    grid->setLeftCol(grid->FixedCols());
    grid->setTopRow(ziel);
}

}  // namespace

QString SortierText(const QString& schluessel) { return SortierTextAus(schluessel); }

SortArt SortArtAusTyp(const QString& typName) {
    static const QStringList zahlen{QStringLiteral("Smallint"), QStringLiteral("Integer"), QStringLiteral("Word"),
                                    QStringLiteral("Bool"), QStringLiteral("Float")};
    static const QStringList daten{QStringLiteral("Date"), QStringLiteral("DateTime"), QStringLiteral("TimeStamp")};
    const QString t = typName.trimmed();
    if (zahlen.contains(t, Qt::CaseInsensitive)) return SortArt::Zahl;
    if (daten.contains(t, Qt::CaseInsensitive)) return SortArt::Datum;
    return SortArt::Text;
}

SortArt SortArtAusWerten(const vcl::TStringGrid* grid, int feld) {
    if (!grid || feld < 1) return SortArt::Text;
    bool zahl = true, datum = true, gefuellt = false;
    QString puffer, zahlPuffer;
    const vcl::StringGridModel* modell = grid->model();
    for (int r = 1; r < grid->RowCount() && (zahl || datum); ++r) {
        const QByteArrayView roh = modell->cellBytes(0, r);
        const QStringView wert = PipeFeldLesen(roh, feld, puffer).trimmed();
        if (wert.isEmpty()) continue;
        gefuellt = true;
        if (zahl) zahl = GridZahlWert(wert, zahlPuffer).has_value();
        if (datum)
            datum = wert.size() >= 10 && wert[2] == u'.' && wert[5] == u'.' && wert[0].isDigit() && wert[9].isDigit();
    }
    if (!gefuellt) return SortArt::Text;
    return zahl ? SortArt::Zahl : datum ? SortArt::Datum : SortArt::Text;
}

bool GridSortieren(vcl::TStringGrid* grid, int feld, bool absteigend, SortArt art) {
    try {
        if (!grid || feld < 1) return false;
        const Modus modus = art == SortArt::Zahl ? Modus::Zahl : art == SortArt::Datum ? Modus::Datum : Modus::Sortier;
        Sortieren(20, feld, absteigend, grid, modus);
        return true;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionenAllgemein::GridFunktionen()"), vcl::mbOK);
        return false;
    }
}

QString GridFunktionen(int typ, int feld, const QString& absteigend, vcl::TStringGrid* grid) {
    try {
        if (!grid) return {};
        switch (typ) {
            case 2:
            case 20:
                return Sortieren(typ, feld, IstAbsteigend(absteigend), grid, typ == 20 ? Modus::Sortier : Modus::Roh);
            case 30: ZumMarkierten(feld, grid); break;
            case 31: ZumLetzten(feld, grid); break;
            default: break;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionenAllgemein::GridFunktionen()"), vcl::mbOK);
    }
    return {};
}

}  // namespace common
