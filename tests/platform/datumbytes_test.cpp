#include "platform/datumbytes.h"
#include "platform/db.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

// The byte form a list load writes must read exactly as the field text the
// programs read one value at a time.
TEST(DatumBytes, WritesWhatTheFieldTextReads) {
    struct Fall {
        vcl::TFieldType art;
        const char* roh;
        const char* erwartet;  // nullptr: not a date of the server's form
    };
    const Fall faelle[] = {
        {vcl::TFieldType::Date, "2026-12-14", "14.12.2026"},
        {vcl::TFieldType::Date, "0000-00-00", ""},
        {vcl::TFieldType::DateTime, "2026-01-02 03:04:05", "02.01.2026 03:04:05"},
        {vcl::TFieldType::TimeStamp, "2026-01-02", "02.01.2026"},
        {vcl::TFieldType::Date, "2026-01-02 03:04:05", "02.01.2026"},
        {vcl::TFieldType::Date, "14.12.2026", nullptr},
        {vcl::TFieldType::Date, "2026-1-2", nullptr},
    };
    for (const Fall& f : faelle) {
        const QByteArray roh(f.roh);
        QByteArray ziel(roh.size(), '#');
        const qsizetype n = vcl::DatumUmschreiben(roh, f.art != vcl::TFieldType::Date, ziel.data());
        const QString text = vcl::TSQLQuery::FieldText(f.art, roh);
        if (!f.erwartet) {
            EXPECT_EQ(n, -1) << f.roh;
            EXPECT_EQ(text, QString::fromLatin1(roh)) << f.roh;
            continue;
        }
        EXPECT_EQ(QByteArray(ziel.constData(), n), QByteArray(f.erwartet)) << f.roh;
        EXPECT_EQ(text, QString::fromLatin1(f.erwartet)) << f.roh;
    }
}

}  // namespace
