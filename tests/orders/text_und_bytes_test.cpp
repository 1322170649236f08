// "Łukasz 😀" through every place of the order program where its own text becomes
// bytes and back (platform/TEXT_AND_BYTES.md): the program's own files and its
// connections give back every character; files for other programs stay
// Windows-1252 and name what they lack.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "common/db_connect.h"
#include "common/namensform.h"
#include "orders/search/persoenliche_listen.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "platform/rtfwriter.h"
#include "platform/textfile.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

const QString kText = QString::fromUtf8("Łukasz 😀");

QByteArray Bytes(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TextUndBytes, OwnFilesGiveBackEveryCharacter) {
    tk::test::TempFolder ordner;
    const struct {
        const char* weg;
        std::function<QString(const QString& pfad, const QString& text)> hinUndZurueck;
    } wege[] = {
        {"users file (benutzer.ini), scrambled line",
         [](const QString& pfad, const QString& text) {
             const common::BenutzerDatei datei(pfad);
             EXPECT_TRUE(datei.Schreiben({common::BenutzerRecord(text, common::PasswortHash(text), "1", "")}));
             QStringList records;
             EXPECT_TRUE(datei.Lesen(records));
             EXPECT_TRUE(common::PasswortPasst(common::BenutzerPasswortFeld(records.value(0)), text));
             return common::BenutzerName(records.value(0));
         }},
        {"scrambled settings value (Codierer)",
         [](const QString&, const QString& text) {
             return common::Codierer(common::kEntschluesseln, common::kOffsetBenutzer,
                                     common::Codierer(common::kVerschluesseln, common::kOffsetBenutzer, text));
         }},
        {"settings file (kunde.ini: search history, current user)",
         [](const QString& pfad, const QString& text) {
             {
                 vcl::TIniFile ini(pfad);
                 ini.WriteString("Suchen6", "Filter_1", text);
                 EXPECT_TRUE(ini.UpdateFile()) << ini.LastError().toStdString();
             }
             return vcl::TIniFile(pfad).ReadString("Suchen6", "Filter_1", "");
         }},
        {"personal lists (Persönliche_Listen.txt)",
         [](const QString& pfad, const QString& text) {
             EXPECT_TRUE(kortavel::PersoenlicheListenSchreiben(pfad, {kortavel::PersoenlicheListeEintrag(text, "11")}));
             return kortavel::PersoenlicheListeTitel(kortavel::PersoenlicheListenLesen(pfad).value(0));
         }},
        {"own line files (Statistik.txt, Zuordnungen.dat, selection caches)",
         [](const QString& pfad, const QString& text) {
             EXPECT_TRUE(vcl::WriteOwnLinesAtomic(pfad, {"|" + text + "|1|100%|"}));
             QStringList zeilen;
             EXPECT_TRUE(vcl::ReadLines(pfad, zeilen));
             return zeilen.value(0).mid(1, text.size());
         }},
        {"lock owner name (one form in lock column and presence file)",
         [](const QString&, const QString& text) {
             const QString form = common::NamensForm(text);
             EXPECT_TRUE(vcl::ansiFremdeZeichen(form).isEmpty()) << "a latin1 column holds it";
             return common::NameAusForm(form);
         }},
    };
    int n = 0;
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        const QString pfad = ordner.path() + QString::number(++n) + ".txt";
        EXPECT_EQ(w.hinUndZurueck(pfad, kText), kText);
        // a file holding the text itself needs UTF-8 after a mark; a scrambled text is
        // made of characters the code page holds, so its file stays as older versions wrote it
        if (QFile::exists(pfad) && !QString::fromUtf8(w.weg).contains("scrambled")) {
            EXPECT_TRUE(Bytes(pfad).startsWith("\xEF\xBB\xBF")) << Bytes(pfad).toStdString();
        }
        QFile::remove(pfad);
        EXPECT_EQ(w.hinUndZurueck(pfad, "Jürgen"), "Jürgen");
        if (QFile::exists(pfad)) {
            EXPECT_FALSE(Bytes(pfad).startsWith("\xEF\xBB\xBF"));
        }
    }
}

// Files for other programs keep Windows-1252 and hand the characters they lack to the
// caller, who names them; RTF carries them as Unicode escapes.
TEST(TextUndBytes, FilesForOtherProgramsNameWhatTheyLack) {
    tk::test::TempFolder ordner;
    const QString pfad = ordner.path() + "Export.txt";
    QString fremd;
    ASSERT_TRUE(vcl::WriteLinesAtomic(pfad, {kText}, nullptr, false, &fremd));
    EXPECT_EQ(Bytes(pfad), "?ukasz ?\r\n");
    EXPECT_EQ(fremd, QString::fromUtf8("Ł😀"));
    fremd.clear();
    ASSERT_TRUE(vcl::AppendLine(pfad, kText, nullptr, &fremd));
    EXPECT_EQ(fremd, QString::fromUtf8("Ł😀"));
    EXPECT_EQ(vcl::RtfEscape(kText), "\\u321?ukasz \\u-10179?\\u-8704?");
}

class TextUndBytesDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new tk::test::TestDatabase(QStringLiteral("textbytes")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }
    static inline tk::test::TestDatabase* db = nullptr;
};

// Both connections of the program, opened by the one opening code (the device link's as
// the main one's), write and read every character of a utf8mb4 table; a latin1 column
// refuses what it cannot hold instead of storing '?'.
TEST_F(TextUndBytesDb, ConnectionsCarryEveryCharacter) {
    ASSERT_TRUE(db->exec("CREATE TABLE t8 (v TEXT NOT NULL) CHARACTER SET utf8mb4"));
    ASSERT_TRUE(db->exec("CREATE TABLE t1 (v TEXT NOT NULL) CHARACTER SET latin1"));
    common::DbParameter p;
    p.host = db->hostName();
    p.datenbank = db->name();
    p.benutzer = db->user();
    p.passwort = db->password();
    p.loginPrompt = false;
    // the main connection as the program makes it, and the device link after it
    vcl::TSQLConnection haupt, bank;
    haupt.Unicode = true;
    common::DbParameterSetzen(haupt, p);
    common::DbParameterSetzen(bank, p);
    common::WieHauptverbindung(haupt, bank);
    ASSERT_TRUE(bank.Open()) << bank.LastError().toStdString();
    ASSERT_TRUE(bank.Execute("INSERT INTO t8 VALUES ('" + bank.EscapeString(kText) + "')"))
        << bank.LastError().toStdString();
    vcl::TSQLQuery q(&bank);
    q.setSQL("SELECT v FROM t8");
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    EXPECT_EQ(q.Field(0), kText);
    EXPECT_FALSE(bank.Execute("INSERT INTO t1 VALUES ('" + bank.EscapeString(kText) + "')"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM t1"), "0");
}

}  // namespace
