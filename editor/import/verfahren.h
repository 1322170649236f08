#pragma once
// The common import procedure of the old programs' data files: for each listed
// file, for each line, the line as a padded pipe record, changed by the
// product's rule for the entry's type, then written as one row of the target
// table (field v into column v+1). The rows of one entry are written as one
// unit (see Schreiber): an entry that stops leaves its table as it was.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace vcl {
class TListBox;
class TRichEdit;
}  // namespace vcl

namespace pelsamo::import {

// The entry row of the import source table as the importers read it.
struct Eintrag {
    QString label, tabelle;
    int typ = 1;
};

// One line on its way to the table.
struct Zeilenlage {
    QString zeile;             // the pipe record, padded with n+2 bars
    int k = 0;                 // line index in the file, from 0
    const QStringList* zeilen = nullptr;  // every line of the file
    QString pfad;              // the file's path, lower-cased
    QString name;              // the file's name as listed
    int n = 0;                 // columns of the target table
    QSet<int> nullFelder;      // fields written as NULL (a date that could not be read)
};

enum class Schritt { Schreiben, Auslassen, DateiEnde };

struct Verfahren {
    QString name;  // the function's name, for its error box
    Eintrag eintrag;
    // The product's change of a line before it is written; Schreiben by default.
    std::function<Schritt(Zeilenlage&)> umformen;
    // Renames before the cleaning (old database and folder names).
    std::function<void(QString&)> umbenennen;
    // Whether the option "empty the table first" applies to the entry.
    bool leerenErlaubt = true;
    // A whole file handled by the importer itself (true: handled, go on with the
    // next file); `ziel` is the table the run writes into.
    std::function<bool(const QStringList& zeilen, int dateiNr, const QString& pfad, const QString& ziel)> dateiWeg;
    // Called once per file before its lines (resets what a file collects).
    std::function<void()> dateiAnfang;
};

// Runs the procedure for the entry at `index` of the main window's import
// source table over the files of `liste` in `ordner`. True when the entry ran
// through and its rows are in the table.
bool Importieren(Verfahren v, int index, const QString& ordner, vcl::TListBox* liste, vcl::TRichEdit* log);

// The entry row at `index` of the main window's import source table.
Eintrag EintragLesen(int index);

// A line's value cleaned for storing: "\" becomes byte 166, as stored texts keep it.
QString Bereinigen(QString text);

// A date "dd.mm.yyyy" (also d.m.yy) as "yyyy-mm-dd"; empty when it is no date.
QString DatumIso(const QString& text);
// A time "hh:nn:ss" (or hh:nn) as "hh:nn:ss"; empty when it is no time.
QString ZeitIso(const QString& text);

// Counts one date that could not be read, with a red line in the log.
void DatumFehler(QObject* log, int zeile, const QString& pfad, const QString& text);

}  // namespace pelsamo::import
