// The record, field and free-text search dialogs opened the way the editor
// opens them (a double click on the page's grid, the page's icon) and used
// with mouse and keys: while one is open the main window takes no input, the
// dialog's own controls do, and what is typed reaches the database.

#include "editor/dialogs/form2.h"
#include "editor/dialogs/form5.h"
#include "editor/dialogs/form6.h"
#include "editor/app/hauptsperre.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "platform/inifile.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class DialogeBedienen : public EditorFixture {
protected:
    static void SetUpTestSuite() { db = new TestDatabase("dialoge"); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS teile");
        db->exec("CREATE TABLE teile (nummer INT NOT NULL PRIMARY KEY, name VARCHAR(30), ort VARCHAR(30))");
        db->exec("INSERT INTO teile VALUES (1, 'Pumpe', 'Keller'), (2, 'Motor', 'Halle')");
        vcl::TIniFile ini(this->ini());
        ini.WriteBool("Sicherheit", "Passwort", false);
        ini.UpdateFile();
        auto& f = starten();
        f.frm1_tmrConnect->setEnabled(false);
        f.zDatabase = db->hostName();
        f.zBankname = db->name();
        f.zBenutzer = db->user();
        f.zPasswort = db->password();
        f.oDBLaden = false;
        f.ZugangsdatenAnzeigen();
        f.frm1_btn2_dbConnectClick(nullptr);
        ASSERT_TRUE(f.lzBank->Connected());
        f.zBenutzerAktuell = "|Admin||1" + QString(70, u'0') + "|";
        // owned by the main window, as the program creates them
        new pelsamo::TForm2(&f);
        new pelsamo::TForm5(&f);
        new pelsamo::TForm6(&f);
        svc.clear();
    }

    static QPoint mitte(vcl::TStringGrid* g, int col, int row) {
        return g->visualRect(g->model()->index(row, col)).center();
    }
    static void doppelklick(vcl::TStringGrid* g, int col, int row) {
        g->scrollTo(g->model()->index(row, col));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, col, row));
    }
    // Clicks the cell, opens its editor with F2, replaces its text and confirms with Enter.
    static void tippen(vcl::TStringGrid* g, int col, int row, const QString& text) {
        g->scrollTo(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, col, row));
        QTest::keyClick(g, Qt::Key_F2);
        auto* editor = g->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no cell editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(50);  // the view takes the value on its next round of events
    }
    // Nothing the dialog itself enables is disabled from outside; the main window is locked.
    void bedienbar(QWidget* dialog, std::initializer_list<QWidget*> noetig) {
        EXPECT_TRUE(dialog->isEnabled());
        for (QWidget* w : noetig) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->isEnabledTo(dialog)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        }
        EXPECT_TRUE(pelsamo::HauptfensterGesperrt(form.get()));
        EXPECT_FALSE(form->menuBar()->isEnabled());
        EXPECT_FALSE(form->frm1_tabReiter->isEnabled());
    }
    void seite(QWidget* blatt) { form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(blatt)); }
    void datensaetzeLaden() {
        seite(form->frm1_tabRecords);
        form->frm1_ed6_Maske->setText("SELECT * FROM `teile` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText("teile");
        form->frm1_btn6_AktuellClick(nullptr);
        ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 3);
    }

    static inline TestDatabase* db = nullptr;
};

TEST_F(DialogeBedienen, RecordDialogFromADoubleClickWritesWhatIsTyped) {
    datensaetzeLaden();
    auto* d = pelsamo::Form2;
    bool offen = false;
    svc.onShowModal = [&](QWidget* dialog) {
        offen = dialog == d;
        QTest::qWait(400);  // the deferred start loads the row
        EXPECT_EQ(d->frm2_lblIndex->Caption(), "Index: 1 von 2");
        bedienbar(d, {d->frm2_btnBeenden, d->frm2_grdDaten, d->frm2_imgDBVor, d->frm2_imgDBOk});
        tippen(d->frm2_grdDaten, 1, 3, "Dachboden");
        EXPECT_EQ(db->value("SELECT ort FROM teile WHERE nummer = 1"), "Dachboden");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 1);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
    EXPECT_TRUE(form->frm1_tabReiter->isEnabled());
}

TEST_F(DialogeBedienen, FieldDialogFromADoubleClickRenamesTheColumn) {
    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    auto* d = pelsamo::Form5;
    bool offen = false;
    svc.onShowModal = [&](QWidget* dialog) {
        offen = dialog == d;
        QTest::qWait(400);
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 1), "name");
        bedienbar(d, {d->frm5_btnBeenden, d->frm5_grdDaten, d->frm5_imgFeldVor, d->frm5_btnIndex});
        tippen(d->frm5_grdDaten, 1, 1, "bezeichnung");
        EXPECT_TRUE(d->frm5_btnAendern->isEnabled());
        QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
        EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 2);
    EXPECT_TRUE(offen);
    EXPECT_EQ(db->rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                       " AND TABLE_NAME = 'teile' ORDER BY ORDINAL_POSITION"),
              (QStringList{"|nummer|", "|bezeichnung|", "|ort|"}));
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
}

TEST_F(DialogeBedienen, SearchDialogFromThePageIconFindsWhatIsTyped) {
    datensaetzeLaden();
    auto* d = pelsamo::Form6;
    ASSERT_TRUE(form->frm1_img6_Suchen->isVisible());
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    QTest::qWait(400);
    bedienbar(d, {d->frm6_btnBeenden, d->frm6_cbSuchen, d->frm6_grdDaten});
    QLineEdit* eingabe = d->frm6_cbSuchen->lineEdit();
    QTest::keyClick(eingabe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(eingabe, "motor");
    ASSERT_TRUE(d->frm6_btnSuchen->isEnabled());
    QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
    EXPECT_EQ(d->frm6_lblTitel5->Caption(), "Daten (1):");
    QTest::mouseClick(d->frm6_btnBeenden, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
}

}  // namespace
