#include "editor/data/speicherform.h"

#include "platform/sqltext.h"

namespace pelsamo {

QString SpeicherForm(const QString& angezeigt) {
    QString s = angezeigt;
    s.replace(u'\\', QChar(166));
    return s;
}

QString SchluesselWerte(const vcl::TSQLConnection* c, const QString& angezeigt) {
    const QString wert = vcl::SqlValue(c, angezeigt);
    if (!angezeigt.contains(u'\\')) return wert;
    return wert + u',' + vcl::SqlValue(c, SpeicherForm(angezeigt));
}

QString SchluesselBedingung(const vcl::TSQLConnection* c, const QString& angezeigt) {
    if (!angezeigt.contains(u'\\')) return " = " + vcl::SqlValue(c, angezeigt);
    return " IN (" + SchluesselWerte(c, angezeigt) + ")";
}

}  // namespace pelsamo
