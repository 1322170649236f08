/*
 * Constructs a bare form and hands it to Anmelden together with Form4.
 */
#include "editor/dialogs/form4.h"

#include "editor/app/dialogzeiger.h"

namespace pelsamo {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form4, "Form4"); }

}  // namespace pelsamo
