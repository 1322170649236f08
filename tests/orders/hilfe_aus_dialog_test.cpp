// The manual opened from a running modal dialog takes the keys: it pages and
// closes with Esc while the dialog stays open, and leaves the dialog's buttons free.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "common/hilfe.h"
#include "orders/config/mitarbeiterdialog.h"
#include "platform/components.h"
#include "platform/pdf/pdfansicht.h"
#include "platform/textfile.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/test_handbuch.h"

namespace {

using namespace kortavel;

// Writes a rectangle as "x,y WxH" for failure messages, so QRect(10, 20, 300, 200) reads "10,20
// 300x200".
std::string Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Runs the tests with "Admin" as the logged-in user, whose record carries a string of 100 ones.
// The tests open their dialogs through the main window's menu items, so this login has to be in
// place before a test body starts.
class HilfeAusDialogTest : public tk::test::BenutzerFenster {
protected:
    void SetUp() override {
        BenutzerFenster::SetUp();
        haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
        haupt->zHilfeThemen = "Hilfethemen_TK4.txt";  // as the program start sets it
        dateiMit({common::BenutzerRecord("Admin", common::PasswortHash("3958"), QString(100, u'1'), "")});
        // The current user's record has the same name and ones as the record in the file, but an
        // empty second field in place of the password hash.
        haupt->zBenutzerAktuell = common::BenutzerRecord("Admin", "", QString(100, u'1'), "");
        haupt->oAngemeldet = true;
    }
};

TEST_F(HilfeAusDialogTest, ManualFromTheConfigurationDialogPagesAndClosesOnItsOwn) {
    const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
    // Built from the same program path and name that the help settings report. The path is also
    // the key by which PdfFenster finds the viewer later, so both uses must agree.
    const QString handbuch = hilfe.programmPfad + "Handbuch_" + hilfe.programmName + ".pdf";
    QString fehler;
    ASSERT_TRUE(tk::test::HandbuchAnlegen(handbuch, hilfe.programmPfad + hilfe.themenDatei,
                                          {"Dialog Konfiguration - Optionen", "Dialog Konfiguration - Benutzer",
                                           "Dialog Konfiguration - Adressen", "Dialog Konfiguration - Tabellen"},
                                          &fehler))
        << fehler.toStdString();
    // The expected page is read back from the topics file just written, so the test holds no fixed
    // page number. The lambda is there only because ReadLines fills a list passed to it.
    const int themenSeite = common::HilfeSeite(
        [&] {
            QStringList z;
            vcl::ReadLines(hilfe.programmPfad + hilfe.themenDatei, z);
            return z;
        }(),
        "Dialog Konfiguration - Benutzer");
    // On page 1 the later page check would also pass for a viewer that ignores the topic and
    // simply opens at the start.
    ASSERT_GT(themenSeite, 1);

    // Set only once the checks inside the dialog have run to their end. It exposes a run in which
    // the hook or the timer never fired, which would otherwise pass without checking anything.
    bool geprueft = false;
    svc.onShowModal = [&](QWidget* form) {
        auto* dialog = static_cast<TForm3*>(form);
        dialog->hide();  // shown again application-modal by exec, as the program runs it
        // Queued before exec() blocks, so it runs inside the dialog's own event loop. Capturing
        // locals by reference works because exec() returns before they go out of scope.
        QTimer::singleShot(0, dialog, [&, dialog] {
            // A failing ASSERT returns from the enclosing function. This inner lambda confines
            // that return to the checks, so reject() below is still reached and exec() cannot
            // hang.
            [&] {
                ASSERT_EQ(QApplication::activeModalWidget(), dialog);
                auto* bild = dialog->findChild<vcl::TImage*>("frm3_img2_Hilfe");
                ASSERT_NE(bild, nullptr);
                QTest::mouseClick(bild, Qt::LeftButton);
                // The QPointer turns null if the window is destroyed on closing, so the wait after
                // Esc can accept either a deleted or a hidden viewer.
                QPointer<QWidget> fenster = vcl::PdfFenster(handbuch);
                ASSERT_FALSE(fenster.isNull());
                ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
                auto* seite = fenster->findChild<QSpinBox*>("pdf_spnSeite");
                EXPECT_EQ(seite->value(), themenSeite);

                // the viewer lies on the screen and leaves the dialog's buttons free
                const QRect platz = fenster->frameGeometry();
                EXPECT_TRUE(dialog->screen()->availableGeometry().contains(platz));
                for (QPushButton* k : dialog->findChildren<QPushButton*>()) {
                    // Buttons that are not visible take up no room on the screen and may be
                    // covered.
                    if (k->isVisible()) {
                        EXPECT_FALSE(platz.intersects(QRect(k->mapToGlobal(QPoint(0, 0)), k->size())))
                            << k->objectName().toStdString();
                    }
                }

                // keys as the window system delivers them, which a blocked window never sees
                QWindow* w = fenster->windowHandle();
                // One key press may only scroll within the page, so up to 20 are sent, stopping as
                // soon as the page number changes.
                for (int i = 0; i < 20 && seite->value() == themenSeite; ++i) QTest::keyClick(w, Qt::Key_PageDown);
                EXPECT_GT(seite->value(), themenSeite);
                QTest::keyClick(w, Qt::Key_Escape);
                // Closing may need further events, hence the wait. The two checks after it show
                // that Esc reached the viewer alone and the dialog is still the active modal one.
                EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.isNull() || !fenster->isVisible(); }));
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(QApplication::activeModalWidget(), dialog);
                geprueft = true;
                // open again: it outlives the dialog
                QTest::mouseClick(bild, Qt::LeftButton);
            }();
            dialog->reject();
        });
        dialog->exec();
        return vcl::idCancel;
    };
    vcl::TMenuItem* menu = haupt->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Benutzer");
    ASSERT_NE(menu, nullptr);
    // Click() returns only after the hook has run the dialog to its end, so the results can be
    // checked directly below.
    menu->Click();
    EXPECT_TRUE(geprueft);
    // Looked up afresh, since this is the viewer from the second click. It must still be a visible
    // top-level window now that the dialog has ended.
    QWidget* danach = vcl::PdfFenster(handbuch);
    ASSERT_NE(danach, nullptr);
    EXPECT_TRUE(danach->isVisible());
    EXPECT_TRUE(danach->isWindow());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    // The viewer outlives the dialog, so it is closed here and does not stay open into the next
    // test.
    tk::test::PdfFensterSchliessen();
}

// Opened from the employee dialog, the manual leaves free what the user works
// with there: the buttons and the search edit beside them.
TEST_F(HilfeAusDialogTest, ManualFromTheEmployeeDialogLeavesItsSearchFree) {
    const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
    const QString handbuch = hilfe.programmPfad + "Handbuch_" + hilfe.programmName + ".pdf";
    QString fehler;
    ASSERT_TRUE(tk::test::HandbuchAnlegen(handbuch, hilfe.programmPfad + hilfe.themenDatei,
                                          {"Dialog Mitarbeiterverwaltung - Liste",
                                           "Dialog Mitarbeiterverwaltung - Eingabe"},
                                          &fehler))
        << fehler.toStdString();
    // Form10 is a global that the test fills itself, so the test also has to delete it and clear
    // it at the end.
    Form10 = new TForm10(haupt.get());
    bool geprueft = false;
    svc.onShowModal = [&](QWidget* form) {
        auto* dialog = static_cast<TForm10*>(form);
        dialog->hide();  // shown again application-modal by exec, as the program runs it
        QTimer::singleShot(0, dialog, [&, dialog] {
            [&] {
                // Fires the start timer by hand, so its handler has run before the search edit is
                // looked up and positions are measured.
                dialog->frm10_tmrStart->Fire();
                ASSERT_EQ(QApplication::activeModalWidget(), dialog);
                auto* suche = dialog->findChild<QLineEdit*>("frm10_ed1_Suche");
                ASSERT_NE(suche, nullptr);
                ASSERT_TRUE(suche->isVisible());
                // the dialog where the user moved it, low enough that the room beside its
                // buttons is larger than the room above and below them
                dialog->move(dialog->x(), dialog->screen()->availableGeometry().height() * 19 / 40);
                // Clicked only after the move, so the manual opens against the dialog's new
                // position. With an available height of 800 the dialog's top is set to 800 * 19 /
                // 40 = 380.
                QTest::mouseClick(dialog->findChild<QWidget*>("frm10_img1_Hilfe"), Qt::LeftButton);
                QPointer<QWidget> fenster = vcl::PdfFenster(handbuch);
                ASSERT_FALSE(fenster.isNull());
                ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
                const QRect platz = fenster->frameGeometry();
                const QRect schirm = dialog->screen()->availableGeometry();
                EXPECT_TRUE(schirm.contains(platz)) << Text(platz) << " on " << Text(schirm);
                QList<QWidget*> frei{suche};
                for (QPushButton* k : dialog->findChildren<QPushButton*>()) frei << k;
                for (QWidget* w : frei) {
                    if (!w->isVisible()) continue;
                    // Widget positions are relative to their parent, while the viewer's frame is
                    // in screen coordinates, so each corner is mapped to the screen before
                    // comparing.
                    EXPECT_FALSE(platz.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
                        << w->objectName().toStdString();
                }
                geprueft = true;
            }();
            // Ends exec() even when a check above has failed.
            dialog->reject();
        });
        dialog->exec();
        return vcl::idCancel;
    };
    vcl::TMenuItem* menu = haupt->findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiter_Eingabe");
    ASSERT_NE(menu, nullptr);
    menu->Click();
    EXPECT_TRUE(geprueft);
    tk::test::PdfFensterSchliessen();
    // Deleted while its owner, the main window, still exists. The pointer is then cleared so that
    // the global does not refer to a destroyed form.
    delete Form10;
    Form10 = nullptr;
}

}  // namespace
