#pragma once
// What a failed transfer through libcurl (mail, downloads) tells the user: a
// German sentence per result code instead of the library's English text.

#include <QString>

namespace vcl {

// The sentence for a libcurl result code (CURLcode), followed by the code
// itself ("(curl-Fehler 28)") so that support can look it up.
QString CurlFehlerText(int code);

}  // namespace vcl
