#pragma once
// The one export and print core of both programs. Exportieren collects a grid,
// list, memo or rich edit into the export control file (one pipe record per
// row) and its RTF companion, then hands it to the printer (target 0) or to
// the output stage, which writes separated text, an HTML page or opens the
// RTF. Each program describes its own rules in an AusgabePolitik and calls
// the core through its own front end (kortavel::Exportieren,
// pelsamo::Exportieren); nothing here reads a program's main window.

#include <QString>
#include <QStringList>
#include <functional>

#include "common/datei_zeigen.h"
#include "common/fremde_zeichen.h"

class QObject;
class QPrinter;

namespace vcl {
class TStringGrid;
}

namespace common {

// Source kinds of Exportieren.
enum ExportArt : int {
    kArtRichText = 0,   // rich edit, plain text
    kArtGridPipe = 1,   // grid: header record in cell (0,0), row records in column 0
    kArtGridPaar = 2,   // grid: titles in cell (0,0), values in cell (1,0)
    kArtMemo = 3,
    kArtRichRtf = 4,    // rich edit: its own RTF, then the plain text
    kArtDateiListe = 5, // file list box
    kArtListe = 6,      // list box
    kArtGridZellen = 7, // grid cell by cell, hidden rows skipped (where the program skips them)
    kArtGridAlle = 8,   // grid cell by cell, every row
    kArtCheckListe = 9, // check list box
};

// What one program tells the core: its settings, folders and the rules in
// which its export differs from the other program's.
struct AusgabePolitik {
    // Settings and folders of the running program.
    QString tempPfad;        // ends with the separator
    QString programm;        // program name (print title)
    QString version;
    QString installation;    // the installation's name on HTML pages
    bool debug = false;
    int exportId = 0;        // separator of target 1 (0 and 124 keep the pipe records)
    QString exportPrg;       // program of target 1
    QString vorlagenPrg;     // program of target 40 (RTF)
    QString htmlDaten;       // the five HTML settings; normalised by every output call
    QString ausdruck;        // print settings "|font|size|bold|landscape|"
    // A stamp of the current time, code 12 of the program's stamp routine.
    std::function<QString(int code, const QString& option)> stempel;

    // Rights: each tells the user itself when it refuses. An empty function grants.
    std::function<bool()> rechtExport;
    std::function<bool()> rechtDrucken;

    // Rules.
    bool druckPfad = true;              // target 0 prints (else: files only)
    bool versteckteAuslassen = true;    // kinds 1 and 7 skip rows of height 0
    int auswahlAb = 1;                  // first item of a column selection list that counts
    bool rtfNameMussExistieren = false; // a named ".rtf" file must exist too
    int nichtGefundenFlags = 0x40;      // icon of the not-found box (0x40 information)
    QString nichtGefundenCaption = QStringLiteral("Information");
    bool extraIstSelektor = false;      // extra is passed on as the selector (1 txt, 2 rtf, 3 html; >8 separator)
    bool txtArgumentErsetzt = true;     // a ".txt" file argument replaces the text name by itself
    bool htmlSpaltenAusAuswahl = true;  // kind 1: HTML column count from the column selection
    // Target 30 writes the export file and its RTF beside the page. Without them the
    // page stands alone: the other outputs' files keep what they hold.
    bool htmlBegleitdateien = true;
    // Kind 1: the grid's number column is exported too for this component (the editor's
    // search grid): "Nr." heads it and each row gets the number the grid shows.
    std::function<bool(QObject* komponente)> nummerSpalte;
    // Kinds 1 and 2: a row's record (kind 2: the value record) as the outputs write it (the
    // order program writes the names it stored in their form as typed); unset: as stored.
    // Asked only for records that hold a "&#"; a row it changes goes the way of the
    // collected lines.
    std::function<QString(QObject* komponente, const QString& zeile)> zeileGezeigt;
    // The repeat-print command: after a print (titel, true) and after every other export ("", false).
    std::function<void(const QString& titel, bool aktiv)> druckWiederholen;
    // Debug message boxes (only with debug): caption-less in the editor.
    QString debugCaption = QStringLiteral("Information");
    int debugFlags = 0x40;
};

// The characters of a grid's cells that Windows-1252 lacks. Only cells kept as
// UTF-16 can hold one, so the others are not decoded.
QString FremdeZeichenImGitter(const vcl::TStringGrid* gitter);

// Result texts.
inline const QString kErgebnisFehler = QStringLiteral("ERROR");
inline const QString kErgebnisDateiFehlt = QStringLiteral("ERROR FILE");
inline const QString kErgebnisExportProgramm = QStringLiteral("ERROR EXPORTPROGRAMM");

// How the rows of one export hold their values.
enum class Werte {
    Roh,         // as they stand (the order program's records, lines of text)
    Geschuetzt,  // each value's bars protected by the collector (a grid exported cell by cell)
    Getragen,    // the editor's carried values (common/wertweg.h): bars protected, NULL and bytes
                 // marked, line breaks as they are; written whole, as its import reads them back
};
// The collector. Returns the text file written; "" without the right; "ERROR FILE"
// when a named file does not exist; "ERROR" after a failure (box "FunktionAllgemein: Exportieren").
QString ExportierenKern(AusgabePolitik& p, int art, int ziel, int extra, const QString& titel, const QString& datei,
                        QObject* komponente);

// The output stage. `zeilen`, when given, are the lines the collector has just written to
// the file `zeilenDatei`; they are used when that is the stage's text file (saves reading
// it again). Returns the text name, "ERROR EXPORTPROGRAMM" or "ERROR".
// `werte`: how those lines hold their values; lines read from a file stand as they are.
QString ExportausgabeKern(AusgabePolitik& p, int ziel, int selektor, const QString& titel, const QString& datei,
                          const QStringList* zeilen = nullptr, const QString& zeilenDatei = QString(),
                          Werte werte = Werte::Roh);

// Opens a finished text file in the export program (the desktop's choice when none is set).
// False after the missing-program message.
bool ExportProgrammStarten(const AusgabePolitik& p, const QString& datei);

// Prints an export control file (empty: the temp folder's Export.txt). modus 1 prints it, any
// other mode sends an empty document. True when the print ran; false without the right,
// after a cancelled dialog or a failure (box "FunktionAllgemein: Drucken").
bool DruckenKern(const AusgabePolitik& p, int modus, const QString& datei);

// The one printer of the running program: page set-up and print dialog keep their choices on it.
QPrinter& Drucker();

// ---- Pieces, also used by tests ----------------------------------------------

// The file in `ordner` named `name` without regard to case (Export.html / export.html), or
// ordner + name when none exists yet.
QString ExportDatei(const QString& ordner, const QString& name);
// `pfad` with its file's extension replaced by `endung` (".rtf"); only the file name's own
// extension changes, never a folder name; a name without extension gets it appended.
QString EndungErsetzen(const QString& pfad, const QString& endung);
// True when the file name's own extension is `endung` (case-insensitive).
bool HatEndung(const QString& pfad, const QString& endung);
// The HTML settings with defaults filled in: "|Arial|2|Small Fonts|1|1|".
QString HtmlDatenNormal(const QString& htmlDaten);
// A row record as separated text: the pipes become `trenner`, fields holding the separator,
// a quotation mark or a line break are quoted (RFC 4180); protected values are given back,
// carried ones quoted as WertGeschuetzt quotes them. Only a closing pipe is dropped: a line
// that is not a pipe record keeps every character.
QString ZeileGetrennt(const QString& zeile, QChar trenner, Werte werte);

}  // namespace common
