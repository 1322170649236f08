#pragma once
// The editor's dialogs besides the main window. Each exists hidden for the whole
// run and is reached through its global pointer; their pages and handlers are
// added by the areas that own them.

#include "platform/forms.h"

namespace pelsamo {

// Record dialog.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
};

// Configuration dialog.
class TForm3 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
    // Path of the option list file; set by the main window when it is first shown.
    QString zOptionenDatei;
};

// Login and password dialog.
class TForm4 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner = nullptr);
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

// Query builder.
class TForm7 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner = nullptr);
};

extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;

// Creates the editor's windows in the order of the start: the main window first,
// then the login, configuration, record, column, search and query dialogs.
void FormenAnlegen();
// Frees them again, dialogs first.
void FormenFreigeben();

}  // namespace pelsamo
