#pragma once
// The order program's front end of the export and print core (common/ausgabe.h):
// its settings, right 36 for every export, right 35 for printing, the print path
// and the repeat-print item of the main window.

#include <QString>

#include "common/ausgabe.h"

class QObject;

namespace kortavel {

// The rules and settings of the order program, read from the main window.
common::AusgabePolitik AusgabePolitikTK();

// kind: source kind; target: 0 print, 1 export program, 11 ";"-separated text, 2/20 text
// editor, 30 HTML page, 40 RTF document, others files only. extra 30 or 100 puts the list line
// in front of list items. file: "" (Export.txt of the temp folder), a ".txt"/".rtf" name, or a
// column selection list. Result: the text file; "" without the right; "ERROR FILE"; "ERROR".
QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente);
// The output stage on its own (the collector calls it for every target but 0).
QString Exportausgabe(int ziel, int selektor, const QString& titel, const QString& datei);
// Prints the export control file (empty: Export.txt of the temp folder); modus 1 prints it,
// other modes an empty document. False without the right, when cancelled or after a failure.
bool Drucken(int modus, int reserviert, const QString& datei);

}  // namespace kortavel
