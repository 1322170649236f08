// The history of an order: field 29 encoded and read back whatever the order
// data holds, the window of the latest entries, the page's entry of a save, and
// the assignment page's rows.
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/historie.h"
#include "orders/orders/zuordnung.h"
#include "platform/db.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

QString Leer() { return "|" + QString("|").repeated(feld::Anzahl); }

TEST(Historie, EncodeDecodeRoundTrip) {
    const QChar grad(0xB0), mal(0xD7), flucht(0xA4);
    // order data holding every sign the encoding uses, line breaks and an earlier history
    QString frueher = MitFeld(Leer(), feld::Auftragnummer, "A1");
    frueher = MitFeld(frueher, feld::Auftrag, QString("20") + grad + "C " + mal + " 3 " + flucht + "1 " + flucht);
    frueher = MitFeld(frueher, feld::Betrifft, "Zeile 1\nZeile 2\r");
    frueher = MitFeld(frueher, feld::Historie, QString(grad) + "alt" + grad);
    const QString kopf = HistorieKopf("07.03.2009, 14:05:09  (Sa)  ", QString("Anna") + grad, "pc-a", "Bernd / Carl");
    const QString eintrag = HistorieEintrag(kopf, frueher);
    const QString neu = HistorieEintrag(kopf, QString());

    const QString feld29 = HistorieFeld({eintrag, neu, HistorieGeloescht(kopf)});
    EXPECT_FALSE(feld29.contains('|'));
    EXPECT_FALSE(feld29.contains('\n'));
    const QStringList zurueck = HistorieEintraege(feld29);
    ASSERT_EQ(zurueck.size(), 3);
    EXPECT_EQ(zurueck[0], eintrag);
    EXPECT_EQ(HistorieAuftrag(zurueck[0]), MitFeld(frueher, feld::Historie, QString()));
    EXPECT_TRUE(zurueck[1].endsWith("   ==> [Auftrag neu angelegt]"));
    EXPECT_TRUE(zurueck[1].startsWith("07.03.2009, 14:05:09  (Sa)     User: Anna"));
    EXPECT_TRUE(zurueck[2].endsWith("   Mitarbeiter: Bernd / Carl   Auftrag: Historie gelöscht"));
    EXPECT_EQ(HistorieAuftrag(zurueck[2]), "");

    // stored form: degree sign first, each entry followed by one
    EXPECT_EQ(HistorieFeld({"a", "b"}), QString(grad) + "a" + grad + "b" + grad);
    EXPECT_TRUE(HistorieEintraege("").isEmpty());
    // a blank piece is no entry and hides none after it
    EXPECT_EQ(HistorieEintraege(QString(grad) + "a" + grad + " " + grad + "c" + grad), (QStringList{"a", "c"}));
}

// The page shows the characters the history's column could not hold as themselves;
// the signs the entry escapes stay as stored, so a save writes the entry back unchanged.
TEST(Historie, ThePageShowsEscapedCharactersAsThemselves) {
    const QString f(QChar(0xA4));
    const struct {
        QString gespeichert, gezeigt;
    } faelle[] = {
        {"User: " + f + "#141;ukasz", QString::fromUtf8("User: Łukasz")},
        {f + "#391;" + f + "#2554;" + f + "#1F600;", QString::fromUtf8("Α╔😀")},
        {"a" + f + "#FEFF;b", QString::fromUtf16(u"a\uFEFFb")},
        {f + "0#41;", f + "0#41;"},  // a typed "¤#41;" is no escape
        {f + "0" + f + "#3A9;", f + QString::fromUtf8("0Ω")},
        {f + "#XYZ;" + f + "#;" + f + "#41", f + "#XYZ;" + f + "#;" + f + "#41"},
        {QString::fromUtf8("Ende ") + f, QString::fromUtf8("Ende ") + f},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gespeichert.toStdString());
        EXPECT_EQ(HistorieZeichenLesbar(fall.gespeichert), fall.gezeigt);
    }
    // and back, for a column lacking them
    const QString text = QString::fromUtf16(u"User: \u0141ukasz \uFEFF \u0391");
    const QString zeichen = QString::fromUtf16(u"\u0141\uFEFF\u0391");
    EXPECT_EQ(HistorieZeichenLesbar(HistorieZeichenSchuetzen(text, zeichen)), text);
    EXPECT_EQ(HistorieZeichenSchuetzen(HistorieZeichenLesbar(HistorieZeichenSchuetzen(text, zeichen)), zeichen),
              HistorieZeichenSchuetzen(text, zeichen));
}

// A save appends its entry to the history as stored: the oldest entries go until
// fewer than the maximum remain, what stays is kept as it stands, and a history
// another program wrote (not in this program's form) stays as its oldest entry.
TEST(Historie, AnEntryIsAppendedToTheStoredHistory) {
    const QString g(QChar(0xB0));
    const struct {
        QString feld29;
        int max;
        QString danach;
        QStringList eintraege;
    } faelle[] = {
        {"", 3, g + "neu" + g, {"neu"}},
        {g + "a" + g, 3, g + "a" + g + "neu" + g, {"a", "neu"}},
        {g + "a" + g + "b" + g, 3, g + "a" + g + "b" + g + "neu" + g, {"a", "b", "neu"}},
        {g + "a" + g + "b" + g + "c" + g, 3, g + "b" + g + "c" + g + "neu" + g, {"b", "c", "neu"}},
        {g + "a" + g + "b" + g + "c" + g, 0, g + "b" + g + "c" + g + "neu" + g, {"b", "c", "neu"}},
        {g + "a" + g + "b" + g, 1, g + "neu" + g, {"neu"}},
        // kept as stored: blanks, a blank piece, another program's text before the first sign
        {g + " a " + g + " " + g, 5, g + " a " + g + " " + g + "neu" + g, {"a", "neu"}},
        {"Notiz von Hand", 3, "Notiz von Hand" + g + "neu" + g, {"Notiz von Hand", "neu"}},
        {"Notiz" + g + "a" + g + "b", 3, g + "a" + g + "b" + g + "neu" + g, {"a", "b", "neu"}},
        {"Notiz von Hand", 1, g + "neu" + g, {"neu"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld29.toStdString() + " / " + std::to_string(f.max));
        const QString danach = HistorieAngehaengt(f.feld29, "neu", f.max);
        EXPECT_EQ(danach, f.danach);
        EXPECT_EQ(HistorieEintraege(danach), f.eintraege);
    }
}

// The entry of a save takes another earlier record; its head stays.
TEST(Historie, AnEntryTakesAnotherEarlierRecord) {
    const QString kopf = HistorieKopf("07.03.2009, 14:05:09  (Sa)  ", "Anna", "pc-a", "Bernd");
    const QString alt = MitFeld(MitFeld(Leer(), feld::Auftragnummer, "A1"), feld::Standort, "Haus ?");
    const QString ganz = MitFeld(alt, feld::Standort, QString::fromUtf8("Haus Ω"));
    EXPECT_EQ(HistorieMitFrueher(HistorieEintrag(kopf, alt), ganz), HistorieEintrag(kopf, ganz));
    EXPECT_EQ(HistorieMitFrueher(HistorieGeloescht(kopf), ganz), HistorieGeloescht(kopf));
}

// Names holding the marker of the earlier record ("==> ") do not cut that record short.
TEST(Historie, NamesHoldingTheMarkerKeepTheEarlierRecord) {
    const QString frueher = MitFeld(MitFeld(Leer(), feld::Auftragnummer, "A1"), feld::Auftrag, "Pfeil ==> im Text");
    const struct {
        QString benutzer, pc, mitarbeiter;
    } faelle[] = {{"Anna ==> B", "pc-a", "Bernd"}, {"Anna", "pc==> 1", "Bernd"}, {"Anna", "pc-a", "==> "}};
    for (const auto& f : faelle) {
        SCOPED_TRACE((f.benutzer + "/" + f.pc + "/" + f.mitarbeiter).toStdString());
        const QString kopf = HistorieKopf("07.03.2009, 14:05:09  (Sa)  ", f.benutzer, f.pc, f.mitarbeiter);
        const QStringList zurueck = HistorieEintraege(HistorieFeld({HistorieEintrag(kopf, frueher)}));
        ASSERT_EQ(zurueck.size(), 1);
        EXPECT_EQ(HistorieAuftrag(zurueck[0]), frueher);
        EXPECT_EQ(HistorieLesbar(kopf), "07.03.2009, 14:05:09  (Sa)     User: " + f.benutzer + "   PC: " + f.pc +
                                            "   Mitarbeiter: " + f.mitarbeiter);
    }
}

TEST(Historie, WindowOfTheLatestEntries) {
    QStringList zehn;
    for (int i = 1; i <= 10; ++i) zehn << QString::number(i);
    QStringList mit = HistorieAnfuegen(zehn, "11", 10);
    EXPECT_EQ(mit.size(), 10);
    EXPECT_EQ(mit.first(), "2");
    EXPECT_EQ(mit.last(), "11");
    // a maximum of 0 counts as 3; a smaller history only grows
    EXPECT_EQ(HistorieAnfuegen(zehn, "11", 0), QStringList({"9", "10", "11"}));
    EXPECT_EQ(HistorieAnfuegen({"1"}, "2", 10), QStringList({"1", "2"}));
    EXPECT_EQ(HistorieMaximum(0), 3);
}

class HistorieSeite : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_lblPCName->setCaption("PC-A");
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(HistorieSeite, LoadShowsEntriesAndASaveAddsOne) {
    QStringList dreissig;
    for (int i = 1; i <= 30; ++i) dreissig << "Eintrag " + QString::number(i);
    const QString auftrag = MitFeld(MitFeld(Leer(), feld::Auftragnummer, "A1"), feld::Historie, HistorieFeld(dreissig));
    form->frm1_grd2_Auftrag->setCell(1, 0, auftrag);
    form->frm1_lbl6_HistoMax->Tag = 10;
    form->frm1_btn6_Aktuell->Tag = 0;
    form->frm1_btn6_AktuellClick(nullptr);
    EXPECT_EQ(form->frm1_mem6_Historie->LineCount(), 25);
    EXPECT_EQ(form->frm1_lbl6_Zaehler->Tag, 25);
    // a maximum above 25 shows the whole stored history
    form->frm1_lbl6_HistoMax->Tag = 40;
    form->frm1_btn6_AktuellClick(nullptr);
    EXPECT_EQ(form->frm1_mem6_Historie->LineCount(), 30);

    // the save's entry: the stored history trimmed to the maximum, the earlier record in it
    form->frm1_lbl6_HistoMax->Tag = 10;
    form->frm1_lbl2_AuftragOrg->setCaption(auftrag);
    form->frm1_btn6_Aktuell->Tag = 1;
    form->frm1_btn6_AktuellClick(nullptr);
    const QStringList zeilen = form->frm1_mem6_Historie->Lines();
    ASSERT_EQ(zeilen.size(), 10);
    EXPECT_EQ(zeilen.first(), "Eintrag 22");
    EXPECT_TRUE(zeilen.last().startsWith("07.03.2009, 14:05:09  (Sa)     User: Anna   PC: pc-a   Mitarbeiter: "));
    EXPECT_EQ(HistorieAuftrag(zeilen.last()), MitFeld(auftrag, feld::Historie, QString()));
    EXPECT_EQ(form->frm1_lbl6_Zaehler->Tag, 10);
    EXPECT_EQ(form->frm1_btn6_Aktuell->Tag, 0);

    // a maximum of 0 behaves as 3 and the label says so
    form->frm1_lbl6_HistoMax->Tag = 0;
    form->frm1_btn6_Aktuell->Tag = 1;
    form->frm1_btn6_AktuellClick(nullptr);
    EXPECT_EQ(form->frm1_mem6_Historie->LineCount(), 3);
    EXPECT_EQ(form->frm1_lbl6_HistoMax->Caption(), "Maximale Anzahl von Einträgen: 3");
}

TEST_F(HistorieSeite, JournalIsClearedOnlyWhenAsked) {
    form->frm1_img9_LoeschenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Es sind keine Zeilen zum Löschen vorhanden.");
    form->frm1_rtf9_Journal->setText("Zeile");
    svc.answer(vcl::idNo);
    form->frm1_img9_LoeschenClick(nullptr);
    EXPECT_EQ(form->frm1_rtf9_Journal->Text().trimmed(), "Zeile");
    form->frm1_img9_LoeschenClick(nullptr);
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().trimmed().isEmpty());
}

TEST(Zuordnung, NamesRowsAndOneEscapedStatement) {
    const struct {
        QString annahme, zugeordnet;
        QStringList namen;
    } faelle[] = {
        {"Anna", "Bernd / Gruppe:Technik", {"Anna", "Bernd", "Gruppe:Technik"}},
        // an order without an acceptor still lists its assigned employees
        {"", "Bernd /  / Carl", {"Bernd", "Carl"}},
        {"Anna", "", {"Anna"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZuordnungMitarbeiter(MitFeld(MitFeld(Leer(), feld::Annahme, f.annahme), feld::Zugeordnet, f.zugeordnet)), f.namen)
            << f.zugeordnet.toStdString();

    vcl::TSQLConnection ohne;
    EXPECT_EQ(ZuordnungAbfrage(&ohne, {"Anna", "O'Brien"}),
              "SELECT * FROM `mitarbeiter` WHERE `02_Name` IN ('Anna', 'O\\'Brien')");

    const auto nachName = MitarbeiterNachName({"|Technik|Anna|EDV|x|Haus 1|", "|Lager|anna|y|z|Haus 2|"});
    EXPECT_EQ(ZuordnungZeile(1, "ANNA", nachName.value("anna"), true), "|1|ANNA|Annahme durch|Technik|EDV|Haus 1|");
    EXPECT_EQ(ZuordnungZeile(1, "Bernd", "|Lager||", false), "|1|Bernd|Zuordnung|Lager|||");
    EXPECT_EQ(ZuordnungZeile(2, "Gruppe:Technik", "|<keine DB Daten?>|||||||||||||||||", false),
              "|2|Gruppe:Technik|Zuordnung|<keine DB Daten?>|||");
}

}  // namespace
