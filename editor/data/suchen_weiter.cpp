/*
 * Passes a find-next request unchanged to the shared control search and returns that search's
 * result text.
 */
#include "editor/data/suchen_weiter.h"

namespace pelsamo {

QString SuchenControl(int art, int versteckte, const QString& suchText, const QString& spalten, QObject* control,
                      vcl::TButton* button, bool grossKlein) {
    return common::SuchenControl(art, versteckte, suchText, spalten, control, button, grossKlein);
}

}  // namespace pelsamo
