/*
 * Reads and writes the files of the query builder: preset searches, the operator list and saved
 * SQL commands. The tests put a file into a temporary folder and pass its path; the functions
 * return whether it worked and fill one argument with the content and another with the message for
 * the user. Preset dates and times arrive as the text of the file, and VorgabeDatum and
 * VorgabeUhrzeit turn them into the SQL form in a second step. A failed read of operators or
 * commands leaves the caller's list as it was.
 */
#include "editor/dialogs/abfrage_dateien.h"

#include "tests/support/test_fixture.h"

using namespace pelsamo;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

namespace {

class AbfrageDateien : public ServicesFixture {
protected:
    TempFolder dir;
};

TEST_F(AbfrageDateien, PresetsFileIsReadLineByLine) {
    // A key counts only at the very start of a line and in its exact spelling, so "feld1",
    // "Kommentar: Feld1" and the indented " Feld1" are passed over. Lines may end with or without
    // a carriage return.
    const QString pfad = dir.write("Pelsamo_SQL_Suchvorgaben.txt",
                                   "Tavrin Kortavel 4\r\n"
                                   "Tabelle|auftraege|\r\n"
                                   "Feld2| abc |name|AND|=|\r\n"
                                   "feld1|x|name|\r\n"
                                   "Kommentar: Feld1|y|\r\n"
                                   " Feld1|z|name|\r\n"
                                   "Datum von|01.02.2010|datum|\n"
                                   "Uhr bis|16:10:00|\r\n");
    SuchVorgaben v;
    QString fehler;
    ASSERT_TRUE(SuchVorgabenLesen(pfad, v, fehler)) << fehler.toStdString();
    EXPECT_EQ(v.programm, "Tavrin Kortavel 4");
    EXPECT_EQ(v.tabelle, "auftraege");
    // Feld2, Datum von and Uhr bis remain; the table has its own member and is not in this list.
    ASSERT_EQ(v.vorgaben.size(), 3);
    const SuchVorgabe& f2 = v.vorgaben[0];
    EXPECT_EQ(f2.zeile, 2);
    // The blanks around abc in the file are gone, while the order of the parts is that of the
    // line.
    EXPECT_EQ(QStringList({f2.schluessel, f2.wert, f2.feld, f2.bedingung, f2.op}),
              QStringList({"Feld2", "abc", "name", "AND", "="}));
    EXPECT_EQ(v.vorgaben[1].schluessel, "Datum von");
    EXPECT_EQ(VorgabeDatum(v.vorgaben[1].wert), "2010-02-01");
    EXPECT_EQ(VorgabeUhrzeit(v.vorgaben[2].wert), "16:10:00");
}

TEST_F(AbfrageDateien, ShortForeignAndMissingFilesGiveAMessage) {
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* meldung;
    };
    // The page in fremd.txt has enough lines and even a Feld1 line, so neither of the two makes a
    // presets file. The binary sample passes its length, because a plain C string would end at the
    // zero byte.
    const std::vector<Fall> faelle = {
        {"leer.txt", "", "unvollständig"},
        {"kurz.txt", "Programm\r\n", "unvollständig"},
        {"fremd.txt", "<html>\r\n<body>\r\nFeld1|x|y|\r\n", "keine Vorgabedatei"},
        {"binaer.txt", QByteArray("P\0K\r\nTabelle|x|\r\n", 16), "keine Textdatei"},
    };
    for (const Fall& f : faelle) {
        SuchVorgaben v;
        QString fehler;
        EXPECT_FALSE(SuchVorgabenLesen(dir.write(f.name, f.inhalt), v, fehler)) << f.name;
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.meldung))) << fehler.toStdString();
    }
    SuchVorgaben v;
    QString fehler;
    EXPECT_FALSE(SuchVorgabenLesen(dir.path() + "fehlt.txt", v, fehler));
    EXPECT_TRUE(fehler.contains("nicht gefunden"));
}

TEST_F(AbfrageDateien, PresetDates) {
    // Day and month need two digits. An empty result stands for no date, which covers 29 February
    // of a year that is no leap year as well as a date already in the SQL form.
    const std::vector<std::pair<QString, QString>> faelle = {
        {"01.02.2010", "2010-02-01"}, {"29.02.2012", "2012-02-29"}, {"29.02.2011", ""},
        {"1.2.2010", ""},           {"2010-02-01", ""},           {"", ""}};
    for (const auto& [wert, iso] : faelle) EXPECT_EQ(VorgabeDatum(wert), iso) << wert.toStdString();
}

TEST_F(AbfrageDateien, PresetTimes) {
    // The hour may have one digit and is padded, and dots may stand for colons. The seconds are
    // required: 7:07 could otherwise pass as a time nobody wrote.
    const std::vector<std::pair<QString, QString>> faelle = {
        {"16:10:00", "16:10:00"}, {"23:59:59", "23:59:59"}, {"16.10.00", "16:10:00"},
        {"8:00:00", "08:00:00"},  {"9.05.00", "09:05:00"},
        {"24:00:00", ""},         {"7:07", ""},             {"16:10:00x", ""}, {"123:00:00", ""}, {"", ""}};
    for (const auto& [wert, zeit] : faelle) EXPECT_EQ(VorgabeUhrzeit(wert), zeit) << wert.toStdString();
}

TEST_F(AbfrageDateien, OperatorList) {
    QStringList ops;
    QString fehler;
    ASSERT_TRUE(OperatorListeLesen(dir.write("ops.txt", "=\r\nLIKE\r\n"), ops, fehler));
    EXPECT_EQ(ops, QStringList({"=", "LIKE"}));
    // Operators are raised to capitals, and a blank line stays in the list as an empty entry.
    ASSERT_TRUE(OperatorListeLesen(dir.write("ops2.txt", "not like\n\n<>\n"), ops, fehler));
    EXPECT_EQ(ops, QStringList({"NOT LIKE", "", "<>"}));

    // One bad line refuses the whole list, since operators go into the statement unquoted.
    for (const QByteArray& inhalt : {QByteArray("=\r\n' OR 1=1 --\r\n"), QByteArray(""), QByteArray("\x01\x02")}) {
        // Filled beforehand, so a reader that clears or half fills the list before it fails is
        // noticed.
        QStringList vorher{"unverändert"};
        fehler.clear();
        EXPECT_FALSE(OperatorListeLesen(dir.write("schlecht.txt", inhalt), vorher, fehler)) << inhalt.toStdString();
        EXPECT_EQ(vorher, QStringList({"unverändert"}));
        EXPECT_FALSE(fehler.isEmpty());
    }
}

TEST_F(AbfrageDateien, CommandFileNameAndRoundTrip) {
    svc.setNow(QDateTime(QDate(2011, 1, 31), QTime(10, 20, 30)));
    EXPECT_EQ(SqlDateiVorschlag("auftraege"), "2011-01-31 10-20-30   SQL-Befehl auftraege.dat");
    // The table name becomes part of a file name, where a slash would lead into another folder.
    EXPECT_FALSE(SqlDateiVorschlag("../etc/x").contains('/'));

    // a character Windows-1252 lacks: UTF-8 after a byte-order mark, every character loads back as typed
    const QStringList zeilen = {"SELECT id, v FROM ws", QString::fromUtf8("WHERE v <> 'ä€😀' OR w LIKE '%|%'"), ""};
    const QString pfad = dir.path() + "Profile/befehl.dat";
    QString fehler;
    ASSERT_TRUE(SqlDateiSchreiben(pfad, zeilen, fehler)) << fehler.toStdString();
    // The lines end with CR LF, the empty last one too, so the file closes with two line ends and
    // reads back as three lines.
    EXPECT_EQ(dir.read("Profile/befehl.dat"), "\xEF\xBB\xBFSELECT id, v FROM ws\r\nWHERE v <> '\xC3\xA4\xE2\x82\xAC"
                                              "\xF0\x9F\x98\x80' OR w LIKE '%|%'\r\n\r\n");
    QStringList gelesen;
    ASSERT_TRUE(SqlDateiLesen(pfad, gelesen, fehler));
    EXPECT_EQ(gelesen, zeilen);
    // a file of an older version, without the mark, is Windows-1252
    ASSERT_TRUE(SqlDateiLesen(dir.write("alt.dat", "WHERE `02_Auftrag` LIKE '%St\xF6rung \x80%'\r\n"), gelesen, fehler));
    EXPECT_EQ(gelesen, QStringList{QString::fromUtf8("WHERE `02_Auftrag` LIKE '%Störung €%'")});

    // The zero bytes mark the file as no text, and the lines of the load before must survive the
    // refusal.
    EXPECT_FALSE(SqlDateiLesen(dir.write("bild.dat", QByteArray("GIF\0\0", 5)), gelesen, fehler));
    EXPECT_EQ(gelesen, QStringList{QString::fromUtf8("WHERE `02_Auftrag` LIKE '%Störung €%'")});
}

}  // namespace
