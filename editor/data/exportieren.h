#pragma once
// The editor's front end of the export core (common/ausgabe.h): right 55, no print
// path, hidden rows exported too, the extra number as selector or separator.

#include <QString>

#include "common/ausgabe.h"

class QObject;

namespace pelsamo {

// The rules and settings of the editor, read from its main window.
common::AusgabePolitik AusgabePolitikVP();

// kind and file as in the order program. target: 0 or below writes the files and opens
// nothing; 1 export program, 11 separated text, 2/20 text editor, 30 HTML page, 40 RTF.
// extra: 30/100 the list line; 1, 2, 3 place the file argument (text, RTF, HTML name);
// above 8 the separator of targets 1 and 11 (9 tab, 59 ";").
QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente);
QString Exportausgabe(int ziel, int selektor, const QString& titel, const QString& datei);
// Opens a text file that already holds its own separators in the export program,
// unconverted. Returns the file, or "ERROR EXPORTPROGRAMM" after the missing-program message.
QString ExportDateiOeffnen(const QString& datei);

}  // namespace pelsamo
