// The search and list dialog: showing, the mode switch, the start after
// showing, its settings in section [Suchen6], the options list, help and closing.

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"

namespace kortavel {

namespace {

// Carries the dialog from opening to closing. FormShow reads the stored settings, lets
// frm6_chkModusLClick derive source grid, mode, title and field mask, and then arms a timer.
// frm6_tmrStartTimer uses these members to build the header and columns and goes on to either fill
// a list or prepare a search. The dialog object outlives a single opening, so options and layout
// stay in members that FormClose writes back to the ini file.
const QString kSuchdialogSektion = QStringLiteral("Suchen6");
const QString kIhreAngabe = QStringLiteral("<Ihre Angabe>");
// Number of Filter_n keys read and written. It has to cover kHistorie, the length limit of the
// history, or the oldest entries would be lost on saving.
constexpr int kFilterAnzahl = 25;

// Rows of the main window's order detail grid: one per order field.
int FeldAnzahl() { return Form1 && Form1->frm1_grdAuftrag ? Form1->frm1_grdAuftrag->RowCount() : 35; }

}  // namespace

void TForm6::EinstellungenLesen() {
    frm6_grdDaten->hide();
    const vcl::TIniFile ini(Form1 ? Form1->zIniDatei : QString());
    const QRect lage = vcl::FensterLageLesen(ini, kSuchdialogSektion, QRect(5, 5, 900, 600));
    vcl::GitterAnsichtLesen(ini, kSuchdialogSektion, oRahmenS, oRahmenZ, oZeileOdd);
    oGrossKlein = ini.ReadBool(kSuchdialogSektion, "GrossKlein", false);
    oListAusgeb = ini.ReadBool(kSuchdialogSektion, "ListAusgeb", false);
    oSuchAusgeb = ini.ReadBool(kSuchdialogSektion, "SuchAusgeb", true);
    QStringList filter;
    for (int n = 1; n <= kFilterAnzahl; ++n) {
        const QString f = ini.ReadString(kSuchdialogSektion, "Filter_" + QString::number(n), QString()).trimmed();
        // Blank slots are skipped, which closes gaps: Filter_1 = A, Filter_2 empty and Filter_3 =
        // B give the list A, B.
        if (!f.isEmpty()) filter << f;
    }
    frm6_cbFilter->setItems(filter);
    // The current member values serve as defaults, so a missing key leaves them as they are.
    zPersoTitel = ini.ReadString(kSuchdialogSektion, "PersoTitel", zPersoTitel);
    zPersoMaske = ini.ReadString(kSuchdialogSektion, "PersoMaske", zPersoMaske);
    iPersoIndex = ini.ReadInteger(kSuchdialogSektion, "PersoIndex", iPersoIndex);
    // Set after the items, so that filling the list cannot replace the text last used.
    frm6_cbFilter->setText(ini.ReadString(kSuchdialogSektion, "Aktuell", QString()).trimmed());
    // a window stored off the desktop or too small comes back where it can be used
    setGeometry(vcl::FensterImSchirm(lage, 640, 480));
}

void TForm6::EinstellungenSchreiben() {
    if (!Form1 || Form1->zIniDatei.isEmpty()) return;
    vcl::TIniFile ini(Form1->zIniDatei);
    vcl::FensterLageSchreiben(ini, kSuchdialogSektion, *this);
    vcl::GitterAnsichtSchreiben(ini, kSuchdialogSektion, oRahmenS, oRahmenZ, oZeileOdd);
    ini.WriteBool(kSuchdialogSektion, "GrossKlein", oGrossKlein);
    ini.WriteBool(kSuchdialogSektion, "ListAusgeb", oListAusgeb);
    ini.WriteBool(kSuchdialogSektion, "SuchAusgeb", oSuchAusgeb);
    for (int n = 1; n <= kFilterAnzahl; ++n) {
        // All slots are written, the unused ones as empty strings; otherwise entries of an
        // earlier, longer history would come back. With three items, n = 4 already writes an empty
        // value.
        const QString f = n - 1 < frm6_cbFilter->ItemCount() ? frm6_cbFilter->Item(n - 1).trimmed() : QString();
        ini.WriteString(kSuchdialogSektion, "Filter_" + QString::number(n), f);
    }
    ini.WriteString(kSuchdialogSektion, "Aktuell", frm6_cbFilter->Text().trimmed());
    ini.WriteString(kSuchdialogSektion, "PersoTitel", zPersoTitel);
    ini.WriteString(kSuchdialogSektion, "PersoMaske", zPersoMaske);
    ini.WriteInteger(kSuchdialogSektion, "PersoIndex", iPersoIndex);
    // A failed save is only reported, so FormClose still carries out its remaining steps.
    if (!ini.UpdateFile())
        vcl::MsgBox(ini.LastError(), QStringLiteral("TForm6::FormClose()"), vcl::mbOK | vcl::mbIconError);
}

void TForm6::FormShow(QObject*) {
    try {
        EinstellungenLesen();
        // the dialog lives on between openings: its status line must not name the last opening's list
        frm6_stbStatus->Panels(0).setText(QString());
        frm6_btnAnzeigen->setCaption("Datensatz im Reiter 'Liste' &zeigen");
        if (zPersoTitel.isEmpty()) zPersoTitel = QStringLiteral("Komplette Liste");
        const int m = FeldAnzahl();
        // The mask holds one character per field. If its length no longer fits the field count,
        // say 34 characters for 35 fields, the personal choice is dropped and each field is shown.
        if (zPersoMaske.size() != m) zPersoMaske = QString(m, u'1');
        // Called directly, so it runs even if the box has not changed. The focus decision below
        // needs oListenModus, and the timer needs lzQuelle and zMaske.
        frm6_chkModusLClick(frm6_chkModusL);
        // the search dialog opens for a search: the keyboard in its search field, where
        // Return searches, whichever control had it when the dialog closed last
        if (!oListenModus) {
            frm6_cbFilter->setFocus(Qt::OtherFocusReason);
            if (auto* edit = frm6_cbFilter->lineEdit()) edit->selectAll();
        }
        vcl::ProcessMessages();
        // Armed last, when the members the start relies on are set. While the timer is enabled,
        // frm6_btnFilterGoClick takes the start as still pending.
        frm6_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler(e, "FormShow");
    }
}

// The list type comes from the box's Tag and the mode from its check state. Whoever opens the
// dialog for a certain list must therefore set the Tag first; the timer start later brings the
// check state into line with it.
void TForm6::frm6_chkModusLClick(QObject*) {
    try {
        // A borrowed pointer to the main window's list grid, null without a main window; the start
        // and the search both test it before use.
        lzQuelle = Form1 ? Form1->frm1_grd1_Liste : nullptr;
        iListe = frm6_chkModusL->Tag;
        oListenModus = frm6_chkModusL->Checked();
        zDialogTitel = oListenModus ? QStringLiteral("Dialog Listen") : QStringLiteral("Dialog Suchen");
        frm6_clbOptionen->setItem(4, oListenModus ? QStringLiteral("Ausgeblendete Aufträge auflisten")
                                                  : QStringLiteral("<zur Zeit ohne Funktion>"));
        const QStringList status = Form1 ? Form1->lzStatus : QStringList();
        zTitel = ListenTitel(iListe, status, zPersoTitel);
        zMaske = ListenMaske(iListe, zPersoMaske);
        frm6_panPersoenlich->setVisible(iListe == kListePersoenlich);
        ModusLayout();
    } catch (const std::exception& e) {
        Fehler(e, "frm6_chkModusLClick");
    }
}

// Runs once per opening, from the timer or directly from frm6_btnFilterGoClick. It can close the
// dialog when the Sicherheit check fails, so a direct caller must look at isVisible() afterwards.
void TForm6::frm6_tmrStartTimer(QObject*) {
    try {
        // Switched off before anything else: the immediate search further down would otherwise see
        // a pending start and call this method again.
        frm6_tmrStart->setEnabled(false);
        if (!Form1 || !lzQuelle) return;
        setCursor(Qt::WaitCursor);
        // Tag 1 tells the handler to copy the members into the check boxes instead of reading them
        // back.
        frm6_clbOptionen->Tag = 1;
        frm6_clbOptionenClickCheck(frm6_clbOptionen);
        // Signals are blocked here and below so that restoring a stored value does not act like a
        // click by the user.
        frm6_chkGrossKlein->blockSignals(true);
        frm6_chkGrossKlein->setChecked(oGrossKlein);
        frm6_chkGrossKlein->blockSignals(false);
        frm6_chkAusgeblendet->blockSignals(true);
        frm6_chkAusgeblendet->setChecked(oSuchAusgeb);
        frm6_chkAusgeblendet->blockSignals(false);

        const int typ = frm6_chkModusL->Tag;
        int n = FeldAnzahl();
        if (typ == kListeSchutz) n = 35;
        if (typ == kListeZeitenOriginal) n = 34;
        frm6_grdDaten->hide();
        // A header row plus one blank data row, the same empty state that Ergebnis produces.
        frm6_grdDaten->setRowCount(2);
        frm6_grdDaten->setColCount(n);
        frm6_grdDaten->setFixedRows(1);
        // The whole header goes into column 0 as one text, just as the search copies only column 0
        // of each row.
        frm6_grdDaten->setCell(0, 0, ListenKopf(typ, lzQuelle->Cells(0, 0)));
        frm6_grdDaten->setCell(0, 1, QString());
        for (int c = 0; c < n; ++c) {
            // The mask is indexed by field, not by column, so the column is translated first. A
            // shown column takes the source width, or 100 if the source has it collapsed; a masked
            // one gets 0.
            const int f = common::SpaltenFeld(Form1->zFeldAuftrL, c);
            const int w = lzQuelle->ColWidths(c);
            frm6_grdDaten->setColWidth(c, MaskeZeigt(zMaske, f) ? (w > 0 ? w : 100) : 0);
        }
        frm6_chkModusL->blockSignals(true);
        frm6_chkModusL->setChecked(typ > 0);
        frm6_chkModusL->blockSignals(false);
        // The handler is called by hand because signals were blocked. zMaske depends on the list
        // type, not on the mode, so the widths just set still fit.
        if (oListenModus != (typ > 0)) frm6_chkModusLClick(frm6_chkModusL);

        if (typ != kListeSuche) {
            // The normal cursor is back before the check, so the early return cannot leave the
            // wait cursor standing.
            unsetCursor();
            if (!common::Sicherheit(1, 10)) {
                Close();
                return;
            }
            setCursor(Qt::WaitCursor);
            // Takes column numbers counted from 1 and ignores those beyond the grid: breite(35,
            // 350) sets index 34 and needs at least 35 columns.
            auto breite = [this](int spalte, int w) {
                if (spalte - 1 < frm6_grdDaten->ColCount()) frm6_grdDaten->setColWidth(spalte - 1, w);
            };
            if (typ == kListeSchutz) {
                // Collapses 26 to 35 and then reopens 35; in the reverse order column 35 would
                // stay hidden.
                for (int c = 26; c <= 35; ++c) breite(c, 0);
                breite(35, 350);
            } else if (typ == kListeZeitenOriginal) {
                for (int c = 31; c <= 34; ++c) breite(c, 105);
            } else if (typ == kListeZuordnungen) {
                breite(7, 350);
                breite(8, 125);
                breite(28, 350);
            }
            // The heading fills index 0, so the index of each following entry equals its field
            // number.
            QStringList felder{QStringLiteral("     Felder:")};
            const int m = FeldAnzahl();
            for (int i = 1; i <= m; ++i)
                felder << QStringLiteral("%1  %2").arg(i, 2, 10, QChar(u'0')).arg(
                              common::DateiPipe(common::kPipeLesen, i, Form1->zTAuftrag));
            frm6_clb1_Felder->setItems(felder);
            frm6_clb1_Felder->setHeader(0, true);
            frm6_btn1_Aktualisieren->Tag = 0;
            frm6_btn1_AktualisierenClick(frm6_btn1_Aktualisieren);
            frm6_btn1_Aktualisieren->Tag = 10;
            frm6_btn1_AktualisierenClick(frm6_btn1_Aktualisieren);
            frm6_btnListeAktClick(frm6_btnListeAkt);
        } else {
            unsetCursor();
            if (!common::Sicherheit(1, 60)) {
                Close();
                return;
            }
            // Taking the Tag also clears it, so a request for an immediate search counts for one
            // opening only.
            const int sofort = frm6_edSuchen->takeTag();
            const QString text = frm6_edSuchen->Text().trimmed();
            // Words handed over in frm6_edSuchen replace the filter restored from the settings,
            // unless the field is blank or still holds its prompt.
            if (!text.isEmpty() && text != kIhreAngabe) frm6_cbFilter->setText(text);
            // Has to come before the immediate search, whose hits it would otherwise wipe out.
            Ergebnis(-1);
            if (sofort != 0) frm6_btnFilterGoClick(frm6_btnFilterGo);
        }
        frm6_grdDaten->show();
        unsetCursor();
    } catch (const std::exception& e) {
        unsetCursor();
        Fehler(e, "frm6_tmrStartTimer");
    }
}

// Works in two directions: with Tag 1 the members fill the boxes, otherwise a click is read from
// the boxes into the members. Box numbers start at 1 and must keep the same order in both
// branches.
void TForm6::frm6_clbOptionenClickCheck(QObject*) {
    try {
        if (frm6_clbOptionen->takeTag() == 1) {
            const bool werte[] = {oRahmenS, oRahmenZ, oZeileOdd, oListAusgeb, Form1 && Form1->oExHTML_Alle};
            for (int i = 0; i < 5; ++i) frm6_clbOptionen->setChecked(i + 1, werte[i]);
            return;
        }
        // Remembered because only a change of this option alters which rows belong in a list; the
        // others need no more than a repaint.
        const bool vorher = oListAusgeb;
        oRahmenS = frm6_clbOptionen->Checked(1);
        oRahmenZ = frm6_clbOptionen->Checked(2);
        oZeileOdd = frm6_clbOptionen->Checked(3);
        oListAusgeb = frm6_clbOptionen->Checked(4);
        if (Form1) Form1->oExHTML_Alle = frm6_clbOptionen->Checked(5);
        if (oListAusgeb != vorher && oListenModus) frm6_btnListeAktClick(frm6_btnListeAkt);
        frm6_grdDaten->Repaint();
    } catch (const std::exception& e) {
        Fehler(e, "frm6_clbOptionenClickCheck");
    }
}

void TForm6::frm6_imgOptionenClick(QObject*) {
    frm6_clbOptionen->setVisible(!frm6_clbOptionen->isVisible());
    if (frm6_clbOptionen->isVisible()) frm6_clbOptionen->raise();
}

void TForm6::frm6_imgHilfeClick(QObject*) {
    try {
        common::HilfeFunktion(1, 0, oListenModus ? QStringLiteral("Dialog Listen") : QStringLiteral("Dialog Suchen"));
    } catch (const std::exception& e) {
        Fehler(e, "frm6_imgHilfeClick");
    }
}

void TForm6::frm6_btnBeendenClick(QObject*) { Close(); }

void TForm6::FormClose(QObject*, vcl::CloseAction&) {
    try {
        // Stopped before the messages are processed, or a pending start could still run in the
        // closing dialog.
        frm6_tmrStart->setEnabled(false);
        vcl::ProcessMessages();
        frm6_panPersoenlich->hide();
        frm6_clbOptionen->hide();
        EinstellungenSchreiben();
        iSortR6 = 1;
        frm6_grdDaten->hide();
    } catch (const std::exception& e) {
        Fehler(e, "FormClose");
    }
}

}  // namespace kortavel
