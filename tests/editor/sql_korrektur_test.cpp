// Keyword correction of typed statements and the key filter of input fields.

#include "editor/data/sql_korrektur.h"
#include "editor/dialogs/abfrage_korrektur.h"

#include "tests/common/db_fixture.h"

#include <gtest/gtest.h>

namespace {

// Quoted text keeps its case, even past the escaped quote in 'a\' from'. Keywords count only as
// whole words, so tableset stays, and "on" is left as typed with the standard list.
TEST(EditorSqlKorrektur, LiteralsAndWordEnds) {
    const QString liste = pelsamo::SqlBefehleStandard();
    struct Fall {
        QString ein, aus;
    } faelle[] = {
        {"select * from a left join b on a.x=b.x", "SELECT * FROM a LEFT JOIN b on a.x=b.x"},
        {"select \"in by\" from t", "SELECT \"in by\" FROM t"},
        {"select 'a\\' from' from t", "SELECT 'a\\' from' FROM t"},
        {"select tableset from t", "SELECT tableset FROM t"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ein.toStdString());
        EXPECT_EQ(pelsamo::SqlSchluesselwoerter(f.ein, liste), f.aus);
    }
}

class EditorSqlKorrekturMain : public tk::test::ServicesFixture {
protected:
    // SQL_Korrektur and ASCII_Korrektur are not handed a window, yet they depend on this object's
    // members, so it has to live through each test.
    tk::test::DbHaupt haupt;
};

TEST_F(EditorSqlKorrekturMain, FillsTheListOnceAndWritesIntoASingleLineEdit) {
    haupt.zSQLBefehle.clear();
    // An empty statement returns early and leaves the list unfilled; the first real statement
    // fills it.
    EXPECT_EQ(pelsamo::SQL_Korrektur(""), "");
    EXPECT_TRUE(haupt.zSQLBefehle.isEmpty());

    vcl::TEdit edit;
    vcl::TMemo memo;
    memo.setText("unverändert");
    // The result is always returned, but written back only into the TEdit. The TMemo keeps its
    // text.
    EXPECT_EQ(pelsamo::SQL_Korrektur("show tables", &edit), "SHOW tables");
    EXPECT_EQ(edit.Text(), "SHOW tables");
    EXPECT_EQ(pelsamo::SQL_Korrektur("select 1", &memo), "SELECT 1");
    EXPECT_EQ(memo.Text(), "unverändert");
    EXPECT_EQ(haupt.zSQLBefehle, pelsamo::SqlBefehleStandard());

    // a list of the user's own
    haupt.zSQLBefehle = "|UPDATE|SET|";
    EXPECT_EQ(pelsamo::SQL_Korrektur("update t set a = 'set'"), "UPDATE t SET a = 'set'");
}

// Type 0 swallows the keys of the set and type 1 lets only those through; 10 and 11 change to
// lower and upper case. A swallowed key comes back as QChar().
TEST_F(EditorSqlKorrekturMain, KeyFilter) {
    struct Fall {
        int typ;
        QChar taste;
        QString menge, sonder;
        QChar aus;
    } faelle[] = {
        {0, u';', ";'", "", QChar()},
        {0, u'a', ";'", "", u'a'},
        {1, u'x', "abc", "", QChar()},
        {1, u'b', "abc", "", u'b'},
        {11, u'ä', "x", "", u'Ä'},
        {10, u'Ö', "", "#", u'ö'},
        {0, u'#', "", "#", QChar()},   // the main window's set stands in for an empty one
        {11, u'ä', "", "", u'ä'},      // no set at all: every key passes unchanged
        {0, u';', "", "", u';'},
        {7, u';', ";", "", u';'},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.typ).arg(f.taste).toStdString());
        // Set in every round, or the previous case's characters would stand in for an empty set.
        haupt.zSonderAscii = f.sonder;
        EXPECT_EQ(pelsamo::ASCII_Korrektur(f.typ, f.taste, f.menge), f.aus);
    }
}

}  // namespace
