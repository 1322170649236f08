#include "platform/gridzelle.h"

#include "platform/codec.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

namespace {

// Bytes 0x80..0x9F are the only ones whose character differs from the byte.
bool HatSonderbytes(const uchar* s, qsizetype n) {
    uchar oder = 0;
    // branch-free so the compiler can vectorise it
    for (qsizetype i = 0; i < n; ++i) oder |= uchar((s[i] & 0xE0) == 0x80);
    return oder != 0;
}

// Whether every character is its own byte (below 0x80 or 0xA0..0xFF).
bool Latin1Gleich(const char16_t* p, qsizetype n) {
    char16_t oder = 0;
    for (qsizetype i = 0; i < n; ++i) oder |= char16_t(p[i] > 0xFF || (p[i] >= 0x80 && p[i] < 0xA0));
    return oder == 0;
}

}  // namespace

void AnsiDekodieren(const uchar* quelle, qsizetype n, char16_t* ziel) {
    for (qsizetype i = 0; i < n; ++i) ziel[i] = quelle[i];
    if (!HatSonderbytes(quelle, n)) return;
    for (qsizetype i = 0; i < n; ++i)
        if ((quelle[i] & 0xE0) == 0x80) ziel[i] = ansiChar(quelle[i]).unicode();
}

QByteArray ZelleKompakt(QStringView text) {
    const qsizetype n = text.size();
    const char16_t* p = text.utf16();
    QByteArray aus(n, Qt::Uninitialized);
    char* d = aus.data();
    // a text starting with character 0 needs the marked form, or it would read as one
    bool schmal = n == 0 || p[0] != 0;
    if (schmal && Latin1Gleich(p, n)) {
        for (qsizetype i = 0; i < n; ++i) d[i] = char(p[i]);
        return aus;
    }
    for (qsizetype i = 0; i < n && schmal; ++i) {
        const char16_t c = p[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = char(c);
        } else {
            const int b = ansiByte(QChar(c));
            if (b < 0) schmal = false;
            d[i] = char(b);
        }
    }
    if (schmal) return aus;
    QByteArray breit(1 + n * qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    breit[0] = '\0';
    std::memcpy(breit.data() + 1, p, size_t(n) * sizeof(char16_t));
    return breit;
}

namespace {

// The set bits of a 16-bit mask, inline: without the processor's own count
// instruction in the build, std::popcount is a library call per block.
int BitsIn16(unsigned x) {
    x -= (x >> 1) & 0x5555u;
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return int((x + (x >> 8)) & 0x1Fu);
}

}  // namespace

qsizetype ZelleTrenner(QByteArrayView kompakt, int n) {
    if (ZelleBreit(kompakt) || n < 1) return -1;
    const char* s = kompakt.data();
    const qsizetype laenge = kompakt.size();
    qsizetype pos = 0;
#if defined(__SSE2__)
    // Loops over whole lists ask for a field of every record: the bars are
    // counted sixteen bytes at a time instead of looked for one by one.
    const __m128i strich = _mm_set1_epi8('|');
    for (; pos + 16 <= laenge; pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + pos));
        unsigned maske = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, strich)));
        const int anzahl = BitsIn16(maske);
        if (anzahl < n) {
            n -= anzahl;
            continue;
        }
        while (--n > 0) maske &= maske - 1;  // drop the bars before the one asked for
        return pos + std::countr_zero(maske);
    }
#endif
    for (; pos < laenge; ++pos)
        if (s[pos] == '|' && --n == 0) return pos;
    return -1;
}

QByteArrayView ZelleBisTrenner(QByteArrayView kompakt, int n) {
    const qsizetype pos = ZelleTrenner(kompakt, n);
    return pos < 0 ? kompakt : kompakt.first(pos + 1);
}

QString ZelleText(QByteArrayView kompakt) {
    QString text;
    ZelleLesen(kompakt, text);
    return text;
}

QStringView ZelleLesen(QByteArrayView kompakt, QString& puffer) {
    const bool breit = ZelleBreit(kompakt);
    const qsizetype n = breit ? (kompakt.size() - 1) / qsizetype(sizeof(char16_t)) : kompakt.size();
    // resize keeps the capacity, so a reused buffer allocates only when it grows
    puffer.resize(n);
    char16_t* ziel = reinterpret_cast<char16_t*>(puffer.data());
    if (breit)
        std::memcpy(ziel, kompakt.data() + 1, size_t(n) * sizeof(char16_t));
    else
        AnsiDekodieren(reinterpret_cast<const uchar*>(kompakt.data()), n, ziel);
    return QStringView(puffer);
}

}  // namespace vcl
