#pragma once
// Values between separators that the programs write for themselves to read
// back (clipboard rows, the export page's listing and file): a value that
// would not survive standing as it is gets quoted, '"' doubled inside, as the
// delimited-file import reads it.

#include <QList>
#include <QString>
#include <QStringView>

namespace common {

// The value as it stands, or quoted when it holds the separator, a quote, a
// line break or a tab, or has a blank or control character at an end.
QString WertGeschuetzt(const QString& wert, QStringView trenn);

// The values joined by the separator, each protected.
QString WerteGeschuetzt(const QStringList& werte, QStringView trenn);

struct GetrennterWert {
    QString text;           // quotes removed; an unquoted value exactly as it stood
    bool gequotet = false;
};
using GetrennteZeile = QList<GetrennterWert>;

// Splits a text into rows of values written that way. A row ends at CR, LF or
// CR LF outside quotes; a value that begins with '"' runs to the next lone '"'
// and may hold separators and line breaks. False, with `zeilen` empty, when a
// quote is not closed or anything but blanks follows a closing quote before the
// separator: such a text is not ours and nothing of it may be used.
bool GetrenntLesen(QStringView text, QStringView trenn, QList<GetrennteZeile>& zeilen);

}  // namespace common
