// The clipboard window and the calculator, opened from the order program's menus.
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "orders/app/hauptfenster.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

// Clicks two menu items of the order program's main window and checks what follows. Each test gets
// a fresh window on top of the faked services, which supply the clipboard and record started
// programs and message boxes, so nothing is really launched. Menu items are looked up by component
// name, then clicked through their own handlers.
class ZusatzFenster : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
    }
    void TearDown() override {
        // The window goes first, while the services it was built on are still set up.
        form.reset();
        ServicesFixture::TearDown();
    }
    // The result is null if no component has this name, so callers check it before use.
    vcl::TMenuItem* item(const char* name) { return form->findComponent<vcl::TMenuItem>(QString::fromLatin1(name)); }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(ZusatzFenster, ClipboardWindowShowsTheClipboardOfTheMoment) {
    vcl::TMenuItem* zw = item("frm1_MenuBearbeiten_ZW");
    ASSERT_NE(zw, nullptr);
    EXPECT_EQ(zw->Caption(), "&Zwischenablage...");
    ASSERT_TRUE(zw->isEnabled());
    svc.clipboard = "|240101000001|Pumpe|";
    zw->Click();
    auto* fenster = form->findChild<QWidget*>("FormZwischenablage");
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    auto* memo = fenster->findChild<vcl::TMemo*>("frmZW_memInhalt");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text(), "|240101000001|Pumpe|");
    // opened again: the same window with what the clipboard holds now
    svc.clipboard = "neu";
    zw->Click();
    // Still one window after the second click, which is also why the memo pointer from the first
    // opening may be used again below.
    EXPECT_EQ(form->findChildren<QWidget*>("FormZwischenablage").size(), 1);
    EXPECT_EQ(memo->Text(), "neu");
    // The clipboard is shown by the program's own window, without starting an external one.
    EXPECT_EQ(svc.count("StartProgram"), 0);
}

// The calculator of the program's own settings file, or a message naming that file.
TEST_F(ZusatzFenster, CalculatorFromTheOrderProgramsSettings) {
    vcl::TMenuItem* rechner = item("frm1_MenuZusatz_Taschenrechner");
    ASSERT_NE(rechner, nullptr);
    EXPECT_EQ(rechner->Caption(), "&Taschenrechner...");
    ASSERT_TRUE(rechner->isEnabled());
    ASSERT_FALSE(form->zIniDatei.isEmpty());
    const QString eigener = programm.write("rechner.sh", "#!/bin/sh\n");
    // A newly written file is normally not executable, so the owner's right is added to those it
    // already has.
    QFile(eigener).setPermissions(QFile(eigener).permissions() | QFileDevice::ExeOwner);
    // The second path is never written, so it names a program that does not exist.
    for (const QString& eingestellt : {eigener, programm.path() + "fehlt.sh"}) {
        SCOPED_TRACE(eingestellt.toStdString());
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteString("Allgemein", "Taschenrechner", eingestellt);
        // The setting has to be in the file before the click, as the window reads it from there
        // and not from this object.
        ASSERT_TRUE(ini.UpdateFile());
        // Without this the second round would still count the start recorded in the first.
        svc.clear();
        rechner->Click();
        if (eingestellt == eigener) {
            ASSERT_EQ(svc.count("StartProgram"), 1);
            EXPECT_EQ(svc.last("StartProgram")->caption, eigener);
            EXPECT_EQ(svc.count("MessageBox"), 0);
        } else {
            EXPECT_EQ(svc.count("StartProgram"), 0);
            // Only the end of the message is compared: it must name the file, section and key to
            // correct.
            EXPECT_TRUE(svc.lastMessage().endsWith("Datei kunde.ini unter [Allgemein] Taschenrechner angeben."))
                << svc.lastMessage().toStdString();
        }
    }
}

}  // namespace
