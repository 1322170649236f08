// The pictures, labels and items of the main window that open a dialog, a list,
// the text editor or an export, and the data page's splitter.
#include <QFile>
#include <QFileInfo>
#include <QSplitter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/letzte_zeichnen.h"
#include "platform/components.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::kAnnaMitAllenRechten;

// Builds the main window and three of its dialogs, then replaces showing a modal dialog with a
// hook. The hook writes what was about to open into geoeffnet, so a test triggers a control and
// compares one string, such as "Liste 15". The hook never waits for a user, so the call returns to
// the opener at once.
class Oeffner : public tk::test::ServicesFixture {
protected:
    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    // The hook overwrites this on each opening, so it holds only the latest one. A test empties it
    // before acting, otherwise a control that opens nothing would be judged by the previous
    // result.
    QString geoeffnet;

    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        // The folders must be derived before the users file is written below, because that file's
        // path starts with zKonfigPfad.
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
        // the configuration dialog's start job reloads the logged-in user from the users file
        ASSERT_TRUE(common::BenutzerDatei(form->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Anna", "x", tk::test::kAlleRechte, "")}));
        // The dialogs are reached through global pointers, and the hook recognises a dialog by
        // comparing against them. They are set before the hook can run.
        Form3 = new TForm3(form.get());
        Form6 = new TForm6(form.get());
        Form10 = new TForm10(form.get());
        // what opened: the list type, the configuration page and layout, or the employee mode and name,
        // as the opener handed it over; then the dialog's start job runs, as its timer runs it
        svc.onShowModal = [this](QWidget* w) {
            // Stays null for a widget that is none of the three dialogs. Such a widget is recorded
            // by its object name and no timer is fired.
            vcl::TTimer* startJob = nullptr;
            if (w == Form6) {
                geoeffnet = "Liste " + QString::number(Form6->frm6_chkModusL->Tag);
                startJob = Form6->frm6_tmrStart;
            } else if (w == Form3) {
                // Two sources are joined here: the active page of the dialog and the Tag of a menu
                // item of the main window. Page frm3_tabK_Tabellen with Tag 2 gives "Konfig
                // frm3_tabK_Tabellen 2".
                geoeffnet = "Konfig " + Form3->frm3_tabK_Konfig->ActivePage()->Name() + " " +
                            QString::number(form->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Tabelle")->Tag);
                startJob = Form3->frm3_tmrStart;
            } else if (w == Form10) {
                geoeffnet = "Mitarbeiter " + QString::number(Form10->iFkt) + " " + Form10->frm10_tabReiter->Hint();
                startJob = Form10->frm10_tmrStart;
            } else {
                geoeffnet = w->objectName();
            }
            if (startJob) {
                // An EXPECT and not an ASSERT, because the hook returns a value and a fatal
                // assertion can only be used in a function returning void. The job is therefore
                // fired even when the timer was found disabled.
                EXPECT_TRUE(startJob->Enabled()) << geoeffnet.toStdString();
                startJob->Fire();
            }
            return vcl::idCancel;
        };
    }
    void TearDown() override {
        // The window goes first, then the global pointers are cleared, so the next test cannot see
        // dialogs of this one. Nothing here deletes the dialogs through those pointers.
        form.reset();
        Form3 = nullptr;
        Form6 = nullptr;
        Form10 = nullptr;
        ServicesFixture::TearDown();
    }
    // Finds a component of the main window by name and type. Where a test asserts the result
    // against null, a missing component ends that test with a clear failure instead of a crash.
    template <class T>
    T* k(const char* name) {
        return form->findComponent<T>(QString::fromLatin1(name));
    }
};

TEST_F(Oeffner, PicturesLabelsAndItemsOpenTheirDialogs) {
    // Two employees are entered and the second is selected. The expected "Bernd Maier" then proves
    // that the selected row is used and not simply the first one.
    form->frm1_grd4_Zuordnung->setRowCount(3);
    form->frm1_grd4_Zuordnung->setCell(0, 1, "|1|Anna|Zuordnung||||");
    form->frm1_grd4_Zuordnung->setCell(0, 2, "|2|Bernd Maier|Zuordnung||||");
    form->frm1_grd4_Zuordnung->setRow(2);
    const struct {
        const char* name;
        const char* erwartet;
    } faelle[] = {
        {"frm1_img1_ListeU", "Liste 15"},
        {"frm1_img1_PHP", "Liste 8"},
        {"frm1_img2_Liste", "Liste 6"},
        {"frm1_lbl2_Tage0", "Liste 6"},
        {"frm1_lbl2_Tage", "Liste 6"},
        {"frm1_lblStatus1", "Liste 51"},
        {"frm1_lblStatus4", "Liste 54"},
        {"frm1_lblStatus8", "Liste 58"},
        {"frm1_lblAufGes", "Liste 54"},
        {"frm1_lblAufShow", "Liste 54"},
        {"frm1_popSchutzGesperrt", "Liste 58"},
        {"frm1_img1_TabelleKonfig", "Konfig frm3_tabK_Tabellen 1"},
        {"frm1_img2_TabelleKonfig", "Konfig frm3_tabK_Tabellen 2"},
        {"frm1_img4_Mitarbeiter", "Mitarbeiter 8 Bernd Maier"},
        {"frm1_grd4_Zuordnung", "Mitarbeiter 8 Bernd Maier"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Needed because neighbouring cases expect the same text. "Liste 6" comes three times in a
        // row, so a dead second control would otherwise pass on the first one's result.
        geoeffnet.clear();
        // Searched as a plain QObject because the table mixes menu items, a grid, images and
        // labels. The casts below then choose how each is triggered: Click for a menu item, the
        // double-click handler for the grid, the click handler for the others.
        QObject* o = form->findChild<QObject*>(QString::fromLatin1(f.name));
        ASSERT_NE(o, nullptr);
        if (auto* m = qobject_cast<vcl::TMenuItem*>(o)) {
            EXPECT_TRUE(m->isEnabled());
            m->Click();
        } else if (auto* g = qobject_cast<vcl::TStringGrid*>(o)) {
            ASSERT_TRUE(bool(g->OnDblClick));
            g->OnDblClick(g);
        } else {
            auto* w = qobject_cast<QWidget*>(o);
            // Images and labels do not look clickable by themselves, so the hand cursor is part of
            // what is checked. The menu items and the grid are exempt.
            EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
            if (auto* i = qobject_cast<vcl::TImage*>(o)) {
                ASSERT_TRUE(bool(i->OnClick));
                i->OnClick(i);
            } else if (auto* l = qobject_cast<vcl::TLabel*>(o)) {
                ASSERT_TRUE(bool(l->OnClick));
                l->OnClick(l);
            }
        }
        // Also catches a widget that is neither image nor label: nothing is clicked for it,
        // geoeffnet stays empty and the comparison fails.
        EXPECT_EQ(geoeffnet, f.erwartet);
    }
}

TEST_F(Oeffner, ListTipsShowTheMouseButtons) {
    k<vcl::TImage>("frm1_img1_Tipps")->OnClick(nullptr);
    // Only the beginning is compared, and it is enough to tell the two tips apart: here blanks and
    // tabs follow "Linke Maustaste", in the filter panel's tips "+ STRG-Taste" does.
    EXPECT_TRUE(svc.lastMessage().startsWith("Linke Maustaste    \t\t: Auftrag markieren\r"));
    // the filter panel's own tips stay without them
    form->frm1_img1_FilterTipClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Linke Maustaste + STRG-Taste:"));
}

TEST_F(Oeffner, TextEditorOpensANewEmptyFileEachTime) {
    auto* editor = k<vcl::TMenuItem>("frm1_MenuZusatz_Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Caption(), "Te&xteditor...");
    EXPECT_TRUE(editor->isEnabled());
    editor->Click();
    ASSERT_EQ(svc.count("StartProgram"), 1);
    const QString erste = svc.last("StartProgram")->args.value(0);
    EXPECT_EQ(svc.last("StartProgram")->caption, "notepad");
    EXPECT_TRUE(erste.startsWith(form->zTempPfad));
    ASSERT_TRUE(QFile::exists(erste));
    EXPECT_EQ(QFileInfo(erste).size(), 0);

    // a note written into the first file is not emptied by the next
    {
        // The inner block matters: leaving it destroys the QFile, which closes it and writes out
        // the buffer. Without that, the size of 5 bytes for "Notiz" checked below might not be on
        // disk yet.
        QFile f(erste);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Notiz");
    }
    editor->Click();
    const QString zweite = svc.last("StartProgram")->args.value(0);
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(QFileInfo(zweite).size(), 0);
    EXPECT_EQ(QFileInfo(erste).size(), 5);

    // the log-in dialog adds the user change
    form->AnmeldungAnbinden();
    ASSERT_NE(k<vcl::TMenuItem>("frm1_MenuZusatz_Schutz"), nullptr);
    EXPECT_EQ(k<vcl::TMenuItem>("frm1_MenuZusatz_Schutz")->Caption(), "&Benutzerwechsel");
}

// A text file written for the user to read or edit (a new note, the info for new
// orders, the undo list, the link overview) is named in a box when no program of
// the desktop opens it, as every other written file is.
TEST_F(Oeffner, AWrittenTextFileNothingOpensIsNamed) {
    // Each case carries its own action, as the four files are triggered in different ways. The
    // undo list needs an entry in lzUndo first and is asked for with the right mouse button.
    const struct {
        const char* was;
        std::function<void()> oeffnen;
    } faelle[] = {
        {"Zusätze, Texteditor", [&] { k<vcl::TMenuItem>("frm1_MenuZusatz_Editor")->Click(); }},
        {"Zusätze, Info für neue Aufträge", [&] { k<vcl::TMenuItem>("frm1_MenuAuftrag_Infotext")->Click(); }},
        {"undo list", [&] {
             form->lzUndo = {"|4711|Drucker|"};
             form->frm1_img2_UndoMouseDown(nullptr, Qt::RightButton, {}, 0, 0);
         }},
        {"link overview", [&] { frm1_MenuLinkUebersichtClick(*form); }},
    };
    // Makes the start of a program fail for the cases below, which is what leads to the box. The
    // file itself must exist all the same.
    svc.startAnswer = false;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        svc.clear();
        f.oeffnen();
        ASSERT_EQ(svc.count("StartProgram"), 1);
        const QString datei = svc.last("StartProgram")->args.value(0);
        EXPECT_TRUE(QFileInfo(datei).isFile()) << datei.toStdString();
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.lastMessage(), "Für diese Datei ist kein Programm zum Öffnen eingerichtet.\r\r"
                                     "Die Datei wurde geschrieben:\r\r=> " + datei);
    }
}

TEST_F(Oeffner, TableNamesAndDebugViewsAreExported) {
    form->frm1_lb2_Tabellen->setItems({"adressen", "auftraege", "mitarbeiter"});
    ASSERT_TRUE(bool(form->frm1_lb2_Tabellen->OnDblClick));
    form->frm1_lb2_Tabellen->OnDblClick(form->frm1_lb2_Tabellen);
    const QString txt = form->zTempPfad + "Export.txt";
    QFile datei(txt);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(datei.readAll());
    // The same QFile object is opened again for each debug view further down, and opening one that
    // is still open fails.
    datei.close();
    EXPECT_TRUE(inhalt.contains("auftraege")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("mitarbeiter"));
    // Either way of opening the file is accepted, so the two counters are added.
    EXPECT_GE(svc.count("StartProgram") + svc.count("OpenDocument"), 1);

    // the two debug views write what they show into the export file, nothing opens
    svc.clear();
    form->frm1_rtfPseudo->setText("Pseudo-Inhalt");
    ASSERT_TRUE(bool(form->frm1_rtfPseudo->OnMouseDown));
    form->frm1_rtfPseudo->OnMouseDown(form->frm1_rtfPseudo, Qt::LeftButton, {}, 1, 1);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(datei.readAll()).contains("Pseudo-Inhalt"));
    datei.close();
    auto* memo = k<vcl::TMemo>("frm1_memHTML");
    ASSERT_NE(memo, nullptr);
    memo->setLines({"<p>Seite</p>"});
    memo->OnMouseDown(memo, Qt::LeftButton, {}, 1, 1);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(datei.readAll()).contains("<p>Seite</p>"));
    EXPECT_EQ(svc.count("StartProgram") + svc.count("OpenDocument"), 0);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(Oeffner, LayoutDefaultsFromTheOrderMenu) {
    // Builds the default order from the list's columns, leaving out column 0. With a ColCount of 4
    // the result is "|1|2|3|".
    const QString standardD = [this] {
        QString s = "|";
        for (int i = 1; i < form->frm1_grd1_Liste->ColCount(); ++i) s += QString::number(i) + "|";
        return s;
    }();
    const struct {
        const char* name;
        int antwort;
        const char* frage;
        bool datenFolge;  // the data page's field order is reset
        bool listenFolge;  // the list's column order is reset
    } faelle[] = {
        {"frm1_MenuAuftrag_IndexD", vcl::idYes, "Wollen Sie für den Reiter 'Liste' und 'Daten' die Reihenfolge\r", true,
         false},
        {"frm1_MenuAuftrag_IndexD", vcl::idNo, "Wollen Sie für den Reiter 'Liste' und 'Daten' die Reihenfolge\r", false,
         false},
        {"frm1_MenuAuftrag_IndexL", vcl::idYes, "Wollen Sie für den Reiter 'Liste' die Spaltenreihenfolge", false, true},
        {"frm1_MenuAuftrag_KomplettL", vcl::idYes, "Wollen Sie für den Reiter 'Liste' die Spaltenbreiten und Sortierung",
         false, true},
        {"frm1_MenuAuftrag_BreitenL", vcl::idYes, "Wollen Sie für den Reiter 'Liste' die Spaltenbreiten auf", false,
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both orders are set to values that differ from the default before each case, so a reset
        // shows up and one case cannot hide the effect of another.
        form->zFeldAuftrD = "|3|2|1|";
        form->zFeldAuftrL = "|2|1|";
        svc.messageAnswers = {f.antwort};
        k<vcl::TMenuItem>(f.name)->Click();
        EXPECT_TRUE(svc.lastMessage().startsWith(f.frage)) << svc.lastMessage().toStdString();
        EXPECT_EQ(form->zFeldAuftrD, f.datenFolge ? standardD : "|3|2|1|");
        // Checks only whether the list order changed, not what it became. With listenFolge true
        // the right side is false, so the order must no longer be "|2|1|".
        EXPECT_EQ(form->zFeldAuftrL == "|2|1|", !f.listenFolge);
    }
}

TEST_F(Oeffner, MarkDoneFromTheMenuAndThePicture) {
    // An empty record has one pipe more than it has fields: three fields would be "||||". The
    // number and the status are then put in by field position.
    QString r = "|";
    for (int i = 1; i <= feld::Anzahl; ++i) r += "|";
    r = common::DateiPipe(common::kPipeErsetzen, feld::Auftragnummer, r, "4711");
    r = common::DateiPipe(common::kPipeErsetzen, feld::Status, r, "Erledigt");
    form->frm1_grdAuftrag->setCell(1, 0, r);
    for (const char* name : {"frm1_MenuAuftrag_Erledigen", "frm1_img2_Erledigt"}) {
        SCOPED_TRACE(name);
        svc.clear();
        QObject* o = form->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(o, nullptr);
        if (auto* m = qobject_cast<vcl::TMenuItem*>(o))
            m->Click();
        else
            qobject_cast<vcl::TImage*>(o)->OnClick(o);
        EXPECT_EQ(svc.lastMessage(), "Der aktuelle Auftrag hat bereits den Status 'Erledigt'.\r\rAuftragsnummer: 4711");
    }
    EXPECT_EQ(k<vcl::TImage>("frm1_img2_Erledigt")->Hint(), "Aktuell markierten Auftrag erledigt setzen");
}

TEST_F(Oeffner, DataPageSplitterKeepsItsMinimumAndRemembersTheHeight) {
    // The window is sized and shown first so that the splitter has real heights to share out.
    form->resize(1024, 740);
    form->frm1_tabReiter->setActivePageIndex(1);
    form->show();
    auto* teiler = form->findChild<QSplitter*>("frm1_spl2_Auftrag");
    ASSERT_NE(teiler, nullptr);
    for (const int gewuenscht : {40, 180}) {
        SCOPED_TRACE(gewuenscht);
        const int gesamt = teiler->sizes().value(0) + teiler->sizes().value(1);
        teiler->setSizes({gewuenscht, gesamt - gewuenscht});
        // QSplitter sends this signal when the handle is dragged, not from setSizes, so the test
        // sends it to run the handler. Handle 1 is the one between the first two panes.
        emit teiler->splitterMoved(gewuenscht, 1);
        EXPECT_GE(teiler->sizes().value(0), 100);
        EXPECT_EQ(form->iSplitA, teiler->sizes().value(0));
        // A wish of 40 is raised to at least 100, so only the minimum and the remembered value can
        // be checked. 180 lies above the minimum and must be kept exactly.
        if (gewuenscht > 150) {
            EXPECT_EQ(form->iSplitA, gewuenscht);
        }
    }
}

TEST_F(Oeffner, EmployeeDialogExportsItsPagesAndOpensTheNetworkOptions) {
    TForm10& d = *Form10;
    d.frm10_grd1_Liste->setRowCount(2);
    d.frm10_grd1_Liste->setCell(0, 1, "|Technik|Anna Berg|");
    const QString html = form->zTempPfad + "Export.html";
    // Removes a file left by an earlier export, so the one read below must come from this click.
    QFile::remove(html);
    d.findChild<vcl::TButton*>("frm10_img1_HTML")->Click();
    QFile seite(html);
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(seite.readAll());
    EXPECT_TRUE(inhalt.contains("Anna Berg"));
    EXPECT_TRUE(inhalt.contains("Aktuelle Mitarbeiterliste"));
    // every page's export, HTML and help pictures are there and do something
    for (const char* nr : {"1", "2", "4"})
        for (const char* art : {"_Export", "_HTML", "_Hilfe"}) {
            auto* b = d.findChild<vcl::TButton*>(QStringLiteral("frm10_img") + nr + art);
            ASSERT_NE(b, nullptr) << nr << art;
            EXPECT_TRUE(bool(b->OnClick)) << nr << art;
        }
    ASSERT_NE(d.findChild<vcl::TButton*>("frm10_img3_Anleitung"), nullptr);
    // the status bar opens the configuration folder
    auto* status = d.findChild<vcl::TStatusBar*>("frm10_stbStatus");
    ASSERT_NE(status, nullptr);
    // Earlier steps may have opened something, so the record is emptied to tie the OpenDocument
    // call to the status bar.
    svc.clear();
    status->OnClick(status);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, form->zKonfigPfad);

    // the group panel stays at least 90 high; its height is kept
    auto* teiler = d.findChild<QSplitter*>("frm10_splSplitter");
    ASSERT_NE(teiler, nullptr);
    d.resize(900, 600);
    d.show();
    // The dialog is shown directly here, not through the modal hook, so its start job has to be
    // fired by hand.
    d.frm10_tmrStart->Fire();
    for (const int gewuenscht : {30, 160}) {
        const int gesamt = teiler->sizes().value(0) + teiler->sizes().value(1);
        teiler->setSizes({gewuenscht, gesamt - gewuenscht});
        emit teiler->splitterMoved(gewuenscht, 1);
        EXPECT_GE(teiler->sizes().value(0), 90) << gewuenscht;
        EXPECT_EQ(d.lzEinst.splitter, teiler->sizes().value(0)) << gewuenscht;
    }
    d.hide();

    geoeffnet.clear();
    d.findChild<vcl::TButton*>("frm10_img3_OptNetz")->Click();
    // Only the start is compared, because the hook appends a number after the page name.
    EXPECT_TRUE(geoeffnet.startsWith("Konfig frm3_tabK_Optionen")) << geoeffnet.toStdString();
}

TEST_F(Oeffner, AddressListAsTextAndAsHtmlPage) {
    Form3->frm3_grdK_AdrListe->setRowCount(2);
    Form3->frm3_grdK_AdrListe->setCell(0, 1, "|Berg|Anna|Hauptstr. 1|");
    const struct {
        const char* bild;
        const char* datei;
    } faelle[] = {{"frm3_imgK_Adresse_Export", "Export.txt"}, {"frm3_imgK_Adresse_HMTL", "Export.html"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bild);
        // Without this, a file from an earlier export could satisfy the check even if the picture
        // did nothing.
        QFile::remove(form->zTempPfad + f.datei);
        auto* bild = Form3->findChild<vcl::TImage*>(f.bild);
        ASSERT_NE(bild, nullptr);
        bild->OnClick(bild);
        QFile datei(form->zTempPfad + f.datei);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromLatin1(datei.readAll()).contains("Hauptstr. 1"));
    }
}

TEST(LetzteAuftraege, EntriesSplitIntoNumberDateAndTitle) {
    const struct {
        const char* eintrag;
        QStringList teile;
    } faelle[] = {
        {"4711   07.03.2009 14:05   Drucker defekt", {"4711", "07.03.2009 14:05", "Drucker defekt"}},
        // a title with wide gaps keeps only its first part, as the stored line format has it
        {"12   01.01.2020 08:00   A    B", {"12", "01.01.2020 08:00", "A"}},
        {"99", {"99", "", ""}},
        {"", {"", "", ""}},
    };
    // The whole list is compared, so there must be three parts each time, with empty ones for what
    // is missing: "99" gives "99", "" and "". Single blanks inside the date or the title do not
    // split, wider gaps do.
    for (const auto& f : faelle) EXPECT_EQ(LetzteTeile(QString::fromUtf8(f.eintrag)), f.teile) << f.eintrag;
}

}  // namespace
