// Main menu and tool bar: nothing enabled is silent, the clipboard command
// follows the page, the commands that reach outside go through the services
// seam, and the configuration dialog opens on its group.

#include "editor/app/forms.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_handbuch.h"

#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/pdf/pdfansicht.h"
#include "platform/textfile.h"

#include <QApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class EditorMenu : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten().frm1_tmrConnect->setEnabled(false);
        // the dialogs the program creates with the main window (the log-in dialog binds its commands)
        new TForm4(form.get());
        new TForm3(form.get());
        new TForm7(form.get());
        svc.clear();
    }
};

TEST_F(EditorMenu, EveryEnabledItemAndToolButtonHasACommand) {
    auto& f = *form;
    QStringList stumm;
    for (vcl::TMenuItem* m : f.findChildren<vcl::TMenuItem*>()) {
        // top-level items and sub-menus open their menus; separators and the filler do nothing by design
        if (m->isSeparator() || m->Count() > 0 || m->Tag >= 9998 || !m->isEnabled()) continue;
        if (!m->OnClick) stumm << m->objectName();
    }
    for (vcl::TSpeedButton* b : f.findChildren<vcl::TSpeedButton*>())
        if (b->isEnabled() && !b->OnClick) stumm << b->objectName();
    for (QWidget* seite : {static_cast<QWidget*>(f.frm1_tabKonfig), static_cast<QWidget*>(f.frm1_tabStatus),
                           static_cast<QWidget*>(f.frm1_tabExport), static_cast<QWidget*>(f.frm1_tabBenutzer),
                           static_cast<QWidget*>(f.frm1_tabTabellen), static_cast<QWidget*>(f.frm1_tabFields),
                           static_cast<QWidget*>(f.frm1_tabImport)})
        for (vcl::TImage* i : seite->findChildren<vcl::TImage*>())
            if (i->isEnabled() && i->isVisibleTo(seite) && !i->OnClick) stumm << i->objectName();
    EXPECT_TRUE(stumm.isEmpty()) << stumm.join(", ").toStdString();
}

TEST_F(EditorMenu, ClipboardCopyFollowsTheUsersPageChange) {
    auto& f = *form;
    EXPECT_FALSE(f.frm1_MenuBearbeiten_InZW->Enabled());
    f.frm1_tabReiter->setActivePageIndex(1);
    f.frm1_tabReiterChange(nullptr);
    EXPECT_TRUE(f.frm1_MenuBearbeiten_InZW->Enabled());
    f.frm1_rtf1_Status->setText("Zeile 1");
    f.frm1_MenuBearbeiten_InZW->OnClick(nullptr);
    EXPECT_EQ(svc.clipboard, "Zeile 1");
    EXPECT_EQ(svc.lastMessage(), "Aktuelle Daten in Zwischenablage kopiert.");
    f.frm1_tabReiter->setActivePageIndex(0);
    f.frm1_tabReiterChange(nullptr);
    EXPECT_FALSE(f.frm1_MenuBearbeiten_InZW->Enabled());
}

TEST_F(EditorMenu, OutsideCommandsGoThroughTheSeamOrSaySo) {
    auto& f = *form;
    // a folder that is not there is told, not handed on
    ASSERT_FALSE(QFileInfo::exists(f.zTempPfad)) << f.zTempPfad.toStdString();
    f.frm1_MenuDatei_OrdnerTemp->OnClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Ordner bzw. die Datei ist nicht vorhanden:\r\r=> " + f.zTempPfad))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    ASSERT_TRUE(QDir().mkpath(f.zTempPfad));
    f.frm1_MenuDatei_OrdnerTemp->OnClick(nullptr);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, f.zTempPfad);

    f.frm1_MenuHilfe_Email->OnClick(nullptr);
    const QString mail = svc.last("OpenDocument")->text;
    EXPECT_TRUE(mail.startsWith("mailto:")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("%0D%0A")) << mail.toStdString();
    // no mail program here: address and subject as the user reads them
    svc.startAnswer = false;
    f.frm1_MenuHilfe_Email->OnClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Die E-Mail kann nicht geöffnet werden:\r\rAn:\tsupport@velmora.de\rBetreff:\t[Ihre Anfrage]"
                                 "\r\rAuf diesem Rechner ist kein E-Mail-Programm eingerichtet.");
    svc.startAnswer = true;

    svc.computerName = "PC-Buero";
    f.frm1_MenuHilfe_Information->OnClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith(f.zProgramm + "   V" + f.zVersion + "\r\rEigener PC\t: "))
        << svc.lastMessage().toStdString();
}

// The clipboard window shows the clipboard's text, refreshed on each call; one window.
TEST_F(EditorMenu, ClipboardWindowShowsTheClipboardsText) {
    svc.clipboard = "Auftrag 17\nPumpe";
    form->frm1_MenuBearbeiten_ZW->Click();
    auto* fenster = form->findChild<QWidget*>("FormZwischenablage");
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    auto* memo = fenster->findChild<vcl::TMemo*>("frmZW_memInhalt");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text(), "Auftrag 17\nPumpe");
    svc.clipboard = "neu";
    form->frm1_MenuBearbeiten_ZW->Click();
    EXPECT_EQ(form->findChildren<QWidget*>("FormZwischenablage").size(), 1);
    EXPECT_EQ(memo->Text(), "neu");
    EXPECT_EQ(svc.count("StartProgram"), 0);
}

// The calculator comes from the settings, else from the programs installed; without one: a message.
TEST_F(EditorMenu, CalculatorFromTheSettingsOrTheDesktop) {
    TempFolder pfad;
    const QByteArray alterPfad = qgetenv("PATH");
    qputenv("PATH", pfad.path().toLocal8Bit());
    struct PfadZurueck {
        QByteArray wert;
        ~PfadZurueck() { qputenv("PATH", wert); }
    } zurueck{alterPfad};
    const auto programm = [&](const QString& name) {
        QFile f(pfad.path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    struct Fall {
        QString einstellung, installiert, gestartet, meldungBeginn;
    };
    const Fall faelle[] = {
        {"", "", "", "Auf diesem System ist kein Taschenrechner installiert."},
        {"", "kcalc", "kcalc", ""},
        {"mein-rechner", "kcalc", "", "Der eingestellte Taschenrechner kann nicht gefunden werden!?"},
        {"mein-rechner", "mein-rechner", "mein-rechner", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.einstellung.toStdString() + "/" + fall.installiert.toStdString());
        if (!fall.installiert.isEmpty()) programm(fall.installiert);
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteString("Allgemein", "Taschenrechner", fall.einstellung);
        ASSERT_TRUE(ini.UpdateFile());
        svc.clear();
        form->frm1_MenuZusatz_TRechner->Click();
        if (fall.gestartet.isEmpty()) {
            EXPECT_EQ(svc.count("StartProgram"), 0);
            EXPECT_TRUE(svc.lastMessage().startsWith(fall.meldungBeginn)) << svc.lastMessage().toStdString();
        } else {
            ASSERT_EQ(svc.count("StartProgram"), 1);
            EXPECT_EQ(svc.last("StartProgram")->caption, pfad.path() + fall.gestartet);
            EXPECT_EQ(svc.count("MessageBox"), 0);
        }
    }
}

// The start-option document lies in the program folder beside the manual and opens in the help's viewer.
TEST_F(EditorMenu, StartOptionDocumentOpensOrIsNamedMissing) {
    auto& f = *form;
    const QString datei = f.zProgrammPfad + "Startparameter_" + f.zProgramm + ".pdf";
    f.frm1_MenuHilfe_StartPara->Click();
    EXPECT_EQ(svc.lastMessage(), "Datei nicht gefunden!?\r\r=> " + datei);
    ASSERT_TRUE(vcl::WriteTextFileAtomic(datei, "%PDF-1.4"));
    f.frm1_MenuHilfe_StartPara->Click();
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, datei);

    // no desktop program takes it: the program's own PDF window shows it, as it does the manual
    QString fehler;
    ASSERT_TRUE(HandbuchAnlegen(datei, QString(), {"Startparameter"}, &fehler)) << fehler.toStdString();
    svc.clear();
    svc.startAnswer = false;
    f.frm1_MenuHilfe_StartPara->Click();
    QApplication::processEvents();
    ASSERT_NE(vcl::PdfFenster(datei), nullptr);
    EXPECT_TRUE(vcl::PdfFenster(datei)->isVisible());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    PdfFensterSchliessen();
}

// The menu's Strg+Z opens the clipboard window also while a line edit has the
// keyboard, whose own undo would otherwise take the key.
TEST_F(EditorMenu, MenuShortcutWorksWhileALineEditHasTheKeyboard) {
    auto& f = *form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.frm1_tabReiter->setActivePageIndex(f.frm1_tabReiter->indexOf(f.frm1_tabExport));
    vcl::TEdit* zeile = f.frm1_ed5_Maske;
    zeile->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([zeile] { return zeile->hasFocus(); }));
    zeile->setText("SELECT 1");
    QTest::keyClicks(zeile, " x");
    QTest::keyClick(zeile, Qt::Key_Z, Qt::ControlModifier);
    QWidget* fenster = f.findChild<QWidget*>("FormZwischenablage");
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(zeile->text(), "SELECT 1 x");  // nothing undone
    fenster->close();
}

// Alt+F4 as the menu's shortcut, the window manager's close (its Alt+F4 and the
// close box) and Datei -> Beenden ask the same question, once; No keeps the editor.
TEST_F(EditorMenu, EveryWayOutAsksTheSameQuestionOnce) {
    auto& f = *form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Alt+F4", [&] { QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier); }},
        {"window manager", [&] { f.windowHandle()->close(); }},
        {"menu", [&] { f.frm1_MenuDatei_Beenden->Click(); }},
    };
    for (const bool ja : {false, true})
        for (const auto& [name, weg] : wege) {
            SCOPED_TRACE(std::string(name) + (ja ? " yes" : " no"));
            if (!f.isVisible()) break;
            svc.clear();
            svc.answer(ja ? vcl::idYes : vcl::idNo);
            weg();
            ASSERT_EQ(svc.count("MessageBox"), 1);
            EXPECT_EQ(svc.lastMessage(), "Wollen Sie das Programm >" + f.zProgramm + "< wirklich beenden?");
            EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
            EXPECT_EQ(f.isVisible(), !ja);
        }
    EXPECT_FALSE(f.isVisible());
}

// The help names the editor's own topics file; a manual that is not there is a failure, not silence.
TEST_F(EditorMenu, HelpNamesItsTopicsFileAndAMissingManual) {
    auto& f = *form;
    f.frm1_MenuHilfe_ThemenEdit->OnClick(nullptr);
    const QStringList boxen = svc.messages();
    ASSERT_EQ(boxen.size(), 2);
    EXPECT_TRUE(boxen[0].endsWith("die Themendatei 'Hilfethemen_pelsamo.txt' kopieren und sichern.")) << boxen[0].toStdString();
    EXPECT_TRUE(boxen[1].startsWith("Das Dokument kann nicht gefunden werden!?")) << boxen[1].toStdString();
    EXPECT_EQ(svc.count("StartProgram"), 0);
}

// The manual goes to the desktop's PDF program; where none takes it, the help's
// own viewer shows it instead of nothing happening.
TEST_F(EditorMenu, ManualOpensInTheOwnViewerWhenNoDesktopProgramTakesIt) {
    auto& f = *form;
    const QString pdf = f.zProgrammPfad + "Handbuch_" + QFileInfo(f.zExeName).completeBaseName() + ".pdf";
    QString fehler;
    ASSERT_TRUE(HandbuchAnlegen(pdf, QString(), {"Einleitung"}, &fehler)) << fehler.toStdString();
    f.frm1_MenuHilfe_Hilfe->Click();
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, pdf);
    EXPECT_EQ(vcl::PdfFenster(pdf), nullptr);

    svc.clear();
    svc.startAnswer = false;
    f.frm1_MenuHilfe_Hilfe->Click();
    QApplication::processEvents();
    ASSERT_NE(vcl::PdfFenster(pdf), nullptr);
    EXPECT_TRUE(vcl::PdfFenster(pdf)->isVisible());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    PdfFensterSchliessen();
}

TEST_F(EditorMenu, DebugTwiceLeavesTheWindowAsItWas) {
    auto& f = *form;
    const bool vorher = f.frm1_rtfPseudo->isVisibleTo(&f);
    f.frm1_MenuZusatz_DebugClick(nullptr);
    f.frm1_tabReiter->setActivePageIndex(2);
    f.frm1_tabReiterChange(nullptr);
    EXPECT_EQ(f.Caption(), "iTab: 2");
    f.frm1_MenuZusatz_DebugClick(nullptr);
    EXPECT_EQ(f.frm1_rtfPseudo->isVisibleTo(&f), vorher);
    EXPECT_EQ(f.Caption(), "Velmora Pelsamo");
}

}  // namespace
