/*
 * Gives a test suite a database of its own and helpers to fill and query it. An administrative
 * connection creates the database and drops it at the end, while a second one runs the test's
 * statements. Setup stops at the first problem and keeps its text in problem_; ready_ becomes true
 * only after both connections have opened. The statement helpers report errors as test failures as
 * well as through their return values.
 */
#include "tests/support/test_database.h"


#include "platform/codec.h"
#include "platform/sqltext.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>

namespace tk::test {

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

}  // namespace

// Only asks whether a variable is set; one set to an empty text counts as well.
bool TestDatabase::configured() {
    return qEnvironmentVariableIsSet("TK_TEST_DB_SOCKET") || qEnvironmentVariableIsSet("TK_TEST_DB_PORT");
}

TestDatabase::TestDatabase(const QString& suite) {
    socket_ = env("TK_TEST_DB_SOCKET");
    port_ = env("TK_TEST_DB_PORT").toInt();
    host_ = env("TK_TEST_DB_HOST");
    if (host_.isEmpty()) host_ = QStringLiteral("127.0.0.1");
    user_ = env("TK_TEST_DB_USER");
    password_ = env("TK_TEST_DB_PASSWORD");
    if (user_.isEmpty()) user_ = QStringLiteral("root");
    // Returning before Anlegen() leaves name_ empty, which tells the destructor that there is
    // nothing to drop.
    if (!configured()) {
        problem_ = QStringLiteral("no test server: TK_TEST_DB_SOCKET / TK_TEST_DB_PORT not set (run ./test.sh)");
        return;
    }
    Anlegen(suite);
}

// Does not consult the environment. port_ stays 0, which does not matter as long as hostName()
// returns the socket path.
TestDatabase::TestDatabase(const QString& suite, const QString& socket) {
    socket_ = socket;
    host_ = QStringLiteral("127.0.0.1");
    user_ = QStringLiteral("root");
    Anlegen(suite);
}

// The process id separates parallel runs and the counter separates databases within one run. Suite
// "Order List" in process 4711 gives tk_t_order_list_4711_0 for the first database.
void TestDatabase::Anlegen(const QString& suite) {
    static std::atomic<int> counter{0};
    QString base = suite.toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    name_ = QStringLiteral("tk_t_%1_%2_%3")
                .arg(base.left(32))
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetch_add(1));

    configure(admin_);
    // configure() has just entered name_, but that database does not exist yet, so this connection
    // has to open without one.
    admin_.Database.clear();
    if (!admin_.Open()) {
        problem_ = QStringLiteral("test server not reachable: ") + admin_.LastError();
        return;
    }
    // Process ids recur, so a run that ended without its destructor may have left a database of
    // the same name.
    if (!admin_.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + vcl::SqlIdent(name_)) ||
        !admin_.Execute(QStringLiteral("CREATE DATABASE ") + vcl::SqlIdent(name_) +
                        QStringLiteral(" CHARACTER SET latin1"))) {
        problem_ = QStringLiteral("cannot create test database: ") + admin_.LastError();
        return;
    }
    configure(conn_);
    if (!conn_.Open()) {
        problem_ = QStringLiteral("cannot open test database: ") + conn_.LastError();
        return;
    }
    ready_ = true;
}

TestDatabase::~TestDatabase() {
    conn_.Close();
    if (name_.isEmpty()) return;
    // Dropping needs the administrative connection, so a lost one is opened again first.
    if (!admin_.Connected()) admin_.Open();
    if (admin_.Connected()) admin_.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + vcl::SqlIdent(name_));
}

void TestDatabase::configure(vcl::TSQLConnection& c) const {
    c.HostName = hostName();
    c.Database = name_;
    c.UserName = user_;
    c.Password = password_;
    c.LoginPrompt = false;
    c.Encrypted = false;
}

// Reopens only after a successful setup. The object keeps ownership of the connection, so the
// pointer must not outlive it.
vcl::TSQLConnection* TestDatabase::connection() {
    if (ready_ && !conn_.Connected()) conn_.Open();
    return &conn_;
}

std::unique_ptr<vcl::TSQLConnection> TestDatabase::newConnection() const {
    auto c = std::make_unique<vcl::TSQLConnection>();
    configure(*c);
    return c;
}

bool TestDatabase::exec(const QString& sql) {
    if (connection()->Execute(sql)) return true;
    // ADD_FAILURE marks the test as failed but lets it continue, so callers that depend on the
    // statement must check the result. Long statements are cut to 200 characters.
    ADD_FAILURE() << "SQL failed: " << sql.left(200).toStdString() << "\n" << conn_.LastError().toStdString();
    return false;
}

bool TestDatabase::execScript(const QString& script) {
    // Statements before the failing one stay executed; nothing is rolled back here.
    for (const QString& statement : vcl::SqlStatements(script))
        if (!exec(statement)) return false;
    return true;
}

bool TestDatabase::loadOrderSchema() {
    // TK_SOURCE_DIR must be a string literal, since it is joined with the path at compile time.
    return execFile(QStringLiteral(TK_SOURCE_DIR "/db/schema.sql"));
}

bool TestDatabase::execFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return false;
    }
    return execScript(vcl::fromAnsiOrUtf8(f.readAll()));
}

// Values "a" and "" give "|a||". A failed query returns an empty list like a query without rows;
// only the recorded failure tells them apart.
QStringList TestDatabase::rows(const QString& sql) {
    QStringList out;
    vcl::TSQLQuery q(connection());
    q.setSQL(sql);
    if (!q.Open()) {
        ADD_FAILURE() << "SQL failed: " << sql.left(200).toStdString() << "\n" << q.LastError().toStdString();
        return out;
    }
    for (; !q.Eof(); q.Next()) {
        QString row = QStringLiteral("|");
        for (int i = 0; i < q.FieldCount(); ++i) row += q.Field(i) + u'|';
        out.append(row);
    }
    return out;
}

// A failed query returns the empty text, just as an empty field does, and records a test failure
// in addition.
QString TestDatabase::value(const QString& sql) {
    vcl::TSQLQuery q(connection());
    q.setSQL(sql);
    if (!q.Open()) {
        ADD_FAILURE() << "SQL failed: " << sql.left(200).toStdString() << "\n" << q.LastError().toStdString();
        return QString();
    }
    return q.Field(0);
}

}  // namespace tk::test
