// The client tool: live and stale presence files, the grid records, the
// distribution of update files into the users' folders, and the settings report.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTabBar>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/clientwerkzeug.h"
#include "orders/background/clientfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

void Alter(const QString& datei, const QDateTime& zeit) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
}

TEST(ClientListe, StaleFilesAreCountedApart) {
    TempFolder ordner;
    const QDateTime jetzt = QDateTime::currentDateTime();
    ordner.write("Client_pc1.dat", "|pc1|Anna|Alle|12|07.03.2009|1.30.1209|C:\\PROG\\|U\\|||\r\n|Client|pc1|\r\n");
    ordner.write("Client_pc2.dat", "|pc2|Bernd|Alle|3|06.03.2009|1.30.1209|/opt/tk/|/opt/tk/Update/|||\r\n");
    ordner.write("Client_pc3.dat", "|pc3|Carla|||||||||\r\n");
    ordner.write("Client_leer.dat", "");
    ordner.write("Anderes.dat", "|nicht|\r\n");
    Alter(ordner.path() + "Client_pc2.dat", jetzt.addSecs(-kClientVeraltetSekunden - 60));
    Alter(ordner.path() + "Client_pc3.dat", jetzt.addSecs(-kClientVeraltetSekunden + 60));

    const ClientListe liste = ClientDateienLesen(ordner.path(), jetzt);
    ASSERT_EQ(liste.zeilen.size(), 2);
    EXPECT_TRUE(liste.zeilen[0].startsWith("|pc1|"));
    EXPECT_TRUE(liste.zeilen[1].startsWith("|pc3|"));
    ASSERT_EQ(liste.veraltet.size(), 1);
    EXPECT_TRUE(liste.veraltet[0].startsWith("|pc2|"));

    // version and program folder in lower case, the rest as written
    const QString r = ClientRecord(1, liste.zeilen[0]);
    EXPECT_EQ(r, "|1|pc1|Anna|Alle|12|07.03.2009|1.30.1209|c:\\prog\\|U\\|||");
}

class ClientToolTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    TForm16* tool = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());
        form->zProgramm = "Tavrin_Kortavel 4";
        form->zBenutzerAktuell = "|Anna|x|1|";
        QDir().mkpath(form->zKonfigPfad);
        tool = new TForm16(form.get());
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
};

// A new installation has no stored widths: the start-up layout still shows every title whole.
TEST_F(ClientToolTest, ColumnsOfANewInstallationShowTheirTitles) {
    Form16 = tool;
    form->zBClienten.clear();
    form->LayoutsVervollstaendigen();
    form->StandardLayoutsAnwenden();
    Form16 = nullptr;
    vcl::TStringGrid* g = tool->frm16_grd1_Client;
    const QString titel = g->Cells(0, 0);
    ASSERT_TRUE(titel.contains("|Aktiver Benutzer|"));
    const QFontMetrics schrift(g->font());
    for (int c = 0; c < g->ColCount(); ++c) {
        const QString t = common::DateiPipe(common::kPipeLesen, c + 1, titel).trimmed();
        if (t.isEmpty()) continue;
        EXPECT_GE(g->ColWidths(c), schrift.horizontalAdvance(" " + t + " ")) << t.toStdString();
    }
}

TEST_F(ClientToolTest, GridShowsLiveCopiesAndNamesStaleOnes) {
    const QString k = form->zKonfigPfad;
    // no file at all: one row of "?" and a count of 1
    tool->frm16_btn1_AktuellClick(nullptr);
    EXPECT_EQ(tool->frm16_grd1_Client->RowCount(), 2);
    EXPECT_EQ(tool->frm16_grd1_Client->Cells(0, 1), "|1|?|?|?|?|?|?|?|?|");
    EXPECT_EQ(tool->frm16_lbl1_Anzahl->Caption(), "Clienten Aktuell: 1");

    programm.write("Kunde/Konfiguration/Client_a.dat", "|a|Anna|Alle|5|07.03.2009 08:00|1.30.1209|/P/|/U/|||\n");
    programm.write("Kunde/Konfiguration/Client_b.dat", "|b|Bernd|Alle|7|01.03.2009 08:00|1.30.1209|/P/|/U/|||\n");
    Alter(k + "Client_b.dat", QDateTime::currentDateTime().addDays(-2));
    tool->frm16_btn1_AktuellClick(nullptr);
    EXPECT_EQ(tool->frm16_grd1_Client->RowCount(), 3);
    EXPECT_EQ(tool->frm16_grd1_Client->Cells(0, 1), "|1|a|Anna|Alle|5|07.03.2009 08:00|1.30.1209|/p/|/U/|||");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 2, tool->frm16_grd1_Client->Cells(0, 2)), "b (veraltet)");
    EXPECT_EQ(tool->frm16_lbl1_Anzahl->Caption(), "Clienten Aktuell: 1   (veraltet: 1)");
    EXPECT_EQ(form->frm1_MenuZusatz_Clienten->Tag, 1);

    // without right 70 the list stays as it was
    form->zBenutzerAktuell = "|Kunde|x|0000000000000000000000000000000000000000000000000000000000000000000000000|";
    svc.clear();
    std::remove((k + "Client_a.dat").toLocal8Bit().constData());
    tool->frm16_btn1_AktuellClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(tool->frm16_grd1_Client->RowCount(), 3);
    // the minute timer refreshes without asking
    tool->frm16_btn1_Aktuell->Tag = 1;
    tool->frm16_btn1_AktuellClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(tool->frm16_grd1_Client->RowCount(), 2);
}

TEST_F(ClientToolTest, MinutesTrackBarFollowsTheAutomaticRefresh) {
    tool->oAutoCheck = true;
    tool->frm16_chk1_AutoCheck->setChecked(true);
    tool->frm16_chk1_AutoCheckClick(nullptr);
    EXPECT_TRUE(tool->frm16_trb1_Minuten->Enabled());
    EXPECT_EQ(tool->frm16_trb1_Minuten->Min(), 1);
    EXPECT_EQ(tool->frm16_trb1_Minuten->Max(), 15);
    tool->frm16_tmrMinuten->Tag = 2;
    tool->frm16_trb1_Minuten->setPosition(3);
    EXPECT_EQ(tool->iMinuten, 3);
    EXPECT_EQ(tool->frm16_tmrMinuten->Tag, 0);
    EXPECT_EQ(tool->frm16_chk1_AutoCheck->Caption(), "Autom. aktualisieren alle 3 Minute(n)");
    tool->frm16_chk1_AutoCheck->setChecked(false);
    tool->frm16_chk1_AutoCheckClick(nullptr);
    EXPECT_FALSE(tool->frm16_trb1_Minuten->Enabled());
    EXPECT_TRUE(bool(tool->frm16_tabReiter->OnDrawTab));
}

TEST(ClientTool, TabPictureAndCaptionPlaces) {
    const QRect tab(100, 0, 90, 22);
    const struct {
        int seite;
        bool bilder;
        int bild;
        QRect text;
    } faelle[] = {
        {0, true, 47, QRect(122, 7, 63, 15)},
        {1, true, 46, QRect(122, 7, 63, 15)},
        {1, false, -1, QRect(100, 7, 90, 15)},  // no pictures: the whole width
        {2, true, -1, QRect(100, 7, 90, 15)},
    };
    for (const auto& f : faelle) {
        const ClientReiter z = ClientReiterZeichnung(f.seite, tab, f.bilder);
        EXPECT_EQ(z.bild, f.bild) << f.seite;
        EXPECT_EQ(z.text, f.text) << f.seite;
        EXPECT_EQ(z.bildFlaeche, QRect(105, 4, 16, 16)) << f.seite;
    }
}

// The pictures of the "User" and "Update" tabs keep to their square inside the tab:
// nothing of them lies under the caption or is cut by the tab's edge.
TEST_F(ClientToolTest, TabPicturesStayInTheirSquare) {
    tool->show();
    QTabBar* leiste = tool->frm16_tabReiter->tabBar();
    const QImage bild = leiste->grab().toImage();
    for (int seite : {0, 1}) {
        SCOPED_TRACE(seite);
        const ClientReiter z = ClientReiterZeichnung(seite, leiste->tabRect(seite), true);
        ASSERT_GE(z.bild, 0);
        EXPECT_TRUE(leiste->tabRect(seite).contains(z.bildFlaeche));
        EXPECT_TRUE(leiste->rect().contains(z.bildFlaeche));
        const QColor innen = bild.pixelColor(z.bildFlaeche.topLeft() + QPoint(3, 3));
        EXPECT_NE(bild.pixelColor(z.bildFlaeche.right() + 2, z.bildFlaeche.top() + 3), innen);
    }
}

TEST_F(ClientToolTest, DistributionToUserFolders) {
    TempFolder quelle;
    const QString T = "Tavrin_Kortavel_4";
    quelle.write("a.txt", "neu a");
    quelle.write("b.dat", "neu b");
    quelle.write("fremd.txt", "nicht in der Liste");
    programm.write("update_tk4.txt", "|a.txt|||\r\n|B.DAT||Daten\\|\r\n|../boese.txt|||\r\n");
    QDir().mkpath(form->zUserPfad + "anna/" + T + "/Update");
    QDir().mkpath(form->zUserPfad + "bernd/Tavrin/" + T + "/Update");
    QDir().mkpath(form->zUserPfad + "carla/sonstwas");
    // dora's copies cannot land: folders of the files' names stand in the way
    QDir().mkpath(form->zUserPfad + "dora/" + T + "/Update/a.txt");
    QDir().mkpath(form->zUserPfad + "dora/" + T + "/Update/b.dat");

    tool->zUpdateQuelle = quelle.path();
    tool->frm16_img2_Aktuell->Tag = 2;
    tool->frm16_img2_AktuellClick(nullptr);
    tool->frm16_img2_AktuellUClick(nullptr);
    EXPECT_EQ(tool->frm16_flb2_User->Items(), (QStringList{"[anna]", "[bernd]", "[carla]", "[dora]"}));
    ASSERT_EQ(tool->frm16_flb2_Update->Count(), 3);

    tool->frm16_btn2_UpdatenClick(nullptr);
    EXPECT_EQ(programm.read("User/anna/" + T + "/Update/a.txt"), "neu a");
    EXPECT_EQ(programm.read("User/anna/" + T + "/Update/b.dat"), "neu b");
    EXPECT_EQ(programm.read("User/bernd/Tavrin/" + T + "/Update/a.txt"), "neu a");
    EXPECT_FALSE(QFileInfo::exists(form->zUserPfad + "anna/" + T + "/Update/fremd.txt"));
    const QStringList log = tool->frm16_lb2_Logbuch->Items();
    EXPECT_TRUE(log.contains("OK: " + form->zUserPfad + "bernd/Tavrin/" + T + "/Update/"));
    EXPECT_TRUE(log.contains("NOT OK: " + form->zUserPfad + "carla/Tavrin/" + T + "/Update/"));
    EXPECT_EQ(log.count("Datei wird ignoriert: fremd.txt"), 3);
    EXPECT_TRUE(log.contains("NOT OK: " + quelle.path() + "a.txt => " + form->zUserPfad + "dora/" + T + "/Update/a.txt"));
    // failures are named in the closing message, never a plain success
    EXPECT_TRUE(svc.lastMessage().startsWith("2 Datei(en) konnten nicht kopiert werden")) << svc.lastMessage().toStdString();
}

TEST(ClientTool, SourceFolderIsTheUpdateFolderCopiesNothing) {
    TempFolder ordner;
    ordner.write("Update/a.txt", "a");
    const VerteilErgebnis e = QuelldateienHolen(ordner.path() + "Update", ordner.path() + "Update/", {"|a.txt|||"});
    EXPECT_EQ(e.kopiert, 0);
    EXPECT_EQ(e.fehlgeschlagen, 0);
    EXPECT_EQ(e.log.filter("Quelldatei Update: ").size(), 0);
    EXPECT_EQ(ordner.read("Update/a.txt"), "a");
}

TEST(ClientTool, SettingsReportMasksSecrets) {
    const QStringList kunde{"[Allgemein]",
                            "Benutzer=1",
                            "[Benutzer]",
                            "Aktuell=#k8!x",
                            "Vorgabe=#q1",
                            "Standardpasswort=7777",
                            "[ProgStart]",
                            "Zugriff=abc",
                            "Zugriffswort=QuiltMarsh!",
                            "",
                            "[Netzwerk]",
                            "Update=\\\\server\\upd\\",
                            "DBPassword=geheim",
                            "UpdateServer=https://tk4:Pf@d_9@update.example.org:8443/tk4/",
                            "Spiegel=ftp://anon@spiegel.example.org/a:b@c",
                            "[Remote]",
                            "LaptopMode=0"};
    const QStringList alles = EinstellungenBericht(kunde, false);
    const QString text = alles.join("\n");
    for (const char* geheim : {"#k8!x", "#q1", "7777", "abc", "QuiltMarsh!", "geheim", "Pf@d_9"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(geheim))) << geheim;
    EXPECT_TRUE(alles.contains("Benutzer\t1"));
    EXPECT_TRUE(alles.contains("Aktuell\t*****"));
    EXPECT_TRUE(alles.contains("Update\t\\\\server\\upd\\"));
    // the password inside an address is masked, the rest of it stays readable
    EXPECT_TRUE(alles.contains("UpdateServer\thttps://tk4:*****@update.example.org:8443/tk4/"));
    EXPECT_TRUE(alles.contains("Spiegel\tftp://anon@spiegel.example.org/a:b@c"));

    // the network section without an empty line after it runs to the end
    EXPECT_EQ(EinstellungenBericht(kunde, true),
              (QStringList{"[Netzwerk]", "Update\t\\\\server\\upd\\", "DBPassword\t*****",
                           "UpdateServer\thttps://tk4:*****@update.example.org:8443/tk4/",
                           "Spiegel\tftp://anon@spiegel.example.org/a:b@c", "[Remote]", "LaptopMode\t0"}));
}

}  // namespace
