// Program update: version order, the update list's path rules, installing
// waiting files, the offer from the version file, and downloads from a local
// HTTP server where a wrong checksum, a missing file or a short body installs nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "orders/app/hauptfenster.h"
#include "orders/background/programmupdate.h"
#include "platform/download.h"
#include "platform/inifile.h"
#include "tests/support/lokaler_http_server.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Parts are compared from the left as numbers, so 1.30 ranks above 1.4, and the build part decides
// only when the first two parts are equal: 1.4.1210 stays below 1.30.1209. A server text that is
// not a full version, such as "kein" or "1.30", does not count as newer. An unreadable local
// version ranks below a proper one, so that update is still offered.
TEST(Programmversion, ComparedAsTuplesWithTheBuildPartTurned) {
    const struct {
        const char* lokal;
        const char* web;
        bool neuer;
    } faelle[] = {
        {"1.30.1209", "1.30.1209", false},
        {"1.30.1209", "1.30.0110", true},   // build 0110 ranks as (10, 01): after (09, 12)
        {"1.30.0110", "1.30.1209", false},
        {"1.30.1209", "1.30.1109", false},  // same year part, earlier month part
        {"1.30.1209", "2.1.0000", true},    // a concatenated key would put 2100 below 130912
        {"1.4.1209", "1.30.1209", true},
        {"1.30.1209", "1.4.1210", false},
        {"1.30.1209", "kein", false},
        {"1.30.1209", "1.30", false},
        {"unbekannt", "1.0.0101", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VersionNeuer(QString::fromLatin1(f.lokal), QString::fromLatin1(f.web)), f.neuer)
            << f.lokal << " -> " << f.web;
}

// The eleven lines split three ways: a, b and c are accepted, six are refused for their path, and
// the blank line and the line without a name are skipped without being counted. A path inside the
// file name is refused too, even one as harmless as Sub\i.txt, because the folder belongs in the
// third field.
TEST(Updateliste, AbsolutePathsAndParentFoldersAreRefused) {
    // Starts at -1 so that a reader that leaves the counter unset cannot pass for one that refused
    // nothing.
    int abgelehnt = -1;
    const QList<UpdateZeile> liste = UpdateListeLesen(
        {"|a.txt|x||", "|b.dat|x|Daten\\|", "|c.dat|x|Daten\\Sub|", "", "|../d.txt|x||", "|e.txt|x|..\\|",
         "|f.txt|x|C:\\Windows\\|", "|g.txt|x|/etc/|", "|h.txt|x|Daten\\..\\..\\|", "|Sub\\i.txt|x||", "||x||"},
        &abgelehnt);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].name, "a.txt");
    EXPECT_EQ(liste[0].unterordner, "");
    // Backslashes come out as slashes, and a closing slash is added where the list has none
    // (Daten\Sub becomes Daten/Sub/), so callers can append the file name directly.
    EXPECT_EQ(liste[1].unterordner, "Daten/");
    EXPECT_EQ(liste[2].unterordner, "Daten/Sub/");
    EXPECT_EQ(abgelehnt, 6);
}

// One list line for each outcome: a.txt replaces an existing file, b.dat goes to a subfolder the
// test does not create itself, prog is the running program's own file, fehlt.txt is listed but not
// waiting, and gesperrt.txt cannot be written.
TEST(Updateliste, InstallCopiesSkipsAndCountsFailures) {
    TempFolder ordner;
    const QString update = ordner.path() + "Update/", programm = ordner.path();
    ordner.write("Update/a.txt", "neu a");
    ordner.write("Update/B.dat", "neu b");  // the list spells it in lower case
    ordner.write("Update/prog", "programmdatei");
    ordner.write("Update/gesperrt.txt", "neu g");
    ordner.write("a.txt", "alt a");
    // a target that cannot be replaced: a folder of that name stands there
    QDir().mkpath(programm + "Fest/gesperrt.txt");

    const QList<UpdateZeile> liste =
        UpdateListeLesen({"|a.txt|||", "|b.dat||Daten\\|", "|prog|||", "|fehlt.txt|||", "|gesperrt.txt||Fest\\|"});
    // The last argument names the program file, which is left where it lies even when the list
    // contains it.
    const EinspielErgebnis e = UpdateEinspielen(liste, update, programm, "prog");

    // Two copies are a.txt and b.dat. The skipped program file and the listed file that is not
    // waiting count neither as copied nor as failed; only the target that could not be replaced is
    // reported, with its full path.
    EXPECT_EQ(e.kopiert, 2);
    EXPECT_EQ(e.fehlgeschlagen, QStringList{programm + "Fest/gesperrt.txt"});
    EXPECT_EQ(ordner.read("a.txt"), "neu a");
    // The target takes the spelling of the list, not that of the waiting file B.dat.
    EXPECT_EQ(ordner.read("Daten/b.dat"), "neu b");
    EXPECT_TRUE(QFileInfo(programm + "Fest/gesperrt.txt").isDir());
    EXPECT_EQ(QDir(programm + "Fest").entryList(QDir::Files), QStringList{});  // no temporary file left
    // installed files leave the update folder; the failed one and the program file stay
    QStringList rest = QDir(update).entryList(QDir::Files);
    rest.sort();
    EXPECT_EQ(rest, (QStringList{"gesperrt.txt", "prog"}));
    EXPECT_FALSE(QFileInfo::exists(programm + "prog"));

    // the update folder as target of itself: nothing is copied or deleted
    ordner.write("Update/selbst.txt", "x");
    const EinspielErgebnis selbst = UpdateEinspielen(UpdateListeLesen({"|selbst.txt||Update\\|"}), update, programm, "prog");
    EXPECT_EQ(selbst.kopiert, 0);
    EXPECT_TRUE(selbst.fehlgeschlagen.isEmpty());
    EXPECT_EQ(ordner.read("Update/selbst.txt"), "x");
}

// The first line is skipped whatever it holds, even when it looks like an entry, and reading ends
// at the first empty line. So kopf.txt and danach.txt are not among the results, and two entries
// remain.
TEST(Versionsdatei, EntriesAndOffer) {
    const QList<VersionsEintrag> e = VersionsInfoLesen(
        {"|kopf.txt|1.0.0101|01.01.2000|", "|Tavrin_Kortavel_4|1.30.0110|05.01.2010|", "|liste.txt||07.03.2009|abc|",
         "", "|danach.txt||01.01.2000|"});
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].datum, QDate(2009, 3, 7));
    EXPECT_EQ(e[1].sha256, "abc");
    // A date that does not exist makes the whole reading fail instead of dropping the one entry,
    // so callers must be ready for the exception.
    EXPECT_THROW(VersionsInfoLesen({"kopf", "|a.txt||32.13.2009|"}), std::runtime_error);

    // Files are compared by day, not by time: a local file of 07.03.2009 23:59 counts as equal to
    // an entry dated 07.03.2009, while one from the day before gets an offer.
    const QDateTime gleicherTag(QDate(2009, 3, 7), QTime(23, 59));
    const QDateTime tagDavor(QDate(2009, 3, 6), QTime(12, 0));
    EXPECT_EQ(AngebotsEintrag(e[1], "tavrin_kortavel_4", "1.30.1209", gleicherTag), "");
    EXPECT_EQ(AngebotsEintrag(e[1], "tavrin_kortavel_4", "1.30.1209", tagDavor), "liste.txt\t 06.03.2009 -> 07.03.2009");
    EXPECT_EQ(AngebotsEintrag(e[1], "tavrin_kortavel_4", "1.30.1209", QDateTime()), "");  // not here: not offered
    EXPECT_EQ(AngebotsEintrag(e[0], "tavrin_kortavel_4", "1.30.1209", tagDavor),
              "tavrin_kortavel_4\t 1.30.1209 -> V1.30.0110");
    // For the program's own entry the version decides and the date is ignored: the local date is
    // earlier than the entry's 05.01.2010, yet equal versions give no offer. The name is matched
    // without regard to case.
    EXPECT_EQ(AngebotsEintrag(e[0], "tavrin_kortavel_4", "1.30.0110", tagDavor), "");
}

// The order window over a temporary program folder, its downloads through libcurl.
class ProgrammUpdateTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    TempFolder server;
    // Declared after the folder it serves, so it is destroyed first and does not outlive that
    // folder.
    std::unique_ptr<tk::test::LokalerHttpServer> http;
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        // Sets the paths derived from the program folder. The update and configuration folders
        // created below depend on it.
        form->OrdnerAbleiten(programm.path());
        form->zProgramm = "Tavrin_Kortavel 4";
        form->zVersion = "1.30.1209";
        form->zExeName = "Tavrin_Kortavel_4";
        QDir().mkpath(form->zUpdatePfad);
        QDir().mkpath(form->zKonfigPfad);
        http = std::make_unique<tk::test::LokalerHttpServer>(server.path());
        ASSERT_TRUE(http->laeuft());
        // Server files must therefore be written below tk4/ in the server folder to be found under
        // this address.
        form->zUpdateServer = http->basis() + "tk4/";
        svc.onDownload = [](const QString& url, const QString& ziel, QString* fehler) {
            return vcl::DateiHerunterladen(url, ziel, fehler);
        };
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // The checksum is computed over a file, so the bytes are first written to a scratch file. It
    // lies outside tk4/ and is overwritten by the next call.
    QString summe(const QByteArray& daten) {
        const QString f = server.write("summe.tmp", daten);
        return vcl::DateiPruefsumme(f);
    }
};

TEST_F(ProgrammUpdateTest, WithoutTheListOnlyAWaitingFileIsReported) {
    // nothing waits: the start stays quiet
    EXPECT_FALSE(ProgrammUpdate(1));
    EXPECT_EQ(svc.count("MessageBox"), 0);
    // something waits but the list is missing: said, and the check marks that it spoke
    programm.write("Update/a.txt", "neu");
    EXPECT_FALSE(ProgrammUpdate(1));
    EXPECT_TRUE(svc.lastMessage().startsWith("Automatisches Update nicht möglich, da Inhaltsdatei fehlt!?"));
    EXPECT_EQ(form->frm1_lblInfoText->Tag, 1);
    // Without the list no target is known, so the waiting file must stay for a later start.
    EXPECT_EQ(programm.read("Update/a.txt"), "neu");
}

// Runs the three stages in order on one folder: mode 5 looks for offers, mode 4 downloads them
// into the update folder, and mode 1 installs what lies there. Each stage works on what the one
// before left behind: the hint of the notice panel first, then the files.
TEST_F(ProgrammUpdateTest, OfferedFilesArriveOnlyWhenChecked) {
    programm.write("update_tk4.txt", "|gut.txt|||\r\n|falsch.txt|||\r\n|fehlt.txt|||\r\n|kurz.txt|||\r\n");
    // The local copies must exist, since a file that is not here is not offered. Their old content
    // shows later which ones were replaced.
    for (const char* n : {"gut.txt", "falsch.txt", "fehlt.txt", "kurz.txt"}) programm.write(n, "alt");
    const QByteArray gut = "gute neue Datei", kurz(3000, 'k');
    server.write("tk4/gut.txt", gut);
    server.write("tk4/falsch.txt", "verändert");
    server.write("tk4/kurz.txt", kurz);
    // The version file gives falsch.txt the checksum of "original" while the server sends other
    // bytes, and it names fehlt.txt although the server has no such file. Both are offered all the
    // same, because an offer looks at the dates alone.
    server.write("tk4/Tavrin_Kortavel_4_Versionsinfo.txt",
                 "Versionen\n|gut.txt||01.01.2030|" + summe(gut).toLatin1() + "|\n|falsch.txt||01.01.2030|" +
                     summe("original").toLatin1() + "|\n|fehlt.txt||01.01.2030|" + summe("x").toLatin1() +
                     "|\n|kurz.txt||01.01.2030|" + summe(kurz).toLatin1() + "|\n");
    // a stale copy of the version file is not what the check reads
    programm.write("Tavrin_Kortavel_4_Versionsinfo_Web.txt", "alt\n|gut.txt||01.01.2000||\n");

    ASSERT_TRUE(ProgrammUpdate(5));
    EXPECT_TRUE(form->frm1_panUpdate->Hint().startsWith("|gut.txt\t "));
    EXPECT_TRUE(form->frm1_panUpdate->Hint().contains("|kurz.txt\t "));
    // This stage leaves its result in the hint and asks nothing; the question belongs to the click
    // on the panel.
    EXPECT_EQ(svc.count("MessageBox"), 0);

    // the short body: its size announced in full, half of it sent
    server.write("tk4/kurz.txt", kurz);
    // Only the address of kurz.txt is turned to the server's path for cut-off bodies, after the
    // offer was made. The other files are fetched from where the version file's address points.
    svc.onDownload = [this](const QString& url, const QString& ziel, QString* fehler) {
        QString u = url;
        if (u.endsWith("/kurz.txt")) u = http->basis() + "kurz/tk4/kurz.txt";
        return vcl::DateiHerunterladen(u, ziel, fehler);
    };
    svc.clear();
    // Reports failure although gut.txt arrived: three of the four offered files did not.
    EXPECT_FALSE(ProgrammUpdate(4));
    EXPECT_EQ(programm.read("Update/gut.txt"), gut);
    QStringList imUpdate = QDir(form->zUpdatePfad).entryList(QDir::Files);
    // Neither a rejected file nor a partial one may remain here, because the next start installs
    // what it finds in this folder and does not check it against the version file again.
    EXPECT_EQ(imUpdate, QStringList{"gut.txt"});
    const QString schluss = svc.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Folgende Dateien konnten nicht geladen werden:")) << schluss.toStdString();
    for (const char* n : {"falsch.txt", "fehlt.txt", "kurz.txt"}) EXPECT_TRUE(schluss.contains(n)) << n;
    EXPECT_FALSE(schluss.contains("gut.txt"));
    EXPECT_FALSE(schluss.startsWith("Nach einem Programmneustart"));
    // The offer is used up even after a partial failure, and the window must accept input again.
    EXPECT_TRUE(form->frm1_panUpdate->isHidden());
    EXPECT_TRUE(form->frm1_panUpdate->Hint().isEmpty());
    EXPECT_TRUE(form->isEnabled());

    // the next start installs what arrived, and only that
    svc.clear();
    EXPECT_TRUE(ProgrammUpdate(1));
    EXPECT_EQ(programm.read("gut.txt"), gut);
    for (const char* n : {"falsch.txt", "fehlt.txt", "kurz.txt"}) EXPECT_EQ(programm.read(n), "alt") << n;
    // The count is that of installed files, 1, not the four lines of the update list.
    EXPECT_EQ(svc.lastMessage(), "Update eingespielt.\r\rAnzahl Files: 1\r\rUpdateordner:\r" + form->zUpdatePfad);
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_TRUE(ini.ReadBool("Kunde", "Update", false));
    EXPECT_EQ(ini.ReadString("Kunde", "UpdatePfad", ""), form->zUpdatePfad);
    EXPECT_TRUE(QDir(form->zUpdatePfad).entryList(QDir::Files).isEmpty());
}

// The server folder is empty at first, so the request fails. The older local copy names the year
// 2099 and would yield an offer if it were read; it must be gone afterwards, while the earlier
// hint stays as it was.
TEST_F(ProgrammUpdateTest, AVersionFileThatCannotBeFetchedIsSaidOnce) {
    programm.write("update_tk4.txt", "|gut.txt|||\r\n");
    programm.write("Tavrin_Kortavel_4_Versionsinfo_Web.txt", "alt\n|gut.txt||01.01.2099||\n");
    programm.write("gut.txt", "alt");
    form->frm1_panUpdate->setHint("|vorher\t |");
    svc.answer(vcl::idOK);
    form->frm1_MenuHilfe_UpdtPruefenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 1);  // no second "keine neueren Versionen" box
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Prüfung auf Updates im Web konnte nicht durchgeführt werden!?"));
    EXPECT_TRUE(svc.lastMessage().contains(form->zUpdateServer + "Tavrin_Kortavel_4_Versionsinfo.txt"));
    EXPECT_FALSE(QFileInfo::exists(programm.path() + "Tavrin_Kortavel_4_Versionsinfo_Web.txt"));
    EXPECT_EQ(form->frm1_panUpdate->Hint(), "|vorher\t |");
    EXPECT_EQ(form->frm1_lblInfoText->Tag, 0);

    // reachable and nothing newer: the box says so
    svc.clear();
    server.write("tk4/Tavrin_Kortavel_4_Versionsinfo.txt", "kopf\n|gut.txt||01.01.2000||\n");
    form->frm1_MenuHilfe_UpdtPruefenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Es sind keine neueren Versionen verfügbar.")) << svc.lastMessage().toStdString();
}

// The user's check tells what the server's version file holds against the installed
// version, with or without the update list (which only fetching and installing need).
TEST_F(ProgrammUpdateTest, TheCheckSaysWhatItFound) {
    const QString adresse = form->zUpdateServer + "Tavrin_Kortavel_4_Versionsinfo.txt";
    // The last number of the answer counts the entries read, the program's own included: 2 in the
    // first case, 1 in the second. In the last case an empty line follows the header, so there is
    // nothing to compare and a different text appears.
    const struct {
        const char* name;
        QByteArray versionsdatei;
        QString antwort;
    } faelle[] = {
        {"same version", "kopf\n|Tavrin_Kortavel_4|1.30.1209|01.12.2009||\n|gut.txt||01.01.2000||\n",
         "Es sind keine neueren Versionen verfügbar.\r\rInstallierte Version: V1.30.1209\r"
         "Auf dem Updateserver: V1.30.1209 vom 01.12.2009\r\rGeprüfte Dateien: 2"},
        {"older version", "kopf\n|tavrin_kortavel_4|1.29.0109|01.01.2009||\n",
         "Es sind keine neueren Versionen verfügbar.\r\rInstallierte Version: V1.30.1209\r"
         "Auf dem Updateserver: V1.29.0109 vom 01.01.2009\r\rGeprüfte Dateien: 1"},
        {"no program entry", "kopf\n|gut.txt||01.01.2000||\n",
         "Es sind keine neueren Versionen verfügbar.\r\rInstallierte Version: V1.30.1209\r"
         "Der Updateserver nennt keine Version des Programms.\r\rGeprüfte Dateien: 1"},
        {"no entries", "kopf\n\n|gut.txt||01.01.2000||\n",
         "Die Versionsdatei des Updateservers enthält keine Versionsangaben.\r\r"
         "Installierte Version: V1.30.1209\r\rUpdate Webadresse:\r" + adresse},
    };
    programm.write("gut.txt", "alt");
    // The pass without the list has to come first, because the list stays in the folder once it is
    // written.
    for (const bool liste : {false, true}) {
        if (liste) programm.write("update_tk4.txt", "|gut.txt|||\r\n");
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (liste ? ", with the update list" : ", without the update list"));
            server.write("tk4/Tavrin_Kortavel_4_Versionsinfo.txt", fall.versionsdatei);
            svc.clear();
            form->frm1_MenuHilfe_UpdtPruefenClick(nullptr);
            ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
            EXPECT_EQ(svc.lastMessage(), fall.antwort);
            EXPECT_EQ(svc.last("MessageBox")->caption, "Information");
            EXPECT_EQ(form->frm1_lblInfoText->Tag, 0);
        }
    }
    // a newer version asks whether to fetch it
    server.write("tk4/Tavrin_Kortavel_4_Versionsinfo.txt", "kopf\n|Tavrin_Kortavel_4|1.31.0110|01.01.2010||\n");
    svc.clear();
    // Answering No keeps the test at the question, without a download.
    svc.answer(vcl::idNo);
    form->frm1_MenuHilfe_UpdtPruefenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("tavrin_kortavel_4\t 1.30.1209 -> V1.31.0110")) << svc.lastMessage().toStdString();
    // a version file that cannot be read as one: its fault, and nothing after it
    server.write("tk4/Tavrin_Kortavel_4_Versionsinfo.txt", "kopf\n|gut.txt||gestern||\n");
    svc.clear();
    form->frm1_MenuHilfe_UpdtPruefenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    // The fault text from reading the date is the whole message; the box about no newer versions
    // must not follow it.
    EXPECT_EQ(svc.lastMessage(), "'gestern' ist kein gültiges Datum.");
}

TEST_F(ProgrammUpdateTest, TheOfferAsksForAtMost24FilesAndNoClearsIt) {
    QString hint = "|";
    // Builds the hint in the form the check leaves it: entries separated by bars, with a tab after
    // the name.
    for (int i = 1; i <= 30; ++i) hint += QString("datei%1.txt\t 01.01.2009 -> 02.01.2009|").arg(i);
    form->frm1_panUpdate->setHint(hint);
    // the start only shows the notice
    form->frm1_panUpdate->Tag = 1;
    form->frm1_panUpdateClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_FALSE(form->frm1_panUpdate->isHidden());
    svc.answer(vcl::idNo);
    // The test sets Tag just once, so the first click must have used it up for this second one to
    // ask.
    form->frm1_panUpdateClick(nullptr);
    const QString frage = svc.lastMessage();
    // The question follows directly after entry 24, which shows that the list is cut there. No
    // discards all 30 entries, not just the 24 shown.
    EXPECT_TRUE(frage.contains("datei24.txt\t 01.01.2009 -> 02.01.2009\r\rWollen Sie diese Updates jetzt downloaden?"));
    EXPECT_FALSE(frage.contains("datei25.txt"));
    EXPECT_TRUE(form->frm1_panUpdate->Hint().isEmpty());
    EXPECT_TRUE(form->frm1_panUpdate->isHidden());
}

}  // namespace
