// The evaluation run: reads the dialog, scans the loaded orders, writes the
// result files and carries out the chosen output.

#include <QApplication>
#include <QFile>

#include <exception>
#include <stdexcept>

#include "common/ausgabe.h"
#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/fremde_zeichen.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/auswertungsdialog.h"
#include "platform/datetime.h"
#include "platform/signalende.h"
#include "platform/tempreste.h"

namespace kortavel {

namespace {

// The order list always keeps one data row; an empty list holds an empty record
// or a placeholder whose order number is no number.
bool ListeLeer(vcl::TStringGrid* liste) {
    // Row 0 is the header, so three rows or more mean at least two data rows, and the content need
    // not be looked at.
    if (liste->RowCount() > 2) return false;
    if (liste->RowCount() < 2) return true;
    bool zahl = false;
    // With exactly one data row, the record in column 0 decides: only an order number that
    // converts to a number counts as an order.
    common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, liste->Cells(0, 1), "!!").toDouble(&zahl);
    return !zahl;
}

}  // namespace

// The checks come first and end the run with a box or silently; only then are the settings taken
// over, the list scanned into the grid, the files written and the chosen output carried out. That
// order matters, because Ausgeben works on the filled grid and the finished files.
void TForm12::frm12_btnStartenClick(QObject*) {
    try {
        const int art = frm12_cbErgebnis->ItemIndex();
        // The output kind is the index of the right it needs: kind 1 asks for right 37, kind 6 for
        // right 16. The range test stands before the lookup in the same condition, so an ItemIndex
        // of -1 (nothing selected) never reaches the array.
        static const int rechte[] = {65, 37, 10, 65, 65, 65, 16};
        if (art < 0 || art > 6 || !common::Sicherheit(1, rechte[art])) return;
        vcl::TStringGrid* liste = Form1->frm1_grd1_Liste;
        if (ListeLeer(liste)) {
            vcl::MsgBox(QStringLiteral("Es liegen zur Zeit keine Aufträge vor.\r\r"
                                       "Eine Auswertung ist daher nicht möglich (siehe Reiter 'Liste')."),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // Fields marked red stop the run before EinstellungenAusDialog, so their content does not
        // get into the settings members.
        if (Rot(frm12_cbUhr1) || Rot(frm12_cbUhr2) || Rot(frm12_edNummer2) || Rot(frm12_edNummer1)) {
            vcl::MsgBox(QStringLiteral("Bitte korrigieren Sie erst die Angaben in den rot markierten Feldern!"),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // From here on the filters come from the members filled by this call, no longer from the
        // controls.
        EinstellungenAusDialog();
        AuswertungsVorgaben v;
        if (!vcl::TryStrToDate(zDatumVon, v.datumVon) || !vcl::TryStrToDate(zDatumBis, v.datumBis)) {
            vcl::MsgBox(QStringLiteral("Das Datum von-bis kann nicht gelesen werden:\r\r=> ") + zDatumVon +
                            QStringLiteral(" - ") + zDatumBis,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // The from time starts its minute and the to time ends it: "08:00" becomes 08:00:00,
        // "23:59" becomes 23:59:59.
        v.uhrVon = QTime::fromString(zUhrVon + ":00", "HH:mm:ss");
        v.uhrBis = QTime::fromString(zUhrBis + ":59", "HH:mm:ss");
        // A text that is no time, such as an empty one, gives an invalid QTime; the limit then
        // falls back to the start or the end of the day.
        if (!v.uhrVon.isValid()) v.uhrVon = QTime(0, 0, 0);
        if (!v.uhrBis.isValid()) v.uhrBis = QTime(23, 59, 59);
        v.nummerVon = dNummerVon;
        v.nummerBis = dNummerBis;
        v.status = iStatus;
        v.betrifft = zBetrifft;
        v.auftrText = zAuftrText;
        v.meldungsart = zMeldungsart;
        v.kategorie = zKategorie;
        v.standort = zStandort;
        v.alleAuftr = oAlleAuftr;
        v.zeitKonvert = oZeitKonvert;
        v.zeitKonvID = iZeitKonvID;
        v.zeitSummen = oZeitSummen;
        v.statusListe = Form1->lzStatus;

        if (Form1->oDebug)
            vcl::MsgBox(QStringLiteral("Datum von - bis: ") + zDatumVon + " - " + zDatumBis +
                            QStringLiteral("\r\rUhrzeit von - bis: ") + v.uhrVon.toString("HH:mm:ss") + " - " +
                            v.uhrBis.toString("HH:mm:ss"),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);

        frm12_lblAuswertung->setCaption(
            QStringLiteral(" Auswertezeitraum: ") +
            vcl::FormatDateTime("dd.mm.yyyy, hh:nn:ss", QDateTime(v.datumVon, v.uhrVon)) + QStringLiteral(" - ") +
            vcl::FormatDateTime("dd.mm.yyyy, hh:nn:ss", QDateTime(v.datumBis, v.uhrBis)));

        common::db::Sanduhr sanduhr;
        // what a writer killed midway left beside the file it was to replace
        vcl::RemoveLeftoverTemps(Form1->zTempPfad);
        // a logout stops the run between two whole steps; the earlier result stays
        const auto stopp = [] { return vcl::SignalEnde(); };
        // R includes the header row, and the bar uses the same number as its maximum.
        const int R = liste->RowCount();
        frm12_proBalken->setMax(R);
        frm12_proBalken->setPosition(0);
        frm12_proBalken->show();
        // the grid gives up the last result first: the new one is not built beside it
        frm12_grdListe->hide();
        // The scan reaches the order list only through these callbacks: the record in column 0,
        // whether the row is shown (height 0 means hidden), and the progress step, which also lets
        // the window repaint.
        AuswertungsErgebnis e = AuswertungInsGitter(
            frm12_grdListe, v, R, [liste](int r) { return liste->Cells(0, r); },
            [liste](int r) { return liste->RowHeights(r) != 0; },
            [this](int r) {
                frm12_proBalken->setPosition(r);
                vcl::ProcessMessages();
            },
            Form1->iProBalkenSchritt, stopp);
        frm12_proBalken->setPosition(0);
        frm12_proBalken->hide();
        // A stopped scan leaves before any result file is written, and the grid stays hidden.
        if (e.abgebrochen) return;
        if (frm12_grdListe->Cells(0, 0).isEmpty()) frm12_grdListe->setCell(0, 0, Form1->zTAuftrag);
        // The grid is shown in debug mode only; the outputs read its cells whether it is visible
        // or not.
        frm12_grdListe->setVisible(Form1->oDebug);

        QString fehler;
        common::FremdeZeichen fremd;
        frm12_proBalken->show();
        // The files are written for every output kind, even for those that use the grid alone.
        // Kinds 3 to 5 later just point to them or open them.
        const bool geschrieben = AuswertungsDateienSchreiben(
            Form1->zTempPfad, e, QString(), &fehler, &fremd, [this](qint64 fertig, qint64 gesamt) { Fortschritt(fertig, gesamt); },
            stopp);
        frm12_proBalken->hide();
        // This test must stay ahead of the throw: a write broken off by a logout is no error and
        // ends without a box.
        if (!geschrieben && stopp()) return;
        if (!geschrieben) throw std::runtime_error(fehler.toStdString());
        if (!e.uebersprungen.isEmpty()) AuswertungsFehlerZeigen(e.uebersprungen);
        // The count is copied out because the result is emptied next, while the test for "no order
        // found" still needs it.
        const int auftraege = e.auftraege;
        // the grid holds the result for the outputs: the text of a large one need not stay beside it
        e = AuswertungsErgebnis();

        if (auftraege == 0) {
            // Qt stacks override cursors. Restoring before the box and setting again after it
            // keeps the depth unchanged, and the box shows a normal pointer.
            QApplication::restoreOverrideCursor();
            vcl::MsgBox(QStringLiteral("Es konnte kein Auftrag nach den Vorgaben ermittelt werden."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        // the text files are what the user asked for: they hold '?' for these
        if (!fremd.leer() && art >= 3 && art <= 5) {
            QApplication::restoreOverrideCursor();
            vcl::MsgBox(common::FremdeZeichenText(fremd) +
                            QStringLiteral("\r\rIn Auswertung.txt, Auswertung_mit_Titel.txt und Auswertung.csv stehen sie "
                                           "als '?'; das HTML Dokument und die Excel Tabelle der Auswertung enthalten sie."),
                        QStringLiteral("Auswertung"), vcl::mbOK | vcl::mbIconWarning);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (!fremd.leer()) {
            // written by themselves beside the output asked for
            FremdeZeichenMelden(*Form1, false,
                                Form1->zTempPfad + QStringLiteral("Auswertung.txt, Auswertung_mit_Titel.txt und Auswertung.csv"),
                                fremd);
        }
        // A logout may have come in while one of the boxes was open, so it is asked once more
        // before the output starts.
        if (stopp()) return;
        Ausgeben(art);
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        // An exception can come from the middle of the scan or the writing, when the bar is still
        // on display.
        frm12_proBalken->hide();
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm12::frm12_btnStartenClick()"), vcl::mbOK);
    }
}

void TForm12::Fortschritt(qint64 fertig, qint64 gesamt) {
    // 0 of 0: at work, how long not known (the bar runs to and fro)
    frm12_proBalken->setMax(gesamt > 0 ? 1000 : 0);
    // Progress is scaled to thousandths so that 64-bit totals fit the bar's int: 3000000000 of
    // 4000000000 gives 750. Multiplying before dividing matters, since the integer division alone
    // would give 0 until the end.
    frm12_proBalken->setPosition(gesamt > 0 ? int(fertig * 1000 / gesamt) : 0);
    vcl::ProcessMessages();
}

// Expects a kind whose range and right the caller has already checked, a filled grid and written
// files. Kinds 0 and 1 take their data from the grid, 3 to 5 use the files in the temp folder, 2
// and 6 close the dialog.
void TForm12::Ausgeben(int art) {
    const QString temp = Form1->zTempPfad;
    auto* normal = Form1->findComponent<vcl::TMenuItem>("frm1_MenuAuswertungNormal");
    switch (art) {
    case 0:
        frm12_proBalken->show();
        // The second callback lets a logout break off the building of the table.
        AuswertungAlsTabelle(
            frm12_grdListe, [this](int fertig, int gesamt) { Fortschritt(fertig, gesamt); }, [] { return vcl::SignalEnde(); });
        frm12_proBalken->hide();
        break;
    case 1:
        // Target 30 is the HTML page; the empty file name selects Export.txt in the temp folder.
        Exportieren(1, 30, 0, QStringLiteral("Aktuelle Auswertung"), QString(), frm12_grdListe);
        break;
    case 2:
    case 6:
        // The kind is left in the menu item's Tag before the dialog closes, because mrOk alone
        // does not tell 2 from 6.
        if (normal) normal->Tag = art;
        setModalResult(vcl::mrOk);
        break;
    case 3:
        vcl::MsgBox(QStringLiteral("Folgende Textdateien wurden erstellt:\r\r=> ") + temp +
                        QStringLiteral("Auswertung.txt\r=> ") + temp + QStringLiteral("Auswertung_mit_Titel.txt"),
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        // Opens the folder, not the two files named in the box.
        OeffnenOderMelden(temp);
        break;
    case 4:
        common::AusgabeZeigen(temp + QStringLiteral("Auswertung_mit_Titel.txt"));
        break;
    case 5:
        common::AusgabeZeigen(temp + QStringLiteral("Auswertung.csv"));
        break;
    default:
        break;
    }
}

}  // namespace kortavel
