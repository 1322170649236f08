/*
 * Checks how text and rich-edit documents become RTF. Some tests compare exact bytes. Others read
 * the output back with Lesen, which rebuilds each paragraph's text and first-run format from the
 * font table, colour table and body. Wohlgeformt checks the brace structure on its own, because
 * Lesen does not look at nesting. The fixture fills one TRichEdit with five contrasting
 * paragraphs, and its tests write that document to memory or to disk. The last test hands the
 * saved file to the external program unrtf, so that writer and reader cannot merely agree with
 * each other.
 */
#include "platform/rtfwriter.h"

#include "platform/codec.h"
#include "platform/components_richedit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vcl;

namespace {

// What a reader sees of one paragraph: its text and the format of its first run.
struct Absatz {
    QString text;
    QString font;
    // Half points, as \fs counts them: 24 is 12 pt, the size RTF assumes until an \fs comes.
    int halfPoints = 24;
    int colour = 0;  // 0x00BBGGRR; -1 automatic
    int style = fsRegular;
};

// A small reader for exactly what the writer emits (flat body, no groups):
// checks that the table indices, sizes and style switches fit together.
std::vector<Absatz> Lesen(const QByteArray& rtf) {
    QStringList fonts;
    static const QRegularExpression fontRe(R"(\{\\f(\d+)\\f[a-z]+\\fcharset0 ([^;]*);\})");
    for (auto m = fontRe.globalMatch(QString::fromLatin1(rtf)); m.hasNext();) {
        auto hit = m.next();
        // \fN is later looked up by list position, so the table has to be numbered 0, 1, 2 without
        // gaps.
        EXPECT_EQ(hit.captured(1).toInt(), fonts.size());
        fonts << hit.captured(2);
    }
    // Index 0 is the automatic colour, so the first \red\green\blue entry becomes \cf1. An index
    // outside the table reads as -2, which matches neither automatic nor a real colour.
    QList<int> colours{-1};
    static const QRegularExpression colourRe(R"(\\red(\d+)\\green(\d+)\\blue(\d+);)");
    for (auto m = colourRe.globalMatch(QString::fromLatin1(rtf)); m.hasNext();) {
        auto hit = m.next();
        colours << RGB(hit.captured(1).toInt(), hit.captured(2).toInt(), hit.captured(3).toInt());
    }
    // The body starts behind this last header word and stops before the outer closing brace, so
    // the table entries are not taken for text.
    const QByteArray start = "\\viewkind4\\uc1";
    const qsizetype from = rtf.indexOf(start) + start.size();
    const QByteArray body = rtf.mid(from, rtf.lastIndexOf('}') - from);

    std::vector<Absatz> out;
    // fmt follows the switches as they come; cur holds the paragraph being collected, with the
    // format frozen at its first character.
    Absatz cur, fmt;
    bool started = false;
    auto text = [&](QChar ch) {
        if (!started) cur = Absatz{QString(), fmt.font, fmt.halfPoints, fmt.colour, fmt.style}, started = true;
        cur.text += ch;
    };
    // Matches \deff0: until an \f comes, text is in font 0.
    fmt.font = fonts.value(0);
    fmt.colour = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // Raw line breaks in RTF are layout of the file, not text; a paragraph ends at \par.
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') { text(QChar::fromLatin1(c)); continue; }
        const char n = body[++i];
        // Two hex digits name one code page byte: \'fc gives ü. i is left on the second digit and
        // the loop steps past it.
        if (n == '\'') { text(ansiChar(uchar(body.mid(i + 1, 2).toInt(nullptr, 16)))); i += 2; continue; }
        if (!QChar::isLetter(n)) { text(QChar::fromLatin1(n)); continue; }
        qsizetype e = i;
        while (e < body.size() && QChar::isLetter(body[e])) ++e;
        const QByteArray word = body.mid(i, e - i);
        qsizetype p = e;
        while (p < body.size() && (body[p] == '-' || QChar::isDigit(body[p]))) ++p;
        // Tells \b (on) from \b0 (off), since a missing number also converts to 0.
        const bool hasArg = p > e;
        const int arg = body.mid(e, p - e).toInt();
        i = (p < body.size() && body[p] == ' ') ? p : p - 1;
        auto flag = [&](int bit, bool on) { fmt.style = on ? (fmt.style | bit) : (fmt.style & ~bit); };
        if (word == "par") {
            // An empty paragraph has no first character to freeze a format, so it takes the one in
            // force at its \par.
            if (!started) cur = Absatz{QString(), fmt.font, fmt.halfPoints, fmt.colour, fmt.style};
            out.push_back(cur);
            started = false;
        } else if (word == "f") fmt.font = fonts.value(arg);
        else if (word == "fs") fmt.halfPoints = arg;
        else if (word == "cf") fmt.colour = colours.value(arg, -2);
        else if (word == "b") flag(fsBold, !hasArg || arg);
        else if (word == "i") flag(fsItalic, !hasArg || arg);
        else if (word == "ul") flag(fsUnderline, true);
        else if (word == "ulnone") flag(fsUnderline, false);
        else if (word == "strike") flag(fsStrikeOut, !hasArg || arg);
        else if (word == "tab") text(u'\t');
        else if (word == "u") { text(QChar(char16_t(qint16(arg)))); ++i; }  // skip the '?' fallback
    }
    // Paragraphs are stored at \par, so text behind the last \par would be missing here.
    return out;
}

// Braces balance outside escapes, and the outer group closes only at the end.
bool Wohlgeformt(const QByteArray& rtf) {
    // i outlives the loop: it stays on the brace that closes the outer group, and only white space
    // may follow it.
    int depth = 0;
    qsizetype i = 0;
    for (; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Skips the escaped character, so \{ and \} in text do not count as groups.
        if (c == '\\') ++i;
        else if (c == '{') ++depth;
        else if (c == '}' && --depth == 0) break;
        // Depth is still 0 here when something stands in front of the first opening brace.
        if (depth <= 0) return false;
    }
    return depth == 0 && rtf.mid(i + 1).trimmed().isEmpty();
}

bool NurAscii(const QByteArray& bytes) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

}  // namespace

TEST(RtfEscape, EscapesSyntaxAndEncodesByCodePage) {
    struct Fall {
        QString text;
        QByteArray rtf;
    };
    const std::vector<Fall> faelle = {
        {"C:\\Pfad {x}", "C:\\\\Pfad \\{x\\}"},
        {QString::fromUtf8("Grüße Äö"), "Gr\\'fc\\'dfe \\'c4\\'f6"},
        {QString::fromUtf8("5 € – „x“"), "5 \\'80 \\'96 \\'84x\\'93"},
        {QString(QChar(0x8F)) + QChar(0x90), "\\'8f\\'90"},  // stored line-break markers survive
        {"a\tb", "a\\tab b"},
        {"a\r\nb\nc", "a\\par b\\par c"},
        {QString::fromUtf8("Ω"), "\\u937?"},
        {QString::fromUtf8("Ａ"), "\\u-223?"},  // above 32767: signed
        {QString::fromUtf8("😀"), "\\u-10179?\\u-8704?"},
        // characters a document uses as markers are text in a value
        {QString::fromUtf16(u"a\uFFFCb\uFDD0c\uFDD1"), "a\\u-4?b\\u-560?c\\u-559?"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(RtfEscape(f.text), f.rtf);
    }
}

class RtfWriterTest : public testing::Test {
protected:
    // Arial and clRed come back in later paragraphs, so the tables must reuse entries. "\kursiv"
    // and "{rot}" would be read as syntax if left unescaped, Ω is not in Windows-1252, and the
    // empty paragraph has a format but no text.
    void SetUp() override {
        edit.AppendParagraph(QString::fromUtf8("\tFett {rot} Grüße"), clRed, "Arial", 10, fsBold);
        edit.AppendParagraph(QString::fromUtf8("C:\\kursiv blau"), clBlue, "Courier New", 8, fsItalic);
        edit.AppendParagraph(QString(), clGreen, "Arial", 12, fsUnderline);
        edit.AppendParagraph(QString::fromUtf8("Ende ΩÄ"), clRed, "Times New Roman", 9, fsStrikeOut);
        edit.AppendParagraph("schlicht", clBlack, "Arial", 10, fsRegular);
    }
    TRichEdit edit;
};

TEST_F(RtfWriterTest, HeaderTablesAndEveryParagraphsFormat) {
    const QByteArray rtf = RtfFromDocument(*edit.document());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(Wohlgeformt(rtf)) << rtf.constData();
    EXPECT_TRUE(NurAscii(rtf));
    // each font and colour once
    EXPECT_EQ(rtf.count("Arial;"), 1);
    EXPECT_EQ(rtf.count("Courier New;"), 1);
    EXPECT_EQ(rtf.count("\\red255\\green0\\blue0;"), 1);
    EXPECT_TRUE(rtf.contains("\\fswiss\\fcharset0 Arial;"));
    EXPECT_TRUE(rtf.contains("\\fmodern\\fcharset0 Courier New;"));

    // Same order as in SetUp, with sizes doubled: 10 pt is 20 half points.
    const std::vector<Absatz> erwartet = {
        {QString::fromUtf8("\tFett {rot} Grüße"), "Arial", 20, clRed, fsBold},
        {QString::fromUtf8("C:\\kursiv blau"), "Courier New", 16, clBlue, fsItalic},
        {QString(), "Arial", 24, clGreen, fsUnderline},
        {QString::fromUtf8("Ende ΩÄ"), "Times New Roman", 18, clRed, fsStrikeOut},
        {"schlicht", "Arial", 20, clBlack, fsRegular},
    };
    const std::vector<Absatz> gelesen = Lesen(rtf);
    // Has to stop the test on a mismatch, because the loop indexes gelesen by the expected count.
    ASSERT_EQ(gelesen.size(), erwartet.size()) << rtf.constData();
    for (size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gelesen[i].text, erwartet[i].text);
        EXPECT_EQ(gelesen[i].font, erwartet[i].font);
        EXPECT_EQ(gelesen[i].halfPoints, erwartet[i].halfPoints);
        EXPECT_EQ(gelesen[i].colour, erwartet[i].colour);
        EXPECT_EQ(gelesen[i].style, erwartet[i].style);
    }
}

// A typed U+FFFC is written; the place of a picture, the same character with an
// object format, is not (the writer carries no pictures).
TEST(RtfFromDocument, TypedObjectCharacterIsTextAPictureIsNot) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QString::fromUtf16(u"a\uFFFCb"));
    QTextImageFormat bild;
    bild.setName(QStringLiteral("bild.png"));
    c.insertImage(bild);
    c.insertText(QStringLiteral("c"));
    const QByteArray rtf = RtfFromDocument(doc);
    // The document holds two U+FFFC, the typed one and the picture's; one escape means the
    // picture's was left out.
    EXPECT_EQ(rtf.count("\\u-4?"), 1) << rtf.toStdString();
    const auto absaetze = Lesen(rtf);
    ASSERT_EQ(absaetze.size(), 1u);
    EXPECT_EQ(absaetze[0].text, QString::fromUtf16(u"a\uFFFCbc"));
}

TEST_F(RtfWriterTest, FontNamesAreEscapedAndAnEmptyDocumentIsValid) {
    QTextDocument leer;
    const QByteArray rtf = RtfFromDocument(leer);
    EXPECT_TRUE(Wohlgeformt(rtf)) << rtf.constData();
    // A new QTextDocument already has one empty block, hence one paragraph.
    EXPECT_EQ(Lesen(rtf).size(), 1u);

    edit.AppendParagraph("x", clBlack, QString::fromUtf8("Schrift {ä}; \\neu"), 10);
    const QByteArray mitSchrift = RtfFromDocument(*edit.document());
    EXPECT_TRUE(Wohlgeformt(mitSchrift)) << mitSchrift.constData();
    // Syntax characters in the name are escaped, but its semicolon is dropped, since a semicolon
    // ends a font table entry.
    EXPECT_TRUE(mitSchrift.contains("Schrift \\{\\'e4\\} \\\\neu;}"));
}

TEST_F(RtfWriterTest, SavesAtomicallyAndReportsFailures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder Kunde does not exist yet, so saving has to create it.
    const QString path = dir.filePath("Kunde/status.rtf");
    QString fehler;
    ASSERT_TRUE(edit.SaveToFile(path, &fehler)) << fehler.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), RtfFromDocument(*edit.document()));
    EXPECT_EQ(QDir(dir.filePath("Kunde")).entryList(QDir::Files), QStringList{"status.rtf"});  // no leftovers

    EXPECT_FALSE(SaveRichEditAsRtf(&edit, dir.path(), &fehler));  // a folder
    EXPECT_FALSE(fehler.isEmpty());
    // Cleared so that the next failure must set a message of its own.
    fehler.clear();
    EXPECT_FALSE(SaveRichEditAsRtf(nullptr, path, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// A real RTF reader must accept the file and show the text, umlauts included.
TEST_F(RtfWriterTest, UnrtfReadsTextAndFormats) {
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("log.rtf");
    ASSERT_TRUE(edit.SaveToFile(path));

    auto run = [&](const QString& mode) {
        QProcess p;
        p.start(unrtf, {mode, path});
        // EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and this
        // lambda returns a string.
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0);
        return fromAnsiOrUtf8(p.readAllStandardOutput());
    };
    const QString text = run("--text");
    EXPECT_TRUE(text.contains(QString::fromUtf8("Fett {rot} Grüße"))) << text.toStdString();
    EXPECT_TRUE(text.contains("C:\\kursiv blau")) << text.toStdString();
    EXPECT_TRUE(text.contains("schlicht")) << text.toStdString();

    const QString html = run("--html");
    EXPECT_TRUE(html.contains(R"(face="Courier New")")) << html.toStdString();
    EXPECT_TRUE(html.contains(R"(color="#ff0000")")) << html.toStdString();
    EXPECT_TRUE(html.contains(R"(color="#0000ff")")) << html.toStdString();
    // Underline is set on the empty paragraph alone, so <u> shows that its format is written too.
    EXPECT_TRUE(html.contains("<b>") && html.contains("<i>") && html.contains("<u>")) << html.toStdString();
}
