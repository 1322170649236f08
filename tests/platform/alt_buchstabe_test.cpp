// Alt with a letter that no menu, button or shortcut takes is no input: it types
// nothing into an edit or an edit combo box; AltGr (Ctrl+Alt) types its character.

#include "platform/components_stdctrls.h"
#include "platform/forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AltBuchstabe, AltWithALetterNothingTakesTypesNothing) {
    vcl::TMainForm fenster;
    auto* zeile = new QLineEdit(fenster.ClientArea());
    auto* box = new vcl::TComboBox(fenster.ClientArea(), vcl::csDropDown);
    box->move(0, 40);
    fenster.resize(400, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    for (QWidget* eingabe : {static_cast<QWidget*>(zeile), static_cast<QWidget*>(box)}) {
        SCOPED_TRACE(eingabe->metaObject()->className());
        eingabe->setFocus();
        QTest::keyClick(eingabe, 'x');
        QTest::keyClick(eingabe, 'e', Qt::AltModifier);
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(eingabe, &altGr);
    }
    EXPECT_EQ(zeile->text(), "x@");
    EXPECT_EQ(box->Text(), "x@");
}

}  // namespace
