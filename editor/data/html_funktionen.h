#pragma once
// The database editor's text-to-HTML front end: the shared core with the
// editor's rules (every user may build a page, blanks stay in file links,
// no device step; mode 9 returns its text unchanged).

#include <QString>

namespace pelsamo {

QString HTML_Funktionen(int modus, int anzahl, const QString& text, const QString& schluessel = QString(),
                        const QString& ausrichtungen = QString());

}  // namespace pelsamo
