#pragma once
// Writing back values of columns whose character set the server reads by its
// own table (big5, sjis, cp932, ujis, eucjpms, ...): the server's conversion of
// a text into such a set is not the reverse of its reading (platform/spaltenbytes.h),
// so a write sends the set's own bytes, built from the stored bytes of the row
// for what the user did not change, and finds such a row by its stored bytes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <vector>

namespace vcl {
class TSQLConnection;
struct TFieldInfo;
}  // namespace vcl

namespace pelsamo {

// A text column of such a set.
bool SpalteEigeneBytes(const vcl::TFieldInfo& spalte);

// The condition that finds the row whose key column `name` holds the carried
// value `wert`: " = v" behind the name (or IS NULL), and for a key of such a set
// the text as the server reads it, which no other row's key reads as.
QString SchluesselWo(const vcl::TSQLConnection* c, const QString& name, const vcl::TFieldInfo& spalte, QStringView wert);

struct ZeileBytes {
    int zeilen = 0;                   // rows found by the condition: 0, 1, 2 for more than one
    std::map<int, QByteArray> bytes;  // per index into the columns asked for: its stored bytes (not NULL)
    QString bedingung;                // those bytes as a condition ("CAST(`c` AS BINARY) = X'..'" AND ...)
    std::map<int, QString> genau;     // per index, its part of `bedingung`
};

// The stored bytes of the columns `indizes` of `namen` (described by `felder`,
// read as the carried values `gelesen`) in the row of `tabelle` found by `wo`,
// when those columns still read as they were read.
ZeileBytes GespeicherteBytes(vcl::TSQLConnection* c, const QString& tabelle, const QString& wo,
                             const QStringList& namen, const std::vector<vcl::TFieldInfo>& felder,
                             const QStringList& gelesen, const QList<int>& indizes);

// The literal that writes `text` into column `spalte` (named `name` in
// messages) of such a set as its own bytes, keeping those of `gespeichert`
// (null: none known) that the user did not change: with `herkunft` (the stored
// character each one stands for, negative where typed; platform/spaltenbytes.h)
// every character kept, else the unchanged start and end. Empty with `fehler` set
// when a character of the changed part cannot be written so that it reads back as
// shown, or which stored character a change took cannot be told.
QString EigeneBytesWert(vcl::TSQLConnection* c, const vcl::TFieldInfo& spalte, const QString& name,
                        const QByteArray* gespeichert, const QString& text, QString& fehler,
                        const QList<int>* herkunft = nullptr);

}  // namespace pelsamo
