// The debug menu's resets of the page "Liste": widths, column order or both back to their defaults.
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_listenstandard.h"
#include "platform/components_menus.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;

class ListenStandardTest : public ServicesFixture {
protected:
    std::unique_ptr<TForm1> form;

    // As the form is built after the services and released before them, it can use them for its
    // whole life.
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
};

TEST_F(ListenStandardTest, AsksThenRestoresWhatTheCommandNames) {
    // Both values must differ from the defaults, otherwise a reset could not be told from no
    // change.
    const QString breiten = "|50|50|50|", folge = "|3|2|1|";
    const struct {
        const char* punkt;
        int antwort;
        bool verbunden;
        // Completes the word "Spalten" in the question, as in "Spaltenbreiten".
        const char* wort;
        bool breitenZurueck, folgeZurueck;
    } faelle[] = {
        {"frm1_MenuDebugStandardB", vcl::idYes, true, "breiten", true, false},
        {"frm1_MenuDebugStandardR", vcl::idYes, true, "reihenfolge", false, true},
        {"frm1_MenuDebugStandardL", vcl::idYes, true, "breiten und Sortierung", true, true},
        {"frm1_MenuDebugStandardL", vcl::idNo, true, "breiten und Sortierung", false, false},
        // without a database the widths stay
        {"frm1_MenuDebugStandardL", vcl::idYes, false, "breiten und Sortierung", false, true},
    };
    for (const auto& f : faelle) {
        // Every case starts again from the changed values, so a reset in one case does not help
        // the next.
        form->zBAuftrag = breiten;
        form->zFeldAuftrL = folge;
        // Panel 5 carries the connection state: "0" stands for connected, and another value makes
        // the reset of the widths stay out.
        form->frm1_stbStatus->Panels(5).setText(f.verbunden ? "0" : "7");
        // Starts on another page, so the later check shows that the command switches to page 0,
        // also when the answer is no.
        form->frm1_tabReiter->setActivePageIndex(2);
        svc.clear();
        // Queued before the click, because the question is asked while Click runs.
        svc.answer(f.antwort);
        auto* item = form->findComponent<vcl::TMenuItem>(QString::fromLatin1(f.punkt));
        // Checked before use, since a wrong component name would give a null pointer.
        ASSERT_TRUE(item && item->isEnabled()) << f.punkt;
        item->Click();
        EXPECT_EQ(svc.lastMessage(), QString("Wollen Sie für den Reiter 'Liste' die Spalten") + f.wort +
                                         " auf Standardwerte setzen?");
        EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 0);
        // In the last case the answer is yes without a connection: the widths keep "|50|50|50|"
        // while the column order is still reset.
        EXPECT_EQ(form->zBAuftrag, f.breitenZurueck ? standard::BAuftrag : breiten) << f.punkt << f.antwort;
        EXPECT_EQ(form->zFeldAuftrL, f.folgeZurueck ? standard::FeldAuftrL : folge) << f.punkt << f.antwort;
    }
}

}  // namespace
