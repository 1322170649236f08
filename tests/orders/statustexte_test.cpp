// Status matching and colours, value cleaning, and the field numbers of the
// order record against its column names.
#include <QString>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_record.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/feldeingabe.h"
#include "orders/orders/statustexte.h"
#include "platform/codec.h"
#include "platform/sqltext.h"
#include "tests/common/db_fixture.h"

namespace {

using kortavel::Bereinigung;
using kortavel::StatusTexte;
using kortavel::WertBereinigen;

struct StatusFall {
    const char* text;
    int position;    // mode 1
    int hinter;      // mode 2
    int schrift;     // mode 3
};

TEST(StatusTexte, MatchesFirstContainedKeyCaseSensitive) {
    const StatusFall faelle[] = {
        {"Erledigt", 0, 65280, 0},
        {"In Arbeit", 1, 32768, 16777215},
        {"Offen", 2, 255, 16777215},
        {"Storniert", 3, 12632256, 0},
        {"Teilerledigt", 4, 65535, 0},  // lower-case "e": not "Erledigt"
        {"Wartet", 5, 16711935, 16777215},
        {"Weitergeleitet", 6, 16776960, 0},
        {"Gesperrt", 7, 32896, 16777215},
        {"erledigt", -1, 0, -1},
        {"", -1, 0, -1},
        {"Kopfzeile", -1, 0, -1},
        {"  In Arbeitsvorbereitung ", 1, 32768, 16777215},  // containment, not equality
        {"Offen, dann Erledigt", 0, 65280, 0},             // earlier key in the list wins
        {"Gesperrt / Wartet", 5, 16711935, 16777215},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString t = QString::fromUtf8(f.text);
        EXPECT_EQ(StatusTexte(1, 0, t), f.position);
        EXPECT_EQ(StatusTexte(2, 0, t), f.hinter);
        EXPECT_EQ(StatusTexte(3, 0, t), f.schrift);
    }
}

TEST(StatusTexte, ColourByCodeAndUnknownModes) {
    const int farben[] = {0, 65280, 32768, 255, 12632256, 65535, 16711935, 16776960, 32896, 0};
    for (int code = 0; code <= 9; ++code) EXPECT_EQ(StatusTexte(4, code, "Offen"), farben[code]) << code;
    EXPECT_EQ(StatusTexte(4, -1, ""), 0);
    EXPECT_EQ(StatusTexte(0, 1, "Offen"), -1);
    EXPECT_EQ(StatusTexte(5, 1, "Offen"), -1);
}

TEST(StatusTexte, ListIndexIsTheCodeOfMode1) {
    const QStringList liste = kortavel::StatusListe();
    ASSERT_EQ(liste.size(), 9);
    for (int code = 1; code <= 8; ++code) EXPECT_EQ(StatusTexte(1, 0, liste[code]) + 1, code) << code;
}

struct CleanFall {
    QString ein;
    QString text;      // Bereinigung::Auftragstext
    QString feldwert;  // Bereinigung::Feldwert
};

TEST(WertBereinigen, OnlyTheStoredFormIsMapped) {
    const QChar b166 = vcl::ansiChar(166), b143 = vcl::ansiChar(143), b144 = vcl::ansiChar(144);
    const QChar b133 = vcl::ansiChar(133);
    const CleanFall faelle[] = {
        {"a|b", QString("a") + b166 + "b", QString("a") + b166 + "b"},
        {"it's", "it's", "it's"},  // apostrophes stay: escaping is the data layer's job
        {"Zeile1\r\nZeile2", QString("Zeile1") + b144 + b143 + "Zeile2", "Zeile1\r\nZeile2"},
        // a backslash is byte 166 in the text; typed backslash-r / -n stay two characters
        {"C:\\rechner\\neu", QString("C:") + b166 + "rechner" + b166 + "neu", "C:\\rechner\\neu"},
        {QString("warte") + b133, "warte...", QString("warte") + b133},
        {QString("a") + QChar(8) + "b", "ab", "ab"},
        {"\\r\\n \\R \\x", QString(b166) + "r" + b166 + "n " + b166 + "R " + b166 + "x", "\\r\\n \\R \\x"},
        {"", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein.toStdString());
        EXPECT_EQ(WertBereinigen(f.ein), f.text);
        EXPECT_EQ(WertBereinigen(f.ein, Bereinigung::Feldwert), f.feldwert);
    }
}

// Typed into a stored text: what stayed keeps the stored line breaks (a CR or LF
// alone, LF CR) and characters, what was typed is cleaned; a stored text the shown
// one does not match leaves the parts in common in the shown form.
TEST(WertBereinigen, TypedIntoAStoredTextKeepsWhatStayed) {
    const QChar cr = vcl::ansiChar(144), lf = vcl::ansiChar(143);
    const QString gespeichert = QString("a") + cr + "b" + lf + cr + "c" + QChar(8);
    const QString gezeigt = QString("a\r\nb\r\n\r\nc") + QChar(8);
    const struct {
        QString text, erwartet;
    } faelle[] = {
        {gezeigt + "\r\nX|", gespeichert + cr + lf + "X" + vcl::ansiChar(166)},  // a line added
        {"Y" + gezeigt, "Y" + gespeichert},                                        // put in front
        {QString("a\r\nbZ\r\n\r\nc") + QChar(8), QString("a") + cr + "bZ" + lf + cr + "c" + QChar(8)},
        {QString("a\r\nb\r\nc") + QChar(8), QString("a") + cr + "b" + lf + "c" + QChar(8)},  // a line break gone
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(kortavel::TextGetipptBereinigen(f.text, gezeigt, gespeichert), f.erwartet);
    }
    EXPECT_EQ(kortavel::TextGetipptBereinigen(gezeigt + "X", gezeigt, "anders"),
              QString("a") + cr + lf + "b" + cr + lf + cr + lf + "c" + QChar(8) + "X");
}

// Typed at several places: only the places typed are cleaned, what stands between
// them keeps every stored byte; a deletion that brings a CR alone next to an LF
// alone keeps both line breaks.
TEST(WertBereinigen, TypedAtSeveralPlacesKeepsWhatStandsBetween) {
    const QChar cr = vcl::ansiChar(144), lf = vcl::ansiChar(143), bs(8), el = vcl::ansiChar(133);
    const QString mitte = QString("Mitte ") + el + " hier" + bs + "x zwei";
    const QString gespeichert = "Kopf." + QString(cr) + lf + mitte + cr + lf + "Fuss.";
    const QString gezeigt = "Kopf.\r\n" + mitte + "\r\nFuss.";
    const struct {
        QString gespeichert, gezeigt, text, erwartet;
    } faelle[] = {
        {gespeichert, gezeigt, "Kopf.!\r\n" + mitte + "\r\nFuss. Neu",
         "Kopf.!" + QString(cr) + lf + mitte + cr + lf + "Fuss. Neu"},
        {gespeichert, gezeigt, "Kopf." + QString(el) + "\r\n" + mitte + "|\r\nFuss.\r\nNeu" + bs,
         "Kopf...." + QString(cr) + lf + mitte + vcl::ansiChar(166) + cr + lf + "Fuss." + cr + lf + "Neu"},
        {QString("a") + cr + "X" + lf + "b", "a\r\nX\r\nb", "a\r\n\r\nb", QString("a") + cr + lf + lf + "b"},
        {"a\rX\nb", "a\r\nX\r\nb", "a\r\n\r\nb", "a\r\n\nb"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(kortavel::TextGetipptBereinigen(f.text, f.gezeigt, f.gespeichert), f.erwartet);
    }
}

TEST(WertBereinigen, ResultIsOneSafePipeField) {
    const QString roh = "Drucker | Raum 'B'\r\nSiehe\\n Notiz";
    const QString wert = WertBereinigen(roh);
    EXPECT_FALSE(wert.contains('|'));
    EXPECT_FALSE(wert.contains('\r'));
    EXPECT_FALSE(wert.contains('\n'));
    const QString record = common::DateiPipe(2, kortavel::feld::Auftragstext, "|", wert);
    EXPECT_EQ(common::DateiPipe(1, kortavel::feld::Auftragstext, record), wert);
    EXPECT_EQ(common::DateiPipe(1, kortavel::feld::Auftragstext + 1, record), "");
}

// What the user typed comes back exactly after cleaning, the record writer's
// byte-166 mapping, the database and the reader, and the editor's mapping of
// the stored line breaks.
class TextWieGetipptTest : public tk::test::DbTest {};

TEST_F(TextWieGetipptTest, TypedTextsComeBackExactly) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS texte"));
    ASSERT_TRUE(db->exec("CREATE TABLE texte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Nr` VARCHAR(20) NOT NULL, "
                         "`02_Text` TEXT NOT NULL, `03_Feld` TEXT NOT NULL) CHARACTER SET latin1"));
    const QString bs = QStringLiteral("\\");
    const QStringList getippt = {
        "O'Brien",
        bs + bs + "srv" + bs + "rechnungen" + bs + "neu",
        "C:" + bs + "new" + bs + "readme",
        "a" + bs + "r" + bs + "nb",
        "x' OR '1'='1",
        "it's \"quoted\" 100% _echt_ " + bs,
    };
    const auto lesbar = [](QString t) {  // as loading an order into the editor does
        return t.replace(vcl::ansiChar(143), u'\n').replace(vcl::ansiChar(144), u'\r');
    };
    int nr = 0;
    for (const QString& feldwert : getippt) {
        for (const QString& text : {feldwert, feldwert + "\r\nZeile 2 '" + bs + "n'"}) {
            SCOPED_TRACE(text.toStdString());
            const QString schluessel = QString::number(++nr);
            const QString record = "|" + schluessel + "|" + kortavel::WertBereinigen(text) + "|" +
                                   kortavel::FeldWertBereinigen(feldwert) + "|";
            ASSERT_EQ(common::DB_RecordFunktion(1, 0, 1, "texte", "01_Nr", record, haupt->frm1_rtf1_Status), 1);
            const QString gelesen = common::DB_TabelleLesen(
                55, 0, "SELECT * FROM texte WHERE `01_Nr`=" + vcl::SqlValue(haupt->lzBank, schluessel), "|",
                haupt->frm1_rtf1_Status);
            EXPECT_EQ(lesbar(common::DateiPipe(common::kPipeLesen, 2, gelesen)), text);
            EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 3, gelesen), feldwert);
        }
    }
}

TEST(Auftragsrecord, FieldNumbersMatchColumnNames) {
    namespace f = kortavel::feld;
    const std::pair<int, const char*> spalten[] = {
        {f::Auftragnummer, "01_Auftragnummer"}, {f::Status, "04_Status"},     {f::Annahme, "07_Annahme"},
        {f::Raeumlichkeiten, "18_Räumlichkeiten"}, {f::Auftragstext, "20_Auftragstext"},
        {f::MitarbeiterNo, "28_Mitarbeiter_No"}, {f::Historie, "29_Historie"}, {f::Leseflag, "30_Leseflag"},
        {f::DateAenderung, "31_DateAenderung"},  {f::TimeErzeugt, "34_TimeErzeugt"}, {f::Schutz, "35_SCHUTZ"},
    };
    for (const auto& [nr, name] : spalten) EXPECT_EQ(common::DateiPipe(1, nr, f::SpaltenNamen), QString::fromUtf8(name));
    for (int nr = 1; nr <= f::Anzahl; ++nr)
        EXPECT_TRUE(common::DateiPipe(1, nr, f::SpaltenNamen).startsWith(QString("%1_").arg(nr, 2, 10, QChar('0'))))
            << nr;
    EXPECT_EQ(common::DateiPipe(1, f::Anzahl + 1, f::SpaltenNamen), "");
}

}  // namespace
