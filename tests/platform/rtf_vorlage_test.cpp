#include "platform/rtf_vorlage.h"

#include "platform/codec.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

PlatzhalterWert Werte(const QHash<QString, QString>& werte) {
    return [werte](const QString& code) -> std::optional<QString> {
        const auto it = werte.constFind(code);
        if (it == werte.constEnd()) return std::nullopt;
        return *it;
    };
}

// The text unrtf shows of a document (after its comment header), or a skip note.
QString UnrtfText(const QByteArray& rtf, bool* fehlt) {
    *fehlt = false;
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty()) {
        *fehlt = true;
        return QString();
    }
    QTemporaryDir dir;
    const QString pfad = dir.filePath("v.rtf");
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    f.close();
    QProcess p;
    p.start(unrtf, {"--text", pfad});
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString text = fromAnsi(p.readAllStandardOutput());
    const qsizetype trenner = text.indexOf(QStringLiteral("-----------------\n"));
    return trenner < 0 ? text : text.mid(trenner + 18);
}

}  // namespace

// Placeholders split by groups, bookmarks and formatting are found; the value is escaped and
// takes the first character's formatting; every byte outside the placeholders stays as it was.
TEST(RtfVorlage, SplitPlaceholderFilledAndReadBackByUnrtf) {
    const QByteArray kopf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 ";
    const QByteArray vorlage = kopf +
                               "Auftrag: {\\b <AU}{\\*\\bkmkstart m}{\\i F}NR\\'3e Ende\\par "
                               "Kunde: {\\cf1<ABSG0>}|\\par "
                               "Fremd: <abcde> <AUFNR\\par "
                               "}";
    int anzahl = 0;
    const QByteArray out = PlatzhalterErsetzen(
        vorlage, true, 5,
        Werte({{"AUFNR", QString::fromUtf8("Grüße {1} C:\\x")}, {"ABSG0", QString::fromUtf8("Müller & Söhne")}}),
        &anzahl);
    EXPECT_EQ(anzahl, 2);
    // untouched: the head and the text around the placeholders, byte for byte
    EXPECT_TRUE(out.startsWith(kopf + "Auftrag: {\\b ")) << out.toStdString();
    EXPECT_TRUE(out.contains("{\\*\\bkmkstart m}")) << out.toStdString();
    EXPECT_TRUE(out.contains(" Ende\\par Kunde: ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("Fremd: <abcde> <AUFNR\\par }")) << out.toStdString();
    // a value right behind a control word gets a blank, or "\cf1M" would be a new word
    EXPECT_TRUE(out.contains("{\\cf1 M\\'fcller & S\\'f6hne}|")) << out.toStdString();

    EXPECT_EQ(RtfText(out), QString::fromUtf8("Auftrag: Grüße {1} C:\\x Ende\nKunde: Müller & Söhne|\n"
                                              "Fremd: <abcde> <AUFNR\n"));
    bool fehlt = false;
    const QString gelesen = UnrtfText(out, &fehlt);
    if (fehlt) GTEST_SKIP() << "unrtf not installed";
    EXPECT_TRUE(gelesen.contains(QString::fromUtf8("Auftrag: Grüße {1} C:\\x Ende"))) << gelesen.toStdString();
    EXPECT_TRUE(gelesen.contains(QString::fromUtf8("Kunde: Müller & Söhne|"))) << gelesen.toStdString();
}

// One forward pass: a value holding a placeholder is inserted as text and never filled again,
// also when it holds its own placeholder; the later placeholders of the template are filled.
TEST(RtfVorlage, ValuesAreNeverSearchedAgain) {
    const auto werte = Werte({{"AUFTI", "Titel <AUFTI> und <AUFTE>"}, {"AUFTE", "Text"}});
    for (bool rtf : {true, false}) {
        const QByteArray vorlage = rtf ? QByteArray("{\\rtf1\\ansi <AUFTI>/<AUFTE>/<AUFTI>}")
                                       : QByteArray("<AUFTI>/<AUFTE>/<AUFTI>");
        int anzahl = 0;
        const QByteArray out = PlatzhalterErsetzen(vorlage, rtf, 5, werte, &anzahl);
        EXPECT_EQ(anzahl, 3);
        const QString text = rtf ? RtfText(out) : fromAnsi(out);
        EXPECT_EQ(text, "Titel <AUFTI> und <AUFTE>/Text/Titel <AUFTI> und <AUFTE>") << rtf;
    }
}

// Characters written as escapes, Unicode with its fallback, and control words that stand for
// text all count; hidden groups and binary data do not.
TEST(RtfVorlage, ReaderKnowsWhatTheDocumentShows) {
    const struct {
        const char* rtf;
        const char* text;  // UTF-8
    } faelle[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title <AUFNR>}}a\\tab b\\line c}", "a\tb\nc"},
        {"{\\rtf1\\uc1 \\u8364\\'80 x\\uc0\\u252 y}", "€ xüy"},
        {"{\\rtf1 a{\\pict\\bin4 }}{x}b\\~c\\-d}", "ab\u00a0cd"},
        {"{\\rtf1 {\\header Kopf}Rumpf\\par}", "Rumpf\n"},
        {"{\\rtf1 \\'3cAUFNR\\'3e}", "<AUFNR>"},
    };
    for (const auto& f : faelle) EXPECT_EQ(RtfText(f.rtf), QString::fromUtf8(f.text)) << f.rtf;

    // a placeholder written with escapes, behind a control word: the replacement keeps the word apart
    const QByteArray out = PlatzhalterErsetzen("{\\rtf1\\b\\'3cAUFNR\\'3e!}", true, 5, Werte({{"AUFNR", "4711"}}));
    EXPECT_EQ(out, QByteArray("{\\rtf1\\b 4711!}"));
    // a line break between a control word and the placeholder ends the word: no blank comes
    // in front of the value, in the document or its text (CR LF as word processors write it, LF alone)
    for (const QByteArray& umbruch : {QByteArray("\r\n"), QByteArray("\n")}) {
        const QByteArray gefuellt = PlatzhalterErsetzen("{\\rtf1{\\ltrch\\loch" + umbruch + "<AUFTI>}}", true, 5,
                                                        Werte({{"AUFTI", "Drucker"}}));
        EXPECT_EQ(gefuellt, "{\\rtf1{\\ltrch\\loch" + umbruch + "Drucker}}");
        EXPECT_EQ(RtfText(gefuellt), "Drucker");
    }
    // hidden groups are not filled
    const QByteArray info = "{\\rtf1{\\info{\\title <AUFNR>}}}";
    EXPECT_EQ(PlatzhalterErsetzen(info, true, 5, Werte({{"AUFNR", "1"}})), info);
}

// Plain text templates keep their encoding: Windows-1252 stays Windows-1252, UTF-8 (with or
// without its mark) stays UTF-8; line ends are not touched.
TEST(RtfVorlage, PlainTextKeepsEncoding) {
    const auto werte = Werte({{"AUFSO", QString::fromUtf8("Gebäude Süd")}});
    EXPECT_EQ(PlatzhalterErsetzen(toAnsi(QString::fromUtf8("Ort:\t<AUFSO>\r\nÄnderung\r\n")), false, 5, werte),
              toAnsi(QString::fromUtf8("Ort:\tGebäude Süd\r\nÄnderung\r\n")));
    EXPECT_EQ(PlatzhalterErsetzen(QString::fromUtf8("Ort: <AUFSO> Ä").toUtf8(), false, 5, werte),
              QString::fromUtf8("Ort: Gebäude Süd Ä").toUtf8());
    EXPECT_EQ(PlatzhalterErsetzen("\xEF\xBB\xBF<AUFSO>", false, 5, werte),
              "\xEF\xBB\xBF" + QString::fromUtf8("Gebäude Süd").toUtf8());
}

// A value holding characters Windows-1252 lacks goes into an RTF template as Unicode
// escapes with one fallback each, also where the template counts none (\uc0) or two;
// a plain-text template's text takes the values whole.
TEST(RtfVorlage, ValuesKeepEveryCharacter) {
    const QString wert = QString::fromUtf8("Łódź 🙂");
    const auto werte = Werte({{"AUFTI", wert}});
    const QByteArray escapes = "\\u321?\\'f3d\\u378? \\u-10179?\\u-8638?";
    const struct {
        QByteArray vorlage, gefuellt;
    } faelle[] = {
        {"{\\rtf1\\ansi <AUFTI>!}", "{\\rtf1\\ansi " + escapes + "!}"},
        {"{\\rtf1\\ansi\\uc0 <AUFTI>!}", "{\\rtf1\\ansi\\uc0 {\\uc1 " + escapes + "}!}"},
        {"{\\rtf1\\ansi\\uc2 <AUFTI>\\u8364?" "?!}", "{\\rtf1\\ansi\\uc2 {\\uc1 " + escapes + "}\\u8364?" "?!}"},
    };
    for (const auto& f : faelle) {
        const QByteArray out = PlatzhalterErsetzen(f.vorlage, true, 5, werte);
        EXPECT_EQ(out, f.gefuellt);
        // the fallbacks are taken as the escapes' own, never shown
        EXPECT_TRUE(RtfText(out).startsWith(wert) && !RtfText(out).contains(u'?')) << RtfText(out).toStdString();
    }
    EXPECT_EQ(TextPlatzhalterErsetzen(TextVorlageLesen("Titel: <AUFTI> \xFC"), 5, werte),
              "Titel: " + wert + QString::fromUtf8(" ü"));
}
