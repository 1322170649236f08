// The Records page's rows through the editor's export: to the text editor,
// as ";"-separated text and as an HTML page; hidden rows are exported too.

#include "tests/editor/editor_fixture.h"

#include "editor/data/exportieren.h"

#include <QFile>

using namespace tk::test;

namespace {

// Each test calls fenster for a started editor with a small filled grid, runs an export on it, and
// then compares the written file byte for byte through lesen or looks for pieces of it.
class DatensaetzeExport : public EditorFixture {
protected:
    pelsamo::TForm1& fenster() {
        auto& f = starten();
        // The third field of this user record is 99 characters long, all of them 1: the last one
        // of the literal and 98 more.
        f.zBenutzerAktuell = "|Admin|x|1" + QString(98, '1') + "|";
        vcl::TStringGrid* g = f.frm1_grd6_Inhalt;
        g->setColCount(3);
        g->setRowCount(4);
        // The whole record of a row sits in column 0, fields between bars; the export has to split
        // it by itself. The values hold a semicolon, angle brackets and an umlaut to exercise
        // quoting, escaping and encoding.
        g->setCell(0, 0, "|FELD_ID|Name|Ort|");
        g->setCell(0, 1, "|1|Anna|Köln|");
        g->setCell(0, 2, "|2|Ben; Co|Bonn|");
        g->setCell(0, 3, "|3|<Carl>|Ulm|");
        // A height of 0 hides the row of Ben, which the expected texts still contain.
        g->setRowHeight(2, 0);
        return f;
    }
    QByteArray lesen(const QString& pfad) {
        QFile f(pfad);
        // The marker keeps a missing file apart from an empty one in the failure output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

TEST_F(DatensaetzeExport, EditorIconOpensTheRowsAsText) {
    auto& f = fenster();
    // Drops what the start recorded, so that the OpenDocument found below comes from this click.
    svc.clear();
    f.frm1_img6_EditorClick(f.frm1_img6_Editor);
    const QString txt = f.zTempPfad + "Export.txt";
    EXPECT_EQ(lesen(txt), QString::fromUtf8("|FELD_ID|Name|Ort|\r\n|1|Anna|Köln|\r\n|2|Ben; Co|Bonn|\r\n|3|<Carl>|Ulm|\r\n")
                              .toLatin1());
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, txt);
    // enabled themselves (the page around them may be disabled while a connect runs)
    EXPECT_FALSE(f.frm1_img6_Editor->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(f.frm1_img6_Export->testAttribute(Qt::WA_ForceDisabled));
}

TEST_F(DatensaetzeExport, CsvAndHtml) {
    auto& f = fenster();
    // 59 is the character code of the semicolon, the separator in the expected text. Only "Ben;
    // Co" contains it, so only that field is put in quotes.
    EXPECT_EQ(pelsamo::Exportieren(1, 11, 59, "Records", QString(), f.frm1_grd6_Inhalt), f.zTempPfad + "Export.txt");
    EXPECT_EQ(lesen(f.zTempPfad + "Export.txt"),
              QString::fromUtf8("FELD_ID;Name;Ort\r\n1;Anna;Köln\r\n2;\"Ben; Co\";Bonn\r\n3;<Carl>;Ulm\r\n").toLatin1());

    // Emptied first, so that the value checked below must have been filled in by the export.
    f.zHTMLDaten.clear();
    pelsamo::Exportieren(1, 30, 0, "Records", QString(), f.frm1_grd6_Inhalt);
    EXPECT_EQ(f.zHTMLDaten, "|Arial|2|Small Fonts|1|1|");
    const QByteArray html = lesen(f.zTempPfad + "Export.html");
    EXPECT_TRUE(html.contains("<meta charset=\"windows-1252\">"));
    EXPECT_TRUE(html.contains("<th>FELD_ID</th><th>Name</th><th>Ort</th>"));
    EXPECT_TRUE(html.contains("<td>2</td><td>Ben; Co</td><td>Bonn</td>"));
    EXPECT_TRUE(html.contains("<td>&lt;Carl&gt;</td>"));
    EXPECT_EQ(svc.last("OpenDocument")->text, f.zTempPfad + "Export.html");

    // the editor prints nothing: target 0 only writes the files
    svc.clear();
    pelsamo::Exportieren(1, 0, 0, QString(), QString(), f.frm1_grd6_Inhalt);
    EXPECT_EQ(svc.count("PrintDialog"), 0);
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    EXPECT_TRUE(QFile::exists(f.zTempPfad + "Export.rtf"));
}

}  // namespace
