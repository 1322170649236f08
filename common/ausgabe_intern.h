#pragma once
// Pieces the export core's files share; not for callers outside the core.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vcl {
class StringGridModel;
}

namespace common {
struct AusgabePolitik;
enum class Werte;
}

namespace common::ausgabe {

// Ends an export step with a reason the caller reports.
[[noreturn]] void Fehler(const QString& text);

// Writes the lines in Windows-1252, each ended by CRLF; false and a reason on failure.
bool ZeilenSchreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);
// The lines of a text file in Windows-1252 (CRLF, LF or CR); false when it cannot be read.
bool ZeilenLesen(const QString& pfad, QStringList& zeilen);
// Plain lines as an RTF document in "MS Sans Serif" 8 point, one paragraph per line, each
// as RtfZeile gives it.
bool RtfSchreiben(const QString& pfad, const QStringList& zeilen, Werte werte, QString* fehler = nullptr);
// The start of such a document: its font and the colour of NULL.
QByteArray RtfAnfang();
// A line of such a document: a carried row's values as RecordLesbar gives them, but NULL
// marked as the screen shows it (kRtfNull) and the empty text empty; other lines as they are.
QByteArray RtfZeile(const QString& zeile, Werte werte);
// Writes kopf, the bytes block(von, bis, out) appends to `out` for 0..anzahl in order, and
// fuss into the file (replacing it); false and a reason on failure. `out` comes empty, its
// memory kept from block to block.
using Block = std::function<void(qsizetype von, qsizetype bis, QByteArray& out)>;
bool BloeckeSchreiben(const QString& pfad, const QByteArray& kopf, qsizetype anzahl, const Block& block,
                      const QByteArray& fuss, QString* fehler = nullptr);
// Appends `text` in Windows-1252 (vcl::appendAnsi): a character the code page lacks
// becomes one '?'; the front ends name them (FremdeZeichenImGitter).
void AnsiAnhaengen(QByteArray& out, QStringView text);
// A row as it stands in the export file: line breaks as the bytes 143 (CR) and 144 (LF),
// blanks and control characters trimmed at both ends. A row of carried values keeps its
// line breaks: its values are written whole where they leave the program.
QString ZeileAblegen(QString z, Werte werte);
// A row record as a person or the editor's import reads it: protected values given back,
// each quoted as WertGeschuetzt quotes it against the bar (a carried row's every value,
// a protected row's when it held any). A row as it stands needs nothing.
QString RecordLesbar(const QString& record, Werte werte);
// Appends `text` to `out` in Windows-1252; characters the code page lacks become "&#N;"
// (HTML pages only).
void HtmlAnsiAnhaengen(QByteArray& out, QStringView text);
// Field n (from 1) of a pipe record, without copying; empty when missing.
QStringView PipeFeldSicht(QStringView record, int n);
// The HTML page of an export control file: the title, a table of the rows (a control
// line first gives the header, frame and column count), a footer; in Windows-1252.
bool HtmlSchreiben(const QString& pfad, const AusgabePolitik& p, const QString& titel, QStringList zeilen,
                   Werte werte, QString* fehler = nullptr);
// Large exports are worked in a few slices on threads of their own: InTeilen runs
// teil(number, von, bis) over 0..anzahl in TeilAnzahl(anzahl) disjoint slices and returns
// when all have ended.
int TeilAnzahl(qsizetype anzahl);
void InTeilen(qsizetype anzahl, const std::function<void(int teil, qsizetype von, qsizetype bis)>& teil);
// The text file the output stage works on for this selector and file argument, and
// the HTML page it writes.
QString StufenTextName(const AusgabePolitik& p, int selektor, const QString& datei);
QString StufenHtmlName(const AusgabePolitik& p, int selektor, const QString& datei);
// The RTF file the output stage names (its debug box) for this selector and file argument.
QString StufenRtfName(const AusgabePolitik& p, int selektor, const QString& datei);
// Target 40: the RTF document goes to the template program, else to the desktop's word
// processor (the text file `txt` when there is no RTF). Both files are complete.
void DokumentUebergeben(const AusgabePolitik& p, int selektor, const QString& datei, const QString& txt);
// The separator of the stage's separated text for target 1 or 11; 0: the records stay.
int StufenTrenner(const AusgabePolitik& p, int ziel, int selektor);
// The export files of a grid's pipe records (column 0 of rows `zeilen`), written straight
// from the grid's cells a block at a time: the same bytes as collecting the rows
// (ZeileAblegen) and writing them the collected way gives.
// A row of the 8-bit form as ZeileAblegen leaves it, but for its line breaks, which
// RohAbgelegt maps to the bytes 143 and 144 when they are written.
QByteArrayView RohGetrimmt(QByteArrayView roh);
inline char RohAbgelegt(char c) { return c == '\r' ? char(0x8F) : c == '\n' ? char(0x90) : c; }
// `getragen`: the grid holds the editor's carried values (Werte::Getragen), else its
// records stand as they are (Werte::Roh).
// Whether a stored 8-bit row of carried values reads the same as it stands: no marks,
// quotes, control characters or line-break bytes, no blank at a value's end, no empty text.
bool GetragenSchlicht(QByteArrayView roh);
// Separated text (ZeileGetrennt, ZeilenSchreiben) after the header record `kopf`; the
// separated header is left out when it reads like a control line ("Spalten: ").
// `trenner` below 128.
bool GetrenntAusGitter(const QString& pfad, const QString& kopf, const vcl::StringGridModel& daten,
                       const std::vector<int>& zeilen, char trenner, bool getragen, QString* fehler = nullptr);
// The rows as they are stored (ZeilenSchreiben), after the lines `vorne`; `lesbar`: as
// RecordLesbar gives them, for a file a person reads (a carried grid's rows always).
bool AbgelegtAusGitter(const QString& pfad, const QStringList& vorne, const vcl::StringGridModel& daten,
                       const std::vector<int>& zeilen, bool lesbar, bool getragen, QString* fehler = nullptr);
// The RTF companion (RtfSchreiben) of the lines `vorne` and the rows.
bool RtfAusGitter(const QString& pfad, const QStringList& vorne, const vcl::StringGridModel& daten,
                  const std::vector<int>& zeilen, bool getragen, QString* fehler = nullptr);
// The HTML page (HtmlSchreiben) of a control line with header and frame and `spalten`
// columns, the header record `kopf` and the rows.
bool HtmlAusGitter(const QString& pfad, const AusgabePolitik& p, const QString& titel, const QString& kopf,
                   int spalten, const vcl::StringGridModel& daten, const std::vector<int>& zeilen, bool getragen,
                   QString* fehler = nullptr);
// Runs the box of a failure of the export routines.
void FehlerBox(const QString& text, const QString& caption);

}  // namespace common::ausgabe
