// The real message box of the services seam, shown headless on the offscreen screen.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/eingabeschleuse.h"
#include "platform/meldungsfenster.h"
#include "platform/qt_services.h"

namespace {

using namespace vcl;

// Shows the box through the seam and hands it to `pruefen` once it is up;
// `pruefen` must end it (a key or a click).
int Zeigen(const QString& text, const QString& caption, int flags, const std::function<void(QDialog&)>& pruefen) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no box shown";
            return;
        }
        pruefen(*box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the box is still open";
            box->done(0);
        }
    });
    QtServices dienste;
    return dienste.MessageBox(text, caption, flags);
}

void Taste(QDialog& box, int taste) {
    QWidget* ziel = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

QList<QPushButton*> Knoepfe(QDialog& box) { return box.findChildren<QPushButton*>(); }

TEST(Meldungsfenster, ALongTextScrollsInsideTheScreenWithItsButtonsReachable) {
    QStringList zeilen;
    for (int i = 1; i <= 500; ++i) zeilen << QStringLiteral("Auftrag %1 archiviert").arg(i);
    const QString text = zeilen.join(QStringLiteral("\r"));
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    const int r = Zeigen(text, QStringLiteral("Information"), mbOK | mbIconInformation, [&](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Information"));
        EXPECT_TRUE(schirm.contains(box.frameGeometry())) << box.frameGeometry().height() << " > " << schirm.height();
        for (QPushButton* b : Knoepfe(box)) {
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(box.rect().contains(QRect(b->mapTo(&box, QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        // the whole text is there, in an area that scrolls to its end
        auto* flaeche = box.findChild<QScrollArea*>();
        ASSERT_NE(flaeche, nullptr);
        auto* label = qobject_cast<QLabel*>(flaeche->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), zeilen.join(u'\n'));
        EXPECT_GT(flaeche->verticalScrollBar()->maximum(), 0);
        EXPECT_GE(flaeche->verticalScrollBar()->maximum() + flaeche->viewport()->height(), label->height());
        Taste(box, Qt::Key_Return);
    });
    EXPECT_EQ(r, idOK);
}

// Buttons, the default button, Escape and the window's close button (key 0) as the
// programs ask for them, for a short text as for a long one.
TEST(Meldungsfenster, ButtonsDefaultAndEscape) {
    const struct {
        int flags;
        QStringList knoepfe;
        const char* vorgabe;
        int taste;
        int ergebnis;
    } faelle[] = {
        {mbOK, {"OK"}, "OK", Qt::Key_Escape, idOK},
        {mbOKCancel, {"OK", "Abbrechen"}, "OK", Qt::Key_Return, idOK},
        {mbOKCancel | mbDefButton2, {"OK", "Abbrechen"}, "Abbrechen", Qt::Key_Return, idCancel},
        {mbYesNo | mbIconQuestion, {"&Ja", "&Nein"}, "&Ja", Qt::Key_Escape, idNo},
        {mbYesNo | mbDefButton2, {"&Ja", "&Nein"}, "&Nein", Qt::Key_Return, idNo},
        {mbYesNoCancel | mbIconWarning, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", Qt::Key_Escape, idCancel},
        {mbAbortRetryIgnore | mbIconError, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}, "&Abbrechen", Qt::Key_Escape, idAbort},
        {mbRetryCancel, {"&Wiederholen", "Abbrechen"}, "&Wiederholen", Qt::Key_Escape, idCancel},
        {mbYesNoCancel, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", 0, idCancel},
    };
    for (const QString& text : {QStringLiteral("Kurz."), QStringLiteral("Lang\r").repeated(300)}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.flags);
            SCOPED_TRACE(text.size());
            const int r = Zeigen(text, QStringLiteral("Frage"), f.flags, [&](QDialog& box) {
                QStringList namen;
                for (QPushButton* b : Knoepfe(box)) namen << b->text();
                namen.sort();
                QStringList erwartet = f.knoepfe;
                erwartet.sort();
                EXPECT_EQ(namen, erwartet);
                auto* fokus = qobject_cast<QPushButton*>(box.focusWidget());
                EXPECT_TRUE(fokus && fokus->isDefault() && fokus->text() == QLatin1String(f.vorgabe));
                // a short text shows no scroll bar
                if (auto* flaeche = box.findChild<QScrollArea*>(); flaeche && text.size() < 10) {
                    EXPECT_FALSE(flaeche->verticalScrollBar()->isVisible());
                }
                if (f.taste)
                    Taste(box, f.taste);
                else
                    box.close();
            });
            EXPECT_EQ(r, f.ergebnis);
        }
    }
}

// A line with a tab that wraps goes on under the text after its tab, as the
// lines' tabs line up (markup signs in the text stay text).
TEST(Meldungsfenster, WrappedLinesKeepTheirTabAlignment) {
    const QString wert = QStringLiteral("Drucker <b>im</b> Flur & Raum ").repeated(20).trimmed();
    const QString text = QStringLiteral("Nummer \t: 4711\rAuftrag\t: ") + wert;
    Zeigen(text, QStringLiteral("Auftrag"), mbOK, [&](QDialog& box) {
        auto* flaeche = box.findChild<QScrollArea*>();
        ASSERT_NE(flaeche, nullptr);
        auto* label = qobject_cast<QLabel*>(flaeche->widget());
        ASSERT_NE(label, nullptr);
        QImage bild(label->size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        label->render(&bild);
        // the text's rows of pixels, each band of rows one line, with its leftmost ink
        QList<int> links;
        bool inZeile = false;
        for (int y = 0; y < bild.height(); ++y) {
            int x0 = -1;
            for (int x = 0; x < bild.width() && x0 < 0; ++x)
                if (qGray(bild.pixel(x, y)) < 100) x0 = x;
            if (x0 < 0) {
                inZeile = false;
                continue;
            }
            if (!inZeile) links << x0;
            else links.last() = qMin(links.last(), x0);
            inZeile = true;
        }
        ASSERT_GE(links.size(), 4) << "the long line wraps";
        const int spalte = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Auftrag"));
        EXPECT_LT(links[0], spalte / 2);
        EXPECT_LT(links[1], spalte / 2);
        for (int i = 2; i < links.size(); ++i) EXPECT_GT(links[i], spalte) << "wrapped line " << i;
        Taste(box, Qt::Key_Return);
    });
}

// The default button stands out: its text is bold, the others' is not.
TEST(Meldungsfenster, TheDefaultButtonIsBold) {
    for (const int flags : {int(mbYesNo), int(mbYesNo | mbDefButton2), int(mbOKCancel)}) {
        Zeigen(QStringLiteral("Frage?"), QStringLiteral("Frage"), flags, [&](QDialog& box) {
            int fett = 0;
            for (QPushButton* b : Knoepfe(box)) {
                EXPECT_EQ(b->font().bold(), b->isDefault()) << b->text().toStdString();
                fett += b->font().bold();
            }
            EXPECT_EQ(fett, 1);
            Taste(box, Qt::Key_Escape);
        });
    }
    // Tab moves the keyboard to the next button, and the bold face with it: Return presses that one
    const int r = Zeigen(QStringLiteral("Frage?"), QStringLiteral("Frage"), mbYesNo, [&](QDialog& box) {
        // the keyboard is the active window's
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        Taste(box, Qt::Key_Tab);
        for (QPushButton* b : Knoepfe(box))
            EXPECT_EQ(b->font().bold(), b == box.focusWidget()) << b->text().toStdString();
        EXPECT_EQ(qobject_cast<QPushButton*>(box.focusWidget())->text(), QStringLiteral("&Nein"));
        Taste(box, Qt::Key_Return);
    });
    EXPECT_EQ(r, idNo);
}

// A window made smaller while its box is up keeps the size the box needs (the
// wrong-password box inside the login dialog, of fixed size and grown for its box),
// and its own limits after the box.
TEST(Meldungsfenster, AWindowKeepsTheSizeItsBoxNeedsWhileTheBoxIsUp) {
    for (const bool fest : {false, true}) {
        SCOPED_TRACE(fest);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Passwortabfrage"));
        if (fest)
            dialog.setFixedSize(300, 100);
        else
            dialog.resize(420, 260);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QSize groesse = dialog.size(), min = dialog.minimumSize(), max = dialog.maximumSize();
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(Eingabeschleuse::offeneBox());
            if (!box) {
                ADD_FAILURE() << "no box shown";
                return;
            }
            dialog.resize(80, 50);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog.rect().contains(QRect(box->mapTo(&dialog, QPoint(0, 0)), box->size())))
                << dialog.width() << "x" << dialog.height() << " holding a box of " << box->width() << "x"
                << box->height();
            box->done(idOK);
        });
        EXPECT_EQ(MeldungsfensterZeigen(&dialog,
                                        QStringLiteral("Das eingegebene Passwort ist nicht korrekt.\r\r"
                                                       "Bitte geben Sie Ihr Passwort erneut ein."),
                                        QStringLiteral("Information"), mbOK | mbIconInformation),
                  idOK);
        EXPECT_EQ(dialog.minimumSize(), min);
        EXPECT_EQ(dialog.maximumSize(), max);
        if (fest) {
            EXPECT_EQ(dialog.size(), groesse);
        }
        dialog.resize(80, 50);
        EXPECT_EQ(dialog.size(), QSize(80, 50).expandedTo(min));
    }
}

// Every box shows a caption: one without its own names the program, as a window
// of its own, as a question drawn in its window and as a notice.
TEST(Meldungsfenster, ABoxWithoutACaptionNamesTheProgram) {
    const QString programm = QCoreApplication::applicationName();
    ASSERT_FALSE(programm.isEmpty());
    Zeigen(QStringLiteral("Es sind keine Meldungen zum Eintragen vorhanden."), QString(), mbOK, [&](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), programm);
        Taste(box, Qt::Key_Return);
    });

    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Fenster"));
    fenster.resize(500, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // the caption bar: a label of the box's layer showing the program's name
    const auto titelleiste = [&] {
        for (QLabel* l : fenster.findChildren<QLabel*>())
            if (l->text() == programm && l->isVisible()) return true;
        return false;
    };
    QString titel;
    bool leiste = false;
    QTimer::singleShot(0, [&] {
        titel = fenster.windowTitle();
        leiste = titelleiste();
        if (auto* box = qobject_cast<QDialog*>(Eingabeschleuse::offeneBox())) box->done(idOK);
    });
    MeldungsfensterZeigen(&fenster, QStringLiteral("Aktuelle Daten sind in die Zwischenablage kopiert worden."),
                          QString(), mbOK);
    EXPECT_EQ(titel, programm + QStringLiteral(" - Fenster"));
    EXPECT_TRUE(leiste);
    EXPECT_FALSE(titelleiste());
    // in a window named after the program, the program is named once
    fenster.setWindowTitle(programm);
    QTimer::singleShot(0, [&] {
        titel = fenster.windowTitle();
        if (auto* box = qobject_cast<QDialog*>(Eingabeschleuse::offeneBox())) box->done(idOK);
    });
    MeldungsfensterZeigen(&fenster, QStringLiteral("Keine Daten vorhanden."), QString(), mbOK);
    EXPECT_EQ(titel, programm);
    EXPECT_EQ(fenster.windowTitle(), programm);

    QDialog* hinweis = HinweisfensterZeigen(&fenster, QStringLiteral("Der markierte Datensatz ist bereits sichtbar."),
                                            QString(), mbOK);
    EXPECT_TRUE(titelleiste());
    hinweis->done(idOK);
}

// A window that asks while it is being shown for the first time is not on the screen
// until its question is answered: the box and a notice of that moment are windows of
// their own, on the screen, not drawn inside the window (the start in a read-only
// program folder stopped at a box nobody could see).
TEST(Meldungsfenster, ABoxBeforeItsWindowIsOnTheScreenIsAWindowOfItsOwn) {
    struct Fenster : QWidget {
        std::function<void()> beimZeigen;
        bool gezeigt = false;
        void showEvent(QShowEvent* e) override {
            QWidget::showEvent(e);
            if (!gezeigt && beimZeigen) {
                gezeigt = true;
                beimZeigen();
            }
        }
    } fenster;
    fenster.resize(500, 400);
    // the main window's input queue, as the programs' main windows have it
    ASSERT_NE(Eingabeschleuse::fuer(&fenster), nullptr);
    bool eigenesFenster = false, sichtbar = false, drin = true;
    QPointer<QDialog> hinweis;
    fenster.beimZeigen = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) box = Eingabeschleuse::offeneBox();
            if (!box) return;
            eigenesFenster = box->isWindow();
            sichtbar = box->isVisible();
            drin = InEinerBox(box);
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->done(idOK);
        });
        QtServices dienste;
        dienste.MessageBox(QStringLiteral("Die Datei \"Bericht.txt\" ist schreibgeschützt."),
                           QStringLiteral("Funktion BerichtFunktionen()"), mbOK);
        hinweis = HinweisfensterZeigen(&fenster, QStringLiteral("Die Clientdatei kann nicht geschrieben werden."),
                                       QStringLiteral("Sicherheitshinweis"), mbOK);
    };
    fenster.show();
    EXPECT_TRUE(eigenesFenster);
    EXPECT_TRUE(sichtbar);
    EXPECT_FALSE(drin);
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(hinweis->isWindow());
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_FALSE(InEinerBox(hinweis));
    hinweis->done(idOK);
}

// A box that comes while a notice stands goes over it: its question can be read
// (the save question came under the notice that the order was changed elsewhere).
TEST(Meldungsfenster, ABoxGoesOverANoticeStanding) {
    QWidget fenster;
    fenster.resize(600, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QPointer<QDialog> hinweis =
        HinweisfensterZeigen(&fenster, QStringLiteral("Der Auftrag wurde an anderer Stelle geändert."),
                             QStringLiteral("Sicherheitshinweis"), mbOK);
    bool oben = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(Eingabeschleuse::offeneBox());
        if (!box) return;
        const QPoint mitte = box->mapTo(&fenster, box->rect().center());
        QWidget* dort = fenster.childAt(mitte);
        oben = dort && (dort == box || box->isAncestorOf(dort));
        box->done(idYes);
    });
    MeldungsfensterZeigen(&fenster, QStringLiteral("Soll der Auftrag eingetragen werden?"),
                          QStringLiteral("Auftrag eintragen"), mbYesNo);
    EXPECT_TRUE(oben);
    if (hinweis) hinweis->done(idOK);
}

// A notice about an edit is closed by the program when the edit ends: the notices
// showing that text go, another stays.
TEST(Meldungsfenster, ANoticeIsClosedByItsText) {
    QWidget fenster;
    fenster.resize(500, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QPointer<QDialog> eins = HinweisfensterZeigen(&fenster, QStringLiteral("Auftrag geändert"), QStringLiteral("A"), mbOK);
    QPointer<QDialog> zwei = HinweisfensterZeigen(&fenster, QStringLiteral("Anderes"), QStringLiteral("B"), mbOK);
    ASSERT_TRUE(eins && eins->isVisible() && zwei && zwei->isVisible());
    HinweisfensterSchliessen(QStringLiteral("Auftrag geändert"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!eins || !eins->isVisible());
    ASSERT_TRUE(zwei);
    EXPECT_TRUE(zwei->isVisible());
    HinweisfensterSchliessen(QStringLiteral("Anderes"));
}

}  // namespace
