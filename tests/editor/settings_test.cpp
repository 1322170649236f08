// The editor's settings file kunde_pelsamo.ini: defaults of a fresh installation,
// the round trip of every kind of value (scrambled password, umlauts, the list of
// databases), keys of others kept, and damaged or protected files.

#include "tests/editor/editor_fixture.h"

#include "common/codierer.h"
#include "common/dateipipe.h"
#include "platform/codec.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tk::test;

namespace {

// The settings file is compared as raw bytes, so expected text has to be brought into its ANSI
// encoding first.
QByteArray ansi(const QString& s) { return vcl::toAnsi(s); }

class EditorSettings : public EditorFixture {};

// Starts without a settings file, checks the members, then closes the window and checks the file
// written by that. The order matters: the file must still be missing before schliessen().
TEST_F(EditorSettings, FreshInstallationStartsWithDefaultsAndClosingWritesAPrivateFile) {
    auto& f = starten();
    EXPECT_EQ(f.zDatabase, "localhost");
    EXPECT_EQ(f.zBankname, "Tavrin_Quendra_4");
    EXPECT_EQ(f.zBenutzer, "Kunde");
    EXPECT_EQ(f.zPasswort, "7777");
    EXPECT_EQ(f.zHochkomma, "`");
    EXPECT_EQ(f.zImportTrenn, "|");
    EXPECT_EQ(f.zKollation, "latin1_general_ci");
    EXPECT_EQ(f.zSonderAscii.size(), 28);
    EXPECT_TRUE(f.oPasswortSchutz);
    EXPECT_TRUE(f.oStartMaxi);
    EXPECT_TRUE(f.oNoTexte);
    EXPECT_EQ(f.iImportPause, 100);
    EXPECT_EQ(f.iExportID, 9);
    // default user: "Kunde", default password, every right but the administrator's, login time in field 5
    EXPECT_EQ(common::DateiPipe(1, 1, f.zBenutzerAktuell), "Kunde");
    EXPECT_EQ(common::DateiPipe(1, 3, f.zBenutzerAktuell), "0" + QString(98, '1'));
    // The expected time is a constant, so this holds only as long as the window does not take the
    // login time from the real clock.
    EXPECT_TRUE(common::DateiPipe(1, 5, f.zBenutzerAktuell).startsWith("07.03.2009, 14:05:09"));
    // folders end with "/", the local ones exist without a complaint
    EXPECT_EQ(f.zKundePfad, folder.kunde());
    // The reports folder lies below the Kunde folder, while Temp lies beside it.
    EXPECT_EQ(f.zBerichtePfad, folder.kunde() + "Berichte/");
    EXPECT_TRUE(QFileInfo(f.zKonfigPfad).isDir());
    EXPECT_EQ(f.zTempPfad, folder.path() + "Temp/");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(ini()));

    schliessen();
    ASSERT_TRUE(QFile::exists(ini()));
    // The owner's bits are left out of the mask, because Qt may report more than one set of bits
    // for the user running the test. Only group and others have to come out as zero.
    const QFileDevice::Permissions andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(ini()) & andere, QFileDevice::Permissions());
    const QByteArray text = folder.read("Kunde/kunde_pelsamo.ini");
    // Entries ending in "=" are checked for the key alone, the others together with their default
    // value.
    for (const char* key : {"HTML_Daten=", "BenuID=", "StartX=", "Passwort=", "zBase_CB_25=", "Notexte=1",
                            "ImportPause=100", "Konfig=", "SQLBefehle=", "Ausdruck=|Small Fonts|7|0|-1|||||"})
        EXPECT_TRUE(text.contains(key)) << key;
    // read by hand only, never written
    EXPECT_FALSE(text.contains("ErrorCatch"));
    // the password and the user record are stored scrambled
    EXPECT_FALSE(text.contains("7777"));
    // the current user is stored without its password field
    vcl::TIniFile gelesen(ini());
    // Unscrambling needs the same offset the record was written with, and the password has a
    // different one, kOffsetPasswort.
    const QString aktuell = common::Codierer(common::kEntschluesseln, common::kOffsetBenutzer,
                                             gelesen.ReadString("Benutzer", "Aktuell", QString()));
    EXPECT_EQ(common::DateiPipe(1, 1, aktuell), "Kunde");
    // The password field is emptied but not taken out, so the rights are still found in field 3.
    EXPECT_EQ(common::DateiPipe(1, 2, aktuell), "");
    EXPECT_EQ(common::DateiPipe(1, 3, aktuell), "0" + QString(98, '1'));
}

// Fills the members of one window, closes it, and compares a second window read from the same
// file.
TEST_F(EditorSettings, EveryKindOfValueSurvivesARoundTrip) {
    {
        // f stands for the first window only. The block keeps it out of the reading half, where
        // the window is g.
        auto& f = starten();
        // The euro sign exists in Windows-1252 but not in ISO 8859-1, so the password also shows
        // up a wrong code page.
        f.zPasswort = "Geheim-Müß€";
        f.zBenutzer = "Jörg Weiß";
        f.zBankname = "aufträge";
        f.zDatabase = "/run/mysqld/mysqld.sock";
        f.zHochkomma = "`";
        // Stored as the word TAB and read back as the word, not as a tab character.
        f.zImportTrenn = "TAB";
        f.zBenutzerAktuell = "|Änne|pw|1" + QString(98, '0') + "||05.01.2009||";
        f.iBenutzerID = 3;
        // Values such as oNoTexte and iImportPause are set away from their defaults, true and 100.
        // If one got lost in the file, the default would come back and the comparison would fail.
        f.oErrorIgnore = false;
        f.oNoTexte = false;
        f.oStartProg = false;
        f.oNurDaten = 1;
        f.iImportPause = 250;
        f.zSonderAscii = "äö";
        f.frm1_cb2_Database->Clear();
        // Added out of order on purpose: the list comes back sorted as dritte, erste, zweite.
        for (const char* db : {"zweite", "erste", "dritte"}) f.frm1_cb2_Database->Add(db);
        f.setGeometry(40, 50, 1000, 700);
        schliessen();
    }
    // Only the plain ASCII part of the password is searched for. Its bytes are the same in every
    // likely encoding, so the check cannot pass merely because the umlauts were written
    // differently.
    EXPECT_FALSE(folder.read("Kunde/kunde_pelsamo.ini").contains(ansi("Geheim")));

    auto& g = starten();
    EXPECT_EQ(g.zPasswort, "Geheim-Müß€");
    EXPECT_EQ(g.zBenutzer, "Jörg Weiß");
    EXPECT_EQ(g.zBankname, "aufträge");
    EXPECT_EQ(g.zDatabase, "/run/mysqld/mysqld.sock");
    EXPECT_EQ(g.zHochkomma, "`");
    EXPECT_EQ(g.zImportTrenn, "TAB");
    // Only the name is compared, since the password field of the record is not stored and the
    // login time is renewed at each start.
    EXPECT_EQ(common::DateiPipe(1, 1, g.zBenutzerAktuell), "Änne");
    EXPECT_EQ(g.iBenutzerID, 3);
    EXPECT_FALSE(g.oErrorIgnore);
    EXPECT_FALSE(g.oNoTexte);
    EXPECT_FALSE(g.oStartProg);
    EXPECT_EQ(g.oNurDaten, 1);
    EXPECT_EQ(g.iImportPause, 250);
    EXPECT_EQ(g.zSonderAscii, "äö");
    EXPECT_EQ(g.frm1_cb2_Database->Items(), QStringList({"dritte", "erste", "zweite"}));
    // The window's geometry goes through four separate members: 40 and 50 are the position,
    // iStartB is the width 1000 and iStartH the height 700.
    EXPECT_EQ(QRect(g.iStartX, g.iStartY, g.iStartB, g.iStartH), QRect(40, 50, 1000, 700));
    // the connection page shows the members
    EXPECT_EQ(g.frm1_ed2_Passwort1->Text(), "Geheim-Müß€");
    // The box shows zBankname, the database. The similarly named zDatabase holds the server or, as
    // here, the socket.
    EXPECT_EQ(g.frm1_cb2_Database->Text(), "aufträge");
    EXPECT_FALSE(g.frm1_chk2_Start->Checked());
    EXPECT_EQ(g.frm1_lbl2_Hochkomma->Caption(), "z.Bsp.:  SELECT * FROM `tabelle`");
}

TEST_F(EditorSettings, KeysWrittenByHandAreReadAndOthersKeptOnClosing) {
    // Field 5 holds "alt" as the former login time, which the start has to replace while fields 1
    // and 3 stay.
    const QString aktuell = common::Codierer(2, common::kOffsetBenutzer, "|Anna|x|1||alt||");
    // File name, section and key names differ in case from what the editor writes itself. All of
    // them must still be found, also where the file system distinguishes case.
    folder.write("Kunde/KUNDE_Pelsamo.INI",
                 ansi("[DATENBANK]\r\nPasswort=\r\nErrorCatch=1\r\nzBase_CB_1=eins\r\nzBase_CB_26=alt\r\n"
                      "Hochkomma=#\r\nStandardPasswort=" +
                      common::Codierer(2, common::kOffsetPasswort, "abcd") +
                      "\r\n[DB_Import]\r\nNoTexte=0\r\n[Benutzer]\r\nAktuell=" + aktuell +
                      "\r\nBenutzerID=4\r\n[Fremd]\r\nSchluessel=bleibt\r\n"));
    auto& f = starten();
    EXPECT_TRUE(f.zIniDatei.endsWith("KUNDE_Pelsamo.INI"));
    EXPECT_EQ(f.zPasswort, "abcd");  // empty password: the default password setting
    EXPECT_TRUE(f.oErrorCatch);
    EXPECT_FALSE(f.oNoTexte);
    EXPECT_EQ(f.iBenutzerID, 4);
    // a scrambled user record is restored and only its login time replaced
    EXPECT_EQ(common::DateiPipe(1, 1, f.zBenutzerAktuell), "Anna");
    // The short rights field stays "1"; it is not filled up to the 99 flags of the default user.
    EXPECT_EQ(common::DateiPipe(1, 3, f.zBenutzerAktuell), "1");
    EXPECT_TRUE(common::DateiPipe(1, 5, f.zBenutzerAktuell).startsWith("07.03.2009"));
    // The caption counts from one: the stored number 4 is shown as 5.
    EXPECT_EQ(f.frm1_lblBenutzer->Caption(), "Benutzer: Anna (ID: 5)");
    // a quote that would break the statements reads as the backtick
    EXPECT_EQ(f.zHochkomma, "`");
    EXPECT_EQ(f.frm1_cb2_Hochkomma->Text(), "`");
    schliessen();

    const QByteArray text = folder.read("Kunde/KUNDE_Pelsamo.INI");
    // Closing must write to the file that was found. A second one under the usual spelling would
    // leave two sets of settings side by side.
    EXPECT_FALSE(QFile::exists(folder.kunde() + "kunde_pelsamo.ini"));
    // ErrorCatch, zBase_CB_26 and the section Fremd are not the editor's to write, yet they
    // survive. NoTexte keeps the spelling of the file, although a fresh file has Notexte.
    for (const char* kept : {"ErrorCatch=1", "zBase_CB_26=alt", "Schluessel=bleibt", "zBase_CB_1=eins", "NoTexte=0"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    // The replaced quote is saved too, so the "#" is gone from the file after one run.
    EXPECT_TRUE(text.contains("Hochkomma=`"));
}

TEST_F(EditorSettings, DamagedFilesGiveDefaultsWithoutACrash) {
    QByteArray binaer;
    // A fixed pattern, so every run sees the same bytes. 7919 % 256 is 239, giving 0, 239, 222 and
    // so on; as 239 is odd, all 256 values occur, zero bytes and line ends included.
    for (int i = 0; i < 4096; ++i) binaer += char((i * 7919) % 256);
    // The expected user and width show what counts as damage. A last line without a line end is
    // still read, giving 12; "abc" falls back to 900; an empty Benutzer stays empty and does not
    // become "Kunde"; a UTF-8 mark at the start switches the encoding.
    struct Fall {
        const char* name;
        QByteArray bytes;
        QString benutzer;
        int startB;
    } faelle[] = {
        {"binary", binaer, "Kunde", 900},
        {"truncated", "[Datenbank]\r\nBenutzer=Hans\r\nStartB=12", "Hans", 12},
        {"not a number", "[Datenbank]\nStartB=abc\nBenutzer=\n", "", 900},
        {"utf-8", "\xEF\xBB\xBF[Datenbank]\nBenutzer=J\xC3\xBCrgen\n", "Jürgen", 900},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Replaces the file rewritten by the previous round's closing, so each case starts from
        // its own bytes.
        folder.write("Kunde/kunde_pelsamo.ini", fall.bytes);
        auto& f = starten();
        EXPECT_EQ(f.zBenutzer, fall.benutzer);
        EXPECT_EQ(f.iStartB, fall.startB);
        EXPECT_EQ(f.zBankname, "Tavrin_Quendra_4");
        schliessen();
        // the rewritten file reads back as it was left
        auto& g = starten();
        EXPECT_EQ(g.zBenutzer, fall.benutzer);
        // The second window is dropped without schliessen(), as only its reading is of interest
        // here.
        form.reset();
    }
}

TEST_F(EditorSettings, AFileOthersCouldReadIsPrivateAfterClosing) {
    const QString path = folder.write("Kunde/kunde_pelsamo.ini", "[Datenbank]\r\nBenutzer=Hans\r\n");
    const auto nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // An ASSERT, because without the extra read rights at the start the final check would prove
    // nothing.
    ASSERT_TRUE(QFile::setPermissions(path, nurBesitzer | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    starten();
    schliessen();
    // Qt keeps owner, user, group and others in one hex digit each. The mask 0x7077 leaves out the
    // second digit, the current user's bits, which would otherwise spoil the comparison.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, nurBesitzer);
}

TEST_F(EditorSettings, AReadOnlyFileIsReportedAndLeftAsItWas) {
    const QString path = folder.write("Kunde/kunde_pelsamo.ini", "[Datenbank]\r\nBenutzer=Hans\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    auto& f = starten();
    EXPECT_EQ(f.zBenutzer, "Hans");
    // A changed value gives the closing something to save, so an unchanged file afterwards shows
    // that the write was really refused.
    f.zBenutzer = "Otto";
    schliessen();
    EXPECT_EQ(folder.read("Kunde/kunde_pelsamo.ini"), QByteArray("[Datenbank]\r\nBenutzer=Hans\r\n"));
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Einstellungen können nicht gespeichert werden."));
    EXPECT_TRUE(svc.lastMessage().contains("schreibgeschützt"));
    // Gives the write right back, since some platforms refuse to delete a read-only file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(EditorSettings, AnUnreachableNetworkFolderIsReplacedForThisRunOnly) {
    folder.write("Kunde/kunde_pelsamo.ini",
                 "[Netzwerk]\r\nBerichte=\\\\server\\nicht\\da\\\r\nKonfig=/gibt/es/nicht/Konfig/\r\n");
    auto& f = starten();
    // Each folder that cannot be reached is replaced by a local one below the Kunde folder, which
    // is created if need be.
    EXPECT_EQ(f.zBerichtePfad, folder.kunde() + "Berichte/");
    EXPECT_EQ(f.zKonfigPfad, folder.kunde() + "Konfiguration/");
    EXPECT_TRUE(QFileInfo(f.zBerichtePfad).isDir());
    // One message per missing folder, the one for the reports first.
    ASSERT_EQ(svc.count("MessageBox"), 2);
    EXPECT_TRUE(svc.messages()[0].startsWith("Der Berichteordner kann nicht erreicht werden!?"));
    schliessen();
    // the stored folders stay: the network share may be back next time
    const QByteArray text = folder.read("Kunde/kunde_pelsamo.ini");
    EXPECT_TRUE(text.contains("Berichte=\\\\server\\nicht\\da\\\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Konfig=/gibt/es/nicht/Konfig/\r\n")) << text.toStdString();
    // The local substitutes must not leak into the file, or the network folders would be lost
    // after a single run without the server.
    EXPECT_FALSE(text.contains(ansi(folder.kunde())));

    // once reachable, the stored folder is the one used
    QDir().mkpath(folder.path() + "Netz/Berichte");
    {
        // The local variable hides the fixture's method of the same name, hence this->. The block
        // closes the file object before the editor reads the file.
        vcl::TIniFile ini(this->ini());
        ini.WriteString("Netzwerk", "Berichte", folder.path() + "Netz/Berichte");
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Forgets the two messages of the first start; only those of the second are counted below.
    svc.clear();
    auto& g = starten();
    // The folder was stored without a final "/". The member gets one, while the file keeps the
    // path as it was written, which the last check confirms.
    EXPECT_EQ(g.zBerichtePfad, folder.path() + "Netz/Berichte/");
    EXPECT_EQ(svc.count("MessageBox"), 1);  // the configuration folder only
    schliessen();
    EXPECT_TRUE(
        folder.read("Kunde/kunde_pelsamo.ini").contains(ansi("Berichte=" + folder.path() + "Netz/Berichte\r\n")));
}

}  // namespace
