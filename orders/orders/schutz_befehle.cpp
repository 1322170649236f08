// Protecting and releasing orders by hand, the protection filters of the list,
// and the click on the lock panel beside the displayed order.

#include <QCursor>

#include <exception>
#include <stdexcept>
#include <vector>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/db_wiederholen.h"
#include "common/hilfe.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/schutz.h"
#include "platform/db.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Runs one protection statement; its matched rows, -1 on failure (logged).
qint64 SchutzAusfuehren(TForm1& f, const QString& sql) {
    // A missing connection counts as a failed statement, so a block then goes on to the attempts
    // order by order.
    if (!f.lzBank || !f.lzBank->Connected()) return -1;
    if (common::db::Protokollieren()) {
        common::db::Zeile(f.frm1_rtf1_Status, 100, common::db::kGruen, QStringLiteral("\tTabellen-Befehl:"));
        // Cut to 2000 characters, since a block statement grows with the number of its orders.
        common::db::Zeile(f.frm1_rtf1_Status, 0, common::db::kGruen, QStringLiteral("\t \t \t") + sql.left(2000));
    }
    const common::db::Ausfuehrung a = common::db::AusfuehrenWiederholt(f.lzBank, sql);
    if (!a.ok) {
        common::db::Zeile(f.frm1_rtf1_Status, 100, common::db::kRot, QStringLiteral("\tTabellenfunktion Fehler => auftraege"));
        common::db::Zeile(f.frm1_rtf1_Status, 0, common::db::kRot, QStringLiteral("\t") + a.fehler);
        return -1;
    }
    return a.zeilen;
}

// The menu items whose Tags carry the worker's mode and the filter's kind.
vcl::TMenuItem* Werker(TForm1& f) {
    // Looked up by name at each call; the exception of a missing item ends in the message box when
    // the worker's own try block is active.
    auto* m = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_SchutzSetAlleShow"));
    if (!m) throw std::runtime_error("frm1_MenuAuftrag_SchutzSetAlleShow fehlt");
    return m;
}
vcl::TMenuItem* FilterItem(TForm1& f) {
    auto* m = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_SchutzReiterG"));
    if (!m) throw std::runtime_error("frm1_MenuAuftrag_SchutzReiterG fehlt");
    return m;
}

// The index is kept beside the number so that a written order can be found again in the loaded
// list without a search.
struct SchutzZeile {
    int index;
    QString nummer;
};

// After a run whose every statement matched exactly its orders, the loaded rows
// take the written text instead of a reload of the whole list: the status view
// is decided again (its filter may read the field) and the displayed order
// follows through the change timer as after a reload.
void ListeNachfuehren(TForm1& f, const std::vector<int>& zeilen, const QString& text) {
    vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    for (const int r : zeilen)
        liste->setCell(0, r, common::DateiPipe(common::kPipeErsetzen, feld::Schutz, liste->model()->cell(0, r), text));
    f.frm1_btnStatusAkt->Tag = 1;
    f.frm1_btnStatusAktClick(f.frm1_btnStatusAkt);
    liste->show();
    liste->ZeichnenFortsetzen();

    // Only written rows are compared. If the displayed order is not among them, the selection
    // stays and the change timer is not touched; an empty caption matches no row.
    const QString gezeigt = f.frm1_lblAuftragNr->Caption();
    for (const int r : zeilen) {
        if (gezeigt.isEmpty() || PipeFeld(liste->model()->cell(0, r), feld::Auftragnummer) != gezeigt) continue;
        liste->setCurrent(0, r);
        // The select handler is called by hand and decides through darf whether the change timer
        // runs; if it leaves darf alone, the timer stays off.
        bool darf = false;
        f.frm1_grd1_ListeSelectCell(liste, 0, r, darf);
        f.frm1_tmrWechsel->setEnabled(darf);
        break;
    }
    liste->Repaint();
}

}  // namespace

void frm1_MenuAuftrag_SchutzSetAktClick(TForm1& f, QObject*) {
    // The mode travels in the Tag of the worker's menu item, so it must be set right before the
    // call, which takes it out again.
    Werker(f)->Tag = 5;
    frm1_MenuAuftrag_SchutzSetAlleShowClick(f, Werker(f));
}
void frm1_MenuAuftrag_SchutzDelAktClick(TForm1& f, QObject*) {
    Werker(f)->Tag = 6;
    frm1_MenuAuftrag_SchutzSetAlleShowClick(f, Werker(f));
}
void frm1_MenuAuftrag_SchutzDelAlleShowClick(TForm1& f, QObject*) {
    Werker(f)->Tag = 1;
    frm1_MenuAuftrag_SchutzSetAlleShowClick(f, Werker(f));
}
void frm1_MenuAuftrag_SchutzSetAlleClick(TForm1& f, QObject*) {
    Werker(f)->Tag = 2;
    frm1_MenuAuftrag_SchutzSetAlleShowClick(f, Werker(f));
}
void frm1_MenuAuftrag_SchutzDelAlleClick(TForm1& f, QObject*) {
    Werker(f)->Tag = 3;
    frm1_MenuAuftrag_SchutzSetAlleShowClick(f, Werker(f));
}

// Worker of all hand protection modes. It takes the mode, needs a displayed order, the user's
// right and a yes, then collects the rows of the range with their numbers and writes them in
// blocks or singly. At the end it either carries the new text into the loaded rows or reloads the
// list, depending on whether it knows exactly which rows were written.
void frm1_MenuAuftrag_SchutzSetAlleShowClick(TForm1& f, QObject*) {
    try {
        f.frm1_tabReiter->setActivePageIndex(0);
        vcl::TStringGrid* liste = f.frm1_grd1_Liste;
        const int zeilen = liste->RowCount();
        const int aktuell = liste->Row();
        // Taken before the checks that can end the click, so a run the user refuses does not leave
        // its mode behind for the next one.
        const int modus = Werker(f)->takeTag();
        const SchutzModus m = SchutzModusVon(modus);
        if (!m.gueltig) return;

        const QString gezeigt = common::FeldRoh(f.frm1_grdAuftrag->Cells(1, 0), feld::Auftragnummer).trimmed();
        if (gezeigt.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        const QString benutzer = common::FeldRoh(f.zBenutzerAktuell, 1).trimmed();
        const QString computer = f.frm1_lblPCName->Caption();
        // Built once for the whole run: all orders get the same text with the same time, which is
        // what lets ListeNachfuehren put one text into all written rows.
        const QString dauer = DauerSchutzText(common::ZeitStempel(12).trimmed(), benutzer, computer);

        if (!common::Sicherheit(1, m.recht)) return;
        const QString text = m.schuetzen ? dauer : QString();
        // Row 0 is not an order row. With current row 0 in mode 5 or 6 the loop below starts at 1
        // and ends at 0, so no order is collected and nothing is written.
        const int von = m.nurAktuell ? aktuell : 1;
        const int bis = m.nurAktuell ? aktuell : zeilen - 1;

        const QString hinweis = f.frm1_img1_Schloss ? f.frm1_img1_Schloss->Hint() : kSchlossHinweisFrei;
        if (vcl::MsgBox("Wollen Sie jetzt " + SchutzFrage(modus, gezeigt, hinweis), QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;

        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        f.frm1_proBalken->setMax(m.nurAktuell ? 1 : qMax(1, zeilen));
        f.frm1_proBalken->setPosition(0);
        f.frm1_stbStatus->Panels(0).setText(QStringLiteral("! Bitte warten..."));

        // the rows of the range, hidden ones only where the mode says so
        std::vector<SchutzZeile> arbeit;
        for (int r = qMax(1, von); r <= bis && r < zeilen; ++r) {
            // Height 0 marks a row hidden by a filter. Modes 0 and 1 pass over it; so do modes 5
            // and 6 if the current row itself is hidden.
            if (!m.alleZeilen && liste->RowHeights(r) == 0) continue;
            const QString nummer = common::FeldRoh(liste->model()->cell(0, r), feld::Auftragnummer).trimmed();
            if (!nummer.isEmpty()) arbeit.push_back({r, nummer});
        }

        // The bulk modes write a block of orders per statement and keep other
        // workstations' edit locks; a block that fails is written again one order
        // at a time, so the order that fails is named and the user decides.
        const bool block = !m.nurAktuell;
        // The lower bound of 1 matters: a block size of 0 would keep the write loop below from
        // advancing.
        const int groesse = block ? qMax(1, iSchutzBlock) : 1;
        const int schritt = qMax(1, f.iProBalkenSchritt);
        int erfolg = 0;
        // rows known to hold the new text; any row left unmatched or failed makes
        // the list reload, as does a list sorted by the protection
        std::vector<int> geschrieben;
        // New protection texts would change the order of a list sorted by that field, so rows
        // updated in place would stand wrongly. An iListeSpalte of -1 counts as column 1.
        bool genau = SortSpalte(f.zSpaltenNamen, f.iListeSpalte == -1 ? 1 : f.iListeSpalte) !=
                     SortSpalte(QString(), feld::Schutz);
        QString zuletzt;
        bool abbruch = false;
        int seitFortschritt = 0;

        // Writes one order and returns whether the run may go on. The number is noted before the
        // write, so zuletzt names the order even if it fails. After a failure a bulk run goes on
        // only if the user says yes; a run for the current order ends.
        auto einzeln = [&](const SchutzZeile& z) -> bool {
            zuletzt = z.nummer;
            // Handing over block as the condition on foreign locks means that modes 5 and 6 also
            // replace the edit lock of another workstation, while a single attempt within a bulk
            // run still spares it.
            const QString sql = SchutzSql(f.lzBank, f.zHochkomma, {z.nummer}, text, block, benutzer, computer);
            f.frm1_stbStatus->Panels(0).setText("* " + sql);
            const qint64 n = SchutzAusfuehren(f, sql);
            // a bulk run leaves a row it did not match (gone, or edited elsewhere);
            // the current order must have been written
            if (n > 0 || (block && n == 0)) {
                erfolg += int(n);
                if (n > 0)
                    geschrieben.push_back(z.index);
                else
                    genau = false;
                return true;
            }
            genau = false;
            QString meldung = "Ändern des Datensatzes (" + z.nummer + ") NICHT erfolgreich.\r\r" +
                              "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r";
            if (f.oDebug) meldung += "\r\rzMaske:\r" + sql;
            if (block) meldung += QStringLiteral("Wollen Sie den Vorgang fortsetzen?");
            const int antwort = vcl::MsgBox(common::db::Maskiert(meldung), QStringLiteral("Sicherheitsabfrage"),
                                            vcl::mbYesNo | vcl::mbIconWarning);
            return block && antwort == vcl::idYes;
        };

        // With 201 orders and a block size of 100 the passes cover 0 to 99, 100 to 199 and 200
        // alone. A pass with one order takes the single way, as does the run for the current
        // order.
        for (size_t i = 0; i < arbeit.size() && !abbruch; i += size_t(groesse)) {
            const size_t ende = qMin(arbeit.size(), i + size_t(groesse));
            if (ende - i > 1) {
                QStringList nummern;
                for (size_t k = i; k < ende; ++k) nummern << arbeit[k].nummer;
                const QString sql = SchutzSql(f.lzBank, f.zHochkomma, nummern, text, true, benutzer, computer);
                f.frm1_stbStatus->Panels(0).setText("* " + sql.left(200));
                const qint64 n = SchutzAusfuehren(f, sql);
                if (n >= 0) {
                    erfolg += int(n);
                    zuletzt = arbeit[ende - 1].nummer;
                    // The count does not tell which orders were left out. If 97 of 100 match, 97
                    // are added to the result, but no row of the block is recorded and the list is
                    // reloaded at the end.
                    if (n == qint64(ende - i))
                        for (size_t k = i; k < ende; ++k) geschrieben.push_back(arbeit[k].index);
                    else
                        genau = false;
                } else {
                    // A no to the question of one order sets abbruch, which stops this loop and
                    // the outer one, so the orders after it are not written.
                    for (size_t k = i; k < ende && !abbruch; ++k) abbruch = !einzeln(arbeit[k]);
                }
            } else {
                abbruch = !einzeln(arbeit[i]);
            }
            seitFortschritt += int(ende - i);
            // The bar moves only after more than schritt orders, and at the end. In a bulk run the
            // position is the row plus 1: the last of 500 rows, index 499, gives the maximum of
            // 500.
            if (seitFortschritt > schritt || ende == arbeit.size()) {
                seitFortschritt = 0;
                f.frm1_proBalken->setPosition(arbeit[ende - 1].index + 1);
                vcl::ProcessMessages();
            }
        }

        f.frm1_proBalken->setPosition(0);
        sanduhr.aus();
        vcl::ProcessMessages();
        f.frm1_stbStatus->Panels(0).setText(QStringLiteral("Bearbeitung Auftragsschutz beendet."));
        // The last order the run reached, whether or not it was written; the displayed one if no
        // row was collected. It is set before the list is updated or reloaded below.
        f.zAuftragNrAktuell = zuletzt.isEmpty() ? gezeigt : zuletzt;
        vcl::MsgBox("Auftragsschutz bearbeitet: " + QString::number(erfolg), QStringLiteral("Information"),
                    vcl::mbOK | vcl::mbIconInformation);
        // If no row was matched, the list stays as it is. An aborted run that wrote something
        // reloads, because rows of an incomplete run are not carried over in place.
        if (erfolg > 0 && genau && !abbruch)
            ListeNachfuehren(f, geschrieben, text);
        else if (erfolg > 0)
            f.frm1_btn1_AktuellClick(f.frm1_btn1_Aktuell);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_SchutzSetAlleShowClick()"));
    }
}

void frm1_MenuAuftrag_SchutzReiterFClick(TForm1& f, QObject*) {
    FilterItem(f)->Tag = 1;
    frm1_MenuAuftrag_SchutzReiterGClick(f, FilterItem(f));
}
void frm1_MenuAuftrag_SchutzReiterBClick(TForm1& f, QObject*) {
    FilterItem(f)->Tag = 2;
    frm1_MenuAuftrag_SchutzReiterGClick(f, FilterItem(f));
}

// Worker of the three filters. It takes the kind from the Tag, as the protection worker does its
// mode, works out a height for each row and hands them over together while the grid is hidden.
// Only heights change: no row is removed, and the database is not asked.
void frm1_MenuAuftrag_SchutzReiterGClick(TForm1& f, QObject*) {
    try {
        f.frm1_tabReiter->setActivePageIndex(0);
        const int art = FilterItem(f)->takeTag();
        static const char* const texte[] = {" * Liste aller gesperrten Aufträge", " * Liste aller freien Aufträge",
                                            " * Liste alle gerade bearbeitenden Aufträge"};
        if (art < 0 || art > 2) return;
        f.frm1_stbStatus->Panels(0).setText(QString::fromUtf8(texte[art]));
        f.frm1_stbStatus->Repaint();

        vcl::TStringGrid* grid = f.frm1_grd1_Liste;
        grid->hide();
        const int zeilen = grid->RowCount();
        std::vector<int> hoehen(size_t(qMax(0, zeilen)), 0);
        const int standard = grid->DefaultRowHeight();
        int gezeigt = 0;
        for (int r = 0; r < zeilen; ++r) {
            const int vorher = grid->RowHeights(r);
            if (r == 0) {
                hoehen[0] = vorher;
                continue;
            }
            const int zeigt = SchutzFilterZeigt(art, grid->model()->cell(0, r));
            // A result of -1 keeps the present height, so a finished order hidden before the free
            // filter stays hidden, and a visible one stays visible.
            hoehen[size_t(r)] = zeigt < 0 ? vorher : (zeigt ? standard : 0);
            // Rows that merely keep their height are not counted: 20 free orders beside 3 visible
            // finished ones give 20.
            if (zeigt > 0) ++gezeigt;
        }
        grid->setRowHeights(hoehen);
        grid->show();
        vcl::ProcessMessages();

        f.frm1_lbl1_Zaehler->setCaption(QString::number(gezeigt));
        f.frm1_lblAufShow->Tag = gezeigt;
        f.frm1_stbStatus->Panels(2).setText("Aktuell: " + QString::number(gezeigt));
        f.frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_SchutzReiterGClick()"));
    }
}

void frm1_MenuAuftrag_SchutzHilfeClick(TForm1&, QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Status Schreibschutz von Aufträgen"), QString());
}

void frm1_img1_SchlossClick(TForm1& f, QObject*) {
    // No menu while this panel is open.
    if (f.frm1_pan2_Bereich && f.frm1_pan2_Bereich->Visible()) return;
    if (auto* pop = f.findComponent<vcl::TPopupMenu>(QStringLiteral("frm1_popSchutz"))) pop->popup(QCursor::pos());
}

// Sets or releases the edit lock of the displayed order. The panel's Tag chooses: 0 opens the
// menu, 1 wants to lock, 2 wants to release. The table is written first, and the grids and the
// symbol follow its outcome. Ways that change nothing put the Tag back, because reading it has
// taken it.
void frm1_pan1_SchlossClick(TForm1& f, QObject*) {
    try {
        QString record = f.frm1_grd2_Auftrag->Cells(1, 0);
        const QString sperre = common::FeldRoh(record, feld::Schutz).trimmed();
        const int zustand = f.frm1_pan1_Schloss->takeTag();
        if (zustand == 0) {
            frm1_img1_SchlossClick(f, f.frm1_img1_Schloss);
            return;
        }
        // Tag and record must agree: with Tag 1 and a protection text already in the record
        // neither flag is true, and nothing is written.
        const bool setzen = zustand == 1 && sperre.isEmpty();
        const bool loesen = zustand == 2 && !sperre.isEmpty();
        if (!setzen && !loesen) {
            // nothing to write: the display keeps its state
            f.frm1_pan1_Schloss->Tag = zustand;
            return;
        }

        const QString nummer = common::FeldRoh(record, feld::Auftragnummer).trimmed();
        const QString benutzer = common::FeldRoh(f.zBenutzerAktuell, 1).trimmed();
        const QString computer = f.frm1_lblPCName->Caption();
        const SperrOrt ort{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status};
        const QString neu =
            setzen ? BearbeitungsSperreText(common::ZeitStempel(12).trimmed(), benutzer, computer) : QString();
        QString steht, fehler, maske;
        bool vielleicht = false;
        // as the edit's lock: no release pass meanwhile, and the order named as ours first
        if (setzen) {
            f.FreigabePassAbwarten();
            QString dateiFehler;
            // A starting copy of this workstation releases the locks that no running copy names,
            // so a lock taken without being named first could be lifted while we hold it.
            if (!f.SperreAnmelden(nummer, sperre, &dateiFehler)) {
                f.frm1_pan1_Schloss->Tag = zustand;
                // An empty error text means the file answered and another copy has the order;
                // otherwise the file itself failed.
                const BearbeitenEntscheid d = dateiFehler.isEmpty()
                                                  ? AndereKopieBearbeitet(nummer, sperre, benutzer, computer)
                                                  : KopienUnbekannt(nummer, dateiFehler);
                vcl::MsgBox(d.meldung, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | d.flags);
                return;
            }
        }
        // only a lock that is free or ours is written; the record and the symbol
        // follow the table only after the write succeeded
        QString dateiFehler;
        const SperrErgebnis e = setzen ? BearbeitungsSperreSetzen(ort, nummer, neu, benutzer, computer, &steht, &fehler,
                                                                  &maske, &vielleicht)
                                       : f.EigeneSperreFreigeben(nummer, &steht, &fehler, &maske, &dateiFehler);
        // From here on GehalteneSperren can name the order only through lzHandSperren, the
        // remembered locks or the lock of an open edit. These must be up to date before
        // SperrenMelden writes the names, or a lock we hold would be missing there.
        f.zSperreImGange.clear();
        if (e == SperrErgebnis::Erhalten) {
            f.lzHandSperren.removeAll(nummer);
            if (setzen) f.lzHandSperren << nummer;
        }
        // a lock write whose answer was lost may have stored it: released later, as the edit's
        if (vielleicht) f.SperreOffenMerken(nummer, neu);
        f.SperrenMelden();
        if (f.oDebug)
            vcl::MsgBox(QStringLiteral("TForm1::frm1_pan1_SchlossClick()") + "\r\rSetze/Lösche Schreibschutz:\r\r" + maske,
                        QString());
        // The grids keep the old record, and with the Tag restored the next click makes the same
        // attempt again.
        if (e == SperrErgebnis::Fehler || e == SperrErgebnis::KeineZeile) {
            f.frm1_pan1_Schloss->Tag = zustand;
            SperrFehlerMelden(nummer, maske, f.oDebug, SperrFehlerGrund(f.lzBank, fehler), !setzen, fehler);
            return;
        }
        if (e == SperrErgebnis::Belegt) {
            // another lock stands: show it, the edited record keeps what it had
            f.SchlossFunktionen(1, false, common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, steht));
            // perhaps ours, but the presence file cannot tell whose
            if (!dateiFehler.isEmpty()) {
                // Reached only after a release: the setting branch does not pass this dateiFehler
                // on, and the one in its block above is a separate variable.
                const BearbeitenEntscheid d = KopienUnbekannt(nummer, dateiFehler, true);
                vcl::MsgBox(d.meldung, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | d.flags);
            }
            return;
        }
        // After a release neu is empty, which clears the field. Both grids get the same record, so
        // they do not come to differ by the lock text.
        record = common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, neu);
        f.frm1_grd2_AuftragO->setCell(1, 0, record);
        f.frm1_grd2_Auftrag->setCell(1, 0, record);
        f.frm1_grd2_AuftragO->Repaint();
        f.frm1_grd2_Auftrag->Repaint();
        f.SchlossFunktionen(0, !neu.isEmpty(), record);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_pan1_SchlossClick()"));
    }
}

}  // namespace kortavel
