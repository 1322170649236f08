// Typing into the filter boxes: the placeholder is replaced, not extended, and
// Enter applies the term.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "orders/app/hauptfenster.h"
#include "orders/orders/filter_eingabe.h"
#include "orders/orders/statustexte.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

TEST(FilterEingabe, PlaceholderGivesWayToTheTypedText) {
    const struct {
        const char* vorher;
        const char* jetzt;
        const char* ergebnis;
    } faelle[] = {
        {"<kein Filter>", "<kein Filter>P", "P"},    // typed at the end
        {"<kein Filter>", "P<kein Filter>", "P"},    // at the start
        {"<kein Filter>", "<kein PFilter>", "P"},    // in the middle
        {"<kein Filter>", "<kein Filter", ""},       // a deletion empties it
        {"<kein Filter>", "Pumpe", "Pumpe"},         // selected and typed over, or pasted
        {"<kein Filter>", "<kein Filter>", "<kein Filter>"},
        {"Pump", "Pumpe", "Pumpe"},                  // any other edit stands
        {"<kein", "<kein Filter>x", "<kein Filter>x"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FilterEingabe(QString::fromUtf8(f.vorher), QString::fromUtf8(f.jetzt)), QString::fromUtf8(f.ergebnis))
            << f.vorher << " -> " << f.jetzt;
}

class FilterTasten : public tk::test::ServicesFixture {};

TEST_F(FilterTasten, TypingAndEnterInBothBoxes) {
    TForm1 form;
    form.lzStatus = StatusListe();
    form.oStatusZeigen.fill(true);
    vcl::TStringGrid* g = form.frm1_grd1_Liste;
    g->setRowCount(3);
    g->setCell(0, 1, "|1|Pumpe Keller||Offen|");
    g->setCell(0, 2, "|2|Licht Flur||Offen|");

    // the list page's box: Enter filters with its term
    QLineEdit* box = form.frm1_cb1_Filter->lineEdit();
    form.frm1_cb1_Filter->setText("Pumpe");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form.zFilterText, "Pumpe");
    EXPECT_GT(g->RowHeights(1), 0);
    EXPECT_EQ(g->RowHeights(2), 0);
    EXPECT_EQ(form.frm1_cb1_Filter->Item(1), "Pumpe") << "the term heads the history";

    // the panel's edit: typing replaces the placeholder, Enter applies the term
    form.frm1_ed1_Filter->setText("<kein Filter>");
    QTest::keyClicks(form.frm1_ed1_Filter, "Licht");
    EXPECT_EQ(form.frm1_ed1_Filter->Text(), "Licht");
    QTest::keyClick(form.frm1_ed1_Filter, Qt::Key_Enter);
    EXPECT_EQ(form.zFilterText, "Licht");
    EXPECT_EQ(g->RowHeights(1), 0);
    EXPECT_GT(g->RowHeights(2), 0);
}

TEST_F(FilterTasten, AClickOnThePlaceholderEmptiesTheBoxForTyping) {
    TForm1 form;
    form.show();
    form.frm1_pan1_Filter->show();
    struct Box {
        const char* name;
        QLineEdit* edit;
        QWidget* tastatur;  // where the keys go once it has the focus
    } boxen[] = {
        {"list box", form.frm1_cb1_Filter->lineEdit(), form.frm1_cb1_Filter},
        {"panel edit", form.frm1_ed1_Filter, form.frm1_ed1_Filter},
    };
    for (const Box& b : boxen) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.edit, nullptr);
        b.edit->setText("<kein Filter>");
        // a click in the middle of the placeholder
        QTest::mouseClick(b.edit, Qt::LeftButton, {}, QPoint(b.edit->width() / 3, b.edit->height() / 2));
        EXPECT_EQ(b.edit->text(), "");
        EXPECT_EQ(b.edit->cursorPosition(), 0);
        QTest::keyClicks(b.tastatur, "Drucker");
        EXPECT_EQ(b.edit->text(), "Drucker");
        // a click on a term of the user's keeps it
        QTest::mouseClick(b.edit, Qt::LeftButton, {}, QPoint(5, b.edit->height() / 2));
        EXPECT_EQ(b.edit->text(), "Drucker");
    }
}

}  // namespace
