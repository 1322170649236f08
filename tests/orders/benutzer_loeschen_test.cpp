// Deleting a user on the users page: the name is looked up as the store keeps
// it (trimmed), and a name that is not there is said, never shown as deleted.
#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "tests/orders/benutzer_fixture.h"

namespace {

using namespace kortavel;
using common::BenutzerDatei;
using common::BenutzerRecord;

// Every test starts with Admin, Eva and Hans in the users file and loaded into the page, with
// Admin as current user. Tests delete through the page's own handler, then reread the file, so
// they check what was stored and not what the list shows.
class BenutzerLoeschenTest : public tk::test::BenutzerFenster {
protected:

    void SetUp() override {
        BenutzerFenster::SetUp();
        // Only Admin has a '1' in the first place of the rights, so deleting Eva or Hans leaves
        // the administrator in place.
        ASSERT_TRUE(BenutzerDatei(pfad()).Schreiben(
            {BenutzerRecord("Admin", common::PasswortHash("3958"), QString(100, u'1'), ""),
             BenutzerRecord("Eva", common::PasswortHash("Eva12345"), "0" + QString(99, u'1'), ""),
             BenutzerRecord("Hans", common::PasswortHash("Hans1234"), "0" + QString(99, u'1'), "")}));
        // the administrator is the current user
        haupt->zBenutzerAktuell = "|Admin|||";
        // Tag 99 makes the click load the list from the file; with 0 it would save the list
        // instead.
        Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
        Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
        svc.clear();
    }

    QStringList namen() const {
        QStringList r, n;
        BenutzerDatei(pfad()).Lesen(r);
        for (const QString& x : r) n << common::BenutzerName(x);
        return n;
    }
    void loeschen(const QString& eingabe) {
        // Queued before the click, because the handler asks while it runs.
        svc.answer(vcl::idYes);
        Form3->frm3_edK_Benutzer_Name->setText(eingabe);
        Form3->frm3_imgK_Benutzer_LoeschenClick(nullptr);
    }
};

TEST_F(BenutzerLoeschenTest, TrailingBlankDeletesTheStoredUser) {
    loeschen("Eva ");
    EXPECT_EQ(namen(), (QStringList{"Admin", "Hans"}));
    EXPECT_TRUE(svc.lastMessage().startsWith("Wenn der Benutzer >Eva< aktuell noch angemeldet ist")) << svc.lastMessage().toStdString();
}

TEST_F(BenutzerLoeschenTest, UnknownUserIsReportedNotFoundAndNothingChanges) {
    // An unknown name, a blank that trims to nothing and so is reported as "><", and "eva", which
    // shows that the lookup minds upper and lower case.
    for (const QString& eingabe : {QStringLiteral("Niemand"), QStringLiteral(" "), QStringLiteral("eva")}) {
        SCOPED_TRACE(eingabe.toStdString());
        svc.clear();
        loeschen(eingabe);
        EXPECT_EQ(namen(), (QStringList{"Admin", "Eva", "Hans"}));
        EXPECT_EQ(svc.lastMessage(), "Benutzer >" + eingabe.trimmed() + "< nicht gefunden.\r\rEs wurde kein Benutzer gelöscht.");
        // Goes through all boxes, not just the last, so a deletion notice shown before the refusal
        // is caught too.
        for (const QString& m : svc.messages()) EXPECT_FALSE(m.startsWith("Wenn der Benutzer")) << m.toStdString();
    }
}

}  // namespace
