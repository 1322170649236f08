// Folder checks with their fallback and the folder and file choice.
#include "common/pfadpruefen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/test_fixture.h"

namespace {

using tk::test::ServicesFixture;

// Gives every test its own temporary folder, which is removed with the fixture, so folders created
// by one test cannot satisfy another.
class PfadPruefenTest : public ServicesFixture {
protected:
    QTemporaryDir tmp;
    // Ends in a slash, so names can be appended directly.
    QString base() const { return tmp.path() + "/"; }
};

TEST_F(PfadPruefenTest, NormalisesWithoutCheckingInOtherModes) {
    // With mode 0 the path is only rewritten: backslashes become slashes, one closing slash is
    // ensured, and an empty wish takes the local folder. These folders need not exist.
    struct Fall {
        QString wunsch, lokal, erwartet;
    } faelle[] = {
        {"D:\\Daten", "", "D:/Daten/"},
        {"D:\\Daten\\", "", "D:/Daten/"},
        {"/srv/daten", "", "/srv/daten/"},
        {"", "/lokal/Berichte", "/lokal/Berichte/"},
    };
    // The message flag is 1 here, so the empty request list shows that this mode reports nothing
    // even when it may.
    for (const Fall& f : faelle) EXPECT_EQ(common::PfadPruefen(0, 1, f.wunsch, f.lokal, "Berichte"), f.erwartet);
    EXPECT_TRUE(svc.requests.empty());
}

TEST_F(PfadPruefenTest, ReachableFolderIsKeptSilently) {
    QDir().mkpath(base() + "Netz/Berichte");
    // The local folder exists as well, so the result shows that the wanted one has priority and
    // not merely that it was the only one left.
    QDir().mkpath(base() + "Berichte");
    EXPECT_EQ(common::PfadPruefen(1, 1, base() + "Netz/Berichte", base() + "Berichte/", "Berichte"),
              base() + "Netz/Berichte/");
    // empty wanted folder: the local one, without a message
    EXPECT_EQ(common::PfadPruefen(1, 1, "", base() + "Berichte/", "Berichte"), base() + "Berichte/");
    EXPECT_TRUE(svc.requests.empty());
}

TEST_F(PfadPruefenTest, UnreachableFolderFallsBackToTheLocalOneAndCreatesIt) {
    const QString lokal = base() + "Berichte/";
    const QString netz = "/nicht/erreichbar/Berichte";
    EXPECT_EQ(common::PfadPruefen(1, 1, netz, lokal, "Berichte"), lokal);
    EXPECT_TRUE(QFileInfo(lokal).isDir());
    ASSERT_EQ(svc.count("MessageBox"), 1);
    // The message quotes the wanted path as it was passed, without a closing slash added.
    EXPECT_EQ(svc.lastMessage(), "Der Berichteordner kann nicht erreicht werden!?\r=> " + netz +
                                     "\r\rEs wird der lokale Berichteordnerzugriff eingestellt!\r=> " + lokal);

    // without the message flag the fallback is silent; the local folder comes back as given
    svc.clear();
    // Unlike a reachable wanted folder, this one gains no closing slash, so a caller appending a
    // file name must pass it in.
    EXPECT_EQ(common::PfadPruefen(1, 0, netz, base() + "HTML", "HTML"), base() + "HTML");
    EXPECT_TRUE(QFileInfo(base() + "HTML").isDir());
    EXPECT_TRUE(svc.requests.empty());
}

TEST_F(PfadPruefenTest, MissingDerivedFolderIsCreatedWithoutFallbackMessage) {
    // the wanted folder is the local one itself: nothing to fall back from
    const QString lokal = base() + "Vorlagen/";
    // The flag is 1, yet no message may appear: wanted and local folder are equal, so the missing
    // folder is simply created.
    EXPECT_EQ(common::PfadPruefen(1, 1, lokal, lokal, "Vorlagen"), lokal);
    EXPECT_TRUE(QFileInfo(lokal).isDir());
    EXPECT_TRUE(svc.requests.empty());
}

TEST_F(PfadPruefenTest, LocalFolderThatCannotBeCreatedIsReportedAndReturned) {
    // only one level is created
    const QString lokal = base() + "fehlt/auch/Konfiguration/";
    // Both "fehlt" and "auch" are missing, so creating the last level fails. The flag 0 silences
    // only the fallback notice, not this error. The path is returned all the same, so a result
    // does not prove that the folder exists.
    EXPECT_EQ(common::PfadPruefen(1, 0, "/nicht/da", lokal, "Konfiguration"), lokal);
    EXPECT_EQ(svc.lastMessage(),
              "Der lokale Ordner kann nicht erzeugt werden.\r\rDie einwandfreie Funktionalität der Software ist "
              "damit gefährdet!\r\rLokaler Ordner: " + lokal);
}

TEST_F(PfadPruefenTest, FolderChoice) {
    // One answer is used up per dialog, in this order; the empty one stands for cancelling.
    svc.fileAnswers = {"/home/nutzer/Export", ""};
    EXPECT_EQ(common::AuswahlOrdnerFile(1, "/home", "", ""), "/home/nutzer/Export/");
    // An empty caption argument selects this default text.
    EXPECT_EQ(svc.last("FolderName")->caption, "Bitte geben Sie den Zielordner an:");
    EXPECT_EQ(svc.last("FolderName")->text, "/home");
    EXPECT_EQ(common::AuswahlOrdnerFile(1, "/home", "", "Wohin?"), common::kAbbruch);
    // An unknown mode gives an empty string, which callers must tell apart from kAbbruch.
    EXPECT_EQ(common::AuswahlOrdnerFile(7, "/home", "", ""), "");
}

TEST_F(PfadPruefenTest, FileChoiceChecksTheRequiredType) {
    // The word before the double blank is the required type; after it come pairs of name and
    // pattern. For the dialog the type is cut off, the pairs are joined with ;; and *.* becomes *.
    const QString filter = "exe  Programme|*.exe|Alle Dateien|*.*";
    struct Fall {
        QString antwort, erwartet;
        bool meldung;
    } faelle[] = {
        {"/Tools/Editor.EXE", "/Tools/Editor.EXE", false},
        {"/Texte/liesmich.txt", common::kAbbruch, true},
        {"/exe-Sammlung/daten.txt", "/exe-Sammlung/daten.txt", false},  // "exe" anywhere in the path counts
        {"", common::kAbbruch, false},                                   // cancelled
    };
    for (const Fall& f : faelle) {
        // Clears the recorded requests, so the message count below belongs to this case alone.
        svc.clear();
        svc.fileAnswers = {f.antwort};
        // The type is compared without regard to case, which is why Editor.EXE passes. A wrong
        // type ends in the same result as cancelling; only the message differs.
        EXPECT_EQ(common::AuswahlOrdnerFile(2, "/Tools/alt.exe", filter, ""), f.erwartet) << f.antwort.toStdString();
        const auto* dialog = svc.last("OpenFileName");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->caption, "Bitte wählen Sie eine Datei aus:");
        EXPECT_EQ(dialog->text, "/Tools/alt.exe");
        EXPECT_EQ(dialog->args.value(0), "Programme (*.exe);;Alle Dateien (*)");
        EXPECT_EQ(svc.count("MessageBox"), f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_EQ(svc.lastMessage(), "Ihre Auswahl entspricht nicht dem geforderten Typ: exe\r\r=> " + f.antwort);
        }
    }
    // no filter: every file
    svc.fileAnswers = {"/Texte/liesmich.txt"};
    // With an empty filter no type is required, so a .txt file passes.
    EXPECT_EQ(common::AuswahlOrdnerFile(2, "", "", "Datei?"), "/Texte/liesmich.txt");
    EXPECT_EQ(svc.last("OpenFileName")->args.value(0), "Alle Dateien (*)");
}

}  // namespace
