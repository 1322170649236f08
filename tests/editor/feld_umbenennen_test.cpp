// A column renamed in the field dialog, opened from the fields page by a double
// click: it keeps everything the server holds of it (a CHECK, a default
// expression, INVISIBLE), compared with SHOW CREATE TABLE; so does a change of
// its type or NULL flag. A column SELECT * leaves out is listed on the fields
// page, marked.

#include "editor/dialogs/felderdialog.h"

#include "common/db_connect.h"
#include "common/pipefeld.h"
#include "editor/data/db_spalten.h"
#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <functional>

using namespace tk::test;

namespace {

// Only the column's own CHECK is taken: the word in a comment, a default or the
// values of an enum is none.
TEST(DefinitionPruefungen, TakesTheColumnsOwnCheckOnly) {
    struct Fall {
        const char* definition;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"varchar(40) DEFAULT NULL CHECK (`v` <> 'bad')", "CHECK (`v` <> 'bad')"},
        {"longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL CHECK (json_valid(`j`))",
         "CHECK (json_valid(`j`))"},
        {"int(11) NOT NULL COMMENT 'CHECK (x)' check(`a` > 0 and `a` <> length(')'))",
         "check(`a` > 0 and `a` <> length(')'))"},
        {"enum('CHECK','b') DEFAULT 'CHECK' COMMENT 'wie `a`'", ""},
        {"varchar(10) DEFAULT (check_x(1)) INVISIBLE", ""},
        {"text", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.definition);
        EXPECT_EQ(pelsamo::DefinitionPruefungen(f.definition), f.erwartet);
    }
}

// A change of type, NULL or AUTO_INCREMENT touches only its own words of the
// definition the server keeps; a type without a character set drops the column's.
TEST(DefinitionGeaendert, ChangesOnlyWhatTheUserChanged) {
    struct Fall {
        const char* definition;
        pelsamo::DefinitionAenderung aenderung;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"varchar(30) /*M!100301 COMPRESSED*/ DEFAULT NULL", {"VARCHAR(40)", {}, {}},
         "VARCHAR(40) /*M!100301 COMPRESSED*/ DEFAULT NULL"},
        {"varchar(20) DEFAULT NULL WITHOUT SYSTEM VERSIONING", {"VARCHAR(30)", {}, {}},
         "VARCHAR(30) DEFAULT NULL WITHOUT SYSTEM VERSIONING"},
        {"varchar(20) CHARACTER SET latin1 COLLATE latin1_bin DEFAULT NULL COMMENT 'NOT NULL'", {{}, false, {}},
         "varchar(20) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL COMMENT 'NOT NULL'"},
        {"int(11) NOT NULL DEFAULT 3 CHECK (`a` > 0)", {{}, true, {}}, "int(11) NULL DEFAULT 3 CHECK (`a` > 0)"},
        {"int(10) unsigned DEFAULT NULL", {{}, {}, true}, "int(10) unsigned AUTO_INCREMENT"},
        {"bigint(20) NOT NULL AUTO_INCREMENT", {{}, {}, false}, "bigint(20) NOT NULL"},
        {"varchar(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '5'", {"INT", {}, {}},
         "INT NOT NULL DEFAULT '5'"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.definition);
        EXPECT_EQ(pelsamo::DefinitionGeaendert(f.definition, f.aenderung).toStdString(), f.erwartet);
    }
}

class FeldUmbenennen : public EditorDbFixture<FeldUmbenennen> {
public:
    static constexpr const char* kDatenbank = "feld_umbenennen";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS r");
        db->exec("CREATE TABLE r (id INT NOT NULL PRIMARY KEY, a INT CHECK (a > 0), j JSON,"
                 " u CHAR(36) DEFAULT uuid(), d DATE DEFAULT curdate(), h INT INVISIBLE DEFAULT 3,"
                 " e VARCHAR(10) NOT NULL DEFAULT 'x' COMMENT 'wie `a`')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        new pelsamo::TForm5(form.get());  // owned by the main window, as the program creates it
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabFields));
        form->frm1_cb7_Tabelle->setText("r");
        form->frm1_btn7_AktuellClick(nullptr);
        svc.clear();
    }

    // The column's line of SHOW CREATE TABLE, without its name and the comma after it.
    QString definition(const QString& spalte, const QString& tabelle = "r") {
        const QString text = common::PipeFeld(db->rows("SHOW CREATE TABLE " + tabelle).value(0), 2).toString();
        for (QString z : text.split(u'\n')) {
            z = z.trimmed();
            const QString kopf = "`" + spalte + "` ";
            if (!z.startsWith(kopf)) continue;
            if (z.endsWith(u',')) z.chop(1);
            return z.mid(kopf.size());
        }
        return QStringLiteral("(keine Spalte %1)").arg(spalte);
    }
    // The fields page's row of column `name`; 0 when it lists none.
    int feldZeile(const QString& name) {
        const vcl::TStringGrid* g = form->frm1_grd7_Fields;
        for (int r = 1; r < g->RowCount(); ++r)
            if (common::FeldGetrimmt(g->Cells(0, r), 1) == name) return r;
        return 0;
    }
    // Opens the input panel on row `zeile` of the open field dialog, chooses `wert`
    // from its list and confirms with Return.
    void waehlen(int zeile, const QString& wert) {
        auto* d = pelsamo::Form5;
        vcl::TStringGrid* g = d->frm5_grdDaten;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, zeile));
        QTest::keyClick(g, Qt::Key_Return);
        vcl::TComboBox* liste = d->frm5_cbP_Eingabe;
        ASSERT_TRUE(liste->isVisible()) << "no input panel opened";
        ASSERT_EQ(liste->lineEdit(), nullptr) << "no list";
        ASSERT_GE(liste->IndexOf(wert), 0) << liste->Items().join(u'|').toStdString();
        liste->setItemIndex(liste->IndexOf(wert));
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_FALSE(liste->isVisible());
    }
    // Opens the field dialog on column `alt` with a double click, types `neu` as its name and changes it.
    void umbenennen(const QString& alt, const QString& neu) {
        auto* d = pelsamo::Form5;
        const int zeile = feldZeile(alt);
        ASSERT_GT(zeile, 0) << alt.toStdString();
        bool offen = false;
        svc.onShowModal = [&](QWidget*) {
            offen = true;
            gestartet(d->frm5_tmrStart);
            tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, neu);
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, zeile);
        EXPECT_TRUE(offen);
    }
};

// Each renamed column's definition is the one it had, its own name in its CHECK
// renamed with it; success is told of each.
TEST_F(FeldUmbenennen, ARenameKeepsTheWholeDefinition) {
    struct Fall {
        const char* alt;
        const char* neu;
    };
    const Fall faelle[] = {{"a", "a2"}, {"j", "j2"}, {"u", "u2"}, {"d", "d2"}, {"h", "h2"}, {"e", "E"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alt);
        const QString vorher = definition(f.alt);
        umbenennen(f.alt, f.neu);
        EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
        QString erwartet = vorher;
        erwartet.replace("(`" + QString::fromUtf8(f.alt) + "`", "(`" + QString::fromUtf8(f.neu) + "`");
        EXPECT_EQ(definition(f.neu), erwartet);
        svc.clear();
    }
    // what the definitions hold still works
    EXPECT_FALSE(db->connection()->Execute("INSERT INTO r (id, a2) VALUES (1, -1)"));
    EXPECT_FALSE(db->connection()->Execute("INSERT INTO r (id, j2) VALUES (1, 'kein json')"));
    ASSERT_TRUE(db->exec("INSERT INTO r (id) VALUES (2)"));
    EXPECT_EQ(db->rows("SELECT LENGTH(u2), d2 = CURDATE(), h2 FROM r"), QStringList{"|36|1|3|"});
    EXPECT_EQ(db->rows("SELECT * FROM r").value(0).count(u'|'), 7);  // h2 still left out
}

// A change beyond the name restates the column from the server's listing: a default
// expression stays an expression, a literal a literal, and INVISIBLE stays.
TEST_F(FeldUmbenennen, AChangedTypeKeepsDefaultsAndInvisible) {
    db->exec("ALTER TABLE r ADD w VARCHAR(10) DEFAULT 'uuid()'");
    form->frm1_btn7_AktuellClick(nullptr);
    struct Fall {
        const char* spalte;
        int zeile;  // of the dialog: 3 length, 11 NULL
        const char* wert;
        const char* definition;
    };
    const Fall faelle[] = {{"u", 3, "40", "varchar(40) DEFAULT uuid()"},
                           {"w", 3, "12", "varchar(12) DEFAULT 'uuid()'"},
                           {"h", 11, "0", "int(11) NOT NULL INVISIBLE DEFAULT 3"}};
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.spalte);
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            d->frm5_grdDaten->setCell(1, f.zeile, f.wert);
            d->frm5_btnAendernClick(nullptr);
            EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile(f.spalte));
        EXPECT_EQ(definition(f.spalte), f.definition);
    }
}

// A new collation, with or without a new name, keeps the rest of what the server
// holds of the column: its CHECK, its default, its comment.
TEST_F(FeldUmbenennen, ANewCollationKeepsTheCheck) {
    ASSERT_TRUE(db->exec("ALTER TABLE r ADD k VARCHAR(10) CHARACTER SET latin1 NOT NULL DEFAULT 'q'"
                         " COMMENT 'Kürzel' CHECK (k <> 'COLLATE')"));
    form->frm1_btn7_AktuellClick(nullptr);
    struct Fall {
        const char* alt;
        const char* neu;
        const char* kollation;
        const char* definition;
    };
    const Fall faelle[] = {
        {"k", "k", "latin1_german2_ci",
         "varchar(10) CHARACTER SET latin1 COLLATE latin1_german2_ci NOT NULL DEFAULT 'q' COMMENT 'Kürzel'"
         " CHECK (`k` <> 'COLLATE')"},
        {"k", "k2", "latin1_bin",
         "varchar(10) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT 'q' COMMENT 'Kürzel'"
         " CHECK (`k2` <> 'COLLATE')"},
    };
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu);
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, f.neu);
            d->frm5_grdDaten->setCell(1, 8, f.kollation);
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile(f.alt));
        EXPECT_EQ(definition(f.neu).toStdString(), f.definition);
    }
    EXPECT_FALSE(db->connection()->Execute("INSERT INTO r (id, k2) VALUES (9, 'COLLATE')"));
}

// A change of type or NULL flag keeps the column's CHECK, naming the column's new
// name when it is renamed too; a JSON column keeps the check of its values.
TEST_F(FeldUmbenennen, AChangedTypeOrNullKeepsTheCheck) {
    ASSERT_TRUE(db->exec("ALTER TABLE r ADD v VARCHAR(40) CHECK (v <> 'bad')"));
    form->frm1_btn7_AktuellClick(nullptr);
    const QString json = definition("j");  // with the check MariaDB gives a JSON column
    struct Fall {
        const char* alt;
        const char* neu;
        int zeile;  // of the dialog: 3 length, 11 NULL
        const char* wert;
        QString definition;
    };
    const Fall faelle[] = {
        {"v", "v", 3, "60", "varchar(60) DEFAULT NULL CHECK (`v` <> 'bad')"},
        {"v", "v2", 3, "80", "varchar(80) DEFAULT NULL CHECK (`v2` <> 'bad')"},
        {"j", "j", 11, "0", QString(json).replace("DEFAULT NULL", "NOT NULL")},
        {"j", "j", 11, "NULL", json},
    };
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.neu) + " " + f.wert);
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            if (QString::fromUtf8(f.neu) != f.alt) tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, f.neu);
            if (f.zeile == 11) waehlen(f.zeile, f.wert);
            else tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, f.zeile, f.wert);
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile(f.alt));
        EXPECT_EQ(definition(f.neu).toStdString(), f.definition.toStdString());
    }
    // the checks still refuse what they refused
    EXPECT_FALSE(db->connection()->Execute("INSERT INTO r (id, v2) VALUES (1, 'bad')"));
    ASSERT_TRUE(db->exec("INSERT INTO r (id, v2) VALUES (2, 'gut')"));
    if (json.contains("json_valid")) {
        EXPECT_FALSE(db->connection()->Execute("INSERT INTO r (id, j) VALUES (3, 'kein json')"));
    }
}

// A new type under which a row breaks the column's CHECK is refused with the
// server's reason in German words; the column stays as it was.
TEST_F(FeldUmbenennen, ATypeARowBreaksIsRefusedWithItsReason) {
    ASSERT_TRUE(db->exec("ALTER TABLE r ADD z DOUBLE CHECK (z <> 2)"));
    ASSERT_TRUE(db->exec("INSERT INTO r (id, z) VALUES (1, 1.6)"));  // 2 as a whole number
    form->frm1_btn7_AktuellClick(nullptr);
    const QString vorher = definition("z");
    auto* d = pelsamo::Form5;
    bool offen = false;
    svc.onShowModal = [&](QWidget*) {
        offen = true;
        gestartet(d->frm5_tmrStart);
        waehlen(2, "INTEGER");
        QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
        EXPECT_TRUE(svc.lastMessage().startsWith("Eintragen des Feldes (Fields) NICHT erfolgreich.\r\rEin Datensatz der "
                                                 "Tabelle 'r' erfüllt die Prüfregel (CHECK) des Feldes 'z' nicht."))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(d->frm5_stbStatus->Panels(0).Text().contains("NICHT erfolgreich. Ein Datensatz der Tabelle 'r'"));
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, feldZeile("z"));
    EXPECT_TRUE(offen);
    for (const QString& m : svc.messages()) EXPECT_FALSE(m.startsWith("Eintragen des Feldes (Field) erfolgreich"));
    EXPECT_EQ(definition("z"), vorher);
    EXPECT_EQ(db->value("SELECT z FROM r"), "1.6");
}

// A new length keeps what the listing does not show: COMPRESSED, and WITHOUT SYSTEM
// VERSIONING on a versioned table the server lets change. A definition the server
// changed otherwise than asked (a TIMESTAMP given a default and ON UPDATE) is no success.
TEST_F(FeldUmbenennen, AChangeKeepsWhatTheListingDoesNotShow) {
    ASSERT_TRUE(db->exec("CREATE OR REPLACE TABLE vk (id INT NOT NULL PRIMARY KEY, c VARCHAR(30) COMPRESSED,"
                         " w VARCHAR(20) WITHOUT SYSTEM VERSIONING, t DATETIME NOT NULL) WITH SYSTEM VERSIONING"));
    common::DB_ConnectReset(1, form->frm1_btn2_dbConnect);  // the new table in the choice
    ASSERT_TRUE(form->lzBank->Execute("SET SESSION system_versioning_alter_history = KEEP"));
    ASSERT_TRUE(form->lzBank->Execute("SET SESSION explicit_defaults_for_timestamp = OFF"));
    form->frm1_cb7_Tabelle->setText("vk");
    form->frm1_btn7_AktuellClick(nullptr);
    const auto vkDefinition = [&](const QString& spalte) {
        const QString text = common::PipeFeld(db->rows("SHOW CREATE TABLE vk").value(0), 2).toString();
        for (QString z : text.split(u'\n')) {
            z = z.trimmed();
            if (!z.startsWith("`" + spalte + "` ")) continue;
            if (z.endsWith(u',')) z.chop(1);
            return z.mid(spalte.size() + 3);
        }
        return QString();
    };
    struct Fall {
        const char* spalte;
        int zeile;  // of the dialog: 2 type, 3 length
        const char* wert;
        bool erfolg;
        QString definition;
    };
    const Fall faelle[] = {
        {"c", 3, "40", true, "varchar(40) /*M!100301 COMPRESSED*/ DEFAULT NULL"},
        {"w", 3, "30", true, "varchar(30) DEFAULT NULL WITHOUT SYSTEM VERSIONING"},
        {"t", 2, "TIMESTAMP", false, ""},
    };
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.spalte);
        QString box;
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            if (f.zeile == 2) waehlen(f.zeile, f.wert);
            else tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, f.zeile, f.wert);
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            box = svc.lastMessage();
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile(f.spalte));
        if (f.erfolg) {
            EXPECT_EQ(box, "Eintragen des Feldes (Field) erfolgreich.");
            EXPECT_EQ(vkDefinition(f.spalte).toStdString(), f.definition.toStdString());
        } else {
            EXPECT_TRUE(box.startsWith("Eintragen des Feldes (Fields) NICHT erfolgreich.\r\rDie Definition des Feldes "
                                       ">t< ist nicht die verlangte:")) << box.toStdString();
            EXPECT_TRUE(box.contains("nachher:\t" + vkDefinition("t"))) << box.toStdString();
        }
    }
    // the unversioned column still keeps no history
    ASSERT_TRUE(db->exec("INSERT INTO vk (id, c, w) VALUES (1, 'a', 'b')"));
    ASSERT_TRUE(db->exec("UPDATE vk SET w = 'c'"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM vk FOR SYSTEM_TIME ALL"), "1");
    db->exec("DROP TABLE vk");
}

// NOT NULL on a COMPRESSED column without NULL rows: the server adds a default of
// its own; the change is there and told as made, naming that default. While a row
// holds NULL the change is refused with that reason in German, the server's text
// after it, and nothing changes. The fields page shows the declared length.
TEST_F(FeldUmbenennen, NotNullOnACompressedColumnIsToldAsTheServerMadeIt) {
    ASSERT_TRUE(db->exec("CREATE OR REPLACE TABLE kz (id INT NOT NULL PRIMARY KEY,"
                         " z2 VARCHAR(40) COMPRESSED DEFAULT NULL) CHARACTER SET latin1"));
    ASSERT_TRUE(db->exec("INSERT INTO kz VALUES (1, 'eins'), (2, NULL), (3, 'dreiä')"));
    common::DB_ConnectReset(1, form->frm1_btn2_dbConnect);  // the new table in the choice
    form->frm1_cb7_Tabelle->setText("kz");
    form->frm1_btn7_AktuellClick(nullptr);
    ASSERT_EQ(feldZeile("z2"), 2);
    EXPECT_EQ(common::FeldGetrimmt(form->frm1_grd7_Fields->Cells(0, 2), 3), "40");  // "Feld Len."
    const auto tabelle = [&] {
        return common::PipeFeld(db->rows("SHOW CREATE TABLE kz").value(0), 2).toString() + "\n" +
               db->rows("SELECT id, HEX(z2) FROM kz ORDER BY id").join(u'\n');
    };
    struct Fall {
        const char* vorher;  // a statement before the change
        bool erfolg;
        const char* box;
    };
    const Fall faelle[] = {
        {"", false,
         "Eintragen des Feldes (Fields) NICHT erfolgreich.\r\rDas Feld >z2< enthält in einem Datensatz NULL (keinen "
         "Wert); ein Feld mit NOT NULL kann das nicht halten. Bitte geben Sie diesem Datensatz erst einen Wert, oder "
         "lassen Sie NULL zu. Nichts wurde geändert.\r(Fehler 1265: Data truncated for column 'z2' at row 2)"},
        {"UPDATE kz SET z2 = 'zwei' WHERE id = 2", true,
         "Eintragen des Feldes (Field) erfolgreich.\r\rDer Datenbankserver hat dem Feld >z2< dabei von sich aus einen "
         "Vorgabewert gegeben (DEFAULT ''): ein neuer Datensatz ohne Wert für das Feld erhält ihn.\r\r"
         "verlangt:\tvarchar(40) /*M!100301 COMPRESSED*/ NOT NULL\r"
         "nachher:\tvarchar(40) /*M!100301 COMPRESSED*/ NOT NULL DEFAULT ''"},
    };
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        if (*f.vorher) {
            ASSERT_TRUE(db->exec(f.vorher));
        }
        const QString vorher = tabelle();
        QString box;
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            waehlen(11, "0");
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            box = svc.lastMessage();
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile("z2"));
        EXPECT_TRUE(box.startsWith(f.box)) << box.toStdString();
        if (f.erfolg) {
            EXPECT_EQ(definition("z2", "kz").toStdString(), "varchar(40) /*M!100301 COMPRESSED*/ NOT NULL DEFAULT ''");
            EXPECT_EQ(tabelle(), QString(vorher).replace("COMPRESSED*/ DEFAULT NULL", "COMPRESSED*/ NOT NULL DEFAULT ''"));
        } else {
            EXPECT_EQ(tabelle(), vorher);
        }
    }
    db->exec("DROP TABLE kz");
}

// A change the server refuses for the table's own rules (a versioned table, a
// column a foreign key uses) names the reason in German, with table and column.
TEST_F(FeldUmbenennen, ARefusedChangeNamesTheTablesRule) {
    db->exec("DROP TABLE IF EXISTS kind, eltern, vr");
    ASSERT_TRUE(db->exec("CREATE TABLE vr (id INT NOT NULL PRIMARY KEY, a VARCHAR(20)) WITH SYSTEM VERSIONING"));
    ASSERT_TRUE(db->exec("CREATE TABLE eltern (id INT NOT NULL PRIMARY KEY, code INT, UNIQUE KEY (code)) ENGINE=InnoDB"));
    ASSERT_TRUE(db->exec("CREATE TABLE kind (id INT NOT NULL PRIMARY KEY, eid INT,"
                         " CONSTRAINT fk_kind FOREIGN KEY (eid) REFERENCES eltern (code)) ENGINE=InnoDB"));
    common::DB_ConnectReset(1, form->frm1_btn2_dbConnect);  // the new tables in the choice
    struct Fall {
        const char* tabelle;
        const char* spalte;
        const char* laenge;
        const char* grund;
    };
    const Fall faelle[] = {
        {"vr", "a", "30", "Die Tabelle 'vr' ist systemversioniert"},
        {"eltern", "code", "", "Das Feld 'code' kann so nicht geändert werden: der Fremdschlüssel 'fk_kind' der Tabelle "
                               "'kind' verweist auf es"},
        {"kind", "eid", "", "Das Feld 'eid' kann so nicht geändert werden: es gehört zum Fremdschlüssel 'fk_kind'"},
    };
    auto* d = pelsamo::Form5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const QString vorher = common::PipeFeld(db->rows(QString("SHOW CREATE TABLE ") + f.tabelle).value(0), 2).toString();
        form->frm1_cb7_Tabelle->setText(f.tabelle);
        form->frm1_btn7_AktuellClick(nullptr);
        QString box;
        svc.onShowModal = [&](QWidget*) {
            gestartet(d->frm5_tmrStart);
            if (*f.laenge) tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 3, f.laenge);
            else waehlen(2, "STRING");
            QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
            box = svc.lastMessage();
            QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd7_Fields, 1, feldZeile(f.spalte));
        EXPECT_TRUE(box.startsWith(QString("Eintragen des Feldes (Fields) NICHT erfolgreich.\r\r") + f.grund))
            << box.toStdString();
        EXPECT_EQ(common::PipeFeld(db->rows(QString("SHOW CREATE TABLE ") + f.tabelle).value(0), 2).toString(), vorher);
    }
    db->exec("DROP TABLE IF EXISTS kind, eltern, vr");
}

// The fields page lists the invisible column in its place, marked, with its own
// properties; the columns after it keep theirs. The field dialog shows the mark.
TEST_F(FeldUmbenennen, TheFieldsPageListsAnInvisibleColumnMarked) {
    const vcl::TStringGrid* g = form->frm1_grd7_Fields;
    ASSERT_EQ(g->RowCount(), 8);
    auto feld = [&](int r, int n) { return common::FeldGetrimmt(g->Cells(0, r), n).trimmed(); };
    EXPECT_EQ(feld(6, 1), "h");
    EXPECT_EQ(feld(6, 10), "(unsichtbar)");
    EXPECT_EQ(feld(6, 11), "-1");
    EXPECT_EQ(feld(7, 1), "e");
    EXPECT_EQ(feld(7, 8), db->value("SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA ="
                                    " DATABASE() AND TABLE_NAME = 'r' AND COLUMN_NAME = 'e'"));
    EXPECT_EQ(feld(7, 10), "");
    EXPECT_EQ(feld(7, 11), "0");
    EXPECT_EQ(form->frm1_lbl7_Titel15->Caption(), "Inhalt der Tabelle (7):");
    auto* d = pelsamo::Form5;
    bool offen = false;
    svc.onShowModal = [&](QWidget*) {
        offen = true;
        gestartet(d->frm5_tmrStart);
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 1), "h");
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 10), "(unsichtbar)");
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 6);
    EXPECT_TRUE(offen);
}

}  // namespace
