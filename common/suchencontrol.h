#pragma once
// Find next in a control, shared by both programs' SuchenControl: from the
// position after the current one to the end, then (once asked) from the start.
// The control's own current row, item or caret is where the next call goes on;
// nothing else is kept.

#include <QString>

#include <functional>

class QObject;

namespace vcl {
class TButton;
class TStringGrid;
}  // namespace vcl

namespace common {

// Kinds of control the search walks.
inline constexpr int kSucheGitter = 1;    // string grid: the pipe record in column 0 of each row
inline constexpr int kSucheMemo = 2;      // memo
inline constexpr int kSucheRichEdit = 3;  // rich edit
inline constexpr int kSucheListe = 4;     // list box

// `versteckte` 1 passes over grid rows of height 0; `spalten` is a pipe record of
// field numbers left out of the comparison; `grossKlein` compares case-sensitively.
// A hit is selected and shown, and the button reads "Weiter..."; after the
// question at the end of the data it reads "Suchen" again. An empty text or
// "<Ihre Angabe>" is refused with a hint. `gitterTreffer` runs after a grid row
// was found and shown (the program's own follow-up). Returns the last text compared.
QString SuchenControl(int art, int versteckte, const QString& suchText, const QString& spalten, QObject* control,
                      vcl::TButton* button, bool grossKlein,
                      const std::function<void(vcl::TStringGrid* grid, int row)>& gitterTreffer = {});

}  // namespace common
