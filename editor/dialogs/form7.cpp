/*
 * Constructs a bare form and hands it to Anmelden together with Form7.
 */
#include "editor/dialogs/form7.h"

#include "editor/app/dialogzeiger.h"

namespace pelsamo {

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form7, "Form7"); }

}  // namespace pelsamo
