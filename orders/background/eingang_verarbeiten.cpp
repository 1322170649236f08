// The merge of the pool into the order list, without reloading it: a newer
// version replaces the order's row, a new order is appended, and an order that
// left the employee shown leaves the list. Merged orders are marked unread.

#include <QHash>
#include <exception>
#include <set>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "orders/app/form1.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

QString Feld(const QString& record, int n) { return PipeFeld(record, n).trimmed().toString(); }

}  // namespace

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

        // the list's rows by order number, built once (the first row of a number counts)
        QHash<QString, int> zeileVon;
        bool indexGebaut = false;
        auto finden = [&](const QString& nr) {
            if (!indexGebaut) {
                indexGebaut = true;
                zeileVon.reserve(liste->RowCount());
                for (int r = liste->RowCount() - 1; r >= 1; --r)
                    zeileVon.insert(PipeFeld(liste->model()->cell(0, r), feld::Auftragnummer).trimmed().toString(), r);
            }
            return zeileVon.value(nr, -1);
        };
        std::set<int, std::greater<int>> entfernen;

        for (int k = 1; k < pool->RowCount(); ++k) {
            QString rec = pool->Cells(0, k);
            if (!IstPoolAuftrag(rec)) continue;
            const QString nr = Feld(rec, feld::Auftragnummer);
            const QString frueher = Feld(rec, feld::MitarbeiterNo);
            rec = common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, rec, QStringLiteral("1"));
            QString aktion = QStringLiteral("verschoben");
            if (f.oLogbuch) Protokoll("Bearbeite Eingang: " + rec, kLila, 4);

            const int zeile = finden(nr);
            ++j;
            frm1_lbl8_Verarbeitet->setCaption("Verarbeitet: " + QString::number(j));

            if (!mitarbeiter.isEmpty() && mitarbeiter != kAlleMitarbeiter && frueher.contains(mitarbeiter)) {
                // the order left this employee: its row goes, its number is never rewritten
                aktion = QStringLiteral("gelöscht");
                f.zUngelesen.replace("|" + nr + "|", QStringLiteral("|"));
                if (zeile > 0) {
                    liste->setRowHeight(zeile, 0);
                    entfernen.insert(zeile);
                    zeileVon.remove(nr);
                }
            } else {
                int ziel = zeile;
                if (ziel < 0) {
                    // an empty list holds one empty row (or the no-orders line): the first order takes it
                    const QString erste = liste->Cells(0, 1);
                    if (liste->RowCount() == 2 && (erste.isEmpty() || Feld(erste, feld::Auftragnummer).startsWith(u'<'))) {
                        ziel = 1;
                        zeileVon.remove(Feld(erste, feld::Auftragnummer));
                    } else {
                        ziel = liste->RowCount();
                        liste->setRowCount(ziel + 1);
                    }
                    zeileVon.insert(nr, ziel);
                }
                if (!f.zUngelesen.contains("|" + nr + "|")) f.zUngelesen += nr + "|";
                liste->setCell(0, ziel, rec);
                const int code = StatusCode(f.lzStatus, PipeFeld(rec, feld::Status).trimmed());
                if (!f.oListeNeue && code > 0)
                    liste->setRowHeight(ziel, f.oStatusZeigen[size_t(code)] ? liste->DefaultRowHeight() : 0);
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
            f.frm1_btnStatusAkt->Tag = 1;
            f.frm1_btnStatusAktClick(f.frm1_btnStatusAkt);
            if (f.oListeNTop) common::GridFunktionen(31, 0, QString(), liste);
            liste->show();
            liste->Repaint();
        }
        f.frm1_btn8_Verarbeiten->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btn8_VerarbeitenClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
