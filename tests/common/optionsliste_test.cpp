// The option list file: what is not changed is written back byte for byte
// (lines after the end marker, line endings, encoding), the tree follows the
// headings, and each input type stores only what its editor can offer.
#include "common/optionsliste.h"

#include <QFile>
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "tests/support/test_fixture.h"

namespace {

using common::OptionsArt;
using common::OptionsListe;
using common::OptionsZeile;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Type number to input kind. The numbers 6 and 42 have no entry; 42 serves below as the unknown
// type.
const common::OptionsTypen kTypen = {
    {1, {OptionsArt::Text}},   {2, {OptionsArt::Schalter}}, {3, {OptionsArt::FalscherTyp}},
    {4, {OptionsArt::Keine}},  {5, {OptionsArt::Programm}}, {7, {OptionsArt::Zahlen}},
    {8, {OptionsArt::Auswahl}},
};

// Windows-1252 bytes, mixed line endings, a tail after 999 and no final line break.
QByteArray Datei() {
    // Nine lines in all, because the lone \r after option 003 ends a line just as \n and \r\n do.
    // In an option line field 4 is the title, 5 the default, 6 and 7 the range, and 9 the stored
    // value.
    return vcl::toAnsi("|000|101|0|Allgemein|||||x|\r\n"
                       "|001|1|1|Export-Programm|||||alt|\r\n"
                       "|002|1|2|Grüße senden  |-1||||  |\n"
                       "|abc|1|1|kein Eintrag|||||bleibt|\r\n"
                       "|000|102|0|Anzeige|||||\r\n"
                       "|017|2|7|Zeilen|5|1|10|Info|9|\r\n"
                       "|999|999|0|Ende|||||\r\n"
                       "|003|1|1|nach dem Ende  ||||| unverändert |\r"
                       "Freitext ÄÖÜ \x80 ohne Zeilenende");
}

// Supplies the current value for an option number while the list is built; Aufbauen puts the
// result into the value field.
QString ErwarteterWert(int nummer) {
    switch (nummer) {
    case 1: return "C:\\Programme\\Zeiger.exe";
    case 2: return "0";
    case 17: return "9";  // unchanged: the line stays as read
    default: return QString();
    }
}

class OptionsListeTest : public ServicesFixture {
protected:
    TempFolder ordner;
    // Must stay declared after ordner: members are initialised in declaration order, and this
    // initialiser already writes into the folder.
    QString pfad = ordner.write("Optionen.dat", Datei());
};

TEST_F(OptionsListeTest, OnlyValueFieldsOfShownOptionsChangeAndTheRestStaysByteForByte) {
    OptionsListe liste;
    QString fehler;
    ASSERT_TRUE(liste.Laden(pfad, &fehler)) << fehler.toStdString();
    // Building changes the lines as well as the tree: option 001 goes from "alt" to the program
    // path, and option 002 from two blanks to "0".
    ASSERT_TRUE(liste.Aufbauen(ErwarteterWert, &fehler)) << fehler.toStdString();
    // Has to follow Aufbauen, which would otherwise set option 17 back to the 9 that
    // ErwarteterWert returns.
    ASSERT_TRUE(liste.WertSetzen(17, "3"));
    EXPECT_FALSE(liste.WertSetzen(3, "x")) << "an option after the end marker is not looked up";
    ASSERT_TRUE(liste.Speichern(pfad, &fehler)) << fehler.toStdString();

    // Only the ninth field of options 1, 2 and 17 differs from Datei(). The blanks after "Grüße
    // senden", the x in the heading and the line with the number abc survive, so a line must not
    // be rebuilt from its trimmed fields.
    EXPECT_EQ(ordner.read("Optionen.dat"),
              vcl::toAnsi("|000|101|0|Allgemein|||||x|\r\n"
                          "|001|1|1|Export-Programm|||||C:\\Programme\\Zeiger.exe|\r\n"
                          "|002|1|2|Grüße senden  |-1||||0|\n"
                          "|abc|1|1|kein Eintrag|||||bleibt|\r\n"
                          "|000|102|0|Anzeige|||||\r\n"
                          "|017|2|7|Zeilen|5|1|10|Info|3|\r\n"
                          "|999|999|0|Ende|||||\r\n"
                          "|003|1|1|nach dem Ende  ||||| unverändert |\r"
                          "Freitext ÄÖÜ \x80 ohne Zeilenende"));
}

TEST_F(OptionsListeTest, Utf8FileWithMarkStaysUtf8) {
    // The three leading bytes are the UTF-8 byte order mark, which decides the encoding for
    // reading and for writing back.
    ordner.write("u.dat", QByteArray("\xEF\xBB\xBF") + "|000|101|0|Ä|||||\r\n|001|1|1|Ö|||||alt|\r\n");
    OptionsListe liste;
    ASSERT_TRUE(liste.Laden(ordner.path() + "u.dat"));
    ASSERT_TRUE(liste.Aufbauen([](int) { return QString("grün"); }));
    // The mark must not count as part of the first line. value(0) yields an empty entry if the
    // tree is empty, so a failure shows as a mismatch and not as an index error.
    EXPECT_EQ(liste.Baum().value(0).titel, "Ä");
    ASSERT_TRUE(liste.Speichern(ordner.path() + "u.dat"));
    EXPECT_EQ(ordner.read("u.dat"), QByteArray("\xEF\xBB\xBF") + "|000|101|0|Ä|||||\r\n|001|1|1|Ö|||||grün|\r\n");
}

TEST_F(OptionsListeTest, TreeFollowsHeadingsAndStopsAtTheEndMarker) {
    OptionsListe liste;
    ASSERT_TRUE(liste.Laden(pfad));
    ASSERT_TRUE(liste.Aufbauen(ErwarteterWert));
    // Only the two 000 lines open a branch; the 999 line ends the walk without becoming one.
    ASSERT_EQ(liste.Baum().size(), 2);
    EXPECT_EQ(liste.Baum()[0].titel, "Allgemein");
    EXPECT_EQ(liste.Baum()[0].optionen, (QList<int>{1, 2}));  // "abc" counts as 998 and is skipped
    EXPECT_EQ(liste.Baum()[1].titel, "Anzeige");
    // The entries are line indexes from 0, not option numbers: option 17 stands on the sixth line,
    // hence 5. Suchen returns the same kind of index, and Zeile takes it.
    EXPECT_EQ(liste.Baum()[1].optionen, (QList<int>{5}));
    EXPECT_EQ(liste.Suchen(17), 5);
    // Lesen trims the title for display, while the line itself keeps its trailing blanks.
    EXPECT_EQ(OptionsZeile::Lesen(liste.Zeile(2)).titel, "Grüße senden");

    // an option with no heading above it stops the walk with a reason
    ordner.write("o.dat", "|005|1|1|ohne Kopf|||||\r\n|000|101|0|Kopf|||||\r\n");
    QString fehler;
    // Loading does not look at the structure, so this file loads and only Aufbauen refuses it. The
    // reason names the option as it is written in the file, with its zeros.
    ASSERT_TRUE(liste.Laden(ordner.path() + "o.dat"));
    EXPECT_FALSE(liste.Aufbauen(ErwarteterWert, &fehler));
    EXPECT_TRUE(fehler.contains("005"));
}

TEST_F(OptionsListeTest, MissingFileKeepsTheListAndReadOnlyFileIsReportedUntouched) {
    OptionsListe liste;
    ASSERT_TRUE(liste.Laden(pfad));
    EXPECT_FALSE(liste.Laden(ordner.path() + "fehlt.dat"));
    // The failed load must leave the nine lines of the first file in place, not an empty list.
    EXPECT_EQ(liste.Anzahl(), 9);

    // Makes the list differ from the file, since option 1 is no longer "alt". Without this, the
    // byte comparison below could not tell a refused save from one that wrote the same content.
    ASSERT_TRUE(liste.Aufbauen(ErwarteterWert));
    const auto rechte = QFile::permissions(pfad);
    ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    QString fehler;
    EXPECT_FALSE(liste.Speichern(pfad, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(ordner.read("Optionen.dat"), Datei());
    EXPECT_FALSE(QFile::permissions(pfad) & QFileDevice::WriteOwner) << "the file is not made writable";
    // Gives the file its earlier permissions back before the fixture goes away.
    QFile::setPermissions(pfad, rechte);
}

TEST(OptionsWert, EachTypeStoresOnlyWhatItsEditorOffers) {
    struct Fall {
        int typ;
        const char* von;
        const char* bis;
        const char* eingabe;
        bool angenommen;
        const char* wert;
    };
    // The upper bound is exclusive: with 1 to 10, the 9 is taken and the 10 refused. A lower bound
    // that is no number refuses the input too. A switch stores -1 for "-1", "1" and "True", and
    // refuses an empty text. A choice also takes text outside its list. Bars and line breaks are
    // refused because they would break the record.
    const Fall faelle[] = {
        {7, "1", "10", "1", true, "1"},     {7, "1", "10", "9", true, "9"},
        {7, "1", "10", "10", false, ""},    {7, "1", "10", "0", false, ""},
        {7, "1", "10", "drei", false, ""},  {7, "x", "10", "3", false, ""},
        {2, "", "", "-1", true, "-1"},      {2, "", "", "1", true, "-1"},
        {2, "", "", "True", true, "-1"},    {2, "", "", "0", true, "0"},
        {2, "", "", "ja", false, ""},       {2, "", "", "", false, ""},
        {8, "a,b", "", "nicht dabei", true, "nicht dabei"},
        {1, "", "", " frei ", true, " frei "},
        {1, "", "", "a|b", false, ""},      {5, "", "", "x\r\ny", false, ""},
        {3, "", "", "egal", true, ""},      {4, "", "", "egal", true, ""},
        {42, "", "", "egal", true, ""},  // unknown type: wrong type, stores empty
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "typ " << f.typ << " eingabe '" << f.eingabe << "'");
        OptionsZeile z;
        z.typ = f.typ;
        z.von = f.von;
        z.bis = f.bis;
        // A non-empty start value shows that types 3, 4 and 42 really clear the result instead of
        // leaving it alone.
        QString wert = "vorher";
        EXPECT_EQ(common::OptionsWert(kTypen, z, QString::fromUtf8(f.eingabe), wert), f.angenommen);
        if (f.angenommen) {
            EXPECT_EQ(wert, QString::fromUtf8(f.wert));
        }
    }
}

TEST(OptionsWert, RangesChoicesAndTheFirstShownValue) {
    OptionsZeile z = OptionsZeile::Lesen("|017|2|7|Zeilen|5|1|10|Info||");
    // The end of the range is left out here too, so the offered numbers match what OptionsWert
    // accepts.
    EXPECT_EQ(common::OptionsZahlen(z), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(common::OptionsAnzeige(kTypen, z), "5") << "empty value shows the default";
    z.wert = "7";
    EXPECT_EQ(common::OptionsAnzeige(kTypen, z), "7");

    QStringList sechzig;
    for (int i = 1; i <= 60; ++i) sechzig << QString("W%1").arg(i);
    z.typ = 8;
    z.von = sechzig.join(',');
    // Of the 60 entries only W1 to W49 are offered; the rest is dropped without an error.
    EXPECT_EQ(common::OptionsAuswahl(z), sechzig.mid(0, 49));
    z.von = "a,b,,c";
    // An empty entry ends the list, so "c" is not offered.
    EXPECT_EQ(common::OptionsAuswahl(z), (QStringList{"a", "b"}));

    // quotes are not significant, fields are trimmed, numbers that are none take 998 / 99
    const OptionsZeile q = OptionsZeile::Lesen("|\"012\"| x |2| \"Titel\" |");
    // The number is read as decimal despite its leading zero: 12, not octal 10.
    EXPECT_EQ(q.nummer, 12);
    EXPECT_EQ(q.gruppe, common::kGruppeKeineZahl);
    EXPECT_EQ(q.titel, "Titel");
    EXPECT_EQ(OptionsZeile::Lesen("|x|1|").nummer, common::kOptionKeineZahl);
}

}  // namespace
