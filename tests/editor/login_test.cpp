// The editor's log-in against the users file of the order program's format,
// its choice of users file and the users page it shares with the order program.
#include <QDir>
#include <QFile>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/konfigdialog.h"
#include "editor/dialogs/anmeldedialog.h"
#include "platform/codec.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace pelsamo;
using common::BenutzerDatei;
using common::BenutzerRecord;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Logs in through the real dialogs of a main window whose configuration lives in a temporary
// folder. Each test writes a users file, calls laden to make a user current and fill the list,
// then calls anmelden, which types into the log-in dialog from inside the ShowModal handler.
// Results are read from the window, the dialogs and the users file itself. The rights string of
// 100 characters is longer than the 61 entries of the rights list.
const QString kAdminRechte = QString(100, u'1');

class EditorLoginTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> haupt;

    void SetUp() override {
        ServicesFixture::SetUp();
        haupt = std::make_unique<TForm1>();
        // Both paths are set before the dialogs are created and point into the temporary folder,
        // so the tests work on their own users and settings files.
        haupt->zKonfigPfad = programm.path() + "Konfiguration/";
        haupt->zIniDatei = programm.kunde() + "kunde_pelsamo.ini";
        // Both dialogs are handed the main window and not deleted here; the tests reach them
        // through Form4 and Form3.
        new TForm4(haupt.get());
        new TForm3(haupt.get());
    }
    void TearDown() override {
        haupt.reset();
        ServicesFixture::TearDown();
    }
    void laden(const QString& name) {
        haupt->zBenutzerAktuell = "|" + name + "|||";
        Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
        Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    }
    // The handler plays the user while the log-in dialog is open. It returns idOK for a refused
    // password too, so the outcome is taken from oEnde.
    bool anmelden(const QString& name, const QString& passwort) {
        svc.onShowModal = [&](QWidget*) {
            Form4->frm4_edName->setText(name);
            Form4->frm4_edPasswort1->setText(passwort);
            Form4->frm4_cmdOKClick(nullptr);
            return int(vcl::idOK);
        };
        // Clears what an earlier log-in may have left; a cancelled one can leave 98 here, as the
        // last test shows.
        haupt->frm1_MenuDatei_Beenden->Tag = 0;
        haupt->frm1_MenuZusatz_SchutzClick(nullptr);
        // The handler refers to this call's parameters and must not outlive it.
        svc.onShowModal = nullptr;
        return Form4->oEnde;
    }
};

TEST_F(EditorLoginTest, LogsInAgainstTheSharedFileFormat) {
    // as the order program stores it: scrambled lines, hashed and legacy plain passwords
    QFile f(haupt->zKonfigPfad + "benutzer.ini");
    // Opening a QFile for writing does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(haupt->zKonfigPfad));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(vcl::toAnsi(common::RecordGespeichert(BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, "")) +
                        "\r\n" + common::RecordGespeichert(BenutzerRecord("Alt", "Alt1234", kAdminRechte, "")) + "\r\n"));
    // Closing flushes the buffered lines to disk before laden reads the file.
    f.close();
    laden("Admin");
    EXPECT_EQ(Form3->frm3_lbK_Benutzer_Liste->Count(), 2);
    EXPECT_TRUE(anmelden("Admin", "3958"));
    EXPECT_EQ(haupt->frm1_lblBenutzer->Caption(), "Benutzer = Admin (ID: 1)");
    // Names are matched with case: "admin" fails with the password that "Admin" has just used.
    EXPECT_FALSE(anmelden("admin", "3958"));
    laden("Admin");  // the cancelled log-in closed the window and its list
    EXPECT_TRUE(anmelden("Alt", "Alt1234"));
    QStringList records;
    ASSERT_TRUE(BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini").Lesen(records));
    // Record 1 is Alt, written above with a plain password; the successful log-in has replaced it
    // with a hash in the file.
    EXPECT_TRUE(common::IstPasswortHash(common::BenutzerPasswortFeld(records.at(1))));
}

// The same user has password 1111 in one file and 2222 in the other, so the accepted password
// tells which file was read. The refusal of 1111 also shows that benutzer.ini is not tried as a
// fallback.
TEST_F(EditorLoginTest, PrefersItsOwnUsersFileAndWritesOnlyThat) {
    const QString orders = haupt->zKonfigPfad + "benutzer.ini";
    const QString eigen = haupt->zKonfigPfad + "benutzer_db.ini";
    ASSERT_TRUE(BenutzerDatei(orders).Schreiben({BenutzerRecord("Admin", common::PasswortHash("1111"), kAdminRechte, "")}));
    ASSERT_TRUE(BenutzerDatei(eigen).Schreiben({BenutzerRecord("Admin", common::PasswortHash("2222"), kAdminRechte, "")}));
    QFile o(orders);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    // Taken as raw bytes before any log-in, so that even a rewrite with the same users but
    // different bytes would show up at the end.
    const QByteArray ordersVorher = o.readAll();
    o.close();
    laden("Admin");
    EXPECT_FALSE(anmelden("Admin", "1111"));
    laden("Admin");
    ASSERT_TRUE(anmelden("Admin", "2222"));
    svc.onShowModal = [&](QWidget*) {
        Form4->frm4_edPasswort1->setText("3333x");
        Form4->frm4_edPasswort2->setText("3333x");
        Form4->frm4_cmdOKClick(nullptr);
        return int(vcl::idOK);
    };
    // Changing the password reuses the log-in dialog, this time with the second password field
    // filled in as well.
    haupt->frm1_MenuZusatz_PWAendernClick(nullptr);
    svc.onShowModal = nullptr;
    QStringList records;
    ASSERT_TRUE(BenutzerDatei(eigen).Lesen(records));
    EXPECT_TRUE(common::PasswortPasst(common::BenutzerPasswortFeld(records.at(0)), "3333x"));
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), ordersVorher);
}

TEST_F(EditorLoginTest, RightsListAndACurrentUserMissingFromTheFile) {
    const QStringList rechte = TForm3::RechteListe();
    ASSERT_EQ(rechte.size(), 61);
    EXPECT_EQ(rechte.at(0), "00  Administrator (ersetzt alle Rechte)");
    // The entry's number equals its index, and the trailing space belongs to the expected text.
    EXPECT_EQ(rechte.at(57), "57  Importieren ");
    ASSERT_TRUE(BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini")
                    .Schreiben({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, "")}));
    // a user the file no longer holds keeps no rights from the settings: the log-in follows
    svc.onShowModal = [&](QWidget*) {
        Form4->frm4_cmdBeendenClick(nullptr);
        return int(vcl::idCancel);
    };
    // Here laden itself brings up the log-in, so the handler that cancels it has to be in place
    // before this call.
    laden("Weg");
    svc.onShowModal = nullptr;
    EXPECT_TRUE(svc.messages().value(0).startsWith("Benutzer >Weg< nicht gefunden."));
    EXPECT_EQ(haupt->frm1_MenuDatei_Beenden->Tag, 98);
}

}  // namespace
