#pragma once
// The dialogs of the order program besides the main window. Each is created
// hidden at start and lives for the whole run, reached through its global pointer.

#include "orders/background/form16.h"
#include "orders/background/form17.h"
#include "orders/config/form3.h"
#include "orders/config/form10.h"
#include "orders/config/form4.h"
#include "orders/reports/form12.h"
#include "orders/reports/form14.h"
#include "orders/reports/form18.h"
#include "orders/reports/form21.h"
#include "orders/reports/form5.h"
#include "orders/search/form6.h"
#include "platform/forms.h"

namespace kortavel {


// Archive dialog.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
};
extern TForm2* Form2;

// Creates the twelve dialogs in start order (after the main window), each hidden.
void DialogeAnlegen(QWidget* owner);
// Frees the dialogs and clears their pointers.
void DialogeFreigeben();

}  // namespace kortavel
