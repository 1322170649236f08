// The right-hand buttons of the record and field dialogs: whole and inside the
// dialog at every width, with the grid ending before them.

#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/felderdialog.h"

#include "tests/support/test_fixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using KnopfSpalte = tk::test::ServicesFixture;

void PruefeKnoepfe(QWidget* dialog, QWidget* gitter) {
    for (int breite : {600, 700, 1100}) {
        SCOPED_TRACE(breite);
        dialog->resize(breite, dialog->height());
        for (QPushButton* b : dialog->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (b->isHidden()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), dialog->width());
            EXPECT_LT(gitter->geometry().right(), b->x());
        }
        // a wider dialog gives the room to the grid
        EXPECT_GT(gitter->width(), breite - 400);
    }
}

TEST_F(KnopfSpalte, RecordAndFieldDialogsShowTheirButtonsWhole) {
    pelsamo::TForm2 datensatz;
    datensatz.show();
    PruefeKnoepfe(&datensatz, datensatz.frm2_grdDaten);
    pelsamo::TForm5 felder;
    felder.show();
    PruefeKnoepfe(&felder, felder.frm5_grdDaten);
}

}  // namespace
