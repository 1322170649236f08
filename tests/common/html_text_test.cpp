/*
 * Checks how plain text becomes HTML, by comparing whole result strings. Text is escaped first of
 * all, and a link is built from escaped parts only when its address passes the scheme check;
 * otherwise the bare text remains. A second path starts from cell text and derives the link target
 * itself, with an empty result meaning no link. The tests share no state and can run in any order.
 */
#include "common/html_text.h"

#include <gtest/gtest.h>

using namespace common;

TEST(HtmlText, EscapesTextAndAttributes)
{
    // The ampersand must not be escaped after the other characters, or the inserted &lt; would
    // turn into &amp;lt;.
    EXPECT_EQ(HtmlEscape(QStringLiteral("a<b>&\"c'")), QStringLiteral("a&lt;b&gt;&amp;&quot;c&#39;"));
    EXPECT_EQ(HtmlEscape(QStringLiteral("Größe")), QStringLiteral("Größe"));
}

TEST(HtmlText, LinksOnlyForSafeSchemes)
{
    // Schemes match without regard to case, and a leading blank does not hide a refused one.
    struct Fall { const char* url; bool erlaubt; } faelle[] = {
        {"http://x.de", true}, {"HTTPS://x.de/?a=1&b=2", true}, {"mailto:a@b.de", true},
        {"file:///tmp/a.pdf", true}, {"javascript:alert(1)", false}, {" JavaScript:x", false},
        {"data:text/html,x", false}, {"", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HtmlLinkErlaubt(QString::fromLatin1(f.url)), f.erlaubt) << f.url;
    // Both address and label are escaped: & becomes &amp; inside href, and the quotes cannot end
    // the attribute.
    EXPECT_EQ(HtmlLink(QStringLiteral("https://x.de/?a=1&b=\"2\""), QStringLiteral("<x>")),
              QStringLiteral("<a href=\"https://x.de/?a=1&amp;b=&quot;2&quot;\">&lt;x&gt;</a>"));
    EXPECT_EQ(HtmlLink(QStringLiteral("javascript:alert(1)"), QStringLiteral("klick")), QStringLiteral("klick"));
}

TEST(HtmlText, CellsThatAreJustAMailOrWebAddressNameTheirLink)
{
    struct Fall { const char* text; const char* ziel; } faelle[] = {
        {"anna@firma.de", "mailto:anna@firma.de"},
        {" MailTo:o'brien@b.ie ", "mailto:o'brien@b.ie"},
        {"Jörg.Groß@büro.de", "mailto:Jörg.Groß@büro.de"},
        {"www.firma.de/kontakt", "http://www.firma.de/kontakt"},
        {"HTTPS://x.de/?a=1&b=2#c", "HTTPS://x.de/?a=1&b=2#c"},
        {"http://x.de/\"onmouseover=\"alert(1)", ""},
        {"https://x.de/<script>", ""},
        {"javascript:alert(1)", ""},
        {"www.x.de javascript:alert(1)", ""},
        {"Anna <anna@firma.de>", ""},
        {"a@b@c.de", ""},
        {"anna@firma", ""},
        {"anna@firma.de?subject=x", ""},
        {".anna@firma.de", ""},
        {"anna@.de", ""},
        {"mailto:", ""},
        {"www.", ""},
        {"http://", ""},
        {"Tel. 0221 123", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HtmlAdressZiel(QString::fromUtf8(f.text)), QString::fromUtf8(f.ziel)) << f.text;
}

TEST(HtmlText, HeadDeclaresCharsetAndEscapesTitle)
{
    const QString kopf = HtmlKopf(QStringLiteral("A & B"));
    EXPECT_TRUE(kopf.contains(QStringLiteral("<meta charset=\"windows-1252\">")));
    EXPECT_TRUE(kopf.contains(QStringLiteral("<title>A &amp; B</title>")));
}

// A browser reads every reference to U+0080…U+009F as the Windows-1252 character of that
// byte (except the five bytes the code page leaves open); those controls are named instead.
TEST(HtmlText, ReferencesShowTheCharacterTheyName)
{
    // 0x7F and 0xA0 lie just outside the special range. 0x1F600 needs char32_t and must give one
    // reference, not one per surrogate half.
    const struct {
        char32_t punkt;
        const char* erwartet;
    } faelle[] = {
        {0x7F, "&#127;"},     {0x80, "[U+0080]"},   {0x81, "&#129;"},   {0x82, "[U+0082]"},
        {0x8D, "&#141;"},     {0x8E, "[U+008E]"},   {0x8F, "&#143;"},   {0x90, "&#144;"},
        {0x91, "[U+0091]"},   {0x9D, "&#157;"},     {0x9F, "[U+009F]"}, {0xA0, "&#160;"},
        {0x141, "&#321;"},    {0x1F600, "&#128512;"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HtmlZeichenReferenz(f.punkt), QString::fromLatin1(f.erwartet)) << uint(f.punkt);
}
