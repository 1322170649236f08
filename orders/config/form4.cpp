/*
 * Defines the global Form4, null at start; the constructor does not assign it.
 */
#include "orders/config/form4.h"

namespace kortavel {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner) : vcl::TForm(owner) { setObjectName("Form4"); }

}  // namespace kortavel
