#pragma once
// How a grid keeps its cell texts: as Windows-1252 bytes whenever every
// character has one (all text read from the database or a file does), which
// halves the memory of a large list against UTF-16 and lets a loop over all
// rows stream half the bytes. Any other text is kept as UTF-16 behind a
// leading zero byte, so no character is ever lost. In the 8-bit form one byte
// is one character: a position found in the bytes is the position in the text.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

namespace vcl {

// The compact form of a text.
QByteArray ZelleKompakt(QStringView text);

// The text of a compact form.
QString ZelleText(QByteArrayView kompakt);

// Asks the processor to bring the first `bytes` of a compact form into its cache
// ahead of use. A loop that reads the start of every row of a large list waits on
// memory far longer than it computes: the rows lie apart, one cache miss after the
// other. Asked a few rows ahead, the misses overlap.
inline void ZelleVorladen(QByteArrayView kompakt, qsizetype bytes) {
    const char* p = kompakt.data();
    const qsizetype n = bytes < kompakt.size() ? bytes : kompakt.size();
    for (qsizetype i = 0; i < n; i += 64) __builtin_prefetch(p + i);
}

// Whether a compact form holds UTF-16 (a text with characters outside the code page).
inline bool ZelleBreit(QByteArrayView kompakt) { return !kompakt.isEmpty() && kompakt.front() == '\0'; }

// The text of a compact form, decoded into `puffer` (its memory reused from
// call to call) and valid until the next call with the same buffer.
QStringView ZelleLesen(QByteArrayView kompakt, QString& puffer);

// Where the n-th '|' (from 1) of a compact pipe record in the 8-bit form
// stands; -1 when it has fewer bars or holds UTF-16.
qsizetype ZelleTrenner(QByteArrayView kompakt, int n);

// A 64-bit fingerprint of some bytes, chained on `vorher` (the fingerprint of
// what came before them): equal bytes give equal fingerprints, different ones
// all but never. Seeded, so long texts hash with the processor's AES instructions.
inline quint64 BytesAbdruck(QByteArrayView bytes, quint64 vorher = 0) {
    return quint64(qHash(bytes, size_t(vorher ^ 0x9E3779B97F4A7C15ull)));
}

// The start of a compact pipe record up to and including its n-th '|': all a
// reader of its first n-1 fields needs to decode. The whole form when it has
// fewer bars or holds UTF-16.
QByteArrayView ZelleBisTrenner(QByteArrayView kompakt, int n);

// Decodes `n` bytes of the 8-bit form into `ziel`.
void AnsiDekodieren(const uchar* quelle, qsizetype n, char16_t* ziel);

}  // namespace vcl
