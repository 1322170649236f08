#pragma once
// An INSERT prepared once and run for many rows per round trip (array
// binding). The values travel as bytes beside the statement: the server
// parses no value text and nothing is escaped, so every byte arrives as it
// was given (Windows-1252, as the connection's character set has it). On a
// connection that speaks UTF-8 the bytes go as they are too and the statement
// reads each as latin1 (Placeholder()): recoded to UTF-8, a value would only be
// recoded back by the server for the latin1 tables the import writes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

namespace vcl {

class TSQLConnection;

class TSQLBulkInsert {
public:
    explicit TSQLBulkInsert(TSQLConnection* connection);
    ~TSQLBulkInsert();
    TSQLBulkInsert(const TSQLBulkInsert&) = delete;
    TSQLBulkInsert& operator=(const TSQLBulkInsert&) = delete;

    // True when the server takes many rows in one execution (MariaDB 10.2 and
    // later); other servers are written to with statement text.
    static bool Supported(TSQLConnection* connection);

    // The statement with one Placeholder() per value, for example
    // "INSERT INTO `t` (`a`,`b`) VALUES (?,?)". On a connection that speaks
    // UTF-8 a statement with a value written otherwise is refused.
    bool Prepare(const QString& sql);
    // How the statement takes one value: `?`, on a connection that speaks
    // UTF-8 `CONVERT(? USING latin1)` (the value's bytes read as Windows-1252).
    QString Placeholder() const;
    int ParamCount() const { return params_; }

    // Runs the statement for `rows` rows; `values` holds rows × ParamCount()
    // values, row after row, as text (never NULL). `affected` receives the rows
    // written, -1 on failure. A failure is the connection's LastError(); rows in
    // front of the refused one may have been written (tables without transactions).
    bool Execute(const QByteArrayView* values, int rows, qint64* affected = nullptr);
    // The same with NULL where `nulls` (laid out as `values`; null: none) is true.
    bool Execute(const QByteArrayView* values, const bool* nulls, int rows, qint64* affected = nullptr);

private:
    bool ready();
    void takeError();
    void release();

    TSQLConnection* conn_;
    MYSQL* prepared_on_ = nullptr;  // the client handle the statement belongs to
    MYSQL_STMT* stmt_ = nullptr;
    QByteArray sql_;
    int params_ = 0;
    // column-wise buffers: pointer and length of each value, column after column
    std::vector<const char*> pointers_;
    std::vector<unsigned long> lengths_;
    std::vector<char> indicators_;
    bool roh_ = false;  // values bound as bytes without a character set (Placeholder() reads them)
};

}  // namespace vcl
