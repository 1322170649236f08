/*
 * Sets the C library to "C" rules: process-wide for numbers, or one thread's whole locale during
 * an object's life.
 */
#include "platform/zahlenformat.h"

#include <locale.h>

namespace vcl {

void ZahlenformatFestlegen() { std::setlocale(LC_NUMERIC, "C"); }

OhneLandesformat::OhneLandesformat() {
    c_ = newlocale(LC_ALL_MASK, "C", nullptr);
    if (c_) vorher_ = uselocale(c_);
}

OhneLandesformat::~OhneLandesformat() {
    if (!c_) return;
    // Switched back first, since a locale still in use must not be freed.
    uselocale(vorher_);
    freelocale(c_);
}

}  // namespace vcl
