#include "platform/dbbulk.h"

#include "platform/befehlsabbruch.h"
#include "platform/db.h"

#include <errmsg.h>
#include <mysql.h>

#include <cstring>

namespace vcl {

TSQLBulkInsert::TSQLBulkInsert(TSQLConnection* connection) : conn_(connection) {}

TSQLBulkInsert::~TSQLBulkInsert() { release(); }

bool TSQLBulkInsert::Supported(TSQLConnection* connection) {
    if (!connection || !connection->mysql_) return false;
    // a MariaDB server (not MySQL) that announces bulk operations
    unsigned long server = 0, extended = 0;
    if (mariadb_get_infov(connection->mysql_, MARIADB_CONNECTION_SERVER_CAPABILITIES, &server) ||
        mariadb_get_infov(connection->mysql_, MARIADB_CONNECTION_EXTENDED_SERVER_CAPABILITIES, &extended))
        return false;
    return !(server & CLIENT_MYSQL) && (extended & (MARIADB_CLIENT_STMT_BULK_OPERATIONS >> 32)) != 0;
}

void TSQLBulkInsert::release() {
    // a statement whose connection was closed is only freed by the client library
    if (stmt_) mysql_stmt_close(stmt_);
    stmt_ = nullptr;
    prepared_on_ = nullptr;
}

void TSQLBulkInsert::takeError() {
    const unsigned number = mysql_stmt_errno(stmt_);
    if (TSQLConnection::IsConnectionLoss(number) && conn_->mysql_ && mysql_errno(conn_->mysql_) == number) {
        // the connection's own handling: mark the loss and open it again
        conn_->takeError();
        release();
        return;
    }
    conn_->setError(number, QStringLiteral("Fehler %1: %2").arg(number).arg(conn_->Decode(mysql_stmt_error(stmt_))));
}

QString TSQLBulkInsert::Placeholder() const {
    return conn_->utf8_ ? QStringLiteral("CONVERT(? USING latin1)") : QStringLiteral("?");
}

bool TSQLBulkInsert::Prepare(const QString& sql) {
    release();
    sql_ = conn_->Encode(sql);
    params_ = 0;
    roh_ = conn_->utf8_;
    if (!ready()) return false;
    // a bare `?` would take Windows-1252 bytes for UTF-8
    if (roh_ && sql.count(Placeholder()) != params_) {
        release();
        conn_->setError(0, QStringLiteral("Jeder Wert der Anweisung muss als %1 stehen").arg(Placeholder()));
        return false;
    }
    return true;
}

// The statement on the connection's present client handle: a connection that
// was opened again since gets the statement prepared anew.
bool TSQLBulkInsert::ready() {
    conn_->clearError();
    conn_->warnings_ = 0;
    // after a loss whose reopen failed, the server may be back now
    if (!conn_->ensureOpen()) return false;
    if (conn_->transactionLost_) {
        conn_->lost_ = true;
        conn_->setError(CR_SERVER_LOST, TSQLConnection::LostTransactionText());
        return false;
    }
    conn_->releaseStreaming();
    if (stmt_ && prepared_on_ == conn_->mysql_ && stmt_->mysql == conn_->mysql_) return true;
    release();
    stmt_ = mysql_stmt_init(conn_->mysql_);
    if (!stmt_) {
        conn_->takeError();
        return false;
    }
    if (mysql_stmt_prepare(stmt_, sql_.constData(), (unsigned long)sql_.size()) != 0) {
        takeError();
        release();
        return false;
    }
    prepared_on_ = conn_->mysql_;
    params_ = int(mysql_stmt_param_count(stmt_));
    return true;
}

bool TSQLBulkInsert::Execute(const QByteArrayView* values, int rows, qint64* affected) {
    return Execute(values, nullptr, rows, affected);
}

bool TSQLBulkInsert::Execute(const QByteArrayView* values, const bool* nulls, int rows, qint64* affected) {
    if (affected) *affected = -1;
    if (!ready()) return false;
    if (rows <= 0) {
        if (affected) *affected = 0;
        return true;
    }
    const size_t n = size_t(rows), p = size_t(params_);
    pointers_.resize(n * p);
    lengths_.resize(n * p);
    // one empty value stands for every empty one: the pointer must not be null
    static const char leer = 0;
    for (size_t r = 0; r < n; ++r) {
        const QByteArrayView* row = values + r * p;
        for (size_t c = 0; c < p; ++c) {
            const QByteArrayView v = row[c];
            pointers_[c * n + r] = v.isEmpty() ? &leer : v.data();
            lengths_[c * n + r] = (unsigned long)v.size();
        }
    }
    if (nulls) {
        indicators_.resize(n * p);
        for (size_t r = 0; r < n; ++r)
            for (size_t c = 0; c < p; ++c)
                indicators_[c * n + r] = char(nulls[r * p + c] ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE);
    }
    std::vector<MYSQL_BIND> bind(p);
    std::memset(bind.data(), 0, sizeof(MYSQL_BIND) * p);
    for (size_t c = 0; c < p; ++c) {
        // a byte string is taken without a character set, so the server recodes nothing
        bind[c].buffer_type = roh_ ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        bind[c].buffer = pointers_.data() + c * n;
        bind[c].length = lengths_.data() + c * n;
        if (nulls) bind[c].u.indicator = indicators_.data() + c * n;
    }
    unsigned int size = unsigned(rows);
    if (mysql_stmt_attr_set(stmt_, STMT_ATTR_ARRAY_SIZE, &size) || mysql_stmt_bind_param(stmt_, bind.data())) {
        takeError();
        return false;
    }
    bool gesendet = false;
    {
        // an end on a signal stops it while it waits for the server
        const WartenderBefehl wartet(*conn_, conn_->mysql_);
        gesendet = mysql_stmt_execute(stmt_) == 0;
    }
    if (!gesendet) {
        takeError();
        return false;
    }
    if (affected) *affected = qint64(mysql_stmt_affected_rows(stmt_));
    conn_->warnings_ = mysql_stmt_warning_count(stmt_);
    return true;
}

}  // namespace vcl
