/*
 * Traces the columns of a query result back to the one table they come from, or records why there
 * is none. HerkunftErmitteln has HerkunftAusFeldern compare the column descriptions, then rules
 * out historical reads and asks for the computed columns. An empty `tabelle` marks a refusal,
 * whose reason HerkunftAbgelehnt turns into a message, while HerkunftTabellen still lists the
 * tables involved.
 */
#include "editor/data/datensatz_herkunft.h"

#include "editor/data/db_spalten.h"
#include "platform/sqltext.h"

namespace pelsamo {

namespace {

bool Gleich(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

DatensatzHerkunft Keine(const QString& grund) {
    DatensatzHerkunft h;
    h.grund = grund;
    return h;
}

// Whether `name` is a view of the connected database.
bool IstSicht(vcl::TSQLConnection* c, const QString& name) {
    // No connection or a failed query answers false, which changes just the wording of the refusal
    // in HerkunftAusFeldern.
    if (!c || !c->Connected()) return false;
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(c, name));
    return q.Open() && !q.Eof() && q.Field(0).toInt() > 0;
}

// Columns are checked in order against the first one, and the first mismatch gives the reason.
DatensatzHerkunft HerkunftAusFeldern(const std::vector<vcl::TFieldInfo>& felder, const QString& datenbank,
                                     vcl::TSQLConnection* c) {
    if (felder.empty()) return Keine(QStringLiteral("die Abfrage liefert keine Spalten"));
    const vcl::TFieldInfo& erste = felder.front();
    DatensatzHerkunft h;
    for (const vcl::TFieldInfo& f : felder) {
        // An expression such as COUNT(*) has no original table or column to write to.
        if (f.OrgTable.isEmpty() || f.OrgName.isEmpty())
            return Keine("die Spalte >" + f.Name + "< ist berechnet");
        // The name used in the query counts too: joining a table to itself as a and b gives one
        // OrgTable but values from two records.
        if (!Gleich(f.OrgTable, erste.OrgTable) || !Gleich(f.Table, erste.Table) ||
            !Gleich(f.OrgDatabase, erste.OrgDatabase))
            return Keine("die Spalten >" + erste.Name + "< und >" + f.Name + "< stammen aus verschiedenen Tabellen");
        // Original names are compared, so an alias does not hide a repeat: SELECT id, id AS nr is
        // refused, as one stored column would have two shown values.
        for (const QString& s : h.spalten)
            if (Gleich(s, f.OrgName)) return Keine("die Spalte >" + f.OrgName + "< steht mehrfach in der Abfrage");
        h.spalten << f.OrgName;
    }
    // The loop has shown that all columns share the first one's database, so testing that one is
    // enough.
    if (!Gleich(erste.OrgDatabase, datenbank)) {
        // the server names a view's columns with the view's name but the database of its tables
        if (IstSicht(c, erste.OrgTable))
            return Keine("die Abfrage liest die Sicht (View) >" + erste.OrgTable + "< der Datenbank >" + datenbank +
                         "<, deren Tabellen in der Datenbank >" + erste.OrgDatabase + "< liegen");
        return Keine("die Tabelle >" + erste.OrgTable + "< liegt in der Datenbank >" + erste.OrgDatabase + "<");
    }
    h.tabelle = erste.OrgTable;
    return h;
}

}  // namespace

DatensatzHerkunft HerkunftErmitteln(const std::vector<vcl::TFieldInfo>& felder, const QString& datenbank,
                                    vcl::TSQLConnection* c, const QString& sql) {
    DatensatzHerkunft h = HerkunftAusFeldern(felder, datenbank, c);
    // Asked just when a table was found, so an earlier reason is kept.
    if (!h.tabelle.isEmpty() && vcl::SqlHasKeywords(sql, {QStringLiteral("FOR"), QStringLiteral("SYSTEM_TIME")})) {
        h = Keine("die Abfrage liest mit FOR SYSTEM_TIME frühere Fassungen der Datensätze der Tabelle >" +
                  h.tabelle + "<; eine frühere Fassung kann nicht geändert oder gelöscht werden");
        // Set after the assignment, which replaces the whole object and also empties `tabelle`.
        h.nurLesen = true;
    }
    // Stored for refused results too, because HerkunftTabellen reads the table names from here.
    h.felder = felder;
    // once per result, not per row: the columns the server computes are never written
    if (!h.tabelle.isEmpty()) BerechneteSpalten(c, h.tabelle, h.berechnet);
    return h;
}

// An empty reason belongs to an origin that was never determined, hence the text about no records
// read.
QString HerkunftAbgelehnt(const DatensatzHerkunft& h) {
    return (h.nurLesen ? QStringLiteral("Die angezeigten Datensätze können nur gelesen werden: ")
                       : QStringLiteral("Die angezeigten Datensätze stammen nicht aus genau einer Tabelle: ")) +
           (h.grund.isEmpty() ? QStringLiteral("es sind keine Datensätze gelesen") : h.grund);
}

// Columns from kunde, ort and Kunde give "kunde, ort": case is ignored and the first spelling
// stays.
QString HerkunftTabellen(const DatensatzHerkunft& h) {
    if (!h.tabelle.isEmpty()) return h.tabelle;
    QStringList tabellen;
    for (const vcl::TFieldInfo& f : h.felder) {
        if (f.OrgTable.isEmpty()) continue;
        bool da = false;
        for (const QString& t : tabellen) da = da || Gleich(t, f.OrgTable);
        if (!da) tabellen << f.OrgTable;
    }
    return tabellen.isEmpty() ? QStringLiteral("keine") : tabellen.join(QStringLiteral(", "));
}

}  // namespace pelsamo
