#pragma once
// Rules of the tables page of the configuration dialog, without any component:
// the three column layouts, the sort entries the page shows for a column order
// list, what a drop on the sort list does, and the order list that storing
// builds. Column order lists are pipe records of field numbers (entry k is the
// field shown in column k - 1; a missing or non-numeric entry stands for k);
// the page keeps them in comma form.

#include <QString>
#include <QStringList>

namespace kortavel::spaltenlayout {

// Layout indexes in the layout list.
inline constexpr int kAdressen = 0;
inline constexpr int kAuftragListe = 1;
inline constexpr int kAuftragDaten = 2;

// Fields of the order data grid that always come first, in this order.
inline const QString kFesteFelderDaten = QStringLiteral(",1,3,7,6,14,10,29,");
// Fields of the order data grid the page does not offer.
inline const QString kAusgenommenDaten = QStringLiteral("|1|3|7|6|10|14|28|29|30|31|32|33|34|35|||");
// Standard order of the order data grid, comma form.
inline const QString kStandardDaten =
    QStringLiteral(",1,3,7,6,14,10,29,4,5,9,2,8,18,15,12,11,16,19,13,17,22,21,20,23,24,25,26,27,30,,,");

// Label (field 1) of a layout entry; "" for an unknown index.
QString LayoutName(int layout);
// The layout entry: label, order list in comma form, "Reserve", grid text.
QString LayoutEintrag(int layout, const QString& reihenfolge);

// "|" to "," and back, every occurrence.
QString KommaForm(const QString& pipe);
QString PipeForm(const QString& komma);

// Entry k (1-based) of an order list; k itself when missing or not a number.
int FeldAn(const QString& reihenfolge, int k);

// "%3.3d" of n, two blanks and the title, "?" for an empty title.
QString SortEintrag(int n, const QString& titel);
// Field number of a sort entry (its first three characters, trimmed); -1 when not a number.
int SortNummer(const QString& eintrag);

// The sort entries of a layout for its order list (pipe form) and `anzahl`
// sort entries; titles are field n of `titel`. The data grid leaves out its
// fixed and excluded fields.
QStringList SortListe(int layout, const QString& reihenfolge, int anzahl, const QString& titel);

// A drop of entry `von` on entry `nach`: nothing (false, marks kept) unless
// the list is not empty, both are >= 0, they differ and `nach` is an entry.
// Swapping exchanges the two (marks von + 1 and nach + 1); otherwise the
// entry is moved to `nach` (marks nach + 1 and -1).
bool Ablegen(QStringList& eintraege, int von, int nach, bool tauschen, int& iLast1, int& iLast2);

// The order list (comma form) that storing the sort entries gives; the data
// grid's fixed fields come first and its fixed or excluded fields are not
// taken from the entries. An entry without a number counts as its
// 1-based position.
QString Reihenfolge(int layout, const QStringList& eintraege);
// The standard order (comma form) of a layout with `anzahl` sort entries.
QString StandardReihenfolge(int layout, int anzahl);

// Column widths after storing an order: `zeile` is the widths layout row as
// read ("|name|value 1|value 2|..."); column i takes value n for the field n
// it now shows and keeps its width in `aktuell` when that value is missing or
// not a number.
QList<int> Breiten(const QString& zeile, const QString& reihenfolge, const QList<int>& aktuell);

}  // namespace kortavel::spaltenlayout
