#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/dateifehler.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/kleiner_datentraeger.h"

using namespace vcl;

namespace {
using tk::test::DateiBytes;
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
    EXPECT_EQ(DateiBytes(path), QByteArray("Gr\xFC\xDF" "e \x8F\x90 \xA6\xB0\xD7 \x80"));
    QString back;
    ASSERT_TRUE(ReadTextFile(path, back, &error));
    EXPECT_EQ(back, text);

    ASSERT_TRUE(WriteLinesAtomic(path, {"eins", "zwei"}, &error));
    EXPECT_EQ(DateiBytes(path), QByteArray("eins\r\nzwei\r\n"));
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
    EXPECT_EQ(DateiBytes(path), QByteArray("alt"));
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

// A file marked as holding secrets is private after any writer's first write and after
// any writer's rewrite of a copy that others could read.
TEST(TextFile, MarkedFilesArePrivateWhoeverWritesThem) {
    QTemporaryDir dir;
    const auto privat = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const std::function<bool(const QString&)> schreiber[] = {
        [](const QString& p) { return WriteLinesAtomic(p, {"[S]", "K=v"}); },
        [](const QString& p) {
            TIniFile ini(p);
            ini.WriteString("S", "K", "w");
            return ini.UpdateFile();
        },
    };
    int n = 0;
    for (const auto& schreiben : schreiber) {
        for (const bool vorhanden : {false, true}) {
            SCOPED_TRACE(n);
            const QString name = QStringLiteral("geheim%1.ini").arg(++n);
            if (vorhanden) {
                ASSERT_TRUE(WriteTextFileAtomic(dir.filePath(name), "[S]\r\n"));
                ASSERT_TRUE(QFile::setPermissions(dir.filePath(name), privat | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            }
            MarkOwnerOnly(dir.path() + "/./" + name);  // the same file, spelt otherwise
            ASSERT_TRUE(schreiben(dir.filePath(name)));
            EXPECT_EQ(QFile::permissions(dir.filePath(name)) & 0x7077, privat);
        }
    }
}

TEST(TextFile, AppendLineCreatesAndAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log/bericht.txt");
    ASSERT_TRUE(AppendLine(path, QString::fromUtf8("Zeile ä")));
    ASSERT_TRUE(AppendLine(path, "zwei"));
    EXPECT_EQ(DateiBytes(path), QByteArray("Zeile \xE4\r\nzwei\r\n"));
}

// A file whose last line lost its line break (saved by a text editor, cut short by a
// full disk): the appended line, or the appended bytes asked to, start on a line of their own.
TEST(TextFile, AppendsStartOnALineOfTheirOwn) {
    QTemporaryDir dir;
    const struct {
        QByteArray vorher, nachher;
    } faelle[] = {
        {"", "neu\r\n"},
        {"alt\r\n", "alt\r\nneu\r\n"},
        {"alt", "alt\r\nneu\r\n"},
        {"alt\r\nUser: Anna", "alt\r\nUser: Anna\r\nneu\r\n"},
        {"alt\n", "alt\nneu\r\n"},
        // only a file of nothing but a byte-order mark holds no line; one that ends in
        // those bytes after text (or in a U+FEFF in UTF-8) ends in an open line
        {"\xEF\xBB\xBF", "\xEF\xBB\xBFneu\r\n"},
        {"abc\xEF\xBB\xBF", "abc\xEF\xBB\xBF\r\nneu\r\n"},
        {"\xEF\xBB\xBF" "abc\xEF\xBB\xBF", "\xEF\xBB\xBF" "abc\xEF\xBB\xBF\r\nneu\r\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF\r\nneu\r\n"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        const QString zeile = dir.filePath(QString::number(++i) + "z.txt"), bytes = dir.filePath(QString::number(i) + "b.txt");
        for (const QString& p : {zeile, bytes}) {
            QFile d(p);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.vorher);
        }
        ASSERT_TRUE(AppendLine(zeile, "neu"));
        EXPECT_EQ(DateiBytes(zeile), f.nachher) << f.vorher.toHex().constData();
        ASSERT_TRUE(AppendTextAtomic(bytes, "neu\r\n", nullptr, true));
        EXPECT_EQ(DateiBytes(bytes), f.nachher) << f.vorher.toHex().constData();
        QStringList zeilen;
        ASSERT_TRUE(ReadLines(zeile, zeilen));
        EXPECT_EQ(zeilen.last(), "neu") << f.vorher.toHex().constData();
    }
    // without asking, appended text goes on where the file ends
    const QString weiter = dir.filePath("weiter.txt");
    ASSERT_TRUE(AppendTextAtomic(weiter, "a"));
    ASSERT_TRUE(AppendTextAtomic(weiter, "b"));
    EXPECT_EQ(DateiBytes(weiter), QByteArray("ab"));
}

// A file a text editor saved as UTF-8 with a byte-order mark takes its additions in
// UTF-8, the stored line-break bytes 143/144 included; every other file, also one whose
// bytes happen to form UTF-8, takes Windows-1252.
TEST(TextFile, AppendsTakeTheFilesOwnEncoding) {
    QTemporaryDir dir;
    const QString zeile = QString::fromUtf8("über") + QChar(0x8F) + QChar(0x90) + "Ende";
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        QByteArray vorher, neu;
    } faelle[] = {
        {bom + "Gr\xC3\xBC\xC3\x9F" "e\r\n", "\xC3\xBC" "ber\xC2\x8F\xC2\x90" "Ende\r\n"},
        {bom, "\xC3\xBC" "ber\xC2\x8F\xC2\x90" "Ende\r\n"},
        {"Caf\xC3\xA9\r\n", "\xFC" "ber\x8F\x90" "Ende\r\n"},
        {"K\xF6ln\r\n", "\xFC" "ber\x8F\x90" "Ende\r\n"},
        {"", "\xFC" "ber\x8F\x90" "Ende\r\n"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher.toHex().toStdString());
        const QString a = dir.filePath(QString::number(++i) + "a.txt"), b = dir.filePath(QString::number(i) + "b.txt");
        for (const QString& p : {a, b}) {
            QFile d(p);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.vorher);
        }
        ASSERT_TRUE(AppendLine(a, zeile));
        EXPECT_EQ(DateiBytes(a), f.vorher + f.neu);
        ASSERT_TRUE(AppendTextAtomic(b, zeile + "\r\n", nullptr, true));
        EXPECT_EQ(DateiBytes(b), f.vorher + f.neu);
        // read back as the program reads its text files: every character as written
        QString text;
        ASSERT_TRUE(ReadTextFile(a, text));
        EXPECT_TRUE(text.endsWith(zeile + "\r\n")) << text.toStdString();
    }
}

// An addition in Windows-1252 names what it wrote as '?' (one per character); one in
// UTF-8 writes it; a new file asked to be UTF-8 starts with its byte-order mark.
TEST(TextFile, AppendsNameWhatWindows1252Lacks) {
    QTemporaryDir dir;
    const QString zeile = QString::fromUtf8("Łódź 🙂 αβγ");
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        QByteArray vorher;
        bool utf8Neu;
        QByteArray neu;
        QString fremd;
    } faelle[] = {
        {"alt\r\n", false, "?\xF3" "d? ? ???\r\n", QString::fromUtf8("Łź🙂αβγ")},
        {bom + "alt\r\n", false, zeile.toUtf8() + "\r\n", ""},
        {"", true, bom + zeile.toUtf8() + "\r\n", ""},
        {"alt\r\n", true, "?\xF3" "d? ? ???\r\n", QString::fromUtf8("Łź🙂αβγ")},
    };
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher.toHex().toStdString());
        const QString a = dir.filePath(QString::number(++i) + "a.txt"), b = dir.filePath(QString::number(i) + "b.txt");
        for (const QString& p : {a, b}) {
            QFile d(p);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.vorher);
        }
        QString fremd;
        ASSERT_TRUE(AppendTextAtomic(b, zeile + "\r\n", nullptr, true, &fremd, f.utf8Neu));
        EXPECT_EQ(DateiBytes(b), f.vorher + f.neu);
        EXPECT_EQ(fremd, f.fremd);
        if (f.utf8Neu) continue;
        fremd.clear();
        ASSERT_TRUE(AppendLine(a, zeile, nullptr, &fremd));
        EXPECT_EQ(DateiBytes(a), f.vorher + f.neu);
        EXPECT_EQ(fremd, f.fremd);
    }
}

// Workstations change one shared option file at the same moment, each through
// its own handle: every change survives and the file stays whole.
TEST(SharedFile, ConcurrentChangesAreNeitherLostNorMixed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("geteilt.ini");
    constexpr int kThreads = 6, kWrites = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                TIniFile ini(path);
                ini.WriteString("Liste", QStringLiteral("T%1_%2").arg(t).arg(i), QString(200, QChar(u'a' + t)));
                if (!ini.UpdateFile()) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadSection("Liste").size(), kThreads * kWrites);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(ini.ReadString("Liste", QStringLiteral("T%1_%2").arg(t).arg(kWrites - 1), ""),
                  QString(200, QChar(u'a' + t)));
    // neither a temporary file nor a lock file is left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"geteilt.ini"}));
}

TEST(SharedFile, LockWaitsForOtherWriterAndNestsInOneThread) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pool.ini");
    {
        SharedFileLock outer(path);
        ASSERT_TRUE(outer.held()) << outer.error().toStdString();
        // the holder may write under its own lock
        EXPECT_TRUE(WriteTextFileAtomic(path, "eins"));
        // another writer (its own handle, as another program has) waits and gives up
        QString error;
        bool held = true, busy = false;
        std::thread([&] {
            SharedFileLock other(path, 100);
            held = other.held();
            busy = other.busy();
            error = other.error();
        }).join();
        EXPECT_FALSE(held);
        EXPECT_TRUE(busy);
        EXPECT_TRUE(error.contains(path));
    }
    // released: nothing but the file stays, and the next writer gets the lock at once
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"pool.ini"}));
    SharedFileLock next(path, 0);
    EXPECT_TRUE(next.held());
    EXPECT_EQ(DateiBytes(path), QByteArray("eins"));
}

// A lock file a crashed writer left behind is taken over and goes with the next write.
TEST(SharedFile, LeftLockFileIsTakenOverAndRemoved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kunde.ini");
    QFile alt(dir.filePath(".kunde.ini.lock"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();
    EXPECT_TRUE(WriteTextFileAtomic(path, "neu"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kunde.ini"}));
}

TEST(SharedFile, ModeOfExistingFileIsKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("gruppe.ini");
    ASSERT_TRUE(WriteTextFileAtomic(path, "a"));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    TIniFile ini(path);
    ini.WriteString("S", "K", "v");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(QFile::permissions(path) & 0x7077, mode);
    // a read-only option file is reported, not made writable
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    ini.WriteString("S", "K", "w");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.LastError().contains("schreibgeschützt"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, readOnly);
    EXPECT_EQ(TIniFile(path).ReadString("S", "K", ""), "v");
}

// A file in the program's scratch folder is replaced as one elsewhere is: a new file
// renamed into place, so another program reading it (or a kill while it is written)
// never meets half a file. A failed fill keeps the old file and leaves nothing beside it.
TEST(TextFile, ScratchFilesAreReplacedAsOthersAre) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Temp") && QDir(dir.path()).mkpath("Kunde"));
    MarkScratchFolder(dir.filePath("Temp/"));
    for (const char* datei : {"Temp/Export.txt", "Kunde/Liste.txt"}) {
        const QString pfad = dir.filePath(datei);
        auto schreiben = [&](const QByteArray& b) {
            return ReplaceFileAtomic(pfad, [&](QIODevice& f) { return f.write(b) == b.size(); });
        };
        ASSERT_TRUE(schreiben("alt und lang"));
        const auto knoten = [](const QString& p) {
            struct stat st {};
            return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        // a reader that holds the old file keeps reading it whole
        QFile leser(pfad);
        ASSERT_TRUE(leser.open(QIODevice::ReadOnly));
        const ino_t alt = knoten(pfad);
        ASSERT_TRUE(schreiben("neu"));
        EXPECT_EQ(DateiBytes(pfad), QByteArray("neu")) << datei;
        EXPECT_NE(knoten(pfad), alt) << datei;
        EXPECT_EQ(leser.readAll(), QByteArray("alt und lang")) << datei;
        QString fehler;
        const auto halb = [](QIODevice& f) {
            f.write("halb");
            return false;
        };
        EXPECT_FALSE(ReplaceFileAtomic(pfad, halb, &fehler)) << datei;
        EXPECT_FALSE(fehler.isEmpty()) << datei;
        EXPECT_FALSE(fehler.contains("Unbekannter Fehler")) << datei;
        EXPECT_EQ(DateiBytes(pfad), QByteArray("neu")) << datei;
        EXPECT_EQ(QFileInfo(pfad).dir().entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(pfad).fileName()})
            << datei;
    }
}

// A disk that runs full while a file is replaced (an export, the scratch folder's
// files too) keeps the last whole file and nothing beside it, and the error says that
// the disk is full; a read-only disk is told as such. A line appended to a report on a
// full disk goes in whole or not at all: what the disk took of it is cut off again.
TEST(TextFile, AFullOrReadOnlyDiskIsNamedAndLeavesWholeFiles) {
    tk::test::KleinerDatentraeger platte(64 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    MarkScratchFolder(platte.pfad() + "Temp/");
    const QByteArray alt = "|1|vorher|\r\n";
    const QByteArray gross(256 * 1024, 'x');
    for (const char* datei : {"Temp/Export.txt", "Kunde/Liste.txt"}) {
        const QString pfad = platte.pfad() + datei;
        ASSERT_TRUE(WriteBytesAtomic(pfad, alt));
        QString fehler;
        // written in pieces, as an export is
        EXPECT_FALSE(ReplaceFileAtomic(
            pfad,
            [&](QIODevice& f) {
                for (qsizetype ab = 0; ab < gross.size(); ab += 4096)
                    if (f.write(gross.mid(ab, 4096)) != 4096) return false;
                return true;
            },
            &fehler));
        EXPECT_TRUE(fehler.endsWith("kann nicht geschrieben werden: Der Datenträger ist voll.")) << fehler.toStdString();
        EXPECT_EQ(DateiBytes(pfad), alt) << datei;
        EXPECT_EQ(QFileInfo(pfad).dir().entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(pfad).fileName()})
            << datei;
    }

    // a report of nearly one page whose next line crosses into a page the full disk lacks
    const QString bericht = platte.pfad() + "Bericht.txt";
    const QByteArray zeilen = QByteArray(4096 - 50 - 2, 'a') + "\r\n";
    ASSERT_TRUE(WriteBytesAtomic(bericht, zeilen));
    ASSERT_TRUE(platte.fuellen());
    QString fehler;
    EXPECT_FALSE(AppendLine(bericht, QString(169, u'b'), &fehler));
    EXPECT_TRUE(fehler.endsWith("kann nicht geschrieben werden: Der Datenträger ist voll.")) << fehler.toStdString();
    EXPECT_EQ(DateiBytes(bericht), zeilen);
    ASSERT_TRUE(QFile::remove(platte.pfad() + "Fueller"));
    ASSERT_TRUE(AppendLine(bericht, "c"));
    EXPECT_EQ(DateiBytes(bericht), zeilen + "c\r\n");

    ASSERT_TRUE(platte.nurLesen());
    for (const char* datei : {"Temp/Export.txt", "Kunde/Liste.txt", "Bericht.txt"}) {
        const QString pfad = platte.pfad() + datei;
        const QByteArray vorher = DateiBytes(pfad);
        EXPECT_FALSE(WriteBytesAtomic(pfad, "neu", &fehler)) << datei;
        EXPECT_TRUE(fehler.endsWith("Keine Schreibberechtigung: der Datenträger ist schreibgeschützt.") ||
                    fehler.endsWith("ist schreibgeschützt."))
            << fehler.toStdString();
        EXPECT_FALSE(AppendLine(pfad, "neu", &fehler)) << datei;
        EXPECT_TRUE(fehler.contains("schreibgeschützt")) << fehler.toStdString();
        EXPECT_EQ(DateiBytes(pfad), vorher) << datei;
    }
}

// Every error number a writer meets is told in words, never as an unknown error.
TEST(TextFile, ErrorNumbersAreToldInGerman) {
    const struct {
        int nummer;
        const char* grund;
    } faelle[] = {{ENOSPC, "Der Datenträger ist voll."},
                  {EACCES, "Keine Schreibberechtigung für diesen Ordner oder diese Datei."},
                  {EPERM, "Keine Schreibberechtigung für diesen Ordner oder diese Datei."},
                  {EROFS, "Keine Schreibberechtigung: der Datenträger ist schreibgeschützt."},
                  {ENOENT, "Der Ordner ist nicht vorhanden."},
                  {0, "Schreibfehler, das System nennt keinen Grund."}};
    for (const auto& f : faelle) EXPECT_EQ(DateiFehlerGrund(f.nummer), QString::fromUtf8(f.grund)) << f.nummer;
    EXPECT_TRUE(DateiFehlerGrund(EXDEV).startsWith("Systemfehler 18 (")) << DateiFehlerGrund(EXDEV).toStdString();

    // a folder that cannot be made names why
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTextFileAtomic(dir.filePath("block"), "x"));
    QString fehler;
    EXPECT_FALSE(WriteTextFileAtomic(dir.filePath("block/unter/datei.txt"), "x", &fehler));
    EXPECT_TRUE(fehler.endsWith("kann nicht angelegt werden. Ein Teil des Pfades ist eine Datei, kein Ordner."))
        << fehler.toStdString();
}
