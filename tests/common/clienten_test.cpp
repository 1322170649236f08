// Client presence files of both programs: exact content, listing, counting and deletion,
// and every running copy of one computer counted.
#include "common/clienten.h"

#include "common/maincontext.h"
#include "common/zeitstempel.h"
#include "platform/components.h"
#include "platform/prozess.h"
#include "platform/textfile.h"
#include "tests/support/test_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using common::Clienten;
using common::ClientenEditor;

// Runs the event loop until `bedingung` holds; false after half a minute without it.
bool Abwarten(const std::function<bool()>& bedingung) {
    const QDeadlineTimer grenze(30000);
    while (!bedingung()) {
        if (grenze.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The line after a copy's block that names its process.
QByteArray ProzessZeile(const QString& tag) { return "|Prozess         |" + tag.toLatin1() + "|\r\n"; }

class ClientenTest : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(ordner.ok());
        svc.computerName = "WS-Empfang";
        haupt.zKonfigPfad = ordner.path() + "Konfig/";
        haupt.zBenutzerAktuell = "| anna |pw|0100|";
        haupt.zVersion = "4.2.1";
        haupt.zProgrammPfad = "/opt/kortavel/";
        common::setMain(&haupt);
    }
    void TearDown() override {
        common::setMain(nullptr);
        common::setClientWerte(nullptr);
        ServicesFixture::TearDown();
    }
    QByteArray Datei(const QString& name) const { return ordner.read("Konfig/" + name); }

    tk::test::TempFolder ordner;
    common::MainContext haupt{7};
};

TEST_F(ClientenTest, NameIsLowerCaseAndShownByTheOrderProgram) {
    EXPECT_EQ(Clienten(0), "ws-empfang");
    EXPECT_EQ(haupt.frm1_lblPCName->Caption(), "ws-empfang");
    EXPECT_EQ(Clienten(7), "");
    EXPECT_EQ(common::ClientDateiName("PC-07"), "Client_pc-07.dat");
    haupt.frm1_lblPCName->setCaption("");
    EXPECT_EQ(ClientenEditor(0), "ws-empfang");
    EXPECT_EQ(haupt.frm1_lblPCName->Caption(), "");
}

TEST_F(ClientenTest, OrderProgramWritesItsTenLinesAndItsProcess) {
    common::setClientWerte([] { return common::ClientWerte{"Berta", "17", "/srv/update/", {}}; });
    haupt.frm1_lblOnline->setHint(common::ZeitStempel(12));
    EXPECT_EQ(Clienten(1), "");
    EXPECT_EQ(Datei("Client_ws-empfang.dat"),
              QByteArray("|ws-empfang|anna|Berta|17|07.03.2009, 14:05:09  (Sa)  |4.2.1|/opt/kortavel/|/srv/update/||||\r\n"
                         "|Client          |ws-empfang|\r\n"
                         "|Aktiver User    |anna|\r\n"
                         "|Akt. Mitarbeiter|Berta|\r\n"
                         "|Anzahl Auftr\xe4ge |17|\r\n"
                         "|Online seit     |07.03.2009, 14:05:09  (Sa)|\r\n"
                         "|Programm Ver.   |4.2.1|\r\n"
                         "|Clientpfad      |/opt/kortavel/|\r\n"
                         "|Update-Pfad     |/srv/update/|\r\n"
                         "|||\r\n") +
                  ProzessZeile(vcl::ProcessTag()) + "|Sperren         ||\r\n");
    // before the start-up sets the time the field stays empty
    haupt.frm1_lblOnline->setHint("");
    common::setClientWerte(nullptr);
    EXPECT_EQ(Clienten(1), "");
    const QList<QByteArray> zeilen = Datei("Client_ws-empfang.dat").split('\n');
    EXPECT_EQ(zeilen.value(0), "|ws-empfang|anna||||4.2.1|/opt/kortavel/|||||\r");
    EXPECT_EQ(zeilen.value(5), "|Online seit     ||\r");
    EXPECT_TRUE(svc.messages().isEmpty());
}

// Each list load writes the file again: unchanged lines are not replaced (no synced
// rewrite on every load), but the file still gets the time of the write.
TEST_F(ClientenTest, TheSameLinesAgainOnlyDateTheFile) {
    common::setClientWerte([] { return common::ClientWerte{"Berta", "17", "/srv/update/", {}}; });
    ASSERT_EQ(Clienten(1), "");
    const QString datei = haupt.zKonfigPfad + "Client_ws-empfang.dat";
    const QByteArray inhalt = Datei("Client_ws-empfang.dat");
    auto knoten = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(datei).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    auto aufGestern = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    };
    const ino_t vorher = knoten();
    aufGestern();
    EXPECT_EQ(Clienten(1), "");
    EXPECT_EQ(Datei("Client_ws-empfang.dat"), inhalt);
    EXPECT_EQ(knoten(), vorher);
    EXPECT_GT(QFileInfo(datei).lastModified(), QDateTime::currentDateTime().addSecs(-60));

    common::setClientWerte([] { return common::ClientWerte{"Berta", "18", "/srv/update/", {}}; });
    EXPECT_EQ(Clienten(1), "");
    EXPECT_TRUE(Datei("Client_ws-empfang.dat").contains("|Anzahl Auftr\xe4ge |18|"));
    EXPECT_TRUE(svc.messages().isEmpty());
}

TEST_F(ClientenTest, EditorWritesItsSevenLinesAndReturnsThePath) {
    EXPECT_EQ(ClientenEditor(1, "/anderswo/"), haupt.zKonfigPfad + "Client_ws-empfang.dat");
    EXPECT_EQ(Datei("Client_ws-empfang.dat"),
              QByteArray("|ws-empfang|anna||4.2.1|0|/opt/kortavel/||||\r\n"
                         "|Client       |ws-empfang|\r\n"
                         "|Aktiver User |anna|\r\n"
                         "|Online seit  ||\r\n"
                         "|Programm Ver.|4.2.1|\r\n"
                         "|Beobachter?  |0|\r\n"
                         "|Clientpfad   |/opt/kortavel/|\r\n"));
}

// The order program and the editor on one computer share its file: each rewrites only
// its own entries, and each reader gets a record in its own program's columns.
TEST_F(ClientenTest, BothProgramsKeepTheirOwnEntriesInTheSharedFile) {
    common::setClientWerte([] { return common::ClientWerte{"Berta", "17", "/srv/update/", {}}; });
    haupt.frm1_lblOnline->setHint("07.03.2009, 14:05:09  (Sa)  ");
    const QString datei = "Client_ws-empfang.dat";
    ASSERT_EQ(Clienten(1), "");
    const QByteArray auftraege = Datei(datei);
    const QString satzAuftraege = QString::fromLatin1(auftraege.left(auftraege.indexOf('\r')));
    ASSERT_FALSE(ClientenEditor(1).isEmpty());
    const QByteArray beide = Datei(datei);
    EXPECT_TRUE(beide.startsWith(auftraege)) << beide.toStdString();
    const QByteArray editor = beide.mid(auftraege.size());
    EXPECT_TRUE(editor.startsWith("|ws-empfang|anna||4.2.1|0|/opt/kortavel/||||\r\n|Client       |ws-empfang|\r\n"))
        << editor.toStdString();
    // the order program writing again keeps the editor's entries, and the other way round
    haupt.zVersion = "4.3";
    ASSERT_EQ(Clienten(1), "");
    EXPECT_TRUE(Datei(datei).endsWith(editor));
    ASSERT_FALSE(ClientenEditor(1).isEmpty());
    EXPECT_TRUE(Datei(datei).contains("|Update-Pfad     |/srv/update/|\r\n|||\r\n" + ProzessZeile(vcl::ProcessTag()) +
                                      "|Sperren         ||\r\n|ws-empfang|anna||4.3|0|"));

    QStringList ziel;
    ASSERT_EQ(Clienten(3, &ziel), "1");
    EXPECT_EQ(ziel, QStringList{QString(satzAuftraege).replace("4.2.1", "4.3")});
    ziel.clear();
    ASSERT_EQ(ClientenEditor(3, QString(), &ziel), "1");
    EXPECT_EQ(ziel, QStringList{"|ws-empfang|anna||4.3|0|/opt/kortavel/||||"});

    // the order program closes: the editor's entries stay, read in the order program's
    // columns with nothing under the order count or the online time
    EXPECT_TRUE(common::ClientDateiLoeschen());
    EXPECT_TRUE(Datei(datei).startsWith("|ws-empfang|anna||4.3|0|"));
    ziel.clear();
    ASSERT_EQ(Clienten(3, &ziel), "1");
    EXPECT_EQ(ziel, QStringList{"|ws-empfang|anna||||4.3|/opt/kortavel/|||||"});
    // the order program's refresh puts its entries back in front
    EXPECT_TRUE(common::ClientDateiAuffrischen());
    ziel.clear();
    ASSERT_EQ(Clienten(3, &ziel), "1");
    EXPECT_EQ(ziel.value(0).section('|', 4, 5), "17|07.03.2009, 14:05:09  (Sa)  ");
    ziel.clear();
    ASSERT_EQ(ClientenEditor(3, QString(), &ziel), "1");
    EXPECT_EQ(ziel, QStringList{"|ws-empfang|anna||4.3|0|/opt/kortavel/||||"});
    EXPECT_TRUE(svc.messages().isEmpty());
}

// Two copies on one computer (a second start, a terminal server) each keep a block in its
// file and both count; a copy that ended without removing its block counts no more, also
// when a later process took its number. Another computer's file counts as it says.
TEST_F(ClientenTest, EveryRunningCopyOfThisComputerCounts) {
    QProcess zweite;  // stands for a second copy on this computer
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QString zweiteTag = vcl::ProcessTag(zweite.processId());
    ASSERT_FALSE(zweiteTag.isEmpty());
    auto block = [](const QString& pc, const QString& user, const QString& tag) {
        return ("|" + pc + "|" + user + "|||||||||||\r\n|Client          |" + pc + "|\r\n|||\r\n").toLatin1() +
               ProzessZeile(tag);
    };
    const QString eigeneNummer = QString::number(QCoreApplication::applicationPid());
    ordner.write("Konfig/Client_ws-empfang.dat", block("ws-empfang", "zweite", zweiteTag) +
                                                     block("ws-empfang", "beendet", "999999999-1") +
                                                     block("ws-empfang", "frueher", eigeneNummer + "-1"));
    ordner.write("Konfig/Client_pc-07.dat", block("pc-07", "a", "999999999-1") + block("pc-07", "b", "999999998-1"));

    EXPECT_EQ(Clienten(2), "3");
    ASSERT_EQ(Clienten(1), "");
    EXPECT_EQ(Clienten(2), "4");
    QStringList ziel;
    ASSERT_EQ(Clienten(3, &ziel), "4");
    QStringList benutzer;
    for (const QString& z : ziel) benutzer << z.section('|', 1, 2);
    EXPECT_EQ(benutzer, QStringList({"pc-07|a", "pc-07|b", "ws-empfang|zweite", "ws-empfang|anna"}));
    // the ended copies' blocks are gone; the copy that wrote first keeps line 1
    const QByteArray datei = Datei("Client_ws-empfang.dat");
    EXPECT_TRUE(datei.startsWith(block("ws-empfang", "zweite", zweiteTag))) << datei.toStdString();
    EXPECT_FALSE(datei.contains("beendet") || datei.contains("frueher")) << datei.toStdString();

    // this copy closes, the second stays; then the second ends without a word
    EXPECT_TRUE(common::ClientDateiLoeschen());
    EXPECT_EQ(Datei("Client_ws-empfang.dat"), block("ws-empfang", "zweite", zweiteTag));
    EXPECT_EQ(Clienten(2), "3");
    zweite.kill();
    ASSERT_TRUE(zweite.waitForFinished());
    EXPECT_EQ(Clienten(2), "2");
    EXPECT_TRUE(svc.messages().isEmpty());
}

// Each copy names in its block the orders whose edit lock it holds; a copy's
// rewrite keeps the others' lines, and the copies of one workstation (one user on
// this computer) are read by what they name; a block that names nothing (an older
// copy) leaves them unknown.
TEST_F(ClientenTest, EachCopyNamesTheOrdersWhoseLockItHolds) {
    QProcess zweite;
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QString tag = vcl::ProcessTag(zweite.processId());
    auto block = [&](const QString& user, const QByteArray& sperren) {
        return ("|ws-empfang|" + user + "|||||||||||\r\n|Client          |ws-empfang|\r\n|||\r\n").toLatin1() +
               ProzessZeile(tag) + sperren;
    };
    const struct {
        const char* fall;
        QByteArray andere;
        std::optional<QStringList> anna;
    } faelle[] = {
        {"holds two", block("anna", "|Sperren         |4713|4714|\r\n"), QStringList{"4713", "4714"}},
        {"holds none", block("anna", "|Sperren         ||\r\n"), QStringList{}},
        {"another user", block("bernd", "|Sperren         |4713|\r\n"), QStringList{}},
        {"an older copy", block("anna", ""), std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        ordner.write("Konfig/Client_ws-empfang.dat", f.andere);
        common::setClientWerte([] {
            common::ClientWerte w;
            w.sperren = {"4711", "4712"};
            return w;
        });
        ASSERT_TRUE(common::ClientSperrenSchreiben());
        const QByteArray datei = Datei("Client_ws-empfang.dat");
        EXPECT_TRUE(datei.startsWith(f.andere)) << datei.toStdString();
        EXPECT_TRUE(datei.endsWith(ProzessZeile(vcl::ProcessTag()) + "|Sperren         |4711|4712|\r\n"))
            << datei.toStdString();
        EXPECT_EQ(common::SperrenAndererKopien("anna"), f.anna);
        // older readers still find both copies' records
        QStringList ziel;
        EXPECT_EQ(Clienten(3, &ziel), "2");
        // this copy ends, so the next case's file is no loss of its block
        EXPECT_TRUE(common::ClientDateiLoeschen());
    }
    zweite.kill();
    zweite.waitForFinished();
    // a copy that ended holds nothing
    EXPECT_EQ(common::SperrenAndererKopien("anna"), QStringList{});
    EXPECT_TRUE(svc.messages().isEmpty());
}

// Names beyond Windows-1252 (a user "Łukasz", a computer "bürö-ł😀") come back from
// the file as written, so another copy of the same user is recognised as such and
// its orders are not taken; the file is then UTF-8 after a byte-order mark.
TEST_F(ClientenTest, NamesBeyondTheCodePageComeBackWhole) {
    QProcess zweite;  // stands for the other copy of the workstation
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QString zweiteTag = vcl::ProcessTag(zweite.processId());
    const struct {
        const char* benutzer;
        const char* computer;
        bool utf8;
    } faelle[] = {
        {"Łukasz", "ws-empfang", true},
        {"Zoë😀", "ws-empfang", true},
        {"Jürgen", "bürö-ł😀", true},
        {"Jürgen", "büro", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.benutzer + std::string(" / ") + f.computer);
        const QString benutzer = QString::fromUtf8(f.benutzer);
        const QString computer = QString::fromUtf8(f.computer);
        svc.computerName = computer;
        haupt.zBenutzerAktuell = "|" + benutzer + "|pw|0100|";
        common::setClientWerte([] {
            common::ClientWerte w;
            w.sperren = {"4711"};
            return w;
        });
        ASSERT_EQ(Clienten(1), "");
        const QString name = "Client_" + computer + ".dat";
        const QByteArray geschrieben = Datei(name);
        EXPECT_EQ(geschrieben.startsWith("\xEF\xBB\xBF"), f.utf8);
        EXPECT_FALSE(geschrieben.contains('?')) << geschrieben.toStdString();
        QStringList ziel;
        ASSERT_EQ(Clienten(3, &ziel), "1");
        EXPECT_EQ(ziel.value(0).section('|', 1, 2), computer + "|" + benutzer);
        // the same block again for the other copy, holding 4711: this copy leaves that order alone
        QByteArray andere = f.utf8 ? geschrieben.mid(3) : geschrieben;
        andere.replace(vcl::ProcessTag().toLatin1(), zweiteTag.toLatin1());
        ordner.write("Konfig/" + name, geschrieben + andere);
        EXPECT_EQ(common::SperrenAndererKopien(benutzer), QStringList{"4711"});
        EXPECT_TRUE(common::ClientDateiLoeschen());
        ASSERT_TRUE(QFile::remove(haupt.zKonfigPfad + name));
    }
    EXPECT_TRUE(svc.messages().isEmpty());
}

// The presence file's lock: a copy's write, however long a busy machine makes it, is
// waited for, and so is another program's lock held for a moment; a lock another
// program keeps is told as such.
TEST_F(ClientenTest, ACopysWriteIsWaitedForAndALockAnotherProgramKeepsIsTold) {
    ASSERT_EQ(Clienten(1), "");
    const QString datei = haupt.zKonfigPfad + "Client_ws-empfang.dat";
    const QString sperrDatei = haupt.zKonfigPfad + ".Client_ws-empfang.dat.lock";
    bool lief = false;
    common::ClientDateiSchritt schritt = common::ClientDateiSchritt::Lesen;

    // another copy (here another thread of this process) writes for three seconds
    std::promise<void> gesperrt, freigeben;
    std::thread kopie([&] {
        vcl::SharedFileLock sperre(datei, 0);
        gesperrt.set_value();
        freigeben.get_future().wait_for(std::chrono::seconds(3));
    });
    gesperrt.get_future().wait();
    EXPECT_TRUE(common::MitClientDateiGesperrt([&] { lief = true; }, &schritt));
    EXPECT_TRUE(lief);
    freigeben.set_value();
    kopie.join();

    // `flock` holds the lock file: until it is seen holding, then for the hold
    auto halten = [&](QProcess& p, const QStringList& befehl) {
        p.start(QStringLiteral("flock"), QStringList{"-o", sperrDatei} + befehl);
        ASSERT_TRUE(p.waitForStarted());
        for (;;) {
            const int fd = ::open(QFile::encodeName(sperrDatei).constData(), O_RDONLY | O_CLOEXEC);
            const bool frei = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (fd >= 0) ::close(fd);
            if (fd >= 0 && !frei) return;
            ASSERT_EQ(p.state(), QProcess::Running);
            QThread::msleep(5);
        }
    };
    QProcess kurz;
    halten(kurz, {"sleep", "0.6"});
    lief = false;
    EXPECT_TRUE(common::MitClientDateiGesperrt([&] { lief = true; }, &schritt));
    EXPECT_TRUE(lief);
    kurz.waitForFinished();

    QProcess lange;
    halten(lange, {"cat"});
    lief = false;
    EXPECT_FALSE(common::MitClientDateiGesperrt([&] { lief = true; }, &schritt));
    EXPECT_FALSE(lief);
    EXPECT_EQ(schritt, common::ClientDateiSchritt::Belegt);
    EXPECT_FALSE(common::ClientSperrenSchreiben());
    lange.closeWriteChannel();
    ASSERT_TRUE(lange.waitForFinished());
    EXPECT_TRUE(common::ClientSperrenSchreiben());
    EXPECT_TRUE(svc.messages().isEmpty());
}

// Another copy of the workstation whose block went from the file (removed by hand, or lost
// with the file while the copy was stopped) holds orders nobody can tell for as long as its
// process runs; this copy's own block removed is written back at once, by itself.
TEST_F(ClientenTest, ARunningCopyWithoutItsBlockAndThisCopysBlockGone) {
    QProcess zweite;  // the other copy; a stopped one runs as far as this is concerned
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QByteArray andere = "|ws-empfang|anna|||||||||||\r\n|Client          |ws-empfang|\r\n|||\r\n" +
                              ProzessZeile(vcl::ProcessTag(zweite.processId())) + "|Sperren         |4713|\r\n";
    ordner.write("Konfig/Client_ws-empfang.dat", andere);
    ASSERT_TRUE(common::ClientSperrenSchreiben());
    EXPECT_EQ(common::SperrenAndererKopien("anna"), QStringList{"4713"});
    const QByteArray eigener = Datei("Client_ws-empfang.dat").mid(andere.size());
    ASSERT_TRUE(eigener.startsWith("|ws-empfang|anna|")) << eigener.toStdString();

    // its block removed, this copy's kept
    ordner.write("Konfig/Client_ws-empfang.dat", eigener);
    bool verloren = false;
    EXPECT_EQ(common::SperrenAndererKopien("anna", nullptr, &verloren), std::nullopt);
    EXPECT_TRUE(verloren);
    // another user's copies are not this workstation's
    EXPECT_EQ(common::SperrenAndererKopien("bernd"), QStringList{});

    // the other copy ended: a lock of its is left over
    zweite.kill();
    ASSERT_TRUE(zweite.waitForFinished());
    EXPECT_EQ(common::SperrenAndererKopien("anna"), QStringList{});

    // this copy's block removed: it is back without any call, and so after the file was deleted
    ordner.write("Konfig/Client_ws-empfang.dat", andere);
    EXPECT_TRUE(Abwarten([&] { return Datei("Client_ws-empfang.dat").contains(ProzessZeile(vcl::ProcessTag())); }));
    ASSERT_TRUE(QFile::remove(haupt.zKonfigPfad + "Client_ws-empfang.dat"));
    EXPECT_TRUE(Abwarten([&] { return Datei("Client_ws-empfang.dat").contains(ProzessZeile(vcl::ProcessTag())); }));
    EXPECT_TRUE(svc.messages().isEmpty());
    EXPECT_TRUE(common::ClientDateiLoeschen());
}

// A presence file that is there but cannot be read (a folder stands in its place)
// names nothing known: which orders other copies hold is unknown, not "none", and
// nothing is written over it; gone altogether, nobody else holds any.
TEST_F(ClientenTest, AnUnreadablePresenceFileLeavesTheOtherCopiesLocksUnknown) {
    const QString datei = haupt.zKonfigPfad + "Client_ws-empfang.dat";
    ASSERT_TRUE(QDir().mkpath(datei));
    bool unlesbar = false;
    EXPECT_EQ(common::SperrenAndererKopien("anna", &unlesbar), std::nullopt);
    EXPECT_TRUE(unlesbar);
    EXPECT_FALSE(common::ClientSperrenSchreiben());
    EXPECT_TRUE(QFileInfo(datei).isDir());
    EXPECT_EQ(common::ClientDateiFehlerText(common::ClientDateiSchritt::Lesen),
              "Die Datei der laufenden Programme dieses Arbeitsplatzes kann nicht\rgelesen werden:\r\r" + datei);

    ASSERT_TRUE(QDir(datei).removeRecursively());
    EXPECT_EQ(common::SperrenAndererKopien("anna", &unlesbar), QStringList{});
    EXPECT_FALSE(unlesbar);
    EXPECT_TRUE(svc.messages().isEmpty());
}

TEST_F(ClientenTest, CountsAndListsEveryPresenceFile) {
    QStringList ziel{"schon da"};
    QString liste = "alt";
    // missing folder: nothing found
    EXPECT_EQ(Clienten(2), "0");
    EXPECT_EQ(ClientenEditor(2, QString(), nullptr, &liste), "0");
    EXPECT_EQ(liste, "|");

    ordner.write("Konfig/Client_pc-07.dat", "|pc-07|bernd|\r\n|Client|pc-07|\r\n");
    ordner.write("Konfig/Client_ws-02.dat", "|ws-02|carla|\r\n");
    ordner.write("Konfig/Anderes.dat", "|x|\r\n");
    EXPECT_EQ(Clienten(2), "2");
    EXPECT_EQ(Clienten(3, &ziel), "2");
    EXPECT_EQ(ziel, QStringList({"schon da", "|pc-07|bernd|", "|ws-02|carla|"}));

    ziel.clear();
    EXPECT_EQ(ClientenEditor(3, QString(), &ziel, &liste), "2");
    EXPECT_EQ(ziel, QStringList({"|pc-07|bernd|", "|ws-02|carla|"}));
    EXPECT_EQ(liste, "|pc-07|ws-02|");
    EXPECT_TRUE(svc.messages().isEmpty());
}

TEST_F(ClientenTest, FailuresShowTheMessageAndGiveTheEmptyResult) {
    QStringList ziel;
    ordner.write("Konfig/Client_a.dat", "|a|\r\n");
    ordner.write("Konfig/Client_b.dat", "");  // emptied by hand
    EXPECT_EQ(Clienten(3, &ziel), "");
    EXPECT_EQ(ziel, QStringList({"|a|"}));  // what was read before stays
    EXPECT_EQ(Clienten(3, nullptr), "");
    EXPECT_EQ(ClientenEditor(3, QString(), nullptr), "");

    haupt.zKonfigPfad = ordner.write("Datei", "x") + "/";  // a file where the folder should be
    EXPECT_EQ(Clienten(1), "");
    EXPECT_EQ(ClientenEditor(1), "");
    ASSERT_EQ(svc.count("MessageBox"), 4);
    // the order program tells a failure of its own file in words, as a notice (below)
    ASSERT_EQ(svc.count("Notice"), 1);
    for (const auto& r : svc.requests)
        EXPECT_EQ(r.caption, r.kind == "Notice" ? "Sicherheitshinweis" : "FunktionAllgemein: Clienten()");
}

// A write of this copy's block that failed (the file read-only) leaves the file naming
// what the copy held: it is written again at the next use of the file that succeeds.
// Type 1 tells the failure once, in German, naming the step and the file, as a notice:
// it comes amid a save or a reload, and takes no click or key from the user.
TEST_F(ClientenTest, AFailedWriteIsToldOnceAndWrittenAgainOnceTheFileServes) {
    QStringList sperren{"4711"};
    common::setClientWerte([&sperren] {
        common::ClientWerte w;
        w.sperren = sperren;
        return w;
    });
    ASSERT_EQ(Clienten(1), "");
    const QString datei = haupt.zKonfigPfad + "Client_ws-empfang.dat";
    ASSERT_TRUE(Datei("Client_ws-empfang.dat").contains("|Sperren         |4711|\r\n"));
    const QFileDevice::Permissions rechte = QFile::permissions(datei);
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner));
    sperren.clear();
    EXPECT_FALSE(common::ClientSperrenSchreiben());
    EXPECT_EQ(Clienten(1), "");
    EXPECT_EQ(Clienten(1), "");
    ASSERT_EQ(svc.count("Notice"), 1);
    EXPECT_TRUE(svc.messages().isEmpty());
    EXPECT_EQ(svc.requests.back().caption, "Sicherheitshinweis");
    EXPECT_TRUE(svc.requests.back().text.startsWith(
        "Die Datei der laufenden Programme dieses Arbeitsplatzes kann nicht\rgeschrieben werden:\r\r" + datei +
        "\r\rDas Programm trägt sich dort ein, sobald die Datei wieder geschrieben werden kann."))
        << svc.requests.back().text.toStdString();
    EXPECT_TRUE(Datei("Client_ws-empfang.dat").contains("|Sperren         |4711|\r\n"));

    ASSERT_TRUE(QFile::setPermissions(datei, rechte));
    EXPECT_EQ(common::SperrenAndererKopien("anna"), QStringList{});
    EXPECT_TRUE(Datei("Client_ws-empfang.dat").contains("|Sperren         ||\r\n"));
    EXPECT_EQ(svc.count("Notice"), 1);
}

TEST_F(ClientenTest, DeletesOnlyThisComputersFile) {
    ordner.write("Konfig/Client_pc-07.dat", "|pc-07|\r\n");
    EXPECT_EQ(Clienten(1), "");
    EXPECT_EQ(Clienten(2), "2");
    EXPECT_TRUE(common::ClientDateiLoeschen());
    EXPECT_FALSE(QFile::exists(haupt.zKonfigPfad + "Client_ws-empfang.dat"));
    EXPECT_EQ(Clienten(2), "1");
    EXPECT_TRUE(common::ClientDateiLoeschen());  // already gone
}

}  // namespace
