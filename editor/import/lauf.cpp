// The import command "Daten in Datenbank importieren": the chosen entry, or
// every entry of the chosen program one after another, handed to the
// program's importer; the single file goes to the single-file import.

#include "editor/app/hauptfenster.h"
#include "editor/import/importe.h"
#include "editor/import/protokoll.h"
#include "editor/import/quellen.h"

#include "common/dateipipe.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "platform/signalende.h"
#include "platform/components.h"
#include "platform/services.h"

#include <array>

namespace pelsamo {

// Each pass selects a row, reads folder and mask from the page's labels, locks the controls, calls
// the importer whose key occurs in the program name, then unlocks and logs. One chosen entry makes
// one pass; the first row of the list makes a pass for each row behind it. The steps that change
// the page or oKeineTexte are undone on the later ways out, so a new return below has to undo them
// too.
void TForm1::frm1_btn4_ImportierenClick(QObject*) {
    QObject* log = frm1_rtf4_Status;
    // Taken before the flag is overwritten further down, so the normal end, the not-found branch
    // and the error branch can all put it back.
    const bool keineTexteVorher = oKeineTexte;
    const auto balkenAus = [this] {
        frm1_pro4_Balken->setPosition(0);
        frm1_pro4_Balken->setVisible(false);
        frm1_lbl4_Alle->setVisible(false);
    };
    const std::array<QWidget*, 5> sperren = {frm1_cb4_Software, frm1_cb4_Daten, frm1_flb4_Dateien,
                                             frm1_btn4_Dateien, frm1_btn4_Importieren};
    // The page's controls are taken while an importer runs and given back as
    // they were on every way out, an error included.
    std::array<bool, 5> vorher{};
    bool gesperrt = false;
    const auto bedienung = [&](bool frei) {
        // A call for the state already in force does nothing. The catch block relies on this:
        // unlocking without a lock would read vorher while it is still all false and disable all
        // five controls.
        if (frei == !gesperrt) return;
        gesperrt = !frei;
        frm1_rtf4_Status->setReadOnly(!frei);
        for (size_t k = 0; k < sperren.size(); ++k) {
            // WA_ForceDisabled marks a control that was itself switched off; isEnabled() would
            // also be false when only its parent is disabled.
            if (!frei) vorher[k] = !sperren[k]->testAttribute(Qt::WA_ForceDisabled);
            sperren[k]->setEnabled(frei && vorher[k]);
        }
        frm1_pan4_Info->setColor(frei ? vcl::clBtnFace : vcl::clLime);
        frm1_pan4_Info->setFontColor(frei ? vcl::clNavy : vcl::clGreen);
    };
    try {
        frm1_clb4_Optionen->setVisible(false);
        if (!common::SicherheitEditor(1, 57)) return;
        // mbDefButton2 makes No the default, so a hasty Enter does not start the import.
        if (vcl::MsgBox("Es wird dringend empfohlen, die Datenbank >" + zBankname + "< vorher zu sichern!\r\r" +
                            "Benutzen Sie dazu z.B. das kostenlose phpMyAdmin (Funktion Exportieren).\r\r\r" +
                            "Wollen Sie jetzt sofort den Importvorgang starten?",
                        "Sicherheitshinweis", vcl::mbYesNo | vcl::mbDefButton2 | vcl::mbIconWarning) != vcl::idYes)
            return;
        const int c = frm1_cb4_Daten->ItemCount();
        int i = frm1_cb4_Daten->ItemIndex();
        // Row 0 of a program's table is "[alle Daten]". The box counts that row too, so c - 1 is
        // both the number of real entries and the last index.
        const bool alle = i == 0;
        frm1_lbl4_Alle->setVisible(alle);
        frm1_pro4_Balken->setVisible(alle);
        frm1_pro4_Balken->setMax(std::max(0, c - 1));

        // With index 0 chosen the bar is already showing here, hence balkenAus() before the
        // single-file handler takes over. It needs exactly one listed file; otherwise a message
        // appears and the folder click is run instead.
        if (frm1_cb4_Software->Text() == "[einzelne Datei]") {
            balkenAus();
            if (frm1_flb4_Dateien->Count() == 1) {
                frm1_btn4_EineDateiClick(frm1_btn4_EineDatei);
            } else {
                vcl::MsgBox("Wählen Sie erst eine einzelne Datei zum Importieren aus.", "Information");
                frm1_img4_OrdnerClick(frm1_img4_Ordner);
            }
            return;
        }

        oKeineTexte = oNoTexte;
        // Reset once per run and not per entry, so the closing report covers the whole run.
        iImportOK = iImportFehler = iImportDatumFehler = 0;
        for (;;) {
            if (alle) {
                // With c = 4 the passes handle i = 1, 2 and 3; the fourth check finds 3 >= 3 and
                // leaves. A single entry skips this block and leaves at the foot of the loop.
                if (i >= c - 1) break;
                frm1_cb4_Daten->setItemIndex(i + 1);
                // The change handler is called directly, ahead of the reads of the labels and the
                // file list below.
                frm1_cb4_DatenChange(frm1_cb4_Daten);
                i = frm1_cb4_Daten->ItemIndex();
                vcl::ProcessMessages();
            }
            frm1_lbl4_Alle->setCaption("Auswahl: " + QString::number(i) + " von " + QString::number(c - 1));
            frm1_pro4_Balken->setPosition(i);
            vcl::ProcessMessages();

            const QString unter = frm1_lbl4_Ordner->Caption();
            QString ordner = import::OrdnerFinden(frm1_lbl4_Pfad->Caption(), unter);
            QString maske = frm1_lbl4_Datei->Caption();
            QString software = import::ProgrammName(frm1_cb4_Software->Text());
            const int dateien = frm1_flb4_Dateien->Count();
            import::Log(log, 0, vcl::clBlue, " ");
            import::Log(log, 100, vcl::clBlue,
                        "\tImport Start:\t" + software + "  Anzahl Files: " + QString::number(dateien) +
                            "  Pfad: " + ordner);
            // Locked only around the importer and released before the next message box, so vorher
            // is recorded anew for each entry.
            bedienung(false);
            frm1_pan4_Info->setHint(software);
            frm1_pan4_Info->setCaption("Software: " + software + "     Datei(en): " + maske + "     Pfad: " + ordner +
                                       "     " + common::ZeitStempelEditor(12));
            // the folder keeps its case: the files are found by name on a case-sensitive system
            maske = maske.toLower();
            // The keys in the table are lower case and contains() minds case. "Tavrin_Quendra 2"
            // has become "Tavrin_Quendra_2" and now "tavrin_quendra_2", which contains
            // "tavrin_quendra".
            software = software.toLower();

            bool gefunden = false, ergebnis = false;
            if (lzImportQuellen.isEmpty()) {
                vcl::MsgBox("Keine Importeinträge für >" + software + "< in StringListe() vorhanden!?",
                            "Information");
            } else {
                if (oDebug)
                    vcl::MsgBox("Import jetzt starten:\r\riInd: " + QString::number(i) + "\r\rzPfad: " + ordner +
                                    "\rzFile: " + maske + "\r\rzSoft: " + software + "\r\rzImpo:\r" +
                                    lzImportQuellen.value(i),
                                "Information");
                using Funktion = bool (*)(int, int, const QString&, const QString&, vcl::TListBox*, vcl::TRichEdit*);
                const std::pair<const char*, Funktion> tafel[] = {
                    {"morvasket", import::Import_Morvasket},
                    {"tavrin_quendra", import::Import_Tavrin_Quendra},
                    {"tavrin_kortavel", import::Import_Tavrin_Kortavel},
                    {"quarvel_infocenter", import::Import_QuarvelInfocenter},
                };
                // The loop does not stop at a hit: a new key must not occur in a program name that
                // another key already matches, or both importers run.
                for (const auto& [text, funktion] : tafel) {
                    if (!software.contains(QLatin1String(text))) continue;
                    gefunden = true;
                    ergebnis = funktion(1, i, ordner, QString(), frm1_flb4_Dateien, frm1_rtf4_Status);
                }
            }
            bedienung(true);
            // This ends the whole run, not just the entry, and skips the closing report.
            if (!gefunden) {
                vcl::MsgBox("Importfunktion für Software >" + software +
                                "< nicht gefunden!?\r\rSetzen Sie sich bitte mit uns in Verbindung.",
                            "Information");
                balkenAus();
                oKeineTexte = keineTexteVorher;
                return;
            }
            import::Log(log, 100, vcl::clBlue, QString("\tImportieren beendet => ") + (ergebnis ? "-1" : "0"));
            // the program is to end: no further source is begun
            if (!alle || vcl::SignalEnde()) break;
        }
        balkenAus();
        oKeineTexte = keineTexteVorher;
        QString bericht = "Importvorgang beendet.\r\rEingetragen: " + QString::number(iImportOK) +
                          "\rFehlerhaft: " + QString::number(iImportFehler);
        // Unreadable dates get a line only when there were some, but like failed rows they turn
        // the log line red and give the box a warning icon.
        if (iImportDatumFehler)
            bericht += "\rUnlesbare Datums-/Zeitangaben: " + QString::number(iImportDatumFehler);
        import::Log(log, 100, iImportFehler || iImportDatumFehler ? vcl::clRed : vcl::clBlue,
                    "\tEingetragen: " + QString::number(iImportOK) + "   Fehlerhaft: " + QString::number(iImportFehler) +
                        "   Unlesbare Datumsangaben: " + QString::number(iImportDatumFehler));
        vcl::MsgBox(bericht, "Information",
                    iImportFehler || iImportDatumFehler ? vcl::mbOK | vcl::mbIconWarning : vcl::mbOK);
    } catch (const std::exception& e) {
        // The page is put back before the box opens, so it is usable again even while the message
        // waits.
        bedienung(true);
        balkenAus();
        oKeineTexte = keineTexteVorher;
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "TForm1::frm1_btn4_ImportierenClick()");
    }
}

}  // namespace pelsamo
