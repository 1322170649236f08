// The employee dialog's input page: one record, edited field by field in the
// area editor, then stored, copied or deleted.
#include <QPainter>

#include "common/db_lesen.h"
#include "common/pipefeld_schreiben.h"
#include "common/db_record.h"
#include "common/pipefeld.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/components_extctrls.h"
#include "platform/services.h"

namespace kortavel {

using namespace form10;

namespace {

// The list row being selected while its selection handler runs (one dialog per program).
int iZeileNeu = -1;

// Reports a change through BerichtFunktionen and, if the main window exists, also in its journal,
// there with a time stamp and a tab in front.
void EingabeProtokoll(const QString& text) {
    BerichtFunktionen(3, 3, text);
    if (Form1)
        common::TextRTF(0, 8421376, 8, QStringLiteral("Arial"), -1, Form1->frm1_rtf9_Journal,
                        common::ZeitStempel(1) + u'\t' + text);
}

// The names of table `mitarbeiter`; false when they cannot be read.
bool TabellenNamen(QStringList& namen) {
    // The names are read into a local list first, so a failed read leaves the caller's list as it
    // was. The empty group asks for the employees of all groups.
    QStringList liste;
    if (!MitarbeiterLesen(QString(), liste)) return false;
    namen.clear();
    for (const QString& r : liste) namen.append(common::FeldRoh(r, 2).trimmed());
    return true;
}

}  // namespace

// The whole record, with its fields separated by "|", sits in the single cell (1, 0). The editor
// changes it there and EingabeZeichnen draws the rows from it, so this cell is the working copy
// until the record is stored.
QString TForm10::EingabeRecord() const { return frm10_grd2_Eingabe->Cells(1, 0).trimmed(); }

// Switches the page between two states: an edited record offers storing and cancelling, an
// unedited one offers new, copy and delete. The second group also needs a mode that may manage
// employees.
void TForm10::EingabeBearbeitet(bool bearbeitet) {
    const bool verwalten = ModusVon(iFkt).verwalten;
    frm10_btn2_Eintragen->setVisible(bearbeitet);
    frm10_img2_Abbruch->setVisible(bearbeitet);
    const QString name = common::FeldRoh(EingabeRecord(), 2).trimmed();
    // Copying and deleting need a real employee, while a new record can also be started from a
    // base entry or an empty page.
    const bool gueltig = !name.isEmpty() && !IstGrundeintrag(name);
    frm10_img2_Neu->setVisible(!bearbeitet && verwalten);
    frm10_img2_Kopieren->setVisible(!bearbeitet && verwalten && gueltig);
    frm10_img2_Loeschen->setVisible(!bearbeitet && verwalten && gueltig);
}

void TForm10::frm10_grd1_ListeSelectCell(int col, int row, bool& canSelect) {
    (void)col;
    canSelect = true;
    if (row < 1) return;
    // the grid moves after this handler: the input page shows the row it moves to
    iZeileNeu = row;
    frm10_btn2_AktuellClick(nullptr);
    iZeileNeu = -1;
}

// Loads the selected list row into the input page and resets the editing state. Edits that were
// not stored are lost, which is what frm10_img2_AbbruchClick uses it for.
void TForm10::frm10_btn2_AktuellClick(QObject*) {
    try {
        frm10_btn2_Eintragen->Tag = 0;
        frm10_lbl2_iInd->Tag = 0;
        frm10_pan2_Bereich->hide();
        // During the list's selection handler Row() is still the old row, so the remembered target
        // row takes precedence; in other calls it is -1 and the grid's current row counts.
        const int row = iZeileNeu >= 0 ? iZeileNeu : frm10_grd1_Liste->Row();
        if (row <= 0) {
            // Without a connection the note is left out, but the list page is shown in both cases.
            if (DatenbankVerbunden())
                vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst einen gültigen Eintrag."), kInfoCaption,
                            vcl::mbOK | vcl::mbIconInformation);
            Zeigen(frm10_tabListe);
            return;
        }
        const QString record = ListenRecord(row);
        frm10_grd2_Eingabe->setCell(1, 0, record);
        const QString name = common::FeldRoh(record, 2).trimmed();
        // The name as loaded is kept for the duplicate check when storing. It is empty for a base
        // entry, so a name entered from there counts as new.
        zOriginalName = IstGrundeintrag(name) ? QString() : name;
        frm10_lbl2_Info->setCaption(name);
        // A disabled grid makes frm10_grd2_EingabeSelectCell return early, so the base entry
        // cannot be opened for editing.
        frm10_grd2_Eingabe->setEnabled(!IstGrundeintrag(name));
        EingabeBearbeitet(false);
        frm10_grd2_Eingabe->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm10_btn2_AktuellClick", e);
    }
}

// First half of opening the editor: it notes the field number and starts the timer, and
// frm10_tmrEingabeTimer then shows the editor once this handler has returned.
void TForm10::frm10_grd2_EingabeSelectCell(int col, int row, bool& canSelect) {
    (void)col;
    // the editor opens over the row; the grid's own selection stays
    canSelect = false;
    if (iFkt != 0) {
        vcl::MsgBox(QStringLiteral("Das Verwalten von Mitarbeiterdaten ist nur beim direktem\r") +
                        "Aufruf der Mitarbeiterverwaltung möglich.\r\r" +
                        "Menü Eigenschaften => Mitarbeiterverwaltung => Eingabe",
                    kInfoCaption, vcl::mbOK | vcl::mbIconInformation);
        return;
    }
    if (!frm10_grd2_Eingabe->Enabled()) return;
    // Rows count from 0 and fields from 1, so row 1 is field 2, the name. The Tag carries this
    // number to the timer and to the OK button; 0 means that no field is being edited.
    const int n = row + 1;
    frm10_lbl2_iInd->Tag = n;
    frm10_lbl2_iInd->setCaption(QString::number(n));
    if (Form1 && Form1->oDebug) setCaption(QStringLiteral("Aktuelle Zeile ARow: ") + QString::number(row));
    // The grid stays locked while the editor is open, so no second field can be selected. Each way
    // out of the editor has to unlock it again, normally through frm10_btn2_BereichCancelClick.
    frm10_grd2_Eingabe->setEnabled(false);
    frm10_tmrEingabe->setEnabled(true);
}

void TForm10::frm10_tmrEingabeTimer(QObject*) {
    // Stopped first so that the timer fires once per selection, even while the file dialog below
    // is open.
    frm10_tmrEingabe->setEnabled(false);
    try {
        const int n = frm10_lbl2_iInd->Tag;
        if (n <= 0 || n > kFelder) {
            // No editor opens here, so the lock set by the selection handler has to be released at
            // once.
            frm10_grd2_Eingabe->setEnabled(true);
            return;
        }
        QString record = EingabeRecord();
        const QString wert = common::FeldRoh(record, n);
        if (n == 20 || n == 22) {
            const QString datei = vcl::services().OpenFileName(
                n == 20 ? QStringLiteral("Sounddatei auswählen:") : QStringLiteral("HTML Datei angeben:"),
                Form1 ? Form1->zProgrammPfad : QString(),
                n == 20 ? QStringLiteral("Sounddatei (WAV) (*.wav);;Alle Dateien (*)")
                        : QStringLiteral("HTML Datei (HTML) (*.html);;Alle Dateien (*)"));
            if (!datei.isEmpty()) {
                // The chosen file also sets the flag in the field before it: for field 20 the path
                // goes to 20 and "1" to 19, for field 22 to 22 and 21.
                record = common::FeldErsetzt(common::FeldErsetzt(record, n - 1, QStringLiteral("1")), n, datei);
                frm10_grd2_Eingabe->setCell(1, 0, record);
                EingabeBearbeitet(true);
                // The value is already in the record, so the editor is closed without passing
                // through frm10_btn2_BereichOKClick.
                frm10_btn2_BereichCancelClick(nullptr);
                return;
            }
            // cancelled: the path is edited as text
        } else if (!IstFlag(n)) {
            // The suggestions are the distinct values this field has in the rows of the list. With
            // a group filter active they come from that group alone.
            QStringList eintraege;
            for (int r = 1; r < frm10_grd1_Liste->RowCount(); ++r) {
                const QString w = common::FeldRoh(ListenRecord(r), n).trimmed();
                if (!w.isEmpty() && NamenIndex(eintraege, w) < 0) eintraege.append(w);
            }
            frm10_cb2_Bereich->setItems(eintraege);
        }
        {
            // preparing the editor changes nothing in the record
            const QSignalBlocker still(frm10_chk2_Bereich);
            frm10_chk2_Bereich->setCaption(QStringLiteral("Option: ") + Titel().value(n - 1));
            frm10_chk2_Bereich->setChecked(FlagGesetzt(wert));
        }
        frm10_cb2_Bereich->setText(wert);
        frm10_cb2_Bereich->setVisible(!IstFlag(n));
        frm10_chk2_Bereich->setVisible(IstFlag(n));
        frm10_lbl2_Hinweis->setVisible(n == 1);
        // Enter now confirms the field instead of closing the dialog;
        // frm10_btn2_BereichCancelClick gives the default back to frm10_btnOK.
        frm10_btn2_BereichOK->setDefault(true);
        frm10_pan2_Bereich->show();
        if (IstFlag(n))
            frm10_chk2_Bereich->SetFocus();
        else
            frm10_cb2_Bereich->SetFocus();
    } catch (const std::exception& e) {
        Fehler("frm10_tmrEingabeTimer", e);
    }
}

// Writes the editor's value into the working record, not into the table. Success closes the panel
// and a refused value leaves it open, which is how frm10_btn2_EintragenClick tells the two apart.
void TForm10::frm10_btn2_BereichOKClick(QObject*) {
    const int n = frm10_lbl2_iInd->Tag;
    if (n <= 0 || n > kFelder) return;
    QString record = EingabeRecord();
    QString wert = frm10_cb2_Bereich->Text().trimmed();
    if (IstFlag(n)) {
        // A flag takes its value from the check box, and the text of the hidden combo box is
        // ignored.
        wert = frm10_chk2_Bereich->Checked() ? QStringLiteral("-1") : QStringLiteral("0");
    } else if (wert.contains(u'|')) {
        // "|" separates the fields of the record
        vcl::MsgBox(QStringLiteral("Das Zeichen '|' kann nicht eingetragen werden."), kInfoCaption,
                    vcl::mbOK | vcl::mbIconInformation);
        return;
    }
    if (Form1 && Form1->oDebug)
        Form1->setCaption(QStringLiteral("iInd: ") + QString::number(n) + QStringLiteral("   Checked: ") +
                          QString::number(frm10_chk2_Bereich->Checked()) + QStringLiteral("\r\rzInh: ") + wert);
    record = common::FeldErsetzt(record, n, wert);
    frm10_grd2_Eingabe->setCell(1, 0, record);
    EingabeBearbeitet(true);
    frm10_btn2_BereichCancelClick(nullptr);
}

// Closes the editor without touching the record, so it serves both cancelling and the end of a
// successful input.
void TForm10::frm10_btn2_BereichCancelClick(QObject*) {
    frm10_btn2_BereichOK->setDefault(false);
    frm10_btnOK->setDefault(true);
    frm10_pan2_Bereich->hide();
    // With the number at 0 a late click on OK returns at its range check instead of writing into a
    // field.
    frm10_lbl2_iInd->Tag = 0;
    frm10_grd2_Eingabe->setEnabled(true);
    frm10_grd2_Eingabe->Repaint();
}

// Drops the edits by loading the record again from the list row, which still holds the state of
// the last reading.
void TForm10::frm10_img2_AbbruchClick(QObject*) {
    frm10_btn2_BereichCancelClick(nullptr);
    frm10_btn2_AktuellClick(nullptr);
}

// Checks and stores the working record. The order matters: an open field is taken over first, then
// the name is checked, then the connection, then duplicates, and the question to the user comes
// last.
void TForm10::frm10_btn2_EintragenClick(QObject*) {
    if (!frm10_btn2_Eintragen->Enabled()) return;
    frm10_btn2_Eintragen->setEnabled(false);
    // The destructor enables the button again on each return and on an exception. Until then a
    // second call, for instance while a message box is open, ends at the check above.
    struct Freigabe {
        vcl::TButton* b;
        ~Freigabe() { b->setEnabled(true); }
    } freigabe{frm10_btn2_Eintragen};
    try {
        if (frm10_pan2_Bereich->Visible()) {
            frm10_btn2_BereichOKClick(nullptr);
            // A panel that is still visible means the value was refused; storing now would write
            // the record without the input on screen.
            if (frm10_pan2_Bereich->Visible()) return;
        }
        const QString record = EingabeRecord();
        const QString name = common::FeldRoh(record, 2).trimmed();
        if (name.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst eine gültige Bezeichnung (Nachname, Vorname) ein!"),
                        kInfoCaption, vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        frm10_btn2_Eintragen->Tag = 0;
        if (IstGrundeintrag(name)) {
            vcl::MsgBox(QStringLiteral("Der Grundeintrag <unbekannt> kann nicht bearbeitet werden!"), kInfoCaption,
                        vcl::mbOK | vcl::mbIconInformation);
            frm10_btn2_Eintragen->hide();
            frm10_img2_Abbruch->hide();
            frm10_img2_Loeschen->hide();
            frm10_img2_Kopieren->hide();
            frm10_img2_Neu->setVisible(ModusVon(iFkt).verwalten);
            return;
        }
        // From here on a refusal keeps the input on screen.
        if (name.contains(QStringLiteral(" / "))) {
            // " / " separates the names of an assignment
            vcl::MsgBox(QStringLiteral("Ein Name darf kein \" / \" enthalten:\r\r>") + name + u'<', kInfoCaption,
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        if (!DatenbankVerbunden()) {
            vcl::MsgBox(QStringLiteral("Eine Bearbeitung der Mitarbeiter ist ohne DB Anbindung nicht möglich!"),
                        kInfoCaption, vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // one employee per name, whatever the case: a new name must not land on another employee
        if (zOriginalName.compare(name, Qt::CaseInsensitive) != 0) {
            // Reached only if the name changed by more than its case: from "Meier, Anna" to
            // "MEIER, ANNA" no check is made, as the employee would be found as its own duplicate.
            // New and copied records have an empty original name and are checked.
            QStringList namen;
            if (!TabellenNamen(namen)) {
                vcl::MsgBox(QStringLiteral("Mitarbeiterdaten konnten nicht gelesen werden:\r\r") +
                                common::LetzterLeseFehler(),
                            QStringLiteral("Mitarbeiterdaten"), vcl::mbOK | vcl::mbIconWarning);
                // Without the list of names a duplicate cannot be ruled out, so nothing is stored.
                return;
            }
            if (NamenIndex(namen, name) >= 0) {
                vcl::MsgBox(QStringLiteral("Ein Mitarbeiter mit dem Namen >") + name +
                                QStringLiteral("< ist bereits eingetragen."),
                            kInfoCaption, vcl::mbOK | vcl::mbIconInformation);
                return;
            }
        }
        // With the question switched off in the settings the record is stored directly. Answering
        // No skips the storing but still runs the steps after it, so the edits are dropped and the
        // list is read again.
        bool eintragen = true;
        if (lzEinst.abfrage)
            eintragen = vcl::MsgBox(QStringLiteral("Wollen Sie die Mitarbeiterdaten eintragen?\r") +
                                        QStringLiteral("Name: >") + name + u'<',
                                    QStringLiteral("Mitarbeiter eintragen"), vcl::mbYesNo | vcl::mbIconQuestion) ==
                        vcl::idYes;
        if (eintragen) {
            if (common::DB_RecordFunktion(1, 0, 2, kMitarbeiterTabelle, MitarbeiterSpalten().at(1), record, nullptr) !=
                1)
                return;  // the database layer said why; the input stays
            EingabeProtokoll(QStringLiteral("Mitarbeiterdaten eingetragen: ") + name);
        }
        // This reloads the old row and ends the editing state; the hint set next then tells
        // frm10_btn1_AktuellClick which employee to select in the fresh list.
        frm10_img2_AbbruchClick(nullptr);
        frm10_tabReiter->setHint(name);
        // the program's list follows the table also while the dialog shows one group
        if (eintragen && !frm10_cb1_Gruppen->Text().trimmed().startsWith(u'[')) MitarbeiterListeLaden();
        // If the group box shows a text starting with "[", this call loads the program's list
        // itself; the line above covers the other case.
        frm10_btn1_AktuellClick(nullptr);
    } catch (const std::exception& e) {
        Fehler("frm10_btn2_EintragenClick", e);
    }
}

// Starts a new record, or a copy of the shown one if frm10_img2_KopierenClick has set the Tag to
// 1. Nothing is stored until frm10_btn2_EintragenClick runs.
void TForm10::frm10_img2_NeuClick(QObject*) {
    try {
        const int t = frm10_img2_Neu->takeTag();
        if (!ModusVon(iFkt).verwalten) return;
        QString record = EingabeRecord();
        const QString alt = common::FeldRoh(record, 2).trimmed();
        if (t == 1) {
            // A copy keeps all fields except the name, which becomes a placeholder to overwrite,
            // and field 18, which is emptied.
            record = common::FeldErsetzt(common::FeldErsetzt(record, 2, QStringLiteral("<Nachname, Vorname>")), 18, QString());
            frm10_lbl2_Info->setCaption(QStringLiteral("Kopie von: ") + alt);
        } else {
            // Builds 24 empty fields with a "|" before, between and after them, 25 in all, so the
            // record begins "||<unbekannt>|". The flag fields start as "0".
            QStringList f(kFelder);
            // This name counts as a base entry, so storing is refused until a real one has been
            // entered.
            f[1] = QStringLiteral("<unbekannt>");
            for (int n : {15, 16, 17, 19, 21}) f[n - 1] = QStringLiteral("0");
            record = u'|' + f.join(u'|') + u'|';
            frm10_lbl2_Info->setCaption(QStringLiteral("< NEU >"));
        }
        // An empty original name makes the duplicate check run for whatever name is entered.
        zOriginalName.clear();
        frm10_grd2_Eingabe->setCell(1, 0, record);
        EingabeBearbeitet(true);
        // The grid may still be locked from a base entry, and the selection call below would then
        // return without opening the editor.
        frm10_grd2_Eingabe->setEnabled(true);
        frm10_grd2_Eingabe->Repaint();
        bool can = false;
        // Row 1 is field 2, so the user starts with the name. The result in `can` is not needed
        // here.
        frm10_grd2_EingabeSelectCell(1, 1, can);
    } catch (const std::exception& e) {
        Fehler("frm10_img2_NeuClick", e);
    }
}

// The Tag has to be set before the call, as it is what makes frm10_img2_NeuClick copy instead of
// starting empty.
void TForm10::frm10_img2_KopierenClick(QObject*) {
    frm10_img2_Neu->Tag = 1;
    frm10_img2_NeuClick(nullptr);
}

// Deletes the employee after a question. It works on the name in the working record, and base
// entries or a mode without management rights are turned away first.
void TForm10::frm10_img2_LoeschenClick(QObject*) {
    try {
        const QString record = EingabeRecord();
        const QString name = common::FeldRoh(record, 2).trimmed();
        if (name.isEmpty() || IstGrundeintrag(name) || !ModusVon(iFkt).verwalten) {
            vcl::MsgBox(QStringLiteral("Bitte wählen Sie erst einen gültigen Mitarbeitereintrag aus!"), kInfoCaption,
                        vcl::mbOK | vcl::mbIconInformation);
            Zeigen(frm10_tabListe);
            return;
        }
        if (vcl::MsgBox(QStringLiteral("Wollen Sie den Mitarbeitereintrag >") + name +
                            QStringLiteral("< wirklich löschen!?"),
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // Only a result of 1 is logged and reloads the program's list; after another result the
        // page is still reset and the dialog's list read again.
        if (common::DB_RecordFunktion(5, 0, 2, kMitarbeiterTabelle, MitarbeiterSpalten().at(1), record, nullptr) == 1) {
            EingabeProtokoll(QStringLiteral("Mitarbeiterdaten gelöscht: ") + name);
            if (!frm10_cb1_Gruppen->Text().trimmed().startsWith(u'[')) MitarbeiterListeLaden();
        }
        frm10_img2_AbbruchClick(nullptr);
        // The remembered name belongs to the deleted record; with an empty hint
        // frm10_btn1_AktuellClick selects row 1.
        frm10_tabReiter->setHint(QString());
        frm10_btn1_AktuellClick(nullptr);
    } catch (const std::exception& e) {
        Fehler("frm10_img2_LoeschenClick", e);
    }
}

// Draws one cell from the working record: column 0 shows the field's title, column 1 its value.
// Row 4 in column 1, for example, draws field 5.
void TForm10::EingabeZeichnen(int col, int row, QPainter* p, const QRect& rect, bool selected) {
    (void)selected;
    const int n = row + 1;
    const QString record = EingabeRecord();
    QString text = col == 0 ? Titel().value(row) : common::FeldRoh(record, n);
    if (col == 0 && Form1 && Form1->oDebug) text = QString::number(n) + QStringLiteral(": ") + text;
    int schrift = vcl::clBlack;
    int grund = col == 0 ? vcl::clBtnFace : vcl::clWhite;
    // Colours by ranges of field numbers. A ground of -1 keeps the column's own: field 7 gets the
    // text colour of 6 to 9, and its ground is changed further down in column 1 only.
    static const struct {
        int von, bis, schrift, grund;
    } farben[] = {{1, 1, 32768, 12639424},      {2, 2, 255, -1},             {3, 3, 128, -1},
                  {6, 9, 8421376, -1},          {10, 10, 32896, 15793151},   {15, 16, 32896, 15793151},
                  {11, 13, 8421504, -1},        {17, 18, 128, 16707326},     {19, 20, 32768, 11464366},
                  {21, 22, 8388608, 16711406},  {23, 24, 8388736, 16686830}};
    for (const auto& f : farben)
        if (n >= f.von && n <= f.bis) {
            schrift = f.schrift;
            if (f.grund >= 0) grund = f.grund;
        }
    if ((n == 2 || n == 3) && col == 0) grund = 15793151;
    if (n >= 6 && n <= 9 && col == 1) grund = 15793151;
    if (n == 14) schrift = col == 1 ? 8421504 : vcl::clBlack;
    // Comes after the other rules so that a locked grid is grey throughout, both for a base entry
    // and while a field is open in the editor.
    if (!frm10_grd2_Eingabe->Enabled()) schrift = 8421504, grund = 15658734;
    const QRect zelle = rect.adjusted(0, 0, -1, -1);
    p->fillRect(zelle, vcl::toQColor(grund));
    p->setPen(vcl::toQColor(schrift));
    p->drawText(zelle.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p->setPen(vcl::toQColor(15780518));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    // These rows are fields 19, 21 and 23; the darker line above them sets the coloured pairs
    // 19/20, 21/22 and 23/24 apart.
    if (row == 18 || row == 20 || row == 22) {
        p->setPen(vcl::toQColor(8421504));
        p->drawLine(rect.topLeft(), rect.topRight());
    }
}

}  // namespace kortavel
