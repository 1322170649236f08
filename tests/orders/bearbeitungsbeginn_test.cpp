// How an edit of a stored order begins from the keyboard: it works on the order
// shown from start to end, the typed text lands where the caret stands whichever
// page it went through, and a refusal is said once for keys typed in one go.
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/components_grids.h"
#include "platform/components_graphics.h"
#include "platform/db.h"
#include "platform/eingabeschleuse.h"
#include "platform/sqltext.h"
#include "tests/support/andere_kopie.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class Bearbeitungsbeginn : public tk::test::EingabeAuftragsfenster<Bearbeitungsbeginn> {
public:
    static constexpr const char* kDatenbank = "bearbeitungsbeginn";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->oLinkAuto = true;
        form->oTxtLink = false;
    }
    // A new order stored with F5, its title and text, F6; its number.
    QString neuSpeichern(const QString& titel, const QString& text) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
        form->frm1_rtf2_Auftrag->setText(text);
        form->frm1_rtf3_Auftrag->setText(text);
        form->frm1_lblEintragenClick(nullptr);
        svc.setNow(svc.defaultNow().addSecs(++runde_));  // the next order gets a number of its own
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    // The list row of an order.
    int listenZeile(const QString& nummer) const {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummer) return r;
        return -1;
    }
    // The row picked in the list; its order comes onto the pages when the change timer fires.
    void zeileWaehlen(const QString& nummer) {
        const int r = listenZeile(nummer);
        ASSERT_GE(r, 1);
        form->frm1_grd1_Liste->setRow(r);
        bool can = true;
        form->frm1_grd1_ListeSelectCell(form->frm1_grd1_Liste, 0, r, can);
        ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    }
    // The order shown from the list, as after a click on its row.
    void laden(const QString& nummer) {
        form->frm1_tabReiter->setActivePageIndex(0);
        zeileWaehlen(nummer);
        form->frm1_tmrWechsel->Fire();
        ASSERT_EQ(common::FeldRoh(form->frm1_grdAuftrag->Cells(1, 0), feld::Auftragnummer), nummer);
    }
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    // The window on screen with the keyboard, as a user has it.
    void zeigen() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // F11 and `text` in one stream, as a fast typist gives them, and handled.
    void seiteTippen(const QString& text) {
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen(text);
        ASSERT_TRUE(tk::test::Abarbeiten());
    }
    // Another workstation's edit lock, and a protection for good.
    static QStringList Sperren() {
        return {BearbeitungsSperreText("07.03.2009, 14:05:09  (Sa)", "Bernd", "pc-b"), "Dauerhaft geschützt von Bernd"};
    }
    void sperrenUndLaden(const QString& nummer, const QString& sperre) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(form->lzBank, sperre)));
        laden(nummer);
    }
    QString stempel() { return "<Anna - " + svc.Now().toString("dd.MM.yyyy, hh:mm:ss") + "  (Sa)>"; }
    // The order text as the user sees it: the editor on the page shown.
    QString gezeigterText() const {
        const vcl::TRichEdit* rtf = form->frm1_rtf2_Auftrag->isVisible() ? form->frm1_rtf2_Auftrag : form->frm1_rtf3_Auftrag;
        EXPECT_TRUE(rtf->isVisible());
        return rtf->toPlainText();
    }

    int runde_ = 0;
};

// A row clicked in the list, then at once F11 (or a double click, or F10 then
// F11), the text and F6 in one stream, as a fast typist gives them: the text,
// the lock and the save go to the order clicked, whichever order was shown and
// before the list's change timer has come.
TEST_F(Bearbeitungsbeginn, TextTypedAtOnceAfterAClickGoesIntoTheOrderClicked) {
    const QString a = neuSpeichern("Drucker", "Text A");
    const QString b = neuSpeichern("Netz", "Text B");
    zeigen();
    const struct {
        const char* weg;
        bool doppelt;
        std::vector<int> tasten;
    } wege[] = {
        {"click, F11", false, {Qt::Key_F11}},
        {"double click, F11", true, {Qt::Key_F11}},
        {"click, F10, F11", false, {Qt::Key_F10, Qt::Key_F11}},
    };
    int runde = 0;
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        laden(a);
        svc.clear();
        const QString ziel = b;
        const QRect zeile = form->frm1_grd1_Liste->CellRect(1, listenZeile(ziel));
        tk::test::KlickEinreihen(form->frm1_grd1_Liste->viewport(), zeile.center(), w.doppelt);
        for (const int t : w.tasten) tk::test::TasteEinreihen(t);
        const QString getippt = "Neu" + QString::number(++runde);
        tk::test::TastenEinreihen(getippt);
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());

        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(spalte(ziel, "20_Auftragstext").endsWith(getippt)) << spalte(ziel, "20_Auftragstext").toStdString();
        EXPECT_EQ(spalte(a, "20_Auftragstext"), "Text A");
        EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
                  (QStringList{"|" + a + "||", "|" + b + "||"}));
    }
}

// A list reload that comes between a click on a row and the F11 after it (one a
// refused edit start or a save queues, or a sort) keeps the row clicked, whose
// order had not loaded yet: F11, the text, the lock and the save go to it, not
// to the order shown before the click.
TEST_F(Bearbeitungsbeginn, AListReloadBetweenTheClickAndF11KeepsTheRowClicked) {
    const QString a = neuSpeichern("Drucker", "Text A");
    const QString b = neuSpeichern("Netz", "Text B");
    zeigen();
    laden(a);
    svc.clear();
    form->frm1_grd1_Liste->SetFocus();
    tk::test::KlickEinreihen(form->frm1_grd1_Liste->viewport(), form->frm1_grd1_Liste->CellRect(1, listenZeile(b)).center());
    // the click handled, its row's order not loaded yet
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(form->frm1_grd1_Liste->Row(), listenZeile(b));
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    form->frm1_btn1_AktuellClick(nullptr);
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("Neu");
    tk::test::TasteEinreihen(Qt::Key_F6);
    ASSERT_TRUE(tk::test::Abarbeiten());

    EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(spalte(b, "20_Auftragstext").endsWith("Neu")) << spalte(b, "20_Auftragstext").toStdString();
    EXPECT_EQ(spalte(a, "20_Auftragstext"), "Text A");
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
              (QStringList{"|" + a + "||", "|" + b + "||"}));
}

// The window showing the first order of a list just read, idle; a click on
// another row queued with the window system, a list reload queued on the window
// behind it (as a refused lock or another workstation's save queues one), F11
// and text queued after it: the edit opens at once on the order clicked, with
// the text, never on the order shown before. (The reload's own pass of the
// window used up the event loop's wake-up for the keys, and they waited.)
TEST_F(Bearbeitungsbeginn, AReloadQueuedBetweenTheClickAndF11OpensTheEditOnTheRowClickedAtOnce) {
    for (const char* titel : {"Drucker", "Netz", "Licht", "Kasse"}) neuSpeichern(titel, QString("Text ") + titel);
    zeigen();
    form->frm1_tabReiter->setActivePageIndex(0);
    form->frm1_lblAuftragNr->setCaption("");
    form->frm1_btn1_AktuellClick(nullptr);
    ASSERT_EQ(form->frm1_grd1_Liste->Row(), 1);
    form->frm1_tmrWechsel->Fire();
    ASSERT_TRUE(tk::test::Abarbeiten());
    QString puffer;
    const QString a = ListenNummer(form->frm1_grd1_Liste, 1, puffer).toString();
    const QString c = ListenNummer(form->frm1_grd1_Liste, 3, puffer).toString();
    ASSERT_EQ(form->frm1_lblAuftragNr->Caption(), a);
    const QString textA = spalte(a, "20_Auftragstext");
    svc.clear();

    tk::test::KlickEinreihen(form->frm1_grd1_Liste->viewport(), form->frm1_grd1_Liste->CellRect(1, 3).center());
    QMetaObject::invokeMethod(form.get(), [&] { form->frm1_btn1_AktuellClick(form->frm1_btn1_Aktuell); },
                              Qt::QueuedConnection);
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("fuerC");
    ASSERT_TRUE(tk::test::Abarbeiten()) << "the keys still wait";

    EXPECT_EQ(svc.count("MessageBox") + svc.count("Notice"), 0) << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), c);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(gezeigterText().endsWith("fuerC")) << gezeigterText().toStdString();
    EXPECT_TRUE(spalte(c, "35_SCHUTZ").contains("Anna")) << spalte(c, "35_SCHUTZ").toStdString();
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
    tk::test::TasteEinreihen(Qt::Key_F6);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(spalte(c, "20_Auftragstext").endsWith("fuerC")) << spalte(c, "20_Auftragstext").toStdString();
    EXPECT_EQ(spalte(a, "20_Auftragstext"), textA);
}

// Another workstation saves the order shown while a row is clicked, and the list
// changes more than once before F11: read again (after the other's change, a
// refused edit start, a save) or the other save merged in by the incoming pass.
// F11, the text and F6 typed on at once go to the order clicked, never to the
// one shown before the click.
TEST_F(Bearbeitungsbeginn, ReloadsBetweenTheClickAndF11NeverBringBackTheOrderShownBefore) {
    const QString a = neuSpeichern("Drucker", "Text A");
    const QString b = neuSpeichern("Netz", "Text B");
    neuSpeichern("Licht", "Text C");
    zeigen();
    form->oAutoMove = true;
    form->frm1_chk8_Stopp->setChecked(false);
    enum Schritt { NeuLesen, Zusammenfuehren };
    const struct {
        const char* wie;
        std::vector<Schritt> schritte;
    } faelle[] = {
        {"read again twice", {NeuLesen, NeuLesen}},
        {"merged, read again twice", {Zusammenfuehren, NeuLesen, NeuLesen}},
    };
    int runde = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wie);
        ++runde;
        laden(a);
        svc.clear();
        tk::test::KlickEinreihen(form->frm1_grd1_Liste->viewport(),
                                 form->frm1_grd1_Liste->CellRect(1, listenZeile(b)).center());
        // the click handled, its row's order not loaded yet
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        ASSERT_EQ(form->frm1_grd1_Liste->Row(), listenZeile(b));
        ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
        int zeit = 0;
        for (const Schritt s : f.schritte) {
            // the other workstation's save of the order shown, a stamp later than any before
            ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = 'anderswo " + QString::number(runde) +
                                 "', `14_Absender` = 'pc-b => Bernd', `31_DateAenderung` = '2099-01-01', "
                                 "`32_TimeAenderung` = '10:0" + QString::number(runde) + ":0" +
                                 QString::number(++zeit) + "' WHERE `01_Auftragnummer` = " +
                                 vcl::SqlValue(form->lzBank, a)));
            if (s == NeuLesen) {
                form->frm1_btn1_AktuellClick(nullptr);
                continue;
            }
            form->frm1_ed8_ZeitEnde->setText("01.01.2099 09:00:00");
            Eingang(*form).frm1_btn8_Aktuell->Tag = 1;
            Eingang(*form).frm1_btn8_AktuellClick(nullptr);
            Eingang(*form).frm1_btn8_VerarbeitenClick(0);
        }
        const QString getippt = "Neu" + QString::number(runde);
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen(getippt);
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());

        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(spalte(b, "20_Auftragstext").endsWith(getippt)) << spalte(b, "20_Auftragstext").toStdString();
        EXPECT_EQ(spalte(a, "20_Auftragstext"), "Text A");
        EXPECT_EQ(spalte(a, "09_Betrifft"), "anderswo " + QString::number(runde));
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `35_SCHUTZ` <> ''"), "0");
    }
}

// The save question comes late, in the middle of the window, where the user has
// just clicked (a row of the list stood there) and typed on: that click answers
// nothing, not even where the button "Ja" now stands. The question waits to be
// read, and the keys typed after the click are refused with a box of their own;
// none of them goes into the order being saved, nor opens an edit on it again.
TEST_F(Bearbeitungsbeginn, AClickMadeJustBeforeTheSaveQuestionCameAnswersNothing) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    laden(a);
    form->oMitAbfrag = true;
    svc.realMessageBoxes = true;
    seiteTippen("neu");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    // where the question's button "Ja" stands: asked once, read, and answered "Nein"
    QPoint ja;
    {
        const tk::test::BeiBox wache([&](QDialog* box) {
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text().remove(u'&') == "Ja") ja = b->mapTo(form.get(), b->rect().center());
        });
        const tk::test::BoxenBeantworten antworten({"Nein"});
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());
        ASSERT_EQ(antworten.gesehen.size(), 1);
    }
    ASSERT_FALSE(ja.isNull());
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());

    const tk::test::BoxenBeantworten antworten({"Ja", "OK"});
    tk::test::TasteEinreihen(Qt::Key_F6);
    tk::test::KlickEinreihen(form.get(), ja);
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("xyz");
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.realMessageBoxes = false;

    ASSERT_EQ(antworten.gesehen.size(), 2) << antworten.gesehen.join("\n---\n").toStdString();
    EXPECT_TRUE(antworten.gesehen[0].contains("Wollen Sie die aktuellen Auftragsdaten eintragen?"));
    EXPECT_TRUE(antworten.gesehen[1].contains(QString::fromUtf8("nicht übernommen:\n\nxyz"))) << antworten.gesehen[1].toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(spalte(a, "20_Auftragstext").endsWith("neu")) << spalte(a, "20_Auftragstext").toStdString();
    EXPECT_FALSE(gezeigterText().contains("xyz")) << gezeigterText().toStdString();
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
}

// On the page "Auftrag" (F11) the stamp and the text go after the stored text,
// as when the order was only shown; also when the text came there through the
// page "Daten" (F10), which the text travels through with its caret, and in a
// new order, which opens there.
TEST_F(Bearbeitungsbeginn, TypedTextContinuesTheOrderTextAfterEveryWayToTheTextPage) {
    const QString a = neuSpeichern("Drucker", "Zeile 1\r\nZeile 2");
    const struct {
        const char* weg;
        std::function<void()> hin;
    } wege[] = {
        {"F11 only", [] {}},
        {"F10, then F11", [&] { form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr); }},
        {"a list row double-clicked, then F11",
         [&] {
             form->frm1_tabReiter->setActivePageIndex(0);
             // the pointer over the order's row, as before a double click
             const QPoint stelle = form->frm1_grd1_Liste->CellRect(1, listenZeile(a)).center();
             form->frm1_grd1_ListeMouseMove(form->frm1_grd1_Liste, {}, stelle.x(), stelle.y());
             form->frm1_grd1_ListeDblClick(form->frm1_grd1_Liste);
             ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
         }},
        {"F6 answered No on the time question, then F11",
         [&] {
             form->oAutomZeit = true;
             const QString erledigt = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Status, "Erledigt");
             form->frm1_lbl2_AuftragAkt->setCaption(erledigt);
             form->frm1_btn2_Eingabe->Tag = 0;
             form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
             ASSERT_TRUE(form->frm1_lblEintragen->Visible());
             form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
             svc.answer(vcl::idNo);
             form->frm1_lblEintragenClick(nullptr);
             ASSERT_EQ(svc.last("MessageBox")->caption, "Zeitaufwand");
             ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
             form->frm1_rtf3_Auftrag->Tag = 0;  // no key was typed yet in this edit
         }},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        laden(a);
        form->oAutomZeit = false;
        w.hin();
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        QTest::keyClicks(form->frm1_rtf3_Auftrag, "neu");
        EXPECT_EQ(form->frm1_rtf3_Auftrag->toPlainText().toStdString(),
                  ("Zeile 1\nZeile 2\n" + stempel() + "\nneu").toStdString());
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    }

    // a new order opens on the page "Daten" with its opening text; F11 and the keys continue it
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    const QString eroeffnet = form->frm1_rtf3_Auftrag->toPlainText();
    ASSERT_FALSE(eroeffnet.isEmpty());
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, "neu");
    const QString text = form->frm1_rtf3_Auftrag->toPlainText();
    EXPECT_TRUE(text.startsWith(eroeffnet) && text.endsWith("neu")) << text.toStdString();
}

// Keys typed in one go into an order another workstation is editing, one protected
// for good, or while another program holds this workstation's presence file, are
// refused with one box, which keeps the keyboard until answered: the keys typed on
// before it was answered are refused with it, and a notice names what they typed.
// Every attempt after the answer, however soon, is told by a box of its own and
// named. The order keeps its text and lock.
TEST_F(Bearbeitungsbeginn, KeysTypedIntoARefusingOrderAreToldByABoxAtEveryAttempt) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    const struct {
        const char* wie;
        QString sperre;
        bool dateiGesperrt;
    } faelle[] = {
        {"another workstation's lock", Sperren()[0], false},
        {"protected for good", Sperren()[1], false},
        {"the presence file locked by another program", QString(), true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        sperrenUndLaden(a, fall.sperre);
        std::unique_ptr<tk::test::FremdeDateiSperre> fremd;
        if (fall.dateiGesperrt) {
            fremd = std::make_unique<tk::test::FremdeDateiSperre>(programm.path() + ".Client_pc-a.dat.lock");
            ASSERT_TRUE(fremd->gehalten());
        }
        svc.clear();
        svc.realMessageBoxes = true;
        tk::test::BoxenBeantworten antworten({"OK", "OK", "OK", "OK"});
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen("abc def ghi");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(antworten.gesehen.size(), 1);
        // at once after the answer: a key, then a word whose second key is typed before its box is answered
        for (const char* versuch : {"x", "yz"}) {
            tk::test::TastenEinreihen(versuch);
            ASSERT_TRUE(tk::test::Abarbeiten());
        }
        // a line break alone, named so that it can be seen
        tk::test::TasteEinreihen(Qt::Key_Return);
        ASSERT_TRUE(tk::test::Abarbeiten());
        svc.realMessageBoxes = false;
        EXPECT_EQ(antworten.gesehen.size(), 4) << svc.messages().join("\n---\n").toStdString();
        // the other notices allowed: that this copy registers once the locked file can be written
        QStringList genannt;
        for (const auto& r : svc.requests) {
            if (r.kind == "CloseNotice") continue;  // the naming notice before goes
            if (r.kind == "Notice" && r.caption == QString::fromUtf8("Eingabe nicht übernommen")) {
                genannt << r.text.section(QStringLiteral("\r\r"), 1, 1);
                // it asks the user to act: it keeps the keyboard as a box does
                EXPECT_TRUE(r.flags & vcl::mbHaeltTastatur);
                continue;
            }
            if (r.kind == "Notice" && !r.text.contains(QString::fromUtf8("trägt sich dort ein")))
                ADD_FAILURE() << r.caption.toStdString() << " | " << r.text.toStdString();
            EXPECT_EQ(r.caption, "Sicherheitshinweis");
        }
        EXPECT_EQ(genannt, QStringList({"abc def ghi", "x", "yz", QString::fromUtf8("\u21B5")})) << svc.messages().join("\n---\n").toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(gezeigterText(), "Text A");
        EXPECT_EQ(spalte(a, "35_SCHUTZ"), fall.sperre);
    }
}

// A click on a field's value on the page "Daten" of an order another workstation
// edits, letters typed on at once: one box refuses the input, and once it is
// answered a notice names the letters, at every try. None stands in the order.
TEST_F(Bearbeitungsbeginn, LettersTypedAtARefusedFieldInputAreNamed) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    sperrenUndLaden(a, Sperren()[0]);
    form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
    ASSERT_TRUE(tk::test::Abarbeiten());
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    const QString zeileVorher = "SELECT * FROM auftraege WHERE `01_Auftragnummer` = '" + a + "'";
    const QStringList vorher = db->rows(zeileVorher);
    svc.clear();
    svc.realMessageBoxes = true;
    tk::test::BoxenBeantworten antworten({"OK", "OK"});
    for (const char* versuch : {"abc def", "gh"}) {
        const QRect zelle = grid->CellRect(1, DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount()));
        tk::test::KlickEinreihen(grid->viewport(), zelle.center());
        tk::test::TastenEinreihen(versuch);
        ASSERT_TRUE(tk::test::Abarbeiten());
    }
    svc.realMessageBoxes = false;
    EXPECT_EQ(antworten.gesehen.size(), 2);
    QStringList genannt;
    for (const auto& r : svc.requests)
        if (r.kind == "Notice" && r.caption == QString::fromUtf8("Eingabe nicht übernommen")) {
            genannt << r.text.section(QStringLiteral("\r\r"), 1, 1);
            EXPECT_TRUE(r.flags & vcl::mbHaeltTastatur);
        }
    EXPECT_EQ(genannt, QStringList({"abc def", "gh"})) << svc.messages().join("\n---\n").toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(db->rows(zeileVorher), vorher);
}

// A user without the administrator right types into an order in status "Gesperrt"
// that he did not take on: refused at the first key on every page, and no lock is
// written that would keep others out. The administrator edits it then.
TEST_F(Bearbeitungsbeginn, AnOrderInStatusGesperrtIsRefusedAtTheFirstKeyWithoutALock) {
    const QString a = neuSpeichern("Drucker", "Text A");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `04_Status` = 'Gesperrt'"));
    zeigen();
    form->zBenutzerAktuell = "|Kunde|x|" + QString(100, u'0') + "|";
    const struct {
        const char* seite;
        std::function<void()> tippen;
    } wege[] = {
        {"Auftrag (F11)", [&] { seiteTippen("x"); }},
        {"Daten (F10), its text",
         [&] {
             form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
             QTest::keyClicks(form->frm1_rtf2_Auftrag, "x");
         }},
        {"Daten (F10), a field",
         [&] {
             form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
             ASSERT_TRUE(tk::test::Abarbeiten());
             vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
             const QRect zelle = grid->CellRect(1, DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount()));
             ASSERT_FALSE(zelle.isEmpty());
             tk::test::KlickEinreihen(grid->viewport(), zelle.center());
             tk::test::TastenEinreihen("x");
             ASSERT_TRUE(tk::test::Abarbeiten());
         }},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.seite);
        laden(a);
        svc.clear();
        w.tippen();
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag ist durch das Feld 'Status' gesperrt"))
            << svc.lastMessage().toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(gezeigterText(), "Text A");
        EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
    }

    form->zBenutzerAktuell = "|Admin|x|" + tk::test::kAlleRechte + "|";
    laden(a);
    svc.clear();
    seiteTippen("y");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.messages().join("\n---\n").toStdString();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(spalte(a, "35_SCHUTZ").contains("Admin  (PC: pc-a)")) << spalte(a, "35_SCHUTZ").toStdString();
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
}

// Keys typed into an order another workstation archived or deleted since this
// list was read: one box says it is no longer there, the keys typed on before it
// was answered are refused with it (none goes into the order shown after), and
// the list is read again without it.
TEST_F(Bearbeitungsbeginn, KeysTypedIntoAnOrderGoneElsewhereSayItIsGoneAndReadTheListAgain) {
    const QString a = neuSpeichern("Drucker", "Text A");
    const QString b = neuSpeichern("Netz", "Text B");
    zeigen();
    laden(a);
    ASSERT_TRUE(db->exec("DELETE FROM auftraege WHERE `01_Auftragnummer` = '" + a + "'"));
    svc.clear();
    svc.realMessageBoxes = true;
    {
        tk::test::BoxenBeantworten antworten({"OK"});
        seiteTippen("abc");
    }
    svc.realMessageBoxes = false;

    EXPECT_EQ(svc.count("Notice"), 0);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("nicht mehr")) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(listenZeile(a), -1);
    EXPECT_GE(listenZeile(b), 1);
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `35_SCHUTZ` FROM auftraege ORDER BY 1"), (QStringList{"|" + b + "||"}));
}

// An order shown while another workstation held its lock, released there since:
// typing into it edits it, as the table allows now, without a refusal.
TEST_F(Bearbeitungsbeginn, ALockReleasedElsewhereSinceTheOrderWasShownLetsTheKeysEdit) {
    const QString a = neuSpeichern("Drucker", "Text A");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " +
                         vcl::SqlValue(form->lzBank, BearbeitungsSperreText("07.03.2009, 14:05:09  (Sa)", "Bernd", "pc-b"))));
    laden(a);
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = ''"));
    zeigen();
    svc.clear();
    seiteTippen("neu");
    EXPECT_EQ(svc.count("Notice") + svc.count("MessageBox"), 0) << svc.messages().join("\n---\n").toStdString();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_rtf3_Auftrag->toPlainText().endsWith("neu"));
    EXPECT_TRUE(spalte(a, "35_SCHUTZ").contains("Anna  (PC: pc-a)")) << spalte(a, "35_SCHUTZ").toStdString();
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
}

// F6 and keys typed on at once: the box the save shows (its question, a refusal)
// is answered only by the user once it is up; the keys typed before it wait and
// go on after it, into the order text.
TEST_F(Bearbeitungsbeginn, KeysTypedOnAfterF6NeverAnswerTheSavesBox) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    const struct {
        const char* getippt;
        bool abfrage;
        const char* knopf;
        const char* box;
        bool gespeichert;
        bool erledigt = false;  // a completed order without time spent: "Nein" shows the page "Daten"
    } faelle[] = {
        {"Neu", true, "Ja", "Wollen Sie die aktuellen Auftragsdaten eintragen?", true},
        {"Łódź", false, "OK", "die ihre Spalte in der Datenbank nicht", false},
        {"Fertig", false, "Nein", "Zeitaufwand", false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        if (f.erledigt) {
            ASSERT_TRUE(db->exec("UPDATE auftraege SET `04_Status` = 'Erledigt', `13_Zeitaufwand` = '0T 00:00'"));
        }
        laden(a);
        form->oAutomZeit = f.erledigt;
        form->oMitAbfrag = f.abfrage;
        const QString getippt = QString::fromUtf8(f.getippt);
        svc.clear();
        svc.realMessageBoxes = true;
        tk::test::BoxenBeantworten antworten({QString::fromLatin1(f.knopf)});
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen(getippt);
        tk::test::TasteEinreihen(Qt::Key_F6);
        tk::test::TastenEinreihen(" weiter tippen");
        ASSERT_TRUE(tk::test::Abarbeiten());
        svc.realMessageBoxes = false;

        ASSERT_EQ(antworten.gesehen.size(), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(antworten.gesehen[0].contains(QString::fromUtf8(f.box))) << antworten.gesehen[0].toStdString();
        EXPECT_EQ(spalte(a, "20_Auftragstext").endsWith(getippt), f.gespeichert) << spalte(a, "20_Auftragstext").toStdString();
        const QString text = gezeigterText();
        EXPECT_TRUE(text.endsWith(f.gespeichert ? QString("weiter tippen") : getippt + " weiter tippen")) << text.toStdString();
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
    }
}

// The time question of a completed order answered "Nein" shows the page "Daten":
// the keys typed on under the question and those typed after the answer stay in
// the order text the user sees there, go along back to the page "Auftrag", and
// the save that follows stores them.
TEST_F(Bearbeitungsbeginn, KeysTypedOnThroughTheTimeQuestionsNeinStayInTheTextShownAndAreStored) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `04_Status` = 'Erledigt', `13_Zeitaufwand` = '0T 00:00'"));
    laden(a);
    form->oAutomZeit = true;
    form->oMitAbfrag = false;
    svc.realMessageBoxes = true;
    {
        tk::test::BoxenBeantworten antworten({"Nein"});
        tk::test::TasteEinreihen(Qt::Key_F11);
        tk::test::TastenEinreihen("Fertig");
        tk::test::TasteEinreihen(Qt::Key_F6);
        tk::test::TastenEinreihen(" weiter");
        ASSERT_TRUE(tk::test::Abarbeiten());
        ASSERT_EQ(antworten.gesehen.size(), 1);
        ASSERT_TRUE(antworten.gesehen[0].contains("Zeitaufwand")) << antworten.gesehen[0].toStdString();
    }
    ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    tk::test::TastenEinreihen(" nach");
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_TRUE(gezeigterText().endsWith("Fertig weiter nach")) << gezeigterText().toStdString();

    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("!");
    ASSERT_TRUE(tk::test::Abarbeiten());
    ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 2);
    EXPECT_TRUE(gezeigterText().endsWith("Fertig weiter nach!")) << gezeigterText().toStdString();
    {
        tk::test::BoxenBeantworten antworten({"Ja"});
        tk::test::TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(antworten.gesehen.size(), 1);
    }
    svc.realMessageBoxes = false;
    EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(spalte(a, "20_Auftragstext").endsWith("Fertig weiter nach!")) << spalte(a, "20_Auftragstext").toStdString();
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
}

// A Return pressed at the save question before it could be read answers nothing
// and is no line break after it either: the answer saves, and the saved order
// stays closed and free (a line break would open its edit again, lock and all).
TEST_F(Bearbeitungsbeginn, AReturnTypedBeforeTheSaveQuestionCouldBeReadIsDropped) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    laden(a);
    form->oMitAbfrag = true;
    svc.realMessageBoxes = true;
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("Neu");
    tk::test::TasteEinreihen(Qt::Key_F6);
    tk::test::TasteEinreihen(Qt::Key_Return);  // too early
    tk::test::Pause(60000);  // longer than the machine takes to show the box
    tk::test::TasteEinreihen(Qt::Key_Return);  // read, and answered
    ASSERT_TRUE(tk::test::Abarbeiten());
    svc.realMessageBoxes = false;
    EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(spalte(a, "20_Auftragstext").endsWith("Neu")) << spalte(a, "20_Auftragstext").toStdString();
    EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
    EXPECT_TRUE(gezeigterText().endsWith("Neu")) << gezeigterText().toStdString();
}

// A field of the page "Daten" clicked in an order another workstation edits, or
// one protected for good, with keys typed at once: the refusal is a box that keeps
// the keyboard until answered, and nothing is written.
TEST_F(Bearbeitungsbeginn, AFieldClickedInALockedOrderIsRefusedByABox) {
    const QString a = neuSpeichern("Drucker", "Text A");
    zeigen();
    for (const QString& sperre : Sperren()) {
        SCOPED_TRACE(sperre.toStdString());
        sperrenUndLaden(a, sperre);
        form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
        ASSERT_TRUE(tk::test::Abarbeiten());
        const QStringList vorher = db->rows("SELECT * FROM auftraege");
        svc.clear();
        vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
        const QRect zelle = grid->CellRect(1, DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount()));
        ASSERT_FALSE(zelle.isEmpty());
        tk::test::KlickEinreihen(grid->viewport(), zelle.center());
        tk::test::TastenEinreihen("ab cd ef");
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(svc.count("Notice"), 0);
        EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(db->rows("SELECT * FROM auftraege"), vorher);
    }
}

// An order shown while another workstation held its lock, released there since:
// every command that begins an edit of it on the page "Daten" judges the lock as
// stored now, as typing into its text does, and edits it without a refusal. A
// field clicked, with its value typed at once, takes the value and the lock.
TEST_F(Bearbeitungsbeginn, ALockReleasedElsewhereSinceShownLetsEveryEditCommandEdit) {
    const QString a = neuSpeichern("Drucker", "Text A");
    // the edit grid's rows as the start shows them
    DatenZeilenZeigen(form->frm1_grd2_Auftrag, form->zFeldAuftrD);
    form->frm1_panInfoTafel->hide();
    zeigen();
    const struct {
        const char* befehl;
        std::function<void()> ausfuehren;
        std::function<void()> pruefen;
    } befehle[] = {
        {"a field clicked and typed into",
         [&] {
             vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
             const QRect zelle = grid->CellRect(1, DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount()));
             ASSERT_FALSE(zelle.isEmpty());
             tk::test::KlickEinreihen(grid->viewport(), zelle.center());
             tk::test::TastenEinreihen("PC 7\n");
             ASSERT_TRUE(tk::test::Abarbeiten());
         },
         [&] { EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "PC 7"); }},
        {"the finished picture", [&] { form->frm1_img1_ErledigtClick(nullptr); },
         [&] { EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Status), "Erledigt"); }},
        {"cancelling the order",
         [&] {
             svc.answer(vcl::idYes);
             frm1_MenuAuftrag_LoeschenClick(*form);
         },
         [&] { EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Status), "Storniert"); }},
    };
    for (const auto& b : befehle) {
        SCOPED_TRACE(b.befehl);
        sperrenUndLaden(a, Sperren().front());
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = ''"));
        form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
        ASSERT_TRUE(tk::test::Abarbeiten());
        svc.clear();
        b.ausfuehren();
        EXPECT_EQ(svc.count("Notice"), 0) << svc.messages().join("\n---\n").toStdString();
        EXPECT_FALSE(svc.messages().join("\n").contains("Bernd")) << svc.messages().join("\n---\n").toStdString();
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        b.pruefen();
        EXPECT_TRUE(spalte(a, "35_SCHUTZ").contains("Anna  (PC: pc-a)")) << spalte(a, "35_SCHUTZ").toStdString();
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(spalte(a, "35_SCHUTZ"), "");
    }
}

}  // namespace
