// A real server restart under an open connection: while the server is down
// every statement fails and says so; the first one after it is back works,
// for statement text and for the prepared many-row insert alike.

#include "platform/db.h"
#include "platform/dbbulk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vcl::TSQLConnection;

// A throwaway server of the project's own script in a folder of its own.
class EigenerServer {
public:
    EigenerServer() : ordner_(QStringLiteral("/tmp/tk_neustart.XXXXXX")) {}
    ~EigenerServer() {
        if (ordner_.isValid()) skript(QStringLiteral("stop"));
    }
    bool skript(const QString& befehl) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TK_DB_PORT", "auto");
        env.insert("TK_DB_FAST", "1");
        env.insert("TK_DB_APP", "0");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(TK_SOURCE_DIR "/scripts/mariadb.sh"), {befehl, ordner_.path()});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString socket() const { return ordner_.path() + QStringLiteral("/mysql.sock"); }

private:
    QTemporaryDir ordner_;
};

TEST(DbNeustart, FirstStatementAfterTheServerIsBackWorks) {
    if (!QFile::exists(QStringLiteral("/usr/sbin/mariadbd")) && !QFile::exists(QStringLiteral("/usr/sbin/mysqld")))
        GTEST_SKIP() << "no MariaDB server installed";
    EigenerServer server;
    ASSERT_TRUE(server.skript(QStringLiteral("start")));

    TSQLConnection c;
    c.HostName = server.socket();
    c.UserName = QStringLiteral("root");
    ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
    ASSERT_TRUE(c.Execute(QStringLiteral("CREATE DATABASE neustart")));
    ASSERT_TRUE(c.Execute(QStringLiteral("USE neustart")));
    ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TABLE t (k INT PRIMARY KEY, v TEXT NOT NULL) ENGINE=InnoDB")));
    vcl::TSQLBulkInsert bulk(&c);
    ASSERT_TRUE(bulk.Prepare(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)")));
    const QByteArrayView zeile1[] = {"1", "eins"};
    ASSERT_TRUE(bulk.Execute(zeile1, 1)) << c.LastError().toStdString();

    ASSERT_TRUE(server.skript(QStringLiteral("stop")));
    for (int versuch = 0; versuch < 2; ++versuch) {
        EXPECT_FALSE(c.Execute(QStringLiteral("INSERT INTO t VALUES (2, 'zwei')")));
        EXPECT_TRUE(TSQLConnection::IsConnectionLoss(c.LastErrorNumber())) << c.LastErrorNumber();
        EXPECT_TRUE(c.LastError().contains(TSQLConnection::LostNotReopenedText())) << c.LastError().toStdString();
        EXPECT_TRUE(c.Connected());
    }

    ASSERT_TRUE(server.skript(QStringLiteral("start")));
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
