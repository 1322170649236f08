#pragma once
// The importers of the old programs' data files, one per product. Each runs the
// common procedure (verfahren.h) for the entry at `index` of the main window's
// import source table over the files of `liste` in `ordner`; `modus` and
// `datei` are passed by the run and not read. True when the entry ran through.
// Each catches its own failures and names itself in the error box.

#include <QString>

namespace vcl {
class TListBox;
class TRichEdit;
}  // namespace vcl

namespace pelsamo::import {

bool Import_Tavrin_Kortavel(int modus, int index, const QString& ordner, const QString& datei, vcl::TListBox* liste,
                            vcl::TRichEdit* log);
bool Import_Tavrin_Quendra(int modus, int index, const QString& ordner, const QString& datei, vcl::TListBox* liste,
                           vcl::TRichEdit* log);
bool Import_Morvasket(int modus, int index, const QString& ordner, const QString& datei, vcl::TListBox* liste,
                      vcl::TRichEdit* log);
bool Import_QuarvelInfocenter(int modus, int index, const QString& ordner, const QString& datei,
                              vcl::TListBox* liste, vcl::TRichEdit* log);

// The history of an order with the import entry appended ("°" ends every entry).
QString HistorieMitImport(const QString& alt, const QString& eintrag);

}  // namespace pelsamo::import
