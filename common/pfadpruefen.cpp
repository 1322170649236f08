/*
 * Normalises and checks configured folders, and turns the folder and file dialogs into plain text
 * results. PfadPruefen tries the wanted folder, then the local one, then creates the local one.
 * AuswahlOrdnerFile asks through vcl::services() and has its filter translated by DialogFilter.
 * Both answer in the returned text alone, where "ERROR" and kAbbruch stand in the place of a path,
 * so a caller has to compare the result before using it as one.
 */
#include "common/pfadpruefen.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "platform/services.h"

namespace common {

namespace {

// "C:\Daten" becomes "C:/Daten/", and a path that already ends in a separator gets no second one.
// The empty text becomes "/".
QString MitTrenner(const QString& pfad) {
    QString p = pfad;
    p.replace('\\', '/');
    if (!p.endsWith('/')) p += '/';
    return p;
}

}  // namespace

QString PfadPruefen(int modus, int meldung, const QString& wunschPfad, const QString& lokalPfad, const QString& wort) {
    try {
        // An empty wanted path means the local folder from the start, which is then not treated as
        // a fallback.
        QString pfad = MitTrenner(wunschPfad.isEmpty() ? lokalPfad : wunschPfad);
        if (modus != 1) return pfad;
        if (QFileInfo(pfad).isDir()) return pfad;

        // Nothing to fall back from when the wanted folder is the local one itself:
        // it is only created, without a message about an unreachable folder.
        bool rueckfall = !wunschPfad.isEmpty() && pfad != MitTrenner(lokalPfad);
        // `rueckfall` compares both paths after MitTrenner, so "C:\Lokal" and "C:/Lokal/" count as
        // the same folder. Upper and lower case still make a difference.
        if (meldung == 1 && rueckfall) {
            vcl::MsgBox("Der " + wort + "ordner kann nicht erreicht werden!?\r" + "=> " + wunschPfad + "\r\r" +
                            "Es wird der lokale " + wort + "ordnerzugriff eingestellt!\r" + "=> " + lokalPfad,
                        "Information", vcl::mbOK | vcl::mbIconInformation);
        }
        QFileInfo lokal(lokalPfad);
        if (lokal.isDir()) return lokalPfad;
        // mkdir creates only the last folder of the path; when its parent is missing it fails and
        // the message below appears.
        if (!lokalPfad.isEmpty() && QDir().mkdir(lokal.absoluteFilePath())) return lokalPfad;
        vcl::MsgBox("Der lokale Ordner kann nicht erzeugt werden.\r\r"
                    "Die einwandfreie Funktionalität der Software ist damit gefährdet!\r\r"
                    "Lokaler Ordner: " + lokalPfad,
                    "Information", vcl::mbOK | vcl::mbIconInformation);
        // The local path comes back even though it could not be created, so a returned path does
        // not prove that the folder exists.
        return lokalPfad;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "FunktionAllgemein: PfadPruefen", vcl::mbOK);
        return "ERROR";
    }
}

QString DialogFilter(const QString& pipeFilter) {
    QStringList teile = pipeFilter.split('|');
    QStringList filter;
    // Takes the parts in pairs of description and pattern; a last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1].trimmed();
        // Qt separates the patterns of one filter by blanks: "Bilder|*.bmp;*.jpg" becomes "Bilder
        // (*.bmp *.jpg)".
        muster.replace(';', ' ');
        // "*.*" means every file, also one without a dot in its name
        muster.replace("*.*", "*");
        filter << teile[i].trimmed() + " (" + muster + ")";
    }
    return filter.join(";;");
}

QString AuswahlOrdnerFile(int typ, const QString& startPfad, const QString& filter, const QString& aufforderung) {
    try {
        if (typ == 1) {
            QString titel = aufforderung.isEmpty() ? QStringLiteral("Bitte geben Sie den Zielordner an:") : aufforderung;
            QString start = startPfad.isEmpty() ? QDir::homePath() : startPfad;
            QString ordner = vcl::services().FolderName(titel, start);
            // The check comes before MitTrenner, which would turn the empty text of a cancelled
            // dialog into "/".
            if (ordner.isEmpty()) return kAbbruch;
            return MitTrenner(ordner);
        }
        if (typ == 2) {
            QString titel = aufforderung.isEmpty() ? QStringLiteral("Bitte wählen Sie eine Datei aus:") : aufforderung;
            QString endung;
            QString dialogFilter = "Alle Dateien|*.*";
            if (!filter.isEmpty()) {
                // "exe|Programme|*.exe" gives the extension "exe"; position 3 is the separator,
                // and the dialog filter "Programme|*.exe" starts at position 4.
                endung = filter.left(3);
                dialogFilter = filter.mid(4).trimmed();
            }
            // the start path's folder with its file name preselected
            QString datei = vcl::services().OpenFileName(titel, startPfad, DialogFilter(dialogFilter));
            if (datei.isEmpty()) return kAbbruch;
            // compared on the lower-cased path; the extension is lowered too, so "EXE" in a filter works
            if (!endung.isEmpty() && !datei.toLower().contains(endung.toLower())) {
                vcl::MsgBox("Ihre Auswahl entspricht nicht dem geforderten Typ: " + endung + "\r\r=> " + datei,
                            "Information", vcl::mbOK | vcl::mbIconInformation);
                return kAbbruch;
            }
            return datei;
        }
        return QString();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "FunktionAllgemein: AuswahlOrdnerFile()", vcl::mbOK);
        return "ERROR";
    }
}

}  // namespace common
