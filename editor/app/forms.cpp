#include "editor/app/forms.h"

#include "editor/app/form1.h"

namespace pelsamo {

TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;

namespace {
// Each dialog keeps its global pointer while it exists.
template <class T>
void Anmelden(T* form, T*& global, const char* name) {
    form->setObjectName(QLatin1String(name));
    global = form;
    QObject::connect(form, &QObject::destroyed, [&global, form] {
        if (global == form) global = nullptr;
    });
}
}  // namespace

TForm2::TForm2(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form2, "Form2"); }
TForm3::TForm3(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form3, "Form3"); }
TForm4::TForm4(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form4, "Form4"); }
TForm5::TForm5(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form5, "Form5"); }
TForm6::TForm6(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form6, "Form6"); }
TForm7::TForm7(QWidget* owner) : vcl::TForm(owner) { Anmelden(this, Form7, "Form7"); }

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
