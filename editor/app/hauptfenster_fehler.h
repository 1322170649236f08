#pragma once
// The box a main-window handler shows when it fails.

#include <exception>

namespace pelsamo {

// The error text, captioned "TForm1::<handler>()".
void HandlerFehler(const char* handler, const std::exception& e);

}  // namespace pelsamo
