// Keys of the order text editors: the characters the stored text cannot take
// are replaced as they are typed, the first one opens the order for editing,
// and each Enter leaves exactly one undo step holding the record before it.
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_tasten.h"
#include "platform/codec.h"
#include "platform/components_graphics.h"
#include "tests/orders/auftragstext_fenster.h"

namespace {

using namespace kortavel;

TEST(AuftragsTextTasten, TypedCharacters) {
    const struct {
        char16_t getippt;
        char16_t erwartet;  // 0: dropped
    } faelle[] = {
        {18, 0},          // Ctrl+R
        {13, 13},         // control characters reach the editor as they are
        {8, 8},
        {u'|', u'/'},     // never byte 166, which stands for a backslash
        {u'\'', u'"'},
        {u'\\', u'\\'},
        {u'a', u'a'},
        {u'ß', u'ß'},
        {166, 166},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AuftragsTextZeichen(QChar(f.getippt)), QChar(f.erwartet)) << int(f.getippt);
}

class AuftragsTextEditor : public tk::test::AuftragsTextFenster {};

TEST_F(AuftragsTextEditor, TypingStartsEditingAndEachEnterIsOneUndoStep) {
    vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag;
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());

    QTest::keyClicks(rtf, QStringLiteral("a|b'c"));
    QTest::keyClick(rtf, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(rtf->toPlainText(), QStringLiteral("a/b\"c"));
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    QTextCursor c(rtf->document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), vcl::toQColor(vcl::clTeal));
    EXPECT_TRUE(form->lzUndo.isEmpty());

    QTest::keyClick(rtf, Qt::Key_Return);
    ASSERT_EQ(form->lzUndo.size(), 1);
    EXPECT_EQ(Feld(form->lzUndo.at(0), feld::Auftragstext), QString());
    EXPECT_EQ(Feld(form->lzUndo.at(0), feld::Auftragnummer), QStringLiteral("240101000001"));
    EXPECT_EQ(Feld(arbeitsRecord(), feld::Auftragstext), QStringLiteral("a/b\"c"));

    QTest::keyClicks(rtf, QStringLiteral("d"));
    QTest::keyClick(rtf, Qt::Key_Return);
    ASSERT_EQ(form->lzUndo.size(), 2);
    EXPECT_EQ(Feld(form->lzUndo.at(1), feld::Auftragstext), QStringLiteral("a/b\"c"));
    // the record's stored form of a line break (bytes 144, 143)
    const QString umbruch = QString(vcl::ansiChar(144)) + vcl::ansiChar(143);
    EXPECT_EQ(Feld(arbeitsRecord(), feld::Auftragstext), "a/b\"c" + umbruch + "d");
    EXPECT_EQ(form->frm1_img2_Undo->Hint(), QStringLiteral("Rückgängig: 2 Änderung(en)"));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(AuftragsTextEditor, FirstKeyOfAnEditStampsOnceOnALineOfItsOwn) {
    vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag;
    const QString stempel = QStringLiteral("<Anna - 07.03.2009, 14:05:09  (Sa)>");
    const struct {
        bool auto_, txtLink;
        const char* vorher;
        const char* erwartet;  // after an arrow key and then "x"
    } faelle[] = {
        {true, false, "Alt", "Alt\n@\nx"},
        {true, false, "Alt\n", "Alt\n@\nx"},
        {true, true, "Alt", "Alt\n\n@\nx"},
        {true, false, "", "@\nx"},
        {false, true, "Alt", "Altx"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.vorher) + (f.auto_ ? " auto" : "") + (f.txtLink ? " txtLink" : ""));
        form->oLinkAuto = f.auto_;
        form->oTxtLink = f.txtLink;
        form->frm1_rtf3_Auftrag->Tag = 0;  // as after loading an order
        rtf->setText(QString::fromUtf8(f.vorher));
        rtf->moveCursor(QTextCursor::End);
        QTest::keyClick(rtf, Qt::Key_Left);  // a key that types nothing does not stamp
        EXPECT_EQ(rtf->toPlainText(), QString::fromUtf8(f.vorher));
        rtf->moveCursor(QTextCursor::End);
        QTest::keyClick(rtf, Qt::Key_X);
        EXPECT_EQ(rtf->toPlainText(), QString::fromUtf8(f.erwartet).replace(u'@', stempel));
        EXPECT_EQ(form->frm1_rtf3_Auftrag->Tag, f.auto_ ? 1 : 0);
        if (f.auto_) {
            QTextCursor c(rtf->document());
            c.setPosition(rtf->toPlainText().indexOf(u'<') + 1);
            EXPECT_EQ(c.charFormat().foreground().color(), vcl::toQColor(vcl::clRed));
        }
    }

    // no order on the page: nothing to stamp
    form->oLinkAuto = true;
    form->frm1_rtf3_Auftrag->Tag = 0;
    form->frm1_grd2_Auftrag->setCell(1, 0, QString());
    form->frm1_lbl2_AuftragAkt->setCaption(QString());
    rtf->setText(QString());
    QTest::keyClick(rtf, Qt::Key_Left);
    EXPECT_EQ(rtf->toPlainText(), QString());
}

// Keys that type nothing leave the text, the stamp marker and the order alone.
TEST_F(AuftragsTextEditor, KeysThatTypeNothingStartNoEditAndNoStamp) {
    vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag;
    form->oLinkAuto = true;
    rtf->setText(QStringLiteral("Alt"));
    const struct {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
    } faelle[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier},
                  {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_F2, Qt::NoModifier}, {Qt::Key_Shift, Qt::NoModifier},
                  {Qt::Key_B, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(QKeySequence(f.taste | f.mod).toString().toStdString());
        QTest::keyClick(rtf, f.taste, f.mod);
        EXPECT_EQ(rtf->toPlainText(), QStringLiteral("Alt"));
        EXPECT_EQ(form->frm1_rtf3_Auftrag->Tag, 0);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    }
    EXPECT_TRUE(form->lzUndo.isEmpty());
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(AuftragsTextEditor, CtrlVPastesCleanedPlainTextAndStartsEditing) {
    vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag;
    form->oLinkAuto = true;  // pasting is a command, not a key: no stamp
    svc.clipboard = QStringLiteral("O'Neill|A\r\n\r\n\r\nB\tC");
    QTest::keyClick(rtf, Qt::Key_V, Qt::ControlModifier);
    // exactly what the clipboard holds: no line break added before or after, blank lines kept
    EXPECT_EQ(rtf->toPlainText(), QStringLiteral("O'Neill/A\n\n\nB\tC"));
    QTextCursor c(rtf->document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().color(), vcl::toQColor(0x800000));  // navy
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_rtf3_Auftrag->Tag, 0);
    // a second paste at the end of a text follows it on its line, also where links get a line of their own
    form->oTxtLink = true;
    svc.clipboard = QStringLiteral("Z");
    QTest::keyClick(rtf, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rtf->toPlainText(), QStringLiteral("O'Neill/A\n\n\nB\tCZ"));

    svc.clipboard.clear();
    svc.clear();
    QTest::keyClick(rtf, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(svc.lastMessage().startsWith("Keine Daten in Zwischenablage verfügbar.")) << svc.lastMessage().toStdString();
}

}  // namespace
