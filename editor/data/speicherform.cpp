#include "editor/data/speicherform.h"

#include "common/wertweg.h"

namespace pelsamo {

QString SchluesselBedingung(const vcl::TSQLConnection* c, QStringView feld) { return common::WertBedingung(c, feld); }

}  // namespace pelsamo
