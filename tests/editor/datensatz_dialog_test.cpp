// The record dialog against the test server: a row of the records page
// written back, written as a new row and deleted, found by its key as loaded.

#include "editor/dialogs/datensatzdialog.h"

#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/data/db_lesen.h"
#include "tests/editor/editor_fixture.h"

#include "common/db_protokoll.h"
#include "common/getrennte_werte.h"
#include "platform/codec.h"

#include <QCoreApplication>
#include <QFile>

#include <tuple>
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class DatensatzDialog : public EditorDbFixture<DatensatzDialog> {
public:
    static constexpr const char* kDatenbank = "datensatz";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS teile");
        db->exec("CREATE TABLE teile (nummer INT NOT NULL PRIMARY KEY, name VARCHAR(30), ort VARCHAR(30))");
        db->exec("INSERT INTO teile VALUES (1, 'Pumpe', 'Keller'), (2, 'Motor', 'Halle')");
        db->exec("DROP TABLE IF EXISTS notizen");
        db->exec("CREATE TABLE notizen (FELD_ID INT NOT NULL AUTO_INCREMENT UNIQUE, text VARCHAR(30))");
        db->exec("INSERT INTO notizen (text) VALUES ('erste')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        dialog = std::make_unique<pelsamo::TForm2>(form.get());
        svc.clear();
    }
    void TearDown() override {
        dialog.reset();
        EditorFixture::TearDown();
    }

    // Reads the table on the records page and loads row `zeile` into the dialog as its start does.
    void laden(const QString& tabelle, int zeile, bool schutz) {
        form->frm1_ed6_Maske->setText("SELECT * FROM `" + tabelle + "` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_btn6_AktuellClick(nullptr);
        form->oIndex1 = schutz;
        dialog->oAutoSicherDatensatz = false;
        dialog->frm2_lblTitel->setHint("|MySQL|" + tabelle + "|||");
        dialog->frm2_lblRow->setCaption(QString::number(zeile));
        dialog->frm2_tmrStartTimer(nullptr);
        svc.clear();
    }
    void wert(int zeile, const QString& text) { dialog->frm2_grdDaten->setCell(1, zeile, text); }

    std::unique_ptr<pelsamo::TForm2> dialog;
};

TEST_F(DatensatzDialog, UpdateWithAChangedKeyFindsTheRowAsLoaded) {
    laden("teile", 1, false);
    ASSERT_EQ(dialog->frm2_grdDaten->RowCount(), 4);
    EXPECT_EQ(dialog->frm2_grdDaten->Cells(0, 1), "nummer");
    EXPECT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "Pumpe");
    EXPECT_EQ(dialog->frm2_lblIndex->Caption(), "Index: 1 von 2");

    wert(1, "5");
    wert(2, "Pumpe 'alt'");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows("SELECT * FROM teile ORDER BY nummer"),
              (QStringList{"|2|Motor|Halle|", "|5|Pumpe 'alt'|Keller|"}));
    EXPECT_EQ(dialog->frm2_btnBeenden->Tag, 99);
    // the next write finds the row by its new key
    wert(3, "Dach");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->value("SELECT ort FROM teile WHERE nummer = 5"), "Dach");

    // a row that another workstation deleted meanwhile is not written
    db->exec("DELETE FROM teile WHERE nummer = 5");
    dialog->frm2_btnBeenden->Tag = 0;
    dialog->oInfoZeigenDatensatz = true;
    wert(3, "Garten");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Eintragen des Datensatzes (Record) NICHT erfolgreich.")) << svc.lastMessage().toStdString();
    EXPECT_EQ(dialog->frm2_btnBeenden->Tag, 0);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM teile"), "1");
}

TEST_F(DatensatzDialog, InsertLeavesTheProtectedKeyToTheServer) {
    laden("notizen", 1, true);
    wert(1, "77");
    wert(2, "zweite");
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows("SELECT * FROM notizen ORDER BY FELD_ID"), (QStringList{"|1|erste|", "|2|zweite|"}));
}

TEST_F(DatensatzDialog, DeleteAsksNamingTheKeyAndRemovesOnlyThatRow) {
    laden("teile", 2, false);
    svc.answer(vcl::idNo);
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie den aktuellen Datensatz wirklich löschen!?\r\rnummer=2");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM teile"), "2");
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Löschen des Datensatzes (Record) erfolgreich.");
    EXPECT_EQ(db->rows("SELECT nummer FROM teile"), QStringList{"|1|"});
}

// The server's refusals told in German, naming what the server names: a row other
// rows refer to, a trigger's SIGNAL, a right the database user lacks.
TEST_F(DatensatzDialog, RefusalsOfTheServerAreToldInGerman) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS verweis, halter"));
    ASSERT_TRUE(db->exec("CREATE TABLE halter (nummer INT NOT NULL PRIMARY KEY, ort VARCHAR(30)) ENGINE=InnoDB"));
    ASSERT_TRUE(db->exec("CREATE TABLE verweis (id INT PRIMARY KEY, halter_nr INT, CONSTRAINT verweis_halter "
                         "FOREIGN KEY (halter_nr) REFERENCES halter (nummer)) ENGINE=InnoDB"));
    ASSERT_TRUE(db->exec("INSERT INTO halter VALUES (1, 'Keller')"));
    ASSERT_TRUE(db->exec("INSERT INTO verweis VALUES (10, 1)"));
    ASSERT_TRUE(db->exec("CREATE TRIGGER halter_ort BEFORE UPDATE ON halter FOR EACH ROW IF NEW.ort = 'Dach' THEN "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Aufs Dach darf nichts (Regel 7)'; END IF"));
    const QString nutzer = QStringLiteral("tk_dsl_%1").arg(QCoreApplication::applicationPid());
    struct Weg {
        TestDatabase* db;
        QString nutzer;
        ~Weg() {
            db->exec("DROP TABLE IF EXISTS verweis, halter");
            for (const char* host : {"localhost", "%"})
                db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(nutzer, host));
        }
    } weg{db, nutzer};
    laden("halter", 1, false);

    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith(
        "Löschen des Datensatzes (Record) NICHT erfolgreich.\r\rDer Datensatz kann nicht gelöscht und sein Schlüssel "
        "nicht geändert werden: Datensätze der Tabelle 'verweis' verweisen auf ihn mit dem Feld 'halter_nr' "
        "(Fremdschlüssel 'verweis_halter').\r\rMeldung des Servers: Fehler 1451: "))
        << svc.lastMessage().toStdString();

    wert(2, "Dach");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains(
        "\r\rEin Trigger der Datenbank hat die Änderung abgelehnt: Aufs Dach darf nichts (Regel 7)\r\r"
        "Meldung des Servers: Fehler 1644: "))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT ort FROM halter"), "Keller");

    // a user who may only read
    for (const char* host : {"localhost", "%"}) {
        const QString n = QStringLiteral("'%1'@'%2'").arg(nutzer, host);
        ASSERT_TRUE(db->exec("CREATE USER IF NOT EXISTS " + n + " IDENTIFIED BY 'Les3n-nur'"));
        ASSERT_TRUE(db->exec("GRANT SELECT ON `" + db->name() + "`.* TO " + n));
    }
    form->lzBank->Close();
    form->lzBank->UserName = nutzer;
    form->lzBank->Password = QStringLiteral("Les3n-nur");
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    wert(2, "Garten");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("Der Datenbankbenutzer '" + nutzer + "' darf in die Tabelle 'halter' nicht "
                                           "schreiben (der Server verweigert ihm den Befehl UPDATE)."))
        << svc.lastMessage().toStdString();
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("Der Datenbankbenutzer '" + nutzer + "' darf in der Tabelle 'halter' nicht "
                                           "löschen (der Server verweigert ihm den Befehl DELETE)."))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(db->rows("SELECT * FROM halter"), QStringList{"|1|Keller|"});
}

TEST_F(DatensatzDialog, RefusesAFirstColumnThatIsNoUniqueKey) {
    form->frm1_ed6_Maske->setText("SELECT name, ort FROM `teile`");
    form->frm1_btn6_AktuellClick(nullptr);
    form->oIndex1 = false;
    dialog->frm2_lblTitel->setHint("|MySQL|teile|||");
    dialog->frm2_lblRow->setCaption("1");
    dialog->frm2_tmrStartTimer(nullptr);
    svc.clear();
    wert(2, "Irgendwo");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("kein eindeutiger Schlüssel")) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->rows("SELECT ort FROM teile ORDER BY nummer"), (QStringList{"|Keller|", "|Halle|"}));
    // a delete that cannot run is refused without asking first
    svc.clear();
    dialog->frm2_imgDBLoeschenClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_TRUE(svc.lastMessage().contains("kein eindeutiger Schlüssel")) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM teile"), "2");
}

TEST_F(DatensatzDialog, PasteFillsOnlyTheFieldsOfMatchingNames) {
    laden("teile", 1, true);
    svc.clipboard = "|Bezeichnung|Feldinhalt|\r|nummer|99|\r|ORT|Werkstatt|\r|farbe|rot|\r|name|Ventil|\r";
    dialog->frm2_imgZWEinfuegenClick(nullptr);
    auto* g = dialog->frm2_grdDaten;
    EXPECT_EQ(g->Cells(1, 1), "1");  // the protected key stays
    EXPECT_EQ(g->Cells(1, 2), "Ventil");
    EXPECT_EQ(g->Cells(1, 3), "Keller");  // "ORT" is not "ort"
    EXPECT_EQ(g->Cells(0, 0), "Bezeichnung");
    EXPECT_EQ(g->Cells(0, 3), "ort");

    // copy and paste in the same dialog change nothing
    const QString vorher = svc.clipboard;
    dialog->frm2_imgZWKopierenClick(nullptr);
    const QString kopie = svc.clipboard;
    EXPECT_NE(kopie, vorher);
    EXPECT_TRUE(kopie.endsWith("\r"));
    EXPECT_FALSE(kopie.contains("\n"));
    dialog->frm2_imgZWEinfuegenClick(nullptr);
    EXPECT_EQ(g->Cells(1, 2), "Ventil");
}

// Values with line breaks, bars, quotes and blanks at their ends survive a copy,
// an emptied view and a paste, and the next write stores them unchanged.
TEST_F(DatensatzDialog, ClipboardRowsKeepEveryValueThroughTheNextWrite) {
    db->exec("DROP TABLE IF EXISTS zettel");
    db->exec("CREATE TABLE zettel (nr INT NOT NULL PRIMARY KEY, a TEXT, b TEXT, c TEXT, d TEXT)");
    db->exec("INSERT INTO zettel VALUES (1, 'Zeile1\\r\\nZeile2', 'Semi;kolon', '\"zitiert\" 5\" Rohr', '  Rand ')");
    const QString lesen = "SELECT nr, a, b, c, CONCAT('[', d, ']') FROM zettel";
    const QStringList vorher = db->rows(lesen);
    laden("zettel", 1, false);
    auto* g = dialog->frm2_grdDaten;
    QStringList werte;
    for (int r = 1; r < g->RowCount(); ++r) werte << g->Cells(1, r);

    dialog->frm2_imgZWKopierenClick(nullptr);
    dialog->frm2_imgSchereClick(nullptr);
    ASSERT_EQ(g->Cells(1, 2), "");
    dialog->frm2_imgZWEinfuegenClick(nullptr);
    for (int r = 1; r < g->RowCount(); ++r) EXPECT_EQ(g->Cells(1, r), werte[r - 1]) << "row " << r;
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen).join('\n').toStdString(), vorher.join('\n').toStdString())
        << svc.lastMessage().toStdString();

    // a bar inside a value stays in its cell
    wert(2, "A|B");
    dialog->frm2_imgZWKopierenClick(nullptr);
    wert(2, "");
    dialog->frm2_imgZWEinfuegenClick(nullptr);
    EXPECT_EQ(g->Cells(1, 2), "A|B");
    werte[1] = "A|B";

    // a text whose quote is left open is refused whole
    svc.clipboard = "|a|neu|\r|b|\"offen|\r";
    dialog->frm2_imgZWEinfuegenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Keine passenden Daten in Zwischenablage verfügbar."));
    EXPECT_EQ(g->Cells(1, 2), werte[1]);
}

// Two rows whose values would read alike once joined by bars are told apart:
// a change and a delete hit only the row shown.
TEST_F(DatensatzDialog, RowsWhoseValuesHoldBarsAreToldApart) {
    db->exec("DROP TABLE IF EXISTS paare");
    db->exec("CREATE TABLE paare (nr VARCHAR(10) NOT NULL PRIMARY KEY, a VARCHAR(10), b VARCHAR(10))");
    db->exec("INSERT INTO paare VALUES ('K', '1|A', 'x'), ('K|1', 'A', 'x')");
    const QString lesen = "SELECT CONCAT(nr, '/', a, '/', b) FROM paare ORDER BY nr";
    laden("paare", 1, false);
    auto* g = dialog->frm2_grdDaten;
    ASSERT_EQ(g->Cells(1, 1) + "/" + g->Cells(1, 2) + "/" + g->Cells(1, 3), "K/1|A/x");
    wert(3, "neu");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen), (QStringList{"|K/1|A/neu|", "|K|1/A/x|"})) << svc.lastMessage().toStdString();
    svc.clear();
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Löschen des Datensatzes (Record) erfolgreich.");
    EXPECT_EQ(db->rows(lesen), QStringList{"|K|1/A/x|"});
}

// Values holding bars, quotes and line breaks stay whole on the records page, in
// its clipboard copy and export picture, in the record dialog and in its export.
TEST_F(DatensatzDialog, ValuesHoldingBarsStayWholeEverywhere) {
    db->exec("DROP TABLE IF EXISTS striche");
    db->exec("CREATE TABLE striche (nr INT NOT NULL PRIMARY KEY, name VARCHAR(30), notiz VARCHAR(60))");
    db->exec("INSERT INTO striche VALUES (1, 'a|b', 'echt'), (2, '|', 'x||y'), "
             "(3, 'ende|', 'Zeile1\\r\\nZeile2 \"zitiert\"'), (4, 'ohne', '|anfang')");
    const QList<QStringList> werte = {{"1", "a|b", "echt"},
                                      {"2", "|", "x||y"},
                                      {"3", "ende|", "Zeile1\r\nZeile2 \"zitiert\""},
                                      {"4", "ohne", "|anfang"}};
    // the record dialog's export file holds line breaks as its bytes 143 and 144
    auto abgelegt = [](QString w) { return w.replace('\r', QChar(0x8F)).replace('\n', QChar(0x90)); };
    auto datei = [this](QList<common::GetrennteZeile>& zeilen, const QString& trenn) {
        QFile f(form->zTempPfad + "Export.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(common::GetrenntLesen(vcl::fromAnsi(f.readAll()), trenn, zeilen));
    };
    laden("striche", 1, false);
    vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
    ASSERT_EQ(g->RowCount(), 5);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(pelsamo::GitterZelle(c, r, g->Cells(0, r), true, false, {}).text, werte[r - 1][c - 1]);

    form->zImportTrenn = "|";
    form->frm1_tabReiter->setActivePageIndex(4);
    form->frm1_MenuBearbeiten_InZW->OnClick(nullptr);
    QList<common::GetrennteZeile> zeilen;
    ASSERT_TRUE(common::GetrenntLesen(svc.clipboard, u"|", zeilen)) << svc.clipboard.toStdString();
    ASSERT_EQ(zeilen.size(), 5);
    for (int r = 1; r <= 4; ++r) {
        ASSERT_EQ(zeilen[r].size(), 5);  // number, three values, the empty text after the last separator
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(zeilen[r][c].text, werte[r - 1][c - 1]);
    }

    form->frm1_img6_EditorClick(form->frm1_img6_Editor);
    datei(zeilen, "|");
    ASSERT_EQ(zeilen.size(), 5);
    for (int r = 1; r <= 4; ++r) {
        ASSERT_EQ(zeilen[r].size(), 5);  // the empty texts outside the outer bars, three values
        // the records page's values leave whole, line breaks and all, as its import reads them back
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(zeilen[r][c].text, werte[r - 1][c - 1]);
    }

    auto* d = dialog->frm2_grdDaten;
    for (int r = 1; r <= 4; ++r) {
        dialog->frm2_lblRow->setCaption(QString::number(r));
        dialog->frm2_btnAktuellClick(nullptr);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(d->Cells(1, c), werte[r - 1][c - 1]);
    }
    dialog->frm2_lblRow->setCaption("3");
    dialog->frm2_btnAktuellClick(nullptr);
    // separated by the export program's separator, or the records as they stand (124)
    for (const auto& [id, trenn, wert] : {std::tuple{9, "\t", 1}, std::tuple{124, "|", 2}}) {
        SCOPED_TRACE(id);
        form->iExportID = id;
        dialog->frm2_imgExportClick(nullptr);
        datei(zeilen, trenn);
        ASSERT_EQ(zeilen.size(), 4);  // the title row and a row per field: name, value, ...
        for (int c = 1; c <= 3; ++c) {
            ASSERT_GT(zeilen[c].size(), wert);
            EXPECT_EQ(zeilen[c][wert].text, abgelegt(werte[2][c - 1]));
        }
    }
}

TEST_F(DatensatzDialog, StepsWrapAroundAndABadRowIsReported) {
    laden("teile", 2, false);
    dialog->frm2_imgDBVorClick(nullptr);
    EXPECT_EQ(dialog->frm2_lblRow->Caption(), "1");
    dialog->frm2_imgDBZurueckClick(nullptr);
    EXPECT_EQ(dialog->frm2_lblRow->Caption(), "2");
    EXPECT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "Motor");
    dialog->frm2_lblRow->setCaption("-1");
    dialog->frm2_btnAktuellClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Indexfehler!?\r\rAktueller Index\t: -1\rBereich von-bis\t: 0 bis 2");
    EXPECT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "Motor");
}

// Dates are shown the German way; a row written back or as a new one keeps them.
TEST_F(DatensatzDialog, DatesGoBackInTheServersForm) {
    db->exec("DROP TABLE IF EXISTS termine");
    db->exec("CREATE TABLE termine (nr INT NOT NULL PRIMARY KEY, tag DATE, beginn DATETIME, notiz VARCHAR(20))");
    db->exec("INSERT INTO termine VALUES (1, '2025-06-12', '2025-06-12 13:59:21', 'alt')");
    laden("termine", 1, false);
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "12.06.2025");
    wert(4, "neu");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(dialog->frm2_btnBeenden->Tag, 99) << svc.lastMessage().toStdString();
    wert(1, "2");
    wert(2, "24.12.2009");
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows("SELECT nr, CAST(tag AS CHAR), CAST(beginn AS CHAR), notiz FROM termine ORDER BY nr"),
              (QStringList{"|1|2025-06-12|2025-06-12 13:59:21|neu|", "|2|2009-12-24|2025-06-12 13:59:21|neu|"}));
    // an emptied date goes back as NULL, not as '' that the server refuses
    wert(1, "3");
    wert(2, "");
    wert(3, "");
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows("SELECT nr, tag IS NULL, beginn IS NULL FROM termine WHERE nr = 3"), QStringList{"|3|1|1|"})
        << svc.lastMessage().toStdString();
}

// Times with a fraction go back in the form they are shown: "Datensatz neu" from a
// row holding them stores the same values, untouched or typed with 1 to 6 digits.
TEST_F(DatensatzDialog, FractionalTimesGoBackAsShown) {
    db->exec("DROP TABLE IF EXISTS feinzeit");
    db->exec("CREATE TABLE feinzeit (nr INT NOT NULL PRIMARY KEY, dt DATETIME(6), ts TIMESTAMP(6) NULL DEFAULT NULL,"
             " t TIME(6), d3 DATETIME(3))");
    db->exec("INSERT INTO feinzeit VALUES (1, '2003-02-01 04:05:06.789012', '2003-02-01 04:05:06.000001',"
             " '-12:00:00.250000', '1999-12-31 23:59:59.120')");
    const QString spalten = "SELECT nr, CAST(dt AS CHAR), CAST(ts AS CHAR), CAST(t AS CHAR), CAST(d3 AS CHAR) FROM feinzeit";
    laden("feinzeit", 1, false);
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "01.02.2003 04:05:06.789012");
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 4), "-12:00:00.250000");
    wert(1, "2");
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows(spalten + " WHERE nr = 2"),
              QStringList{"|2|2003-02-01 04:05:06.789012|2003-02-01 04:05:06.000001|-12:00:00.250000|"
                          "1999-12-31 23:59:59.120|"})
        << svc.lastMessage().toStdString();
    wert(1, "3");
    wert(2, "24.12.2009 18:30:00.5");
    wert(3, "24.12.2009 18:30");
    wert(4, "01:02:03.4");
    wert(5, "24.12.2009 18:30:00.123456");  // a fraction beyond the column's is rounded by the server
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows(spalten + " WHERE nr = 3"),
              QStringList{"|3|2009-12-24 18:30:00.500000|2009-12-24 18:30:00.000000|01:02:03.400000|"
                          "2009-12-24 18:30:00.123|"})
        << svc.lastMessage().toStdString();
}

TEST(DatumFuerServer, TakesTheFractionOfATime) {
    const std::pair<const char*, const char*> faelle[] = {
        {"01.02.2003 04:05:06.789012", "2003-02-01 04:05:06.789012"},
        {"01.02.2003 04:05:06.7", "2003-02-01 04:05:06.7"},
        {"01.02.2003 04:05:06", "2003-02-01 04:05:06"},
        {"01.02.2003 04:05", "2003-02-01 04:05"},
        {"01.02.2003", "2003-02-01"},
        {"00.00.0000 00:00:00.000000", "0000-00-00 00:00:00.000000"},
        // no date as shown: as it is
        {"01.02.2003 04:05:06.1234567", "01.02.2003 04:05:06.1234567"},
        {"01.02.2003 04:05:06.", "01.02.2003 04:05:06."},
        {"04:05:06.789012", "04:05:06.789012"},
        {"2003-02-01 04:05:06.5", "2003-02-01 04:05:06.5"},
    };
    for (const auto& [gezeigt, server] : faelle)
        EXPECT_EQ(common::db::DatumFuerServer(QString::fromUtf8(gezeigt)), QString::fromUtf8(server)) << gezeigt;
}

// The records page still holds the rows of a table dropped meanwhile; the dialog shows none of them.
TEST_F(DatensatzDialog, ShowsNoRowOfADroppedTable) {
    laden("teile", 1, false);
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "Pumpe");
    db->exec("DROP TABLE teile");
    dialog->frm2_imgDBVorClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains(">teile< ist in der Datenbank nicht (mehr) vorhanden"))
        << svc.lastMessage().toStdString();
    for (int r = 1; r < dialog->frm2_grdDaten->RowCount(); ++r) EXPECT_EQ(dialog->frm2_grdDaten->Cells(1, r), "");
    EXPECT_FALSE(dialog->frm2_btnAendern->isEnabled());
}


// Binary and BIT values are bytes, not text: shown and written in hex, and left
// byte for byte when another field of the row changes.
TEST_F(DatensatzDialog, BinaryAndBitValuesAreCarriedAsBytes) {
    db->exec("DROP TABLE IF EXISTS roh");
    db->exec("CREATE TABLE roh (nr INT NOT NULL PRIMARY KEY, b VARBINARY(10), bits BIT(8), t VARCHAR(20))"
             " CHARACTER SET utf8mb4");
    db->exec("INSERT INTO roh VALUES (1, X'7C007F80FF', b'10100101', 'x'), (2, X'', b'11111111', 'y')");
    const QString lesen = "SELECT nr, HEX(b), HEX(bits), t FROM roh ORDER BY nr";
    laden("roh", 1, false);
    auto* g = dialog->frm2_grdDaten;
    EXPECT_EQ(g->Cells(1, 2), "0x7C007F80FF");
    EXPECT_EQ(g->Cells(1, 3), "0xA5");
    const vcl::TStringGrid* seite = form->frm1_grd6_Inhalt;
    EXPECT_EQ(pelsamo::GitterZelle(3, 2, seite->Cells(0, 2), true, false, {}).text, "0xFF");
    // the editor's other reads give the same hex form
    const QString sql = "SELECT nr, b, bits FROM roh ORDER BY nr";
    EXPECT_EQ(pelsamo::DB_TabelleLesen(4, 0, "SELECT b, bits FROM roh WHERE nr = 1", "|", nullptr), "|0x7C007F80FF|0xA5|");
    vcl::TStringGrid raster(nullptr, 4, 2);
    EXPECT_EQ(pelsamo::DB_TabelleLesen(2, 0, sql, "", &raster), "|2|3||");
    EXPECT_EQ(raster.Cells(0, 1), "|1|0x7C007F80FF|0xA5|");
    EXPECT_EQ(raster.Cells(0, 2), "|2||0xFF|");

    wert(4, "neu");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen), (QStringList{"|1|7C007F80FF|A5|neu|", "|2||FF|y|"})) << svc.lastMessage().toStdString();

    // typed: hex for bytes, a number or hex for bits
    wert(2, "0x7C007F80FF59");
    wert(3, "1");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen).value(0), "|1|7C007F80FF59|1|neu|") << svc.lastMessage().toStdString();

    // what is no hex is refused, naming the column; nothing is written
    struct Fall {
        int zeile;
        QString text, spalte;
    };
    for (const Fall& f : {Fall{2, "0x7C007F80FFY", ">b<"}, Fall{2, "Text", ">b<"}, Fall{3, "zwei", ">bits<"},
                          Fall{2, "0x0102030405060708090A0B", ">b<"}}) {
        svc.clear();
        wert(f.zeile, f.text);
        dialog->frm2_btnAendernClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith("Eintragen des Datensatzes (Record) NICHT erfolgreich."));
        EXPECT_TRUE(svc.lastMessage().contains(f.spalte)) << svc.lastMessage().toStdString();
        EXPECT_TRUE(dialog->frm2_stbStatus->Panels(0).Text().contains(f.spalte));
        EXPECT_EQ(db->rows(lesen).value(0), "|1|7C007F80FF59|1|neu|");
        wert(2, "0x7C007F80FF59");
        wert(3, "0x01");
    }
}

// Every character stays as stored: a backslash is a backslash and a stored "¦"
// stays "¦" (the byte 166 for a backslash is the order program's own convention).
TEST_F(DatensatzDialog, BackslashAndBrokenBarStayAsStored) {
    db->exec("DROP TABLE IF EXISTS pfade");
    db->exec("CREATE TABLE pfade (pfad VARCHAR(40) NOT NULL PRIMARY KEY, ziel VARCHAR(40), notiz VARCHAR(40))"
             " CHARACTER SET latin1");
    db->exec("INSERT INTO pfade VALUES ('C:\\\\daten', CONCAT('D:', CHAR(166 USING latin1), 'x'), 'alt')");
    const QString lesen = "SELECT HEX(pfad), HEX(ziel), notiz FROM pfade";
    laden("pfade", 1, false);
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 1), "C:\\daten");
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 2), QString("D:") + QChar(0xA6) + "x");
    EXPECT_EQ(pelsamo::DB_TabelleLesen(4, 0, "SELECT pfad, ziel FROM pfade", "|", nullptr),
              QString("|C:\\daten|D:") + QChar(0xA6) + "x|");
    wert(3, "neu \\ back");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen), QStringList{"|433A5C646174656E|443AA678|neu \\ back|"}) << svc.lastMessage().toStdString();
    dialog->frm2_imgDBLoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Löschen des Datensatzes (Record) erfolgreich.");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM pfade"), "0");
}

// NULL, the empty text and a zero date are shown apart; an empty number of a
// nullable column is written as NULL, and a copied NULL stays NULL.
TEST_F(DatensatzDialog, NullStaysApartFromEmptyAndZero) {
    db->exec("DROP TABLE IF EXISTS luecken");
    db->exec("CREATE TABLE luecken (nr INT NOT NULL PRIMARY KEY, zahl INT NULL, art ENUM('a','b') NULL,"
             " tag DATE NULL, leer VARCHAR(10) NULL, nichts VARCHAR(10) NULL)");
    db->exec("SET SESSION sql_mode = ''");
    db->exec("INSERT INTO luecken VALUES (1, NULL, NULL, '0000-00-00', '', NULL), (2, 5, 'b', NULL, 'x', 'y')");
    const QString lesen = "SELECT nr, IFNULL(zahl, 'N'), IFNULL(art, 'N'), IFNULL(tag, 'N'), IFNULL(leer, 'N'),"
                          " IFNULL(nichts, 'N') FROM luecken ORDER BY nr";
    laden("luecken", 1, false);
    auto* g = dialog->frm2_grdDaten;
    EXPECT_EQ(g->Cells(1, 2), "(NULL)");
    EXPECT_EQ(g->Cells(1, 3), "(NULL)");
    EXPECT_EQ(g->Cells(1, 4), "00.00.0000");
    EXPECT_EQ(g->Cells(1, 5), "");
    EXPECT_EQ(g->Cells(1, 6), "(NULL)");

    // the row copied as a new one: every value as it was
    wert(1, "3");
    dialog->frm2_btnNeuClick(nullptr);
    EXPECT_EQ(db->rows(lesen).value(2), "|3|N|N|0000-00-00||N|") << svc.lastMessage().toStdString();

    // an emptied number of row 2 becomes NULL
    dialog->frm2_lblRow->setCaption("2");
    dialog->frm2_btnAktuellClick(nullptr);
    wert(2, "");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen).value(1), "|2|N|b|N|x|y|") << svc.lastMessage().toStdString();

    // "(NULL)" typed into an ENUM without that member is text, and no member: the
    // server refuses it, said in German with its own text as the detail
    svc.clear();
    wert(3, "(NULL)");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen).value(1), "|2|N|b|N|x|y|");
    const QString meldung = svc.lastMessage();
    EXPECT_TRUE(meldung.contains("Der Wert >(NULL)< für das Feld >art< ist kein Eintrag seiner Liste: enum('a','b')"))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Meldung des Servers: Fehler 1265: Data truncated for column 'art'")) << meldung.toStdString();
}

// Every cell emptied (the scissors) and written: a nullable column that cannot
// hold an empty value (a number, a date, BIT, a spatial value, an ENUM without an
// empty member) gets NULL; the empty text, the empty bytes, a SET's empty set and
// the empty member of an ENUM stay empty; a date without NULL is refused as needing a value.
TEST_F(DatensatzDialog, AnEmptiedCellIsNullWhereNoEmptyValueFits) {
    db->exec("DROP TABLE IF EXISTS geleert");
    db->exec("CREATE TABLE geleert (nr INT NOT NULL PRIMARY KEY, zahl INT NULL, e ENUM('x','y') NULL,"
             " le ENUM('','x') NULL, s SET('a','b') NULL, tag DATE NULL, dez DECIMAL(5,2) NULL, t VARCHAR(10) NULL,"
             " b VARBINARY(4) NULL, bit BIT(4) NULL, geo GEOMETRY NULL)");
    db->exec("INSERT INTO geleert VALUES (1, 5, 'y', 'x', 'a,b', '2024-05-06', 1.5, 'text', x'01', b'1010',"
             " ST_GeomFromText('POINT(1 2)'))");
    const QString lesen = "SELECT IFNULL(zahl, 'N'), IFNULL(e, 'N'), IFNULL(le, 'N'), IFNULL(s, 'N'), IFNULL(tag, 'N'),"
                          " IFNULL(dez, 'N'), IFNULL(t, 'N'), IFNULL(HEX(b), 'N'), IFNULL(HEX(bit), 'N'),"
                          " IFNULL(HEX(geo), 'N') FROM geleert";
    laden("geleert", 1, true);
    dialog->frm2_imgSchereClick(nullptr);
    for (int r = 2; r < dialog->frm2_grdDaten->RowCount(); ++r) ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, r), "");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_EQ(db->rows(lesen), QStringList{"|N|N|||N|N|||N|N|"}) << svc.lastMessage().toStdString();

    // a date without NULL emptied is refused before the server could put another value in its place
    db->exec("UPDATE geleert SET tag = '2024-01-01', e = 'x'");
    db->exec("ALTER TABLE geleert MODIFY tag DATE NOT NULL DEFAULT '2024-01-01'");
    laden("geleert", 1, true);
    svc.clear();
    wert(3, "");
    wert(6, "");
    dialog->frm2_btnAendernClick(nullptr);
    const QString meldung = svc.lastMessage();
    EXPECT_TRUE(meldung.contains("Das Feld >tag< darf nicht leer sein: es braucht einen Wert.")) << meldung.toStdString();
    EXPECT_EQ(db->value("SELECT CONCAT(tag, e) FROM geleert"), "2024-01-01x");
}

// A text is as long as the server counts it (an emoji is one character), and an
// emptied value is never stored as anything else: NULL where the column takes it
// (also JSON, which holds no empty text), else refused as needing a value.
TEST_F(DatensatzDialog, LengthsAndEmptiedValuesAsTheServerCountsAndStores) {
    db->exec("DROP TABLE IF EXISTS masse");
    db->exec("CREATE TABLE masse (nr INT NOT NULL PRIMARY KEY, kurz VARCHAR(5), bits BIT(8) NOT NULL,"
             " j JSON NULL, jn JSON NOT NULL, zahl INT NOT NULL, zeit TIMESTAMP NOT NULL DEFAULT '2024-01-02 03:04:05')"
             " CHARACTER SET utf8mb4");
    // the test's own connection speaks latin1: the text as its UTF-8 bytes
    const QString lesen = "SELECT HEX(kurz), HEX(bits), IFNULL(j, 'N'), jn, zahl, CAST(zeit AS CHAR) FROM masse";
    const QString vorher = "|616263|1|[1]|{}|7|2024-01-02 03:04:05|";
    const QString passt = QString::fromUtf8("äö\xF0\x9F\x98\x80xy");
    struct Fall {
        int zeile;
        QString text, gespeichert, grund;  // stored row, or the refusal's reason
    };
    const Fall faelle[] = {
        {2, passt, "|C3A4C3B6F09F98807879|1|[1]|{}|7|2024-01-02 03:04:05|", {}},
        {2, passt + "z", {}, QString::fromUtf8("Der Wert für das Feld >kurz< ist zu lang (6 Zeichen, erlaubt sind 5).")},
        {3, "", {}, "Das Feld >bits< darf nicht leer sein: es braucht einen Wert."},
        {4, "", "|616263|1|N|{}|7|2024-01-02 03:04:05|", {}},
        {5, "", {}, "Das Feld >jn< darf nicht leer sein: es braucht einen Wert."},
        {6, " ", {}, "Das Feld >zahl< darf nicht leer sein: es braucht einen Wert."},
        {7, "", {}, "Das Feld >zeit< darf nicht leer sein: es braucht einen Wert."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        db->exec("DELETE FROM masse");
        db->exec("INSERT INTO masse VALUES (1, 'abc', 1, '[1]', '{}', 7, '2024-01-02 03:04:05')");
        laden("masse", 1, true);
        wert(f.zeile, f.text);
        dialog->frm2_btnAendernClick(nullptr);
        const QString status = dialog->frm2_stbStatus->Panels(0).Text();
        if (f.grund.isEmpty()) {
            EXPECT_TRUE(status.contains(" erfolgreich.")) << status.toStdString();
            EXPECT_EQ(db->rows(lesen), QStringList{f.gespeichert});
        } else {
            EXPECT_TRUE(status.contains("NICHT erfolgreich. " + f.grund)) << status.toStdString();
            EXPECT_EQ(db->rows(lesen), QStringList{vorher});
        }
    }
}

// A write lands only on the values as they were read. Nobody else writing, every
// kind of value passes the check as read; a value another program changed since,
// however slightly (a line end, a letter's case, a trailing blank, NULL and empty,
// a fraction of a second, a trailing zero byte), refuses the write naming the field,
// and F9 reads the row from the server, after which the same edit lands on the
// stored value.
TEST_F(DatensatzDialog, AWriteNeverLandsOnAChangeMadeMeanwhile) {
    db->exec("DROP TABLE IF EXISTS stand");
    db->exec("CREATE TABLE stand (nr INT NOT NULL PRIMARY KEY, t TEXT, k VARCHAR(10), n VARCHAR(10) NULL, d DATE,"
             " dt DATETIME(3), f FLOAT, b VARBINARY(4), bit BIT(4), e ENUM('a','b'), c CHAR(5)) CHARACTER SET utf8mb4");
    const QString anfang = "CONCAT('eins', x'0A', 'zwei', x'0A'), 'abc', NULL, '2024-05-06', '2024-05-06 07:08:09.120',"
                           " 1.1, x'01', b'101', 'a', 'ab'";
    const auto zuruecksetzen = [&] {
        db->exec("DELETE FROM stand");
        for (int nr = 1; nr <= 3; ++nr) db->exec(QStringLiteral("INSERT INTO stand VALUES (%1, ").arg(nr) + anfang + ")");
    };
    const QString lesen = "SELECT HEX(t), k, IFNULL(n, 'N'), CAST(d AS CHAR), CAST(dt AS CHAR), f, HEX(b), HEX(bit), e, c FROM stand WHERE nr = ";
    const auto status = [this] { return dialog->frm2_stbStatus->Panels(0).Text(); };

    zuruecksetzen();
    laden("stand", 1, false);
    const std::pair<int, QString> eigene[] = {{2, "neu"}, {3, "abd"}, {4, "x"}, {5, "07.05.2024"},
                                              {6, "07.05.2024 10:11:12"}, {7, "2.5"}, {8, "0x02"}, {9, "6"},
                                              {10, "b"}, {11, "xy"}};
    for (const auto& [zeile, text] : eigene) {
        SCOPED_TRACE(zeile);
        wert(zeile, text);
        dialog->frm2_btnAendernClick(nullptr);
        EXPECT_TRUE(status().endsWith(" erfolgreich.") && !status().contains("NICHT")) << status().toStdString();
    }
    EXPECT_EQ(db->rows(lesen + "1"),
              QStringList{"|6E6575|abd|x|2024-05-07|2024-05-07 10:11:12.000|2.5|02|6|b|xy|"});

    struct Fall {
        int zeile;
        QString anders, text;  // the other program's change, then what the user types
    };
    const Fall faelle[] = {
        {2, "t = REPLACE(t, x'0A', x'0D0A')", "einS\nzwei\n"},
        {3, "k = 'ABC'", "abx"},
        {3, "k = 'abc '", "abx"},
        {4, "n = ''", "x"},
        {5, "d = '2024-05-07'", "08.05.2024"},
        {6, "dt = '2024-05-06 07:08:09.121'", "08.05.2024 10:00:00"},
        {7, "f = 1.25", "3"},
        {8, "b = x'0100'", "0x03"},
        {9, "bit = b'111'", "1"},
        {11, "c = 'AB'", "cd"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anders.toStdString());
        zuruecksetzen();
        laden("stand", 1, false);
        db->exec("UPDATE stand SET " + f.anders + " WHERE nr = 1");
        const QStringList vorher = db->rows(lesen + "1");
        dialog->frm2_btnBeenden->Tag = 0;
        wert(f.zeile, f.text);
        dialog->frm2_btnAendernClick(nullptr);
        const QString feld = dialog->frm2_grdDaten->Cells(0, f.zeile);
        EXPECT_TRUE(status().contains("NICHT erfolgreich. Das Feld >" + feld +
                                      "< wurde inzwischen an anderer Stelle geändert"))
            << status().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("F9")) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->rows(lesen + "1"), vorher);
        EXPECT_EQ(dialog->frm2_btnBeenden->Tag, 0);
    }

    // the records page read rows 1 to 3, another program changed rows 2 and 3 since;
    // the dialog steps to row 3
    zuruecksetzen();
    laden("stand", 1, false);
    db->exec("UPDATE stand SET t = REPLACE(t, x'0A', x'0D0A') WHERE nr IN (2, 3)");
    dialog->frm2_imgDBVorClick(nullptr);
    dialog->frm2_imgDBVorClick(nullptr);
    ASSERT_EQ(dialog->frm2_grdDaten->Cells(1, 1), "3");
    wert(2, "einS\nzwei\n");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(status().contains("NICHT erfolgreich. Das Feld >t<")) << status().toStdString();
    EXPECT_EQ(db->value("SELECT HEX(t) FROM stand WHERE nr = 3"), "65696E730D0A7A7765690D0A");
    svc.clear();
    dialog->frm2_imgDBRefreshClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Datensatz aktualisiert (refresht).");
    EXPECT_EQ(dialog->frm2_grdDaten->Cells(1, 2), "eins\r\nzwei\r\n");
    wert(2, "einS\r\nzwei\r\n");
    dialog->frm2_btnAendernClick(nullptr);
    EXPECT_TRUE(status().endsWith(" erfolgreich.")) << status().toStdString();
    EXPECT_EQ(db->value("SELECT HEX(t) FROM stand WHERE nr = 3"), "65696E530D0A7A7765690D0A");
}

// The records page's clipboard copy marks NULL as the record dialog's copy does:
// NULL as (NULL), the text "(NULL)" quoted, the empty text empty.
TEST_F(DatensatzDialog, BothClipboardCopiesMarkNullAlike) {
    db->exec("DROP TABLE IF EXISTS marken");
    db->exec("CREATE TABLE marken (nr INT NOT NULL PRIMARY KEY, a VARCHAR(10), b VARCHAR(10), c VARCHAR(10))");
    db->exec("INSERT INTO marken VALUES (1, NULL, '(NULL)', '')");
    laden("marken", 1, false);
    form->zImportTrenn = ";";
    form->frm1_tabReiter->setActivePageIndex(4);
    form->frm1_MenuBearbeiten_InZW->OnClick(nullptr);
    EXPECT_EQ(svc.clipboard, "Nr.;nr;a;b;c;\r\n1;1;(NULL);\"(NULL)\";;\r\n");

    dialog->frm2_imgZWKopierenClick(nullptr);
    const QStringList zeilen = svc.clipboard.split('\r');
    ASSERT_GE(zeilen.size(), 5);
    EXPECT_TRUE(zeilen[2].startsWith("|a|(NULL)|")) << zeilen[2].toStdString();
    EXPECT_TRUE(zeilen[3].startsWith("|b|\"(NULL)\"|")) << zeilen[3].toStdString();
    EXPECT_TRUE(zeilen[4].startsWith("|c||")) << zeilen[4].toStdString();
}

}  // namespace
