// The commands of an edited order on the page "Daten" (undo, save, abandon)
// appear in the page's bottom row: the grids above keep their place, and no
// command lies over a field or over another command.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datenzeilen.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

class DatenUnterzeile : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->zKonfigPfad = programm.path();
        form->oNrPool = form->oNrLang = false;
        // no database here: edit mode skips the edit lock, as in laptop mode without protection
        form->oLaptopMode = form->oNoSchutz = true;
        form->oFeldCR = true;
        form->oAutoNeuZ = false;
        form->oAutoListe = false;
        form->frm1_lblPCName->setCaption("pc-a");
        // the edit grid's rows as the start shows them, its info panel gone
        DatenZeilenZeigen(form->frm1_grd2_Auftrag, form->zFeldAuftrD);
        form->frm1_panInfoTafel->hide();
        form->resize(1100, 760);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->frm1_tabReiter->setActivePageIndex(1);
        QApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // Where a control lies on the page "Daten".
    QRect Lage(const QWidget* w) const {
        return QRect(w->mapTo(form->frm1_tabAuftrag, QPoint(0, 0)), w->size());
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(DatenUnterzeile, EditCommandsShowInTheBottomRowAndMoveNothing) {
    const QRect oben = Lage(form->frm1_grd2_AuftragO), unten = Lage(form->frm1_grd2_Auftrag);

    // F5 as the user presses it: a new order, its subject's input open
    QTest::keyClick(form.get(), Qt::Key_F5);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    ASSERT_EQ(form->frm1_lbl2_Index->Tag, feld::Betrifft);
    if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    ASSERT_EQ(QApplication::focusWidget(), form->frm1_cb2_Bereich);
    // a value typed and taken: one step to undo
    for (const QChar c : QStringLiteral("Drucker"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c), {});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "Drucker");
    ASSERT_TRUE(form->frm1_img2_Undo->Visible());
    QApplication::processEvents();

    EXPECT_EQ(form->frm1_lblEintragen->Caption(), "Auftrag &eintragen (F6)");
    EXPECT_EQ(form->frm1_lblEintragen->text(), "Auftrag eintragen (F6)");
    EXPECT_EQ(Lage(form->frm1_grd2_AuftragO), oben);
    EXPECT_EQ(Lage(form->frm1_grd2_Auftrag), unten);

    const QRect teiler = Lage(form->frm1_pan2_Auftrag);
    QList<QRect> belegt;
    const QList<QWidget*> befehle{form->frm1_img2_Undo, form->frm1_lblEintragen, form->frm1_lbl2_Eintragen,
                                  form->frm1_lblAbbruch};
    for (QWidget* w : befehle) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_TRUE(w->isVisible());
        const QRect r = Lage(w);
        EXPECT_GE(r.top(), teiler.bottom()) << "above the bottom row";
        EXPECT_LE(r.bottom(), form->frm1_tabAuftrag->height());
        EXPECT_GE(r.width(), w->sizeHint().width()) << "cut";
        for (const QRect& anderer : belegt)
            EXPECT_FALSE(r.intersects(anderer)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " / "
                                                << anderer.x() << "," << anderer.y() << " " << anderer.width() << "x"
                                                << anderer.height();
        belegt << r;
    }
}

}  // namespace
