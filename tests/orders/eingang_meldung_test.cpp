// The notice of incoming orders: "Pseudo Meldung einzeln" starts the program of
// [Allgemein] Eingangsmeldung or a desktop notification and says so in the
// Journal; the merge starts it per moved order and once with their number; the
// incoming page's test-order picture, for administrators, in debug mode.
#include <QFile>
#include <QTest>

#include <memory>

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/inifile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

QString MeldungsAuftrag(const QString& nr, const QString& zugeordnet) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[3] = "Offen";
    f[5] = zugeordnet;
    f[6] = zugeordnet;
    f[29] = "0";
    return "|" + f.join('|') + "|";
}

class EingangMeldung : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        form->zIniDatei = programm.kunde() + "kunde.ini";
        form->zBenutzerAktuell = tk::test::kAnnaMitAllenRechten;
        form->oStatusZeigen.fill(true);
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    void Einstellen(const QString& programm) {
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteString("Allgemein", "Eingangsmeldung", programm);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Debug mode on as the program applies it: the debug controls show.
    void Debugmodus() {
        form->oDebug = true;
        form->frm1_MenuDebugmodus->Tag = 99;
        form->frm1_MenuDebugmodusClick(nullptr);
    }
    vcl::TMenuItem* Meldung() const {
        return form->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuDebug_PseudoMeldEinzeln"));
    }
    // The texts the notices were started with, in order.
    QStringList Gestartet() const {
        QStringList t;
        for (const auto& r : svc.requests)
            if (r.kind == "StartProgram") t << r.args.last();
        return t;
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(EingangMeldung, TheItemStartsTheSetProgramOrANotificationAndSaysSoInTheJournal) {
    // a notice program of the customer's own beside the program
    const QString eigenes = programm.write("meldung.sh", "#!/bin/sh\n");
    QFile::setPermissions(eigenes, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        QString einstellung;
        bool debug;
        QString programm;
        QStringList argumente;
    } faelle[] = {
        // none set: the desktop's notification; an order's "<...>" is text, not markup
        {"", true, "notify-send",
         {"--app-name=Tavrin_Kortavel_4", "Auftragseingang", "Info: |1|&lt;unbekannt&gt; &amp; Co|"}},
        {"meldung.sh", false, eigenes, {"Info: |1|<unbekannt> & Co|"}},
        {"/opt/tk/melde ton", true, "/opt/tk/melde ton", {"-debug", "Info: |1|<unbekannt> & Co|"}},
    };
    Meldung()->setHint("|1|<unbekannt> & Co|");
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.einstellung.toStdString());
        Einstellen(c.einstellung);
        form->oDebug = c.debug;
        form->frm1_rtf9_Journal->Clear();
        svc.clear();
        Meldung()->Click();
        const auto* start = svc.last("StartProgram");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->caption, c.programm);
        EXPECT_EQ(start->args, c.argumente);
        EXPECT_EQ(form->frm1_rtf9_Journal->Text().trimmed(),
                  common::ZeitStempel(12) + "\tExterne Eingangsmeldung gestartet: \"" + c.programm + "\" " +
                      c.argumente.join(' '));
    }
    // a program that does not start is never reported as started
    svc.startAnswer = false;
    form->frm1_rtf9_Journal->Clear();
    Meldung()->Click();
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("\tExterne Eingangsmeldung konnte nicht gestartet werden: "));
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().contains("gestartet: "));
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST_F(EingangMeldung, TheMergeNotifiesPerMovedOrderAndOnceWithTheirNumber) {
    Einstellen("/opt/tk/melde");
    Debugmodus();
    form->frm1_cbMitarbeiter->Add("Anna");
    form->frm1_cbMitarbeiter->setText("Anna");
    const struct {
        bool einzeln, summe;
        int meldungen;
    } faelle[] = {{false, false, 0}, {true, false, 2}, {false, true, 1}, {true, true, 3}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.einzeln << c.summe);
        form->oInfEinzel = c.einzeln;
        form->oInfSumme = c.summe;
        // two orders of Anna's move in, one that left her leaves the list
        vcl::TStringGrid* pool = form->frm1_grd8_Liste;
        pool->setRowCount(4);
        pool->setCell(0, 1, MeldungsAuftrag("100", "Anna"));
        pool->setCell(0, 2, MeldungsAuftrag("101", "Anna"));
        pool->setCell(0, 3, MeldungsAuftrag("102", "Bert"));
        svc.clear();
        form->frm1_btn8_Verarbeiten->click();
        EXPECT_EQ(pool->RowCount(), 1) << "merged";
        const QStringList texte = Gestartet();
        ASSERT_EQ(texte.size(), c.meldungen) << texte.join('\n').toStdString();
        QStringList erwartet;
        if (c.einzeln)
            for (const char* nr : {"100", "101"})
                erwartet << "Info: " + common::DateiPipe(common::kPipeErsetzen, feld::Leseflag,
                                                         MeldungsAuftrag(nr, "Anna"), "1");
        if (c.summe) erwartet << "Info: Anzahl: 3";
        EXPECT_EQ(texte, erwartet);
    }
}

TEST_F(EingangMeldung, TheTestOrderPictureIsForAdministratorsInDebugMode) {
    auto* bild = form->findComponent<vcl::TImage>(QStringLiteral("frm1_img8_Testmeldung"));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->Hint(), "Testmeldung erzeugen (nur Administratoren)");
    EXPECT_TRUE(bild->isHidden());
    Debugmodus();
    EXPECT_FALSE(bild->isHidden());
    form->frm1_tabReiter->setActivePageIndex(6);

    // without right 1 the click is refused and the pool stays as it is
    form->zBenutzerAktuell = "|Eva|x|0" + QString(99, u'1') + "|";
    QTest::mouseClick(bild, Qt::LeftButton);
    EXPECT_TRUE(svc.lastMessage().startsWith(tk::test::kRechteFehlen)) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(form->frm1_grd8_Liste->Cells(0, 1).isEmpty());

    // an administrator plants the test order; answering No to the second question leaves it in the pool
    form->zBenutzerAktuell = tk::test::kAnnaMitAllenRechten;
    svc.clear();
    svc.answer(vcl::idYes);
    svc.answer(vcl::idNo);
    QTest::mouseClick(bild, Qt::LeftButton);
    const QStringList fragen = svc.messages();
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].startsWith("Wollen Sie jetzt für den Pooleingang eine Testmeldung erzeugen?"));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 1, form->frm1_grd8_Liste->Cells(0, 1), "!!"), "123456789012345");
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());
}

}  // namespace
