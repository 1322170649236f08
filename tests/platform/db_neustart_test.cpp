// A real server restart under an open connection: while the server is down
// every statement fails and says so; the first one after it is back works,
// for statement text and for the prepared many-row insert alike.

#include "platform/db.h"
#include "platform/dbbulk.h"
#include "tests/support/eigener_server.h"

#include <gtest/gtest.h>

namespace {

using tk::test::EigenerServer;
using vcl::TSQLConnection;

TEST(DbNeustart, FirstStatementAfterTheServerIsBackWorks) {
    if (!EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    EigenerServer server;
    ASSERT_TRUE(server.Skript(QStringLiteral("start")));

    TSQLConnection c;
    server.Zugang(c);
    ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
    ASSERT_TRUE(c.Execute(QStringLiteral("CREATE DATABASE neustart")));
    ASSERT_TRUE(c.Execute(QStringLiteral("USE neustart")));
    ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TABLE t (k INT PRIMARY KEY, v TEXT NOT NULL) ENGINE=InnoDB")));
    vcl::TSQLBulkInsert bulk(&c);
    ASSERT_TRUE(bulk.Prepare(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)")));
    const QByteArrayView zeile1[] = {"1", "eins"};
    ASSERT_TRUE(bulk.Execute(zeile1, 1)) << c.LastError().toStdString();

    ASSERT_TRUE(server.Skript(QStringLiteral("stop")));
    for (int versuch = 0; versuch < 2; ++versuch) {
        EXPECT_FALSE(c.Execute(QStringLiteral("INSERT INTO t VALUES (2, 'zwei')")));
        EXPECT_TRUE(TSQLConnection::IsConnectionLoss(c.LastErrorNumber())) << c.LastErrorNumber();
        EXPECT_TRUE(c.LastError().contains(TSQLConnection::LostNotReopenedText())) << c.LastError().toStdString();
        EXPECT_TRUE(c.Connected());
    }

    ASSERT_TRUE(server.Skript(QStringLiteral("start")));
    // the session comes back with its database and strict mode
    EXPECT_TRUE(c.Execute(QStringLiteral("INSERT INTO t VALUES (2, 'zwei')"))) << c.LastError().toStdString();
    const QByteArrayView zeile3[] = {"3", "drei"};
    EXPECT_TRUE(bulk.Execute(zeile3, 1)) << c.LastError().toStdString();
    vcl::TSQLQuery q(&c);
    q.setSQL(QStringLiteral("SELECT GROUP_CONCAT(v ORDER BY k), DATABASE(), @@sql_mode FROM t"));
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    EXPECT_EQ(q.Field(0), QStringLiteral("eins,zwei,drei"));
    EXPECT_EQ(q.Field(1), QStringLiteral("neustart"));
    EXPECT_TRUE(q.Field(2).contains(QStringLiteral("STRICT_ALL_TABLES")));
}

}  // namespace
