// The table page's "Konvertieren" gives every character column a new collation
// and keeps the rest of what the server holds of it (a CHECK, a default
// expression, INVISIBLE, a comment), compared with SHOW CREATE TABLE.

#include "editor/data/db_spalten.h"

#include "common/pipefeld.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// Only the column's own character set and collation change: what stands in
// quotes or parentheses is never read as a clause.
TEST(DefinitionMitKollation, ReplacesOnlyTheColumnsOwnClauses) {
    struct Fall {
        const char* definition;
        const char* kollation;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"varchar(20) CHARACTER SET latin1 COLLATE latin1_swedish_ci NOT NULL CHECK (`a` <> 'x' collate latin1_bin)",
         "latin1_german1_ci",
         "varchar(20) CHARACTER SET latin1 COLLATE latin1_german1_ci NOT NULL CHECK (`a` <> 'x' collate latin1_bin)"},
        // the table's own collation is left out: the clause is added after the type
        {"varchar(30) DEFAULT 'text COLLATE x'", "latin1_german1_ci",
         "varchar(30) CHARACTER SET latin1 COLLATE latin1_german1_ci DEFAULT 'text COLLATE x'"},
        {"char(5) INVISIBLE DEFAULT 'q'", "latin1_bin", "char(5) CHARACTER SET latin1 COLLATE latin1_bin INVISIBLE DEFAULT 'q'"},
        {"text", "utf8mb4_unicode_ci", "text CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"},
        {"enum('a b','c''d','x,y) COLLATE z') CHARACTER SET latin1 COLLATE latin1_swedish_ci DEFAULT NULL COMMENT 'Art COLLATE'",
         "latin1_german2_ci",
         "enum('a b','c''d','x,y) COLLATE z') CHARACTER SET latin1 COLLATE latin1_german2_ci DEFAULT NULL COMMENT 'Art COLLATE'"},
        // a collation alone, as a server writes it when the character set is the table's
        {"text COLLATE latin1_bin DEFAULT NULL", "latin1_general_cs",
         "text CHARACTER SET latin1 COLLATE latin1_general_cs DEFAULT NULL"},
        {"varchar(10) CHARACTER SET latin1 COLLATE latin1_bin DEFAULT (_latin1'a' collate latin1_bin)"
         " CHECK (`d` <> _latin1'b' collate latin1_bin)",
         "latin1_german1_ci",
         "varchar(10) CHARACTER SET latin1 COLLATE latin1_german1_ci DEFAULT (_latin1'a' collate latin1_bin)"
         " CHECK (`d` <> _latin1'b' collate latin1_bin)"},
        // a backslash closing a literal does not hide its quote
        {"varchar(10) CHARACTER SET latin1 COLLATE latin1_bin DEFAULT 'C:\\\\' COMMENT 'COLLATE x'", "latin1_german1_ci",
         "varchar(10) CHARACTER SET latin1 COLLATE latin1_german1_ci DEFAULT 'C:\\\\' COMMENT 'COLLATE x'"},
        {"varchar(100) /*M!100301 COMPRESSED*/ CHARACTER SET latin1 COLLATE latin1_bin DEFAULT NULL", "latin1_german1_ci",
         "varchar(100) CHARACTER SET latin1 COLLATE latin1_german1_ci /*M!100301 COMPRESSED*/ DEFAULT NULL"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.definition);
        const QString ergebnis = pelsamo::DefinitionMitKollation(f.definition, f.kollation);
        EXPECT_EQ(ergebnis, f.erwartet);
        // the check after a convert reads the server's definition the same way
        EXPECT_EQ(pelsamo::DefinitionMitKollation(ergebnis, f.kollation), ergebnis);
    }
}

class Konvertieren : public EditorDbFixture<Konvertieren> {
public:
    static constexpr const char* kDatenbank = "konvertieren";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS kv");
        ASSERT_TRUE(db->exec(
            "CREATE TABLE kv (id INT NOT NULL PRIMARY KEY,"
            " name VARCHAR(20) NOT NULL CHECK (name <> 'COLLATE'),"
            " kurz CHAR(12) CHARACTER SET latin1 COLLATE latin1_general_cs DEFAULT (concat('a', ' COLLATE b')),"
            " geheim VARCHAR(10) INVISIBLE DEFAULT 'q' COMMENT 'nicht in SELECT *',"
            " art ENUM('a b', 'c''d', 'x,y') NOT NULL DEFAULT 'a b' COMMENT 'Art, COLLATE bleibt',"
            " notiz TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,"
            " zahl INT DEFAULT 7,"
            " ganz VARCHAR(30) AS (concat('z', zahl)) VIRTUAL)"
            " CHARACTER SET latin1 COLLATE latin1_german1_ci"));
        ASSERT_TRUE(db->exec("INSERT INTO kv (id, name, geheim, art, notiz) VALUES"
                             " (1, 'Müller', 'g1', 'c''d', 'Übung'), (2, 'Groß', DEFAULT, DEFAULT, NULL)"));
        ASSERT_TRUE(alsAdminVerbinden(*db));
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabTabellen));
        svc.clear();
    }

    std::string showCreate() {
        return common::PipeFeld(db->rows("SHOW CREATE TABLE kv").value(0), 2).toString().toStdString();
    }
    QStringList daten() { return db->rows("SELECT id, name, kurz, geheim, art, notiz, zahl, ganz FROM kv ORDER BY id"); }

    // Chooses `kollation` on the table page and converts table kv, answering the question with Yes.
    void konvertieren(const QString& kollation) {
        pelsamo::TForm1& f = *form;
        f.frm1_cb3_Kollation->setItemIndex(f.frm1_cb3_Kollation->IndexOf(kollation));
        f.frm1_cb3_KollationChange(f.frm1_cb3_Kollation);
        QTest::mouseClick(f.frm1_btn3_Kollation, Qt::LeftButton);
        ASSERT_EQ(f.zKollation, kollation);
        f.frm1_cb3_TabelleName->setText("kv");
        svc.clear();
        svc.answer(vcl::idYes);
        QTest::mouseClick(f.frm1_btnKonvert, Qt::LeftButton);
        ASSERT_EQ(svc.messages(), QStringList{"Wollen Sie wirklich alle Felder der Tabelle >kv<\rin die Kollation >" +
                                              kollation + "< konvertieren (Convert)!?\r\r" +
                                              "Wir empfehlen, vorher die Tabelle komplett zu sichern."});
    }
    // The convert's log lines of this run.
    std::string protokoll() {
        QStringList zeilen;
        for (const QString& z : form->frm1_rtf3_Status->Lines())
            if (z.contains("Convert erfolgt")) zeilen << z.section(u'\t', 1);
        return zeilen.join(" / ").toStdString();
    }
};

// To another collation and back to the table's own (which the server then leaves
// out of the definition): each time only the collation clauses change, the CHECK
// still refuses, the data stay, every column is told converted.
TEST_F(Konvertieren, OnlyTheCollationClausesChange) {
    const QString vorher = QString::fromStdString(showCreate());
    const QStringList werte = daten();
    const QString german2 = QString(vorher)
                                .replace("`name` varchar(20) NOT NULL",
                                         "`name` varchar(20) CHARACTER SET latin1 COLLATE latin1_german2_ci NOT NULL")
                                .replace("latin1_general_cs", "latin1_german2_ci")
                                .replace("`geheim` varchar(10) INVISIBLE",
                                         "`geheim` varchar(10) CHARACTER SET latin1 COLLATE latin1_german2_ci INVISIBLE")
                                .replace("`art` enum('a b','c''d','x,y') NOT NULL",
                                         "`art` enum('a b','c''d','x,y') CHARACTER SET latin1 COLLATE latin1_german2_ci NOT NULL")
                                .replace("`notiz` text CHARACTER SET utf8mb4 COLLATE utf8mb4_bin",
                                         "`notiz` text CHARACTER SET latin1 COLLATE latin1_german2_ci");
    ASSERT_NE(german2, vorher);
    konvertieren("latin1_german2_ci");
    EXPECT_EQ(showCreate(), german2.toStdString());
    const std::string ok = "Convert erfolgt: OK name / Convert erfolgt: OK kurz / Convert erfolgt: OK geheim /"
                           " Convert erfolgt: OK art / Convert erfolgt: OK notiz";
    EXPECT_EQ(protokoll(), ok);

    // back to the table's collation: the server writes none of the clauses
    form->frm1_rtf3_Status->Clear();
    konvertieren("latin1_german1_ci");
    EXPECT_EQ(showCreate(), QString(vorher)
                                .replace(" CHARACTER SET latin1 COLLATE latin1_general_cs", "")
                                .replace("`notiz` text CHARACTER SET utf8mb4 COLLATE utf8mb4_bin", "`notiz` text")
                                .toStdString());
    EXPECT_EQ(protokoll(), ok);

    EXPECT_EQ(daten(), werte);
    EXPECT_FALSE(db->connection()->Execute("INSERT INTO kv (id, name) VALUES (3, 'COLLATE')"));
    EXPECT_EQ(db->rows("SELECT * FROM kv WHERE id = 1"), QStringList{"|1|Müller|a COLLATE b|c'd|Übung|7|z7|"});
}

// A convert the server refuses names, per column, the table and the reason in
// German; so does the Status page. The refused column stays as it was.
TEST_F(Konvertieren, ARefusalNamesTableColumnAndReason) {
    // "Łódź", which latin1 cannot hold
    ASSERT_TRUE(db->exec("UPDATE kv SET notiz = CONVERT(X'C581C3B364C5BA' USING utf8mb4) WHERE id = 1"));
    konvertieren("latin1_german2_ci");
    EXPECT_NE(showCreate().find("`notiz` text CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"), std::string::npos)
        << showCreate();
    const std::string log = protokoll();
    EXPECT_NE(log.find("Convert erfolgt: NOT  notiz (Tabelle kv) - Die Spalte 'notiz' kann Zeichen des Textes nicht "
                       "speichern"), std::string::npos) << log;
    const QString status = form->frm1_rtf1_Status->Text();
    EXPECT_TRUE(status.contains("Tabellenfunktion Fehler => kv")) << status.toStdString();
    EXPECT_FALSE(status.contains("Tabellenfunktion Fehler => 0")) << status.toStdString();
    EXPECT_TRUE(status.contains("Die Spalte 'notiz' kann Zeichen des Textes nicht speichern")) << status.toStdString();

    // a versioned table refuses every column
    ASSERT_TRUE(db->exec("ALTER TABLE kv ADD SYSTEM VERSIONING"));
    const std::string versioniert = showCreate();
    form->frm1_rtf3_Status->Clear();
    konvertieren("latin1_german2_ci");
    EXPECT_EQ(showCreate(), versioniert);
    EXPECT_NE(protokoll().find("Convert erfolgt: NOT  name (Tabelle kv) - Die Tabelle 'kv' ist systemversioniert"),
              std::string::npos) << protokoll();
    EXPECT_EQ(protokoll().find("Convert erfolgt: OK"), std::string::npos) << protokoll();
}

}  // namespace
