// The rows of the edit grid on the page "Daten": which are hidden, for any
// field order, and that a new order can reach every field it must fill in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "orders/app/hauptfenster.h"
#include "tests/orders/auftragsfenster.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/statustexte.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/components_grids.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

QString Folge(std::initializer_list<int> felder) {
    QString s = "|";
    for (int f : felder) s += QString::number(f) + "|";
    return s;
}

// Fields of the shown rows, top to bottom.
QList<int> GezeigteFelder(const vcl::TStringGrid& g, const QString& folge) {
    QList<int> felder;
    for (int r = 0; r < g.RowCount(); ++r)
        if (g.RowHeights(r) > 0) felder << DatenFeld(folge, r);
    return felder;
}

TEST(DatenZeilen, HiddenByFieldWhateverTheOrder) {
    const QList<int> eingabe{2, 4, 5, 8, 9, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    const struct {
        const char* name;
        QString folge;
        QList<int> gezeigt;
    } faelle[] = {
        {"plain order", Folge({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}),
         eingabe},
        {"no list: row r shows field r+1", QString(), eingabe},
        {"upper grid's fields first",
         Folge({1, 3, 7, 6, 10, 14, 28, 4, 5, 9, 2, 8, 18, 15, 12, 11, 16, 19, 17, 13, 22, 21, 20, 23, 24, 25, 26, 27,
                29, 30}),
         {4, 5, 9, 2, 8, 18, 15, 12, 11, 16, 19, 17, 13, 22, 21, 20, 23, 24, 25, 26, 27}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        vcl::TStringGrid g;
        g.setColCount(2);
        g.setRowCount(30);
        g.setDefaultRowHeight(19);
        g.setRowHeight(3, 30);
        g.resize(300, 150);
        g.setTopRow(12);
        DatenZeilenZeigen(&g, f.folge);
        EXPECT_EQ(GezeigteFelder(g, f.folge), f.gezeigt);
        for (int r = 0; r < g.RowCount(); ++r) {
            if (g.RowHeights(r) > 0) {
                EXPECT_EQ(g.RowHeights(r), 19) << "row " << r;
            }
        }
        // back at the top: the first shown row
        EXPECT_EQ(DatenFeld(f.folge, g.TopRow()), f.gezeigt.first());
    }
}

class DatenZeilenNeu : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->zBenutzerAktuell = "|Anna|x|1|";
        form->frm1_lblPCName->setCaption("pc-a");
        form->zBerichtePfad = form->zKonfigPfad = programm.path();
        form->oNrPool = form->oNrLang = false;
        // no database here: edit mode skips the edit lock
        form->oLaptopMode = form->oNoSchutz = true;
        setMitarbeiterListe([] { return QStringList{"|G|Anna||"}; });
        svc.clear();
    }
    void TearDown() override {
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        form.reset();
        ServicesFixture::TearDown();
    }
    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

// The start-up hides rows of the default field order; a new order must still
// reach "Auftrag", "Status", "Prio" and "Betrifft", the first of them at the top.
TEST_F(DatenZeilenNeu, NewOrderReachesItsFields) {
    vcl::TStringGrid* g = form->frm1_grd2_Auftrag;
    form->resize(990, 700);
    form->show();
    DatenZeilenZeigen(g, form->zFeldAuftrD);
    QCoreApplication::processEvents();

    form->frm1_MenuAuftrag_NeuClick(nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->frm1_symNeu->Tag, 1);

    for (int feld : {2, 4, 5, 9}) {
        const int zeile = DatenZeile(form->zFeldAuftrD, feld, g->RowCount());
        ASSERT_GE(zeile, 0) << "field " << feld;
        EXPECT_GT(g->RowHeights(zeile), 0) << "field " << feld;
    }
    EXPECT_EQ(DatenFeld(form->zFeldAuftrD, g->TopRow()), 2);
}

}  // namespace
