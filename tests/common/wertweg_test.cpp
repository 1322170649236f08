// The carried form of the editor's values and its outputs, one table of cases.

#include "common/pipefeld.h"
#include "common/wertweg.h"

#include <gtest/gtest.h>

namespace {

TEST(Wertweg, EachOutputTellsNullEmptyBytesAndTextApart) {
    const QString f = QString(QChar(common::kPipeFlucht));
    struct Fall {
        QString feld, anzeige, text, sql;
    };
    const Fall faelle[] = {
        {common::WertNull(), "(NULL)", "", "NULL"},
        {"", "", "", "''"},
        {common::WertAusBytes(QByteArray::fromHex("7C007F80FF")), "0x7C007F80FF", "0x7C007F80FF", "X'7c007f80ff'"},
        {common::PipeWertGeschuetzt(QString("a|b") + f + "~\\"), QString("a|b") + f + "~\\", QString("a|b") + f + "~\\", "'a|b" + f + "~\\\\'"},
        // a text that reads like a marker is text
        {common::PipeWertGeschuetzt(f + "N"), f + "N", f + "N", "'" + f + "N'"},
        {common::PipeWertGeschuetzt(QString("(NULL)")), "(NULL)", "(NULL)", "'(NULL)'"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.anzeige.toStdString());
        EXPECT_EQ(common::WertAnzeige(c.feld), c.anzeige);
        EXPECT_EQ(common::WertText(c.feld), c.text);
        EXPECT_EQ(common::WertSql(nullptr, c.feld), c.sql);
        // readers of a carried record take each field whole
        EXPECT_EQ(common::PipeWert("|" + c.feld + "|x|", 1), c.text);
        EXPECT_EQ(common::PipeWert("|" + c.feld + "|x|", 2), "x");
    }
    EXPECT_EQ(common::WertBedingung(nullptr, common::WertNull()), " IS NULL");
    EXPECT_EQ(common::WertBytes(common::WertAusBytes(QByteArray("\x00\xff", 2))), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(common::WertIstBytes(common::WertAusBytes("a")));
    EXPECT_FALSE(common::WertIstNull(common::PipeWertGeschuetzt(f + "N")));
}

}  // namespace
