/*
 * Brings evaluation results to the user as grid rows, an xlsx workbook, the list dialog, or the
 * text and CSV files opened for viewing. A fresh scan goes straight into a grid, while the outputs
 * for the last result first ask for Auswertung.txt in the temp folder and so depend on an earlier
 * run. Date presets fill the fields of a dialog, or store the window in the ini file and then run
 * the evaluation dialog. After that dialog closes, the tag of a menu item on Form1 chooses the
 * follow-up output. The menu entry points catch standard exceptions and show their text in a
 * message box.
 */
#include "orders/reports/auswertung_ausgabe.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

#include "common/ausgabe.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/app/forms.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/auswertungsdialog.h"
#include "orders/reports/verkehrsdialog.h"
#include "orders/reports/xlsx_ausgabe.h"
#include "orders/search/suchdialog.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The toolbar is looked up by name and skipped when absent, whereas the status bar is taken for
// granted, so Form1 must be complete before this runs.
void Neuzeichnen() {
    if (auto* leiste = Form1->findComponent<QWidget>("frm1_tlbSymbole")) leiste->update();
    Form1->frm1_stbStatus->update();
}

// Tag is set before ShowModal because that call returns only after the dialog has closed. The
// repaint then clears up behind it.
void VerkehrsstatistikZeigen() {
    if (!Form18) return;
    Form18->Tag = 1;
    Form18->ShowModal();
    Neuzeichnen();
}

// On false the user has already been told why, so a caller just returns.
bool DateiVorhanden(const QString& pfad) {
    if (QFileInfo::exists(pfad)) return true;
    vcl::MsgBox(QStringLiteral("Funktion nicht möglich, da keine Auswertedatei vorhanden.\r\r=> ") + pfad +
                    QStringLiteral("\r\rFühren Sie erst im Menü Auswertung eine neue Auswertung durch."),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    return false;
}

// A hidden grid that holds the last result for the outputs that need one.
vcl::TStringGrid* ErgebnisGitter() {
    // The object name set below is what the next call finds, so the grid is built once and then
    // reused. Renaming it in one place would create a further grid on each call.
    auto* g = Form1->findChild<vcl::TStringGrid*>("frm1_grdAuswertungLetzte");
    if (!g) {
        g = new vcl::TStringGrid(Form1, feld::Anzahl, 2);  // a column per field, as the dialog's grid
        g->setObjectName("frm1_grdAuswertungLetzte");
        g->setFixedCols(0);
        g->setFixedRows(1);
        g->hide();
    }
    return g;
}

}  // namespace

// At most ten entries are listed, but the count in brackets is the full one: 13 skipped orders
// give ten lines, "..." and the number 13. An empty list would still bring up the box with a 0.
void AuswertungsFehlerZeigen(const QStringList& uebersprungen) {
    QStringList zeigen = uebersprungen.mid(0, 10);
    if (uebersprungen.size() > 10) zeigen << QStringLiteral("...");
    vcl::MsgBox(QStringLiteral("Folgende Aufträge konnten nicht gelesen werden und sind nicht ausgewertet (") +
                    QString::number(uebersprungen.size()) + QStringLiteral("):\r\r") + zeigen.join(u'\r'),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
}

AuswertungsErgebnis AuswertungInsGitter(vcl::TStringGrid* gitter, const AuswertungsVorgaben& v, int zeilen,
                                        const std::function<QString(int)>& record,
                                        const std::function<bool(int)>& sichtbar,
                                        const std::function<void(int)>& schritt, int schrittweite,
                                        const std::function<bool()>& abbrechen) {
    // Dropping to the title row before the scan removes the earlier result at once. A scan that is
    // stopped therefore leaves an empty grid, not a mixture of old and new rows.
    gitter->setRowCount(1);
    AuswertungsErgebnis e = AuswertungLaufen(v, zeilen, record, sichtbar, schritt, schrittweite, abbrechen);
    if (e.abgebrochen) return e;
    // Row 0 holds the title, so record i belongs in row i + 1 and three lines need four rows.
    gitter->setRowCount(e.ZeilenAnzahl() + 1);
    // The records are already in the grid's compact form, so they go in as bytes without a detour
    // through QString.
    for (int i = 0; i < e.ZeilenAnzahl(); ++i) gitter->model()->setCellBytes(0, i + 1, e.records[size_t(i)]);
    return e;
}

// When the file cannot be read, this returns false before the grid is touched, and its old content
// stays.
bool AuswertungsGitterLaden(const QString& datei, vcl::TStringGrid* grid) {
    QStringList zeilen;
    if (!AuswertungsZeilenLesen(datei, zeilen)) return false;
    // Sized for the case that every line counts; the exact number is known only after the loop.
    grid->setRowCount(int(zeilen.size()) + 1);
    grid->setCell(0, 0, Form1->zTAuftrag);
    int r = 0;
    for (const QString& z : zeilen) {
        // The index before the first '|' is cut off while the '|' itself stays, since a record
        // starts with it: "3 |1|a|" becomes "|1|a|". Lines without a '|', such as empty ones, take
        // up no row.
        const qsizetype p = z.indexOf(u'|');
        if (p < 0) continue;
        grid->setCell(0, ++r, z.mid(p));
    }
    // Removes the rows reserved for skipped lines: five lines with one empty reserve six rows and
    // end with five.
    grid->setRowCount(r + 1);
    return true;
}

namespace {

// Fields 1 .. feld::Anzahl of a record, as FeldRoh reads each (an unclosed last field
// is empty), found in one pass.
void TabellenZellen(const QString& rec, QStringList& zellen) {
    // The '|' that closes one field opens the next, so each search starts where the last one
    // ended. Once no closing '|' is found, von stays -1 and the remaining cells are empty: "|a|b"
    // gives "a" and then blanks. Exactly feld::Anzahl cells are appended, which keeps the columns
    // aligned for short records; the list is not cleared first.
    qsizetype von = rec.indexOf(u'|');
    for (int f = 1; f <= feld::Anzahl; ++f) {
        const qsizetype bis = von < 0 ? -1 : rec.indexOf(u'|', von + 1);
        zellen << (bis < 0 ? QString() : rec.sliced(von + 1, bis - von - 1));
        von = bis;
    }
}

}  // namespace

// Each order is asked for twice through record, once for counting and once for writing, so the
// callback must give the same rows both times. Progress and cancelling are passed on to the writer
// and play no part in the counting pass.
bool AuswertungsTabelleSchreiben(const QString& pfad, const QString& titelRecord, int anzahl,
                                 const std::function<QString(int)>& record, const QStringList& statusListe,
                                 QString* fehler, const std::function<void(int, int)>& fortschritt,
                                 const std::function<bool()>& abbrechen) {
    // one look at the status and the sum line first: the rows themselves are read
    // while the workbook is written, one at a time
    QList<int> anzahlStatus(kStatusAnzahl + 1, 0);
    int zeilen = anzahl;
    QStringList summe;
    for (int i = 0; i < anzahl; ++i) {
        const QString rec = record(i);
        // the sum line closes the result and goes below the table
        if (i + 1 == anzahl && common::FeldRoh(rec, feld::Auftragnummer) == QStringLiteral("Summen:")) {
            TabellenZellen(rec, summe);
            // With five rows and the sums at index 4, zeilen becomes 4: the sum line is neither
            // written as an order nor counted under a status.
            zeilen = i;
            break;
        }
        // An unknown status gives -1 and the entry at index 0 is no real status, so both are
        // counted in slot 0, which becomes "[unbekannt]" below.
        const int s = statusListe.indexOf(common::FeldRoh(rec, feld::Status).trimmed());
        anzahlStatus[s >= 1 && s <= kStatusAnzahl ? s : 0] += 1;
    }
    XlsxBlatt tabelle;
    tabelle.name = QStringLiteral("Auswertung");
    for (int f = 1; f <= feld::Anzahl; ++f) tabelle.kopf << common::FeldRoh(titelRecord, f).trimmed();
    // Fields count from 1 and sheet columns from 0, hence the minus one.
    tabelle.zahlSpalten = {feld::Zeitaufwand - 1, feld::Ausfallzeiten - 1};
    tabelle.summe = summe;
    tabelle.quellZeilen = zeilen;
    // The lambda holds record by reference, which works because XlsxSchreiben is called before
    // this function returns. It must not be kept for later use.
    tabelle.quelle = [&record](int i, QStringList& zellen) { TabellenZellen(record(i), zellen); };
    XlsxBlatt status;
    status.name = QStringLiteral("Status");
    status.kopf = {QStringLiteral("Status"), QStringLiteral("Anzahl")};
    status.zahlSpalten = {1};
    status.breiten = {20, 10};
    // value() yields an empty text when the list is shorter than the number of statuses, so a
    // short list cannot cause an out-of-range access here.
    for (int s = 1; s <= kStatusAnzahl; ++s)
        status.zeilen << QStringList{statusListe.value(s), QString::number(anzahlStatus[s])};
    if (anzahlStatus[0] > 0) status.zeilen << QStringList{QStringLiteral("[unbekannt]"), QString::number(anzahlStatus[0])};
    status.diagramm.typ = 2;
    status.diagramm.titel = QStringLiteral("Aufträge nach Status");
    status.diagramm.kategorieTitel = QStringLiteral("Status");
    status.diagramm.wertTitel = QStringLiteral("Anzahl");
    status.diagramm.kategorieSpalte = 0;
    status.diagramm.wertSpalte = 1;
    status.diagramm.ersteZeile = 1;
    // Taken after the optional unknown row is added, so the chart covers it too: eight statuses
    // give 8 as the last row, or 9 with unknown ones.
    status.diagramm.letzteZeile = int(status.zeilen.size());
    status.diagramm.zeile = 1;
    status.diagramm.spalte = 3;
    return XlsxSchreiben(pfad, {tabelle, status}, fehler, fortschritt, abbrechen);
}

// Expects the title record in row 0 and the records below it, all in column 0. The result is the
// path of the workbook, or an empty string when permission is refused, writing fails or the user
// gives up. A cancel that arrives after writing still returns the path but opens nothing.
QString AuswertungAlsTabelle(vcl::TStringGrid* grid, const std::function<void(int, int)>& fortschritt,
                             const std::function<bool()>& abbrechen) {
    if (!common::Sicherheit(1, 36)) return QString();
    const QString pfad = Form1->zTempPfad + QStringLiteral("Auswertung.xlsx");
    QString fehler;
    if (!AuswertungsTabelleSchreiben(
            pfad, grid->Cells(0, 0), grid->RowCount() - 1, [grid](int i) { return grid->Cells(0, i + 1); },
            Form1->lzStatus, &fehler, fortschritt, abbrechen)) {
        // given up on request: the earlier table stays, nothing to tell
        if (!fehler.isEmpty()) vcl::MsgBox(fehler, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
        return QString();
    }
    // nobody is there to look at it
    if (abbrechen && abbrechen()) return pfad;
    common::AusgabeZeigen(pfad);
    return pfad;
}

// The result is a list of the search and list dialog (list type 75).
void ZeigeAuswertungInListe() {
    ListenDialogOeffnen(75, QString(), Form1->zTempPfad + QStringLiteral("Auswertung.txt"));
}

void AuswertungNormal() {
    try {
        if (!common::Sicherheit(1, 65) || !Form12) return;
        Form12->Tag = 1;
        Form12->ShowModal();
        Neuzeichnen();
        auto* normal = Form1->findComponent<vcl::TMenuItem>("frm1_MenuAuswertungNormal");
        // A missing menu item counts as 0. 2 opens the list, 6 the statistics, and other values
        // end here without a further output.
        const int auftrag = normal ? normal->takeTag() : 0;
        if (auftrag == 2) {
            ZeigeAuswertungInListe();
        } else if (auftrag == 6 && Form18) {
            // The caption has to be copied before the statistics dialog is shown, as showing it
            // blocks until it is closed.
            Form18->frm18_lblInfo->setCaption(Form12->frm12_lblAuswertung->Caption());
            VerkehrsstatistikZeigen();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuAuswertungNormalClick()"),
                    vcl::mbOK);
    }
}

// Turns a preset code into a date window and delivers it by ziel: 2 fills the fields of Form2, 12
// those of Form12, and others go through the ini file and start the evaluation. On a Wednesday,
// code 10 gives Monday to Sunday of the week before.
void AuswertungVorgabe(int code, int ziel) {
    try {
        QDate von, bis;
        DatumsVorgabe(code, vcl::Now().date(), von, bis);
        const QString v = von.toString("dd.MM.yyyy"), b = bis.toString("dd.MM.yyyy");
        if (ziel == 2) {
            auto* archiv = Form2 ? Form2->findChild<vcl::TEdit*>("frm2_edDatum1") : nullptr;
            auto* archiv2 = Form2 ? Form2->findChild<vcl::TEdit*>("frm2_edDatum2") : nullptr;
            // Both fields must be found, so that a new start date is never paired with an old end
            // date.
            if (archiv && archiv2) {
                archiv->setText(v);
                archiv2->setText(b);
            }
        } else if (ziel == 12 && Form12) {
            Form12->frm12_edDatum1->setText(v);
            Form12->frm12_edDatum2->setText(b);
            Form12->frm12_cbUhr1->setItemIndex(0);
            Form12->frm12_cbUhr2->setItemIndex(Form12->frm12_cbUhr2->ItemCount() - 1);
            // Called after both time boxes are set, first entry and last entry, so the handler
            // works with the final pair.
            Form12->frm12_cbUhr1Change(Form12->frm12_cbUhr1);
        } else {
            {
                // written before the dialog reads the section
                vcl::TIniFile ini(Form1->zIniDatei);
                // The ini object lives in its own block and is destroyed before AuswertungNormal
                // opens the dialog.
                ini.WriteString("Auswertung", "DatumVon", v);
                ini.WriteString("Auswertung", "DatumBis", b);
                ini.WriteString("Auswertung", "UhrVon", "00:00");
                ini.WriteString("Auswertung", "UhrBis", "23:59");
            }
            AuswertungNormal();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuAuswertungGesternClick()"),
                    vcl::mbOK);
    }
}

void LetzteAuswertung(int code) {
    try {
        const QString temp = Form1->zTempPfad;
        const QString txt = temp + QStringLiteral("Auswertung.txt");
        const QString titel = temp + QStringLiteral("Auswertung_mit_Titel.txt");
        // Applies to every code, so even the statistics need an earlier evaluation.
        if (!DateiVorhanden(txt)) return;
        switch (code) {
        case 0:
        case 1: {
            vcl::TStringGrid* g = ErgebnisGitter();
            if (!AuswertungsGitterLaden(txt, g)) return;
            // No callbacks are passed here, so this export shows no progress and cannot be
            // cancelled.
            if (code == 0) AuswertungAlsTabelle(g);
            else Exportieren(1, 30, 0, QStringLiteral("Aktuelle Auswertung"), QString(), g);
            // the output has it; a large result need not stay beside the next one
            g->setRowCount(1);
            break;
        }
        case 2:
            if (!common::Sicherheit(1, 10)) return;
            ZeigeAuswertungInListe();
            Neuzeichnen();
            break;
        case 3:
            vcl::MsgBox(QStringLiteral("Folgende Auswertedateien sind vorhanden:\r\r=> ") + txt + QStringLiteral("\r=> ") +
                            titel,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            OeffnenOderMelden(temp);
            break;
        case 4:
            common::AusgabeZeigen(txt);
            break;
        case 5: {
            QStringList zeilen;
            // The CSV is rebuilt from the text file on each call and does not rely on one left by
            // the run, which writes it only when an order was selected.
            vcl::ReadLines(txt, zeilen);
            QString fehler;
            const QString csv = temp + QStringLiteral("Auswertung.csv");
            // The throw leads to the handler below, which shows the reason; the viewer is then not
            // opened.
            if (!vcl::WriteLinesAtomic(csv, CsvZeilen(zeilen), &fehler)) throw std::runtime_error(fehler.toStdString());
            common::AusgabeZeigen(csv);
            break;
        }
        case 6:
            VerkehrsstatistikZeigen();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuAuswertungLExportClick()"),
                    vcl::mbOK);
    }
}

}  // namespace kortavel
