// Nothing only looks alive: every enabled control of the main window, the
// configuration dialog and the employee dialog that invites a click (button,
// menu item, picture or label with the hand cursor) has a handler.
#include <QCursor>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/konfigdialog.h"
#include "platform/components.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

template <class W>
bool HatHandler(const vcl::Component<W>* c) {
    return c->OnClick || c->OnDblClick || c->OnMouseDown || c->OnMouseUp;
}

// A picture, label or panel is clickable when it shows the hand cursor.
template <class W>
bool Stumm(const vcl::Component<W>* c, bool klickbar) {
    return klickbar && c->isEnabled() && !HatHandler(c);
}

// The window a control belongs to: its nearest ancestor that is a form (dialogs
// are children of the main window, but are walked on their own).
const QObject* FormVon(const QObject* o) {
    for (const QObject* p = o->parent(); p; p = p->parent())
        if (qobject_cast<const vcl::TForm*>(p) || qobject_cast<const vcl::TMainForm*>(p)) return p;
    return nullptr;
}

// The names of the enabled, clickable controls of `fenster` without a handler.
QStringList StummeBedienelemente(const QWidget* fenster) {
    QStringList stumm;
    for (QObject* o : fenster->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (FormVon(o) != fenster) continue;
        auto hand = [](const QWidget* w) { return w->cursor().shape() == Qt::PointingHandCursor; };
        bool ohne = false;
        if (auto* m = qobject_cast<vcl::TMenuItem*>(o))
            ohne = m->isEnabled() && !m->isSeparator() && m->Count() == 0 && !m->OnClick;
        else if (auto* b = qobject_cast<vcl::TButton*>(o))
            ohne = Stumm(b, true);
        else if (auto* i = qobject_cast<vcl::TImage*>(o))
            ohne = Stumm(i, hand(i));
        else if (auto* l = qobject_cast<vcl::TLabel*>(o))
            ohne = Stumm(l, hand(l));
        else if (auto* p = qobject_cast<vcl::TPanel*>(o))
            ohne = Stumm(p, hand(p));
        if (ohne) stumm << (name.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : name);
    }
    return stumm;
}

class Bedienelemente : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> haupt;

    void SetUp() override {
        ServicesFixture::SetUp();
        haupt = std::make_unique<TForm1>();
        haupt->OrdnerAbleiten(programm.path());
        haupt->zBenutzerAktuell = "|Admin|x|" + tk::test::kAlleRechte + "|";
        haupt->oAngemeldet = true;
        // the configuration dialog's start job reloads the logged-in user from the users file
        ASSERT_TRUE(common::BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Admin", "x", tk::test::kAlleRechte, "")}));
        Form3 = new TForm3(haupt.get());
        Form10 = new TForm10(haupt.get());
    }
    void TearDown() override {
        haupt.reset();
        Form3 = nullptr;
        Form10 = nullptr;
        ServicesFixture::TearDown();
    }

    // Opens a dialog through the menu item and returns what the walk found in it
    // once the dialog's start job has run, as its timer runs it after the showing.
    QStringList DialogDurch(const char* menuePunkt, QWidget* erwartet, vcl::TTimer* startJob) {
        QStringList stumm;
        bool gezeigt = false;
        svc.onShowModal = [&](QWidget* form) {
            gezeigt = form == erwartet;
            if (gezeigt) {
                EXPECT_TRUE(startJob->Enabled()) << menuePunkt;
                startJob->Fire();
                stumm = StummeBedienelemente(form);
            }
            return vcl::mrCancel;
        };
        auto* item = haupt->findComponent<vcl::TMenuItem>(QString::fromLatin1(menuePunkt));
        EXPECT_NE(item, nullptr) << menuePunkt;
        if (item) item->Click();
        svc.onShowModal = nullptr;
        EXPECT_TRUE(gezeigt) << menuePunkt;
        return stumm;
    }
};

TEST_F(Bedienelemente, EveryClickableControlOfTheMainWindowDoesSomething) {
    EXPECT_EQ(StummeBedienelemente(haupt.get()), QStringList());
}

TEST_F(Bedienelemente, EveryClickableControlOfTheDialogsDoesSomething) {
    EXPECT_EQ(DialogDurch("frm1_MenuKonfig_OptAllgemein", Form3, Form3->frm3_tmrStart), QStringList());
    EXPECT_EQ(DialogDurch("frm1_MenuMitarbeiter_Eingabe", Form10, Form10->frm10_tmrStart), QStringList());
}

}  // namespace
