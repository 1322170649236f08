// The manual and its help topics: page lookup, how the viewer is called, the
// topics-file box, and a generated manual whose topics point at their pages.
#include "common/hilfe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/handbuch.h"
#include "platform/pdf/pdfansicht.h"
#include "platform/textfile.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/test_fixture.h"
#include "tests/support/test_handbuch.h"

namespace {

using tk::test::ServicesFixture;

TEST(HilfeSeite, NumberAtTheEndOfTheTopicsLine) {
    const QStringList zeilen{"",
                             "Kapitel 2.1 Dialog Archiv",
                             "Dialog Archiv .............. 17",
                             "Reiter Liste\t9",
                             "Die Vorlagen 23",
                             "Reiter Listen und Filter ..... 30",
                             "Abkürzungen u. Begriffe\t5",
                             "Großes Kapitel ....... 1234",
                             "Dialog Suchen und Ersetzen ..... 40",
                             "Dialog Suchen ..... 41"};
    struct Fall {
        const char* thema;
        int seite;
    } faelle[] = {
        {"Dialog Archiv", 17},         // the title line wins over an earlier line containing it
        {"Reiter Liste", 9},           // tab before the number, and not the longer "Reiter Listen"
        {"Die Vorlagen", 23},          // only a blank before the number
        {"Abkürzungen u. Begriffe", 5},  // a period inside the title
        {"Großes Kapitel", 1234},      // four digits stay four digits
        {"Dialog Suchen", 41},
        {"Kapitel", 1},                // first line containing it has no page
        {"Fehlt", 1},
        {"", 1},
    };
    for (const Fall& f : faelle) EXPECT_EQ(common::HilfeSeite(zeilen, QString::fromUtf8(f.thema)), f.seite) << f.thema;
}

class HilfeTest : public ServicesFixture {
protected:
    QTemporaryDir tmp;
    common::HilfeProgramm p;
    void SetUp() override {
        ServicesFixture::SetUp();
        p.programmPfad = tmp.path() + "/";
        p.programmName = "Tavrin_Kortavel_4";
        p.themenDatei = "Hilfethemen_TK4.txt";
        p.themenDateiText = "hilfethemen_tk4.txt";
        p.fehlerTitel = "FunktionAllgemein: HilfeFunktion()";
        ASSERT_TRUE(vcl::WriteLinesAtomic(p.programmPfad + "hilfethemen_tk4.txt", {"Reiter Liste ....... 5"}));
        for (const char* pdf : {"Handbuch_Tavrin_Kortavel_4.pdf", "Anleitung_Netzwerk_Kortavel_4.pdf"})
            ASSERT_TRUE(vcl::WriteLinesAtomic(p.programmPfad + pdf, {"%PDF-1.4"}));
    }
};

TEST_F(HilfeTest, ConfiguredViewerGetsThePageAsItsOwnArgument) {
    p.pdfProgramm = "evince";
    p.pdfSeite = "--page-label=%1";
    const struct {
        int typ, seite;
        QString thema, seitenArg;
    } faelle[] = {
        {1, 0, "Reiter Liste", "--page-label=5"},  // found case-insensitively: hilfethemen_tk4.txt
        {1, 0, "Unbekannt", "--page-label=1"},
        {2, 0, "", "--page-label=1"},
        {2, 7, "", "--page-label=7"},
        {3, 0, "", "--page-label=2"},              // the table of contents
    };
    for (const auto& f : faelle) {
        svc.clear();
        EXPECT_TRUE(common::HilfeFunktion(p, f.typ, f.seite, f.thema, QString()));
        const auto* start = svc.last("StartProgram");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->caption, "evince");
        EXPECT_EQ(start->args, QStringList({f.seitenArg, p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf"}));
        EXPECT_TRUE(svc.messages().isEmpty());
    }
}

// In debug mode the line a topic was found in is shown with its page; no line, no box.
TEST_F(HilfeTest, DebugShowsTheTopicsLine) {
    p.debug = true;
    p.pdfProgramm = "evince";
    const auto themenBoxen = [this] {
        QStringList b;
        for (const QString& m : svc.messages())
            if (m.contains("Suchbegriff zKey")) b << m;
        return b;
    };
    EXPECT_TRUE(common::HilfeFunktion(p, 1, 0, "Reiter Liste", QString()));
    EXPECT_EQ(themenBoxen(),
              QStringList{"Themenzeile: Reiter Liste ....... 5\r\rSuchbegriff zKey: Reiter Liste\r\rSeitenzahl z2: 5"});
    svc.clear();
    EXPECT_TRUE(common::HilfeFunktion(p, 1, 0, "Unbekannt", QString()));
    EXPECT_TRUE(themenBoxen().isEmpty());
}

// Without a configured viewer the program's own window shows the topic's page;
// a second call reuses the window, and its search finds the next place of a word.
TEST_F(HilfeTest, WithoutViewerTheOwnWindowShowsTheTopicsPage) {
    const QString pdf = p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf";
    QString fehler;
    ASSERT_TRUE(tk::test::HandbuchAnlegen(pdf, p.programmPfad + "hilfethemen_tk4.txt",
                                          {"Reiter Liste", "Reiter Daten|Hier steht das Zauberwort.",
                                           "Dialog Archiv|Noch einmal das Zauberwort."},
                                          &fehler))
        << fehler.toStdString();
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(p.programmPfad + "hilfethemen_tk4.txt", zeilen));
    const int daten = common::HilfeSeite(zeilen, "Reiter Daten"), archiv = common::HilfeSeite(zeilen, "Dialog Archiv");
    ASSERT_GT(daten, 2);
    ASSERT_GT(archiv, daten);

    auto seite = [&] {
        QWidget* f = vcl::PdfFenster(pdf);
        auto* s = f ? f->findChild<QSpinBox*>("pdf_spnSeite") : nullptr;
        return s ? s->value() : -1;
    };
    EXPECT_TRUE(common::HilfeFunktion(p, 1, 0, "Reiter Daten", QString()));
    QApplication::processEvents();
    ASSERT_NE(vcl::PdfFenster(pdf), nullptr);
    EXPECT_TRUE(vcl::PdfFenster(pdf)->isVisible());
    EXPECT_EQ(seite(), daten);
    EXPECT_TRUE(common::HilfeFunktion(p, 2, 0, QString(), QString()));
    EXPECT_EQ(seite(), 1);
    EXPECT_EQ(svc.count("OpenDocument") + svc.count("StartProgram"), 0);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // the search: from the page shown to the next place, then on round the document
    QWidget* f = vcl::PdfFenster(pdf);
    auto* suche = f->findChild<QLineEdit*>("pdf_edSuche");
    auto* weiter = f->findChild<QToolButton*>("pdf_btnWeiter");
    ASSERT_NE(suche, nullptr);
    ASSERT_NE(weiter, nullptr);
    suche->setText("zauberwort");
    for (int erwartet : {daten, archiv, daten}) {
        weiter->click();
        EXPECT_EQ(seite(), erwartet);
    }
    suche->setText("Fehlt im Handbuch");
    weiter->click();
    EXPECT_EQ(seite(), daten);
    EXPECT_EQ(f->findChild<QLabel*>("pdf_lblTreffer")->text(), "Nicht gefunden");
    tk::test::PdfFensterSchliessen();
}

// A manual that is not there, a desktop that cannot open it or a viewer that does not start:
// the box names it and the call fails.
TEST_F(HilfeTest, DocumentThatCannotBeOpenedIsReportedAsFailure) {
    const struct {
        const char* fall;
        QString viewer, dokument;
        bool start;
        QString meldung;
    } faelle[] = {
        {"manual missing", "", "Fehlt.pdf", true, "Das Dokument kann nicht gefunden werden!?\r\r=> " + p.programmPfad + "Fehlt.pdf"},
        {"no readable PDF", "", "", true,
         "Das Dokument kann nicht geöffnet werden!?\r\r=> " + p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf"},
        {"viewer fails", "/nicht/da/evince", "", false,
         "Das PDF Programm kann nicht gestartet werden!?\r\r=> \"/nicht/da/evince\" " + p.programmPfad +
             "Handbuch_Tavrin_Kortavel_4.pdf"},
    };
    for (const auto& f : faelle) {
        svc.clear();
        svc.startAnswer = f.start;
        p.pdfProgramm = f.viewer;
        EXPECT_FALSE(common::HilfeFunktion(p, 2, 1, QString(), f.dokument)) << f.fall;
        ASSERT_NE(svc.last("MessageBox"), nullptr) << f.fall;
        EXPECT_EQ(svc.last("MessageBox")->caption, p.fehlerTitel) << f.fall;
        EXPECT_EQ(svc.lastMessage(), f.meldung) << f.fall;
        EXPECT_EQ(vcl::PdfFenster(p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf"), nullptr) << f.fall;
    }
}

TEST_F(HilfeTest, MissingTopicsFileIsExplainedAndTheManualStillOpens) {
    QFile::remove(p.programmPfad + "hilfethemen_tk4.txt");
    p.pdfProgramm = "evince";
    p.pdfSeite = "--page-label=%1";
    EXPECT_TRUE(common::HilfeFunktion(p, 1, 0, "Reiter Liste", QString()));
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Diese Themendatei kann nicht gefunden werden!?\r\r=> " + p.programmPfad +
                                             "Hilfethemen_TK4.txt"));
    EXPECT_TRUE(svc.lastMessage().endsWith("die Themendatei 'hilfethemen_tk4.txt' kopieren und sichern."));
    ASSERT_EQ(svc.count("StartProgram"), 1);
    EXPECT_EQ(svc.last("StartProgram")->args.first(), "--page-label=1");
}

// "Themen editieren": the topics file opens in the text editor (made empty when it
// is missing) and the manual beside it at page 2, its contents to copy from. Where
// the file does not open, one Information box says why and the manual opens at
// page 1, as the help command opens it.
TEST_F(HilfeTest, EditingTheTopicsOpensTheManualAtAPageThatDependsOnTheFileOpening) {
    p.pdfProgramm = "okular";
    p.pdfSeite = "-p %1";
    const QString vorhanden = p.programmPfad + "hilfethemen_tk4.txt";
    const QString fehlt = p.programmPfad + "Neu/Themen.txt";
    // below a file, where no folder can be made
    const QString unmoeglich = p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf/Themen.txt";
    ASSERT_TRUE(QDir().mkpath(p.programmPfad + "Neu"));
    const struct {
        const char* name;
        QString themen;       // the topics file asked for
        bool editor;          // a program opens text files
        bool geoeffnet;       // the topics file opened
        const char* grund;    // what the box says beyond the usual text
        const char* seite;
    } faelle[] = {
        {"file and editor", "Hilfethemen_TK4.txt", true, true, nullptr, "2"},
        {"no editor", "Hilfethemen_TK4.txt", false, false, "kein Programm eingerichtet", "1"},
        {"missing file", fehlt, true, true, nullptr, "2"},
        {"missing file that cannot be made", unmoeglich, true, false, "Sie kann hier nicht angelegt werden", "1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        svc.clear();
        svc.openAnswer = f.editor;
        p.themenDatei = f.themen;
        const QString pfad = f.themen == QLatin1String("Hilfethemen_TK4.txt") ? vorhanden : f.themen;
        EXPECT_EQ(common::HilfeFunktion(p, 99, 0, QString(), QString()), f.geoeffnet);
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_EQ(svc.last("MessageBox")->caption, "Information");
        EXPECT_TRUE(svc.lastMessage().startsWith("Die Themendatei können Sie direkt editieren.\r\rThemendatei: " + pfad))
            << svc.lastMessage().toStdString();
        if (f.grund) {
            EXPECT_TRUE(svc.lastMessage().contains(f.grund)) << svc.lastMessage().toStdString();
        }
        EXPECT_EQ(svc.count("OpenDocument"), f.themen == unmoeglich ? 0 : 1);
        if (f.geoeffnet) {
            EXPECT_EQ(svc.last("OpenDocument")->text, pfad);
        }
        ASSERT_EQ(svc.count("StartProgram"), 1);
        EXPECT_EQ(svc.last("StartProgram")->args,
                  QStringList({"-p", f.seite, p.programmPfad + "Handbuch_Tavrin_Kortavel_4.pdf"}));
    }
    // the missing file was made, empty; the file there was left as it was
    EXPECT_EQ(tk::test::DateiBytes(fehlt), QByteArray());
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(vorhanden, zeilen));
    EXPECT_EQ(zeilen, QStringList{"Reiter Liste ....... 5"});
}

// Every topic of a generated manual lands on the page its topics line names.
TEST(Handbuch, TopicsPointAtTheirPages) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    QTemporaryDir tmp;
    const QString quelle = tmp.filePath("h.txt");
    QFile f(quelle);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "= Handbuch Test\n\nEinleitung.\n";
    for (int i = 1; i <= 45; ++i)  // more chapters than one contents page holds
        text += QString("# Thema Nr. %1 mit Ümlaut\nText %1.\n\n").arg(i).toUtf8();
    f.write(text);
    f.close();
    QString fehler;
    ASSERT_TRUE(common::HandbuchSchreiben(quelle, tmp.filePath("h.pdf"), tmp.filePath("themen.txt"), &fehler)) << fehler.toStdString();
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(tmp.filePath("themen.txt"), zeilen));
    ASSERT_EQ(zeilen.size(), 45);
    for (int i : {1, 45}) {
        const QString thema = QString("Thema Nr. %1 mit Ümlaut").arg(i);
        const int seite = common::HilfeSeite(zeilen, thema);
        EXPECT_EQ(seite, 3 + i);  // title page, two contents pages
        QProcess pdf;
        pdf.start("pdftotext", {"-f", QString::number(seite), "-l", QString::number(seite), tmp.filePath("h.pdf"), "-"});
        ASSERT_TRUE(pdf.waitForFinished(10000));
        EXPECT_TRUE(QString::fromUtf8(pdf.readAllStandardOutput()).startsWith(thema)) << i;
    }
}

}  // namespace
