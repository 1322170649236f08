// A lone Alt is no input: letters typed right after it stand in the text the
// user types into, and the menu bar does not take the keyboard unseen.

#include "platform/components_menus.h"
#include "platform/forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(AltAllein, LettersAfterALoneAltStandInTheText) {
    vcl::TMainForm fenster;
    bool gelaufen = false;
    // a menu whose letters the typed word holds: "h" would open it, "i" run its item
    vcl::TMenuItem* hilfe = fenster.addMainMenu("&Hilfe", "m_Hilfe");
    vcl::TMenuItem* inhalt = hilfe->Add("&Inhalt", "m_Hilfe_Inhalt");
    inhalt->OnClick = [&](QObject*) { gelaufen = true; };
    auto* zeile = new QLineEdit(fenster.ClientArea());
    fenster.resize(400, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    zeile->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), zeile);

    // each key to the control that has the keyboard at that moment, as the window system sends it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    for (const char c : std::string("hi da")) QTest::keyClick(QApplication::focusWidget(), c);

    EXPECT_EQ(zeile->text(), "hi da");
    EXPECT_EQ(QApplication::focusWidget(), zeile);
    EXPECT_EQ(fenster.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(gelaufen);

    // Alt with a letter still opens its menu
    QTest::keyClick(QApplication::focusWidget(), 'h', Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), hilfe->subMenu());
    if (QWidget* klappe = QApplication::activePopupWidget()) klappe->close();
}

}  // namespace
