#include "editor/import/protokoll.h"

#include "common/textrtf.h"
#include "platform/services.h"

#include <QApplication>

namespace pelsamo::import {

void Log(QObject* ziel, int modus, int farbe, const QString& text) {
    common::TextRTF(modus, farbe, 8, QStringLiteral("Arial"), 4, ziel, text);
}

Sanduhr::Sanduhr() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vcl::ProcessMessages();
}

Sanduhr::~Sanduhr() {
    QApplication::restoreOverrideCursor();
    vcl::ProcessMessages();
}

}  // namespace pelsamo::import
