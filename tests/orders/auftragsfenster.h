#pragma once
// An order window for tests of the order editor: shown once, its start timer off,
// the status list and the edit grid's field order in place, a user with every right.

#include <memory>

#include "orders/app/hauptfenster.h"
#include "orders/orders/statustexte.h"

namespace tk::test {

inline std::unique_ptr<kortavel::TForm1> Auftragsfenster() {
    auto form = std::make_unique<kortavel::TForm1>();
    form->FormShow(nullptr);
    form->frm1_tmrStart->setEnabled(false);
    form->lzStatus = kortavel::StatusListe();
    form->zFeldAuftrD = kortavel::standard::FeldAuftrD;
    form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111|";
    return form;
}

}  // namespace tk::test
