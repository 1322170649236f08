#include "common/pipefeld.h"

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"

#include "common/getrennte_werte.h"
#include "platform/gridzelle.h"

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

// Values holding bars, the escape character, quotes and line breaks: each stays
// one field of its record, reads back whole through every reader, in the 8-bit
// and the wide compact form, and the readable form reads back as separated values.
TEST(PipeFeld, ProtectedValuesStayWhole) {
    const QChar flucht(common::kPipeFlucht);
    const QStringList werte = {"a|b", "|", "x||y", "ende|", "|anfang", QString(flucht), QString("a") + flucht + "|b",
                               QString(flucht) + flucht, "\"zitiert\" 5\" Rohr", "Zeile1\r\nZeile2", "", " Rand "};
    QString record = "|";
    for (const QString& w : werte) {
        const QString g = common::PipeWertGeschuetzt(w);
        EXPECT_FALSE(g.contains(u'|')) << w.toStdString();
        record += g + "|";
    }
    for (const QString& zusatz : {QString(), QString(QChar(0x3A9))}) {  // Ω: only the wide form holds it
        const QString rec = record + zusatz;
        const QByteArray kompakt = vcl::ZelleKompakt(rec);
        EXPECT_EQ(vcl::ZelleBreit(kompakt), !zusatz.isEmpty());
        QString puffer;
        for (int i = 0; i < werte.size(); ++i) {
            SCOPED_TRACE(werte[i].toStdString());
            EXPECT_EQ(common::PipeWert(rec, i + 1), werte[i]);
            EXPECT_EQ(common::PipeFeldLesen(kompakt, i + 1, puffer).toString(), werte[i]);
        }
    }
    QList<common::GetrennteZeile> zeilen;
    ASSERT_TRUE(common::GetrenntLesen(common::ausgabe::RecordLesbar(record, common::Werte::Geschuetzt), u"|", zeilen));
    ASSERT_EQ(zeilen.size(), 1);  // the line break inside a quoted value belongs to it
    const common::GetrennteZeile& z = zeilen[0];
    ASSERT_EQ(z.size(), werte.size() + 2);  // and the empty texts outside the outer bars
    for (int i = 0; i < werte.size(); ++i) EXPECT_EQ(z[i + 1].text, werte[i]);
    // a record without protected values stands as it is; one that is not marked protected too
    EXPECT_EQ(common::ausgabe::RecordLesbar("|a|\"b|c |", common::Werte::Geschuetzt), "|a|\"b|c |");
    EXPECT_EQ(common::ausgabe::RecordLesbar(record, common::Werte::Roh), record);
}

}  // namespace
