// The notice of the services seam, shown headless: it stays up to be read while
// the user types on, and the keys go into the text, not into the notice.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/qt_services.h"

namespace {

using namespace vcl;

// Keys as the keyboard sends them: to the window that has the keyboard when each is handled.
void Tippen(const QString& text) {
    for (const QChar c : text) {
        for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(QGuiApplication::focusWindow(), art, c.toUpper().unicode(), {}, QString(c));
        QCoreApplication::processEvents();
    }
}

QDialog* OffenerHinweis(QWidget& fenster) {
    for (auto* d : fenster.findChildren<QDialog*>())
        if (d->isVisible()) return d;
    return nullptr;
}

TEST(Hinweisfenster, KeysTypedWhileItIsUpGoIntoTheTextAndOnlyItsButtonClosesIt) {
    QWidget fenster;
    auto* text = new QTextEdit(&fenster);
    (new QVBoxLayout(&fenster))->addWidget(text);
    fenster.resize(400, 300);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    text->setFocus();
    Tippen("Von");

    QtServices dienste;
    dienste.Notice(QStringLiteral("Der Auftrag wurde inzwischen an anderer Stelle geändert."),
                   QStringLiteral("Sicherheitshinweis"), mbOK | mbIconInformation);
    // drawn inside the window, which keeps the keyboard
    QPointer<QDialog> hinweis = OffenerHinweis(fenster);
    ASSERT_TRUE(hinweis);
    EXPECT_FALSE(hinweis->isWindow());
    EXPECT_EQ(QApplication::activeWindow(), &fenster);
    EXPECT_FALSE(hinweis->isModal());
    EXPECT_EQ(hinweis->windowTitle(), "Sicherheitshinweis");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // a blank, Return and Escape among the keys: none of them closes it
    Tippen(" Copy1");
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Escape}) QTest::keyClick(QGuiApplication::focusWindow(), taste);
    QCoreApplication::processEvents();
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(text->toPlainText(), "Von Copy1\n");
    EXPECT_EQ(QApplication::focusWidget(), text);

    // keys that reach the notice itself all the same go on to the text
    QTest::keyClicks(hinweis.data(), "!");
    EXPECT_EQ(text->toPlainText(), "Von Copy1\n!");

    const QList<QPushButton*> knoepfe = hinweis->findChildren<QPushButton*>();
    ASSERT_EQ(knoepfe.size(), 1);
    EXPECT_EQ(knoepfe.first()->text(), "OK");
    QTest::mouseClick(knoepfe.first(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hinweis.isNull(); }));
}

}  // namespace
