// The tables page: opening on a layout, drops on the real sort list, storing an
// order that the main window's grids follow with their widths, the standard
// order, the guarding right and the page's settings.
#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_tabellen.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/order_schema_suite.h"

namespace {

using namespace kortavel;
using tk::test::kAlleRechte;

// every right but 5 (column layouts)
QString OhneRecht5() {
    QString r = "0" + QString(99, u'1');
    r[4] = u'0';
    return r;
}

class TabellenSeite : public tk::test::OrderSchemaSuite<TabellenSeite> {
public:
    static constexpr const char* kDatenbank = "tabellenseite";

protected:
    void SetUp() override {
        OrderSchemaSuite::SetUp();
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        form->zIniDatei = form->zKundePfad + "kunde.ini";
        anmelden(kAlleRechte);
        Form3 = new TForm3(form.get());
        svc.clear();
    }
    // The current user with these rights, as the users file has it (each showing reloads it).
    void anmelden(const QString& rechte) {
        ASSERT_TRUE(common::BenutzerDatei(form->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Admin", "", QString(100, u'1'), ""),
                                    common::BenutzerRecord("Eva", "", rechte, "")}));
        form->zBenutzerAktuell = common::BenutzerRecord("Eva", "", rechte, "");
    }
    void TearDown() override {
        form.reset();
        Form3 = nullptr;
        OrderSchemaSuite::TearDown();
    }

    // Opens the page as the menu does (layout 1) or as the data page would (2), runs
    // the dialog's start job and then `schritte` while the dialog is shown.
    void oeffnen(int layout, const std::function<void()>& schritte) {
        svc.onShowModal = [&](QWidget*) {
            Form3->frm3_tmrStart->Fire();
            QApplication::processEvents();
            schritte();
            Form3->Close();
            return vcl::idCancel;
        };
        Form3->TabellenZeigen(layout);
        svc.onShowModal = nullptr;
    }
    void layoutWaehlen(int l) {
        Form3->frm3_lbK_Tabelle_Liste->setItemIndex(l);
        Form3->frm3_lbK_Tabelle_ListeClick(Form3->frm3_lbK_Tabelle_Liste);
        QApplication::processEvents();
    }
    vcl::TListBox* sort() const { return Form3->frm3_lbK_Tabelle_Sort; }
    // The numbers of the first `n` sort entries.
    QList<int> nummern(int n = 5) const {
        QList<int> z;
        for (int i = 0; i < n && i < sort()->Count(); ++i) z << sort()->Item(i).left(3).toInt();
        return z;
    }
    // A drop of entry `von` at the middle of entry `nach`, or below the last entry.
    void ablegen(int von, int nach) {
        sort()->setItemIndex(von);
        QPoint p;
        if (nach < sort()->Count()) {
            p = sort()->visualItemRect(sort()->item(nach)).center();
        } else {
            const QRect r = sort()->visualItemRect(sort()->item(sort()->Count() - 1));
            p = r.center() + QPoint(0, r.height() * 2);
        }
        Form3->frm3_lbK_Tabelle_SortEndDrag(sort(), sort(), p.x(), p.y());
    }
    void eintragen() {
        Form3->frm3_btnK_Tabelle_OK->Tag = 0;
        Form3->frm3_btnK_Tabelle_OKClick(Form3->frm3_btnK_Tabelle_OK);
    }
    int listenFeld(int spalte) const {
        return common::SpaltenFeld(common::SpaltenFolge(form->frm1_grd1_Liste), spalte);
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(TabellenSeite, MenuOpensTheOrderListLayoutWithoutAnyRight) {
    anmelden(QString(100, u'0'));
    auto* menue = form->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Tabelle");
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->text(), "&Tabellenverwaltung...");
    ASSERT_TRUE(menue->isEnabled());

    QString seite;
    QStringList eintraege;
    int gewaehlt = -1;
    vcl::TTabSheet* reiter = nullptr;
    svc.onShowModal = [&](QWidget*) {
        Form3->frm3_tmrStart->Fire();
        seite = Form3->frm3_tabK_Konfig->ActivePage()->Name();
        gewaehlt = Form3->frm3_lbK_Tabelle_Liste->ItemIndex();
        eintraege = sort()->Items();
        reiter = form->frm1_tabReiter->ActivePage();
        return vcl::idCancel;
    };
    menue->Click();
    ASSERT_EQ(svc.count("ShowModal"), 1);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    EXPECT_EQ(seite, "frm3_tabK_Tabellen");
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_EQ(menue->Tag, 0);
    // the order list's 30 columns in their stored order, titled from zTAuftrag
    ASSERT_EQ(eintraege.size(), 30);
    EXPECT_EQ(eintraege[0], "001  " + common::DateiPipe(common::kPipeLesen, 1, form->zTAuftrag));
    EXPECT_EQ(eintraege[1].left(3), "003");
    EXPECT_EQ(eintraege[2].left(3), "009");
    // the grid being arranged is seen behind the dialog
    EXPECT_EQ(reiter, form->frm1_tabListe);
    // the layout list holds the three layouts with their orders in comma form
    EXPECT_EQ(Form3->frm3_lbK_Tabelle_Liste->Count(), 3);
    EXPECT_TRUE(Form3->frm3_lbK_Tabelle_Liste->Item(1).startsWith("|Aufträge - Reiter 'Liste'"));
    EXPECT_TRUE(Form3->frm3_lbK_Tabelle_Liste->Item(1).contains("|,1,3,9,2,4,"));
}

TEST_F(TabellenSeite, DropsOnTheSortListMoveOrSwap) {
    // the order list starts 1, 3, 9, 2, 4
    const struct {
        bool tauschen;
        int von, nach;
        QList<int> erwartet;
        int last1, last2;
    } faelle[] = {
        {false, 0, 2, {3, 9, 1, 2, 4}, 3, -1},
        {true, 0, 2, {9, 3, 1, 2, 4}, 1, 3},
        {false, 3, 0, {2, 1, 3, 9, 4}, 1, -1},
        {true, 4, 1, {1, 4, 9, 2, 3}, 5, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.tauschen << " " << f.von << "->" << f.nach);
        oeffnen(1, [&] {
            Form3->oSortSwap = f.tauschen;
            ablegen(f.von, f.nach);
            EXPECT_EQ(nummern(), f.erwartet);
            EXPECT_EQ(Form3->iLast1, f.last1);
            EXPECT_EQ(Form3->iLast2, f.last2);
            EXPECT_EQ(Form3->frm3_lblK_iLast1->Caption(), "iLast1: " + QString::number(f.last1));
            EXPECT_EQ(sort()->Count(), 30);
            // onto itself and below the last entry: nothing, the marks stay
            const QList<int> vorher = nummern(30);
            ablegen(2, 2);
            ablegen(1, sort()->Count());
            EXPECT_EQ(nummern(30), vorher);
            EXPECT_EQ(Form3->iLast1, f.last1);
            EXPECT_EQ(Form3->iLast2, f.last2);
        });
    }
    // moves change only the working copy
    EXPECT_EQ(form->zFeldAuftrL, standard::FeldAuftrL);
    // only the list's own entries may be dropped on it
    bool annehmen = true;
    Form3->frm3_lbK_Tabelle_SortDragOver(sort(), Form3->frm3_lbK_Tabelle_Liste, 5, 5, annehmen);
    EXPECT_FALSE(annehmen);
    Form3->frm3_lbK_Tabelle_SortDragOver(sort(), sort(), 5, 5, annehmen);
    EXPECT_TRUE(annehmen);
}

TEST_F(TabellenSeite, StoringAnOrderMovesTheListColumnsWithTheirWidths) {
    // not connected: the widths row is not read; each field keeps the width it has
    ASSERT_EQ(listenFeld(0), 1);
    form->frm1_grd1_Liste->setColWidth(0, 111);  // field 1
    form->frm1_grd1_Liste->setColWidth(1, 133);  // field 3
    form->frm1_grd1_Liste->setColWidth(2, 199);  // field 9
    oeffnen(1, [&] {
        ablegen(0, 2);
        eintragen();
    });
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->zFeldAuftrL.startsWith("|3|9|1|2|4|")) << form->zFeldAuftrL.toStdString();
    EXPECT_EQ(form->zFeldAuftrL.count(u'|'), 31);
    EXPECT_EQ(listenFeld(0), 3);
    EXPECT_EQ(listenFeld(2), 1);
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(0), 133);
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(1), 199);
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(2), 111);
    // the stored order is what the page shows next time; closing the main window keeps the widths by field
    EXPECT_TRUE(Form3->frm3_lbK_Tabelle_Liste->Item(1).contains("|,3,9,1,2,4,"));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 1, form->zBAuftrag).toInt(), 111);
}

TEST_F(TabellenSeite, StoringWhileConnectedAppliesTheWidthsRowByField) {
    TK_REQUIRE_TEST_DB(db);
    QStringList werte;
    QStringList spalten;
    for (int n = 1; n <= 40; ++n) {
        werte << (n == 9 || n > 30 ? "''" : "'" + QString::number(10 * n + 5) + "'");
        spalten << "`Feld_" + QString::number(n) + "`";
    }
    ASSERT_TRUE(db->exec("DELETE FROM felder"));
    ASSERT_TRUE(db->exec("INSERT INTO felder (`Bezeichnung`, " + spalten.join(',') + ") VALUES ('Auftrag_Breite', " +
                         werte.join(',') + ")"));
    db->configure(*form->lzBank);
    ASSERT_TRUE(form->lzBank->Open());
    form->frm1_stbStatus->Panels(5).setText("0");
    form->frm1_grd1_Liste->setColWidth(2, 77);  // field 9, which the row leaves empty

    oeffnen(1, [&] {
        ablegen(0, 2);
        eintragen();
    });
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(0), 35);   // field 3
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(1), 77);   // field 9 kept its width
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(2), 15);   // field 1
    EXPECT_EQ(form->frm1_grd1_Liste->ColWidths(3), 25);   // field 2
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 3, form->zBAuftrag).toInt(), 35);
}

TEST_F(TabellenSeite, TheDataGridKeepsItsFixedFieldsFirst) {
    QList<int> angeboten;
    oeffnen(2, [&] {
        EXPECT_EQ(form->frm1_tabReiter->ActivePage(), form->frm1_tabAuftrag);
        angeboten = nummern(sort()->Count());
        ablegen(1, 0);
        eintragen();
    });
    // fixed and excluded fields are not offered
    for (int n : {1, 3, 6, 7, 10, 14, 28, 29, 30}) EXPECT_FALSE(angeboten.contains(n)) << n;
    ASSERT_GE(angeboten.size(), 2);
    const QString erwartet = "|1|3|7|6|14|10|29|" + QString::number(angeboten[1]) + "|" + QString::number(angeboten[0]) + "|";
    EXPECT_TRUE(form->zFeldAuftrD.startsWith(erwartet)) << form->zFeldAuftrD.toStdString();
    for (int n : {28, 30, 31}) EXPECT_FALSE(form->zFeldAuftrD.mid(1).contains("|" + QString::number(n) + "|")) << n;
    // the grid shows the new order: the fixed rows stay hidden, the moved field is the first visible row
    for (int r = 0; r < 7; ++r) EXPECT_EQ(form->frm1_grd2_Auftrag->RowHeights(r), 0) << r;
    EXPECT_GT(form->frm1_grd2_Auftrag->RowHeights(7), 0);

    // storing this layout switches the width option off, also for the next showing
    EXPECT_FALSE(Form3->oSortBreite);
    bool angehakt = true;
    oeffnen(2, [&] { angehakt = Form3->frm3_chkK_Tabelle_Opt1->Checked(3); });
    EXPECT_FALSE(angehakt);
    EXPECT_FALSE(vcl::TIniFile(form->zIniDatei).ReadBool("Konfig", "SortBreite", true));
}

TEST_F(TabellenSeite, StandardOrderAfterTheQuestion) {
    form->zFeldAdresse = "|3|2|1|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|";
    Form3->frm3_grdK_AdrListe->setColCount(21);
    const QString standard = "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|";
    oeffnen(1, [&] {
        // nothing chosen
        Form3->frm3_lbK_Tabelle_Liste->setItemIndex(-1);
        Form3->frm3_btnK_Tabelle_StandardClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Markieren Sie bitte erst links einen gültigen Eintrag.");

        layoutWaehlen(0);
        EXPECT_EQ(sort()->Count(), 21);
        svc.answer(vcl::idNo);
        Form3->frm3_btnK_Tabelle_StandardClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Wollen Sie wirklich die Tabelle >Adressenliste   'Dialog Konfiguration'< auf "
                                     "Standardformatierung (Spalten 1,2,3,4...) zurücksetzen?");
        EXPECT_EQ(form->zFeldAdresse.left(7), "|3|2|1|");
        Form3->frm3_btnK_Tabelle_StandardClick(nullptr);
        EXPECT_EQ(nummern(3), (QList<int>{1, 2, 3}));
    });
    EXPECT_EQ(form->zFeldAdresse, standard);
}

TEST_F(TabellenSeite, AddressEntriesAreTitledLikeTheAddressListsColumns) {
    // the titles as the layout row of table felder gives them, its identifier first, and
    // as the compiled default has them
    for (const QString& titel : {QStringLiteral("5|Name|Vorname|Anrede|"), QStringLiteral("|Name|Vorname|Anrede|")}) {
        SCOPED_TRACE(titel.toStdString());
        oeffnen(1, [&] {
            form->zFeldAdresse = "|1|2|3|4|";
            Form3->frm3_grdK_AdrListe->setColCount(4);
            Form3->frm3_grdK_AdrListe->setCell(0, 0, titel);
            layoutWaehlen(0);
            QStringList eintraege;
            for (int i = 0; i < sort()->Count(); ++i) eintraege << sort()->Item(i).mid(3).trimmed();
            // the row-number column has no title
            EXPECT_EQ(eintraege, (QStringList{"?", "Name", "Vorname", "Anrede"}));
        });
    }
}

TEST_F(TabellenSeite, WithoutTheRightNothingIsStored) {
    anmelden(OhneRecht5());
    oeffnen(1, [&] {
        // the drag goes on; the start timer says why it cannot be stored
        Form3->frm3_lbK_Tabelle_SortStartDrag(sort());
        EXPECT_EQ(Form3->frm3_tmrStart->Tag, 1);
        EXPECT_TRUE(Form3->frm3_tmrStart->Enabled());
        Form3->frm3_tmrStart->Fire();
        EXPECT_EQ(svc.messages().size(), 1);
        ablegen(0, 2);
        eintragen();
        EXPECT_EQ(svc.messages().size(), 2);
        // a refused standard store leaves no mode behind
        svc.answer(vcl::idYes);
        Form3->frm3_btnK_Tabelle_StandardClick(nullptr);
        EXPECT_EQ(Form3->frm3_btnK_Tabelle_OK->Tag, 0);
    });
    EXPECT_TRUE(svc.messages()[0].startsWith("Ihre Benutzerrechte sind nicht ausreichend")) << svc.messages()[0].toStdString();
    EXPECT_EQ(svc.messages()[1], svc.messages()[0]);
    EXPECT_EQ(form->zFeldAuftrL, standard::FeldAuftrL);
}

TEST_F(TabellenSeite, ColumnCountAndOptionsLastAcrossShowings) {
    {
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteInteger("Konfig", "SortSpalten", 2);
        ini.WriteBool("Konfig", "SortSwap", true);
        ASSERT_TRUE(ini.UpdateFile());
    }
    oeffnen(1, [&] {
        EXPECT_TRUE(Form3->frm3_chkK_Tabelle_Opt1->Checked(1));
        EXPECT_TRUE(Form3->oSortSwap);
        EXPECT_EQ(Form3->frm3_cbK_Tabelle_Spalten->Text(), "3");
    });
    // a stored 2 comes back as at least 3
    EXPECT_EQ(Form3->iSortSpalten, 3);
    EXPECT_EQ(vcl::TIniFile(form->zIniDatei).ReadInteger("Konfig", "SortSpalten", 0), 3);

    oeffnen(1, [&] {
        Form3->frm3_cbK_Tabelle_Spalten->setItemIndex(Form3->frm3_cbK_Tabelle_Spalten->IndexOf("8"));
        Form3->frm3_cbK_Tabelle_SpaltenChange(Form3->frm3_cbK_Tabelle_Spalten);
        EXPECT_EQ(Form3->iSortSpalten, 8);
        // the ticks go into the members
        Form3->frm3_chkK_Tabelle_Opt1->setChecked(1, false);
        Form3->frm3_chkK_Tabelle_Opt1ClickCheck(Form3->frm3_chkK_Tabelle_Opt1);
        EXPECT_FALSE(Form3->oSortSwap);
    });
    QString spalten;
    oeffnen(1, [&] { spalten = Form3->frm3_cbK_Tabelle_Spalten->Text(); });
    EXPECT_EQ(spalten, "8");
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_FALSE(ini.ReadBool("Konfig", "SortSwap", true));
    EXPECT_TRUE(ini.ReadBool("Konfig", "SortFarbe", false));
}

TEST_F(TabellenSeite, FieldAndLayoutNamesReadWhole) {
    // the dialog's default size, and the smallest a stored size opens with
    const struct {
        int breite, hoehe;  // 0: no stored size
    } faelle[] = {{0, 0}, {400, 300}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.breite);
        QFile::remove(form->zIniDatei);
        if (f.breite > 0) {
            vcl::TIniFile ini(form->zIniDatei);
            ini.WriteInteger("Konfig", "StartB", f.breite);
            ini.WriteInteger("Konfig", "StartH", f.hoehe);
            ASSERT_TRUE(ini.UpdateFile());
        }
        int gezeigt = 0;
        svc.onShowModal = [&](QWidget*) -> int {
            Form3->frm3_tmrStart->Fire();
            QTabBar* reiter = Form3->frm3_tabK_Konfig->tabBar();
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(Form3->frm3_tabK_Tabellen->PageIndex()).center());
            EXPECT_EQ(Form3->frm3_tabK_Konfig->ActivePage(), Form3->frm3_tabK_Tabellen);
            QApplication::processEvents();
            vcl::TListBox* layouts = Form3->frm3_lbK_Tabelle_Liste;
            for (int l = 0; l < layouts->Count(); ++l) {
                // the layouts' names read whole too: "000  Adressenliste   'Dialog Konfiguration'"
                const QString name = QString::asprintf("%3.3d  ", l) +
                                     common::DateiPipe(common::kPipeLesen, 1, layouts->Item(l)).trimmed();
                EXPECT_GE(layouts->viewport()->width(), 4 + layouts->fontMetrics().horizontalAdvance(name) + 2)
                    << name.toStdString();
                QTest::mouseClick(layouts->viewport(), Qt::LeftButton, {}, layouts->visualItemRect(layouts->item(l)).center());
                QApplication::processEvents();
                EXPECT_EQ(layouts->ItemIndex(), l);
                EXPECT_GT(sort()->Count(), 0);
                // the title is drawn from 31 pixels on, after the number
                const QFontMetrics fm = sort()->fontMetrics();
                for (int i = 0; i < sort()->Count(); ++i) {
                    const QString titel = sort()->Item(i).mid(3).trimmed();
                    const QRect r = sort()->visualItemRect(sort()->item(i));
                    EXPECT_GE(r.width() - 31, fm.horizontalAdvance(titel) + 2)
                        << l << ": " << titel.toStdString() << " in " << r.width();
                    ++gezeigt;
                }
            }
            Form3->Close();
            return vcl::idCancel;
        };
        vcl::TMenuItem* adressen = form->findComponent<vcl::TMenuItem>("frm1_MenuAdresse_Liste");
        ASSERT_TRUE(adressen && adressen->isEnabled());
        adressen->Click();
        svc.onShowModal = nullptr;
        // the order list's 30 fields are among them, "Bisherige Mitarbeiter" too
        EXPECT_GT(gezeigt, 30);
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST(TabellenSeiteFarben, TitleColourOfASortEntry) {
    using tabellenseite::SortTitelFarbe;
    const struct {
        int i, n, last1, last2;
        bool nurZuletzt, aktiv;
        int farbe;
    } faelle[] = {
        {0, 1, -1, -1, false, true, vcl::clGreen},  // at its own number
        {0, 3, -1, -1, false, true, vcl::clRed},    // moved away from it
        {2, 3, 1, -1, true, true, vcl::clGreen},    // not moved last
        {2, 3, 3, -1, true, true, vcl::clRed},      // moved last (position 3)
        {4, 9, 1, 5, true, true, vcl::clRed},       // the second mark of a swap
        {0, -1, 1, -1, true, true, vcl::clBlack},   // no number
        {0, 1, 1, -1, true, false, vcl::clGray},    // list disabled
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SortTitelFarbe(f.i, f.n, f.last1, f.last2, f.nurZuletzt, f.aktiv), f.farbe) << f.i << " " << f.n;
}

}  // namespace
