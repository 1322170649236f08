/*
 * Sends one log line to TextRTF in Arial 8, first passed through LogZeileGekuerzt.
 */
#include "editor/import/protokoll.h"

#include "common/textrtf.h"

namespace pelsamo::import {

void Log(QObject* ziel, int modus, int farbe, const QString& text) {
    common::TextRTF(modus, farbe, 8, QStringLiteral("Arial"), 4, ziel, common::LogZeileGekuerzt(text));
}

}  // namespace pelsamo::import
