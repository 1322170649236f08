/*
 * Builds SELECT statements from the choices of the query builder and compares them as text,
 * without a database. The cases start from the same basic choice and change only what they are
 * about; AbfrageBauen then returns a result that holds a statement or an error. Where a test is
 * about values, the expected literal comes from vcl::SqlValue, so it follows the escaping used
 * elsewhere. The last tests cover two helpers: the pattern for LIKE and the capitals for keywords
 * in typed statements.
 */
#include "editor/dialogs/abfrage_bauen.h"
#include "editor/dialogs/abfrage_korrektur.h"

#include "platform/sqltext.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelsamo;

namespace {

// Table Adressen, row 1 01_Name "LIKE %...%" abc, no date, time or sort, no limit.
AbfrageVorgaben Grundfall(const QString& q = QString()) {
    // The fourth part of a row is the word that joins it to the rows before, so row 1 leaves it
    // empty. The limit "[ohne]" is no positive number and therefore adds no LIMIT.
    AbfrageVorgaben v;
    v.hochkomma = q;
    v.tabelle = "Adressen";
    v.zeilen[0] = {"01_Name", "LIKE %...%", "abc", ""};
    v.limit = "[ohne]";
    return v;
}

}  // namespace

TEST(AbfrageBauen, StatementsOfTheChoices) {
    struct Fall {
        const char* name;
        // Changes a fresh basic choice, so a case lists just its differences and cannot inherit
        // settings from the case before it.
        std::function<void(AbfrageVorgaben&)> setzen;
        QString erwartet;
    };
    const QString basis = "SELECT * FROM Adressen WHERE 01_Name LIKE '%abc%'";
    const std::vector<Fall> faelle = {
        {"row 1 only", [](AbfrageVorgaben&) {}, basis},
        {"backtick quote", [](AbfrageVorgaben& v) { v.hochkomma = "`"; },
         "SELECT * FROM `Adressen` WHERE `01_Name` LIKE '%abc%'"},
        {"date range and limit",
         [](AbfrageVorgaben& v) {
             // The expected text is compared exactly, including the two blanks in front of LIMIT;
             // a change to the spacing in the builder shows up here.
             v.datumFeld = "d";
             v.datumVon = "2010-01-01";
             v.datumBis = "2099-12-31";
             v.limit = "100";
         },
         basis + " AND d BETWEEN '2010-01-01' AND '2099-12-31'  LIMIT 100"},
        {"from-date only",
         [](AbfrageVorgaben& v) {
             // A LIKE row without a value is left out, so the date condition has to open the WHERE
             // itself instead of following an AND.
             v.zeilen[0].wert.clear();
             v.datumFeld = "d";
             v.datumVon = "2010-01-01";
         },
         "SELECT * FROM Adressen WHERE d >= '2010-01-01'"},
        {"from-date and time range",
         [](AbfrageVorgaben& v) {
             // A lone lower bound becomes >=, while two bounds become BETWEEN; date and time are
             // decided separately.
             v.zeilen[0].wert.clear();
             v.datumFeld = "d";
             v.datumVon = "2010-01-01";
             v.zeitFeld = "t";
             v.zeitVon = "00:00:00";
             v.zeitBis = "23:59:59";
         },
         "SELECT * FROM Adressen WHERE d >= '2010-01-01' AND t BETWEEN '00:00:00' AND '23:59:59'"},
        {"row 1 without value: row 2 opens the WHERE",
         [](AbfrageVorgaben& v) {
             // Row 2 brings the word AND, but as the first condition in use it must lose it, or
             // the statement would read WHERE AND.
             v.zeilen[0].wert.clear();
             v.zeilen[1] = {"02_Ort", "=", "Bonn", "AND"};
         },
         "SELECT * FROM Adressen WHERE 02_Ort = 'Bonn'"},
        {"rows joined by their words",
         [](AbfrageVorgaben& v) {
             // The joining word is accepted in small letters and written in capitals.
             v.zeilen[1] = {"02_Ort", "!=", "Bonn", "and"};
             v.zeilen[2] = {"03_Plz", "REGEXP", "^5", "OR"};
         },
         basis + " AND 02_Ort != 'Bonn' OR 03_Plz REGEXP '^5'"},
        {"row 2 without field ends the rows",
         [](AbfrageVorgaben& v) { v.zeilen[2] = {"03_Plz", "=", "53111", "OR"}; }, basis},
        {"output fields A and C",
         [](AbfrageVorgaben& v) {
             // The row's value is cleared to show that a statement without conditions has no WHERE
             // at all.
             v.hochkomma = "`";
             v.alleFelder = false;
             v.ausgabeFelder = {"A", "C"};
             v.zeilen[0].wert.clear();
         },
         "SELECT `A`,`C` FROM `Adressen`"},
        {"nothing ticked falls back to all",
         [](AbfrageVorgaben& v) {
             // With alleFelder off and no output field named, the field list would be empty and
             // the SELECT invalid, hence the star.
             v.alleFelder = false;
             v.zeilen[0].wert.clear();
         },
         "SELECT * FROM Adressen"},
        {"sort field always in backticks",
         [](AbfrageVorgaben& v) {
             // Grundfall sets no quote character, yet the sort field is quoted, unlike the same
             // name in the WHERE.
             v.sortFeld = "01_Name";
             v.absteigend = true;
         },
         basis + " ORDER BY `01_Name` DESC"},
        {"IS NULL takes no value",
         [](AbfrageVorgaben& v) { v.zeilen[0] = {"01_Name", "is null", "", ""}; },
         "SELECT * FROM Adressen WHERE 01_Name IS NULL"},
        {"empty operator is LIKE, % stays a placeholder, _ is literal",
         [](AbfrageVorgaben& v) { v.zeilen[0] = {"01_Name", "", "M_ller%", ""}; },
         "SELECT * FROM Adressen WHERE 01_Name LIKE 'M\\\\_ller%'"},
        {"names that need quoting get backticks even without a quote",
         [](AbfrageVorgaben& v) {
             // "order" is a reserved word and "Ort Name" holds a blank; unquoted, the server could
             // read neither as a name.
             v.tabelle = "order";
             v.zeilen[0] = {"Ort Name", "=", "x", ""};
         },
         "SELECT * FROM `order` WHERE `Ort Name` = 'x'"},
        {"limits that are no positive number are none",
         [](AbfrageVorgaben& v) { v.limit = "-5"; }, basis},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AbfrageVorgaben v = Grundfall();
        f.setzen(v);
        const AbfrageErgebnis e = AbfrageBauen(v);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        EXPECT_EQ(e.sql, f.erwartet);
    }
}

// The same text goes through a row and through the date bound, as both paths have to quote it.
// Comparing with vcl::SqlValue shows that the whole value lands in one literal; how that literal
// is escaped is not checked here.
TEST(AbfrageBauen, ValuesCannotLeaveTheirLiteral) {
    // The samples hold a quote that would close the literal, a backslash in front of a quote, and
    // double quotes with a line break.
    for (const QString& wert : {QString("x' OR '1'='1"), QString("a\\' ; DROP TABLE t; --"), QString("\"q\"\n")}) {
        AbfrageVorgaben v = Grundfall("`");
        v.zeilen[0] = {"01_Name", "=", wert, ""};
        v.datumFeld = "d";
        v.datumVon = wert;
        EXPECT_EQ(AbfrageBauen(v).sql, "SELECT * FROM `Adressen` WHERE `01_Name` = " + vcl::SqlValue(nullptr, wert) +
                                           " AND `d` >= " + vcl::SqlValue(nullptr, wert));
    }
}

// A value the column's character set lacks a character of compares the column as utf8mb4;
// the value stays an escaped literal, a row without a value (IS NULL) stays as it is.
TEST(AbfrageBauen, ColumnsThatCannotHoldTheValueAreComparedAsUtf8mb4) {
    // The fifth part of a row marks a column whose character set lacks a character of the value.
    // Row 2 carries the mark too, but IS NULL compares with no value and so needs no CONVERT.
    AbfrageVorgaben v = Grundfall("`");
    v.zeilen[0] = {"01_Name", "NOT LIKE", QStringLiteral("→ 中'"), "", true};
    v.zeilen[1] = {"02_Ort", "IS NULL", "", "AND", true};
    v.datumFeld = "d";
    v.datumVon = QStringLiteral("中");
    // The date field has a mark of its own, because it is not one of the rows.
    v.datumFremd = true;
    EXPECT_EQ(AbfrageBauen(v).sql, "SELECT * FROM `Adressen` WHERE CONVERT(`01_Name` USING utf8mb4) NOT LIKE " +
                                       vcl::SqlValue(nullptr, QStringLiteral("→ 中'")) +
                                       " AND `02_Ort` IS NULL AND CONVERT(`d` USING utf8mb4) >= " +
                                       vcl::SqlValue(nullptr, QStringLiteral("中")));
}

TEST(AbfrageBauen, UnknownOperatorsAndWordsAreRefused) {
    // The operator is written into the statement as it is, not as a quoted value, so it must be
    // one of the known ones. The second sample begins like a known operator, which must not be
    // enough.
    for (const QString& op : {QString("; DROP TABLE Adressen --"), QString("LIKE 'a' OR 1=1 OR x"), QString("SOUNDS")}) {
        AbfrageVorgaben v = Grundfall();
        v.zeilen[0].op = op;
        const AbfrageErgebnis e = AbfrageBauen(v);
        EXPECT_FALSE(e.ok()) << op.toStdString();
        // The statement stays empty on an error, so a caller that overlooks ok() has nothing to
        // send.
        EXPECT_TRUE(e.sql.isEmpty());
    }
    AbfrageVorgaben v = Grundfall();
    // The joining word reaches the statement unquoted as well and is held to known words like the
    // operator.
    v.zeilen[1] = {"02_Ort", "=", "Bonn", "XOR 1=1 OR"};
    EXPECT_FALSE(AbfrageBauen(v).ok());
    // a refused operator in a row that is not used refuses nothing
    v = Grundfall();
    // This is row 3. Row 2 has no field and ends the rows, so the operator here never gets into
    // the statement.
    v.zeilen[2] = {"03_Plz", "bogus", "1", "OR"};
    EXPECT_TRUE(AbfrageBauen(v).ok());
}

// A percent sign stays a placeholder, an underscore is escaped to stand for itself, and a
// backslash is doubled. Quoting the pattern as a literal doubles backslashes once more, which is
// why M_ller% appears in a statement with two of them before the underscore.
TEST(AbfrageBauen, LikePatterns) {
    const std::vector<std::pair<QString, QString>> faelle = {
        {"a%b", "a%b"}, {"a_b", "a\\_b"}, {"a\\b", "a\\\\b"}, {"a\\%", "a\\\\%"}, {"100%", "100%"}};
    for (const auto& [wert, muster] : faelle) EXPECT_EQ(LikeMuster(wert), muster) << wert.toStdString();
}

TEST(SqlKorrektur, WholeKeywordsOutsideLiteralsNamesAndComments) {
    const QString liste = SqlBefehleStandard();
    // A word is raised only when it is typed wholly in small letters, so "Select" stays. A blank
    // has to follow it: "in" directly before a bracket is left alone. After a dot the word is a
    // field name and stays as well.
    const std::vector<std::pair<QString, QString>> faelle = {
        {"select * from adressen", "SELECT * FROM adressen"},
        {"  select x  ", "SELECT x"},
        {"select berlin from t", "SELECT berlin FROM t"},
        {"Select * from t", "Select * FROM t"},
        {"select * from t where a = 'in der select from '", "SELECT * FROM t WHERE a = 'in der select from '"},
        {"select * from `from` where x like 'it''s in '", "SELECT * FROM `from` WHERE x LIKE 'it''s in '"},
        {"select a.from from t", "SELECT a.from FROM t"},
        {"select 1 -- from here\nfrom t", "SELECT 1 -- from here\nFROM t"},
        {"select 1 /* from */ from t", "SELECT 1 /* from */ FROM t"},
        {"select x from t where y in(1)", "SELECT x FROM t WHERE y in(1)"},
        {"show tables", "SHOW tables"},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(SqlSchluesselwoerter(text, liste), erwartet) << text.toStdString();
    // the list decides, at most its first 99 words
    QString lang = "|";
    // w0 to w98 use up the 99 places, which makes SELECT the hundredth word; it stays small while
    // w5 is raised.
    for (int i = 0; i < 99; ++i) lang += QString("w%1|").arg(i);
    EXPECT_EQ(SqlSchluesselwoerter("select w5 ", lang + "SELECT|"), "select W5");
}
