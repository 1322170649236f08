// The order list grid: how a cell is drawn, row navigation over hidden rows,
// selecting a row, and sorting by a title click.
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/listengitter.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/orders/statustexte.h"
#include "platform/components_graphics.h"
#include "tests/support/test_fixture.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace kortavel;
using common::DateiPipe;

// A 35-field order with the given fields set.
QString GitterAuftrag(std::initializer_list<std::pair<int, QString>> felder) {
    // A record starts and ends with a separator, so 36 of them enclose 35 empty fields: field n
    // lies between separator n and the next one.
    QString record = QString(36, u'|');
    // Mode 2 writes a field and returns the changed record. The number set here is a default that
    // several cases on field 1 expect as the cell's text.
    record = DateiPipe(2, 1, record, "090307140509");
    // The pairs are applied after the default and in the order given, so {1, "A1"} replaces the
    // number and a later pair for the same field would win.
    for (const auto& [n, wert] : felder) record = DateiPipe(2, n, record, wert);
    return record;
}

// The view that a table row starts from: the known statuses, no order listed as unread, and the
// list sorted by field 1. Every other option keeps the struct's own default, so a case has to
// switch on what it tests.
ListenAnsicht Grundansicht() {
    ListenAnsicht a;
    a.lzStatus = StatusListe();
    a.zUngelesen = "|";
    a.iListeSpalte = 1;
    return a;
}

// Only the set expectations are checked.
struct Erwartet {
// Makes an optional name_ and a setter name() that returns the object, so a table row can chain
// its expectations. An optional left empty means that the case says nothing about that property.
#define ERWARTET(typ, name) \
    std::optional<typ> name##_; \
    Erwartet& name(typ v) { \
        name##_ = v; \
        return *this; \
    }
    // Each entry needs its own check in the loop of DecisionTable. An expectation added here
    // without one would compile and be ignored.
    ERWARTET(QString, text)
    ERWARTET(QString, suffix)
    ERWARTET(int, hintergrund)
    ERWARTET(int, schrift)
    ERWARTET(int, bild)
    ERWARTET(int, einzug)
    ERWARTET(int, randLinks)
    ERWARTET(int, eskalationsRahmen)
    ERWARTET(int, sortBild)
    ERWARTET(int, sortFarbe)
    ERWARTET(bool, fett)
    ERWARTET(bool, kursiv)
    ERWARTET(bool, terminRahmen)
    ERWARTET(bool, auswahlRahmen)
#undef ERWARTET
};

// Calls the drawing decision directly, without a window or a grid, and compares the returned cell
// with the table. Row 0 is the title row, where the record holds column titles instead of an
// order.
TEST(ListenZelle, DecisionTable) {
    // Three site records separated by commas, one of them quoted; the third field is the colour.
    // "Blau" does not start with cl, so Haus B is expected in black. "(EG)" is listed as a site of
    // its own, so it is split off as a suffix, while "(OG)" is not listed and stays in the text.
    // Some of the lambdas below capture this string by reference, so it must outlive the table.
    const QString standorte = "|Haus A|1|clRed|Zentrale|,\"|Haus B|2|Blau||\",|(EG)|0|clGreen||";
    struct Fall {
        const char* name;
        // Changes the base view for one case; {} leaves the function empty.
        std::function<void(ListenAnsicht&)> optionen;
        QString record;
        // The field number within the record, not a grid column: the decision does not depend on
        // the order in which the columns are shown.
        int zeile, feld;
        // Whether the cell belongs to the selected row. In a data row this gives the selection
        // frame, in the title row it does not.
        bool markiert;
        Erwartet e;
    } faelle[] = {
        {"status picture by status code", {}, GitterAuftrag({{4, "Offen"}}), 3, 1, false,
         Erwartet().text("090307140509").schrift(vcl::clMaroon).bild(3).einzug(19)},
        {"status outside the list: text only", {}, GitterAuftrag({{4, "Unbekannt"}}), 3, 1, false,
         Erwartet().text("090307140509").bild(-1).einzug(0)},
        {"status beyond the last picture", [](ListenAnsicht& a) { a.bildAnzahl = 3; }, GitterAuftrag({{4, "Offen"}}), 3, 1,
         false, Erwartet().bild(-1).einzug(0)},
        {"unread by flag: yellow italic", [](ListenAnsicht& a) { a.oKursiv = true; }, GitterAuftrag({{30, "1"}}), 2, 1, false,
         Erwartet().hintergrund(vcl::clYellow).kursiv(true)},
        {"unread by list, date field", [](ListenAnsicht& a) { a.oKursiv = true, a.zUngelesen = "|1|090307140509|"; },
         GitterAuftrag({{3, "07.03.2009"}, {30, "0"}}), 2, 3, false,
         Erwartet().hintergrund(vcl::clYellow).schrift(vcl::clNavy).kursiv(true)},
        {"unread mark only with the option", {}, GitterAuftrag({{30, "1"}}), 2, 1, false,
         Erwartet().hintergrund(vcl::clWhite).kursiv(false)},
        {"unread mark only on fields 1 and 3", [](ListenAnsicht& a) { a.oKursiv = true; }, GitterAuftrag({{30, "1"}}), 2, 2,
         false, Erwartet().hintergrund(vcl::clWhite).kursiv(false)},
        {"escalation 1 wins over the unread mark on the title", [](ListenAnsicht& a) { a.oKursiv = true; },
         GitterAuftrag({{2, "Drucker"}, {19, "Stufe I"}, {30, "1"}}), 2, 2, false,
         Erwartet().hintergrund(vcl::clRed).schrift(vcl::clWhite).eskalationsRahmen(2)},
        {"Stufe III is level 2", {}, GitterAuftrag({{19, "Stufe III"}}), 2, 19, false,
         Erwartet().text("Stufe III").hintergrund(vcl::clRed).schrift(vcl::clWhite).bild(kBildEskalation).randLinks(22).eskalationsRahmen(1)},
        {"empty escalation", {}, GitterAuftrag({}), 2, 19, false,
         Erwartet().text("[Status und Priorität beachten]").hintergrund(vcl::clWhite).schrift(vcl::clGray).bild(-1).eskalationsRahmen(0)},
        {"title bold on request", [](ListenAnsicht& a) { a.oBold_A1 = true; }, GitterAuftrag({{2, "x"}}), 2, 2, false,
         Erwartet().schrift(vcl::clRed).fett(true)},
        {"priority 100", {}, GitterAuftrag({{5, "100%"}}), 2, 5, false, Erwartet().schrift(vcl::clMaroon)},
        {"priority 51 to 99", {}, GitterAuftrag({{5, " 51 %"}}), 2, 5, false, Erwartet().schrift(vcl::clOlive)},
        {"priority below 51 or none", {}, GitterAuftrag({{5, "x%"}}), 2, 5, false, Erwartet().schrift(vcl::clGreen)},
        {"fewer colours", [](ListenAnsicht& a) { a.oFarbReduz = true; }, GitterAuftrag({{5, "100%"}}), 2, 5, false,
         Erwartet().schrift(vcl::clBlack)},
        {"site colour from the site list", [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; },
         GitterAuftrag({{8, "Haus A"}}), 2, 8, false, Erwartet().text("Haus A").suffix("").schrift(vcl::clRed)},
        {"site colour without cl is black", [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; },
         GitterAuftrag({{8, "Haus B"}, {18, "R 12"}}), 2, 18, false, Erwartet().text("R 12").schrift(vcl::clBlack)},
        {"rooms take the site's colour", [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; },
         GitterAuftrag({{8, "Haus A"}, {18, "R (1)"}}), 2, 18, false, Erwartet().text("R (1)").suffix("").schrift(vcl::clRed)},
        {"site not listed keeps the field's colour",
         [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; }, GitterAuftrag({{8, "Haus C"}}), 2, 8,
         false, Erwartet().text("Haus C").schrift(vcl::clBlack)},
        {"listed bracket part becomes a suffix",
         [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; }, GitterAuftrag({{8, "Haus C (EG)"}}), 2,
         8, false, Erwartet().text("Haus C  ").suffix("(EG)").schrift(vcl::clBlack)},
        {"unlisted bracket part stays in the text",
         [&](ListenAnsicht& a) { a.oStandorte = true, a.zStandortListe = standorte; }, GitterAuftrag({{8, "Haus A (OG)"}}), 2,
         8, false, Erwartet().text("Haus A (OG)").suffix("")},
        {"sites plain without the option", [&](ListenAnsicht& a) { a.zStandortListe = standorte; },
         GitterAuftrag({{8, "Haus C (EG)"}}), 2, 8, false, Erwartet().text("Haus C (EG)").suffix("").schrift(vcl::clBlack)},
        {"subject with appointment", [](ListenAnsicht& a) { a.oBold_B1 = true; },
         GitterAuftrag({{9, "Netz"}, {16, "01.04.2009  Intervall: Einmalig"}}), 2, 9, false,
         Erwartet().schrift(vcl::clRed).bild(kBildTermin).einzug(16).fett(true).terminRahmen(true)},
        {"message type picture", {}, GitterAuftrag({{12, "Telefon / Fax"}}), 2, 12, false, Erwartet().bild(15).einzug(19)},
        {"Frontend in aqua", {}, GitterAuftrag({{12, "Frontend"}}), 2, 12, false,
         Erwartet().hintergrund(vcl::clAqua).schrift(vcl::clNavy).bild(27)},
        {"frontend in lower case: picture only", {}, GitterAuftrag({{12, "frontend"}}), 2, 12, false,
         Erwartet().hintergrund(vcl::clWhite).schrift(vcl::clBlack).bild(27)},
        {"search hit in any case", [](ListenAnsicht& a) { a.oZelleFarbe = true, a.zSuche = "OFF"; },
         GitterAuftrag({{4, "Offen"}}), 2, 4, false, Erwartet().hintergrund(vcl::clYellow)},
        {"search respects case on request",
         [](ListenAnsicht& a) { a.oZelleFarbe = true, a.oGrossKl = true, a.zSuche = "OFF"; }, GitterAuftrag({{4, "Offen"}}),
         2, 4, false, Erwartet().hintergrund(vcl::clWhite)},
        {"search colour over escalation, frames stay",
         [](ListenAnsicht& a) { a.oZelleFarbe = true, a.zSuche = "druck"; },
         GitterAuftrag({{2, "Drucker"}, {19, "Stufe I"}}), 2, 2, true,
         Erwartet().hintergrund(vcl::clYellow).eskalationsRahmen(2).auswahlRahmen(true)},
        {"sort mark ascending", {}, "|Auftragnummer|Auftrag|", 0, 1, false,
         Erwartet().text("Auftragnummer").hintergrund(kTitelFarbe).sortBild(kBildAufsteigend).sortFarbe(vcl::clBlue)},
        {"sort mark descending, numbered titles in debug mode",
         [](ListenAnsicht& a) { a.oListeSort = true, a.oDebug = true, a.iListeSpalte = 2; }, "|Auftragnummer|Auftrag|",
         0, 2, true, Erwartet().text("2: Auftrag").sortBild(kBildAbsteigend).sortFarbe(vcl::clRed).auswahlRahmen(false)},
        {"no sort mark on other titles", {}, "|Auftragnummer|Auftrag|", 0, 2, false, Erwartet().sortBild(-1)},
        {"order text on one line", {},
         GitterAuftrag({{20, QString("a") + QChar(0x90) + QChar(0x8F) + "b" + QChar(0x8F) + "c"}}), 2, 20, false,
         Erwartet().text("a b c")},
    };
    // The checks use EXPECT, so one failing property hides neither the other properties of the
    // case nor the cases after it.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh view for each case, so options set by one case cannot leak into the next.
        ListenAnsicht a = Grundansicht();
        // Calling an empty std::function throws, so cases without options must skip the call.
        if (f.optionen) f.optionen(a);
        // The cell is 80 wide and 17 high. Both values must be above zero here, because a cell
        // without width or height is not drawn, as the two checks after the loop show.
        const ListenZelle z = ListenZelleEntscheiden(a, f.record, f.zeile, f.feld, 80, 17, f.markiert);
        const Erwartet& e = f.e;
        // The guard is needed because reading an empty optional is undefined behaviour. The same
        // holds for the checks that follow.
        if (e.text_) {
            EXPECT_EQ(z.text, *e.text_);
        }
        if (e.suffix_) {
            EXPECT_EQ(z.suffix, *e.suffix_);
        }
        if (e.hintergrund_) {
            EXPECT_EQ(z.hintergrund, *e.hintergrund_);
        }
        if (e.schrift_) {
            EXPECT_EQ(z.schrift, *e.schrift_);
        }
        if (e.bild_) {
            EXPECT_EQ(z.bild, *e.bild_);
        }
        if (e.einzug_) {
            EXPECT_EQ(z.einzug, *e.einzug_);
        }
        if (e.randLinks_) {
            EXPECT_EQ(z.randLinks, *e.randLinks_);
        }
        if (e.eskalationsRahmen_) {
            EXPECT_EQ(z.eskalationsRahmen, *e.eskalationsRahmen_);
        }
        if (e.sortBild_) {
            EXPECT_EQ(z.sortBild, *e.sortBild_);
        }
        if (e.sortFarbe_) {
            EXPECT_EQ(z.sortFarbe, *e.sortFarbe_);
        }
        if (e.fett_) {
            EXPECT_EQ(z.fett, *e.fett_);
        }
        if (e.kursiv_) {
            EXPECT_EQ(z.kursiv, *e.kursiv_);
        }
        if (e.terminRahmen_) {
            EXPECT_EQ(z.terminRahmen, *e.terminRahmen_);
        }
        if (e.auswahlRahmen_) {
            EXPECT_EQ(z.auswahlRahmen, *e.auswahlRahmen_);
        }
    }
    // a hidden row or column draws nothing
    EXPECT_FALSE(ListenZelleEntscheiden(Grundansicht(), GitterAuftrag({}), 2, 1, 80, 0, false).zeichnen);
    // Full height but no width: one zero dimension is enough to suppress the drawing.
    EXPECT_FALSE(ListenZelleEntscheiden(Grundansicht(), GitterAuftrag({}), 2, 1, 0, 17, false).zeichnen);
}

// A text may name more than one message type, so the order in which the words are tried decides
// the picture: "Telefon" alone gives 19, but "Telefon / Fax" in the table above gives 15, as does
// "E-Mail per Fax". The value -1 means no picture, whereas 0 is a real one, so callers must not
// treat 0 as none.
TEST(ListenZelle, MessageTypeWordsInOrder) {
    const std::pair<QString, int> faelle[] = {
        {"Brief", 18}, {"Hauspost", 18}, {"E-Mail per Fax", 15}, {"Telefon", 19}, {"Sprachnachricht", 16},
        {"Voicemail", 26}, {"mündlich", 0}, {"Zettel", 13}, {"Persönlich", 0}, {"Kortavel-Eingang", 29},
        {"Besuch", -1}, {"", -1},
    };
    for (const auto& [text, bild] : faelle) EXPECT_EQ(MeldungsartBild(text), bild) << text.toStdString();
}

// ---- navigation

TEST(ListenNavigation, KeysSkipHiddenRows) {
    // rows 0..12; 0 is the title row; 0 marks a hidden row
    const std::vector<int> hoehen = {17, 0, 17, 17, 0, 0, 17, 17, 17, 17, 17, 17, 0};
    // The index is not checked, so the search may ask only for rows 0 to 12. A wrap that
    // overshoots the table would read outside the vector.
    const auto hoehe = [&](int r) { return hoehen[size_t(r)]; };
    // 13 rows, the title row included. Rows 1, 4, 5 and 12 are hidden, so the first shown data row
    // is 2 and the last is 11.
    const int zeilen = int(hoehen.size());
    struct Fall {
        const char* name;
        // The key, the row it is pressed in and the row that must become current. The current row
        // may itself be hidden, as in the page down case that starts in row 1.
        int taste, aktuell, erwartet;
    } faelle[] = {
        {"down skips hidden rows", Qt::Key_Down, 3, 6},
        {"up skips hidden rows", Qt::Key_Up, 6, 3},
        {"up from the first shown row wraps to the last shown", Qt::Key_Up, 2, 11},
        {"down from the last shown row wraps to the first shown", Qt::Key_Down, 11, 2},
        {"end: last shown row", Qt::Key_End, 3, 11},
        {"home: first shown row", Qt::Key_Home, 9, 2},
        {"page down", Qt::Key_PageDown, 1, 11},
        {"page down near the end continues at the first shown row", Qt::Key_PageDown, 6, 2},
        {"page up near the start continues at the last shown row", Qt::Key_PageUp, 8, 11},
    };
    // Navigation takes two steps: ListenTaste turns the key into a start row and a step, then
    // ListenZeileSuchen looks from there for a row with a height. Down in row 3 passes rows 4 and
    // 5, which have height 0, and ends in row 6.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int start = 0, schritt = 0;
        // Asserted, because without a recognised key the start row and the step would mean nothing
        // to the search.
        ASSERT_TRUE(ListenTaste(f.taste, f.aktuell, zeilen, start, schritt));
        EXPECT_EQ(ListenZeileSuchen(start, schritt, zeilen, hoehe), f.erwartet);
    }
    // Declared outside the loop, as the checks on hidden rows below use them too.
    int start = 0, schritt = 0;
    // Left is not a list key. The result false tells the caller to leave the key to the grid.
    EXPECT_FALSE(ListenTaste(Qt::Key_Left, 3, zeilen, start, schritt));
    // every data row hidden, or none at all: nowhere to go
    const auto keine = [](int r) { return r == 0 ? 17 : 0; };
    // The search wraps at both ends, so with no shown data row it must notice that it has been
    // round and give up instead of running on.
    for (int taste : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        ASSERT_TRUE(ListenTaste(taste, 3, 10, start, schritt));
        // The title row has a height of 17 here and still does not count as a target: the answer
        // is -1, not 0.
        EXPECT_EQ(ListenZeileSuchen(start, schritt, 10, keine), -1);
        // A row count of 1 means that there is only the title row.
        EXPECT_EQ(ListenZeileSuchen(start, schritt, 1, hoehe), -1);
    }
}

// ---- the grid in the main window

class ListenGitterTest : public tk::test::ServicesFixture {
protected:
    // The services are set up before the form is built, and TearDown releases the form before
    // them, so the form lives entirely within their lifetime.
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->ListeGitterVerbinden();
        form->lzStatus = StatusListe();
        form->zSpaltenNamen = kortavel::feld::SpaltenNamen;
        // Column c shows the field at position c + 1 of this list: columns 0 to 4 show fields 1,
        // 3, 9, 2 and 4. Column and field numbers therefore differ, and a test that mixes them up
        // fails.
        form->zFeldAuftrL = "|1|3|9|2|4|";
        grid = form->frm1_grd1_Liste;
        // Must match the five fields listed above.
        grid->setColCount(5);
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // Puts whole records into column 0, one for each row from row 1 on. The other columns need no
    // text of their own, as the fields are taken from the record in column 0.
    void fuellen(const QStringList& records) {
        // One row more than there are records, for the titles in row 0. The rows must exist before
        // their cells are filled.
        grid->setRowCount(records.size() + 1);
        grid->setCell(0, 0, "|Auftragnummer|Auftrag|Datum/Zeit|Status|");
        for (int i = 0; i < records.size(); ++i) grid->setCell(0, i + 1, records[i]);
    }
    std::unique_ptr<TForm1> form;
    // Borrowed from the form, so it must not be used once TearDown has released the form.
    vcl::TStringGrid* grid = nullptr;
};

// The cases build on each other through zUngelesen, so their order matters: row 1 removes both
// entries of A1, row 2 leaves "|A2|A3|" as it is, and row 3 removes A3, which leaves "|A2|".
TEST_F(ListenGitterTest, SelectingMarksReadAndArmsTheChangeTimer) {
    fuellen({GitterAuftrag({{1, "A1"}, {30, "1"}}), GitterAuftrag({{1, "A2"}, {30, "2"}}), GitterAuftrag({{1, "A3"}, {30, "0"}})});
    form->zUngelesen = "|A1|A2|A3|A1|";
    // An enabled refresh button stands for a list that is not loading; the second half of the test
    // disables it.
    form->frm1_btn1_Aktuell->setEnabled(true);
    struct Fall {
        int zeile;
        QString ungelesen, leseflag;
    } faelle[] = {
        {1, "|A2|A3|", "0"},  // every entry of the order goes
        {2, "|A2|A3|", "2"},  // "2" stays unread
        {3, "|A2|", "0"},     // listed as unread though the stored flag says read
    };
    for (const Fall& f : faelle) {
        // The timer is stopped and its Tag set to a value other than 0, so the checks below can
        // succeed only if the handler itself starts the timer and resets the Tag.
        form->frm1_tmrWechsel->setEnabled(false);
        form->frm1_tmrWechsel->Tag = 7;
        // Starts as false, so the handler has to allow the selection itself.
        bool darf = false;
        form->frm1_grd1_ListeSelectCell(grid, 0, f.zeile, darf);
        EXPECT_TRUE(darf);
        EXPECT_EQ(form->zUngelesen, f.ungelesen);
        // Mode 1 reads a field. The flag is read back from the grid, because the handler changes
        // the record stored there.
        EXPECT_EQ(DateiPipe(1, 30, grid->Cells(0, f.zeile)), f.leseflag);
        EXPECT_TRUE(form->frm1_tmrWechsel->Enabled());
        EXPECT_EQ(form->frm1_tmrWechsel->Tag, 0);
        EXPECT_EQ(form->frm1_btn2_Aktuell->Tag, 0);  // a loading mode, never the row
    }
    // while the list loads (refresh disabled) a selection loads nothing
    form->frm1_tmrWechsel->setEnabled(false);
    form->frm1_btn1_Aktuell->setEnabled(false);
    // Order A1 is made unread again, in the list and in its record, so that a selection that
    // wrongly marked it as read would show.
    form->zUngelesen = "|A1|";
    grid->setCell(0, 1, GitterAuftrag({{1, "A1"}, {30, "1"}}));
    bool darf = true;
    form->frm1_grd1_ListeSelectCell(grid, 0, 1, darf);
    EXPECT_TRUE(darf);
    EXPECT_FALSE(form->frm1_tmrWechsel->Enabled());
    EXPECT_EQ(form->zUngelesen, "|A1|");
    // The messages are not cleared within this test, so this covers the selections in the loop as
    // well.
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(ListenGitterTest, KeysMoveTheCurrentRowOverHiddenRows) {
    // With rows 2 and 4 hidden below, only rows 1 and 3 can become current.
    fuellen({GitterAuftrag({{1, "A1"}}), GitterAuftrag({{1, "A2"}}), GitterAuftrag({{1, "A3"}}), GitterAuftrag({{1, "A4"}})});
    form->frm1_btn1_Aktuell->setEnabled(true);
    grid->setRowHeight(2, 0);
    grid->setRowHeight(4, 0);
    grid->setRow(1);
    // Must come after setRow, which may start the timer by itself. Only then does the later check
    // prove that the key press selected the row.
    form->frm1_tmrWechsel->setEnabled(false);
    // The handler takes the key by reference and sets it to 0 to keep the grid from acting on it
    // too.
    int taste = Qt::Key_Down;
    form->frm1_grd1_ListeKeyDown(grid, taste, Qt::NoModifier);
    EXPECT_EQ(taste, 0);  // consumed
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(form->frm1_tmrWechsel->Enabled());  // moving selects the row
    // Starts as true, so the handler has to clear it.
    bool erledigt = true;
    form->frm1_grd1_ListeMouseWheelDown(grid, Qt::NoModifier, {}, erledigt);
    EXPECT_FALSE(erledigt);  // the grid still scrolls
    // From row 3 the wheel finds row 4 hidden and wraps to row 1, just as the Down key would.
    EXPECT_EQ(grid->Row(), 1);
    taste = Qt::Key_End;
    form->frm1_grd1_ListeKeyDown(grid, taste, Qt::NoModifier);
    // Row 3 and not row 4, since the last row is hidden.
    EXPECT_EQ(grid->Row(), 3);
    taste = Qt::Key_A;
    form->frm1_grd1_ListeKeyDown(grid, taste, Qt::NoModifier);
    EXPECT_EQ(taste, Qt::Key_A);  // other keys keep the grid's handling
}

TEST_F(ListenGitterTest, TitleClickSortsAndTogglesDirection) {
    fuellen({GitterAuftrag({{1, "A1"}})});
    // A fixed width of 100 makes the distances to the title's borders in the steps below exact.
    for (int c = 0; c < 5; ++c) grid->setColWidth(c, 100);
    const QRect titel3 = grid->CellRect(2, 0);  // column 2 shows field 9
    const int y = titel3.center().y();
    const auto klick = [&](int x) { form->frm1_grd1_ListeMouseUp(grid, Qt::LeftButton, Qt::NoModifier, x, y); };
    // The list starts sorted by field 1 in descending order, so the first step would fail if a new
    // column kept the old direction.
    form->iListeSpalte = 1;
    form->oListeSort = true;
    // Each step starts from the sorting the previous one left. Clicks 2 pixels from the left edge
    // or at offset 97 of 100 change nothing, while offset 4 already sorts. The last step moves
    // from field 9 ascending to field 1, so it would fail if a new column merely toggled the
    // direction.
    struct Schritt {
        const char* name;
        int x;
        int spalte;
        bool absteigend;
    } schritte[] = {
        {"another title sorts ascending", titel3.center().x(), 9, false},
        {"the same title again: descending", titel3.center().x(), 9, true},
        {"and back", titel3.left() + 4, 9, false},
        {"beside the right border: no sort", titel3.left() + 100 - 3, 9, false},
        {"beside the left border: no sort", titel3.left() + 2, 9, false},
        {"first column", grid->CellRect(0, 0).center().x(), 1, false},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        klick(s.x);
        EXPECT_EQ(form->iListeSpalte, s.spalte);
        EXPECT_EQ(form->oListeSort, s.absteigend);
    }
    // a click on a data row or below the rows never sorts
    form->frm1_grd1_ListeMouseUp(grid, Qt::LeftButton, Qt::NoModifier, titel3.center().x(),
                                 grid->CellRect(2, 1).center().y());
    // The list has a single data row, so 40 pixels below its bottom edge there is no row at all.
    form->frm1_grd1_ListeMouseUp(grid, Qt::LeftButton, Qt::NoModifier, titel3.center().x(),
                                 grid->CellRect(2, 1).bottom() + 40);
    // The last step left the list sorted by field 1. Both clicks were made in the column of field
    // 9, so a wrong sort would show as 9.
    EXPECT_EQ(form->iListeSpalte, 1);
}

}  // namespace
