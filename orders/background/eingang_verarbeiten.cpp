// The merge of the pool into the order list, without reloading it: a newer
// version replaces the order's row, a new order is appended, and an order that
// left the employee shown leaves the list. Merged orders are marked unread.
// The status view and its counters follow the rows that changed: a full pass
// over a big list would cost the window more than the merge itself.

#include <QCursor>
#include <QHash>
#include <QSet>
#include <exception>
#include <set>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_meldung.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Whether the mouse pointer stands over the rows of `liste`: a click on its way
// there picks the row under it, so the rows must not move under it.
bool ZeigerUeber(vcl::TStringGrid* liste) {
    QWidget* zeilen = liste->viewport();
    return liste->isVisible() && zeilen->rect().contains(zeilen->mapFromGlobal(QCursor::pos()));
}

// Read with the list's view reader like the rest of the list code; unlike DateiPipe it
// gives a record without separator whole as field 0.
QString EingangsFeld(const QString& record, int n) { return PipeFeld(record, n).trimmed().toString(); }

// The counters of the list and its status panel, as the status view shows them.
void EingangZaehlerZeigen(TForm1& f, int gezeigt) {
    const int gesamt = qMax(0, f.frm1_grd1_Liste->RowCount() - 1);
    f.frm1_lblTab1->setVisible(gezeigt > 0);
    f.frm1_lbl1_Zaehler->setCaption(QString::number(gezeigt));
    f.frm1_lblAufGes->setCaption("Gesamt: " + QString::number(gesamt));
    f.frm1_lblAufGes->Tag = gesamt;
    f.frm1_lblAufShow->setCaption("Show: " + QString::number(gezeigt));
    f.frm1_lblAufShow->Tag = gezeigt;
    f.frm1_stbStatus->Panels(1).setText("Aufträge: " + QString::number(gesamt));
    f.frm1_stbStatus->Panels(2).setText("Aktuell: " + QString::number(gezeigt));
    for (int code = 1; code <= 8; ++code) {
        vcl::TLabel* l = f.frm1_lblStatus[size_t(code)];
        l->setCaption(" " + l->Hint() + ": " + QString::number(f.iStatusAnzahl[size_t(code)]));
    }
}

}  // namespace

// The editor shows the saved data and lock of `record`, as loading it would;
// its list row stays unread.
void EingangSeite::EditorNachfuehren(const QString& record) {
    f.frm1_grd2_Auftrag->setCell(1, 0, record);
    f.frm1_btn2_Aktuell->Tag = 1;
    f.frm1_btn2_AktuellClick(f.frm1_btn2_Aktuell);
    const QString nr = EingangsFeld(record, feld::Auftragnummer);
    QString puffer;
    for (int r = 1; r < f.frm1_grd1_Liste->RowCount(); ++r)
        if (ListenNummer(f.frm1_grd1_Liste, r, puffer).trimmed() == nr) {
            f.frm1_grd1_Liste->setCell(0, r, record);
            break;
        }
}

void EingangSeite::frm1_btn8_VerarbeitenClick(int Argument) {
    (void)Argument;
    // unsaved input in the editor: the pool waits for the next run, nothing is lost
    if (f.frm1_lblEintragen->Visible()) return;
    try {
        vcl::TStringGrid* pool = f.frm1_grd8_Liste;
        vcl::TStringGrid* liste = f.frm1_grd1_Liste;
        const QString mitarbeiter = f.frm1_cbMitarbeiter->Text();
        f.frm1_btn8_Verarbeiten->setEnabled(false);
        frm1_lbl8_Verarbeitet->setCaption("Verarbeitet: 0");
        frm1_lbl8_Verarbeitet->show();
        int j = 0;
        bool geaendert = false;

        // the rows of the pool's numbers in the list, found in one pass that copies no number
        QHash<QString, int> zeileVon;
        QSet<size_t> kennung;
        for (int k = 1; k < pool->RowCount(); ++k) {
            const QString& zelle = pool->model()->cell(0, k);
            if (!IstPoolAuftrag(zelle)) continue;
            const QString nr = EingangsFeld(zelle, feld::Auftragnummer);
            zeileVon.insert(nr, -1);
            kennung.insert(qHash(QStringView(nr), 0));
        }
        QString puffer;
        for (int r = 1; r < liste->RowCount() && !kennung.isEmpty(); ++r) {
            const QStringView nr = ListenNummer(liste, r, puffer).trimmed();
            if (!kennung.contains(qHash(nr, 0))) continue;
            auto it = zeileVon.find(nr.toString());
            if (it != zeileVon.end() && *it < 0) *it = r;
        }
        auto finden = [&](const QString& nr) { return zeileVon.value(nr, -1); };
        // the status view follows the rows that change, not the whole list
        int gezeigt = f.frm1_lblAufShow->Tag;
        auto sicht = [&](const QString& record) {
            return ZeileBewerten(record, f.lzStatus, f.oStatusZeigen, f.zFilterText, f.iFilterBer);
        };
        // a row counts as shown by its height: "Auftragseingänge immer anzeigen" may show a row its status hides
        auto zaehlen = [&](const QString& record, bool sichtbar, int richtung) {
            const ZeilenSicht z = sicht(record);
            if (z.code > 0) f.iStatusAnzahl[size_t(z.code)] += richtung;
            if (z.code > 0 && sichtbar) gezeigt += richtung;
        };
        auto sichtbarIst = [&](int zeile) { return liste->RowHeights(zeile) > 0; };
        std::set<int, std::greater<int>> entfernen;
        // the order shown in the editor: a newer version is shown at once
        const QString gezeigtNr = EingangsFeld(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
        QString gezeigtNeu;

        for (int k = 1; k < pool->RowCount(); ++k) {
            QString rec = pool->Cells(0, k);
            if (!IstPoolAuftrag(rec)) continue;
            const QString nr = EingangsFeld(rec, feld::Auftragnummer);
            rec = common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, rec, QStringLiteral("1"));
            QString aktion = QStringLiteral("verschoben");
            if (f.oLogbuch) Protokoll("Bearbeite Eingang: " + rec, kLila, 4);

            const int zeile = finden(nr);
            ++j;
            frm1_lbl8_Verarbeitet->setCaption("Verarbeitet: " + QString::number(j));

            // the order left this employee when it names them neither as acceptor nor as assigned
            if (!mitarbeiter.isEmpty() && mitarbeiter != kAlleMitarbeiter &&
                !NameInListe(EingangsFeld(rec, feld::Annahme), mitarbeiter) &&
                !NameInListe(EingangsFeld(rec, feld::Zugeordnet), mitarbeiter)) {
                // its row goes, its number is never rewritten
                aktion = QStringLiteral("gelöscht");
                f.zUngelesen.replace("|" + nr + "|", QStringLiteral("|"));
                if (zeile > 0) {
                    zaehlen(liste->model()->cell(0, zeile), sichtbarIst(zeile), -1);
                    liste->setRowHeight(zeile, 0);
                    entfernen.insert(zeile);
                    zeileVon.remove(nr);
                }
            } else {
                int ziel = zeile;
                const bool neueZeile = ziel < 0;
                if (ziel > 0) zaehlen(liste->model()->cell(0, ziel), sichtbarIst(ziel), -1);
                if (ziel < 0) {
                    // an empty list holds one empty row (or the no-orders line): the first order takes it
                    const QString erste = liste->Cells(0, 1);
                    if (liste->RowCount() == 2 &&
                        (erste.isEmpty() || EingangsFeld(erste, feld::Auftragnummer).startsWith(u'<'))) {
                        ziel = 1;
                        zaehlen(erste, sichtbarIst(1), -1);
                        zeileVon.remove(EingangsFeld(erste, feld::Auftragnummer));
                    } else {
                        ziel = liste->RowCount();
                        liste->setRowCount(ziel + 1);
                    }
                    zeileVon.insert(nr, ziel);
                }
                if (!f.zUngelesen.contains("|" + nr + "|")) f.zUngelesen += nr + "|";
                liste->setCell(0, ziel, rec);
                if (!gezeigtNr.isEmpty() && nr == gezeigtNr) gezeigtNeu = rec;
                // "Auftragseingänge immer anzeigen": the row keeps its height (a new row is shown)
                // until the next status refresh
                if (!f.oListeNeue) liste->setRowHeight(ziel, sicht(rec).sichtbar ? liste->DefaultRowHeight() : 0);
                else if (neueZeile) liste->setRowHeight(ziel, liste->DefaultRowHeight());
                zaehlen(rec, sichtbarIst(ziel), +1);
                if (f.oInfEinzel) EingangsmeldungStarten(f, rec);
            }
            if (f.oLogbuch) Protokoll("Verarbeitet Eingang: " + aktion + "  =>  " + rec, kLila, 4);
            geaendert = true;
            pool->setCell(0, k, "|[" + aktion + "]|");
        }

        // rows that leave go last, from the bottom, so the numbers found above stay right
        if (!entfernen.empty()) {
            int aktuell = liste->Row();
            for (int r : entfernen) {
                liste->DeleteRow(r);
                if (f.frm1_btn2_Aktuell && f.frm1_btn2_Aktuell->Tag > r) --f.frm1_btn2_Aktuell->Tag;
                if (aktuell > r) --aktuell;
            }
            if (liste->RowCount() < 2) {
                liste->setRowCount(2);
                liste->setCell(0, 1, QString());
            }
            if (aktuell >= 1 && aktuell < liste->RowCount()) liste->setCurrent(liste->Col(), aktuell);
        }

        if (!gezeigtNeu.isEmpty() && !Bearbeitet()) EditorNachfuehren(gezeigtNeu);
        if (f.oInfSumme && j > 0) EingangsmeldungStarten(f, QStringLiteral("Anzahl: ") + QString::number(j));

        frm1_lbl8_Verarbeitet->hide();
        frm1_lbl8_Zaehler->setCaption("0");
        frm1_lbl8_Zaehler->Tag = 0;
        f.frm1_lblTab8->hide();
        frm1_lbl8_Anzahl->setCaption("Auftragsliste (0):");
        f.frm1_stbStatus->Panels(4).setText("0");
        f.frm1_stbStatus->Panels(6).setText("Pool Eingang: " + common::ZeitStempel(12));
        f.frm1_stbStatus->Repaint();
        f.frm1_tabReiter->Repaint();

        if (geaendert) {
            pool->setRowCount(1);
            pool->Repaint();
            f.frm1_lbl1_InfoAkt->setCaption("Letzte Aktualisierung: " + common::ZeitStempel(12).trimmed());
            EingangZaehlerZeigen(f, gezeigt);
            // the new rows are shown at the end, unless the user is about to click a row
            if (f.oListeNTop && !ZeigerUeber(liste)) common::GridFunktionen(31, 0, QString(), liste);
            liste->show();
            liste->Repaint();
            // the appointments follow the list as after a reload
            if (f.oPruefen) f.frm1_btn5_AktuellClick(f.frm1_btn5_Aktuell);
        }
        f.frm1_btn8_Verarbeiten->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btn8_VerarbeitenClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
