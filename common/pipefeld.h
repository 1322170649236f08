#pragma once
// One field of a pipe record: as a copy, read the three ways the callers need
// it, or as a view for loops over many records.

#include <QByteArrayView>
#include <QStringView>

#include "common/dateipipe.h"

namespace common {

// Field n as it stands.
inline QString FeldRoh(const QString& record, int n) { return DateiPipe(kPipeLesen, n, record); }

// Field n without blanks and control characters (codes <= 32) at its ends.
inline QString FeldGetrimmt(const QString& record, int n) {
    return DateiPipe(kPipeLesen, n, record, QStringLiteral("!!"));
}

// Field n without white space at its ends as QString::trimmed sees it: Unicode
// blanks go too, other control characters stay.
inline QString FeldTrimmed(const QString& record, int n) { return DateiPipe(kPipeLesen, n, record).trimmed(); }

// Field n of a pipe record, read as DateiPipe reads it, without copying; empty
// when the record has fewer bars. Field 0 is the text before the first bar.
QStringView PipeFeld(QStringView record, int n);

// Field n of a compact pipe record (a grid's cell), decoded into `puffer` and
// with its bars given back (PipeWertGeschuetzt). In the 8-bit form only the
// field's own bytes are decoded, not the record up to it.
QStringView PipeFeldLesen(QByteArrayView roh, int n, QString& puffer);

// Records whose values may hold "|" (the editor's records page): inside a value
// each "|" stands as kPipeFlucht doubled, and kPipeFlucht itself as kPipeFlucht
// followed by '~', so every bar of the record is a border and a record keeps its
// one compact form. A search text protected the same way is found in such a
// record where the value holds it, never across a border. The same byte in
// Windows-1252 and UTF-8.
inline constexpr char16_t kPipeFlucht = 0x7F;

// `wert` as such a record holds it.
QString PipeWertGeschuetzt(QStringView wert);

// Whether `pos` in such a record is where a character of a value starts, not the
// second half of a protected pair: a protected word found there stands in the
// value as it was ("~" is not found in a protected kPipeFlucht).
bool PipeGrenze(QStringView record, qsizetype pos);
// The same in the UTF-8 or 8-bit bytes of such records (`anfang` the buffer's first byte).
bool PipeGrenze(const char* anfang, const char* pos);
// The first place from `ab` where the protected `wort` stands in `record` as in a value; -1 when nowhere.
qsizetype PipeGeschuetztFinden(QStringView record, QStringView wort, qsizetype ab = 0,
                               Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A value of such a record as it was; `puffer` holds the result when anything had to change.
QStringView PipeWertLesen(QStringView feld, QString& puffer);

// Field n of such a record, as the value was.
QString PipeWert(QStringView record, int n);

// Field n (n >= 1) of a compact pipe record in the 8-bit form, as its bytes;
// empty where PipeFeld is. Not for the wide form (vcl::ZelleBreit).
QByteArrayView PipeFeldBytes(QByteArrayView roh, int n);

// A record or value in one line, as the records store a line break (LF as byte
// 143, CR as byte 144; AuftragstextLesbar reads them back): every file that
// holds one order per line writes its records so, and a stored line break in
// a one-line field no longer ends the order's line.
QString ZeilenumbruecheAbgelegt(QString text);
// A value in one line for people to read (mail, printed documents), where nothing
// reads it back: each line break, typed or stored as bytes 143/144 (a CR LF pair
// counted once), becomes a blank.
QString ZeilenumbruecheAlsBlank(QString text);

// Windows-1252 bytes without the characters at their ends that QString::trimmed
// takes off the decoded text.
QByteArrayView AnsiTrimmed(QByteArrayView bytes);

}  // namespace common
