#pragma once
// A connection and a query object over the MariaDB/MySQL C client, in the
// shapes the data layer was written against: parameters set as properties,
// Open/Close/Connected, statement text, record and field access, field
// metadata with the class library's type names.
//
// Text crosses the border as Windows-1252 (the connection's character set is
// latin1, which the server implements as code page 1252); values are decoded
// with the one codec in platform/codec.h. A connection opened with Unicode on
// speaks utf8mb4 instead: statements, values sent, names and messages are UTF-8,
// and rows come as the server stores them (no conversion on the server, which
// would halve the speed of a large read); each value is decoded by the
// character set of its column (TFieldInfo::Coding).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class QStringDecoder;

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;
typedef struct st_mysql_rows MYSQL_ROWS;

namespace vcl {

class TSQLQuery;

// Field data type numbers of the class library; the names are what
// FieldTypeName() returns.
enum class TFieldType : int {
    Unknown = 0,
    String = 1,
    Smallint = 2,
    Integer = 3,
    Word = 4,
    Bool = 5,
    Float = 6,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Memo = 16,
    Graphic = 17,
    WideString = 24,
    Variant = 32,
    TimeStamp = 36,
};

// "String", "Smallint", ... and "Unknown" for every other number.
QString FieldTypeName(TFieldType type);

// How the bytes of a column's values are read, by the character set they came in.
enum class TFieldCoding : quint8 {
    Ansi,   // latin1: the server's code page 1252, the five bytes it leaves undefined kept
    Utf8,   // utf8mb3 / utf8mb4
    Bytes,  // binary strings and BLOBs; numbers and dates (ASCII)
    Table,  // any other set but UTF-16/UTF-32: the server's own table of its characters
    Codec,  // ucs2, utf16, utf16le, utf32 (and a set without a table): a codec of that name
};

// Metadata of one result column.
struct TFieldInfo {
    QString Name;
    TFieldType DataType = TFieldType::Unknown;
    QString TypeName;        // FieldTypeName(DataType)
    int FieldNo = 0;         // 1-based
    int Size = 0;            // declared length of text and blob columns, else 0
    int DataSize = 0;        // bytes of the value in a record buffer (string: Size + 1, blob: 0)
    bool Required = false;   // NOT NULL and not filled by the server (auto-increment)
    bool IsIndexField = false;  // part of a primary, unique or plain key
    bool AutoIncrement = false;
    bool Binary = false;     // binary collation (BLOB, VARBINARY)
    bool Unsigned = false;
    bool EnumOrSet = false;  // ENUM or SET: a choice of values, not free text
    int ServerType = 0;      // the client library's column type number
    unsigned CharsetNr = 0;  // the character set (collation) number its values came in
    TFieldCoding Coding = TFieldCoding::Bytes;
    // Where the server read the column: database, table and column name as
    // stored (empty for a computed column), and the table's name in the
    // statement (its alias, which tells two uses of one table apart).
    QString OrgDatabase, OrgTable, OrgName, Table;
};

// One connection to a server. Not copyable; use it from one thread at a time.
class TSQLConnection {
public:
    TSQLConnection();
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    // Parameters, read when Open() runs.
    QString DriverName = QStringLiteral("MySQL");
    QString ConnectionName;
    // "host", "host:port", "[v6-address]:port", or the absolute path of a Unix
    // socket ("/run/mysqld/mysqld.sock"). Empty or "localhost" is the default socket.
    QString HostName;
    QString Database;
    QString UserName;
    QString Password;
    bool Encrypted = false;   // refuse to connect without TLS (the certificate is not verified)
    bool Compress = false;    // carried for the settings, not applied
    bool LoginPrompt = false; // ask user and password when opening
    int ConnectTimeout = 5;   // seconds
    int ReadTimeout = 300;    // seconds; long statements (ALTER on big tables) need room
    int WriteTimeout = 60;    // seconds
    // Off: latin1, the form the order data is stored in, which its byte paths
    // read directly. On: utf8mb4, so every character of any table arrives whole;
    // a column that cannot hold a character refuses it (strict session), nothing
    // becomes '?'. Read when Open() runs.
    bool Unicode = false;

    // Opens with the parameters; true when open (also when it already was).
    // With LoginPrompt on, user and password are asked through the services
    // seam; a cancelled prompt leaves the connection closed.
    bool Open();
    // Closes the connection and every query bound to it.
    void Close();
    // Open, or lost with a reopen still to come: the next statement tries it.
    bool Connected() const { return mysql_ != nullptr || reopen_; }

    // Asks the server whether the connection is still alive. A connection that
    // went away is closed (LastError says why); the caller reconnects with Open().
    bool Ping();

    // A connection the server dropped (restart, KILL, network) is noticed by the
    // statement that meets it: that statement fails, the connection is opened
    // again once with the same parameters and session settings, and the next
    // statement runs normally. A failed statement is never repeated, since a
    // write may or may not have happened; only a single SELECT or SHOW that could
    // not be sent is sent again on the new connection. A transaction that was
    // open is lost with the old connection: every statement fails until the
    // caller ends it (ROLLBACK, or COMMIT which reports the loss).
    // When the reopen fails (the server is still down), the connection stays
    // Connected() without a client handle, and every later statement tries the
    // reopen again before it runs, so the first command after the server is
    // back works. Only Close() ends that.
    // LastErrorNumber() keeps the client library's number (2006, 2013, 1927, 1053).
    static bool IsConnectionLoss(unsigned number);
    // True when the last failure was a lost connection.
    bool LastErrorConnectionLost() const { return lost_; }
    // True when the last failure was a lost connection that has been opened again.
    bool Reconnected() const { return reconnected_; }
    // True when the last statement failed with a lost connection after it was sent:
    // the server may have run it (a write may be stored though it reported failure).
    bool LastOutcomeUnknown() const { return unknown_; }
    // Called after a statement the server answered when the one before it failed, or
    // when it is the first since the connection was opened: the database answers again.
    // It must not run a statement itself (a caller's read may still hold the connection).
    std::function<void()> OnAnswerAgain;
    // The texts LastError() starts with after a lost connection (the server's
    // own message follows in parentheses).
    static const QString& LostNotRunText();      // reopened; the statement did not run
    static const QString& LostUnconfirmedText(); // reopened; the statement was sent, its outcome unknown
    static const QString& LostNotReopenedText(); // could not be reopened; the connection is closed
    static const QString& LostTransactionText(); // a transaction was open when the connection was lost
    // Follows LostNotReopenedText when the server answered the reopen with a refusal
    // (a password changed meanwhile, the user or database gone); the server's
    // "Fehler N: …" follows in parentheses.
    static const QString& ReopenRefusedText();
    // The error number of a login refused because the server takes it over this
    // network only encrypted (the number a MySQL server gives it); the server's
    // text, a refused user or password, follows it.
    static constexpr unsigned kEncryptionRequired = 3159;

    // Runs one statement; a result set is discarded. `affected` receives the
    // matched rows of UPDATE (found rows), the rows of INSERT/DELETE, or -1 on failure.
    bool Execute(const QString& sql, qint64* affected = nullptr);
    bool StartTransaction() { return Execute(QStringLiteral("START TRANSACTION")); }
    bool Commit() { return Execute(QStringLiteral("COMMIT")); }
    bool Rollback() { return Execute(QStringLiteral("ROLLBACK")); }

    // Tables and views of the current database, as the server sorts them.
    QStringList TableNames();

    // The characters of a character set as this server converts them: each of
    // its 256 bytes alone ('?' where it has none) and, for a multi-byte set,
    // every sequence of two or three bytes the server reads as one character;
    // null when the server did not tell.
    struct CharTable {
        char16_t ch[256];
        std::unordered_map<quint32, char32_t> multi;  // by the bytes of the sequence, the first highest
        int maxLen = 1;
    };
    std::shared_ptr<const CharTable> CharsetTable(const QByteArray& charsetName) const;
    // Whether this server was asked for the set's table already (given or not).
    bool CharsetAsked(const QByteArray& charsetName) const;
    // The name of character set (collation) number `charsetNr` ("big5"); empty when unknown.
    static QByteArray CharsetName(unsigned charsetNr);

    // Whether the open connection speaks UTF-8 (Unicode was on when it opened).
    bool IsUnicode() const { return utf8_; }
    // Text as the bytes the connection speaks, and back. Characters latin1 lacks
    // become '?' (name them first: vcl::ansiFremdeZeichen).
    QByteArray Encode(const QString& text) const;
    QString Decode(QByteArrayView bytes) const;

    // Escapes a value for use between single quotes. Without a connection a
    // static escaping of \0 \n \r \ ' " and Ctrl-Z is used.
    QString EscapeString(const QString& value) const;
    // The parameters one per line ("\r" between lines) for debug display.
    QString ParamsText(bool maskPassword = true) const;

    // Text of the last failure (server message with its number); never holds the password.
    QString LastError() const { return lastError_; }
    unsigned LastErrorNumber() const { return lastErrno_; }
    // Warnings and notes of the last statement that ran (Execute and queries).
    unsigned WarningCount() const { return warnings_; }
    // One of them as the server words it ("Warning", 1105, "ORDER BY ignored ...").
    struct Warning {
        QString level;
        unsigned code = 0;
        QString message;
    };
    // The warnings and notes of the last statement, read from the server; empty
    // when it left none. Ask before the next statement runs: that one replaces them.
    QList<Warning> Warnings();

    unsigned long ThreadId() const;   // server connection id (for KILL and diagnostics)

    // A statement that sets up the session ("SET SESSION ..."): run now and again
    // on every opening of this object, a reopen after a lost connection included,
    // before any other statement, so a new session never runs without it (the
    // server may hand out the old session id again). A server that refuses it
    // (no such variable) is left as it is. Giving the same statement again does nothing.
    void KeepSessionSetting(const QString& sql);

private:
    friend class TSQLQuery;
    friend class TSQLBulkInsert;

    void setError(unsigned number, const QString& text);
    // Takes the error of the client library; a connection that went away is
    // opened again (or closed when that fails).
    void takeError();
    // A client handle with the connection's options, asking for TLS when `encrypted`.
    MYSQL* prepared(bool encrypted) const;
    // Opens the client handle; the user, password and database are given, the rest from the properties.
    bool connect(const QString& user, const QString& password, const QByteArray& database);
    // After a lost connection: the same session on a new connection, once.
    bool reconnect();
    // A client handle for the next statement: the open one, or a reopen after a
    // loss whose own reopen failed. False with the error set.
    bool ensureOpen();
    void closeHandle();
    // Whether a lost connection may be opened again: once the program ends on a
    // signal, once at most, and not after a statement was stopped for want of an answer.
    bool mayReopen();
    void clearError();
    QString scrub(QString text) const;
    // Ends a streaming read that still holds the connection.
    void releaseStreaming();
    bool runQuery(const QByteArray& sql);
    // Whether a statement of `bytes` fits the server's max_allowed_packet, read once per
    // connection; false with the error set (1153, lengths in brackets) when it does not:
    // the server would drop the connection at such a statement, at every try.
    bool fitsPacket(qint64 bytes);
    bool runQueryOnce(const QByteArray& sql);
    bool sendQuery(const QByteArray& sql);
    // Drops further result sets of a statement so the next one can run.
    void discardMoreResults();
    // The result of the statement just sent: its rows read (buffered), or ready to be
    // read one by one (`streaming`). An end on a signal stops it while it waits.
    MYSQL_RES* readResult(bool streaming);

    void attach(TSQLQuery* q);
    void detach(TSQLQuery* q);
    // Reads the tables of these one-byte character sets from the server; the
    // connection must be idle. False when it could not.
    bool loadCharsetTables(const QList<QByteArray>& names);
    bool loadMultiByteTable(const QByteArray& name, int maxLen);
    // The same on a short connection of its own to the same server, while this
    // one is busy (a stream being read): false when that could not be opened.
    bool loadCharsetTablesBeside(const QList<QByteArray>& names);
    // Ends the statement this connection runs, from a short connection of its own
    // (KILL QUERY); false when that could not be opened or refused it.
    bool stopStatementBeside();
    // A short connection to the same server as the same user, without a database.
    bool connectBeside(TSQLConnection& side) const;
    // The settings of such a connection, given to `side`.
    void besideSettings(TSQLConnection& side) const;
    // Opens `side` as besideSettings left it; false when it could not or found another server.
    static bool openBeside(TSQLConnection& side);
    // Opens `side` as besideSettings left it and ends statement `id` of that server.
    static bool stopStatementOver(TSQLConnection& side, unsigned long id);
    friend void WartendeBefehleBeenden(long long signalMs);
    void keepCharsetTable(const QByteArray& name, std::shared_ptr<const CharTable> table);

    MYSQL* mysql_ = nullptr;
    QList<TSQLQuery*> queries_;
    TSQLQuery* streaming_ = nullptr;
    QString lastError_;
    unsigned lastErrno_ = 0;
    bool lost_ = false;
    bool reconnected_ = false;
    // what the server said to the last failed reopen when it answered with a refusal
    QString reopenRefusal_;
    bool unknown_ = false;
    bool answerAgain_ = true;  // the next answered statement calls OnAnswerAgain
    bool transactionLost_ = false;
    // lost and not yet reopened: the database in use and whether a transaction was open
    bool reopen_ = false;
    QByteArray reopenDatabase_;
    bool reopenInTransaction_ = false;
    bool endReopenTried_ = false;  // see mayReopen
    unsigned warnings_ = 0;
    unsigned statusBefore_ = 0;  // the server's status flags before the last statement was sent
    // What the open connection was opened with (a login prompt's answers included).
    QString openUser_;
    QString openPassword_;
    QList<QByteArray> sessionSettings_;  // KeepSessionSetting, in the order given
    bool utf8_ = false;  // the character set the open connection was opened with
    qint64 maxPacket_ = 0;  // the session's max_allowed_packet; 0 not read yet, -1 unknown
    // CharsetTable by character set name; kept across reopens (the same server),
    // and for the program's run by the server's version (serverVersion_)
    mutable std::map<QByteArray, std::shared_ptr<const CharTable>> charTables_;
    QByteArray serverVersion_;  // of the open connection
};

// A statement and its result. Two ways to read rows:
// - Open(): the whole result is fetched (random access, RecordCount known);
// - OpenStreaming(): rows come one by one from the server as Next() asks for
//   them (forward only; RecordCount grows while reading), for big lists.
// A streaming query holds its connection: any other statement on the same
// connection first ends the stream (the rest of its rows is skipped).
// The text of bytes of a set read by the server's table `t` (TFieldCoding::Table).
// `anfang` receives, per UTF-16 unit of the text, the offset of the bytes its
// character came from, and the number of bytes at the end.
QString CharTableText(const TSQLConnection::CharTable& t, QByteArrayView raw, QList<qsizetype>* anfang = nullptr);

class WartenderStrom;

class TSQLQuery {
public:
    explicit TSQLQuery(TSQLConnection* connection = nullptr);
    ~TSQLQuery();
    TSQLQuery(const TSQLQuery&) = delete;
    TSQLQuery& operator=(const TSQLQuery&) = delete;

    TSQLConnection* SQLConnection() const { return conn_; }
    void setSQLConnection(TSQLConnection* connection);

    const QString& SQL() const { return sql_; }
    // Sets the statement text; closes an open result.
    void setSQL(const QString& sql);

    // Runs the statement and fetches its rows; the first record is current.
    // A statement without a result set runs once and leaves an empty, active
    // result (RowsAffected tells what it changed).
    bool Open();
    // Runs the statement and reads rows as Next() asks for them.
    bool OpenStreaming();
    // Runs a statement that returns no rows; a result set is discarded.
    bool ExecSQL();
    void Close();
    // Closes a streamed read stopped before its end without reading the rows still
    // to come: the server is asked to end the statement (KILL QUERY over a short
    // connection of its own), so a stop takes no longer on a large result. Where
    // that connection cannot be opened, the rest is read and dropped as Close() does.
    void CloseStopped();

    bool Active() const { return active_; }
    bool Streaming() const { return stream_ != nullptr || (active_ && streamed_); }
    // True after moving past the last record, and for an empty result.
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return active_ && rowCount_ == 0 && eof_ && recNo_ < 0; }

    // Moves to the next record; false at the end (Eof) or on a read error
    // (LastError). At the end of a buffered result the last record stays current.
    bool Next();
    // Back to the first record (buffered results only).
    bool First();
    // 0-based number of the current record, -1 when there is none.
    qint64 RecNo() const { return recNo_; }
    // Jumps to a record (buffered results only).
    bool setRecNo(qint64 index);
    // Calls onRow for the current and every following record until it returns
    // false or the rows end; false when reading failed.
    bool ForEachRow(const std::function<bool()>& onRow);

    // Buffered: all records. Streaming: the records read so far.
    qint64 RecordCount() const { return rowCount_; }
    qint64 RowsAffected() const { return affected_; }

    int FieldCount() const { return int(fields_.size()); }
    QString FieldName(int i) const;
    // Column index by name (case-insensitive), -1 when absent.
    int FieldIndex(const QString& name) const;
    // Value of column i of the current record; NULL and no record give the empty text.
    QString Field(int i) const;
    QString FieldByName(const QString& name) const;
    bool IsNull(int i) const;
    // The raw bytes of a value as they came, valid until the cursor moves: in
    // its column's character set (FieldInfo(i).Coding) over a Unicode
    // connection, else Windows-1252.
    QByteArrayView FieldBytes(int i) const;
    // Bytes of column i decoded as Field() decodes its values (dates aside).
    QString FieldBytesText(int i, QByteArrayView raw) const;
    // Whether the values came over a connection that speaks UTF-8.
    bool Unicode() const { return utf8_; }
    // The text of a raw value as Field() gives it (dates as dd.mm.yyyy), for
    // bytes in Windows-1252 or, with `utf8`, in UTF-8.
    static QString FieldText(TFieldType type, QByteArrayView raw, bool utf8 = false);
    const TFieldInfo& FieldInfo(int i) const;
    const std::vector<TFieldInfo>& Fields() const { return fields_; }

    QString LastError() const { return lastError_; }
    unsigned LastErrorNumber() const { return lastErrno_; }

private:
    friend class TSQLConnection;
    friend class TSQLWerte;

    bool start(bool streaming);
    // The character set tables the result's columns need, read when missing;
    // false when a streamed result had to be given up for that (run it again).
    bool prepareCodings(bool streaming);
    bool run();
    bool fetch();
    void readFields();
    void takeError();
    void setError(unsigned number, const QString& text);
    void release();  // frees the client library's result

    TSQLConnection* conn_ = nullptr;
    QString sql_;
    MYSQL_RES* res_ = nullptr;
    MYSQL_RES* stream_ = nullptr;  // == res_ while a streaming read is running
    std::unique_ptr<WartenderStrom> strom_;  // its reads, for an end on a signal
    char** row_ = nullptr;
    const unsigned long* lengths_ = nullptr;
    std::vector<TFieldInfo> fields_;
    // per column: the table of a Table coding, the decoder of a Codec coding
    std::vector<std::shared_ptr<const TSQLConnection::CharTable>> tables_;
    std::vector<std::shared_ptr<QStringDecoder>> codecs_;
    std::vector<MYSQL_ROWS*> offsets_;  // built on the first random jump
    bool active_ = false;
    bool utf8_ = false;
    bool streamed_ = false;
    bool eof_ = true;
    qint64 recNo_ = -1;
    qint64 rowCount_ = 0;
    qint64 affected_ = -1;
    QString lastError_;
    unsigned lastErrno_ = 0;
};

// How the values of a result read, apart from its query: for rows whose bytes were
// copied out (FieldBytes) and are read on another thread while the query goes on
// to the next rows or is closed. One thread at a time uses one copy.
class TSQLWerte {
public:
    explicit TSQLWerte(const TSQLQuery& q);
    int FieldCount() const { return int(fields_.size()); }
    const TFieldInfo& FieldInfo(int i) const { return fields_[size_t(i)]; }
    bool Unicode() const { return utf8_; }
    // The text of column i's value `raw`, as TSQLQuery::Field() gives it.
    QString Text(int i, QByteArrayView raw) const;

private:
    std::vector<TFieldInfo> fields_;
    std::vector<std::shared_ptr<const TSQLConnection::CharTable>> tables_;
    std::vector<std::shared_ptr<QStringDecoder>> codecs_;  // its own: a decoder is not shared between threads
    bool utf8_ = false;
};

}  // namespace vcl
