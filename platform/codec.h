#pragma once
// Windows-1252 at the borders (files, database, scrambled texts). All 256 bytes
// map one to one: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+0081 ... and return unchanged, so stored markers
// such as bytes 143 and 144 survive every round trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace vcl {

// The character of one byte.
QChar ansiChar(uchar byte);
// The byte of one character, or -1 when the code page has none.
int ansiByte(QChar ch);

// The one way text becomes Windows-1252 bytes. Appends the bytes of `text` to `out`;
// a character the code page lacks becomes one '?' (a character beyond U+FFFF too, not
// one per UTF-16 half) and, with `fremd`, is added there once, in the order first met,
// so the writer can name it. True when every character fitted.
bool appendAnsi(QByteArray& out, QStringView text, QString* fremd = nullptr);
// Text to bytes, as appendAnsi writes them.
QByteArray toAnsi(const QString& text, QString* fremd = nullptr);
// The characters of `text` that the code page lacks, each once, in the order
// they first appear (a surrogate pair stays whole); "" when every one fits.
// Whoever stores text through toAnsi names these to the user first.
QString ansiFremdeZeichen(const QString& text);
// Bytes to text; never fails.
QString fromAnsi(const QByteArray& bytes);

// UTF-8 bytes turned into the code page's bytes, written to `ziel`, which may
// be `quelle` itself (the result is never longer). The bytes written, or -1
// when a character has no byte in the code page (or the bytes are no UTF-8):
// then `ziel` holds nothing usable. ASCII is copied as it stands; with
// `abbilden166` each byte written as Kopieren166 (platform/bytekopie.h) maps it.
qsizetype utf8ZuAnsi(const char* quelle, qsizetype n, char* ziel, bool abbilden166 = false);

// UTF-8 bytes as text: the one way a value, or a file's text after its own
// mark, is decoded. A leading U+FEFF is a character of the text and stays
// (QString::fromUtf8 drops it as if it were a mark); only a file's reader
// strips its own mark, once, before calling this. Invalid bytes become U+FFFD.
QString utf8Text(QByteArrayView bytes);

// Bytes of a file from elsewhere (a template, a signature) that may have been
// saved in UTF-8 by an editor: UTF-8 when they start with a BOM (dropped) or hold
// multibyte sequences that all decode cleanly, otherwise Windows-1252. Never for
// a file the program wrote: Windows-1252 bytes may happen to form UTF-8.
QString fromAnsiOrUtf8(const QByteArray& bytes);

}  // namespace vcl
