#pragma once
// The orders table and the columns the saving code names in its statements.

#include <QString>

namespace kortavel {

inline const QString kAuftragsTabelle = QStringLiteral("auftraege");
inline const QString kAuftragsNummerSpalte = QStringLiteral("01_Auftragnummer");
inline const QString kAuftragsSchutzSpalte = QStringLiteral("35_SCHUTZ");

}  // namespace kortavel
