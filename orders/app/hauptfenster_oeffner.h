#pragma once
// Pictures, labels and menu items of the main window that open a dialog, a list
// or an outside program: the column layouts, the list views, the list tips, the
// status lists of the counters, the table names of the database and the text editor.

#include "common/ziel_oeffnen.h"

#include <QString>

namespace kortavel {

class TForm1;

// Creates the opener pictures on the pages "Liste" and "Daten" and binds every opener.
void OeffnerAnlegen(TForm1& f);

// A new empty text file in the temp folder, opened in the desktop's text editor.
// Returns the file; "" when it could not be created (the user is told).
QString LeeresTextdokument(const TForm1& f);

// Opens a folder, document or web address, or tells why not (common/ziel_oeffnen.h).
using common::OeffnenOderMelden;

}  // namespace kortavel
