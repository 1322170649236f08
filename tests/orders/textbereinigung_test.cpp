// Value cleaning, and only what was typed into a stored order text cleaned.
#include <QString>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_record.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/feldeingabe.h"
#include "orders/orders/textbereinigung.h"
#include "platform/codec.h"
#include "platform/sqltext.h"
#include "tests/common/db_fixture.h"
#include "tests/support/text_bearbeitet.h"

namespace {

using kortavel::Bereinigung;
using kortavel::TextGetipptBereinigen;
using kortavel::WertBereinigen;
using tk::test::TextAenderung;
using tk::test::TextBearbeiten;
using tk::test::TextBearbeitet;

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
// one does not match leaves the loaded characters in the shown form.
TEST(WertBereinigen, TypedIntoAStoredTextKeepsWhatStayed) {
    const QChar cr = vcl::ansiChar(144), lf = vcl::ansiChar(143);
    const QString gespeichert = QString("a") + cr + "b" + lf + cr + "c" + QChar(8);
    const QString geladen = QString("a\nb\n\nc") + QChar(8);
    const struct {
        QList<TextAenderung> aenderungen;
        QString erwartet;
    } faelle[] = {
        {{{7, 0, "\nX|"}}, gespeichert + cr + lf + "X" + vcl::ansiChar(166)},  // a line added
        {{{0, 0, "Y"}}, "Y" + gespeichert},                                    // put in front
        {{{3, 0, "Z"}}, QString("a") + cr + "bZ" + lf + cr + "c" + QChar(8)},
        {{{4, 1, ""}}, QString("a") + cr + "b" + lf + "c" + QChar(8)},  // a line break gone
    };
    for (const auto& f : faelle) {
        const TextBearbeitet t = TextBearbeiten(geladen, f.aenderungen);
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(TextGetipptBereinigen(t.text, t.herkunft, geladen, gespeichert), f.erwartet);
    }
    const TextBearbeitet t = TextBearbeiten(geladen, {{7, 0, "X"}});
    EXPECT_EQ(TextGetipptBereinigen(t.text, t.herkunft, geladen, "anders"),
              QString("a") + cr + lf + "b" + cr + lf + cr + lf + "c" + QChar(8) + "X");
}

// Typed at several places: only the places typed are cleaned, what stands between
// them keeps every stored byte; a deletion that brings a CR alone next to an LF
// alone keeps both line breaks.
TEST(WertBereinigen, TypedAtSeveralPlacesKeepsWhatStandsBetween) {
    const QChar cr = vcl::ansiChar(144), lf = vcl::ansiChar(143), bs(8), el = vcl::ansiChar(133);
    const QString mitte = QString("Mitte ") + el + " hier" + bs + "x zwei";
    const QString gespeichert = "Kopf." + QString(cr) + lf + mitte + cr + lf + "Fuss.";
    const QString geladen = "Kopf.\n" + mitte + "\nFuss.";
    const int ende = int(geladen.size()), nachMitte = 6 + int(mitte.size());
    const struct {
        QString gespeichert, geladen;
        QList<TextAenderung> aenderungen;
        QString erwartet;
    } faelle[] = {
        {gespeichert, geladen, {{ende, 0, " Neu"}, {5, 0, "!"}},
         "Kopf.!" + QString(cr) + lf + mitte + cr + lf + "Fuss. Neu"},
        {gespeichert, geladen, {{ende, 0, "\nNeu" + QString(bs)}, {nachMitte, 0, "|"}, {5, 0, el}},
         "Kopf...." + QString(cr) + lf + mitte + vcl::ansiChar(166) + cr + lf + "Fuss." + cr + lf + "Neu"},
        {QString("a") + cr + "X" + lf + "b", "a\nX\nb", {{2, 1, ""}}, QString("a") + cr + lf + lf + "b"},
        {"a\rX\nb", "a\nX\nb", {{2, 1, ""}}, "a\r\n\nb"},
    };
    for (const auto& f : faelle) {
        const TextBearbeitet t = TextBearbeiten(f.geladen, f.aenderungen);
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(TextGetipptBereinigen(t.text, t.herkunft, f.geladen, f.gespeichert), f.erwartet);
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

}  // namespace
