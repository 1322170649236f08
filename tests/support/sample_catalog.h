#pragma once
// The sample installation: the technical service (building services and IT) of a
// university with its employees, sites, selection lists, address book and grid
// layouts. The order generator draws from the same lists, so generated orders name
// employees, sites and list items that exist in the sample tables.

#include <QList>
#include <QString>
#include <QStringList>

namespace tk::test {

struct SampleEmployee {
    QString groups;      // field 1: groups/teams, separated by ", "
    QString name;        // field 2: "Nachname, Vorname"
    QString department;  // field 3
    QString function;    // field 4
    QString site;        // field 5
    QString phone;       // field 6
    QString mobile;      // field 8
    QString email;       // field 10
    QString workTime;    // field 11
    QString entryDate;   // field 12, dd.mm.yyyy
    QString remark;      // field 14
    bool perEmail;       // field 15
    int poolFrom;        // field 23 (0 with 0 in field 24: no number pool)
    int poolTo;          // field 24
    QString login;       // the user name this employee logs in with
    QString computer;    // the employee's workstation, lower case
};

struct SampleSite {
    QString name;      // 01_Standort; a name in parentheses is a partial term
    QString building;  // building number
    QString colour;    // colour name of the class library
    QString remark;
};

struct SampleListItem {
    QString item;    // the first column after FELD_ID: what the selection list shows
    QString remark;  // second column
};

struct SampleCategory {
    QString name;   // item of table kategorien
    QString group;  // the employee group that handles it
    int weight;     // relative frequency among orders
};

const QList<SampleEmployee>& SampleEmployees();
// Field 1 to 24 of an employee as a pipe record.
QString EmployeeRecord(const SampleEmployee& e);
// Employees whose groups contain `group` (compared as whole names).
QList<const SampleEmployee*> EmployeesOfGroup(const QString& group);
// The employee who accepts most orders at the dispatch desk.
const SampleEmployee& DispatchEmployee();

const QList<SampleSite>& SampleSites();
const QList<SampleListItem>& SamplePriorities();     // "100%" ... "20%"
const QList<SampleListItem>& SampleReportKinds();    // table meldungsart
const QList<SampleListItem>& SampleTimeEfforts();    // duration texts, table order
const QList<SampleListItem>& SampleEscalations();    // first is the basic entry
const QList<SampleCategory>& SampleCategories();
const QStringList& SampleSubjects();                 // list of order field 9
// Reporters as orders name them: "Frau Lorenz (Sekretariat Physik, App. 2231)".
const QStringList& SampleReporters();
// External firms of the address book that orders are passed on to.
const QStringList& SampleFirms();
// Address book rows, 21 fields each.
const QList<QStringList>& SampleAddresses();

// INSERT statements for every table except the orders and the archive.
QString SampleCatalogSql();

}  // namespace tk::test
