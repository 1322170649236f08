#pragma once
// The editor's dialogs besides the main window. Each exists hidden for the whole
// run and is reached through its global pointer; their pages and handlers are
// added by the areas that own them.

#include "editor/dialogs/form3.h"
#include "editor/dialogs/form4.h"
#include "editor/dialogs/form7.h"
#include "platform/forms.h"

namespace pelsamo {

// Record dialog.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
};

// Column administration.
class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);
};

// Free-text search.
class TForm6 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner = nullptr);
};

extern TForm2* Form2;
extern TForm5* Form5;
extern TForm6* Form6;

// Creates the editor's windows in the order of the start: the main window first,
// then the login, configuration, record, column, search and query dialogs.
void FormenAnlegen();
// Frees them again, dialogs first.
void FormenFreigeben();

}  // namespace pelsamo
