#pragma once
// One line of a status log in the form the editor writes them: Arial 8 in the
// given colour; a mode of 100 or more puts the time stamp in front and leaves
// (mode - 100) empty lines after it, a smaller mode leaves that many.

#include <QString>

namespace vcl {
class TRichEdit;
}

namespace pelsamo {

void LogZeile(vcl::TRichEdit* log, int modus, int farbe, const QString& text);

// Log colours.
inline constexpr int kGrau = 8421504;
inline constexpr int kRot = 255;
inline constexpr int kGruen = 32768;

}  // namespace pelsamo
