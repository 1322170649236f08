#include "orders/config/konfigdialog.h"

#include "platform/rollflaeche.h"

namespace kortavel {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner) : common::BenutzerSeite(owner, RechteListe(), true, true) {
    setObjectName("Form3");
    RahmenAnlegen();
    AdressenAnlegen();
    TabellenSeiteAnlegen();
    StandortSeiteAnlegen();
    SeitenOrdnen();
    // a screen smaller than the pages need scrolls them
    vcl::InhaltRollbar(this);
}

}  // namespace kortavel
