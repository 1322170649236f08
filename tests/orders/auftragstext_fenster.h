#pragma once
// An order window with one order on the page "Daten", not yet edited, for the
// tests of the order text editors. No database: the edit entry skips the lock.

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace tk::test {

class AuftragsTextFenster : public ServicesFixture {
protected:
    static QString S(const QString& record, int n, const QString& wert) {
        return common::DateiPipe(common::kPipeErsetzen, n, record, wert);
    }
    static QString Feld(const QString& record, int n) { return common::DateiPipe(common::kPipeLesen, n, record); }

    void SetUp() override {
        ServicesFixture::SetUp();
        form = Auftragsfenster();
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->oLaptopMode = form->oNoSchutz = true;
        form->zAufTxtFarb = "clTeal";
        // the automatic stamp is switched on by the tests about it
        form->oLinkAuto = form->oTxtLink = false;
        QString r = "|" + QString("|").repeated(kortavel::feld::Anzahl);
        r = S(r, kortavel::feld::Auftragnummer, "240101000001");
        r = S(r, kortavel::feld::Auftrag, "Drucker");
        r = S(r, kortavel::feld::Status, "Offen");
        r = S(r, kortavel::feld::Annahme, "Anna");
        r = S(r, kortavel::feld::Zugeordnet, "Anna");
        r = S(r, kortavel::feld::Betrifft, "PC 12");
        record = r;
        form->frm1_tabReiter->setActivePage(form->frm1_tabAuftrag);
        form->frm1_grd2_Auftrag->setCell(1, 0, r);
        form->frm1_grd2_AuftragO->setCell(1, 0, r);
        form->frm1_lbl2_AuftragAkt->setCaption(QString());
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    QString arbeitsRecord() const { return form->frm1_lbl2_AuftragAkt->Caption(); }

    TempFolder programm{true};
    std::unique_ptr<kortavel::TForm1> form;
    QString record;
};

}  // namespace tk::test
