#pragma once
// Status-log lines as the editor writes them: Arial 8, regular, in a colour;
// a mode of 100 or more puts the time stamp in front (TextRTF's line modes).

#include "common/textrtf.h"

#include <QString>

namespace vcl {
class TRichEdit;
class TPageControl;
}  // namespace vcl

namespace pelsamo {

// Log colours.
inline constexpr int kGrau = 8421504;
inline constexpr int kRot = 255;
inline constexpr int kGruen = 32768;
inline constexpr int kBlau = 16711680;
inline constexpr int kNavy = 8388608;

inline void LogZeile(QObject* log, int modus, int farbe, const QString& text) {
    common::TextRTF(modus, farbe, 8, QStringLiteral("Arial"), -1, log, common::LogZeileGekuerzt(text));
}

// What saving a page log as RTF asks and reports.
struct LogSicherung {
    QString dialogTitel, vorschlag, filter, meldung, logText;
};

// Asks for the file, switches to the log's page, saves the log and reports the
// outcome (a failure in a warning); a saved log notes its file.
void PageLogSichern(vcl::TRichEdit* log, vcl::TPageControl* reiter, int seite, const LogSicherung& s);

}  // namespace pelsamo
