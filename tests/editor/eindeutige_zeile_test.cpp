// The record dialog, opened by a double click on the records page, writes or
// deletes only a row it can tell apart in the result shown: an earlier version
// of a system-versioned row is only read, and a key the result shows twice (a
// join) is refused with the reason; the table stays as it was.

#include "editor/dialogs/datensatzdialog.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <functional>

using namespace tk::test;

namespace {

class EindeutigeZeile : public EditorDbFixture<EindeutigeZeile> {
public:
    static constexpr const char* kDatenbank = "eindeutige_zeile";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS sv");
        db->exec("CREATE TABLE sv (id INT NOT NULL PRIMARY KEY, v INT) WITH SYSTEM VERSIONING");
        db->exec("INSERT INTO sv VALUES (1, 1), (2, 20)");
        for (const char* v : {"2", "3", "4"}) db->exec(QString("UPDATE sv SET v = %1 WHERE id = 1").arg(v));
        db->exec("DROP TABLE IF EXISTS lager");
        db->exec("CREATE TABLE lager (teil INT NOT NULL, ort VARCHAR(20))");
        db->exec("INSERT INTO lager VALUES (1, 'Keller'), (1, 'Halle'), (2, 'Dach')");
        ASSERT_TRUE(alsAdminVerbinden(*db));
        new pelsamo::TForm2(form.get());  // owned by the main window, as the program creates it
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabRecords));
        svc.clear();
    }

    void datensaetze(const QString& maske) {
        form->frm1_cb6_Tabelle->setText("sv");
        form->frm1_ed6_Maske->setText(maske);
        form->frm1_btn6_AktuellClick(nullptr);
    }
    // Opens the record dialog on row `zeile` by a double click and runs `ablauf` in it once it has started.
    void datensatzDialog(int zeile, const std::function<void(pelsamo::TForm2*)>& ablauf) {
        auto* d = pelsamo::Form2;
        bool offen = false;
        svc.onShowModal = [&](QWidget*) {
            offen = true;
            gestartet(d->frm2_tmrStart);
            svc.clear();
            ablauf(d);
            QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd6_Inhalt, 1, zeile);
        EXPECT_TRUE(offen);
    }
    QStringList versionen() {
        return db->rows("SELECT id, v, row_end > NOW(6) FROM sv FOR SYSTEM_TIME ALL ORDER BY id, row_start");
    }
};

TEST_F(EindeutigeZeile, AnEarlierVersionIsOnlyRead) {
    const QStringList vorher = versionen();
    ASSERT_EQ(vorher, (QStringList{"|1|1|0|", "|1|2|0|", "|1|3|0|", "|1|4|1|", "|2|20|1|"}));
    datensaetze("SELECT * FROM sv FOR SYSTEM_TIME ALL ORDER BY id, v");
    ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 6);
    datensatzDialog(2, [&](pelsamo::TForm2* d) {
        EXPECT_EQ(d->frm2_grdDaten->Cells(1, 2), "2");
        QTest::mouseClick(d->frm2_imgDBLoeschen, Qt::LeftButton);
        ASSERT_EQ(svc.messages().size(), 1);  // refused before the question
        EXPECT_TRUE(svc.lastMessage().startsWith(
            "Die angezeigten Datensätze können nur gelesen werden: die Abfrage liest mit FOR SYSTEM_TIME"))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().endsWith("Der Datensatz kann daher nicht gelöscht werden."));
        svc.clear();
        d->frm2_grdDaten->setCell(1, 2, "7");
        d->frm2_btnAendernClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().contains("können nur gelesen werden")) << svc.lastMessage().toStdString();
    });
    EXPECT_EQ(versionen(), vorher);
}

// A join shows row 1 of sv twice: neither of the two is written or deleted; row 2,
// shown once, is.
TEST_F(EindeutigeZeile, AKeyShownTwiceIsRefused) {
    datensaetze("SELECT sv.* FROM sv JOIN lager ON lager.teil = sv.id ORDER BY sv.id, lager.ort");
    ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 4);
    datensatzDialog(1, [&](pelsamo::TForm2* d) {
        QTest::mouseClick(d->frm2_imgDBLoeschen, Qt::LeftButton);
        ASSERT_EQ(svc.messages().size(), 1);
        EXPECT_EQ(svc.lastMessage(),
                  "Der Schlüssel >id=1< steht 2-mal in den angezeigten Datensätzen: der gewählte Datensatz ist über "
                  "ihn nicht von den anderen zu unterscheiden.\r\rDer Datensatz kann daher nicht gelöscht werden.");
        svc.clear();
        d->frm2_grdDaten->setCell(1, 2, "9");
        d->frm2_btnAendernClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().contains("steht 2-mal")) << svc.lastMessage().toStdString();
    });
    EXPECT_EQ(db->rows("SELECT * FROM sv ORDER BY id"), (QStringList{"|1|4|", "|2|20|"}));
    datensatzDialog(3, [&](pelsamo::TForm2* d) {
        d->frm2_grdDaten->setCell(1, 2, "21");
        d->frm2_btnAendernClick(nullptr);
        EXPECT_EQ(d->frm2_btnBeenden->Tag, 99) << svc.lastMessage().toStdString();
    });
    EXPECT_EQ(db->rows("SELECT * FROM sv ORDER BY id"), (QStringList{"|1|4|", "|2|21|"}));
}

}  // namespace
