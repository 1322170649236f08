// The free-text search's grammar: signed words, the "*" word, the search area
// and the case option.

#include "editor/data/freitext_suche.h"

#include "common/pipefeld.h"
#include "editor/dialogs/suchdialog.h"
#include "tests/editor/editor_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pelsamo;

TEST(FreitextSuche, WordsOfASearchText) {
    EXPECT_EQ(SuchWorte("Pumpe +Motor -Keller", false), (QStringList{"pumpe", "+motor", "-keller"}));
    EXPECT_EQ(SuchWorte("a  b", false), QStringList{"a"});  // two blanks end the list
    EXPECT_EQ(SuchWorte("ÖLFILTER", true), QStringList{"ÖLFILTER"});
    EXPECT_EQ(SuchWorte("ÖLFILTER", false), QStringList{"ölfilter"});
    QStringList viele;
    for (int i = 0; i < 60; ++i) viele << QString::number(i);
    EXPECT_EQ(SuchWorte(viele.join(' '), false).size(), 49);
}

TEST(FreitextSuche, RowsThatPass) {
    const QString pumpe = "|1|Pumpe|Keller|ÖLFILTER|";
    const QString motor = "|2|Motor|Halle||";
    const QString beide = "|3|Pumpe mit Motor|Dach||";
    struct Fall {
        QString text;
        bool gross;
        int bereich;
        bool p, m, b;
    } faelle[] = {
        {"*", false, 0, true, true, true},
        {"* abc", false, 0, false, false, false},  // "*" among other words is an ordinary word
        {"+pumpe -motor", false, 0, true, false, false},
        {"+pumpe", false, 0, true, false, true},
        {"pumpe motor", false, 0, true, true, true},   // unsigned words: at least one
        {"pumpe -dach", false, 0, true, false, false},
        {"+ölfilter", false, 0, true, false, false},
        {"+ölfilter", true, 0, false, false, false},
        {"+ÖLFILTER", true, 0, true, false, false},
        {"+keller", false, 2, false, false, false},   // only field 2 (the name)
        {"+keller", false, 3, true, false, false},
        {"+e|k", false, 0, true, false, false},        // "|" parts words like a blank
        {"+", false, 0, false, false, false},          // a lone "+" lets no row pass
        {"-", false, 0, true, true, true},             // a lone "-" excludes nothing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString() + " area " + std::to_string(f.bereich));
        const SuchFilter filter = SuchFilterBauen(f.text, f.gross, f.bereich);
        EXPECT_EQ(SuchTreffer(filter, pumpe), f.p);
        EXPECT_EQ(SuchTreffer(filter, motor), f.m);
        EXPECT_EQ(SuchTreffer(filter, beide), f.b);
    }
}

TEST(FreitextSuche, HighlightListHoldsTheWordsThatDoNotExclude) {
    EXPECT_EQ(HervorhebListe("Pumpe +Motor -Keller", false), "0|pumpe|motor|");
    EXPECT_EQ(HervorhebListe("Pumpe", true), "1|Pumpe|");
}

// The prepared rows of the dialog must pass exactly the rows SuchTreffer passes:
// long rows (the 16-byte block scan and its tail), umlauts, an empty row, a word
// at the very end of the buffer, and a search area.
TEST(FreitextSuche, PreparedRowsPassTheSameRows) {
    const std::vector<QString> zeilen = {
        "|1|Pumpe|Keller|ÖLFILTER|",
        "|2|Motor|Halle||",
        "",
        "|3|Eine sehr lange Beschreibung der Kreiselpumpe mit Motor und Zubehör|Dach|x|",
        "|4|ölfilter|Straße 12 am Ende der Zeile steht das Wort schluss|endwort|",
    };
    const char* texte[] = {"*", "+", "-", "pumpe", "+pumpe -motor", "+ölfilter", "+ÖLFILTER", "+keller",
                           "straße", "zubehör +dach", "endwort", "ndwor", "schluss -zeile", "e", "+x -1",
                           "lange beschreibung", "|1|", "nichtda"};
    for (const bool gross : {false, true}) {
        SuchZeilen vorbereitet;
        vorbereitet.Setzen(zeilen, !gross);
        ASSERT_EQ(vorbereitet.Anzahl(), int(zeilen.size()));
        for (const char* text : texte) {
            for (const int bereich : {0, 2, 3, 4}) {
                SCOPED_TRACE(std::string(text) + (gross ? " case-sensitive" : "") + " area " + std::to_string(bereich));
                const std::vector<unsigned char> treffer =
                    vorbereitet.Treffer(SuchFilterBauen(QString::fromUtf8(text), gross, bereich, !gross));
                const SuchFilter filter = SuchFilterBauen(QString::fromUtf8(text), gross, bereich);
                for (size_t r = 0; r < zeilen.size(); ++r)
                    EXPECT_EQ(treffer[r] != 0, SuchTreffer(filter, zeilen[r])) << "row " << r;
            }
        }
    }
}

// Rows of protected values (a bar as two DEL, DEL as DEL "~"): a protected word
// counts only where a value holds it, in the prepared rows as in SuchTreffer.
TEST(FreitextSuche, ProtectedRowsAreSearchedAsTheirValues) {
    const QString del(QChar(0x7F));
    const std::vector<QString> werte = {"a|b", del + del, "C:\\x|y", "~" + del, "||~"};
    std::vector<QString> zeilen;
    for (size_t i = 0; i < werte.size(); ++i)
        zeilen.push_back("|" + QString::number(i) + "|" + common::PipeWertGeschuetzt(werte[i]) + "|");
    const QString texte[] = {"~", del, del + del, del + "~", "~" + del, "x", "-~", "+" + del + " -b", "\\x"};
    for (const bool gross : {false, true}) {
        SuchZeilen vorbereitet;
        vorbereitet.Setzen(zeilen, !gross);
        for (const QString& text : texte) {
            for (const int bereich : {0, 2}) {
                SCOPED_TRACE(text.toStdString() + " area " + std::to_string(bereich));
                const std::vector<unsigned char> treffer =
                    vorbereitet.Treffer(SuchFilterBauen(text, gross, bereich, !gross, true));
                const SuchFilter filter = SuchFilterBauen(text, gross, bereich, false, true);
                // the same words over the values themselves (a word holds no bar)
                const SuchFilter klar = SuchFilterBauen(text, gross, 0);
                for (size_t r = 0; r < zeilen.size(); ++r) {
                    const QString wert = bereich == 2 ? werte[r] : "|" + QString::number(r) + "|" + werte[r] + "|";
                    const bool erwartet = SuchTreffer(klar, wert);
                    EXPECT_EQ(treffer[r] != 0, erwartet) << "row " << r;
                    EXPECT_EQ(SuchTreffer(filter, zeilen[r]), erwartet) << "row " << r;
                }
            }
        }
    }
}

namespace {

class FreitextDialog : public tk::test::EditorFixture {};

// The dialog over the records grid: hits as loaded (not folded), an empty row
// never listed, and the case option switching to the rows as loaded.
TEST_F(FreitextDialog, SearchesTheLoadedRowsWithAndWithoutCase) {
    auto& f = starten();
    f.frm1_tmrConnect->setEnabled(false);
    vcl::TStringGrid* g = f.frm1_grd6_Inhalt;
    g->setColCount(4);
    g->setRowCount(5);
    g->setCell(0, 0, "|FELD_ID|Name|Ort|");
    g->setCell(0, 1, "|1|Pumpe|Keller|");
    g->setCell(0, 2, "|2|Motor|Halle|");
    g->setCell(0, 3, "");
    g->setCell(0, 4, "|3|Kreiselpumpe|Dach|");
    pelsamo::TForm6 dialog(&f);
    dialog.frm6_tmrConnectTimer(nullptr);
    auto suchen = [&](const QString& text, bool gross) {
        dialog.frm6_chkGrossKlein->setChecked(gross);
        dialog.frm6_chkGrossKleinClick(nullptr);
        dialog.frm6_cbSuchen->setText(text);
        dialog.frm6_btnSuchenClick(nullptr);
        QStringList treffer;
        for (int r = 1; r < dialog.frm6_grdDaten->RowCount(); ++r) treffer << dialog.frm6_grdDaten->Cells(0, r);
        return treffer;
    };
    EXPECT_EQ(suchen("PUMPE", false), (QStringList{"|1|Pumpe|Keller|", "|3|Kreiselpumpe|Dach|"}));
    EXPECT_EQ(dialog.frm6_lblTitel5->Caption(), "Daten (2):");
    EXPECT_EQ(suchen("Pumpe", true), QStringList{"|1|Pumpe|Keller|"});
    EXPECT_EQ(suchen("*", true).size(), 3);
    EXPECT_EQ(suchen("+pumpe -dach", false), QStringList{"|1|Pumpe|Keller|"});
    EXPECT_EQ(suchen("nichtda", false), QStringList{""});
    EXPECT_EQ(dialog.frm6_lblTitel5->Caption(), "Daten (0):");
}

// A search text Windows-1252 cannot hold goes into the history whole and comes back
// from it when the dialog opens again, through the program's own settings file.
TEST_F(FreitextDialog, HistoryKeepsEveryCharacterOfASearch) {
    auto& f = starten();
    f.frm1_tmrConnect->setEnabled(false);
    f.frm1_grd6_Inhalt->setRowCount(2);
    f.frm1_grd6_Inhalt->setCell(0, 0, "|FELD_ID|Ort|");
    f.frm1_grd6_Inhalt->setCell(0, 1, "|1|Łódź|");
    auto* dialog = new pelsamo::TForm6(&f);
    const QString text = QStringLiteral("Łódź ł");
    for (int runde = 0; runde < 2; ++runde) {
        QTest::mouseClick(f.frm1_img6_Suchen, Qt::LeftButton);
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->frm6_tmrConnect->Enabled(); }, 60000));
        if (runde == 1) {
            EXPECT_EQ(dialog->frm6_cbSuchen->Items().value(0), text);
            EXPECT_EQ(dialog->frm6_cbSuchen->Text(), text);
        }
        dialog->frm6_cbSuchen->setText(text);
        dialog->frm6_btnSuchenClick(nullptr);
        QTest::mouseClick(dialog->frm6_btnBeenden, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 60000));
        const vcl::TIniFile ini(f.zIniDatei);
        const QStringList abschnitte = ini.ReadSections();
        QString abschnitt;
        for (const QString& a : abschnitte)
            if (ini.ValueExists(a, "Filter_1")) abschnitt = a;
        EXPECT_EQ(ini.ReadString(abschnitt, "Filter_1", ""), text);
        EXPECT_EQ(ini.ReadString(abschnitt, "Aktuell", ""), text);
        EXPECT_EQ(ini.ReadString(abschnitt, "Filter_2", ""), "");
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

}  // namespace
