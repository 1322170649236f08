#include "orders/app/adressbreiten.h"

#include "orders/app/hauptfenster.h"

namespace kortavel {

bool AdressBreitenAusFeldern(const QString& gespeichert) {
    // the uniform default gives every column 100 pixels: the number as wide as a name
    return gespeichert.size() < 20 || gespeichert == standard::BAdressen;
}

}  // namespace kortavel
