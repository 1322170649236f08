// Log-in, password change and the users page of the order program, against a
// users file in a temporary configuration folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "platform/inifile.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using common::BenutzerDatei;
using common::BenutzerRecord;

const QString kAdminRechte = QString(100, u'1');
const QString kKundeRechte = "0" + QString(99, u'1');

class LoginTest : public tk::test::BenutzerFenster {
protected:


    QStringList datei() const {
        QStringList r;
        BenutzerDatei(pfad()).Lesen(r);
        return r;
    }
    QString feldVon(const QString& name) const {
        const QStringList r = datei();
        const int i = common::BenutzerIndex(r, name);
        return i < 0 ? QString() : common::BenutzerPasswortFeld(r.at(i));
    }
    // The start-up load (Tag 99) with `name` as the user restored from the settings.
    void laden(const QString& name) {
        haupt->zBenutzerAktuell = "|" + name + "|||";
        Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
        Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    }
    // The log-in dialog through the user change; true when it logged in.
    bool anmelden(const QString& name, const QString& passwort) {
        svc.onShowModal = [&](QWidget*) {
            Form4->frm4_edName->setText(name);
            Form4->frm4_edPasswort1->setText(passwort);
            Form4->frm4_cmdOKClick(Form4->frm4_cmdOK);
            return int(vcl::idOK);
        };
        haupt->frm1_MenuDatei_Beenden->Tag = 0;
        haupt->frm1_MenuZusatz_SchutzClick(nullptr);
        svc.onShowModal = nullptr;
        return Form4->oEnde;
    }
    void seiteSpeichern(const QString& name, const QString& p1, const QString& p2, const QString& rechte) {
        Form3->frm3_edK_Benutzer_Name->setText(name);
        Form3->frm3_edK_Benutzer_Pass1->setText(p1);
        Form3->frm3_edK_Benutzer_Pass2->setText(p2);
        for (int i = 0; i < Form3->frm3_chkK_Benutzer_Rechte->Count(); ++i)
            Form3->frm3_chkK_Benutzer_Rechte->setChecked(i, rechte.at(i) == u'1');
        Form3->frm3_btnK_Benutzer_OKClick(nullptr);
    }
    void keinGeheimnisGezeigt(const QStringList& geheim) {
        for (const QString& m : svc.messages()) {
            EXPECT_FALSE(m.contains("$argon2")) << m.toStdString();
            for (const QString& g : geheim) EXPECT_FALSE(m.contains(g)) << m.toStdString();
        }
    }
};

TEST_F(LoginTest, LogInCases) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, ""),
              BenutzerRecord("Hans", common::PasswortHash("Geheim7"), kKundeRechte, ""),
              // a plain password left by an older version
              BenutzerRecord("Alt", "Alt1234", kKundeRechte, "")});
    laden("Admin");
    struct Fall {
        const char* fall;
        QString name, passwort;
        bool angemeldet;
        QString meldung;
    } faelle[] = {
        {"right password", "Admin", "3958", true, ""},
        {"blanks around name and password", "  Hans ", " Geheim7 ", true, ""},
        {"name of another case", "admin", "3958", false,
         "Angegebener Benutzer >admin< nicht gefunden.\r\rKorrigieren Sie bitte Ihre Angabe."},
        {"wrong password", "Admin", "3959", false, "Angegebenes Passwort ist nicht korrekt!."},
        {"password of another case", "Hans", "geheim7", false, "Angegebenes Passwort ist nicht korrekt!."},
        {"legacy plain entry", "Alt", "Alt1234", true, ""},
    };
    for (const Fall& f : faelle) {
        svc.clear();
        haupt->zBenutzerAktuell = "|Vorher|x|0|";
        EXPECT_EQ(anmelden(f.name, f.passwort), f.angemeldet) << f.fall;
        if (f.angemeldet) {
            EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), f.name.trimmed()) << f.fall;
            EXPECT_EQ(common::BenutzerName(haupt->lzBenutzer.at(haupt->iBenutzerID)), f.name.trimmed()) << f.fall;
            EXPECT_FALSE(common::DateiPipe(common::kPipeLesen, 5, haupt->zBenutzerAktuell).isEmpty()) << f.fall;
        } else {
            EXPECT_TRUE(svc.messages().value(0).startsWith(f.meldung)) << f.fall;
            EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), "Vorher") << f.fall;
        }
    }
    // the legacy entry was stored as a hash at its successful log-in and still logs in
    EXPECT_TRUE(common::IstPasswortHash(feldVon("Alt")));
    EXPECT_TRUE(common::PasswortPasst(feldVon("Alt"), "Alt1234"));
    EXPECT_EQ(datei().size(), 3);
    keinGeheimnisGezeigt({"3958", "Geheim7", "Alt1234"});
}

TEST_F(LoginTest, SettingsAfterALogInHoldNoPasswordAndAreTheOwnersOnly) {
    dateiMit({BenutzerRecord("Hans", common::PasswortHash("Geheim7"), kKundeRechte, ""),
              BenutzerRecord("Alt", "Alt1234", kKundeRechte, "")});
    for (const QString& name : {QString("Hans"), QString("Alt")}) {
        laden(name);
        ASSERT_TRUE(anmelden(name, name == "Hans" ? "Geheim7" : "Alt1234"));
        ASSERT_FALSE(common::BenutzerPasswortFeld(haupt->zBenutzerAktuell).isEmpty());
        QString fehler;
        ASSERT_TRUE(haupt->SettingsSchreiben(&fehler)) << fehler.toStdString();
        EXPECT_EQ(QFile::permissions(haupt->zIniDatei) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile datei(haupt->zIniDatei);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray roh = datei.readAll();
        EXPECT_FALSE(roh.contains("argon2"));
        EXPECT_FALSE(roh.contains("Alt1234"));
        EXPECT_TRUE(common::BenutzerPasswortFeld(common::RecordKlar(
                        vcl::TIniFile(haupt->zIniDatei).ReadString("Benutzer", "Aktuell", "")))
                        .isEmpty());
        // the next start reads the stored user without its password field ...
        haupt->SettingsLesen();
        EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), name);
        EXPECT_TRUE(common::BenutzerPasswortFeld(haupt->zBenutzerAktuell).isEmpty());
        EXPECT_EQ(common::BenutzerRechte(haupt->zBenutzerAktuell), kKundeRechte);
        // ... and logging in checks the users file
        Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
        Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
        EXPECT_FALSE(anmelden(name, "falsch99"));
        EXPECT_TRUE(anmelden(name, name == "Hans" ? "Geheim7" : "Alt1234"));
    }
}

TEST_F(LoginTest, ACancelledLogInEndsTheProgramAlsoInDebugMode) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, "")});
    laden("Admin");
    for (bool debug : {false, true}) {
        for (bool perKnopf : {true, false}) {
            haupt->oDebug = debug;
            haupt->frm1_MenuDatei_Beenden->Tag = 0;
            if (perKnopf)
                svc.onShowModal = [&](QWidget*) {
                    Form4->frm4_cmdBeendenClick(nullptr);
                    return int(vcl::idCancel);
                };
            haupt->frm1_MenuZusatz_SchutzClick(nullptr);
            svc.onShowModal = nullptr;
            EXPECT_EQ(haupt->frm1_MenuDatei_Beenden->Tag, 98) << debug << perKnopf;
        }
    }
    // a cancelled password change ends nothing
    haupt->oDebug = false;
    haupt->frm1_MenuDatei_Beenden->Tag = 0;
    haupt->frm1_MenuZusatz_PasswortClick(nullptr);
    EXPECT_EQ(haupt->frm1_MenuDatei_Beenden->Tag, 0);
}

TEST_F(LoginTest, PasswordChangeSurvivesReadingTheFileAgain) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, ""),
              BenutzerRecord("Hans", common::PasswortHash("Geheim7"), kKundeRechte, "")});
    laden("Hans");
    ASSERT_TRUE(anmelden("Hans", "Geheim7"));
    const QString adminVorher = feldVon("Admin");

    bool leer = false;
    svc.onShowModal = [&](QWidget*) {
        leer = Form4->frm4_edPasswort1->Text().isEmpty() && Form4->frm4_edPasswort2->Text().isEmpty();
        Form4->frm4_edPasswort1->setText("Neu4567");
        Form4->frm4_edPasswort2->setText("Neu4567");
        Form4->frm4_cmdOKClick(nullptr);
        return int(vcl::idOK);
    };
    haupt->frm1_MenuZusatz_PasswortClick(nullptr);
    svc.onShowModal = nullptr;
    EXPECT_TRUE(leer) << "a stored password is never put into the edits";

    EXPECT_EQ(feldVon("Admin"), adminVorher) << "only the user's own record changes";
    EXPECT_TRUE(common::PasswortPasst(feldVon("Hans"), "Neu4567"));
    laden("Hans");
    EXPECT_FALSE(anmelden("Hans", "Geheim7"));
    EXPECT_TRUE(anmelden("Hans", "Neu4567"));
    keinGeheimnisGezeigt({"Neu4567", "Geheim7"});
}

TEST_F(LoginTest, UsersPageRulesOnRightOneAndTheLastAdministrator) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, ""),
              BenutzerRecord("Hans", common::PasswortHash("Geheim7"), kKundeRechte, "")});
    laden("Hans");  // every right but the administrator's

    // showing a user leaves the password edits empty
    EXPECT_TRUE(Form3->frm3_edK_Benutzer_Pass1->Text().isEmpty());
    // a user without right 1 grants it to nobody
    seiteSpeichern("Eva", "Eva12345", "Eva12345", kAdminRechte);
    EXPECT_EQ(common::BenutzerIndex(datei(), "Eva"), -1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Nur ein Benutzer mit Administratorrecht"));
    // ... but stores a plain user, hashed
    seiteSpeichern("Eva", "Eva12345", "Eva12345", kKundeRechte);
    ASSERT_GE(common::BenutzerIndex(datei(), "Eva"), 0);
    EXPECT_TRUE(common::PasswortPasst(feldVon("Eva"), "Eva12345"));
    EXPECT_EQ(Form3->frm3_edK_Benutzer_Name->Text(), "Eva") << "the stored user is shown";
    // names and passwords with the separator are refused
    seiteSpeichern("Ev|a", "Eva12345", "Eva12345", kKundeRechte);
    EXPECT_EQ(datei().size(), 3);
    // and names that the order texts' editors would show broken (the name stands in stamps)
    for (const char16_t c : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        svc.clear();
        seiteSpeichern("Ev" + QString(QChar(c)) + "a", "Eva12345", "Eva12345", kKundeRechte);
        EXPECT_EQ(datei().size(), 3);
        EXPECT_TRUE(svc.lastMessage().contains("U+2028")) << svc.lastMessage().toStdString();
    }
    // changing rights with empty password edits keeps the password
    seiteSpeichern("Eva", "", "", "01" + QString(98, u'0'));
    EXPECT_TRUE(common::PasswortPasst(feldVon("Eva"), "Eva12345"));
    EXPECT_EQ(common::BenutzerRechte(datei().at(common::BenutzerIndex(datei(), "Eva"))), "01" + QString(98, u'0'));
    // a non-admin deletes no administrator
    svc.answer(vcl::idYes);
    Form3->frm3_edK_Benutzer_Name->setText("Admin");
    Form3->frm3_imgK_Benutzer_LoeschenClick(nullptr);
    EXPECT_GE(common::BenutzerIndex(datei(), "Admin"), 0);

    // the administrator cannot delete the last administrator
    laden("Admin");
    ASSERT_TRUE(anmelden("Admin", "3958"));
    svc.answer(vcl::idYes);
    Form3->frm3_edK_Benutzer_Name->setText("Admin");
    Form3->frm3_imgK_Benutzer_LoeschenClick(nullptr);
    EXPECT_GE(common::BenutzerIndex(datei(), "Admin"), 0);
    EXPECT_TRUE(svc.lastMessage().contains("mindestens einen Benutzer mit Administratorrecht"));
    // but deletes another user
    svc.answer(vcl::idYes);
    Form3->frm3_edK_Benutzer_Name->setText("Eva");
    Form3->frm3_imgK_Benutzer_LoeschenClick(nullptr);
    EXPECT_EQ(common::BenutzerIndex(datei(), "Eva"), -1);
    keinGeheimnisGezeigt({"Eva12345", "3958"});
}

// A user named beyond Windows-1252 is stored whole (the users file turns into UTF-8
// after a mark, its older lines kept), logs in by that name and its password, and comes
// back from the settings as the current user; the name with '?' finds nobody.
TEST_F(LoginTest, ANameBeyondWindows1252IsStoredWholeAndLogsIn) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, "")});
    laden("Admin");
    ASSERT_TRUE(anmelden("Admin", "3958"));
    const QString lukasz = QString::fromUtf8("Łukasz Müßig"), emoji = QString::fromUtf8("Emo😀ji");
    const QString passwort = QString::fromUtf8("Pałka-7ß");
    seiteSpeichern(lukasz, passwort, passwort, kKundeRechte);
    seiteSpeichern(emoji, "Emoji123", "Emoji123", kKundeRechte);
    ASSERT_GE(common::BenutzerIndex(datei(), lukasz), 0) << datei().join("\n").toStdString();
    ASSERT_GE(common::BenutzerIndex(datei(), emoji), 0);
    EXPECT_EQ(datei().size(), 3);
    // the names are stored scrambled in characters Windows-1252 holds; the log-ins below show
    // they come back whole

    svc.clear();
    EXPECT_FALSE(anmelden(QString::fromUtf8("?ukasz Müßig"), passwort));
    EXPECT_TRUE(anmelden(lukasz, passwort));
    EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), lukasz);
    EXPECT_FALSE(anmelden(emoji, "Emoji124"));
    EXPECT_TRUE(anmelden(emoji, "Emoji123"));
    QString fehler;
    ASSERT_TRUE(haupt->SettingsSchreiben(&fehler)) << fehler.toStdString();
    haupt->SettingsLesen();
    EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), emoji);
    EXPECT_TRUE(anmelden("Admin", "3958"));
    keinGeheimnisGezeigt({passwort, "Emoji123"});
}

TEST_F(LoginTest, AMissingFileGivesTheDefaultUsersForThisRunOnly) {
    QFile ini(haupt->zIniDatei);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(haupt->zIniDatei).path()));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Benutzer]\r\nAdminpasswort=Start99\r\n");
    ini.close();
    haupt->zStandardPasswort = "7777";
    laden("Kunde");
    EXPECT_TRUE(svc.messages().value(0).startsWith("Benutzerdaten können nicht geladen werden!?"));
    EXPECT_EQ(haupt->lzBenutzer.size(), 2);
    EXPECT_TRUE(anmelden("Kunde", "7777"));
    EXPECT_TRUE(anmelden("Admin", "Start99"));
    EXPECT_FALSE(QFile::exists(pfad())) << "the defaults are not written silently";
    // the first stored user must keep the list administrated
    seiteSpeichern("Hans", "Geheim7", "Geheim7", kKundeRechte);
    EXPECT_FALSE(QFile::exists(pfad()));
    seiteSpeichern("Chefin", "Chefin12", "Chefin12", kAdminRechte);
    EXPECT_EQ(datei().size(), 1);
}

}  // namespace

namespace {

// The password change and the debug command (menu and Ctrl + right click on the
// log-in dialog's strip) open only with a completed log-in; debug mode then needs right 99.
TEST_F(LoginTest, PasswordChangeAndDebugCommandWaitForALogIn) {
    QString ohneDebug = kKundeRechte;
    ohneDebug[98] = u'0';  // right 99
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, ""),
              BenutzerRecord("Hans", common::PasswortHash("Geheim7"), ohneDebug, "")});
    laden("Admin");
    auto* passwort = haupt->findComponent<vcl::TMenuItem>("frm1_MenuZusatz_Passwort");
    auto* debug = haupt->frm1_MenuDebugmodus;
    ASSERT_TRUE(passwort && debug);
    auto strgRechtsklick = [&] { Form4->frm4_lbl5MouseDown(nullptr, Qt::RightButton, Qt::ControlModifier, 0, 0); };

    // the administrator's name restored from the settings is no log-in
    EXPECT_FALSE(passwort->Enabled());
    EXPECT_FALSE(debug->Enabled());
    debug->Click();
    strgRechtsklick();
    EXPECT_FALSE(haupt->oDebug);
    EXPECT_EQ(svc.lastMessage(), "Der Debugmodus steht erst nach einer Anmeldung zur Verfügung.");
    svc.clear();
    haupt->frm1_MenuZusatz_PasswortClick(nullptr);
    EXPECT_EQ(svc.count("ShowModal"), 0);

    ASSERT_TRUE(anmelden("Admin", "3958"));
    EXPECT_TRUE(passwort->Enabled());
    EXPECT_TRUE(debug->Enabled());
    debug->Click();
    EXPECT_TRUE(haupt->oDebug);
    EXPECT_FALSE(haupt->frm1_rtfPseudo->isHidden()) << "debug-only controls follow the mode";
    strgRechtsklick();
    EXPECT_FALSE(haupt->oDebug);
    EXPECT_TRUE(haupt->frm1_rtfPseudo->isHidden());
    // the start's Tag 99 only applies the mode
    debug->Tag = 99;
    debug->Click();
    EXPECT_FALSE(haupt->oDebug);
    EXPECT_EQ(debug->Tag, 0);

    // logged in without right 99: refused with the rights message
    ASSERT_TRUE(anmelden("Hans", "Geheim7"));
    svc.clear();
    debug->Click();
    EXPECT_FALSE(haupt->oDebug);
    EXPECT_EQ(svc.count("MessageBox"), 1);
}

// The log-in is on the screen, but the window manager still gives the keyboard to the
// main window under it (or gives it back there for a moment): what is typed then is the
// log-in's, at once, in the order typed.
TEST_F(LoginTest, KeysTheWindowSystemGivesTheMainWindowUnderTheLogInGoIntoIt) {
    dateiMit({BenutzerRecord("Admin", common::PasswortHash("3958"), kAdminRechte, ""),
              BenutzerRecord("Hans", common::PasswortHash("Geheim7"), kKundeRechte, "")});
    // the log-in shows the last user's name, selected: the name typed replaces it
    laden("Hans");
    // the main window's own window, as the window system knows it (not shown: no start runs)
    haupt->winId();
    QString name;
    svc.onShowModal = [&](QWidget* form) {
        auto* dialog = qobject_cast<QDialog*>(form);
        // shown again as the program shows it: modal over the main window
        form->hide();
        QTimer::singleShot(0, dialog, [&, dialog] {
            tk::test::TastenEinreihen(haupt->windowHandle(), "Admin\t3958\n");
            tk::test::Abarbeiten();
            name = Form4->frm4_edName->Text();
            if (dialog->isVisible()) dialog->reject();
        });
        return dialog->exec() == QDialog::Accepted ? int(vcl::idOK) : int(vcl::idCancel);
    };
    haupt->frm1_MenuDatei_Beenden->Tag = 0;
    haupt->frm1_MenuZusatz_SchutzClick(nullptr);
    svc.onShowModal = nullptr;
    EXPECT_EQ(name, "Admin");
    EXPECT_TRUE(Form4->oEnde);
    EXPECT_TRUE(haupt->oAngemeldet);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();
}

}  // namespace
