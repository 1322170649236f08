// Status matching, status colours and value cleaning of order texts.

#include "orders/orders/statustexte.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <string>

#include "orders/orders/auftragstext_stempel.h"
#include "platform/abgleich.h"
#include "platform/codec.h"
#include "platform/components_graphics.h"
#include "platform/services.h"

namespace kortavel {

namespace {

struct StatusEintrag {
    const char* schluessel;  // tried in this order; the first contained key wins
    int hintergrund;
    int schrift;
};

// Position = status code - 1. "Teilerle" comes after "Erledigt" on purpose:
// the lower-case "e" of "Teilerledigt" keeps it from matching "Erledigt".
constexpr std::array<StatusEintrag, kStatusAnzahl> kStatusEintraege{{
    {"Erledigt", vcl::clLime, vcl::clBlack},
    {"In Arbei", vcl::clGreen, vcl::clWhite},
    {"Offen", vcl::clRed, vcl::clWhite},
    {"Stornier", vcl::clSilver, vcl::clBlack},
    {"Teilerle", vcl::clYellow, vcl::clBlack},
    {"Wartet", vcl::clFuchsia, vcl::clWhite},
    {"Weiterge", vcl::clAqua, vcl::clBlack},
    {"Gesperrt", vcl::clOlive, vcl::clWhite},
}};

int StatusPosition(const QString& status) {
    for (int i = 0; i < kStatusAnzahl; ++i) {
        if (status.contains(QLatin1String(kStatusEintraege[i].schluessel), Qt::CaseSensitive)) return i;
    }
    return -1;
}

}  // namespace

int StatusTexte(int modus, int index, const QString& status) {
    try {
        switch (modus) {
            case kStatusPosition:
                return StatusPosition(status);
            case kStatusHintergrund: {
                const int pos = StatusPosition(status);
                return pos < 0 ? 0 : kStatusEintraege[pos].hintergrund;
            }
            case kStatusSchriftfarbe: {
                const int pos = StatusPosition(status);
                return pos < 0 ? -1 : kStatusEintraege[pos].schrift;
            }
            case kStatusFarbeVonCode:
                return index >= 1 && index <= kStatusAnzahl ? kStatusEintraege[index - 1].hintergrund : 0;
            default:
                return -1;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "Funktion StatusTexte()");
        return -1;
    }
}

QStringList StatusListe() {
    return {"Kopfzeile", "Erledigt", "In Arbeit", "Offen", "Storniert",
            "Teilerledigt", "Wartet", "Weitergeleitet", "Gesperrt"};
}

QString WertBereinigen(const QString& text, Bereinigung art) {
    // Only the stored form of a pipe field is made here: apostrophes and typed
    // backslash texts stay as written, the data layer escapes values.
    const bool alles = art == Bereinigung::Auftragstext;
    QString s = text;
    s.replace(QChar('|'), vcl::ansiChar(166));
    s.remove(QChar(8));
    if (alles) {
        s.replace(QChar('\\'), vcl::ansiChar(166));
        s.replace(QChar('\n'), vcl::ansiChar(143));
        s.replace(QChar('\r'), vcl::ansiChar(144));
        s.replace(vcl::ansiChar(133), QStringLiteral("..."));
    }
    return s;
}

QString TextAusRecord(const QString& wert) {
    QString t = wert;
    for (QChar& c : t) {
        if (c == vcl::ansiChar(166))
            c = u'|';
        else if (c == u'\\')
            c = vcl::ansiChar(166);
    }
    return t;
}

namespace {

constexpr char32_t kUmbruch = vcl::kAbgleichZeilenende;
// a whole stamp as one element of the first comparison; equal stamps the same
constexpr char32_t kErsterStempel = kUmbruch + 1;

bool IstCR(QChar c) { return c == QChar(0x90) || c == u'\r'; }
bool IstLF(QChar c) { return c == QChar(0x8F) || c == u'\n'; }
// characters the editors show as a line break of their own
bool EditorUmbruch(char32_t c) { return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1; }

// How the editors show a stored character: byte 166 as "\", a "|" as byte 166 (WertImRecord).
QChar Gezeigt(QChar c) {
    if (c == vcl::ansiChar(166)) return u'\\';
    if (c == u'|') return vcl::ansiChar(166);
    return c;
}

// The element of a shown text at `i`: a line break, a character (a surrogate pair
// one); `laenge` its length there.
char32_t ElementBei(const QString& s, qsizetype i, qsizetype& laenge) {
    const QChar c = s[i];
    laenge = 1;
    if (c == u'\r' || c == u'\n') {
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') laenge = 2;
        return kUmbruch;
    }
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        laenge = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    return c.unicode();
}

// A text in the units the editors show, each with its stored form: each line break
// (CR LF, a CR or an LF alone, in bytes 144/143 or as they are) one CR LF, each
// "&#N;" in a stamp's name the character it stands for, every other character
// itself. `roh` holds the stored forms; the boundaries count from 0 on.
struct Einheiten {
    QString roh;
    QList<qsizetype> rohGrenzen{0};
    std::vector<char32_t> elemente;

    void dazu(qsizetype roh, char32_t element) {
        rohGrenzen << roh;
        elemente.push_back(element);
    }
    QStringView rohVon(qsizetype einheit) const {
        return QStringView(roh).mid(rohGrenzen[einheit], rohGrenzen[einheit + 1] - rohGrenzen[einheit]);
    }
};

// The units of the stored text `gespeichert`; false when it is not what `gezeigt` shows.
bool EinheitenVon(const QString& gespeichert, const QString& gezeigt, Einheiten& e) {
    const QList<StempelZeichen> formen = StempelZeichenVon(gespeichert);
    qsizetype form = 0, g = 0;
    const auto zeigt = [&](QStringView was) { return QStringView(gezeigt).mid(g, was.size()) == was; };
    const QString umbruch = QStringLiteral("\r\n");
    for (qsizetype i = 0; i < gespeichert.size();) {
        const QChar c = gespeichert[i];
        char32_t element = Gezeigt(c).unicode();
        qsizetype roh = 1, breite = 1;
        if (form < formen.size() && formen[form].stelle.von == i) {
            const StempelZeichen& z = formen[form++];
            element = z.zeichen.size() == 2 ? QChar::surrogateToUcs4(z.zeichen[0], z.zeichen[1]) : z.zeichen[0].unicode();
            if (EditorUmbruch(element)) element = kUmbruch;
            roh = z.stelle.bis - i;
            breite = element == kUmbruch ? 2 : z.zeichen.size();
            if (!zeigt(element == kUmbruch ? QStringView(umbruch) : QStringView(z.zeichen))) return false;
        } else if (IstCR(c) || IstLF(c) || EditorUmbruch(c.unicode())) {
            element = kUmbruch;
            if (IstCR(c) && i + 1 < gespeichert.size() && IstLF(gespeichert[i + 1])) roh = 2;
            breite = 2;
            if (!zeigt(umbruch)) return false;
        } else if (c.isHighSurrogate() && i + 1 < gespeichert.size() && gespeichert[i + 1].isLowSurrogate()) {
            element = QChar::surrogateToUcs4(c, gespeichert[i + 1]);
            roh = breite = 2;
            if (!zeigt(QStringView(gespeichert).mid(i, 2))) return false;
        } else {
            const QChar z = Gezeigt(c);
            if (!zeigt(QStringView(&z, 1))) return false;
        }
        i += roh;
        g += breite;
        e.dazu(i, element);
    }
    e.roh = gespeichert;
    return g == gezeigt.size();
}

// The units of a shown text without its stored form: the stored format's own marks
// ("|" and "\" as byte 166, the line breaks as bytes 143/144), character for character.
Einheiten EinheitenGezeigt(const QString& gezeigt) {
    Einheiten e;
    e.roh = gezeigt;
    e.roh.replace(QChar('|'), vcl::ansiChar(166));
    e.roh.replace(QChar('\\'), vcl::ansiChar(166));
    e.roh.replace(QChar('\n'), vcl::ansiChar(143));
    e.roh.replace(QChar('\r'), vcl::ansiChar(144));
    for (qsizetype i = 0, n = 0; i < gezeigt.size(); i += n) {
        const char32_t element = ElementBei(gezeigt, i, n);
        e.dazu(i + n, element);
    }
    return e;
}

// The elements of a text for the first comparison: each stamp of `text` (whose
// elements begin at `grenzen`), and each stretch showing as a stamp met before (in
// `stempelNummern`, also where its shape no longer reads as a stamp), one element;
// every other element itself. `von`: the first element of each (and the end).
struct Folge {
    std::vector<char32_t> elemente;
    std::vector<qsizetype> von;
    std::vector<bool> stempel;
};
Folge FolgeVon(const QString& text, const QList<qsizetype>& grenzen, const std::vector<char32_t>& elemente,
               std::map<std::u32string, char32_t>& stempelNummern) {
    QHash<qsizetype, qsizetype> stempel;  // first element -> the one after it
    for (const StempelStelle& s : StempelVon(text)) {
        const auto element = [&](qsizetype stelle) {
            return qsizetype(std::lower_bound(grenzen.begin(), grenzen.end(), stelle) - grenzen.begin());
        };
        const qsizetype von = element(s.ganz.von), ende = element(s.ganz.bis);
        if (grenzen.value(von) == s.ganz.von && grenzen.value(ende) == s.ganz.bis) stempel.insert(von, ende);
    }
    std::vector<size_t> laengen;
    for (const auto& [schluessel, nummer] : stempelNummern)
        if (std::find(laengen.begin(), laengen.end(), schluessel.size()) == laengen.end())
            laengen.push_back(schluessel.size());
    Folge f;
    const qsizetype anzahl = qsizetype(elemente.size());
    for (qsizetype j = 0; j < anzahl;) {
        qsizetype ende = stempel.value(j, -1);
        if (ende < 0 && elemente[size_t(j)] == u'<')
            for (const size_t laenge : laengen)
                if (j + qsizetype(laenge) <= anzahl &&
                    stempelNummern.count(std::u32string(elemente.begin() + j, elemente.begin() + j + qsizetype(laenge)))) {
                    ende = j + qsizetype(laenge);
                    break;
                }
        f.von.push_back(j);
        f.stempel.push_back(ende > j);
        if (ende <= j) {
            f.elemente.push_back(elemente[size_t(j++)]);
            continue;
        }
        const std::u32string schluessel(elemente.begin() + j, elemente.begin() + ende);
        f.elemente.push_back(
            stempelNummern.emplace(schluessel, kErsterStempel + char32_t(stempelNummern.size())).first->second);
        j = ende;
    }
    f.von.push_back(anzahl);
    return f;
}

// Which unit of the old text each element of the new one stays as (-1: typed). Whole
// stamps are matched first, so that a stamp typed in front of an equal one leaves the
// stored one whole; between the stamps matched so, the elements are compared one by
// one (a stamp that differs, or whose shape an edit broke, too).
std::vector<std::ptrdiff_t> Zuordnung(const Folge& alt, const std::vector<char32_t>& altElemente, const Folge& neu,
                                      const std::vector<char32_t>& neuElemente) {
    std::vector<std::ptrdiff_t> zu(neuElemente.size(), -1);
    const auto stempelVon = [](const Folge& f, std::vector<size_t>& stellen) {
        std::vector<char32_t> stempel;
        for (size_t i = 0; i < f.elemente.size(); ++i)
            if (f.stempel[i]) {
                stellen.push_back(i);
                stempel.push_back(f.elemente[i]);
            }
        return stempel;
    };
    std::vector<size_t> altStempel, neuStempel;
    const std::vector<std::ptrdiff_t> ganz = vcl::Abgleich(stempelVon(alt, altStempel), stempelVon(neu, neuStempel));
    qsizetype altVon = 0, neuVon = 0;
    const auto luecke = [&](qsizetype altBis, qsizetype neuBis) {
        if (altVon >= altBis || neuVon >= neuBis) return;
        const std::vector<char32_t> a(altElemente.begin() + altVon, altElemente.begin() + altBis),
            n(neuElemente.begin() + neuVon, neuElemente.begin() + neuBis);
        const std::vector<std::ptrdiff_t> fein = vcl::Abgleich(a, n);
        for (size_t k = 0; k < fein.size(); ++k)
            if (fein[k] >= 0) zu[size_t(neuVon) + k] = altVon + fein[k];
    };
    for (size_t k = 0; k < ganz.size(); ++k) {
        if (ganz[k] < 0) continue;
        const size_t i = altStempel[size_t(ganz[k])], j = neuStempel[k];
        luecke(alt.von[i], neu.von[j]);
        for (qsizetype m = 0; m < neu.von[j + 1] - neu.von[j]; ++m) zu[size_t(neu.von[j] + m)] = alt.von[i] + m;
        altVon = alt.von[i + 1];
        neuVon = neu.von[j + 1];
    }
    luecke(qsizetype(altElemente.size()), qsizetype(neuElemente.size()));
    return zu;
}

// Return typed before a text and the line break after it deleted read to a comparison
// as that text deleted and typed again around a line break that stayed: the text is
// what stayed, the line breaks are what was typed.
void UmbruchVerschoben(std::vector<std::ptrdiff_t>& zu, const std::vector<char32_t>& alt,
                       const std::vector<char32_t>& neu) {
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> paare{{-1, -1}};
    for (size_t j = 0; j < zu.size(); ++j)
        if (zu[j] >= 0) paare.emplace_back(zu[j], std::ptrdiff_t(j));
    paare.emplace_back(std::ptrdiff_t(alt.size()), std::ptrdiff_t(neu.size()));
    // the same text, without line breaks, at [a0, a1) of the old and [n0, n1) of the new one
    const auto gleich = [&](std::ptrdiff_t a0, std::ptrdiff_t a1, std::ptrdiff_t n0, std::ptrdiff_t n1) {
        if (a1 - a0 != n1 - n0 || a0 == a1) return false;
        for (std::ptrdiff_t k = 0; k < a1 - a0; ++k)
            if (alt[size_t(a0 + k)] != neu[size_t(n0 + k)] || alt[size_t(a0 + k)] == kUmbruch) return false;
        return true;
    };
    for (size_t k = 1; k + 1 < paare.size(); ++k) {
        if (alt[size_t(paare[k].first)] != kUmbruch) continue;
        size_t l = k;
        while (l + 2 < paare.size() && alt[size_t(paare[l + 1].first)] == kUmbruch &&
               paare[l + 1].first == paare[l].first + 1 && paare[l + 1].second == paare[l].second + 1)
            ++l;
        const std::ptrdiff_t altVor = paare[k - 1].first + 1, altVorBis = paare[k].first,
                             neuVor = paare[k - 1].second + 1, neuVorBis = paare[k].second,
                             altNach = paare[l].first + 1, altNachBis = paare[l + 1].first,
                             neuNach = paare[l].second + 1, neuNachBis = paare[l + 1].second;
        std::ptrdiff_t vonAlt = -1, vonNeu = -1, anzahl = 0;
        if (neuVor == neuVorBis && altNach == altNachBis && gleich(altVor, altVorBis, neuNach, neuNachBis)) {
            vonAlt = altVor, vonNeu = neuNach, anzahl = altVorBis - altVor;
        } else if (altVor == altVorBis && neuNach == neuNachBis && gleich(altNach, altNachBis, neuVor, neuVorBis)) {
            vonAlt = altNach, vonNeu = neuVor, anzahl = altNachBis - altNach;
        }
        if (anzahl > 0) {
            for (size_t m = k; m <= l; ++m) zu[size_t(paare[m].second)] = -1;
            for (std::ptrdiff_t n = 0; n < anzahl; ++n) zu[size_t(vonNeu + n)] = vonAlt + n;
        }
        k = l;
    }
}

}  // namespace

QString TextGetipptBereinigen(const QString& text, const QString& vorher, const QString& gespeichert,
                              const std::function<QString(const QString&)>& namen) {
    Einheiten e;
    if (gespeichert.isNull() || !EinheitenVon(gespeichert, vorher, e)) e = EinheitenGezeigt(vorher);
    // the elements of the text and where each begins
    QList<qsizetype> stellen{0};
    std::vector<char32_t> elemente;
    for (qsizetype i = 0, n = 0; i < text.size(); i += n) {
        elemente.push_back(ElementBei(text, i, n));
        stellen << i + n;
    }
    // the old text first: the new one looks for its stamps
    std::map<std::u32string, char32_t> stempelNummern;
    const Folge alt = FolgeVon(e.roh, e.rohGrenzen, e.elemente, stempelNummern);
    const Folge jetzt = FolgeVon(text, stellen, elemente, stempelNummern);
    std::vector<std::ptrdiff_t> zu = Zuordnung(alt, e.elemente, jetzt, elemente);
    UmbruchVerschoben(zu, e.elemente, elemente);

    // the elements standing in a stamp's name
    std::vector<bool> imNamen(elemente.size(), false);
    if (namen)
        for (const StempelStelle& s : StempelVon(text))
            for (qsizetype j = std::lower_bound(stellen.begin(), stellen.end(), s.name.von) - stellen.begin();
                 j < qsizetype(elemente.size()) && stellen[j] < s.name.bis; ++j)
                imNamen[size_t(j)] = true;

    QString neu;
    neu.reserve(text.size() + text.size() / 8);
    const auto anhaengen = [&neu](QStringView teil) {
        // a CR alone meeting an LF alone would read as one line break: the CR takes its own
        if (!teil.isEmpty() && !neu.isEmpty() && IstCR(neu.back()) && IstLF(teil.front()))
            neu += neu.back() == u'\r' ? QChar(u'\n') : QChar(0x8F);
        neu += teil;
    };
    // what stayed keeps its stored form, whatever stands around it now; what was typed
    // is cleaned, and in a stamp's name goes in as `namen` writes it
    const qsizetype anzahl = qsizetype(elemente.size());
    for (qsizetype j = 0; j < anzahl;) {
        if (zu[size_t(j)] >= 0) {
            anhaengen(e.rohVon(zu[size_t(j)]));
            ++j;
            continue;
        }
        qsizetype bis = j + 1;
        while (bis < anzahl && zu[size_t(bis)] < 0 && imNamen[size_t(bis)] == imNamen[size_t(j)]) ++bis;
        const QString getippt = WertBereinigen(text.mid(stellen[j], stellen[bis] - stellen[j]));
        anhaengen(imNamen[size_t(j)] ? namen(getippt) : getippt);
        j = bis;
    }
    return neu;
}

}  // namespace kortavel
