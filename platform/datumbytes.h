#pragma once
// Dates as the server sends them (yyyy-mm-dd) in the form the programs read
// them (dd.mm.yyyy), byte for byte, for loops over many rows.

#include <QByteArrayView>

namespace vcl {

// Writes the date `roh` in the programs' form to `ziel` (room for roh.size()
// bytes); `mitZeit` keeps the time after the date. Returns the bytes written
// (0 for the zero date), or -1 when `roh` is no date in the server's form.
qsizetype DatumUmschreiben(QByteArrayView roh, bool mitZeit, char* ziel);

}  // namespace vcl
