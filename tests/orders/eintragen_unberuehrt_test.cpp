// A save writes what the user changed: every other column stays as stored, byte
// for byte (blanks, TABs, line breaks, a '|', characters the connection cannot
// carry), on a table in Windows-1252 and on one converted to utf8mb4; the
// history is appended on the server; a copy keeps the characters it cannot read.
#include <gtest/gtest.h>

#include <QMap>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/historie.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class EintragenUnberuehrt : public tk::test::EingabeAuftragsfenster<EintragenUnberuehrt> {
public:
    static constexpr const char* kDatenbank = "eintragen_unberuehrt";

protected:
    QStringList spalten() {
        QStringList namen;
        const QString liste = db->value(
            "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ',') FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'auftraege'");
        for (const QString& n : liste.split(u',')) namen << n;
        return namen;
    }
    // The stored bytes of every column of the order (there is one).
    QMap<QString, QString> bytes() {
        const QStringList namen = spalten();
        QStringList teile;
        for (const QString& n : namen) teile << "IFNULL(HEX(`" + n + "`), 'NULL')";
        const QStringList werte = db->value("SELECT CONCAT_WS(',', " + teile.join(u',') + ") FROM auftraege").split(u',');
        QMap<QString, QString> m;
        for (int i = 0; i < namen.size(); ++i) m[namen[i]] = werte.value(i);
        return m;
    }
    QString ganz(const QString& spalte) {
        return QString::fromUtf8(QByteArray::fromHex(
            db->value("SELECT HEX(CONVERT(`" + spalte + "` USING utf8mb4)) FROM auftraege ORDER BY FELD_ID LIMIT 1")
                .toLatin1()));
    }
    // The order shown, field `feldNr` changed to `wert` and saved: whether it was stored without a box.
    bool aendernUndSpeichern(int feldNr, const QString& wert) {
        form->frm1_tmrWechsel->Fire();
        form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feldNr, wert));
        form->frm1_btn2_Eingabe->Tag = 0;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
        return ohneBoxEintragen();
    }
};

// Values another program stored, left alone while one other field is changed:
// blanks at both ends, a TAB, a CR, a text with CR LF, a '|', and (on the
// converted table) characters the connection reads as '?'. Only the field typed
// and the save's own fields (sender, stamps, read flag, history) change.
TEST_F(EintragenUnberuehrt, FieldsNobodyTouchedStayByteForByte) {
    const QString nummer = neuerAuftrag();
    const QStringList eigene = {"14_Absender", "29_Historie", "30_Leseflag", "31_DateAenderung", "32_TimeAenderung"};
    const struct {
        const char* spalte;
        const char* wert;
        bool utf8;  // only on the converted table
    } werte[] = {
        {"02_Auftrag", " Darling Lili ", false},
        {"09_Betrifft", "Störung\t", false},
        {"11_Gemeldet_durch", "Herr Meier\r", false},
        {"18_Räumlichkeiten", "Büro 1.22 | Nebenraum", false},
        {"20_Auftragstext", "Zeile 1\r\nZeile 2 ", false},
        {"20_Auftragstext", "Zeile 1\r\nŁukasz 🙂", true},
        {"08_Standort", "Haus B – Labor Ω ", true},
        {"24_Inventarnummer", "王先生", true},
    };
    const struct {
        int feld;
        const char* spalte;
        const char* neu;
    } aenderungen[] = {{feld::Barcode, "17_Barcode", "BC-4711"}, {feld::Standort, "08_Standort", "Haus C"}};
    for (const bool konvertiert : {false, true}) {
        SCOPED_TRACE(konvertiert ? "utf8mb4" : "latin1");
        if (konvertiert) {
            ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        }
        for (const auto& a : aenderungen) {
            SCOPED_TRACE(a.spalte);
            for (const auto& w : werte)
                if (konvertiert || !w.utf8) setzen(QString::fromUtf8(w.spalte), QString::fromUtf8(w.wert));
            const QMap<QString, QString> vorher = bytes();

            ASSERT_TRUE(aendernUndSpeichern(a.feld, a.neu));
            const QMap<QString, QString> nachher = bytes();
            for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
                if (it.key() == QString::fromUtf8(a.spalte) || eigene.contains(it.key())) continue;
                EXPECT_EQ(nachher.value(it.key()), it.value()) << it.key().toStdString();
            }
            EXPECT_EQ(ganz(QString::fromUtf8(a.spalte)), QString::fromUtf8(a.neu));
            EXPECT_TRUE(ganz("14_Absender").startsWith("pc-a => Anna"));
            EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'"), "1");
        }
    }
}

// An inventory number another program keeps in a column of bytes shows as 0x and
// its hex digits: changed in that form it is stored as the bytes it stands for;
// any other text is refused naming the field, nothing is stored, the input stays.
TEST_F(EintragenUnberuehrt, AColumnOfBytesTakesBackTheBytesItsHexFormStandsFor) {
    neuerAuftrag();
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `24_Inventarnummer` BLOB NOT NULL"));
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `24_Inventarnummer` = 'IT-46737'"));
    const auto gespeichert = [&] { return db->value("SELECT HEX(`24_Inventarnummer`) FROM auftraege"); };
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Inventarnummer), "0x49542D3436373337");
    ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, "BC-1"));
    EXPECT_EQ(gespeichert(), "49542D3436373337");
    ASSERT_TRUE(aendernUndSpeichern(feld::Inventarnummer, "0x49542D3436373338"));
    EXPECT_EQ(gespeichert(), "49542D3436373338");  // IT-46738

    form->frm1_tmrWechsel->Fire();
    const QString eingabe = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Inventarnummer, "0x49542D3436373338 X");
    form->frm1_lbl2_AuftragAkt->setCaption(eingabe);
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().contains("Das Feld 'Inventarnr.' hält Bytes")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Inventarnummer), "0x49542D3436373338 X");
    EXPECT_EQ(gespeichert(), "49542D3436373338");
}

// A '|' another program stored in a value keeps the value in its field: the
// order is not shown as protected, and the value reads as a typed '|' does.
TEST_F(EintragenUnberuehrt, AStoredBarKeepsEveryLaterField) {
    neuerAuftrag();
    setzen("18_Räumlichkeiten", "Büro 1.22 | Nebenraum");
    form->frm1_tmrWechsel->Fire();
    const QString gezeigt = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::FeldRoh(gezeigt, feld::Raeumlichkeiten), QString::fromUtf8("Büro 1.22 ¦ Nebenraum"));
    EXPECT_EQ(common::FeldRoh(gezeigt, feld::Schutz), "");
    EXPECT_TRUE(common::FeldRoh(gezeigt, feld::Auftragstext).startsWith("Alter Text"));
    EXPECT_EQ(common::FeldRoh(gezeigt, feld::Historie).left(1), QString(kHistorieTrenner));
}

// The history is appended on the server: one holding characters the connection
// cannot carry is saved again and again, each entry's earlier record keeps the
// stored characters, and a history another program wrote stays as the oldest entry.
TEST_F(EintragenUnberuehrt, TheHistoryIsAppendedWithEveryStoredCharacter) {
    neuerAuftrag();
    setzen("29_Historie", "Notiz von Hand");
    ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, "1"));
    QStringList eintraege = HistorieEintraege(ganz("29_Historie"));
    ASSERT_EQ(eintraege.size(), 2);
    EXPECT_EQ(eintraege[0], "Notiz von Hand");
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(form->frm1_mem6_Historie->Lines().value(0), "Notiz von Hand");

    ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
    const QString alt = QString(kHistorieTrenner) + QString::fromUtf8("Paweł: ΩΩ 😀") + kHistorieTrenner;
    setzen("29_Historie", alt);
    setzen("08_Standort", QString::fromUtf8("Haus Ω"));
    ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, "2"));
    ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, "3"));
    const QString historie = ganz("29_Historie");
    EXPECT_TRUE(historie.startsWith(alt)) << historie.toStdString();
    eintraege = HistorieEintraege(historie);
    ASSERT_EQ(eintraege.size(), 3) << historie.toStdString();
    EXPECT_EQ(common::FeldRoh(HistorieAuftrag(eintraege[2]), feld::Standort), QString::fromUtf8("Haus Ω"));
    EXPECT_EQ(common::FeldRoh(HistorieAuftrag(eintraege[2]), feld::Barcode), "2");
    EXPECT_FALSE(historie.contains(u'?')) << historie.toStdString();

    // the oldest goes at a maximum of three
    form->frm1_lbl6_HistoMax->Tag = 3;
    ASSERT_TRUE(aendernUndSpeichern(feld::Barcode, "4"));
    eintraege = HistorieEintraege(ganz("29_Historie"));
    ASSERT_EQ(eintraege.size(), 3);
    EXPECT_EQ(common::FeldRoh(HistorieAuftrag(eintraege[2]), feld::Barcode), "3");
}

// Clearing the history outside an edit writes the history and the save's own
// fields over the row as read again; the other values stay as stored.
TEST_F(EintragenUnberuehrt, ClearingTheHistoryLeavesTheOtherValuesAsStored) {
    neuerAuftrag();
    setzen("02_Auftrag", " Darling Lili ");
    setzen("09_Betrifft", QString::fromUtf8("Störung\t"));
    form->frm1_tmrWechsel->Fire();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    ASSERT_GT(form->frm1_mem6_Historie->LineCount(), 0);
    const QString auftrag = bytes().value("02_Auftrag"), betrifft = bytes().value("09_Betrifft");

    svc.clear();
    svc.answer(vcl::idYes);
    form->frm1_img6_LoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Historie gelöscht: -1");
    const QStringList historie = HistorieEintraege(ganz("29_Historie"));
    ASSERT_EQ(historie.size(), 2);
    EXPECT_TRUE(historie[0].endsWith("   Auftrag: Historie gelöscht"));
    EXPECT_EQ(bytes().value("02_Auftrag"), auftrag);
    EXPECT_EQ(bytes().value("09_Betrifft"), betrifft);
}

// A copy keeps every character of the values it takes from the stored order, and
// a value of the copy changed is stored with the characters it holds.
TEST_F(EintragenUnberuehrt, ACopyKeepsCharactersTheConnectionCannotCarry) {
    neuerAuftrag();
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
    setzen("09_Betrifft", QString::fromUtf8("🔥 Heizung"));
    setzen("20_Auftragstext", QString::fromUtf8("王先生 ruft an"));
    form->frm1_tmrWechsel->Fire();

    // the copy's number from a later clock
    svc.setNow(svc.defaultNow().addSecs(60));
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `09_Betrifft` = CONVERT(UNHEX('" +
                        QString::fromLatin1(QString::fromUtf8("🔥 Heizung").toUtf8().toHex()) +
                        "') USING utf8mb4) AND `20_Auftragstext` = CONVERT(UNHEX('" +
                        QString::fromLatin1(QString::fromUtf8("王先生 ruft an").toUtf8().toHex()) +
                        "') USING utf8mb4)"),
              "2");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `09_Betrifft` LIKE '%?%'"), "0");

    // a value of the copy changed: stored with the characters it holds
    svc.setNow(svc.defaultNow().addSecs(120));
    form->frm1_tmrWechsel->Fire();
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    form->frm1_grd2_Auftrag->setCell(
        1, 0,
        MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft,
                common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft) + " neu"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "3");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `09_Betrifft` = CONVERT(UNHEX('" +
                        QString::fromLatin1(QString::fromUtf8("🔥 Heizung neu").toUtf8().toHex()) + "') USING utf8mb4)"),
              "1");
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
}

// A copy shows its original's values with every stored character, and a field
// input takes them: a word added to such a value is stored with them, no box.
TEST_F(EintragenUnberuehrt, ACopysInputShowsAndKeepsCharactersTheConnectionCannotCarry) {
    neuerAuftrag();
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
    const QString betrifft = QString::fromUtf8("Labor Łódź 🔥");
    setzen("09_Betrifft", betrifft);
    form->frm1_tmrWechsel->Fire();

    svc.setNow(svc.defaultNow().addSecs(60));
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    // what the order panel and the page "Daten" draw
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), betrifft);

    // the field's value clicked on the page "Daten", a word added in the input panel
    form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
    const int zeile = DatenZeile(form->zFeldAuftrD, feld::Betrifft, form->frm1_grd2_Auftrag->RowCount());
    ASSERT_GE(zeile, 0);
    bool darf = true;
    form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, darf);
    ASSERT_TRUE(form->frm1_tmrEingabe->Enabled());
    form->frm1_tmrEingabe->Fire();
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), betrifft);
    form->frm1_cb2_Bereich->setText(form->frm1_cb2_Bereich->Text() + " neu");
    form->frm1_btn2_BereichOKClick(nullptr);

    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `09_Betrifft` = CONVERT(UNHEX('" +
                        QString::fromLatin1((betrifft + " neu").toUtf8().toHex()) + "') USING utf8mb4)"),
              "1");
}

}  // namespace
