// The debug switch as the user works it (Shift+Alt+Backspace): the diagnostic
// views of the main window in a place of their own, the field entry panel one
// row high and with its state lines in debug mode, the employee dialog's debug
// commands working, and a name the switch cannot find reported.
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "common/pipefeld.h"
#include "orders/app/forms.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_statusleiste.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "platform/components.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::MitarbeiterZeile;

// The rectangle of `w` in the coordinates of `fenster`.
QRect Lage(const QWidget* w, const QWidget* fenster) { return QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()); }

// An order window without a database, shown and logged in, with the employee dialog.
class Debugmodus : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->zKonfigPfad = programm.path();
        form->zIniDatei = programm.path() + "kunde.ini";
        form->oNrPool = form->oNrLang = false;
        form->oLaptopMode = form->oNoSchutz = true;
        form->oAutoNeuZ = false;  // a new order opens no employee dialog of its own
        DatenZeilenZeigen(form->frm1_grd2_Auftrag, form->zFeldAuftrD);
        form->frm1_panInfoTafel->hide();
        programm.write("Zuordnungen.dat",
                       (MitarbeiterZeile("EDV", "Anna") + "\n" + MitarbeiterZeile("EDV", "Bernd") + "\n" +
                        MitarbeiterZeile("Netz", "Carla") + "\n")
                           .toUtf8());
        DialogeAnlegen(form.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // what the log-in dialog does when the password is right
        form->AnmeldungErfolgt();
        svc.clear();
    }
    void TearDown() override {
        DialogeFreigeben();
        form.reset();
        ServicesFixture::TearDown();
    }
    // Shift+Alt+Backspace where the user's keys go.
    void Umschalten() {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(ziel, Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
    }
    template <class T = QWidget>
    T* k(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    // Opens the employee dialog through its menu item; `treiben` sees it after its start.
    void Mitarbeiterverwaltung(const std::function<void(TForm10&)>& treiben) {
        bool gezeigt = false;
        svc.onShowModal = [&](QWidget*) {
            Form10->frm10_tmrStart->Fire();
            gezeigt = true;
            treiben(*Form10);
            return vcl::idCancel;
        };
        form->findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiter_Eingabe")->Click();
        svc.onShowModal = nullptr;
        EXPECT_TRUE(gezeigt);
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(Debugmodus, DiagnosticViewsLieInAPlaceOfTheirOwn) {
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    QMenuBar* menue = form->menuBar();
    const QRect titel = Lage(menue, form.get());
    const QRect dbPanel = Lage(form->frm1_panDBank, form.get());
    const char* ansichten[] = {"frm1_edAuftrag", "frm1_rtfPseudo", "frm1_memHTML", "frm1_lbDBDaten", "frm1_lblAuftrag"};
    for (const char* name : ansichten) {
        QWidget* w = k(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        const QRect r = Lage(w, form.get());
        EXPECT_FALSE(r.intersects(titel)) << name;
        EXPECT_FALSE(r.intersects(dbPanel)) << name;
        EXPECT_TRUE(form->rect().contains(r)) << name;
    }
    EXPECT_EQ(k<vcl::TLabel>("frm1_lblAuftrag")->Caption(), "||");
    // a click on the first menu title reaches the menu
    const QPoint datei = menue->mapTo(form.get(), menue->actionGeometry(menue->actions().first()).center());
    EXPECT_EQ(form->childAt(datei), menue);

    // the switch answers from inside each edit view, too
    for (const char* name : {"frm1_edAuftrag", "frm1_rtfPseudo", "frm1_memHTML"}) {
        SCOPED_TRACE(name);
        k(name)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), k(name));
        Umschalten();
        EXPECT_FALSE(form->oDebug);
        for (const char* ansicht : ansichten) EXPECT_FALSE(k(ansicht)->isVisible()) << ansicht;
        form->setFocus();
        Umschalten();
        ASSERT_TRUE(form->oDebug);
    }
}

TEST_F(Debugmodus, PageCommandsLieBesideThePagesControls) {
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    const char* befehle[] = {"frm1_btn2_Aktuell", "frm1_btn2_Eingabe", "frm1_btn3_Aktuell", "frm1_btn4_Aktuell",
                             "frm1_btn5_Pruefen", "frm1_btn5_Meldung", "frm1_btn6_Aktuell", "frm1_img8_Kalender",
                             "frm1_img8_Testmeldung", "frm1_chk8_Step", "frm1_chk8_Debug", "frm1_btn8_Verarbeiten",
                             "frm1_btnMarkieren", "frm1_btnStatusAkt"};
    for (const char* name : befehle) {
        SCOPED_TRACE(name);
        QWidget* w = k(name);
        ASSERT_NE(w, nullptr);
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* seite = qobject_cast<vcl::TTabSheet*>(p)) form->frm1_tabReiter->setCurrentWidget(seite);
        QApplication::processEvents();
        ASSERT_TRUE(w->isVisible());
        EXPECT_FALSE(w->geometry().isEmpty());
        QWidget* eltern = w->parentWidget();
        EXPECT_TRUE(eltern->rect().contains(w->geometry()));
        for (QWidget* nachbar : eltern->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (nachbar == w || !nachbar->isVisible() || nachbar->isWindow()) continue;
            EXPECT_FALSE(w->geometry().intersects(nachbar->geometry())) << nachbar->objectName().toStdString();
        }
    }
}

TEST_F(Debugmodus, FieldPanelIsOneRowHighAndShowsItsStateInDebugMode) {
    vcl::TPanel* panel = form->frm1_pan2_Bereich;
    // the row's controls, never cut by the panel's edge
    const char* zeile[] = {"frm1_cb2_Bereich",  "frm1_img2_BereichOK", "frm1_img2_BereichCancel", "frm1_img2_BereichEdit",
                           "frm1_lbl2_Hinweis", "frm1_btn2_BereichOK", "frm1_btn2_BereichCancel"};
    const char* zustand[] = {"frm1_lbl2_Index", "frm1_lbl2_Row", "frm1_lbl2_Filter", "frm1_lbl2_Len",
                             "frm1_lbl2_Bereich", "frm1_lbl2_AuftragAkt"};
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // the menus are shut while an order is edited: the switch comes first
        if (debug) Umschalten();
        ASSERT_EQ(form->oDebug, debug);
        form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_Neu")->Click();
        svc.clear();
        const int n = feld::Betrifft;
        vcl::TStringGrid* grid = form->frm1_grd2_Auftrag;
        const int r = DatenZeile(form->zFeldAuftrD, n, grid->RowCount());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, r).center());
        if (form->frm1_tmrEingabe->Enabled()) form->frm1_tmrEingabe->Fire();
        ASSERT_TRUE(panel->isVisible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(panel->height(), debug ? 150 : 22);
        for (const char* name : zeile) {
            QWidget* w = k(name);
            ASSERT_NE(w, nullptr) << name;
            if (!w->isVisible()) continue;
            EXPECT_TRUE(panel->contentsRect().contains(Lage(w, panel))) << name;
        }
        for (const char* name : zustand) {
            QWidget* w = k(name);
            EXPECT_EQ(w->isVisible(), debug) << name;
            if (debug) {
                EXPECT_TRUE(panel->isAncestorOf(w) && panel->contentsRect().contains(Lage(w, panel))) << name;
            }
        }
        if (debug) {
            EXPECT_EQ(k<vcl::TLabel>("frm1_lbl2_Index")->Caption(), "Index: " + QString::number(n));
        }
        form->frm1_btn2_BereichCancelClick(nullptr);
        form->findComponent<vcl::TMenuItem>("frm1_MenuBearbeiten_Abbrechen")->Click();
        ASSERT_EQ(form->frm1_symNeu->Tag, 0);
    }
}

TEST_F(Debugmodus, MenusMakeRoomForTheImageNumbers) {
    // a menu opened before the switch, and again after it
    QMenu* datei = form->menuBar()->actions().first()->menu();
    ASSERT_NE(datei, nullptr);
    auto breite = [&] {
        datei->popup(form->mapToGlobal(QPoint(20, 20)));
        const int b = datei->sizeHint().width();
        datei->hide();
        return b;
    };
    const int vorher = breite();
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    EXPECT_GE(breite() - vorher, datei->fontMetrics().horizontalAdvance(" (iSymb: 000)"));
    Umschalten();
    ASSERT_FALSE(form->oDebug);
    EXPECT_EQ(breite(), vorher);
}

TEST_F(Debugmodus, TheSwitchReportsANameItCannotFind) {
    delete k("frm1_lbDBDaten");
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "TForm1::frm1_MenuDebugmodusClick()");
    EXPECT_TRUE(svc.lastMessage().contains("frm1_lbDBDaten"));
    EXPECT_FALSE(svc.lastMessage().contains("frm1_lblAuftrag"));
    // switching off hides; nothing to report
    svc.clear();
    Umschalten();
    EXPECT_FALSE(form->oDebug);
    EXPECT_TRUE(svc.messages().isEmpty());
}

TEST_F(Debugmodus, EmployeeDialogsDebugCommandsWork) {
    const char* debugNamen[] = {"frm10_rtfPseudo",    "frm10_btn1_Aktuell", "frm10_btn1_AktuellZ",
                                "frm10_btn1_Gruppen", "frm10_clb1_Farben",  "frm10_btn2_Aktuell"};
    // the dialog's debug controls by name: a missing one shows as such
    auto knopf = [](TForm10& d, const char* name) { return d.findChild<vcl::TButton*>(QString::fromLatin1(name)); };
    auto sichtbar = [&](TForm10& d, bool an) {
        for (const char* name : debugNamen) {
            QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
            EXPECT_NE(w, nullptr) << name;
            if (w) {
                EXPECT_EQ(!w->isHidden(), an) << name;
            }
        }
    };
    Mitarbeiterverwaltung([&](TForm10& d) { sichtbar(d, false); });
    svc.clear();
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    Mitarbeiterverwaltung([&](TForm10& d) {
        for (const char* name : debugNamen) ASSERT_NE(d.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        sichtbar(d, true);
        EXPECT_TRUE(d.findChild<vcl::TRichEdit*>("frm10_rtfPseudo")->ReadOnly());
        // a new employee in the file: "Aktualisieren" lists him, "Gruppenauswahl" his group
        programm.write("Zuordnungen.dat", (MitarbeiterZeile("EDV", "Anna") + "\n" + MitarbeiterZeile("EDV", "Bernd") +
                                           "\n" + MitarbeiterZeile("Netz", "Carla") + "\n" +
                                           MitarbeiterZeile("Lager", "Dora") + "\n")
                                              .toUtf8());
        QTest::mouseClick(knopf(d, "frm10_btn1_Aktuell"), Qt::LeftButton);
        EXPECT_EQ(d.frm10_grd1_Liste->RowCount(), 5);
        EXPECT_EQ(d.frm10_cb1_Gruppen->IndexOf("Lager"), -1);
        QTest::mouseClick(knopf(d, "frm10_btn1_Gruppen"), Qt::LeftButton);
        EXPECT_GE(d.frm10_cb1_Gruppen->IndexOf("Lager"), 1);

        // "Aktuell" of the input page loads the marked employee again
        d.frm10_grd1_Liste->setCurrent(1, 2);
        d.frm10_img2_NeuClick(nullptr);
        EXPECT_EQ(d.frm10_lbl2_Info->Caption(), "< NEU >");
        d.frm10_tabReiter->setActivePage(d.frm10_tabEingabe);
        QTest::mouseClick(knopf(d, "frm10_btn2_Aktuell"), Qt::LeftButton);
        EXPECT_EQ(d.frm10_lbl2_Info->Caption(), "Bernd");
        EXPECT_EQ(d.EingabeRecord(), d.ListenRecord(2));

        // the group colours: what is left after the three removed ones, each entry
        // the colour of the group at its position in the group list
        QStringList farben = d.findChild<vcl::TComboBox*>("frm10_clb1_Farben")->Items();
        for (const char* weg : {"clYellow", "clAqua", "clBlack"}) EXPECT_FALSE(farben.contains(weg)) << weg;
        EXPECT_EQ(farben.mid(0, 3), QStringList({"clMaroon", "clGreen", "clOlive"}));
    });

    // the assignment's "Aktuell" reads the order's assigned employees again
    QStringList f(35);
    f[0] = "240101000001";
    f[feld::Zugeordnet - 1] = "Anna / Carla";
    form->frm1_lbl2_AuftragAkt->setCaption("|" + f.join('|') + "|");
    svc.onShowModal = [&](QWidget*) {
        TForm10& d = *Form10;
        d.frm10_tmrStart->Fire();
        vcl::TButton* aktuellZ = knopf(d, "frm10_btn1_AktuellZ");
        EXPECT_NE(aktuellZ, nullptr);
        if (!aktuellZ) return vcl::idCancel;
        EXPECT_FALSE(aktuellZ->isHidden());
        d.frm10_img1_ListeLeerenClick(nullptr);
        EXPECT_TRUE(d.Zugeordnet().isEmpty());
        QTest::mouseClick(aktuellZ, Qt::LeftButton);
        EXPECT_EQ(d.Zugeordnet(), QStringList({"Anna", "Carla"}));
        return vcl::idCancel;
    };
    MitarbeiterZuordnen(feld::Zugeordnet);
    svc.onShowModal = nullptr;

    Umschalten();
    ASSERT_FALSE(form->oDebug);
    Mitarbeiterverwaltung([&](TForm10& d) { sichtbar(d, false); });
}

TEST_F(Debugmodus, GroupsTakeTheirColourFromTheColourList) {
    // the darkest pixel of the name column of `row`: the colour of its text
    auto schrift = [](TForm10& d, int row) {
        const QImage bild = d.frm10_grd1_Liste->viewport()->grab().toImage();
        const QRect zelle = d.frm10_grd1_Liste->CellRect(1, row);
        QColor dunkel = Qt::white;
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x)
                if (bild.pixelColor(x, y).lightness() < dunkel.lightness()) dunkel = bild.pixelColor(x, y);
        return dunkel;
    };
    // smoothed text comes close to its colour
    auto nahe = [](const QColor& c, int farbe) {
        const QColor soll = vcl::toQColor(farbe);
        return std::abs(c.red() - soll.red()) < 24 && std::abs(c.green() - soll.green()) < 24 &&
               std::abs(c.blue() - soll.blue()) < 24;
    };
    Mitarbeiterverwaltung([&](TForm10& d) {
        d.frm10_clb1_Optionen->setChecked(1, true);  // "Gruppen/Teams einfärben"
        d.frm10_clb1_OptionenClickCheck(nullptr);
        ASSERT_EQ(d.frm10_cb1_Gruppen->Items(), QStringList({"[Alle Gruppen/Teams]", "EDV", "Netz"}));
        // Anna of EDV (position 1), Carla of Netz (position 2)
        ASSERT_EQ(d.ListenName(1), "Anna");
        ASSERT_EQ(d.ListenName(3), "Carla");
        EXPECT_TRUE(nahe(schrift(d, 1), vcl::clGreen)) << schrift(d, 1).name().toStdString();
        EXPECT_TRUE(nahe(schrift(d, 3), vcl::clOlive)) << schrift(d, 3).name().toStdString();
        // the colour list decides: without green, EDV takes the next colour
        auto* farben = d.findChild<vcl::TComboBox*>("frm10_clb1_Farben");
        ASSERT_NE(farben, nullptr);
        farben->Delete(farben->IndexOf("clGreen"));
        EXPECT_TRUE(nahe(schrift(d, 1), vcl::clOlive)) << schrift(d, 1).name().toStdString();
    });
}

// In debug mode the order grids' titles carry their row and field numbers, and the
// take-over (the debug command "Verarbeiten") stamps the message panel: each text
// shows whole in its control.
TEST_F(Debugmodus, TitlesAndPanelTextsShowWhole) {
    Umschalten();
    ASSERT_TRUE(form->oDebug);
    form->frm1_btn8_Verarbeiten->click();
    const vcl::TStatusBar* leiste = form->frm1_stbStatus;
    ASSERT_TRUE(leiste->Panels(6).Text().startsWith("Pool Eingang: ")) << leiste->Panels(6).Text().toStdString();

    struct Text {
        QString wo, text;
        QFont schrift;
        int platz;  // the width the control gives the text
    };
    QList<Text> texte;
    DatenAnsicht a;
    a.zTAuftrag = form->zTAuftrag;
    a.oDebug = true;
    const struct {
        vcl::TStringGrid* grid;
        DatenGitter art;
        QString felder;
    } gitter[] = {{form->frm1_grdAuftrag, DatenGitter::Anzeige, kFelderAnzeige},
                  {form->frm1_grd2_AuftragO, DatenGitter::Oben, kFelderObenZeichnen},
                  {form->frm1_grd2_Auftrag, DatenGitter::Unten, form->zFeldAuftrD}};
    for (const auto& g : gitter) {
        for (int r = 0; r < g.grid->RowCount(); ++r) {
            if (g.grid->RowHeights(r) == 0) continue;
            const DatenZelle z = DatenZelleEntscheiden(a, g.art, g.grid->Cells(1, 0), r, DatenFeld(g.felder, r), 0,
                                                       true, false, QDateTime::currentDateTime());
            // drawn after a blank, one pixel in from the left edge
            texte.push_back({g.grid->objectName(), u' ' + z.text, g.grid->font(), g.grid->ColWidths(0) - 1});
        }
    }
    const PanelBild panel = PanelZeichnen(6, leiste->Panels(6).Text(),
                                          QRect(0, 0, leiste->Panels(6).Width(), leiste->height()), PanelUmfeld());
    texte.push_back({"Panel 6", panel.text, PanelSchrift(), panel.textFlaeche.width()});

    for (const Text& t : texte)
        EXPECT_LE(QFontMetrics(t.schrift).horizontalAdvance(t.text), t.platz)
            << t.wo.toStdString() << ": \"" << t.text.toStdString() << "\"";
}

}  // namespace
