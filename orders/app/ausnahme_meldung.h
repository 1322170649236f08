#pragma once
// The message box a handler shows when its work threw: the exception's text
// under the handler's name, as the program reports every unexpected failure.

#include <QString>

#include <exception>

namespace kortavel {

// Caption "TForm1::<handler>()": a handler of the main window.
void HauptfensterFehler(const std::exception& e, const char* handler);
// Caption as given, e.g. "TForm5::FormShow()".
void AusnahmeMeldung(const std::exception& e, const QString& caption);

}  // namespace kortavel
