// The server goes away right after a save stored the order, while the user types
// on: the user is told that the order is stored, no box shows a statement, and
// the keys that cannot be taken are refused with a notice rather than lost.
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/db.h"
#include "tests/support/auftrag_records.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class ServerWeg : public tk::test::ServicesFixture {};

TEST_F(ServerWeg, AfterAStoredSaveTheUserIsToldAndTheKeysTypedOnAreRefusedWithABox) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("serverweg", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.loadOrderSchema());
    svc.computerName = "pc-a";
    auto form = tk::test::AuftragsfensterVerbunden(db);
    ASSERT_TRUE(form);
    tk::test::TempFolder programm{true};
    tk::test::OhneRueckfragen(*form, programm.path());
    MitarbeiterQuellenInstallieren();

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Gespeichert"));
    form->frm1_rtf2_Auftrag->setText("Text");
    form->frm1_rtf3_Auftrag->setText("Text");
    const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);

    // the server dies as soon as the order is stored
    bool weg = false;
    svc.onProcessMessages = [&] {
        if (weg || db.value("SELECT COUNT(*) FROM auftraege") != "1") return;
        weg = true;
        server.Abschiessen();
    };
    svc.clear();
    form->frm1_rtf3_Auftrag->setFocus();
    tk::test::TasteEinreihen(Qt::Key_F6);
    tk::test::TastenEinreihen("weiter");
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.onProcessMessages = nullptr;

    ASSERT_TRUE(weg);
    const QString alle = svc.messages().join("\n---\n");
    bool gesagt = false;
    for (const auto& r : svc.requests) {
        EXPECT_FALSE(r.text.contains("SQL") || r.text.contains("SELECT")) << r.text.toStdString();
        gesagt = gesagt || (r.kind == "MessageBox" && r.text.startsWith("Der Auftrag >" + nummer + "< ist gespeichert."));
    }
    EXPECT_TRUE(gesagt) << alle.toStdString();
    // the keys typed on could not open the stored order: refused with a box, not lost unseen
    EXPECT_TRUE(svc.lastMessage().contains("Die Datenbank ist nicht erreichbar.")) << alle.toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    form.reset();
}

}  // namespace
