/*
 * Checks how the items in angle brackets within an order text are classified, coloured and
 * gathered into a sorted overview list. The first test takes single items through LinkArtVon and
 * LinkEintrag; the second runs a whole text through AuftragRTF and reads the result back from the
 * rich edit and the list box, with LinkEintrag building the expected entries.
 */
#include "common/auftrag_rtf.h"

#include "platform/components_graphics.h"
#include "platform/components_richedit.h"
#include "platform/components_stdctrls.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace common;

namespace {

// The colour (0x00BBGGRR) the rich edit shows at character `pos`.
int FarbeBei(const vcl::TRichEdit& rtf, int pos) {
    QTextCursor c(rtf.document());
    c.setPosition(pos + 1);  // the format of the character before the cursor
    const QColor q = c.charFormat().foreground().color();
    // Red goes in the lowest byte: 16711680 is 0xFF0000, so pure blue, and 255 is pure red.
    return q.red() | (q.green() << 8) | (q.blue() << 16);
}

}  // namespace

// The prefix counts in lower case only, so "<File=" gets 255 like a user stamp, and "<image=x
// web=y>" goes by its start, not by the "web=" inside.
TEST(AuftragRtf, KindOfAnItem) {
    const struct {
        const char* item;
        int farbe;
        bool gelistet;  // with user stamps not listed
    } faelle[] = {
        {"<file=C:\\a.txt>", 32768, true},       {"<image=C:\\b.jpg>", 8388736, true},
        {"<mail=a@b.de>", 16711935, true},        {"<web=www.x.de>", 16711680, true},
        {"<Anna - 07.03.2009>", 255, false},      {"<jpeg=C:\\c.jpg>", 255, false},
        {"<File=C:\\a.txt>", 255, false},         {"<image=x web=y>", 8388736, true},
    };
    for (const auto& f : faelle) {
        const LinkArt a = LinkArtVon(QString::fromLatin1(f.item), false);
        EXPECT_EQ(a.farbe, f.farbe) << f.item;
        EXPECT_EQ(a.gelistet, f.gelistet) << f.item;
        EXPECT_TRUE(LinkArtVon(QString::fromLatin1(f.item), true).gelistet) << f.item;
    }
    // The lower-case copy in front lets entries sort regardless of case, while the original
    // spelling follows the stars.
    EXPECT_EQ(LinkEintrag(" <File=A> "), "<file=a>" + QString(100, u' ') + "***  <File=A>");
}

// The order text coloured item by item, the overview sorted; a "<" without ">" ends the colouring.
TEST(AuftragRtf, ColoursItemsAndFillsTheOverview) {
    vcl::TRichEdit rtf;
    vcl::TListBox links;
    links.setSorted(true);
    links.Add("alter Eintrag");
    const QString text = "Text <web=www.x.de> und <file=C:\\A.txt>\r\n<Anna - 1> Rest < offen";
    // Both passes fill the same controls, so the second also proves that text and entries are
    // replaced, not appended.
    for (bool stempel : {false, true}) {
        ASSERT_EQ(AuftragRTF(1, 0, text, &rtf, &links, stempel), 1);
        EXPECT_EQ(rtf.Text(), "Text <web=www.x.de> und <file=C:\\A.txt>\n<Anna - 1> Rest < offen");
        // Positions are searched in the shown text, since its "\r\n" has become "\n" and offsets
        // into `text` would be one too far after the break.
        const QString t = rtf.Text();
        EXPECT_EQ(FarbeBei(rtf, 0), vcl::clBlack);
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf("<web"))), 16711680);
        // Offset 4 is the ">" itself: the closing bracket is coloured too.
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf("x.de>")) + 4), 16711680);
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf(" und"))), vcl::clBlack);
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf("file="))), 32768);
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf("Anna"))), 255);
        EXPECT_EQ(FarbeBei(rtf, int(t.indexOf("< offen")) + 3), vcl::clBlack);

        QStringList erwartet{LinkEintrag("<file=C:\\A.txt>"), LinkEintrag("<web=www.x.de>")};
        if (stempel) erwartet.prepend(LinkEintrag("<Anna - 1>"));
        EXPECT_EQ(links.Items(), erwartet) << stempel;
    }
    // other modes change nothing
    EXPECT_EQ(AuftragRTF(2, 0, "neu", &rtf, &links, false), 1);
    // The return value is 1 here too, so only the text shows that "neu" was not taken.
    EXPECT_TRUE(rtf.Text().startsWith("Text"));
}
