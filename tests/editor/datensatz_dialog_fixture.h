#pragma once
// The record dialog opened the way the editor opens it: a table on the records
// page, a double click on one of its rows, the dialog used while it is shown.

#include "editor/dialogs/datensatzdialog.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tk::test {

template <class Suite>
class DatensatzDialogFixture : public EditorDbFixture<Suite> {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(this->db);
        ASSERT_TRUE(this->alsAdminVerbinden(*this->db));
        new pelsamo::TForm2(this->form.get());  // owned by the main window, as the program creates it
        this->svc.clear();
    }

    // The table on the records page, the dialog opened on row `zeile` by a double
    // click; `ablauf` runs while it is shown, then it is closed.
    // `lesen` false: `ablauf` begins before the dialog has read its row.
    void imDialog(const QString& tabelle, int zeile, const std::function<void(pelsamo::TForm2*)>& ablauf,
                  bool lesen = true) {
        pelsamo::TForm1* form = this->form.get();
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabRecords));
        form->frm1_ed6_Maske->setText("SELECT * FROM `" + tabelle + "` ORDER BY 1");
        form->frm1_cb6_Tabelle->setText(tabelle);
        form->frm1_btn6_AktuellClick(nullptr);
        auto* d = pelsamo::Form2;
        bool gelaufen = false;
        this->svc.onShowModal = [&](QWidget*) {
            if (lesen) gestartet(d->frm2_tmrStart);
            this->svc.clear();
            ablauf(d);
            gelaufen = true;
            QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
            return vcl::idCancel;
        };
        doppelklick(form->frm1_grd6_Inhalt, 1, zeile);
        EXPECT_TRUE(gelaufen);
    }
    // Opens the panel on the value of grid row `row` with a double click.
    static void oeffnen(pelsamo::TForm2* d, int row) {
        auto* g = d->frm2_grdDaten;
        g->scrollTo(g->model()->index(row, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, row));
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
    }
};

}  // namespace tk::test
