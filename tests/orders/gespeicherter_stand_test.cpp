// Two workstations on one order, and saves whose answer is lost: an edit starts
// from the order as stored now, a save never writes over a change it did not
// read, and a lost answer is checked before anybody is told or a retry writes
// again: one order, one row.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/historie.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/codec.h"
#include "platform/components_graphics.h"
#include "platform/db.h"
#include "platform/eingabeschleuse.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/kappendes_relais.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class GespeicherterStand : public tk::test::EingabeAuftragsfenster<GespeicherterStand> {
public:
    static constexpr const char* kDatenbank = "gespeicherter_stand";

protected:
    // A new order with title and text, stored (F5, input, F6); its number.
    QString neuSpeichern(const QString& titel, const QString& text) {
        neuEingeben(titel, text);
        form->frm1_lblEintragenClick(nullptr);
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    void neuEingeben(const QString& titel, const QString& text) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
        form->frm1_rtf2_Auftrag->setText(text);
        form->frm1_rtf3_Auftrag->setText(text);
    }
    // The list's order on the page, as the program loads it a moment after the list.
    void seiteLaden() {
        ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
        form->frm1_tmrWechsel->Fire();
        ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    }
    // Another workstation stores a change of the order (its text, sender and a history entry).
    void anderswoSpeichern(const QString& nummer, const QString& text) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = " + vcl::SqlValue(form->lzBank, text) +
                             ", `14_Absender` = 'pc-b => Bernd  (07.03.2009, 14:05:20  (Sa))'"
                             ", `29_Historie` = CONCAT(`29_Historie`, 'Bernd war hier" + QString(vcl::ansiChar(176)) +
                             "') WHERE `01_Auftragnummer` = '" + nummer + "'"));
    }
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }

};

// Copy 2 stored a new text after copy 1 showed the order; copy 1 presses F11
// and types: it is told by a notice that leaves the keyboard to the text (a box
// would take the keys typed on), types into the stored text after it, and its F6
// keeps copy 2's text and history entry.
TEST_F(GespeicherterStand, TypingIntoAnOrderChangedElsewhereEditsTheStoredText) {
    const QString nummer = neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    anderswoSpeichern(nummer, "Von Copy2");

    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, " Von Copy1");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_EQ(svc.count("Notice"), 1);
    EXPECT_EQ(svc.last("Notice")->text, "Der Auftrag >" + nummer +
                                            "< wurde inzwischen an anderer Stelle geändert:\r"
                                            "pc-b => Bernd  (07.03.2009, 14:05:20  (Sa))\r\r"
                                            "Sie bearbeiten jetzt den gespeicherten Stand;\r"
                                            "Ihre Eingabe wird darin übernommen.");
    EXPECT_EQ(svc.last("Notice")->caption, "Sicherheitshinweis");
    const QString text = form->frm1_rtf3_Auftrag->Text();
    EXPECT_TRUE(text.startsWith("Von Copy2") && text.endsWith(" Von Copy1") && !text.contains("Alter Text"))
        << text.toStdString();

    const QString hinweis = svc.last("Notice")->text;
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    // the notice goes with its edit
    ASSERT_NE(svc.last("CloseNotice"), nullptr);
    EXPECT_EQ(svc.last("CloseNotice")->text, hinweis);
    const QString gespeichert = spalte(nummer, "20_Auftragstext");
    EXPECT_TRUE(gespeichert.contains("Von Copy2") && gespeichert.contains("Von Copy1")) << gespeichert.toStdString();
    EXPECT_TRUE(spalte(nummer, "29_Historie").contains("Bernd war hier"));
    EXPECT_TRUE(spalte(nummer, "14_Absender").startsWith("pc-a => Anna"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
}

// The notice names who changed the order only when it is known: field 14 names
// the last save through this program, and a change from outside leaves it as it was.
TEST_F(GespeicherterStand, TheNoticeNamesTheWriterOnlyWhenKnown) {
    const struct {
        const char* was;
        QString aenderung;  // SET part of the other write
        QString genannt;    // the text after "geändert"
    } faelle[] = {
        {"through the program", "`20_Auftragstext` = 'Neu', `14_Absender` = 'pc-b => Bernd  (07.03.2009, 14:05:20  (Sa))'",
         ":\rpc-b => Bernd  (07.03.2009, 14:05:20  (Sa))\r\r"},
        {"from outside", "`20_Auftragstext` = 'Neu'", ".\r\r"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        const QString nummer = neuSpeichern("Drucker", "Alter Text");
        seiteLaden();
        ASSERT_TRUE(db->exec("UPDATE auftraege SET " + f.aenderung));
        svc.clear();
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        QTest::keyClicks(form->frm1_rtf3_Auftrag, "x");
        ASSERT_EQ(svc.count("Notice"), 1);
        EXPECT_EQ(svc.last("Notice")->text, "Der Auftrag >" + nummer + "< wurde inzwischen an anderer Stelle geändert" +
                                                f.genannt + "Sie bearbeiten jetzt den gespeicherten Stand;\r"
                                                "Ihre Eingabe wird darin übernommen.");
        form->frm1_lblAbbruchClick(nullptr);
        // abandoned, the edit takes its notice with it
        ASSERT_NE(svc.last("CloseNotice"), nullptr);
        EXPECT_EQ(svc.last("CloseNotice")->text, svc.last("Notice")->text);
    }
}

// Keys typed quickly reach the editor while the first of them is still opening
// the order (which reads it again and keeps the window alive): they go in after
// it, in the order typed.
TEST_F(GespeicherterStand, KeysTypedWhileTheOrderOpensGoInAsTyped) {
    neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // F11 and the word in one stream: the first key opens the order (the window
    // runs for the database meanwhile), the rest are already typed
    tk::test::TasteEinreihen(Qt::Key_F11);
    tk::test::TastenEinreihen("Von Copy1");
    ASSERT_TRUE(tk::test::Abarbeiten());
    vcl::TRichEdit* rtf = form->frm1_rtf3_Auftrag;
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(rtf->Text().endsWith("Von Copy1")) << rtf->Text().toStdString();
    EXPECT_EQ(rtf->Text().count("Copy1"), 1);
}

// A field changed on the page "Daten" of an order changed elsewhere: the field
// keeps the input, everything else (and the undo step) takes the stored state;
// an order unchanged since it was shown begins its edit without a word.
TEST_F(GespeicherterStand, AFieldEditMovesOntoTheStoredStateAndItsUndoStepToo) {
    const QString nummer = neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    for (bool anderswo : {false, true}) {
        SCOPED_TRACE(anderswo ? "changed elsewhere" : "unchanged");
        if (anderswo) anderswoSpeichern(nummer, "Von Copy2");
        svc.clear();
        // F10, the field's value clicked on the page, typed into the input panel and applied
        form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
        const int zeile = DatenZeile(form->zFeldAuftrD, feld::Betrifft, form->frm1_grd2_Auftrag->RowCount());
        ASSERT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        ASSERT_TRUE(form->frm1_tmrEingabe->Enabled());
        form->frm1_tmrEingabe->Fire();
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
        const QString wert = anderswo ? "PC 8" : "PC 7";
        form->frm1_cb2_Bereich->setText(wert);
        form->frm1_btn2_BereichOKClick(nullptr);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        ASSERT_EQ(form->lzUndo.size(), 1);
        const QString arbeit = form->frm1_grd2_Auftrag->Cells(1, 0);
        EXPECT_EQ(common::FeldRoh(arbeit, feld::Betrifft), wert);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(svc.count("Notice"), anderswo ? 1 : 0);
        EXPECT_EQ(common::FeldRoh(arbeit, feld::Auftragstext), anderswo ? "Von Copy2" : "Alter Text");
        EXPECT_EQ(common::FeldRoh(form->lzUndo.value(0), feld::Auftragstext), anderswo ? "Von Copy2" : "Alter Text");
        EXPECT_EQ(form->frm1_rtf2_Auftrag->Text(), anderswo ? "Von Copy2" : "Alter Text");

        form->frm1_lblEintragenClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(spalte(nummer, "09_Betrifft"), wert);
        EXPECT_EQ(spalte(nummer, "20_Auftragstext"), anderswo ? "Von Copy2" : "Alter Text");
        seiteLaden();
    }
}

// A field changed here that another workstation changed too since it was shown:
// the box naming it keeps the keyboard until answered, as every box does. Esc or
// Return answers it and nothing else (no abandoned edit, no button of the window
// under it): the edit stays open with the value typed, and F6 stores it.
TEST_F(GespeicherterStand, AFieldChangedHereAndElsewhereIsToldByABoxThatKeepsTheKeyboard) {
    const QString nummer = neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    form->frm1_panInfoTafel->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    int runde = 0;
    for (const int antwort : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        SCOPED_TRACE(antwort == Qt::Key_Escape ? "Esc" : "Return");
        const QString wert = "Hier " + QString::number(++runde);
        form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
        ASSERT_TRUE(tk::test::Abarbeiten());
        vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
        const int zeile = DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount());
        ASSERT_GE(zeile, 0);
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = 'Anderswo " + QString::number(runde) +
                             "', `14_Absender` = 'pc-b => Bernd' WHERE `01_Auftragnummer` = '" + nummer + "'"));
        svc.clear();
        svc.realMessageBoxes = true;
        // the user reads the box, then answers it with the key
        const tk::test::BeiBox wache([&](QDialog*) {
            tk::test::Pause(1000);
            tk::test::TasteEinreihen(antwort);
        });
        tk::test::KlickEinreihen(grid->viewport(), grid->CellRect(1, zeile).center());
        tk::test::TastenEinreihen(wert + "\n");
        ASSERT_TRUE(tk::test::Abarbeiten());
        svc.realMessageBoxes = false;

        EXPECT_EQ(svc.count("Notice"), 0);
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("Dort wurde auch geändert, was Sie geändert haben:"));
        EXPECT_TRUE(svc.lastMessage().contains(": gespeichert \"Anderswo " + QString::number(runde) +
                                               "\", Ihre Eingabe \"" + wert + "\""))
            << svc.lastMessage().toStdString();
        EXPECT_EQ(vcl::Eingabeschleuse::offeneBox(), nullptr);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(common::FeldRoh(grid->Cells(1, 0), feld::Betrifft), wert);
        // the keyboard is back where it was: a Return after the box asks for no search term
        EXPECT_NE(QApplication::focusWidget(), form->frm1_edSuche);
        tk::test::Pause(1000);
        tk::test::TasteEinreihen(Qt::Key_Return);
        ASSERT_TRUE(tk::test::Abarbeiten());
        EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichCancelClick(nullptr);

        form->frm1_lblEintragenClick(nullptr);
        ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(spalte(nummer, "09_Betrifft"), wert);
        seiteLaden();
    }
}

// Another workstation stored a field of the order shown; here that field's input
// opens from the order as shown, and F6 follows at once: the input taken unchanged
// began no edit, and nothing is written over the stored field.
TEST_F(GespeicherterStand, F6OnAnInputTakenUnchangedWritesNothingOverAStoredField) {
    const QString nummer = neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `26_Reserve2` = 'Von Copy2', `14_Absender` = 'pc-b => Bernd' "
                         "WHERE `01_Auftragnummer` = '" + nummer + "'"));
    form->frm1_panInfoTafel->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
    vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
    const int zeile = DatenZeile(form->zFeldAuftrD, feld::Reserve2, grid->RowCount());
    ASSERT_GE(zeile, 0);
    svc.clear();
    tk::test::KlickEinreihen(grid->viewport(), grid->CellRect(1, zeile).center());
    tk::test::TasteEinreihen(Qt::Key_F6);
    ASSERT_TRUE(tk::test::Abarbeiten());
    EXPECT_EQ(spalte(nummer, "26_Reserve2"), "Von Copy2");
    EXPECT_EQ(spalte(nummer, "14_Absender"), "pc-b => Bernd");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
}

// While this workstation edits, the row changes anyway (the lock was cleared by
// an administrator, or another copy works without the lock check): the save is
// refused with the input kept, even when the change stamp is the same second.
// A lock set and released meanwhile changes nothing of the order.
TEST_F(GespeicherterStand, ASaveNeverWritesOverARowChangedSinceTheEditBegan) {
    const QString stempel = "07.03.2009, 14:05:09  (Sa)";
    const struct {
        const char* was;
        QString aenderung;  // SET part of another workstation's write
        bool gespeichert;
        QString genannt;  // the refusal's text after "geändert": the writer only when field 14 changed
    } faelle[] = {
        {"text, same change stamp", "`20_Auftragstext` = 'Von Bernd', `14_Absender` = 'pc-b => Bernd'", false,
         ":\rpc-b => Bernd\r\r"},
        {"history only, from outside", "`29_Historie` = CONCAT(`29_Historie`, 'x')", false, ".\r\r"},
        {"lock set and released", "`35_SCHUTZ` = ''", true, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        const QString nummer = neuSpeichern("Drucker", "Alter Text");
        seiteLaden();
        form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Mein Titel"));
        form->frm1_btn2_Eingabe->Tag = 0;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        const QString vorher = db->rows("SELECT * FROM auftraege").join("");
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " +
                             vcl::SqlValue(form->lzBank, BearbeitungsSperreText(stempel, "Bernd", "pc-b"))));
        ASSERT_TRUE(db->exec("UPDATE auftraege SET " + f.aenderung + ", `35_SCHUTZ` = ''"));
        const QString anderswo = db->rows("SELECT * FROM auftraege").join("");
        const QString eingabe = form->frm1_grd2_Auftrag->Cells(1, 0);

        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        if (f.gespeichert) {
            EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
            EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Mein Titel");
            EXPECT_FALSE(form->frm1_lblEintragen->Visible());
            continue;
        }
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.last("MessageBox")->caption, "Auftrag eintragen");
        EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert.\r\r"
                                                 "Der Auftrag wurde inzwischen an anderer Stelle geändert" +
                                                 f.genannt + "Ihre Eingaben würden diese Änderungen überschreiben."))
            << svc.lastMessage().toStdString();
        EXPECT_FALSE(svc.lastMessage().contains("nochmal mit der Taste F6")) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->rows("SELECT * FROM auftraege").join(""), anderswo);
        EXPECT_NE(anderswo, vorher);
        // still editing, with the input; another F6 does not write over it either
        EXPECT_TRUE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_EQ(db->rows("SELECT * FROM auftraege").join(""), anderswo);
        form->frm1_lblAbbruchClick(nullptr);
    }
}

// The connection drops right after the server stored the row, before its answer
// arrives. Whether the connection is back at once or only for the next F6, the
// order is stored once, under its number, and never reported as not stored.
TEST_F(GespeicherterStand, ALostAnswerIsCheckedBeforeTheUserIsToldOrARetryWritesAgain) {
    const struct {
        const char* was;
        bool neu;               // a new order's insert, else the update of a stored order
        bool spaeterErreichbar;  // the server is out of reach until the user presses F6 again
    } faelle[] = {
        {"insert, back at once", true, false},
        {"insert, back for the next F6", true, true},
        {"update, back at once", false, false},
        {"update, back for the next F6", false, true},
    };
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_TRUE(relais.bereit());
    form->lzBank->Close();
    form->lzBank->HostName = QString("127.0.0.1:%1").arg(relais.port());
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    int runde = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        svc.setNow(svc.defaultNow().addSecs(++runde * 60));
        const QString titel = QString("Runde %1").arg(runde);
        QString nummer;
        if (f.neu) {
            neuEingeben(titel, "Text");
            nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
            relais.scharfMachen("INSERT INTO `auftraege`");
        } else {
            nummer = neuSpeichern("Vorher", "Text");
            seiteLaden();
            form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
            form->frm1_btn2_Eingabe->Tag = 0;
            form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
            ASSERT_TRUE(form->frm1_lblEintragen->Visible());
            // a save writes the fields changed: the title first
            relais.scharfMachen("UPDATE `auftraege` SET `02_Auftrag`");
        }
        const int gekappt = relais.gekappt();
        relais.abweisen(f.spaeterErreichbar);
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        relais.abweisen(false);
        ASSERT_EQ(relais.gekappt(), gekappt + 1);
        if (f.spaeterErreichbar) {
            ASSERT_EQ(svc.count("MessageBox"), 1);
            EXPECT_TRUE(svc.lastMessage().startsWith("Ob der Auftrag >" + nummer + "< gespeichert wurde, ist nicht bekannt."))
                << svc.lastMessage().toStdString();
        }
        // as the box says: F6 again while the editor is still open
        if (form->frm1_lblEintragen->Visible()) form->frm1_lblEintragenClick(nullptr);

        for (const QString& m : svc.messages()) EXPECT_FALSE(m.contains("NICHT gespeichert")) << m.toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `02_Auftrag`, `35_SCHUTZ` FROM auftraege"),
                  QStringList{"|" + nummer + "|" + titel + "||"});
        // the history got one entry per save, not one per try
        const QString historie = QString::fromUtf8(QByteArray::fromHex(
            db->value("SELECT HEX(CONVERT(`29_Historie` USING utf8mb4)) FROM auftraege").toLatin1()));
        EXPECT_EQ(HistorieEintraege(historie).size(), f.neu ? 1 : 2) << historie.toStdString();
    }
}

// The subject changed elsewhere after the order was shown: once the edit has read
// the row again, the caption above the order text shows the stored subject.
TEST_F(GespeicherterStand, TheSubjectAboveTheTextFollowsTheStateRead) {
    const QString nummer = neuSpeichern("Drucker", "Alter Text");
    seiteLaden();
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = 'Neuer Betreff' WHERE `01_Auftragnummer` = '" + nummer + "'"));
    form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Mein Titel"));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_lbl3_Beschreibung->Caption(), " Betrifft: Neuer Betreff");
    form->frm1_lblAbbruchClick(nullptr);
}

}  // namespace
