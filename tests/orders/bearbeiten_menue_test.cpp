// Order templates and the clipboard commands of the edit menu.
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"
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

}  // namespace
