#pragma once
// Synthetic orders for tests and benchmarks: deterministic for a seed, in the formats
// the programs store. Each order lives through a few saves (accepted at the dispatch
// desk, worked on, finished), so status, end, time effort, sender, former employees,
// history and change stamps agree with each other. Orders are created one after the
// other in working hours, which makes the 12-digit order numbers (yymmddhhnnss)
// unique and ascending.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tk::test {

// The 35 column names of tables auftraege and archiv, in record order.
const QStringList& OrderColumns();

// The moment the newest generated order may reach: 11.12.2026, 16:45:00.
QDateTime DefaultNewest();

// n orders as pipe records of 35 fields, oldest first, created over the 18 months
// before `newest` (a longer span when n does not fit). Stored form: 31_DateAenderung
// and 33_DateErzeugt as yyyy-mm-dd, texts cleaned (line breaks as bytes 144/143).
// From 8 orders on, every status of the status list occurs among the newest 56.
QStringList OrderRows(int n, quint32 seed, const QDateTime& newest = DefaultNewest());

// The same orders one at a time, for outputs too large to hold at once.
class OrderGenerator {
public:
    OrderGenerator(int n, quint32 seed, const QDateTime& newest = DefaultNewest());
    bool AtEnd() const { return next_ >= count_; }
    QString Next();  // the next order, oldest first; empty at the end

private:
    int count_;
    int next_ = 0;
    quint64 state_;
    QDateTime newest_;
    QList<QDateTime> created_;
};

// Field k (1..35) of a pipe record.
QString OrderField(const QString& row, int k);

// A stored row as the order list holds it after loading: the two dates as dd.mm.yyyy.
QString LoadedForm(const QString& row);

// Multi-row INSERT statements, `batch` rows each, with the column list.
QString OrderInsertSql(const QStringList& rows, int batch = 1000, const QString& table = "auftraege");

// A quoted SQL text literal ('...', with \ ' " and control characters escaped).
QString SqlLiteral(const QString& value);

// The whole sample database: reference tables, `archived` old finished orders in
// table archiv and `orders` orders in table auftraege.
QString SampleDatabaseSql(int orders, int archived, quint32 seed, const QDateTime& newest = DefaultNewest());

}  // namespace tk::test
