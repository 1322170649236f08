// Every picture, button and clickable label of the background pages, the
// "Termine" window, the client tool and the archive dialog does something:
// an enabled one without a handler would only look alive.
#include <gtest/gtest.h>

#include <memory>

#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/reports/archiv_dialog.h"
#include "platform/forms.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

// Pictures that only show a state.
const QStringList kAnzeigen = {"frm1_img5_Thread", "frm1_img8_Thread", "frm1_imgEingang", "frm1_imgTermine"};

// Searches the widgets below wurzel at every depth and returns one entry per control that would do
// nothing. Returning names instead of a flag lets a failed comparison with the empty list print
// which controls lack a handler.
QStringList SeitenOhneHandler(const QWidget* wurzel) {
    QStringList fehlt;
    // Qt reports a widget as disabled when an ancestor is, so controls inside a disabled panel are
    // skipped as well.
    for (auto* b : wurzel->findChildren<vcl::TButton*>())
        if (b->isEnabled() && !b->OnClick) fehlt << b->objectName() + " \"" + b->text() + "\"";
    // A picture counts as clickable when it has a tooltip. The names in kAnzeigen are exempt, and
    // since they are compared by objectName, a renamed one would turn up in the list.
    for (auto* i : wurzel->findChildren<vcl::TImage*>())
        if (i->isEnabled() && !i->toolTip().isEmpty() && !kAnzeigen.contains(i->objectName()) && !i->OnClick)
            fehlt << i->objectName() + " \"" + i->toolTip() + "\"";
    // For labels the hand cursor is the mark of being clickable, so one without it is not checked.
    for (auto* l : wurzel->findChildren<vcl::TLabel*>())
        if (l->isEnabled() && l->cursor().shape() == Qt::PointingHandCursor && !l->OnClick) fehlt << l->objectName();
    return fehlt;
}

class SeitenHandler : public tk::test::ServicesFixture {};

TEST_F(SeitenHandler, NothingEnabledIsSilent) {
    auto form = tk::test::Auftragsfenster();
    for (QWidget* seite : std::initializer_list<QWidget*>{form->frm1_tabZugeordnet, form->frm1_tabTermine,
                                                          form->frm1_tabHistorie, form->frm1_tabEingang,
                                                          form->frm1_tabJournal})
        EXPECT_EQ(SeitenOhneHandler(seite), QStringList()) << seite->objectName().toStdString();
    // The scan cannot notice a picture that is absent altogether, so these are looked up by name.
    for (const char* name : {"frm1_img5_Vorlage", "frm1_img6_Vorlage", "frm1_img4_Mitarbeiter", "frm1_img8_Vorlage",
                             "frm1_img8_Logbuch", "frm1_img8_Kalender"})
        EXPECT_NE(form->findComponent<vcl::TImage>(QString::fromLatin1(name)), nullptr) << name;
    // The grids and the memo are none of the three scanned types, so their double clicks are
    // checked one by one.
    EXPECT_TRUE(bool(form->frm1_grd5_Termine->OnDblClick));
    EXPECT_TRUE(bool(form->frm1_grd8_Liste->OnDblClick));
    EXPECT_TRUE(bool(form->frm1_grd4_Zuordnung->OnDblClick));
    EXPECT_TRUE(bool(form->frm1_mem6_Historie->OnDblClick));

    TForm17 termine;
    EXPECT_EQ(SeitenOhneHandler(&termine), QStringList());
    for (const char* name : {"frm17_imgHilfe", "frm17_imgVorlage", "frm17_imgExport", "frm17_imgHTML", "frm17_imgErinnerte"})
        EXPECT_NE(termine.findChild<vcl::TImage*>(QString::fromLatin1(name)), nullptr) << name;
    TForm16 werkzeug;
    EXPECT_EQ(SeitenOhneHandler(&werkzeug), QStringList());
    // The scan runs over the form handed to the dialog, not over the dialog object. The form is
    // declared first and therefore outlives the dialog.
    vcl::TForm fenster;
    ArchivDialog archiv(*form, fenster);
    EXPECT_EQ(SeitenOhneHandler(&fenster), QStringList());
}

}  // namespace
