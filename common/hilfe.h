#pragma once
// The help of both programs: their manual, a PDF in the program folder, opened
// at the page the help topics file (a copy of the manual's table of contents)
// gives for a topic. One function behind every help image and help menu item;
// the programs differ only in the settings they pass.

#include <QString>
#include <QStringList>

namespace common {

struct HilfeProgramm {
    QString programmPfad;     // the program folder, with its trailing separator
    QString programmName;     // "Tavrin_Kortavel_4": the manual is "Handbuch_" + name + ".pdf"
    QString themenDatei;      // the topics file; a bare name lies in the program folder
    QString themenDateiText;  // how the help text names the topics file ("hilfethemen_tk4.txt")
    QString fehlerTitel;      // caption of the failure box
    QString pdfProgramm;      // PDF viewer from the settings; empty: the program's own window
    QString pdfSeite;         // the viewer's page argument, "%1" standing for the page ("--page-label=%1")
    bool debug = false;       // shows the intermediate values
};

// Reads [Hilfe] PDFProgramm and PDFSeite of a settings file into `p`.
void HilfeBetrachterLesen(const QString& iniDatei, HilfeProgramm& p);

// The page of `thema` in the lines of a topics file: the number that ends the
// first line whose title is the topic (else the first line containing it),
// after dot leaders, a tab or a blank; 1 when no line matches or it ends in no number.
int HilfeSeite(const QStringList& zeilen, const QString& thema);

// The line of the topics file that HilfeSeite reads the page from; empty when none matches.
QString HilfeZeile(const QStringList& zeilen, const QString& thema);

// Type 0/1: at the topic's page; 2: at `seite` (0 counts as 1); 3: at the
// destination `thema` ("Inhaltsverzeichnis" when empty), looked up like a
// topic; 99: explains and opens the topics file (made empty when missing), then
// the manual at page 2, its contents; where the topics file does not open, the
// box says why and the manual opens at page 1 (false is returned).
// `dokument` names another PDF of the program folder (empty: the manual).
// Without a configured viewer the program's own window shows the document.
// False when something failed on the way, also a document that is missing or
// unreadable, or a viewer that does not start (after a box under fehlerTitel).
bool HilfeFunktion(const HilfeProgramm& p, int typ, int seite, const QString& thema, const QString& dokument);

// Opens `dokument` (a path) at `seite`: in the configured viewer, else in the
// program's own PDF window. A missing or unreadable document, or a viewer that
// does not start, is named in a box under fehlerTitel and gives false.
// `aufruf` receives what was started, for the debug box.
bool PdfOeffnen(const HilfeProgramm& p, const QString& dokument, int seite, QString& aufruf);

// The same for the running program: folder, manual, topics file, debug mode
// and viewer settings come from its main window (common::Main()).
HilfeProgramm HilfeDesProgramms();
bool HilfeFunktion(int typ, int seite, const QString& thema, const QString& dokument = QString());

}  // namespace common
