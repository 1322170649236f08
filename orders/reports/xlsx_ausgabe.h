#pragma once
// Spreadsheet output: a real .xlsx workbook with one or more sheets of text and
// numbers and an optional chart over a range of a sheet.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kortavel {

struct XlsxDiagramm {
    // 0 none; the chart codes of the statistics dialog: 2 columns, 3 and 11 bars, 5 and 13 pie.
    int typ = 0;
    QString titel, kategorieTitel, wertTitel;
    // Sheet rows and columns (0-based) of the categories and the values, rows ersteZeile..letzteZeile.
    int kategorieSpalte = 0, wertSpalte = 1, ersteZeile = 1, letzteZeile = 1;
    int zeile = 1, spalte = 5;  // where the chart's top left corner sits
};

struct XlsxBlatt {
    QString name;
    int ersteZeile = 0, ersteSpalte = 0;  // where the table starts (0-based)
    QStringList kopf;                     // heading row, written bold and blue; empty: none
    QList<QStringList> zeilen;
    // A large table hands its rows one at a time instead: `quelle(i, zellen)` fills row i
    // of `quellZeilen` (after `zeilen`). The workbook is then written in rows as they come,
    // holding none of them.
    int quellZeilen = 0;
    std::function<void(int, QStringList&)> quelle;
    QList<int> zahlSpalten;  // columns (0-based within the table) written as numbers when they read as one
    QList<int> breiten;      // column widths in characters (0 keeps the default)
    QStringList summe;       // a row written one empty row below the table; empty: none
    XlsxDiagramm diagramm;
};

// Writes the workbook; false and the reason when it could not be written. The file
// replaces an earlier one only when it is whole. While the rows of a source go in and
// then while the workbook is packed, `fortschritt(done, total)` is told how far it is
// (the packing judged by the packed file's size; all done only once the workbook is
// whole); while the rows go in, `abbrechen` is asked whether to give the workbook up
// (false, the earlier file stays).
bool XlsxSchreiben(const QString& pfad, const QList<XlsxBlatt>& blaetter, QString* fehler = nullptr,
                   const std::function<void(int, int)>& fortschritt = {}, const std::function<bool()>& abbrechen = {});

}  // namespace kortavel
