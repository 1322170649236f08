#pragma once
// The page "Zuordnung": the employees of the edited order, the acceptor
// (field 7) first, then the assigned ones (field 6), each with group,
// department and site of the employee record.
//
// Row: "|" + position + "|" + name + "|" + "Annahme durch" / "Zuordnung" + "|"
// + group + "|" + department + "|" + site + "|".

#include <QHash>
#include <QString>
#include <QStringList>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

inline const QString kZuordnungLeer = QStringLiteral("|1|[unbekannt]||||||");
inline constexpr int kZuordnungMax = 249;

// The names of an order in list order: the acceptor, then each name of the
// assignment (several joined by " / "); empty names are left out.
QStringList ZuordnungMitarbeiter(const QString& auftrag);

// One statement for all names, every name escaped.
QString ZuordnungAbfrage(const vcl::TSQLConnection* bank, const QStringList& namen);

// The employee records (field 2 the name) by name, the first record of a name
// winning; names compared without regard to case, as the server does.
QHash<QString, QString> MitarbeiterNachName(const QStringList& records);

// The row at `position` for `name`, "Annahme durch" for the acceptor, else
// "Zuordnung"; group, department and site are fields 1, 3 and 5 of
// `mitarbeiter` (a record such as "|<keine DB Daten?>|||...").
QString ZuordnungZeile(int position, const QString& name, const QString& mitarbeiter, bool annahme);

}  // namespace kortavel
