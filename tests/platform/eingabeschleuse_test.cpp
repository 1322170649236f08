// The window's input queue, on plain widgets: keys and clicks that come while
// the window is between targets wait, then go in the order typed, keys to the
// control that has the keyboard then, a click as one click and a double click
// as one double click; a shortcut typed meanwhile fires in its turn.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "platform/components_stdctrls.h"
#include "platform/eingabeschleuse.h"
#include "platform/meldungsfenster.h"
#include "platform/qt_services.h"
#include "platform/services.h"
#include "tests/support/tippen.h"

namespace {

using vcl::Eingabeschleuse;

class Knopf : public QPushButton {
public:
    using QPushButton::QPushButton;
    int klicks = 0, doppelt = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        ++doppelt;
        QPushButton::mouseDoubleClickEvent(e);
    }
};

// A box that could not be answered ends the test instead of hanging the run.
struct Notbremse {
    bool gezogen = false;
    QTimer uhr;
    Notbremse() {
        QObject::connect(&uhr, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QDialog*>(Eingabeschleuse::offeneBox()); box && box->isVisible()) {
                gezogen = true;
                box->done(-1);
            }
        });
        uhr.start(15000);
    }
};

struct Fenster {
    QWidget w;
    QLineEdit* a = new QLineEdit(&w);
    QLineEdit* b = new QLineEdit(&w);
    Knopf* knopf = new Knopf(QStringLiteral("Knopf"), &w);
    Eingabeschleuse* schleuse = new Eingabeschleuse(&w);
    Fenster() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(knopf);
        QObject::connect(knopf, &QPushButton::clicked, [this] { ++knopf->klicks; });
        w.resize(300, 200);
        w.show();
        w.activateWindow();
    }
    // A shortcut of the window that runs `tun`.
    void Kuerzel(Qt::Key taste, const std::function<void()>& tun) {
        auto* befehl = new QAction(&w);
        befehl->setShortcut(QKeySequence(taste));
        w.addAction(befehl);
        QObject::connect(befehl, &QAction::triggered, tun);
    }
};


TEST(Eingabeschleuse, KeysWaitWhileHeldAndGoToTheControlWithTheKeyboardThen) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.a->setFocus();
    int ausgeloest = 0;
    auto* kuerzel = new QAction(&f.w);
    kuerzel->setShortcut(QKeySequence(Qt::Key_F11));
    f.w.addAction(kuerzel);
    QObject::connect(kuerzel, &QAction::triggered, [&] {
        ++ausgeloest;
        // the keys after the shortcut go where it sent the keyboard
        f.b->setFocus();
    });
    {
        const Eingabeschleuse::Halten halten(f.schleuse);
        tk::test::TastenEinreihen("ab");
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen("cd");
        // the window runs meanwhile: nothing reaches a control, no shortcut fires
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(f.a->text(), "");
        EXPECT_EQ(ausgeloest, 0);
        EXPECT_TRUE(f.schleuse->wartet());
    }
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(f.a->text(), "ab");
    EXPECT_EQ(ausgeloest, 1);
    EXPECT_EQ(f.b->text(), "cd");
}

// A move still to be finished (a timer's) is finished by the first input it
// concerns, before that input goes on.
TEST(Eingabeschleuse, InputFinishesAPendingMoveFirst) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.a->setFocus();
    bool offen = true;
    f.schleuse->ausstehendAnmelden({[&](const QWidget*, int, int) { return offen; },
                                    [&] {
                                        offen = false;
                                        f.b->setFocus();
                                    }});
    tk::test::TastenEinreihen("xyz");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(f.a->text(), "");
    EXPECT_EQ(f.b->text(), "xyz");
}

TEST(Eingabeschleuse, AHeldClickStaysOneClickAndADoubleClickOneDoubleClick) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    for (const bool doppelt : {false, true}) {
        SCOPED_TRACE(doppelt);
        f.knopf->klicks = f.knopf->doppelt = 0;
        {
            const Eingabeschleuse::Halten halten(f.schleuse);
            tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center(), doppelt);
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(f.knopf->klicks, 0);
        }
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(f.knopf->doppelt, doppelt ? 1 : 0);
        EXPECT_EQ(f.knopf->klicks, doppelt ? 2 : 1);  // a push button takes a double click's second press as a press
    }
}

// A box of the window (a notice) is a window of its own: its button takes a
// click at once, also while the window's input waits.
TEST(Eingabeschleuse, ADialogOfTheWindowTakesItsClicksWhileTheWindowWaits) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    QDialog box(&f.w);
    auto* ok = new Knopf(QStringLiteral("OK"), &box);
    QObject::connect(ok, &QPushButton::clicked, [ok] { ++ok->klicks; });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const Eingabeschleuse::Halten halten(f.schleuse);
    tk::test::KlickEinreihen(ok, ok->rect().center());
    for (int i = 0; i < 20 && ok->klicks == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ok->klicks, 1);
}

// The box a command shows while keys typed after it are still on their way:
// those keys never answer it, nor do keys typed on at the box without a pause
// to read it; they wait and go on, in turn, once it is closed. A key typed
// after a pause is the box's own.
TEST(Eingabeschleuse, AKeyTypedBeforeABoxCouldBeReadNeverAnswersIt) {
    const struct {
        const char* anDieBox;  // typed once the box has the keyboard
        bool pause;            // after a pause to read it
        int antwort;           // without one "Nein" is clicked
        const char* text;
        // a sentence typed, a pause, the shortcut, and at once typing on at the box that came
        bool pauseVorF6 = false;
    } faelle[] = {
        {"", false, vcl::idNo, " weiter tippen"},
        {" ", true, vcl::idYes, " weiter tippen"},
        {" xy", false, vcl::idNo, " weiter tippen xy"},
        {" xy", false, vcl::idNo, "Satz xy", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.anDieBox);
        Fenster f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.a->setFocus();
        int antwort = 0;
        f.Kuerzel(Qt::Key_F6, [&] { antwort = vcl::MeldungsfensterZeigen(&f.w, "Speichern?", "Frage", vcl::mbYesNo); });
        // answers the box once it is up and has the keyboard
        const tk::test::BeiBox wache([&](QDialog* box) {
            if (fall.pause) tk::test::Pause(2000);
            tk::test::TastenEinreihen(QString::fromLatin1(fall.anDieBox));
            if (!fall.pause) tk::test::KnopfKlicken(box, "Nein");
        });
        if (fall.pauseVorF6) {
            tk::test::TastenEinreihen("Satz");
            ASSERT_TRUE(tk::test::Abarbeiten());
            tk::test::Pause(1000);
        }
        tk::test::TasteEinreihen(Qt::Key_F6);
        if (!fall.pauseVorF6) tk::test::TastenEinreihen(" weiter tippen");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(antwort, fall.antwort);
        EXPECT_EQ(f.a->text(), fall.text);
        EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
    }
}

// An access key typed at once after the command (Alt+J for "Ja") was meant for the
// box before it could be read: it answers nothing, and after the box it is no letter
// in the field it was typed into either.
TEST(Eingabeschleuse, AnAccessKeyTypedBeforeABoxCouldBeReadIsDropped) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.a->setFocus();
    int antwort = 0;
    f.Kuerzel(Qt::Key_F8, [&] { antwort = vcl::MeldungsfensterZeigen(&f.w, "Löschen?", "Frage", vcl::mbYesNo); });
    const Notbremse notbremse;
    const tk::test::BeiBox wache([&](QDialog* box) {
        tk::test::Pause(1000);
        tk::test::KnopfKlicken(box, "Nein");
    });
    tk::test::TasteEinreihen(Qt::Key_F8);
    tk::test::KombinationEinreihen(Qt::AltModifier, Qt::Key_J, QStringLiteral("j"));
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(antwort, vcl::idNo);
    EXPECT_EQ(f.a->text(), "");
    EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
}

// Under the box the window takes no click and is not closed; a click typed before the box waits for it.
TEST(Eingabeschleuse, AClickOnTheWindowUnderABoxDoesNothing) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    const tk::test::BeiBox wache([&](QDialog* box) {
        EXPECT_FALSE(f.w.close());
        tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
        QTimer::singleShot(50, box, [box] {
            for (QPushButton* b : box->findChildren<QPushButton*>()) tk::test::KlickEinreihen(b, b->rect().center());
        });
    });
    QTimer::singleShot(0, [&] { vcl::MeldungsfensterZeigen(&f.w, "Hinweis", "Titel", vcl::mbOK); });
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(f.knopf->klicks, 0);
    EXPECT_TRUE(f.w.isVisible());
}

// Clicks on the window made while a box is up, before it took the keyboard, are
// not made up for after it: they did nothing, as under any box.
TEST(Eingabeschleuse, ClicksUnderABoxAreNotReplayedAfterIt) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.a->setFocus();
    auto* befehl = new QAction(&f.w);
    befehl->setShortcut(QKeySequence(Qt::Key_F7));
    f.w.addAction(befehl);
    QObject::connect(befehl, &QAction::triggered, [&] { vcl::MeldungsfensterZeigen(&f.w, "Hinweis", "Titel", vcl::mbOK); });
    const tk::test::BoxenBeantworten antworten({"OK"});
    tk::test::TasteEinreihen(Qt::Key_F7);
    tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
    tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_TRUE(antworten.offen().isEmpty());
    EXPECT_EQ(f.knopf->klicks, 0);
}

// A box that comes while a click and the keys typed after it are on their way
// takes the click, as any click under it, also where the box now stands over the
// place clicked (on its text, or on a button, which it does not press): the keys
// were aimed at what was clicked, so they go neither there nor into the control
// that had the keyboard before the box. They are told, with what they typed,
// once the box is answered.
TEST(Eingabeschleuse, AClickABoxTookTakesTheKeysTypedAfterItAlong) {
    Fenster f;
    f.w.resize(800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    // where the box will stand: shown once and read
    QPoint text, ja;
    {
        const tk::test::BeiBox wache([&](QDialog* box) {
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text().remove(u'&') == "Ja") ja = b->mapTo(&f.w, b->rect().center());
            text = box->mapTo(&f.w, QPoint(box->width() / 2, box->height() / 3));
        });
        const tk::test::BoxenBeantworten antworten({"Nein"});
        EXPECT_EQ(vcl::MeldungsfensterZeigen(&f.w, "Spät gekommen", "Frage", vcl::mbYesNo), vcl::idNo);
        ASSERT_FALSE(ja.isNull());
    }
    const struct {
        const char* wo;
        QPoint stelle;  // in the window
    } faelle[] = {
        {"the field's left end, beside the box", f.b->mapTo(&f.w, QPoint(5, f.b->height() / 2))},
        {"where the box's text will stand", text},
        {"where the box's button Ja will stand", ja},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        f.a->setText("");
        f.b->setText("");
        f.a->setFocus();
        const tk::test::BoxenBeantworten antworten({"Nein", "OK"});
        const Notbremse notbremse;
        // right after what came before: the click is made before the box comes
        tk::test::OhnePause();
        tk::test::KlickEinreihen(&f.w, fall.stelle);
        tk::test::TastenEinreihen("Zeile 27");
        EXPECT_EQ(vcl::MeldungsfensterZeigen(&f.w, "Spät gekommen", "Frage", vcl::mbYesNo), vcl::idNo);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.a->text(), "");
        EXPECT_EQ(f.b->text(), "");
        ASSERT_EQ(antworten.gesehen.size(), 2);
        EXPECT_TRUE(antworten.gesehen[1].contains("nicht übernommen:\n\nZeile 27")) << antworten.gesehen[1].toStdString();
        // typed after that box, the keys go where the keyboard is
        tk::test::TastenEinreihen("weiter");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(f.a->text(), "weiter");
    }
}

// A notice that asks the user to act keeps the keyboard as a box does, without
// stopping the window: keys typed on at once, a Return among them, go into the
// control typed into; a Return or Esc typed at it after a pause closes it and
// never reaches the window (its Esc command, the field's Return). A notice that
// only informs leaves every key to the window.
TEST(Eingabeschleuse, ANoticeThatAsksToActTakesReturnAndEscTypedAtIt) {
    for (const int ende : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(ende == Qt::Key_Return ? "Return" : "Esc");
        Fenster f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.a->setFocus();
        int zeilenende = 0, abgebrochen = 0;
        QObject::connect(f.a, &QLineEdit::returnPressed, [&] { ++zeilenende; });
        auto* abbrechen = new QAction(&f.w);
        abbrechen->setShortcut(QKeySequence(Qt::Key_Escape));
        f.w.addAction(abbrechen);
        QObject::connect(abbrechen, &QAction::triggered, [&] { ++abgebrochen; });
        const QPointer<QDialog> hinweis = vcl::HinweisfensterZeigen(
            &f.w, "Die Datei kann nicht geschrieben werden.", "Sicherheitshinweis",
            vcl::mbOK | vcl::mbIconWarning | vcl::mbHaeltTastatur);
        const QPointer<QDialog> nurHinweis =
            vcl::HinweisfensterZeigen(&f.w, "Nur zur Information.", "Hinweis", vcl::mbOK | vcl::mbIconInformation);
        ASSERT_TRUE(hinweis && hinweis->isVisible());
        tk::test::TastenEinreihen("abc\n");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(f.a->text(), "abc");
        EXPECT_EQ(zeilenende, 1);
        EXPECT_TRUE(hinweis->isVisible());
        tk::test::Pause(1000);
        tk::test::TasteEinreihen(ende);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(hinweis && hinweis->isVisible());
        EXPECT_EQ(zeilenende, 1);
        EXPECT_EQ(abgebrochen, 0);
        // the next key typed at it is the window's again: the other notice takes none
        tk::test::Pause(1000);
        tk::test::TasteEinreihen(ende);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(zeilenende + abgebrochen, 2);
        EXPECT_TRUE(nurHinweis && nurHinweis->isVisible());
        if (nurHinweis) nurHinweis->done(vcl::idOK);
    }
}

// Keys typed on under a box go, after the answer, into the control they were
// typed into, also where the answer showed another page and moved the keyboard.
TEST(Eingabeschleuse, KeysTypedOnUnderABoxGoWhereTheyWereTypedAfterAnAnswerThatMovesTheKeyboard) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.a->setFocus();
    auto* speichern = new QAction(&f.w);
    speichern->setShortcut(QKeySequence(Qt::Key_F6));
    f.w.addAction(speichern);
    QObject::connect(speichern, &QAction::triggered, [&] {
        if (vcl::MeldungsfensterZeigen(&f.w, "Zeitaufwand angeben?", "Zeitaufwand", vcl::mbYesNo) != vcl::idNo) return;
        // "Nein" shows the other page
        f.a->hide();
        f.b->setFocus();
    });
    const tk::test::BoxenBeantworten antworten({"Nein"});
    tk::test::TastenEinreihen("Text");
    tk::test::TasteEinreihen(Qt::Key_F6);
    tk::test::TastenEinreihen(" weiter getippt");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_TRUE(antworten.offen().isEmpty());
    EXPECT_EQ(f.a->text(), "Text weiter getippt");
    EXPECT_EQ(f.b->text(), "");
}

// A box shown while a modal dialog is open stands over that dialog, whatever
// window it was meant for: the dialog blocks the window beneath, and a box there
// could never be answered.
TEST(Eingabeschleuse, ABoxWhileAModalDialogIsOpenIsAnsweredByAClick) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    QDialog dialog(&f.w);
    dialog.resize(200, 100);
    int antwort = 0;
    QString eigner;
    QTimer::singleShot(0, &dialog, [&] {
        // the box of a command that runs in the dialog, addressed to the main window
        QTimer::singleShot(0, [&] {
            antwort = vcl::MeldungsfensterZeigen(&f.w, "Archivierte Aufträge: 0", "Archiv", vcl::mbOK);
            dialog.accept();
        });
    });
    QTimer klick;
    QObject::connect(&klick, &QTimer::timeout, [&] {
        auto* box = vcl::Eingabeschleuse::offeneBox();
        if (!box || !box->isVisible()) return;
        klick.stop();
        eigner = box->window()->objectName();
        for (QPushButton* b : box->findChildren<QPushButton*>()) tk::test::KlickEinreihen(b, b->rect().center());
    });
    klick.start(5);
    const Notbremse notbremse;
    dialog.setObjectName("dialog");
    dialog.exec();
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(antwort, vcl::idOK);
    EXPECT_EQ(eigner, "dialog");
}

// A check on leaving a field shows its box once: the box taking the keyboard, or
// the field's own drop-down list opening, is no leaving of the field.
TEST(Eingabeschleuse, AnExitCheckStacksNoBoxOverItsOwn) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    auto* uhrzeit = new vcl::TComboBox(&f.w, vcl::csDropDown);
    f.w.layout()->addWidget(uhrzeit);
    uhrzeit->setItems({"08:00", "08:05"});
    int pruefungen = 0;
    uhrzeit->OnExit = [&](QObject*) {
        ++pruefungen;
        vcl::MeldungsfensterZeigen(&f.w, "Die Uhrzeitangabe ist nicht korrekt", "Hinweis", vcl::mbOK);
    };
    uhrzeit->setFocus();
    QTRY_VERIFY(uhrzeit->hasFocus());
    const Notbremse notbremse;
    const tk::test::BoxenBeantworten antworten({"OK", "OK", "OK"});
    // a box of another command while the field has the keyboard
    QTimer::singleShot(0, [&] { vcl::MeldungsfensterZeigen(&f.w, "Anderer Hinweis", "Titel", vcl::mbOK); });
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(antworten.gesehen.size(), 1);
    // the field's own drop-down arrow
    tk::test::KlickEinreihen(uhrzeit, QPoint(uhrzeit->width() - 6, uhrzeit->height() / 2));
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(pruefungen, 0);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    if (QWidget* liste = QApplication::activePopupWidget()) liste->close();
    // leaving it for another field checks once
    tk::test::KlickEinreihen(f.b, f.b->rect().center());
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(pruefungen, 1);
    EXPECT_EQ(antworten.gesehen.size(), 2);
    EXPECT_FALSE(notbremse.gezogen);
}

}  // namespace

namespace {

// A question on F6 over a window with a line and a second field whose leaving is checked.
struct FensterMitFrage : Fenster {
    vcl::TEdit* feld = new vcl::TEdit(&w);
    int verlassen = 0, antwort = 0, fragen = 0;
    int dauer = 0;  // ms the command takes after its box was answered
    FensterMitFrage() {
        w.setWindowTitle("Fenster");
        w.layout()->addWidget(feld);
        feld->OnExit = [this](QObject*) { ++verlassen; };
        auto* speichern = new QAction(&w);
        speichern->setShortcut(QKeySequence(Qt::Key_F6));
        w.addAction(speichern);
        QObject::connect(speichern, &QAction::triggered, [this] {
            ++fragen;
            antwort = vcl::MeldungsfensterZeigen(&w, "Speichern?", "Frage", vcl::mbYesNoCancel);
            QTest::qSleep(dauer);
        });
    }
};

}  // namespace

// The box stands inside its window, which keeps the keyboard: a click on the
// window under it and the window manager activating that window take nothing
// from it; Tab goes round its buttons, the control under it sees no leaving,
// and the window's title names the box while it is up.
TEST(Eingabeschleuse, ABoxKeepsTheKeyboardThroughClicksUnderItAndTheWindowsActivation) {
    FensterMitFrage f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.feld->setFocus();
    QString titel;
    QWidget* fokus = nullptr;
    const tk::test::BeiBox wache([&](QDialog* box) {
        titel = f.w.windowTitle();
        EXPECT_EQ(box->window(), &f.w);
        tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
        tk::test::KlickEinreihen(f.a, f.a->rect().center());
        QTimer::singleShot(0, box, [&, box] {
            f.w.activateWindow();  // what a window manager does on a click
            QCoreApplication::processEvents();
            fokus = QApplication::focusWidget();
            EXPECT_TRUE(box->isAncestorOf(fokus));
            tk::test::Pause(1000);
            tk::test::TasteEinreihen(Qt::Key_Tab);
            tk::test::Pause(400);
            tk::test::TasteEinreihen(Qt::Key_Return);
        });
    });
    const Notbremse notbremse;
    tk::test::TasteEinreihen(Qt::Key_F6);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(titel, "Frage - Fenster");
    EXPECT_EQ(f.w.windowTitle(), "Fenster");
    EXPECT_EQ(f.antwort, vcl::idNo);  // Tab went from "Ja" to "Nein"
    EXPECT_EQ(f.knopf->klicks, 0);
    EXPECT_EQ(f.a->text(), "");
    EXPECT_EQ(f.verlassen, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.feld);
}

// Keys go to the window whatever was active when they were typed: a box opened by
// a click with keys typed on takes the first deliberate key typed at the window
// (Esc, the keyboard never having moved to a box window), the keys typed on go
// into the field, and a Return or function key among them does not ask again.
TEST(Eingabeschleuse, ABoxOpenedWithKeysTypedOnTakesTheFirstKeyAfterAPause) {
    const struct {
        const char* name;
        bool mitBefehlen;  // F6 and Return typed on among the letters
    } faelle[] = {{"letters", false}, {"letters and commands", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FensterMitFrage f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.feld->setFocus();
        f.knopf->setFocusPolicy(Qt::NoFocus);  // a tool bar's button
        QObject::connect(f.knopf, &QPushButton::clicked, [&f] {
            f.antwort = vcl::MeldungsfensterZeigen(&f.w, "Verschieben?", "Frage", vcl::mbYesNo);
        });
        const Notbremse notbremse;
        tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
        tk::test::OhnePause();
        tk::test::TastenEinreihen("ab");
        if (fall.mitBefehlen) {
            tk::test::TasteEinreihen(Qt::Key_F6);
            tk::test::TasteEinreihen(Qt::Key_Return);
        }
        tk::test::TastenEinreihen("cd");
        tk::test::Pause(1000);
        tk::test::TasteEinreihen(Qt::Key_Escape);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.antwort, vcl::idNo);
        EXPECT_EQ(f.fragen, 0);
        EXPECT_EQ(f.feld->text(), "abcd");
        EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
    }
}

// A sentence typed at once after a click answers the box: every key lands in
// the control that had the keyboard before the box.
TEST(Eingabeschleuse, KeysTypedRightAfterABoxIsAnsweredAreNotLost) {
    FensterMitFrage f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.feld->setFocus();
    const tk::test::BeiBox wache([&](QDialog* box) {
        tk::test::Pause(1000);
        tk::test::KnopfKlicken(box, "Ja");
        tk::test::TastenEinreihen("Der Satz danach.");
    });
    const Notbremse notbremse;
    tk::test::TasteEinreihen(Qt::Key_F6);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(f.antwort, vcl::idYes);
    EXPECT_EQ(f.feld->text(), "Der Satz danach.");
}

// Keys aimed at a box once it could be read act on it however fast they follow
// each other: a modifier pressed alone is no typing and a combination one key,
// so Shift+Tab moves back and Alt with a button's letter presses that button (the
// window's own Alt+letter stays unused); Space right after Tab presses the button
// Tab went to, and nothing lands in the field under the box. Alt+letter typed
// before the box could be read answers nothing.
TEST(Eingabeschleuse, ABoxsOwnKeysActOnItAtAnySpeedOnceItCouldBeRead) {
    enum Schritt { Tab, ShiftTab, AltJ, AltN, Leer, Esc, Halt200, Halt500, Halt1000 };
    const struct {
        const char* name;
        std::vector<Schritt> schritte;  // typed at the box, after reading it unless the first step is a key
        int antwort;                    // from "Ja", where the box's keyboard starts
        bool sofort = false;            // the first key comes as the box does
    } faelle[] = {
        {"Tab, Shift+Tab, Space", {Tab, Halt500, ShiftTab, Halt500, Leer}, vcl::idYes},
        {"Shift+Tab, Tab, Space", {ShiftTab, Tab, Halt200, Leer}, vcl::idYes},
        {"Tab, Space 0.2 s later", {Tab, Halt200, Leer, Halt500, Esc}, vcl::idNo},
        {"Alt+J", {AltJ}, vcl::idYes},
        {"Tab, Alt+J", {Tab, AltJ}, vcl::idYes},
        {"Alt+N", {AltN}, vcl::idNo},
        {"Alt+J before reading, Esc", {AltJ, Halt1000, Esc}, vcl::idCancel, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FensterMitFrage f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.feld->setFocus();
        int menue = 0;
        auto* alt = new QAction(&f.w);
        alt->setShortcut(QKeySequence(Qt::ALT | Qt::Key_J));
        f.w.addAction(alt);
        QObject::connect(alt, &QAction::triggered, [&] { ++menue; });
        const tk::test::BeiBox wache([&](QDialog*) {
            if (!fall.sofort) tk::test::Pause(1000);
            for (const Schritt s : fall.schritte) {
                switch (s) {
                    case Tab: tk::test::TasteEinreihen(Qt::Key_Tab); break;
                    case ShiftTab: tk::test::KombinationEinreihen(Qt::ShiftModifier, Qt::Key_Backtab); break;
                    case AltJ: tk::test::KombinationEinreihen(Qt::AltModifier, Qt::Key_J, QStringLiteral("j")); break;
                    case AltN: tk::test::KombinationEinreihen(Qt::AltModifier, Qt::Key_N, QStringLiteral("n")); break;
                    case Leer: tk::test::TastenEinreihen(QStringLiteral(" ")); break;
                    case Esc: tk::test::TasteEinreihen(Qt::Key_Escape); break;
                    case Halt200: tk::test::Pause(200); break;
                    case Halt500: tk::test::Pause(500); break;
                    case Halt1000: tk::test::Pause(1000); break;
                }
            }
        });
        const Notbremse notbremse;
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.antwort, fall.antwort);
        EXPECT_EQ(f.fragen, 1);
        // typed on under the box, the combination goes to the window after it, as typed
        if (!fall.sofort) {
            EXPECT_EQ(menue, 0);
        }
        EXPECT_EQ(f.feld->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), f.feld);
    }
}

// A Return typed once the box could be read answers it, however soon it follows the
// keys typed on before: letters typed on at its buttons from before it came, and an F6
// among them, never make it count as typed on. The letters go into the field after
// the answer; the F6, meant for the window before the box could be read, runs nothing.
TEST(Eingabeschleuse, AReturnOnceTheBoxCouldBeReadAnswersItWhateverWasTypedOnBefore) {
    for (const bool f6 : {false, true}) {
        SCOPED_TRACE(f6 ? "letters and F6 typed on" : "letters typed on");
        FensterMitFrage f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.feld->setFocus();
        const tk::test::BeiBox wache([&](QDialog*) {
            // typing goes on past the reading time, then Return after the last key at once
            // (after the F6) or after a short look (0.25 s after the letters)
            for (const QChar c : QStringLiteral("weiter")) {
                tk::test::Pause(120);
                tk::test::TastenEinreihen(QString(c));
            }
            if (f6) {
                tk::test::Pause(120);
                tk::test::TasteEinreihen(Qt::Key_F6);
            }
            tk::test::Pause(f6 ? 0 : 220);
            tk::test::TasteEinreihen(Qt::Key_Return);
        });
        const Notbremse notbremse;
        tk::test::TastenEinreihen("ab");
        tk::test::TasteEinreihen(Qt::Key_F6);
        tk::test::TastenEinreihen("cd");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.antwort, vcl::idYes);
        EXPECT_EQ(f.fragen, 1);
        EXPECT_EQ(f.feld->text(), "abcdweiter");
    }
}

// A blank or Return typed on under a box is no press of the button the keys were
// typed at after it: the tool-bar button that showed the box would show it again.
TEST(Eingabeschleuse, ABlankTypedOnUnderABoxPressesNoButtonAfterIt) {
    FensterMitFrage f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    // a press after the first counts only, it shows no second box
    QObject::connect(f.knopf, &QPushButton::clicked, [&f] {
        if (f.knopf->klicks == 1) f.antwort = vcl::MeldungsfensterZeigen(&f.w, "Verschieben?", "Frage", vcl::mbYesNo);
    });
    const Notbremse notbremse;
    // the click and the keys typed on as one stream, the command's box meanwhile
    tk::test::KlickEinreihen(f.knopf, f.knopf->rect().center());
    tk::test::OhnePause();
    tk::test::TastenEinreihen("ab cd\n");
    tk::test::Pause(1000);
    tk::test::TasteEinreihen(Qt::Key_Escape);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(f.antwort, vcl::idNo);
    EXPECT_EQ(f.knopf->klicks, 1);
    EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
}

// The input box that asks for a name opens with the keyboard in its field, its
// default text selected: the name typed replaces it and Return is OK, also over a
// window with a default button of its own; Esc cancels. Nothing typed reaches the
// window under it.
TEST(Eingabeschleuse, AnInputBoxTakesTheKeysInItsFieldAndReturnIsOk) {
    Fenster f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.knopf->setDefault(true);
    f.a->setFocus();
    for (const int ende : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(ende == Qt::Key_Return ? "Return" : "Esc");
        bool imFeld = false;
        const tk::test::BeiBox wache([&](QDialog*) {
            imFeld = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
            tk::test::Pause(1000);
            tk::test::TastenEinreihen("Meine Liste");
            tk::test::TasteEinreihen(ende);
        });
        const Notbremse notbremse;
        QString wert = QStringLiteral("<neu>");
        vcl::QtServices dienste;
        const bool ok = dienste.InputQuery(QStringLiteral("Persönliche Menüs"),
                                           QStringLiteral("Bitte geben Sie eine Listenbezeichnung an:"), wert, false);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_TRUE(imFeld);
        EXPECT_EQ(ok, ende == Qt::Key_Return);
        EXPECT_EQ(wert, ende == Qt::Key_Return ? QStringLiteral("Meine Liste") : QStringLiteral("<neu>"));
        EXPECT_EQ(f.a->text(), "");
        EXPECT_EQ(f.knopf->klicks, 0);
        EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
    }
}

// The same box over a dialog window whose own button had the keyboard (the
// search dialog's): the dialog takes the box's buttons for its own and hands its
// default back to its own button when the keyboard leaves it; Return in the
// box's field is still the box's OK.
TEST(Eingabeschleuse, AnInputBoxOverADialogTakesReturnAsOk) {
    QDialog dialog;
    auto* suchen = new QPushButton(QStringLiteral("Suchen"), &dialog);
    auto* anderer = new QPushButton(QStringLiteral("Aktualisieren"), &dialog);
    auto* l = new QVBoxLayout(&dialog);
    l->addWidget(suchen);
    l->addWidget(anderer);
    suchen->setDefault(true);
    int gesucht = 0;
    QObject::connect(suchen, &QPushButton::clicked, [&] { ++gesucht; });
    dialog.resize(400, 300);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    anderer->setFocus();
    const tk::test::BeiBox wache([&](QDialog*) {
        tk::test::Pause(1000);
        tk::test::TastenEinreihen("Technik");
        tk::test::TasteEinreihen(Qt::Key_Return);
    });
    const Notbremse notbremse;
    QString wert = QStringLiteral("<neu>");
    vcl::QtServices dienste;
    const bool ok = dienste.InputQuery(QStringLiteral("Persönliche Menüs"),
                                       QStringLiteral("Bitte geben Sie eine Listenbezeichnung an:"), wert, false);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_TRUE(ok);
    EXPECT_EQ(wert, "Technik");
    EXPECT_EQ(gesucht, 0);
}

// A click under a box that stood there to be seen was no click aimed at a row:
// it does nothing, and the keys typed after it go where keys typed at the box go,
// after the answer into the control that had the keyboard. So do the keys after
// a click on the box's own text. Nothing is refused.
TEST(Eingabeschleuse, KeysAfterAClickUnderABoxThatCouldBeSeenGoOn) {
    const struct {
        const char* name;
        bool aufDieBox;  // the click on the box's text, else on the field beside the box
        int danach;      // ms from the click to the keys: after a pause or at once
    } faelle[] = {{"beside, keys after a pause", false, 500}, {"beside, keys at once", false, 50},
                  {"on its text, keys after a pause", true, 500}, {"on its text, keys at once", true, 50}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FensterMitFrage f;
        f.w.resize(800, 600);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.a->setFocus();
        const tk::test::BeiBox wache([&](QDialog* box) {
            tk::test::Pause(2500);
            QLabel* text = nullptr;
            for (QLabel* l : box->findChildren<QLabel*>())
                if (l->text() == "Speichern?") text = l;
            if (fall.aufDieBox && text)
                tk::test::KlickEinreihen(text, QPoint(3, text->height() / 2));
            else  // the field's left end, beside the box
                tk::test::KlickEinreihen(f.b, QPoint(5, f.b->height() / 2));
            tk::test::Pause(fall.danach);
            tk::test::TastenEinreihen("cd");
            tk::test::Pause(1000);
            tk::test::KombinationEinreihen(Qt::AltModifier, Qt::Key_N, QStringLiteral("n"));
        });
        // a refusal of the keys would be a second box
        const tk::test::BoxenBeantworten refusal({"OK"});
        const Notbremse notbremse;
        tk::test::TastenEinreihen("ab");
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.antwort, vcl::idNo);
        EXPECT_TRUE(refusal.gesehen.isEmpty()) << refusal.gesehen.join("\n").toStdString();
        EXPECT_EQ(f.a->text(), "abcd");
        EXPECT_EQ(f.b->text(), "");
    }
}

// A second Return right after the one that answered the box (the user thought the
// first did not take) is spent with it, however soon it follows and also while the
// command the box answered still runs: the window under the box never sees it. A
// Return typed after the window was ready again and a pause is the window's again.
TEST(Eingabeschleuse, ARepeatOfTheKeyThatAnsweredABoxIsSpent) {
    const struct {
        const char* name;
        int abstand;      // ms between the answer and its repeat
        int befehl;       // ms the answered command takes
        int wiederholt;   // how often the Return is pressed again
    } faelle[] = {{"at once", 30, 0, 1}, {"0.3 s later", 300, 0, 1}, {"0.6 s later", 600, 0, 1},
                  {"while the command runs", 100, 800, 1}, {"twice", 400, 0, 2}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FensterMitFrage f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
        f.feld->setFocus();
        f.dauer = fall.befehl;
        int zeilen = 0;  // Return reaching the window: a line break, or the saved order opened again
        f.Kuerzel(Qt::Key_Return, [&] { ++zeilen; });
        const tk::test::BeiBox wache([&](QDialog*) {
            tk::test::Pause(1000);
            tk::test::TasteEinreihen(Qt::Key_Return);
            for (int i = 0; i < fall.wiederholt; ++i) {
                tk::test::Pause(fall.abstand);
                tk::test::TasteEinreihen(Qt::Key_Return);
            }
        });
        const Notbremse notbremse;
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_FALSE(notbremse.gezogen);
        EXPECT_EQ(f.antwort, vcl::idYes);
        EXPECT_EQ(f.fragen, 1);
        EXPECT_EQ(zeilen, 0);
        // later, after a pause: a Return of its own
        tk::test::Pause(2000);
        tk::test::TasteEinreihen(Qt::Key_Return);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(zeilen, 1);
        EXPECT_EQ(f.fragen, 1);
    }
}

// The answer's key is spent for the box it answered only: a box the answer brings
// (the save question after the time question) takes the same key once it could be
// read, however soon after the first.
TEST(Eingabeschleuse, ABoxAfterTheAnswerTakesTheSameKeyOnceItCouldBeRead) {
    FensterMitFrage f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.feld->setFocus();
    int zeit = 0, speichern = 0;
    f.Kuerzel(Qt::Key_F7, [&] {
        zeit = vcl::MeldungsfensterZeigen(&f.w, "Zeit übernehmen?", "Zeitaufwand", vcl::mbYesNo);
        if (zeit == vcl::idYes) speichern = vcl::MeldungsfensterZeigen(&f.w, "Speichern?", "Frage", vcl::mbYesNo);
    });
    // Return at the first box once read, and again 0.45 s later once the second is up
    QPointer<QDialog> letzte;
    int boxen = 0;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QDialog* box = tk::test::OffeneBox();
        if (!box || box == letzte) return;
        letzte = box;
        tk::test::Pause(++boxen == 1 ? 1000 : 450);
        if (boxen == 2) wache.stop();
        tk::test::TasteEinreihen(Qt::Key_Return);
    });
    wache.start(5);
    const Notbremse notbremse;
    tk::test::TasteEinreihen(Qt::Key_F7);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(notbremse.gezogen);
    EXPECT_EQ(zeit, vcl::idYes);
    EXPECT_EQ(speichern, vcl::idYes);
}
