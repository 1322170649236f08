/*
 * Runs HtmlFunktionenKern in several of its modes and compares what comes back. Page modes write a
 * file into a temporary folder, which is read back as raw bytes and, where Python is installed,
 * parsed for structure, addresses and visible text. The cell mode puts its lines into a list that
 * the fixture and the environment struct share through a pointer, while the text modes are judged
 * by their return value. Callbacks in that struct stand for the database connection, the device
 * lookup and the user's right, so a test sets them before the call they should affect.
 */
#include "common/html_funktionen.h"

#include "platform/codec.h"
#include "tests/support/test_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace common;

namespace {

// A strict reading of a page with Python's HTML parser: every element closed in order (void
// elements aside), attributes with values, no raw "<", ">" or "&" in text, known entities only.
// Returns the errors, the link and picture addresses and the text the page shows.
struct Gelesen {
    // Empty means well-formed. Addresses and text below are compared in resolved form, because the
    // parser turns references back into characters.
    QStringList fehler;
    QStringList adressen;
    QString text;
};

// convert_charrefs is off so that references arrive through their own handlers; an ampersand that
// still reaches handle_data was therefore written raw. A wrong end tag is not popped: if b is
// opened inside p and p is closed first, the list gets the unexpected end and, at the end of
// input, both elements as unclosed.
const char* kPruefer = R"PY(
import sys, json, html.parser, html.entities
VOID = {'meta', 'br', 'img', 'hr', 'link', 'input'}
class P(html.parser.HTMLParser):
    def __init__(s):
        super().__init__(convert_charrefs=False)
        s.stack, s.err, s.addr, s.text = [], [], [], []
    def attrs(s, tag, a):
        for k, v in a:
            if v is None: s.err.append('attribute without value: %s %s' % (tag, k))
            elif k in ('href', 'src'): s.addr.append(v)
    def handle_starttag(s, t, a):
        s.attrs(t, a)
        if t not in VOID: s.stack.append(t)
    def handle_startendtag(s, t, a):
        s.attrs(t, a)
    def handle_endtag(s, t):
        if not s.stack or s.stack[-1] != t: s.err.append('unexpected </%s> in %s' % (t, s.stack))
        else: s.stack.pop()
    def handle_entityref(s, n):
        if n not in html.entities.name2codepoint: s.err.append('unknown entity ' + n)
        else: s.text.append(chr(html.entities.name2codepoint[n]))
    def handle_charref(s, n):
        s.text.append(chr(int(n[1:], 16) if n[0] in 'xX' else int(n)))
    def handle_data(s, d):
        for c in '<>&':
            if c in d: s.err.append('raw %r in text %r' % (c, d))
        s.text.append(d)
    def handle_decl(s, d):
        if d.lower() != 'doctype html': s.err.append('declaration ' + d)
    def unknown_decl(s, d): s.err.append('declaration ' + d)
p = P()
p.feed(sys.stdin.buffer.read().decode('cp1252'))
p.close()
if p.stack: p.err.append('unclosed %s' % p.stack)
print(json.dumps({'fehler': p.err, 'adressen': p.addr, 'text': ''.join(p.text)}))
)PY";

// An empty optional means Python is missing and nothing was checked. A script that times out or
// exits with an error fails the test here, but still yields a Gelesen.
std::optional<Gelesen> HtmlLesen(const QByteArray& seite) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(python, {"-c", QString::fromLatin1(kPruefer)});
    p.write(seite);
    // The script reads standard input to its end before parsing, so without this it would wait
    // until the timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Gelesen g;
    for (const auto& v : o["fehler"].toArray()) g.fehler << v.toString();
    for (const auto& v : o["adressen"].toArray()) g.adressen << v.toString();
    g.text = o["text"].toString();
    return g;
}

class HtmlFunktionenTest : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(ordner.ok());
        u.tempPfad = ordner.path();
        // The environment keeps a pointer, not a copy; puffer is declared before u and so outlives
        // it.
        u.seitenZeilen = &puffer;
    }
    QByteArray Seite() const { return ordner.read(QString::fromLatin1(kHtmlSeite)); }

    tk::test::TempFolder ordner;
    QStringList puffer;
    HtmlUmgebung u;
};

// Mixes cases that must not disturb one another: a forbidden scheme, two file markers in one line,
// quotes inside a mail address, an upper-case picture extension, a bare line feed among CR LF
// ends, and two markers with nothing between them.
const QString kAuftragstext = QString::fromUtf8(
    "Bitte prüfen: a < b & \"c\" 'd' > e\r\n"
    "Klick <web=javascript:alert(1)> oder nicht\r\n"
    "<file=C:\\Pfad mit Blank\\Ärger.pdf> und <file=D:\\zweiter.txt>\r\n"
    "\r\n"
    "<mail=anna@example.de\"onmouseover=\"x> <image=C:\\bilder\\Foto 1.JPG> <web=www.example.de>\r\n"
    "<Anna - 07.03.2009 14:05> vor <jpeg=D:\\bild.jpg>\n"
    "<geraet=PC-01><web=https://example.de/?a=1&b=2>");

// The page of an order text: well-formed, charset declared, every value escaped, links only
// for the allowed schemes; a "javascript:" address stays text.
TEST_F(HtmlFunktionenTest, OrderTextPageIsWellFormedAndSafe) {
    EXPECT_EQ(HtmlFunktionenKern(u, 30, 0, kAuftragstext), QString());
    const QByteArray seite = Seite();
    ASSERT_FALSE(seite.isEmpty());
    EXPECT_EQ(svc.count("OpenDocument"), 0) << "mode 30 writes only";
    EXPECT_TRUE(seite.contains("<meta charset=\"windows-1252\">"));
    // The cast matters where char is signed: a byte such as 0xE4 would be negative and pass the
    // comparison.
    for (char c : seite) EXPECT_LT(uchar(c), 0x80) << "characters outside ASCII are references";

    const auto g = HtmlLesen(seite);
    // Skipping ends the test here, so the byte checks above are the part that runs without Python.
    if (!g) GTEST_SKIP() << "python3 not installed";
    EXPECT_TRUE(g->fehler.isEmpty()) << g->fehler.join("\n").toStdString() << "\n" << seite.toStdString();
    for (const QString& a : g->adressen) {
        // Browsers drop leading blanks in an address and ignore the case of its scheme, so the
        // check does too.
        EXPECT_FALSE(a.trimmed().startsWith("javascript", Qt::CaseInsensitive)) << a.toStdString();
        EXPECT_TRUE(a.startsWith("http://") || a.startsWith("https://") || a.startsWith("mailto:") ||
                    a.startsWith("file:"))
            << a.toStdString();
    }
    // the typed quotes stay inside the one address
    EXPECT_TRUE(g->adressen.contains("mailto:anna@example.de\"onmouseover=\"x")) << g->adressen.join(" ").toStdString();
    // Blanks become %20, while backslashes and the umlaut keep their form in the resolved address.
    EXPECT_TRUE(g->adressen.contains(QString::fromUtf8("file:///C:\\Pfad%20mit%20Blank\\Ärger.pdf")));
    EXPECT_TRUE(g->adressen.contains(QString::fromUtf8("file:///C:\\bilder\\Foto%201.JPG")));
    EXPECT_TRUE(g->adressen.contains("file:///D:\\bild.jpg")) << "jpeg= is a file link";
    EXPECT_TRUE(g->adressen.contains("http://www.example.de"));
    EXPECT_TRUE(g->adressen.contains("https://example.de/?a=1&b=2"));
    // only the first marker of a keyword per line is converted
    EXPECT_FALSE(g->adressen.contains("file:///D:\\zweiter.txt"));

    const QString text = g->text;
    // Angle brackets are replaced by guillemets for good, whereas ampersand and quotes come back
    // as typed once the references are resolved.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Bitte prüfen: a « b & \"c\" 'd' » e"))) << text.toStdString();
    EXPECT_TRUE(text.contains("javascript:alert(1)"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("«file=D:\\zweiter.txt»")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Gerät: pc-01")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("[Status: Keine Gerätedaten in DB enthalten]")));
    // Checked in the bytes because the parsed result keeps no colours.
    EXPECT_TRUE(seite.contains("<span style=\"color:#FF0000\">&#171;Anna - 07.03.2009 14:05&#187;</span>"))
        << seite.toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// Device step: without connection the page says so; a device record becomes an escaped table.
TEST_F(HtmlFunktionenTest, DeviceStep) {
    u.verbunden = [] { return false; };
    HtmlFunktionenKern(u, 30, 0, "<geraet=PC-01>");
    EXPECT_TRUE(Seite().contains("[Status: kein Datenbank Connect]"));

    u.verbunden = [] { return true; };
    u.feldTitel = "|Name|Ort|";
    // The name has to arrive as PC-01 for a record to be found, although the page of the order
    // text shows it as pc-01.
    u.geraet = [](const QString& name) -> std::optional<QString> {
        if (name != "PC-01") return std::nullopt;
        return QStringLiteral("|PC-01|<script>&|");
    };
    HtmlFunktionenKern(u, 30, 0, "<geraet=PC-01>");
    const QByteArray seite = Seite();
    // The second field holds a script tag and an ampersand; its brackets turn into references 171
    // and 187, so no element can start inside the cell.
    EXPECT_TRUE(seite.contains("<td bgcolor=\"#FFFFFF\">&#171;script&#187;&amp;</td>")) << seite.toStdString();
    // Titles and record have two fields each, yet the table has 22 rows.
    EXPECT_EQ(seite.count("<tr>"), 22);
    // Without Python just this extra check is dropped; the byte checks above have already run.
    if (const auto g = HtmlLesen(seite)) {
        EXPECT_TRUE(g->fehler.isEmpty()) << g->fehler.join("\n").toStdString();
    }
}

// Without right 37 the order program writes no page.
TEST_F(HtmlFunktionenTest, PageNeedsItsRight) {
    // The refused call comes first, while the folder is still empty; after the permitted one a
    // page would exist and the emptiness check would mean nothing.
    u.rechtHtml = [] { return false; };
    EXPECT_EQ(HtmlFunktionenKern(u, 3, 0, "Text"), QString());
    EXPECT_TRUE(Seite().isEmpty());
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    u.rechtHtml = [] { return true; };
    HtmlFunktionenKern(u, 3, 0, "Text");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_TRUE(svc.last("OpenDocument")->text.endsWith(kHtmlSeite));
}

// Table cells of an export row and the small text modes.
TEST_F(HtmlFunktionenTest, CellsAndTextModes) {
    // Codes are matched to cells by position: 1 gives right, 2 and 7 give center, and the fourth
    // cell, which has no code, gets left. A blank cell is filled with a non-breaking space, and an
    // existing amp reference is not escaped a second time, unlike the bare ampersand after it.
    EXPECT_EQ(HtmlFunktionenKern(u, 2, 4, "|a < b|  |&amp; x & y|\"z\"|", QString(), "|1|2|7|"), "left");
    EXPECT_EQ(puffer, QStringList({"  <td align=\"right\" nowrap=\"nowrap\"> a &lt; b </td>",
                                   "  <td align=\"center\" nowrap=\"nowrap\"> &#160; </td>",
                                   "  <td align=\"center\" nowrap=\"nowrap\"> &amp; x &amp; y </td>",
                                   "  <td align=\"left\" nowrap=\"nowrap\"> &quot;z&quot; </td>"}));
    // Emptied so that the size below counts the cells of the next call alone.
    puffer.clear();
    EXPECT_EQ(HtmlFunktionenKern(u, 2, 0, "|x|y|", QString(), "|9|"), "left") << "count 0 writes one cell";
    EXPECT_EQ(puffer.size(), 1);

    // Mode 1 turns brackets into guillemet references, where the cells above use lt; letters
    // outside ASCII become their code point, so Ä is 196 and ß is 223.
    EXPECT_EQ(HtmlFunktionenKern(u, 1, 0, QString::fromUtf8("<b>Ä & ß")), "&#171;b&#187;&#196; &amp; &#223;");
    // A control character is spelled out visibly, since HTML parsers read a numeric reference to
    // 0x92 as a Windows-1252 quotation mark. The escape takes exactly four digits, so the b after
    // it is a letter of its own.
    EXPECT_EQ(HtmlFunktionenKern(u, 1, 0, QString::fromUtf16(u"a\u0092b")), "a[U+0092]b");
    // A capital umlaut yields one capital and a small e, as in Uebel, and ß becomes ss.
    EXPECT_EQ(HtmlFunktionenKern(u, 10, 0, QString::fromUtf8("Äpfel, Öl, Übel, schön, süß, Bär")),
              "Aepfel, Oel, Uebel, schoen, suess, Baer");
    // Mode 77 hands the text back unchanged, brackets included.
    EXPECT_EQ(HtmlFunktionenKern(u, 77, 0, "<x>"), "<x>");
}

}  // namespace
