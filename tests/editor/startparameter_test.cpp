// Start options of the editor, searched in the lower-cased command line.

#include "editor/app/hauptfenster.h"
#include "tests/editor/programmpfad.h"

#include <gtest/gtest.h>

namespace {

using pelsamo::StartParameterLesen;
using tk::test::kEditorProgramm;

// Checks how the editor's start options are read from one command line string. Each case appends
// options to the program path, parses the whole and compares the fields of the result. A table
// name ends at a blank even inside quotes, and an empty -table= still sets the table flag.
TEST(EditorStartOptions, ValuesWithAndWithoutQuotes) {
    struct Fall {
        QString args;
        QString tabelle, record, suche;
    } faelle[] = {
        {" -table=standorte", "standorte", "", ""},
        {" -table=\"auftraege\" -sqlsuche", "auftraege", "", ""},
        {" -table=\"meine tabelle\"", "meine", "", ""},
        {" -table=", "", "", ""},
        {" -table=adressen -record=4711 -search=\"müller\"", "adressen", "4711", "müller"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.args.toStdString());
        const auto s = StartParameterLesen(kEditorProgramm + f.args);
        EXPECT_TRUE(s.table);
        EXPECT_EQ(s.tabelle, f.tabelle);
        EXPECT_EQ(s.recordWert, f.record);
        EXPECT_EQ(s.suchWert, f.suche);
    }
}

TEST(EditorStartOptions, FlagsNeedTheirLeadingBlank) {
    auto s = StartParameterLesen(kEditorProgramm + " -debug -sqlsuche -suchdatei");
    EXPECT_TRUE(s.debug);
    EXPECT_FALSE(s.db);  // " -db" is not " -debug"
    EXPECT_TRUE(s.sqlsuche);
    EXPECT_TRUE(s.suchdatei);
    EXPECT_FALSE(s.table);

    // At the very start of the string no blank stands before -debug, so the flag stays off.
    s = StartParameterLesen("-debug" + kEditorProgramm);
    EXPECT_FALSE(s.debug);
    s = StartParameterLesen(kEditorProgramm + " -db -max");
    EXPECT_TRUE(s.db);
    EXPECT_TRUE(s.max);
    EXPECT_FALSE(s.debug);
}

// The page number is turned into an index from 0, so "05" gives 4. "09", "00", letters and an
// empty value fall back to 0, yet showtab is still set.
TEST(EditorStartOptions, ShowTabCountsPagesFromOne) {
    struct Fall {
        const char* wert;
        int seite;
    } faelle[] = {{"01", 0}, {"05", 4}, {"06", 5}, {"8", 7}, {"09", 0}, {"00", 0}, {"xy", 0}, {"", 0}};
    for (const Fall& f : faelle) {
        const auto s = StartParameterLesen(kEditorProgramm + " -showtab=" + f.wert);
        EXPECT_TRUE(s.showtab);
        EXPECT_EQ(s.seite, f.seite) << f.wert;
    }
    EXPECT_FALSE(StartParameterLesen(kEditorProgramm).showtab);
}

// The name runs up to .txt, so a blank inside it survives and -max is not taken in. Without that
// ending only the first four letters remain.
TEST(EditorStartOptions, ProfileNameEndsWithItsTxt) {
    EXPECT_EQ(StartParameterLesen(kEditorProgramm + " -profile=\"büro 2.txt\" -max").profilName, "büro 2.txt");
    EXPECT_EQ(StartParameterLesen(kEditorProgramm + " -profile=server.txt").profilName, "server.txt");
    EXPECT_EQ(StartParameterLesen(kEditorProgramm + " -profile=ohnetext").profilName, "ohne");
}

}  // namespace
