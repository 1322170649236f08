// Clicks in the three order data grids: the displayed order runs the command of
// the clicked field, the two grids of the page "Daten" start the input of it.
// Commands of other areas are reached through their menu items by name.

#include <exception>

#include "common/dateipipe.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/abgelehnte_tasten.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/statustexte.h"
#include "orders/search/listentypen.h"
#include "platform/components_grids.h"
#include "platform/eingabeschleuse.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Turns a click on a cell into an action chosen by the field number that DatenFeld finds for the
// clicked row. In the displayed order the click runs a menu command, opens a list or changes the
// page. In the two grids of the page "Daten" the click is checked first; then the field, the row
// and the kind of input are left in captions and Tag values, and frm1_tmrEingabe is started with a
// job number in its own Tag. These values are the state handed on to the input, so they are filled
// in before the timer is enabled.
const QString kAuswahlHinweis = QStringLiteral("Sicherheitshinweis");

// A name without a matching menu item does nothing. Tag is written before Click so that the
// command can see the new value, and the default 0 clears what was left there before.
void MenueKlick(TForm1& f, const char* name, int tag = 0) {
    if (auto* m = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) {
        m->Tag = tag;
        m->Click();
    }
}

void EingabeMenuesAn(TForm1& f) {
    for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
        if (auto* m = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) m->setEnabled(true);
}

bool DatenSeiteAktiv(const TForm1& f) { return f.frm1_tabReiter->ActivePageIndex() == 1; }

// An input opens only on an order the user may edit, so that what is typed into it
// is never refused afterwards and lost.
// Letters typed on at the refusal's box are named once it is answered: they were
// typed at the input the click on a value of `grid` was to open.
bool EingabeErlaubt(TForm1& f, vcl::TStringGrid* grid, const QString& record) {
    AblehnungVergessen();
    // Lives until the function returns, so it spans both the permission check and the noting of a
    // refusal.
    const vcl::Eingabeschleuse::TextZiel ziel(grid);
    const bool erlaubt = f.DarfGespeichertBearbeiten(record);
    if (!erlaubt) AblehnungMerken(f, record);
    return erlaubt;
}

}  // namespace

void TForm1::frm1_grdAuftragSelectCell(QObject*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    try {
        if (ARow < 0) return;
        const int n = DatenFeld(kFelderAnzeige, ARow);
        const QString record = frm1_grdAuftrag->Cells(1, 0);
        switch (n) {
        case 1: MenueKlick(*this, "frm1_MenuBearbeiten_InZWNr"); break;
        case 2: case 9: MenueKlick(*this, "frm1_MenuListeA_Text"); break;
        case 3: case 10: MenueKlick(*this, "frm1_MenuListeA_Tage"); break;
        case 4: {
            // the list of the clicked status; a text outside the status list opens the first
            const int p = StatusTexte(kStatusPosition, 0, common::DateiPipe(common::kPipeLesen, 4, record));
            // Position 2 opens list kListeStatus + 3; a negative position is raised to 0 and gives
            // kListeStatus + 1.
            ListenDialogOeffnen(kListeStatus + 1 + qMax(0, p));
            break;
        }
        case 5: MenueKlick(*this, "frm1_MenuListeA_Prio"); break;
        case 6: MenueKlick(*this, "frm1_MenuAuftrag_Verschieben"); break;
        case 7: MenueKlick(*this, "frm1_MenuMitarbeiterListe"); break;
        case 8: case 18: MenueKlick(*this, "frm1_MenuListeA_Standort"); break;
        case 11:
            // the address book, where reporters are kept
            if (auto* optionen = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_OptAllgemein")))
                optionen->Tag = 0;
            if (Form3) Form3->SeiteZeigen(3, 0);
            update();
            break;
        case 12: MenueKlick(*this, "frm1_MenuListeA_Meldung"); break;
        case 13: MenueKlick(*this, "frm1_MenuListeA_ZeitenO"); break;
        case 14: MenueKlick(*this, "frm1_MenuZusatz_Clienten"); break;
        case 15: MenueKlick(*this, "frm1_MenuListeA_Kategorie"); break;
        case 16: MenueKlick(*this, "frm1_MenuListeA_Termine"); break;
        case 19: MenueKlick(*this, "frm1_MenuListeA_Eskalation"); break;
        case 20: MenueKlick(*this, "frm1_MenuBearbeiten_ReiterEingabe"); break;
        case 30: ListenDialogOeffnen(kListeUngelesen); break;
        // Fields without a command of their own, such as 17, 21 and 22, lead to the page with
        // index 1, the one DatenSeiteAktiv requires before the other two grids act on a click.
        default: frm1_tabReiter->setActivePageIndex(1); break;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grdAuftragSelectCell()"));
    }
}

// Fields 1, 6, 7 and 14 are finished inside the switch and return there. Fields 3 and 10 leave it
// with datumFeld set and share the date input at the end.
void TForm1::frm1_grd2_AuftragOSelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
    CanSelect = true;
    try {
        if (ACol != 1 || ARow < 0 || !DatenSeiteAktiv(*this)) return;
        // With the six rows set in DatenGitterVerbinden, rows 0 to 5 give fields 1, 3, 7, 6, 10
        // and 14. The drawing list agrees up to there and differs only after 14, so clicks and
        // titles match.
        const int n = DatenFeld(kFelderObenKlick, ARow);
        frm1_lbl2_Index->Tag = n;
        frm1_lbl2_Index->setCaption("Index: " + QString::number(n));
        QString record = frm1_grd2_AuftragO->Cells(1, 0);
        int datumFeld = 0;
        switch (n) {
        case 1: MenueKlick(*this, "frm1_MenuBearbeiten_InZWNr"); return;
        case 3:
            // The same check decides in the edit grid whether field 3 is read-only; keep the two
            // in step.
            if (!common::Sicherheit(0, 25)) return;
            if (!EingabeErlaubt(*this, frm1_grd2_AuftragO, record)) return;
            frm1_lbl2_AuftrEnde->setCaption(QString());
            datumFeld = 3;
            break;
        case 6:
        case 7:
            // employee dialog: assignment or acceptor
            if (!EingabeErlaubt(*this, frm1_grd2_AuftragO, record)) return;
            // n tells the call which of the two fields is meant. The flag is rewritten on each
            // pass through here, so a successful assignment also clears an earlier discard.
            oNeuZuordnungVerworfen = !MitarbeiterZuordnen(n);
            return;
        case 10: {
            // A failed check does not end the click: it runs the menu command that the displayed
            // order uses for field 10.
            if (!common::Sicherheit(0, 26)) {
                MenueKlick(*this, "frm1_MenuListeA_Tage");
                return;
            }
            const QString status = common::DateiPipe(common::kPipeLesen, feld::Status, record);
            if (status != QStringLiteral("Erledigt") && status != QStringLiteral("Storniert")) {
                vcl::MsgBox("Nur bei Aufträgen mit dem Status 'Erledigt' oder\r'Storniert' kann das Auftragsdatum "
                            "geändert werden!",
                            kAuswahlHinweis, vcl::mbOK | vcl::mbIconWarning);
                return;
            }
            if (!EingabeErlaubt(*this, frm1_grd2_AuftragO, record)) return;
            QString ende = common::DateiPipe(common::kPipeLesen, feld::Auftragsende, record);
            QString bemerkung;
            // Splits a trailing remark off the end date. "01.02.2024 (5)  geprüft" has its match
            // at 13, so ende keeps the 14 characters up to the bracket and bemerkung becomes
            // "geprüft". Without a match the remark stays empty.
            const qsizetype klammer = ende.indexOf(QStringLiteral(")  "));
            if (klammer >= 0) {
                bemerkung = ende.mid(klammer + 1).trimmed();
                ende = ende.left(klammer + 1);
            }
            if (ende.isEmpty()) {
                frm1_lbl2_AuftragAkt->setCaption(record);
                frm1_grd2_AuftragO->setCell(1, 0, record);
                frm1_grd2_AuftragO->Repaint();
            }
            frm1_lbl2_AuftrEnde->setCaption(bemerkung);
            datumFeld = 10;
            break;
        }
        case 14: MenueKlick(*this, "frm1_MenuZusatz_Clienten"); return;
        default: return;
        }
        // date input of the fixed part
        TerminPanelAnlegen();
        frm1_lbl2_AktivGrid->setCaption(QStringLiteral("Grid: Oben"));
        frm1_lbl2_AktivGrid->Tag = 0;
        // The panel pointer can be null before TerminPanelAnlegen, which is why the edit grid
        // tests it; this line relies on that call having run.
        frm1_pan2_Termin->Tag = ARow;
        EingabeMenuesAn(*this);
        // Carries the field the date is for, 3 or 10 here; the edit grid stores its own field
        // number in the same Tag.
        frm1_img2_TerminLoe->Tag = datumFeld;
        frm1_tmrEingabe->Tag = 2;
        frm1_tmrEingabe->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd2_AuftragOSelectCell()"));
    }
}

// Settles inputs that are still open, checks the permission, publishes field, row and value, and
// only then picks the job for the timer. Leaving early at any stage starts no new input.
void TForm1::frm1_grd2_AuftragSelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
    CanSelect = false;  // the edit grid never shows a selection
    try {
        if (ACol != 1 || ARow < 0 || !DatenSeiteAktiv(*this)) return;
        const int n = DatenFeld(zFeldAuftrD, ARow);
        // An open date input is confirmed through its OK handler and pending events are run before
        // the record is read below, so that the click works on the state after that input. A click
        // on Termin leaves the panel alone.
        if (frm1_pan2_Termin && frm1_pan2_Termin->Visible() && n != feld::Termin) {
            frm1_btn2_TerminOKClick(nullptr);
            vcl::ProcessMessages();
        }
        if (frm1_pan2_Bereich->Visible()) {
            // finish the open input first; the start timer's job 20 comes back here
            frm1_grd2_Auftrag->Tag = ARow;
            frm1_tmrStart->Tag = 20;
            // The return that follows is essential: the rest of the method would move the panel
            // and clear the box while they are still in use.
            frm1_tmrStart->setEnabled(true);
            return;
        }
        const QString record = frm1_grd2_Auftrag->Cells(1, 0);
        if (!EingabeErlaubt(*this, frm1_grd2_Auftrag, record)) return;

        const QString v = common::DateiPipe(common::kPipeLesen, n, record);
        frm1_lbl2_Index->Tag = n;
        frm1_lbl2_Index->setCaption("Index: " + QString::number(n));
        // 56 is the default; the GemeldetDurch case replaces it with 54, so this has to stay ahead
        // of the switch.
        frm1_img2_BereichEdit->Tag = 56;
        frm1_lbl2_Row->setCaption("Row: " + QString::number(ARow));
        frm1_lbl2_Row->Tag = ARow;
        frm1_lbl2_AuftragAkt->setCaption(record);
        frm1_lbl2_Bereich->setCaption(v);
        frm1_cb2_Bereich->setHint(v);
        if (oDebug)
            setCaption(" ARow: " + QString::number(ARow) + "  iID: " + QString::number(n) + "   Inhalt: " + v);

        // place the panel over the clicked cell
        const QRect zelle = frm1_grd2_Auftrag->CellRect(1, ARow);
        const QPoint oben = frm1_grd2_Auftrag->viewport()->mapTo(frm1_tabAuftrag, zelle.topLeft());
        // The panel starts 50 pixels left of the cell but never left of the page: x 140 gives 90,
        // x 30 gives 0.
        frm1_pan2_Bereich->move(qMax(0, oben.x() - 50), oben.y());

        // The two lists differ only in field 3, which becomes read-only when the check fails.
        const bool datumFrei = common::Sicherheit(0, 25);
        const QString nurLesen = datumFrei ? QStringLiteral("|1|10|14|29|30|31|32|33|34|35||")
                                           : QStringLiteral("|1|3|10|14|29|30|31|32|33|34|35||");
        // The captions are already updated here, so a click on a read-only row still shows its
        // field and value but starts no input.
        if (FeldInListe(nurLesen, n)) return;

        frm1_cb2_Bereich->Clear();
        // Sorted as text, "100%" would come before "50%", so priorities keep the order in which
        // they are added.
        frm1_cb2_Bereich->setSorted(n != feld::Prio);
        // Job 1 is the ordinary input, 2 a date, 3 the order text and 4 the assignment of an
        // employee.
        int job = 1;
        switch (n) {
        case feld::DatumZeit:
        case feld::Termin:
            if (n == feld::DatumZeit) frm1_lbl2_AuftrEnde->setCaption(QString());
            TerminPanelAnlegen();
            frm1_lbl2_AktivGrid->setCaption(QStringLiteral("Grid: Unten"));
            frm1_lbl2_AktivGrid->Tag = 1;
            frm1_pan2_Termin->Tag = ARow;
            EingabeMenuesAn(*this);
            frm1_img2_TerminLoe->Tag = n;
            job = 2;
            break;
        case feld::Zugeordnet:
            job = 4;
            break;
        case feld::Annahme: {
            // A missing frm1_symNeu counts like Tag 0: the order is not new and the field stays
            // closed.
            if (!frm1_symNeu || frm1_symNeu->Tag == 0) {
                vcl::MsgBox(QStringLiteral("Die Zuordnung der Annahme ist nur bei einem neuen Auftrag möglich."),
                            kAuswahlHinweis, vcl::mbOK | vcl::mbIconInformation);
                return;
            }
            vcl::MsgBox(QStringLiteral("Bitte beachten Sie, daß Sie für das Feld 'Annahme' nur\r"
                                       "einen Mitarbeiter auswählen dürfen."),
                        kAuswahlHinweis, vcl::mbOK | vcl::mbIconInformation);
            job = 4;
            break;
        }
        case feld::GemeldetDurch:
            frm1_img2_BereichEdit->Tag = 54;
            break;
        case feld::Auftragstext:
            job = 3;
            break;
        default:
            break;
        }
        frm1_tmrEingabe->Tag = job;
        frm1_tmrEingabe->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd2_AuftragSelectCell()"));
    }
}

}  // namespace kortavel
