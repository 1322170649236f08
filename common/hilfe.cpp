/*
 * Opens a PDF, normally the program's manual, at the page belonging to a help topic. The short
 * HilfeFunktion gathers the settings from the main window and hands them to the full one, which
 * resolves both file paths, reads the topics lines, turns type and topic into a page number and
 * ends in PdfOeffnen. The line helpers split a topics line into title and page, and fall back to
 * page 1 where nothing usable is found. A missing topics file is reported but does not stop the
 * manual from opening.
 */
#include "common/hilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>

#include "common/maincontext.h"
#include "platform/inifile.h"
#include "platform/pdf/pdfansicht.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace common {

namespace {

// The title part of a topics line: everything before its dot leaders or trailing page number.
QString ZeilenTitel(const QString& zeile)
{
    // Anchored at the line end, so digits inside a title survive: "1.2 Drucken ..... 7" gives "1.2
    // Drucken". A line without a page loses a number that ends its title: "Teil 2" gives "Teil".
    static const QRegularExpression ende(QStringLiteral("[\\s.]*\\d*\\s*$"));
    QString t = zeile;
    t.remove(ende);
    return t.trimmed();
}

int ZeilenSeite(const QString& zeile)
{
    // The digits count only after a dot, tab or blank, so "Teil12" holds no page. No match, a page
    // 0 and a number too large for int all give 1.
    static const QRegularExpression zahl(QStringLiteral("[.\\t ](\\d+)\\s*$"));
    const auto m = zahl.match(zeile);
    const int seite = m.hasMatch() ? m.captured(1).toInt() : 0;
    return seite > 0 ? seite : 1;
}

// A line with none of these characters cannot hold both a title and a page number, so HilfeZeile
// skips it.
bool HatTrenner(const QString& zeile)
{
    return zeile.contains(QLatin1Char('.')) || zeile.contains(QLatin1Char('\t')) || zeile.contains(QLatin1Char(' '));
}

// An absolute path is taken as it stands; any other name is looked up in the program folder
// without regard to case.
QString ThemenPfad(const HilfeProgramm& p)
{
    return QFileInfo(p.themenDatei).isAbsolute() ? p.themenDatei : vcl::findFileCaseInsensitive(p.programmPfad, p.themenDatei);
}

QString HinweisTeil(const HilfeProgramm& p, const QString& dokument)
{
    return QStringLiteral("Sie können diese Datei selbst erzeugen, in dem Sie aus der PDF Datei\r") + dokument +
           QStringLiteral("\r") + QStringLiteral("von Seite 2 das komplette Inhaltsverzeichnis markieren und dann in\r") +
           QStringLiteral("die Themendatei '") + p.themenDateiText + QStringLiteral("' kopieren und sichern.");
}

}  // namespace

// With the configured viewer and its page argument, or in the program's own
// window, so the page is reached on every machine.
bool PdfOeffnen(const HilfeProgramm& p, const QString& dokument, int seite, QString& aufruf)
{
    // Returns false so that each failing step can show its box and leave the function in one
    // statement.
    const auto fehler = [&p](const QString& text) {
        vcl::MsgBox(text, p.fehlerTitel, vcl::mbOK | vcl::mbIconWarning);
        return false;
    };
    // isFile() turns away a folder as well as a missing path.
    if (!QFileInfo(dokument).isFile())
        return fehler(QStringLiteral("Das Dokument kann nicht gefunden werden!?\r\r=> ") + dokument);
    if (p.pdfProgramm.trimmed().isEmpty()) {
        // Filled before the attempt, so the caller has the text even when opening fails.
        aufruf = dokument + QStringLiteral(" (Seite ") + QString::number(seite) + QLatin1Char(')');
        if (!vcl::PdfAnzeigen(dokument, seite))
            return fehler(QStringLiteral("Das Dokument kann nicht geöffnet werden!?\r\r=> ") + dokument);
        return true;
    }
    QStringList args;
    // The setting is split at blanks before "%1" is replaced, so each part becomes an argument of
    // its own: "-p %1" for page 7 gives "-p" and "7". A setting without "%1" is passed unchanged,
    // an empty one adds no argument.
    if (!p.pdfSeite.trimmed().isEmpty())
        for (const QString& a : p.pdfSeite.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            args << QString(a).replace(QLatin1String("%1"), QString::number(seite));
    // The document is appended whole as the last argument, so blanks in its path do not split it.
    args << dokument;
    // This joined text is for display in boxes; the program itself is started from the argument
    // list.
    aufruf = QStringLiteral("\"%1\" %2").arg(p.pdfProgramm.trimmed(), args.join(QLatin1Char(' ')));
    if (!vcl::services().StartProgram(p.pdfProgramm.trimmed(), args, p.programmPfad))
        return fehler(QStringLiteral("Das PDF Programm kann nicht gestartet werden!?\r\r=> ") + aufruf);
    return true;
}

// Missing keys give empty strings, and an empty program name makes PdfOeffnen use the program's
// own window.
void HilfeBetrachterLesen(const QString& iniDatei, HilfeProgramm& p)
{
    vcl::TIniFile ini(iniDatei);
    p.pdfProgramm = ini.ReadString(QStringLiteral("Hilfe"), QStringLiteral("PDFProgramm"), QString()).trimmed();
    p.pdfSeite = ini.ReadString(QStringLiteral("Hilfe"), QStringLiteral("PDFSeite"), QString()).trimmed();
}

QString HilfeZeile(const QStringList& zeilen, const QString& thema)
{
    // Every string contains the empty one, so without this check an empty topic would match the
    // first usable line of the second search.
    if (thema.isEmpty())
        return QString();
    // Whole titles are tried over all lines before partial matches. For the topic "Druck" the line
    // "Druck .... 9" wins even when "Drucken .... 4" stands above it. Both searches respect case.
    for (const QString& z : zeilen)
        if (HatTrenner(z) && ZeilenTitel(z) == thema)
            return z;
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty() && HatTrenner(z) && z.contains(thema))
            return z;
    return QString();
}

int HilfeSeite(const QStringList& zeilen, const QString& thema)
{
    const QString zeile = HilfeZeile(zeilen, thema);
    return zeile.isEmpty() ? 1 : ZeilenSeite(zeile);
}

// The topics file only influences the page; the result depends on whether the document opened and,
// for type 99, also on whether the topics file did.
bool HilfeFunktion(const HilfeProgramm& p, int typ, int seite, const QString& thema, const QString& dokument)
{
    try {
        // File names are looked up without regard to case; a missing one keeps its own spelling.
        const QString pdf = vcl::findFileCaseInsensitive(
            p.programmPfad, dokument.isEmpty() ? QStringLiteral("Handbuch_") + p.programmName + QStringLiteral(".pdf") : dokument);
        const QString themen = ThemenPfad(p);
        if (p.debug)
            vcl::MsgBox(pdf + QStringLiteral("\r\rDatei ok? ") + (QFileInfo::exists(pdf) ? QStringLiteral("-1") : QStringLiteral("0")),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);

        QStringList zeilen;
        // Type 99 does not read the lines, so `themenDa` stays false and the box below appears for
        // it too, there as an explanation. With a missing file `zeilen` stays empty and topic
        // lookups end at page 1.
        const bool themenDa = typ < 99 && QFileInfo::exists(themen) && vcl::ReadLines(themen, zeilen);
        // The topics file opens first, in the desktop's text editor. One not there yet is
        // made empty, for the contents of page 2 to be pasted in: the editor has a file to
        // open. Where it does not open, the one box says why.
        bool editiert = false;
        QString nichtEditiert;
        // Opening is tried only when the file exists or has just been created. `editiert` becomes
        // true only if it opened; otherwise `nichtEditiert` holds the reason that goes into the
        // box.
        if (typ == 99) {
            QString fehler;
            if (!QFileInfo::exists(themen) && !vcl::WriteOwnTextFileAtomic(themen, QString(), &fehler))
                nichtEditiert = QStringLiteral("Sie kann hier nicht angelegt werden: ") + fehler + QStringLiteral("\r\r");
            else if (!(editiert = vcl::services().OpenDocument(themen)))
                nichtEditiert = QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das sie öffnet.\r\r");
        }
        if (!themenDa) {
            const QString kopf = typ == 99 ? QStringLiteral("Die Themendatei können Sie direkt editieren.\r\rThemendatei: ") + themen +
                                                 QStringLiteral("\r\r")
                                           : QStringLiteral("Diese Themendatei kann nicht gefunden werden!?\r\r=> ") + themen +
                                                 QStringLiteral("\r\r");
            vcl::MsgBox(kopf + nichtEditiert + HinweisTeil(p, pdf), QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconInformation);
        }

        // Page 1 also serves types without a case of their own.
        int s = 1;
        QString suchwort = thema;
        switch (typ) {
        case 0:
        case 1: {
            // Uses HilfeZeile instead of HilfeSeite because the debug box also shows the line
            // found. The page comes out the same.
            const QString zeile = HilfeZeile(zeilen, thema);
            s = zeile.isEmpty() ? 1 : ZeilenSeite(zeile);
            if (p.debug && !zeile.isEmpty())
                vcl::MsgBox(QStringLiteral("Themenzeile: ") + zeile + QStringLiteral("\r\rSuchbegriff zKey: ") + thema +
                                QStringLiteral("\r\rSeitenzahl z2: ") + QString::number(s),
                            QStringLiteral("Information"), vcl::mbOK);
            break;
        }
        case 2:
            s = seite < 1 ? 1 : seite;
            break;
        case 3:
            // The contents page is a fixed number and needs no topics file; any other destination
            // goes through the same lookup as types 0 and 1.
            if (suchwort.isEmpty())
                suchwort = QStringLiteral("Inhaltsverzeichnis");
            // The manual's table of contents is page 2; other destinations are topics.
            s = suchwort == QLatin1String("Inhaltsverzeichnis") ? 2 : HilfeSeite(zeilen, suchwort);
            break;
        case 99:
            // beside the opened topics file the contents to copy into it; without it the
            // manual as the help command opens it
            s = editiert ? 2 : 1;
            if (p.debug)
                vcl::MsgBox(QStringLiteral("xdg-open \"%1\"").arg(themen), QStringLiteral("Information"), vcl::mbOK);
            break;
        default:
            break;
        }

        vcl::ProcessMessages();
        QString aufruf;
        const bool offen = PdfOeffnen(p, pdf, s, aufruf);
        if (offen && p.debug)
            vcl::MsgBox(QStringLiteral("PDF Programm: ") + p.pdfProgramm + QStringLiteral("\r\rPDF Dokument: ") + pdf +
                            QStringLiteral("\r\rKeysuche: ") + suchwort + QStringLiteral("\rPages iNum: ") + QString::number(s) +
                            QStringLiteral("\r\rAufruf z1:\r=> ") + aufruf,
                        QStringLiteral("Information"), vcl::mbOK);
        vcl::ProcessMessages();
        // Type 99 succeeds only when both documents opened; the PDF alone is not enough.
        return offen && (typ != 99 || editiert);
    } catch (const std::exception& e) {
        // Catches exceptions from the whole run, file lookups and the viewer start included, and
        // reports them as false.
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), p.fehlerTitel, vcl::mbOK);
        return false;
    }
}

// Collects the settings from the main window. Without one the struct keeps its defaults, with all
// paths and names empty.
HilfeProgramm HilfeDesProgramms()
{
    HilfeProgramm p;
    MainContext* m = Main();
    if (!m)
        return p;
    const bool editor = m->IsEditor();
    p.programmPfad = m->zProgrammPfad;
    // completeBaseName() cuts at the last dot only: "prog.4.exe" gives "prog.4", and the manual is
    // then "Handbuch_prog.4.pdf".
    p.programmName = QFileInfo(m->zExeName).completeBaseName();
    p.themenDatei = m->zHilfeThemen;
    p.themenDateiText = editor ? QStringLiteral("Hilfethemen_pelsamo.txt") : QStringLiteral("hilfethemen_tk4.txt");
    // the editor's boxes carry German titles, not the names of functions
    p.fehlerTitel = editor ? QStringLiteral("Hilfe") : QStringLiteral("FunktionAllgemein: HilfeFunktion()");
    p.debug = m->oDebug;
    // Without a settings file both viewer fields stay empty, which selects the program's own
    // window.
    if (!m->zIniDatei.isEmpty())
        HilfeBetrachterLesen(m->zIniDatei, p);
    return p;
}

// The settings are gathered anew on each call, so a changed viewer entry or debug mode takes
// effect the next time help is opened.
bool HilfeFunktion(int typ, int seite, const QString& thema, const QString& dokument)
{
    return HilfeFunktion(HilfeDesProgramms(), typ, seite, thema, dokument);
}

}  // namespace common
