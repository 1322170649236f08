#pragma once
// Pictures, labels and menu items of the main window that open a dialog, a list
// or an outside program: the column layouts, the list views, the list tips, the
// status lists of the counters, the table names of the database and the text editor.

#include <QString>

namespace kortavel {

class TForm1;

// Creates the opener pictures on the pages "Liste" and "Daten" and binds every opener.
void OeffnerAnlegen(TForm1& f);

// A new empty text file in the temp folder, opened in the desktop's text editor.
// Returns the file; "" when it could not be created (the user is told).
QString LeeresTextdokument(const TForm1& f);

// Opens a folder, document or web address with the desktop's program; a local
// folder or file that is not there, and a target no program here opens, are told
// to the user instead of nothing happening. True when it was handed on.
bool OeffnenOderMelden(const QString& ziel);

}  // namespace kortavel
