#pragma once
// The address book's rules, free of widgets: the record stored from the input
// panel, the one-line summary handed to the order editor, the search over the
// list's records and how a cell of the address list is drawn.

#include <QString>
#include <QStringList>

namespace kortavel::adressen {

// The row that opens an empty input panel; always the last row of the list.
inline const QString kNeueAdresse = QStringLiteral("|<neue Adresse>||||||||||||||||||||");
inline const QString kNeueAdresseName = QStringLiteral("<neue Adresse>");
inline const QString kSucheVorgabe = QStringLiteral("<Ihre Angabe>");
// Fields of an address record (the table's columns after FELD_ID).
inline constexpr int kFelder = 21;

// A label that is empty or still holds the new-address placeholder cannot be stored.
bool NameGueltig(const QString& name);

// The record stored from the panel: the input values in field order, field 1 the
// (trimmed) label, field 21 "0". A value never starts with "mailto:", and a "|"
// typed into a value is kept as the stored-format byte 166 instead of splitting it.
QString EingabeRecord(const QStringList& werte, const QString& name);

// Label, first name, both street lines, postcode and town, telephone: the parts
// that are not empty, trimmed, as one line for the reporter field of an order.
QString Kurzform(const QString& record);

// Text colour of address field m (1 and 2 red, 3 maroon, 4-9 green, 10-12 blue, 13-14 navy).
int FeldFarbe(int m);

// What the address list draws in one cell.
struct ListenLage {
    QString zeile;      // the column-0 text of the row (title record in row 0)
    QString feldFolge;  // column order list zFeldAdresse
    QString suche;      // text of the search edit
    bool rahmenZ = false, rahmenS = false, zeileGrau = true, grossKlein = false, zelleFarbe = true;
    bool aktiv = true;     // the list is enabled (no input panel open)
    bool markiert = false; // the row is the marked one
    bool debug = false;
};
struct ZellBild {
    QString text;
    int hintergrund = 0;
    int schrift = 0;
    bool linieUnten = false, linieRechts = false;
    bool rahmen = false;   // red frame of the marked row
    bool fest = false;     // header row or row-number column
};
ZellBild ListenZelle(const ListenLage& lage, int spalte, int zeile);

}  // namespace kortavel::adressen
