// Keys of the order text editors: the characters the stored text cannot take
// are replaced as they are typed, the first one opens the order for editing,
// and each Enter leaves exactly one undo step holding the record before it.
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/form1.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_tasten.h"
#include "platform/codec.h"
#include "platform/components_graphics.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

QString Feld(const QString& record, int n) { return common::DateiPipe(common::kPipeLesen, n, record); }
QString S(const QString& record, int n, const QString& wert) {
    return common::DateiPipe(common::kPipeErsetzen, n, record, wert);
}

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

class AuftragsTextEditor : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->oLaptopMode = form->oNoSchutz = true;
        form->zAufTxtFarb = "clTeal";
        QString r = "|" + QString("|").repeated(feld::Anzahl);
        r = S(r, feld::Auftragnummer, "240101000001");
        r = S(r, feld::Auftrag, "Drucker");
        r = S(r, feld::Status, "Offen");
        r = S(r, feld::Annahme, "Anna");
        r = S(r, feld::Zugeordnet, "Anna");
        r = S(r, feld::Betrifft, "PC 12");
        record = r;
        form->frm1_tabReiter->setActivePage(form->frm1_tabAuftrag);
        form->frm1_grd2_Auftrag->setCell(1, 0, r);
        form->frm1_grd2_AuftragO->setCell(1, 0, r);
        form->frm1_lbl2_AuftragAkt->setCaption(QString());
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    QString arbeitsRecord() const { return form->frm1_lbl2_AuftragAkt->Caption(); }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    QString record;
};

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

}  // namespace
