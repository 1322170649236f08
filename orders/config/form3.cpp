/*
 * Defines the global Form3, null at start; the constructor does not assign it.
 */
#include "orders/config/form3.h"

namespace kortavel {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner) : vcl::TForm(owner) { setObjectName("Form3"); }

}  // namespace kortavel
