// The company logo: shown from the stored path at start, chosen, reset to the
// default logo and hidden, each behind its right.
#include <QFile>
#include <QImage>

#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "platform/components.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/benutzer_rechte.h"

namespace {

using namespace kortavel;
using tk::test::kRechteFehlen;

// Drives the main window's logo by its click handler and its menu items and checks the stored
// path, the picture, the separator next to it and the messages. A test sets zKundenlogo, triggers
// an action and reads the path back, where "ausgeblendet" stands for a hidden logo. SetUp signs in
// a user with all 100 rights; a test that needs fewer signs in again before the click it checks.
class FirmenlogoTest : public tk::test::BenutzerFenster {
protected:
    void SetUp() override {
        BenutzerFenster::SetUp();
        anmelden(QString(100, u'1'));
    }
    void anmelden(const QString& rechte) {
        haupt->zBenutzerAktuell = common::BenutzerRecord("Tester", "", rechte, "");
        haupt->oAngemeldet = true;
    }
    // Every right but the administrator's (which grants all) and `recht`.
    static QString ohne(int recht) {
        // Rights count from 1 and characters from 0: ohne(76) clears indexes 0 and 75 and leaves
        // the other 98 set.
        QString r(100, u'1');
        r[0] = u'0';
        r[recht - 1] = u'0';
        return r;
    }
    QString bild(const QString& name) const {
        QImage img(114, 38, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString pfad = programm.path() + name;
        // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed save
        // is reported and the test runs on.
        EXPECT_TRUE(img.save(pfad, "BMP"));
        return pfad;
    }
    void logo(int tag) {
        // The Tag tells the handler what to do, so it is set before the call; 99 shows the logo of
        // the stored path.
        haupt->frm1_imgLogo->Tag = tag;
        haupt->frm1_imgLogoClick(haupt->frm1_imgLogo);
    }
    // Needs both the picture and its separator, so false may mean that just one of them is hidden.
    bool sichtbar() const { return haupt->frm1_imgLogo->Visible() && haupt->frm1_symTrenner90->Visible(); }
    vcl::TMenuItem* item(const char* name) const {
        return haupt->findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
    }
};

TEST_F(FirmenlogoTest, StartShowsAnExistingLogoAndHidesAMissingOne) {
    // the default name lies in the program folder
    bild("Kundenlogo.bmp");
    haupt->zKundenlogo = "Kundenlogo.bmp";
    logo(99);
    EXPECT_TRUE(sichtbar());
    EXPECT_FALSE(haupt->frm1_imgLogo->Picture().isNull());
    EXPECT_EQ(haupt->zKundenlogo, "Kundenlogo.bmp");

    haupt->zKundenlogo = programm.path() + "fehlt.bmp";
    logo(99);
    // Checked one by one, since sichtbar() would be false with either of them still showing.
    EXPECT_FALSE(haupt->frm1_imgLogo->Visible());
    EXPECT_FALSE(haupt->frm1_symTrenner90->Visible());
    EXPECT_EQ(haupt->zKundenlogo, "ausgeblendet");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST_F(FirmenlogoTest, MenuItemsChooseResetAndHide) {
    const QString eigenes = bild("eigen.bmp");
    bild("Kundenlogo.bmp");
    for (const char* name : {"frm1_MenuKonfig_LogoSel", "frm1_MenuKonfig_LogoDel", "frm1_MenuKonfig_LogoHide"})
        ASSERT_TRUE(item(name) && item(name)->isEnabled()) << name;
    EXPECT_EQ(item("frm1_MenuKonfig_LogoSel")->text(), "Aus&wählen...");

    // hide: the path says so and the logo goes
    haupt->zKundenlogo = eigenes;
    logo(99);
    item("frm1_MenuKonfig_LogoHide")->Click();
    EXPECT_EQ(haupt->zKundenlogo, "ausgeblendet");
    EXPECT_FALSE(sichtbar());

    // reset while hidden only hides again, without asking for its right
    anmelden(ohne(76));
    // Right 76 is missing here, so a refusal would leave a message; the empty message list below
    // shows there was none.
    item("frm1_MenuKonfig_LogoDel")->Click();
    EXPECT_FALSE(sichtbar());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // choose shows the logo at once; a cancelled dialog keeps the path
    anmelden(QString(100, u'1'));
    item("frm1_MenuKonfig_LogoSel")->Click();
    EXPECT_TRUE(sichtbar());
    // No file answer is queued yet, so this dialog ends as cancelled: the logo shows while the
    // path still reads "ausgeblendet".
    ASSERT_EQ(svc.count("OpenFileName"), 1);
    EXPECT_EQ(svc.last("OpenFileName")->caption, "Kundenlogo auswählen (114x38 Pixel)");
    EXPECT_EQ(haupt->zKundenlogo, "ausgeblendet");
    svc.fileAnswers.push_back(eigenes);
    item("frm1_MenuKonfig_LogoSel")->Click();
    EXPECT_EQ(haupt->zKundenlogo, eigenes);
    EXPECT_FALSE(haupt->frm1_imgLogo->Picture().isNull());

    // reset to the default logo of the program folder
    item("frm1_MenuKonfig_LogoDel")->Click();
    EXPECT_EQ(haupt->zKundenlogo, haupt->zProgrammPfad + "Kundenlogo.bmp");
    EXPECT_TRUE(sichtbar());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST_F(FirmenlogoTest, RightsGuardEachChange) {
    const QString eigenes = bild("eigen.bmp");
    haupt->zKundenlogo = eigenes;
    logo(99);
    const struct {
        const char* item;
        int recht;
    } faelle[] = {{"frm1_MenuKonfig_LogoSel", 75}, {"frm1_MenuKonfig_LogoDel", 76}, {"frm1_MenuKonfig_LogoHide", 77}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        anmelden(ohne(f.recht));
        svc.clear();
        // With an answer ready, a dialog opened in spite of the missing right would change the
        // path and fail the checks below.
        svc.fileAnswers.push_back(bild("anderes.bmp"));
        item(f.item)->Click();
        EXPECT_TRUE(svc.lastMessage().startsWith(kRechteFehlen)) << svc.lastMessage().toStdString();
        EXPECT_EQ(haupt->zKundenlogo, eigenes);
        EXPECT_EQ(svc.count("OpenFileName"), 0);
        EXPECT_TRUE(sichtbar());
        svc.fileAnswers.clear();
    }
}

TEST_F(FirmenlogoTest, UnreadablePictureIsReportedAndThePathKept) {
    QFile f(programm.path() + "kaputt.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists but holds text, so loading fails. Unlike a missing file, this must not turn
    // the path into "ausgeblendet".
    f.write("kein Bild");
    f.close();
    haupt->zKundenlogo = programm.path() + "kaputt.bmp";
    logo(99);
    EXPECT_EQ(svc.last("MessageBox")->caption, "TForm1::frm1_imgLogoClick()");
    EXPECT_EQ(haupt->zKundenlogo, programm.path() + "kaputt.bmp");
}

}  // namespace
