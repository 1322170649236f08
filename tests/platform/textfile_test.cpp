#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/textfile.h"

using namespace vcl;

namespace {
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(TextFile, SplitLines) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), QStringList());
}

TEST(TextFile, WriteCreatesFolderAndRoundTripsAnsi) {
    QTemporaryDir dir;
    const QString path = dir.filePath("neu/unter/datei.txt");
    const QString text = QString::fromUtf16(u"Grüße \u008F\u0090 \u00A6\u00B0\u00D7 \u20AC");
    QString error;
    ASSERT_TRUE(WriteTextFileAtomic(path, text, &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("Gr\xFC\xDF" "e \x8F\x90 \xA6\xB0\xD7 \x80"));
    QString back;
    ASSERT_TRUE(ReadTextFile(path, back, &error));
    EXPECT_EQ(back, text);

    ASSERT_TRUE(WriteLinesAtomic(path, {"eins", "zwei"}, &error));
    EXPECT_EQ(bytesOf(path), QByteArray("eins\r\nzwei\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadLines(path, lines, &error));
    EXPECT_EQ(lines, QStringList({"eins", "zwei"}));
    EXPECT_EQ(QDir(dir.filePath("neu/unter")).entryList(QDir::Files), QStringList({"datei.txt"}));  // no temp left
}

TEST(TextFile, ReadOnlyTargetIsReportedAndUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fest.txt");
    ASSERT_TRUE(WriteTextFileAtomic(path, "alt"));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    QString error;
    EXPECT_FALSE(WriteTextFileAtomic(path, "neu", &error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_FALSE(AppendLine(path, "neu", &error));
    EXPECT_EQ(bytesOf(path), QByteArray("alt"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, readOnly);
}

TEST(TextFile, UnwritableFolderIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTextFileAtomic(dir.filePath("block"), "x"));
    QString error;
    EXPECT_FALSE(WriteTextFileAtomic(dir.filePath("block/datei.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    QString text;
    EXPECT_FALSE(ReadTextFile(dir.filePath("fehlt.txt"), text, &error));
}

TEST(TextFile, PrivateModeAndExistingPermissions) {
    QTemporaryDir dir;
    const QString secret = dir.filePath("geheim.ini");
    ASSERT_TRUE(WriteTextFileAtomic(secret, "a", nullptr, true));
    EXPECT_EQ(QFile::permissions(secret) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Rewriting keeps the mode of the existing file.
    ASSERT_TRUE(WriteTextFileAtomic(secret, "b"));
    EXPECT_EQ(QFile::permissions(secret) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(TextFile, AppendLineCreatesAndAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log/bericht.txt");
    ASSERT_TRUE(AppendLine(path, QString::fromUtf8("Zeile ä")));
    ASSERT_TRUE(AppendLine(path, "zwei"));
    EXPECT_EQ(bytesOf(path), QByteArray("Zeile \xE4\r\nzwei\r\n"));
}
