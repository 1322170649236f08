// Where a selection list is maintained, on a real server: the site panel leads
// to the sites administration and comes back with the new list, other fields
// point to the database editor; and what a click in the displayed order opens.
#include <QFile>
#include <memory>

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/order_schema_suite.h"

namespace {

using namespace kortavel;
using tk::test::AuftragMit;
using tk::test::kAnnaMitAllenRechten;

class ListenPflege : public tk::test::OrderSchemaSuite<ListenPflege> {
public:
    static constexpr const char* kDatenbank = "listenpflege";

protected:
    void SetUp() override {
        OrderSchemaSuite::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(tk::test::StandorteLeeren(*db));
        ASSERT_TRUE(db->exec("INSERT INTO standorte (`01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                             "VALUES ('Lager', '3', 'clBlue', '')"));
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
        // the administration reloads the logged-in user from the users file when it opens
        ASSERT_TRUE(common::BenutzerDatei(form->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Anna", "x", tk::test::kAlleRechte, "")}));
        ASSERT_TRUE(tk::test::AuftragsfensterVerbinden(*form, *db));
        Form3 = new TForm3(form.get());
        // the sites page writes the site list as selection row 8
        Form3->frm3_btnK_Orte_AktuellClick(nullptr);
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        Form3 = nullptr;
        OrderSchemaSuite::TearDown();
    }

    // Opens the field entry panel of `n` for an order in laptop mode without
    // protection: no lock to ask for, and each list is read once a run.
    void PanelOeffnen(int n, const QString& wert) {
        form->oLaptopMode = true;
        form->oNoSchutz = true;
        form->oNoAuswahl = false;
        const QString record = AuftragMit({{feld::Auftragnummer, "4711"}, {n, wert}});
        form->frm1_grd2_Auftrag->setCell(1, 0, record);
        form->frm1_grd2_AuftragO->setCell(1, 0, record);
        form->frm1_tabReiter->setActivePageIndex(1);
        const int zeile = DatenZeile(form->zFeldAuftrD, n, form->frm1_grd2_Auftrag->RowCount());
        ASSERT_GE(zeile, 0);
        bool can = true;
        form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
        form->frm1_tmrEingabe->Fire();
        ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(ListenPflege, SitePanelOpensTheSitesAdministrationAndTakesTheNewList) {
    PanelOeffnen(feld::Standort, "Lager");
    EXPECT_TRUE(form->frm1_cb2_Bereich->Items().contains("Lager"))
        << form->frm1_cb2_Bereich->Items().join(',').toStdString() << " / " << svc.messages().join('\n').toStdString()
        << " / " << db->value("SELECT COUNT(*) FROM auswahltexte").toStdString();
    EXPECT_FALSE(form->frm1_cb2_Bereich->Items().contains("Neubau"));
    ASSERT_TRUE(form->zAuswahlGeladen.contains("|auswahltext_8|"));
    form->frm1_cb2_Bereich->setText("Neub");

    QString seite;
    svc.onShowModal = [&](QWidget* w) {
        // the shown dialog's start job, run now instead of whenever its timer happens to tick
        Form3->frm3_tmrStart->Fire();
        seite = static_cast<TForm3*>(w)->frm3_tabK_Konfig->ActivePage()->Name();
        // a site stored in the administration: the page reloads its list
        EXPECT_TRUE(db->exec("INSERT INTO standorte (`01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                             "VALUES ('Neubau', '9', 'clRed', '')"));
        Form3->frm3_btnK_Orte_AktuellClick(nullptr);
        return vcl::idCancel;
    };
    form->frm1_img2_BereichEditClick(nullptr);
    // the administration opens once the click is handled, through the change timer
    EXPECT_EQ(svc.count("ShowModal"), 0);
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    form->frm1_tmrWechsel->Fire();

    EXPECT_EQ(seite, "frm3_tabK_Standort");
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    // the panel stays open with the list as it now stands (read again in laptop mode too)
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_TRUE(form->frm1_cb2_Bereich->Items().contains("Neubau"));
    EXPECT_TRUE(form->frm1_cb2_Bereich->Items().contains("Lager"));
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), "Neub");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();

    // taking the new site over writes it into the edited order
    form->frm1_cb2_Bereich->setText("Neubau");
    form->frm1_btn2_BereichOKClick(nullptr);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Standort, form->frm1_grd2_Auftrag->Cells(1, 0)), "Neubau");
}

TEST_F(ListenPflege, OtherFieldsPointToTheDatabaseEditor) {
    const QString hinweis =
        "Die Auswahltexte bearbeiten Sie mit dem Pelsamo in der Tabelle 'Auswahltexte'.\r\r"
        "Sie bearbeiten hier im " + form->zProgramm + " aktuell das Auftragsfeld Nr. 9.\r\r"
        "Sie müssen im Editor also den Tabelleneintrag 'auswahltext_9' und dort\r"
        "den Inhalt der Spalte '02_Inhalt' bearbeiten.\r\r"
        "Die einzelnen Einträge werden jeweils mit Return (Ascii 13) getrennt.";

    // without right 30: the refusal only, the panel stays open
    form->zBenutzerAktuell = "|Anna|x|0" + QString(28, u'1') + "0" + QString(20, u'1') + "|";
    PanelOeffnen(feld::Betrifft, "Drucker");
    svc.clear();
    form->frm1_img2_BereichEditClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend"));
    EXPECT_TRUE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(svc.count("StartProgram"), 0);

    // no editor beside the program: the hint, then that it is missing
    form->zBenutzerAktuell = kAnnaMitAllenRechten;
    svc.clear();
    form->frm1_img2_BereichEditClick(nullptr);
    ASSERT_EQ(svc.messages().size(), 2);
    EXPECT_EQ(svc.messages().at(0), hinweis);
    EXPECT_TRUE(svc.messages().at(1).startsWith("Der Datenbankeditor wurde im Programmordner nicht gefunden"));
    EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());
    EXPECT_EQ(svc.count("StartProgram"), 0);

    // with it: started on the selection texts table, as an argument list
    QFile editor(form->zProgrammPfad + "Velmora_Pelsamo");
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.close();
    PanelOeffnen(feld::Betrifft, "Drucker");
    svc.clear();
    form->frm1_img2_BereichEditClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{hinweis});
    ASSERT_EQ(svc.count("StartProgram"), 1);
    EXPECT_EQ(svc.last("StartProgram")->caption, form->zProgrammPfad + "Velmora_Pelsamo");
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{"-table=\"auswahltexte\""});
    EXPECT_FALSE(form->frm1_pan2_Bereich->Visible());
}

// A click on a row of the displayed order opens what belongs to its field.
class AnzeigeKlick : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
        Form3 = new TForm3(form.get());
        Form6 = new TForm6(form.get());
        Form10 = new TForm10(form.get());
        // what opened: the list type, the configuration page or the employee mode
        svc.onShowModal = [this](QWidget* w) {
            if (w == Form6) geoeffnet = "Liste " + QString::number(Form6->frm6_chkModusL->Tag);
            else if (w == Form3) geoeffnet = "Konfig " + Form3->frm3_tabK_Konfig->ActivePage()->Name();
            else if (w == Form10) geoeffnet = "Mitarbeiter " + QString::number(Form10->iFkt);
            else geoeffnet = w->objectName();
            return vcl::idCancel;
        };
    }
    void TearDown() override {
        form.reset();
        Form3 = nullptr;
        Form6 = nullptr;
        Form10 = nullptr;
        ServicesFixture::TearDown();
    }

    QString Klick(int n, const QString& status = "Offen") {
        geoeffnet.clear();
        form->frm1_tabReiter->setActivePageIndex(0);
        form->frm1_grdAuftrag->setCell(1, 0, AuftragMit({{feld::Auftragnummer, "4711"}, {feld::Status, status}}));
        const int zeile = DatenZeile(kFelderAnzeige, n, form->frm1_grdAuftrag->RowCount());
        EXPECT_GE(zeile, 0);
        bool can = false;
        form->frm1_grdAuftragSelectCell(form->frm1_grdAuftrag, 1, zeile, can);
        return geoeffnet;
    }

    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
    QString geoeffnet;
};

TEST_F(AnzeigeKlick, EachFieldOpensItsList) {
    const struct {
        int feld;
        const char* status;
        const char* erwartet;
    } faelle[] = {
        {2, "Offen", "Liste 5"},   {9, "Offen", "Liste 5"},   {3, "Offen", "Liste 6"},
        {10, "Offen", "Liste 6"},  {5, "Offen", "Liste 3"},   {8, "Offen", "Liste 7"},
        {18, "Offen", "Liste 7"},  {12, "Offen", "Liste 8"},  {13, "Offen", "Liste 12"},
        {15, "Offen", "Liste 2"},  {16, "Offen", "Liste 9"},  {19, "Offen", "Liste 4"},
        {7, "Offen", "Mitarbeiter 5"},
        // the list of the order's own status
        {4, "Offen", "Liste 53"},  {4, "Wartet", "Liste 56"}, {4, "Erledigt", "Liste 51"},
        // the reporter: the address book
        {11, "Offen", "Konfig frm3_tabK_Adressen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " " + f.status);
        EXPECT_EQ(Klick(f.feld, f.status), f.erwartet);
    }
}

TEST_F(AnzeigeKlick, NumberToClipboardOtherFieldsToTheDataPage) {
    EXPECT_EQ(Klick(feld::Auftragnummer), "");
    EXPECT_EQ(svc.clipboard, "4711");
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 0);
    // a field without a command of its own shows the data page
    EXPECT_EQ(Klick(17), "");
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    EXPECT_EQ(svc.count("ShowModal"), 0);
}

}  // namespace
