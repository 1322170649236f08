// The query: running a statement, moving over its rows, values and metadata.
#include "platform/befehlsabbruch.h"
#include "platform/codec.h"
#include "platform/datumbytes.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QStringDecoder>

#include <mysql.h>

#include <climits>
#include <cstring>

namespace vcl {

namespace {

constexpr unsigned kBinaryCharset = 63;

int clampSize(unsigned long long n) { return n > unsigned(INT_MAX) ? INT_MAX : int(n); }

// Characters, not bytes, for text columns of a multi-byte result charset.
int charLength(const MYSQL_FIELD& f) {
    unsigned maxlen = 1;
    if (const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr))
        maxlen = qMax(1u, cs->char_maxlen);
    return clampSize(f.length / maxlen);
}

// How a column's bytes are read, by the character set they came in.
TFieldCoding coding(unsigned charsetnr, QByteArray* name) {
    if (charsetnr == kBinaryCharset) return TFieldCoding::Bytes;
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(charsetnr);
    if (!cs || !cs->csname) return TFieldCoding::Utf8;  // a set newer than the client: the server's names are UTF-8
    const QByteArray n(cs->csname);
    if (n == "latin1") return TFieldCoding::Ansi;
    if (n.startsWith("utf8")) return TFieldCoding::Utf8;
    if (name) *name = n;
    // UTF-16 and UTF-32 have exact codecs; every other set is read by the
    // server's own table, so a value reads as the server converts it (a codec
    // of the same name differs in places: sjis 0x5C, euckr 0xA2E6, eucjpms)
    const bool unicode = n == "ucs2" || n.startsWith("utf16") || n == "utf32";
    return !unicode && cs->char_maxlen <= 3 ? TFieldCoding::Table : TFieldCoding::Codec;
}

// The decoder of a multi-byte set other than UTF-8, by the name its codec goes by.
std::shared_ptr<QStringDecoder> codecFor(const QByteArray& name, unsigned charsetnr) {
    const QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    std::shared_ptr<QStringDecoder> d;
    if (name == "ucs2" || name == "utf16") d = std::make_shared<QStringDecoder>(QStringDecoder::Utf16BE, flags);
    else if (name == "utf16le") d = std::make_shared<QStringDecoder>(QStringDecoder::Utf16LE, flags);
    else if (name == "utf32") d = std::make_shared<QStringDecoder>(QStringDecoder::Utf32BE, flags);
    else if (const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(charsetnr); cs && cs->encoding)
        d = std::make_shared<QStringDecoder>(cs->encoding, flags);
    if (d && !d->isValid()) d.reset();
    return d;
}

void describe(const MYSQL_FIELD& f, TFieldInfo& info) {
    const bool binary = f.charsetnr == kBinaryCharset;
    info.CharsetNr = f.charsetnr;
    info.Coding = coding(f.charsetnr, nullptr);
    const bool isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
    info.Binary = binary;
    info.Unsigned = isUnsigned;
    info.EnumOrSet = (f.flags & (ENUM_FLAG | SET_FLAG)) != 0 || f.type == MYSQL_TYPE_ENUM || f.type == MYSQL_TYPE_SET;
    info.ServerType = int(f.type);
    info.Required = (f.flags & NOT_NULL_FLAG) != 0;
    info.AutoIncrement = (f.flags & AUTO_INCREMENT_FLAG) != 0;
    info.IsIndexField = (f.flags & (PRI_KEY_FLAG | UNIQUE_KEY_FLAG | MULTIPLE_KEY_FLAG | PART_KEY_FLAG)) != 0;

    auto set = [&info](TFieldType t, int size, int dataSize) {
        info.DataType = t;
        info.Size = size;
        info.DataSize = dataSize;
    };
    switch (f.type) {
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET: {
        const int n = binary ? clampSize(f.length) : charLength(f);
        set(TFieldType::String, n, n + 1);
        break;
    }
    case MYSQL_TYPE_TINY:
        // TINYINT(1) is how the server spells BOOLEAN.
        if (f.length == 1) set(TFieldType::Bool, 0, 2);
        else set(TFieldType::Smallint, 0, 2);
        break;
    case MYSQL_TYPE_SHORT: set(isUnsigned ? TFieldType::Word : TFieldType::Smallint, 0, 2); break;
    case MYSQL_TYPE_YEAR: set(TFieldType::Smallint, 0, 2); break;
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG: set(TFieldType::Integer, 0, 4); break;
    case MYSQL_TYPE_LONGLONG: set(TFieldType::Integer, 0, 8); break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: set(TFieldType::Float, 0, 8); break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: set(TFieldType::Date, 0, 4); break;
    case MYSQL_TYPE_TIME: set(TFieldType::Time, 0, 4); break;
    case MYSQL_TYPE_DATETIME: set(TFieldType::DateTime, 0, 8); break;
    case MYSQL_TYPE_TIMESTAMP: set(TFieldType::TimeStamp, 0, 16); break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
        // a text's limit is its bytes (TINYTEXT: 255), however many characters they hold
        set(binary ? TFieldType::Graphic : TFieldType::Memo, clampSize(f.length), 0);
        break;
    case MYSQL_TYPE_JSON: set(TFieldType::Memo, charLength(f), 0); break;
    default: set(TFieldType::Unknown, clampSize(f.length), 0); break;
    }
    info.TypeName = FieldTypeName(info.DataType);
}

}  // namespace

// The bytes of a set by the server's table: the longest sequence the table
// knows as one character, else the byte alone, as the server converts it.
QString CharTableText(const TSQLConnection::CharTable& t, QByteArrayView raw, QList<qsizetype>* anfang) {
    const auto* b = reinterpret_cast<const uchar*>(raw.data());
    const qsizetype n = raw.size();
    if (t.maxLen <= 1 && !anfang) {
        QString out(n, Qt::Uninitialized);
        QChar* d = out.data();
        for (qsizetype k = 0; k < n; ++k) d[k] = QChar(t.ch[b[k]]);
        return out;
    }
    QString out;
    out.reserve(n);
    if (anfang) {
        anfang->clear();
        anfang->reserve(n + 1);
    }
    const auto zeichen = [&](char32_t c, qsizetype von) {
        if (c > 0xFFFF) out += QChar::fromUcs4(c);
        else out += QChar(char16_t(c));
        if (anfang)
            while (anfang->size() < out.size()) anfang->append(von);
    };
    for (qsizetype k = 0; k < n;) {
        if (b[k] >= 0x80 && t.maxLen > 1) {
            const auto found = [&](quint32 key, int len) {
                const auto it = t.multi.find(key);
                if (it == t.multi.end()) return false;
                zeichen(it->second, k);
                k += len;
                return true;
            };
            if (t.maxLen >= 3 && k + 2 < n && found(quint32(b[k]) << 16 | quint32(b[k + 1]) << 8 | b[k + 2], 3))
                continue;
            if (k + 1 < n && found(quint32(b[k]) << 8 | b[k + 1], 2)) continue;
        }
        zeichen(t.ch[b[k]], k);
        ++k;
    }
    if (anfang) anfang->append(n);
    return out;
}

QString FieldTypeName(TFieldType type) {
    switch (type) {
    case TFieldType::String: return QStringLiteral("String");
    case TFieldType::Smallint: return QStringLiteral("Smallint");
    case TFieldType::Integer: return QStringLiteral("Integer");
    case TFieldType::Word: return QStringLiteral("Word");
    case TFieldType::Bool: return QStringLiteral("Bool");
    case TFieldType::Float: return QStringLiteral("Float");
    case TFieldType::Date: return QStringLiteral("Date");
    case TFieldType::Time: return QStringLiteral("Time");
    case TFieldType::DateTime: return QStringLiteral("DateTime");
    case TFieldType::Memo: return QStringLiteral("Memo");
    case TFieldType::Graphic: return QStringLiteral("Graphic");
    case TFieldType::WideString: return QStringLiteral("WideString");
    case TFieldType::Variant: return QStringLiteral("Variant");
    case TFieldType::TimeStamp: return QStringLiteral("TimeStamp");
    case TFieldType::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

// ---------------------------------------------------------------------------

TSQLQuery::TSQLQuery(TSQLConnection* connection) { setSQLConnection(connection); }

TSQLQuery::~TSQLQuery() {
    Close();
    if (conn_) conn_->detach(this);
}

void TSQLQuery::setSQLConnection(TSQLConnection* connection) {
    if (connection == conn_) return;
    Close();
    if (conn_) conn_->detach(this);
    conn_ = connection;
    if (conn_) conn_->attach(this);
}

void TSQLQuery::setSQL(const QString& sql) {
    Close();
    sql_ = sql;
}

bool TSQLQuery::Open() { return start(false); }

bool TSQLQuery::OpenStreaming() { return start(true); }

bool TSQLQuery::ExecSQL() {
    Close();
    affected_ = -1;
    if (!run()) return false;
    if (MYSQL_RES* res = mysql_store_result(conn_->mysql_)) mysql_free_result(res);
    if (mysql_errno(conn_->mysql_)) {
        takeError();
        return false;
    }
    affected_ = qint64(mysql_affected_rows(conn_->mysql_));
    conn_->warnings_ = mysql_warning_count(conn_->mysql_);
    conn_->discardMoreResults();
    return true;
}

void TSQLQuery::Close() {
    release();
    fields_.clear();
    offsets_.clear();
    row_ = nullptr;
    lengths_ = nullptr;
    active_ = false;
    streamed_ = false;
    eof_ = true;
    recNo_ = -1;
    rowCount_ = 0;
}

void TSQLQuery::CloseStopped() {
    // the statement is still sending while its rows are streamed and not all read
    if (stream_ && !eof_ && conn_ && conn_->streaming_ == this) conn_->stopStatementBeside();
    Close();
}

bool TSQLQuery::Next() {
    if (!active_ || eof_) return false;
    return fetch();
}

bool TSQLQuery::First() {
    if (!active_) return false;
    if (streamed_) {
        if (recNo_ <= 0) return !eof_;
        setError(0, QStringLiteral("Die Abfrage liest nur vorwärts"));
        return false;
    }
    if (!res_ || rowCount_ == 0) return false;
    mysql_data_seek(res_, 0);
    recNo_ = -1;
    eof_ = false;
    return fetch();
}

bool TSQLQuery::setRecNo(qint64 index) {
    if (!active_ || streamed_ || !res_ || index < 0 || index >= rowCount_) return false;
    if (offsets_.empty()) {
        offsets_.reserve(size_t(rowCount_));
        mysql_data_seek(res_, 0);
        while (MYSQL_ROWS* at = mysql_row_tell(res_)) {
            offsets_.push_back(at);
            mysql_fetch_row(res_);
        }
    }
    mysql_row_seek(res_, offsets_[size_t(index)]);
    recNo_ = index - 1;
    eof_ = false;
    return fetch();
}

bool TSQLQuery::ForEachRow(const std::function<bool()>& onRow) {
    if (!active_) return false;
    while (!eof_) {
        if (!onRow()) return true;
        fetch();
    }
    return lastErrno_ == 0 && lastError_.isEmpty();
}

QString TSQLQuery::FieldName(int i) const {
    return i >= 0 && i < FieldCount() ? fields_[size_t(i)].Name : QString();
}

int TSQLQuery::FieldIndex(const QString& name) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (fields_[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// A value's text by its column's coding: Field() with `datum` (dates as dd.mm.yyyy),
// FieldBytesText() without.
QString wertText(const TFieldInfo& f, bool utf8, const TSQLConnection::CharTable* tabelle, QStringDecoder* codec,
                 QByteArrayView raw, bool datum) {
    switch (f.Coding) {
    case TFieldCoding::Ansi:
        return datum ? TSQLQuery::FieldText(f.DataType, raw, false) : fromAnsi(QByteArray::fromRawData(raw.data(), raw.size()));
    case TFieldCoding::Utf8: return datum ? TSQLQuery::FieldText(f.DataType, raw, true) : utf8Text(raw);
    case TFieldCoding::Bytes:  // dates, numbers; bytes as before
        if (datum) return TSQLQuery::FieldText(f.DataType, raw, utf8);
        return utf8 ? utf8Text(raw) : fromAnsi(QByteArray::fromRawData(raw.data(), raw.size()));
    case TFieldCoding::Table:
        if (tabelle) return CharTableText(*tabelle, raw);
        break;
    case TFieldCoding::Codec: break;
    }
    // a set the server gave no table for: its codec, where there is one
    if (codec) return codec->decode(raw);
    return utf8 ? utf8Text(raw) : fromAnsi(QByteArray::fromRawData(raw.data(), raw.size()));
}

}  // namespace

QString TSQLQuery::Field(int i) const {
    if (!row_ || i < 0 || i >= FieldCount() || !row_[i]) return QString();
    return wertText(fields_[size_t(i)], utf8_, tables_[size_t(i)].get(), codecs_[size_t(i)].get(),
                    QByteArrayView(row_[i], qsizetype(lengths_[i])), true);
}

QString TSQLQuery::FieldBytesText(int i, QByteArrayView raw) const {
    if (i < 0 || i >= FieldCount()) return QString();
    return wertText(fields_[size_t(i)], utf8_, tables_[size_t(i)].get(), codecs_[size_t(i)].get(), raw, false);
}

TSQLWerte::TSQLWerte(const TSQLQuery& q) : fields_(q.fields_), tables_(q.tables_), utf8_(q.utf8_) {
    codecs_.resize(fields_.size());
    for (size_t i = 0; i < fields_.size() && i < q.codecs_.size(); ++i) {
        if (!q.codecs_[i]) continue;
        QByteArray name;
        coding(fields_[i].CharsetNr, &name);
        codecs_[i] = codecFor(name, fields_[i].CharsetNr);
    }
}

QString TSQLWerte::Text(int i, QByteArrayView raw) const {
    if (i < 0 || i >= FieldCount()) return QString();
    return wertText(fields_[size_t(i)], utf8_, tables_[size_t(i)].get(), codecs_[size_t(i)].get(), raw, true);
}

qsizetype DatumUmschreiben(QByteArrayView roh, bool mitZeit, char* ziel) {
    if (roh.size() < 10 || roh[4] != '-' || roh[7] != '-') return -1;
    if (roh.startsWith("0000-00-00")) return 0;
    const char* r = roh.data();
    const char tag[10] = {r[8], r[9], '.', r[5], r[6], '.', r[0], r[1], r[2], r[3]};
    std::memcpy(ziel, tag, sizeof tag);
    if (!mitZeit || roh.size() <= 10) return 10;
    std::memcpy(ziel + 10, r + 10, size_t(roh.size() - 10));
    return roh.size();
}

// Dates come from the server as yyyy-mm-dd; the programs read them the way the
// old access layer delivered them, dd.mm.yyyy (a zero date reads empty).
QString TSQLQuery::FieldText(TFieldType type, QByteArrayView raw, bool utf8) {
    const bool date = type == TFieldType::Date, stamp = type == TFieldType::DateTime || type == TFieldType::TimeStamp;
    if (date || stamp) {
        QByteArray text(raw.size(), Qt::Uninitialized);
        const qsizetype n = DatumUmschreiben(raw, stamp, text.data());
        if (n >= 0) return QString::fromLatin1(text.constData(), n);
    }
    if (utf8) return utf8Text(raw);
    return fromAnsi(QByteArray::fromRawData(raw.data(), raw.size()));
}

QString TSQLQuery::FieldByName(const QString& name) const { return Field(FieldIndex(name)); }

bool TSQLQuery::IsNull(int i) const { return !row_ || i < 0 || i >= FieldCount() || !row_[i]; }

QByteArrayView TSQLQuery::FieldBytes(int i) const {
    if (!row_ || i < 0 || i >= FieldCount() || !row_[i]) return {};
    return QByteArrayView(row_[i], qsizetype(lengths_[i]));
}

const TFieldInfo& TSQLQuery::FieldInfo(int i) const {
    static const TFieldInfo none;
    return i >= 0 && i < FieldCount() ? fields_[size_t(i)] : none;
}

// ---------------------------------------------------------------------------

bool TSQLQuery::run() {
    lastErrno_ = 0;
    lastError_.clear();
    if (!conn_) {
        setError(0, QStringLiteral("Die Abfrage hat keine Verbindung"));
        return false;
    }
    if (sql_.trimmed().isEmpty()) {
        setError(0, QStringLiteral("Leere SQL-Anweisung"));
        return false;
    }
    utf8_ = conn_->utf8_;
    if (!conn_->runQuery(conn_->Encode(sql_))) {
        lastErrno_ = conn_->lastErrno_;
        lastError_ = conn_->lastError_;
        return false;
    }
    return true;
}

bool TSQLQuery::start(bool streaming) {
    Close();
    affected_ = -1;
    if (!run()) return false;
    MYSQL* m = conn_->mysql_;
    MYSQL_RES* res = conn_->readResult(streaming);
    conn_->warnings_ = mysql_warning_count(m);
    if (!res) {
        if (mysql_field_count(m) != 0 || mysql_errno(m)) {
            takeError();
            return false;
        }
        // No result set: the statement has run; the result is empty.
        affected_ = qint64(mysql_affected_rows(m));
        conn_->discardMoreResults();
        active_ = true;
        return true;
    }
    res_ = res;
    readFields();
    // the stream was given up to ask the server for a character set's table: once more
    if (!prepareCodings(streaming)) return start(streaming);
    active_ = true;
    eof_ = false;
    if (streaming) {
        stream_ = res;
        strom_ = std::make_unique<WartenderStrom>(*conn_, m);
        streamed_ = true;
        conn_->streaming_ = this;
    } else {
        rowCount_ = qint64(mysql_num_rows(res));
        affected_ = rowCount_;
        conn_->discardMoreResults();
    }
    fetch();
    return lastErrno_ == 0 && lastError_.isEmpty();
}

bool TSQLQuery::fetch() {
    if (strom_) strom_->Lesen();
    MYSQL_ROW r = mysql_fetch_row(res_);
    if (strom_) strom_->Gelesen();
    if (r) {
        row_ = r;
        lengths_ = mysql_fetch_lengths(res_);
        ++recNo_;
        if (stream_) rowCount_ = recNo_ + 1;
        return true;
    }
    if (stream_) {
        // End of the rows, or the server stopped sending them.
        row_ = nullptr;
        lengths_ = nullptr;
        if (conn_ && conn_->mysql_ && mysql_errno(conn_->mysql_)) {
            const qint64 keep = rowCount_;
            takeError();  // may close the connection and with it this query
            release();
            rowCount_ = keep;
        } else {
            release();
        }
    }
    // A buffered result keeps its last record current.
    eof_ = true;
    return false;
}

bool TSQLQuery::prepareCodings(bool streaming) {
    tables_.assign(fields_.size(), nullptr);
    codecs_.assign(fields_.size(), nullptr);
    QList<QByteArray> missing;  // sets not yet asked for on this server
    for (size_t i = 0; i < fields_.size(); ++i) {
        QByteArray name;
        const TFieldCoding c = coding(fields_[i].CharsetNr, &name);
        if (c == TFieldCoding::Table) {
            tables_[i] = conn_->CharsetTable(name);
            if (!tables_[i] && !conn_->CharsetAsked(name) && !missing.contains(name)) missing.append(name);
        }
        if (c == TFieldCoding::Codec) codecs_[i] = codecFor(name, fields_[i].CharsetNr);
    }
    if (!missing.isEmpty()) {
        // A set's table comes from the server, once per program run. A stored
        // result leaves the connection free for it; a stream holds it, so the
        // table comes over a short connection beside it. Only where that cannot
        // be opened is a stream of a single read given up (its rows skipped) and
        // run again afterwards; a stream that might have written is not run
        // twice: its codec instead.
        bool geladen = streaming && conn_->loadCharsetTablesBeside(missing);
        const bool again = !geladen && streaming && IsSingleReadStatement(sql_);
        if (!geladen && (!streaming || again)) {
            if (streaming) {
                mysql_free_result(res_);
                res_ = nullptr;
                conn_->discardMoreResults();
            }
            conn_->loadCharsetTables(missing);
            if (again) return false;
            geladen = true;
        }
        if (geladen)
            for (size_t i = 0; i < fields_.size(); ++i) {
                QByteArray name;
                if (coding(fields_[i].CharsetNr, &name) == TFieldCoding::Table) tables_[i] = conn_->CharsetTable(name);
            }
    }
    // a set the server gave no table for: its codec, where there is one
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Coding == TFieldCoding::Table && !tables_[i]) {
            QByteArray name;
            coding(fields_[i].CharsetNr, &name);
            codecs_[i] = codecFor(name, fields_[i].CharsetNr);
        }
    return true;
}

void TSQLQuery::readFields() {
    const unsigned n = mysql_num_fields(res_);
    const MYSQL_FIELD* f = mysql_fetch_fields(res_);
    fields_.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        TFieldInfo& info = fields_[i];
        info.Name = conn_->Decode(QByteArrayView(f[i].name, qsizetype(f[i].name_length)));
        info.OrgDatabase = conn_->Decode(QByteArrayView(f[i].db, qsizetype(f[i].db_length)));
        info.OrgTable = conn_->Decode(QByteArrayView(f[i].org_table, qsizetype(f[i].org_table_length)));
        info.OrgName = conn_->Decode(QByteArrayView(f[i].org_name, qsizetype(f[i].org_name_length)));
        info.Table = conn_->Decode(QByteArrayView(f[i].table, qsizetype(f[i].table_length)));
        info.FieldNo = int(i) + 1;
        describe(f[i], info);
    }
}

void TSQLQuery::takeError() {
    if (!conn_) return;
    conn_->takeError();
    lastErrno_ = conn_->lastErrno_;
    lastError_ = conn_->lastError_;
}

void TSQLQuery::setError(unsigned number, const QString& text) {
    lastErrno_ = number;
    lastError_ = text;
}

void TSQLQuery::release() {
    if (!res_) return;
    MYSQL_RES* res = res_;
    const bool wasStream = stream_ != nullptr;
    res_ = nullptr;
    stream_ = nullptr;
    if (wasStream && conn_ && conn_->streaming_ == this) conn_->streaming_ = nullptr;
    if (strom_) {
        // a stream skips the rows not yet read: they still come from the server
        strom_->Lesen();
        mysql_free_result(res);
        strom_.reset();
    } else {
        mysql_free_result(res);
    }
    if (wasStream && conn_) conn_->discardMoreResults();
}

}  // namespace vcl
