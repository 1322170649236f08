#include "orders/config/konfigdialog.h"

namespace kortavel {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner) : common::BenutzerSeite(owner, RechteListe(), true, true) {
    setObjectName("Form3");
    RahmenAnlegen();
    AdressenAnlegen();
    TabellenSeiteAnlegen();
    StandortSeiteAnlegen();
    SeitenOrdnen();
}

}  // namespace kortavel
