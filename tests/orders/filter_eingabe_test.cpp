// Typing into the filter boxes: the placeholder is replaced, not extended, and
// Enter applies the term.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "orders/app/hauptfenster.h"
#include "orders/orders/filter_eingabe.h"
#include "orders/orders/statustexte.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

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

// Every status shown and two orders in the list; the list.
vcl::TStringGrid* ZweiAuftraege(TForm1& form) {
    form.lzStatus = StatusListe();
    form.oStatusZeigen.fill(true);
    vcl::TStringGrid* g = form.frm1_grd1_Liste;
    g->setRowCount(3);
    g->setCell(0, 1, "|1|Pumpe Keller||Offen|");
    g->setCell(0, 2, "|2|Licht Flur||Offen|");
    return g;
}

TEST_F(FilterTasten, TypingAndEnterInBothBoxes) {
    TForm1 form;
    vcl::TStringGrid* g = ZweiAuftraege(form);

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
    form.frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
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

// Return in a filter box applies its term and nothing else: the search button
// below the list is not pressed with it, also after a click into the search
// edit (its box would take the keys typed next).
TEST_F(FilterTasten, ReturnInAFilterBoxAppliesTheFilterAndNothingElse) {
    TForm1 form;
    vcl::TStringGrid* g = ZweiAuftraege(form);
    form.show();
    form.frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Box {
        const char* name;
        QLineEdit* edit;
        QWidget* tastatur;
    } boxen[] = {
        {"list box", form.frm1_cb1_Filter->lineEdit(), form.frm1_cb1_Filter},
        {"panel edit", form.frm1_ed1_Filter, form.frm1_ed1_Filter},
    };
    for (const char* suche : {"<Ihre Angabe>", "Keller"}) {
        for (const Box& b : boxen) {
            SCOPED_TRACE(b.name);
            SCOPED_TRACE(suche);
            form.frm1_edSuche->setText(suche);
            form.frm1_edSucheClick(nullptr);  // a click into the search field before
            if (b.edit == form.frm1_ed1_Filter) form.frm1_img1_FilterClick(nullptr);
            int gesucht = 0;
            const auto verbindung = QObject::connect(form.frm1_btnSuchen, &QPushButton::clicked, [&] { ++gesucht; });
            b.edit->setText("<kein Filter>");
            QTest::mouseClick(b.edit, Qt::LeftButton, {}, QPoint(5, b.edit->height() / 2));
            QTest::keyClicks(b.tastatur, "Licht");
            QTest::keyClick(b.tastatur, Qt::Key_Return);
            QObject::disconnect(verbindung);
            EXPECT_EQ(gesucht, 0);
            EXPECT_EQ(form.zFilterText, "Licht");
            EXPECT_EQ(g->RowHeights(1), 0);
            EXPECT_GT(g->RowHeights(2), 0);
            EXPECT_EQ(form.frm1_edSuche->Text(), suche);
        }
    }
}

// The search's own box, from Return in the search edit with keys typed on at
// once: only the user's click answers it, and the keys go into the edit after.
TEST_F(FilterTasten, KeysTypedAfterReturnInTheSearchEditNeverAnswerItsBox) {
    TForm1 form;
    form.show();
    // the start-up's jobs (the employee list, without a database here) would bring boxes
    // of their own on a slow machine
    form.frm1_tmrStart->setEnabled(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.frm1_edSuche->setText("<Ihre Angabe>");
    svc.realMessageBoxes = true;
    tk::test::BoxenBeantworten antworten({"OK"});
    tk::test::KlickEinreihen(form.frm1_edSuche, QPoint(5, form.frm1_edSuche->height() / 2));
    tk::test::TasteEinreihen(Qt::Key_Return);
    tk::test::TastenEinreihen("Pumpe");
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.realMessageBoxes = false;
    ASSERT_EQ(antworten.gesehen.size(), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(antworten.gesehen[0].contains("Suchbegriff")) << antworten.gesehen[0].toStdString();
    EXPECT_TRUE(form.frm1_edSuche->Text().endsWith("Pumpe")) << form.frm1_edSuche->Text().toStdString();
}

// Keys typed on at once after Return in the list's filter box follow the term
// that was applied, as typed: the next Return filters for the whole of it.
TEST_F(FilterTasten, KeysTypedOnAfterReturnFollowTheTerm) {
    TForm1 form;
    vcl::TStringGrid* g = ZweiAuftraege(form);
    g->setCell(0, 2, "|2|Drucker weiter oben||Offen|");
    form.show();
    form.frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = form.frm1_cb1_Filter->lineEdit();
    form.frm1_cb1_Filter->setText("<kein Filter>");
    tk::test::KlickEinreihen(box, QPoint(5, box->height() / 2));
    tk::test::TastenEinreihen("Drucker\n weiter");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form.zFilterText, "Drucker");
    EXPECT_EQ(box->text(), "Drucker weiter");
    EXPECT_EQ(box->cursorPosition(), box->text().size());

    tk::test::TastenEinreihen(" oben\n");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form.zFilterText, "Drucker weiter oben");
    EXPECT_EQ(g->RowHeights(1), 0);
    EXPECT_GT(g->RowHeights(2), 0);
    EXPECT_EQ(form.frm1_cb1_Filter->Item(1), "Drucker weiter oben") << "the term heads the history";
}

}  // namespace
