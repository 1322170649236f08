#pragma once
// Outputs of an evaluation result and the evaluation commands of the main
// window: the normal evaluation, the date presets and the outputs of the last
// evaluation (Auswertung.txt in the temp folder).

#include <QString>
#include <QStringList>

#include <functional>

#include "orders/reports/auswertung.h"

namespace vcl {
class TStringGrid;
}

namespace kortavel {

class TForm1;

// Binds the evaluation, preset, last-evaluation, analysis and statistics items of the
// "Aus&wertung" menu and makes the preset popup frm1_popAuswahl.
void AuswertungMenuesAnbinden(TForm1& f);

// The commands (the menu items run them).
void AuswertungNormal();
// Range code as in DatumsVorgabe; ziel 2 the archive dialog, 12 the evaluation dialog,
// otherwise section [Auswertung] of kunde.ini and then the normal evaluation.
void AuswertungVorgabe(int code, int ziel);
// Output code 0 spreadsheet, 1 HTML, 2 list, 3 folder, 4 TXT, 5 CSV, 6 traffic statistics.
void LetzteAuswertung(int code);

// Shows the result of the last evaluation in the list dialog (list type 75). Until the
// list dialog takes it, the result opens as an HTML page.
void ZeigeAuswertungInListe();

// Tells the user which rows were skipped.
void AuswertungsFehlerZeigen(const QStringList& uebersprungen);
// The scan of AuswertungLaufen into `gitter`, rows 1 .. n (row 0 keeps its titles): the
// grid gives up its earlier result before the scan, which would otherwise stand beside the
// new one, and then takes the new records over without copying them. An ended scan leaves
// the grid empty.
AuswertungsErgebnis AuswertungInsGitter(vcl::TStringGrid* gitter, const AuswertungsVorgaben& v, int zeilen,
                                        const std::function<QString(int)>& record,
                                        const std::function<bool(int)>& sichtbar,
                                        const std::function<void(int)>& schritt = {}, int schrittweite = 0,
                                        const std::function<bool()>& abbrechen = {});
// Fills `grid` (title record in cell (0,0), one record per row) from Auswertung.txt; false when missing.
bool AuswertungsGitterLaden(const QString& datei, vcl::TStringGrid* grid);
// Writes the grid's records as Auswertung.xlsx (table and a status chart) and opens it;
// `fortschritt` and `abbrechen` as for XlsxSchreiben.
QString AuswertungAlsTabelle(vcl::TStringGrid* grid, const std::function<void(int, int)>& fortschritt = {},
                             const std::function<bool()>& abbrechen = {});
// The workbook itself: `anzahl` records (`record(i)`, a sum line "Summen:" last) under the
// title record, and the count of each status of `statusListe` with its chart, read one
// row at a time. False and `fehler` as XlsxSchreiben gives them.
bool AuswertungsTabelleSchreiben(const QString& pfad, const QString& titelRecord, int anzahl,
                                 const std::function<QString(int)>& record, const QStringList& statusListe,
                                 QString* fehler = nullptr, const std::function<void(int, int)>& fortschritt = {},
                                 const std::function<bool()>& abbrechen = {});

}  // namespace kortavel
