#include "orders/reports/berichtfunktionen.h"

#include <exception>
#include <stdexcept>

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/app/form1.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

QString BerichtDatei(int kategorie) {
    static const char* const namen[7] = {"Bericht_1_Allgemein.txt",       "Bericht_2_Auftragsdaten.txt",
                                         "Bericht_3_Konfiguration.txt",   "Bericht_4_Meldung_Eingang.txt",
                                         "Bericht_5_Meldung_Ausgang.txt", "Bericht_6_Pool_Eingang.txt",
                                         "Bericht_7_Pool_Ausgang.txt"};
    if (!Form1 || kategorie < 1 || kategorie > 7) return QString();
    // the month stamp keeps its two trailing blanks
    return Form1->zBerichtePfad + common::ZeitStempel(8) + QString::fromUtf8(namen[kategorie - 1]);
}

bool BerichtFunktionen(int typ, int kategorie, const QString& text) {
    try {
        if (typ != 3 && typ != 30) return typ != 1 && typ != 2;  // opening the files comes with the report menu
        if (!Form1) return false;
        if (Form1->oLaptopMode) return false;
        QString pfad = BerichtDatei(kategorie);
        if (pfad.isEmpty()) throw std::runtime_error("Keine Berichtsdatei für Kategorie " + std::to_string(kategorie));
        QString zeile = common::ZeitStempel(1) + "User: " +
                        common::DateiPipe(common::kPipeLesen, 1, Form1->zBenutzerAktuell).trimmed() + "   " + text;
        if (typ == 3 && kategorie == 1) zeile += "   Version: " + Form1->zVersion;
        QString fehler;
        if (!vcl::AppendLine(pfad, zeile, &fehler)) throw std::runtime_error(fehler.toStdString());
        return true;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "Funktion BerichtFunktionen()", vcl::mbOK);
        return false;
    }
}

}  // namespace kortavel
