// The user's stamp in the order text on a latin1 table: the editors show its name
// as typed, the table keeps the name's form ("&#321;ukasz"), an edit elsewhere
// leaves the stamp's bytes alone, and a stamp the program puts in never stops a save.
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/components_stdctrls.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class AuftragstextStempel : public tk::test::EingabeAuftragsfenster<AuftragstextStempel> {
public:
    static constexpr const char* kDatenbank = "auftragstext_stempel";

protected:
    // The stored bytes of the order text, in hex.
    QString textBytes() { return db->value("SELECT HEX(`20_Auftragstext`) FROM auftraege"); }
    QString text() { return QString::fromLatin1(QByteArray::fromHex(textBytes().toLatin1())); }

    const QString kLukasz = QString::fromUtf8("Łukasz");
    const QString kDatum = " - 17.12.2026, 11:00:00  (Do)>";
};

// A stamp stored in the form is shown as typed, in both editors and the link list;
// a line typed at the end of the text leaves its bytes as they were.
TEST_F(AuftragstextStempel, AStoredStampShowsTheNameAsTypedAndKeepsItsBytes) {
    neuerAuftrag();
    // "Alt", a stored line break (bytes 144, 143), the stamp, a line break, "Mitte"
    const QByteArray gespeichert = "Alt\x90\x8F<&#321;ukasz" + kDatum.toLatin1() + "\x90\x8FMitte";
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = UNHEX('" + QString::fromLatin1(gespeichert.toHex()) +
                         "')"));
    form->oLinkBenu = form->oLinklist = true;
    form->frm1_tmrWechsel->Fire();
    const QString gezeigt = "Alt\n<" + kLukasz + kDatum + "\nMitte";
    EXPECT_EQ(form->frm1_rtf2_Auftrag->Text(), gezeigt);
    EXPECT_EQ(form->frm1_rtf3_Auftrag->Text(), gezeigt);
    auto* links = form->findComponent<vcl::TListBox>("frm1_lb3_Links");
    ASSERT_TRUE(links);
    ASSERT_EQ(links->Items().size(), 1);
    EXPECT_TRUE(links->Items().at(0).endsWith("<" + kLukasz + kDatum)) << links->Items().at(0).toStdString();

    // the typed "&#321;" is text, and comes back as typed
    ASSERT_TRUE(zeileAnfuegen("Neu &#321;"));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(textBytes().startsWith(QString::fromLatin1(gespeichert.toHex().toUpper()))) << text().toStdString();
    EXPECT_TRUE(text().endsWith("Neu &#321;")) << text().toStdString();
    form->frm1_tmrWechsel->Fire();
    EXPECT_TRUE(form->frm1_rtf3_Auftrag->Text().startsWith(gezeigt)) << form->frm1_rtf3_Auftrag->Text().toStdString();
    EXPECT_TRUE(form->frm1_rtf3_Auftrag->Text().endsWith("Neu &#321;"));
}

// A user whose name Windows-1252 lacks: the new order's stamp and the stamp the
// first key puts in show the name as typed, and the save stores both in the form
// without a word about characters the column cannot hold.
TEST_F(AuftragstextStempel, AStampOfAUserBeyondWindows1252IsShownAsTypedAndStoredInTheForm) {
    form->zBenutzerAktuell = MitFeld(form->zBenutzerAktuell, 1, kLukasz);
    form->oLinkAuto = true;
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_rtf3_Auftrag->Text().startsWith("<" + kLukasz + " - "))
        << form->frm1_rtf3_Auftrag->Text().toStdString();
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Drucker"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    const QString erster = text();
    EXPECT_TRUE(erster.startsWith("<&#321;ukasz - ")) << erster.toStdString();

    form->frm1_tmrWechsel->Fire();
    ASSERT_TRUE(zeileAnfuegen("Neue Zeile", false));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    const QString zweiter = text();
    EXPECT_TRUE(zweiter.startsWith(erster)) << zweiter.toStdString();
    EXPECT_EQ(zweiter.count("<&#321;ukasz - "), 2) << zweiter.toStdString();
    EXPECT_TRUE(zweiter.endsWith("Neue Zeile")) << zweiter.toStdString();
    form->frm1_tmrWechsel->Fire();
    const QString gezeigt = form->frm1_rtf3_Auftrag->Text();
    EXPECT_EQ(gezeigt.count("<" + kLukasz + " - "), 2) << gezeigt.toStdString();
    EXPECT_FALSE(gezeigt.contains("&#")) << gezeigt.toStdString();
}

// The text changed here and elsewhere: the box naming both values shows the
// stamps' names as typed.
TEST_F(AuftragstextStempel, TheBoxOfATextChangedHereAndElsewhereShowsTheNamesAsTyped) {
    neuerAuftrag();
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = '<&#321;ukasz" + kDatum + " Alt'"));
    form->frm1_tmrWechsel->Fire();
    const QString eingabe =
        MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragstext, "<&#321;ukasz" + kDatum + " hier");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = '<&#321;ukasz" + kDatum + " anderswo'"));
    form->frm1_lbl2_AuftragAkt->setCaption(eingabe);
    svc.clear();
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    const QString meldung = svc.lastMessage();
    EXPECT_TRUE(meldung.contains(": gespeichert \"<" + kLukasz + kDatum + " anderswo\", Ihre Eingabe \"<" + kLukasz +
                                 kDatum + " hier\""))
        << meldung.toStdString();
}

// Typed at two places of a stored text (the end and the end of the first line), as
// the keyboard does with its stamp: the line between keeps every byte (an ellipsis,
// a backspace, the line breaks as stored).
TEST_F(AuftragstextStempel, TypingAtTwoPlacesKeepsTheTextBetweenByteForByte) {
    neuerAuftrag();
    const QByteArray mitte = "Mitte \x85 hier\x08x zwei\x90\x8F";
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = UNHEX('" +
                         QString::fromLatin1(("Kopf.\x90\x8F" + mitte + "Fuss.").toHex()) + "')"));
    form->oLinkAuto = true;
    form->frm1_tmrWechsel->Fire();
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    auto* rtf = form->frm1_rtf3_Auftrag;
    QTest::keyClick(rtf, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(rtf, " Neu");
    QTest::keyClick(rtf, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(rtf, Qt::Key_End);
    QTest::keyClicks(rtf, "!");
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    const QByteArray gespeichert = QByteArray::fromHex(textBytes().toLatin1());
    EXPECT_TRUE(gespeichert.startsWith("Kopf.!\x90\x8F" + mitte + "Fuss.")) << gespeichert.toHex().toStdString();
    EXPECT_TRUE(gespeichert.endsWith(" Neu")) << gespeichert.toHex().toStdString();
    EXPECT_TRUE(gespeichert.contains("<Anna - ")) << gespeichert.toHex().toStdString();
}

// A key typed into an old stamp (its name, its time) puts the new stamp in front of
// it: the old stamp keeps its shape, and its name shows as typed after the save.
TEST_F(AuftragstextStempel, AKeyTypedIntoAStampLeavesItsNameShownAsTyped) {
    neuerAuftrag();
    const struct {
        int rechts;  // characters from the text's start to the keys
        QList<Qt::Key> tasten;
        QString gezeigt;
    } faelle[] = {
        {3, {Qt::Key_X}, "<" + kLukasz.left(2) + "x" + kLukasz.mid(2) + kDatum},
        {26, {Qt::Key_Backspace, Qt::Key_5}, "<" + kLukasz + " - 17.12.2026, 11:50:00  (Do)>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gezeigt.toStdString());
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = '<&#321;ukasz" + kDatum + "'"));
        form->oLinkAuto = true;
        form->frm1_tmrWechsel->Fire();
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        auto* rtf = form->frm1_rtf3_Auftrag;
        ASSERT_EQ(rtf->Text(), "<" + kLukasz + kDatum);
        QTest::keyClick(rtf, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < f.rechts; ++i) QTest::keyClick(rtf, Qt::Key_Right);
        for (const Qt::Key taste : f.tasten) QTest::keyClick(rtf, taste);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_FALSE(form->frm1_lblEintragen->Visible());
        form->frm1_tmrWechsel->Fire();
        const QString gezeigt = form->frm1_rtf3_Auftrag->Text();
        EXPECT_TRUE(gezeigt.contains("<Anna - ")) << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.endsWith("\n" + f.gezeigt)) << gezeigt.toStdString();
        EXPECT_FALSE(gezeigt.contains("&#")) << gezeigt.toStdString();
    }
}

}  // namespace
