#pragma once
// The editor's program path as a start command line begins with it.

#include <QString>

namespace tk::test {

inline const QString kEditorProgramm = QStringLiteral("/opt/velmora/velmora_pelsamo");

}  // namespace tk::test
