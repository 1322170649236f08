// Connection profiles: the ten lines, a short or hostile profile refused as a
// whole, the round trip through the connection page, and a start with
// " -profile=" that connects with the profile's access data.

#include "editor/app/profil.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "common/codierer.h"
#include "platform/db.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

// Ten lines made by ProfilZeilen itself, the base that the tests damage or vary. By index: 0
// datenbank, 1 host, 2 database, 3 to 6 the flags login, compress, start and encrypted, 7
// benutzer, 8 the scrambled password, 9 hochkomma.
QStringList Gueltig() {
    Profil p;
    p.datenbank = "MySQL";
    p.host = "server1";
    p.database = "tavrin";
    p.login = true;
    p.compress = false;
    p.start = false;
    p.encrypted = true;
    p.benutzer = "kunde";
    p.passwort = "Geh31m-x";
    p.hochkomma = "`";
    return ProfilZeilen(p);
}

TEST(EditorProfil, LinesRoundTripWithTheScrambledPassword) {
    const QStringList z = Gueltig();
    ASSERT_EQ(z.size(), 10);
    // True is written as -1 and false as 0: login and encrypted are set in Gueltig(), compress and
    // start are not, hence -1, 0, 0, -1.
    EXPECT_EQ(z.mid(3, 4), QStringList({"-1", "0", "0", "-1"}));
    EXPECT_NE(z[8], "Geh31m-x");
    Profil p;
    QString fehler;
    ASSERT_TRUE(ProfilLesen(z, p, &fehler)) << fehler.toStdString();
    EXPECT_EQ(p.host, "server1");
    EXPECT_TRUE(p.login && !p.compress && !p.start && p.encrypted);
    EXPECT_EQ(p.passwort, "Geh31m-x");
    // an empty password stays empty
    Profil leer;
    // p still holds Geh31m-x from the read above, so the empty result proves that reading
    // overwrites the old password.
    leer.passwort = "";
    ASSERT_TRUE(ProfilLesen(ProfilZeilen(leer), p, &fehler));
    EXPECT_EQ(p.passwort, "");
    // "True"/"False" and any whole number read as flags
    QStringList t = Gueltig();
    t[3] = "False";
    t[4] = "True";
    t[5] = "7";
    ASSERT_TRUE(ProfilLesen(t, p, &fehler));
    EXPECT_TRUE(!p.login && p.compress && p.start);
}

// The password line as older versions scrambled it (Windows-1252 bytes, no mark) still
// reads and is written the same; a password beyond Windows-1252 comes back whole.
TEST(EditorProfil, PasswordsOfOlderProfilesReadAndEveryCharacterKept) {
    QStringList alt = Gueltig();
    // The literal is split before the 8 because a hex escape takes in as many hex digits as
    // follow; joined, \x86 and 8 would form one escape too large for a char.
    alt[8] = vcl::fromAnsi("Nz\x02\xE6m\x86" "8");  // "Grüße€1"
    Profil p;
    QString fehler;
    ASSERT_TRUE(ProfilLesen(alt, p, &fehler)) << fehler.toStdString();
    EXPECT_EQ(p.passwort, QStringLiteral("Grüße€1"));
    EXPECT_EQ(ProfilZeilen(p), alt);
    p.passwort = QStringLiteral("Łódź€1");
    Profil wieder;
    ASSERT_TRUE(ProfilLesen(ProfilZeilen(p), wieder, &fehler)) << fehler.toStdString();
    EXPECT_EQ(wieder.passwort, QStringLiteral("Łódź€1"));
}

TEST(EditorProfil, ShortOrHostileProfilesAreRefusedWhole) {
    struct Fall {
        const char* was;
        std::function<void(QStringList&)> aendern;
    } faelle[] = {
        {"nine lines", [](QStringList& z) { z.removeLast(); }},
        {"empty", [](QStringList& z) { z.clear(); }},
        {"flag no flag", [](QStringList& z) { z[5] = "ja"; }},
        {"control character", [](QStringList& z) { z[1] = QString("server") + QChar(27) + "[2J"; }},
        {"overlong", [](QStringList& z) { z[2] = QString(300, 'x'); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QStringList z = Gueltig();
        f.aendern(z);
        Profil p;
        p.host = "unberuehrt";
        QString fehler;
        EXPECT_FALSE(ProfilLesen(z, p, &fehler));
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(p.host, "unberuehrt");
    }
    // lines after the tenth, empty or not, are ignored: the profile loads with its own ten
    QStringList z = Gueltig();
    // The last two hold what the cases above are refused for, 300 characters and control character
    // 27; here they show that the check ends with line ten.
    z << "" << "  " << "Kommentar: Büro-Server" << QString(300, 'x') << QString("x") + QChar(27);
    Profil p;
    QString fehler;
    EXPECT_TRUE(ProfilLesen(z, p, &fehler)) << fehler.toStdString();
    Profil erwartet;
    ASSERT_TRUE(ProfilLesen(Gueltig(), erwartet, nullptr));
    EXPECT_EQ(p.host, erwartet.host);
    EXPECT_EQ(p.hochkomma, erwartet.hochkomma);
    EXPECT_EQ(p.passwort, erwartet.passwort);
}

TEST(EditorProfil, CommandLineNameKeepsTheFileNameOnly) {
    EXPECT_EQ(ProfilDateiName("buero.txt"), "buero.txt");
    EXPECT_EQ(ProfilDateiName(" \"mein profil.txt\" "), "mein profil.txt");
    EXPECT_EQ(ProfilDateiName("../../etc/x.txt"), "x.txt");
    EXPECT_EQ(ProfilDateiName("/tmp/x.txt"), "x.txt");
    // A backslash counts as a folder separator just like a slash, so ..\x.txt loses its folder
    // part too.
    EXPECT_EQ(ProfilDateiName("..\\x.txt"), "x.txt");
    EXPECT_EQ(ProfilDateiName(""), "");
}

// Starts the editor with the connect timer off, so that no connection attempt interferes with the
// page under test. svc records message boxes and dialogs and hands out the paths queued in
// fileAnswers; clearing it last drops what the start itself reported.
class EditorProfilSeite : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten().frm1_tmrConnect->setEnabled(false);
        svc.clear();
    }
};

// Saved in UTF-8 after a byte-order mark: a name with characters Windows-1252 lacks loads back whole.
TEST_F(EditorProfilSeite, SavedProfileLoadsBackIntoThePageAndIsPrivate) {
    auto& f = *form;
    // ä and € exist in Windows-1252, the emoji does not; that one character is what makes the file
    // UTF-8 with a mark.
    const QString bank = QString::fromUtf8("lager_ä€😀");
    f.frm1_ed2_Hostname->setText("server7");
    f.frm1_cb2_Database->setText(bank);
    f.frm1_chk2_Login->setChecked(false);
    f.frm1_chk2_Compress->setChecked(true);
    f.frm1_chk2_Start->setChecked(false);
    f.frm1_chk2_Encrypted->setChecked(true);
    f.frm1_ed2_Benutzer->setText(" hans ");
    f.frm1_ed2_Passwort1->setText("Geh31m-x");
    const QString datei = f.zProfilPfad + "buero.txt";
    svc.fileAnswers.push_back(datei);
    f.frm1_img2_ProfilSichernClick(nullptr);
    ASSERT_EQ(svc.lastMessage(), "Aktuelle Konfiguration in Profil gesichert.\r\r=> " + datei);
    // The file holds access data, so group and others may neither read nor write it.
    EXPECT_FALSE(QFile::permissions(datei) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    const QByteArray roh = folder.read(QDir(folder.path()).relativeFilePath(datei));
    EXPECT_FALSE(roh.contains("Geh31m-x"));
    EXPECT_TRUE(roh.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(roh.endsWith("\r\n"));

    // a different page, then the profile from the command line (Tag 1)
    f.frm1_ed2_Hostname->setText("anders");
    // Host, compress and both password fields are made to differ from the file, so their checks
    // after loading cannot pass on values left over from saving.
    f.frm1_chk2_Compress->setChecked(false);
    f.frm1_ed2_Passwort1->setText("");
    f.frm1_ed2_Passwort2->setText("");
    // With Tag 1 the click takes the name from lzStart instead of asking in a dialog. The quotes
    // and ../ are dropped by the name rule tested above, leaving buero.txt in the profile folder;
    // the Tag goes back to 0, so a later click asks again.
    f.lzStart.profilName = "\"../buero.txt\"";
    f.frm1_img2_ProfilLaden->Tag = 1;
    svc.clear();
    f.frm1_img2_ProfilLadenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(f.frm1_img2_ProfilLaden->Tag, 0);
    EXPECT_EQ(f.frm1_ed2_Hostname->Text(), "server7");
    EXPECT_TRUE(f.frm1_chk2_Compress->Checked());
    EXPECT_FALSE(f.frm1_chk2_Login->Checked());
    EXPECT_FALSE(f.frm1_chk2_Start->Checked());
    EXPECT_TRUE(f.frm1_chk2_Encrypted->Checked());
    EXPECT_EQ(f.frm1_ed2_Passwort2->Text(), "Geh31m-x");
    // taken over as the page's own button does
    EXPECT_EQ(f.zDatabase, "server7");
    // zDatabase, despite its name, receives the host; the name of the database goes to zBankname.
    EXPECT_EQ(f.zBankname, bank);
    EXPECT_EQ(f.zBenutzer, "hans");
    EXPECT_TRUE(f.frm1_rtf1_Status->Text().contains("\tProfil geladen => " + datei));
}

// A profile whose text Windows-1252 holds is written as older versions wrote it, byte for
// byte (a plain first line "MySQL", which they read); one holding a character the code page
// lacks is UTF-8 after a mark, and a password beyond Windows-1252 needs no mark at all.
TEST_F(EditorProfilSeite, ProfilesAsOlderVersionsWroteThemAndEveryCharacterBack) {
    auto& f = *form;
    const QString datei = f.zProfilPfad + "buero.txt";
    // An empty bytes entry means no comparison byte by byte; the test then looks for the mark and
    // the first line. The first two cases differ in their password alone, the third has the bank
    // name that needs UTF-8.
    const struct {
        QString bank, passwort;
        QByteArray bytes;
    } faelle[] = {
        {"tavrin", QStringLiteral("Grüße€1"),
         "MySQL\r\nserver7\r\ntavrin\r\n0\r\n-1\r\n0\r\n-1\r\nhans\r\nNz\x02\xE6m\x86" "8\r\n`\r\n"},
        {"tavrin", QStringLiteral("Łódź€1"),
         "MySQL\r\nserver7\r\ntavrin\r\n0\r\n-1\r\n0\r\n-1\r\nhans\r\n&\xCD\x87\xCA\xBBj\xCC\xC2\xE8\x89\xB4" "7\r\n`\r\n"},
        {QStringLiteral("Łódź 😀"), "Geh31m-x", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bank.toStdString() + " " + fall.passwort.toStdString());
        f.frm1_cb2_Datenbank->setItemIndex(f.frm1_cb2_Datenbank->IndexOf("MySQL"));
        f.frm1_ed2_Hostname->setText("server7");
        f.frm1_cb2_Database->setText(fall.bank);
        f.frm1_chk2_Login->setChecked(false);
        f.frm1_chk2_Compress->setChecked(true);
        f.frm1_chk2_Start->setChecked(false);
        f.frm1_chk2_Encrypted->setChecked(true);
        f.frm1_ed2_Benutzer->setText("hans");
        f.frm1_ed2_Passwort1->setText(fall.passwort);
        svc.clear();
        svc.fileAnswers.push_back(datei);
        f.frm1_img2_ProfilSichernClick(nullptr);
        ASSERT_EQ(svc.lastMessage(), "Aktuelle Konfiguration in Profil gesichert.\r\r=> " + datei);
        const QByteArray roh = folder.read(QDir(folder.path()).relativeFilePath(datei));
        if (!fall.bytes.isEmpty()) {
            EXPECT_EQ(roh, fall.bytes) << roh.toHex(' ').toStdString();
        } else {
            EXPECT_TRUE(roh.startsWith("\xEF\xBB\xBFMySQL\r\n"));
        }
        f.frm1_cb2_Database->setText("anders");
        f.frm1_ed2_Passwort1->setText("");
        f.frm1_ed2_Passwort2->setText("");
        svc.clear();
        svc.fileAnswers.push_back(datei);
        f.frm1_img2_ProfilLadenClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(f.frm1_cb2_Database->Text(), fall.bank);
        EXPECT_EQ(f.frm1_ed2_Passwort2->Text(), fall.passwort);
        EXPECT_EQ(f.zPasswort, fall.passwort);
    }
}

// A profile marked as UTF-8 that holds bytes which are none is named and changes nothing:
// neither the page nor the settings file.
TEST_F(EditorProfilSeite, ADamagedUtf8ProfileIsNamedAndChangesNothing) {
    auto& f = *form;
    // Two bytes break UTF-8 here: E4 opens a three-byte character but a line end follows, and 80
    // in the password line is a continuation byte with nothing before it to continue. One message
    // is expected, about the first of them.
    const QByteArray bytes = "\xEF\xBB\xBFMySQL\r\nserver7\r\nbomdb\xE4\r\n0\r\n-1\r\n0\r\n-1\r\nhans\r\nNmn:9s4\x80\r\n`\r\n";
    const QString datei = folder.write("Kunde/Profile/bom.txt", bytes);
    ASSERT_EQ(datei, f.zProfilPfad + "bom.txt");
    f.frm1_cb2_Database->setText("bleibt");
    const QByteArray iniVorher = folder.read("Kunde/kunde_pelsamo.ini");
    svc.fileAnswers.push_back(datei);
    f.frm1_img2_ProfilLadenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().contains("Zeile 3, Zeichen 6 (Byte 25 der Datei): E4")) << svc.lastMessage().toStdString();
    EXPECT_EQ(f.frm1_cb2_Database->Text(), "bleibt");
    EXPECT_NE(f.zBankname, QStringLiteral("bomdb\uFFFD"));
    EXPECT_EQ(folder.read("Kunde/kunde_pelsamo.ini"), iniVorher);
}

// A file dialog given a missing folder opens in the last folder it showed, so
// the profile folder must exist before either dialog opens.
TEST_F(EditorProfilSeite, DialogsOpenInTheProfileFolderEvenBeforeItExists) {
    auto& f = *form;
    ASSERT_TRUE(f.zProfilPfad.endsWith("Profile/"));
    for (const char* knopf : {"sichern", "laden"}) {
        SCOPED_TRACE(knopf);
        // Removed in each round, so that the loading click cannot rely on a folder the saving
        // click has made.
        QDir(f.zProfilPfad).removeRecursively();
        svc.clear();
        if (QByteArray(knopf) == "sichern") f.frm1_img2_ProfilSichernClick(nullptr);
        else f.frm1_img2_ProfilLadenClick(nullptr);
        // No answer is queued, so the dialog counts as cancelled and the test looks just at the
        // path it was opened with.
        const auto* dialog = svc.last(QByteArray(knopf) == "sichern" ? "SaveFileName" : "OpenFileName");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->text.startsWith(f.zProfilPfad)) << dialog->text.toStdString();
        EXPECT_TRUE(QDir(f.zProfilPfad).exists());
    }
}

TEST_F(EditorProfilSeite, BrokenOrForeignFilesChangeNothing) {
    auto& f = *form;
    QStringList kurz = Gueltig().mid(0, 9);
    ASSERT_TRUE(vcl::WriteLinesAtomic(f.zProfilPfad + "kurz.txt", kurz));
    // Ten good lines under another extension: the refusal can come from the file type alone.
    ASSERT_TRUE(vcl::WriteLinesAtomic(f.zProfilPfad + "profil.dat", Gueltig()));
    f.frm1_ed2_Hostname->setText("bleibt");
    for (const QString& name : {QString("kurz.txt"), QString("profil.dat"), QString("fehlt.txt")}) {
        SCOPED_TRACE(name.toStdString());
        svc.clear();
        svc.fileAnswers.push_back(f.zProfilPfad + name);
        f.frm1_img2_ProfilLadenClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith("Profildatei nicht gefunden/nicht zulässig (Typ .txt)!?\r\r=> "))
            << svc.lastMessage().toStdString();
        EXPECT_EQ(f.frm1_ed2_Hostname->Text(), "bleibt");
    }
    // a cancelled dialog says nothing
    svc.clear();
    f.frm1_img2_ProfilLadenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// Runs against a real MySQL server with one database and one login for the whole suite, made
// before the first test and removed after the last.
class EditorProfilStart : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase("edprofil");
        if (!db->ready()) return;
        // The process id in the name keeps test runs going on at the same time from sharing or
        // dropping the same login.
        nutzer = QStringLiteral("tk_pr_%1").arg(QCoreApplication::applicationPid());
        // MySQL identifies an account by user and host together. With localhost and % both
        // present, the login fits whether the server sees the client as local or remote;
        // TearDownTestSuite drops the same pair.
        for (const char* host : {"localhost", "%"}) {
            const QString n = QStringLiteral("'%1'@'%2'").arg(nutzer, host);
            db->exec("CREATE USER IF NOT EXISTS " + n + " IDENTIFIED BY 'Geh31m-x'");
            db->exec("GRANT ALL ON `" + db->name() + "`.* TO " + n);
        }
        db->exec("CREATE TABLE standorte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY)");
    }
    static void TearDownTestSuite() {
        if (db && db->ready() && !nutzer.isEmpty())
            for (const char* host : {"localhost", "%"})
                db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(nutzer, host));
        delete db;
        db = nullptr;
    }
    static inline TestDatabase* db = nullptr;
    static inline QString nutzer;
};

TEST_F(EditorProfilStart, StartWithProfileConnectsWithItsAccessData) {
    TK_REQUIRE_TEST_DB(db);
    {
        vcl::TIniFile ini(this->ini());
        ini.WriteBool("Sicherheit", "Passwort", false);
        // The settings name a host under the reserved domain .invalid, which does not resolve, so
        // a successful connection must have used the profile's host. The enclosing block ends the
        // life of ini before the editor starts.
        ini.WriteString("Datenbank", "Database", "nirgends.invalid");
        ASSERT_TRUE(ini.UpdateFile());
    }
    Profil p;
    p.datenbank = "MySQL";
    p.host = db->hostName();
    p.database = db->name();
    p.start = true;
    p.benutzer = nutzer;
    p.passwort = "Geh31m-x";
    p.hochkomma = "`";
    ASSERT_TRUE(vcl::WriteLinesAtomic(folder.kunde() + "Profile/Buero.txt", ProfilZeilen(p)));
    // The name ends at its closing quote, so the -max behind it must not become part of it.
    auto& f = starten("/opt/velmora/velmora_pelsamo -profile=\"Buero.txt\" -max");
    // The start-up connection hangs on this timer; firing it by hand runs it at once, and the
    // checks below follow without waiting.
    f.frm1_tmrConnect->Fire();
    EXPECT_TRUE(f.lzBank->Connected()) << svc.messages().join("\n").toStdString()
                                       << f.frm1_rtf1_Status->Text().toStdString();
    EXPECT_EQ(f.zBankname, db->name());
    EXPECT_TRUE(f.frm1_rtf1_Status->Text().contains("\tStartprofil laden => "));
}

}  // namespace
