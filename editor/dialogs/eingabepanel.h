#pragma once
// The input panel of the record and field dialogs. It opens over a value cell in
// place of the grid's own editor: one line in a combo box (with a pick list where
// the field dialog has one) or, in the record dialog, several lines in a rich edit.

#include "editor/dialogs/wertzeilen.h"
#include "platform/components.h"

#include <functional>
#include <vector>

namespace vcl {
class TForm;
}

namespace pelsamo {

struct EingabePanel {
    vcl::TPanel* pan = nullptr;
    vcl::TComboBox* cb = nullptr;
    WertText* rtf = nullptr;  // several lines: the record dialog only
    // The record dialog's value is NULL: checked with an empty input; typing clears it.
    vcl::TCheckBox* chkNull = nullptr;
    vcl::TImage *imgOK = nullptr, *imgCancel = nullptr, *imgEdit = nullptr, *imgZWKopieren = nullptr,
                *imgZWAnzeigen = nullptr;
    vcl::TButton *btnOK = nullptr, *btnCancel = nullptr;
    vcl::TLabel *lblCol = nullptr, *lblRow = nullptr, *lblText = nullptr;
    // The dialog around the panel: its grid of values, navigation row and menus
    // rest while the panel is open; ok and abbruch are its OK and Cancel commands.
    vcl::TForm* form = nullptr;
    vcl::TStringGrid* grid = nullptr;
    vcl::TPanel* navi = nullptr;
    std::vector<vcl::TMenuItem*> menus;
    std::function<void()> ok, abbruch;
    vcl::TStatusBar* status = nullptr;  // where a refused key is named (none: beside the input only)
};

// Builds the hidden panel on `form`, its parts named after `prefix` ("frm2" gives
// frm2_panEingabe, frm2_cbP_Eingabe, ...). `mehrzeilig` adds the rich edit, the
// switch, the clipboard pictures and the NULL box.
EingabePanel EingabePanelBauen(vcl::TForm* form, const QString& prefix, bool mehrzeilig);

// Keys of the open panel: Return in the combo box commits, Ctrl+Return in the
// rich edit commits, Esc cancels; every typed character passes the combo box's
// OnKeyPress. Opening the panel binds them again (the combo box may have changed its style).
void EingabeTastenBinden(const EingabePanel& p);

// The grid asks for the panel as it would start its own editor: a double click,
// Return, or a typed character on the current cell. `oeffnen` opens the panel on
// (col, row) and says whether it did; a typed character then replaces the
// opened text as if typed there (in the rich edit where the value opened in several lines).
void GitterEingabeBinden(const EingabePanel& p, const std::function<bool(int col, int row)>& oeffnen);

// The grid asked for the panel while it is open: the open input is committed
// first (true), and the grid asks again for the next cell.
bool OffeneEingabeUebernehmen(const EingabePanel& p);

// Opens the panel (its combo box already filled for the cell) over value cell
// (col, row) holding `text`, `breite` x `hoehe` pixels: the bookkeeping labels
// keep the cell and its text, which debug mode shows (the one-line panel also
// its text and Cancel button); grid, navigation row and menus rest meanwhile.
void PanelOeffnen(const EingabePanel& p, int col, int row, const QString& text, int breite, int hoehe);

// Closes the panel: the kept text goes into the cell it was opened on (the
// committed input, or the text before it), and grid, navigation row and menus
// come back.
void PanelSchliessen(const EingabePanel& p);

// Places the panel over cell (col, row) of the grid, three pixels above the cell's top.
void PanelPlatzieren(const EingabePanel& p, int col, int row, int breite, int hoehe);

// A value the one-line input does not take: longer than kEinzeiligMax characters
// (a line edit lays out its whole text as one line at every repaint) or holding
// a line break. It opens in the several lines of the tall panel.
inline constexpr qsizetype kEinzeiligMax = 32767;
bool NurMehrzeilig(const QString& wert);

// A value as a hint: a long one shortened, with the number of characters left out.
QString WertHinweis(const QString& wert);

// A key the input refused: `text` says why, beside the input and in the
// dialog's status bar, with a beep, so no key is dropped without a sign.
void TasteAbgewiesen(const EingabePanel& p, const QString& text);

// A number shown by a bookkeeping label; -1 when it holds none.
int LabelZahl(const vcl::TLabel* l);

}  // namespace pelsamo
