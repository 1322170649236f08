#include "common/sprache.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>
#include <gtest/gtest.h>

// Menus show their shortcuts and standard dialogs their buttons in German.
TEST(Sprache, QtsOwnTextsAreGerman) {
    ASSERT_TRUE(common::DeutscheQtTexteLaden());
    EXPECT_TRUE(common::DeutscheQtTexteLaden());  // a second call changes nothing
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_F6).toString(QKeySequence::NativeText), "Strg+F6");
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_E).toString(QKeySequence::NativeText), "Alt+Umschalt+E");
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Yes)->text(), "&Ja");
}
