// The field dialog's input panel with the pick list and key filter of each
// row, its clipboard rows, main menu, and the export and help pictures.

#include "editor/dialogs/felderdialog.h"

#include "common/ausgabe.h"
#include "common/hilfe.h"
#include "common/zwischenablage_fenster.h"
#include "editor/app/hauptfenster.h"
#include "editor/data/exportieren.h"
#include "editor/data/sql_korrektur.h"
#include "editor/dialogs/dialogmenu.h"
#include "editor/dialogs/eingabepanel.h"
#include "editor/dialogs/satzdialoge.h"
#include "editor/dialogs/zwzeilen.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QMenuBar>

namespace pelsamo {

namespace {

// Rows the user may fill: not the properties the server sets (index, number, flags, size).
bool Eingebbar(int zeile) { return zeile >= 1 && (zeile < 4 || zeile > 7); }

const QString kZiffern = QStringLiteral("0123456789");

}  // namespace

// Each row is either closed (`fest` stays true, rows 2, 9, 10 and 11) or open to free text. Row 8
// is the one case with both a list and free text: it offers collations but also accepts one that
// is typed in. Rows without a case give an empty list and free text.
QStringList FeldAuswahl(int zeile, bool* nurListe) {
    QStringList liste;
    bool fest = true;
    switch (zeile) {
        case 2:
            // Put in capitals because FeldTaste compares the type cell with names such as
            // "INTEGER" case-sensitively.
            for (const char* t : {"Bool", "Date", "DateTime", "Float", "Graphic", "Integer", "Memo", "SmallInt", "String",
                                  "Time", "TimeStamp", "Variant", "WideString", "Word"})
                liste << QString::fromLatin1(t).toUpper();
            break;
        case 8:
            fest = false;
            // The blank choice is a single space, not an empty string: the copying loop below
            // stops at the first empty entry and would return no collations at all. Row 9 begins
            // with a space for the same reason.
            liste << QStringLiteral(" ");
            // Without the main window or its collation box the list is just the blank entry; free
            // text still works.
            if (Form1 && Form1->frm1_cb3_Kollation) liste << Form1->frm1_cb3_Kollation->Items();
            break;
        case 9:
            liste = {" ", "application/octetstream", "image/jpeg", "image/png", "text/plain"};
            break;
        case 10: liste = {"0", "-1"}; break;
        case 11: liste = {"0", "-1", "NULL"}; break;
        default: fest = false; break;
    }
    // the list ends at its first empty entry and holds at most 98 items
    QStringList items;
    // With 120 collations, row 8 returns the blank and the first 97 of them. An empty item among
    // the collations cuts off everything after it, too.
    for (const QString& s : liste) {
        if (s.isEmpty() || items.size() >= 98) break;
        items << s;
    }
    // Written for every row, the default case included, so a caller that passes a pointer always
    // gets a defined value.
    if (nurListe) *nurListe = fest;
    return items;
}

// Returns the key to use, or a null QChar for a refused one. The order matters: the double quote
// is refused in every row before any row rule is asked, then control characters pass, and only
// printable keys reach the switch.
QChar FeldTaste(int zeile, const QString& typ, QChar taste, const QString& feldAscii) {
    if (taste == u'"') return QChar();
    // Backspace (8) and Enter (13) come through here; without this line they would be checked
    // against the character sets below like ordinary input.
    if (taste.unicode() < 32) return taste;
    switch (zeile) {
        case 1: return ASCII_Korrektur(0, taste, feldAscii);
        case 2: {
            const QString t = typ.trimmed();
            if (t == "INTEGER" || t == "FLOAT" || t == "SMALLINT" || t == "TINYINT" || t == "WORD")
                return ASCII_Korrektur(1, taste, kZiffern);
            if (t == "BOOL") return ASCII_Korrektur(1, taste, QStringLiteral("01"));
            if (t == "DATE" || t == "DATETIME" || t == "TIME" || t == "TIMESTAMP")
                return ASCII_Korrektur(1, taste, QStringLiteral("0123456789.: "));
            if (t == "MEMO" || t == "STRING" || t == "WIDESTRING")
                return ASCII_Korrektur(0, taste, QStringLiteral("!§$%&/()=`´°^,;.:öäüÖÄÜ*+'-_#ß\\}][{) "));
            return taste;
        }
        case 3: return ASCII_Korrektur(1, taste, kZiffern);
        default: return taste;
    }
}

// Needs the grid, frm5_panNavi and the clipboard, export and help pictures to exist already, since
// their pointers are used here without a check.
void TForm5::EingabeAnlegen() {
    // The assignment replaces the whole of panel_, so callbacks, grid, navi, status and menus have
    // to be filled in after it.
    panel_ = EingabePanelBauen(this, QStringLiteral("frm5"), false);
    const EingabePanel& p = panel_;
    frm5_panEingabe = p.pan;
    frm5_cbP_Eingabe = p.cb;
    frm5_imgP_OK = p.imgOK;
    frm5_imgP_Cancel = p.imgCancel;
    frm5_btnP_OK = p.btnOK;
    frm5_btnP_Cancel = p.btnCancel;
    frm5_lblP_Col = p.lblCol;
    frm5_lblP_Row = p.lblRow;
    frm5_lblP_Text = p.lblText;

    using vcl::method;
    // Picture and button share one handler, which ignores its Sender.
    frm5_imgP_OK->OnClick = frm5_btnP_OK->OnClick = method(this, &TForm5::frm5_imgP_OKClick);
    frm5_imgP_Cancel->OnClick = frm5_btnP_Cancel->OnClick = method(this, &TForm5::frm5_imgP_CancelClick);
    frm5_imgZWKopieren->OnClick = method(this, &TForm5::frm5_imgZWKopierenClick);
    frm5_imgZWEinfuegen->OnClick = method(this, &TForm5::frm5_imgZWEinfuegenClick);
    frm5_imgZWClipboard->OnClick = method(this, &TForm5::frm5_imgZWClipboardClick);
    frm5_imgExport->OnClick = method(this, &TForm5::frm5_imgExportClick);
    frm5_imgHilfe->OnClick = method(this, &TForm5::frm5_imgHilfeClick);
    frm5_cbP_Eingabe->OnKeyPress = [this](QObject* s, QChar& k) { frm5_cbP_EingabeKeyPress(s, k); };
    frm5_cbP_Eingabe->OnChange = [this](QObject*) { frm5_cbP_Eingabe->setHint(WertHinweis(frm5_cbP_Eingabe->Text())); };
    // The panel's own callbacks run the same handlers as a click, so accepting or cancelling by
    // either way leaves the dialog's buttons in the same state.
    panel_.ok = [this] { frm5_imgP_OKClick(frm5_imgP_OK); };
    panel_.abbruch = [this] { frm5_imgP_CancelClick(frm5_imgP_Cancel); };
    panel_.grid = frm5_grdDaten;
    panel_.navi = frm5_panNavi;
    GitterEingabeBinden(panel_, [this](int c, int r) { return frm5_grdDatenGetEditText(c, r); });

    QMenuBar* leiste = DialogMenuLeiste(this, "frm2_menuMain");
    frm5_MenuDatei = DialogMenu(leiste, this, "frm5_MenuDatei", "&Datei",
                                {{&frm5_MenuDatei_Beenden, "frm5_MenuDatei_Beenden", "&Beenden", "Alt+F4", -1,
                                  method(this, &TForm5::frm5_btnBeendenClick)}});
    // The entries call the handlers of the buttons and pictures directly, so a change in such a
    // handler applies to the menu and its function key as well.
    frm5_MenuBearbeiten = DialogMenu(
        leiste, this, "frm5_MenuBearbeiten", "&Bearbeiten",
        {{&frm5_MenuBearbeiten_NeuHinten, "frm5_MenuBearbeiten_NeuHinten", "Feld neu &hinten", "F1", -1,
          method(this, &TForm5::frm5_btnNeuHintenClick)},
         {&frm5_MenuBearbeiten_NeuVorne, "frm5_MenuBearbeiten_NeuVorne", "Feld neu &vorne", "F2", -1,
          method(this, &TForm5::frm5_btnNeuVorneClick)},
         {nullptr, "frm5_MenuBearbeiten_Trenn1", "-", "", -1, {}},
         {&frm5_MenuBearbeiten_Eintragen, "frm5_MenuBearbeiten_Eintragen", "Feld &eintragen", "F3", 31,
          method(this, &TForm5::frm5_btnAendernClick)},
         {&frm5_MenuBearbeiten_Loeschen, "frm5_MenuBearbeiten_Loeschen", "Feld &löschen", "F4", 32,
          method(this, &TForm5::frm5_imgFeldLoeschenClick)},
         {nullptr, "frm5_MenuBearbeiten_Trenn2", "-", "", -1, {}},
         {&frm5_MenuBearbeiten_Refresh, "frm5_MenuBearbeiten_Refresh", "Feld &Refresh", "F9", 39,
          method(this, &TForm5::frm5_imgFeldRefreshClick)}});
    frm5_MenuNavigation = DialogMenu(
        leiste, this, "frm5_MenuNavigation", "&Navigation",
        {{&frm5_MenuNavigation_Erstes, "frm5_MenuNavigation_Erstes", "&Erstes Feld", "F5", 35,
          method(this, &TForm5::frm5_imgFeldStartClick)},
         {nullptr, "frm5_MenuNavigation_Trenn1", "-", "", -1, {}},
         {&frm5_MenuNavigation_Zurueck, "frm5_MenuNavigation_Zurueck", "Ein Feld &zurück", "F6", 38,
          method(this, &TForm5::frm5_imgFeldZurueckClick)},
         {&frm5_MenuNavigation_Vor, "frm5_MenuNavigation_Vor", "Ein Feld &vor", "F7", 37,
          method(this, &TForm5::frm5_imgFeldVorClick)},
         {nullptr, "frm5_MenuNavigation_Trenn2", "-", "", -1, {}},
         {&frm5_MenuNavigation_Letztes, "frm5_MenuNavigation_Letztes", "&Letzes Feld", "F8", 36,
          method(this, &TForm5::frm5_imgFeldEndeClick)}});
    frm5_MenuHilfe = DialogMenu(leiste, this, "frm5_MenuHilfe", "&Hilfe",
                                {{&frm5_MenuHilfe_Online, "frm5_MenuHilfe_Online", "&Online Hilfe...", "", 4,
                                  method(this, &TForm5::frm5_imgHilfeClick)}});
    // Created before DialogMenuAbschliessen, which takes it as an argument. It sits in the bottom
    // 22 pixels of the present height: a form 400 high puts it at y = 378.
    frm5_stbStatus = new vcl::TStatusBar(this, 1);
    frm5_stbStatus->setObjectName("frm5_stbStatus");
    frm5_stbStatus->setGeometry(0, height() - 22, width(), 22);
    panel_.status = frm5_stbStatus;
    DialogMenuAbschliessen(leiste, this, "frm5_MenuPseudo", frm5_stbStatus);
    // The help menu is left out of this list.
    panel_.menus = {frm5_MenuDatei, frm5_MenuBearbeiten, frm5_MenuNavigation};
}

bool TForm5::frm5_grdDatenGetEditText(int ACol, int ARow) {
    try {
        // Only the value column of a fillable row gets through: cell (1, 8) goes on, while (1, 5)
        // is a server property and (0, 8) is outside column 1.
        if (ACol != 1 || ARow >= frm5_grdDaten->RowCount() || !Eingebbar(ARow) || !frm5_grdDaten->isEnabled())
            return false;
        // A value still open in the panel is dealt with first. When that call returns true, this
        // start of editing is dropped and the panel does not open for the new cell.
        if (OffeneEingabeUebernehmen(panel_)) return false;
        const QString t = frm5_grdDaten->Cells(ACol, ARow);
        bool nurListe = false;
        const QStringList liste = FeldAuswahl(ARow, &nurListe);
        vcl::TComboBox* cb = frm5_cbP_Eingabe;
        cb->setStyle(nurListe ? vcl::csDropDownList : vcl::csDropDown);
        // By default an editable Qt combo box adds typed text to its items on Enter; this keeps
        // the list as FeldAuswahl built it.
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setItems(liste);
        if (nurListe) {
            // the fields page spells types in mixed case ("Integer"); the list holds them in capitals
            int gleich = -1;
            // A cell holding "Integer" finds "INTEGER" at index 5. Without a match the index stays
            // -1, nothing is selected, and OK then leaves the value alone.
            for (int i = 0; i < liste.size() && gleich < 0; ++i)
                if (liste[i].compare(t.trimmed(), Qt::CaseInsensitive) == 0) gleich = i;
            cb->setItemIndex(gleich);
        } else {
            cb->setText(t);
        }
        const bool debug = SatzDebug();
        if (debug) setCaption(QString::number(ARow) + " => |" + liste.join(u'|') + "|");
        PanelOeffnen(panel_, ACol, ARow, t, debug ? 480 : 330, debug ? 67 : 27);
        return true;
    } catch (const std::exception& e) {
        Fehler("frm5_grdDatenGetEditText", e);
        return false;
    }
}

// Writes no cell itself: it puts the accepted text into frm5_lblP_Text, unlocks grid and buttons,
// and closes through the cancel handler, which both ways out share.
void TForm5::frm5_imgP_OKClick(QObject*) {
    try {
        // With no panel open there is no input to accept, and the combo box may still hold the
        // text of an earlier row.
        if (!frm5_panEingabe->Visible()) return;
        vcl::TComboBox* cb = frm5_cbP_Eingabe;
        // a list without a chosen item leaves the value as it was
        const bool gewaehlt = cb->Style() == vcl::csDropDown || cb->ItemIndex() >= 0;
        // Free text is taken even when empty. In a closed list an index of -1 skips this, as for a
        // cell holding "5" in row 10, whose items are "0" and "-1".
        if (gewaehlt) frm5_lblP_Text->setCaption(cb->Text());
        frm5_grdDaten->setEnabled(true);
        // Has to come before the call of the cancel handler, which switches this button off again
        // if the name cell is blank. In reverse order a column without a name could be submitted.
        frm5_btnAendern->setEnabled(true);
        // Putting a new column in front would displace the first one, so this stays off while
        // oIndex1 protects it.
        frm5_btnNeuVorne->setEnabled(!(Form1 && Form1->oIndex1));
        frm5_btnNeuMitte->setEnabled(true);
        frm5_btnNeuHinten->setEnabled(true);
        frm5_imgP_CancelClick(frm5_imgP_Cancel);
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        Fehler("frm5_imgP_OKClick", e);
    }
}

void TForm5::frm5_imgP_CancelClick(QObject*) {
    try {
        PanelSchliessen(panel_);
        // Only switches off, never on: cancelling must not make a change available that was not
        // available before.
        if (frm5_grdDaten->Cells(1, 1).trimmed().isEmpty()) frm5_btnAendern->setEnabled(false);
    } catch (const std::exception& e) {
        Fehler("frm5_imgP_CancelClick", e);
    }
}

void TForm5::frm5_cbP_EingabeKeyPress(QObject*, QChar& Key) {
    try {
        const int zeile = LabelZahl(frm5_lblP_Row);
        // A negative row number means no row to filter by, and the key passes unchanged.
        if (zeile < 0) return;
        const QChar getippt = Key;
        Key = FeldTaste(zeile, frm5_grdDaten->Cells(1, 2), Key, Form1 ? Form1->zFieldAscii : QString());
        // Reports only keys that the filter turned into null; a key that arrived as null is no
        // refusal.
        if (Key.isNull() && !getippt.isNull())
            TasteAbgewiesen(panel_, "Das Zeichen >" + QString(getippt) + "< ist " +
                                        (zeile == 1 ? QStringLiteral("in Feldnamen") : QStringLiteral("in diesem Feld")) +
                                        " nicht erlaubt.");
    } catch (const std::exception& e) {
        // If the filter fails, the key is swallowed, so no unchecked character reaches the input.
        Key = QChar();
        Fehler("frm5_cbP_EingabeKeyPress", e);
    }
}

void TForm5::frm5_imgZWKopierenClick(QObject*) {
    try {
        vcl::services().SetClipboardText(ZeilenText(frm5_grdDaten));
        vcl::MsgBox(QStringLiteral("Aktuelle Felddaten (Field) in Zwischenablage kopiert."), QString());
    } catch (const std::exception& e) {
        Fehler("frm5_imgZWKopierenClick", e);
    }
}

void TForm5::frm5_imgZWEinfuegenClick(QObject*) {
    try {
        const QString text = vcl::services().ClipboardText();
        // The same row rule as for typing is handed over, with rows 4 to 7 marked as not fillable.
        // On false the clipboard text is shown to the user and the buttons keep their state.
        if (!ZeilenEinfuegen(frm5_grdDaten, text, [](int r) { return Eingebbar(r); })) {
            vcl::MsgBox("Keine passenden Felddaten in Zwischenablage verfügbar.\r\rEinfügen daher nicht möglich.\r\r=>\r" +
                            text,
                        QString());
            return;
        }
        // Set in both directions from the name now in the grid, since a paste may fill the name
        // cell or leave it blank.
        frm5_btnAendern->setEnabled(!frm5_grdDaten->Cells(1, 1).trimmed().isEmpty());
        frm5_btnNeuVorne->setEnabled(!(Form1 && Form1->oIndex1));
        frm5_btnNeuMitte->setEnabled(true);
        frm5_btnNeuHinten->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("frm5_imgZWEinfuegenClick", e);
    }
}

void TForm5::frm5_imgZWClipboardClick(QObject*) { common::ZwischenablageZeigen(this); }

void TForm5::frm5_imgExportClick(QObject*) {
    Exportieren(common::kArtGridAlle, 1, 0, QString(), QString(), frm5_grdDaten);
}

void TForm5::frm5_imgHilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Felderverwaltung (Fields)"));
}

}  // namespace pelsamo
