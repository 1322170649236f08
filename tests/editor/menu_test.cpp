// Main menu and tool bar: nothing enabled is silent, the clipboard command
// follows the page, the commands that reach outside go through the services
// seam, and the configuration dialog opens on its group.

#include "editor/app/forms.h"

#include "tests/editor/editor_fixture.h"

#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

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
    f.frm1_MenuDatei_OrdnerTemp->OnClick(nullptr);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, f.zTempPfad);

    f.frm1_MenuHilfe_Email->OnClick(nullptr);
    const QString mail = svc.last("OpenDocument")->text;
    EXPECT_TRUE(mail.startsWith("mailto:")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("%0D%0A")) << mail.toStdString();

    // no calculator here: a message, not silence
    svc.clear();
    f.frm1_MenuZusatz_TRechner->OnClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.count("StartProgram"), 0);

    svc.computerName = "PC-Buero";
    f.frm1_MenuHilfe_Information->OnClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith(f.zProgramm + "   V" + f.zVersion + "\r\rEigener PC\t: "))
        << svc.lastMessage().toStdString();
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
