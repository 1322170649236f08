#pragma once
// A database of its own on the test server for one test suite.
//
// ./test.sh starts the server and describes it with TK_TEST_DB_SOCKET,
// TK_TEST_DB_PORT (with TK_TEST_DB_HOST), TK_TEST_DB_USER and TK_TEST_DB_PASSWORD. Without them the
// tests that need a server skip themselves (TK_REQUIRE_TEST_DB()).
//
// Typical use, one database per suite:
//
//   class OrdersDb : public ::testing::Test {
//   protected:
//       static void SetUpTestSuite() { db = new tk::test::TestDatabase("orders"); }
//       static void TearDownTestSuite() { delete db; db = nullptr; }
//       void SetUp() override { TK_REQUIRE_TEST_DB(db); }
//       static tk::test::TestDatabase* db;
//   };

#include "platform/db.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tk::test {

class TestDatabase {
public:
    // Creates a fresh database named after `suite` (made unique per run).
    explicit TestDatabase(const QString& suite);
    // The same on a server of the test's own (root without a password on `socket`).
    TestDatabase(const QString& suite, const QString& socket);
    // Drops the database.
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Whether the environment names a test server at all.
    static bool configured();
    // True when the database exists and connection() is open.
    bool ready() const { return ready_; }
    // Why it is not ready (a skip message).
    QString problem() const { return problem_; }

    // Connection opened on the database (reopened when it was closed).
    vcl::TSQLConnection* connection();
    // A new connection to the same database, not opened; the caller owns it
    // (a second workstation, a second program).
    std::unique_ptr<vcl::TSQLConnection> newConnection() const;
    // Fills the parameters of `c` for this database.
    void configure(vcl::TSQLConnection& c) const;

    QString name() const { return name_; }
    QString socket() const { return socket_; }
    int port() const { return port_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    // The value a program's HostName setting takes to reach the server: the socket path.
    QString hostName() const { return socket_.isEmpty() ? QStringLiteral("%1:%2").arg(host_).arg(port_) : socket_; }
    // TCP address of the server (TK_TEST_DB_HOST, default 127.0.0.1).
    QString host() const { return host_; }

    // Runs a statement on connection(); false (and ADD_FAILURE with the server's
    // message) when it fails.
    bool exec(const QString& sql);
    // Runs every statement of a script (split at ';' outside literals and
    // comments); stops at the first failure.
    bool execScript(const QString& script);
    // execScript on a file (UTF-8 or Windows-1252).
    bool execFile(const QString& path);
    // execFile on the order database's schema, db/schema.sql.
    bool loadOrderSchema();
    // Rows of a SELECT, each as the pipe record "|v1|v2|"; NULL as empty.
    QStringList rows(const QString& sql);
    // First column of the first row, or the empty text.
    QString value(const QString& sql);

private:
    void Anlegen(const QString& suite);

    QString name_;
    QString socket_;
    QString host_;
    int port_ = 0;
    QString user_;
    QString password_;
    bool ready_ = false;
    QString problem_;
    vcl::TSQLConnection admin_;  // without a default database: creates and drops
    vcl::TSQLConnection conn_;
};

}  // namespace tk::test

// Skips the current test when no test server is configured; fails it when one
// is configured but cannot be used (a broken server must not pass as skipped).
#define TK_REQUIRE_TEST_DB(db)                                                         \
    do {                                                                               \
        if (!tk::test::TestDatabase::configured())                                     \
            GTEST_SKIP() << "no test server: TK_TEST_DB_SOCKET / TK_TEST_DB_PORT not set (run ./test.sh)"; \
        if (!(db) || !(db)->ready())                                                   \
            FAIL() << ((db) ? (db)->problem().toStdString() : std::string("no test database")); \
    } while (0)
