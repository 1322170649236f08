// A save that is refused or answered No keeps the order text as typed: the
// user types on the page "Auftrag" (F11), presses F6, gets a refusal or a
// question, and finds the text in the editor again, on whichever page the
// save shows; the next F6 stores it.
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/services.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"

namespace {

using namespace kortavel;
using tk::test::AuftragMit;
using tk::test::MitFeld;

const QString kStempel = QStringLiteral("<Anna - 07.03.2009, 14:05:09  (Sa)>");

class EintragenEingabe : public tk::test::VerbundenesAuftragsfenster<EintragenEingabe> {
public:
    static constexpr const char* kDatenbank = "eintragen_eingabe";

protected:
    void SetUp() override {
        VerbundenesAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111|";
        form->oLinkAuto = true;
        form->oTxtLink = form->oTxtBlank = false;
        form->oAutomZeit = form->oMitAbfrag = form->oPflichtG = false;
        form->zBerichtePfad = form->zKonfigPfad = programm.path();
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS schreiben_scheitert"));
    }
    void TearDown() override {
        if (db) db->exec("DROP TRIGGER IF EXISTS schreiben_scheitert");
        form.reset();
        ServicesFixture::TearDown();
    }
    // A finished order without time spent, listed and loaded into the editor as a click on its row does.
    void auftragLaden(const QString& betrifft) {
        const QString r = AuftragMit({{feld::Auftragnummer, "1001"}, {feld::Auftrag, "Drucker"},
                                      {feld::Status, "Erledigt"}, {feld::Annahme, "Anna"}, {feld::Zugeordnet, "Anna"},
                                      {feld::Betrifft, betrifft}, {feld::Zeitaufwand, "0T 00:00"},
                                      {feld::Auftragstext, "Alter Text"}});
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({r})));
        form->frm1_btn1_AktuellClick(nullptr);
        ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
        form->frm1_tmrWechsel->Fire();
        ASSERT_EQ(form->frm1_rtf3_Auftrag->toPlainText().toStdString(), "Alter Text");
    }
    void menue(const char* name) {
        auto* item = form->findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
        ASSERT_TRUE(item && item->isEnabled()) << name;
        item->trigger();
    }
    void f6() { menue("frm1_MenuBearbeiten_Eintragen"); }
    void f11() { menue("frm1_MenuBearbeiten_ReiterEingabe"); }
    vcl::TRichEdit* editor() const {
        return form->frm1_tabReiter->ActivePageIndex() == 1 ? form->frm1_rtf2_Auftrag : form->frm1_rtf3_Auftrag;
    }
    // Keys typed at the end of the text of the page shown, one character each.
    void tippen(const QString& text) {
        vcl::TRichEdit* rtf = editor();
        rtf->moveCursor(QTextCursor::End);
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, rtf, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QString gespeicherterText() {
        return db->value("SELECT `20_Auftragstext` FROM auftraege WHERE `01_Auftragnummer` = '1001'");
    }
    static QString Gespeichert(QString text) {
        return text.replace(u'\n', QString(vcl::ansiChar(144)) + vcl::ansiChar(143));
    }

    tk::test::TempFolder programm{true};
};

// Every refusal and every question of a save answered No, with the text typed
// on the page "Auftrag": the text stays on the page the save shows and on
// that page after F11; typing goes on without a second stamp, and the next F6
// stores all of it.
TEST_F(EintragenEingabe, TheTypedTextSurvivesEveryRefusalAndQuestion) {
    const struct {
        const char* fall;
        QString betrifft;
        std::function<void()> vorF6;   // before the first F6
        std::deque<int> antworten;     // of the first F6
        const char* meldung;           // part of the box that stopped it
        std::function<void()> beheben; // what the user puts right; the next F6 answers Yes
    } faelle[] = {
        {"time spent, No", "PC 12", [this] { form->oAutomZeit = true; }, {vcl::idNo},
         "Bitte geben Sie noch einen (zusätzlichen) Zeitaufwand", [] {}},
        {"a character the code page lacks", "PC 12", [this] { tippen(QString::fromUtf8(" ł")); }, {},
         "- 'Auftragstext': ł (U+0142)",
         [this] {
             QTextCursor c = editor()->document()->find(QString::fromUtf8("ł"));
             ASSERT_FALSE(c.isNull());
             editor()->setTextCursor(c);
             QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_L, QStringLiteral("l"), Qt::NoModifier);
         }},
        {"a mandatory field", "", [] {}, {}, "- das Feld 'Betrifft' ist nicht gültig/korrekt",
         [this] {
             form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft, "PC 12"));
         }},
        {"the list employee, No", "PC 12", [this] { form->zMitarbeiter = "Carl"; }, {vcl::idNo},
         "Der aktuelle Mitarbeiter >Carl< ist diesem Auftrag", [] {}},
        {"the confirmation, No", "PC 12", [this] { form->oMitAbfrag = true; }, {vcl::idNo},
         "Wollen Sie die aktuellen Auftragsdaten eintragen?", [] {}},
        {"a failed write", "PC 12",
         [this] {
             ASSERT_TRUE(db->exec("CREATE TRIGGER schreiben_scheitert BEFORE UPDATE ON auftraege FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gestoert'"));
         },
         {}, "< wurde NICHT gespeichert.", [this] { ASSERT_TRUE(db->exec("DROP TRIGGER schreiben_scheitert")); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        form->zMitarbeiter = "<Alle Mitarbeiter>";
        form->oAutomZeit = form->oMitAbfrag = false;
        auftragLaden(f.betrifft);
        f11();
        ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 2);
        tippen("Zeile ohne Return");
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        f.vorF6();
        const QString getippt = form->frm1_rtf3_Auftrag->toPlainText();
        ASSERT_EQ(getippt.count(kStempel), 1) << getippt.toStdString();

        svc.clear();
        svc.messageAnswers.assign(f.antworten.begin(), f.antworten.end());
        f6();
        ASSERT_TRUE(svc.messages().join('\n').contains(QString::fromUtf8(f.meldung))) << svc.messages().join('\n').toStdString();
        EXPECT_TRUE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(gespeicherterText().toStdString(), "Alter Text");
        // on the page the save left shown, and on the page "Auftrag" again
        EXPECT_EQ(editor()->toPlainText().toStdString(), getippt.toStdString());
        f11();
        EXPECT_EQ(form->frm1_rtf3_Auftrag->toPlainText().toStdString(), getippt.toStdString());

        // put right and typed on: no second stamp; the next F6 stores it all
        f.beheben();
        tippen(" und weiter");
        const QString danach = QString(getippt).replace(QString::fromUtf8("ł"), "l") + " und weiter";
        EXPECT_EQ(editor()->toPlainText().toStdString(), danach.toStdString());
        svc.clear();
        f6();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.messages().join('\n').toStdString();
        EXPECT_EQ(gespeicherterText().toStdString(), Gespeichert(danach).toStdString());
    }
}

}  // namespace
