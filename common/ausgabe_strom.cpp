// The export files of a grid's pipe records (separated text, the records as
// stored, the RTF companion), written straight from the grid's compact cells:
// rows in the 8-bit form are turned into the file's bytes without becoming texts
// first; the few held as UTF-16 take the way of the collected lines.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/pipefeld.h"

#include "platform/components.h"
#include "platform/rtfwriter.h"

#include <array>
#include <cstring>

namespace common::ausgabe {

QByteArrayView RohGetrimmt(QByteArrayView roh) {
    auto weg = [](char c) { return uchar(c) <= 0x20 && c != '\r' && c != '\n'; };
    qsizetype a = 0, e = roh.size();
    while (a < e && weg(roh[a])) ++a;
    while (e > a && weg(roh[e - 1])) --e;
    return roh.sliced(a, e - a);
}

namespace {

// One stored 8-bit row as separated text (ZeileGetrennt), with CRLF. Written through a
// pointer into room for the longest result (every byte doubled, every field quoted).
void GetrenntAnhaengen(QByteArray& out, QByteArrayView z, char trenner) {
    if (z.startsWith('|')) z = z.sliced(1);
    if (z.endsWith('|')) z.chop(1);
    const qsizetype alt = out.size();
    out.resize(alt + 4 * z.size() + 6);
    char* d = out.data() + alt;
    qsizetype start = 0;
    while (true) {
        const qsizetype ende = z.indexOf('|', start);
        const QByteArrayView feld = z.sliced(start, (ende < 0 ? z.size() : ende) - start);
        if (feld.contains('"') || feld.contains(trenner)) {
            *d++ = '"';
            for (char c : feld) {
                if (c == '"') *d++ = '"';
                *d++ = RohAbgelegt(c);
            }
            *d++ = '"';
        } else {
            for (char c : feld) *d++ = RohAbgelegt(c);
        }
        if (ende < 0) break;
        *d++ = trenner;
        start = ende + 1;
    }
    *d++ = '\r';
    *d++ = '\n';
    out.truncate(d - out.constData());
}

// One stored 8-bit row escaped as RtfEscape escapes its text: every byte of the code
// page has a character and maps back to itself. Room as for the longest ("\\tab ").
void RtfAnhaengen(QByteArray& out, QByteArrayView z) {
    static const char ziffern[] = "0123456789abcdef";
    // printable ASCII but the three RTF marks stands for itself; runs of it are copied whole
    static const auto schlicht = [] {
        std::array<bool, 256> t{};
        for (int b = 0x20; b < 0x7F; ++b) t[size_t(b)] = b != '\\' && b != '{' && b != '}';
        return t;
    }();
    const qsizetype alt = out.size();
    out.resize(alt + 5 * z.size());
    char* d = out.data() + alt;
    const char* q = z.data();
    const char* const ende = q + z.size();
    while (q < ende) {
        const char* lauf = q;
        while (q < ende && schlicht[uchar(*q)]) ++q;
        std::memcpy(d, lauf, size_t(q - lauf));
        d += q - lauf;
        if (q == ende) break;
        const uchar b = uchar(RohAbgelegt(*q++));
        if (b == '\\' || b == '{' || b == '}') {
            *d++ = '\\';
            *d++ = char(b);
        } else if (b == '\t') {
            for (char c : {'\\', 't', 'a', 'b', ' '}) *d++ = c;
        } else {
            *d++ = '\\';
            *d++ = '\'';
            *d++ = ziffern[b >> 4];
            *d++ = ziffern[b & 0xF];
        }
    }
    out.truncate(d - out.constData());
}

}  // namespace

bool GetragenSchlicht(QByteArrayView roh) {
    static const auto anders = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 0x20; ++b) t[size_t(b)] = true;
        for (const int b : {0x7F, int('"'), 0x8F, 0x90}) t[size_t(b)] = true;
        return t;
    }();
    auto blank = [](char c) { return c == ' ' || uchar(c) == 0xA0; };
    const qsizetype n = roh.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = roh[i];
        if (anders[uchar(c)]) return false;
        // an empty text is written apart from NULL ("" in separated text)
        if (c == '|' && i + 1 < n && roh[i + 1] == '|') return false;
        if (blank(c) && (i == 0 || i + 1 == n || roh[i - 1] == '|' || roh[i + 1] == '|')) return false;
    }
    return true;
}

namespace {

// Whether a grid's row takes the way of the collected lines.
bool AlsText(QByteArrayView roh, bool getragen) {
    return vcl::ZelleBreit(roh) || (getragen && !GetragenSchlicht(roh));
}

Werte ZeilenWerte(bool getragen) { return getragen ? Werte::Getragen : Werte::Roh; }

}  // namespace

bool GetrenntAusGitter(const QString& pfad, const QString& kopf, const vcl::StringGridModel& daten,
                       const std::vector<int>& zeilen, char trenner, bool getragen, QString* fehler) {
    const Werte werte = ZeilenWerte(getragen);
    QByteArray anfang;
    const QString kopfGetrennt = ZeileGetrennt(kopf, QChar::fromLatin1(trenner), werte);
    if (!kopfGetrennt.contains(QStringLiteral("Spalten: "))) {
        AnsiAnhaengen(anfang, kopfGetrennt);
        anfang += "\r\n";
    }
    return BloeckeSchreiben(
        pfad, anfang, qsizetype(zeilen.size()),
        [&](qsizetype von, qsizetype bis, QByteArray& out) {
            for (qsizetype i = von; i < bis; ++i) {
                const QByteArrayView roh = daten.cellBytes(0, zeilen[size_t(i)]);
                if (AlsText(roh, getragen)) {
                    AnsiAnhaengen(out,
                                  ZeileGetrennt(ZeileAblegen(vcl::ZelleText(roh), werte), QChar::fromLatin1(trenner), werte));
                    out += "\r\n";
                } else {
                    GetrenntAnhaengen(out, RohGetrimmt(roh), trenner);
                }
            }
        },
        QByteArray(), fehler);
}

bool AbgelegtAusGitter(const QString& pfad, const QStringList& vorne, const vcl::StringGridModel& daten,
                       const std::vector<int>& zeilen, bool lesbar, bool getragen, QString* fehler) {
    const Werte werte = ZeilenWerte(getragen);
    lesbar = lesbar || getragen;
    QByteArray anfang;
    for (const QString& z : vorne) {
        AnsiAnhaengen(anfang, lesbar ? RecordLesbar(z, werte) : z);
        anfang += "\r\n";
    }
    return BloeckeSchreiben(
        pfad, anfang, qsizetype(zeilen.size()),
        [&](qsizetype von, qsizetype bis, QByteArray& out) {
            for (qsizetype i = von; i < bis; ++i) {
                const QByteArrayView roh = daten.cellBytes(0, zeilen[size_t(i)]);
                if (AlsText(roh, getragen)) {
                    const QString z = ZeileAblegen(vcl::ZelleText(roh), werte);
                    AnsiAnhaengen(out, lesbar ? RecordLesbar(z, werte) : z);
                } else {
                    const QByteArrayView z = RohGetrimmt(roh);
                    const qsizetype alt = out.size();
                    out.resize(alt + z.size());
                    char* d = out.data() + alt;
                    for (char c : z) *d++ = RohAbgelegt(c);
                }
                out += "\r\n";
            }
        },
        QByteArray(), fehler);
}

bool RtfAusGitter(const QString& pfad, const QStringList& vorne, const vcl::StringGridModel& daten,
                  const std::vector<int>& zeilen, bool getragen, QString* fehler) {
    const Werte werte = ZeilenWerte(getragen);
    QByteArray anfang = RtfAnfang();
    for (qsizetype k = 0; k < vorne.size(); ++k) {
        if (k > 0) anfang += "\\par\r\n";
        anfang += RtfZeile(vorne.at(k), werte);
    }
    return BloeckeSchreiben(
        pfad, anfang, qsizetype(zeilen.size()),
        [&](qsizetype von, qsizetype bis, QByteArray& out) {
            for (qsizetype i = von; i < bis; ++i) {
                out += "\\par\r\n";
                const QByteArrayView roh = daten.cellBytes(0, zeilen[size_t(i)]);
                if (AlsText(roh, getragen))
                    out += RtfZeile(ZeileAblegen(vcl::ZelleText(roh), werte), werte);
                else
                    RtfAnhaengen(out, RohGetrimmt(roh));
            }
        },
        "\\par\r\n}\r\n", fehler);
}

}  // namespace common::ausgabe
