#pragma once
// Status-log lines as the editor writes them: Arial 8, regular, in a colour;
// a mode of 100 or more puts the time stamp in front (TextRTF's line modes).

#include "common/textrtf.h"

#include <QString>

namespace pelsamo {

// Log colours.
inline constexpr int kGrau = 8421504;
inline constexpr int kRot = 255;
inline constexpr int kGruen = 32768;

inline void LogZeile(QObject* log, int modus, int farbe, const QString& text) {
    common::TextRTF(modus, farbe, 8, QStringLiteral("Arial"), -1, log, text);
}

}  // namespace pelsamo
