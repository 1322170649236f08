// Typing into the field inputs of the page "Daten" as a user does: a click on
// the field, keys, Return, and the input moving on to the next field shown.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "platform/components.h"
#include "platform/eingabeschleuse.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;

class FeldWeiter : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->frm1_lblPCName->setCaption("pc-a");
        form->zKonfigPfad = programm.path();
        form->oNrPool = form->oNrLang = false;
        // no database here: edit mode skips the edit lock, as in laptop mode without protection
        form->oLaptopMode = form->oNoSchutz = true;
        form->oFeldCR = true;
        form->oFeldESC = false;
        form->oAutoNeuZ = false;
        // the edit grid's rows as the start shows them, its info panel gone
        DatenZeilenZeigen(form->frm1_grd2_Auftrag, form->zFeldAuftrD);
        form->frm1_panInfoTafel->hide();
        programm.write("Auswahltext_2.txt", "\nReparatur\nWartung\n");
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }

    // Where the application delivers a key: an open drop-down list first, else the focused control.
    static QWidget* TastenZiel() {
        if (QWidget* liste = QApplication::activePopupWidget())
            return liste->focusWidget() ? liste->focusWidget() : liste;
        return QApplication::focusWidget();
    }
    static void Tippen(const QString& text) {
        // a letter's key code is its capital (umlauts included), its text the letter itself
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, TastenZiel(), Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
    static void Taste(Qt::Key taste) { QTest::keyClick(TastenZiel(), taste); }
    // Keys as the keyboard sends them, all at once: each goes to the window that has
    // the keyboard when it is handled, and no event runs in between.
    static void TastenSenden(const QString& text) {
        for (const QChar c : text)
            for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
                qt_handleKeyEvent(QGuiApplication::focusWindow(), art, c.toUpper().unicode(), {}, QString(c));
    }

    void NeuerAuftrag() {
        form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_Neu")->Click();
        ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    }
    // A click on the value of field `n` in the edit grid; the input opens once the click is handled.
    void Klicken(int n) {
        vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
        const int zeile = DatenZeile(form->zFeldAuftrD, n, grid->RowCount());
        ASSERT_GE(zeile, 0);
        const QRect zelle = grid->CellRect(1, zeile);
        ASSERT_FALSE(zelle.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        EingabeOeffnen(n);
    }
    // The input the edit grid asked for opens: the selection list of field `n`.
    // Its timer is fired here unless it ticked already (the keys and clicks of a
    // busy run can take longer than its interval).
    void EingabeOeffnen(int n) {
        ASSERT_EQ(form->frm1_lbl2_Index->Tag, n);
        if (form->frm1_tmrEingabe->Enabled()) {
            ASSERT_EQ(form->frm1_tmrEingabe->Tag, 1);  // the selection list, not a date panel or employee dialog
            form->frm1_tmrEingabe->Fire();
        }
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    }
    QString Wert(int n) const { return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), n); }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

// Return takes the value and opens the next field the edit grid shows; the fields
// of the upper grid hidden between them are passed over.
TEST_F(FeldWeiter, ReturnOpensTheNextFieldOfTheSameGrid) {
    form->oAutoListe = false;
    NeuerAuftrag();
    // a new order starts at its subject
    EingabeOeffnen(feld::Betrifft);
    const struct {
        int feld;
        QString getippt;
        int naechstes;
    } faelle[] = {
        {feld::Betrifft, "Drucker", feld::GemeldetDurch},
        {feld::Auftrag, "Prüfung", feld::Status},
        {feld::Prio, "", feld::Standort},  // unchanged
    };
    bool offen = true;  // the subject's input is open already
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        if (!offen) Klicken(f.feld);
        const QString vorher = Wert(f.feld);
        Tippen(f.getippt);
        Taste(Qt::Key_Return);
        EXPECT_EQ(Wert(f.feld), f.getippt.isEmpty() ? vorher : f.getippt);
        EingabeOeffnen(f.naechstes);
        EXPECT_TRUE(!form->frm1_pan2_Termin || !form->frm1_pan2_Termin->Visible());
        EXPECT_EQ(svc.count("ShowModal"), 0);
        Taste(Qt::Key_Escape);
        ASSERT_FALSE(form->frm1_pan2_Bereich->Visible());
        offen = false;
    }
}

// A click on a field and its values with Return typed in one stream, as a fast
// typist does: each value lands whole in its field and the next field's input,
// opening in between, takes every key after the Return in order and drops no
// list over them. A click on another field while an input is open, with the
// keys at once after it, gives that field all the keys.
TEST_F(FeldWeiter, KeysTypedAtOnceAfterAClickOrReturnLandInTheFieldAimedAt) {
    form->oAutoListe = true;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    ASSERT_FALSE(form->frm1_pan2_Bereich->Visible());
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    const auto zelle = [&](int n) {
        return grid->CellRect(1, DatenZeile(form->zFeldAuftrD, n, grid->RowCount())).center();
    };

    tk::test::KlickEinreihen(grid->viewport(), zelle(feld::Betrifft));
    tk::test::TastenEinreihen("BC-51\nHerr Öztürk");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(Wert(feld::Betrifft), "BC-51");
    ASSERT_EQ(form->frm1_lbl2_Index->Tag, feld::GemeldetDurch);
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Herr Öztürk");
    EXPECT_FALSE(form->frm1_cb2_Bereich->view()->isVisible()) << "no list drops over a user typing";

    // with that input open, a click on another field and keys at once
    tk::test::KlickEinreihen(grid->viewport(), zelle(feld::Auftrag));
    tk::test::TastenEinreihen("abcdef\n");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(Wert(feld::Auftrag), "abcdef");
    EXPECT_EQ(Wert(feld::Betrifft), "BC-51");
    EXPECT_EQ(svc.count("ShowModal"), 0);
}

// The next field's input opening while the window is busy (its timer came before
// the keys typed on were handed out) drops its list over a user typing on: the
// input holds the field's value, a value the list lacks included, and Return
// there takes that value, never an entry of the list nobody chose.
TEST_F(FeldWeiter, AnInputOpensHoldingTheFieldsValueAndReturnTakesIt) {
    programm.write("Auswahltext_11.txt", "\nHerr Meier\nFrau Schulz\n");
    form->oAutoListe = true;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    grid->setCell(1, 0, tk::test::MitFeld(grid->Cells(1, 0), feld::GemeldetDurch, "Herr Öztürk, Raum 7"));
    Klicken(feld::Betrifft);
    // a slow moment after Return: the input timer comes inside the window's wait
    svc.onProcessMessages = [this] {
        if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();
    };
    tk::test::TastenEinreihen("Drucker\n\n");
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.onProcessMessages = nullptr;
    EXPECT_EQ(Wert(feld::Betrifft), "Drucker");
    EXPECT_EQ(Wert(feld::GemeldetDurch), "Herr Öztürk, Raum 7");
    // Return took the value: the input is closed (the reporter has its own picker, the input stops there)
    EXPECT_FALSE(form->frm1_pan2_Bereich->Visible()) << form->frm1_cb2_Bereich->Text().toStdString();
    EXPECT_FALSE(form->frm1_cb2_Bereich->view()->isVisible());

    // a function key while the list is down is the window's: F11 opens the page "Auftrag"
    Klicken(feld::Auftrag);
    ASSERT_TRUE(form->frm1_cb2_Bereich->view()->isVisible());
    tk::test::TasteEinreihen(Qt::Key_F11);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 2);
}

// A pasted value longer than the field takes stays whole in the input (the box
// cut it before without a word), and Return refuses it with the reason, the
// input kept; a value within the length is taken.
TEST_F(FeldWeiter, AValueLongerThanTheFieldIsRefusedWholeNeverCut) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    const QString lang(40000, u'x');
    form->frm1_cb2_Bereich->lineEdit()->selectAll();
    form->frm1_cb2_Bereich->lineEdit()->insert(lang);  // as a paste inserts it
    EXPECT_EQ(form->frm1_cb2_Bereich->Text().size(), lang.size());
    const QString vorher = Wert(feld::Betrifft);
    Taste(Qt::Key_Return);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Eingabe für das Feld")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("40000 Zeichen"));
    EXPECT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text().size(), lang.size());
    EXPECT_EQ(Wert(feld::Betrifft), vorher);

    form->frm1_cb2_Bereich->setText(QString(4000, u'y'));
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Betrifft), QString(4000, u'y'));
}

// Keys typed at once after the Return the length refusal answers: the box is
// closed only by the user's click, and the keys typed on, meant for the next
// field, do not join the refused value. An Esc among them was meant for the box:
// the value it promised to keep stays in the input, and a Return after shortening
// it takes it.
TEST_F(FeldWeiter, KeysTypedAfterTheLengthRefusalLeaveTheRefusedValueAsItWas) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    const QString lang(40000, u'x');
    const QString vorher = Wert(feld::Betrifft);
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc typed on" : "letters typed on");
        form->frm1_cb2_Bereich->lineEdit()->selectAll();
        form->frm1_cb2_Bereich->lineEdit()->insert(lang);  // as a paste inserts it
        svc.realMessageBoxes = true;
        tk::test::BoxenBeantworten antworten({"OK"});
        tk::test::TasteEinreihen(Qt::Key_Return);
        if (esc) tk::test::TasteEinreihen(Qt::Key_Escape);
        tk::test::TastenEinreihen("ab cd");
        ASSERT_TRUE(tk::test::Abarbeiten());
        svc.realMessageBoxes = false;
        ASSERT_EQ(antworten.gesehen.size(), 1);
        EXPECT_TRUE(antworten.gesehen[0].startsWith("Die Eingabe für das Feld")) << antworten.gesehen[0].toStdString();
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
        EXPECT_EQ(form->frm1_lbl2_Index->Tag, feld::Betrifft);
        EXPECT_EQ(form->frm1_cb2_Bereich->Text(), lang);
        EXPECT_EQ(Wert(feld::Betrifft), vorher);
    }
    // shortened, it is taken
    form->frm1_cb2_Bereich->lineEdit()->setSelection(0, lang.size() - 40);
    Taste(Qt::Key_Backspace);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Betrifft), QString(40, u'x'));
}

// Typing stops at the field's length, as a length limit on the box would, while
// a longer value given to the input is held whole; Return takes the value typed
// and the keys after it go to the next field, all in one stream.
TEST_F(FeldWeiter, TypingStopsAtTheFieldsLengthAndTheKeysAfterReturnGoOn) {
    form->oAutoListe = false;
    form->zLAuftrag = tk::test::MitFeld(form->zLAuftrag, feld::Betrifft, "10");
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    ASSERT_EQ(form->frm1_lbl2_Len->Tag, 10);
    tk::test::TastenEinreihen("ABCDEFGHIJKLMNOP\nKeller 5");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(Wert(feld::Betrifft), "ABCDEFGHIJ");
    ASSERT_EQ(form->frm1_lbl2_Index->Tag, feld::GemeldetDurch);
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Keller 5");
    // the keys refused at the length are told once, in a notice that leaves the keyboard where it is
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.messages().join("\n---\n").toStdString();
    ASSERT_EQ(svc.count("Notice"), 1);
    EXPECT_EQ(svc.last("Notice")->text,
              "Das Feld '" + common::FeldRoh(form->zTAuftrag, feld::Betrifft).trimmed() +
                  "' nimmt höchstens 10 Zeichen auf.\rWeitere Zeichen wurden nicht übernommen.");
    Taste(Qt::Key_Escape);

    // a longer value loaded stays whole; typing into it does nothing, a replaced selection types
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    grid->setCell(1, 0, tk::test::MitFeld(grid->Cells(1, 0), feld::Betrifft, "Zwölf Zeichen"));
    Klicken(feld::Betrifft);
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Zwölf Zeichen");
    form->frm1_cb2_Bereich->lineEdit()->end(false);
    Tippen("x");
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Zwölf Zeichen");
    form->frm1_cb2_Bereich->lineEdit()->selectAll();
    Tippen("Raum 12345678");
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Raum 12345");

    // an emoji is one character, as the column counts it: nine of them take one key more,
    // and the refusal of a later attempt is told again
    svc.setNow(svc.defaultNow().addSecs(60));
    const QString emojis = QString::fromUtf8("🙂🙂🙂🙂🙂🙂🙂🙂🙂");
    form->frm1_cb2_Bereich->lineEdit()->setText(emojis);
    form->frm1_cb2_Bereich->lineEdit()->end(false);
    Tippen("AB");
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), emojis + "A");
    EXPECT_EQ(svc.count("Notice"), 2);
}

// A paste over the field's length keeps what fits and is told at once, as typing
// it would be, with the field's name: Return takes the value, no refusal comes
// at Return, and the keys after it go on to the next field.
TEST_F(FeldWeiter, APasteOverTheFieldsLengthKeepsWhatFitsAndIsToldAtOnce) {
    form->oAutoListe = false;
    form->zLAuftrag = tk::test::MitFeld(form->zLAuftrag, feld::Betrifft, "80");
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    form->frm1_cb2_Bereich->setText("alt");
    QGuiApplication::clipboard()->setText(QString(90, u'p'));
    tk::test::KombinationEinreihen(Qt::ControlModifier, Qt::Key_A, QString(QChar(1)));
    tk::test::KombinationEinreihen(Qt::ControlModifier, Qt::Key_V, QString(QChar(22)));
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), QString(80, u'p'));
    ASSERT_EQ(svc.count("Notice"), 1);
    EXPECT_EQ(svc.last("Notice")->text, "Das Feld '" + common::FeldRoh(form->zTAuftrag, feld::Betrifft).trimmed() +
                                            "' nimmt höchstens 80 Zeichen auf.\rWeitere Zeichen wurden nicht übernommen.");
    tk::test::TastenEinreihen("\nKeller 5");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(Wert(feld::Betrifft), QString(80, u'p'));
    ASSERT_EQ(form->frm1_lbl2_Index->Tag, feld::GemeldetDurch);
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Keller 5");
}

// Field clicks and keys typed on in one stream, as a fast typist gives them: the
// press of a click starts the field's input, its release waits in the window's
// queue, and the pointer has moved on to the next field by the time it comes.
// That late release is no drag over the grid: a later click on the same field
// opens its input again, and the keys after it land there.
TEST_F(FeldWeiter, AFieldClickedAgainAfterAStreamOfClicksOpensItsInput) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    const auto zelle = [&](int n) {
        return grid->CellRect(1, DatenZeile(form->zFeldAuftrD, n, grid->RowCount())).center();
    };
    tk::test::KlickEinreihen(grid->viewport(), zelle(feld::Auftrag));
    tk::test::TastenEinreihen("abc");
    tk::test::KlickEinreihen(grid->viewport(), zelle(feld::Betrifft));
    tk::test::TastenEinreihen("def\n");
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_EQ(Wert(feld::Auftrag), "abc");
    ASSERT_EQ(Wert(feld::Betrifft), "def");
    Taste(Qt::Key_Escape);

    for (const int n : {feld::Auftrag, feld::Betrifft}) {
        SCOPED_TRACE(n);
        tk::test::KlickEinreihen(grid->viewport(), zelle(n));
        tk::test::TastenEinreihen("neu\n");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(Wert(n), "neu");
        Taste(Qt::Key_Escape);
    }
}

// Esc read and pressed at the length refusal closes it, like every box; the input
// it promises to keep stays open with the value typed.
TEST_F(FeldWeiter, EscClosesTheLengthRefusalAndTheInputStays) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    const QString lang(40000, u'x');
    form->frm1_cb2_Bereich->lineEdit()->selectAll();
    form->frm1_cb2_Bereich->lineEdit()->insert(lang);
    svc.realMessageBoxes = true;
    QString gesehen;
    const tk::test::BeiBox wache([&](QDialog* box) {
        gesehen = box->windowTitle();
        tk::test::Pause(2000);
        tk::test::TasteEinreihen(Qt::Key_Escape);
        // a box the key did not close ends the test instead of hanging it
        QTimer::singleShot(15000, box, [box, &gesehen] {
            gesehen += " (nicht geschlossen)";
            box->done(-1);
        });
    });
    tk::test::TasteEinreihen(Qt::Key_Return);
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.realMessageBoxes = false;
    EXPECT_EQ(gesehen, "Eingabe zu lang");
    EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
    EXPECT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), lang);
}

// Several lines pasted into a one-line field (Ctrl+V in its input) are taken as
// one line: each line break, CR LF included, becomes a blank.
TEST_F(FeldWeiter, SeveralLinesPastedIntoAFieldBecomeOneLine) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    Klicken(feld::Barcode);
    QGuiApplication::clipboard()->setText("Zeile1\nZeile2\r\nZeile3");
    QTest::keyClick(TastenZiel(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(form->frm1_cb2_Bereich->Text().startsWith("Zeile1")) << form->frm1_cb2_Bereich->Text().toStdString();
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Barcode), "Zeile1 Zeile2 Zeile3");
}

// Return after a value the list completed while typing takes the whole value and
// moves on, as after a value typed in full; what is typed next goes to the next field.
TEST_F(FeldWeiter, ReturnAfterACompletedValueMovesOn) {
    programm.write("Auswahltext_2.txt", "\nHaus A - Verwaltung\nWartung\n");
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    Klicken(feld::Auftrag);
    Tippen("Haus A");
    ASSERT_EQ(form->frm1_cb2_Bereich->Text(), "Haus A - Verwaltung");  // completed, the rest selected
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Auftrag), "Haus A - Verwaltung");
    EingabeOeffnen(feld::Status);
    Tippen("Ger");
    EXPECT_EQ(Wert(feld::Auftrag), "Haus A - Verwaltung");
    EXPECT_FALSE(form->frm1_cb2_Bereich->Text().startsWith("Haus")) << form->frm1_cb2_Bereich->Text().toStdString();
}

// With Esc moving on as well, OK still goes one field on; Esc goes on from there.
TEST_F(FeldWeiter, OkMovesOneFieldWhenEscMovesOnToo) {
    form->oAutoListe = false;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    form->oFeldESC = true;
    Klicken(feld::Auftrag);
    Tippen("Prüfung");
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Auftrag), "Prüfung");
    EingabeOeffnen(feld::Status);
    Taste(Qt::Key_Escape);
    EingabeOeffnen(feld::Prio);
}

// With the list dropped down on opening, the keys typed go into the edit box.
TEST_F(FeldWeiter, TypingGoesIntoTheEditWhileTheListIsDown) {
    form->oAutoListe = true;
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    Klicken(feld::Auftrag);
    ASSERT_TRUE(form->frm1_cb2_Bereich->view()->isVisible());
    Tippen("Prüfung");
    EXPECT_FALSE(form->frm1_cb2_Bereich->view()->isVisible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Prüfung");
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Auftrag), "Prüfung");
}

// Keys typed right after the click on a field, before its input is ready, wait
// for it and go in as typed; the list dropped on opening takes none of them.
TEST_F(FeldWeiter, KeysTypedAtOnceAfterTheClickGoIntoTheField) {
    programm.write("Auswahltext_2.txt", "\nBesprechungsraum 4.01\nCafeteria\nDrucker\n");
    NeuerAuftrag();
    EingabeOeffnen(feld::Betrifft);
    Taste(Qt::Key_Escape);
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    const int zeile = DatenZeile(form->zFeldAuftrD, feld::Auftrag, grid->RowCount());
    ASSERT_GE(zeile, 0);
    for (const bool liste : {false, true}) {
        SCOPED_TRACE(liste ? "list dropped" : "list closed");
        form->oAutoListe = liste;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, zeile).center());
        TastenSenden("abc");
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->frm1_pan2_Bereich->Visible(); }));
        TastenSenden("def");
        QCoreApplication::processEvents();
        EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "abcdef");
        EXPECT_EQ(form->frm1_lbl2_Index->Tag, feld::Auftrag);
        Taste(Qt::Key_Escape);
        ASSERT_FALSE(form->frm1_pan2_Bereich->Visible());
    }
    // and once more with the value taken: it is stored as typed
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, zeile).center());
    TastenSenden("Raum 7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frm1_pan2_Bereich->Visible(); }));
    QCoreApplication::processEvents();
    Taste(Qt::Key_Return);
    EXPECT_EQ(Wert(feld::Auftrag), "Raum 7");
}


// A double click on a field's value of an order shown with F10 opens that field's
// input and nothing more: the controls of the input that the first click brings
// under the pointer take nothing of the second (its OK took the value unchanged and
// opened the next field, the keys typed next replaced a value nobody aimed at),
// whether the input opened before the second click came or both clicks waited together.
TEST_F(FeldWeiter, ADoubleClickOnAValueOpensThatFieldsInputAndNothingMore) {
    form->oAutoListe = false;
    const QString record = tk::test::AuftragMit(
        {{feld::Auftragnummer, "250808144116"}, {feld::Status, "Offen"}, {feld::Standort, "Haus 2"}, {feld::Betrifft, "Drucker"}});
    form->frm1_grd1_Liste->setRowCount(2);
    form->frm1_grd1_Liste->setCell(0, 1, record);
    form->frm1_grd1_Liste->setRow(1);
    form->frm1_btn2_AktuellClick(nullptr);
    tk::test::TasteEinreihen(Qt::Key_F10);
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    ASSERT_EQ(grid->Cells(1, 0), record);
    const QRect zelle = grid->CellRect(1, DatenZeile(form->zFeldAuftrD, feld::Standort, grid->RowCount()));

    // where the controls of the input lie once a click on the value has opened it
    tk::test::KlickEinreihen(grid->viewport(), zelle.center());
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_TRUE(form->frm1_pan2_Bereich->isVisible());
    std::vector<std::pair<QString, QPoint>> stellen;
    for (QWidget* w : form->frm1_pan2_Bereich->findChildren<QWidget*>()) {
        if (w->window() != form.get() || !w->isVisible()) continue;  // a drop-down's list
        const QPoint mitte = grid->viewport()->mapFromGlobal(w->mapToGlobal(w->rect().center()));
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<vcl::TImage*>(w)) && zelle.contains(mitte))
            stellen.emplace_back(w->objectName(), mitte);
    }
    ASSERT_FALSE(stellen.empty()) << "no control of the input comes to lie over the value";
    Taste(Qt::Key_Escape);
    ASSERT_FALSE(form->frm1_pan2_Bereich->isVisible());

    for (const auto& [name, stelle] : stellen) {
        for (const bool zusammen : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (zusammen ? ", both clicks waiting" : ", input open before the second"));
            if (zusammen) {
                tk::test::KlickEinreihen(grid->viewport(), stelle, true);
            } else {
                tk::test::KlickEinreihen(grid->viewport(), stelle);
                ASSERT_TRUE(tk::test::Abarbeiten());
                ASSERT_TRUE(form->frm1_pan2_Bereich->isVisible());
                tk::test::OhnePause();  // the second click of the same gesture
                tk::test::KlickEinreihen(grid->viewport(), stelle);
            }
            ASSERT_TRUE(tk::test::Abarbeiten());
            EXPECT_TRUE(form->frm1_pan2_Bereich->isVisible());
            EXPECT_EQ(form->frm1_lbl2_Index->Tag, feld::Standort);
            EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Haus 2");
            EXPECT_EQ(grid->Cells(1, 0), record);
            EXPECT_EQ(svc.count("ShowModal"), 0);
            Taste(Qt::Key_Escape);
            ASSERT_FALSE(form->frm1_pan2_Bereich->isVisible());
        }
    }
}

}  // namespace
