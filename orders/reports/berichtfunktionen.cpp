/*
 * Finds, opens and extends the monthly report files. BerichtFunktionen is the entry: it opens the
 * folder or the month's file, or builds one line and appends it, and it gets the path from
 * BerichtDatei in both cases. Path and user name come from the main window Form1, so without it
 * there is no path and nothing is written. Errors inside BerichtFunktionen are thrown as
 * exceptions and end in its own catch as a message box and false.
 */
#include "common/datei_zeigen.h"
#include "orders/reports/berichtfunktionen.h"

#include <exception>
#include <stdexcept>

#include <QFileInfo>

#include "common/dateipipe.h"
#include "common/fremde_zeichen.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

QString BerichtDatei(int kategorie) {
    static const char* const namen[7] = {"Bericht_1_Allgemein.txt",       "Bericht_2_Auftragsdaten.txt",
                                         "Bericht_3_Konfiguration.txt",   "Bericht_4_Meldung_Eingang.txt",
                                         "Bericht_5_Meldung_Ausgang.txt", "Bericht_6_Pool_Eingang.txt",
                                         "Bericht_7_Pool_Ausgang.txt"};
    // The range test protects the array access: category 4 reads namen[3], while 0 or 8 gives the
    // empty text, which BerichtFunktionen turns into an error.
    if (!Form1 || kategorie < 1 || kategorie > 7) return QString();
    // the month stamp keeps its two trailing blanks
    return Form1->zBerichtePfad + common::ZeitStempel(8) + QString::fromUtf8(namen[kategorie - 1]);
}

namespace {

// Opens the reports folder with the desktop's file manager.
bool OrdnerOeffnen() {
    if (!Form1) return false;
    return OeffnenOderMelden(Form1->zBerichtePfad);
}

// This month's file of the category in the desktop's text editor, or, when there is
// none yet, the offer to look in the folder.
bool MonatsdateiOeffnen(const QString& pfad) {
    if (QFileInfo::exists(pfad)) {
        // An existing file counts as success once it has been handed over for display.
        common::AusgabeZeigen(pfad);
        return true;
    }
    const int antwort = vcl::MsgBox("Für den aktuellen Monat ist keine Berichtsdatei vorhanden.\r\r"
                                    "=> " + pfad + "\r\r"
                                    "Wollen Sie den Berichteordner öffnen und selbst suchen?",
                                    "Sicherheitshinweis", vcl::mbYesNo | vcl::mbIconQuestion);
    // Only an explicit No ends here with false; otherwise the result is that of opening the
    // folder.
    if (antwort == vcl::idNo) return false;
    return OrdnerOeffnen();
}

}  // namespace

QString ErledigtUndFehlt(const QString& erledigt, const QString& fehlt, const QString& grund) {
    // With "Der Auftrag 4711 ist gespeichert." and "die Zeile in der Berichtsdatei" the box reads:
    // the first sentence, a blank line, "Nur die Zeile in der Berichtsdatei fehlt:" and the reason
    // below it.
    if (erledigt.isEmpty()) return grund;
    return erledigt + QStringLiteral("\r\rNur ") + fehlt + QStringLiteral(" fehlt:\r") + grund;
}

QString AuftragGespeichert(const QString& nummer) { return QStringLiteral("Der Auftrag %1 ist gespeichert.").arg(nummer); }

bool BerichtFunktionen(int typ, int kategorie, const QString& text, const QString& auftrag, const QString& erledigt) {
    try {
        if (typ == 1 || typ == 2) {
            // Right 13 is asked only for opening; appending a line does not depend on it.
            if (!common::Sicherheit(1, 13)) return false;
            if (typ == 1) return OrdnerOeffnen();
            const QString pfad = BerichtDatei(kategorie);
            if (pfad.isEmpty()) throw std::runtime_error("Keine Berichtsdatei für Kategorie " + std::to_string(kategorie));
            return MonatsdateiOeffnen(pfad);
        }
        // Unknown types leave before Form1 and the category are looked at, so they succeed even
        // with an invalid category.
        if (typ != 3 && typ != 30) return true;
        if (!Form1) return false;
        // This false comes without a box, unlike the one after a failure.
        if (Form1->oLaptopMode) return false;
        QString pfad = BerichtDatei(kategorie);
        if (pfad.isEmpty()) throw std::runtime_error("Keine Berichtsdatei für Kategorie " + std::to_string(kategorie));
        QString zeile = common::ZeitStempel(1) + "User: " +
                        common::DateiPipe(common::kPipeLesen, 1, Form1->zBenutzerAktuell).trimmed() + "   " + text;
        // Type 30 leaves the version out even in category 1.
        if (typ == 3 && kategorie == 1) zeile += "   Version: " + Form1->zVersion;
        QString fehler, fremd;
        // one entry per line: an order record's stored line break does not split it
        if (!vcl::AppendLine(pfad, common::ZeilenumbruecheAbgelegt(zeile), &fehler, &fremd)) {
            // The reason is wrapped before the throw, because the catch block shows only the
            // exception's text.
            fehler = ErledigtUndFehlt(erledigt, QStringLiteral("die Zeile in der Berichtsdatei"), fehler);
            throw std::runtime_error(fehler.toStdString());
        }
        // a Windows-1252 report holds '?' for these: the Journal says so
        common::FremdeZeichen verloren;
        verloren.hinzu(fremd, auftrag);
        FremdeZeichenMelden(*Form1, false, pfad, verloren);
        return true;
    } catch (const std::exception& e) {
        // toStdString above delivers UTF-8, so reading it back as UTF-8 keeps the umlauts.
        vcl::MsgBox(QString::fromUtf8(e.what()), "Funktion BerichtFunktionen()", vcl::mbOK);
        return false;
    }
}

}  // namespace kortavel
