/*
 * Shows the text of a caught exception, decoded as UTF-8, in a message box.
 */
#include "editor/app/hauptfenster_fehler.h"

#include "platform/services.h"

namespace pelsamo {

void HandlerFehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::") + QLatin1String(handler) + "()");
}

}  // namespace pelsamo
