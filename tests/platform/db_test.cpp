// Connection, query and SQL-text helpers against a real server.
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using tk::test::TestDatabase;
using vcl::SqlIdent;
using vcl::SqlLike;
using vcl::SqlValue;
using vcl::TSQLConnection;
using vcl::TSQLQuery;

namespace {

// Checks connections, queries and SQL-text helpers, for the most part against a database that the
// suite creates once and its tests share. conn() hands out that database's own connection. A test
// that kills, misconfigures or closes a connection takes its own from newConnection(), so the
// others keep a working one. Tables outlive a test unless it drops them, so tests use table names
// of their own and either drop them or empty them before use. The SqlText tests at the end work on
// strings alone and need no server.
class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("platform_db")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }
    TSQLConnection* conn() { return db->connection(); }

    // Static because the test framework builds a new fixture object for each test, while the
    // database has to last from SetUpTestSuite to TearDownTestSuite.
    static TestDatabase* db;
};
TestDatabase* DbTest::db = nullptr;

// Every character the data layer has to carry unchanged.
QStringList trickyValues() {
    // Three characters with a zero in the middle: code that treats the value as zero-terminated
    // would store only "a", so the length has to travel with it.
    QString nul = QStringLiteral("a");
    nul += QChar(0);
    nul += QStringLiteral("b");
    // Each value hits a different weak spot. "C:\temp\" ends in a backslash that, unescaped, would
    // swallow the closing quote. The bytes 8F, 90 and 81 have no character in Windows-1252, and 1A
    // is one the escaping rewrites. The last value has 70001 characters, more than a TEXT column
    // holds, with its quote at the very end, so escaping has to reach the last character.
    return {QStringLiteral("O'Brien"), QStringLiteral("say \"hi\""), QStringLiteral("C:\\temp\\"),
            QStringLiteral("|a|b|"), QStringLiteral("100% _x_"), nul, QStringLiteral("line1\r\nline2\n"),
            QStringLiteral("äöüÄÖÜß €"), vcl::fromAnsi(QByteArray("\x8F\x90\xA6\x81\x1A", 5)),
            QStringLiteral("\\'; DROP TABLE t; --"), QString(70000, u'x') + u'\''};
}

// Opens one connection for each way of naming the host, then checks that a refused login gives the
// server's reason without giving away the password.
TEST_F(DbTest, ConnectsByEveryHostFormAndRefusesWrongPassword) {
    QStringList hosts{db->socket()};
    // The two port forms are tried only if the server listens on a port; a server reachable by
    // socket alone is tested with the socket path.
    if (db->port() > 0)
        hosts << QStringLiteral("%1:%2").arg(db->host()).arg(db->port()) << QStringLiteral("localhost:%1").arg(db->port());
    for (const QString& host : hosts) {
        auto c = db->newConnection();
        c->HostName = host;
        EXPECT_TRUE(c->Open()) << host.toStdString() << ": " << c->LastError().toStdString();
        // The lambda runs on the connection just opened, so database, character set and SQL mode
        // are those of this very session. It returns the database name for the outer comparison
        // and checks the other two on the way.
        EXPECT_EQ(db->name(), [&] {
            TSQLQuery q(c.get());
            q.setSQL(QStringLiteral("SELECT DATABASE(), @@character_set_client, @@sql_mode"));
            EXPECT_TRUE(q.Open());
            // These connections do not set Unicode, and the session then speaks latin1; the
            // session tests set Unicode to true and expect utf8mb4 instead.
            EXPECT_EQ(q.Field(1), QStringLiteral("latin1"));
            EXPECT_TRUE(q.Field(2).contains(QStringLiteral("STRICT_ALL_TABLES"))) << q.Field(2).toStdString();
            return q.Field(0);
        }());
    }

    // A string distinctive enough that finding it in an error or parameter text can only mean the
    // password leaked there.
    const QString secret = QStringLiteral("Geheim-4711-xyz");
    auto bad = db->newConnection();
    bad->Password = secret;
    EXPECT_FALSE(bad->Open());
    EXPECT_FALSE(bad->Connected());
    EXPECT_TRUE(bad->LastError().contains(QStringLiteral("Access denied"))) << bad->LastError().toStdString();
    EXPECT_FALSE(bad->LastError().contains(secret));
    EXPECT_FALSE(bad->ParamsText().contains(secret));
    EXPECT_TRUE(bad->ParamsText().contains(QStringLiteral("Password=****")));
    // Passing false turns the masking off, so the caller gets the real password; texts meant for
    // display or logs need the default.
    EXPECT_TRUE(bad->ParamsText(false).contains(secret));

    auto nowhere = db->newConnection();
    // No socket exists at this path, so the failure comes before any login. The error text still
    // has to be filled, because callers have nothing else to show.
    nowhere->HostName = QStringLiteral("/nonexistent/none.sock");
    EXPECT_FALSE(nowhere->Open());
    EXPECT_FALSE(nowhere->LastError().isEmpty());
}

TEST_F(DbTest, EncryptedNeverFallsBackToPlainText) {
    auto c = db->newConnection();
    c->Encrypted = true;
    // Both outcomes are valid, depending on the server. If it offers TLS, the session must name a
    // cipher; if not, Open() must fail with a message. An open connection with an empty Ssl_cipher
    // would be the silent fallback this test rules out.
    if (c->Open()) {
        TSQLQuery q(c.get());
        q.setSQL(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        ASSERT_TRUE(q.Open());
        EXPECT_FALSE(q.Field(1).isEmpty());
    } else {
        EXPECT_FALSE(c->LastError().isEmpty());
    }
}

TEST_F(DbTest, LoginPromptAsksUserAndPasswordAndCancelLeavesClosed) {
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);
    auto c = db->newConnection();
    // Credentials that would be refused, so Open() can succeed only if the answers from the prompt
    // replace them.
    c->UserName = QStringLiteral("nobody");
    c->Password = QStringLiteral("wrong");
    c->LoginPrompt = true;
    // The answers are queued in the order the prompt asks for them: the user first, then the
    // password. The count of two below shows that each was asked for once.
    svc.answerInput(db->user());
    svc.answerInput(db->password());
    EXPECT_TRUE(c->Open()) << c->LastError().toStdString();
    ASSERT_EQ(svc.count(QStringLiteral("InputQuery")), 2);
    c->Close();

    // Opening again after Close() prompts again. A cancelled prompt has to make Open() fail and
    // leave the connection closed, not fall back on the credentials of the earlier login.
    svc.cancelInput();
    EXPECT_FALSE(c->Open());
    EXPECT_FALSE(c->Connected());
    // svc is a local object, so the global pointer to it is taken back before it is destroyed at
    // the end of the test.
    vcl::setServices(nullptr);
}

TEST_F(DbTest, TableNamesListTheCurrentDatabase) {
    // Created in reverse order, so a list in order of creation would put tn_b first and fail the
    // comparison.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE tn_b (x INT)")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE tn_a (x INT)")));
    const QStringList names = conn()->TableNames();
    EXPECT_LT(names.indexOf(QStringLiteral("tn_a")), names.indexOf(QStringLiteral("tn_b")));
    // indexOf gives -1 for a missing name, and -1 would pass the "less than" check above; this
    // line makes sure tn_a is really in the list.
    EXPECT_GE(names.indexOf(QStringLiteral("tn_a")), 0);
    db->exec(QStringLiteral("DROP TABLE tn_a, tn_b"));
}

// Writes every tricky value twice, once escaped through the open connection and once through the
// static escaping used without one, and expects the same text back from both.
TEST_F(DbTest, TrickyValuesRoundTripThroughBothEscapings) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE tricky (id INT, via INT, v MEDIUMTEXT, s VARCHAR(60))")));
    const QStringList values = trickyValues();
    for (int via = 0; via < 2; ++via) {
        // The null pointer selects the static escaping. The statement itself still runs on conn()
        // in both passes, so the two differ in the escaping alone.
        const TSQLConnection* escaper = via == 0 ? conn() : nullptr;  // client library / static escaping
        for (int i = 0; i < values.size(); ++i) {
            // Both values go into one arg() call, which fills %3 and %4 in a single pass. In
            // chained calls, a percent sign followed by a digit inside the first value would be
            // taken for a placeholder of the next. The value for s is cut to 60 characters here
            // because the strict session refuses anything longer.
            const QString sql = QStringLiteral("INSERT INTO tricky VALUES (%1, %2, %3, %4)")
                                    .arg(i)
                                    .arg(via)
                                    .arg(SqlValue(escaper, values[i]), SqlValue(escaper, values[i].left(60)));
            ASSERT_TRUE(conn()->Execute(sql)) << conn()->LastError().toStdString();
        }
    }
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELECT id, v, s, LENGTH(v) FROM tricky ORDER BY via, id"));
    ASSERT_TRUE(q.Open());
    // Two rows for each value, one per escaping; a statement that was lost or ran twice would show
    // here.
    EXPECT_EQ(q.RecordCount(), 2 * values.size());
    for (; !q.Eof(); q.Next()) {
        // The id is the index into values, so both rows of a value are compared with the same
        // original.
        const QString& expected = values[q.Field(0).toInt()];
        EXPECT_EQ(q.Field(1), expected) << "value " << q.Field(0).toStdString();
        // The column is called s; asking for "S" shows that the lookup by name ignores case.
        EXPECT_EQ(q.FieldByName(QStringLiteral("S")), expected.left(60));
        // LENGTH counts bytes, so this shows double encoding that reading back might hide. The
        // umlaut value has 9 characters and takes 9 bytes here, while in UTF-8 it would take 18.
        EXPECT_EQ(q.Field(3).toInt(), vcl::toAnsi(expected).size());  // one byte per character on the server
    }
    db->exec(QStringLiteral("DROP TABLE tricky"));
}

// NULL and '' both read as an empty string, so a caller that has to tell them apart must ask
// IsNull().
TEST_F(DbTest, NullReadsAsEmptyAndIsFlagged) {
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELECT NULL, '', 'x'"));
    ASSERT_TRUE(q.Open());
    EXPECT_TRUE(q.IsNull(0));
    EXPECT_EQ(q.Field(0), QString());
    EXPECT_FALSE(q.IsNull(1));
    EXPECT_EQ(q.Field(2), QStringLiteral("x"));
}

TEST_F(DbTest, AffectedRowsCountMatchedRows) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE aff (k INT PRIMARY KEY, v VARCHAR(10))")));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO aff VALUES (1,'a'),(2,'b'),(3,'b')")));
    // The cases build on one another and depend on their order. The third turns the 'b' of rows 2
    // and 3 into 'c' and so counts 2; the last deletes row 3, which leaves row 2 for the ExecSQL()
    // check below.
    struct Case {
        const char* sql;
        qint64 affected;
    } cases[] = {
        {"UPDATE aff SET v='z' WHERE k=99", 0},
        {"UPDATE aff SET v='a' WHERE k=1", 1},  // unchanged value still counts as found
        {"UPDATE aff SET v='c' WHERE v='b'", 2},
        {"DELETE FROM aff WHERE k=42 LIMIT 1", 0},
        {"DELETE FROM aff WHERE k=3 LIMIT 1", 1},
    };
    for (const Case& c : cases) {
        // A start value that no statement can yield, so a count that Execute() left unset is
        // noticed.
        qint64 n = -7;
        EXPECT_TRUE(conn()->Execute(QString::fromLatin1(c.sql), &n));
        EXPECT_EQ(n, c.affected) << c.sql;
    }
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("UPDATE aff SET v='q' WHERE k=2"));
    EXPECT_TRUE(q.ExecSQL());
    EXPECT_EQ(q.RowsAffected(), 1);
    db->exec(QStringLiteral("DROP TABLE aff"));
}

TEST_F(DbTest, FailedStatementReportsServerMessageAndConnectionStaysUsable) {
    qint64 n = 5;
    EXPECT_FALSE(conn()->Execute(QStringLiteral("UPDATE no_such_table SET x=1"), &n));
    // A failed statement reports -1, which keeps it apart from a successful one that matched no
    // row and reports 0.
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(conn()->LastError().contains(QStringLiteral("no_such_table"))) << conn()->LastError().toStdString();
    // 1146 is the server's number for a table that does not exist; callers can decide by the
    // number without reading the text.
    EXPECT_EQ(conn()->LastErrorNumber(), 1146u);

    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELEKT 1"));
    EXPECT_FALSE(q.Open());
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.LastError().contains(QStringLiteral("syntax"))) << q.LastError().toStdString();
    // Text of blanks alone is reported as a failure, not as a successful query with an empty
    // result.
    q.setSQL(QStringLiteral("   "));
    EXPECT_FALSE(q.Open());

    // No second statement sneaks through a value or a ';'.
    EXPECT_FALSE(conn()->Execute(QStringLiteral("SELECT 1; SELECT 2")));
    // An error in a statement is not a lost connection: the connection stays open and the next
    // statement works.
    EXPECT_TRUE(conn()->Connected());
    EXPECT_EQ(db->value(QStringLiteral("SELECT 41+1")), QStringLiteral("42"));
}

// A command opened like a query must not be sent a second time to look for rows. The single row
// counted at the end proves that it ran once, and RowsAffected() still gives its count.
TEST_F(DbTest, OpenOfACommandRunsItOnceWithAnEmptyResult) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE once (x INT)")));
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("INSERT INTO once VALUES (1)"));
    ASSERT_TRUE(q.Open());
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM once")), QStringLiteral("1"));
    db->exec(QStringLiteral("DROP TABLE once"));
}

// Record numbers start at 0. From 'a', two calls of Next() reach 'c'; the third returns false and
// sets Eof() without leaving the record. Going to a valid record clears Eof() again.
TEST_F(DbTest, BufferedCursorMovesLikeADataset) {
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELECT 'a' UNION ALL SELECT 'b' UNION ALL SELECT 'c'"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.Field(0), QStringLiteral("a"));
    EXPECT_TRUE(q.Next());
    EXPECT_TRUE(q.Next());
    EXPECT_FALSE(q.Next());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Field(0), QStringLiteral("c"));  // the last record stays current
    EXPECT_TRUE(q.setRecNo(1));
    EXPECT_EQ(q.Field(0), QStringLiteral("b"));
    EXPECT_FALSE(q.Eof());
    EXPECT_TRUE(q.First());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.Field(0), QStringLiteral("a"));
    // Three records have the numbers 0 to 2, so 3 is the first one out of range and is refused.
    EXPECT_FALSE(q.setRecNo(3));

    // A SELECT without rows still has its column, so FieldCount() is 1, whereas an opened command
    // has 0. With no current record, IsNull() answers true.
    q.setSQL(QStringLiteral("SELECT 1 FROM DUAL WHERE 1=0"));
    ASSERT_TRUE(q.Open());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.IsNull(0));
    EXPECT_EQ(q.FieldCount(), 1);
}

TEST_F(DbTest, StreamingReadEqualsBufferedRead) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE many (id INT PRIMARY KEY, t VARCHAR(40), n VARCHAR(10))")));
    // Ten INSERTs of 1000 rows each give the ids 0 to 9999. Ids divisible by 7 get NULL in n, so
    // both ways of reading also have to keep NULL apart from text.
    for (int block = 0; block < 10; ++block) {
        QStringList rows;
        for (int i = block * 1000; i < (block + 1) * 1000; ++i)
            rows << QStringLiteral("(%1, 'Zeile %1 äß|', %2)").arg(i).arg(i % 7 ? QStringLiteral("'x'") : QStringLiteral("NULL"));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO many VALUES ") + rows.join(u',')));
    }
    const QString sql = QStringLiteral("SELECT * FROM many ORDER BY id");
    // Turns a row into one comparable string, with NULL marked so that it differs from an empty
    // field. Row 0 becomes "|0|Zeile 0 äß||<null>|", where the first of the doubled bars belongs
    // to the value.
    auto pipe = [](const TSQLQuery& q) {
        QString r = QStringLiteral("|");
        for (int i = 0; i < q.FieldCount(); ++i) r += (q.IsNull(i) ? QStringLiteral("<null>") : q.Field(i)) + u'|';
        return r;
    };
    QStringList buffered, streamed, viaCallback;
    TSQLQuery q(conn());
    q.setSQL(sql);
    ASSERT_TRUE(q.Open());
    for (; !q.Eof(); q.Next()) buffered << pipe(q);

    ASSERT_TRUE(q.OpenStreaming());
    EXPECT_TRUE(q.Streaming());
    for (; !q.Eof(); q.Next()) streamed << pipe(q);
    // Checked only after the loop has read the stream to its end, when all 10000 rows have been
    // counted.
    EXPECT_EQ(q.RecordCount(), 10000);
    // Eof() also ends the loop when a stream breaks off, so an empty LastError() is what marks a
    // complete read.
    EXPECT_TRUE(q.LastError().isEmpty());
    EXPECT_EQ(q.FieldName(1), QStringLiteral("t"));  // metadata outlives the stream

    // The stream is used up after one pass and has to be opened again before ForEachRow() can
    // deliver the rows. The callback returns true to ask for the next row.
    ASSERT_TRUE(q.OpenStreaming());
    EXPECT_TRUE(q.ForEachRow([&] {
        viaCallback << pipe(q);
        return true;
    }));
    // Without this check, three empty lists would count as equal and the comparisons below would
    // prove nothing.
    EXPECT_EQ(buffered.size(), 10000);
    EXPECT_EQ(streamed, buffered);
    EXPECT_EQ(viaCallback, buffered);

    // Another statement in the middle of a stream ends it instead of failing.
    ASSERT_TRUE(q.OpenStreaming());
    q.Next();
    // The result is still unread beyond the second row when this statement runs. It has to give
    // the right count, and the interrupted query is closed, which its owner can see from Active().
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM many")), QStringLiteral("10000"));
    EXPECT_FALSE(q.Active());
    db->exec(QStringLiteral("DROP TABLE many"));
}

TEST_F(DbTest, FieldInfoDescribesColumns) {
    // One column for each kind of type mapping, plus a composite key. ts is declared NULL
    // explicitly because a server can make a plain TIMESTAMP column NOT NULL, which would turn
    // Required to true.
    ASSERT_TRUE(db->exec(QStringLiteral(
        "CREATE TABLE meta (FELD_ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40) NOT NULL, "
        "kurz CHAR(3), flag TINYINT(1), klein SMALLINT, wort SMALLINT UNSIGNED, gross BIGINT, betrag DECIMAL(10,2), "
        "wert DOUBLE, tag DATE, zeit TIME, stempel DATETIME, ts TIMESTAMP NULL, memo TEXT, bild BLOB, "
        "a INT, b INT, KEY ab (a, b))")));
    // The entries follow the column order of the CREATE TABLE above and are matched by position,
    // so a new column needs its entry at the same place. Size is filled for text and blob columns
    // and is 0 for the others.
    struct Expect {
        const char* type;
        int size;
        bool required;
        bool index;
    } expect[] = {
        {"Integer", 0, true, true},    {"String", 40, true, false},  {"String", 3, false, false},
        {"Bool", 0, false, false},     {"Smallint", 0, false, false}, {"Word", 0, false, false},
        {"Integer", 0, false, false},  {"Float", 0, false, false},   {"Float", 0, false, false},
        {"Date", 0, false, false},     {"Time", 0, false, false},    {"DateTime", 0, false, false},
        {"TimeStamp", 0, false, false}, {"Memo", 65535, false, false}, {"Graphic", 65535, false, false},
        {"Integer", 0, false, true},   {"Integer", 0, false, true},  // both columns of the composite key
    };
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELECT * FROM meta"));
    // The table has no rows: the description comes from the result's columns, not from data.
    ASSERT_TRUE(q.Open());
    ASSERT_EQ(q.FieldCount(), int(std::size(expect)));
    for (int i = 0; i < q.FieldCount(); ++i) {
        const vcl::TFieldInfo& f = q.FieldInfo(i);
        SCOPED_TRACE(f.Name.toStdString());
        EXPECT_EQ(f.TypeName, QString::fromLatin1(expect[i].type));
        EXPECT_EQ(f.Size, expect[i].size);
        EXPECT_EQ(f.Required, expect[i].required);
        EXPECT_EQ(f.IsIndexField, expect[i].index);
        // FieldNo counts from 1, while FieldInfo(), Field() and FieldIndex() count from 0.
        EXPECT_EQ(f.FieldNo, i + 1);
    }
    // One more than the 40 characters of VARCHAR(40), the value that Size holds for the same
    // column.
    EXPECT_EQ(q.FieldInfo(1).DataSize, 41);
    EXPECT_TRUE(q.FieldInfo(0).AutoIncrement);
    EXPECT_EQ(q.FieldIndex(QStringLiteral("feld_id")), 0);
    db->exec(QStringLiteral("DROP TABLE meta"));
}

TEST_F(DbTest, LikePatternsMatchLiterally) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE lk (v VARCHAR(20))")));
    // Each searched value has a neighbour that an unescaped pattern would or could also hit:
    // '1000' beside '100%', 'axb' beside 'a_b', 'c:d' beside 'c:\d'. The four backslashes here
    // become two in the SQL text and one in the stored value.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO lk VALUES ('100%'), ('1000'), ('a_b'), ('axb'), ('c:\\\\d'), ('c:d')")));
    struct Case {
        QString search;
        QString found;
    } cases[] = {{QStringLiteral("0%"), QStringLiteral("100%")},
                 {QStringLiteral("_"), QStringLiteral("a_b")},
                 {QStringLiteral(":\\"), QStringLiteral("c:\\d")}};
    for (const Case& c : cases) {
        // The order matters: SqlLike() first makes the search text literal, then the outer %
        // wildcards are added, then SqlValue() quotes the whole. For "0%" the pattern is %0\%%,
        // and its backslash is doubled in the SQL literal so that the server's parser leaves one
        // for LIKE.
        const QString sql = QStringLiteral("SELECT v FROM lk WHERE v LIKE ") + SqlValue(conn(), u'%' + SqlLike(c.search) + u'%');
        EXPECT_EQ(db->rows(sql), QStringList{u'|' + c.found + u'|'}) << sql.toStdString();
    }
    db->exec(QStringLiteral("DROP TABLE lk"));
}

// The server drops a connection (a KILL from another session looks to the
// client like a restart): the statement that meets it fails and says so, the
// connection is there again for the next one.
TEST_F(DbTest, KilledConnectionFailsTheWriteAndReopensTheSession) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS wieder (id INT PRIMARY KEY, v VARCHAR(20)) ENGINE=InnoDB")));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM wieder")));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO wieder VALUES (1, 'alt')")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + db->name() + QStringLiteral("_zwei")));

    auto victim = db->newConnection();
    ASSERT_TRUE(victim->Open());
    // the session a reconnect must bring back: the database chosen by USE as well
    ASSERT_TRUE(victim->Execute(QStringLiteral("USE ") + db->name() + QStringLiteral("_zwei")));
    // The victim has moved to the second database by USE, so the table in the first one has to be
    // named with its database.
    const QString wieder = db->name() + QStringLiteral(".wieder");
    // A result opened before the loss belongs to the old session. It has to be inactive after the
    // reopen, yet can be opened again with the same SQL text.
    TSQLQuery held(victim.get());
    held.setSQL(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(held.Open());

    // Read before the KILL, both to name the session to end and to show afterwards that the
    // connection has a different one.
    const unsigned long id = victim->ThreadId();
    ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(id)));
    qint64 affected = 0;
    // The victim learns of the KILL only when it sends this statement. Execute() reopens the
    // session but still returns false, because a write might already have taken effect and must
    // not be repeated unasked.
    EXPECT_FALSE(victim->Execute(QStringLiteral("UPDATE ") + wieder + QStringLiteral(" SET v = 'neu' WHERE id = 1"), &affected));
    EXPECT_EQ(affected, -1);
    EXPECT_TRUE(TSQLConnection::IsConnectionLoss(victim->LastErrorNumber())) << victim->LastErrorNumber();
    EXPECT_TRUE(victim->LastErrorConnectionLost());
    EXPECT_TRUE(victim->Reconnected());
    EXPECT_TRUE(victim->LastError().startsWith(
        QStringLiteral("Die Verbindung zur Datenbank war unterbrochen und wurde neu aufgebaut.")))
        << victim->LastError().toStdString();
    EXPECT_FALSE(held.Active());
    // not repeated behind the caller's back
    EXPECT_EQ(db->value(QStringLiteral("SELECT v FROM wieder WHERE id = 1")), QStringLiteral("alt"));

    EXPECT_TRUE(victim->Connected());
    EXPECT_NE(victim->ThreadId(), id);
    EXPECT_TRUE(victim->Execute(QStringLiteral("UPDATE ") + wieder + QStringLiteral(" SET v = 'neu' WHERE id = 1"), &affected))
        << victim->LastError().toStdString();
    EXPECT_EQ(affected, 1);
    // The mark belongs to the last statement, so the successful one above has cleared it.
    EXPECT_FALSE(victim->LastErrorConnectionLost());
    // found rows: an unchanged row still counts
    EXPECT_TRUE(victim->Execute(QStringLiteral("UPDATE ") + wieder + QStringLiteral(" SET v = 'neu' WHERE id = 1"), &affected));
    EXPECT_EQ(affected, 1);
    TSQLQuery q(victim.get());
    q.setSQL(QStringLiteral("SELECT DATABASE(), @@character_set_client, @@sql_mode"));
    ASSERT_TRUE(q.Open());
    // The new session is compared in full: database chosen by USE, character set and strict mode.
    // Otherwise later statements could run on the wrong tables or store cut values.
    EXPECT_EQ(q.Field(0), db->name() + QStringLiteral("_zwei"));
    EXPECT_EQ(q.Field(1), QStringLiteral("latin1"));
    EXPECT_TRUE(q.Field(2).contains(QStringLiteral("STRICT_ALL_TABLES"))) << q.Field(2).toStdString();
    EXPECT_TRUE(held.Open());
    EXPECT_EQ(held.Field(0), QStringLiteral("1"));
    db->exec(QStringLiteral("DROP DATABASE ") + db->name() + QStringLiteral("_zwei"));
}

// A read is safe to send again: the caller does not notice the new connection,
// buffered or streaming, and a USE made before is still in force.
TEST_F(DbTest, KilledConnectionReadsTransparently) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + db->name() + QStringLiteral("_lesen")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + db->name() +
                         QStringLiteral("_lesen.nur (v VARCHAR(5))")));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM ") + db->name() + QStringLiteral("_lesen.nur")));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO ") + db->name() + QStringLiteral("_lesen.nur VALUES ('da')")));
    for (bool streaming : {false, true}) {
        SCOPED_TRACE(streaming ? "streaming" : "buffered");
        auto victim = db->newConnection();
        ASSERT_TRUE(victim->Open());
        ASSERT_TRUE(victim->Execute(QStringLiteral("USE ") + db->name() + QStringLiteral("_lesen")));
        const unsigned long id = victim->ThreadId();
        ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(id)));
        TSQLQuery q(victim.get());
        // The table is named without its database, so the read succeeds only if the new session
        // has returned to the one chosen by USE.
        q.setSQL(QStringLiteral("SELECT v FROM nur"));
        ASSERT_TRUE(streaming ? q.OpenStreaming() : q.Open()) << q.LastError().toStdString();
        EXPECT_EQ(q.Field(0), QStringLiteral("da"));
        // A different session number proves that the connection really was lost and reopened;
        // without this, a KILL without effect would pass unnoticed.
        EXPECT_NE(victim->ThreadId(), id);
        EXPECT_TRUE(q.LastError().isEmpty());
    }
    db->exec(QStringLiteral("DROP DATABASE ") + db->name() + QStringLiteral("_lesen"));
}

// A transaction dies with its connection: nothing after it may run in
// autocommit on the new one until the caller ends it.
TEST_F(DbTest, KilledConnectionInsideATransactionBlocksUntilRollback) {
    // InnoDB, so the server rolls back the uncommitted row when the connection is killed. A table
    // without transactions would keep it.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS trans (id INT PRIMARY KEY) ENGINE=InnoDB")));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM trans")));
    // In each pass, row 1 dies with the connection, the insert of 2 meets the loss, and 3 and the
    // SELECT are refused although the connection is open again. Only after the transaction is
    // ended does 4 go in, so the table holds just that row.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        auto victim = db->newConnection();
        ASSERT_TRUE(victim->Open());
        ASSERT_TRUE(victim->StartTransaction());
        ASSERT_TRUE(victim->Execute(QStringLiteral("INSERT INTO trans VALUES (1)")));
        ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(victim->ThreadId())));
        EXPECT_FALSE(victim->Execute(QStringLiteral("INSERT INTO trans VALUES (2)")));
        EXPECT_TRUE(victim->Reconnected());
        EXPECT_FALSE(victim->Execute(QStringLiteral("INSERT INTO trans VALUES (3)")));
        EXPECT_EQ(victim->LastError(), TSQLConnection::LostTransactionText());
        TSQLQuery q(victim.get());
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM trans"));
        EXPECT_FALSE(q.Open());
        // Rollback() succeeds because the lost work is gone anyway. Commit() has to fail, or the
        // caller would believe row 1 was saved. Both end the blocked state, as the next insert
        // shows.
        EXPECT_EQ(commit ? victim->Commit() : victim->Rollback(), !commit);
        EXPECT_TRUE(victim->Execute(QStringLiteral("INSERT INTO trans VALUES (4)"))) << victim->LastError().toStdString();
        EXPECT_EQ(db->rows(QStringLiteral("SELECT id FROM trans")), QStringList{QStringLiteral("|4|")});
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM trans")));
    }
}

// A server that cannot be reached again: the statement says so, and every
// later one tries the reopen again, so the first one after the server is back
// works (with the session's database, and a lost transaction still named).
TEST_F(DbTest, KilledConnectionThatCannotBeReopenedTriesAgainOnTheNextStatement) {
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS spaeter (id INT PRIMARY KEY) ENGINE=InnoDB")));
    for (bool transaktion : {false, true}) {
        SCOPED_TRACE(transaktion ? "in a transaction" : "autocommit");
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM spaeter")));
        auto victim = db->newConnection();
        ASSERT_TRUE(victim->Open());
        // Kept so that the test can bring the server "back" by restoring the name.
        const QString host = victim->HostName;
        if (transaktion) {
            ASSERT_TRUE(victim->StartTransaction());
        }
        // The open connection goes on working with its old address; the new name counts only for a
        // reopen. It has to be set before the next statement meets the loss, or that statement
        // would reconnect at once.
        victim->HostName = QStringLiteral("/nonexistent/none.sock");
        ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(victim->ThreadId())));
        // Two rounds, because the second statement starts with the connection already lost and
        // must report the same thing after its own attempt to reopen.
        for (int versuch = 0; versuch < 2; ++versuch) {
            EXPECT_FALSE(victim->Execute(QStringLiteral("INSERT INTO spaeter VALUES (1)")));
            EXPECT_FALSE(victim->Reconnected());
            EXPECT_TRUE(victim->LastErrorConnectionLost());
            EXPECT_TRUE(victim->LastError().startsWith(TSQLConnection::LostNotReopenedText()))
                << victim->LastError().toStdString();
            EXPECT_TRUE(TSQLConnection::IsConnectionLoss(victim->LastErrorNumber()));
            // still the caller's connection: checks before a command let it through
            EXPECT_TRUE(victim->Connected());
        }
        victim->HostName = host;
        if (transaktion) {
            // nothing of the lost transaction runs in autocommit until it is ended
            EXPECT_FALSE(victim->Execute(QStringLiteral("INSERT INTO spaeter VALUES (2)")));
            // The server is reachable again, but the error is now the lost transaction and no
            // longer the lost connection; Rollback() clears it.
            EXPECT_EQ(victim->LastError(), TSQLConnection::LostTransactionText());
            EXPECT_TRUE(victim->Rollback());
        }
        EXPECT_TRUE(victim->Execute(QStringLiteral("INSERT INTO spaeter VALUES (3)"))) << victim->LastError().toStdString();
        EXPECT_EQ(db->rows(QStringLiteral("SELECT id FROM spaeter")), QStringList{QStringLiteral("|3|")});
        // Close() ends it for good
        victim->HostName = QStringLiteral("/nonexistent/none.sock");
        ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(victim->ThreadId())));
        EXPECT_FALSE(victim->Execute(QStringLiteral("SELECT 1")));
        victim->Close();
        EXPECT_FALSE(victim->Connected());
        victim->HostName = host;
        // The host is valid again, so only the preceding Close() can make this fail: a closed
        // connection is not reopened by a statement, while a lost one is.
        EXPECT_FALSE(victim->Execute(QStringLiteral("SELECT 1")));
    }
}

// Strict on every table kind: a value too long for its column refuses the
// statement, named by its column, and nothing is stored cut.
// What the server only warns of can be read after the statement, by the caller
// that ran it: code and text; nothing after a statement without warnings.
TEST_F(DbTest, WarningsOfTheLastStatementAreReadWithTheirCode) {
    TSQLConnection* c = conn();
    ASSERT_TRUE(c->Execute(QStringLiteral("DROP TABLE IF EXISTS warn_t")));
    ASSERT_TRUE(c->Execute(QStringLiteral("CREATE TABLE warn_t (k INT PRIMARY KEY, v INT) ENGINE = InnoDB")));
    // InnoDB keeps its rows in primary key order, so the server ignores this ORDER BY and succeeds
    // with a warning, which makes it a dependable source of exactly one.
    const QString sortieren = QStringLiteral("ALTER TABLE warn_t ORDER BY v");
    TSQLQuery q(c);
    q.setSQL(sortieren);
    // run by the connection and by a query object
    for (const bool perQuery : {false, true}) {
        SCOPED_TRACE(perQuery);
        // Replaces the warnings of the previous pass, so the second one cannot pass on what the
        // first left behind.
        ASSERT_TRUE(c->Execute(QStringLiteral("SELECT 1")));
        ASSERT_TRUE(perQuery ? q.ExecSQL() : c->Execute(sortieren));
        const QList<TSQLConnection::Warning> w = c->Warnings();
        ASSERT_EQ(w.size(), 1);
        EXPECT_EQ(w[0].code, 1105u);
        EXPECT_TRUE(w[0].message.contains(QStringLiteral("ORDER BY ignored"))) << w[0].message.toStdString();
        EXPECT_EQ(c->WarningCount(), 1u);
    }
    q.setSQL(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(q.Open());
    EXPECT_TRUE(c->Warnings().isEmpty());
}

TEST_F(DbTest, ValueTooLongForItsColumnIsRefusedNotCut) {
    // MyISAM cannot undo rows already written, so strictness for transactional tables alone would
    // let a later row be cut there; the session needs the mode that covers all tables.
    for (const char* art : {"InnoDB", "MyISAM"}) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE IF EXISTS eng")));
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE eng (id INT PRIMARY KEY, kurz VARCHAR(10)) ENGINE=") +
                             QLatin1String(art)));
        TSQLConnection* c = conn();
        // the too-long value in the second row: a non-transactional table must not get it cut either
        EXPECT_FALSE(c->Execute(QStringLiteral("INSERT INTO eng VALUES (1, 'passt'), (2, REPEAT('x', 150)), (3, 'b')")));
        // 1406 is the server's number for data too long for a column.
        EXPECT_EQ(c->LastErrorNumber(), 1406u);
        EXPECT_TRUE(c->LastError().contains(QStringLiteral("'kurz'"))) << c->LastError().toStdString();
        // REPLACE, because row 1 may be there already: MyISAM keeps the row stored before the
        // refused one, while InnoDB has rolled it back. A plain INSERT would then hit the
        // duplicate key.
        ASSERT_TRUE(c->Execute(QStringLiteral("REPLACE INTO eng VALUES (1, 'passt')")));
        EXPECT_FALSE(c->Execute(QStringLiteral("UPDATE eng SET kurz = REPEAT('y', 11)")));
        // 'passt' has 5 characters and is the longest valid value, so anything longer would be a
        // value cut to the column's 10.
        EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM eng WHERE LENGTH(kurz) > 5")), QStringLiteral("0"));
    }
}

// Rows that stop coming (the server breaks off the result) are a failed read,
// never a short result that looks complete.
TEST_F(DbTest, StreamingReadBrokenOffByTheServerFails) {
    ASSERT_TRUE(db->exec(QStringLiteral("DROP FUNCTION IF EXISTS bruch")));
    // Raises an error at n = 800, so the server breaks off after rows have already been sent, and
    // not at the start of the statement.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE FUNCTION bruch(n INT) RETURNS INT DETERMINISTIC BEGIN "
                                        "IF n = 800 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'abgebrochen'; "
                                        "END IF; RETURN n; END")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS viele (n INT PRIMARY KEY, t VARCHAR(40))")));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM viele")));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO viele WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z "
                                        "WHERE n < 1000) SELECT n, REPEAT('x', 40) FROM z")));
    TSQLQuery q(conn());
    q.setSQL(QStringLiteral("SELECT bruch(n), t FROM viele ORDER BY n"));
    ASSERT_TRUE(q.OpenStreaming()) << q.LastError().toStdString();
    qint64 rows = 0;
    // The loop ends through Eof() just as after a complete read. The reader gets fewer than 800
    // rows, and only LastError() says that the result is incomplete.
    while (!q.Eof()) {
        ++rows;
        q.Next();
    }
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 800);
    EXPECT_TRUE(q.LastError().contains(QStringLiteral("abgebrochen"))) << q.LastError().toStdString();
    // ForEachRow() reports the broken stream through its return value, so callers using it need
    // not ask LastError() to notice.
    EXPECT_FALSE(q.ForEachRow([] { return true; }));
    // the connection is fine for the next statement
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM viele")), QStringLiteral("1000"));
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM viele"));
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    EXPECT_EQ(q.Field(0), QStringLiteral("1000"));
}

TEST_F(DbTest, PingNoticesAKilledConnection) {
    auto victim = db->newConnection();
    ASSERT_TRUE(victim->Open());
    ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(victim->ThreadId())));
    // Ping() detects the loss but does not repair it: unlike a failed Execute(), it leaves the
    // connection closed, and the caller has to call Open().
    EXPECT_FALSE(victim->Ping());
    EXPECT_FALSE(victim->Connected());
    EXPECT_TRUE(victim->Open());
}

// --- SQL text helpers (no server needed) -----------------------------------

TEST(SqlText, SingleReadStatement) {
    struct Case {
        const char* sql;
        bool ok;
    } cases[] = {
        {"SELECT * FROM t", true},
        {"select a from t", true},
        {"  /*c*/ SELECT 1", true},
        {"-- note\n# more\nSELECT 1", true},
        {"SHOW TABLES", true},
        {"SELECT 1;", true},
        {"SELECT 1 ;  -- end", true},
        {"SELECT ';'", true},
        {"SELECT \"a;b\", `c;d` FROM t WHERE x='it''s; \\' ;'", true},
        {"SELECT 1; DROP TABLE x", false},
        {"SELECT 1;/**/DELETE FROM t", false},
        {"DELETE FROM t", false},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"SELECTX 1", false},
        {"(SELECT 1)", false},
        {"", false},
        {"  -- only a comment", false},
        {"/*!DELETE FROM t*/ SELECT 1", false},
        {"SELECT 1 /*!; DROP TABLE t */", false},
        {"SELECT 'open", false},
        {"SELECT * FROM t INTO OUTFILE '/tmp/x'", false},
        {"SELECT 1 --; DROP TABLE t", false},  // "--;" is no comment: the ';' ends the statement
        {"SELECT 1 -- ; DROP TABLE t", true},   // a real comment
    };
    for (const Case& c : cases) EXPECT_EQ(vcl::IsSingleReadStatement(QString::fromUtf8(c.sql)), c.ok) << c.sql;
}

// Keywords of the statement itself, not of a literal, a quoted name or a comment.
TEST(SqlText, KeywordsOutsideLiteralsAndComments) {
    const std::pair<const char*, bool> cases[] = {
        {"SELECT * FROM sv FOR SYSTEM_TIME ALL", true},
        {"select * from sv for\n  system_time as of now()", true},
        {"SELECT * FROM sv FOR /* alle */ SYSTEM_TIME ALL", true},
        {"SELECT * FROM sv /*!100300 FOR SYSTEM_TIME ALL */", true},
        {"SELECT * FROM sv WHERE x = 'FOR SYSTEM_TIME'", false},
        {"SELECT `for system_time` FROM sv", false},
        {"SELECT * FROM sv -- FOR SYSTEM_TIME ALL", false},
        {"SELECT * FROM sv # FOR SYSTEM_TIME", false},
        {"SELECT * FROM sv FOR UPDATE", false},
        {"SELECT system_time FROM sv", false},
    };
    for (const auto& [sql, treffer] : cases)
        EXPECT_EQ(vcl::SqlHasKeywords(QString::fromUtf8(sql), {"FOR", "SYSTEM_TIME"}), treffer) << sql;
}

TEST(SqlText, IdentifiersValuesAndLikePatterns) {
    // With a quote character given, the name is always wrapped and that character doubled inside
    // it. With none, a name stays bare if it can: "01_Auftragnummer" does, while "123", the
    // reserved word "order" and a name with a blank get backticks.
    struct IdentCase {
        QString name, quote, quoted;
    } idents[] = {
        {QStringLiteral("auftraege"), QStringLiteral("`"), QStringLiteral("`auftraege`")},
        {QStringLiteral("a`b"), QStringLiteral("`"), QStringLiteral("`a``b`")},
        {QStringLiteral("01_Auftragnummer"), QString(), QStringLiteral("01_Auftragnummer")},
        {QStringLiteral("Größe"), QString(), QStringLiteral("Größe")},
        {QStringLiteral("my table"), QString(), QStringLiteral("`my table`")},
        {QStringLiteral("x`; DROP"), QString(), QStringLiteral("`x``; DROP`")},
        {QStringLiteral("order"), QString(), QStringLiteral("`order`")},
        {QStringLiteral("123"), QString(), QStringLiteral("`123`")},
        {QStringLiteral("a\"b"), QStringLiteral("\""), QStringLiteral("\"a\"\"b\"")},
    };
    for (const IdentCase& c : idents) EXPECT_EQ(SqlIdent(c.name, c.quote), c.quoted) << c.name.toStdString();

    // The backslash has to be escaped along with % and _, because it is the escape character of
    // LIKE itself.
    EXPECT_EQ(SqlLike(QStringLiteral("50%_a\\b")), QStringLiteral("50\\%\\_a\\\\b"));
    QString all = QStringLiteral("'\"\\\r\n");
    all += QChar(0);
    all += QChar(0x1a);
    // Each of the seven characters gets a backslash form, and the surrounding quotes come from
    // SqlValue(). NUL becomes \0 and 0x1A becomes \Z, so neither appears raw in the statement.
    EXPECT_EQ(SqlValue(nullptr, all), QStringLiteral("'\\'\\\"\\\\\\r\\n\\0\\Z'"));
    TSQLConnection closed;
    // A connection that was never opened has no session to escape with, so its result must equal
    // the static escaping.
    EXPECT_EQ(closed.EscapeString(all), vcl::SqlEscape(all));
}

TEST(SqlText, ScriptSplitsOnlyAtRealSemicolons) {
    // Six traps in one script: a semicolon in a comment, in a quoted name and in literals, a
    // doubled semicolon, a comment standing alone between two semicolons, and a last statement
    // without one.
    const QString script = QStringLiteral(
        "-- schema; with a semicolon in a comment\n"
        "/*!40101 SET NAMES latin1 */;\n"
        "CREATE TABLE `a;b` (x VARCHAR(5) DEFAULT ';');;\n"
        "INSERT INTO t VALUES ('it''s; \\' ok', \"x;y\") # trailing; comment\n"
        ";  /* only a comment; */ ;\n"
        "SELECT 1");
    const QStringList expected{QStringLiteral("/*!40101 SET NAMES latin1 */"),
                               QStringLiteral("CREATE TABLE `a;b` (x VARCHAR(5) DEFAULT ';')"),
                               QStringLiteral("INSERT INTO t VALUES ('it''s; \\' ok', \"x;y\") # trailing; comment"),
                               QStringLiteral("SELECT 1")};
    EXPECT_EQ(vcl::SqlStatements(script), expected);
}

}  // namespace
