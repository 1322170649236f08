/*
 * Finds, decodes and protects single fields of records separated by "|", both in text and in raw
 * bytes. PipeWertGeschuetzt writes a bar or a kPipeFlucht inside a value as a pair starting with
 * kPipeFlucht, so PipeFeld can cut at every bar it meets; FluchtAufheben turns the pairs back
 * after the cut. Views returned here point into the caller's record or into `puffer`, so these
 * must outlive the view and stay unchanged while it is used.
 */
#include "common/pipefeld.h"

#include "platform/codec.h"
#include "platform/gridzelle.h"

#include <array>

namespace common {

// Replaces one character by one, so the length stays the same and CR LF becomes 144 followed by
// 143.
QString ZeilenumbruecheAbgelegt(QString text) {
    for (QChar& c : text) {
        if (c == u'\n') c = vcl::ansiChar(143);
        else if (c == u'\r') c = vcl::ansiChar(144);
    }
    return text;
}

QString ZeilenumbruecheAlsBlank(QString text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool cr = c == u'\r' || c == vcl::ansiChar(144);
        if (!cr && c != u'\n' && c != vcl::ansiChar(143)) {
            out += c;
            continue;
        }
        // CR LF is one break and gives one blank, also when either half is in its stored form:
        // "a\r\nb" becomes "a b". LF followed by CR gives two.
        if (cr && i + 1 < n && (text.at(i + 1) == u'\n' || text.at(i + 1) == vcl::ansiChar(143))) ++i;
        out += u' ';
    }
    return out;
}

// Field 0 is the text before the first bar. From field 1 on a closing bar is required: in "a|b|c"
// field 1 is "b", but field 2 is empty. A record without a bar is all field 0.
QStringView PipeFeld(QStringView record, int n) {
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype sep = record.indexOf(u'|', pos);
        if (sep < 0) return {};
        pos = sep + 1;
    }
    const qsizetype ende = record.indexOf(u'|', pos);
    if (ende < 0) return n < 1 ? record : QStringView();
    return record.sliced(pos, ende - pos);
}

namespace {

// Gives the bars of a protected value back in place: the text only shrinks.
// A NULL reads as the empty text, bytes as their "0x" hex form (wertweg.h).
QStringView FluchtAufheben(char16_t* text, qsizetype n) {
    // `z` never overtakes `i`, since a pair of two characters yields two at most; that is what
    // allows reading and writing in the same buffer.
    qsizetype z = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // A kPipeFlucht at the very end, or before a character that forms no pair, is copied as it
        // stands.
        const char16_t folgt = text[i] == kPipeFlucht && i + 1 < n ? text[i + 1] : u'\0';
        if (folgt == kPipeFlucht || folgt == u'~') {
            text[z++] = text[++i] == kPipeFlucht ? u'|' : kPipeFlucht;
        } else if (folgt == u'N') {
            ++i;
        } else if (folgt == u'x') {
            // The "0" lands at the latest on the kPipeFlucht just read, so the "x" behind it is
            // still intact when it is copied.
            text[z++] = u'0';
            text[z++] = text[++i];
        } else {
            text[z++] = text[i];
        }
    }
    return QStringView(text, z);
}

// `feld` lies in `puffer`, which is its own.
QStringView FluchtInPuffer(QStringView feld, QString& puffer) {
    if (!feld.contains(QChar(kPipeFlucht))) return feld;
    // Kept as an offset and taken before data(), which may detach the string and move its buffer.
    const qsizetype ab = feld.utf16() - reinterpret_cast<const char16_t*>(puffer.utf16());
    return FluchtAufheben(reinterpret_cast<char16_t*>(puffer.data()) + ab, feld.size());
}

}  // namespace

// Field 0 and wide cells are cut as text; otherwise the field is cut from the bytes, so that only
// its own bytes are decoded.
QStringView PipeFeldLesen(QByteArrayView roh, int n, QString& puffer) {
    if (n < 1 || vcl::ZelleBreit(roh))
        return FluchtInPuffer(PipeFeld(vcl::ZelleLesen(vcl::ZelleBisTrenner(roh, n + 1), puffer), n), puffer);
    const QByteArrayView feld = PipeFeldBytes(roh, n);
    // One byte decodes to one character here, so the byte count is the size needed.
    puffer.resize(feld.size());
    vcl::AnsiDekodieren(reinterpret_cast<const uchar*>(feld.data()), feld.size(),
                        reinterpret_cast<char16_t*>(puffer.data()));
    return FluchtInPuffer(QStringView(puffer), puffer);
}

// Afterwards the value holds no bar at all: "a|b" becomes a, two kPipeFlucht, b. A kPipeFlucht of
// its own gets "~" behind it, which keeps it distinct from a bar.
QString PipeWertGeschuetzt(QStringView wert) {
    QString out;
    out.reserve(wert.size());
    for (QChar c : wert) {
        if (c == u'|') {
            out += QChar(kPipeFlucht);
            out += QChar(kPipeFlucht);
        } else if (c == QChar(kPipeFlucht)) {
            out += c;
            out += u'~';
        } else {
            out += c;
        }
    }
    return out;
}

// Every kPipeFlucht starts a pair, so the run of them just before `pos` is whole
// pairs (even) or ends with the first half of the pair `pos` closes (odd).
bool PipeGrenze(QStringView record, qsizetype pos) {
    qsizetype i = pos;
    while (i > 0 && record[i - 1] == QChar(kPipeFlucht)) --i;
    // In a, F, F, b with F for kPipeFlucht, b has a run of 2 before it and is a boundary; the
    // second F has a run of 1 and lies inside a pair.
    return (pos - i) % 2 == 0;
}

// `anfang` must itself be a boundary: starting inside a run would change whether its count is
// even.
bool PipeGrenze(const char* anfang, const char* pos) {
    const char* p = pos;
    while (p > anfang && p[-1] == char(kPipeFlucht)) --p;
    return (pos - p) % 2 == 0;
}

qsizetype PipeGeschuetztFinden(QStringView record, QStringView wort, qsizetype ab, Qt::CaseSensitivity cs) {
    // A hit that starts inside a pair is dropped, and the search resumes one character later, so
    // an overlapping hit is still found.
    qsizetype i = record.indexOf(wort, ab, cs);
    while (i >= 0 && !PipeGrenze(record, i)) i = record.indexOf(wort, i + 1, cs);
    return i;
}

QStringView PipeWertLesen(QStringView feld, QString& puffer) {
    if (!feld.contains(QChar(kPipeFlucht))) return feld;
    // Copied first, because the pairs are undone in place and the record must not change.
    puffer = feld.toString();
    return FluchtAufheben(reinterpret_cast<char16_t*>(puffer.data()), puffer.size());
}

QString PipeWert(QStringView record, int n) {
    QString puffer;
    // toString makes a copy, as the view may point into the local `puffer`.
    return PipeWertLesen(PipeFeld(record, n), puffer).toString();
}

QByteArrayView PipeFeldBytes(QByteArrayView roh, int n) {
    const qsizetype anfang = vcl::ZelleTrenner(roh, n);
    const qsizetype ende = anfang < 0 ? -1 : roh.indexOf('|', anfang + 1);
    // As in PipeFeld, a field without a closing bar reads as empty.
    if (ende < 0) return {};
    return roh.sliced(anfang + 1, ende - anfang - 1);
}

QByteArrayView AnsiTrimmed(QByteArrayView bytes) {
    // Built once, on the first call: it holds for each byte whether its decoded character is a
    // space, so trimming needs no decoding.
    static const auto leer = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) t[size_t(b)] = vcl::ansiChar(uchar(b)).isSpace();
        return t;
    }();
    // For blank input `a` runs up to `e`, the second loop does not start, and the result is empty.
    qsizetype a = 0, e = bytes.size();
    while (a < e && leer[uchar(bytes[a])]) ++a;
    while (e > a && leer[uchar(bytes[e - 1])]) --e;
    return bytes.sliced(a, e - a);
}

}  // namespace common
