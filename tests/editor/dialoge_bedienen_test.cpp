// The record, field and free-text search dialogs opened the way the editor
// opens them (a double click on the page's grid, the page's icon) and used
// with mouse and keys: while one is open the main window takes no input, the
// dialog's own controls do, and what is typed reaches the database.

#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/felderdialog.h"
#include "editor/dialogs/suchdialog.h"
#include "editor/dialogs/abfragedialog.h"
#include "editor/app/hauptsperre.h"
#include "platform/services.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// Shared state for the tests below: a connected main window with its dialogs, and two small tables
// in a database that lives as long as the suite. The modal dialogs are worked from inside
// `svc.onShowModal`, which runs while the dialog counts as open, so checks on the locked main
// window belong in there and checks on its release come after the opening double click has
// returned.
class DialogeBedienen : public EditorDbFixture<DialogeBedienen> {
public:
    // Has to be public: the base template reads it as `Suite::kDatenbank` when it creates the
    // suite's database.
    static constexpr const char* kDatenbank = "dialoge";

protected:
    // Builds the state anew for each test. The order matters: the base set-up first, then the
    // database check before `db` is used, then the tables, and the window and its dialogs last.
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // The database outlives a single test, and the tests change this table (one renames a
        // column, another adds one), so it is dropped and created again rather than emptied.
        db->exec("DROP TABLE IF EXISTS teile");
        db->exec("CREATE TABLE teile (nummer INT NOT NULL PRIMARY KEY, name VARCHAR(30), ort VARCHAR(30))");
        // Two rows are enough for the record counter and for wrapping around; with the title line
        // the grid shows three.
        db->exec("INSERT INTO teile VALUES (1, 'Pumpe', 'Keller'), (2, 'Motor', 'Halle')");
        // bars and blanks at the ends, in the key and in values
        db->exec("DROP TABLE IF EXISTS zettel");
        db->exec("CREATE TABLE zettel (nr VARCHAR(10) NOT NULL PRIMARY KEY, a VARCHAR(30), b VARCHAR(30), c VARCHAR(30))");
        // The first key is the part of the second one before its bar. A key cut at the bar would
        // therefore hit the row 'K' instead of 'K|1', and since both rows start with 'alt' in the
        // last column, a write to the wrong one shows.
        db->exec("INSERT INTO zettel VALUES ('K', 'ohne', ' vorne', 'alt'), ('K|1', 'A|B', '  Rand ', 'alt')");
        // This call creates `form`, so the dialogs can be made only after it. A fatal failure here
        // keeps the test body from running on a window that is not connected.
        ASSERT_TRUE(alsAdminVerbinden(*db));
        auto& f = *form;
        // owned by the main window, as the program creates them
        new pelsamo::TForm2(&f);
        new pelsamo::TForm5(&f);
        new pelsamo::TForm6(&f);
        // Drops what connecting left in the services, so that a message read later comes from the
        // test's own steps.
        svc.clear();
    }

    // Nothing the dialog itself enables is disabled from outside; the main window is locked.
    void bedienbar(QWidget* dialog, std::initializer_list<QWidget*> noetig) {
        // Must be called while the dialog is open, because the last three checks expect the main
        // window to be locked.
        EXPECT_TRUE(dialog->isEnabled());
        for (QWidget* w : noetig) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // `isEnabledTo(dialog)` looks only at the widget and its parents below the dialog, while
        // `isEnabled()` also reflects a disabled dialog or owner. A control that passes the first
        // and fails the second was switched off from outside, as would happen if the main window's
        // lock reached the dialog it owns.
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->isEnabledTo(dialog)) {
                EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(pelsamo::HauptfensterGesperrt(form.get()));
        EXPECT_FALSE(form->menuBar()->isEnabled());
        EXPECT_FALSE(form->frm1_tabReiter->isEnabled());
    }
    // Looks the page up by its widget, so the tests do not depend on the order of the tabs.
    void seite(QWidget* blatt) { form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(blatt)); }
    // Fills the records page by calling the button's handler directly. The sorting puts 'Pumpe' in
    // grid row 1 and 'Motor' in row 2, which the callers rely on when they double-click a row.
    void datensaetzeLaden() {
        seite(form->frm1_tabRecords);
        form->frm1_ed6_Maske->setText("SELECT * FROM `teile` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText("teile");
        form->frm1_btn6_AktuellClick(nullptr);
        // Title line plus two records. A failure here leaves only this helper; the calling test
        // still goes on.
        ASSERT_EQ(form->frm1_grd6_Inhalt->RowCount(), 3);
    }

};

TEST_F(DialogeBedienen, RecordDialogFromADoubleClickWritesWhatIsTyped) {
    datensaetzeLaden();
    auto* d = pelsamo::Form2;
    // Set inside the callback and checked after the double click: if no dialog opened, none of the
    // checks in the callback would run and the test would pass without having tested anything.
    bool offen = false;
    svc.onShowModal = [&](QWidget* dialog) {
        offen = dialog == d;
        gestartet(d->frm2_tmrStart);  // the deferred start loads the row
        EXPECT_EQ(d->frm2_lblIndex->Caption(), "Index: 1 von 2");
        bedienbar(d, {d->frm2_btnBeenden, d->frm2_grdDaten, d->frm2_imgDBVor, d->frm2_imgDBOk});
        // Column 1 holds the values and each grid row is one field: 1 is nummer, 2 is name, 3 is
        // ort. The typed text is expected in the table straight away, with no separate save step.
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 3, "Dachboden");
        EXPECT_EQ(db->value("SELECT ort FROM teile WHERE nummer = 1"), "Dachboden");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 1);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(d->isVisible());
    // The lock has to end with the dialog; these checks work only out here, after the modal call
    // has returned.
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
        gestartet(d->frm5_tmrStart);
        // In this dialog row 1 holds the column's name and row 2 its type. The double click below
        // lands on row 2 of the field list, the second column of teile, hence "name".
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 1), "name");
        bedienbar(d, {d->frm5_btnBeenden, d->frm5_grdDaten, d->frm5_imgFeldVor, d->frm5_btnIndex});
        tippen(d->frm5_grdDaten, d->frm5_cbP_Eingabe, 1, 1, "bezeichnung");
        EXPECT_TRUE(d->frm5_btnAendern->isEnabled());
        // Gives the button the focus before it is pressed, so that its going grey has to move the
        // focus somewhere; the two focus checks below look at where.
        d->frm5_btnAendern->setFocus();
        QTest::mouseClick(d->frm5_btnAendern, Qt::LeftButton);
        EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
        // the button goes grey: the keyboard goes back to the field's values, not on
        // to "Feld als Primary Key", which a Return after the box would have pressed
        EXPECT_FALSE(d->frm5_btnPrimary->hasFocus());
        EXPECT_TRUE(d->frm5_grdDaten->hasFocus());
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 2);
    EXPECT_TRUE(offen);
    // Read from the server rather than from the grid: the new name stands in second place, so the
    // column was renamed where it was and the other two are untouched.
    EXPECT_EQ(db->rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                       " AND TABLE_NAME = 'teile' ORDER BY ORDINAL_POSITION"),
              (QStringList{"|nummer|", "|bezeichnung|", "|ort|"}));
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
}

// A value of several lines typed in the panel's rich edit, written with F3;
// the navigation keys step through the loaded rows and wrap around.
TEST_F(DialogeBedienen, RecordDialogWritesAMultiLineValueWithF3AndStepsByKeys) {
    datensaetzeLaden();
    auto* d = pelsamo::Form2;
    // Both characters occur in the value typed below, so a filter meant for names would show at
    // once if it also worked on values.
    form->zSonderAscii = ";'";
    // A lambda of its own without a return value, because the ASSERT macros leave with a plain
    // `return` and would not compile in the callback, which has to return a result.
    auto ablauf = [&] {
        gestartet(d->frm2_tmrStart);
        aktiv(d);
        // With automatic saving off, a finished edit stays in the grid until F3. Left on, it could
        // reach the table before the check that nothing has been written yet.
        d->oAutoSicherDatensatz = false;
        auto* g = d->frm2_grdDaten;
        // a typed key opens the panel on the cell; the value takes every character, the refused names' ones too
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 2));
        QTest::keyClick(g, Qt::Key_X);
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
        EXPECT_FALSE(d->frm2_MenuBearbeiten_Eintragen->isEnabled());
        EXPECT_FALSE(d->frm2_panNavi->isVisible());
        // The X that opened the panel already counts as the first character, so the text read back
        // starts with "x" although it is not typed again here.
        QTest::keyClicks(d->frm2_cbP_Eingabe->lineEdit(), "'Ventil; neu");
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), "x'Ventil; neu");
        // Escape throws the edit away, and the cell shows the stored value again.
        QTest::keyClick(d->frm2_cbP_Eingabe->lineEdit(), Qt::Key_Escape);
        EXPECT_EQ(g->Cells(1, 2), "Pumpe");

        // a double click on a name opens that field's value, not the value chosen before; on the title nothing
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 0, 3));
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
        // The row was 2 from the edit before; the double click on the name has to move it before
        // the panel takes its value.
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), "Keller");
        QTest::keyClick(d->frm2_cbP_Eingabe->lineEdit(), Qt::Key_Escape);
        EXPECT_FALSE(d->frm2_panEingabe->isVisible());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 0));
        EXPECT_FALSE(d->frm2_panEingabe->isVisible());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 3));
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
        // Switches the panel from the one-line box to the rich edit: the box is disabled and the
        // panel grows to make room for several lines.
        QTest::mouseClick(d->frm2_imgP_Edit, Qt::LeftButton);
        EXPECT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
        EXPECT_GE(d->frm2_panEingabe->height(), 100);
        pelsamo::WertText* text = d->frm2_rtfP_Edit;
        // Selects the old value first, so that the typed text replaces "Keller" instead of being
        // added to it.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, "Regal 1");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "Fach 2");
        // Return alone makes a new line in this edit; only together with Ctrl does it accept the
        // value and close the panel.
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(d->frm2_panEingabe->isVisible());
        // The line break is kept as a single carriage return, in the grid and, after F3, in the
        // table as well.
        EXPECT_EQ(g->Cells(1, 3), "Regal 1\rFach 2");
        EXPECT_EQ(db->value("SELECT ort FROM teile WHERE nummer = 1"), "Keller");  // nothing written before F3
        QTest::keyClick(g, Qt::Key_F3);
        EXPECT_EQ(db->value("SELECT ort FROM teile WHERE nummer = 1"), "Regal 1\rFach 2");
        EXPECT_EQ(d->frm2_btnBeenden->Tag, 99);

        // Each step starts from the record the one before left. From 1 of 2, F7 goes to 2 and a
        // second F7 wraps to 1; F6 wraps back from 1 to 2; F5 then shows 1 and F8 shows 2.
        const std::pair<Qt::Key, const char*> schritte[] = {{Qt::Key_F7, "Index: 2 von 2"}, {Qt::Key_F7, "Index: 1 von 2"},
                                                            {Qt::Key_F6, "Index: 2 von 2"}, {Qt::Key_F5, "Index: 1 von 2"},
                                                            {Qt::Key_F8, "Index: 2 von 2"}};
        for (const auto& [taste, index] : schritte) {
            QTest::keyClick(g, taste);
            EXPECT_EQ(d->frm2_lblIndex->Caption(), index);
        }
        // The values must follow the counter: after the last step the grid holds the second
        // record, not just its number.
        EXPECT_EQ(g->Cells(1, 2), "Motor");
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    };
    svc.onShowModal = [&](QWidget*) {
        ablauf();
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
}

// Values holding a bar or blanks at their ends, as stored and as typed, go back
// to the server unchanged: a bar in the key or a value moves no value into the
// next column, and a write of one field keeps the blanks of the others.
TEST_F(DialogeBedienen, RecordDialogWritesBarsAndEdgeBlanksAsTheyAre) {
    // Loads zettel by hand, since the shared helper is tied to teile.
    seite(form->frm1_tabRecords);
    form->frm1_ed6_Maske->setText("SELECT * FROM `zettel` ORDER BY 1");
    form->frm1_cb6_Tabelle->setText("zettel");
    form->frm1_btn6_AktuellClick(nullptr);
    form->zSonderAscii = ";'";
    // The brackets make blanks at the ends of a value visible in a failure, and joining the
    // columns into one keeps the bars inside values apart from those that `rows` puts around each
    // column.
    const QString lesen = "SELECT CONCAT('[', nr, '][', a, '][', b, '][', c, ']') FROM zettel ORDER BY nr";
    auto* d = pelsamo::Form2;
    auto ablauf = [&] {
        gestartet(d->frm2_tmrStart);
        auto* g = d->frm2_grdDaten;
        // Stops here if the dialog shows another record, because the writes below would then go to
        // the wrong row. The message of the last box is added, as it may name the cause.
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 2 von 2") << svc.lastMessage().toStdString();
        EXPECT_EQ(g->Cells(1, 1), "K|1");
        EXPECT_EQ(g->Cells(1, 2), "A|B");
        EXPECT_EQ(g->Cells(1, 3), "  Rand ");
        // Row 4 is the last column, c. The value has a bar and blanks at both ends, so this one
        // write tests what is typed, while the other columns test what was loaded.
        tippen(g, d->frm2_cbP_Eingabe, 1, 4, "  x|y ");
        EXPECT_EQ(db->rows(lesen), (QStringList{"|[K][ohne][ vorne][alt]|", "|[K|1][A|B][  Rand ][  x|y ]|"}))
            << svc.lastMessage().toStdString();

        // A step forward from the last of two records wraps to the first, whose key is 'K'.
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 1 von 2");
        tippen(g, d->frm2_cbP_Eingabe, 1, 4, "neu");
        // Only the row 'K' may change now. The row 'K|1' must still hold what was written a moment
        // ago, which shows that the two keys are kept apart in both directions.
        EXPECT_EQ(db->rows(lesen), (QStringList{"|[K][ohne][ vorne][neu]|", "|[K|1][A|B][  Rand ][  x|y ]|"}))
            << svc.lastMessage().toStdString();
        QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
    };
    svc.onShowModal = [&](QWidget*) {
        ablauf();
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 2);
    EXPECT_FALSE(d->isVisible());
}

// A new column named in the template and typed by picking from the type list, added with F1.
TEST_F(DialogeBedienen, FieldDialogAddsAColumnOfThePickedType) {
    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    // Adds the minus to the characters a field name may not contain; the name typed below has one.
    form->zFieldAscii = "-";
    auto* d = pelsamo::Form5;
    auto ablauf = [&] {
        gestartet(d->frm5_tmrStart);
        aktiv(d);
        QTest::mouseClick(d->frm5_imgSchere, Qt::LeftButton);
        // the template opens the name at once; the name filter refuses its characters
        ASSERT_TRUE(d->frm5_panEingabe->isVisible());
        QLineEdit* zeile = d->frm5_cbP_Eingabe->lineEdit();
        // Replaces the name the template proposes.
        QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(zeile, "lager-\"ort");
        QTest::keyClick(zeile, Qt::Key_Return);
        // Typed was lager-"ort. The minus is refused through `zFieldAscii`; the quotation mark is
        // not listed there and is dropped all the same.
        EXPECT_EQ(d->frm5_grdDaten->Cells(1, 1), "lagerort");

        auto* g = d->frm5_grdDaten;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 2));
        QTest::keyClick(g, Qt::Key_Return);
        vcl::TComboBox* liste = d->frm5_cbP_Eingabe;
        ASSERT_TRUE(liste->isVisible());
        // The same box that took the name as free text is now a pure list, so a type can only be
        // chosen from its entries.
        EXPECT_EQ(liste->Style(), vcl::csDropDownList);
        EXPECT_EQ(liste->Text(), "MEMO");  // the template's "Memo"
        // Picks the entry without opening the drop-down; the Return that follows carries it into
        // the cell.
        liste->setItemIndex(liste->IndexOf("INTEGER"));
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(g->Cells(1, 2), "INTEGER");

        // Cleared so that the success message below can only come from F1.
        svc.clear();
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_EQ(svc.lastMessage(), "Eintragen des Feldes (Field) erfolgreich.");
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
    };
    svc.onShowModal = [&](QWidget*) {
        ablauf();
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 2);
    // The new column stands last and INTEGER is reported as int. The column that was
    // double-clicked, name, is still there unchanged: the template added a field and did not
    // overwrite the one the dialog was opened on.
    EXPECT_EQ(db->rows("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                       " AND TABLE_NAME = 'teile' ORDER BY ORDINAL_POSITION"),
              (QStringList{"|nummer|int|", "|name|varchar|", "|ort|varchar|", "|lagerort|int|"}));
}

// A type typed on the type cell picks it from the list, the first key included.
TEST_F(DialogeBedienen, FieldDialogTakesATypedType) {
    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    auto* d = pelsamo::Form5;
    svc.onShowModal = [&](QWidget*) {
        gestartet(d->frm5_tmrStart);
        aktiv(d);
        auto* g = d->frm5_grdDaten;
        // Kept only for the failure text, to show which type the cell had before the keys.
        const QString vorher = g->Cells(1, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 2));
        // This key opens the list and must also count as the first letter; only "EMO" is typed
        // afterwards. If it were lost, the list would search for "EMO" and not reach MEMO.
        QTest::keyClick(g, Qt::Key_M);
        vcl::TComboBox* liste = d->frm5_cbP_Eingabe;
        EXPECT_TRUE(liste->isVisible());
        QTest::keyClicks(liste, "EMO");
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_FALSE(liste->isVisible());
        EXPECT_EQ(g->Cells(1, 2), "MEMO") << "was " << vorher.toStdString();
        QTest::mouseClick(d->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 2);
}

// The clipboard pictures of both dialogs open the program's clipboard window beside the
// dialog, also when the main menu opened it before.
TEST_F(DialogeBedienen, DialogClipboardPicturesOpenTheClipboardWindow) {
    svc.clipboard = "Regal 4";
    // Opens the window from the main menu first, so that one belonging to the main window has
    // already been used when the dialogs ask for theirs.
    form->frm1_MenuBearbeiten_ZW->Click();
    QWidget* fenster = form->findChild<QWidget*>("FormZwischenablage");
    ASSERT_NE(fenster, nullptr);
    fenster->close();
    // Clicks one picture and expects no message and a visible clipboard window with the given
    // text. The window is searched for below the dialog, not below the main window, so one that is
    // still attached elsewhere does not count.
    const auto zeigt = [&](QWidget* dialog, vcl::TImage* bild, const QString& text) {
        SCOPED_TRACE(bild->objectName().toStdString());
        svc.clear();
        // Set after `clear()`, so that clearing the services cannot take the text away again. Each
        // call uses another text, which shows that the window was filled anew.
        svc.clipboard = text;
        QTest::mouseClick(bild, Qt::LeftButton);
        EXPECT_TRUE(svc.messages().empty()) << svc.lastMessage().toStdString();
        QWidget* w = dialog->findChild<QWidget*>("FormZwischenablage");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->findChild<vcl::TMemo*>("frmZW_memInhalt")->Text(), text);
        w->close();
    };

    datensaetzeLaden();
    auto* d2 = pelsamo::Form2;
    svc.onShowModal = [&](QWidget*) {
        gestartet(d2->frm2_tmrStart);
        zeigt(d2, d2->frm2_imgZWClipboard, "Pumpe");
        auto* g = d2->frm2_grdDaten;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 2));
        // The second picture sits on the input panel, so the panel has to be open before it can be
        // clicked.
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_TRUE(d2->frm2_panEingabe->isVisible());
        zeigt(d2, d2->frm2_imgP_ZWAnzeigen, "Motor");
        QTest::keyClick(d2->frm2_cbP_Eingabe->lineEdit(), Qt::Key_Escape);
        QTest::mouseClick(d2->frm2_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 1);

    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    auto* d5 = pelsamo::Form5;
    svc.onShowModal = [&](QWidget*) {
        gestartet(d5->frm5_tmrStart);
        zeigt(d5, d5->frm5_imgZWClipboard, "nummer");
        QTest::mouseClick(d5->frm5_btnBeenden, Qt::LeftButton);
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd7_Fields, 1, 2);
}

// The pictures the dialogs take from the main window's symbol list are drawn, not numbered tiles.
TEST_F(DialogeBedienen, DialogMenusAndQueryBuilderShowRealPictures) {
    // Created here because the shared set-up makes only the other three dialogs.
    new pelsamo::TForm7(form.get());
    // Returns the name and picture number of each menu item and image that shows a placeholder
    // tile; an empty list is the good result.
    const auto kacheln = [](QWidget* dialog) {
        QStringList namen;
        // Compares the pixels with the tile the list itself would draw for that number and size.
        const auto kachel = [](const vcl::TImageList* l, int i) {
            return l->GetBitmap(i).toImage() == vcl::TImageList::placeholder(i, l->Width(), l->Height()).toImage();
        };
        for (vcl::TMenuItem* m : dialog->findChildren<vcl::TMenuItem*>()) {
            const vcl::TImageList* l = m->Images();
            // Items without a picture number or without a list have nothing to draw and are passed
            // over.
            if (m->ImageIndex() >= 0 && l && kachel(l, m->ImageIndex()))
                namen << m->objectName() + " " + QString::number(m->ImageIndex());
        }
        const vcl::TImageList* symbole = pelsamo::Form1->frm1_imgSymbole;
        // An image keeps only its picture, not the number it was taken from, so it is compared
        // with each symbol in turn and reported if it matches one that is a placeholder.
        for (vcl::TImage* b : dialog->findChildren<vcl::TImage*>())
            for (int i = 0; i < symbole->Count(); ++i)
                if (!b->Picture().isNull() && b->Picture().toImage() == symbole->GetBitmap(i).toImage() &&
                    kachel(symbole, i))
                    namen << b->objectName() + " " + QString::number(i);
        return namen;
    };

    datensaetzeLaden();
    QStringList gefunden;
    int offen = 0;
    svc.onShowModal = [&](QWidget* dialog) {
        ++offen;
        gefunden << kacheln(dialog);
        dialog->close();
        return vcl::idCancel;
    };
    doppelklick(form->frm1_grd6_Inhalt, 1, 1);
    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    doppelklick(form->frm1_grd7_Fields, 1, 2);
    form->frm1_MenuBearbeiten_SQLSuche->Click();
    // Without this count the empty list below would also pass if one of the three dialogs had not
    // opened.
    EXPECT_EQ(offen, 3);
    EXPECT_TRUE(gefunden.isEmpty()) << gefunden.join(", ").toStdString();
}

// A double click opens the row it lands on, also on the row's number, whichever
// row a search or a click made current before; a double click on a title opens nothing.
TEST_F(DialogeBedienen, ADoubleClickOnARowsNumberOpensThatRow) {
    db->exec("DROP TABLE IF EXISTS ml");
    db->exec("CREATE TABLE ml (id INT NOT NULL PRIMARY KEY, name VARCHAR(30), ort VARCHAR(30))");
    // Rows 3, 6 and 9 get 'Lager', the others 'Halle', so the free-text search further down has
    // more than one hit.
    for (int i = 1; i <= 11; ++i)
        db->exec(QStringLiteral("INSERT INTO ml VALUES (%1, 'Name%1', '%2')").arg(i).arg(i % 3 == 0 ? "Lager" : "Halle"));
    seite(form->frm1_tabRecords);
    form->frm1_ed6_Maske->setText("SELECT * FROM ml");
    form->frm1_cb6_Tabelle->setText("ml");
    form->frm1_btn6_AktuellClick(nullptr);
    vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
    ASSERT_EQ(g->RowCount(), 12);

    QStringList geoeffnet;
    // Serves both dialogs and notes what each one shows on opening: the record counter for one,
    // the column's name for the other. A double click that opens nothing leaves no entry.
    svc.onShowModal = [&](QWidget* dialog) {
        if (dialog == pelsamo::Form2) {
            gestartet(pelsamo::Form2->frm2_tmrStart);
            geoeffnet << pelsamo::Form2->frm2_lblIndex->Caption();
            QTest::mouseClick(pelsamo::Form2->frm2_btnBeenden, Qt::LeftButton);
        } else if (dialog == pelsamo::Form5) {
            gestartet(pelsamo::Form5->frm5_tmrStart);
            geoeffnet << pelsamo::Form5->frm5_grdDaten->Cells(1, 1);
            QTest::mouseClick(pelsamo::Form5->frm5_btnBeenden, Qt::LeftButton);
        }
        return vcl::idCancel;
    };
    // The search makes row 5 current, so the double click on the number of row 2 would show record
    // 5 if the dialog went by the current row.
    form->frm1_ed6_Suche->setText("Name5");
    QTest::mouseClick(form->frm1_btn6_Suchen, Qt::LeftButton);
    ASSERT_EQ(g->Row(), 5);
    doppelklick(g, 0, 2);
    // The same with a plain click: row 3 becomes current, then the number of row 7 is
    // double-clicked.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 2, 3));
    doppelklick(g, 0, 7);
    doppelklick(g, 2, 9);
    doppelklick(g, 2, 0);
    // Four double clicks but three entries: the last one, on the title line, must not open a
    // dialog.
    EXPECT_EQ(geoeffnet, (QStringList{"Index: 2 von 11", "Index: 7 von 11", "Index: 9 von 11"}));

    geoeffnet.clear();
    seite(form->frm1_tabFields);
    form->frm1_cb7_Tabelle->setText("teile");
    form->frm1_btn7_AktuellClick(nullptr);
    vcl::TStringGrid* felder = form->frm1_grd7_Fields;
    ASSERT_EQ(felder->RowCount(), 4);
    // Row 1 is made current, then the number of row 3 is double-clicked; the dialog has to show
    // "ort", not "nummer".
    QTest::mouseClick(felder->viewport(), Qt::LeftButton, {}, mitte(felder, 1, 1));
    doppelklick(felder, 0, 3);
    doppelklick(felder, 1, 0);
    EXPECT_EQ(geoeffnet, QStringList{"ort"});

    // the free-text search's hits: the number of the second one shows its record
    seite(form->frm1_tabRecords);
    // The search dialog is still open when the click on its icon returns, so it is worked from
    // here in sequence and needs no callback.
    svc.onShowModal = nullptr;
    auto* d = pelsamo::Form6;
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    gestartet(d->frm6_tmrConnect);
    d->frm6_cbSuchen->setText("Lager");
    // The change handler is called directly because the text is set by code here; the next test
    // types it with keys instead.
    d->frm6_cbSuchenChange(d->frm6_cbSuchen);
    QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
    vcl::TStringGrid* treffer = d->frm6_grdDaten;
    // Title line and at least two hits; the second is needed so that the row double-clicked is not
    // simply the first.
    ASSERT_GE(treffer->RowCount(), 3);
    const QString zweiter = treffer->Cells(0, 2);
    ASSERT_FALSE(zweiter.isEmpty());
    doppelklick(treffer, 0, 2);
    EXPECT_FALSE(d->isVisible());
    // Column 0 holds the row's number in both grids, so equal texts mean that the records page now
    // stands on the record of the chosen hit.
    EXPECT_EQ(g->Cells(0, g->Row()), zweiter);
}

TEST_F(DialogeBedienen, SearchDialogFromThePageIconFindsWhatIsTyped) {
    datensaetzeLaden();
    auto* d = pelsamo::Form6;
    ASSERT_TRUE(form->frm1_img6_Suchen->isVisible());
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    gestartet(d->frm6_tmrConnect);
    bedienbar(d, {d->frm6_btnBeenden, d->frm6_cbSuchen, d->frm6_grdDaten});
    QLineEdit* eingabe = d->frm6_cbSuchen->lineEdit();
    // Selects whatever the box already holds, so that only the typed word is searched for.
    QTest::keyClick(eingabe, Qt::Key_A, Qt::ControlModifier);
    // Typed in small letters although the table holds 'Motor': the search must not depend on case.
    // Typing also has to enable the search button, which is checked before it is clicked.
    QTest::keyClicks(eingabe, "motor");
    ASSERT_TRUE(d->frm6_btnSuchen->isEnabled());
    QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
    // The number in the title is the count of hits, one here.
    EXPECT_EQ(d->frm6_lblTitel5->Caption(), "Daten (1):");
    QTest::mouseClick(d->frm6_btnBeenden, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // This dialog locks the main window too while it is open, and closing it has to release the
    // lock.
    EXPECT_FALSE(pelsamo::HauptfensterGesperrt(form.get()));
}

}  // namespace
