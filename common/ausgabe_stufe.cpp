// The export output stage: separated text for the export program, text in the
// text editor, the HTML page or the RTF document, each opened on the desktop.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/pipefeld.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <stdexcept>

#include "platform/services.h"
#include "platform/signalende.h"

namespace common {

namespace {

using ausgabe::Fehler;

// A configured program as a path that can be started: an existing file, or a name on the PATH.
QString StartbaresProgramm(const QString& eingestellt) {
    // A file that exists wins over the PATH. A name with a slash is taken as a path only and is
    // not searched for, so a path that names no file gives the empty string, which callers read as
    // "cannot be started".
    const QString p = eingestellt.trimmed();
    if (p.isEmpty()) return QString();
    if (QFileInfo(p).isFile()) return p;
    if (!p.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(p);
    return QString();
}

// The detach gives this list its own elements before the raw pointer is taken: it may still share
// them with the caller's preloaded list, which must stay as it is. The ranges then write through
// the pointer, each index touching just its own line, without going through the list object.
void Trennen(QStringList& zeilen, QChar trenner, Werte werte) {
    zeilen.detach();
    QString* d = zeilen.data();
    ausgabe::InTeilen(zeilen.size(), [d, trenner, werte](int, qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis; ++i) d[i] = ZeileGetrennt(d[i], trenner, werte);
    });
}

// Looks at the first line alone and finds the mark anywhere in it, so it also works once the line
// has been separated. The list may be empty afterwards.
void SteuerzeileEntfernen(QStringList& zeilen) {
    if (!zeilen.isEmpty() && zeilen.first().contains(QStringLiteral("Spalten: "))) zeilen.removeFirst();
}

}  // namespace

namespace {

// Returns false in every case, so that a caller can chain it with || behind a failed attempt to
// open: the user learns the path and the result still says that nothing was opened.
bool DateiNennen(const QString& datei) {
    vcl::MsgBox(QStringLiteral("Für diese Datei ist kein Programm zum Öffnen eingerichtet.\r\r"
                               "Die Datei wurde geschrieben:\r\r=> ") +
                    datei,
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    return false;
}

}  // namespace

// False has two meanings here: the program is ending and nothing was said, or no program took the
// file and the user was told its path.
bool AusgabeZeigen(const QString& datei) {
    // the program ends: nothing new is opened for a user who is leaving
    if (vcl::SignalEnde()) return false;
    return vcl::services().OpenDocument(datei) || DateiNennen(datei);
}

bool TextdateiZeigen(const QString& datei) {
    return vcl::services().StartProgram(QStringLiteral("notepad"), {datei}, QString()) || DateiNennen(datei);
}

// False means one thing: a program is configured but cannot be found. ExportausgabeKern turns that
// into kErgebnisExportProgramm.
bool ExportProgrammStarten(const AusgabePolitik& p, const QString& datei) {
    // without a configured program the desktop opens the text with its own choice; where it
    // has none, the user has been told where the file is
    if (p.exportPrg.trimmed().isEmpty()) {
        AusgabeZeigen(datei);
        return true;
    }
    // Ending counts as success, so the caller does not report a missing program.
    if (vcl::SignalEnde()) return true;
    const QString prg = StartbaresProgramm(p.exportPrg);
    if (prg.isEmpty()) {
        vcl::MsgBox(QStringLiteral("Das angegebene Exportprogramm kann nicht gefunden werden!?\r\r"
                                   "Sie können dieses in den Allgemeinen Optionen einstellen.\r\r=> ") +
                        p.exportPrg,
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        return false;
    }
    vcl::services().StartProgram(prg, {datei}, QString());
    return true;
}

// The caller's name holds for selector 1 with any ending, or for a .txt name when
// txtArgumentErsetzt is set. A name containing '|' is not taken as a path; it and everything else
// lead to Export.txt in the temp path.
QString ausgabe::StufenTextName(const AusgabePolitik& p, int selektor, const QString& datei) {
    if (!datei.isEmpty() && !datei.contains(QLatin1Char('|')) &&
        (selektor == 1 || (p.txtArgumentErsetzt && HatEndung(datei, QStringLiteral(".txt")))))
        return datei;
    return ExportDatei(p.tempPfad, QStringLiteral("Export.txt"));
}

// The result is a character code, with 0 for "leave the records unseparated". With
// extraIstSelektor a selector above 8 is itself the code: 59 gives ';'. For targets other than 11,
// an exportId of 0 or 124 is decided first and overrides such a selector.
int ausgabe::StufenTrenner(const AusgabePolitik& p, int ziel, int selektor) {
    const bool eigener = p.extraIstSelektor && selektor > 8;
    if (ziel == 11) return eigener ? selektor : int(';');
    // the export program's separator; 0 and 124 keep the records
    if (p.exportId == 0 || p.exportId == 124) return 0;
    return eigener ? selektor : p.exportId;
}

QString ausgabe::StufenHtmlName(const AusgabePolitik& p, int selektor, const QString& datei) {
    // The last test keeps text and HTML from sharing one path: with selector 3, "a.txt" and
    // txtArgumentErsetzt set, the text already has that name, so the HTML goes to Export.html.
    if (selektor == 3 && !datei.isEmpty() && !datei.contains(QLatin1Char('|')) && StufenTextName(p, selektor, datei) != datei)
        return datei;
    return ExportDatei(p.tempPfad, QStringLiteral("Export.html"));
}

QString ausgabe::StufenRtfName(const AusgabePolitik& p, int selektor, const QString& datei) {
    // Same guard as for the HTML name, here for selector 2.
    if (selektor == 2 && !datei.isEmpty() && !datei.contains(QLatin1Char('|')) && StufenTextName(p, selektor, datei) != datei)
        return datei;
    return ExportDatei(p.tempPfad, QStringLiteral("Export.rtf"));
}

// Writes nothing itself; it hands over an RTF that must already be there. A usable name in datei
// decides the path whatever the selector: "a.txt" leads to "a.rtf", any other ending is passed on
// unchanged.
void ausgabe::DokumentUebergeben(const AusgabePolitik& p, int selektor, const QString& datei, const QString& txt) {
    QString rtf = StufenRtfName(p, selektor, datei);
    // a named text file stands for its RTF companion: the word processor gets the RTF
    if (!datei.isEmpty() && !datei.contains(QLatin1Char('|')))
        rtf = HatEndung(datei, QStringLiteral(".txt")) ? EndungErsetzen(datei, QStringLiteral(".rtf")) : datei;
    if (p.debug)
        vcl::MsgBox(QStringLiteral("Exportprogramm für Vorlagen:\r\r=>") + p.vorlagenPrg, p.debugCaption, p.debugFlags);
    const QString prg = StartbaresProgramm(p.vorlagenPrg);
    if (vcl::SignalEnde()) return;
    if (!prg.isEmpty())
        vcl::services().StartProgram(prg, {rtf}, QString());
    else
        // the desktop's word processor; the plain text when there is no RTF
        AusgabeZeigen(QFileInfo::exists(rtf) ? rtf : txt);
}

// Returns the text file's path, or one of the two marks kErgebnisExportProgramm and
// kErgebnisFehler. Exceptions derived from std::exception end in the box at the bottom and do not
// reach the caller.
QString ExportausgabeKern(AusgabePolitik& p, int ziel, int selektor, const QString& titel, const QString& datei,
                          const QStringList* vorgeladen, const QString& vorgeladenDatei, Werte werte) {
    try {
        const QString txt = ausgabe::StufenTextName(p, selektor, datei);
        const QString rtf = ausgabe::StufenRtfName(p, selektor, datei);
        const QString html = ausgabe::StufenHtmlName(p, selektor, datei);
        // Changes the caller's p, and has to come before HtmlSchreiben receives it.
        p.htmlDaten = HtmlDatenNormal(p.htmlDaten);
        if (p.debug)
            vcl::MsgBox(QStringLiteral("Export-Ausgabe p1: %1  p2: %2\rzFileT: %3\rzFileR: %4\rzFileH: %5\r\rzThema: %6")
                            .arg(ziel)
                            .arg(selektor)
                            .arg(txt, rtf, html, titel),
                        p.debugCaption, p.debugFlags);

        QStringList zeilen;
        bool geladen = false;
        // Preloaded lines count only if they belong to the very path chosen above; otherwise the
        // file on disk is read.
        if (vorgeladen && vorgeladenDatei == txt) {
            zeilen = *vorgeladen;
            geladen = true;
        } else {
            // The passed werte describes the preloaded lines. Lines from the file are treated as
            // raw records instead.
            werte = Werte::Roh;
            // A missing file is no error yet, since targets 2, 20 and 40 do not use the lines.
            if (QFileInfo::exists(txt)) geladen = ausgabe::ZeilenLesen(txt, zeilen);
        }
        if (p.debug) {
            QString t = QStringLiteral("Exportausgabe starten:\r\rp1 = %1\rzFileT: %2\r\rGeladene Daten: %3")
                            .arg(ziel)
                            .arg(txt)
                            .arg(zeilen.size());
            if (ziel == 30 && !zeilen.isEmpty()) t += QStringLiteral("\r\rSteuerungszeile: ") + zeilen.first();
            vcl::MsgBox(t, p.debugCaption, p.debugFlags);
        }

        // The cases go on working with the lines right after this check, so they rely on Fehler
        // leaving by exception.
        auto brauchtDaten = [&] {
            if (!geladen || zeilen.isEmpty())
                Fehler(QStringLiteral("Die Exportdatei fehlt oder ist leer:\r") + txt);
        };
        // Writes to the same path the lines may have been read from, so they must be completely in
        // memory and converted by now.
        auto schreiben = [&] {
            QString fehler;
            if (!ausgabe::ZeilenSchreiben(txt, zeilen, &fehler)) Fehler(txt + QStringLiteral("\r") + fehler);
        };

        switch (ziel) {
            case 1: {
                brauchtDaten();
                const int trenner = ausgabe::StufenTrenner(p, 1, selektor);
                // With separator 59 a record "|A|B|" becomes "A;B".
                if (trenner != 0) {
                    Trennen(zeilen, QChar(trenner), werte);
                } else {
                    // the records as they stand, protected values whole
                    for (QString& z : zeilen) z = ausgabe::RecordLesbar(z, werte);
                }
                // Both branches need this, and it must precede the writing, or the control line
                // would end up in the exported file.
                SteuerzeileEntfernen(zeilen);
                schreiben();
                // The text file is already written at this point, even when the program is not
                // found.
                if (!ExportProgrammStarten(p, txt)) return kErgebnisExportProgramm;
                break;
            }
            case 11: {
                brauchtDaten();
                // No test for 0 is needed: target 11 yields ';' or a selector above 8.
                Trennen(zeilen, QChar(ausgabe::StufenTrenner(p, 11, selektor)), werte);
                SteuerzeileEntfernen(zeilen);
                schreiben();
                // The result can be ignored, as AusgabeZeigen has already named the file to the
                // user if nothing opened it.
                AusgabeZeigen(txt);
                break;
            }
            case 2:
            case 20:
                AusgabeZeigen(txt);
                break;
            case 30: {
                brauchtDaten();
                QString fehler;
                // The control line stays in the list here, unlike in the separated text.
                if (!ausgabe::HtmlSchreiben(html, p, titel, zeilen, werte, &fehler))
                    Fehler(html + QStringLiteral("\r") + fehler);
                AusgabeZeigen(html);
                break;
            }
            case 40:
                // The text path goes along as the fallback for a missing RTF.
                ausgabe::DokumentUebergeben(p, selektor, datei, txt);
                break;
            // An unknown target writes and opens nothing, yet still returns the text path.
            default:
                break;
        }
        vcl::ProcessMessages();
        return txt;
    } catch (const std::exception& e) {
        // fromStdString decodes UTF-8, so exception texts with umlauts must carry that encoding.
        ausgabe::FehlerBox(QString::fromStdString(e.what()), QStringLiteral("FunktionAllgemein: Exportieren"));
        return kErgebnisFehler;
    }
}

}  // namespace common
