// The record and field dialogs opened by a double click on their page, against
// real tables: how they are left, what they label, where and what they write.

#include "editor/app/hauptsperre.h"
#include "editor/data/datensatz_werte.h"
#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/felderdialog.h"
#include "editor/dialogs/suchdialog.h"

#include "common/pipefeld.h"
#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QMenuBar>
#include <QWindow>
#include <functional>

using namespace tk::test;

namespace {

class Satzdialoge : public EditorDbFixture<Satzdialoge> {
public:
    static constexpr const char* kDatenbank = "satzdialoge";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        for (const char* t : {"artikel", "artikel_kopie"}) {
            db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
            db->exec(QStringLiteral("CREATE TABLE %1 (nr INT NOT NULL PRIMARY KEY, name VARCHAR(40), preis DECIMAL(10,2),"
                                    " ort VARCHAR(40), notiz VARCHAR(40)) DEFAULT CHARSET latin1")
                         .arg(t));
            db->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'Pumpe', 9.95, 'Keller', 'alt'),"
                                    " (2, 'Motor', 120.00, 'Halle', 'alt')")
                         .arg(t));
        }
        ASSERT_TRUE(alsAdminVerbinden(*db));
        // owned by the main window, as the program creates them
        new pelsamo::TForm2(form.get());
        new pelsamo::TForm5(form.get());
        svc.clear();
    }

    void seite(QWidget* blatt) { form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(blatt)); }
    // The records page reads `maske` with `tabelle` chosen.
    void datensaetze(const QString& maske, const QString& tabelle = "artikel") {
        seite(form->frm1_tabRecords);
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_ed6_Maske->setText(maske);
        form->frm1_btn6_AktuellClick(nullptr);
    }
    void felder(const QString& tabelle = "artikel") {
        seite(form->frm1_tabFields);
        form->frm1_cb7_Tabelle->setText(tabelle);
        form->frm1_btn7_AktuellClick(nullptr);
    }
    // Opens the record dialog on row `zeile` by a double click and runs `ablauf` in it once it has started.
    void datensatzDialog(int zeile, const std::function<void(pelsamo::TForm2*)>& ablauf) {
        auto* d = pelsamo::Form2;
        bool offen = false;
        svc.onShowModal = [&](QWidget*) {
            offen = true;
            gestartet(d->frm2_tmrStart);
            ablauf(d);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd6_Inhalt, 1, zeile);
        EXPECT_TRUE(offen);
    }
    void felderDialog(int zeile, const std::function<void(pelsamo::TForm5*)>& ablauf) {
        auto* d = pelsamo::Form5;
        bool offen = false;
        svc.onShowModal = [&](QWidget*) {
            offen = true;
            gestartet(d->frm5_tmrStart);
            ablauf(d);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, zeile);
        EXPECT_TRUE(offen);
    }
    bool bedienbar() {
        return !pelsamo::HauptfensterGesperrt(form.get()) && form->menuBar()->isEnabled() &&
               form->frm1_tabReiter->isEnabled() && form->frm1_grd6_Inhalt->isEnabled();
    }
    QString spaltenNamen(const QString& tabelle) {
        return db->rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                        " AND TABLE_NAME = '" + tabelle + "' ORDER BY ORDINAL_POSITION")
            .join("");
    }

};

// Every way out of either dialog, after a write: the main window takes input
// again and its page shows what the dialog wrote.
TEST_F(Satzdialoge, EveryWayOutFreesTheMainWindowAndShowsTheWrite) {
    struct Weg {
        const char* name;
        std::function<void(QWidget* dialog, vcl::TButton* beenden, vcl::TMenuItem* menu)> schliessen;
    };
    const Weg wege[] = {
        {"Esc", [](QWidget* d, vcl::TButton*, vcl::TMenuItem*) {
             QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
         }},
        {"close box", [](QWidget* d, vcl::TButton*, vcl::TMenuItem*) { d->windowHandle()->close(); }},
        {"Beenden", [](QWidget*, vcl::TButton* b, vcl::TMenuItem*) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"Datei/Beenden", [](QWidget*, vcl::TButton*, vcl::TMenuItem* m) { m->Click(); }},
    };
    int i = 0;
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        const QString ort = QStringLiteral("Lager %1").arg(++i);
        datensaetze("SELECT * FROM `artikel` ORDER BY 1");
        datensatzDialog(1, [&](pelsamo::TForm2* d) {
            tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 4, ort);
            ASSERT_EQ(d->frm2_btnBeenden->Tag, 99) << svc.lastMessage().toStdString();
            weg.schliessen(d, d->frm2_btnBeenden, d->frm2_MenuDatei_Beenden);
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_TRUE(bedienbar());
        EXPECT_EQ(common::FeldRoh(form->frm1_grd6_Inhalt->Cells(0, 1), 4), ort);

        const QString name = QStringLiteral("notiz%1").arg(i);
        felder();
        felderDialog(5, [&](pelsamo::TForm5* d) {
            tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, name);
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            ASSERT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
            weg.schliessen(d, d->frm5_btnBeenden, d->frm5_MenuDatei_Beenden);
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_TRUE(bedienbar());
        EXPECT_EQ(common::FeldGetrimmt(form->frm1_grd7_Fields->Cells(0, 5), 1), name);
    }
}

// The free-text search dialog, shown from the records page's icon, frees the main window on Esc too.
TEST_F(Satzdialoge, SearchDialogLeftWithEscFreesTheMainWindow) {
    new pelsamo::TForm6(form.get());
    datensaetze("SELECT * FROM `artikel`");
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    auto* d = pelsamo::Form6;
    ASSERT_TRUE(d->isVisible());
    gestartet(d->frm6_tmrConnect);
    EXPECT_FALSE(bedienbar());
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(bedienbar());
}

// Each property stands beside its own name, in the grid, the clipboard row and
// the export; a text column's length is the declared one.
TEST_F(Satzdialoge, FieldDialogLabelsEachPropertyByItsName) {
    form->oPasswortSchutz = false;
    form->frm1_tmrConnectTimer(form->frm1_tmrConnect);  // the start-up titles the grids
    ASSERT_TRUE(testbankVerbinden(*db));
    felder();
    EXPECT_EQ(common::FeldGetrimmt(form->frm1_grd7_Fields->Cells(0, 2), 3), "40");
    felderDialog(2, [&](pelsamo::TForm5* d) {
        const QStringList namen{"Bezeichnung", "Feld Typ", "Feld Len.", "Feld Index", "Feld No.", "IsIndex?",
                                "Größe", "Kollation", "MIME-Typ", "Auto_Increment", "NULL"};
        vcl::TStringGrid* g = d->frm5_grdDaten;
        ASSERT_EQ(g->RowCount(), namen.size() + 1);
        for (int r = 1; r <= namen.size(); ++r) EXPECT_EQ(g->Cells(0, r), namen[r - 1]) << "row " << r;
        EXPECT_EQ(g->Cells(1, 1), "name");
        EXPECT_EQ(g->Cells(1, 2), "String");
        EXPECT_EQ(g->Cells(1, 3), "40");
        d->frm5_imgZWKopierenClick(nullptr);
        for (const char* zeile : {"|Bezeichnung|name|\r", "|Feld Typ|String|\r", "|Feld Len.|40|\r", "|NULL|-1|\r"})
            EXPECT_TRUE(svc.clipboard.contains(QString::fromUtf8(zeile))) << zeile;
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
    });
    datensaetze("SELECT * FROM `artikel`");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        EXPECT_EQ(d->frm2_grdDaten->Cells(0, 2), "name");
        EXPECT_EQ(d->frm2_grdDaten->Cells(3, 2), "40");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
}

// A change goes into the table the shown rows were read from, under the
// column's own name; rows that come from no one table are not written at all.
TEST_F(Satzdialoge, RecordDialogWritesWhereTheShownRowsComeFrom) {
    const QString beide = "SELECT 'a', nr, name FROM artikel UNION ALL SELECT 'k', nr, name FROM artikel_kopie ORDER BY 1, 2";
    datensaetze("SELECT * FROM `artikel_kopie` WHERE nr = 2");
    // the page names the table its rows come from, not the one chosen
    EXPECT_TRUE(form->frm1_pan6_Info->Caption().contains("Tabelle: artikel_kopie ")) << form->frm1_pan6_Info->Caption().toStdString();
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        EXPECT_TRUE(d->frm2_lblTitel->Caption().endsWith(": artikel_kopie"));
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 2, "Getriebe");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    EXPECT_EQ(db->value("SELECT name FROM artikel_kopie WHERE nr = 2"), "Getriebe");
    EXPECT_EQ(db->value("SELECT name FROM artikel WHERE nr = 2"), "Motor");

    datensaetze("SELECT k.nr, k.ort AS lagerort FROM artikel_kopie k WHERE nr = 1");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 2, "Dach");
        EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().contains("Eintragen des Datensatzes (Record) erfolgreich."));
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    EXPECT_EQ(db->value("SELECT ort FROM artikel_kopie WHERE nr = 1"), "Dach");

    const std::pair<const char*, const char*> fremd[] = {
        {"SELECT a.nr, a.name, k.ort FROM artikel a JOIN artikel_kopie k USING (nr) ORDER BY 1", "verschiedenen Tabellen"},
        {"SELECT a.nr, b.name FROM artikel a JOIN artikel b ON b.nr = a.nr ORDER BY 1", "verschiedenen Tabellen"},
        {"SELECT nr, UPPER(name) AS name FROM artikel ORDER BY 1", ">name< ist berechnet"},
    };
    const QStringList jetzt = db->rows(beide);
    for (const auto& [maske, grund] : fremd) {
        SCOPED_TRACE(maske);
        datensaetze(QString::fromLatin1(maske));
        EXPECT_TRUE(form->frm1_pan6_Info->Caption().contains("Tabelle: (keine einzelne Tabelle)"))
            << form->frm1_pan6_Info->Caption().toStdString();
        svc.clear();
        datensatzDialog(1, [&](pelsamo::TForm2* d) {
            // the title does not name the chosen table the rows do not come from
            EXPECT_FALSE(d->frm2_lblTitel->Caption().endsWith(": artikel")) << d->frm2_lblTitel->Caption().toStdString();
            EXPECT_TRUE(d->frm2_lblTitel->Caption().contains(QString::fromUtf8(grund)));
            tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 2, "Neu");
            EXPECT_TRUE(svc.lastMessage().contains("nicht aus genau einer Tabelle")) << svc.lastMessage().toStdString();
            EXPECT_TRUE(svc.lastMessage().contains(QString::fromUtf8(grund))) << svc.lastMessage().toStdString();
            d->frm2_btnNeuClick(nullptr);
            d->frm2_imgDBLoeschenClick(nullptr);
            EXPECT_FALSE(d->frm2_stbStatus->Panels(0).Text().contains("erfolgreich"));
            EXPECT_NE(d->frm2_btnBeenden->Tag, 99);
            QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
        });
        EXPECT_EQ(db->rows(beide), jetzt);
    }
}

// The value input takes every character, with the refused-name setting at its
// default, and a decimal typed with a comma or a point is that decimal.
TEST_F(Satzdialoge, ValuesAreStoredAsTypedDecimalsIncluded) {
    form->zSonderAscii = QString::fromUtf8(" äöüÜÖÄ*~+#;.:?ß!§$%&/´°^<>|");
    datensaetze("SELECT * FROM `artikel` ORDER BY 1");
    const QString text = QString::fromUtf8("Rock'n'Roll Ärger über Köln; 5% #1");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 2, text);
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 3, "1.49");
        EXPECT_EQ(db->value("SELECT preis FROM artikel WHERE nr = 1"), "1.49");
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 3, "2,75");
        EXPECT_EQ(db->value("SELECT preis FROM artikel WHERE nr = 1"), "2.75");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    EXPECT_EQ(db->value("SELECT name FROM artikel WHERE nr = 1"), text);

    const std::pair<const char*, const char*> zahlen[] = {
        {"2,75", "2.75"}, {"-0,5", "-0.5"}, {",5", ".5"}, {"1.49", "1.49"}, {"12", "12"},
        {"1.234,56", "1.234,56"}, {"1,2,3", "1,2,3"}, {"a,b", "a,b"},
    };
    for (const auto& [ein, aus] : zahlen) EXPECT_EQ(pelsamo::DezimalFuerServer(QString::fromLatin1(ein)), aus) << ein;
}

// Where a key filter stays (a column's name), a refused key is shown beside the input.
TEST_F(Satzdialoge, FieldDialogShowsARefusedKey) {
    form->zFieldAscii = "#";
    felder();
    felderDialog(5, [&](pelsamo::TForm5* d) {
        aktiv(d);
        tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, "lager#ort");
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 1), "lagerort");
        EXPECT_EQ(d->frm5_stbStatus->Panels(0).Text(), " Das Zeichen >#< ist in Feldnamen nicht erlaubt.");
        // the change that follows says its own result, not the refused key
        d->frm5_btnAendernClick(d->frm5_btnAendern);
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                            " AND TABLE_NAME = 'artikel' AND COLUMN_NAME = 'lagerort'"), "1") << svc.lastMessage().toStdString();
        EXPECT_TRUE(d->frm5_stbStatus->Panels(0).Text().endsWith("erfolgreich.")) << d->frm5_stbStatus->Panels(0).Text().toStdString();
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
    });
}

// A change writes the columns the user changed and nothing else: neither what
// another workstation stored meanwhile nor characters the view cannot show.
TEST_F(Satzdialoge, AChangeWritesOnlyTheChangedColumns) {
    db->exec("DROP TABLE IF EXISTS kunden");
    db->exec("CREATE TABLE kunden (nr INT NOT NULL PRIMARY KEY, vorname VARCHAR(40) CHARACTER SET utf8mb4,"
             " ort VARCHAR(40), notiz VARCHAR(40), seit DATE)");
    db->exec("INSERT INTO kunden VALUES (49, 'Stanisław', 'Krakau', 'alt', '2001-02-03')");
    const QString lesen = "SELECT HEX(vorname), notiz, seit FROM kunden";
    datensaetze("SELECT * FROM `kunden`", "kunden");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        db->exec("UPDATE kunden SET notiz = 'von nebenan'");
        const QStringList vorher = db->rows(lesen);
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 3, "Warschau");
        EXPECT_EQ(db->value("SELECT ort FROM kunden"), "Warschau") << svc.lastMessage().toStdString();
        EXPECT_EQ(db->rows(lesen), vorher);
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
}

// The status bar holds the result of the last write of the row shown, never an earlier one.
TEST_F(Satzdialoge, StatusBarHoldsOnlyTheLastResultOfTheRowShown) {
    datensaetze("SELECT * FROM `artikel` ORDER BY 1");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        const auto status = [d] { return d->frm2_stbStatus->Panels(0).Text(); };
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 5, "neu");
        EXPECT_TRUE(status().endsWith(": Eintragen des Datensatzes (Record) erfolgreich.")) << status().toStdString();
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        EXPECT_EQ(status(), "");
        db->exec("DELETE FROM artikel WHERE nr = 2");
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 5, "weg");
        EXPECT_TRUE(status().contains(": Eintragen des Datensatzes (Record) NICHT erfolgreich.")) << status().toStdString();
        EXPECT_TRUE(status().contains("nicht gefunden")) << status().toStdString();
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        EXPECT_EQ(d->frm2_stbStatus->Panels(0).Text(), "");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
}

// A refused write says why, naming the column or the characters; nothing is written.
TEST_F(Satzdialoge, RefusedWritesSayWhy) {
    db->exec("DROP TABLE IF EXISTS kasse");
    db->exec("CREATE TABLE kasse (nr INT NOT NULL PRIMARY KEY, betrag DECIMAL(10,2), kurz VARCHAR(5),"
             " alt VARCHAR(20) CHARACTER SET latin1, j JSON, g INT AS (nr * 2) VIRTUAL, c INT CHECK (c > 0),"
             " ort GEOMETRY NULL, klein TINYINT, tag DATE, stufe INT NOT NULL DEFAULT 1, notiz TINYTEXT,"
             " art ENUM('a','b')) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO kasse (nr, betrag, kurz, alt, j, c) VALUES (1, 9.95, 'abc', 'x', '{}', 1)");
    const QString lesen = "SELECT nr, betrag, kurz, alt, j, g, c, HEX(ort), klein, tag, stufe FROM kasse";
    const QStringList vorher = db->rows(lesen);
    datensaetze("SELECT * FROM `kasse`", "kasse");
    struct Fall {
        int zeile;
        QString text, grund;
    };
    const QString note = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    const Fall faelle[] = {
        {2, "1.234,5", ">betrag<"},
        {3, "zu lang", ">kurz<"},
        {4, QString::fromUtf8("Ton \xF0\x9F\x8E\xB5 und \xE2\x82\xAC"), note + " (U+1F3B5)"},
        // in German, the server's own words as the detail
        {5, "{kein", QString::fromUtf8("Der Wert für das Feld >j< ist kein gültiges JSON.")},
        {6, "5", QString::fromUtf8("Das Feld >g< wird vom Server berechnet (generierte Spalte)")},
        {7, "-1", QString::fromUtf8("Der Wert für das Feld >c< erfüllt die Prüfregel des Feldes nicht (`c` > 0).")},
        {8, "0x0102", QString::fromUtf8("Der Wert für das Feld >ort< ist kein gültiger räumlicher Wert (Geometrie)")},
        {9, "300", QString::fromUtf8("Der Wert >300< liegt außerhalb des Wertebereichs des Feldes >klein<.")},
        {10, "31.02.2024", QString::fromUtf8("Der Wert >31.02.2024< ist für das Feld >tag< kein gültiges Datum.")},
        // emptied, a number without NULL needs a value
        {11, "", QString::fromUtf8("Das Feld >stufe< darf nicht leer sein: es braucht einen Wert.")},
        // cut inside a character the server calls a long text an incorrect string; lengths as it counts them
        {12, note.repeated(64),
         QString::fromUtf8("Der Wert für das Feld >notiz< ist zu lang (64 Zeichen, 256 Bytes; das Feld fasst höchstens 255 Bytes).")},
        {12, "a" + QString(127, QChar(0xE4)) + "a",
         QString::fromUtf8("Der Wert für das Feld >notiz< ist zu lang (129 Zeichen, 256 Bytes; das Feld fasst höchstens 255 Bytes).")},
        {13, note.repeated(64), note.repeated(20) + QString::fromUtf8("… (64 Zeichen)< für das Feld >art< ist kein Eintrag")},
    };
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.text.toStdString());
            svc.clear();
            d->frm2_grdDaten->setCell(1, f.zeile, f.text);
            d->frm2_btnAendernClick(d->frm2_btnAendern);
            const QString status = d->frm2_stbStatus->Panels(0).Text();
            EXPECT_TRUE(status.contains("NICHT erfolgreich. ")) << status.toStdString();
            EXPECT_TRUE(status.contains(f.grund)) << status.toStdString();
            EXPECT_TRUE(svc.lastMessage().contains(f.grund)) << svc.lastMessage().toStdString();
            // a computed field is refused before the server is asked
            if (f.zeile >= 5 && f.zeile != 6 && !f.text.isEmpty()) {
                EXPECT_TRUE(svc.lastMessage().contains("\r\rMeldung des Servers: Fehler "));
            }
            EXPECT_FALSE(status.contains(QString::fromUtf8("\xE2\x82\xAC"))) << "the euro sign fits latin1";
            EXPECT_EQ(db->rows(lesen), vorher);
            d->frm2_btnAktuellClick(d->frm2_btnAktuell);
        }
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
}

// After a write the dialog and the records page show the row as stored: stepping
// away and back shows the new value.
TEST_F(Satzdialoge, SteppingBackAfterAWriteShowsTheNewValue) {
    datensaetze("SELECT * FROM `artikel` ORDER BY 1");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 3, "1,5");
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        EXPECT_EQ(d->frm2_grdDaten->Cells(1, 2), "Motor");
        QTest::mouseClick(d->frm2_imgDBZurueck, Qt::LeftButton);
        EXPECT_EQ(d->frm2_grdDaten->Cells(1, 3), "1.50");
        // the next change starts from the stored row: nothing else is written
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 4, "Dach");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    EXPECT_EQ(db->rows("SELECT * FROM artikel WHERE nr = 1"), QStringList{"|1|Pumpe|1.50|Dach|alt|"});
}

// A row saved as new leaves out only a column the server numbers itself, even
// with the first field protected.
TEST_F(Satzdialoge, NewRowLeavesOutOnlyWhatTheServerNumbers) {
    db->exec("DROP TABLE IF EXISTS posten");
    db->exec("CREATE TABLE posten (code VARCHAR(5) NOT NULL, text VARCHAR(20), id INT NOT NULL AUTO_INCREMENT UNIQUE)");
    db->exec("INSERT INTO posten (code, text) VALUES ('A', 'eins')");
    datensaetze("SELECT * FROM `posten`", "posten");
    form->oIndex1 = true;
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = false;
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 2, "zwei");
        d->frm2_btnNeuClick(d->frm2_btnNeu);
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
    EXPECT_EQ(db->rows("SELECT * FROM posten ORDER BY id"), (QStringList{"|A|eins|1|", "|A|zwei|2|"}))
        << svc.lastMessage().toStdString();
}

// A refused value stays in its cell, marked, and is not sent again with the next
// change of another cell, whether our check or the server refused it; it stays
// through that write's reading of the row, until given again or F9 shows the stored
// value. Given again, it is checked against the value it was typed over.
TEST_F(Satzdialoge, ARefusedValueIsNotSentAgainWithTheNextChange) {
    db->exec("DROP TABLE IF EXISTS etiketten");
    db->exec("CREATE TABLE etiketten (nr INT NOT NULL PRIMARY KEY, kurz VARCHAR(3), ort VARCHAR(20), menge INT)");
    db->exec("INSERT INTO etiketten VALUES (1, 'abc', 'Keller', 5)");
    const QString lesen = "SELECT kurz, ort, menge FROM etiketten";
    datensaetze("SELECT * FROM `etiketten`", "etiketten");
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        vcl::TStringGrid* g = d->frm2_grdDaten;
        const auto status = [d] { return d->frm2_stbStatus->Panels(0).Text(); };
        struct Fall {
            int zeile;
            QString text, grund;
        };
        for (const Fall& f : {Fall{2, "abcd", "zu lang"}, Fall{4, "99999999999", ">menge<"}}) {
            SCOPED_TRACE(f.text.toStdString());
            svc.clear();
            const QString gespeichert = g->Cells(1, f.zeile);
            tippen(g, d->frm2_cbP_Eingabe, 1, f.zeile, f.text);
            EXPECT_TRUE(status().contains("NICHT erfolgreich") && status().contains(f.grund)) << status().toStdString();
            EXPECT_TRUE(svc.lastMessage().contains("gelb hinterlegt")) << svc.lastMessage().toStdString();
            EXPECT_EQ(g->Cells(1, f.zeile), f.text);
            const QString ort = "Ort " + QString::number(f.zeile);
            tippen(g, d->frm2_cbP_Eingabe, 1, 3, ort);
            EXPECT_TRUE(status().endsWith(": Eintragen des Datensatzes (Record) erfolgreich.")) << status().toStdString();
            EXPECT_EQ(db->rows(lesen), QStringList{"|abc|" + ort + "|5|"});
            EXPECT_EQ(g->Cells(1, f.zeile), f.text);
            EXPECT_NE(g->Cells(1, f.zeile), gespeichert);
        }
        // both refused values are still there after the second write, neither was sent
        EXPECT_EQ(g->Cells(1, 2), "abcd");
        EXPECT_EQ(g->Cells(1, 4), "99999999999");
        // another program changes the refused field; the value given again was typed over "abc"
        db->exec("UPDATE etiketten SET kurz = 'xyz'");
        tippen(g, d->frm2_cbP_Eingabe, 1, 2, "ab");
        EXPECT_TRUE(status().contains("Das Feld >kurz< wurde inzwischen an anderer Stelle geändert")) << status().toStdString();
        EXPECT_EQ(db->value("SELECT kurz FROM etiketten"), "xyz");
        EXPECT_EQ(g->Cells(1, 2), "ab");
        d->frm2_MenuBearbeiten_Refresh->Click();
        EXPECT_EQ(g->Cells(1, 2), "xyz");
        EXPECT_EQ(g->Cells(1, 4), "5");
        tippen(g, d->frm2_cbP_Eingabe, 1, 2, "ab");
        EXPECT_EQ(db->value("SELECT kurz FROM etiketten"), "ab");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    });
}

}  // namespace
