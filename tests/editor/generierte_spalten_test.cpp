// Columns the server computes (generated columns, VIRTUAL and STORED) beside
// the ones the editor writes: the record dialog shows them read-only and
// writes new and changed rows around them, the query builder copies and moves
// rows into a table of the same build, the import leaves their values behind,
// and the field dialog renames one with its expression kept.

#include "editor/app/forms.h"
#include "editor/import/schreiber.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class GenerierteSpalten : public EditorDbFixture<GenerierteSpalten> {
public:
    static constexpr const char* kDatenbank = "generierte_spalten";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // the fields page offers the tables there at the connect
        db->exec("DROP TABLE IF EXISTS gfeld");
        db->exec("CREATE TABLE gfeld (FELD_ID INT NOT NULL AUTO_INCREMENT, UNIQUE (FELD_ID), name VARCHAR(20),"
                 " q VARCHAR(20) CHARACTER SET latin1 COLLATE latin1_german1_ci AS (UPPER(name)) VIRTUAL"
                 " COMMENT 'groß', s INT AS (LENGTH(name)) PERSISTENT)");
        db->exec("INSERT INTO gfeld (name) VALUES ('Pumpe')");
        ASSERT_TRUE(alsAdminVerbinden(*db, [](TForm1& f) {
            new TForm2(&f);
            new TForm7(&f);
        }));
        svc.clear();
    }

    // The table on the records page, the record dialog opened on row 1 by a double
    // click; `ablauf` runs while it is shown, then it is closed.
    void imDialog(const QString& tabelle, const std::function<void(TForm2*)>& ablauf) {
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabRecords));
        form->frm1_ed6_Maske->setText("SELECT * FROM `" + tabelle + "` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_btn6_AktuellClick(nullptr);
        auto* d = Form2;
        bool gelaufen = false;
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm2_tmrStart);
            aktiv(d);
            svc.clear();
            ablauf(d);
            gelaufen = true;
            QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd6_Inhalt, 1, 1);
        EXPECT_TRUE(gelaufen);
    }
    bool keinFehlschlag() const {
        for (const QString& m : svc.messages())
            if (m.contains("NICHT erfolgreich")) return false;
        return true;
    }
};

// F2 writes a new row and F3 a change, on a table numbering its key itself and
// on one whose key is typed; the computed fields are shown grey, open no input
// and take no pasted value, and show what the server computed after a write.
TEST_F(GenerierteSpalten, RecordDialogWritesNewAndChangedRowsAroundComputedFields) {
    struct Fall {
        const char* tabelle;
        const char* schluessel;  // the key's definition
        const char* neuerSchluessel;  // typed for the new row ("" keeps the loaded one, which the server renumbers)
        const char* neueZeile;        // the new row as stored
    } faelle[] = {
        {"gen_auto", "id INT NOT NULL AUTO_INCREMENT PRIMARY KEY", "", "|2|Ventil|VENTIL|5|10|"},
        {"gen_nr", "id INT NOT NULL PRIMARY KEY", "7", "|7|Ventil|VENTIL|5|10|"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        db->exec(QString("DROP TABLE IF EXISTS ") + f.tabelle);
        db->exec(QString("CREATE TABLE %1 (%2, name VARCHAR(20), gross VARCHAR(20) AS (UPPER(name)) VIRTUAL,"
                         " menge INT, doppelt INT AS (menge * 2) PERSISTENT) CHARACTER SET utf8mb4")
                     .arg(f.tabelle, f.schluessel));
        db->exec(QString("INSERT INTO %1 (id, name, menge) VALUES (1, 'Pumpe', 3)").arg(f.tabelle));
        form->oIndex1 = false;
        imDialog(f.tabelle, [&](TForm2* d) {
            d->oAutoSicherDatensatz = false;
            vcl::TStringGrid* g = d->frm2_grdDaten;
            ASSERT_EQ(g->Cells(0, 3), "gross");
            EXPECT_EQ(g->Cells(1, 3), "PUMPE");
            // read-only: grey, a double click and a typed key open nothing, and say why
            const auto summe = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
            EXPECT_GE(summe(zellTinte(g, 1, 3)), 3 * 120);
            EXPECT_LT(summe(zellTinte(g, 1, 2)), 3 * 120);
            doppelklick(g, 1, 3);
            EXPECT_FALSE(d->frm2_panEingabe->isVisible());
            EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().contains(">gross< wird vom Server berechnet"))
                << d->frm2_stbStatus->Panels(0).Text().toStdString();
            d->frm2_stbStatus->Panels(0).setText(QString());
            QTest::keyClick(g, Qt::Key_X);
            EXPECT_FALSE(d->frm2_panEingabe->isVisible());
            EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().contains("berechnet"));
            EXPECT_EQ(g->Cells(1, 3), "PUMPE");
            // a pasted row leaves them as they are
            svc.clipboard = "|gross|PASTE|\r|doppelt|99|\r";
            d->frm2_imgZWEinfuegenClick(nullptr);
            EXPECT_EQ(g->Cells(1, 3), "PUMPE");
            EXPECT_EQ(g->Cells(1, 5), "6");

            if (*f.neuerSchluessel) tippen(g, d->frm2_cbP_Eingabe, 1, 1, f.neuerSchluessel);
            tippen(g, d->frm2_cbP_Eingabe, 1, 2, "Ventil");
            tippen(g, d->frm2_cbP_Eingabe, 1, 4, "5");
            QTest::keyClick(g, Qt::Key_F2);
            EXPECT_TRUE(keinFehlschlag()) << svc.lastMessage().toStdString();
            EXPECT_EQ(db->rows(QString("SELECT * FROM %1 ORDER BY id").arg(f.tabelle)),
                      (QStringList{"|1|Pumpe|PUMPE|3|6|", f.neueZeile}));

            // the loaded row changed: the computed fields show the server's new values
            QTest::mouseClick(d->frm2_btnAktuell, Qt::LeftButton);
            tippen(g, d->frm2_cbP_Eingabe, 1, 2, "Motor");
            QTest::keyClick(g, Qt::Key_F3);
            EXPECT_TRUE(keinFehlschlag()) << svc.lastMessage().toStdString();
            EXPECT_EQ(db->value(QString("SELECT CONCAT(name, '/', gross, '/', doppelt) FROM %1 WHERE id = 1").arg(f.tabelle)),
                      "Motor/MOTOR/6");
            EXPECT_EQ(g->Cells(1, 3), "MOTOR");
        });
    }
}

// The query builder copies and moves the shown rows into a table of the same
// build: every row, no failure, the computed values computed by the target.
TEST_F(GenerierteSpalten, QueryBuilderCopiesAndMovesIntoATableOfTheSameBuild) {
    for (const char* t : {"gq", "gz"}) {
        db->exec(QString("DROP TABLE IF EXISTS ") + t);
        db->exec(QString("CREATE TABLE %1 (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, name VARCHAR(20),"
                         " gross VARCHAR(20) AS (UPPER(name)) VIRTUAL, menge INT, doppelt INT AS (menge * 2) STORED)"
                         " ENGINE = InnoDB").arg(t));
    }
    db->exec("INSERT INTO gq (name, menge) VALUES ('a', 1), ('b', 2)");
    Form7->TabellenUebernehmen(form->lzBank->TableNames(), db->name());
    bool offen = false;
    const auto arbeit = [&] {
        TForm7* d = Form7;
        const auto senden = [d](const QString& sql) {
            d->frm7_mem1_SQL->setText(sql);
            d->frm7_btn1_Senden->Click();
        };
        for (const bool bewegen : {false, true}) {
            SCOPED_TRACE(bewegen ? "move" : "copy");
            senden("SELECT * FROM gq ORDER BY id");
            ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 3);
            svc.clear();
            svc.messageAnswers.push_back(vcl::idYes);
            (bewegen ? d->frm7_menuDatenVerschieben : d->frm7_menuDatenKopieren)->Click();
            ASSERT_TRUE(d->frm7_pan2_Auswahl->isVisible());
            d->frm7_cb2_Tabelle->setItemIndex(d->frm7_cb2_Tabelle->IndexOf("gz"));
            svc.messageAnswers.push_back(vcl::idYes);
            d->frm7_btn2_OK->Click();
            EXPECT_TRUE(svc.lastMessage().contains("Anzahl  \t: 2\rFehler  \t: 0")) << svc.lastMessage().toStdString();
        }
    };
    svc.onShowModal = [&](QWidget* dialog) {
        offen = dialog == Form7;
        EXPECT_TRUE(QTest::qWaitFor([] { return !Form7->frm7_tmrStart->Enabled(); }, 60000));
        arbeit();
        return vcl::idCancel;
    };
    form->frm1_MenuBearbeiten_SQLSuche->Click();
    EXPECT_TRUE(offen);
    EXPECT_EQ(db->rows("SELECT name, gross, menge, doppelt FROM gz ORDER BY id"),
              (QStringList{"|a|A|1|2|", "|b|B|2|4|", "|a|A|1|2|", "|b|B|2|4|"}));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM gq"), "0");
}

// An import into a table with computed columns writes the other columns and
// leaves the file's values for the computed ones behind: in a transaction
// (InnoDB) and through a staging copy (MyISAM) that keeps the rows there.
TEST_F(GenerierteSpalten, ImportLeavesTheComputedColumnsToTheServer) {
    vcl::TSQLConnection* c = form->lzBank;
    for (const char* art : {"InnoDB", "MyISAM"})
        for (const bool alsBytes : {false, true}) {
            SCOPED_TRACE(std::string(art) + (alsBytes ? " bytes" : " values"));
            db->exec("DROP TABLE IF EXISTS gimp");
            db->exec(QString("CREATE TABLE gimp (FELD_ID INT NOT NULL AUTO_INCREMENT, UNIQUE (FELD_ID), name VARCHAR(20),"
                             " gross VARCHAR(20) AS (UPPER(name)) VIRTUAL, menge INT,"
                             " doppelt INT AS (menge * 2) STORED) ENGINE = %1").arg(art));
            db->exec("INSERT INTO gimp (name, menge) VALUES ('alt', 1)");
            import::Schreiber s(c);
            ASSERT_TRUE(s.Beginnen("gimp", {"name", "gross", "menge", "doppelt"}, false)) << s.letzterFehler().toStdString();
            const QStringList zeilen[] = {{"neu", "x", "4", "y"}, {"zwei", "", "5", ""}};
            for (int i = 0; i < 2; ++i) {
                if (alsBytes) {
                    QList<QByteArray> bytes;
                    for (const QString& w : zeilen[i]) bytes << w.toLatin1();
                    const QByteArrayView werte[] = {bytes[0], bytes[1], bytes[2], bytes[3]};
                    ASSERT_TRUE(s.ZeileBytes(werte, 4, i + 1));
                } else {
                    ASSERT_TRUE(s.ZeileWerte(zeilen[i], 4, i + 1));
                }
            }
            ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
            EXPECT_TRUE(s.fehler().isEmpty()) << (s.fehler().isEmpty() ? "" : s.fehler().first().text.toStdString());
            EXPECT_EQ(db->rows("SELECT name, gross, menge, doppelt FROM gimp ORDER BY FELD_ID"),
                      (QStringList{"|alt|ALT|1|2|", "|neu|NEU|4|8|", "|zwei|ZWEI|5|10|"}));
        }
}

// The field dialog renames a computed column with its expression, kind,
// character set and comment kept.
TEST_F(GenerierteSpalten, FieldDialogRenamesAComputedColumnWithItsDefinition) {
    const auto definition = [&](const QString& spalte) {
        return db->value("SELECT CONCAT_WS('/', COLUMN_TYPE, IFNULL(COLLATION_NAME, '-'), EXTRA, GENERATION_EXPRESSION,"
                         " COLUMN_COMMENT, ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA ="
                         " DATABASE() AND TABLE_NAME = 'gfeld' AND COLUMN_NAME = '" + spalte + "'");
    };
    const QString q = definition("q"), s = definition("s");
    ASSERT_FALSE(q.isEmpty());
    form->frm1_cb7_Tabelle->setText("gfeld");
    form->frm1_btn7_AktuellClick(nullptr);
    TForm5 dialog(form.get());
    const std::pair<int, const char*> faelle[] = {{3, "gross_name"}, {4, "laenge"}};
    for (const auto& [zeile, neu] : faelle) {
        SCOPED_TRACE(neu);
        dialog.frm5_lblTitel->setHint("|MySQL|gfeld|||");
        dialog.frm5_lblRow->setCaption(QString::number(zeile));
        dialog.frm5_tmrStartTimer(nullptr);
        svc.clear();
        dialog.frm5_grdDaten->setCell(1, 1, neu);
        dialog.frm5_btnAendernClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
        form->frm1_btn7_AktuellClick(nullptr);
    }
    EXPECT_EQ(definition("gross_name"), q);
    EXPECT_EQ(definition("laenge"), s);
    EXPECT_EQ(db->rows("SELECT gross_name, laenge FROM gfeld"), QStringList{"|PUMPE|5|"});
}

}  // namespace
