// The export core: what each source kind and target writes into the export
// files (hidden rows, column selection, line-break bytes, quoting, HTML
// escaping), the file names, and the differences of the editor's rules.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/textfile.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/kleiner_datentraeger.h"
#include "tests/support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <memory>

using namespace tk::test;

namespace {

QByteArray ExportLesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

class AusgabeExport : public ServicesFixture {
protected:
    TempFolder ordner;
    common::AusgabePolitik p;
    std::unique_ptr<vcl::TStringGrid> liste;

    void SetUp() override {
        ServicesFixture::SetUp();
        p.tempPfad = ordner.path();
        p.programm = "Tavrin_Kortavel 4";
        p.version = "1.30";
        p.exportId = 9;
        // an order-list-like grid: header record in (0,0), row records in column 0; row 2 filtered away
        liste = std::make_unique<vcl::TStringGrid>(nullptr, 3, 5);
        liste->setObjectName("grdListe");
        liste->setCell(0, 0, "Titel|Nr|Name|Ort|");
        liste->setCell(0, 1, "  |1|Anna|Köln|");
        liste->setCell(0, 2, "|2|Ben|Bonn|");
        liste->setCell(0, 3, "|3|Carl \"C\";X|Ulm\r\nNord|");
        liste->setCell(0, 4, "|4|<b>&Dora</b>||");
        liste->setRowHeight(2, 0);
        liste->setColWidth(0, 40);
        liste->setColWidth(1, 80);
        liste->setColWidth(2, 0);
    }
    QString txt() const { return ordner.path() + "Export.txt"; }
    QByteArray text() const { return ExportLesen(txt()); }
    QString exportieren(int art, int ziel, QObject* k, const QString& datei = QString(), int extra = 0) {
        return common::ExportierenKern(p, art, ziel, extra, "Aktuelle Auftragsliste", datei, k);
    }
};

// Windows-1252 bytes of a text literal written in UTF-8.
QByteArray A(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }

TEST_F(AusgabeExport, GridRowsByTarget) {
    const QByteArray zeile3Pipe = A("|3|Carl \"C\";X|Ulm") + "\x8F\x90" + "Nord|";
    const struct {
        int ziel;
        int exportId;
        QByteArray erwartet;
    } faelle[] = {
        // files only: pipe records, the header from its first pipe, filtered row left out,
        // line breaks as bytes 143/144, leading blanks trimmed
        {-1, 9, "|Nr|Name|Ort|\r\n" + A("|1|Anna|Köln|\r\n") + zeile3Pipe + "\r\n|4|<b>&Dora</b>||\r\n"},
        // semicolons: fields holding ';' or '"' are quoted, quotes doubled; empty last field kept
        {11, 9, "Nr;Name;Ort\r\n" + A("1;Anna;Köln\r\n") + A("3;\"Carl \"\"C\"\";X\";Ulm") + "\x8F\x90" +
                    "Nord\r\n4;<b>&Dora</b>;\r\n"},
        // the export program's separator (tab): only the quote needs quoting
        {1, 9, "Nr\tName\tOrt\r\n" + A("1\tAnna\tKöln\r\n") + A("3\t\"Carl \"\"C\"\";X\"\tUlm") + "\x8F\x90" +
                   "Nord\r\n4\t<b>&Dora</b>\t\r\n"},
        // separator 124 keeps the records
        {1, 124, "|Nr|Name|Ort|\r\n" + A("|1|Anna|Köln|\r\n") + zeile3Pipe + "\r\n|4|<b>&Dora</b>||\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel);
        p.exportId = f.exportId;
        svc.clear();
        EXPECT_EQ(exportieren(common::kArtGridPipe, f.ziel, liste.get()), txt());
        EXPECT_EQ(text(), f.erwartet);
        // the companion holds the same rows as RTF
        const QByteArray rtf = ExportLesen(ordner.path() + "Export.rtf");
        EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).constData();
        EXPECT_TRUE(rtf.contains("|1|Anna|K\\'f6ln|"));
        // targets 1 and 11 open the text (no export program configured: the desktop's choice)
        EXPECT_EQ(svc.count("OpenDocument"), f.ziel == -1 ? 0 : 1);
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    }
}

TEST_F(AusgabeExport, ColumnSelectionPicksAndOrdersFields) {
    const struct {
        QString auswahl;
        QByteArray erwartet;
    } faelle[] = {
        {"|3|1|", "|Ort|Nr|\r\n" + A("|Köln|1|\r\n") + "|Ulm\x8F\x90Nord|3|\r\n||4|\r\n"},
        // the list ends at its first item that is no number
        {"|3|x|1|", "|Ort|\r\n" + A("|Köln|\r\n") + "|Ulm\x8F\x90Nord|\r\n||\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.auswahl.toStdString());
        EXPECT_EQ(exportieren(common::kArtGridPipe, -1, liste.get(), f.auswahl), txt());
        EXPECT_EQ(text(), f.erwartet);
    }
    // the HTML control line counts the selected fields
    exportieren(common::kArtGridPipe, 30, liste.get(), "|3|1|");
    EXPECT_TRUE(text().startsWith("Kopfzeile: ja    Rahmen: ja    Spalten: 2    Stil:\r\n|Ort|Nr|\r\n"));
    // a selected value keeps its blanks, tabs and no-break spaces at both ends, as an
    // unselected one does, in the text file and on the page
    liste->setCell(0, 1, QString::fromUtf8("|1| Anna\t|\u00A0Köln |"));
    exportieren(common::kArtGridPipe, -1, liste.get(), "|3|2|");
    EXPECT_TRUE(text().contains("|\xA0K\xF6ln | Anna\t|\r\n")) << text().toStdString();
    exportieren(common::kArtGridPipe, 30, liste.get(), "|2|");
    EXPECT_TRUE(ExportLesen(ordner.path() + "Export.html").contains("<td> Anna")) << text().toStdString();
}

TEST_F(AusgabeExport, ListsMemosAndCellGrids) {
    vcl::TListBox box;
    box.setItems({"eins", "|zwei|"});
    vcl::TMemo memo;
    memo.setLines({"Hallo", "Welt"});
    vcl::TStringGrid zellen(nullptr, 2, 3);
    zellen.setCell(0, 0, "A");
    zellen.setCell(1, 0, "B");
    zellen.setCell(0, 1, "a1");
    zellen.setCell(1, 1, "b1");
    zellen.setCell(0, 2, "a2");
    zellen.setRowHeight(1, 0);
    vcl::TStringGrid paar(nullptr, 2, 3);
    paar.setCell(0, 0, "|Nr| Name |Ort|");
    paar.setCell(1, 0, "|7| Eva\t|Linz\r\nSüd|");

    const struct {
        const char* fall;
        int art, ziel, extra;
        QObject* k;
        QByteArray erwartet;
    } faelle[] = {
        {"list with the list line", common::kArtListe, -1, 100, &box,
         "Spalten: 1   Kopfzeile: nein   Rahmen: nein\r\neins\r\n|zwei|\r\n"},
        {"list to HTML has no control line", common::kArtListe, 30, 0, &box, "eins\r\n|zwei|\r\n"},
        {"file list to HTML", common::kArtDateiListe, 30, 0, &box,
         "Kopfzeile: nein    Rahmen: ja    Spalten: 1    Stil:\r\neins\r\n|zwei|\r\n"},
        // a line that is no record keeps its last character
        {"memo to the export program", common::kArtMemo, 1, 0, &memo, "Hallo\r\nWelt\r\n"},
        {"cells, hidden row skipped", common::kArtGridZellen, -1, 0, &zellen, "|A|B|\r\n|a2||\r\n"},
        {"cells, every row", common::kArtGridAlle, -1, 0, &zellen, "|A|B|\r\n|a1|b1|\r\n|a2||\r\n"},
        // a title trimmed, a value whole
        {"titles and values", common::kArtGridPaar, -1, 0, &paar,
         "|Nr|7|\r\n|Name| Eva\t|\r\n" + A("|Ort|Linz") + "\x8F\x90" + A("Süd|\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(common::ExportierenKern(p, f.art, f.ziel, f.extra, "T", QString(), f.k), txt());
        EXPECT_EQ(text(), f.erwartet);
    }
    // a rich edit of kind 4 writes its own RTF; the text file gets its plain lines
    vcl::TRichEdit rich;
    rich.setText("Zeile {1}\nZeile 2");
    EXPECT_EQ(common::ExportierenKern(p, common::kArtRichRtf, -1, 0, "T", QString(), &rich), txt());
    EXPECT_EQ(text(), "Zeile {1}\r\nZeile 2\r\n");
    EXPECT_TRUE(ExportLesen(ordner.path() + "Export.rtf").contains("Zeile \\{1\\}"));
    // the wrong component for a kind fails with the export's box
    EXPECT_EQ(common::ExportierenKern(p, common::kArtMemo, -1, 0, "T", QString(), &box), "ERROR");
    EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionAllgemein: Exportieren");
}

TEST_F(AusgabeExport, HtmlPageIsEscapedAndDeclaresItsCharset) {
    p.htmlDaten = "";
    EXPECT_EQ(exportieren(common::kArtGridPipe, 30, liste.get()), txt());
    EXPECT_EQ(p.htmlDaten, "|Arial|2|Small Fonts|1|1|");
    const QString html = ordner.path() + "Export.html";
    const QByteArray seite = ExportLesen(html);
    EXPECT_TRUE(seite.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(seite.contains("<meta charset=\"windows-1252\">"));
    EXPECT_TRUE(seite.contains("<tr class=\"kopf\"><th>Nr</th><th>Name</th><th>Ort</th></tr>"));
    EXPECT_TRUE(seite.contains(A("<tr><td>1</td><td>Anna</td><td>Köln</td></tr>")));
    EXPECT_TRUE(seite.contains("<td>Carl &quot;C&quot;;X</td><td>Ulm<br>Nord</td>"));
    EXPECT_TRUE(seite.contains("<td>&lt;b&gt;&amp;Dora&lt;/b&gt;</td><td>&#160;</td>"));
    EXPECT_FALSE(seite.contains("Ben"));
    EXPECT_FALSE(seite.contains("Spalten:"));
    EXPECT_TRUE(seite.contains("<table border=\"1\""));
    EXPECT_TRUE(seite.trimmed().endsWith("</html>"));
    // tags are balanced
    for (const char* tag : {"tr", "td", "th", "table", "p", "b"})
        EXPECT_EQ(seite.count(QByteArray("<") + tag + ">") + seite.count(QByteArray("<") + tag + " "),
                  seite.count(QByteArray("</") + tag + ">"))
            << tag;
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, html);

    // a memo has no control line: one cell per line, no header row, no border
    vcl::TMemo memo;
    memo.setLines({"a|b", "Preis | Menge | Summe", "c"});
    common::ExportierenKern(p, common::kArtMemo, 30, 0, "Historie", QString(), &memo);
    const QByteArray memoSeite = ExportLesen(html);
    // a line of text is one cell, whole, whatever pipes it holds
    EXPECT_TRUE(memoSeite.contains("<tr><td>a|b</td></tr>"));
    EXPECT_TRUE(memoSeite.contains("<tr><td>Preis | Menge | Summe</td></tr>"));
    EXPECT_TRUE(memoSeite.contains("<tr><td>c</td></tr>"));
    EXPECT_FALSE(memoSeite.contains("<th>"));
    EXPECT_TRUE(memoSeite.contains("<table border=\"0\""));
}

TEST_F(AusgabeExport, HtmlPageNamesEveryFontOfTheSetting) {
    const struct {
        const char* daten;
        const char* body;
        const char* table;
    } faelle[] = {{"|Arial|2|Arial;Times New Roman|11|1|", "font-family: \"Arial\";",
                   "font-family: \"Arial\", \"Times New Roman\"; font-size: 11px;"},
                  {"|Courier New, Arial|2|;|11|1|", "font-family: \"Courier New\", \"Arial\";",
                   "font-family: sans-serif; font-size: 11px;"},
                  {"|Ar<i>al\"|2|Arial|11|1|", "font-family: \"Arial\";", "font-family: \"Arial\"; font-size: 11px;"}};
    for (const auto& f : faelle) {
        p.htmlDaten = f.daten;
        exportieren(common::kArtGridPipe, 30, liste.get());
        const QByteArray seite = ExportLesen(ordner.path() + "Export.html");
        EXPECT_TRUE(seite.contains(QByteArray("body { ") + f.body + " }")) << f.daten << "\n" << seite.left(600).data();
        EXPECT_TRUE(seite.contains(QByteArray("table { ") + f.table)) << f.daten << "\n" << seite.left(600).data();
    }
}

TEST_F(AusgabeExport, FileNamesAndRefusals) {
    // only the file name's extension changes
    EXPECT_EQ(common::EndungErsetzen("/tmp/alt.txt.d/Liste.TXT", ".rtf"), "/tmp/alt.txt.d/Liste.rtf");
    EXPECT_EQ(common::EndungErsetzen("/tmp/a.txt/ohne", ".rtf"), "/tmp/a.txt/ohne.rtf");
    EXPECT_TRUE(common::HatEndung("/x/B.Rtf", ".rtf"));
    EXPECT_FALSE(common::HatEndung("/x.rtf/b", ".rtf"));
    // a name spelled two ways is the one file that exists
    ordner.write("export.html", "alt");
    EXPECT_EQ(common::ExportDatei(ordner.path(), "Export.html"), ordner.path() + "export.html");
    exportieren(common::kArtGridPipe, 30, liste.get());
    EXPECT_TRUE(ExportLesen(ordner.path() + "export.html").startsWith("<!DOCTYPE html>"));
    EXPECT_FALSE(QFile::exists(ordner.path() + "Export.html"));

    // a named text file next to a folder whose name holds ".txt"
    const QString eigene = ordner.write("a.txt.d/Eigene.txt", "");
    EXPECT_EQ(exportieren(common::kArtGridPipe, -1, liste.get(), eigene), eigene);
    EXPECT_TRUE(QFile::exists(ordner.path() + "a.txt.d/Eigene.rtf"));

    // a named file that does not exist
    svc.clear();
    EXPECT_EQ(exportieren(common::kArtGridPipe, -1, liste.get(), ordner.path() + "fehlt.txt"), "ERROR FILE");
    EXPECT_EQ(svc.lastMessage(), "Exportieren - Datei nicht gefunden!?\r\r=> " + ordner.path() + "fehlt.txt");
    EXPECT_EQ(svc.last("MessageBox")->flags, vcl::mbOK | vcl::mbIconInformation);
    // an RTF name may be new in the order program, not in the editor
    const QString rtf = ordner.path() + "neu.rtf";
    EXPECT_EQ(exportieren(common::kArtGridPipe, -1, liste.get(), rtf), ordner.path() + "neu.txt");
    p.rtfNameMussExistieren = true;
    QFile::remove(rtf);
    EXPECT_EQ(exportieren(common::kArtGridPipe, -1, liste.get(), rtf), "ERROR FILE");

    // without the right nothing is written
    QFile::remove(txt());
    p.rechtExport = [] { return false; };
    EXPECT_EQ(exportieren(common::kArtGridPipe, 1, liste.get()), "");
    EXPECT_FALSE(QFile::exists(txt()));
}

TEST_F(AusgabeExport, ExportProgramAndRtfDocument) {
    // a configured program that does not exist: the converted file stays, the user is told
    p.exportPrg = "/nirgends/tabelle.exe";
    EXPECT_EQ(common::ExportausgabeKern(p, 1, 0, "T", QString()), "ERROR");  // no export file yet
    exportieren(common::kArtGridPipe, -1, liste.get());
    svc.clear();
    EXPECT_EQ(common::ExportausgabeKern(p, 1, 0, "T", QString()), "ERROR EXPORTPROGRAMM");
    EXPECT_TRUE(svc.lastMessage().startsWith("Das angegebene Exportprogramm kann nicht gefunden werden!?"));
    EXPECT_TRUE(text().startsWith("Nr\tName\tOrt\r\n"));
    // an existing program gets the file as its one argument
    p.exportPrg = ordner.write("prg/tabelle", "");
    exportieren(common::kArtGridPipe, 1, liste.get());
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_EQ(svc.last("StartProgram")->caption, p.exportPrg);
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{txt()});
    // target 40 opens the named RTF, else the temp folder's
    const QString eigene = ordner.write("Brief.rtf", "{\\rtf1 x}");
    common::ExportausgabeKern(p, 40, 0, "T", eigene);
    EXPECT_EQ(svc.last("OpenDocument")->text, eigene);
    common::ExportausgabeKern(p, 40, 0, "T", QString());
    EXPECT_EQ(svc.last("OpenDocument")->text, ordner.path() + "Export.rtf");
    // a named text file: the RTF program gets its RTF companion, not the text
    const QString liste40 = ordner.write("Liste.txt", "");
    p.vorlagenPrg = p.exportPrg;
    exportieren(common::kArtGridPipe, 40, liste.get(), liste40);
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{ordner.path() + "Liste.rtf"});
    EXPECT_TRUE(ExportLesen(ordner.path() + "Liste.rtf").startsWith("{\\rtf1"));
}

// An export that fails part way (the disk runs full) is reported, and the files of
// the last export stay as they were, with no temporary file beside them.
TEST_F(AusgabeExport, AFailedExportKeepsThePreviousFiles) {
    // a small export, and one large enough to be made on threads while it is written,
    // whose write fails after some blocks have gone out
    const struct {
        int zeilen;
        qint64 grenze;
    } faelle[] = {{3000, 8 * 1024}, {30000, 200 * 1024}};
    // the program's own Temp folder, whose files are written without a sync, is kept as whole
    vcl::MarkScratchFolder(ordner.path());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        svc.clear();
        vcl::TStringGrid g(nullptr, 2, f.zeilen + 1);
        g.setCell(0, 0, "|Nr|Wert|");
        for (int r = 1; r <= f.zeilen; ++r) g.setCell(0, r, QString("|%1|Wert der Zeile %1|").arg(r));
        ordner.write("Export.txt", "vorher\r\n");
        ordner.write("Export.rtf", "{\\rtf1 vorher}");
        ordner.write("Export.html", "<p>vorher</p>");
        QByteArray gross;
        for (int r = 1; r <= f.zeilen; ++r) gross += "|" + QByteArray::number(r) + "|Wert|\r\n";
        const QString liste = ordner.write("Liste.txt", gross);
        QString ergebnis, stufe;
        {
            tk::test::DateiGrenze voll(f.grenze);
            ergebnis = exportieren(common::kArtGridPipe, -1, &g);
            stufe = common::ExportausgabeKern(p, 30, 0, "T", liste);
        }
        EXPECT_EQ(ergebnis, common::kErgebnisFehler);
        EXPECT_EQ(stufe, common::kErgebnisFehler);
        EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionAllgemein: Exportieren");
        EXPECT_TRUE(svc.last("MessageBox")->text.contains("Die Datei ist zu groß für den Datenträger."))
            << svc.last("MessageBox")->text.toStdString();
        EXPECT_EQ(text(), "vorher\r\n");
        EXPECT_EQ(ExportLesen(ordner.path() + "Export.rtf"), "{\\rtf1 vorher}");
        EXPECT_EQ(ExportLesen(ordner.path() + "Export.html"), "<p>vorher</p>");
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files),
                  (QStringList{"Export.html", "Export.rtf", "Export.txt", "Liste.txt"}));
    }
}

// An export onto a disk that runs full (a small tmpfs) says so in its box; the files of
// the last export stay whole, with nothing beside them.
TEST_F(AusgabeExport, AnExportOntoAFullDiskSaysSoAndKeepsTheLastFiles) {
    KleinerDatentraeger platte(512 * 1024);
    if (!platte.bereit()) GTEST_SKIP() << platte.grund().toStdString();
    p.tempPfad = platte.pfad();
    vcl::MarkScratchFolder(p.tempPfad);
    common::ExportierenKern(p, common::kArtGridPipe, 40, 0, "Aktuelle Auftragsliste", QString(), liste.get());
    const QByteArray txtAlt = ExportLesen(platte.pfad() + "Export.txt"), rtfAlt = ExportLesen(platte.pfad() + "Export.rtf");
    ASSERT_TRUE(txtAlt.contains("Carl"));
    ASSERT_TRUE(rtfAlt.startsWith("{\\rtf1"));
    const int n = 30000;
    vcl::TStringGrid g(nullptr, 2, n + 1);
    g.setCell(0, 0, "|Nr|Wert|");
    for (int r = 1; r <= n; ++r) g.setCell(0, r, QString("|%1|Wert der Zeile %1|").arg(r));
    svc.clear();
    EXPECT_EQ(common::ExportierenKern(p, common::kArtGridPipe, 40, 0, "Aktuelle Auftragsliste", QString(), &g),
              common::kErgebnisFehler);
    ASSERT_NE(svc.last("MessageBox"), nullptr);
    EXPECT_TRUE(svc.last("MessageBox")->text.contains("kann nicht geschrieben werden: Der Datenträger ist voll."))
        << svc.last("MessageBox")->text.toStdString();
    EXPECT_EQ(ExportLesen(platte.pfad() + "Export.txt"), txtAlt);
    EXPECT_EQ(ExportLesen(platte.pfad() + "Export.rtf"), rtfAlt);
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Export.rtf", "Export.txt"}));
}

TEST_F(AusgabeExport, AFailedSeparatedTextIsNoExport) {
    // one of the files cannot be written (a folder holds its name): the box, "ERROR",
    // nothing opened or handed over; the same whether the rows go straight from the grid
    // or through the collected lines
    const struct {
        int ziel;
        const char* gesperrt;
        const char* geschrieben;  // the other file, written all the same
    } faelle[] = {{11, "Export.txt", "Export.rtf"}, {40, "Export.rtf", "Export.txt"}, {40, "Export.txt", nullptr}};
    for (const auto& f : faelle) {
        QFile::remove(ordner.path() + f.gesperrt);
        ASSERT_TRUE(QDir(ordner.path()).mkdir(f.gesperrt));
        for (const bool gesammelt : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.ziel << " " << f.gesperrt << " " << gesammelt);
            svc.clear();
            p.debug = gesammelt;  // the debug boxes take the collected way
            EXPECT_EQ(exportieren(common::kArtGridPipe, f.ziel, liste.get()), common::kErgebnisFehler);
            EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionAllgemein: Exportieren");
            EXPECT_EQ(svc.count("OpenDocument") + svc.count("StartProgram"), 0);
            if (f.geschrieben) {
                EXPECT_TRUE(ExportLesen(ordner.path() + f.geschrieben).contains("Carl"));
            }
        }
        ASSERT_TRUE(QDir(ordner.path()).rmdir(f.gesperrt));
    }
}

TEST_F(AusgabeExport, WideGridFieldsStayAsTheyAre) {
    // a grid of more than 55 columns exports fields 56 to 60 with their values
    vcl::TStringGrid g(nullptr, 60, 2);
    QString kopf = "|", zeile = "|";
    for (int i = 1; i <= 60; ++i) {
        kopf += QString("T%1|").arg(i);
        zeile += QString("w%1|").arg(i);
    }
    g.setCell(0, 0, kopf);
    g.setCell(0, 1, zeile);
    exportieren(common::kArtGridPipe, -1, &g);
    EXPECT_EQ(text(), (kopf + "\r\n" + zeile + "\r\n").toLatin1());
}

TEST_F(AusgabeExport, LargeExportKeepsEveryRowInOrder) {
    // enough rows for the work to be split: every row once, in order, in every file
    const int n = 70000;
    vcl::TStringGrid g(nullptr, 2, n + 1);
    g.setCell(0, 0, "|Nr|Wert|");
    for (int r = 1; r <= n; ++r) g.setCell(0, r, QString("|%1|ä%1|").arg(r));
    g.setRowHeight(40000, 0);
    exportieren(common::kArtGridPipe, 11, &g);
    const QList<QByteArray> zeilen = text().split('\n');
    ASSERT_EQ(zeilen.size(), n + 1);  // header, n - 1 rows, the empty rest after the last break
    bool inOrdnung = true;
    for (int r = 1, k = 1; r <= n; ++r) {
        if (r == 40000) continue;
        inOrdnung = inOrdnung && zeilen[k++] == QString("%1;ä%1\r").arg(r).toLatin1();
    }
    EXPECT_TRUE(inOrdnung);
    const QByteArray rtf = ExportLesen(ordner.path() + "Export.rtf");
    EXPECT_EQ(rtf.count("\\par\r\n"), n);
    EXPECT_TRUE(rtf.contains("|39999|\\'e439999|\\par\r\n|40001|"));

    exportieren(common::kArtGridPipe, 30, &g);
    const QByteArray seite = ExportLesen(ordner.path() + "Export.html");
    EXPECT_EQ(seite.count("<tr>"), n - 1);
    EXPECT_TRUE(seite.contains("<td>39999</td><td>\xe4" "39999</td></tr>\r\n<tr><td>40001</td>"));
    EXPECT_TRUE(seite.trimmed().endsWith("</html>"));
}

// A grid for the ways straight from the grid: every byte of the code page, quotes and
// separators, line breaks at the ends and inside, blanks to trim (a no-break space too),
// RTF and HTML specials, a line that is no record, short records, a row held as UTF-16,
// a hidden row; the header record `kopf` in (0,0).
std::unique_ptr<vcl::TStringGrid> GitterAllerZeichen(const QString& kopf) {
    QString alle = "|";
    for (int b = 1; b < 256; ++b)
        if (b != '|') alle += vcl::ansiChar(uchar(b));
    alle += "|";
    const QStringList zeilen = {
        alle,
        " \t|a\"b|c;d|e\tf|{g}\\h|  \r\n",
        "\r|1|2|\n",
        "kein Trenner am Anfang|x;|",
        "",
        "|",
        QStringLiteral("|\xa0 a\xa0|\vb\f|<&'>|\r\nc\r|\n\rd|x\x81\x8d\x9d\x8f\x90|"),
        "|nur|",
        "|Δ Ω;\"|ä|\r\n|",
        QStringLiteral("| anna@firma.de |WWW.firma.de|j\xf6rg@b\xfcro.de|x@y|https://a\"b|"),
        // values holding bars, protected as the editor's records page keeps them
        "|" + common::PipeWertGeschuetzt(u"a|b") + "|" + common::PipeWertGeschuetzt(u"|\";|") + "|",
        "|versteckt|",
    };
    auto g = std::make_unique<vcl::TStringGrid>(nullptr, 6, int(zeilen.size()) + 1);
    g->setCell(0, 0, kopf);
    for (int r = 0; r < zeilen.size(); ++r) g->setCell(0, r + 1, zeilen[r]);
    g->setRowHeight(int(zeilen.size()), 0);
    return g;
}

TEST_F(AusgabeExport, SeparatedTextFromTheGridMatchesTheCollectedRows) {
    // Target 11 writes its files straight from the grid; they must hold exactly what
    // separating the collected pipe records (target -1) and their RTF companion give.
    const std::unique_ptr<vcl::TStringGrid> gitter = GitterAllerZeichen("Kopf|Nr;1|\"Wert\"|<c>|d|e|");
    vcl::TStringGrid& g = *gitter;

    exportieren(common::kArtGridPipe, -1, &g);
    const QByteArray gesammelt = text();
    const QByteArray rtfGesammelt = ExportLesen(ordner.path() + "Export.rtf");
    for (const char trenner : {';', '\t', ','}) {
        SCOPED_TRACE(trenner);
        p.extraIstSelektor = true;
        exportieren(common::kArtGridPipe, 11, &g, QString(), trenner == ',' ? ',' : trenner == ';' ? 59 : 9);
        QByteArray erwartet;
        QList<QByteArray> teile = gesammelt.split('\n');
        teile.removeLast();
        for (const QByteArray& z : teile) {
            erwartet += vcl::toAnsi(common::ZeileGetrennt(vcl::fromAnsi(z.chopped(1)), QChar(trenner), common::Werte::Roh)) +
                        "\r\n";
        }
        EXPECT_EQ(text(), erwartet);
        // a grid that does not say it holds protected values keeps every byte of them
        if (trenner == ';') {
            EXPECT_TRUE(text().contains("\r\na\x7F\x7F" "b;\"\x7F\x7F\"\";\x7F\x7F\"\r\n")) << text().toStdString();
        }
        EXPECT_EQ(ExportLesen(ordner.path() + "Export.rtf"), rtfGesammelt);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(AusgabeExport, TabRecordsAndHtmlFromTheGridMatchTheCollectedWay) {
    // Targets 1, 11, 30 and 40 write their files straight from the grid; the collected way
    // (taken with the debug boxes) must give the same bytes in every file, whether the grid
    // holds the editor's carried values or records as they stand.
    // the header as it stands, a line break in it too
    const std::unique_ptr<vcl::TStringGrid> g = GitterAllerZeichen("Kopf|Nr;1|\"Wert\"|<c>|d\r\n |e|");
    for (const bool getragen : {false, true}) {
    SCOPED_TRACE(getragen);
    common::GitterWerteGetragen(g.get(), getragen);
    const QStringList dateien = {"Export.txt", "Export.rtf", "Export.html"};
    auto alleDateien = [&] {
        QList<QByteArray> inhalt;
        for (const QString& d : dateien) inhalt << ExportLesen(ordner.path() + d);
        for (const QString& d : dateien) QFile::remove(ordner.path() + d);
        return inhalt;
    };
    const struct {
        int ziel, exportId;
        const char* geoeffnet;
    } faelle[] = {{1, 9, "Export.txt"}, {1, 124, "Export.txt"}, {11, 9, "Export.txt"}, {30, 9, "Export.html"},
                  {40, 9, "Export.rtf"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.ziel << " " << f.exportId);
        p.exportId = f.exportId;
        p.debug = true;
        EXPECT_EQ(exportieren(common::kArtGridPipe, f.ziel, g.get()), txt());
        const QList<QByteArray> gesammelt = alleDateien();
        p.debug = false;
        svc.clear();
        EXPECT_EQ(exportieren(common::kArtGridPipe, f.ziel, g.get()), txt());
        const QList<QByteArray> gestroemt = alleDateien();
        for (int i = 0; i < dateien.size(); ++i) EXPECT_EQ(gestroemt[i], gesammelt[i]) << dateien[i].toStdString();
        EXPECT_EQ(svc.count("MessageBox"), 0);
        EXPECT_EQ(svc.count("OpenDocument"), 1);
        EXPECT_EQ(svc.last("OpenDocument")->text, ordner.path() + f.geoeffnet);
        if (f.ziel == 30) {
            // values keep their blanks and no-break spaces at both ends, link texts too
            const QByteArray anna = "<td><a href=\"mailto:anna@firma.de\"> anna@firma.de </a></td>";
            EXPECT_TRUE(gestroemt[2].contains("<td>\xa0 a\xa0</td>")) << gestroemt[2].toStdString();
            EXPECT_TRUE(gestroemt[2].contains(anna +
                                              "<td><a href=\"http://WWW.firma.de\">WWW.firma.de</a></td>"
                                              "<td><a href=\"mailto:j\xf6rg@b\xfcro.de\">j\xf6rg@b\xfcro.de</a></td>"
                                              "<td>x@y</td><td>https://a&quot;b</td>"))
                << gestroemt[2].toStdString();
        }
    }
    }
}

TEST_F(AusgabeExport, EditorRules) {
    // the editor's rules: hidden rows too, selection from its second item, extra as separator,
    // its search grid's header starts with "|Nr.", target 0 prints nothing
    p.druckPfad = false;
    p.versteckteAuslassen = false;
    p.auswahlAb = 2;
    p.extraIstSelektor = true;
    p.txtArgumentErsetzt = false;
    p.nummerSpalte = [](QObject* k) { return k->objectName() == "frm6_grdDaten"; };
    EXPECT_EQ(exportieren(common::kArtGridPipe, 0, liste.get()), txt());
    EXPECT_TRUE(text().contains("|2|Ben|Bonn|"));
    EXPECT_EQ(svc.count("PrintDialog"), 0);
    EXPECT_EQ(svc.count("OpenDocument"), 0);

    exportieren(common::kArtGridPipe, -1, liste.get(), "|9|3|1|");
    EXPECT_TRUE(text().startsWith("|Ort|Nr|\r\n"));

    exportieren(common::kArtGridPipe, 11, liste.get(), QString(), 9);
    EXPECT_TRUE(text().startsWith("Nr\tName\tOrt\r\n"));
    p.exportId = 9;
    exportieren(common::kArtGridPipe, 1, liste.get(), QString(), 59);
    EXPECT_TRUE(text().startsWith("Nr;Name;Ort\r\n"));
    p.exportId = 124;
    exportieren(common::kArtGridPipe, 1, liste.get(), QString(), 59);
    EXPECT_TRUE(text().startsWith("|Nr|Name|Ort|\r\n"));

    liste->setObjectName("frm6_grdDaten");
    exportieren(common::kArtGridPipe, -1, liste.get());
    // the rows carry their numbers, so the columns stay under their titles
    EXPECT_TRUE(text().startsWith("|Nr.|Nr|Name|Ort|\r\n|1|"));
    EXPECT_TRUE(text().contains("\r\n|2|2|Ben|Bonn|"));
}

// The evaluation's lines carry the status index and a blank in front of the record: each
// field is a cell of its own, under its title, whether the rows go straight from the grid
// or through the collected lines; a grid line without any bar is still one cell.
TEST_F(AusgabeExport, HtmlCellsOfLinesWithTextBeforeTheirFirstBar) {
    vcl::TStringGrid g(nullptr, 3, 4);
    g.setCell(0, 0, "|Nr|Betrifft|Status|");
    g.setCell(0, 1, "4 |10|Drucker|Offen|");
    g.setCell(0, 2, "-1|Summen:|1:30||");
    g.setCell(0, 3, "ohne Trenner");
    for (const bool gesammelt : {false, true}) {
        SCOPED_TRACE(gesammelt);
        p.debug = gesammelt;
        exportieren(common::kArtGridPipe, 30, &g);
        const QByteArray seite = ExportLesen(ordner.path() + "Export.html");
        EXPECT_TRUE(seite.contains("<tr><td>10</td><td>Drucker</td><td>Offen</td></tr>")) << seite.toStdString();
        EXPECT_TRUE(seite.contains("<tr><td>Summen:</td><td>1:30</td><td>&#160;</td></tr>"));
        EXPECT_TRUE(seite.contains("<tr><td>ohne Trenner</td><td>&#160;</td><td>&#160;</td></tr>"));
    }
}

// A character beyond U+FFFF is one reference on the page, not two halves; a lone half
// is no character.
TEST_F(AusgabeExport, HtmlWritesOneReferencePerCharacter) {
    QByteArray out;
    common::ausgabe::HtmlAnsiAnhaengen(out, QString::fromUtf8("a\xF0\x9F\x8E\xB5" "b\xC5\x81") + QChar(0xD83C) + "c");
    EXPECT_EQ(out, "a&#127925;b&#321;&#65533;c");
    // a control a browser would show as a Windows-1252 character is named
    out.clear();
    common::ausgabe::HtmlAnsiAnhaengen(out, QString::fromUtf16(u"x\u0082y\u0081z\u0080"));
    EXPECT_EQ(out, "x[U+0082]y&#129;z[U+0080]");
    vcl::TStringGrid g(nullptr, 2, 2);
    g.setCell(0, 0, "|Titel|");
    g.setCell(0, 1, QString::fromUtf8("|Lied \xF0\x9F\x8E\xB5|"));
    exportieren(common::kArtGridPipe, 30, &g);
    EXPECT_TRUE(ExportLesen(ordner.path() + "Export.html").contains("<td>Lied &#127925;</td>"));
}

// A grid that does not say it holds protected values keeps every byte of its values in
// every output: nothing is read as a protected bar.
TEST_F(AusgabeExport, ValuesOfAnUnmarkedGridStayAsTheyAre) {
    vcl::TStringGrid g(nullptr, 3, 2);
    g.setCell(0, 0, "|A|B|");
    g.setCell(0, 1, QString("|two") + QChar(0x7F) + QChar(0x7F) + "y|" + QChar(0x7F) + "~|");
    const QByteArray zwei = "two\x7F\x7Fy", tilde = "\x7F~";
    const struct {
        int ziel, exportId;
        QByteArray erwartet;
    } faelle[] = {
        {1, 9, "A\tB\r\n" + zwei + "\t" + tilde + "\r\n"},
        {1, 124, "|A|B|\r\n|" + zwei + "|" + tilde + "|\r\n"},
        {11, 9, "A;B\r\n" + zwei + ";" + tilde + "\r\n"},
        {20, 9, "|A|B|\r\n|" + zwei + "|" + tilde + "|\r\n"},
    };
    for (const bool gesammelt : {false, true}) {
        p.debug = gesammelt;
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.ziel << " " << f.exportId << " " << gesammelt);
            p.exportId = f.exportId;
            exportieren(common::kArtGridPipe, f.ziel, &g);
            EXPECT_EQ(text(), f.erwartet);
            EXPECT_TRUE(ExportLesen(ordner.path() + "Export.rtf").contains("|two\\'7f\\'7fy|\\'7f~|"));
        }
        exportieren(common::kArtGridPipe, 30, &g);
        EXPECT_TRUE(ExportLesen(ordner.path() + "Export.html").contains("<td>" + zwei + "</td><td>" + tilde + "</td>"));
    }
}

// The editor's carried values leave the program whole: bars and the mark byte given back,
// bytes as hex, line breaks as they are (quoted, never the bytes 143/144, which stand for
// themselves), values quoted as the import reads them back; NULL apart from the empty
// text (separated text, the records as they stand too: an empty field beside ""; the page
// and the RTF companion: "(NULL)" marked as the screen shows it). The page has the
// record's columns, not the grid's number column.
TEST_F(AusgabeExport, CarriedValuesAreWrittenWhole) {
    vcl::TStringGrid g(nullptr, 8, 3);
    common::GitterWerteGetragen(&g, true);
    g.setCell(0, 0, "|A|B|C|D|E|F|G|");
    g.setCell(0, 1, "|" + common::PipeWertGeschuetzt(u"two|y") + "|Zeile1\r\nZeile2|" + common::WertNull() + "|" +
                        common::WertAusBytes(QByteArray("\x7C\x00\xFF", 3)) + "| Rand" + QChar(0x8F) + "||(NULL)|");
    // a row that is written as it stands but for its empty text
    g.setCell(0, 2, "|a||c|d|e|f|g|");
    const QByteArray rand = " Rand\x8F";
    for (const bool gesammelt : {false, true}) {
        SCOPED_TRACE(gesammelt);
        p.debug = gesammelt;
        p.exportId = 9;
        exportieren(common::kArtGridPipe, 11, &g);
        EXPECT_EQ(text(), "A;B;C;D;E;F;G\r\ntwo|y;\"Zeile1\r\nZeile2\";;0x7C00FF;\"" + rand +
                              "\";\"\";(NULL)\r\na;\"\";c;d;e;f;g\r\n");
        const QByteArray rtfZeilen = "|\"two|y\"|\"Zeile1\\par Zeile2\"|{\\i\\cf1 (NULL)}|0x7C00FF|\" Rand\\'8f\"||(NULL)|"
                                     "\\par\r\n|a||c|d|e|f|g|";
        const auto rtfPruefen = [&] {
            const QByteArray rtf = ExportLesen(ordner.path() + "Export.rtf");
            EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red128\\green128\\blue128;}")) << rtf.toStdString();
            EXPECT_TRUE(rtf.contains(rtfZeilen)) << rtf.toStdString();
        };
        rtfPruefen();
        p.exportId = 124;
        for (const int ziel : {1, 20}) {
            exportieren(common::kArtGridPipe, ziel, &g);
            EXPECT_EQ(text(), "|A|B|C|D|E|F|G|\r\n|\"two|y\"|\"Zeile1\r\nZeile2\"||0x7C00FF|\"" + rand +
                                  "\"|\"\"|(NULL)|\r\n|a|\"\"|c|d|e|f|g|\r\n");
            rtfPruefen();
        }
        exportieren(common::kArtGridPipe, 30, &g);
        const QByteArray seite = ExportLesen(ordner.path() + "Export.html");
        EXPECT_TRUE(seite.contains("<tr class=\"kopf\"><th>A</th><th>B</th><th>C</th><th>D</th><th>E</th><th>F</th>"
                                   "<th>G</th></tr>"))
            << seite.toStdString();
        EXPECT_TRUE(seite.contains("<td>two|y</td><td>Zeile1<br>Zeile2</td><td class=\"null\"><i>(NULL)</i></td>"
                                   "<td>0x7C00FF</td><td> Rand&#143;</td><td>&#160;</td><td>(NULL)</td></tr>"))
            << seite.toStdString();
        EXPECT_TRUE(seite.contains("td.null { color: gray; }")) << seite.toStdString();
    }
}

// Every line break of a stored order text is one <br>, whichever pair it holds: the
// stored 144 143, or 143 144 as the listing read mode gives them; a blank line two.
// Alike in the list's page (streamed from the grid, or collected with the debug boxes)
// and in the page of the current order.
TEST_F(AusgabeExport, HtmlShowsEachStoredLineBreakOnce) {
    const QString gespeichert = QString(QChar(0x90)) + QChar(0x8F), gelesen = QString(QChar(0x8F)) + QChar(0x90);
    const struct {
        const char* was;
        QString text;
    } faelle[] = {
        {"stored", "Zeile 1" + gespeichert + "Zeile 2" + gespeichert + gespeichert + "Zeile 4"},
        {"listing read mode", "Zeile 1" + gelesen + "Zeile 2" + gelesen + gelesen + "Zeile 4"},
    };
    const QByteArray erwartet = "Zeile 1<br>Zeile 2<br><br>Zeile 4";
    const QString html = ordner.path() + "Export.html";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        vcl::TStringGrid gitter(nullptr, 2, 2);
        gitter.setCell(0, 0, "Titel|Nr|Text|");
        gitter.setCell(0, 1, "|7|" + f.text + "|");
        for (const bool debug : {false, true}) {
            p.debug = debug;
            exportieren(common::kArtGridPipe, 30, &gitter);
            EXPECT_TRUE(ExportLesen(html).contains("<td>" + erwartet + "</td>")) << debug << ExportLesen(html).toStdString();
        }
        p.debug = false;
        vcl::TStringGrid auftrag(nullptr, 2, 2);
        auftrag.setCell(0, 0, "|Nr|Text|");
        auftrag.setCell(1, 0, "|7|" + f.text + "|");
        common::ExportierenKern(p, common::kArtGridPaar, 30, 0, "Aktuelle Auftragsdaten", QString(), &auftrag);
        EXPECT_TRUE(ExportLesen(html).contains("<td>" + erwartet + "</td>")) << ExportLesen(html).toStdString();
    }
}

// A file that no program on the desktop opens is named, so the user can find it.
TEST_F(AusgabeExport, AFileNothingOpensIsNamed) {
    svc.startAnswer = false;
    p.exportId = 9;
    for (const int ziel : {1, 11, 20, 30}) {
        SCOPED_TRACE(ziel);
        svc.clear();
        exportieren(common::kArtGridPipe, ziel, liste.get());
        const QString datei = ordner.path() + (ziel == 30 ? "Export.html" : "Export.txt");
        EXPECT_EQ(svc.lastMessage(), "Für diese Datei ist kein Programm zum Öffnen eingerichtet.\r\r"
                                     "Die Datei wurde geschrieben:\r\r=> " + datei);
    }
    svc.startAnswer = true;
    svc.clear();
    exportieren(common::kArtGridPipe, 30, liste.get());
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

}  // namespace
