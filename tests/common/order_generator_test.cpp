// The synthetic orders must look like stored orders, or every test and benchmark
// built on them measures the wrong thing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "tests/support/order_generator.h"

using namespace tk::test;

TEST(OrderGenerator, RowsAreDeterministicUniqueAndInStoredFormat) {
    const QStringList rows = OrderRows(400, 7);
    ASSERT_EQ(rows.size(), 400);
    EXPECT_EQ(rows, OrderRows(400, 7));
    EXPECT_NE(rows, OrderRows(400, 8));

    const QRegularExpression number("^\\d{12}$"), isoDate("^\\d{4}-\\d{2}-\\d{2}$"), time("^\\d{2}:\\d{2}:\\d{2}$"),
        duration("^\\d+T \\d{2}:\\d{2}$"), stamp("^\\d{2}\\.\\d{2}\\.\\d{4}, \\d{2}:\\d{2}:\\d{2}  \\((Mo|Di|Mi|Do|Fr|Sa|So)\\)$");
    QSet<QString> numbers, statuses;
    QString previous;
    for (const QString& row : rows) {
        SCOPED_TRACE(row.left(120).toStdString());
        ASSERT_EQ(row.count('|'), 36);  // 35 fields, none holding a "|"
        const QString nr = OrderField(row, 1);
        EXPECT_TRUE(number.match(nr).hasMatch());
        EXPECT_GT(nr, previous);
        previous = nr;
        numbers.insert(nr);
        statuses.insert(OrderField(row, 4));
        EXPECT_TRUE(stamp.match(OrderField(row, 3)).hasMatch());
        for (int k : {2, 6, 7, 9}) EXPECT_FALSE(OrderField(row, k).isEmpty()) << k;
        EXPECT_TRUE(duration.match(OrderField(row, 13)).hasMatch());
        EXPECT_TRUE(duration.match(OrderField(row, 22)).hasMatch());
        EXPECT_TRUE(isoDate.match(OrderField(row, 31)).hasMatch());
        EXPECT_TRUE(isoDate.match(OrderField(row, 33)).hasMatch());
        EXPECT_TRUE(time.match(OrderField(row, 32)).hasMatch());
        EXPECT_TRUE(time.match(OrderField(row, 34)).hasMatch());
        // The number is the creation time; the last save is not before it.
        const QString created = OrderField(row, 33) + OrderField(row, 34);
        EXPECT_EQ(nr, QString(created).remove('-').remove(':').mid(2));
        EXPECT_GE(OrderField(row, 31) + OrderField(row, 32), created);
        // Stored text: line breaks as bytes 144/143, no raw control characters.
        const QString text = OrderField(row, 20);
        EXPECT_TRUE(text.contains(QString(QChar(0x90)) + QChar(0x8F)));
        EXPECT_FALSE(text.contains('\n') || text.contains('\r') || text.contains('\''));
        // History: degree-separated entries, the earlier record's bars as "×".
        const QString history = OrderField(row, 29);
        EXPECT_TRUE(history.startsWith(QChar(0xB0)) && history.endsWith(QChar(0xB0)));
        EXPECT_TRUE(history.contains("Auftrag eingetragen   ==> "));
        // Finished orders carry an end, open ones do not; nobody holds an edit lock.
        const QString status = OrderField(row, 4);
        EXPECT_EQ(OrderField(row, 10).isEmpty(), status != "Erledigt" && status != "Storniert") << status.toStdString();
        EXPECT_FALSE(OrderField(row, 35).contains("wird zur Zeit bearbeitet"));
    }
    EXPECT_EQ(numbers.size(), rows.size());
    EXPECT_EQ(statuses, (QSet<QString>{"Erledigt", "In Arbeit", "Offen", "Storniert", "Teilerledigt", "Wartet",
                                       "Weitergeleitet", "Gesperrt"}));

    // The loaded form differs only in the two dates.
    const QString loaded = LoadedForm(rows[0]);
    const QString iso = OrderField(rows[0], 31);
    EXPECT_EQ(OrderField(loaded, 31), iso.mid(8, 2) + "." + iso.mid(5, 2) + "." + iso.left(4));
    EXPECT_EQ(OrderField(loaded, 20), OrderField(rows[0], 20));
}

TEST(OrderGenerator, InsertSqlBatchesRowsAndEscapesValues) {
    const QStringList rows = OrderRows(25, 3);
    const QString sql = OrderInsertSql(rows, 10, "archiv");
    EXPECT_EQ(sql.count("INSERT INTO `archiv` (`01_Auftragnummer`,"), 3);
    EXPECT_EQ(sql.count(";\n"), 3);
    EXPECT_TRUE(sql.contains("`18_Räumlichkeiten`"));
    EXPECT_EQ(SqlLiteral("a'b\\c\r\n\"d"), "'a\\'b\\\\c\\r\\n\\\"d'");
}
