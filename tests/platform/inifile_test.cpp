/*
 * Checks TIniFile on real files in temporary folders, by the values it reads and by the exact
 * bytes it leaves on disk. The usual path puts known bytes in a file, changes values in one
 * object, saves them with UpdateFile or by letting the object go out of scope, and then looks at
 * the file through DateiBytes or a fresh object. The inner braces therefore matter: they make the
 * destructor's save happen before the file is compared. Text is expected in Windows-1252, or in
 * UTF-8 after a byte-order mark once a character needs it. The last test covers the file name
 * lookup that ignores case.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/codec.h"
#include "platform/inifile.h"
#include "tests/support/datei_bytes.h"

using namespace vcl;

namespace {

using tk::test::DateiBytes;

// Replaces the whole content, since WriteOnly truncates, and without the Text flag no line end is
// translated. The QFile closes when the function returns, so the bytes are on disk before a
// TIniFile opens the path. A failed ASSERT leaves only this helper; the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A hand-edited file: LF line ends, comments, blanks, a 1252 umlaut, unknown keys.
const QByteArray kSample =
    "; Einstellungen\n"
    "[Allgemein]\n"
    "ExportPrg=  C:\\Prog\\x.exe \n"
    "ExportID = 12 \n"
    "Hex=0x1F\n"
    "Leer=\n"
    "Fremd=bleibt\n"
    "\n"
    "[SQL]\n"
    "SonderAscii= \xE4\xF6\xFC*~\n"
    "[Auftr\xE4ge]\n"
    "Status=|1|0|\n"
    "Bool1=1\nBool0=0\nBool5=5\nBoolNeg=-1\nBoolWort=ja\nBoolLeer=\n";

// Gives each test its own folder with a fresh copy of kSample, so that no test sees another's
// writes; QTemporaryDir removes the folder when the fixture is destroyed.
class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        path = dir.filePath("kunde.ini");
        writeBytes(path, kSample);
    }
};

// String reads return everything after the '=', blanks included, while the key is matched without
// the blank before it: "ExportID = 12 " is found as "ExportID" and still gives the number 12.
TEST_F(IniTest, ReadsCaseInsensitiveRawValues) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("allgemein", "EXPORTPRG", "x"), "  C:\\Prog\\x.exe ");
    EXPECT_EQ(ini.ReadString("SQL", "sonderascii", "x"), QString::fromUtf8(" äöü*~"));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("AUFTRÄGE"), "status", "x"), "|1|0|");
    // A key that is there with nothing after the '=' counts as present and gives an empty string;
    // the default is for a missing key or section. ReadInteger below gives the default for the
    // same key, as there is no number in it.
    EXPECT_EQ(ini.ReadString("Allgemein", "Leer", "x"), "");
    EXPECT_EQ(ini.ReadString("Allgemein", "Fehlt", "def"), "def");
    EXPECT_EQ(ini.ReadString("Fehlt", "ExportID", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("Allgemein", "ExportID", 9), 12);
    // A 0x prefix is read as hexadecimal: 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Allgemein", "Hex", 9), 31);
    EXPECT_EQ(ini.ReadInteger("Allgemein", "ExportPrg", 9), 9);
    EXPECT_EQ(ini.ReadInteger("Allgemein", "Leer", 9), 9);
}

// A value that is no number, an empty one and a missing key give the caller's default. "BoolWort"
// and "Fehlt" stand in the table with both defaults, because one row alone could not tell the
// default from a fixed answer.
TEST_F(IniTest, ReadBoolTakesAnyNonZeroNumber) {
    TIniFile ini(path);
    const QString s = QString::fromUtf8("Aufträge");
    struct Case {
        const char* key;
        bool def, expected;
    } cases[] = {
        {"Bool1", false, true},     {"Bool0", true, false},    {"Bool5", false, true},
        {"BoolNeg", false, true},   {"BoolWort", true, true},  {"BoolWort", false, false},
        {"BoolLeer", true, true},   {"Fehlt", true, true},     {"Fehlt", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.ReadBool(s, c.key, c.def), c.expected) << c.key << c.def;
}

// The value is saved with 3000 characters and read by a second object, so the limit is checked on
// text that came from the file.
TEST_F(IniTest, ReadLimitIs2047Characters) {
    TIniFile ini(path);
    ini.WriteString("Lang", "Wert", QString(3000, u'x'));
    ASSERT_TRUE(ini.UpdateFile());
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("Lang", "Wert", "").size(), 2047);
}

// The cut falls between characters: an emoji across it goes whole, and the next
// save writes what was read, never '?' for half of one.
TEST_F(IniTest, ReadLimitNeverSplitsACharacter) {
    // One character to the reader but two UTF-16 units in a QString, so a cut by units alone could
    // leave half of it.
    const QString emoji = QString::fromUtf8("😀");
    struct Fall {
        // Both counts are in UTF-16 units. With 2045 before it the emoji ends exactly at 2047;
        // with 2046 only half would fit, so it is dropped and 2046 remain; with 2044 there is room
        // for the emoji and one "y".
        qsizetype davor;  // characters before the emoji
        qsizetype gelesen;
    } faelle[] = {{2045, 2047}, {2046, 2046}, {2047, 2047}, {2044, 2047}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.davor);
        const QString wert = QString(f.davor, u'x') + emoji + QStringLiteral("yy");
        {
            TIniFile ini(path);
            ini.WriteString("Lang", "Wert", wert);
            ASSERT_TRUE(ini.UpdateFile());
        }
        TIniFile again(path);
        const QString gelesen = again.ReadString("Lang", "Wert", "");
        EXPECT_EQ(gelesen, wert.left(f.gelesen));
        again.WriteString("Lang", "Wert", gelesen);
        ASSERT_TRUE(again.UpdateFile());
        // Neither the sample nor the value holds a '?', so one in the file could only be the
        // substitute for a character that was not encodable, such as half an emoji.
        EXPECT_FALSE(DateiBytes(path).contains('?'));
        EXPECT_EQ(TIniFile(path).ReadString("Lang", "Wert", ""), gelesen);
    }
}

TEST_F(IniTest, WriteKeepsEverythingElse) {
    {
        TIniFile ini(path);
        // The line is written anew as key, '=' and value: "ExportID = 12 " becomes "ExportID=13",
        // without the blanks around the old parts.
        ini.WriteString("ALLGEMEIN", "exportid", "13");        // in place, spelling of the file kept
        ini.WriteBool("Allgemein", "Neu", true);                // end of its section, before the blank line
        ini.WriteBool(QString::fromUtf8("Aufträge"), "Bool5", false);
        ini.WriteString("Anzeige", "KoordX", QString::fromUtf8(" ü"));  // new section at the end
        EXPECT_EQ(ini.ReadInteger("Allgemein", "ExportID", 0), 13);  // visible before writing
        EXPECT_TRUE(ini.Modified());
    }  // destructor writes
    // the file's own line ends (LF) stay, new lines take them too
    const QByteArray expected =
        "; Einstellungen\n"
        "[Allgemein]\n"
        "ExportPrg=  C:\\Prog\\x.exe \n"
        "ExportID=13\n"
        "Hex=0x1F\n"
        "Leer=\n"
        "Fremd=bleibt\n"
        "Neu=1\n"
        "\n"
        "[SQL]\n"
        "SonderAscii= \xE4\xF6\xFC*~\n"
        "[Auftr\xE4ge]\n"
        "Status=|1|0|\n"
        "Bool1=1\nBool0=0\nBool5=0\nBoolNeg=-1\nBoolWort=ja\nBoolLeer=\n"
        "\n"
        "[Anzeige]\n"
        "KoordX= \xFC\n";
    // Comparing the whole file also catches changes nobody asked for, such as a lost comment, a
    // trimmed value or a moved blank line.
    EXPECT_EQ(DateiBytes(path), expected);
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("anzeige", "koordx", ""), QString::fromUtf8(" ü"));
}

// Lookups ignore case, but the lists give names in the file's spelling and order.
// ReadSectionValues returns "key=value" lines with the blank after the '=' kept.
TEST_F(IniTest, SectionsKeysAndErasing) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), QStringList({"Allgemein", "SQL", QString::fromUtf8("Aufträge")}));
    EXPECT_EQ(ini.ReadSection("allgemein"), QStringList({"ExportPrg", "ExportID", "Hex", "Leer", "Fremd"}));
    EXPECT_EQ(ini.ReadSectionValues("sql"), QStringList({QString::fromUtf8("SonderAscii= äöü*~")}));
    EXPECT_TRUE(ini.SectionExists("SQL"));
    EXPECT_TRUE(ini.ValueExists("allgemein", "leer"));
    EXPECT_FALSE(ini.ValueExists("allgemein", "fehlt"));

    ini.EraseSection("sql");
    ini.DeleteKey("Allgemein", "Fremd");
    // The erased section is gone for readers of this object before anything is saved.
    EXPECT_FALSE(ini.SectionExists("SQL"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified());
    const QByteArray disk = DateiBytes(path);
    EXPECT_FALSE(disk.contains("SQL"));
    EXPECT_FALSE(disk.contains("Fremd"));
    // The section right after the erased one must keep its header and its first line.
    EXPECT_TRUE(disk.contains("[Auftr\xE4ge]\nStatus=|1|0|\n"));
}

// Both objects exist before either saves. If the second wrote back only what it knew at the start,
// key A would be lost; its save has to put its own change into the file as it is by then.
TEST_F(IniTest, TwoWritersKeepEachOthersKeys) {
    TIniFile first(path);
    TIniFile second(path);
    first.WriteString("Allgemein", "A", "1");
    second.WriteString("Suchen", "B", "2");
    ASSERT_TRUE(first.UpdateFile());
    ASSERT_TRUE(second.UpdateFile());
    TIniFile check(path);
    EXPECT_EQ(check.ReadString("Allgemein", "A", ""), "1");
    EXPECT_EQ(check.ReadString("Suchen", "B", ""), "2");
    EXPECT_EQ(second.ReadString("Allgemein", "A", ""), "1");  // re-read while writing
}

// Each line break becomes one blank, with CR LF counting as one: "a", "[Boese]" and "X=1" end up
// on a single line. Written raw, the value would start a new section when read again.
TEST_F(IniTest, LineBreakInValueCannotInjectKeys) {
    {
        TIniFile ini(path);
        ini.WriteString("Allgemein", "Text", "a\r\n[Boese]\nX=1");
    }
    TIniFile again(path);
    EXPECT_FALSE(again.SectionExists("Boese"));
    EXPECT_EQ(again.ReadString("Allgemein", "Text", ""), "a [Boese] X=1");
}

TEST_F(IniTest, ReadOnlyFileIsReportedAndUntouched) {
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    {
        TIniFile ini(path);
        ini.WriteString("Allgemein", "ExportID", "99");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(ini.LastError().contains(path));
        // A failed save keeps the change pending, whereas a successful one clears Modified.
        EXPECT_TRUE(ini.Modified());
    }  // destructor tries again quietly
    // Compared after the object is gone, so that the destructor's attempt is covered as well.
    EXPECT_EQ(DateiBytes(path), kSample);
    // The mask keeps the owner, group and other bits and drops 0x0700, the bits Qt reports for the
    // current user, which would otherwise upset the comparison.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, readOnly);
}

// Reading from a file that does not exist gives the default; saving creates the folder "Kunde"
// along with the file. A new file gets CR LF line ends, having none of its own to follow.
TEST(IniFile, MissingFolderIsCreatedUnwritableOneReported) {
    QTemporaryDir dir;
    {
        TIniFile ini(dir.filePath("Kunde/kunde.ini"));
        EXPECT_EQ(ini.ReadInteger("A", "B", 7), 7);
        ini.WriteInteger("A", "B", -3);
        ASSERT_TRUE(ini.UpdateFile()) << ini.LastError().toStdString();
    }
    EXPECT_EQ(DateiBytes(dir.filePath("Kunde/kunde.ini")), QByteArray("[A]\r\nB=-3\r\n"));

    // A plain file stands where the path needs a folder, so the folder cannot be created, whatever
    // rights the user running the test has.
    writeBytes(dir.filePath("datei"), "x");
    TIniFile blocked(dir.filePath("datei/kunde.ini"));
    blocked.WriteBool("A", "B", true);
    EXPECT_FALSE(blocked.UpdateFile());
    EXPECT_FALSE(blocked.LastError().isEmpty());
}

TEST(IniFile, BrokenFilesGiveWhatCanBeRead) {
    QTemporaryDir dir;
    // The first case passes its length because it holds zero bytes; taken as a C string it would
    // end at once.
    const QByteArray cases[] = {
        QByteArray("\x00\x01\xFF\xFE[\x00]=\x00\n=\n[[\n", 15) + QByteArray(300, '\x9D'),
        "no sections here\nKey=Value\n",
        "[Offen\nKey=1\n[Abgeschnitten]\nKe",
        "",
    };
    for (const QByteArray& bytes : cases) {
        const QString path = dir.filePath("broken.ini");
        writeBytes(path, bytes);
        TIniFile ini(path);
        // The result does not matter here, only that the call copes with the bytes.
        ini.ReadSections();
        // The cut-off line "Ke" has no '=', so it does not count as a key and the default comes
        // back.
        EXPECT_EQ(ini.ReadString("Abgeschnitten", "Ke", "d"), "d");
        EXPECT_EQ(ini.ReadString("", "Key", "d"), "d");
        ini.WriteString("Neu", "K", "v");
        EXPECT_TRUE(ini.UpdateFile());
        EXPECT_EQ(TIniFile(path).ReadString("neu", "k", ""), "v");
    }
    // A header without its closing bracket still opens a section, named by the rest of the line.
    writeBytes(dir.filePath("open.ini"), "[Offen\nKey=1\n");
    EXPECT_EQ(TIniFile(dir.filePath("open.ini")).ReadInteger("Offen", "Key", 0), 1);
}

TEST(IniFile, Utf8FileWithBomIsWrittenBackInUtf8AndUnwrittenKeysKeepTheirBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("utf8.ini");
    // "→" has no Windows-1252 byte; CR, LF and a missing last line end mixed
    const QByteArray bom = "\xEF\xBB\xBF";
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows.
    writeBytes(path, bom + "[Auftr\xC3\xA4ge]\r\nText=Gr\xC3\xBC\xC3\x9F" "e\nPfeil=a \xE2\x86\x92 b\r[Leer]\r\nX=1");
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString(QString::fromUtf8("aufträge"), "text", ""), QString::fromUtf8("Grüße"));
        EXPECT_EQ(ini.ReadString(QString::fromUtf8("aufträge"), "pfeil", ""), QString::fromUtf8("a → b"));
        ini.WriteString(QString::fromUtf8("Aufträge"), "Text", QString::fromUtf8("Maß → neu"));
        ini.WriteInteger("Leer", "Zahl", 1);
    }
    // The changed Text line keeps its LF and the untouched Pfeil line its CR. "X=1" had no line
    // end and gets CR LF before the new key, or the two would run together.
    EXPECT_EQ(DateiBytes(path), bom + "[Auftr\xC3\xA4ge]\r\nText=Ma\xC3\x9F \xE2\x86\x92 neu\nPfeil=a \xE2\x86\x92 b\r"
                                   "[Leer]\r\nX=1\r\nZahl=1\r\n");
    // once no line needs UTF-8 any more the file is written as older versions read it
    {
        TIniFile ini(path);
        ini.WriteString(QString::fromUtf8("Aufträge"), "Text", QString::fromUtf8("Maß"));
        ini.DeleteKey(QString::fromUtf8("Aufträge"), "Pfeil");
    }
    // The Text and Pfeil lines held the only arrows. With both gone the mark disappears and the
    // umlaut in the untouched header shrinks from two bytes to one, 0xE4.
    EXPECT_EQ(DateiBytes(path), "[Auftr\xE4ge]\r\nText=Ma\xDF\n[Leer]\r\nX=1\r\nZahl=1\r\n");
}

// Without a byte-order mark a file is Windows-1252, as the program writes it: a
// value whose bytes happen to form valid UTF-8 ("CafÃ© Ã¼ber") reads back as
// written, and a write elsewhere keeps it byte for byte.
TEST(IniFile, AnsiFileStaysAnsi) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ansi.ini");
    const QString wie = QString::fromUtf8("CafÃ© Ã¼ber");
    {
        TIniFile ini(path);
        ini.WriteString("Allgemein", "Abteilung", wie);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The characters "Ã©" are the bytes C3 A9 in Windows-1252, which as UTF-8 would be "é". A
    // reader guessing the encoding from the bytes would return "Café über".
    EXPECT_EQ(DateiBytes(path), QByteArray("[Allgemein]\r\nAbteilung=Caf\xC3\xA9 \xC3\xBC" "ber\r\n"));
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("allgemein", "abteilung", ""), wie);
        ini.WriteString("Allgemein", "Neu", QString::fromUtf8("Grüße"));
    }
    EXPECT_EQ(TIniFile(path).ReadString("allgemein", "abteilung", ""), wie);
    EXPECT_EQ(TIniFile(path).ReadString("allgemein", "neu", ""), QString::fromUtf8("Grüße"));
    // Windows-1252 bytes that are no valid UTF-8, and a pure ASCII file: a value Windows-1252
    // holds keeps the file as it is; one holding a character it lacks turns the whole file into
    // UTF-8 after a mark, every line read keeping its characters
    for (const QByteArray& vorher : {QByteArray("[Stra\xDF" "e]\r\nOrt=K\xF6ln\r\n"), QByteArray("[A]\r\nB=1\r\n"),
                                     QByteArray("[A]\r\nB=Caf\xC3\xA9\r\n")}) {
        writeBytes(path, vorher);
        {
            TIniFile ini(path);
            ini.WriteString("Neu", QString::fromUtf8("Schlüssel"), QString::fromUtf8("Grüße"));
        }
        EXPECT_EQ(DateiBytes(path), vorher + "\r\n[Neu]\r\nSchl\xFCssel=Gr\xFC\xDF" "e\r\n");
        // Back to the starting bytes, so that the second write meets the same file as the first.
        writeBytes(path, vorher);
        const QString erster = TIniFile(path).ReadSections().first();
        const QStringList alt = TIniFile(path).ReadSectionValues(erster);
        {
            TIniFile ini(path);
            ini.WriteString("Neu", QString::fromUtf8("Schlüssel"), QString::fromUtf8("Grüße → ok"));
        }
        // The old bytes are expected to be decoded as Windows-1252 and then encoded anew: in the
        // third case C3 A9 is two characters and becomes the four bytes C3 83 C2 A9.
        EXPECT_EQ(DateiBytes(path), "\xEF\xBB\xBF" + (vcl::fromAnsi(vorher) + QString::fromUtf8("\r\n[Neu]\r\nSchlüssel=Grüße → ok\r\n")).toUtf8());
        const TIniFile wieder(path);
        EXPECT_EQ(wieder.ReadString("neu", QString::fromUtf8("schlüssel"), ""), QString::fromUtf8("Grüße → ok"));
        EXPECT_EQ(wieder.ReadSectionValues(erster), alt);
    }
}

// The file starts out readable by everyone, so the first save has to take rights away. The second
// object never calls SetOwnerOnly, and its save must not bring them back.
TEST(IniFile, OwnerOnlyFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("geheim.ini");
    writeBytes(path, "[A]\r\nB=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    const auto nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    {
        TIniFile ini(path);
        ini.SetOwnerOnly(true);
        ini.WriteString("A", "B", "2");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(QFile::permissions(path) & 0x7077, nurBesitzer);
    {
        TIniFile ini(path);  // another writer keeps the file private
        ini.WriteString("A", "C", "3");
    }
    EXPECT_EQ(QFile::permissions(path) & 0x7077, nurBesitzer);
    EXPECT_EQ(DateiBytes(path), QByteArray("[A]\r\nB=2\r\nC=3\r\n"));
}

TEST(IniFile, FindFileCaseInsensitive) {
    QTemporaryDir dir;
    // With no match in the folder the requested spelling comes back, giving the caller a path for
    // a new file. This has to run before the file is created.
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "Kunde.ini"), dir.filePath("Kunde.ini"));
    writeBytes(dir.filePath("kunde.ini"), "");
    // A slash at the end of the folder must not be doubled in the result.
    EXPECT_EQ(findFileCaseInsensitive(dir.path() + "/", "Kunde.ini"), dir.filePath("kunde.ini"));
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "KUNDE.INI"), dir.filePath("kunde.ini"));
}

}  // namespace
