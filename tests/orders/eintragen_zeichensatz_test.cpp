// Saving an order of a table an administrator converted to utf8mb4: values the
// input did not change keep every character, a changed value is stored with every
// character it holds, and only a character the column itself cannot hold is
// refused, with it named.
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/codec.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/tippen.h"

#include <functional>

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class EintragenZeichensatz : public tk::test::EingabeAuftragsfenster<EintragenZeichensatz> {
public:
    static constexpr const char* kDatenbank = "eintragen_zeichensatz";

protected:
    // A new order stored through the window, its table then converted and two of
    // its values given characters Windows-1252 lacks, as the editor writes them.
    QString gespeichertUndKonvertiert() {
        const QString nummer = neuerAuftrag();
        EXPECT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        EXPECT_TRUE(db->exec("UPDATE auftraege SET `11_Gemeldet_durch` = " + Utf8(kMelder) +
                             ", `24_Inventarnummer` = " + Utf8(kInventar)));
        form->frm1_tmrWechsel->Fire();
        return nummer;
    }
    static QString Utf8(const QString& text) {
        return "CONVERT(UNHEX('" + QString::fromLatin1(text.toUtf8().toHex()) + "') USING utf8mb4)";
    }
    QString ganz(const QString& spalte) {
        return QString::fromUtf8(QByteArray::fromHex(
            db->value("SELECT HEX(CONVERT(`" + spalte + "` USING utf8mb4)) FROM auftraege").toLatin1()));
    }

    const QString kMelder = QString::fromUtf8("Łukasz Żak");
    const QString kInventar = QString::fromUtf8("INV-€-Ω");
};

// Only the title is changed on the page: the reporter and the inventory number
// keep their characters, the title and the save's own fields are stored.
TEST_F(EintragenZeichensatz, ValuesNobodyChangedKeepEveryCharacter) {
    const QString nummer = gespeichertUndKonvertiert();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Neuer Titel"));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);

    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(ganz("11_Gemeldet_durch"), kMelder);
    EXPECT_EQ(ganz("24_Inventarnummer"), kInventar);
    EXPECT_EQ(ganz("02_Auftrag"), "Neuer Titel");
    EXPECT_TRUE(ganz("14_Absender").startsWith("pc-a => Anna"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'"), "1");
}

// The order text holds characters Windows-1252 lacks: the editor shows them as
// stored, and a line typed at its end is stored with every character; nothing
// else of the row changes.
TEST_F(EintragenZeichensatz, ALineAddedToATextWithCharactersTheConnectionLacksIsStored) {
    const QString kZeilen = QString(QChar(0x90)) + QChar(0x8F);  // CR LF as stored (bytes 144, 143)
    const struct {
        const char* text;
    } faelle[] = {{"Auftragstext\x01Kontakt: Łukasz 🙂"}, {"Москва"}};
    gespeichertUndKonvertiert();
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text).replace(QChar(1), kZeilen);
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = " + Utf8(text)));
        form->frm1_tmrWechsel->Fire();
        const QString vorher = db->value("SELECT MD5(CONCAT_WS('|', `02_Auftrag`, HEX(`11_Gemeldet_durch`), "
                                         "HEX(`24_Inventarnummer`), `09_Betrifft`)) FROM auftraege");
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        EXPECT_EQ(form->frm1_rtf3_Auftrag->Text(), QString(text).replace(kZeilen, "\n"));
        ASSERT_TRUE(zeileAnfuegen("Neue Zeile"));

        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        // the stored text, the editor's signature line and the line typed
        const QString gespeichert = ganz("20_Auftragstext");
        EXPECT_TRUE(gespeichert.startsWith(text + kZeilen) && gespeichert.endsWith(kZeilen + "Neue Zeile"))
            << gespeichert.toStdString();
        EXPECT_EQ(db->value("SELECT MD5(CONCAT_WS('|', `02_Auftrag`, HEX(`11_Gemeldet_durch`), "
                            "HEX(`24_Inventarnummer`), `09_Betrifft`)) FROM auftraege"),
                  vorher);
    }
}

// A column whose own character set lacks a typed character cannot hold it: the
// save is refused with the field and the character named and the column given as
// the reason; nothing is written and the input stays. The other columns take it.
TEST_F(EintragenZeichensatz, ACharacterItsColumnCannotHoldIsRefusedByName) {
    gespeichertUndKonvertiert();
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `09_Betrifft` TEXT CHARACTER SET latin1 NOT NULL"));
    form->frm1_tmrWechsel->Fire();
    const QString gezeigt = form->frm1_grd2_Auftrag->Cells(1, 0);
    const QString betrifft = ganz("09_Betrifft");
    form->frm1_lbl2_AuftragAkt->setCaption(
        MitFeld(MitFeld(gezeigt, feld::Betrifft, QString::fromUtf8("Łódź Ω")), feld::Auftrag, QString::fromUtf8("Ω")));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);

    ASSERT_EQ(svc.count("MessageBox"), 1);
    const QString meldung = svc.lastMessage();
    EXPECT_TRUE(meldung.contains("ihre Spalte in der Datenbank nicht")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QString::fromUtf8("'Betrifft': Ł (U+0141), ź (U+017A), Ω (U+03A9)")))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains("Auftrag'")) << "the utf8mb4 column holds it";
    EXPECT_EQ(ganz("09_Betrifft"), betrifft);
    EXPECT_NE(ganz("02_Auftrag"), QString::fromUtf8("Ω"));
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());

    // with the characters replaced the rest is stored as typed
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft, "Lodz"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(ganz("09_Betrifft"), "Lodz");
    EXPECT_EQ(ganz("02_Auftrag"), QString::fromUtf8("Ω"));
}

// A value holding characters Windows-1252 lacks, changed by the input: what the
// input holds is stored, every character and a '?' the user typed included.
TEST_F(EintragenZeichensatz, AValueChangedByTheInputIsStoredAsItHolds) {
    const struct {
        const char* was;
        const char* betrifft;
        const char* neu;  // "" for the value as shown, with " neu" typed after it
    } faelle[] = {
        {"replaced wholly", "Information łódź", "Info neu"},
        {"a '?' typed at the end", "Information łódź", "Information neu?"},
        {"replaced wholly by a question", "Ω", "Warum?"},
        {"typed after the value as shown", "Information łódź 😀", ""},
        {"a '?' typed in place of a letter", "Łukaszz", "?ukasz"},
    };
    gespeichertUndKonvertiert();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString betrifft = QString::fromUtf8(f.betrifft);
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = " + Utf8(betrifft)));
        form->frm1_tmrWechsel->Fire();
        const QString gezeigt = form->frm1_grd2_Auftrag->Cells(1, 0);
        ASSERT_EQ(common::FeldRoh(gezeigt, feld::Betrifft), betrifft);
        const QString neu = *f.neu ? QString::fromUtf8(f.neu) : betrifft + " neu";
        form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(gezeigt, feld::Betrifft, neu));
        form->frm1_btn2_Eingabe->Tag = 0;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);

        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(ganz("09_Betrifft"), neu);
        EXPECT_EQ(ganz("11_Gemeldet_durch"), kMelder);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    }
}

// The input panel of a value holding characters Windows-1252 lacks shows them
// as stored. Typed at the keys: what the input holds is stored, the
// characters kept beside typed text, a '?' typed in place of one, a value replaced.
TEST_F(EintragenZeichensatz, ThePanelShowsStoredCharactersAndStoresWhatItHolds) {
    using tk::test::TasteEinreihen;
    using tk::test::TastenEinreihen;
    const struct {
        const char* was;
        const char* betrifft;
        std::function<void()> tippen;
        const char* neu;  // the input, as stored
    } faelle[] = {
        {"the first letter kept beside typed text", "Łukaszz",
         [] {
             TasteEinreihen(Qt::Key_Home);
             TasteEinreihen(Qt::Key_Right);
             TasteEinreihen(Qt::Key_End, Qt::ShiftModifier);
             TastenEinreihen("Lukas");
         },
         "ŁLukas"},
        {"the whole word kept, text added", "Москва",
         [] {
             TasteEinreihen(Qt::Key_End);
             TastenEinreihen(" Nord");
         },
         "Москва Nord"},
        {"a '?' typed in place of the letter", "Łukaszz",
         [] {
             TasteEinreihen(Qt::Key_Home);
             TasteEinreihen(Qt::Key_Right, Qt::ShiftModifier);
             TastenEinreihen("?L");
         },
         "?Lukaszz"},
        {"replaced wholly by a question", "Ω", [] { TastenEinreihen("Warum?"); }, "Warum?"},
    };
    gespeichertUndKonvertiert();
    form->frm1_panInfoTafel->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString betrifft = QString::fromUtf8(f.betrifft);
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = " + Utf8(betrifft)));
        form->frm1_tmrWechsel->Fire();
        form->frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
        vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
        const int zeile = DatenZeile(form->zFeldAuftrD, feld::Betrifft, grid->RowCount());
        ASSERT_GE(zeile, 0);
        // every stored character
        ASSERT_EQ(common::FeldRoh(grid->Cells(1, 0), feld::Betrifft), betrifft);
        svc.clear();
        // the value clicked, the keys, and the save
        tk::test::KlickEinreihen(grid->viewport(), grid->CellRect(1, zeile).center());
        f.tippen();
        TasteEinreihen(Qt::Key_F6);
        ASSERT_TRUE(tk::test::Abarbeiten());

        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(ganz("09_Betrifft"), QString::fromUtf8(f.neu));
        EXPECT_EQ(ganz("11_Gemeldet_durch"), kMelder);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    }
}

// A user and a workstation whose names Windows-1252 lacks: the names the program
// writes itself (the sender, the user's stamp in the order text) never stop a
// save. A latin1 table takes them as "&#N;", a utf8mb4 table as they are.
TEST_F(EintragenZeichensatz, NamesTheUserDidNotTypeNeverStopASave) {
    const QString benutzer = QString::fromUtf8("Łukasz 😀"), pc = QString::fromUtf8("bürö-ł😀");
    const struct {
        bool utf8mb4;
        QString name, rechner;
    } faelle[] = {{false, "&#321;ukasz &#128512;", QString::fromUtf8("bürö-&#322;&#128512;")},
                  {true, benutzer, pc}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.utf8mb4 ? "utf8mb4" : "latin1");
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        if (fall.utf8mb4) {
            ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        }
        form->zBenutzerAktuell = MitFeld(form->zBenutzerAktuell, 1, benutzer);
        form->frm1_lblPCName->setCaption(pc);
        svc.clear();
        neuerAuftrag();
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        const QString absender = ganz("14_Absender");
        EXPECT_TRUE(absender.startsWith(fall.rechner + " => " + fall.name + "  (")) << absender.toStdString();

        // a line added to the text: the stamp put before it names the user
        ASSERT_TRUE(zeileAnfuegen("Neue Zeile", false));
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        const QString text = ganz("20_Auftragstext");
        EXPECT_TRUE(text.contains(u'<' + fall.name + " - ") && text.endsWith("Neue Zeile")) << text.toStdString();
    }
}

}  // namespace
