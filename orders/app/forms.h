#pragma once
// The dialogs of the order program besides the main window. Each is created
// hidden at start and lives for the whole run, reached through its global pointer.

#include "orders/background/form17.h"
#include "orders/config/form3.h"
#include "orders/config/form10.h"
#include "orders/config/form4.h"
#include "orders/search/form6.h"
#include "platform/forms.h"

namespace kortavel {

// Evaluation dialog.
class TForm12 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm12(QWidget* owner = nullptr);
};
extern TForm12* Form12;

// External data transfer settings.
class TForm14 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm14(QWidget* owner = nullptr);
};
extern TForm14* Form14;

// Traffic statistics.
class TForm18 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm18(QWidget* owner = nullptr);
};
extern TForm18* Form18;

// Client tool.
class TForm16 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm16(QWidget* owner = nullptr);
};
extern TForm16* Form16;

// Frequency statistics.
class TForm21 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm21(QWidget* owner = nullptr);
};
extern TForm21* Form21;

// Archive dialog.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
};
extern TForm2* Form2;

// Device-inventory view of Tavrin_Quendra.
class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);
};
extern TForm5* Form5;

// Creates the twelve dialogs in start order (after the main window), each hidden.
void DialogeAnlegen(QWidget* owner);
// Frees the dialogs and clears their pointers.
void DialogeFreigeben();

}  // namespace kortavel
