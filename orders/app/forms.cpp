/*
 * Creates the program's secondary dialogs and frees them again through their global pointers. Both
 * functions go through the dialogs in the same order, so a new dialog needs an entry in each.
 */
#include "orders/app/forms.h"

namespace kortavel {

// Null until DialogeAnlegen has run and again after DialogeFreigeben.
TForm10* Form10 = nullptr;
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* owner) : vcl::TForm(owner) { setObjectName("Form2"); }

void DialogeAnlegen(QWidget* owner) {
    Form4 = new TForm4(owner);
    Form10 = new TForm10(owner);
    Form12 = new TForm12(owner);
    Form14 = new TForm14(owner);
    Form17 = new TForm17(owner);
    Form18 = new TForm18(owner);
    Form6 = new TForm6(owner);
    Form16 = new TForm16(owner);
    Form3 = new TForm3(owner);
    Form21 = new TForm21(owner);
    Form2 = new TForm2(owner);
    Form5 = new TForm5(owner);
}

// Each pointer is cleared right after its delete, so a destructor running later finds null instead
// of a freed dialog, and a second call does nothing.
void DialogeFreigeben() {
    delete Form4;
    Form4 = nullptr;
    delete Form10;
    Form10 = nullptr;
    delete Form12;
    Form12 = nullptr;
    delete Form14;
    Form14 = nullptr;
    delete Form17;
    Form17 = nullptr;
    delete Form18;
    Form18 = nullptr;
    delete Form6;
    Form6 = nullptr;
    delete Form16;
    Form16 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form21;
    Form21 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form5;
    Form5 = nullptr;
}

}  // namespace kortavel
