// The record dialog's input panel over a value cell, its main menu, and the
// export, help and clipboard-viewer pictures.

#include "editor/dialogs/datensatzdialog.h"

#include "common/ausgabe.h"
#include "common/db_protokoll.h"
#include "common/hilfe.h"
#include "common/wertweg.h"
#include "common/zwischenablage_fenster.h"
#include "editor/app/hauptfenster.h"
#include "editor/data/datensatz_werte.h"
#include "editor/data/exportieren.h"
#include "editor/dialogs/dialogmenu.h"
#include "editor/dialogs/eingabepanel.h"
#include "editor/dialogs/satzdialoge.h"
#include "platform/services.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>

namespace pelsamo {

namespace {

// Heights double as the panel's mode: PanelPlatzieren shows the rich edit from a height of 30 on,
// and frm2_imgP_EditClick tests the same limit. So 27 must stay below 30 and 170 at or above it.
constexpr int kEinzeilig = 27, kEinzeiligBreit = 345, kMehrzeilig = 170, kMehrzeiligBreit = 412;

}  // namespace

// The pictures, status bar, grid and navigation panel used here must exist before this runs, as
// their pointers are followed or handed on at once.
void TForm2::EingabeAnlegen() {
    panel_ = EingabePanelBauen(this, QStringLiteral("frm2"), true);
    const EingabePanel& p = panel_;
    frm2_panEingabe = p.pan;
    frm2_cbP_Eingabe = p.cb;
    frm2_rtfP_Edit = p.rtf;
    frm2_chkP_Null = p.chkNull;
    frm2_imgP_OK = p.imgOK;
    frm2_imgP_Cancel = p.imgCancel;
    frm2_imgP_Edit = p.imgEdit;
    frm2_imgP_ZWKopieren = p.imgZWKopieren;
    frm2_imgP_ZWAnzeigen = p.imgZWAnzeigen;
    frm2_btnP_OK = p.btnOK;
    frm2_btnP_Cancel = p.btnCancel;
    frm2_lblP_Col = p.lblCol;
    frm2_lblP_Row = p.lblRow;
    frm2_lblP_Text = p.lblText;

    using vcl::method;
    frm2_imgP_OK->OnClick = frm2_btnP_OK->OnClick = method(this, &TForm2::frm2_imgP_OKClick);
    frm2_imgP_Cancel->OnClick = frm2_btnP_Cancel->OnClick = method(this, &TForm2::frm2_imgP_CancelClick);
    frm2_imgP_Edit->OnClick = method(this, &TForm2::frm2_imgP_EditClick);
    frm2_imgP_ZWKopieren->OnClick = method(this, &TForm2::frm2_imgP_ZWKopierenClick);
    frm2_imgP_ZWAnzeigen->OnClick = frm2_imgZWClipboard->OnClick = method(this, &TForm2::frm2_imgZWClipboardClick);
    frm2_imgExport->OnClick = method(this, &TForm2::frm2_imgExportClick);
    frm2_imgHilfe->OnClick = method(this, &TForm2::frm2_imgHilfeClick);
    frm2_cbP_Eingabe->OnChange = method(this, &TForm2::frm2_cbP_EingabeChange);
    // The key filters and OffeneEingabeUebernehmen call these two, so Return and Esc take the same
    // path as a click on the pictures.
    panel_.ok = [this] { frm2_imgP_OKClick(frm2_imgP_OK); };
    panel_.abbruch = [this] { frm2_imgP_CancelClick(frm2_imgP_Cancel); };
    // The grid has to be set before GitterEingabeBinden, which hangs its handlers on it straight
    // away.
    panel_.grid = frm2_grdDaten;
    panel_.navi = frm2_panNavi;
    // The result tells the grid's handlers whether the panel opened: only then is Return used up
    // or the typed character passed on into the input.
    GitterEingabeBinden(panel_, [this](int c, int r) { return frm2_grdDatenGetEditText(c, r); });

    QMenuBar* leiste = DialogMenuLeiste(this, "frm2_menuMain");
    frm2_MenuDatei = DialogMenu(leiste, this, "frm2_MenuDatei", "&Datei",
                                {{&frm2_MenuDatei_Beenden, "frm2_MenuDatei_Beenden", "&Beenden", "Alt+F4", -1,
                                  method(this, &TForm2::frm2_btnBeendenClick)}});
    frm2_MenuBearbeiten = DialogMenu(
        leiste, this, "frm2_MenuBearbeiten", "&Bearbeiten",
        {{&frm2_MenuBearbeiten_Neu, "frm2_MenuBearbeiten_Neu", "Datensatz &neu", "F2", -1,
          method(this, &TForm2::frm2_btnNeuClick)},
         {nullptr, "frm2_MenuBearbeiten_Trenn1", "-", "", -1, {}},
         {&frm2_MenuBearbeiten_Eintragen, "frm2_MenuBearbeiten_Eintragen", "Datensatz &eintragen", "F3", 31,
          method(this, &TForm2::frm2_btnAendernClick)},
         {&frm2_MenuBearbeiten_Loeschen, "frm2_MenuBearbeiten_Loeschen", "Datensatz &löschen", "F4", 32,
          method(this, &TForm2::frm2_imgDBLoeschenClick)},
         {nullptr, "frm2_MenuBearbeiten_Trenn2", "-", "", -1, {}},
         {&frm2_MenuBearbeiten_Refresh, "frm2_MenuBearbeiten_Refresh", "Datensatz &Refresh", "F9", 39,
          method(this, &TForm2::frm2_imgDBRefreshClick)}});
    frm2_MenuNavigation = DialogMenu(
        leiste, this, "frm2_MenuNavigation", "&Navigation",
        {{&frm2_MenuNavigation_Erster, "frm2_MenuNavigation_Erster", "&Erster Datensatz", "F5", 35,
          method(this, &TForm2::frm2_imgDBStartClick)},
         {nullptr, "frm2_MenuNavigation_Trenn1", "-", "", -1, {}},
         {&frm2_MenuNavigation_Zurueck, "frm2_MenuNavigation_Zurueck", "Einen Datensatz &zurück", "F6", 38,
          method(this, &TForm2::frm2_imgDBZurueckClick)},
         {&frm2_MenuNavigation_Vor, "frm2_MenuNavigation_Vor", "Einen Datensatz &vor", "F7", 37,
          method(this, &TForm2::frm2_imgDBVorClick)},
         {nullptr, "frm2_MenuNavigation_Trenn2", "-", "", -1, {}},
         {&frm2_MenuNavigation_Letzter, "frm2_MenuNavigation_Letzter", "&Letzer Datensatz", "F8", 36,
          method(this, &TForm2::frm2_imgDBEndeClick)}});
    frm2_MenuHilfe = DialogMenu(leiste, this, "frm2_MenuHilfe", "&Hilfe",
                                {{&frm2_MenuHilfe_Online, "frm2_MenuHilfe_Online", "&Online Hilfe...", "", 4,
                                  method(this, &TForm2::frm2_imgHilfeClick)}});
    // Needs the filled bar to measure its height, and moves the dialog's components that exist by
    // now down by it; the status bar is left out.
    DialogMenuAbschliessen(leiste, this, "frm2_MenuPseudo", frm2_stbStatus);
    // The pointers are valid only after the DialogMenu calls. PanelOeffnen disables these menus,
    // so keys such as F4 or F9 rest while a value is being typed; the help menu is not in the list
    // and stays usable.
    panel_.menus = {frm2_MenuDatei, frm2_MenuBearbeiten, frm2_MenuNavigation};
}

// Opens the panel over a value cell and returns true only if it is open afterwards. Column 1 from
// row 1 on can be edited; everything else is turned down.
bool TForm2::frm2_grdDatenGetEditText(int ACol, int ARow) {
    try {
        if (ACol != 1 || ARow < 1 || ARow >= frm2_grdDaten->RowCount()) return false;
        if (ARow == 1 && Form1 && Form1->oIndex1) return false;
        // A panel still open is accepted first, and this request ends there. Accepting can also
        // save the record, so the user has to choose the next cell again.
        if (OffeneEingabeUebernehmen(panel_)) return false;
        if (Berechnet(ARow)) {
            // told, not dropped: a key or double click on it does nothing else
            QApplication::beep();
            frm2_stbStatus->Panels(0).setText(" Das Feld >" + frm2_grdDaten->Cells(0, ARow) +
                                              "< wird vom Server berechnet (generierte Spalte) und kann nicht "
                                              "geändert werden.");
            return false;
        }
        // The cell's text, with its NULL marker if it has one, goes to PanelOeffnen unchanged,
        // because closing the panel writes that text back. The inputs get t instead.
        const QString zelle = frm2_grdDaten->Cells(ACol, ARow);
        // a NULL opens empty, marked as NULL; the text is what the user types
        const bool null = IstNull(ARow);
        const QString t = null ? QString() : zelle;
        // a large value takes seconds into the inputs: the hourglass says so
        common::db::Sanduhr sanduhr;
        // a long value or one with line breaks opens in several lines: a line edit lays out its
        // whole text as one line at every repaint, and shows a break as a blank
        const bool zeilen = NurMehrzeilig(t) && panel_.rtf->setWert(t);
        // which stored character each one shown stands for follows every key from here
        const ZeichenSpur spur = SpurVon(ARow, t);
        // The trace belongs to exactly this text: on OK it is kept only if its own text still
        // equals the input's.
        if (zeilen) panel_.rtf->Spur().Setzen(spur);
        // Also reached when the value needs several lines but the rich edit could not take it
        // unchanged.
        if (!zeilen) {
            panel_.rtf->setWert(QString());
            frm2_cbP_Eingabe->setText(t);
            if (QLineEdit* le = frm2_cbP_Eingabe->lineEdit()) ZeilenSpur(le).Setzen(spur);
            // Reading the text back shows whether the input holds the whole value. If it was cut
            // or altered, the panel stays closed, since OK would otherwise put the changed text
            // into the cell.
            if (frm2_cbP_Eingabe->Text() != t) {
                sanduhr.aus();
                vcl::MsgBox("Der Wert des Feldes >" + frm2_grdDaten->Cells(0, ARow) + "< ist mit " +
                                QString::number(ZeichenZahl(t)) + " Zeichen zu lang für die Eingabe.\r\r"
                                "Er kann hier nicht geändert werden.",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
                return false;
            }
        } else {
            frm2_cbP_Eingabe->setText(QString());
        }
        const std::vector<vcl::TFieldInfo>* felder = Form1 ? &Form1->lzHerkunft6.felder : nullptr;
        // Grid row 1 is field 0, so row 3 looks at felder[2]. Without a field list, or beyond its
        // end, the field counts as nullable.
        const bool nullbar = !felder || size_t(ARow - 1) >= felder->size() || !(*felder)[size_t(ARow - 1)].Required;
        // Set after both texts, because a text change in the rich edit unticks the box while
        // either input holds text. setChecked does not emit clicked, so the handler that empties
        // the inputs stays quiet.
        frm2_chkP_Null->setChecked(null);
        // A cell that is NULL already keeps its box usable even if the field is required.
        frm2_chkP_Null->setEnabled(null || nullbar);
        // Opens in one line in either case and enables the combo box; EingabeHoch must come after
        // it, or its height and the disabled combo box would be undone.
        PanelOeffnen(panel_, ACol, ARow, zelle, kEinzeiligBreit, kEinzeilig);
        if (zeilen) EingabeHoch(ARow);
        return true;
    } catch (const std::exception& e) {
        Fehler("frm2_grdDatenGetEditText", e);
        return false;
    }
}

void TForm2::frm2_imgP_OKClick(QObject*) {
    try {
        if (!frm2_panEingabe->Visible()) return;
        // The combo box's enabled state tells which input is in use: EingabeHoch disables it,
        // opening or going back to one line enables it.
        const bool zeile = frm2_cbP_Eingabe->isEnabled();
        const QString text = zeile ? frm2_cbP_Eingabe->Text() : panel_.rtf->Wert();
        // Text wins over the tick, and an empty input without the tick is an empty string, not
        // NULL.
        const bool null = frm2_chkP_Null->Checked() && text.isEmpty();
        const int r = LabelZahl(frm2_lblP_Row);
        // zNull counts from 0, so row 1 is zNull[0], while zNichtGeschrieben and zSpur are keyed
        // by the grid row itself.
        if (r >= 1 && r - 1 < zNull.size()) zNull[r - 1] = null;
        zNichtGeschrieben.remove(r);
        ZeichenSpur spur = zeile && frm2_cbP_Eingabe->lineEdit() ? ZeilenSpur(frm2_cbP_Eingabe->lineEdit()).Spur()
                                                                  : panel_.rtf->Spur().Spur();
        // A trace made for another text would assign characters wrongly, so it is replaced by one
        // marked as unknown.
        if (spur.text != text) spur = ZeichenSpur::Unbekannt(text);
        zSpur.insert(r, spur);
        // Must precede PanelSchliessen, which copies this label into the cell.
        frm2_lblP_Text->setCaption(null ? common::kNullAnzeige : text);
        frm2_grdDaten->setEnabled(true);
        PanelSchliessen(panel_);
        // Read after closing, since the value just taken may be the one in row 1.
        frm2_btnAendern->setEnabled(!frm2_grdDaten->Cells(1, 1).isEmpty());
        frm2_btnNeu->setEnabled(true);
        vcl::ProcessMessages();
        // a row loaded without a key value (an empty result) has nothing to change yet
        if (oAutoSicherDatensatz && geladen_ && !zSchluesselWert.isEmpty()) frm2_btnAendernClick(frm2_btnAendern);
    } catch (const std::exception& e) {
        Fehler("frm2_imgP_OKClick", e);
    }
}

// The cell keeps its value and the buttons their state: nothing was changed.
void TForm2::frm2_imgP_CancelClick(QObject*) {
    try {
        // The label still holds the cell's text from opening, so the write-back on closing changes
        // nothing; zNull and zSpur are not touched.
        PanelSchliessen(panel_);
    } catch (const std::exception& e) {
        Fehler("frm2_imgP_CancelClick", e);
    }
}

// Switches between the two inputs and carries the text and its trace across. If the target cannot
// show the value unchanged, the panel stays as it is.
void TForm2::frm2_imgP_EditClick(QObject*) {
    try {
        const int r = LabelZahl(frm2_lblP_Row);
        if (r < 1) return;
        if (frm2_panEingabe->Height() >= 30) {
            const QString wert = panel_.rtf->Wert();
            if (NurMehrzeilig(wert)) {
                Hinweis("Der Wert hat Zeilenumbrüche oder mehr als " + QString::number(kEinzeiligMax) +
                        " Zeichen: er bleibt in der mehrzeiligen Eingabe.");
                return;
            }
            PanelPlatzieren(panel_, 1, r, kEinzeiligBreit, kEinzeilig);
            // Enabled before setFocus, as a disabled widget cannot take the focus.
            frm2_cbP_Eingabe->setEnabled(true);
            frm2_cbP_Eingabe->setText(wert);
            if (QLineEdit* le = frm2_cbP_Eingabe->lineEdit()) {
                ZeilenSpur(le).Setzen(panel_.rtf->Spur().Spur());
                le->selectAll();
            }
            frm2_cbP_Eingabe->setFocus();
        } else {
            if (!panel_.rtf->setWert(frm2_cbP_Eingabe->Text())) {
                Hinweis(QStringLiteral("Der Wert enthält Absatz- oder Rahmenzeichen, die die mehrzeilige Eingabe nicht "
                                       "unverändert zeigen kann: er bleibt in der einzeiligen Eingabe."));
                return;
            }
            if (QLineEdit* le = frm2_cbP_Eingabe->lineEdit()) panel_.rtf->Spur().Setzen(ZeilenSpur(le).Spur());
            EingabeHoch(r);
        }
    } catch (const std::exception& e) {
        Fehler("frm2_imgP_EditClick", e);
    }
}

// Beside the input and in the status bar, with a beep: the switch did not happen.
void TForm2::Hinweis(const QString& text) {
    TasteAbgewiesen(panel_, text);
    // TasteAbgewiesen writes only to a status bar set in the panel, so the dialog's own is filled
    // here.
    frm2_stbStatus->Panels(0).setText(" " + text);
}

void TForm2::EingabeHoch(int zeile) {
    PanelPlatzieren(panel_, 1, zeile, kMehrzeiligBreit, kMehrzeilig);
    // Keeps the tall panel inside the dialog: at a height of 400 a top of 300 becomes 400 - 170 -
    // 50 = 180. In a dialog lower than 220 the top is 0.
    frm2_panEingabe->setTop(qMax(0, qMin(frm2_panEingabe->Top(), height() - kMehrzeilig - 50)));
    frm2_cbP_Eingabe->setEnabled(false);
    frm2_rtfP_Edit->setFocus();
}

void TForm2::frm2_cbP_EingabeChange(QObject*) { frm2_cbP_Eingabe->setHint(WertHinweis(frm2_cbP_Eingabe->Text())); }

// The selection of the input shown: the rich edit's, or in one line the combo box's.
void TForm2::frm2_imgP_ZWKopierenClick(QObject*) {
    QString text;
    if (!frm2_cbP_Eingabe->isEnabled()) {
        text = frm2_rtfP_Edit->Auswahl();
    } else if (QLineEdit* le = frm2_cbP_Eingabe->lineEdit()) {
        text = le->selectedText();
    }
    // Without a selection the clipboard keeps its content.
    if (!text.isEmpty()) vcl::services().SetClipboardText(text);
}

void TForm2::frm2_imgZWClipboardClick(QObject*) { common::ZwischenablageZeigen(this); }

void TForm2::frm2_imgExportClick(QObject*) {
    Exportieren(common::kArtGridZellen, 1, 0, QString(), QString(), frm2_grdDaten);
}

void TForm2::frm2_imgHilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Datenverwaltung (Records)"));
}

}  // namespace pelsamo
