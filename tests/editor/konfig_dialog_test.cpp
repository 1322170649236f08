// The editor's configuration dialog: the option tree from Optionen_Pelsamo.dat,
// opening on a group, storing options into the file and the main window's
// members, and the users page opened without waiting.

#include "editor/app/forms.h"
#include "editor/dialogs/optionen_pelsamo.h"

#include "tests/editor/editor_fixture.h"

#include "common/optionsliste.h"
#include "platform/components.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

// Drives a real TForm3 against a small options file that SetUp writes from this list, so each
// expected text or number traces back to a line here. Tests call the click handlers directly and
// then compare three places: the file on disk, the dialog's own list and the main window's
// members. One test bypasses the dialog and checks the conversion between option text and member.
// Questions and messages go through svc, which must be cleared before a step whose messages are
// asserted.
const QStringList kDatei = {
    "|000|101|0|Allgemein||||||",
    "|001|1|2|Fensterpositionen speichern||||Info 1||",
    "|003|1|6|Exportformat|9|1|5|Format||",
    "|000|102|0|Anzeige||||||",
    "|020|1|1|HTML: Schriftart||||Schrift||",
    "|000|103|0|Drucken||||||",
    "|030|1|1|Ausdruck: Schriftart||||Schrift||",
    "|000|104|0|Netzwerk||||||",
    "|061|1|5|Ordner Konfiguration||||Ordner||",
    "|015|1|1|Ohne Mitglied||||frei||",
    "|000|105|0|Programmstart||||||",
    "|071|1|2|Maximiert||||max||",
    "|999|999|0|Ende||||||",
};

class EditorKonfig : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten().frm1_tmrConnect->setEnabled(false);
        datei = form->zKonfigPfad + "Optionen_Pelsamo.dat";
        // The file has to exist before the dialog is pointed at it and loads it.
        ASSERT_TRUE(vcl::WriteLinesAtomic(datei, kDatei));
        dialog = std::make_unique<TForm3>(form.get());
        dialog->zOptionenDatei = datei;
        form->zBenutzerAktuell = "|Admin|x|1|||";
        svc.clear();
    }
    // The dialog was built on form, so it is released before the base fixture tears down.
    void TearDown() override {
        dialog.reset();
        EditorFixture::TearDown();
    }
    // Loads the file afresh on each call, so an assertion sees what was stored on disk and not
    // what the dialog still holds in lzOptionen.
    QString zeile(int nummer) {
        common::OptionsListe l;
        l.Laden(datei);
        return l.Zeile(l.Suchen(nummer));
    }
    QString datei;
    std::unique_ptr<TForm3> dialog;
};

TEST_F(EditorKonfig, OpensOnTheGroupsHeadingAndItsFirstOption) {
    auto& f = *form;
    QString gewaehlt;
    // Page -1 does not exist, so the test fails if the dialog is never shown and the handler below
    // never runs.
    int seite = -1;
    // Selection and page are captured while the dialog is open; the menu click returns only after
    // this handler has answered.
    svc.onShowModal = [&](QWidget*) {
        gewaehlt = vcl::TTreeView::Text(dialog->frm3_trvK_Optionen->Selected());
        seite = dialog->frm3_tabK_Konfig->ActivePageIndex();
        return vcl::mrOk;
    };
    f.frm1_MenuKonfig_OptNetzwerk->OnClick(nullptr);
    EXPECT_EQ(gewaehlt, "061  Ordner Konfiguration");
    EXPECT_EQ(seite, 0);
    EXPECT_EQ(f.frm1_MenuKonfig_OptAllgemein->Tag, 0);
    // the value field shows the member
    EXPECT_EQ(common::OptionsZeile::Lesen(dialog->frm3_trvK_Optionen->Hint()).wert, f.zKonfigPfad);
}

TEST_F(EditorKonfig, StoringWritesTheFileAndSetsTheMember) {
    auto& f = *form;
    dialog->frm3_btnK_Optionen_AktuellClick(nullptr);
    // Picks a node by its full text and runs the change handler by hand. A text that matches no
    // node leaves the previous selection in place, and the following OK would then store the wrong
    // option.
    auto waehle = [&](const QString& text) {
        for (vcl::TTreeNode* k : dialog->frm3_trvK_Optionen->Nodes())
            if (vcl::TTreeView::Text(k) == text) dialog->frm3_trvK_Optionen->setSelected(k);
        dialog->frm3_trvK_OptionenChange(nullptr);
    };

    f.oStartMaxi = false;
    waehle("071  Maximiert");
    EXPECT_EQ(dialog->frm3_lblK_Optionen_Oben->Caption(), "Option:");
    dialog->frm3_chkK_Optionen_Eingabe->setChecked(true);
    dialog->frm3_btnK_Optionen_OKClick(nullptr);
    EXPECT_TRUE(f.oStartMaxi);
    // A ticked box is stored as the text -1, while the member becomes true.
    EXPECT_EQ(common::OptionsZeile::Lesen(zeile(71)).wert, "-1");

    // a range 1 to 5 offers 1 to 4; the default is preselected when the value is empty
    f.iExportID = 7;
    // Loading takes the values from the members, so the 7 set just before reaches the dialog only
    // through this call.
    dialog->frm3_btnK_Optionen_AktuellClick(nullptr);
    waehle("003  Exportformat");
    EXPECT_EQ(dialog->frm3_cbK_Optionen_Eingabe->Items(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(dialog->frm3_cbK_Optionen_Eingabe->ItemIndex(), -1);  // 7 is not offered
    // Index 1 of the offered 1, 2, 3, 4 is the text 2; the member receives that number and not the
    // index.
    dialog->frm3_cbK_Optionen_Eingabe->setItemIndex(1);
    dialog->frm3_btnK_Optionen_OKClick(nullptr);
    EXPECT_EQ(f.iExportID, 2);

    // a folder option takes effect at once and asks for a restart
    waehle("061  Ordner Konfiguration");
    dialog->frm3_edK_Optionen_Eingabe->setText("/srv/konfig/");
    svc.clear();
    dialog->frm3_btnK_Optionen_OKClick(nullptr);
    EXPECT_EQ(f.zKonfigPfad, "/srv/konfig/");
    EXPECT_EQ(svc.lastMessage(), "Bitte starten Sie das Programm neu,damit die Änderung wirksam wird.");

    // a number without member is stored in the file only, and shows empty after a load
    waehle("015  Ohne Mitglied");
    dialog->frm3_edK_Optionen_Eingabe->setText("egal");
    dialog->frm3_btnK_Optionen_OKClick(nullptr);
    EXPECT_EQ(common::OptionsZeile::Lesen(zeile(15)).wert, "egal");
    dialog->frm3_btnK_Optionen_AktuellClick(nullptr);
    // The file got "egal" just before, but with no member to read from, the reloaded list holds an
    // empty value.
    EXPECT_EQ(common::OptionsZeile::Lesen(dialog->lzOptionen.Zeile(dialog->lzOptionen.Suchen(15))).wert, "");
}

TEST_F(EditorKonfig, FlagsReadAsTheEditorReadsThem) {
    auto& f = *form;
    struct Fall {
        const char* wert;
        bool an;
    } faelle[] = {{"-1", true}, {"0", false}, {"5", true}, {"", true}, {"ja", true}};
    for (const Fall& fall : faelle) {
        // The member starts at the opposite of the expected value, so a call that changes nothing
        // fails the check. Of the five texts only "0" switches the flag off; empty and non-numeric
        // texts switch it on.
        f.oIndex1 = !fall.an;
        ASSERT_TRUE(OptionAnwendenPelsamo(f, 82, QString::fromLatin1(fall.wert)));
        EXPECT_EQ(f.oIndex1, fall.an) << fall.wert;
    }
    ASSERT_TRUE(OptionAnwendenPelsamo(f, 3, "x"));
    EXPECT_EQ(f.iExportID, 9);
    f.zHTMLDaten = "|Arial|2|Small Fonts|1|1|";
    // Option 22 is one field inside a piped string: only the third field changes from Small Fonts
    // to Verdana, and its neighbours must survive.
    ASSERT_TRUE(OptionAnwendenPelsamo(f, 22, "Verdana"));
    EXPECT_EQ(f.zHTMLDaten, "|Arial|2|Verdana|1|1|");
    EXPECT_EQ(OptionWertPelsamo(f, 22), "Verdana");
    EXPECT_FALSE(OptionAnwendenPelsamo(f, 15, "x"));
}

// Both clicks use the same menu handler and differ only in the current user's record, whose third
// field is 0 for the refused user and 1 for the admitted one. The ShowModal count of 0 covers
// both.
TEST_F(EditorKonfig, UsersPageNeedsRightTwoAndDoesNotWait) {
    auto& f = *form;
    f.zBenutzerAktuell = "|Kunde|x|0|||";
    f.frm1_MenuKonfig_BenutzerClick(nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(svc.lastMessage().contains("Geprüftes Benutzerrecht: ")) << svc.lastMessage().toStdString();
    f.zBenutzerAktuell = "|Admin|x|1|||";
    f.frm1_MenuKonfig_BenutzerClick(nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->frm3_tabK_Konfig->ActivePageIndex(), 1);
    EXPECT_EQ(svc.count("ShowModal"), 0);
    dialog->close();
}

}  // namespace
