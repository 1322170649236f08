#include "editor/data/datensatz_herkunft.h"

namespace pelsamo {

namespace {

bool Gleich(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

DatensatzHerkunft Keine(const QString& grund) { return {QString(), QStringList(), grund}; }

DatensatzHerkunft HerkunftAusFeldern(const std::vector<vcl::TFieldInfo>& felder, const QString& datenbank) {
    if (felder.empty()) return Keine(QStringLiteral("die Abfrage liefert keine Spalten"));
    const vcl::TFieldInfo& erste = felder.front();
    DatensatzHerkunft h;
    for (const vcl::TFieldInfo& f : felder) {
        if (f.OrgTable.isEmpty() || f.OrgName.isEmpty())
            return Keine("die Spalte >" + f.Name + "< ist berechnet");
        if (!Gleich(f.OrgTable, erste.OrgTable) || !Gleich(f.Table, erste.Table) ||
            !Gleich(f.OrgDatabase, erste.OrgDatabase))
            return Keine("die Spalten >" + erste.Name + "< und >" + f.Name + "< stammen aus verschiedenen Tabellen");
        for (const QString& s : h.spalten)
            if (Gleich(s, f.OrgName)) return Keine("die Spalte >" + f.OrgName + "< steht mehrfach in der Abfrage");
        h.spalten << f.OrgName;
    }
    if (!Gleich(erste.OrgDatabase, datenbank))
        return Keine("die Tabelle >" + erste.OrgTable + "< liegt in der Datenbank >" + erste.OrgDatabase + "<");
    h.tabelle = erste.OrgTable;
    return h;
}

}  // namespace

DatensatzHerkunft HerkunftErmitteln(const std::vector<vcl::TFieldInfo>& felder, const QString& datenbank) {
    DatensatzHerkunft h = HerkunftAusFeldern(felder, datenbank);
    h.felder = felder;
    return h;
}

}  // namespace pelsamo
