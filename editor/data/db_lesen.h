#pragma once
// The database editor's table reader: its own read modes over the shared core
// of common/db_lesen.h (same sentinels and count text).
//
//  1 listing (rich edit)              2 / 22 grid (22 without column 0)
//  3 field names in row 0, columns 1.., their pipe record in cell (0, 0)
//  4 one text, field k taken from record k (a one-row result gives that row)
//  5 / 55 the last record as one text (55 without column 0)
//  6 / 66 string list (66 without column 0)   67 string list, the second column only
//  10 / 11 field list in a list box (11 with type names), or the "°" text
//  40 / 42 field names (42 without the first)
//  every other mode: the statement only runs; the count text.

#include "common/db_lesen.h"

namespace pelsamo {

// The read modes of the editor as core arguments.
common::LeseArt LeseArtEditor(int modus);

// layout 1: listing lines without the leading tab, no statement line in mode 4.
QString DB_TabelleLesen(int modus, int layout, const QString& sql, const QString& trenn, common::DbZiel ziel);

}  // namespace pelsamo
