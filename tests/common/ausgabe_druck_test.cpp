// Printing an export control file into a PDF chosen in the print dialog, read
// back with pdftotext: columns, control line, page breaks, copies, cancel.

#include "common/ausgabe.h"
#include "platform/components.h"
#include "tests/support/test_fixture.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

using namespace tk::test;

namespace {

class AusgabeDruck : public ServicesFixture {
protected:
    TempFolder ordner;
    common::AusgabePolitik p;

    void SetUp() override {
        ServicesFixture::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
        p.tempPfad = ordner.path();
        p.programm = "Tavrin_Kortavel 4";
        p.version = "1.30";
        p.ausdruck = "|Arial|7|0|0|";
        p.stempel = [](int, const QString&) { return QString("07.03.2009, 14:05:09  (Sa)"); };
    }
    QString pdf() const { return ordner.path() + "druck.pdf"; }
    // The PDF as text, pages separated by form feeds.
    QString PdfText() const {
        QProcess pp;
        pp.start("pdftotext", {"-layout", pdf(), "-"});
        if (!pp.waitForFinished(20000)) return "<pdftotext hängt>";
        return QString::fromUtf8(pp.readAllStandardOutput());
    }
    std::unique_ptr<vcl::TStringGrid> Liste(int zeilen) {
        auto g = std::make_unique<vcl::TStringGrid>(nullptr, 3, zeilen + 1);
        g->setCell(0, 0, "|Nummer|Kunde|Standort|");
        for (int r = 1; r <= zeilen; ++r)
            g->setCell(0, r, QString("|N%1|Kunde%1|Ort%1|").arg(r));
        g->setColWidth(0, 100);
        g->setColWidth(1, 200);
        g->setColWidth(2, 100);
        return g;
    }
};

TEST_F(AusgabeDruck, GridPrintKeepsItsColumnsAndBreaksPages) {
    auto g = Liste(150);
    g->setRowHeight(5, 0);
    bool wiederholen = false;
    QString wiederholTitel;
    p.druckWiederholen = [&](const QString& t, bool an) {
        wiederholen = an;
        wiederholTitel = t;
    };
    svc.printAnswers.push_back(pdf());
    EXPECT_EQ(common::ExportierenKern(p, common::kArtGridPipe, 0, 0, "Aktuelle Auftragsliste", QString(), g.get()),
              ordner.path() + "Export.txt");
    EXPECT_TRUE(wiederholen);
    EXPECT_EQ(wiederholTitel, "Aktuelle Auftragsliste");

    // the control line names the column count first and carries frames and widths
    QFile f(ordner.path() + "Export.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_TRUE(zeilen[0].startsWith("Spalten: 3    Kopf: ja  Rahmen: ja  Breiten: |100|200|100|")) << zeilen[0].constData();
    EXPECT_EQ(zeilen[1], "|Nummer|Kunde|Standort|\r");
    EXPECT_EQ(zeilen[2], "|N1|Kunde1|Ort1|\r");

    const QString text = PdfText();
    const QStringList seiten = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 2) << text.toStdString();
    EXPECT_TRUE(seiten[0].contains(QRegularExpression(R"(Tavrin_Kortavel 4 +V1\.30 - 07\.03\.2009, 14:05:09 +\(Sa\))")))
        << seiten[0].left(400).toStdString();
    EXPECT_TRUE(seiten[0].contains("Seite: 1"));
    EXPECT_TRUE(seiten[1].contains("Seite: 2"));
    // the three columns side by side on one line, the header once
    EXPECT_TRUE(seiten[0].contains(QRegularExpression("Nummer +Kunde +Standort")));
    EXPECT_TRUE(seiten[0].contains(QRegularExpression("N1 +Kunde1 +Ort1")));
    EXPECT_EQ(text.count("Nummer"), 1);
    EXPECT_FALSE(text.contains("Spalten:"));
    EXPECT_FALSE(text.contains("Breiten"));
    EXPECT_FALSE(text.contains("Kunde5 "));
    EXPECT_TRUE(text.contains("Kunde150"));
}

// A print of chosen columns: the control line carries the count and the widths of
// the chosen fields, in the order chosen, and the print shows exactly those.
TEST_F(AusgabeDruck, ChosenColumnsPrintWithTheirWidths) {
    auto g = Liste(3);
    g->setColWidth(2, 150);
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        p.htmlSpaltenAusAuswahl = !editor;
        p.auswahlAb = editor ? 2 : 1;
        svc.printAnswers.push_back(pdf());
        common::ExportierenKern(p, common::kArtGridPipe, 0, 0, "Liste", editor ? "|0|3|1|" : "|3|1|", g.get());
        QFile f(ordner.path() + "Export.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readLine().startsWith("Spalten: 2    Kopf: ja  Rahmen: ja  Breiten: |150|100|  "));
        const QString text = PdfText();
        EXPECT_TRUE(text.contains(QRegularExpression("Standort +Nummer"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Ort3 +N3")));
        EXPECT_FALSE(text.contains("Kunde"));
    }
}

// The control line as others write it: a width list that ends the line keeps its last
// column; a print of one column stays on the portrait page it was set to.
TEST_F(AusgabeDruck, ControlLineWidthsAndPortraitPages) {
    const QString datei = ordner.write("b.txt", "Spalten: 3  Rahmen: ja  Breiten: |100|200|100|\r\n|links|mitte|rechts|\r\n");
    svc.printAnswers.push_back(pdf());
    ASSERT_TRUE(common::DruckenKern(p, 1, datei));
    EXPECT_TRUE(PdfText().contains(QRegularExpression("links +mitte +rechts"))) << PdfText().toStdString();

    auto seitenGroesse = [this] {
        QProcess pp;
        pp.start("pdfinfo", {pdf()});
        pp.waitForFinished(20000);
        const QRegularExpressionMatch m =
            QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(QString::fromUtf8(pp.readAllStandardOutput()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    };
    vcl::TMemo memo;
    memo.setLines({"Eine Zeile der Historie, die breiter ist als ein Drittel der Seite"});
    auto g = Liste(2);
    const struct {
        const char* fall;
        QObject* komponente;
        int art;
        bool quer;
    } faelle[] = {
        {"memo", &memo, common::kArtMemo, false},
        {"narrow grid", g.get(), common::kArtGridPipe, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        svc.printAnswers.push_back(pdf());
        common::ExportierenKern(p, f.art, 0, 0, "T", QString(), f.komponente);
        const QSizeF seite = seitenGroesse();
        ASSERT_FALSE(seite.isEmpty());
        EXPECT_EQ(seite.width() > seite.height(), f.quer) << seite.width() << " x " << seite.height();
    }
}

// A list of many columns stays readable: each column keeps the room its text has on
// screen, a row too wide for the page goes on below, never a few letters per column.
TEST_F(AusgabeDruck, WideListsKeepReadableColumns) {
    const int spalten = 25, zeilen = 3;
    vcl::TStringGrid g(nullptr, spalten, zeilen + 1);
    QString kopf = "|";
    for (int c = 1; c <= spalten; ++c) kopf += QString("Titel%1|").arg(c, 2, 10, QChar('0'));
    g.setCell(0, 0, kopf);
    for (int r = 1; r <= zeilen; ++r) {
        QString z = "|";
        for (int c = 1; c <= spalten; ++c) z += QString("Sp%1Zeile%2|").arg(c, 2, 10, QChar('0')).arg(r);
        g.setCell(0, r, z);
    }
    for (int c = 0; c < spalten; ++c) g.setColWidth(c, 100);
    p.ausdruck = "|Arial|7|0|-1|";
    svc.printAnswers.push_back(pdf());
    common::ExportierenKern(p, common::kArtGridPipe, 0, 0, "Liste", QString(), &g);
    // every title and value whole, and no two of them drawn over each other
    QProcess pp;
    pp.start("pdftotext", {"-bbox", pdf(), "-"});
    ASSERT_TRUE(pp.waitForFinished(20000));
    const QString boxen = QString::fromUtf8(pp.readAllStandardOutput());
    QHash<QString, QRectF> woerter;
    const QRegularExpression wort(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = wort.globalMatch(boxen); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        woerter.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    QStringList erwartet;
    for (int c = 1; c <= spalten; ++c) {
        const QString n = QString("%1").arg(c, 2, 10, QChar('0'));
        erwartet << "Titel" + n;
        for (int r = 1; r <= zeilen; ++r) erwartet << QString("Sp%1Zeile%2").arg(n).arg(r);
    }
    for (const QString& w : erwartet) EXPECT_TRUE(woerter.contains(w)) << w.toStdString();
    int ueberlappend = 0;
    for (const QString& a : erwartet)
        for (const QString& b : erwartet)
            if (a < b && woerter.contains(a) && woerter.contains(b) &&
                woerter[a].adjusted(0.5, 0.5, -0.5, -0.5).intersects(woerter[b]))
                ++ueberlappend;
    EXPECT_EQ(ueberlappend, 0);
    // a row continued below stays with its row: all of row 1 above row 2
    EXPECT_LT(woerter.value("Sp25Zeile1").top(), woerter.value("Sp01Zeile2").top());
}

TEST_F(AusgabeDruck, CopiesCancelAndBrokenWidths) {
    // a memo: no control line, every line printed, the first one too
    vcl::TMemo memo;
    memo.setLines({"Erste Zeile", "Zweite Zeile"});
    svc.printAnswers.push_back(pdf());
    svc.printCopies = 2;
    common::ExportierenKern(p, common::kArtMemo, 0, 0, "Aktuelle Historie", QString(), &memo);
    QString text = PdfText();
    // two copies, each printed once
    EXPECT_EQ(text.count("Erste Zeile"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Seite: 1"), 2);
    ASSERT_NE(svc.last("PrintDialog"), nullptr);
    EXPECT_EQ(svc.last("PrintDialog")->flags, 1);  // offered with one copy

    // cancelled: nothing printed, false
    QFile::remove(pdf());
    svc.printCopies = 1;
    EXPECT_FALSE(common::DruckenKern(p, 1, QString()));
    EXPECT_FALSE(QFile::exists(pdf()));

    // widths that are all zero, and a missing width: columns still apart
    const QString datei = ordner.write("w.txt", "Spalten: 2  Rahmen: ja  Breiten: |0|0|  \r\n|links|rechts|\r\n");
    svc.printAnswers.push_back(pdf());
    EXPECT_TRUE(common::DruckenKern(p, 1, datei));
    EXPECT_TRUE(PdfText().contains(QRegularExpression("links +rechts")));

    // a missing file is reported, not printed
    svc.printAnswers.push_back(pdf());
    EXPECT_FALSE(common::DruckenKern(p, 1, ordner.path() + "fehlt.txt"));
    EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionAllgemein: Drucken");

    // without the right the dialog is not even shown
    svc.clear();
    p.rechtDrucken = [] { return false; };
    EXPECT_FALSE(common::DruckenKern(p, 1, datei));
    EXPECT_EQ(svc.count("PrintDialog"), 0);
}

}  // namespace
