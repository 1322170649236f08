/*
 * Both functions show a caught exception's text, read as UTF-8, in a box with just an OK button;
 * they differ in the caption.
 */
#include "orders/app/ausnahme_meldung.h"

#include "platform/services.h"

namespace kortavel {

void HauptfensterFehler(const std::exception& e, const char* handler) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::" + QString::fromLatin1(handler) + "()", vcl::mbOK);
}

void AusnahmeMeldung(const std::exception& e, const QString& caption) {
    vcl::MsgBox(QString::fromUtf8(e.what()), caption, vcl::mbOK);
}

}  // namespace kortavel
