// The editor's import against the test server: a delimited file into a new
// table (exact read-back, failure counts, a re-import that fails leaves the
// old table whole), and the data files of the older order-program versions and
// the two small sibling products through the import command.

#include "editor/app/hauptfenster.h"
#include "editor/import/schreiber.h"

#include "common/db_connect.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

#include <QDirIterator>
#include <algorithm>
#include <QFile>
#include <QTest>
#include <cstring>

#include <memory>

using namespace tk::test;
using pelsamo::TForm1;

namespace {

const QString kDaten = QStringLiteral(TK_SOURCE_DIR "/tests/editor/import_daten/");

class ImportDb : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("import"));
        if (db->ready()) db->loadOrderSchema();
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        form = EditorMitZugang(*db);
        form->oCatchError = true;
        form->zBenutzerAktuell = "|Admin|x|1|";
        ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << form->lzBank->LastError().toStdString();
        form->zQuellOrdner = alt.path();
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }

    // The single-file import of `datei` into `tabelle` with the panel's settings.
    // `utf8`: a UTF-8 file without byte-order mark, named so in the panel.
    void einzeldatei(const QString& datei, const QString& tabelle, bool titel, bool fehlerIgnorieren, bool utf8 = false) {
        form->frm1_ed4_1_Datei->setText(datei);
        form->frm1_ed4_1_Tabelle->setText(tabelle);
        form->frm1_cb4_1_Trennzeichen->setItemIndex(0);
        form->frm1_cb4_1_Spalten->setText("1");
        form->frm1_chk4_1_Titel->setChecked(titel);
        form->frm1_chk4_1_Error->setChecked(fehlerIgnorieren);
        form->frm1_cb4_1_Zeichensatz->setItemIndex(utf8 ? 1 : 0);
        form->frm1_btn4_EineDateiClick(form->frm1_btn4_EineDatei);
    }
    // Every row of a SELECT, values by column.
    std::vector<QStringList> lesen(const QString& sql) {
        std::vector<QStringList> out;
        vcl::TSQLQuery q(db->connection());
        q.setSQL(sql);
        EXPECT_TRUE(q.Open()) << q.LastError().toStdString();
        for (; q.Active() && !q.Eof(); q.Next()) {
            QStringList r;
            for (int i = 0; i < q.FieldCount(); ++i) r << (q.IsNull(i) ? QStringLiteral("<NULL>") : q.Field(i));
            out.push_back(r);
        }
        return out;
    }
    // The import command on entry `eintrag` of `software` (the backup question is answered Yes).
    void importieren(const QString& software, int eintrag) {
        form->frm1_cb4_Software->setItemIndex(form->frm1_cb4_Software->IndexOf(software));
        form->frm1_cb4_SoftwareChange(form->frm1_cb4_Software);
        form->frm1_cb4_Daten->setItemIndex(eintrag);
        form->frm1_cb4_DatenChange(form->frm1_cb4_Daten);
        form->frm1_btn4_ImportierenClick(form->frm1_btn4_Importieren);
    }
    // A file of an old program, written in Windows-1252.
    void datei(const QString& relativ, const QStringList& zeilen) {
        alt.write(relativ, vcl::toAnsi(zeilen.join("\r\n") + "\r\n"));
    }

    static inline TestDatabase* db = nullptr;
    std::unique_ptr<TForm1> form;
    TempFolder alt;
};

const std::vector<QStringList> kKunden = {
    {"Müller", "Hauptstraße 1, Köln", "1,80 m", "O'Brien's \"Laden\""},
    {"Meier; Söhne", "Weg 2", "5\" Zoll", "C:\\Daten\\Ärger.txt"},
    {"Groß\r\nKlein", "Platz 4", "´`", "Ende"},
};

}  // namespace

TEST_F(ImportDb, DelimitedFileReadsBackExactlyInBothEncodings) {
    for (const QString& name : {QStringLiteral("kunden_1252.csv"), QStringLiteral("kunden_utf8.csv")}) {
        SCOPED_TRACE(name.toStdString());
        svc.clear();
        db->exec("DROP TABLE IF EXISTS kunden");
        einzeldatei(kDaten + name, "kunden", true, true, name.contains("utf8"));
        EXPECT_EQ(lesen("SELECT `Name`, `Strasse__Ort`, `Groesse`, `Bemerkung` FROM kunden ORDER BY FELD_ID"), kKunden);
        // the line with five fields is reported and counted, not shifted into the columns
        EXPECT_EQ(form->iImportOK, 3);
        EXPECT_EQ(form->iImportFehler, 1);
        EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 1 Zeilen")) << svc.lastMessage().toStdString();
        EXPECT_TRUE(form->frm1_rtf4_Status->Text().contains("\tZeile 4\tNICHT eingetragen: 5 statt 4 Felder"));
        EXPECT_EQ(db->value("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                            "TABLE_NAME = 'kunden'"),
                  "InnoDB");  // as the tables page creates them
        // one index on the key: the primary key is unique already
        EXPECT_EQ(db->value("SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE "
                            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kunden'"),
                  "1");
        // the new table is offered on the pages at once
        EXPECT_GE(form->frm1_cb6_Tabelle->IndexOf("kunden"), 0);
    }
    // no work table is left behind
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME LIKE '%\\_\\_%'"),
              "0");
}

TEST_F(ImportDb, ReplacingATableAsksAndAFailedReimportLeavesItWhole) {
    db->exec("DROP TABLE IF EXISTS kunden");
    einzeldatei(kDaten + "kunden_1252.csv", "kunden", true, true);
    ASSERT_EQ(lesen("SELECT `Name` FROM kunden").size(), 3u);

    // the question names the table; No leaves it alone
    svc.clear();
    svc.answer(vcl::idNo);
    const QString neu = alt.write("neu.csv", "Name;Ort\r\nA;B\r\n");
    einzeldatei(neu, "kunden", true, true);
    ASSERT_GE(svc.messages().size(), 1u);
    EXPECT_TRUE(svc.messages().first().contains(">kunden<"));
    EXPECT_EQ(lesen("SELECT `Name` FROM kunden").size(), 3u);

    // without "ignore errors" the broken line stops the run: the old table stays whole
    svc.clear();
    svc.answer(vcl::idYes);
    einzeldatei(kDaten + "kunden_utf8.csv", "kunden", true, false, true);
    EXPECT_TRUE(svc.lastMessage().startsWith("Import der Datei abgebrochen.")) << svc.lastMessage().toStdString();
    EXPECT_EQ(lesen("SELECT `Name`, `Strasse__Ort`, `Groesse`, `Bemerkung` FROM kunden ORDER BY FELD_ID"), kKunden);

    // agreed and clean: replaced
    svc.answer(vcl::idYes);
    einzeldatei(neu, "kunden", true, true);
    EXPECT_EQ(lesen("SELECT * FROM kunden"), (std::vector<QStringList>{{"1", "A", "B"}}));
}

TEST_F(ImportDb, DelimitedFileRefusals) {
    // two titles that give one column name: refused before anything is created
    db->exec("DROP TABLE IF EXISTS doppelt");
    einzeldatei(alt.write("d.csv", "Straße;Strasse\r\n1;2\r\n"), "doppelt", true, true, true);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Spaltenname >Strasse< kommt mehrfach vor."));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'doppelt'"),
              "0");

    einzeldatei(alt.write("x.txt", "nur text\r\n"), "x", false, true);
    EXPECT_TRUE(svc.lastMessage().startsWith("Trennzeichen der Spalten kann nicht automatisch ermittelt werden."));
    einzeldatei(alt.write("leer.txt", ""), "x", false, true);
    EXPECT_TRUE(svc.lastMessage().startsWith("Abbruch Importvorgang: Dateiinhalt leer"));

    // a field with text behind its closing quote is a faulty line, named with its
    // number, never stored put together anew
    db->exec("DROP TABLE IF EXISTS zitat");
    svc.clear();
    form->frm1_rtf4_Status->Clear();
    einzeldatei(alt.write("q.csv", "Name,Ort\r\n\"a\"b\",c\"d\"e\r\nA,\"B\"\r\n"), "zitat", true, true);
    EXPECT_EQ(lesen("SELECT Name, Ort FROM zitat ORDER BY FELD_ID"), (std::vector<QStringList>{{"A", "B"}}));
    EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 1 Zeilen")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_rtf4_Status->Text().contains(
        "\tZeile 2\tNICHT eingetragen: Spalte >Name< hat Text hinter dem schließenden Anführungszeichen"))
        << form->frm1_rtf4_Status->Text().toStdString();
    // such a title would name a column after its pieces: nothing is created
    db->exec("DROP TABLE IF EXISTS zitat");
    einzeldatei(alt.write("qt.csv", "Ort,\"Na\"me\r\nA,B\r\n"), "zitat", true, true);
    EXPECT_EQ(svc.lastMessage(), "Die Titelzeile der Datei ist fehlerhaft: Titel 2 hat Text hinter dem schließenden "
                                 "Anführungszeichen.\r\rDie Tabelle >zitat< wird nicht angelegt.");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME LIKE 'zitat%'"),
              "0");

    // without a title line every line is a row, named Feld_k; the count box is the least count
    db->exec("DROP TABLE IF EXISTS ohne");
    einzeldatei(alt.write("o.txt", "a\tb\tc\r\n\r\nd\te\tf\r\n"), "ohne", false, true);
    EXPECT_EQ(lesen("SELECT Feld_1, Feld_2, Feld_3 FROM ohne ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"a", "b", "c"}, {"d", "e", "f"}}));
}

// A UTF-8 file without a mark, with the panel left on Windows-1252, is asked
// about before anything is written; each answer does what it says.
TEST_F(ImportDb, Utf8FileWithThePanelOnWindows1252IsAskedAbout) {
    const QString datei = alt.write("u.csv", QString("Name;Ort\r\nMüller;Köln\r\nGröße;Süd\r\n").toUtf8());
    const auto tabelleDa = [&] {
        return db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                         "TABLE_NAME = 'umlaut'") == "1";
    };
    db->exec("DROP TABLE IF EXISTS umlaut");
    svc.answer(vcl::idCancel);
    einzeldatei(datei, "umlaut", true, true);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    const auto* frage = svc.last("MessageBox");
    EXPECT_EQ(frage->caption, "Zeichensatz");
    EXPECT_EQ(frage->flags & 0xF, vcl::mbYesNoCancel);
    EXPECT_TRUE(frage->text.contains(">MÃ¼ller< statt >Müller<")) << frage->text.toStdString();
    EXPECT_FALSE(tabelleDa());

    svc.clear();
    svc.answer(vcl::idNo);
    einzeldatei(datei, "umlaut", true, true);
    EXPECT_EQ(lesen("SELECT Name, Ort FROM umlaut ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"MÃ¼ller", "KÃ¶ln"}, {"GrÃ¶ÃŸe", "SÃ¼d"}}));

    db->exec("DROP TABLE umlaut");
    svc.clear();
    svc.answer(vcl::idYes);
    einzeldatei(datei, "umlaut", true, true);
    EXPECT_EQ(lesen("SELECT Name, Ort FROM umlaut ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"Müller", "Köln"}, {"Größe", "Süd"}}));
    EXPECT_EQ(form->frm1_cb4_1_Zeichensatz->ItemIndex(), 1);

    // Windows-1252 bytes, or UTF-8 chosen in the panel: no question
    for (const auto& [bytes, utf8] : {std::pair{vcl::toAnsi("Name;Ort\r\nMüller;Köln\r\n"), false},
                                      std::pair{QString("Name;Ort\r\nMüller;Köln\r\n").toUtf8(), true}}) {
        db->exec("DROP TABLE umlaut");
        svc.clear();
        einzeldatei(alt.write("v.csv", bytes), "umlaut", true, true, utf8);
        EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();  // the closing one
        EXPECT_EQ(lesen("SELECT Name, Ort FROM umlaut"), (std::vector<QStringList>{{"Müller", "Köln"}}));
    }
}

// One accented letter, or characters whose UTF-8 does not start with C3: still plainly
// UTF-8, asked about as well, and stored whole when the answer is Yes.
TEST_F(ImportDb, EveryUtf8FileWithThePanelOnWindows1252IsAskedAbout) {
    const struct {
        const char* inhalt;
        QString falsch;
        bool ganz;  // Windows-1252 holds it: stored whole (Ł is refused and named by the import itself)
    } faelle[] = {{"Name;Nr\r\nMüller;1\r\n", QStringLiteral(">MÃ¼ller< statt >Müller<"), true},
                  {"Name;Nr\r\n12 €;2\r\n", QStringLiteral(">â‚¬< statt >€<"), true},
                  {"Name;Nr\r\nŁask;3\r\n", QStringLiteral(">Å\u0081ask< statt >Łask<"), false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.inhalt);
        const QString inhalt = QString::fromUtf8(fall.inhalt);
        const QString datei = alt.write("e.csv", inhalt.toUtf8());
        db->exec("DROP TABLE IF EXISTS einzeln");
        svc.clear();
        svc.answer(vcl::idYes);
        einzeldatei(datei, "einzeln", true, true);
        const auto frage = std::find_if(svc.requests.begin(), svc.requests.end(),
                                        [](const auto& r) { return r.caption == "Zeichensatz"; });
        ASSERT_NE(frage, svc.requests.end()) << svc.messages().join(" / ").toStdString();
        EXPECT_TRUE(frage->text.contains(fall.falsch)) << frage->text.toStdString();
        const std::vector<QStringList> ganz{{vcl::SplitLines(inhalt).at(1).section(u';', 0, 0)}};
        if (fall.ganz) {
            EXPECT_EQ(lesen("SELECT Name FROM einzeln"), ganz);
        } else {
            EXPECT_NE(lesen("SELECT Name FROM einzeln"), (std::vector<QStringList>{{fall.falsch.mid(1, 5)}}));
        }
    }
}

// A byte behind a closing quote that is no blank in the file's encoding (a lone
// 0xA0 in UTF-8) makes its line faulty and named, as the whole-text reader has it;
// a real blank there (U+00A0 in UTF-8) does not count.
TEST_F(ImportDb, AStrayByteBehindAClosingQuoteNamesItsLine) {
    db->exec("DROP TABLE IF EXISTS streu");
    form->frm1_rtf4_Status->Clear();
    einzeldatei(alt.write("s.csv", "a,\"x\" \xA0,b\r\nc,\"y\" \xC2\xA0,d\r\n"), "streu", false, true, true);
    EXPECT_EQ(lesen("SELECT Feld_1, Feld_2, Feld_3 FROM streu ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"c", "y", "d"}}));
    EXPECT_EQ(form->iImportFehler, 1);
    EXPECT_TRUE(form->frm1_rtf4_Status->Text().contains(
        "\tZeile 1\tNICHT eingetragen: Spalte >Feld_2< hat Text hinter dem schließenden Anführungszeichen"))
        << form->frm1_rtf4_Status->Text().toStdString();
}

// A Windows-1252 file holding every byte from 0x80 to 0xFF, all of them in one
// field and each in a field of its own, is stored character for character,
// the five bytes the code page leaves undefined and the line-break markers
// included; read as UTF-8 it is refused with the byte that cannot be UTF-8 named.
TEST_F(ImportDb, EveryHighByteOfAWindows1252FileIsStored) {
    QByteArray titel = "Alle", alle, einzeln;
    for (int b = 0x80; b <= 0xFF; ++b) {
        titel += ";B" + QByteArray::number(b);
        alle += char(b);
        einzeln += ";\"" + QByteArray(1, char(b)) + '"';  // quoted: a blank is a value
    }
    db->exec("DROP TABLE IF EXISTS hoch");
    form->frm1_rtf4_Status->Clear();
    einzeldatei(alt.write("h.csv", titel + "\r\n" + alle + einzeln + "\r\n"), "hoch", true, false);
    EXPECT_EQ(form->iImportFehler, 0) << form->frm1_rtf4_Status->Text().toStdString();
    const std::vector<QStringList> zeilen = lesen("SELECT * FROM hoch");
    ASSERT_EQ(zeilen.size(), 1u) << svc.messages().join(" / ").toStdString();
    QStringList erwartet{"1", vcl::fromAnsi(alle)};
    for (int b = 0x80; b <= 0xFF; ++b) erwartet << vcl::fromAnsi(QByteArray(1, char(b)));
    EXPECT_EQ(zeilen[0], erwartet);

    // the panel left on UTF-8 (as a file before it wanted): the box names the
    // line, the byte and the reason, and nothing is created
    db->exec("DROP TABLE IF EXISTS hoch");
    svc.clear();
    einzeldatei(alt.write("h.csv", titel + "\r\n" + alle + einzeln + "\r\n"), "hoch", true, false, true);
    EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 1 Zeilen\r\rZeile 2: Spalte >Alle< hat das Byte 0x80, das in "
                                           "UTF-8 nicht vorkommt (die Datei ist wohl Windows-1252: diesen Zeichensatz "
                                           "wählen)"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'hoch'"),
              "0");
}

// A file path typed into the folder box and confirmed with Return is imported like a chosen file.
TEST_F(ImportDb, TypedSingleFileIsImportedLikeAChosenOne) {
    db->exec("DROP TABLE IF EXISTS getippt");
    const QString datei = alt.write("getippt.csv", "Name;Ort\r\nA;B\r\nC;D\r\n");
    form->frm1_cb4_Software->setItemIndex(form->frm1_cb4_Software->IndexOf("[einzelne Datei]"));
    form->frm1_cb4_SoftwareChange(form->frm1_cb4_Software);
    vcl::TEdit* box = form->frm1_ed4_DateiOrdner;
    box->setText(datei);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_FALSE(form->frm1_pan4_DateiImport->isHidden());
    EXPECT_EQ(form->frm1_ed4_1_Datei->Text(), datei);
    form->frm1_ed4_1_Tabelle->setText("getippt");
    form->frm1_chk4_1_Titel->setChecked(true);
    form->frm1_btn4_1_OK->OnClick(form->frm1_btn4_1_OK);
    svc.clear();
    form->frm1_btn4_ImportierenClick(form->frm1_btn4_Importieren);
    for (const QString& m : svc.messages())
        EXPECT_FALSE(m.startsWith("Zu importierende Einzeldatei kann nicht gefunden werden!?")) << m.toStdString();
    EXPECT_EQ(lesen("SELECT `Name`, `Ort` FROM getippt ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"A", "B"}, {"C", "D"}}));

    // Return on the same path again takes it again: the panel opens for the next import
    ASSERT_TRUE(form->frm1_pan4_DateiImport->isHidden());
    alt.write("getippt.csv", "Name;Ort\r\nE;F\r\n");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_FALSE(form->frm1_pan4_DateiImport->isHidden());
    EXPECT_EQ(form->frm1_ed4_1_Datei->Text(), datei);
    form->frm1_ed4_1_Tabelle->setText("getippt");
    form->frm1_btn4_1_OK->OnClick(form->frm1_btn4_1_OK);
    svc.clear();
    svc.answer(vcl::idYes);  // the backup question
    svc.answer(vcl::idYes);  // replace the table
    form->frm1_btn4_ImportierenClick(form->frm1_btn4_Importieren);
    EXPECT_EQ(lesen("SELECT `Name`, `Ort` FROM getippt ORDER BY FELD_ID"), (std::vector<QStringList>{{"E", "F"}}));
}

// A value with characters Windows-1252 lacks makes a faulty line that names
// them and their column, never a row of '?'.
TEST_F(ImportDb, DelimitedFileNamesCharactersTheCodePageLacks) {
    const char* dateien[] = {"Name;Ort\r\nStraße → Süd;Köln\r\nA;B ☕\r\nC;D\r\n",
                             "|Name|Ort|\r\n|Straße → Süd|Köln|\r\n|A|B ☕|\r\n|C|D|\r\n"};
    for (const char* inhalt : dateien) {
        SCOPED_TRACE(inhalt);
        svc.clear();
        form->frm1_rtf4_Status->Clear();
        db->exec("DROP TABLE IF EXISTS zeichen");
        einzeldatei(alt.write("z.csv", inhalt), "zeichen", true, true, true);
        EXPECT_EQ(lesen("SELECT Name, Ort FROM zeichen ORDER BY FELD_ID"), (std::vector<QStringList>{{"C", "D"}}));
        EXPECT_EQ(form->iImportOK, 1);
        EXPECT_EQ(form->iImportFehler, 2);
        EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 2 Zeilen")) << svc.lastMessage().toStdString();
        const QString log = form->frm1_rtf4_Status->Text();
        EXPECT_TRUE(log.contains("\tZeile 2\tNICHT eingetragen: Spalte >Name< enthält Zeichen, die Windows-1252 nicht kennt: →"))
            << log.toStdString();
        EXPECT_TRUE(log.contains("\tZeile 3\tNICHT eingetragen: Spalte >Ort< enthält Zeichen, die Windows-1252 nicht kennt: ☕"))
            << log.toStdString();
    }
}

// A table or column name with characters Windows-1252 lacks would become '?'
// in the server: the import names them and creates nothing.
TEST_F(ImportDb, DelimitedFileNamesCharactersOfTitlesTheCodePageLacks) {
    db->exec("DROP TABLE IF EXISTS pfeil");
    struct Fall {
        const char* inhalt;
        QString tabelle, zeilen;
    } faelle[] = {
        {"Name;a → b\r\nx;y\r\n", "pfeil", "- Spalte 'a_→_b': → (U+2192)\r"},
        {"Name;Ort\r\nx;y\r\n", "pfeil☕", "- Tabelle 'pfeil☕': ☕ (U+2615)\r"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        svc.clear();
        einzeldatei(alt.write("p.csv", f.inhalt), f.tabelle, true, true, true);
        EXPECT_EQ(svc.lastMessage(), "Folgende Namen enthalten Zeichen, die die Datenbank nicht speichern kann:\r\r" +
                                         f.zeilen + "\rDie Tabelle >" + f.tabelle +
                                         "< wird nicht angelegt; ändern Sie erst die Titelzeile oder den Tabellennamen.");
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                            "TABLE_NAME LIKE 'pfeil%'"),
                  "0");
    }
}

// While another editor imports into the table, the single-file import is
// refused and says why; once that run has ended it goes ahead.
TEST_F(ImportDb, SingleFileWaitsForAnotherEditorsImportOfItsTable) {
    db->exec("DROP TABLE IF EXISTS kunden");
    auto andere = db->newConnection();
    ASSERT_TRUE(andere->Open()) << andere->LastError().toStdString();
    {
        pelsamo::import::Schreiber laeuft(andere.get());
        ASSERT_TRUE(laeuft.BeginnenNeu(
            "kunden", [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (a INT)"; }, {"a"}));
        einzeldatei(kDaten + "kunden_1252.csv", "kunden", true, true);
        EXPECT_EQ(svc.lastMessage(), "Neue Tabelle >kunden< kann nicht angelegt werden.\r\rDie Tabelle >kunden< wird "
                                     "noch von der Verbindung " + QString::number(andere->ThreadId()) +
                                     " eines anderen Imports gehalten, der läuft oder abgebrochen wurde.\r"
                                     "Der Datenbankserver gibt sie frei, sobald diese Verbindung endet; bitte versuchen "
                                     "Sie es dann noch einmal.");
    }
    svc.clear();
    einzeldatei(kDaten + "kunden_1252.csv", "kunden", true, true);
    EXPECT_EQ(lesen("SELECT `Name`, `Strasse__Ort`, `Groesse`, `Bemerkung` FROM kunden ORDER BY FELD_ID"), kKunden);
}

TEST_F(ImportDb, OrdersOfVersion3) {
    QStringList a(36, QString());
    a[1] = "A-0001";
    a[2] = "O'Neill: Drucker \"HP\" defekt";
    a[3] = "24.12.2009, 08:15:00";
    a[20] = "Pfad C:\\Tavrin_Kortavel_3\\log";
    a[21] = "Schulz";
    a[29] = "°06.01.2009 alt°";
    a[30] = "1";
    a[35] = "GESPERRT";
    QStringList b = a;
    b[1] = "A-0002";
    b[3] = "kein Datum";
    b[29] = "";
    datei("Tavrin_Kortavel_3/Kunde/Aufträge/Aufträge.DAT", {a.join('|') + "|", b.join('|') + "|"});
    form->zQuellOrdner = alt.path() + "Tavrin_Kortavel_3/";
    db->exec("DELETE FROM auftraege");
    importieren("Tavrin_Kortavel 3", 2);

    const auto r = lesen("SELECT `01_Auftragnummer`, `02_Auftrag`, `20_Auftragstext`, `21_Zustaendig`, "
                         "`29_Historie`, `30_Leseflag`, `31_DateAenderung`, `32_TimeAenderung`, `33_DateErzeugt`, "
                         "`34_TimeErzeugt`, `35_SCHUTZ` FROM auftraege ORDER BY FELD_ID");
    ASSERT_EQ(r.size(), 2u);
    const QString stempel = "07.03.2009, 14:05:09  (Sa)   Importiert aus TK3";
    // apostrophes and quotes stay; "\" keeps its stored byte; the old install name is renamed
    EXPECT_EQ(r[0], QStringList({"A-0001", "O'Neill: Drucker \"HP\" defekt",
                                 "Pfad C:" + QString(QChar(0xA6)) + "tavrin_kortavel_4" + QChar(0xA6) + "log", "",
                                 "°06.01.2009 alt°" + stempel + "°", "0", "24.12.2009", "08:15:00", "24.12.2009",
                                 "08:15:00", ""}));
    // an unreadable date stays unknown and is counted, never "today"
    EXPECT_EQ(r[1].mid(4), QStringList({"°" + stempel + "°", "0", "<NULL>", "<NULL>", "<NULL>", "<NULL>", ""}));
    EXPECT_EQ(form->iImportOK, 2);
    EXPECT_EQ(form->iImportDatumFehler, 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Importvorgang beendet.")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("Unlesbare Datums-/Zeitangaben: 1"));

    // a second run fails on the duplicate order numbers: without "ignore errors"
    // the entry stops and the table keeps its rows, with it both are counted
    form->oErrorIgnore = false;
    svc.clear();
    importieren("Tavrin_Kortavel 3", 2);
    EXPECT_TRUE(svc.messages().contains("Fehler beim Importieren. Abbruch der Funktion.\r\r"
                                        "Sie können die Option 'Eventuelle Fehlermeldungen ignorieren'\r"
                                        "aktivieren, um den Importvorgang bei Fehler fortzuführen."));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
    form->oErrorIgnore = true;
    importieren("Tavrin_Kortavel 3", 2);
    EXPECT_EQ(form->iImportFehler, 2);
    EXPECT_TRUE(svc.lastMessage().contains("Fehlerhaft: 2"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");

    // emptying first replaces the rows once the entry has gone through
    form->oTabLeeren = true;
    svc.clear();
    svc.answer(vcl::idYes);  // backup question
    svc.answer(vcl::idYes);  // "Tabelle leeren"
    importieren("Tavrin_Kortavel 3", 2);
    EXPECT_TRUE(svc.messages().contains("Wollen Sie wirklich den Inhalt der Tabelle >auftraege<\rleeren!?"));
    EXPECT_EQ(form->iImportFehler, 0);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
}

TEST_F(ImportDb, ListsEmployeesSitesAndSelectionTextsOfVersion3) {
    const QString k = "Kunde/Konfiguration/";
    datei(k + "zuordnungen.dat",
          {"Kopfzeile|wird|nicht|importiert",
           "|Meier|Technik|Leiter|Haus 1|11|12|13|14|m@x.de|8-16|Team A|e12|e13|e14|e15|e16|e17|e18|e19|e20|e21|e22|e23|"
           "e24|"});
    datei(k + "Standorte.dat", {"Kopf", "|Haus 1|weg|H1|clNavy|Süd|"});
    datei(k + "kategorien.dat", {"Hardware|Geräte", "Software"});
    datei(k + "eskalation.dat", {"Stufe I|erste", "Stufe 2|zweite"});
    datei(k + "betrifft.dat", {"Drucker", "", "Bildschirm", "O'Reilly"});
    form->zQuellOrdner = alt.path();
    for (const char* t : {"mitarbeiter", "standorte", "kategorien", "eskalation", "auswahltexte"})
        db->exec(QString("DELETE FROM %1").arg(QLatin1String(t)));
    db->exec("INSERT INTO auswahltexte (`01_Auswahltext`, `02_Inhalt`) VALUES ('Auswahltext_5', 'alt')");
    form->oTabLeeren = true;
    form->oAbfrageAuto = true;

    importieren("Tavrin_Kortavel 3", 0);  // every entry in turn

    // the header line is passed over; old field 11 comes first, 17, 18 and from 25 on are emptied
    const auto m = lesen("SELECT * FROM mitarbeiter");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].mid(1), QStringList({"Team A", "Meier", "Technik", "Leiter", "Haus 1", "11", "12", "13", "14",
                                        "m@x.de", "8-16", "e12", "e13", "e14", "e15", "e16", "", "", "e19", "e20",
                                        "e21", "e22", "e23", "e24"}));
    EXPECT_EQ(lesen("SELECT `01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung` FROM standorte"),
              (std::vector<QStringList>{{"Haus 1", "H1", "clNavy", "Süd"}}));
    EXPECT_EQ(lesen("SELECT `01_Kategorie`, `02_Bemerkung` FROM kategorien ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"Hardware", "Geräte"}, {"Software", ""}}));
    EXPECT_EQ(lesen("SELECT `01_Eskalation`, `02_Bemerkung` FROM eskalation ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"Stufe I", "Grundeintrag = Nicht ändern!!!"}, {"Stufe 2", "zweite"}}));
    // selection lists: never emptied; a list row that was missing is added
    EXPECT_EQ(lesen("SELECT `01_Auswahltext`, `02_Inhalt` FROM auswahltexte ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"Auswahltext_5", "alt"},
                                        {"Auswahltext_9", "Drucker\rBildschirm\rO'Reilly\r"},
                                        {"Auswahltext_15", "Hardware|Geräte\rSoftware\r"}}));
    EXPECT_TRUE(svc.lastMessage().startsWith("Importvorgang beendet."));
    EXPECT_EQ(form->frm1_cb4_Daten->ItemIndex(), 14);
}

// A selection list holding characters Windows-1252 lacks is a faulty record
// that names them, never a list stored with '?'.
TEST_F(ImportDb, SelectionListWithCharactersTheCodePageLacksIsNamed) {
    alt.write("Kunde/Konfiguration/betrifft.dat", "\xEF\xBB\xBF" "Drucker → Netz\r\nBildschirm\r\n");  // UTF-8
    form->zQuellOrdner = alt.path();
    db->exec("DELETE FROM auswahltexte");
    importieren("Tavrin_Kortavel 3", 9);  // Auswahlliste => Betrifft
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auswahltexte"), "0");
    EXPECT_EQ(form->iImportFehler, 1);
    EXPECT_TRUE(svc.lastMessage().contains("\rFehlerhaft: 1")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_rtf4_Status->Text().contains(
        "NICHT erfolgreich. Spalte >02_Inhalt< enthält Zeichen, die Windows-1252 nicht kennt: →"))
        << form->frm1_rtf4_Status->Text().toStdString();
}

// The shipped schema holds the tables; the files are in the products' own format.
TEST_F(ImportDb, PasswordManagerAndInfoCenter) {
    for (const char* produkt : {"morvasket/", "quarvel/"}) {
        QDirIterator it(kDaten + produkt, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            alt.write(pfad.mid(kDaten.size() + int(strlen(produkt))), f.readAll());
        }
    }

    importieren("Velmora-Morvasket", 1);
    // only the file named profile.dat is the profile list
    EXPECT_EQ(lesen("SELECT `01_Profil`, `02_Bemerkung` FROM profile ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"Bank", "Konten der Geschäftsstelle"}, {"Mail", "Postfächer"}}));
    importieren("Velmora-Morvasket", 2);
    EXPECT_EQ(lesen("SELECT `01_Bezeichnung`, `02_Inhalt` FROM profil_ ORDER BY `01_Bezeichnung`"),
              (std::vector<QStringList>{{"Girokonto", "Filiale Nord"}, {"Tagesgeld", "Filiale Süd"},
                                        {"Zentrale", "info@example.org"}}));

    importieren("Quarvel_Infocenter", 1);
    EXPECT_EQ(lesen("SELECT * FROM alarmzuordnungen ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"1", "A-001", "Brandmeldung", "Leitstelle", "Haustechnik", "rund um die Uhr"},
                                        {"2", "A-002", "Störung Lüftung", "Haustechnik", "", "werktags"}}));

    importieren("Quarvel_Infocenter", 2);
    const auto m = lesen("SELECT `01_Meldung`, `10_Bemerkung`, `13_Datum`, `14_Uhrzeit`, `15_Reserve` FROM meldungen"
                         " ORDER BY FELD_ID");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], QStringList({"03.05.2009, 14:20:00 Brandmeldung", "O'Brien informiert", "2009-05-03", "14:20:00", ""}));
    // a date that cannot be read stays empty and is counted
    EXPECT_EQ(m[1], QStringList({"unbekannt", "", "", "", ""}));
    EXPECT_EQ(form->iImportDatumFehler, 1);

    importieren("Quarvel_Infocenter", 3);
    const auto o = lesen("SELECT `01_Meldung`, `02_Text` FROM originalmeldungen");
    ASSERT_EQ(o.size(), 1u);
    // the whole line, its bars as semicolons, and nothing the file does not hold
    EXPECT_EQ(o[0][0], "03.05.2009 14:20:00;RM-17;Rauchmelder Flur 2;Gebäude A");
    EXPECT_EQ(o[0][1], "");

    // every run reports its rows written and none failed
    int berichte = 0;
    for (const auto& r : svc.requests) {
        EXPECT_FALSE(r.text.contains("kann nicht") || r.text.contains("Abbruch")) << r.text.toStdString();
        if (!r.text.startsWith("Importvorgang beendet.")) continue;
        ++berichte;
        EXPECT_TRUE(r.text.contains("\rFehlerhaft: 0")) << r.text.toStdString();
    }
    EXPECT_EQ(berichte, 5);
}

namespace {

// The device-inventory database from its schema file, beside the order database.
class ImportGeraete : public ImportDb {
protected:
    static void SetUpTestSuite() {
        ImportDb::SetUpTestSuite();
        geraete = new TestDatabase(QStringLiteral("import_geraete"));
        if (geraete->ready()) geraete->execFile(QStringLiteral(TK_SOURCE_DIR "/db/geraete.sql"));
    }
    static void TearDownTestSuite() {
        delete geraete;
        geraete = nullptr;
        ImportDb::TearDownTestSuite();
    }
    void SetUp() override {
        ImportDb::SetUp();
        TK_REQUIRE_TEST_DB(geraete);
        ASSERT_TRUE(form->lzBank->Execute("USE `" + geraete->name() + "`"));
        db = geraete;
    }
    void TearDown() override {
        db = bestellDb;
        ImportDb::TearDown();
    }
    static inline TestDatabase* geraete = nullptr;
    TestDatabase* bestellDb = ImportDb::db;
};

}  // namespace

TEST_F(ImportGeraete, DeviceCabinetComponentAndSelectionFiles) {
    const QString k = "kunde/";
    datei(k + "geraete/PC01.dat", {"00|PC01|Dell|INV-1|C:\\Tavrin_Quendra_3\\pc01|", "95|Wartung 1|a", "95|Wartung 2",
                                   "95|Wartung 3", "95|Wartung 4|b\\c", "95|Wartung 5", "96 Office", "96 2010",
                                   "97|Port 1|Switch A", "97 ohne Strich", "98|Anschluss|X", "99 Notiz eins",
                                   "99 Notiz zwei", "12 unbekannt", "", "xx kein Code"});
    datei(k + "geraete/PC02.dat", {"|PC02|HP|", "95|Nur eine"});
    datei(k + "geraete/PC03.dat", {"|PC03|"});
    datei(k + "schraenke/S1.dat", {"X|000|S1|Raum 1|*|Einbau|Tiefe|", "1|HE_1.dat|Switch - 24", "", "2|Panel"});
    datei(k + "schraenke/S2.dat", {"|S2|Keller|", "1|HE_9.dat|Router"});
    datei(k + "schraenke/ak_komponenten/ab_HE_12.dat", {"0-0|K1|x|", "1|Port - A"});
    datei(k + "konfiguration/Auswahltext_3.txt", {"a", "", "b"});
    datei(k + "konfiguration/etage.dat", {"|Tavrin_Quendra_3 EG|", "|OG|"});
    for (const char* t : {"geraete", "schraenke", "ak_komponenten", "auswahltexte", "etage"})
        geraete->exec("DELETE FROM " + QString::fromLatin1(t));

    importieren("Tavrin_Quendra 3", 0);

    const auto g = lesen("SELECT `01_Geraetename`, `02_Bezeichnung`, `04_Geraetetyp`, `56_Verbindungen`, "
                         "`57_Anschluesse`, `58_Notizen`, `59_Software`, `60_Wartung`, `61_Reserve` FROM geraete "
                         "ORDER BY FELD_ID");
    ASSERT_EQ(g.size(), 3u);
    const QString s = QChar(0xA6);
    EXPECT_EQ(g[0], QStringList({"PC01", "Dell", "C:" + s + "tavrin_quendra_4" + s + "pc01",
                                 "~~~°Port 1°Switch A~~~97 ohne Strich~~~", "~~~°Anschluss°X~~~",
                                 "Notiz eins\r\nNotiz zwei\r\n", "Office2010",
                                 "°Wartung 3\r\n°Wartung 4°b" + s + "c\r\n°Wartung 5\r\n", ""}));
    // the second device holds only its own entries; a device of one line gets the start values
    EXPECT_EQ(g[1].mid(3), QStringList({"~~~", "~~~", "", "", "°Nur eine\r\n", ""}));
    EXPECT_EQ(g[2].mid(3), QStringList({"~~~", "~~~", "", "", "", ""}));

    const auto sch = lesen("SELECT `01_Schrankname`, `02_Feld02`, `20_Kennung`, `21_Block2_01`, `40_Inhalt` "
                           "FROM schraenke ORDER BY FELD_ID");
    ASSERT_EQ(sch.size(), 2u);
    EXPECT_EQ(sch[0], QStringList({"S1", "Raum 1", "*", "Einbau", "~~~°HE_1°Switch_24~~~°Panel~~~"}));
    EXPECT_EQ(sch[1], QStringList({"S2", "Keller", "*", "", "~~~°HE_9°Router~~~"}));

    EXPECT_EQ(lesen("SELECT `01_Komponente`, `19_Datei`, `20_Inhalt` FROM ak_komponenten"),
              (std::vector<QStringList>{{"12", "ab_HE_12.dat", "~~~°1°Port_A~~~"}}));
    EXPECT_EQ(lesen("SELECT `01_Auswahltext`, `02_Inhalt` FROM auswahltexte"),
              (std::vector<QStringList>{{"Auswahltext_3", "a\rb\r"}}));
    EXPECT_EQ(lesen("SELECT `01_Etage` FROM etage ORDER BY FELD_ID"),
              (std::vector<QStringList>{{"tavrin_quendra_4 EG"}, {"OG"}}));
    EXPECT_TRUE(svc.lastMessage().startsWith("Importvorgang beendet."));
}
