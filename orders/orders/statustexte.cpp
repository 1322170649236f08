// Status matching, status colours and value cleaning of order texts.

#include "orders/orders/statustexte.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <exception>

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
        s.replace(QChar('\n'), vcl::ansiChar(143));
        s.replace(QChar('\r'), vcl::ansiChar(144));
        s.replace(vcl::ansiChar(133), QStringLiteral("..."));
    }
    return s;
}

namespace {

constexpr char32_t kUmbruch = vcl::kAbgleichZeilenende;

bool IstCR(QChar c) { return c == QChar(0x90) || c == u'\r'; }
bool IstLF(QChar c) { return c == QChar(0x8F) || c == u'\n'; }
// characters the editors show as a line break of their own
bool EditorUmbruch(char32_t c) { return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1; }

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

// A text as shown, in the units the editors show, each with its stored form: each
// line break (CR LF, a CR or an LF alone, in bytes 144/143 or as they are) one CR
// LF, each "&#N;" in a stamp's name the character it stands for, every other
// character itself. `roh` holds the stored forms; the boundaries count from 0 on.
struct Einheiten {
    QString roh;
    QList<qsizetype> rohGrenzen{0}, gezeigtGrenzen{0};
    std::vector<char32_t> elemente;
    QHash<qsizetype, QString> formen;  // unit -> the character a stamp name's "&#N;" shows
    bool gespeichert = false;           // `roh` is the stored text itself

    void dazu(qsizetype roh, qsizetype gezeigt, char32_t element) {
        rohGrenzen << roh;
        gezeigtGrenzen << gezeigt;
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
        char32_t element = c.unicode();
        qsizetype roh = 1, breite = 1;
        if (form < formen.size() && formen[form].stelle.von == i) {
            const StempelZeichen& z = formen[form++];
            element = z.zeichen.size() == 2 ? QChar::surrogateToUcs4(z.zeichen[0], z.zeichen[1]) : z.zeichen[0].unicode();
            if (EditorUmbruch(element)) element = kUmbruch;
            roh = z.stelle.bis - i;
            breite = element == kUmbruch ? 2 : z.zeichen.size();
            if (!zeigt(element == kUmbruch ? QStringView(umbruch) : QStringView(z.zeichen))) return false;
            e.formen.insert(qsizetype(e.elemente.size()), z.zeichen);
        } else if (IstCR(c) || IstLF(c) || EditorUmbruch(c.unicode())) {
            element = kUmbruch;
            if (IstCR(c) && i + 1 < gespeichert.size() && IstLF(gespeichert[i + 1])) roh = 2;
            breite = 2;
            if (!zeigt(umbruch)) return false;
        } else {
            if (c.isHighSurrogate() && i + 1 < gespeichert.size() && gespeichert[i + 1].isLowSurrogate()) {
                element = QChar::surrogateToUcs4(c, gespeichert[i + 1]);
                roh = breite = 2;
            }
            if (!zeigt(QStringView(gespeichert).mid(i, roh))) return false;
        }
        i += roh;
        g += breite;
        e.dazu(i, g, element);
    }
    e.roh = gespeichert;
    e.gespeichert = true;
    return g == gezeigt.size();
}

// The units of a shown text without its stored form: the stored format's own marks
// ("|" the field separator, the line breaks as bytes 143/144), character for character.
Einheiten EinheitenGezeigt(const QString& gezeigt) {
    Einheiten e;
    e.roh = gezeigt;
    e.roh.replace(QChar('|'), vcl::ansiChar(166));
    e.roh.replace(QChar('\n'), vcl::ansiChar(143));
    e.roh.replace(QChar('\r'), vcl::ansiChar(144));
    for (qsizetype i = 0, n = 0; i < gezeigt.size(); i += n) {
        const char32_t element = ElementBei(gezeigt, i, n);
        e.dazu(i + n, i + n, element);
    }
    return e;
}

}  // namespace

QString TextGetipptBereinigen(const QString& text, const QString& vorher, const QString& gespeichert,
                              const std::function<QString(const QString&)>& namen) {
    Einheiten e;
    if (gespeichert.isNull() || !EinheitenVon(gespeichert, vorher, e)) e = EinheitenGezeigt(vorher);
    // the elements of the text and which unit of the text as shown each stays as
    QList<qsizetype> stellen{0};
    std::vector<char32_t> elemente;
    for (qsizetype i = 0, n = 0; i < text.size(); i += n) {
        elemente.push_back(ElementBei(text, i, n));
        stellen << i + n;
    }
    const std::vector<std::ptrdiff_t> zu = vcl::Abgleich(e.elemente, elemente);

    // the stamps of the stored text that stand whole in the text: their units in a row
    std::vector<std::ptrdiff_t> vonAlt(e.elemente.size(), -1);
    for (size_t j = 0; j < zu.size(); ++j)
        if (zu[j] >= 0) vonAlt[size_t(zu[j])] = std::ptrdiff_t(j);
    QHash<qsizetype, qsizetype> ganzeStempel;  // first unit -> first unit after it
    if (e.gespeichert)
        for (const StempelStelle& s : StempelVon(e.roh)) {
            const auto einheit = [&](qsizetype roh) {
                return qsizetype(std::lower_bound(e.rohGrenzen.begin(), e.rohGrenzen.end(), roh) - e.rohGrenzen.begin());
            };
            const qsizetype von = einheit(s.ganz.von), bis = einheit(s.ganz.bis);
            bool ganz = vonAlt[size_t(von)] >= 0;
            for (qsizetype u = von; ganz && u < bis; ++u) ganz = vonAlt[size_t(u)] == vonAlt[size_t(von)] + (u - von);
            if (ganz) ganzeStempel.insert(von, bis);
        }
    const auto inGanzemStempel = [&](qsizetype einheit) {
        for (auto it = ganzeStempel.cbegin(); it != ganzeStempel.cend(); ++it)
            if (it.key() <= einheit && einheit < it.value()) return true;
        return false;
    };

    QString neu;
    neu.reserve(text.size() + text.size() / 8);
    const auto anhaengen = [&neu](QStringView teil) {
        // a CR alone meeting an LF alone would read as one line break: the CR takes its own
        if (!teil.isEmpty() && !neu.isEmpty() && IstCR(neu.back()) && IstLF(teil.front()))
            neu += neu.back() == u'\r' ? QChar(u'\n') : QChar(0x8F);
        neu += teil;
    };
    // what the user typed is cleaned; what stayed keeps its stored form, but a stamp
    // name's "&#N;" only while its stamp stands whole or in a stamp's name: elsewhere
    // it is the character shown
    const auto element = [&](qsizetype j, bool imNamen) {
        const qsizetype einheit = zu[j];
        if (einheit < 0) return anhaengen(WertBereinigen(text.mid(stellen[j], stellen[j + 1] - stellen[j])));
        if (e.formen.contains(einheit) && !imNamen && !inGanzemStempel(einheit))
            return anhaengen(e.formen.value(einheit));
        anhaengen(e.rohVon(einheit));
    };
    qsizetype j = 0;
    const qsizetype anzahl = qsizetype(elemente.size());
    for (const StempelStelle& s : StempelVon(text)) {
        while (stellen[j] < s.ganz.von) element(j++, false);
        qsizetype bis = j;
        while (stellen[bis] < s.ganz.bis) ++bis;
        // a stored stamp the edit left whole keeps its bytes; the name of one typed,
        // changed or put together goes in whole as `namen` writes it
        const bool ganz = zu[j] >= 0 && ganzeStempel.value(zu[j], -1) == zu[j] + (bis - j) &&
                          vonAlt[size_t(zu[j])] == std::ptrdiff_t(j);
        if (ganz || !namen) {
            for (; j < bis; ++j) element(j, stellen[j] >= s.name.von && stellen[j] < s.name.bis);
            continue;
        }
        while (stellen[j] < s.name.von) element(j++, false);
        anhaengen(namen(WertBereinigen(text.mid(s.name.von, s.name.bis - s.name.von))));
        while (stellen[j] < s.name.bis) ++j;
        while (j < bis) element(j++, false);
    }
    while (j < anzahl) element(j++, false);
    return neu;
}

}  // namespace kortavel
