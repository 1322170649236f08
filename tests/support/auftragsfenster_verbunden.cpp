/*
 * Builds an order window that works on the test database: the order table is emptied, the window
 * shown, its start timer switched off and its connection opened, and only then are the quoting,
 * user and employee filter set. A failing step records a test failure and gives false or null, so
 * callers check the result before they use the window.
 */
#include "tests/support/auftragsfenster_verbunden.h"

#include <gtest/gtest.h>

#include "orders/orders/statustexte.h"
#include "platform/components.h"
#include "platform/db.h"

namespace tk::test {

bool AuftragsfensterVerbinden(kortavel::TForm1& form, TestDatabase& db) {
    db.configure(*form.lzBank);
    if (!form.lzBank->Open()) {
        ADD_FAILURE() << form.lzBank->LastError().toStdString();
        return false;
    }
    form.frm1_stbStatus->Panels(5).setText("0");
    return true;
}

std::unique_ptr<kortavel::TForm1> AuftragsfensterVerbunden(TestDatabase& db) {
    if (!db.exec("DELETE FROM auftraege")) {
        ADD_FAILURE() << "DELETE FROM auftraege";
        return nullptr;
    }
    auto form = std::make_unique<kortavel::TForm1>();
    form->FormShow(nullptr);
    form->frm1_tmrStart->setEnabled(false);
    form->lzStatus = kortavel::StatusListe();
    form->oStatusZeigen.fill(true);
    if (!AuftragsfensterVerbinden(*form, db)) return nullptr;
    form->zHochkomma = "`";
    form->zBenutzerAktuell = "|Anna|x|1|";
    form->zMitarbeiter = "<Alle Mitarbeiter>";
    return form;
}

bool StandorteLeeren(TestDatabase& db) {
    // The chain stops at the first statement that fails, so the later tables then keep their rows.
    return db.exec("DROP TRIGGER IF EXISTS standorte_gesperrt") && db.exec("DELETE FROM standorte") &&
           db.exec("DELETE FROM auswahltexte");
}

}  // namespace tk::test
