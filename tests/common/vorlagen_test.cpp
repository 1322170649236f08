#include "common/vorlagen.h"

#include "common/dateipipe.h"
#include "platform/codec.h"
#include "platform/rtf_vorlage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {

QString Record(std::initializer_list<std::pair<int, QString>> felder) {
    QString r = QStringLiteral("|");
    for (int i = 0; i < 35; ++i) r += u'|';
    for (const auto& [n, w] : felder) r = DateiPipe(kPipeErsetzen, n, r, w);
    return r;
}

VorlagenDaten Daten(const QString& record) {
    return {record, QStringLiteral("|Technik|Hauptstr. 1|12345|Musterstadt|0123-1|0123-2|"),
            QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9))};
}

QString VorlagenCodeWert(const char* code, const VorlagenDaten& d) {
    return VorlagenWert(QString::fromLatin1(code), d).value_or(QStringLiteral("<kein Code>"));
}

}  // namespace

TEST(Vorlagen, CodeListHasItsFixedOrder) {
    const QStringList& c = VorlagenCodes();
    ASSERT_EQ(c.size(), 53);
    EXPECT_EQ(c.first(), "ABT_N");
    EXPECT_EQ(c[6], "x    ");
    EXPECT_EQ(c[21], "AUFNR");
    EXPECT_EQ(c.last(), "     ");
    for (const QString& code : c) EXPECT_EQ(code.size(), 5) << code.toStdString();
}

// Each code reads its own field; the computed values follow their rules.
TEST(Vorlagen, ValuesOfTheCodes) {
    const QString text = QStringLiteral("Zeile 1") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Zeile 2");
    const VorlagenDaten d = Daten(Record({{1, "4711"},
                                          {2, " Drucker defekt "},
                                          {3, "24.03.2009, 14:05:33  (Di)"},
                                          {10, "25.03.2009, 08:00:00  (Mi)"},
                                          {15, "Drucker, 4711"},
                                          {18, "Raum 12"},
                                          {20, text},
                                          {32, "09:10:11"}}));
    const struct {
        const char* code;
        QString wert;
    } faelle[] = {
        {"AUFNR", "4711"},
        {"AUFTI", "Drucker defekt"},  // fields are read trimmed
        {"DATE1", "24.03.2009, 14:05:33  (Di)"},
        {"UHR_1", "14:05:33"},
        {"UHR_2", "08:00:00"},
        {"UHR_3", "09:10:11"},
        {"DATE3", "0"},
        {"AUFBM", "Raum 12"},
        {"AUFRA", "Raum 12"},
        {"ARTNR", "4711"},
        {"AUFTE", "Zeile 1\r\nZeile 2"},
        {"AUFTX", text},
        {"DATUM", "07.03.2009"},
        {"TIME_", "14:05:09"},
        {"ABT_N", "Technik"},
        {"ABT_F", "0123-2"},
        {"x    ", ""},
        {"     ", "<Wert für Platzhalter 53 nicht gefunden!?<"},
        {"aufnr", "<kein Code>"},
    };
    for (const auto& f : faelle) EXPECT_EQ(VorlagenCodeWert(f.code, d), f.wert) << f.code;
}

TEST(Vorlagen, ArticleNumber) {
    const struct {
        const char* feld;
        const char* nummer;
    } faelle[] = {{"Drucker, 4711", "4711"}, {"4711", "4711"}, {"Drucker", ""}, {"0", ""}, {"a, b, 12 ", "12"}};
    for (const auto& f : faelle) EXPECT_EQ(VorlagenArtikelnummer(f.feld), f.nummer) << f.feld;
}

TEST(Vorlagen, ReporterAddressByKindCode) {
    using A = std::array<QString, 8>;
    const struct {
        const char* feld11;
        A adresse;
    } faelle[] = {
        {"Firma Muster*Max Muster*0123-456789 (020306)", {"Firma Muster", "Max Muster", "", "", "", "", "0123-456789", ""}},
        {"Max Muster", {"Max Muster", "", "", "", "", "", "", ""}},
        {"Meier (03)", {"", "Meier", "", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", "", ""}},
        // unknown codes are skipped, a later code wins
        {"A*B*C*D (02990207)", {"C", "", "", "", "", "", "", "D"}},
        {"a*b*c*d*e*f*g*h (0203121314080607)", {"a", "b", "c", "d", "e", "f", "g", "h"}},
        // a bracket that is no closing list of two-digit kinds belongs to the name
        {"Max (Chef)", {"Max (Chef)", "", "", "", "", "", "", ""}},
        {"Frau Böhm (Sekretariat, App. 2380)", {"Frau Böhm (Sekretariat, App. 2380)", "", "", "", "", "", "", ""}},
        {"Team (123)", {"Team (123)", "", "", "", "", "", "", ""}},
        {"Firma*Max (Chef)*0123 (020306)", {"Firma", "Max (Chef)", "", "", "", "", "0123", ""}},
    };
    for (const auto& f : faelle) EXPECT_EQ(VorlagenMelderAdresse(QString::fromUtf8(f.feld11)), f.adresse) << f.feld11;
}

// A whole fill: every occurrence is replaced, lower-case codes stay, the value of one field holding
// the placeholder of another never pulls that field in.
TEST(Vorlagen, FillIsOneForwardPass) {
    const VorlagenDaten d = Daten(Record({{1, "4711"}, {2, "Titel <AUFTE> <AUFTI>"}, {20, "Text"}}));
    int anzahl = 0;
    const QByteArray out =
        VorlageFuellen("{\\rtf1\\ansi <AUFNR>/<AUFTI>/<aufnr>/<x    >/<AUFNR>/<AUFTE>}", d, &anzahl);
    EXPECT_EQ(anzahl, 5);
    EXPECT_EQ(vcl::RtfText(out), "4711/Titel <AUFTE> <AUFTI>/<aufnr>//4711/Text");
}

// A one-line field holding a line break keeps its line in a document or transfer file
// (the break as bytes 144/143, as the records keep it); only the order text (AUFTE) spans lines.
TEST(Vorlagen, OnlyTheOrderTextSpansLines) {
    const QString abgelegt = QStringLiteral("Raum A") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Raum B");
    const VorlagenDaten d = Daten(Record({{2, "Raum A\r\nRaum B"},
                                          {11, "Max\nMuster"},
                                          {18, "Raum A\r\nRaum B"},
                                          {20, "Zeile 1\r\nZeile 2"}}));
    const struct {
        const char* code;
        QString wert;
    } faelle[] = {
        {"AUFTI", abgelegt},
        {"AUFBM", abgelegt},
        {"ABSG0", QStringLiteral("Max") + QChar(0x8F) + QStringLiteral("Muster")},
        {"AUFTX", QStringLiteral("Zeile 1") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Zeile 2")},
        {"AUFTE", "Zeile 1\r\nZeile 2"},
    };
    for (const auto& f : faelle) EXPECT_EQ(VorlagenCodeWert(f.code, d), f.wert) << f.code;

    // plain text: one line per key; RTF: no paragraph inside a one-line value
    const QByteArray text = VorlageFuellen("Titel: <AUFTI>\r\nRaum: <AUFBM>\r\nText: <AUFTE>\r\n", d);
    EXPECT_EQ(text, "Titel: Raum A\x90\x8FRaum B\r\nRaum: Raum A\x90\x8FRaum B\r\nText: Zeile 1\r\nZeile 2\r\n");
    const QByteArray rtf = VorlageFuellen("{\\rtf1\\ansi Titel: <AUFTI>\\par Text: <AUFTE>}", d);
    EXPECT_EQ(rtf.count("\\par"), 2) << rtf.constData();

    // a document people read (mail, print): the break is a blank, typed or stored
    VorlagenDaten lesen = d;
    lesen.zumLesen = true;
    lesen.record = DateiPipe(kPipeErsetzen, 2, lesen.record, abgelegt);
    EXPECT_EQ(VorlageFuellen("Titel: <AUFTI>\r\nRaum: <AUFBM>\r\nMelder: <ABSG0>\r\nText: <AUFTE>\r\n", lesen),
              "Titel: Raum A Raum B\r\nRaum: Raum A Raum B\r\nMelder: Max Muster\r\nText: Zeile 1\r\nZeile 2\r\n");
}

// The menu list: files of more than 2 bytes, at most 50, the limit reported when the 50th is taken.
TEST(Vorlagen, TemplateListAndCaptions) {
    QTemporaryDir dir;
    const QString ordner = dir.path() + "/";
    auto datei = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(ordner + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    datei("Vorlage_Rechnung.rtf", "{\\rtf1 x}");
    datei("Vorlage_Klein.rtf", "{}");
    datei("Andere.rtf", "{\\rtf1 x}");
    bool grenze = true;
    EXPECT_EQ(VorlagenSuchen(ordner, &grenze), QStringList{"Vorlage_Rechnung.rtf"});
    EXPECT_FALSE(grenze);
    const QString caption = VorlagenCaption(1, "Vorlage_Rechnung.rtf");
    EXPECT_EQ(caption, "01  Vorlage_Rechnung");
    EXPECT_EQ(VorlagenDateiAusCaption(ordner, caption), ordner + "Vorlage_Rechnung.rtf");

    for (int i = 1; i < 50; ++i) datei(QStringLiteral("Vorlage_%1.rtf").arg(i, 2, 10, QLatin1Char('0')), "{\\rtf1}");
    EXPECT_EQ(VorlagenSuchen(ordner, &grenze).size(), 50);
    EXPECT_TRUE(grenze);
    datei("Vorlage_zz.rtf", "{\\rtf1}");
    const QStringList liste = VorlagenSuchen(ordner, &grenze);
    EXPECT_EQ(liste.size(), 50);
    EXPECT_FALSE(liste.contains("Vorlage_zz.rtf"));
}

// The short order-data template names the reporter as typed, with the telephone the text holds,
// and an address's first line with its telephone.
TEST(Vorlagen, ShippedOrderDataTemplateNamesTheReporter) {
    QFile f(QStringLiteral(TK_SOURCE_DIR "/config/Vorlagen/") + QString::fromUtf8(kVorlageAuftragsdaten));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorlage = f.readAll();
    const struct {
        const char* feld11;
        const char* zeile;
    } faelle[] = {
        {"Frau Lehmann (Poststelle, App. 1040)", "Gemeldet durch:\tFrau Lehmann (Poststelle, App. 1040)"},
        {"Firma Muster*Max Muster*0123-456789 (020306)", "Gemeldet durch:\tFirma Muster  0123-456789"},
    };
    for (const auto& fall : faelle) {
        const QString text = vcl::RtfText(VorlageFuellen(vorlage, Daten(Record({{1, "4711"}, {11, QString::fromUtf8(fall.feld11)}}))));
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.zeile))) << text.toStdString();
    }
}

// The templates a new installation gets use only known codes and fill completely.
TEST(Vorlagen, ShippedTemplatesFillCompletely) {
    const QDir dir(QStringLiteral(TK_SOURCE_DIR "/config/Vorlagen"));
    const QStringList dateien = dir.entryList({"*.rtf"}, QDir::Files);
    for (const char* name : {kVorlageAuftragsdaten, kVorlageAuftragsdatenLang, kVorlageUebersicht, kVorlageEmail})
        EXPECT_TRUE(dateien.contains(QString::fromUtf8(name))) << name;
    const VorlagenDaten d = Daten(Record({{1, "4711"}, {2, "Drucker"}, {11, "Firma*Anna (0203)"}, {20, "Text"}}));
    static const QRegularExpression rest(QStringLiteral("<[A-Z0-9_]{5}>"));
    for (const QString& name : dateien) {
        if (name == QString::fromUtf8(kVorlageUebersicht)) continue;  // shown unfilled: it lists the codes
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = vcl::RtfText(VorlageFuellen(f.readAll(), d));
        EXPECT_FALSE(rest.match(text).hasMatch()) << name.toStdString() << ": " << text.toStdString();
        EXPECT_TRUE(text.contains("4711")) << name.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("nicht gefunden"))) << name.toStdString();
    }
}
