/*
 * Creates the main window first because each dialog takes it as constructor argument; teardown
 * goes through the global pointers in exactly the reverse order.
 */
#include "editor/app/forms.h"

#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"

namespace pelsamo {

void FormenAnlegen() {
    auto* main = new TForm1;
    new TForm4(main);
    new TForm3(main);
    new TForm2(main);
    new TForm5(main);
    new TForm6(main);
    new TForm7(main);
}

void FormenFreigeben() {
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form2;
    delete Form3;
    delete Form4;
    delete Form1;
}

}  // namespace pelsamo
