#include "common/pipefeld.h"

#include <gtest/gtest.h>

namespace {

// The three readers differ only in what they strip from the field's ends:
// control characters and non-breaking blanks tell them apart.
TEST(PipeFeld, ReadersStripDifferentEnds) {
    const QChar nbsp(0x00A0), steuer(0x0001);
    const struct {
        QString feld, roh, getrimmt, trimmed;
    } faelle[] = {
        {"a", "a", "a", "a"},
        {" a\t", " a\t", "a", "a"},
        {steuer + QString("a") + steuer, steuer + QString("a") + steuer, "a", steuer + QString("a") + steuer},
        {nbsp + QString("a") + nbsp, nbsp + QString("a") + nbsp, nbsp + QString("a") + nbsp, "a"},
        {"", "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld.toStdString());
        const QString record = "|x|" + f.feld + "|y|";
        EXPECT_EQ(common::FeldRoh(record, 2), f.roh);
        EXPECT_EQ(common::FeldGetrimmt(record, 2), f.getrimmt);
        EXPECT_EQ(common::FeldTrimmed(record, 2), f.trimmed);
    }
    // a missing or unclosed field reads as empty in every form
    for (const QString& record : {QString("|x|"), QString("|x|a")}) {
        EXPECT_EQ(common::FeldRoh(record, 2), QString());
        EXPECT_EQ(common::FeldGetrimmt(record, 2), QString());
        EXPECT_EQ(common::FeldTrimmed(record, 2), QString());
    }
}

}  // namespace
