// The editor's dialogs are made once and shown again and again: every showing,
// by the menu's command, has the keyboard in the dialog's first input, also
// after the dialog was left by its button (which had the keyboard then).

#include "editor/dialogs/datensatzdialog.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/tippen.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class DialogTastatur : public EditorDbFixture<DialogTastatur> {
public:
    static constexpr const char* kDatenbank = "dialog_tastatur";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("DROP TABLE IF EXISTS wieder");
        db->exec("CREATE TABLE wieder (nr INT NOT NULL PRIMARY KEY, t VARCHAR(40)) CHARACTER SET utf8mb4");
        db->exec("INSERT INTO wieder VALUES (1, 'Pumpe')");
        // owned by the main window, as the program creates it
        ASSERT_TRUE(alsAdminVerbinden(*db, [](pelsamo::TForm1& f) { new pelsamo::TForm2(&f); }));
        svc.clear();
    }
};

// Letters typed into the record dialog as soon as it is active open its current
// value with them, and Return writes it: at every opening by the menu, whether the
// dialog was left by its button "Beenden" (which had the keyboard then) or by Esc.
TEST_F(DialogTastatur, TheRecordDialogTakesLettersAtEveryOpening) {
    form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabRecords));
    form->frm1_ed6_Maske->setText("SELECT * FROM `wieder` ORDER BY 1");
    form->frm1_cb6_Tabelle->setText("wieder");
    form->frm1_btn6_AktuellClick(nullptr);
    auto* d = pelsamo::Form2;
    QStringList gespeichert;
    svc.onShowModal = [&](QWidget*) {
        gestartet(d->frm2_tmrStart);
        aktiv(d);
        const QString buchstabe(QChar(char16_t(u'a' + gespeichert.size())));
        TastenEinreihen(buchstabe + "\n");
        EXPECT_TRUE(Abarbeiten());
        gespeichert << db->value("SELECT t FROM wieder");
        if (gespeichert.size() % 2 == 1) {
            QTest::mouseClick(d->frm2_btnBeenden, Qt::LeftButton);
        } else {
            TasteEinreihen(Qt::Key_Escape);
            EXPECT_TRUE(Abarbeiten());
        }
        return vcl::idCancel;
    };
    for (int i = 0; i < 4; ++i) form->frm1_MenuBearbeiten_RecordClick(form->frm1_MenuBearbeiten_Record);
    EXPECT_EQ(gespeichert, QStringList({"a", "b", "c", "d"})) << svc.lastMessage().toStdString();
}

}  // namespace
