// Status matching, status colours and value cleaning of order texts.

#include "orders/orders/statustexte.h"

#include <algorithm>
#include <array>
#include <exception>

#include "orders/orders/auftragstext_stempel.h"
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

// A stored order text in the units the editor shows: each line break (CR LF, a CR
// or an LF alone, in bytes 144/143 or as they are) one CR LF, each "&#N;" in a
// stamp's name the character it stands for, every other character itself. The unit
// boundaries in the stored text and in the text shown, from 0 on; none when
// `gespeichert` shown so is not `gezeigt`.
struct Einheiten {
    QList<qsizetype> roh, gezeigt;
};

Einheiten EinheitenVon(const QString& gespeichert, const QString& gezeigt) {
    const auto cr = [](QChar c) { return c == QChar(0x90) || c == u'\r'; };
    const auto lf = [](QChar c) { return c == QChar(0x8F) || c == u'\n'; };
    const QList<StempelZeichen> formen = StempelZeichenVon(gespeichert);
    qsizetype form = 0;
    Einheiten e;
    e.roh << 0;
    e.gezeigt << 0;
    qsizetype g = 0;
    for (qsizetype i = 0; i < gespeichert.size();) {
        const QChar c = gespeichert[i];
        if (form < formen.size() && formen[form].stelle.von == i) {
            const QString& zeichen = formen[form].zeichen;
            if (QStringView(gezeigt).mid(g, zeichen.size()) != zeichen) return {};
            i = formen[form++].stelle.bis;
            g += zeichen.size();
        } else if (cr(c) || lf(c)) {
            if (gezeigt.mid(g, 2) != QStringLiteral("\r\n")) return {};
            i += cr(c) && i + 1 < gespeichert.size() && lf(gespeichert[i + 1]) ? 2 : 1;
            g += 2;
        } else {
            if (g >= gezeigt.size() || gezeigt[g] != c) return {};
            ++i;
            ++g;
        }
        e.roh << i;
        e.gezeigt << g;
    }
    if (g != gezeigt.size()) return {};
    return e;
}

}  // namespace

QString TextGetipptBereinigen(const QString& text, const QString& vorher, const QString& gespeichert,
                              const std::function<QString(const QString&)>& namen) {
    const qsizetype n = text.size(), m = vorher.size();
    qsizetype anfang = 0;
    while (anfang < n && anfang < m && text[anfang] == vorher[anfang]) ++anfang;
    qsizetype ende = 0;
    while (ende < n - anfang && ende < m - anfang && text[n - 1 - ende] == vorher[m - 1 - ende]) ++ende;
    // the stored format's own marks apply everywhere: "|" is the field separator
    const auto umbrueche = [](QString s) {
        s.replace(QChar('|'), vcl::ansiChar(166));
        s.replace(QChar('\n'), vcl::ansiChar(143));
        s.replace(QChar('\r'), vcl::ansiChar(144));
        return s;
    };
    const auto getippt = [](const QString& s) { return WertBereinigen(s); };
    // a stamp's name taken from what is shown goes in whole, in the form `namen` gives it
    const QList<TextStelle> stempel = namen ? StempelNamen(text) : QList<TextStelle>();
    const auto teil = [&](qsizetype von, qsizetype bis, const auto& form) {
        QString t;
        for (const TextStelle& s : stempel) {
            if (s.von < von || s.bis > bis) continue;
            t += form(text.mid(von, s.von - von)) + namen(form(text.mid(s.von, s.bis - s.von)));
            von = s.bis;
        }
        return t + form(text.mid(von, bis - von));
    };
    // the typed part takes every stamp name it touches whole (names never overlap, so
    // one pass finds them all)
    const auto ganzeNamen = [&](qsizetype& von, qsizetype& bis) {
        bool weiter = false;
        for (const TextStelle& s : stempel)
            if (s.von < bis && s.bis > von && (s.von < von || s.bis > bis)) {
                von = std::min(von, s.von);
                bis = std::max(bis, s.bis);
                weiter = true;
            }
        return weiter;
    };
    // the parts in common taken from the stored text itself, whole units of it, so
    // its line breaks and its stamps' names keep their bytes
    const Einheiten e = gespeichert.isNull() ? Einheiten{} : EinheitenVon(gespeichert, vorher);
    if (e.roh.isEmpty()) {
        qsizetype von = anfang, bis = n - ende;
        ganzeNamen(von, bis);
        return teil(0, von, umbrueche) + teil(von, bis, getippt) + teil(bis, n, umbrueche);
    }
    // whole units; a name taken in whole again
    qsizetype vorn = 0, hinten = 0, von = anfang, bis = n - ende;
    do {
        vorn = 0;
        while (vorn + 1 < e.gezeigt.size() && e.gezeigt[vorn + 1] <= von) ++vorn;
        hinten = e.gezeigt.size() - 1;
        while (hinten > vorn && e.gezeigt[hinten - 1] >= m - (n - bis)) --hinten;
        von = e.gezeigt[vorn];
        bis = n - (m - e.gezeigt[hinten]);
    } while (ganzeNamen(von, bis));
    return gespeichert.left(e.roh[vorn]) + teil(von, bis, getippt) + gespeichert.mid(e.roh[hinten]);
}

}  // namespace kortavel
