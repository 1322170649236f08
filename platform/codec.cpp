#include "platform/codec.h"

#include <QStringDecoder>

#include "platform/bytekopie.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

namespace {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QChar ansiChar(uchar byte) { return byte >= 0x80 && byte < 0xA0 ? QChar(kHigh[byte - 0x80]) : QChar(byte); }

int ansiByte(QChar ch) { return byteOf(ch.unicode()); }

bool appendAnsi(QByteArray& out, QStringView text, QString* fremd) {
    const qsizetype alt = out.size();
    out.resize(alt + text.size());
    char* d = out.data() + alt;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    bool alle = true;
    qsizetype i = 0;
    while (i < n) {
        // runs of plain ASCII go four characters at a time (large exports)
        if (i + 4 <= n) {
            quint64 vier;
            std::memcpy(&vier, p + i, sizeof vier);
            if ((vier & 0xFF80FF80FF80FF80ull) == 0) {
                d[0] = char(p[i]);
                d[1] = char(p[i + 1]);
                d[2] = char(p[i + 2]);
                d[3] = char(p[i + 3]);
                d += 4;
                i += 4;
                continue;
            }
        }
        const char16_t c = p[i];
        const int b = c < 0x80 ? int(c) : byteOf(c);
        if (b >= 0) {
            *d++ = char(b);
            ++i;
            continue;
        }
        const qsizetype laenge = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]) ? 2 : 1;
        if (fremd) {
            const QStringView zeichen = text.sliced(i, laenge);
            if (!fremd->contains(zeichen)) fremd->append(zeichen);
        }
        *d++ = '?';
        alle = false;
        i += laenge;
    }
    out.truncate(d - out.constData());
    return alle;
}

QByteArray toAnsi(const QString& text, QString* fremd) {
    QByteArray out;
    appendAnsi(out, text, fremd);
    return out;
}

QString ansiFremdeZeichen(const QString& text) {
    QString fremd;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (byteOf(text[i].unicode()) >= 0) continue;
        const qsizetype laenge = text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView zeichen = QStringView(text).mid(i, laenge);
        if (!fremd.contains(zeichen)) fremd += zeichen;
        i += laenge - 1;
    }
    return fremd;
}

QString fromAnsi(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    const uchar* s = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = ansiChar(s[i]);
    return out;
}

namespace {

// Whether a word holds a byte with its high bit set, or (with `strich`) a '|'.
template <class W>
bool wortHochOderStrich(W w, bool strich) {
    constexpr W eins = W(~W(0)) / 0xFF, hoch = eins * 0x80;
    if (w & hoch) return true;
    if (!strich) return false;
    const W x = w ^ (eins * W('|'));
    return ((x - eins) & ~x & hoch) != 0;
}

template <class W>
bool wortKopieren(const uchar* s, qsizetype n, char* ziel, bool abbilden166) {
    W a, b;
    std::memcpy(&a, s, sizeof(W));
    std::memcpy(&b, s + n - qsizetype(sizeof(W)), sizeof(W));
    if (wortHochOderStrich(a, abbilden166) || wortHochOderStrich(b, abbilden166)) return false;
    std::memcpy(ziel, &a, sizeof(W));
    std::memcpy(ziel + n - qsizetype(sizeof(W)), &b, sizeof(W));
    return true;
}

// 4 <= n < 16 bytes of plain ASCII (and no '|' to map) copied as they stand; false
// without writing when they are not.
bool kurzesAsciiKopieren(const uchar* s, qsizetype n, char* ziel, bool abbilden166) {
    if (n >= 8) return wortKopieren<quint64>(s, n, ziel, abbilden166);
    return wortKopieren<quint32>(s, n, ziel, abbilden166);
}

}  // namespace

qsizetype utf8ZuAnsi(const char* quelle, qsizetype n, char* ziel, bool abbilden166) {
    const auto* s = reinterpret_cast<const uchar*>(quelle);
    // Written in place, a whole block stored at `d` could overwrite bytes not yet read.
    const bool getrennt = ziel + n <= quelle || quelle + n <= ziel;
    qsizetype i = 0, d = 0;
    while (i < n) {
#if defined(__SSE2__)
        // ASCII sixteen bytes at a time, again after each character beyond it:
        // most values hold nothing else, and a long text few others
        const __m128i strich = _mm_set1_epi8('|'), b166 = _mm_set1_epi8(char(166));
        while (i + 16 <= n) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const int hoch = _mm_movemask_epi8(v);
            if (abbilden166) {
                const __m128i ist = _mm_cmpeq_epi8(v, strich);
                if (_mm_movemask_epi8(ist)) v = _mm_or_si128(_mm_andnot_si128(ist, v), _mm_and_si128(ist, b166));
            }
            if (hoch) {
                // only the ASCII before it counts; d + 16 <= i + 16 <= n: the room is there
                const int k = __builtin_ctz(unsigned(hoch));
                if (getrennt) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + d), v);
                } else {
                    alignas(16) char t[16];
                    _mm_store_si128(reinterpret_cast<__m128i*>(t), v);
                    std::memcpy(ziel + d, t, size_t(k));
                }
                i += k;
                d += k;
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + d), v);
            i += 16;
            d += 16;
        }
        if (i >= n) break;
#endif
        // A short value, or the end of one, that holds plain ASCII alone (numbers,
        // dates, names): two words that overlap where it is shorter than both
        if (getrennt && s[i] < 0x80 && n - i >= 4 && n - i < 16 && kurzesAsciiKopieren(s + i, n - i, ziel + d, abbilden166)) {
            d += n - i;
            break;
        }
        // Characters up to U+00FF (German text, the stored line-break bytes 143
        // and 144) come as two bytes led by C2 or C3, and most runs beyond ASCII
        // hold nothing else: those are their own byte in the code page, but for
        // the C1 controls it has no byte for.
        int byte;
        const uchar b = s[i];
        if (b < 0x80) {
            byte = b;
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            const char16_t c = char16_t((b & 0x1F) << 6 | (s[i + 1] & 0x3F));
            byte = c >= 0xA0 || kHigh[c - 0x80] == c ? int(c) : -1;
            i += 2;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            byte = byteOf(char16_t((b & 0x1F) << 6 | (s[i + 1] & 0x3F)));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
            const char16_t c = char16_t((b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
            if (c < 0x800) return -1;  // overlong
            byte = byteOf(c);
            i += 3;
        } else {
            return -1;  // four bytes (outside the code page) or no UTF-8
        }
        if (byte < 0) return -1;
        ziel[d++] = abbilden166 ? Abbilden166(char(byte)) : char(byte);
    }
    return d;
}

QString utf8Text(QByteArrayView bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes);
    // without ConvertInitialBom the decoder, like fromUtf8, swallows the U+FEFF
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

QString fromAnsiOrUtf8(const QByteArray& bytes) {
    // the file's own mark goes; a U+FEFF after it is text
    if (bytes.startsWith("\xEF\xBB\xBF")) return utf8Text(QByteArrayView(bytes).sliced(3));
    bool multibyte = false;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            multibyte = true;
            break;
        }
    if (!multibyte) return fromAnsi(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromAnsi(bytes);
}

}  // namespace vcl
