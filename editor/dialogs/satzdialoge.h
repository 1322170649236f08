#pragma once
// What the record dialog and the field dialog share.

#include <QString>

#include "editor/app/hauptfenster.h"

namespace pelsamo {

// Appended to a failure message: where the server's own words are.
inline const QString kStatusReiterHinweis = QStringLiteral("\r\rSie finden weitere Informationen im Reiter 'Status'.");

// The main window's debug mode: the dialogs then show more.
inline bool SatzDebug() { return Form1 && Form1->oDebug; }

// The length a column shows as "Feld Len.": the declared one where it has one
// (a text's data size counts its end byte: 41 for VARCHAR(40)), else the data size.
inline QString FeldLaengeText(const QString& datengroesse, const QString& groesse) {
    return groesse.trimmed().toInt() > 0 ? groesse.trimmed() : datengroesse.trimmed();
}

// The whole number in `t`; -1 when there is none.
inline int ZahlOderMinusEins(const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : -1;
}

}  // namespace pelsamo
