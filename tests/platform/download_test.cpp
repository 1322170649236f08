/*
 * Checks which URLs may be fetched and how a fetched file reaches its target. The first test only
 * puts URLs to the rule; the fixture's tests download from an HTTP server on this machine, out of
 * one temporary folder into another. Failure cases put an old file at the target first, then
 * compare its content and the folder listing, so both a damaged target and a leftover temporary
 * file show up.
 */
#include "platform/download.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/lokaler_http_server.h"
#include "tests/support/test_fixture.h"

namespace {

TEST(DownloadErlaubt, HttpsEverywherePlainHttpOnlyToLoopback) {
    // The whole 127 block is loopback, not just its first address, while a private network address
    // counts as foreign. Loopback does not excuse another scheme: ftp to it is refused.
    const struct {
        const char* url;
        bool erlaubt;
    } faelle[] = {
        {"https://update.example.org/tk4/datei.txt", true},
        {"http://127.0.0.1:8080/datei.txt", true},
        {"http://127.1.2.3/datei.txt", true},
        {"http://localhost/datei.txt", true},
        {"http://[::1]:81/datei.txt", true},
        {"http://update.example.org/datei.txt", false},
        {"http://10.0.0.5/datei.txt", false},
        {"ftp://127.0.0.1/datei.txt", false},
        {"file:///etc/passwd", false},
        {"kein url", false},
    };
    for (const auto& f : faelle) {
        QString grund;
        EXPECT_EQ(vcl::DownloadErlaubt(QString::fromLatin1(f.url), &grund), f.erlaubt) << f.url;
        // A refusal must give a reason, and a permitted URL must leave it empty.
        EXPECT_EQ(grund.isEmpty(), f.erlaubt) << f.url;
    }
}

class DownloadTest : public ::testing::Test {
protected:
    // The server is declared after the folders and so destroyed before the one it serves.
    tk::test::TempFolder quelle, ziel;
    std::unique_ptr<tk::test::LokalerHttpServer> server;
    QByteArray inhalt;

    void SetUp() override {
        // 5004 bytes, more than the 4096 limit used below; the distinct ending makes a cut-off
        // tail visible.
        inhalt = QByteArray(5000, 'x') + "Ende";
        quelle.write("paket.bin", inhalt);
        server = std::make_unique<tk::test::LokalerHttpServer>(quelle.path());
        ASSERT_TRUE(server->laeuft());
    }
};

TEST_F(DownloadTest, GoodFileArrivesWithMatchingChecksum) {
    const QString summe = vcl::DateiPruefsumme(quelle.path() + "paket.bin");
    // Stops here on an empty checksum, since the download would then succeed without comparing
    // anything.
    ASSERT_EQ(summe.size(), 64);
    QString fehler;
    // The upper-case checksum must match too, and the folder "neu" does not exist until the
    // download creates it.
    ASSERT_TRUE(vcl::DateiHerunterladen(server->basis() + "paket.bin", ziel.path() + "neu/paket.bin", &fehler,
                                        summe.toUpper()))
        << fehler.toStdString();
    EXPECT_EQ(ziel.read("neu/paket.bin"), inhalt);
    // nothing temporary is left beside it
    EXPECT_EQ(QDir(ziel.path() + "neu").entryList(QDir::Files), QStringList{"paket.bin"});
}

TEST_F(DownloadTest, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    const struct {
        const char* pfad;
        const char* summe;
        const char* grund;
    } faelle[] = {
        {"paket.bin", "00", "Prüfsumme"},
        {"fehlt.bin", "", "404"},
        {"fehler500", "", "500"},
        {"kurz/paket.bin", "", ""},
    };
    for (const auto& f : faelle) {
        // Written anew for each row, so one row's damage cannot affect the next.
        ziel.write("paket.bin", "alt");
        QString fehler;
        EXPECT_FALSE(vcl::DateiHerunterladen(server->basis() + f.pfad, ziel.path() + "paket.bin", &fehler,
                                             QString::fromLatin1(f.summe)))
            << f.pfad;
        EXPECT_FALSE(fehler.isEmpty()) << f.pfad;
        // An empty grund matches any text, so the last row relies on the isEmpty check above.
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
        EXPECT_EQ(ziel.read("paket.bin"), QByteArray("alt")) << f.pfad;
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{"paket.bin"}) << f.pfad;
    }
}

// A body over the limit is broken off, announced or not, and leaves nothing behind.
TEST_F(DownloadTest, OversizeBodyIsRefusedAndLeavesNoPartialFile) {
    for (const char* pfad : {"paket.bin", "ohnelaenge/paket.bin"}) {
        ziel.write("paket.bin", "alt");
        QString fehler;
        EXPECT_FALSE(vcl::DateiHerunterladen(server->basis() + pfad, ziel.path() + "paket.bin", &fehler, QString(),
                                             120, 4096))
            << pfad;
        EXPECT_TRUE(fehler.contains("größer als 4096 Bytes")) << fehler.toStdString();
        EXPECT_EQ(ziel.read("paket.bin"), QByteArray("alt")) << pfad;
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{"paket.bin"}) << pfad;
    }
    // exactly at the limit is fine, also without an announced length
    QString fehler;
    // The limit is inclusive: 5004 bytes pass a limit of 5004 and replace the "alt" left by the
    // loop.
    EXPECT_TRUE(vcl::DateiHerunterladen(server->basis() + "ohnelaenge/paket.bin", ziel.path() + "paket.bin", &fehler,
                                        QString(), 120, inhalt.size()))
        << fehler.toStdString();
    EXPECT_EQ(ziel.read("paket.bin"), inhalt);
}

TEST_F(DownloadTest, PlainHttpToAnotherHostIsRefusedBeforeAnyTraffic) {
    QString fehler;
    EXPECT_FALSE(vcl::DateiHerunterladen("http://192.0.2.1/paket.bin", ziel.path() + "paket.bin", &fehler));
    // A failed connection would return false as well; the mention of https shows that the rule
    // refused it.
    EXPECT_TRUE(fehler.contains("https"));
    EXPECT_FALSE(QFile::exists(ziel.path() + "paket.bin"));
}

}  // namespace
