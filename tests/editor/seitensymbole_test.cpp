// The page icons of the Tables, Fields and import pages: each hands its view to
// the viewer or the export under its own file, clears only its own view, and the
// fields page's edit item follows what the page lists.

#include "editor/dialogs/felderdialog.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// A file that cannot be opened reads as "<fehlt>", so a missing export shows up in the failure
// text and cannot be mistaken for an empty file.
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Calls the handler directly, so an icon need not be visible to be clicked. ASSERT_TRUE leaves
// only this helper: after a missing handler the failure is recorded, but the calling test goes on.
void klick(vcl::TImage* bild) {
    ASSERT_TRUE(bild->OnClick) << bild->objectName().toStdString();
    bild->OnClick(bild);
}

class Seitensymbole : public EditorFixture {
protected:
    // The connect timer is stopped so that no connect starts in the middle of a test. The third
    // field of the user record is a row of 99 flags, here "1" plus 98 more ones; the leading one
    // is the administrator's right.
    pelsamo::TForm1& fenster() {
        auto& f = starten();
        f.frm1_tmrConnect->setEnabled(false);
        f.zBenutzerAktuell = "|Admin|x|1" + QString(98, '1') + "|";
        return f;
    }
};

TEST_F(Seitensymbole, RichTextLogsOpenExactlyTheFileJustWritten) {
    auto& f = fenster();
    using Ausloeser = std::function<void()>;
    // Turns a double click into the same kind of action as an icon click. The pointer is captured
    // by value because the lambda outlives the call that made it.
    auto doppel = [](vcl::TRichEdit* r) { return [r] { r->OnDblClick(r); }; };
    // One row per way of opening a log. On the import page the viewer has a file of its own, while
    // the export icon and the double click share Export.rtf.
    struct Fall {
        const char* name;
        vcl::TRichEdit* log;
        Ausloeser ausloesen;
        QString datei;
    } faelle[] = {
        {"tables export", f.frm1_rtf3_Status, [&] { klick(f.frm1_img3_Export); }, "Export_Funktion_Status.rtf"},
        {"tables log double click", f.frm1_rtf3_Status, doppel(f.frm1_rtf3_Status), "Export_Funktion_Status.rtf"},
        {"import viewer", f.frm1_rtf4_Status, [&] { klick(f.frm1_img4_Editor); }, "Export_Funktion_StatusImport.rtf"},
        {"import export", f.frm1_rtf4_Status, [&] { klick(f.frm1_img4_Export); }, "Export.rtf"},
        {"import log double click", f.frm1_rtf4_Status, doppel(f.frm1_rtf4_Status), "Export.rtf"},
        {"status log double click", f.frm1_rtf1_Status, doppel(f.frm1_rtf1_Status), "Export_Datenbank_Status.rtf"},
        {"export log double click", f.frm1_rtf5_Status, doppel(f.frm1_rtf5_Status),
         "Export_Funktion_StatusExport.rtf"},
    };
    // The folder has to exist before the stale copy can be created in it. zTempPfad ends with "/",
    // so file names are simply appended.
    QDir().mkpath(f.zTempPfad);
    int nr = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = f.zTempPfad + fall.datei;
        // a stale copy is overwritten, not opened
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        // The marker runs from Marke1 to Marke7. Several rows write the same file name, and the
        // number ties the content to the text set in this very round.
        const QString marke = QStringLiteral("Marke%1").arg(++nr);
        fall.log->setPlainText("Zeile " + marke);
        // Drops the calls recorded in earlier rounds; otherwise last("OpenDocument") could still
        // return the previous one.
        svc.clear();
        fall.ausloesen();
        // The file must start as RTF. Neither the stale "alt" nor the "<fehlt>" of a missing file
        // meets this.
        EXPECT_TRUE(lesen(datei).startsWith("{\\rtf1")) << lesen(datei).left(20).toStdString();
        EXPECT_TRUE(lesen(datei).contains(marke.toLatin1()));
        // Has to be an ASSERT, since the next line dereferences the result.
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        EXPECT_EQ(svc.last("OpenDocument")->text, datei);
    }
}

// Both logs are filled before each click, and afterwards each one must be empty exactly when it
// belongs to the clicked icon. The one comparison catches a log left full as well as a neighbour
// cleared by mistake.
TEST_F(Seitensymbole, ClearIconsEmptyOnlyTheirOwnLog) {
    auto& f = fenster();
    struct Fall {
        vcl::TImage* bild;
        vcl::TRichEdit* log;
    } faelle[] = {{f.frm1_img3_Schere, f.frm1_rtf3_Status}, {f.frm1_img4_Schere, f.frm1_rtf4_Status}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.bild->objectName().toStdString());
        // Filled anew in each round because the previous click emptied one of the two.
        for (const Fall& andere : faelle) andere.log->setPlainText("Inhalt");
        klick(fall.bild);
        for (const Fall& andere : faelle)
            EXPECT_EQ(andere.log->toPlainText().isEmpty(), andere.log == fall.log) << andere.log->objectName().toStdString();
    }
}

TEST_F(Seitensymbole, ImportOptionsToggleAndFileListExport) {
    auto& f = fenster();
    vcl::TCheckListBox* optionen = f.frm1_clb4_Optionen;
    // The state is compared with the one found here, so the test does not depend on whether the
    // options are shown at first. Two clicks must lead back to it.
    const bool vorher = optionen->Visible();
    klick(f.frm1_img4_Optionen);
    EXPECT_NE(optionen->Visible(), vorher);
    klick(f.frm1_img4_Optionen);
    EXPECT_EQ(optionen->Visible(), vorher);

    // Each entry ends with CR LF in the export, the last one too.
    f.frm1_flb4_Dateien->setItems({"KUNDEN.DBF", "AUFTRAG.DBF"});
    svc.clear();
    klick(f.frm1_img4_ExportD);
    const QString txt = f.zTempPfad + "Export.txt";
    EXPECT_EQ(lesen(txt), "KUNDEN.DBF\r\nAUFTRAG.DBF\r\n");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, txt);
}

TEST_F(Seitensymbole, FieldsGridExportsAndClears) {
    auto& f = fenster();
    vcl::TStringGrid* g = f.frm1_grd7_Fields;
    // Row 0 is the heading, rows 1 and 2 are the listed columns. A row's values sit in one cell,
    // separated by bars.
    g->setRowCount(3);
    g->setCell(0, 1, "|FELD_ID|int|");
    g->setCell(0, 2, "|name|varchar|");
    for (vcl::TImage* i : {f.frm1_img7_Editor, f.frm1_img7_Export}) {
        SCOPED_TRACE(i->objectName().toStdString());
        svc.clear();
        // Both icons write the same Export.txt. Without removing it, the second round could pass
        // on the file left by the first.
        QFile::remove(f.zTempPfad + "Export.txt");
        klick(i);
        EXPECT_TRUE(lesen(f.zTempPfad + "Export.txt").contains("name")) << lesen(f.zTempPfad + "Export.txt").data();
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        EXPECT_EQ(svc.last("OpenDocument")->text, f.zTempPfad + "Export.txt");
    }

    // No table was listed here, so the icons are shown and the edit item is enabled by hand.
    // Otherwise the checks that they are gone could pass without the click having done anything.
    for (vcl::TImage* i : {f.frm1_img7_Markierten, f.frm1_img7_ListeEnde, f.frm1_img7_Bearbeiten, f.frm1_img7_Editor,
                           f.frm1_img7_Export, f.frm1_img7_Schere})
        i->setVisible(true);
    f.frm1_MenuBearbeiten_Fields->setEnabled(true);
    klick(f.frm1_img7_Schere);
    // A cleared grid keeps two rows, the heading and one placeholder row holding "||", and the
    // title counts 0 entries.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), "||");
    EXPECT_EQ(f.frm1_lbl7_Titel15->Caption(), "Inhalt der Tabelle (0):");
    for (vcl::TImage* i : {f.frm1_img7_Markierten, f.frm1_img7_ListeEnde, f.frm1_img7_Bearbeiten, f.frm1_img7_Editor,
                           f.frm1_img7_Export, f.frm1_img7_Schere})
        EXPECT_FALSE(i->Visible()) << i->objectName().toStdString();
    EXPECT_FALSE(f.frm1_MenuBearbeiten_Fields->isEnabled());
}

// The edit item against the test server: disabled until a table's columns are
// listed, then it opens the field dialog on that table and the marked column.
class SeitensymboleDb : public EditorDbFixture<SeitensymboleDb> {
public:
    static constexpr const char* kDatenbank = "symbole";

protected:
};

TEST_F(SeitensymboleDb, FieldsEditItemOpensTheDialogOnTheListedTable) {
    TK_REQUIRE_TEST_DB(db);
    // Two columns, FELD_ID and name, which make the three grid rows expected below together with
    // the heading.
    db->exec("CREATE TABLE IF NOT EXISTS geraete (FELD_ID INT NOT NULL AUTO_INCREMENT, UNIQUE (FELD_ID),"
             " name VARCHAR(20)) ENGINE = InnoDB");
    ASSERT_TRUE(alsAdminVerbinden(*db));
    auto& f = *form;
    // Must exist before the edit item is used, as the test reads the labels it fills. Being local,
    // it is destroyed before the fixture is torn down.
    auto dialog = std::make_unique<pelsamo::TForm5>(form.get());

    EXPECT_FALSE(f.frm1_MenuBearbeiten_Fields->isEnabled());
    f.frm1_cb7_Tabelle->setText("geraete");
    f.frm1_btn7_AktuellClick(nullptr);
    // An ASSERT, because row 2 is marked further down and has to exist.
    ASSERT_EQ(f.frm1_grd7_Fields->RowCount(), 3);
    EXPECT_TRUE(f.frm1_MenuBearbeiten_Fields->isEnabled());

    // Row 2 is the second column, "name"; the dialog must show this number in frm5_lblRow.
    f.frm1_grd7_Fields->setRow(2);
    // Starts from another page, so that index 3 afterwards proves the edit item changed to the
    // fields page by itself.
    f.frm1_tabReiter->setActivePageIndex(0);
    svc.clear();
    f.frm1_MenuBearbeiten_Fields->OnClick(f.frm1_MenuBearbeiten_Fields);
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 3);
    EXPECT_EQ(svc.count("ShowModal"), 1);
    // The table name travels to the dialog in the second field of the title's hint, after the kind
    // of database.
    EXPECT_EQ(dialog->frm5_lblTitel->Hint(), "|MySQL|geraete|||");
    EXPECT_EQ(dialog->frm5_lblRow->Caption(), "2");

    klick(f.frm1_img7_Schere);
    EXPECT_FALSE(f.frm1_MenuBearbeiten_Fields->isEnabled());
}

}  // namespace
