/*
 * Writes, updates and deletes rows through DB_RecordFunktion on a real test database and checks
 * what is left behind. A row travels as a pipe-separated record whose fields fill the columns in
 * table order, without the counter FELD_ID. The tests compare the return value with the rows read
 * back through db and, on failure, with the message in svc, the status box or the dump file. db
 * has its own session, apart from haupt->bank, so a test can delete a row or kill the writer's
 * session halfway through a write.
 */
#include "common/db_record.h"

#include "common/db_befehle.h"
#include "common/db_lesen.h"
#include "platform/textfile.h"
#include "tests/common/db_fixture.h"

using common::DB_RecordFunktion;
using tk::test::DbTest;

namespace {

class RecordTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in DbTest::SetUp returns only from that method, so it has to be
        // asked for here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS adressen"));
        ASSERT_TRUE(db->exec("CREATE TABLE adressen (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Name` VARCHAR(60) NOT NULL, "
                             "`02_Zusatz` TEXT NOT NULL, `03_Text` TEXT NOT NULL, `04_Datum` DATE NULL) CHARACTER SET latin1"));
    }
    // The default condition 1 is true for every row. Sorting by FELD_ID gives the order of
    // insertion, and leaving that column out keeps counter values out of the expected lists.
    QStringList zeilen(const QString& where = "1") {
        return db->rows("SELECT `01_Name`, `02_Zusatz`, `03_Text`, `04_Datum` FROM adressen WHERE " + where + " ORDER BY FELD_ID");
    }
    // Mode 1 updates the row with the given key or inserts one if there is none, 101 inserts
    // without looking, and 5 deletes. index says which field of daten holds the key's value: in
    // "|Schulz|Haus C|dritter|" index 2 gives Haus C.
    int schreiben(int modus, const QString& daten, const QString& schluessel = "01_Name", int index = 1) {
        return DB_RecordFunktion(modus, 0, index, "adressen", schluessel, daten, haupt->frm1_rtf1_Status);
    }
};

TEST_F(RecordTest, InsertThenUpdateThenDeleteByAffectedRows) {
    EXPECT_EQ(schreiben(1, "|Meier|Haus A|erster|24.12.2009|"), 1);
    EXPECT_EQ(zeilen(), QStringList{"|Meier|Haus A|erster|24.12.2009|"});
    // The key Meier is found now, so the row is overwritten, not added. Three fields meet four
    // columns, so the old date 24.12.2009 goes as well.
    EXPECT_EQ(schreiben(1, "|Meier|Haus B|zweiter|"), 1);  // missing fields are written empty
    EXPECT_EQ(zeilen(), QStringList{"|Meier|Haus B|zweiter||"});
    // Surplus fields are ignored; the key's value comes from field 2 here.
    EXPECT_EQ(schreiben(1, "|Schulz|Haus C|dritter||mehr|", "02_Zusatz", 2), 1);
    EXPECT_EQ(zeilen(), (QStringList{"|Meier|Haus B|zweiter||", "|Schulz|Haus C|dritter||"}));

    // Insert only: a duplicate is the database's business (here it is allowed).
    EXPECT_EQ(schreiben(101, "|Meier|Kopie|||"), 1);
    EXPECT_EQ(zeilen("`01_Name`='Meier'").size(), 2);

    EXPECT_EQ(schreiben(5, "|Schulz|"), 1);
    EXPECT_EQ(zeilen("`01_Name`='Schulz'").size(), 0);
    EXPECT_EQ(schreiben(7, "|Meier|"), 1);  // does nothing

    // Deleting a row that is not there changed nothing: not successful.
    svc.clear();
    // The result follows the affected rows: this DELETE runs without an SQL error but hits no row,
    // and that counts as a failure.
    EXPECT_EQ(schreiben(5, "|Niemand|"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Löschen des Datensatzes (Record) NICHT erfolgreich.\r\r"
                                              "Sie finden weitere Informationen im Reiter 'Status'."));
}

TEST_F(RecordTest, UpdateThatMatchesNoRowIsNotWritten) {
    ASSERT_EQ(schreiben(1, "|Meier|a|b||"), 1);
    // Another workstation deletes the row between the look-up and the update.
    vcl::TRichEdit log;
    // The writer logs "Fielddata:" after its look-up and before the UPDATE, so this hook runs
    // inside that gap. The DELETE goes through db, not through the session that is writing.
    log.OnChange = [this, &log](QObject*) {
        if (log.Text().contains("Fielddata:")) db->exec("DELETE FROM adressen");
    };
    haupt->zEintragNr = "240101120000";
    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "adressen", "01_Name", "|Meier|neu|neu||", &log), 0);
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_TRUE(svc.lastMessage().startsWith("Ändern des Datensatzes (Record) NICHT erfolgreich."));
    EXPECT_TRUE(haupt->zEintragNr.isEmpty());
    // The statement is left in the dump file and opened.
    QStringList dump;
    ASSERT_TRUE(vcl::ReadLines(haupt->zTempPfad + "DB_RecordFunktion.txt", dump));
    ASSERT_EQ(dump.size(), 5);
    EXPECT_TRUE(dump[0].startsWith("UPDATE `adressen` SET "));
    EXPECT_EQ(dump[4], "Ergebnis: 0");
    EXPECT_EQ(svc.count("OpenDocument"), 1);
}

// The unknown column makes the look-up itself fail. That must count neither as a found row nor as
// a missing one, or the writer would go on to insert; the table therefore has to stay empty.
TEST_F(RecordTest, FailedLookUpIsNeverAFoundRow) {
    svc.clear();
    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "adressen", "gibt_es_nicht", "|Meier|x|y||", haupt->frm1_rtf1_Status), 0);
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_TRUE(statusHat("\tSQL Fehler => SELECT * FROM `adressen` WHERE `gibt_es_nicht`='Meier' LIMIT 1"));
}

TEST_F(RecordTest, KeyListAndTrickyValuesRoundTrip) {
    const QString bs = QStringLiteral("\\");
    // Quotes, the LIKE wildcards % and _, backslashes, an OR condition that would match any row if
    // it ran as SQL, a NUL, two code points Windows-1252 leaves unassigned, a line break and a
    // comment mark.
    const QStringList werte = {
        "O'Brien \"der Ältere\" 100% _echt_",
        "C:" + bs + "temp" + bs + "x' OR '1'='1",
        QStringLiteral("a") + QChar(0) + "b" + QChar(143) + QChar(144) + "Zeile1\r\nZeile2 ; --",
    };
    const QString record = "|" + werte.join("|") + "||";
    // With index 0 the key is a pipe list of columns, and the values for both are taken from the
    // record itself.
    ASSERT_EQ(DB_RecordFunktion(1, 0, 0, "adressen", "|01_Name|02_Zusatz|", record, haupt->frm1_rtf1_Status), 1);
    // A backslash is stored as byte 166.
    EXPECT_EQ(db->value("SELECT HEX(`02_Zusatz`) FROM adressen"), "433AA674656D70A67827204F52202731273D2731");

    vcl::TStringGrid grid(nullptr, 2, 2);
    ASSERT_EQ(common::DB_TabelleLesen(22, 0, "SELECT * FROM adressen", "", &grid), "|1|5||");
    // Reading turns byte 166 back into a backslash and leaves FELD_ID out, so the cell equals the
    // record as it was handed in, its empty date field included.
    EXPECT_EQ(grid.Cells(0, 1), "|" + werte.join("|") + "||");

    // The same key list finds the row again: one update, no second row.
    const QString anders = "|" + werte[0] + "|" + werte[1] + "|geändert||";
    ASSERT_EQ(DB_RecordFunktion(1, 0, 0, "adressen", "|01_Name|02_Zusatz|", anders, haupt->frm1_rtf1_Status), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM adressen"), "1");
    EXPECT_EQ(db->value("SELECT `03_Text` FROM adressen"), "geändert");
    ASSERT_EQ(DB_RecordFunktion(5, 0, 0, "adressen", "|01_Name|02_Zusatz|", anders, haupt->frm1_rtf1_Status), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM adressen"), "0");
}

// FELD_ID2 begins like the counter FELD_ID but is a data column. If it were skipped too, the field
// a would land in name and b would have no column.
TEST_F(RecordTest, OnlyTheCounterColumnIsLeftOut) {
    ASSERT_TRUE(db->exec("CREATE TABLE zaehler (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, FELD_ID2 TEXT NOT NULL, name TEXT NOT NULL)"));
    ASSERT_EQ(DB_RecordFunktion(1, 0, 1, "zaehler", "FELD_ID2", "|a|b|", haupt->frm1_rtf1_Status), 1);
    EXPECT_EQ(db->rows("SELECT FELD_ID2, name FROM zaehler"), QStringList{"|a|b|"});
}

TEST_F(RecordTest, PasswordNeverShown) {
    const QString geheim = QStringLiteral("Sehr-Geheim-4711");
    haupt->zPasswort = geheim;
    haupt->oDebug = true;
    svc.clear();
    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "adressen", "01_Name", "|" + geheim + "|x|y||", haupt->frm1_rtf1_Status), 1);
    EXPECT_TRUE(common::DB_TabelleFunktionen(1, "benutzer", "SELECT 'IDENTIFIED BY' AS x", haupt->frm1_rtf1_Status));
    // The server rejects the misspelt CREATE USERX, so here a failing statement carries a password
    // other than the one in zPasswort.
    EXPECT_FALSE(common::DB_TabelleFunktionen(1, "benutzer", "CREATE USERX dings IDENTIFIED BY 'streng_geheim'",
                                              haupt->frm1_rtf1_Status));
    QStringList gezeigt = svc.messages();
    gezeigt << haupt->frm1_rtf1_Status->Text();
    QStringList dump;
    ASSERT_TRUE(vcl::ReadLines(haupt->zTempPfad + "DB_RecordFunktion.txt", dump));
    gezeigt << dump;
    ASSERT_FALSE(svc.messages().isEmpty());
    for (const QString& text : gezeigt) {
        EXPECT_FALSE(text.contains(geheim)) << text.toStdString();
        EXPECT_FALSE(text.contains("streng_geheim")) << text.toStdString();
    }
    EXPECT_EQ(db->value("SELECT `01_Name` FROM adressen"), geheim);
}

// A value longer than its column is never cut and never counted as written;
// the writer refuses it first and names the column.
TEST_F(RecordTest, ValueLongerThanItsColumnIsRefusedNotCut) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS notizen"));
    ASSERT_TRUE(db->exec("CREATE TABLE notizen (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Nr` VARCHAR(12) NOT NULL, "
                         "`02_Kurz` VARCHAR(255) NOT NULL, `03_Klein` TINYTEXT NULL, `04_Lang` TEXT NULL) "
                         "CHARACTER SET utf8mb4"));
    ASSERT_TRUE(db->exec("INSERT INTO notizen (`01_Nr`, `02_Kurz`) VALUES ('1', 'alt')"));
    haupt->oCatchError = true;  // the error-box switch does not hide it
    // In utf8mb4 these 10240 characters take 20480 bytes. That fits 04_Lang, a TEXT of at most
    // 65535 bytes, so the same string is refused for 02_Kurz and accepted there.
    const QString zehnKB(10240, u'ä');
    const struct {
        const char* fall;
        QString nr, kurz, klein;
        int ergebnis;
        QString meldung;  // "" = written
    } faelle[] = {
        {"update, 10 kB", "1", zehnKB, "", 0,
         "Der Wert für das Feld '02_Kurz' ist zu lang (10240 Zeichen, erlaubt sind 255)."},
        {"insert, 10 kB", "2", zehnKB, "", 0,
         "Der Wert für das Feld '02_Kurz' ist zu lang (10240 Zeichen, erlaubt sind 255)."},
        {"two columns", "1", QString(256, u'x'), QString(300, u'y'), 0,
         "Der Wert für das Feld '02_Kurz' ist zu lang (256 Zeichen, erlaubt sind 255).\r"
         "Der Wert für das Feld '03_Klein' ist zu lang (300 Zeichen, erlaubt sind 255)."},
        {"exactly the length", "1", QString(255, u'€'), QString(255, u'y'), 1, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString vorher = db->rows("SELECT * FROM notizen ORDER BY FELD_ID").join("\n");
        svc.clear();
        const QString record = "|" + f.nr + "|" + f.kurz + "|" + f.klein + "|" + zehnKB + "|";
        EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "notizen", "01_Nr", record, haupt->frm1_rtf1_Status), f.ergebnis);
        if (f.meldung.isEmpty()) {
            // 255 euro signs take 765 bytes but are 255 characters, and a VARCHAR is limited by
            // characters, so this value just fits.
            EXPECT_EQ(db->value("SELECT CHAR_LENGTH(`02_Kurz`) FROM notizen WHERE `01_Nr` = '1'"), "255");
            EXPECT_EQ(db->value("SELECT `02_Kurz` FROM notizen WHERE `01_Nr` = '1'"), f.kurz);
            continue;
        }
        EXPECT_EQ(db->rows("SELECT * FROM notizen ORDER BY FELD_ID").join("\n"), vorher);
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().startsWith(f.meldung)) << svc.lastMessage().toStdString();
        EXPECT_TRUE(statusHat("\tDatensatz nicht geschrieben => notizen"));
    }
}

// Whatever the error-box switch says, a write that did not happen is said,
// with the reason: here the server dropped the connection under it.
TEST_F(RecordTest, FailedWriteIsReportedWithTheErrorBoxesSwitchedOff) {
    ASSERT_EQ(schreiben(1, "|Meier|a|b||"), 1);
    haupt->oCatchError = true;
    vcl::TRichEdit log;
    // the look-up runs, then the server ends the session before the update
    log.OnChange = [this, &log](QObject*) {
        if (log.Text().contains("Fielddata:") && haupt->bank.Connected())
            db->exec(QStringLiteral("KILL %1").arg(haupt->bank.ThreadId()));
    };
    svc.clear();
    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "adressen", "01_Name", "|Meier|neu|neu||", &log), 0);
    // The lost UPDATE is not repeated on the new connection; the row stays as it was until the
    // caller saves again.
    EXPECT_EQ(zeilen(), QStringList{"|Meier|a|b||"});
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Ändern des Datensatzes (Record) NICHT erfolgreich."));
    EXPECT_TRUE(svc.lastMessage().contains("Die Verbindung zur Datenbank war unterbrochen und wurde neu aufgebaut."))
        << svc.lastMessage().toStdString();
    // the next save goes through on the new connection
    log.OnChange = nullptr;
    // The hook is removed first because log still holds "Fielddata:", and the next change would
    // kill the new session too.
    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "adressen", "01_Name", "|Meier|neu|neu||", &log), 1);
    EXPECT_EQ(zeilen(), QStringList{"|Meier|neu|neu||"});
}

// Over the latin1 connection a character Windows-1252 lacks would be stored as
// '?': it is named and nothing is written. A key holding one would look for
// '?' and could meet another row.
TEST_F(RecordTest, CharactersTheCodePageLacksAreNamedAndRefused) {
    // Bait: if Ł became '?', mode 1 would overwrite this row and mode 5 would delete it, so its
    // survival is checked after each case.
    ASSERT_EQ(schreiben(1, "|?|bleibt|||"), 1);
    struct Fall {
        int modus;
        QString daten, benannt;
    };
    const std::vector<Fall> faelle = {
        {1, "|Meier|Kundendienst→Nord|x||", "- '02_Zusatz': → (U+2192)"},
        {1, "|Ł|a|b||", "- '01_Name': Ł (U+0141)"},
        {5, "|Ł|", "- '01_Name': Ł (U+0141)"},
        {101, "|Sakamoto|坂本龍一|😀||", "- '02_Zusatz': 坂 (U+5742), 本 (U+672C), 龍 (U+9F8D), 一 (U+4E00)\r"
                                      "- '03_Text': 😀 (U+1F600)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.daten.toStdString());
        svc.clear();
        EXPECT_EQ(schreiben(f.modus, f.daten), 0);
        EXPECT_EQ(zeilen(), QStringList{"|?|bleibt|||"});
        EXPECT_TRUE(svc.lastMessage().startsWith("Folgende Angaben enthalten Zeichen, die die Datenbank nicht speichern kann:\r\r" +
                                                 f.benannt + "\r\r"))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(statusHat("\tDatensatz nicht geschrieben => adressen"));
    }
}

// Over a connection that speaks UTF-8 a utf8mb4 table takes every character;
// a latin1 column refuses what it cannot hold, and the message names it.
TEST_F(RecordTest, AUnicodeConnectionStoresWhatTheColumnHolds) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS kontakte"));
    ASSERT_TRUE(db->exec("CREATE TABLE kontakte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Name` VARCHAR(60) NOT NULL, "
                         "`02_Abteilung` VARCHAR(60) NOT NULL) CHARACTER SET utf8mb4"));
    haupt->bank.Close();
    // Set between Close and DB_Connect, so the flag is there when the new session is opened.
    haupt->bank.Unicode = true;
    ASSERT_TRUE(common::DB_Connect(1, 0, QString()));

    EXPECT_EQ(DB_RecordFunktion(1, 0, 1, "kontakte", "01_Name", "|Łukasz|Kundendienst→Nord|", nullptr), 1);
    // The key is given as UTF-8 bytes, C581 being Ł, so the check does not depend on the character
    // set db itself speaks. E28692 in the result is the arrow, stored as itself and not as '?'.
    EXPECT_EQ(db->value("SELECT HEX(`02_Abteilung`) FROM kontakte WHERE `01_Name`=CONVERT(UNHEX('C581756B61737A') USING utf8mb4)"),
              "4B756E64656E6469656E7374E286924E6F7264");

    svc.clear();
    // adressen is still latin1. The arrow now passes the connection and is refused by the server
    // with error 1366, in place of the refusal before writing; the text says Ändern although the
    // table is empty and the row would be new.
    EXPECT_EQ(schreiben(1, "|Meier|Kundendienst→Nord|x||"), 0);
    EXPECT_TRUE(zeilen().isEmpty());
    const QString meldung = svc.lastMessage();
    EXPECT_TRUE(meldung.startsWith("Ändern des Datensatzes (Record) NICHT erfolgreich.")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Fehler 1366")) << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith("Das Feld '02_Zusatz' kann diese Zeichen nicht speichern: → (U+2192)"))
        << meldung.toStdString();
}

}  // namespace
