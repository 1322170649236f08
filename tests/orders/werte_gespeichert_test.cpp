// Values another program stored stay as stored through an edit and a copy: a
// no-break space in a text a line is added to, a backspace in a value nobody
// touched (no notice of a change that did not happen), characters of another
// column's character set that the history's column cannot hold (the history names
// them in its own escape), and the bytes of a BLOB or of a column in another
// character set that the server cannot convert.
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/historie.h"
#include "platform/codec.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class WerteGespeichert : public tk::test::EingabeAuftragsfenster<WerteGespeichert> {
public:
    static constexpr const char* kDatenbank = "werte_gespeichert";

protected:
    QString ganz(const QString& spalte, const QString& nummer) {
        return QString::fromUtf8(QByteArray::fromHex(
            db->value("SELECT HEX(CONVERT(`" + spalte + "` USING utf8mb4)) FROM auftraege WHERE `01_Auftragnummer` = '" +
                      nummer + "'")
                .toLatin1()));
    }
    QString hex(const QString& spalte, const QString& nummer) {
        return db->value("SELECT HEX(`" + spalte + "`) FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    // The order shown, field `feldNr` changed to `wert` and saved: whether it was stored without a box or notice.
    bool aendernUndSpeichern(int feldNr, const QString& wert) {
        form->frm1_tmrWechsel->Fire();
        svc.clear();
        form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feldNr, wert));
        form->frm1_btn2_Eingabe->Tag = 0;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
        if (!form->frm1_lblEintragen->Visible()) return false;
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox") + svc.count("Notice"), 0) << svc.messages().join("\n---\n").toStdString();
        return !form->frm1_lblEintragen->Visible() && svc.count("MessageBox") + svc.count("Notice") == 0;
    }
    // The order shown copied and the copy saved unchanged; its number.
    QString kopieren() {
        form->frm1_tmrWechsel->Fire();
        svc.setNow(svc.defaultNow().addSecs(60));
        svc.clear();
        svc.answer(vcl::idYes);
        frm1_MenuAuftrag_KopierenClick(*form);
        EXPECT_TRUE(form->frm1_lblEintragen->Visible());
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();  // the question
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
};

// A line added to an order text keeps the stored text's no-break spaces, its "…",
// its backspace and its line breaks in the bytes another program stored (a CR or
// an LF alone, LF CR): only what the user typed is cleaned.
TEST_F(WerteGespeichert, ALineAddedKeepsTheStoredNoBreakSpaces) {
    const QString nummer = neuerAuftrag();
    const QChar cr(0x90), lf(0x8F);  // CR and LF as stored
    const QString kZeilen = QString(cr) + lf;
    for (const QString& umbruch : {kZeilen, QString(cr), QString(lf), QString(lf) + cr}) {
        SCOPED_TRACE(QString::fromLatin1(vcl::toAnsi(umbruch).toHex()).toStdString());
        const QString text =
            QString::fromUtf8("Preis\u00a0100\u00a0€ … x\by") + umbruch + QString::fromUtf8("Raum\u00a0B");
        setzen("20_Auftragstext", text);
        ASSERT_TRUE(hex("20_Auftragstext", nummer).contains("A0"));
        form->frm1_tmrWechsel->Fire();
        ASSERT_TRUE(zeileAnfuegen("Neue Zeile"));
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        const QString gespeichert = ganz("20_Auftragstext", nummer);
        EXPECT_TRUE(gespeichert.startsWith(text + kZeilen)) << gespeichert.toStdString();
        EXPECT_TRUE(gespeichert.endsWith("Neue Zeile")) << gespeichert.toStdString();
    }
}

// A backspace another program stored in the text and the bar code: the order as
// loaded equals the stored row, so an edit of another field tells of no change
// elsewhere and keeps both byte for byte; a copy keeps them too, in the table and
// in the order the window shows after its save.
TEST_F(WerteGespeichert, ABackspaceStoredIsNoChangeAndStays) {
    const QString nummer = neuerAuftrag();
    setzen("17_Barcode", "B1\bX");
    setzen("20_Auftragstext", "Zeile\b1");
    const QString barcode = hex("17_Barcode", nummer), text = hex("20_Auftragstext", nummer);
    ASSERT_TRUE(barcode.contains("08"));
    for (const char* neu : {"Haus C", "Haus D"}) {
        ASSERT_TRUE(aendernUndSpeichern(feld::Standort, neu));
        EXPECT_EQ(ganz("08_Standort", nummer), neu);
        EXPECT_EQ(hex("17_Barcode", nummer), barcode);
        EXPECT_EQ(hex("20_Auftragstext", nummer), text);
    }
    const QString kopie = kopieren();
    ASSERT_NE(kopie, nummer);
    EXPECT_EQ(hex("17_Barcode", kopie), barcode);
    EXPECT_EQ(hex("20_Auftragstext", kopie), text);
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Barcode), "B1\bX");
}

// A column in another character set holds characters Windows-1252 lacks; changing
// only the bar code stores it, and the history's entry (in the latin1 history
// column) names those characters in its escape, read back as they were.
TEST_F(WerteGespeichert, TheHistoryOfAnOrderWithOtherCharacterSetsIsStorable) {
    const QString nummer = neuerAuftrag();
    const struct {
        const char* satz;
        const char* wert;
    } faelle[] = {{"greek", "Ωμέγα"}, {"cp850", "╔═╗ ░"}, {"utf8mb3", "Łódź ż"}};
    int n = 1;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.satz);
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `25_Reserve1` = ''"));
        ASSERT_TRUE(db->exec(QString("ALTER TABLE auftraege MODIFY `25_Reserve1` TEXT CHARACTER SET %1 NOT NULL").arg(f.satz)));
        const QString wert = QString::fromUtf8(f.wert);
        setzen("25_Reserve1", wert);
        ASSERT_EQ(ganz("25_Reserve1", nummer), wert);
        const QString barcode = "B" + QString::number(++n);
        ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, barcode));
        EXPECT_EQ(ganz("17_Barcode", nummer), barcode);
        EXPECT_EQ(ganz("25_Reserve1", nummer), wert);
        const QString historie = ganz("29_Historie", nummer);
        EXPECT_FALSE(historie.contains(u'?')) << historie.toStdString();
        const QStringList eintraege = HistorieEintraege(historie);
        ASSERT_FALSE(eintraege.isEmpty());
        EXPECT_EQ(common::FeldRoh(HistorieAuftrag(eintraege.last()), feld::Reserve1), wert) << historie.toStdString();
        // the page shows the characters, not the column's escape
        const QString seite = form->frm1_mem6_Historie->Lines().join(u'\n');
        EXPECT_TRUE(seite.contains(wert)) << seite.toStdString();
        EXPECT_FALSE(seite.contains(QString::fromUtf8("¤#"))) << seite.toStdString();
    }
    // a text put into an entry comes back as it was, its own "¤#41;" too
    const QString frei = QString::fromUtf8("a Ω 🙂 ¤#41;");
    EXPECT_EQ(HistorieLesbar(HistorieZeichenSchuetzen(HistorieSchuetzen(frei), QString::fromUtf8("Ω🙂"))), frei);
}

// A copy keeps every value it takes byte for byte, whatever the column's type and
// character set: a BLOB and a greek column holding bytes the server cannot convert.
TEST_F(WerteGespeichert, ACopyKeepsTheBytesOfEveryColumnType) {
    const QString nummer = neuerAuftrag();
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `24_Inventarnummer` BLOB NOT NULL, "
                         "MODIFY `25_Reserve1` TEXT CHARACTER SET greek NOT NULL"));
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `24_Inventarnummer` = X'007C80FF5CA6', `25_Reserve1` = _greek X'C1FFD2AE42'"));
    const QString kopie = kopieren();
    ASSERT_NE(kopie, nummer);
    EXPECT_EQ(hex("24_Inventarnummer", kopie), "007C80FF5CA6");
    EXPECT_EQ(hex("25_Reserve1", kopie), "C1FFD2AE42");
    EXPECT_EQ(hex("24_Inventarnummer", nummer), "007C80FF5CA6");
}

}  // namespace
