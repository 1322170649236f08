// Order templates and the clipboard commands of the edit menu.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

QString Voll() {
    QString r = "|";
    for (int k = 1; k <= feld::Anzahl; ++k) r += "W" + QString::number(k) + "|";
    return r;
}

class BearbeitenMenue : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        fenster = std::make_unique<TForm1>();
    }
    void TearDown() override {
        fenster.reset();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<TForm1> fenster;
    tk::test::TempFolder ordner;
};

TEST_F(BearbeitenMenue, ATemplateKeepsNothingOfTheStoredOrder) {
    TForm1& form = *fenster;
    const QString vorlage = VorlageAusAuftrag(Voll());
    for (int k = 1; k <= feld::Anzahl; ++k) {
        const bool leer = QList<int>{1, 14, 28, 29, 30, 31, 32, 33, 34, 35}.contains(k);
        EXPECT_EQ(common::FeldRoh(vorlage, k), leer ? QString() : "W" + QString::number(k)) << k;
    }

    // a file name without the prefix: asked, No writes nothing, Yes writes the corrected name
    form.zBenutzerAktuell = "|Anna|x|1|";
    form.frm1_grd2_Auftrag->setCell(1, 0, Voll());
    for (int antwort : {vcl::idNo, vcl::idYes}) {
        svc.clear();
        svc.fileAnswers.push_back(ordner.path() + "Vorlage.txt");
        svc.answer(antwort);
        frm1_MenuBearbeiten_VorSichernClick(form);
        EXPECT_EQ(svc.lastMessage(), "Der Dateiname ist unvollständig.\r\rAktuelle Angabe:\r" + ordner.path() +
                                         "Vorlage.txt\r\rSoll der Dateiname entsprechend ergänzt werden?\r" +
                                         ordner.path() + "Auftragsvorlage_Vorlage.txt");
        EXPECT_EQ(QFile::exists(ordner.path() + "Auftragsvorlage_Vorlage.txt"), antwort == vcl::idYes);
        EXPECT_FALSE(QFile::exists(ordner.path() + "Vorlage.txt"));
    }
    QFile d(ordner.path() + "Auftragsvorlage_Vorlage.txt");
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), vorlage.toLatin1() + "\r\n");
}

TEST_F(BearbeitenMenue, ClipboardCopiesAndRefusesWhatIsNoOrder) {
    TForm1& form = *fenster;
    form.frm1_grdAuftrag->setCell(1, 0, Voll());
    frm1_MenuBearbeiten_InZWNrClick(form);
    EXPECT_EQ(svc.last("SetClipboardText")->text + svc.last("SetClipboardText")->caption, "W1");
    EXPECT_EQ(form.frm1_stbStatus->Panels(0).Text(), "#Auftragsnummer >W1< in die Zwischenablage kopiert.");

    for (const QString& text : {QString("a|b"), QString(50, u'x')}) {
        svc.clear();
        svc.clipboard = text;
        frm1_MenuBearbeiten_AusZWClick(form);
        EXPECT_EQ(svc.lastMessage(), "Inhalt kann nicht zum Einfügen verwendet werden:\r\r" + text);
    }
}

// The files a file dialog lists in `ordner` under its first name filter
// ("Beschreibung (*.a *.b)"; without brackets the filter is the pattern itself).
QStringList Angeboten(const QString& ordner, const QString& filter) {
    const QString erster = filter.section(QStringLiteral(";;"), 0, 0);
    const QRegularExpressionMatch klammer = QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(erster);
    const QStringList muster = (klammer.hasMatch() ? klammer.captured(1) : erster).split(u' ', Qt::SkipEmptyParts);
    return QDir(ordner).entryList(muster, QDir::Files, QDir::Name);
}

// The order window shown without a database (no edit lock), with its templates folder.
class AuftragsvorlagenTasten : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::setServices(&svc);
        form = tk::test::Auftragsfenster();
        form->oLaptopMode = form->oNoSchutz = true;
        ordner = form->zKundePfad + "Vorlagen/";
        ASSERT_TRUE(QDir().mkpath(ordner));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        vcl::setServices(nullptr);
    }
    tk::test::ScriptedServices svc;
    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    QString ordner;
};

// Templates saved with Ctrl+F6 are what Ctrl+F5 offers, also one named without extension.
TEST_F(AuftragsvorlagenTasten, ASavedTemplateIsOfferedForTheNextOrder) {
    {
        QString record = Voll();
        record = common::DateiPipe(common::kPipeErsetzen, feld::Betrifft, record, "Drucker Raum 4");
        form->frm1_grd2_Auftrag->setCell(1, 0, record);
        for (const QString name : {"Auftragsvorlage_Drucker.txt", "Auftragsvorlage_Heizung"}) {
            svc.fileAnswers.push_back(ordner + name);
            QTest::keyClick(form.get(), Qt::Key_F6, Qt::ControlModifier);
            ASSERT_NE(svc.last("SaveFileName"), nullptr);
        }
        svc.clear();
        svc.fileAnswers.push_back(ordner + "Auftragsvorlage_Drucker.txt");
        QTest::keyClick(form.get(), Qt::Key_F5, Qt::ControlModifier);
        const auto* laden = svc.last("OpenFileName");
        ASSERT_NE(laden, nullptr);
        EXPECT_EQ(Angeboten(laden->text.section(u'/', 0, -2) + "/", laden->args.value(0)),
                  QStringList({"Auftragsvorlage_Drucker.txt", "Auftragsvorlage_Heizung.txt"}))
            << laden->text.toStdString() << " " << laden->args.value(0).toStdString();
        // the chosen one starts the new order
        EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Betrifft), "Drucker Raum 4");
        EXPECT_NE(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), "W1");
    }
}

// A template of an order whose one-line field holds line breaks (stored so by an
// earlier version): Ctrl+F6, then Ctrl+F5 gives a new order with every field of
// it, those after that field included; the one-line field holds one line, its
// line breaks blanks, as a pasted value's.
TEST_F(AuftragsvorlagenTasten, ATemplateKeepsEveryFieldOfAnOrderWithLineBreaks) {
    {
        QString record = Voll();
        record = common::DateiPipe(common::kPipeErsetzen, feld::Barcode, record, "Zeile1\nZeile2\r\nZeile3");
        form->frm1_grd2_Auftrag->setCell(1, 0, record);
        svc.fileAnswers.push_back(ordner + "Auftragsvorlage_Zeilen.txt");
        QTest::keyClick(form.get(), Qt::Key_F6, Qt::ControlModifier);
        svc.fileAnswers.push_back(ordner + "Auftragsvorlage_Zeilen.txt");
        QTest::keyClick(form.get(), Qt::Key_F5, Qt::ControlModifier);
        ASSERT_NE(svc.last("OpenFileName"), nullptr);
        const QString neu = form->frm1_grd2_Auftrag->Cells(1, 0);
        // a new order starts its down time at zero, as every new order does
        EXPECT_EQ(common::FeldRoh(neu, feld::Barcode), "Zeile1 Zeile2 Zeile3");
        for (int k = feld::Barcode + 1; k <= feld::Reserve3; ++k) {
            if (k != feld::Ausfallzeiten) {
                EXPECT_EQ(common::FeldRoh(neu, k), common::FeldRoh(record, k)) << k;
            }
        }
        EXPECT_EQ(common::FeldRoh(neu, feld::Betrifft), "W9");
    }
}

// The order copied to the clipboard and pasted as a new order: a one-line field's
// stored line break keeps the record whole, every field after it arrives, and the
// field holds one line.
TEST_F(AuftragsvorlagenTasten, AnOrderCopiedWithALineBreakIsPastedWhole) {
    QString record = Voll();
    record = common::DateiPipe(common::kPipeErsetzen, feld::Barcode, record, "Zeile1\r\nZeile2");
    form->frm1_grdAuftrag->setCell(1, 0, record);
    frm1_MenuBearbeiten_InZWClick(*form);
    EXPECT_EQ(svc.clipboard.count(u'\n'), 0);
    svc.clear();
    frm1_MenuBearbeiten_AusZWClick(*form);
    const QString neu = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::FeldRoh(neu, feld::Barcode), "Zeile1 Zeile2");
    for (int k : {feld::Raeumlichkeiten, feld::Eskalation, feld::Zustaendig, feld::Reserve3})
        EXPECT_EQ(common::FeldRoh(neu, k), common::FeldRoh(record, k)) << k;
}

}  // namespace
