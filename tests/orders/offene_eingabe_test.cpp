// A field input of the page "Daten" left open while the user does something
// else: it goes into its own field of its own order or nowhere, a value typed
// into it survives a refusal, and a field changed elsewhere meanwhile is named
// before the user's value is written over it.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/order_generator.h"

namespace {

using namespace kortavel;

class OffeneEingabe : public tk::test::EingabeAuftragsfenster<OffeneEingabe> {
public:
    static constexpr const char* kDatenbank = "offene_eingabe";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->frm1_lblPCName->setCaption("pc-a");
        form->zFeldAuftrD = standard::FeldAuftrD;
        DatenZeilenZeigen(form->frm1_grd2_Auftrag, form->zFeldAuftrD);
        // Return and the copy's start move on to the next field, as set up by default
        form->oFeldCR = true;
        form->oAutoNeuZ = false;
        for (const char* nummer : {"4711", "4712"}) {
            QStringList f(feld::Anzahl);
            f[feld::Auftragnummer - 1] = nummer;
            f[feld::Auftrag - 1] = QStringLiteral("Drucker ") + nummer;
            f[feld::Status - 1] = "Offen";
            f[feld::Prio - 1] = "80%";
            f[feld::Annahme - 1] = "Anna";
            f[feld::Zugeordnet - 1] = "Anna";
            f[feld::Standort - 1] = "Haus 1";
            f[feld::Betrifft - 1] = "Netz";
            f[feld::Barcode - 1] = "B9";
            f[feld::Zeitaufwand - 1] = "0T 01:00";
            ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + f.join('|') + "|"})));
        }
        form->frm1_btn1_AktuellClick(nullptr);
        laden("4711");
        svc.clear();
    }
    // The list row of order `nummer` clicked and loaded into the page "Daten".
    void laden(const QString& nummer) {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummer) {
                form->frm1_grd1_Liste->setRow(r);
                form->frm1_btn2_Aktuell->Tag = 0;
                form->frm1_btn2_AktuellClick(form->frm1_btn2_Aktuell);
                form->frm1_tabReiter->setActivePageIndex(1);
                return;
            }
        FAIL() << "no list row " << nummer.toStdString();
    }
    // A click on the value of field `n`: its input opens, and `text` is typed into it.
    void eingabe(int n, const QString& text = QString()) {
        const int zeile = DatenZeile(form->zFeldAuftrD, n, form->frm1_grd2_Auftrag->RowCount());
        ASSERT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        ASSERT_TRUE(form->frm1_tmrEingabe->Enabled()) << svc.lastMessage().toStdString();
        form->frm1_tmrEingabe->Fire();
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
        if (!text.isNull()) form->frm1_cb2_Bereich->setText(text);
    }
    // The timers a click or command started run, as the window runs them after it.
    void nachlaufen() {
        for (int i = 0; i < 4; ++i) {
            if (form->frm1_tmrStart->Enabled()) form->frm1_tmrStart->Fire();
            if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();
        }
    }
    QString gezeigt(int n) const { return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), n); }
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    void sperreSetzen(const QString& text) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(form->lzBank, text) +
                             " WHERE `01_Auftragnummer` = '4711'"));
    }
};

// The Status input open on order 4711, left unchanged or changed to "Erledigt",
// then a command that shows another order. Unchanged, the input closes and the
// command goes on: no field of the other order takes its value (the copy's and
// the new order's start used to hand it to the field "Betrifft", the one after
// to "Standort"). Changed, the value goes into 4711, whose edit then stays.
TEST_F(OffeneEingabe, AnInputLeftOpenGoesIntoItsOwnFieldOfItsOwnOrderOnly) {
    const struct {
        const char* name;
        std::function<void(TForm1&)> befehl;
        QString andere;  // the order the command shows; "" a new number
    } faelle[] = {
        {"copy", [](TForm1& f) { frm1_MenuAuftrag_KopierenClick(f); }, QString()},
        {"new order", [](TForm1& f) { f.frm1_MenuAuftrag_NeuClick(nullptr); }, QString()},
        {"another row", [this](TForm1&) { laden("4712"); }, "4712"},
    };
    for (const auto& fall : faelle) {
        for (const bool geaendert : {false, true}) {
            SCOPED_TRACE(std::string(fall.name) + (geaendert ? ", changed" : ", unchanged"));
            laden("4711");
            svc.clear();
            eingabe(feld::Status, geaendert ? "Erledigt" : QString());
            svc.messageAnswers.clear();
            svc.answer(vcl::idYes);
            fall.befehl(*form);
            svc.messageAnswers.clear();
            nachlaufen();
            // whatever input is open now (the next field's, on the order shown) is taken
            if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichOKClick(nullptr);
            nachlaufen();
            const QString nummer = gezeigt(feld::Auftragnummer);
            if (geaendert) {
                EXPECT_EQ(nummer, "4711");
                EXPECT_TRUE(form->frm1_lblEintragen->Visible());
                EXPECT_EQ(gezeigt(feld::Status), "Erledigt");
            } else {
                EXPECT_NE(nummer, "4711");
                if (!fall.andere.isEmpty()) {
                    EXPECT_EQ(nummer, fall.andere);
                }
                EXPECT_EQ(gezeigt(feld::Status), "Offen");
            }
            for (const int n : {feld::Standort, feld::Betrifft, feld::Barcode, feld::Auftrag})
                EXPECT_NE(gezeigt(n), geaendert ? "Erledigt" : "Offen") << n;
            if (QString(fall.name) != "new order") {
                EXPECT_EQ(gezeigt(feld::Betrifft), "Netz");
            }
            EXPECT_EQ(svc.count("MessageBox"), geaendert || QString(fall.name) != "copy" ? 0 : 1)
                << svc.lastMessage().toStdString();
            // nothing stored yet, and the edit left as Esc leaves it
            if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichCancelClick(nullptr);
            form->frm1_lblAbbruchClick(nullptr);
            ASSERT_FALSE(form->frm1_lblEintragen->Visible());
            EXPECT_EQ(spalte("4711", "04_Status"), "Offen");
            EXPECT_EQ(spalte("4711", "35_SCHUTZ"), "");
            EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
        }
    }
}

// Whatever path shows another order with a field or date input still open (a
// reload, a command not yet known), its value never goes into that order:
// taking it closes it.
TEST_F(OffeneEingabe, AnInputWhoseOrderIsNoLongerShownTakesNothing) {
    for (const bool datum : {false, true}) {
        SCOPED_TRACE(datum ? "date" : "field");
        laden("4711");
        if (datum) {
            const int zeile = DatenZeile(form->zFeldAuftrD, feld::Termin, form->frm1_grd2_Auftrag->RowCount());
            ASSERT_GE(zeile, 0);
            bool can = true;
            form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
            ASSERT_EQ(form->frm1_tmrEingabe->Tag, 2);
            form->frm1_tmrEingabe->Fire();
            ASSERT_TRUE(form->frm1_pan2_Termin && form->frm1_pan2_Termin->Visible());
            form->frm1_btn2_AktuellTermin->setHint("1");  // a date chosen
        } else {
            eingabe(feld::Status, "Erledigt");
        }
        const QString andere = form->frm1_grd1_Liste->Cells(0, 2);
        ASSERT_EQ(common::FeldRoh(andere, feld::Auftragnummer), "4712");
        for (vcl::TStringGrid* g : {form->frm1_grdAuftrag, form->frm1_grd2_Auftrag, form->frm1_grd2_AuftragO})
            g->setCell(1, 0, andere);
        form->frm1_lbl2_AuftragAkt->setCaption(andere);
        svc.messageAnswers.clear();
        svc.answer(vcl::idYes);  // a date in the past asks
        if (datum) form->frm1_btn2_TerminOKClick(nullptr);
        else form->frm1_btn2_BereichOKClick(nullptr);
        nachlaufen();
        svc.messageAnswers.clear();
        EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());
        EXPECT_FALSE(form->frm1_pan2_Termin && form->frm1_pan2_Termin->Visible());
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), andere);
        EXPECT_EQ(spalte("4712", "35_SCHUTZ"), "");
    }
}

// Another workstation takes the order while a value is typed into its input:
// the edit is refused, and the value stays in the open input as typed. Once the
// order is free, Return takes it.
TEST_F(OffeneEingabe, AValueTypedWhileAnotherTookTheOrderStaysInItsInput) {
    eingabe(feld::Barcode, "B9 neu");
    const QString fremd = BearbeitungsSperreText("01.02.2008, 10:00:00  (Fr)", "Bernd", "pc-b");
    sperreSetzen(fremd);
    form->frm1_btn2_BereichOKClick(nullptr);
    nachlaufen();
    EXPECT_GE(svc.count("MessageBox") + svc.count("Notice"), 1);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "B9 neu");
    EXPECT_EQ(gezeigt(feld::Barcode), "B9");
    EXPECT_EQ(spalte("4711", "35_SCHUTZ"), fremd);
    // F6 meanwhile stores nothing and keeps the input
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "B9 neu");
    EXPECT_EQ(spalte("4711", "17_Barcode"), "B9");

    sperreSetzen(QString());
    svc.clear();
    form->frm1_btn2_BereichOKClick(nullptr);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    EXPECT_EQ(gezeigt(feld::Barcode), "B9 neu");
    if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichCancelClick(nullptr);
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(spalte("4711", "17_Barcode"), "B9 neu");
}

// Esc on a copy asks, as on a new order, once a field of it was changed; an
// unchanged copy closes at once.
TEST_F(OffeneEingabe, EscOnACopyWithAChangedFieldAsksFirst) {
    for (const bool geaendert : {false, true}) {
        SCOPED_TRACE(geaendert ? "changed" : "unchanged");
        laden("4711");
        svc.clear();
        svc.messageAnswers.clear();
        svc.answer(vcl::idYes);
        frm1_MenuAuftrag_KopierenClick(*form);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        nachlaufen();
        if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichCancelClick(nullptr);
        const QString kopie = gezeigt(feld::Auftragnummer);
        if (geaendert) {
            eingabe(feld::Barcode, "K7");
            form->frm1_btn2_BereichOKClick(nullptr);
            if (form->frm1_pan2_Bereich->Visible()) form->frm1_btn2_BereichCancelClick(nullptr);
            ASSERT_EQ(gezeigt(feld::Barcode), "K7");
        }
        svc.clear();
        svc.answer(vcl::idNo);
        form->frm1_lblAbbruchClick(nullptr);
        if (!geaendert) {
            EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
            EXPECT_FALSE(form->frm1_lblEintragen->Visible());
            continue;
        }
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.lastMessage(), "Der neue Auftrag >" + kopie +
                                         "< ist noch nicht eingetragen.\r\r"
                                         "Wollen Sie Ihre Eingaben wirklich verwerfen?");
        // No: the copy stays with its change
        EXPECT_TRUE(form->frm1_lblEintragen->Visible());
        EXPECT_EQ(gezeigt(feld::Barcode), "K7");
        svc.answer(vcl::idYes);
        form->frm1_lblAbbruchClick(nullptr);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    }
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
}

// The input of "Barcode" is open with "B9X" typed while another program writes
// the same field ("fremdB") or another one. The same field: F6 stops with a
// box naming the field with both values, and only the next F6 writes the
// user's value over it, the history telling so. Another field merges, and F6
// saves, a notice telling so.
TEST_F(OffeneEingabe, AFieldChangedHereAndElsewhereIsNamedWithItsStoredValue) {
    const struct {
        const char* name;
        QString sql;
        bool gleich;
    } faelle[] = {
        {"same field", "`17_Barcode` = 'fremdB'", true},
        {"another field", "`02_Auftrag` = 'Von anderswo'", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `17_Barcode` = 'B9', `02_Auftrag` = 'Drucker 4711'"));
        form->frm1_btn1_AktuellClick(nullptr);
        laden("4711");
        eingabe(feld::Barcode, "B9X");
        ASSERT_TRUE(db->exec("UPDATE auftraege SET " + fall.sql + " WHERE `01_Auftragnummer` = '4711'"));
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        // the same field asks the user to act: a box; a merge only informs: a notice
        const auto* hinweis = svc.last(fall.gleich ? "MessageBox" : "Notice");
        ASSERT_TRUE(hinweis) << svc.messages().join("\n---\n").toStdString();
        EXPECT_EQ(hinweis->caption, "Sicherheitshinweis");
        EXPECT_EQ(svc.count("Notice"), fall.gleich ? 0 : 1);
        if (fall.gleich) {
            EXPECT_TRUE(hinweis->text.contains("Barcode: gespeichert \"fremdB\", Ihre Eingabe \"B9X\""))
                << hinweis->text.toStdString();
            ASSERT_TRUE(form->frm1_lblEintragen->Visible());
            EXPECT_EQ(gezeigt(feld::Barcode), "B9X");
            EXPECT_EQ(spalte("4711", "17_Barcode"), "fremdB");
            form->frm1_lblEintragenClick(nullptr);
        } else {
            EXPECT_FALSE(hinweis->text.contains("gespeichert \"")) << hinweis->text.toStdString();
        }
        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(spalte("4711", "17_Barcode"), "B9X");
        EXPECT_EQ(spalte("4711", "02_Auftrag"), fall.gleich ? "Drucker 4711" : "Von anderswo");
        // the history keeps the value written over
        if (fall.gleich) {
            EXPECT_TRUE(spalte("4711", "29_Historie").contains("fremdB")) << spalte("4711", "29_Historie").toStdString();
        }
    }
}

}  // namespace
