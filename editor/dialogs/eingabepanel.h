#pragma once
// The input panel of the record and field dialogs. It opens over a value cell in
// place of the grid's own editor: one line in a combo box (with a pick list where
// the field dialog has one) or, in the record dialog, several lines in a rich edit.

#include "platform/components.h"

#include <functional>

namespace pelsamo {

struct EingabePanel {
    vcl::TPanel* pan = nullptr;
    vcl::TComboBox* cb = nullptr;
    vcl::TRichEdit* rtf = nullptr;  // several lines: the record dialog only
    vcl::TImage *imgOK = nullptr, *imgCancel = nullptr, *imgEdit = nullptr, *imgZWKopieren = nullptr,
                *imgZWAnzeigen = nullptr;
    vcl::TButton *btnOK = nullptr, *btnCancel = nullptr;
    vcl::TLabel *lblCol = nullptr, *lblRow = nullptr, *lblText = nullptr;
};

// Builds the hidden panel on `form`, its parts named after `prefix` ("frm2" gives
// frm2_panEingabe, frm2_cbP_Eingabe, ...). `mehrzeilig` adds the rich edit, the
// switch and the clipboard pictures.
EingabePanel EingabePanelBauen(QWidget* form, const QString& prefix, bool mehrzeilig);

// Keys of the open panel: Return in the combo box commits, Ctrl+Return in the
// rich edit commits, Esc cancels; every typed character passes the combo box's
// OnKeyPress. Call again whenever the combo box changes its style.
void EingabeTastenBinden(const EingabePanel& p, const std::function<void()>& ok, const std::function<void()>& abbruch);

// The grid asks for the panel as it would start its own editor: a double click,
// Return, or a typed character on the current cell. `oeffnen` opens the panel on
// (col, row) and says whether it did; a typed character is then handed to the
// combo box as if typed there.
void GitterEingabeBinden(vcl::TStringGrid* g, const EingabePanel& p, const std::function<bool(int col, int row)>& oeffnen);

// Places the panel over cell (col, row) of `g`, three pixels above the cell's top.
void PanelPlatzieren(const EingabePanel& p, vcl::TStringGrid* g, int col, int row, int breite, int hoehe);

// The multi-line text as the cell keeps it: "\r\n", then "\n\r" become "\r", trimmed after each.
QString MehrzeilenText(const QString& text);
// A cell's text as lines of the rich edit ("\r" and "\r\n" line breaks).
QString AlsZeilen(const QString& text);

// A number shown by a bookkeeping label; -1 when it holds none.
int LabelZahl(const vcl::TLabel* l);

}  // namespace pelsamo
