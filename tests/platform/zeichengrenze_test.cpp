// The length limit of edits and edit combo boxes: counted in characters as a
// column counts them (an emoji is one), a refused key or drop is told in a notice
// once per attempt, a paste (Ctrl+V or the right-click menu) keeps what fits and
// tells the rest, and a value given to the input is held whole.
#include "platform/components.h"
#include "platform/meldungsfenster.h"
#include "platform/zeichengrenze.h"
#include "tests/support/test_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace vcl;

class ZeichenGrenzeTest : public tk::test::ServicesFixture {};

const QString kEmoji = QString::fromUtf8("🙂");

QString Emojis(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += kEmoji;
    return s;
}

// Paste from the input's right-click menu, as the mouse chooses it; false when the
// menu has no Paste.
bool MenuePaste(QLineEdit& zeile) {
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(2, 2), zeile.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&zeile, &rechts);
    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menue) return false;
    QAction* paste = nullptr;
    const QString taste = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menue->actions())
        if (a->text().endsWith(u'\t' + taste)) paste = a;
    if (paste) paste->trigger();
    menue->close();
    return paste != nullptr;
}

TEST_F(ZeichenGrenzeTest, EditsCountCharactersAndTellWhatTheyRefuse) {
    TEdit edit;
    TComboBox combo(nullptr, csDropDown);
    edit.setMaxLength(30);
    combo.setMaxLength(30);
    EXPECT_EQ(edit.MaxLength(), 30);
    EXPECT_EQ(combo.MaxLength(), 30);
    const struct {
        QWidget* ziel;
        QLineEdit* zeile;
    } eingaben[] = {{&edit, &edit}, {&combo, combo.lineEdit()}};
    int minute = 0;
    const auto neuerVersuch = [&] { svc.setNow(svc.defaultNow().addSecs(60 * ++minute)); };
    for (const auto& e : eingaben) {
        SCOPED_TRACE(e.zeile->metaObject()->className());
        // 14 emoji and four letters: 18 characters, all of them taken, nothing told
        neuerVersuch();
        svc.clear();
        e.zeile->setText(Emojis(14));
        e.zeile->end(false);
        QTest::keyClicks(e.ziel, "ABCD");
        EXPECT_EQ(e.zeile->text(), Emojis(14) + "ABCD");
        EXPECT_EQ(svc.count("Notice"), 0);

        // 29 emoji: one more character goes in, the keys after it are refused with one notice
        neuerVersuch();
        e.zeile->setText(Emojis(29));
        e.zeile->end(false);
        QTest::keyClicks(e.ziel, "ABCD");
        EXPECT_EQ(e.zeile->text(), Emojis(29) + "A");
        ASSERT_EQ(svc.count("Notice"), 1);
        EXPECT_TRUE(svc.last("Notice")->text.contains("höchstens 30 Zeichen")) << svc.last("Notice")->text.toStdString();
        // a Return read at the notice closes it instead of taking the input
        EXPECT_TRUE(svc.last("Notice")->flags & vcl::mbHaeltTastatur);
        // an emoji typed is one character too, and a new attempt is told again
        neuerVersuch();
        QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, kEmoji);
        QApplication::sendEvent(e.ziel, &emoji);
        EXPECT_EQ(e.zeile->text(), Emojis(29) + "A");
        EXPECT_EQ(svc.count("Notice"), 2);
        // a selection typed over makes room
        e.zeile->setSelection(0, 2);
        QTest::keyClick(e.ziel, Qt::Key_Z);
        EXPECT_EQ(e.zeile->text(), "z" + Emojis(28) + "A");
        EXPECT_EQ(svc.count("Notice"), 2);

        // a paste that does not fit keeps what fits, as typing it would, and is told at once
        neuerVersuch();
        e.zeile->setText("abc");
        e.zeile->end(false);
        QGuiApplication::clipboard()->setText(QString(28, u'x'));
        QTest::keyClick(e.ziel, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.zeile->text(), "abc" + QString(27, u'x'));
        EXPECT_EQ(svc.count("Notice"), 3);
        // the same through the input's own right-click menu, over a selection; an emoji is never cut in half
        neuerVersuch();
        QGuiApplication::clipboard()->setText("ab" + Emojis(40));
        e.zeile->setSelection(1, 29);
        ASSERT_TRUE(MenuePaste(*e.zeile));
        EXPECT_EQ(e.zeile->text(), "aab" + Emojis(27));
        EXPECT_EQ(svc.count("Notice"), 4);
        e.zeile->setText("abc");
        e.zeile->end(false);
        QGuiApplication::clipboard()->setText(Emojis(27));
        ASSERT_TRUE(MenuePaste(*e.zeile));
        EXPECT_EQ(e.zeile->text(), "abc" + Emojis(27));
        EXPECT_EQ(svc.count("Notice"), 4);

        // a value given to the input is held whole; keys still stop at the limit
        e.zeile->setText(QString(40, u'y'));
        EXPECT_EQ(e.zeile->text(), QString(40, u'y'));
    }
}

// A paste cut to the limit ends between characters as the user sees them: a letter
// keeps its accent or goes with it, a family emoji goes whole or not at all.
TEST_F(ZeichenGrenzeTest, APasteIsCutBetweenCharactersAsShown) {
    const QString akzent = QString::fromUtf8("Cafe\u0301");  // "e" and a combining acute
    const QString familie = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString flagge = QString::fromUtf8("\U0001F1E9\U0001F1EA");
    const struct {
        QString einfuegen;
        int grenze;
        QString bleibt;
    } faelle[] = {
        {akzent, 4, "Caf"},
        {akzent + "!", 5, akzent},
        {familie + "x", 3, ""},
        {"ab" + familie, 6, "ab"},
        {"ab" + flagge + flagge, 5, "ab" + flagge},
        // sequences Qt's own finder cuts: a flag after an emoji, a family before a flag,
        // a family after a conjunct, the conjunct itself
        {QString::fromUtf8("\U0001F44D") + flagge, 2, QString::fromUtf8("\U0001F44D")},
        {familie + flagge, 6, familie},
        {QString::fromUtf8("\u0915\u094D\u0937") + familie, 5, QString::fromUtf8("\u0915\u094D\u0937")},
        {QString::fromUtf8("\u0915\u094D\u0937x"), 2, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.einfuegen.toStdString() + " / " + std::to_string(f.grenze));
        TEdit edit;
        edit.setMaxLength(f.grenze);
        QGuiApplication::clipboard()->setText(f.einfuegen);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), f.bleibt);
        EXPECT_EQ(ErsteZeichen(f.einfuegen, f.grenze), f.bleibt);
    }
}

// Services that show the length notice as the program does, inside the window.
class EchteHinweise : public tk::test::ScriptedServices {
public:
    void Notice(const QString& text, const QString& caption, int flags) override {
        ScriptedServices::Notice(text, caption, flags);
        HinweisfensterZeigen(BoxEigner(), text, caption, flags);
    }
};

// Keys refused in one go are told by one notice; once the user has answered it, the
// next refused key is a new try and is told again, however soon it follows.
TEST_F(ZeichenGrenzeTest, ARefusalAfterTheNoticeWasAnsweredIsToldAgain) {
    EchteHinweise echte;
    setServices(&echte);
    QWidget fenster;
    auto* edit = new TEdit(&fenster);
    edit->setMaxLength(2);
    fenster.resize(500, 300);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    edit->setFocus();
    QTest::keyClicks(edit, "6789");
    EXPECT_EQ(edit->text(), "67");
    EXPECT_EQ(echte.count("Notice"), 1);
    QPointer<QDialog> hinweis;
    for (auto* d : fenster.findChildren<QDialog*>())
        if (d->isVisible()) hinweis = d;
    ASSERT_TRUE(hinweis);
    const QList<QPushButton*> knoepfe = hinweis->findChildren<QPushButton*>();
    ASSERT_EQ(knoepfe.size(), 1);
    QTest::mouseClick(knoepfe.first(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hinweis.isNull() || !hinweis->isVisible(); }));

    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "67");
    EXPECT_EQ(echte.count("Notice"), 2);
    for (auto* d : fenster.findChildren<QDialog*>()) d->done(idOK);
    setServices(&svc);
}

}  // namespace
