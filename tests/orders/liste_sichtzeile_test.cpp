// The order list after a filter or a sort, as a fast typist reaches them: the
// rows it shows and the row it frames follow the term and the order shown.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/gridfunktionen.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class ListeSichtzeile : public tk::test::EingabeAuftragsfenster<ListeSichtzeile> {
public:
    static constexpr const char* kDatenbank = "liste_sichtzeile";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->oListeLast = true;  // the program's default: the order shown stays in sight after a reload
        form->zSpaltenNamen = feld::SpaltenNamen;  // as the start sets them: a title click sorts by its column
    }
    // A new order stored with F5, its title and text, F6; its number.
    QString speichern(const QString& titel, const QString& text) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
        form->frm1_rtf3_Auftrag->setText(text);
        form->frm1_lblEintragenClick(nullptr);
        svc.setNow(svc.defaultNow().addSecs(++runde_));  // the next order gets a number of its own
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    int zeileVon(const QString& nummer) const {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummer) return r;
        return -1;
    }
    QString nummerIn(int zeile) const { return common::FeldRoh(form->frm1_grd1_Liste->Cells(0, zeile), feld::Auftragnummer); }
    // The window on screen with the keyboard, on the list page.
    void zeigen() {
        form->frm1_tabReiter->setActivePageIndex(0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    int gezeigteZeilen() const {
        int n = 0;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r) n += form->frm1_grd1_Liste->RowHeights(r) > 0;
        return n;
    }

    int runde_ = 0;
};

// A filter applied, an order of it edited and saved, then at once F9 and a filter
// for a number no order holds, with Return, and the list read again: the list
// shows no row, the saved order's included, as its counter says.
TEST_F(ListeSichtzeile, AFilterThatMatchesNothingShowsAnEmptyList) {
    const QString a = speichern("Pumpe Keller", "Text A");
    speichern("Licht Flur", "Text B");
    zeigen();
    form->frm1_cb1_Filter->setText("Pumpe");
    form->frm1_img1_FilStartClick(nullptr);
    ASSERT_EQ(gezeigteZeilen(), 1);
    const int zeile = zeileVon(a);
    ASSERT_GT(form->frm1_grd1_Liste->RowHeights(zeile), 0);
    tk::test::KlickEinreihen(form->frm1_grd1_Liste->viewport(), form->frm1_grd1_Liste->CellRect(1, zeile).center());
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("neu");
    tk::test::TasteEinreihen(Qt::Key_F6);
    tk::test::TasteEinreihen(Qt::Key_F9);
    ASSERT_TRUE(tk::test::Abarbeiten());
    // the filter box clicked and the number typed over its term, as fast
    QLineEdit* box = form->frm1_cb1_Filter->lineEdit();
    tk::test::KlickEinreihen(box, box->rect().center());
    tk::test::TasteEinreihen(Qt::Key_A, Qt::ControlModifier);
    tk::test::TastenEinreihen("987654\n");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(gezeigteZeilen(), 0);
    tk::test::KlickEinreihen(form->frm1_btn1_Aktuell, form->frm1_btn1_Aktuell->rect().center());
    ASSERT_TRUE(tk::test::Abarbeiten());

    EXPECT_TRUE(db->value("SELECT `20_Auftragstext` FROM auftraege WHERE `01_Auftragnummer`='" + a + "'").endsWith("neu"));
    EXPECT_EQ(form->zFilterText, "987654");
    EXPECT_EQ(form->frm1_stbStatus->Panels(2).Text(), "Aktuell: 0");
    EXPECT_EQ(gezeigteZeilen(), 0) << "row of " << nummerIn(form->frm1_grd1_Liste->Row()).toStdString();
}

// An order picked with the search box, then a click on a column's title: the
// list is sorted anew and its current row is the order the pages show, so F11
// and Esc work on that order and no other.
TEST_F(ListeSichtzeile, AfterASortTheShownOrderIsTheCurrentRow) {
    // the titles put the order searched for first, then last, never where it stood
    const QString a = speichern("Zentrale", "Text A");
    const QString b = speichern("Archiv", "Text B");
    const QString c = speichern("Lager", "Text C");
    zeigen();
    form->frm1_edSuche->setText("Archiv");
    form->frm1_btnSuchenClick(nullptr);
    ASSERT_TRUE(tk::test::Abarbeiten());
    form->frm1_tmrWechsel->Fire();
    ASSERT_EQ(form->frm1_lblAuftragNr->Caption(), b);
    ASSERT_EQ(nummerIn(form->frm1_grd1_Liste->Row()), b);

    vcl::TStringGrid* grid = form->frm1_grd1_Liste;
    int spalte = -1;
    for (int s = 0; s < grid->ColCount() && spalte < 0; ++s)
        if (common::SpaltenFeld(form->zFeldAuftrL, s) == feld::Auftrag && grid->ColWidths(s) > 10) spalte = s;
    ASSERT_GE(spalte, 0);
    for (const char* richtung : {"up", "down"}) {
        SCOPED_TRACE(richtung);
        const QStringList vorher{nummerIn(1), nummerIn(2), nummerIn(3)};
        tk::test::KlickEinreihen(grid->viewport(), grid->CellRect(spalte, 0).center());
        ASSERT_TRUE(tk::test::Abarbeiten());
        ASSERT_NE((QStringList{nummerIn(1), nummerIn(2), nummerIn(3)}), vorher) << "sorted anew";
        EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), b);
        EXPECT_EQ(nummerIn(grid->Row()), b);
    }
    // Esc after F11 keeps the order shown
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("x");
    tk::test::TasteEinreihen(Qt::Key_Escape);
    svc.answer(vcl::idYes);
    ASSERT_TRUE(tk::test::Abarbeiten());
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), b);
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
              (QStringList{"|" + a + "||", "|" + b + "||", "|" + c + "||"}));
}

}  // namespace
