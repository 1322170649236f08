// The editor's start: which steps a command line asks for, and the sequencer
// running them on a window without a database.

#include "editor/app/hauptfenster_startablauf.h"

#include "tests/editor/editor_fixture.h"
#include "tests/editor/programmpfad.h"

#include "editor/dialogs/anmeldedialog.h"
#include "platform/db.h"
#include "platform/inifile.h"

#include <gtest/gtest.h>

using namespace tk::test;
using pelsamo::StartSchritt;

namespace {

// The names are picked by the number of the step, so the table must keep the order of
// StartSchritt. A new step needs its name at the same place.
QString Schritte(const pelsamo::StartAblauf& a) {
    static const char* namen[] = {"Anmelden",       "Maximieren",      "ProfilLaden",
                                  "Verbinden",      "SeiteZeigen",     "TabelleOeffnen",
                                  "DatensatzZeigen", "SucheOeffnen",   "AbfrageOeffnen"};
    QStringList out;
    for (StartSchritt s : a.schritte) out << namen[int(s)];
    return out.join(u',');
}

// Tests the planning alone, without a window. schutz, maxi and startProg stand for the settings,
// the remaining columns for the expected plan. Page numbers count from one on the command line and
// from zero in the plan: 05 gives 4, while 09 is out of range and falls back to 0.
TEST(EditorStartPlan, CommandLinesGiveTheirSteps) {
    struct Fall {
        QString args;
        bool schutz, maxi, startProg;
        QString schritte;
        int seite;
        QString tabelle, datensatz, suche;
        bool suchdatei;
    } faelle[] = {
        {"", true, false, true, "Anmelden,Verbinden", 0, "", "", "", false},
        // the order program's start: table and query builder, connected even when the box is off
        {" -table=\"Auftraege\" -sqlsuche", false, false, false, "Verbinden,TabelleOeffnen,AbfrageOeffnen", 0,
         "auftraege", "", "", false},
        {" -db", true, false, false, "Anmelden", 0, "", "", "", false},
        {" -max -profile=server.txt", false, true, true, "Maximieren,ProfilLaden,Verbinden", 0, "", "", "", false},
        {" -showtab=05", false, false, true, "Verbinden,SeiteZeigen", 4, "", "", "", false},
        {" -showtab=09", false, false, false, "SeiteZeigen", 0, "", "", "", false},
        // a record rules out search and query builder
        {" -table=adressen -record=4711 -search=bonn -sqlsuche", false, false, true,
         "Verbinden,TabelleOeffnen,DatensatzZeigen", 0, "adressen", "4711", "", false},
        // search first, then the query builder with its presets button
        {" -search=\"müller\" -sqlsuche -suchdatei", false, false, true, "Verbinden,SucheOeffnen,AbfrageOeffnen", 0,
         "", "", "müller", true},
        {" -record=7", false, false, true, "Verbinden,DatensatzZeigen", 0, "", "7", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.args.toStdString());
        // The whole line is lowered before it is read, which is why "Auftraege" is expected as
        // "auftraege".
        const auto p = pelsamo::StartParameterLesen((kEditorProgramm + f.args).toLower());
        const auto a = pelsamo::StartAblaufPlanen(p, f.schutz, f.maxi, f.startProg);
        EXPECT_EQ(Schritte(a), f.schritte);
        EXPECT_EQ(a.seite, f.seite);
        EXPECT_EQ(a.tabelle, f.tabelle);
        EXPECT_EQ(a.datensatz, f.datensatz);
        EXPECT_EQ(a.suche, f.suche);
        EXPECT_EQ(a.suchdatei, f.suchdatei);
    }
}

class EditorSequencer : public EditorFixture {
protected:
    // A window whose connect fails at once (no server behind the socket) and that asks no log-in.
    pelsamo::TForm1& fenster(const QString& args, bool anmelden = false) {
        // The settings have to be in the file before starten(), as the window reads them while
        // starting.
        vcl::TIniFile ini(this->ini());
        // A socket path in the test's own folder with nothing behind it, so the connect fails
        // without any network.
        ini.WriteString("Datenbank", "Database", folder.path() + "kein.sock");
        ini.WriteBool("Datenbank", "ErrorCatch", true);
        ini.WriteBool("Sicherheit", "Passwort", anmelden);
        ini.WriteBool("Anzeige", "StartMaxi", false);
        ini.UpdateFile();
        auto& f = starten(kEditorProgramm + args);
        // The tests run the sequence by calling the timer's handler themselves; a timer left
        // running could start it a second time.
        f.frm1_tmrConnect->setEnabled(false);
        return f;
    }
    bool logHat(const QString& teil) const { return form->frm1_rtf1_Status->Text().contains(teil); }
};

// A failed connect must not end the sequence: the remaining options are still carried out, and
// what they cannot do goes to the log without a message box.
TEST_F(EditorSequencer, RunsTheOptionsAfterAFailedConnect) {
    auto& f = fenster(" -showtab=06 -table=gibtsnicht");
    // The tag is 1 while the start is pending and 0 once the sequence has run through. After a
    // cancelled log-in it stays 1.
    EXPECT_EQ(f.frm1_lbl2_Hinweis->Tag, 1);
    f.frm1_tmrConnectTimer(nullptr);

    EXPECT_FALSE(f.frm1_tmrConnect->Enabled());
    // The heading cell begins with a bar, so part 0 is empty and parts 1 and 2 are the first two
    // titles.
    EXPECT_EQ(f.frm1_grd7_Fields->Cells(0, 0).section('|', 1, 2), "Bezeichnung|Feld Typ");
    EXPECT_EQ(f.frm1_grd7_Fields->ColWidths(9), 0);
    EXPECT_EQ(f.frm1_grd8_Benutzer->Cells(0, 0), "|Benutzername|Host|");
    EXPECT_FALSE(f.lzBank->Connected());
    EXPECT_TRUE(logHat("Datenbank >"));  // the failed connect
    // Page 4 stays locked without a connection, whereas page 5, asked for by -showtab=06, can be
    // shown.
    EXPECT_FALSE(f.frm1_tabReiter->isTabEnabled(4));
    EXPECT_EQ(f.frm1_lbl2_Hinweis->Tag, 0);
    // the page of -showtab stays, the missing table is only logged
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 5);
    EXPECT_TRUE(logHat("Start Reiter gewechselt => 5"));
    EXPECT_TRUE(logHat("Tabelle laden - NICHT GEFUNDEN => gibtsnicht"));
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(EditorSequencer, FailedLogInStopsBeforeConnecting) {
    auto& f = fenster(" -debug -showtab=03 -table=adressen", true);
    // the log-in dialog is cancelled, in debug mode too
    pelsamo::TForm4 anmeldung;
    // The answer has to be queued before the sequence runs, because the dialog is opened from
    // within the timer's handler.
    svc.modalAnswers.push_back(vcl::idCancel);
    f.frm1_tmrConnectTimer(nullptr);
    EXPECT_EQ(svc.count("ShowModal"), 1);
    EXPECT_EQ(f.frm1_MenuDatei_Beenden->Tag, 98);
    // Neither the connect nor the table step may leave a trace in the log, and the page stays at 0
    // although -showtab=03 would mean index 2.
    EXPECT_FALSE(logHat("Datenbank >"));
    EXPECT_FALSE(logHat("Tabelle laden"));
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 0);
    EXPECT_EQ(f.frm1_lbl2_Hinweis->Tag, 1);
}

TEST_F(EditorSequencer, DebugModeShowsTheOptionsItRuns) {
    auto& f = fenster(" -debug -showtab=02 -record=\"bonn\"");
    f.frm1_tmrConnectTimer(nullptr);
    const QStringList texte = svc.messages();
    // Makes sure there are messages to search; the two filters below then require each option to
    // be announced exactly once.
    ASSERT_GE(texte.size(), 2);
    // The message shows the converted page index, 1 for -showtab=02.
    EXPECT_TRUE(texte.filter("Startparameter CMD -showtab:\r\r=> 1").size() == 1);
    EXPECT_TRUE(texte.filter("Startparameter CMD -record:").size() == 1);
    // The record's value arrives in the search field without the quotes of the command line, and
    // the step is logged although no table is open.
    EXPECT_EQ(f.frm1_ed6_Suche->Text(), "bonn");
    EXPECT_TRUE(logHat("Record anzeigen in Tabelle  => bonn"));
}

}  // namespace
