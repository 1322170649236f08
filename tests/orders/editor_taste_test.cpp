// The keys of the order editor: F6 keeps working for as long as the order is
// edited, also after a save the user stopped; Esc closes what is open before it
// abandons the order (no database needed: laptop mode without lock checks, and
// the save stops before writing).
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "tests/orders/auftragsfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/statustexte.h"
#include "platform/services.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::MitFeld;

const QString kZeitFrage = QStringLiteral("Bitte geben Sie noch einen (zusätzlichen) Zeitaufwand für den");

class EditorTaste : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->oLaptopMode = form->oNoSchutz = true;
        form->oAutomZeit = true;
        form->oMitAbfrag = false;
        form->oPflichtG = false;
        QString r = "|" + QString("|").repeated(feld::Anzahl);
        r = MitFeld(r, feld::Auftragnummer, "240101000001");
        r = MitFeld(r, feld::Auftrag, "Drucker");
        r = MitFeld(r, feld::Status, "Offen");
        r = MitFeld(r, feld::Annahme, "Anna");
        r = MitFeld(r, feld::Zugeordnet, "Anna");
        r = MitFeld(r, feld::Betrifft, "PC 12");
        form->frm1_grdAuftrag->setCell(1, 0, r);
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    vcl::TMenuItem* eintragen() {
        return form->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuBearbeiten_Eintragen"));
    }
    // F6 as the key reaches it: the item's action, which does nothing while disabled.
    void f6() {
        ASSERT_TRUE(eintragen());
        EXPECT_EQ(eintragen()->shortcut(), QKeySequence(Qt::Key_F6));
        eintragen()->trigger();
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(EditorTaste, F6StillSavesAfterAStoppedSave) {
    // "Erledigt" by its button: edit mode, the field panel opens on the time effort
    form->frm1_img1_ErledigtClick(nullptr);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();

    // the time question answered "Nein": the Daten page, still in edit mode
    svc.answer(vcl::idNo);
    f6();
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith(kZeitFrage));
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());

    // the key still reaches the save
    EXPECT_TRUE(eintragen()->isEnabled());
    svc.clear();
    svc.answer(vcl::idNo);
    f6();
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith(kZeitFrage));
}

class EscTaste : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->frm1_lblPCName->setCaption("pc-a");
        form->zBerichtePfad = form->zKonfigPfad = programm.path();
        form->oNrPool = form->oNrLang = false;
        form->oLaptopMode = form->oNoSchutz = true;
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        svc.clear();
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        form.reset();
        ServicesFixture::TearDown();
    }
    bool neuerAuftragOffen() const { return form->frm1_lblEintragen->Visible() && form->frm1_symNeu->Tag == 1; }
    // Esc as the user presses it: to the open pop-up, else to the control with the focus.
    void esc() {
        // the offscreen platform leaves a closed drop-down as the active window;
        // on a desktop the window is active again once its drop-down has closed
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        QWidget* ziel = QApplication::activePopupWidget();
        if (!ziel) ziel = QApplication::focusWidget();
        if (!ziel) ziel = form->frm1_grd2_Auftrag;
        QTest::keyClick(ziel, Qt::Key_Escape);
        vcl::ProcessMessages();
    }
    // Clicks the value of field `n` in the edit grid; the input timer opens its panel.
    void feldOeffnen(int n) {
        const int zeile = DatenZeile(form->zFeldAuftrD, n, form->frm1_grd2_Auftrag->RowCount());
        ASSERT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        ASSERT_TRUE(form->frm1_tmrEingabe->Enabled());
        form->frm1_tmrEingabe->Fire();
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

// Esc closes the innermost open thing: the drop-down list first, then the field
// or date panel; only with nothing open does it abandon the new order.
TEST_F(EscTaste, ClosesTheOpenListOrPanelBeforeTheOrderIsAbandoned) {
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    ASSERT_TRUE(neuerAuftragOffen());
    form->frm1_tabReiter->setActivePageIndex(1);

    const struct {
        int feld;
        const char* panel;
    } faelle[] = {{feld::Status, "frm1_pan2_Bereich"}, {feld::Termin, "frm1_pan2_Termin"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.panel);
        feldOeffnen(f.feld);
        auto* panel = form->findComponent<vcl::TPanel>(QString::fromLatin1(f.panel));
        ASSERT_TRUE(panel && panel->Visible());
        vcl::TComboBox* liste = f.feld == feld::Termin ? form->frm1_cb2_Uhrzeit : form->frm1_cb2_Bereich;
        liste->setFocus();
        liste->showPopup();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);

        esc();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(panel->Visible());
        EXPECT_TRUE(neuerAuftragOffen());

        esc();
        EXPECT_FALSE(panel->Visible());
        EXPECT_TRUE(neuerAuftragOffen());
    }

    // nothing open any more: Esc is the abandon command again
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    esc();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_symNeu->Tag, 0);
}

// Esc on a new order with typed entries asks first: No keeps the order and the
// input, Yes throws it away. (With nothing typed it closes at once, above.)
TEST_F(EscTaste, AsksBeforeTheTypedEntriesOfANewOrderAreThrownAway) {
    const struct {
        const char* was;
        std::function<void()> tippen;
    } faelle[] = {
        {"text", [this] { QTest::keyClicks(form->frm1_rtf2_Auftrag, QStringLiteral("Toner leer")); }},
        {"field",
         [this] {
             form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Toner"));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        ASSERT_TRUE(neuerAuftragOffen());
        form->frm1_tabReiter->setActivePageIndex(1);
        f.tippen();
        const QString eingabe = form->frm1_grd2_Auftrag->Cells(1, 0);
        const QString text = form->frm1_rtf2_Auftrag->Text();

        svc.clear();
        svc.answer(vcl::idNo);
        esc();
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
        EXPECT_TRUE(svc.lastMessage().startsWith("Der neue Auftrag >")) << svc.lastMessage().toStdString();
        EXPECT_TRUE(neuerAuftragOffen());
        EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
        EXPECT_EQ(form->frm1_rtf2_Auftrag->Text(), text);

        svc.answer(vcl::idYes);
        esc();
        EXPECT_EQ(svc.count("MessageBox"), 2);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    }
}

}  // namespace
