/*
 * Reads how the columns of a MySQL or MariaDB table are declared, and builds or edits the text of
 * such declarations for ALTER TABLE. There are two routes: SpaltenLesen fills SpaltenDef records
 * from the server's catalogue and SpaltenDefinition writes a clause from one of them, while
 * GespeicherteDefinition fetches the clause the server prints and the Definition functions edit
 * that text, so parts nobody asked to change survive word for word. Most of the text editing rests
 * on Teile, which cuts a definition into top-level parts. The ALTER statements are only composed
 * here, not run.
 */
#include "editor/data/db_spalten.h"

#include "common/db_fehlerlage.h"
#include "common/maincontext.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace pelsamo {

// Every entry starts with its character set, because SpaltenDefinition and DefinitionMitKollation
// take the part before the first underscore as the CHARACTER SET: latin1_german2_ci gives latin1.
const QStringList& Kollationen() {
    static const QStringList liste = {"latin1_bin", "latin1_general_ci", "latin1_general_cs", "latin1_german1_ci",
                                      "latin1_german2_ci"};
    return liste;
}

// The comparison is exact, case included, so LATIN1_BIN is refused.
bool KollationErlaubt(const QString& kollation) { return Kollationen().contains(kollation); }

// Gives one entry per column in the order of the server's listing, or nullopt with the reason in
// `fehler` when that listing cannot be read. The later queries only refine the entries: if one
// fails, the list is still returned with `vorgabeSql` or `ausdruck` left empty.
std::optional<std::vector<SpaltenDef>> SpaltenLesen(const QString& tabelle, QString* fehler) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected()) {
        if (fehler) *fehler = QStringLiteral("Keine Verbindung zur Datenbank");
        return std::nullopt;
    }
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL(QStringLiteral("SHOW FULL COLUMNS FROM ") + vcl::SqlIdent(tabelle));
    if (!q.Open()) {
        if (fehler) *fehler = q.LastError();
        return std::nullopt;
    }
    std::vector<SpaltenDef> liste;
    for (; !q.Eof(); q.Next()) {
        SpaltenDef d;
        d.name = q.FieldByName("Field");
        d.typ = q.FieldByName("Type");
        d.kollation = q.FieldByName("Collation");
        d.nullErlaubt = q.FieldByName("Null").compare("YES", Qt::CaseInsensitive) == 0;
        // The default is read by index so that SQL NULL and an empty text stay apart: NULL sets
        // `vorgabeNull`, while an empty default leaves it false with an empty `vorgabe`.
        const int v = q.FieldIndex("Default");
        d.vorgabeNull = v < 0 || q.IsNull(v);
        d.vorgabe = v < 0 ? QString() : q.Field(v);
        d.extra = q.FieldByName("Extra");
        d.kommentar = q.FieldByName("Comment");
        d.schluessel = q.FieldByName("Key");
        liste.push_back(d);
    }
    q.Close();
    // the listing shows a text default and an expression alike ('uuid()' and uuid());
    // MariaDB's COLUMN_DEFAULT tells them apart
    bool mariaDb = false;
    // ServerStand has to stand on the left, since it fills `mariaDb` for the right side. 100207 is
    // version 10.2.7 in its packing.
    if (ServerStand(m->lzBank, &mariaDb) >= 100207 && mariaDb) {
        q.setSQL("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                 " AND TABLE_NAME = " + vcl::SqlValue(m->lzBank, tabelle));
        // A row whose COLUMN_DEFAULT is SQL NULL leaves `vorgabeSql` empty, and SpaltenDefinition
        // then goes by `vorgabe` and `vorgabeNull`. The text NULL is something else, a default of
        // NULL, and is stored as it comes.
        if (q.Open())
            for (; !q.Eof(); q.Next())
                for (SpaltenDef& d : liste)
                    if (!q.IsNull(1) && d.name.compare(q.Field(0), Qt::CaseInsensitive) == 0) d.vorgabeSql = q.Field(1);
        q.Close();
    }
    // a generated column is restated with its expression, which the listing leaves out
    if (std::any_of(liste.begin(), liste.end(), [](const SpaltenDef& d) { return IstBerechnet(d); })) {
        // Both lists grow in the same step of BerechneteSpalten, so one index fits the name and
        // its expression.
        QStringList namen, ausdruecke;
        if (BerechneteSpalten(m->lzBank, tabelle, namen, &ausdruecke))
            for (SpaltenDef& d : liste)
                for (int i = 0; i < namen.size(); ++i)
                    if (namen[i].compare(d.name, Qt::CaseInsensitive) == 0) d.ausdruck = ausdruecke[i];
    }
    return liste;
}

// Goes by the start of the type, so enum and set count as text too, while binary, varbinary and
// the blobs do not. Only `typ` is read, which DefinitionGeaendert uses to test a bare type.
bool IstZeichenSpalte(const SpaltenDef& d) {
    static const QRegularExpression zeichen(QStringLiteral("^(char|varchar|tinytext|text|mediumtext|longtext|enum|set)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return zeichen.match(d.typ).hasMatch();
}

// varchar(40) gives 40 and varbinary(16) gives 16; types without such a length, and others like
// int(11), give -1. The number counts characters for the char types and bytes for the binary ones.
int DeklarierteLaenge(const SpaltenDef& d) {
    static const QRegularExpression laenge(QStringLiteral("^(?:var)?(?:char|binary)\\s*\\((\\d+)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = laenge.match(d.typ.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

namespace {

// DEFAULT_GENERATED marks an ordinary column whose default is an expression. It must not pass as
// computed, or SpaltenDefinition would write AS (...) in place of its default.
bool ExtraBerechnet(const QString& extra) {
    const QString e = extra.toUpper();
    return (e.contains("VIRTUAL") || e.contains("STORED") || e.contains("PERSISTENT")) && !e.contains("DEFAULT_GENERATED");
}

// VIRTUAL, STORED or PERSISTENT, as the column's extra names its kind.
QString BerechnetArt(const QString& extra) {
    // Anything without PERSISTENT or STORED comes out as VIRTUAL, so the answer means something
    // only for an extra that ExtraBerechnet accepts.
    const QString e = extra.toUpper();
    if (e.contains("PERSISTENT")) return QStringLiteral("PERSISTENT");
    if (e.contains("STORED")) return QStringLiteral("STORED");
    return QStringLiteral("VIRTUAL");
}

}  // namespace

bool IstBerechnet(const SpaltenDef& d) { return ExtraBerechnet(d.extra); }

// The extra can hold several attributes at once, hence the search for a whole word rather than a
// comparison.
bool IstUnsichtbar(const SpaltenDef& d) {
    static const QRegularExpression wort(QStringLiteral("\\bINVISIBLE\\b"), QRegularExpression::CaseInsensitiveOption);
    return wort.match(d.extra).hasMatch();
}

// True means the table showed at least one column, not that any is computed; an unknown table, an
// empty name or a lost connection gives false. The output lists are cleared first in every case.
// `ausdruecke` gets one entry per name, empty where the expression is not to be had, and `alle`
// gets every column.
bool BerechneteSpalten(vcl::TSQLConnection* c, const QString& tabelle, QStringList& namen, QStringList* ausdruecke,
                       QStringList* alle) {
    namen.clear();
    if (ausdruecke) ausdruecke->clear();
    if (alle) alle->clear();
    if (!c || !c->Connected() || tabelle.isEmpty()) return false;
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT COLUMN_NAME, EXTRA, GENERATION_EXPRESSION FROM information_schema.COLUMNS"
             " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " + vcl::SqlValue(c, tabelle) +
             " ORDER BY ORDINAL_POSITION");
    bool ausdruck = true;
    if (!q.Open()) {
        // a server before generated columns' expressions: the listing's extra still names them
        q.setSQL(QStringLiteral("SHOW FULL COLUMNS FROM ") + vcl::SqlIdent(tabelle));
        if (!q.Open()) return false;
        ausdruck = false;
    }
    bool da = false;
    for (; !q.Eof(); q.Next()) {
        da = true;
        // The name is the first field in both queries; the extra stands at different places, so
        // after the fallback it is fetched by its heading.
        const QString name = q.Field(0);
        if (alle) *alle << name;
        const QString extra = ausdruck ? q.Field(1) : q.FieldByName("Extra");
        if (!ExtraBerechnet(extra)) continue;
        namen << name;
        if (ausdruecke) *ausdruecke << (ausdruck && !q.IsNull(2) ? q.Field(2) : QString());
    }
    q.Close();
    return da;
}

namespace {

// A default the server evaluates (current time) stays bare; every other default is a literal.
bool IstZeitAusdruck(const SpaltenDef& d) {
    // Type and text must both fit: current_timestamp(3) on a datetime(3) stays bare, while a
    // varchar whose default is the word now is still quoted.
    static const QRegularExpression zeit(QStringLiteral("^(date|datetime|timestamp|time)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jetzt(QStringLiteral("^(current_timestamp|now|localtimestamp|localtime)(\\(\\d*\\))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return zeit.match(d.typ).hasMatch() && jetzt.match(d.vorgabe.trimmed()).hasMatch();
}

}  // namespace

// Writes all that follows the column name in an ALTER TABLE. A given `kollation` replaces the
// column's own, an empty one keeps it, and columns that are not text ignore it. An int(11) that
// forbids NULL, has no default and numbers itself becomes: int(11) NOT NULL AUTO_INCREMENT.
QString SpaltenDefinition(const SpaltenDef& d, const QString& kollation) {
    const vcl::TSQLConnection* c = common::Main() ? common::Main()->lzBank : nullptr;
    QString s = d.typ;
    // a column SELECT * leaves out stays left out
    const bool unsichtbar = IstUnsichtbar(d);
    if (IstZeichenSpalte(d)) {
        const QString k = kollation.isEmpty() ? d.kollation : kollation;
        if (!k.isEmpty()) s += " CHARACTER SET " + k.section(u'_', 0, 0) + " COLLATE " + k;
    }
    if (IstBerechnet(d)) {
        // the server computes the value: no default, no own numbering, only its expression
        s += " AS (" + d.ausdruck + ") " + BerechnetArt(d.extra);
        if (!d.nullErlaubt) s += QStringLiteral(" NOT NULL");
        if (unsichtbar) s += QStringLiteral(" INVISIBLE");
        if (!d.kommentar.isEmpty()) s += " COMMENT " + vcl::SqlValue(c, d.kommentar);
        return s;
    }
    s += d.nullErlaubt ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    const bool autoWert = d.extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
    // The catalogue's own text wins over the listing's value. DEFAULT NULL is written only for a
    // column that allows NULL and does not number itself, because the server rejects it on the
    // others.
    if (!d.vorgabeSql.isEmpty()) {
        // the server's own text: a literal quoted, an expression bare
        if (d.vorgabeSql.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            s += " DEFAULT " + d.vorgabeSql;
        else if (d.nullErlaubt && !autoWert)
            s += QStringLiteral(" DEFAULT NULL");
    } else if (!d.vorgabeNull)
        s += " DEFAULT " + (IstZeitAusdruck(d) ? d.vorgabe : vcl::SqlValue(c, d.vorgabe));
    else if (d.nullErlaubt && !autoWert)
        s += QStringLiteral(" DEFAULT NULL");
    if (autoWert) s += QStringLiteral(" AUTO_INCREMENT");
    static const QRegularExpression beiAenderung(QStringLiteral("on update (current_timestamp|now)(\\(\\d*\\))?"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const auto a = beiAenderung.match(d.extra);
    // The ten characters cut off are "on update " with its blank, so "on update
    // current_timestamp(3)" leaves current_timestamp(3), precision included.
    if (a.hasMatch()) s += " ON UPDATE " + a.captured(0).mid(10);
    if (unsichtbar) s += QStringLiteral(" INVISIBLE");
    if (!d.kommentar.isEmpty()) s += " COMMENT " + vcl::SqlValue(c, d.kommentar);
    return s;
}

// Gives the column's clause as SHOW CREATE TABLE prints it, without name and closing comma: from
// `Ort` varchar(40) NOT NULL, comes varchar(40) NOT NULL. Lines for keys and constraints start
// with a keyword instead of a backtick and are passed over. nullopt stands for no connection, an
// unreadable table and an unknown column alike.
std::optional<QString> GespeicherteDefinition(const QString& tabelle, const QString& spalte) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected() || spalte.isEmpty()) return std::nullopt;
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL(QStringLiteral("SHOW CREATE TABLE ") + vcl::SqlIdent(tabelle));
    if (!q.Open() || q.Eof() || q.FieldCount() < 2) return std::nullopt;
    const QString text = q.Field(1);
    q.Close();
    // one column a line, its name first in backticks (a backtick inside doubled)
    for (const QString& zeile : text.split(u'\n')) {
        const QString z = zeile.trimmed();
        if (!z.startsWith(u'`')) continue;
        QString name;
        qsizetype i = 1;
        for (; i < z.size(); ++i) {
            if (z[i] != u'`') {
                name += z[i];
            } else if (i + 1 < z.size() && z[i + 1] == u'`') {
                name += u'`';
                ++i;
            } else {
                break;
            }
        }
        if (name.compare(spalte, Qt::CaseInsensitive) != 0) continue;
        // `i` still stands on the backtick that closes the name, so the definition starts one
        // further on.
        QString definition = z.mid(i + 1).trimmed();
        if (definition.endsWith(u',')) definition.chop(1);
        return definition;
    }
    return std::nullopt;
}

// Packs the version into one number for comparing: 8.0.36 gives 80036 and 10.11.6 gives 101106. No
// connection, a failed query or an unreadable version gives 0, which callers testing with >= take
// for an old server. Compare only together with `mariaDb`, since the two products count their
// versions separately.
int ServerStand(vcl::TSQLConnection* c, bool* mariaDb) {
    if (mariaDb) *mariaDb = false;
    if (!c || !c->Connected()) return 0;
    vcl::TSQLQuery q(c);
    q.setSQL(QStringLiteral("SELECT VERSION()"));
    if (!q.Open() || q.Eof()) return 0;
    const QString version = q.Field(0);
    q.Close();
    static const QRegularExpression nummer(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch v = nummer.match(version);
    if (!v.hasMatch()) return 0;
    if (mariaDb) *mariaDb = version.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
    return v.captured(1).toInt() * 10000 + v.captured(2).toInt() * 100 + v.captured(3).toInt();
}

bool SpalteUmbenennbar(vcl::TSQLConnection* c) {
    bool mariaDb = false;
    const int stand = ServerStand(c, &mariaDb);
    // RENAME COLUMN exists from MariaDB 10.5.2 and MySQL 8.0 on. An unknown version falls to
    // false, and UmbenennenSql then uses CHANGE.
    return mariaDb ? stand >= 100502 : stand >= 80000;
}

// A definition may name its own column, as in CHECK (`alt` > 0), and such a reference has to
// follow the rename. Text in single quotes is stepped over as a whole, so a backtick inside a
// comment does not start a name.
QString DefinitionUmbenannt(const QString& definition, const QString& alt, const QString& neu) {
    // names in backticks are compared, literals (a comment, a default) copied as they are
    QString d;
    d.reserve(definition.size() + neu.size());
    for (qsizetype i = 0; i < definition.size();) {
        const QChar c = definition[i];
        if (c != u'`' && c != u'\'') {
            d += c;
            ++i;
            continue;
        }
        qsizetype e = i + 1;
        QString name;
        for (; e < definition.size(); ++e) {
            // A backslash escapes only inside single quotes; the character after it is skipped so
            // that an escaped quote does not end the literal.
            if (c == u'\'' && definition[e] == u'\\') {
                ++e;
            } else if (definition[e] == c) {
                // A doubled delimiter stands for one character of the text, so `a``b` is compared
                // as a`b, the plain form in which `alt` is given.
                if (e + 1 < definition.size() && definition[e + 1] == c) {
                    name += c;
                    ++e;
                    continue;
                }
                break;
            }
            if (e < definition.size()) name += definition[e];
        }
        // Steps past the closing quote. With no closing quote `e` already reached the end, and the
        // bound keeps it there.
        e = qMin(e + 1, definition.size());
        if (c == u'`' && name.compare(alt, Qt::CaseInsensitive) == 0) d += vcl::SqlIdent(neu);
        else d += definition.mid(i, e - i);
        i = e;
    }
    return d;
}

namespace {

bool IstZitatAnfang(const QString& s, qsizetype i) {
    const QChar c = s[i];
    return c == u'\'' || c == u'"' || c == u'`' || (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*');
}

// One past the end of the quoted text or comment that starts at `i`.
qsizetype ZitatEnde(const QString& s, qsizetype i) {
    // Text that is never closed runs to the end of `s`, so the result is always beyond `i` and the
    // loops in Teile keep moving.
    const QChar c = s[i];
    if (c == u'/') {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? s.size() : e + 2;
    }
    for (qsizetype e = i + 1; e < s.size(); ++e) {
        // In backticks a backslash is an ordinary character; in the other two quotes it takes the
        // next character with it.
        if (c != u'`' && s[e] == u'\\') {
            ++e;
        } else if (s[e] == c) {
            if (e + 1 < s.size() && s[e + 1] == c) {
                ++e;
                continue;
            }
            return e + 1;
        }
    }
    return s.size();
}

// The underscore belongs to a word, which makes AUTO_INCREMENT one part; digits do too, so an
// unquoted 10 is a word.
bool IstWortZeichen(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// A word, a quoted text, a group in parentheses or a single sign of a definition.
struct Teil {
    // Positions are half open and refer to the string given to Teile; they no longer fit once that
    // string is changed.
    qsizetype anfang;
    qsizetype ende;
    bool wort;
};

// The parts of `s` at its top level: what stands in quotes or parentheses is
// one part, never read for keywords.
std::vector<Teil> Teile(const QString& s) {
    // varchar(40) NOT NULL DEFAULT 'a b' gives six parts: varchar, (40), NOT, NULL, DEFAULT and 'a
    // b'. Blanks belong to no part, so edits that must keep the spacing copy from the original
    // between the positions.
    std::vector<Teil> teile;
    for (qsizetype i = 0; i < s.size();) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype e = i + 1;
        bool wort = false;
        if (IstZitatAnfang(s, i)) {
            e = ZitatEnde(s, i);
        } else if (s[i] == u'(') {
            int tiefe = 0;
            for (e = i; e < s.size();) {
                // Quoted text inside the group is jumped over, so the parenthesis in
                // enum('a)','b') does not close it early.
                if (IstZitatAnfang(s, e)) {
                    e = ZitatEnde(s, e);
                    continue;
                }
                if (s[e] == u'(') ++tiefe;
                if (s[e++] == u')' && --tiefe == 0) break;
            }
        } else if (IstWortZeichen(s[i])) {
            wort = true;
            while (e < s.size() && IstWortZeichen(s[e])) ++e;
        }
        teile.push_back({i, e, wort});
        i = e;
    }
    return teile;
}

// Whether part `n` of `s` is the keyword `wort`.
bool TeilIst(const QString& s, const std::vector<Teil>& teile, size_t n, const char* wort) {
    // An `n` past the end is simply no match, so callers may ask for n + 1 without a check of
    // their own.
    return n < teile.size() && teile[n].wort &&
           QStringView(s).sliced(teile[n].anfang, teile[n].ende - teile[n].anfang).compare(
               QLatin1StringView(wort), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Sets the new character set and collation right after the type and drops the old clauses wherever
// they stand. With latin1_german1_ci, varchar(40) COLLATE latin1_bin NOT NULL becomes varchar(40)
// CHARACTER SET latin1 COLLATE latin1_german1_ci NOT NULL. The type itself is not checked, so the
// caller passes the definition of a text column.
QString DefinitionMitKollation(const QString& definition, const QString& kollation) {
    const std::vector<Teil> teile = Teile(definition);
    if (teile.empty()) return definition;
    const auto ist = [&](size_t n, const char* wort) { return TeilIst(definition, teile, n, wort); };
    // the type: its name and the group of its length or its values
    size_t n = teile.size() > 1 && definition[teile[1].anfang] == u'(' ? 2 : 1;
    qsizetype kopiert = teile[n - 1].ende;
    QString d = definition.left(kopiert) + " CHARACTER SET " + kollation.section(u'_', 0, 0) + " COLLATE " + kollation;
    while (n < teile.size()) {
        // the parts of a clause that starts here: its keywords and its name
        size_t laenge = 0;
        if (ist(n, "CHARACTER") && ist(n + 1, "SET")) laenge = 3;
        else if (ist(n, "CHARSET") || ist(n, "COLLATE")) laenge = 2;
        // A keyword with no name after it is no whole clause and stays in the text.
        if (laenge == 0 || n + laenge > teile.size()) {
            ++n;
            continue;
        }
        // the clause goes with the space before it
        d += QStringView(definition).sliced(kopiert, teile[n].anfang - kopiert);
        while (!d.isEmpty() && d.back().isSpace()) d.chop(1);
        n += laenge;
        kopiert = teile[n - 1].ende;
    }
    return d + definition.mid(kopiert);
}

// Collects the CHECK clauses, joined by a blank, or gives an empty text. The group after the
// keyword is a single part, so nested parentheses come along whole, and the word CHECK inside a
// comment is not found.
QString DefinitionPruefungen(const QString& definition) {
    const std::vector<Teil> teile = Teile(definition);
    QStringList pruefungen;
    for (size_t n = 0; n + 1 < teile.size(); ++n)
        if (TeilIst(definition, teile, n, "CHECK") && definition[teile[n + 1].anfang] == u'(')
            pruefungen << definition.sliced(teile[n].anfang, teile[n + 1].ende - teile[n].anfang);
    return pruefungen.join(u' ');
}

namespace {

// Where the type of `definition` ends: its name, the group of its length or
// values, and the words that belong to a number type.
size_t TypTeile(const QString& definition, const std::vector<Teil>& teile) {
    if (teile.empty()) return 0;
    // int(10) unsigned NOT NULL gives 3. A definition with any part gives at least 1, which lets
    // callers look at the part before the returned place.
    size_t n = teile.size() > 1 && definition[teile[1].anfang] == u'(' ? 2 : 1;
    while (TeilIst(definition, teile, n, "UNSIGNED") || TeilIst(definition, teile, n, "SIGNED") ||
           TeilIst(definition, teile, n, "ZEROFILL"))
        ++n;
    return n;
}

// The parts of one column attribute the field dialog sets: NOT NULL, a NULL of
// its own (not a default's), DEFAULT NULL, AUTO_INCREMENT. 0 where none starts at `n`.
enum class Merkmal { Keins, NichtNull, Null, VorgabeNull, Auto };
Merkmal MerkmalBei(const QString& d, const std::vector<Teil>& teile, size_t n, size_t* laenge) {
    const auto ist = [&](size_t k, const char* wort) { return TeilIst(d, teile, k, wort); };
    *laenge = 0;
    if (ist(n, "NOT") && ist(n + 1, "NULL")) return *laenge = 2, Merkmal::NichtNull;
    if (ist(n, "DEFAULT") && ist(n + 1, "NULL")) return *laenge = 2, Merkmal::VorgabeNull;
    // A NULL reached here stands on its own only if the caller moves on by the full `laenge`;
    // stepping by one would meet the NULL of NOT NULL or DEFAULT NULL again.
    if (ist(n, "NULL")) return *laenge = 1, Merkmal::Null;
    if (ist(n, "AUTO_INCREMENT")) return *laenge = 1, Merkmal::Auto;
    return Merkmal::Keins;
}

// `laenge` counts only when the result is true; for a clause cut off at the end it is set although
// the answer is false.
bool IstZeichensatzKlausel(const QString& d, const std::vector<Teil>& teile, size_t n, size_t* laenge) {
    *laenge = TeilIst(d, teile, n, "CHARACTER") && TeilIst(d, teile, n + 1, "SET") ? 3
              : TeilIst(d, teile, n, "CHARSET") || TeilIst(d, teile, n, "COLLATE") ? 2
                                                                                   : 0;
    return *laenge > 0 && n + *laenge <= teile.size();
}

// A definition taken apart for comparing: the type, the attributes the dialog
// sets, and the rest word for word (a default literal without its quotes, as
// the server writes it for a number).
struct SpaltenKern {
    QString typ;
    bool nichtNull = false;
    bool autoWert = false;
    QString rest;
};

// int(11) NOT NULL DEFAULT '5' COMMENT 'x' comes apart into the type "int (11)", `nichtNull` set,
// and the rest "DEFAULT 5 COMMENT 'x'".
SpaltenKern Zerlegt(const QString& d) {
    const std::vector<Teil> teile = Teile(d);
    const size_t typEnde = TypTeile(d, teile);
    SpaltenKern k;
    const auto text = [&](size_t n) { return d.sliced(teile[n].anfang, teile[n].ende - teile[n].anfang); };
    QStringList typ, rest;
    for (size_t n = 0; n < typEnde; ++n) typ << text(n).toLower();
    k.typ = typ.join(u' ');
    for (size_t n = typEnde; n < teile.size();) {
        size_t laenge = 0;
        const Merkmal m = MerkmalBei(d, teile, n, &laenge);
        if (m == Merkmal::NichtNull) k.nichtNull = true;
        if (m == Merkmal::Auto) k.autoWert = true;
        // A plain NULL and DEFAULT NULL leave no trace, since they only state what holds without
        // them: INT and int NULL DEFAULT NULL have the same empty rest.
        if (m != Merkmal::Keins) {
            n += laenge;
            continue;
        }
        QString t = text(n);
        if (TeilIst(d, teile, n, "DEFAULT") && n + 1 < teile.size() && d[teile[n + 1].anfang] == u'\'') {
            rest << t;
            t = text(++n);
            t = t.mid(1, t.size() - 2);
        }
        rest << t;
        ++n;
    }
    k.rest = rest.join(u' ');
    return k;
}

// A type as asked ("VARCHAR(40)", "INT") and as the server writes it
// ("varchar(40)", "int(11)"): the same name, the same length where one was asked.
bool TypWieVerlangt(const QString& verlangt, const QString& gespeichert) {
    // The groups are name, length and remaining words. INT UNSIGNED fits int(10) unsigned because
    // no length was asked; varchar(40) does not fit varchar(50), and a length asked but not stored
    // is a difference too.
    static const QRegularExpression form(QStringLiteral("^(\\w+)\\s*(\\([^)]*\\))?\\s*(.*)$"));
    const QRegularExpressionMatch v = form.match(verlangt.simplified().toLower());
    const QRegularExpressionMatch g = form.match(gespeichert.simplified().toLower());
    if (!v.hasMatch() || !g.hasMatch()) return verlangt.compare(gespeichert, Qt::CaseInsensitive) == 0;
    return v.captured(1) == g.captured(1) && (v.captured(2).isEmpty() || v.captured(2) == g.captured(2)) &&
           v.captured(3) == g.captured(3);
}

}  // namespace

// Changes only what `a` sets; an empty `typ` and unset flags leave their parts alone. It first
// notes the stretches to drop, then copies the others and inserts the new flags once. With NULL
// forbidden, int(11) DEFAULT NULL COMMENT 'x' becomes int(11) NOT NULL COMMENT 'x'.
QString DefinitionGeaendert(const QString& definition, const DefinitionAenderung& a) {
    const std::vector<Teil> teile = Teile(definition);
    if (teile.empty()) return definition;
    const size_t typEnde = TypTeile(definition, teile);
    SpaltenDef neuerTyp;
    neuerTyp.typ = a.typ;
    const bool ohneZeichensatz = !a.typ.isEmpty() && !IstZeichenSpalte(neuerTyp);
    // DEFAULT NULL has to go along with the change, as the server rejects it beside NOT NULL or
    // AUTO_INCREMENT.
    const bool ohneVorgabeNull = (a.nullErlaubt && !*a.nullErlaubt) || (a.autoWert && *a.autoWert);
    // what goes, each with the blanks before it
    std::vector<std::pair<qsizetype, qsizetype>> weg;
    // Reads the part before `n`, so `n` must be at least 1; both loops start behind the type and
    // keep to that.
    const auto streichen = [&](size_t n, size_t laenge) { weg.emplace_back(teile[n - 1].ende, teile[n + laenge - 1].ende); };
    // the type's character set goes with a type that has none; a versioned comment (COMPRESSED) stays
    size_t n = typEnde;
    for (size_t laenge = 0; n < teile.size();) {
        if (IstZeichensatzKlausel(definition, teile, n, &laenge)) {
            if (ohneZeichensatz) streichen(n, laenge);
            n += laenge;
        } else if (definition[teile[n].anfang] == u'/') {
            ++n;
        } else {
            break;
        }
    }
    // the new NULL flag and AUTO_INCREMENT follow the type and its character set
    const qsizetype einfuegen = teile[n - 1].ende;
    // Runs on from where the first loop stopped, so `weg` stays in ascending order without
    // overlaps, as the copying below requires.
    for (size_t m = n; m < teile.size();) {
        size_t laenge = 0;
        const Merkmal merkmal = MerkmalBei(definition, teile, m, &laenge);
        if ((a.nullErlaubt && (merkmal == Merkmal::NichtNull || merkmal == Merkmal::Null)) ||
            (ohneVorgabeNull && merkmal == Merkmal::VorgabeNull) || (a.autoWert && merkmal == Merkmal::Auto))
            streichen(m, laenge);
        m += laenge > 0 ? laenge : 1;
    }
    QString neu;
    if (a.nullErlaubt) neu += *a.nullErlaubt ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (a.autoWert && *a.autoWert) neu += QStringLiteral(" AUTO_INCREMENT");

    // The old type is replaced together with its UNSIGNED or ZEROFILL, so a new type must bring
    // such words itself.
    QString d = a.typ.isEmpty() ? definition.left(teile[typEnde - 1].ende) : a.typ;
    bool eingefuegt = false;
    // Both bounds are inclusive because the stretch before a dropped clause can be empty: in the
    // int(11) example it runs from 7 to 7, just where the flags belong. `eingefuegt` prevents a
    // second insertion when the next stretch touches the same place.
    const auto kopieren = [&](qsizetype von, qsizetype bis) {
        if (!eingefuegt && einfuegen >= von && einfuegen <= bis) {
            d += QStringView(definition).sliced(von, einfuegen - von);
            d += neu;
            von = einfuegen;
            eingefuegt = true;
        }
        d += QStringView(definition).sliced(von, bis - von);
    };
    qsizetype i = teile[typEnde - 1].ende;
    for (const auto& [anfang, ende] : weg) {
        kopieren(i, anfang);
        i = ende;
    }
    kopieren(i, definition.size());
    return d;
}

// The order of arguments matters: only `verlangt` may leave out the length of its type. The rest
// is compared with case, so a changed comment counts as a difference.
bool DefinitionGleich(const QString& verlangt, const QString& gespeichert) {
    const SpaltenKern v = Zerlegt(verlangt);
    const SpaltenKern g = Zerlegt(gespeichert);
    return TypWieVerlangt(v.typ, g.typ) && v.nichtNull == g.nichtNull && v.autoWert == g.autoWert && v.rest == g.rest;
}

// Returns the DEFAULT clause that is the only thing `gespeichert` has beyond `verlangt`, otherwise
// an empty text. Asked INT NOT NULL and stored int(11) NOT NULL DEFAULT '0' gives DEFAULT '0'. A
// request that names a default or allows NULL is not looked at further.
QString VorgabeVomServer(const QString& verlangt, const QString& gespeichert) {
    const std::vector<Teil> v = Teile(verlangt);
    for (size_t n = 0; n < v.size(); ++n)
        if (TeilIst(verlangt, v, n, "DEFAULT")) return {};
    if (!Zerlegt(verlangt).nichtNull) return {};
    const std::vector<Teil> g = Teile(gespeichert);
    for (size_t n = std::max<size_t>(TypTeile(gespeichert, g), 1); n + 1 < g.size(); ++n) {
        if (!TeilIst(gespeichert, g, n, "DEFAULT")) continue;
        // a literal only: an expression (a time, ON UPDATE beside it) changes what the column does
        const QChar wert = gespeichert[g[n + 1].anfang];
        if (wert != u'\'' && !wert.isDigit()) return {};
        // Takes out the clause with the blank before it; what is left must match the request, so
        // any second difference gives an empty result.
        const QString ohne = gespeichert.left(g[n - 1].ende) + gespeichert.mid(g[n + 1].ende);
        return DefinitionGleich(verlangt, ohne) ? gespeichert.sliced(g[n].anfang, g[n + 1].ende - g[n].anfang) : QString();
    }
    return {};
}

// Reads the definition afresh and compares it exactly, case included, after `angleichen` has had
// its turn where one is given. `nachher` receives the unadjusted text, so a caller can tell a
// different definition from one that could not be read (nullopt).
bool DefinitionWieErwartet(const QString& tabelle, const QString& spalte, const QString& erwartet,
                           std::optional<QString>* nachher, const std::function<QString(const QString&)>& angleichen) {
    const std::optional<QString> jetzt = GespeicherteDefinition(tabelle, spalte);
    if (nachher) *nachher = jetzt;
    return jetzt && (angleichen ? angleichen(*jetzt) : *jetzt) == erwartet;
}

// CHANGE restates the whole column, so `definition` must be complete: an attribute missing from it
// is lost. With RENAME COLUMN it is not used. Each call asks the server for its version.
QString UmbenennenSql(vcl::TSQLConnection* c, const QString& tabelle, const QString& alt, const QString& neu,
                      const QString& definition) {
    const QString kopf = "ALTER TABLE " + vcl::SqlIdent(tabelle);
    if (SpalteUmbenennbar(c)) return kopf + " RENAME COLUMN " + vcl::SqlIdent(alt) + " TO " + vcl::SqlIdent(neu);
    return kopf + " CHANGE " + vcl::SqlIdent(alt) + " " + vcl::SqlIdent(neu) + " " +
           DefinitionUmbenannt(definition, alt, neu);
}

// False also covers a missing connection and a failed query, so it does not prove that there is no
// primary key.
bool HatPrimaerschluessel(const QString& tabelle) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected()) return false;
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL(QStringLiteral("SHOW INDEX FROM ") + vcl::SqlIdent(tabelle) + QStringLiteral(" WHERE Key_name = 'PRIMARY'"));
    if (!q.Open()) return false;
    const bool da = !q.Eof();
    q.Close();
    return da;
}

// `fehler` is written only when the query itself fails. False with `fehler` untouched means no
// such table, but also no connection or an empty name. Views are listed in TABLES as well and
// count as present.
bool TabelleDa(const QString& tabelle, QString* fehler) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected() || tabelle.isEmpty()) return false;
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(m->lzBank, tabelle));
    if (q.Open() && !q.Eof()) return q.Field(0).toLongLong() > 0;
    if (fehler) *fehler = common::db::ServerGrund(q.LastErrorNumber(), q.LastError());
    return false;
}

// Sends a statement without a result instead of relying on Connected(), so a connection that has
// dropped shows up here. `grund` stays untouched when there is no connection object at all.
bool VerbindungAntwortet(QString* grund) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank) return false;
    if (m->lzBank->Execute(QStringLiteral("DO 1"))) return true;
    if (grund) *grund = common::db::ServerGrund(m->lzBank->LastErrorNumber(), m->lzBank->LastError());
    return false;
}

}  // namespace pelsamo

namespace pelsamo {

// True only if the column by itself forms a unique index, the primary key included. An error gives
// false, the same answer as no key.
bool IstEindeutigerSchluessel(const QString& tabelle, const QString& spalte) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected() || spalte.isEmpty()) return false;
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL(QStringLiteral("SHOW INDEX FROM ") + vcl::SqlIdent(tabelle) + QStringLiteral(" WHERE Non_unique = 0"));
    if (!q.Open()) return false;
    // index name -> its columns
    QMap<QString, QStringList> indizes;
    for (; !q.Eof(); q.Next()) indizes[q.FieldByName("Key_name")] << q.FieldByName("Column_name");
    q.Close();
    // The listing has one row per indexed column, so a unique index over two columns gathers two
    // names here and vouches for neither alone.
    for (const QStringList& spalten : indizes)
        if (spalten.size() == 1 && spalten.first().compare(spalte, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace pelsamo
