#pragma once
// An order window for tests of the order editor: shown once, its start timer off,
// the status list and the edit grid's field order in place, a user with every right.

#include <QStringList>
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

// A line of the employees file: group, name and the counters of a new employee.
inline QString MitarbeiterZeile(const QString& gruppe, const QString& name) {
    QStringList f(24);
    f[0] = gruppe;
    f[1] = name;
    for (int n : {15, 16, 17, 19, 21}) f[n - 1] = "0";
    return "|" + f.join('|') + "|";
}

}  // namespace tk::test
