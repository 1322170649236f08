/*
 * Builds SQL text from outside values and finds the structure of existing SQL without parsing it
 * in full. The building functions are plain string work and nest: a LIKE piece is escaped for the
 * pattern first and then passes through SqlValue for the literal. The reading functions each drive
 * an SqlScanner, one index moving forward over the text, which steps over literals, quoted names
 * and comments as wholes, so a ';' or keyword inside them is not taken for the statement's own.
 * What the scanner cannot close is reported as false, and each caller decides what that means.
 */
#include "platform/sqltext.h"

#include "platform/db.h"

#include <QSet>

namespace vcl {

namespace {

// Narrower than isIdentChar on purpose: this one decides whether a name may go out without quotes,
// so any letter not listed leads to quoting.
bool isPlainWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u == u'ä' || u == u'ö' || u == u'ü' || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ß';
}

// Words the server refuses as bare names.
bool isReservedWord(const QString& word) {
    // Built once, on the first call. Entries must be in capitals and separated by blanks, because
    // the lookup compares the capitalised word as a whole.
    static const QSet<QString> words = [] {
        const char* list =
            "ACCESSIBLE ADD ALL ALTER ANALYZE AND AS ASC ASENSITIVE BEFORE BETWEEN BIGINT BINARY BLOB BOTH BY CALL "
            "CASCADE CASE CHANGE CHAR CHARACTER CHECK COLLATE COLUMN CONDITION CONSTRAINT CONTINUE CONVERT CREATE "
            "CROSS CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DATABASES "
            "DAY_HOUR DAY_MICROSECOND DAY_MINUTE DAY_SECOND DEC DECIMAL DECLARE DEFAULT DELAYED DELETE DESC DESCRIBE "
            "DETERMINISTIC DISTINCT DISTINCTROW DIV DOUBLE DROP DUAL EACH ELSE ELSEIF ENCLOSED ESCAPED EXCEPT EXISTS "
            "EXIT EXPLAIN FALSE FETCH FLOAT FLOAT4 FLOAT8 FOR FORCE FOREIGN FROM FULLTEXT GENERAL GRANT GROUP HAVING "
            "HIGH_PRIORITY HOUR_MICROSECOND HOUR_MINUTE HOUR_SECOND IF IGNORE IN INDEX INFILE INNER INOUT INSENSITIVE "
            "INSERT INT INT1 INT2 INT3 INT4 INT8 INTEGER INTERSECT INTERVAL INTO IS ITERATE JOIN KEY KEYS KILL LEADING "
            "LEAVE LEFT LIKE LIMIT LINEAR LINES LOAD LOCALTIME LOCALTIMESTAMP LOCK LONG LONGBLOB LONGTEXT LOOP "
            "LOW_PRIORITY MATCH MAXVALUE MEDIUMBLOB MEDIUMINT MEDIUMTEXT MIDDLEINT MINUTE_MICROSECOND MINUTE_SECOND "
            "MOD MODIFIES NATURAL NOT NO_WRITE_TO_BINLOG NULL NUMERIC OFFSET ON OPTIMIZE OPTION OPTIONALLY OR ORDER "
            "OUT OUTER OUTFILE OVER PARTITION POSITION PRECISION PRIMARY PROCEDURE PURGE RANGE READ READS READ_WRITE "
            "REAL RECURSIVE REFERENCES REGEXP RELEASE RENAME REPEAT REPLACE REQUIRE RESIGNAL RESTRICT RETURN "
            "RETURNING REVOKE RIGHT RLIKE ROWS ROW_NUMBER SCHEMA SCHEMAS SECOND_MICROSECOND SELECT SENSITIVE "
            "SEPARATOR SET SHOW SIGNAL SLOW SMALLINT SPATIAL SPECIFIC SQL SQLEXCEPTION SQLSTATE SQLWARNING "
            "SQL_BIG_RESULT SQL_CALC_FOUND_ROWS SQL_SMALL_RESULT SSL STARTING STRAIGHT_JOIN TABLE TERMINATED THEN "
            "TINYBLOB TINYINT TINYTEXT TO TRAILING TRIGGER TRUE UNDO UNION UNIQUE UNLOCK UNSIGNED UPDATE USAGE USE "
            "USING UTC_DATE UTC_TIME UTC_TIMESTAMP VALUES VARBINARY VARCHAR VARCHARACTER VARYING WHEN WHERE WHILE "
            "WINDOW WITH WRITE XOR YEAR_MONTH ZEROFILL";
        const QStringList l = QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(l.begin(), l.end());
    }();
    return words.contains(word.toUpper());
}

// Takes every character from 0x80 up as part of a word, so a name with foreign letters is read as
// one word and no keyword is found inside it.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; }

// Walks SQL text the way the server's lexer does, as far as statement
// boundaries are concerned: literals, quoted names and comments.
class SqlScanner {
public:
    // Keeps a reference to the text, not a copy: the string must outlive the scanner, so a
    // temporary must not be passed.
    explicit SqlScanner(const QString& s) : s_(s) {}

    // Skips blanks and comments; false on an executable comment or an open comment.
    bool skipBlanks() {
        while (i_ < s_.size()) {
            if (s_[i_].isSpace()) {
                ++i_;
            } else if (atExecutableComment()) {
                return false;
            } else if (atComment()) {
                if (!skipComment()) return false;
            } else {
                break;
            }
        }
        return true;
    }

    // Reads the current character unchecked, as atExecutableComment, current and skipQuoted do:
    // callers test atEnd first.
    bool atComment() const { return s_[i_] == u'#' || startsLineComment() || (s_[i_] == u'/' && peek(1) == u'*'); }
    // /*! ... */ and /*M! ... */ are run by the server.
    bool atExecutableComment() const {
        return s_[i_] == u'/' && peek(1) == u'*' && (peek(2) == u'!' || (peek(2) == u'M' && peek(3) == u'!'));
    }
    // Skips the comment at the current place; false when a block comment never closes.
    bool skipComment() {
        if (s_[i_] == u'/') {
            const qsizetype end = s_.indexOf(QLatin1String("*/"), i_ + 2);
            i_ = end < 0 ? s_.size() : end + 2;
            return end >= 0;
        }
        while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
        // A line comment ends before its line break, which the next round takes as a blank; at the
        // end of the text it counts as closed.
        return true;
    }

    qsizetype pos() const { return i_; }
    bool atEnd() const { return i_ >= s_.size(); }
    QChar current() const { return s_[i_]; }

    // Returns an empty string and does not move when the current character is not part of a word.
    // A loop must therefore ask isIdentChar first, or it would stand still for ever.
    QString word() {
        const qsizetype start = i_;
        while (i_ < s_.size() && isIdentChar(s_[i_])) ++i_;
        return s_.mid(start, i_ - start);
    }

    // Skips a literal or quoted name starting at the current quote; false when it never closes.
    bool skipQuoted() {
        const QChar q = s_[i_++];
        while (i_ < s_.size()) {
            const QChar c = s_[i_++];
            // A backslash hides the next character in '...' and "...", but is an ordinary
            // character between backticks. As the last character of the text it moves the index
            // one past the end, which is why atEnd compares with >=.
            if (c == u'\\' && q != u'`') {
                ++i_;
            } else if (c == q) {
                // In 'it''s' the quote after "it" is followed by another, so both are passed and
                // the literal ends only behind the "s".
                if (i_ < s_.size() && s_[i_] == q) ++i_;  // doubled quote
                else return true;
            }
        }
        return false;
    }

    void advance() { ++i_; }

private:
    QChar peek(qsizetype k) const { return i_ + k < s_.size() ? s_[i_ + k] : QChar(); }
    bool startsLineComment() const {
        // "--" opens a comment only before a blank, a control character or the end of the text:
        // "5--3" stays a subtraction. Past the end peek gives a null character, which covers the
        // last case.
        if (s_[i_] != u'-' || peek(1) != u'-') return false;
        const QChar after = peek(2);
        return after.isNull() || after.isSpace() || after.unicode() < 0x20;
    }

    const QString& s_;
    qsizetype i_ = 0;
};

}  // namespace

// Relies on the server reading backslash escapes: O'Neil becomes O\'Neil. The surrounding quotes
// are left to the caller.
QString SqlEscape(const QString& value) {
    QString out;
    // Leaves room for one escape in eight characters; more of them only make the string grow.
    out.reserve(value.size() + value.size() / 8 + 2);
    for (QChar c : value) {
        switch (c.unicode()) {
        case 0: out += u"\\0"; break;
        case '\n': out += u"\\n"; break;
        case '\r': out += u"\\r"; break;
        case '\\': out += u"\\\\"; break;
        case '\'': out += u"\\'"; break;
        case '"': out += u"\\\""; break;
        case 0x1a: out += u"\\Z"; break;
        default: out += c;
        }
    }
    return out;
}

QString SqlValue(const TSQLConnection* connection, const QString& value) {
    // A value without a character to escape stands as it is, whatever the
    // connection's escaping mode; bulk writers pass millions of such values.
    bool schlicht = true;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Must name the same characters as the switch in SqlEscape. One added only there would
        // pass through here unescaped whenever it is the only special character in the value.
        if (u == 0 || u == '\n' || u == '\r' || u == '\\' || u == '\'' || u == '"' || u == 0x1a) {
            schlicht = false;
            break;
        }
    }
    if (schlicht) {
        QString out;
        out.reserve(value.size() + 2);
        out += u'\'';
        out += value;
        out += u'\'';
        return out;
    }
    // Which escaping fits depends on the connection, so its own function comes first and SqlEscape
    // serves only without one.
    const QString escaped = connection ? connection->EscapeString(value) : SqlEscape(value);
    return u'\'' + escaped + u'\'';
}

// Doubling the inner quotes keeps a name from ending its own quoting: a`b becomes `a``b`.
QString SqlIdent(const QString& name, const QString& quote) {
    if (quote.isEmpty()) {
        bool plain = !name.isEmpty();
        bool digitsOnly = true;
        for (QChar c : name) {
            if (!isPlainWordChar(c)) plain = false;
            if (!c.isDigit()) digitsOnly = false;
        }
        // With an empty quote, Größe stays bare, while 2024 (digits only), Order (reserved) and an
        // empty name get backticks. The call below passes a quote that is not empty, so it goes no
        // deeper than one level.
        if (plain && !digitsOnly && !isReservedWord(name)) return name;
        return SqlIdent(name, QStringLiteral("`"));
    }
    QString inner = name;
    inner.replace(quote, quote + quote);
    return quote + inner + quote;
}

// The text is read twice, as a literal and then as a pattern. "50%" becomes 50\% here, SqlEscape
// makes it 50\\%, the literal gives back 50\%, and LIKE then sees a plain percent sign. Leaving
// out SqlValue would lose one of these layers.
QString SqlLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// The expression is inserted as it stands, so it must already be finished SQL, such as a result of
// SqlIdent or SqlValue. CONVERT settles the encoding first; the CAST then takes the collation out
// of the comparison.
QString SqlUtf8Bytes(const QString& ausdruck) {
    return QStringLiteral("CAST(CONVERT(") + ausdruck + QStringLiteral(" USING utf8mb4) AS BINARY)");
}

// Refuses in doubt: an open literal or comment, an executable comment anywhere between the words,
// or a start that is not a word, as in "(SELECT 1)", gives false.
bool IsSingleReadStatement(const QString& sql) {
    SqlScanner scan(sql);
    if (!scan.skipBlanks() || scan.atEnd()) return false;
    const QString first = scan.word().toUpper();
    if (first != u"SELECT" && first != u"SHOW") return false;

    while (true) {
        // Runs before every token, so an executable comment in the middle of the statement is met
        // here too and refuses the whole text.
        if (!scan.skipBlanks()) return false;
        if (scan.atEnd()) return true;
        const QChar c = scan.current();
        if (c == u'\'' || c == u'"' || c == u'`') {
            if (!scan.skipQuoted()) return false;
        } else if (c == u';') {
            // Only blanks, comments and further ';' may follow.
            while (true) {
                // "SELECT 1; ;" passes, as only blanks and semicolons follow; "SELECT 1; DROP
                // TABLE t" stops at the D and is refused.
                scan.advance();
                if (!scan.skipBlanks()) return false;
                if (scan.atEnd()) return true;
                if (scan.current() != u';') return false;
            }
        } else if (isIdentChar(c)) {
            // Whole words are compared, so a column my_outfile does no harm, and a quoted
            // `outfile` was already passed as a quoted name.
            const QString w = scan.word().toUpper();
            // Writes a file on the server.
            if (w == u"OUTFILE" || w == u"DUMPFILE") return false;
        } else {
            scan.advance();
        }
    }
}

bool SqlHasKeywords(const QString& sql, const QStringList& words) {
    if (words.isEmpty()) return false;
    SqlScanner scan(sql);
    qsizetype matched = 0;
    while (!scan.atEnd()) {
        const QChar c = scan.current();
        if (scan.atExecutableComment()) {
            // the server runs what such a comment holds: it counts as the statement's text
            while (!scan.atEnd() && (scan.current() == u'/' || scan.current() == u'*' || scan.current() == u'!' ||
                                     scan.current() == u'M' || scan.current().isDigit()))
                scan.advance();
        } else if (c.isSpace()) {
            scan.advance();
        } else if (scan.atComment()) {
            if (!scan.skipComment()) return false;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            if (!scan.skipQuoted()) return false;
            matched = 0;
        } else if (isIdentChar(c)) {
            const QString w = scan.word();
            if (w.compare(words[matched], Qt::CaseInsensitive) == 0) {
                if (++matched == words.size()) return true;
            } else {
                // The word that breaks a run may begin the next: in "FOR FOR SYSTEM_TIME" the
                // second FOR keeps the count at 1.
                matched = w.compare(words.first(), Qt::CaseInsensitive) == 0 ? 1 : 0;
                if (matched == words.size()) return true;
            }
        } else {
            scan.advance();
            matched = 0;
        }
    }
    return false;
}

QStringList SqlStatements(const QString& script) {
    QStringList out;
    qsizetype start = 0;
    // Cuts the piece from `start` up to `end`, without the ';' itself, and appends it unless
    // nothing but blanks and comments is in it.
    auto take = [&](qsizetype end) {
        const QString statement = script.mid(start, end - start);
        // Leading blanks and plain comments go; an executable comment stays.
        SqlScanner lead(statement);
        // The result is not needed: at an executable comment the scanner stands still before the
        // end, so the piece is kept; an open comment runs to the end, so it is dropped.
        lead.skipBlanks();
        if (!lead.atEnd()) out.append(statement.mid(lead.pos()).trimmed());
    };
    SqlScanner scan(script);
    while (!scan.atEnd()) {
        const QChar c = scan.current();
        if (c == u'\'' || c == u'"' || c == u'`') {
            // An open literal or comment ends the splitting; everything since the last ';' then
            // goes out as one last piece.
            if (!scan.skipQuoted()) break;
        } else if (scan.atComment()) {
            if (!scan.skipComment()) break;
        } else if (c == u';') {
            take(scan.pos());
            scan.advance();
            start = scan.pos();
        } else {
            scan.advance();
        }
    }
    // The last statement needs no ';' behind it; after a closing ';' this piece is empty and is
    // left out.
    take(script.size());
    return out;
}

}  // namespace vcl
