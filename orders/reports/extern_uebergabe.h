#pragma once
// The external transfer: one text file per saved (or manually handed over)
// order, written into the folder chosen by the order's status, for another
// system that watches those folders. Settings in kunde.ini [DatenEX].
//
// The file is written to a temporary file and renamed, so the watching system
// never reads half a file; append mode rewrites old content plus the new text
// the same way. A colleague's file, which a renamed copy would take from him, is
// written in place (an addition only at its end) so that a kill leaves no byte
// nobody wrote (vcl::ImOrtSchreiben). The order number goes into the name with file-name-safe
// characters only. A failed write is reported (message and status log) and
// nothing claims it was written; the caller's save stays saved.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kortavel {

class TForm1;

// The transfer settings of [DatenEX].
struct UebergabeEinstellungen {
    QString fileName;           // FileName, the file-name pattern (the default pattern when not set)
    QString fileExt = ".tx2";   // FileExt, kept for the dialog
    bool anhaengen = false;     // NeuAnlegen: append to an existing file
    bool logbuch = true;        // Logbuch: a line in the order-data report file
    bool neuAuftrag = true;     // NeuAuftrag, kept for the dialog
    QStringList pfade;          // Pfad1 .. Pfad8, the folder of status index 0 .. 7
};
UebergabeEinstellungen UebergabeEinstellungenLesen(const QString& iniDatei);

// At the start: the transfer folders of the settings are tidied (vcl::OrdnerPflegen), so
// that a transfer file a killed run was writing into holds its old or its new content whole
// before the other system reads it again.
void UebergabeOrdnerPflegen(const QString& iniDatei);

// The pattern the dialog offers by default.
QString UebergabeStandardmuster();
// The transfer template in zKonfigPfad ("Externe_Datenübergabe.txt", found without regard to case).
QString UebergabeVorlage(const TForm1& f);

// The order number as a part of a file name: letters, digits, "-", "_" and
// "." stay, anything else (separators, blanks, ":" ...) becomes "_"; no leading dot.
QString DateinameSicher(const QString& text);

// Replaces <_JJJ> <_YEA> <_MON> <_DAY> <_HOU> <_MIN> <_SEC> (from `jetzt`) and
// <_ANR> (the order number, made file-name-safe) in `muster`, each everywhere,
// case-sensitive; an inserted value is not scanned again.
QString UebergabeDateiname(const QString& muster, const QDateTime& jetzt, const QString& auftragNr);

// The transfer. modus 1 writes the file, 3 only returns the resolved target;
// frage 1 (manual) asks before writing, opens the folder and reports the file.
// vorlage "": the template in zKonfigPfad; ziel "": the status folder plus the
// pattern; record "": the order shown in the main window. Returns the target in
// mode 3, otherwise "" (also after every failure). `erledigt`: what the caller has done
// (an order stored); every box of a failed transfer starts with it.
QString ExternUebergabe(int modus, int frage, const QString& vorlage, const QString& ziel, const QString& record,
                        const QString& erledigt = QString());

// The transfer after an order was stored, when it is switched on (oAktivText).
void ExternUebergabeNachSpeichern(TForm1& f, const QString& record);

// Binds and enables the items of the menu "Externe Datenübergabe...".
void ExternUebergabeVerbinden(TForm1& f);

}  // namespace kortavel
