// The connection: parameters, opening, commands and error texts.
#include "platform/db.h"

#include "platform/befehlsabbruch.h"
#include "platform/codec.h"
#include "platform/services.h"
#include "platform/signalende.h"
#include "platform/sqltext.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <QFile>

#include <climits>
#include <functional>
#include <mutex>

namespace vcl {

namespace {

// The client library keeps global state that must be set up once, before any
// thread opens a connection.
void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

// The longest wait of a connection opened once the program ends on a signal, in seconds.
constexpr int kEndeZeitS = 1;

// The session's sql_mode, whatever the server's global one (see sessionProblem).
constexpr char kSqlMode[] = "STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION";

// The character sets' tables this program was given, by the server's version
// and the set's name: a server converts as its version was built, so another
// connection to it (another database, a reopen, a side connection) asks for a
// set's table once in the program's run, not again (a multi-byte set's table
// is more than a megabyte each way).
struct ZeichensatzTabellenVorrat {
    std::mutex sperre;
    std::map<QByteArray, std::shared_ptr<const TSQLConnection::CharTable>> tabellen;
};

ZeichensatzTabellenVorrat& zeichensatzTabellenVorrat() {
    static ZeichensatzTabellenVorrat vorrat;
    return vorrat;
}

// Errors after which the connection is of no further use.
bool connectionGone(unsigned number) {
    return number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST || number == CR_SERVER_LOST_EXTENDED ||
           number == ER_CONNECTION_KILLED || number == ER_SERVER_SHUTDOWN;
}

struct Endpoint {
    QByteArray host;    // empty: the library's default (local socket)
    QByteArray socket;  // Unix socket path
    unsigned port = 0;
};

Endpoint parseHost(const QString& hostName) {
    Endpoint e;
    const QString h = hostName.trimmed();
    if (h.startsWith(u'/')) {
        e.socket = QFile::encodeName(h);
        return e;
    }
    QString host = h;
    QString port;
    if (h.startsWith(u'[')) {  // [v6-address] or [v6-address]:port
        const qsizetype close = h.indexOf(u']');
        if (close > 0) {
            host = h.mid(1, close - 1);
            if (h.mid(close + 1).startsWith(u':')) port = h.mid(close + 2);
        }
    } else if (h.count(u':') == 1) {
        host = h.section(u':', 0, 0);
        port = h.section(u':', 1);
    }
    bool ok = false;
    const unsigned p = port.toUInt(&ok);
    if (ok && p > 0 && p < 65536) e.port = p;
    // The library takes "localhost" as the local socket even with a port;
    // a port asks for TCP.
    if (e.port && (host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0))
        host = QStringLiteral("127.0.0.1");
    if (host.compare(u"localhost", Qt::CaseInsensitive) != 0) e.host = host.toUtf8();
    return e;
}

// The session's character sets and sql_mode, set after every opening whatever
// the server makes of the handshake (skip-character-set-client-handshake, an
// init_connect with SET NAMES) or holds as its global sql_mode, and checked.
// Statements go out in the connection's set; with utf8mb4 rows come as stored,
// every value in its column's own set, decoded by the column's number (names
// and messages then come in the server's UTF-8). The session is strict for
// every table: a value too long for its column (or one the column cannot hold)
// refuses the statement before anything is stored; only STRICT_ALL_TABLES also
// stops in the middle of a multi-row insert into a table without transactions.
// Quotes and backslashes mean what the escaping assumes (no ANSI_QUOTES, no
// NO_BACKSLASH_ESCAPES), CHAR values come without padding. Returns why the
// server would not take them; empty when it did.
QString sessionProblem(MYSQL* m, bool utf8, const std::function<QString(const char*)>& decode, unsigned* refused) {
    MY_CHARSET_INFO cs{};
    mysql_get_character_set_info(m, &cs);
    const QByteArray set = utf8 ? "utf8mb4" : "latin1";
    // the collation the handshake names, so literals compare as they always did
    const QByteArray collation = cs.name && cs.csname && set == cs.csname ? QByteArray(cs.name) : QByteArray();
    const QByteArray sql = "SET NAMES " + set + (collation.isEmpty() ? QByteArray() : " COLLATE " + collation) +
                           (utf8 ? ", character_set_results = NULL" : "") + ", SESSION sql_mode = '" + kSqlMode + "'";
    const QString wanted = QString::fromLatin1(set + '/' + set + '/' + (utf8 ? "NULL" : set) + '/' + kSqlMode);
    const auto serverError = [&] {
        *refused = mysql_errno(m);
        return QStringLiteral("Fehler %1: %2").arg(mysql_errno(m)).arg(decode(mysql_error(m)));
    };
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0) return serverError();
    static const char kPruefen[] =
        "SELECT CONCAT_WS('/', @@character_set_client, @@character_set_connection, "
        "IFNULL(@@character_set_results, 'NULL'), @@sql_mode)";
    if (mysql_real_query(m, kPruefen, sizeof kPruefen - 1) != 0) return serverError();
    QString got;
    if (MYSQL_RES* res = mysql_store_result(m)) {
        if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) got = QString::fromUtf8(row[0]);
        mysql_free_result(res);
    }
    if (got == wanted) return QString();
    return QStringLiteral("die Sitzung meldet %1").arg(got.isEmpty() ? QStringLiteral("nichts") : got);
}

}  // namespace

// ---------------------------------------------------------------------------

bool TSQLConnection::IsConnectionLoss(unsigned number) { return connectionGone(number); }

const QString& TSQLConnection::LostNotRunText() {
    static const QString text = QStringLiteral(
        "Die Verbindung zur Datenbank war unterbrochen und wurde neu aufgebaut. Der Befehl wurde nicht ausgeführt.");
    return text;
}

const QString& TSQLConnection::LostUnconfirmedText() {
    static const QString text = QStringLiteral(
        "Die Verbindung zur Datenbank war unterbrochen und wurde neu aufgebaut. Der Befehl wurde nicht bestätigt; "
        "ob er ausgeführt wurde, ist nicht bekannt.");
    return text;
}

const QString& TSQLConnection::LostNotReopenedText() {
    static const QString text = QStringLiteral(
        "Die Verbindung zur Datenbank ist unterbrochen und konnte nicht wieder aufgebaut werden.");
    return text;
}

const QString& TSQLConnection::ReopenRefusedText() {
    static const QString text = QStringLiteral("Der Datenbankserver hat die erneute Anmeldung abgelehnt.");
    return text;
}

namespace {

// A reopen that failed with the server's own error (below the client's numbers)
// was refused by a server that is there; its reason is what the user can act on.
QString ReopenRefusal(unsigned number, const QString& reason) {
    if (number == 0 || number >= CR_MIN_ERROR) return {};
    return u' ' + TSQLConnection::ReopenRefusedText() + QStringLiteral(" (") + reason + u')';
}

}  // namespace

const QString& TSQLConnection::LostTransactionText() {
    static const QString text = QStringLiteral(
        "Die Verbindung zur Datenbank war während einer Transaktion unterbrochen; die Transaktion wurde verworfen. "
        "Der Befehl wurde nicht ausgeführt.");
    return text;
}

TSQLConnection::TSQLConnection() { initLibrary(); }

TSQLConnection::~TSQLConnection() {
    Close();
    for (TSQLQuery* q : std::as_const(queries_)) q->conn_ = nullptr;
}

bool TSQLConnection::Open() {
    if (mysql_) return true;
    clearError();
    if (reopen_) return ensureOpen();

    QString user = UserName;
    QString password = Password;
    if (LoginPrompt) {
        Services& s = services();
        if (!s.InputQuery(QStringLiteral("Datenbank-Anmeldung"), QStringLiteral("Benutzername:"), user) ||
            !s.InputQuery(QStringLiteral("Datenbank-Anmeldung"), QStringLiteral("Passwort:"), password, true)) {
            setError(0, QStringLiteral("Anmeldung abgebrochen"));
            return false;
        }
    }
    utf8_ = Unicode;
    charTables_.clear();  // perhaps another server now
    return connect(user, password, Encode(Database.trimmed()));
}

MYSQL* TSQLConnection::prepared(bool encrypted) const {
    MYSQL* m = mysql_init(nullptr);
    if (!m) return nullptr;
    // the program ends on a signal: nobody waits for a server that does not answer
    const int grenze = SignalEnde() ? kEndeZeitS : INT_MAX;
    const unsigned connectTimeout = unsigned(qBound(1, ConnectTimeout, grenze));
    const unsigned readTimeout = unsigned(qBound(1, ReadTimeout, grenze));
    const unsigned writeTimeout = unsigned(qBound(1, WriteTimeout, grenze));
    const my_bool off = 0;
    const my_bool on = 1;
    const unsigned noLocalFiles = 0;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    // The library's own reconnect would repeat a statement and lose the session quietly.
    mysql_options(m, MYSQL_OPT_RECONNECT, &off);
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    // A reopen keeps the character set the connection was opened with. The
    // library escapes in it; the session takes it by the SET below.
    mysql_options(m, MYSQL_SET_CHARSET_NAME, utf8_ ? "utf8mb4" : "latin1");
    if (encrypted) mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    return m;
}

bool TSQLConnection::connect(const QString& user, const QString& password, const QByteArray& database) {
    MYSQL* m = prepared(Encrypted);
    if (!m) {
        setError(CR_OUT_OF_MEMORY, QStringLiteral("Datenbank-Client nicht verfügbar"));
        return false;
    }
    const Endpoint e = parseHost(HostName);
    const QByteArray userBytes = Encode(user);
    // The server checks the password's bytes as they come: Windows-1252 on
    // every connection, so one password logs in from both programs.
    const QByteArray passwordBytes = toAnsi(password);
    // Found rows: an UPDATE that matches a row counts it even when no value changed.
    const unsigned long flags = CLIENT_FOUND_ROWS;
    const auto login = [&](MYSQL* handle) {
        return mysql_real_connect(handle, e.host.isEmpty() ? nullptr : e.host.constData(), userBytes.constData(),
                                  passwordBytes.constData(), database.isEmpty() ? nullptr : database.constData(),
                                  e.port, e.socket.isEmpty() ? nullptr : e.socket.constData(), flags) != nullptr;
    };
    if (!login(m)) {
        unsigned number = mysql_errno(m);
        QString text = Decode(mysql_error(m));
        mysql_close(m);
        if (password.size() >= 4) text.replace(password, QStringLiteral("****"));
        // A server that takes logins over TCP only encrypted (require_secure_transport,
        // an account with REQUIRE SSL) answers a plain one as a wrong password: an
        // encrypted try tells the two apart. That connection is not used.
        if (number == ER_ACCESS_DENIED_ERROR && !Encrypted && e.socket.isEmpty() && (!e.host.isEmpty() || e.port)) {
            if (MYSQL* probe = prepared(true)) {
                if (login(probe) && mysql_get_ssl_cipher(probe)) number = kEncryptionRequired;
                mysql_close(probe);
            }
        }
        setError(number, QStringLiteral("Fehler %1: %2").arg(number).arg(text));
        return false;
    }
    // The client library asks for TLS but quietly goes on in plain text when the
    // server offers none; an encrypted connection is refused instead.
    if (Encrypted && !mysql_get_ssl_cipher(m)) {
        mysql_close(m);
        setError(CR_SSL_CONNECTION_ERROR,
                 QStringLiteral("Verschlüsselte Verbindung verlangt, aber der Server bietet keine TLS-Verschlüsselung an"));
        return false;
    }
    unsigned refused = 0;
    if (const QString problem = sessionProblem(m, utf8_, [this](const char* t) { return Decode(t); }, &refused);
        !problem.isEmpty()) {
        mysql_close(m);
        // an expired password refuses every statement, not these settings
        if (refused == ER_MUST_CHANGE_PASSWORD) {
            setError(refused, problem);
            return false;
        }
        setError(CR_CANT_READ_CHARSET,
                 QStringLiteral("Der Datenbankserver nimmt die Einstellungen dieser Verbindung nicht an "
                                "(Zeichensatz %1, sql_mode %2): %3. Ohne sie würden Umlaute und andere Zeichen "
                                "verfälscht gelesen und gespeichert; die Verbindung wird nicht benutzt.")
                     .arg(utf8_ ? QStringLiteral("utf8mb4") : QStringLiteral("latin1"), QString::fromLatin1(kSqlMode),
                          problem));
        return false;
    }
    // the kept session settings; one the server refuses stays unset
    for (const QByteArray& setting : std::as_const(sessionSettings_))
        if (mysql_real_query(m, setting.constData(), (unsigned long)setting.size()) == 0)
            if (MYSQL_RES* res = mysql_store_result(m)) mysql_free_result(res);
    mysql_ = m;
    serverVersion_ = mysql_get_server_info(m);
    maxPacket_ = 0;
    openUser_ = user;
    openPassword_ = password;
    transactionLost_ = false;
    reopen_ = false;
    answerAgain_ = true;
    return true;
}

bool TSQLConnection::reconnect() {
    // The database in use now, which a USE may have changed since opening.
    const char* schema = nullptr;
    mariadb_get_infov(mysql_, MARIADB_CONNECTION_SCHEMA, &schema);
    const QByteArray database = schema ? QByteArray(schema) : Encode(Database.trimmed());
    // Whether a transaction was open before the statement that met the loss.
    const unsigned status = statusBefore_;
    const QString user = openUser_, password = openPassword_;
    closeHandle();
    const QString lostError = lastError_;
    const unsigned lostErrno = lastErrno_;
    const bool ok = mayReopen() && connect(user, password, database);
    reopenRefusal_ = ok ? QString() : ReopenRefusal(lastErrno_, lastError_);
    lastError_ = lostError;
    lastErrno_ = lostErrno;
    const bool inTransaction = (status & SERVER_STATUS_IN_TRANS) != 0;
    if (ok && inTransaction) transactionLost_ = true;
    if (!ok) {
        // the server may be back for the next statement: it tries again
        reopen_ = true;
        reopenDatabase_ = database;
        reopenInTransaction_ = inTransaction;
    }
    return ok;
}

bool TSQLConnection::ensureOpen() {
    if (mysql_) return true;
    if (!reopen_) {
        setError(CR_SERVER_GONE_ERROR, QStringLiteral("Keine Verbindung zum Datenbankserver"));
        return false;
    }
    const bool inTransaction = reopenInTransaction_;
    if (!mayReopen()) {
        lost_ = true;
        setError(CR_SERVER_GONE_ERROR, LostNotReopenedText());
        return false;
    }
    if (!connect(openUser_, openPassword_, reopenDatabase_)) {
        const QString reason = lastError_;
        const QString refusal = ReopenRefusal(lastErrno_, reason);
        lost_ = true;
        setError(CR_SERVER_GONE_ERROR,
                 LostNotReopenedText() + (refusal.isEmpty() ? QStringLiteral(" (") + reason + u')' : refusal));
        return false;
    }
    reopenDatabase_.clear();
    reopenInTransaction_ = false;
    if (inTransaction) transactionLost_ = true;
    return true;
}

bool TSQLConnection::mayReopen() {
    if (!SignalEnde()) return true;
    if (endReopenTried_) return false;
    endReopenTried_ = true;
    return true;
}

void TSQLConnection::closeHandle() {
    transactionLost_ = false;
    if (!mysql_) return;
    for (TSQLQuery* q : std::as_const(queries_)) q->Close();
    streaming_ = nullptr;
    mysql_close(mysql_);
    mysql_ = nullptr;
}

void TSQLConnection::Close() {
    closeHandle();
    reopen_ = false;
    reopenDatabase_.clear();
    reopenInTransaction_ = false;
}

bool TSQLConnection::Ping() {
    if (!mysql_) {
        clearError();
        if (!ensureOpen()) return false;
    }
    releaseStreaming();
    if (const WartenderBefehl wartet(*this, mysql_); mysql_ping(mysql_) == 0) return true;
    // A ping that fails for any reason means the connection cannot be used; the
    // caller decides about opening it again.
    const unsigned number = mysql_errno(mysql_);
    setError(number, QStringLiteral("Fehler %1: %2").arg(number).arg(Decode(mysql_error(mysql_))));
    lost_ = connectionGone(number);
    Close();
    return false;
}

bool TSQLConnection::Execute(const QString& sql, qint64* affected) {
    if (affected) *affected = -1;
    if (!runQuery(Encode(sql))) return false;
    // A statement that returns rows anyway: read and drop them.
    if (MYSQL_RES* res = readResult(false)) mysql_free_result(res);
    if (mysql_errno(mysql_)) {
        takeError();
        return false;
    }
    if (affected) *affected = qint64(mysql_affected_rows(mysql_));
    warnings_ = mysql_warning_count(mysql_);
    discardMoreResults();
    return true;
}

QList<TSQLConnection::Warning> TSQLConnection::Warnings() {
    QList<Warning> out;
    if (!warnings_) return out;
    const unsigned anzahl = warnings_;
    TSQLQuery q(this);
    q.setSQL(QStringLiteral("SHOW WARNINGS"));
    if (q.Open())
        for (; !q.Eof() && q.FieldCount() >= 3; q.Next()) out.append({q.Field(0), q.Field(1).toUInt(), q.Field(2)});
    // reading them is no statement of the caller's: the count stays its own
    warnings_ = anzahl;
    return out;
}

QStringList TSQLConnection::TableNames() {
    QStringList names;
    TSQLQuery q(this);
    q.setSQL(QStringLiteral("SHOW TABLES"));
    if (!q.Open()) return names;
    names.reserve(int(q.RecordCount()));
    for (; !q.Eof(); q.Next()) names.append(q.Field(0));
    return names;
}

QByteArray TSQLConnection::Encode(const QString& text) const { return utf8_ ? text.toUtf8() : toAnsi(text); }

QString TSQLConnection::Decode(QByteArrayView bytes) const {
    return utf8_ ? utf8Text(bytes) : fromAnsi(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

std::shared_ptr<const TSQLConnection::CharTable> TSQLConnection::CharsetTable(const QByteArray& charsetName) const {
    const auto it = charTables_.find(charsetName);
    if (it != charTables_.end()) return it->second;
    if (serverVersion_.isEmpty()) return nullptr;
    ZeichensatzTabellenVorrat& vorrat = zeichensatzTabellenVorrat();
    const std::lock_guard<std::mutex> lock(vorrat.sperre);
    const auto bekannt = vorrat.tabellen.find(serverVersion_ + '\n' + charsetName);
    if (bekannt == vorrat.tabellen.end()) return nullptr;
    charTables_.emplace(charsetName, bekannt->second);
    return bekannt->second;
}

bool TSQLConnection::CharsetAsked(const QByteArray& charsetName) const {
    return CharsetTable(charsetName) || charTables_.count(charsetName);
}

void TSQLConnection::keepCharsetTable(const QByteArray& name, std::shared_ptr<const CharTable> table) {
    if (!serverVersion_.isEmpty()) {
        ZeichensatzTabellenVorrat& vorrat = zeichensatzTabellenVorrat();
        const std::lock_guard<std::mutex> lock(vorrat.sperre);
        vorrat.tabellen[serverVersion_ + '\n' + name] = table;
    }
    charTables_[name] = std::move(table);
}

void TSQLConnection::besideSettings(TSQLConnection& side) const {
    // The same server, user and settings as this connection; no database needed.
    side.HostName = HostName;
    side.Encrypted = Encrypted;
    side.ConnectTimeout = ConnectTimeout;
    side.ReadTimeout = ReadTimeout;
    side.WriteTimeout = WriteTimeout;
    side.utf8_ = utf8_;
    side.openUser_ = openUser_;
    side.openPassword_ = openPassword_;
    // the version it must find there, so that the id is this server's
    side.serverVersion_ = serverVersion_;
}

bool TSQLConnection::openBeside(TSQLConnection& side) {
    const QByteArray version = side.serverVersion_;
    return side.connect(side.openUser_, side.openPassword_, QByteArray()) && side.serverVersion_ == version;
}

bool TSQLConnection::connectBeside(TSQLConnection& side) const {
    if (!mysql_) return false;
    besideSettings(side);
    return openBeside(side);
}

bool TSQLConnection::stopStatementOver(TSQLConnection& side, unsigned long id) {
    return id != 0 && openBeside(side) && side.Execute(QStringLiteral("KILL QUERY %1").arg(id));
}

bool TSQLConnection::stopStatementBeside() {
    if (!mysql_) return false;
    TSQLConnection side;
    besideSettings(side);
    return stopStatementOver(side, ThreadId());
}

bool TSQLConnection::loadCharsetTablesBeside(const QList<QByteArray>& names) {
    TSQLConnection side;
    if (!connectBeside(side)) return false;
    side.loadCharsetTables(names);
    // asked once, as on this connection: a set the server could not tell is decoded by its codec
    for (const QByteArray& name : names) {
        const auto it = side.charTables_.find(name);
        charTables_[name] = it == side.charTables_.end() ? nullptr : it->second;
    }
    return true;
}

QByteArray TSQLConnection::CharsetName(unsigned charsetNr) {
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(charsetNr);
    return cs && cs->csname ? QByteArray(cs->csname) : QByteArray();
}

bool TSQLConnection::loadCharsetTables(const QList<QByteArray>& names) {
    if (!mysql_ || names.isEmpty()) return false;
    // asked once: a set the server cannot tell stays without a table
    for (const QByteArray& name : names) charTables_.emplace(name, nullptr);
    QList<QByteArray> oneByte;
    bool ok = true;
    for (const QByteArray& name : names) {
        const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_name(name.constData());
        const int maxLen = cs ? int(cs->char_maxlen) : 1;
        if (maxLen > 1) ok = loadMultiByteTable(name, maxLen) && ok;
        else oneByte.append(name);
    }
    if (oneByte.isEmpty()) return ok;
    // each byte converted by the server itself, one row of one column per set
    QByteArray sql("SELECT ");
    for (qsizetype k = 0; k < oneByte.size(); ++k) {
        if (k) sql += ',';
        sql += "CONCAT_WS(','";
        for (int b = 0; b < 256; ++b)
            sql += ",HEX(CONVERT(_" + oneByte[k] + " X'" + QByteArray::number(b, 16).rightJustified(2, '0') +
                   "' USING utf8mb4))";
        sql += ')';
    }
    if (mysql_real_query(mysql_, sql.constData(), (unsigned long)sql.size()) != 0) return false;
    MYSQL_RES* res = mysql_store_result(mysql_);
    if (!res) return false;
    if (MYSQL_ROW row = mysql_fetch_row(res); row && mysql_num_fields(res) == unsigned(oneByte.size())) {
        for (qsizetype k = 0; k < oneByte.size(); ++k) {
            const QList<QByteArray> hex = QByteArray(row[k] ? row[k] : "").split(',');
            if (hex.size() != 256) {
                ok = false;
                continue;
            }
            auto table = std::make_shared<CharTable>();
            for (int b = 0; b < 256; ++b) {
                const QString ch = QString::fromUtf8(QByteArray::fromHex(hex[b]));
                table->ch[b] = ch.size() == 1 ? ch[0].unicode() : u'?';
            }
            keepCharsetTable(oneByte[k], std::move(table));
        }
    } else {
        ok = false;
    }
    mysql_free_result(res);
    discardMoreResults();
    return ok;
}

bool TSQLConnection::loadMultiByteTable(const QByteArray& name, int maxLen) {
    // Every byte alone, every pair from a byte above 0x7F on, and with three-byte
    // characters (EUC-JP) every 0x8F triple, each behind a line feed, which no set
    // takes inside a character: the server converts them all in one go, and a
    // piece that comes back as one character is one character to the server.
    QList<quint32> keys;
    QByteArray bytes;
    auto add = [&](quint32 key, int len) {
        keys.append(key);
        for (int s = len - 1; s >= 0; --s) bytes += char(key >> (8 * s));
        bytes += '\n';
    };
    for (quint32 b = 0; b < 256; ++b)
        if (b != '\n') add(b, 1);
    for (quint32 a = 0x81; a <= 0xFE; ++a)
        for (quint32 b = 0x40; b <= 0xFE; ++b) add(a << 8 | b, 2);
    if (maxLen >= 3)
        for (quint32 b = 0xA1; b <= 0xFE; ++b)
            for (quint32 c = 0xA1; c <= 0xFE; ++c) add(0x8F0000 | b << 8 | c, 3);
    // an invalid piece becomes '?' with a warning; the introducer would refuse it
    const QByteArray sql = "SELECT HEX(CONVERT(CONVERT(X'" + bytes.toHex() + "' USING " + name + ") USING utf8mb4))";
    if (mysql_real_query(mysql_, sql.constData(), (unsigned long)sql.size()) != 0) return false;
    MYSQL_RES* res = mysql_store_result(mysql_);
    if (!res) return false;
    QByteArray converted;
    if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) converted = QByteArray::fromHex(row[0]);
    mysql_free_result(res);
    discardMoreResults();
    const QList<QByteArray> pieces = converted.split('\n');
    if (pieces.size() != keys.size() + 1) return false;
    auto table = std::make_shared<CharTable>();
    table->maxLen = maxLen;
    table->ch[quint8('\n')] = u'\n';
    table->multi.reserve(size_t(keys.size()));
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const QList<uint> ch = QString::fromUtf8(pieces[k]).toUcs4();
        if (keys[k] < 256) table->ch[keys[k]] = ch.size() == 1 && ch[0] <= 0xFFFF ? char16_t(ch[0]) : u'?';
        else if (ch.size() == 1) table->multi.emplace(keys[k], char32_t(ch[0]));
    }
    keepCharsetTable(name, std::move(table));
    return true;
}

QString TSQLConnection::EscapeString(const QString& value) const {
    if (!mysql_) return SqlEscape(value);
    const QByteArray in = Encode(value);
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n = mysql_real_escape_string(mysql_, out.data(), in.constData(), (unsigned long)in.size());
    out.truncate(qsizetype(n));
    return Decode(out);
}

QString TSQLConnection::ParamsText(bool maskPassword) const {
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    QStringList lines;
    lines << QStringLiteral("DriverName=") + DriverName << QStringLiteral("HostName=") + HostName
          << QStringLiteral("Database=") + Database << QStringLiteral("User_Name=") + UserName
          << QStringLiteral("Password=") + (maskPassword ? QStringLiteral("****") : Password)
          << QStringLiteral("Encrypted=") + flag(Encrypted) << QStringLiteral("Compress=") + flag(Compress)
          << QStringLiteral("LoginPrompt=") + flag(LoginPrompt);
    return lines.join(u'\r');
}

unsigned long TSQLConnection::ThreadId() const { return mysql_ ? mysql_thread_id(mysql_) : 0; }

void TSQLConnection::KeepSessionSetting(const QString& sql) {
    const QByteArray bytes = toAnsi(sql);
    if (sessionSettings_.contains(bytes)) return;
    sessionSettings_.append(bytes);
    // not open: the next opening runs it
    if (mysql_) Execute(sql);
}

// ---------------------------------------------------------------------------

void TSQLConnection::setError(unsigned number, const QString& text) {
    lastErrno_ = number;
    lastError_ = scrub(text);
}

void TSQLConnection::clearError() {
    lastErrno_ = 0;
    lastError_.clear();
    lost_ = false;
    reconnected_ = false;
    unknown_ = false;
}

QString TSQLConnection::scrub(QString text) const {
    // Server messages may quote statement text; a password typed into one
    // (user administration) must not reach a message box or log.
    if (Password.size() >= 4) text.replace(Password, QStringLiteral("****"));
    return text;
}

void TSQLConnection::takeError() {
    if (!mysql_) return;
    const unsigned number = mysql_errno(mysql_);
    const QString message = Decode(mysql_error(mysql_));
    const QString detail = QStringLiteral("Fehler %1: %2").arg(number).arg(message);
    if (!connectionGone(number)) {
        setError(number, detail);
        return;
    }
    lost_ = true;
    setError(number, detail);
    reconnected_ = reconnect();
    // Certain that nothing ran: the request could not be sent (2006), or the
    // server's answer was the notice of the earlier kill (1927). Otherwise the
    // statement may have run before the connection broke.
    const bool nichtGelaufen = number == CR_SERVER_GONE_ERROR || number == ER_CONNECTION_KILLED;
    unknown_ = !nichtGelaufen;
    const QString& head = !reconnected_ ? LostNotReopenedText() : nichtGelaufen ? LostNotRunText() : LostUnconfirmedText();
    setError(number, head + QStringLiteral(" (") + detail + u')' + (reconnected_ ? QString() : reopenRefusal_));
}

void TSQLConnection::releaseStreaming() {
    if (streaming_) streaming_->Close();
    streaming_ = nullptr;
}

bool TSQLConnection::runQuery(const QByteArray& sql) {
    if (!runQueryOnce(sql)) {
        answerAgain_ = true;
        return false;
    }
    if (answerAgain_) {
        answerAgain_ = false;
        if (OnAnswerAgain) OnAnswerAgain();
    }
    return true;
}

bool TSQLConnection::runQueryOnce(const QByteArray& sql) {
    clearError();
    warnings_ = 0;
    if (!ensureOpen()) {
        // a transaction of the lost connection is gone on the server either way
        if (reopen_ && Decode(sql).trimmed().startsWith(QStringLiteral("ROLLBACK"), Qt::CaseInsensitive))
            reopenInTransaction_ = false;
        return false;
    }
    releaseStreaming();
    if (transactionLost_) {
        // The open transaction went with the old connection: nothing of it may
        // run in autocommit on the new one. Ending it lifts the block.
        const QString verb = Decode(sql).trimmed().section(u' ', 0, 0).toUpper();
        const bool rollback = verb.startsWith(QStringLiteral("ROLLBACK"));
        const bool neu = verb == QLatin1String("BEGIN") || verb == QLatin1String("START");
        if (!rollback && !neu) {
            if (verb.startsWith(QStringLiteral("COMMIT"))) transactionLost_ = false;
            lost_ = true;
            setError(CR_SERVER_LOST, LostTransactionText());
            return false;
        }
        transactionLost_ = false;
    }
    if (sendQuery(sql)) return true;
    // A read that met a dropped connection is sent once more on the new one.
    if (lost_ && reconnected_ && !transactionLost_ && IsSingleReadStatement(Decode(sql))) {
        const QString lostError = lastError_;
        const unsigned lostErrno = lastErrno_;
        clearError();
        if (sendQuery(sql)) return true;
        if (!lost_) return false;
        lastError_ = lostError;
        lastErrno_ = lostErrno;
    }
    return false;
}

bool TSQLConnection::fitsPacket(qint64 bytes) {
    // no server takes less than this: shorter statements need no look
    if (bytes < 1024) return true;
    if (maxPacket_ == 0) {
        maxPacket_ = -1;
        static const char kFrage[] = "SELECT @@max_allowed_packet";
        if (mysql_real_query(mysql_, kFrage, sizeof kFrage - 1) == 0) {
            if (MYSQL_RES* res = mysql_store_result(mysql_)) {
                if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) maxPacket_ = qMax(1LL, QByteArray(row[0]).toLongLong());
                mysql_free_result(res);
            }
        }
    }
    // the command byte goes with the statement into one packet
    if (maxPacket_ < 0 || bytes + 1 <= maxPacket_) return true;
    setError(ER_NET_PACKET_TOO_LARGE, QStringLiteral("Fehler %1: Got a packet bigger than 'max_allowed_packet' bytes (%2 > %3)")
                                          .arg(ER_NET_PACKET_TOO_LARGE)
                                          .arg(bytes)
                                          .arg(maxPacket_));
    return false;
}

bool TSQLConnection::sendQuery(const QByteArray& sql) {
    if (!fitsPacket(sql.size())) return false;
    statusBefore_ = 0;
    mariadb_get_infov(mysql_, MARIADB_CONNECTION_SERVER_STATUS, &statusBefore_);
    {
        // an end on a signal stops it while it waits for the server
        const WartenderBefehl wartet(*this, mysql_);
        if (mysql_real_query(mysql_, sql.constData(), (unsigned long)sql.size()) == 0) return true;
        // stopped as the server did not answer: it is not asked again
        if (wartet.Abgebrochen() && connectionGone(mysql_errno(mysql_))) endReopenTried_ = true;
    }
    takeError();
    return false;
}

void TSQLConnection::discardMoreResults() {
    while (mysql_ && mysql_more_results(mysql_)) {
        {
            const WartenderBefehl wartet(*this, mysql_);
            if (mysql_next_result(mysql_) != 0) break;
        }
        if (MYSQL_RES* res = readResult(false)) mysql_free_result(res);
    }
}

MYSQL_RES* TSQLConnection::readResult(bool streaming) {
    const WartenderBefehl wartet(*this, mysql_);
    MYSQL_RES* res = streaming ? mysql_use_result(mysql_) : mysql_store_result(mysql_);
    // stopped as the server did not answer: it is not asked again
    if (!res && wartet.Abgebrochen() && connectionGone(mysql_errno(mysql_))) endReopenTried_ = true;
    return res;
}

void TSQLConnection::attach(TSQLQuery* q) {
    if (!queries_.contains(q)) queries_.append(q);
}

void TSQLConnection::detach(TSQLQuery* q) {
    queries_.removeAll(q);
    if (streaming_ == q) streaming_ = nullptr;
}

}  // namespace vcl
