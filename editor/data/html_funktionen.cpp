/*
 * Gathers debug flag, temp path and page memo from the main context for the shared HTML core and
 * returns the core's result.
 */
#include "editor/data/html_funktionen.h"

#include "common/html_funktionen.h"
#include "common/maincontext.h"
#include "platform/components_stdctrls.h"

namespace pelsamo {

QString HTML_Funktionen(int modus, int anzahl, const QString& text, const QString& schluessel,
                        const QString& ausrichtungen) {
    common::HtmlUmgebung u;
    u.editor = true;
    // Without a main context these three keep the defaults of HtmlUmgebung, and the core still
    // runs.
    if (common::MainContext* m = common::Main()) {
        u.debug = m->oDebug;
        u.tempPfad = m->zTempPfad;
        u.seite = m->findComponent<vcl::TMemo>(QStringLiteral("frm1_memHTML"));
    }
    return common::HtmlFunktionenKern(u, modus, anzahl, text, schluessel, ausrichtungen);
}

}  // namespace pelsamo
