/*
 * Tells the dialog's input gate how to see that the start timer is still pending and how to fire
 * it early; a QPointer covers a timer deleted meanwhile.
 */
#include "editor/dialogs/startabwarten.h"

#include "platform/components_extctrls.h"
#include "platform/eingabeschleuse.h"

#include <QPointer>

namespace pelsamo {

void StartAbwarten(QWidget* dialog, vcl::TTimer* start) {
    vcl::Eingabeschleuse* schleuse = vcl::Eingabeschleuse::fuer(dialog);
    if (!schleuse || !start) return;
    const QPointer<vcl::TTimer> timer(start);
    schleuse->ausstehendAnmelden({
        [timer](const QWidget*, int, int) { return timer && timer->Enabled(); },
        [timer] {
            if (timer && timer->Enabled()) timer->Fire();
        },
    });
}

}  // namespace pelsamo
