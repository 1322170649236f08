// Find next in the editor's controls: the next hit after the current row, the
// question at the end and the wrap to the top, hidden rows, left-out columns,
// and the memo and list box passes.

#include "editor/data/suchen_weiter.h"

#include "tests/support/test_fixture.h"

#include "platform/components.h"

#include <QTextCursor>
#include <optional>
#include <vector>

using namespace tk::test;
using pelsamo::SuchenControl;

namespace {

const QString kFrage = "Ende der Daten/Liste ist erreicht.\r\rWollen Sie die Suche ab dem ersten Eintrag fortsetzen?";

class SuchenWeiter : public ServicesFixture {
protected:
    // A title row and five records, the whole record in column 0 as the records page keeps it.
    static void fuellen(vcl::TStringGrid& g) {
        g.setRowCount(6);
        g.setFixedRows(1);
        const char* zeilen[] = {"|FELD_ID|Text|Ort|",   "|1|Drucker defekt|Bonn|", "|2|Monitor flackert|Köln|",
                                "|3|Drucker tauschen|Ulm|", "|4|Netz|Bonn|",          "|5|DRUCKER Toner|Bonn|"};
        for (int r = 0; r < 6; ++r) g.setCell(0, r, zeilen[r]);
    }
};

TEST_F(SuchenWeiter, GridFindsTheNextRowAndAsksAtTheEnd) {
    struct Fall {
        const char* name;
        int vorher;  // current row, -1: none yet
        const char* text;
        bool grossKlein = false;
        std::optional<int> antwort = std::nullopt;  // answer to the question at the end; none: not asked
        int erwartet = 0;                           // current row afterwards
        const char* knopf = "Weiter...";
        QString spalten = {};
        int versteckt = 0;  // a row of height 0
        int versteckteAuslassen = 0;
    };
    const Fall faelle[] = {
        {"no current row: the first data row", -1, "drucker", false, {}, 1},
        {"the next hit after the current row", 1, "drucker", false, {}, 3},
        {"case ignored", 3, "drucker", false, {}, 5},
        {"exact case", 1, "Drucker", true, {}, 3},
        {"on the last row: from the top without asking", 5, "netz", false, {}, 4},
        {"end reached, Yes: the hit above the start", 4, "monitor", false, vcl::idYes, 2, "Suchen"},
        {"end reached, Yes: the current row itself", 3, "tauschen", false, vcl::idYes, 3, "Suchen"},
        {"end reached, No: the row stays", 4, "monitor", false, vcl::idNo, 4, "Suchen"},
        {"exact case, end reached", 3, "Drucker", true, vcl::idNo, 3, "Suchen"},
        {"no hit at all: the row stays", 2, "Scanner", false, vcl::idYes, 2, "Suchen"},
        {"a left-out column is not searched", 1, "köln", false, vcl::idYes, 1, "Suchen", "|3|"},
        {"other columns are", 1, "köln", false, {}, 2, "Weiter...", "|2|"},
        {"a hidden row is found and shown", 1, "drucker", false, {}, 3, "Weiter...", {}, 3},
        {"a hidden row is passed over on request", 1, "drucker", false, {}, 5, "Weiter...", {}, 3, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        svc.clear();
        vcl::TStringGrid g(nullptr, 2, 6);
        fuellen(g);
        if (f.vorher >= 0) g.setRow(f.vorher);
        if (f.versteckt) g.setRowHeight(f.versteckt, 0);
        vcl::TButton knopf;
        knopf.setCaption("Suchen");
        if (f.antwort) svc.answer(*f.antwort);

        SuchenControl(pelsamo::kSucheGitter, f.versteckteAuslassen, f.text, f.spalten, &g, &knopf, f.grossKlein);

        EXPECT_EQ(g.Row(), f.erwartet);
        EXPECT_EQ(knopf.Caption(), f.knopf);
        EXPECT_EQ(svc.messages(), f.antwort ? QStringList{kFrage} : QStringList{});
        if (f.versteckt) {
            EXPECT_EQ(g.RowHeights(f.versteckt) > 0, f.versteckteAuslassen == 0);
        }
    }
}

TEST_F(SuchenWeiter, RepeatedClicksWalkThroughTheHits) {
    vcl::TStringGrid g(nullptr, 2, 6);
    fuellen(g);
    vcl::TButton knopf;
    std::vector<int> zeilen;
    for (int i = 0; i < 3; ++i) {
        SuchenControl(pelsamo::kSucheGitter, 0, "bonn", {}, &g, &knopf, false);
        zeilen.push_back(g.Row());
    }
    EXPECT_EQ(zeilen, std::vector<int>({1, 4, 5}));
    EXPECT_TRUE(svc.messages().isEmpty());
    // the whole hit row is selected
    EXPECT_TRUE(g.selectionModel()->isRowSelected(5, {}));
}

TEST_F(SuchenWeiter, ListBoxAndTextControls) {
    vcl::TButton knopf;

    vcl::TListBox liste;
    liste.setItems({"eins", "zwei", "drei", "zweimal"});
    std::vector<int> treffer;
    for (int i = 0; i < 3; ++i) {
        SuchenControl(pelsamo::kSucheListe, 0, "ZWEI", {}, &liste, &knopf, false);
        treffer.push_back(liste.ItemIndex());
    }
    // from the last item the next pass starts at the top without asking
    EXPECT_EQ(treffer, std::vector<int>({1, 3, 1}));
    EXPECT_TRUE(svc.messages().isEmpty());
    svc.answer(vcl::idYes);
    SuchenControl(pelsamo::kSucheListe, 0, "eins", {}, &liste, &knopf, false);
    EXPECT_EQ(liste.ItemIndex(), 0);
    EXPECT_EQ(svc.messages(), QStringList{kFrage});
    EXPECT_EQ(knopf.Caption(), "Suchen");

    // memo and rich edit: from the caret on, one character after a selection
    vcl::TMemo memo;
    vcl::TRichEdit rich;
    for (QObject* feld : std::initializer_list<QObject*>{&memo, &rich}) {
        const bool istMemo = feld == &memo;
        SCOPED_TRACE(istMemo ? "memo" : "rich edit");
        svc.clear();
        if (istMemo) memo.setPlainText("abc ABC abcabc");
        else rich.setPlainText("abc ABC abcabc");
        auto cursor = [&] { return istMemo ? memo.textCursor() : rich.textCursor(); };
        const int art = istMemo ? pelsamo::kSucheMemo : pelsamo::kSucheRichEdit;
        std::vector<int> anfaenge;
        for (int i = 0; i < 4; ++i) {
            SuchenControl(art, 0, "abc", {}, feld, &knopf, false);
            anfaenge.push_back(cursor().selectionStart());
            EXPECT_EQ(cursor().selectedText().toLower(), "abc");
        }
        EXPECT_EQ(anfaenge, std::vector<int>({0, 4, 8, 11}));
        EXPECT_EQ(knopf.Caption(), "Weiter...");
        // nothing after the last one: asked; No leaves the caret at the start
        svc.answer(vcl::idNo);
        SuchenControl(art, 0, "abc", {}, feld, &knopf, false);
        EXPECT_EQ(svc.messages(), QStringList{kFrage});
        EXPECT_FALSE(cursor().hasSelection());
        EXPECT_EQ(cursor().position(), 0);
        EXPECT_EQ(knopf.Caption(), "Suchen");
        // exact case finds the upper-case one only
        SuchenControl(art, 0, "ABC", {}, feld, &knopf, true);
        EXPECT_EQ(cursor().selectionStart(), 4);
    }
}

TEST_F(SuchenWeiter, RefusesAnEmptyTextAndAControlOfAnotherKind) {
    vcl::TStringGrid g(nullptr, 2, 6);
    fuellen(g);
    vcl::TButton knopf;
    knopf.setCaption("Suchen");
    for (const char* text : {"", "<Ihre Angabe>"}) {
        svc.clear();
        EXPECT_EQ(SuchenControl(pelsamo::kSucheGitter, 0, text, {}, &g, &knopf, false), "");
        EXPECT_EQ(svc.messages(), QStringList{"Bitte geben Sie erst einen Suchbegriff an."});
        EXPECT_EQ(knopf.Caption(), "Suchen");
    }
    svc.clear();
    EXPECT_EQ(SuchenControl(pelsamo::kSucheMemo, 0, "x", {}, &g, &knopf, false), "");
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Funktion SuchenControl()");
}

}  // namespace
