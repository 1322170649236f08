// Mouse and tools of the order text editors: the tag a double click finds and
// opens (a recording launcher), the placeholder and the help of the right
// button, the clipboard and link images, the main splitter.
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "orders/orders/auftragstext_maus.h"
#include "platform/components_graphics.h"
#include "tests/orders/auftragstext_fenster.h"

namespace {

using namespace kortavel;

// The search looks left from the caret for the nearest "<" and needs a ">" somewhere right of the
// caret, yet the tag ends at the first ">" after its "<". So a caret past a tag can still find it.
TEST(AuftragsTextMaus, TagAroundTheCaret) {
    // The tags span characters 2 to 15 and 19 to 33. Caret 18 finds the "<" at 2, the ">" at 33
    // satisfies the condition, and the result stops at 15; caret 35 has no ">" to its right and
    // yields an empty string.
    const QString text = QStringLiteral("a <web=www.x.de> b <Anna - 1.1.09> c");
    const struct {
        int pos;
        const char* tag;
    } faelle[] = {
        {0, ""},                  // no "<" before the caret
        {3, "<web=www.x.de>"},    // inside
        {2, ""},                  // right before "<"
        {16, "<web=www.x.de>"},   // right after ">"
        {18, "<web=www.x.de>"},   // between two tags: the one on the left
        {22, "<Anna - 1.1.09>"},  // inside the second
        {35, ""},                 // after the last ">": nothing follows
    };
    for (const auto& f : faelle) EXPECT_EQ(TagAmCursor(text, f.pos), QString::fromUtf8(f.tag)) << f.pos;
    // With two "<" before the same ">", the one left of the caret counts: from caret 2 that is
    // character 0, and the inner "<" stays in the result.
    EXPECT_EQ(TagAmCursor(QStringLiteral("<a <b> c"), 2), QStringLiteral("<a <b>"));
}

class AuftragsTextMausFenster : public tk::test::AuftragsTextFenster {
protected:
    // The base SetUp runs first because the form is used right after it. Size and visibility give
    // the editors and the splitter real geometry, which the simulated clicks and the pane widths
    // depend on.
    void SetUp() override {
        AuftragsTextFenster::SetUp();
        form->resize(1200, 800);
        form->show();
    }
    // Double-clicks character `pos` of the editor's text.
    static void doppelklick(vcl::TRichEdit* rtf, int pos) {
        // A separate cursor on the document leaves the editor's own caret and selection alone
        // until the click arrives.
        QTextCursor c(rtf->document());
        c.setPosition(pos);
        // cursorRect() is in viewport coordinates, and a text edit takes its mouse events through
        // the viewport, so the click goes there.
        QTest::mouseDClick(rtf->viewport(), Qt::LeftButton, {}, rtf->cursorRect(c).center());
    }
};

// Character 12 lies inside the tag (6 to 23); character 31 lies in "Plan", where a "<" precedes
// the caret but no ">" follows.
TEST_F(AuftragsTextMausFenster, DoubleClickOpensTheTagInTheClickedEditor) {
    const QString text = QStringLiteral("Siehe <web=www.firma.de> und Plan");
    const struct {
        bool datenSeite;
        int pos;
        const char* geoeffnet;  // "" nothing
    } faelle[] = {
        {false, 12, "http://www.firma.de"},
        {true, 12, "http://www.firma.de"},
        {false, 31, ""},  // no ">" after the caret
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pos);
        // The editor's page has to be in front for the click to reach a visible widget.
        form->frm1_tabReiter->setActivePage(f.datenSeite ? form->frm1_tabAuftrag : form->frm1_tabText);
        vcl::TRichEdit* rtf = f.datenSeite ? form->frm1_rtf2_Auftrag : form->frm1_rtf3_Auftrag;
        // only the clicked editor holds the text
        form->frm1_rtf2_Auftrag->setText(f.datenSeite ? text : QString());
        form->frm1_rtf3_Auftrag->setText(f.datenSeite ? QString() : text);
        // Without this the third case would still find the launch recorded by the second.
        svc.clear();
        doppelklick(rtf, f.pos);
        const auto* offen = svc.last("OpenDocument");
        if (*f.geoeffnet) {
            ASSERT_NE(offen, nullptr) << svc.lastMessage().toStdString();
            EXPECT_EQ(offen->caption + offen->text, QString::fromUtf8(f.geoeffnet));
            // The selection covers the whole tag, more than the single word a plain double click
            // selects.
            EXPECT_EQ(rtf->SelText(), QStringLiteral("<web=www.firma.de>"));
        } else {
            EXPECT_EQ(offen, nullptr);
        }
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    }
}

TEST_F(AuftragsTextMausFenster, ClicksEmptyThePlaceholderCloseThePanelAndShowTheHelp) {
    vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag;
    rtf->setText(kAuftragsTextPlatzhalter);
    // Shown first, so that the hidden state below proves the click closed it.
    form->frm1_pan2_Bereich->show();
    QTest::mouseClick(rtf->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rtf->Text(), QString());
    EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());

    // the input timer's order-text job clicks the data page's editor
    rtf->setText(kAuftragsTextPlatzhalter);
    // Tag 3 selects the order-text job; calling the handler directly spares the wait for the
    // timer.
    form->frm1_tmrEingabe->Tag = 3;
    form->frm1_tmrEingabeTimer(nullptr);
    EXPECT_EQ(rtf->Text(), QString());

    // Ordinary text instead of the placeholder, to show at the end that the right button changes
    // nothing.
    rtf->setText(QStringLiteral("Text"));
    svc.clear();
    QTest::mouseClick(rtf->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, QStringLiteral("Information"));
    EXPECT_TRUE(svc.lastMessage().startsWith("Benutzen Sie folgende Funktionen:\r\r"));
    EXPECT_TRUE(svc.lastMessage().endsWith("'Text unformatiert einfügen aus ZW'"));
    EXPECT_EQ(rtf->Text(), QStringLiteral("Text"));
}

TEST_F(AuftragsTextMausFenster, ClipboardToolsInsertIntoTheEditorOfTheirPage) {
    const struct {
        const char* name;
        bool datenSeite;  // page shown when it is used
        bool ziel2;       // lands in the data page's editor
    } faelle[] = {
        {"frm1_img2_LinksAusZW", true, true},
        {"frm1_img3_LinksAusZW", false, false},
        {"frm1_MenuLinkAusZW", true, true},
        {"frm1_MenuLinkAusZW1", false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        form->frm1_tabReiter->setActivePage(f.datenSeite ? form->frm1_tabAuftrag : form->frm1_tabText);
        // Both editors start empty, so text landing in the wrong one shows up below.
        form->frm1_rtf2_Auftrag->setText(QString());
        form->frm1_rtf3_Auftrag->setText(QString());
        svc.clipboard = QStringLiteral("Kopie");
        // A name that belongs to a menu item gives null here, which leads to the branch that calls
        // Click() without opening the menu.
        if (auto* img = form->findComponent<vcl::TImage>(QString::fromLatin1(f.name))) {
            QTest::mouseClick(img, Qt::LeftButton);
        } else {
            auto* m = form->findComponent<vcl::TMenuItem>(QString::fromLatin1(f.name));
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->Enabled());
            m->Click();
        }
        EXPECT_EQ((f.ziel2 ? form->frm1_rtf2_Auftrag : form->frm1_rtf3_Auftrag)->Text(), QStringLiteral("Kopie"));
        EXPECT_EQ((f.ziel2 ? form->frm1_rtf3_Auftrag : form->frm1_rtf2_Auftrag)->Text(), QString());
    }

    // the link image opens the link menu
    auto* links = form->findComponent<vcl::TImage>(QStringLiteral("frm1_img3_Links"));
    ASSERT_NE(links, nullptr);
    QTest::mouseClick(links, Qt::LeftButton);
    // The click returns while the menu is still open, so it can be looked up as the active popup.
    QWidget* pop = QApplication::activePopupWidget();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->objectName(), QStringLiteral("frm1_popLinks"));
    // An open popup would take the mouse input of whatever runs next.
    pop->close();
}

TEST_F(AuftragsTextMausFenster, MainSplitterStopsAtItsLeastWidthAndShortDescription) {
    QSplitter* s = form->frm1_splHaupt;
    // Dragging to 100 is pushed back to the least width 275, while 400 is above it and stays.
    for (const auto& [gezogen, erwartet] : {std::pair{100, 275}, std::pair{400, 400}}) {
        s->setSizes({gezogen, s->width() - gezogen});
        // setSizes() does not emit splitterMoved, so the signal a real drag would send is emitted
        // by hand; 1 is the handle between the first two panes.
        emit s->splitterMoved(gezogen, 1);
        EXPECT_EQ(s->sizes().value(0), erwartet);
        // The form's own record of the width has to hold the corrected value, not the dragged one.
        EXPECT_EQ(form->iSplitH, erwartet);
    }

    // The outer spaces are there to be trimmed: the message shows the description without them.
    form->frm1_lbl3_Beschreibung->setCaption(QStringLiteral(" Betrifft: PC 12 "));
    QTest::mouseClick(form->frm1_lbl3_Beschreibung, Qt::LeftButton);
    EXPECT_EQ(svc.lastMessage(), QStringLiteral("Aktuelle Kurzbeschreibung:\r\rBetrifft: PC 12"));
}

}  // namespace
