// The address book: storing and deleting on the server with awkward values, a
// failed store that keeps what was typed, the menu openers, and picking an
// address into the reporter field of the order being edited.
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_adressen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "platform/components_graphics.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using namespace kortavel::adressen;
using tk::test::FeldAus;
using tk::test::kAnnaMitAllenRechten;

// The label passed separately replaces value 0, and field n of the record comes from value n-1.
// The cases cover what typed text must not do to the record: split it, carry a mailto: prefix in
// any spelling, or keep blanks around the label.
TEST(AdressRegeln, RecordSummary) {
    QStringList werte(20);
    werte[0] = "wird ersetzt";
    werte[1] = "100%_";
    werte[7] = "Köln|Deutz";
    werte[12] = "MailTo:o@b.ie";
    werte[13] = "mailto:";
    const QString r = EingabeRecord(werte, "  O'Brien ");
    EXPECT_EQ(FeldAus(r, 1), "O'Brien");
    EXPECT_EQ(FeldAus(r, 2), "100%_");
    EXPECT_EQ(FeldAus(r, 8), "Köln" + QString(QChar(0xA6)) + "Deutz");  // a typed "|" does not split the record
    EXPECT_EQ(FeldAus(r, 13), "o@b.ie");
    EXPECT_EQ(FeldAus(r, 14), "");
    // Field 21 has no typed value; the record supplies "0" for it. 20 values plus this one make 21
    // fields, and with a "|" before the first and after the last that is 22 separators.
    EXPECT_EQ(FeldAus(r, 21), "0");
    EXPECT_EQ(r.count(u'|'), 22);

    // A blank label and the placeholder are refused, and so is a label that only contains "<neu>".
    // The word "neu" without the brackets is a valid name.
    for (const char* name : {"", "   ", "<neue Adresse>", "Firma <neu>"}) EXPECT_FALSE(NameGueltig(name)) << name;
    EXPECT_TRUE(NameGueltig(" neu "));

    // The short form trims its parts and skips empty ones. In the first record fields 3, 6 and 9
    // (Herr, Postfach, D) do not appear, and postcode and town form one part. In the third, field
    // 5 serves as the street and field 7 is empty, so the town follows after a blank. The
    // placeholder record yields its own text.
    const struct {
        QString record, kurz;
    } kurz[] = {{"| Meier |Hans|Herr|Hauptstr. 1||Postfach|50667| Köln |D|0221 1|||", "Meier, Hans, Hauptstr. 1, 50667 Köln, 0221 1"},
                {"|Meier|||||||||||", "Meier"},
                {"|Meier||||Hof 2||| Bonn||||", "Meier, Hof 2 Bonn"},
                {kNeueAdresse, "<neue Adresse>"}};
    for (const auto& k : kurz) EXPECT_EQ(Kurzform(k.record), k.kurz) << k.record.toStdString();
}

// ListenZelle works out text, background and font of one cell from the settings alone, so drawing
// is checked here without a window. Row 0 is the header and column 0 the row number.
TEST(AdressRegeln, ListCellDrawing) {
    ListenLage l;
    // The numbers count the row-number column as 1, so they are one higher than the field number.
    // With 3 and 2 swapped, column 1 shows field 2 (Hans) and column 2 shows field 1 (Meier),
    // while column 4 still shows field 4 (Bonn).
    l.feldFolge = "|1|3|2|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|";
    l.suche = "bon";
    const QString titel = "|Name|Vorname|Anrede|";
    const QString zeile = "|Meier|Hans|Herr|Bonn|";
    const struct {
        const char* fall;
        QString text;
        int spalte, zeile;
        bool aktiv;
        QString erwartet;
        int hintergrund, schrift;
    } faelle[] = {
        {"header follows the column order", titel, 1, 0, true, "Vorname", vcl::clBtnFace, vcl::clNavy},
        {"corner is empty", titel, 0, 0, true, "", vcl::clBtnFace, vcl::clNavy},
        {"row number", zeile, 0, 3, true, "3", vcl::clBtnFace, vcl::clNavy},
        {"moved column", zeile, 1, 1, true, "Hans", vcl::RGB(238, 238, 238), vcl::clMaroon},
        {"even row is white", zeile, 2, 2, true, "Meier", vcl::clWhite, vcl::clRed},
        {"search term coloured", zeile, 4, 2, true, "Bonn", vcl::clYellow, vcl::clGreen},
        {"open panel greys the text", zeile, 2, 2, false, "Meier", vcl::clWhite, vcl::clGray},
    };
    // The same settings object is reused, so each case sets both members it depends on. The term
    // "bon" finds "Bonn" because case is ignored until grossKlein is set below.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        l.zeile = f.text;
        l.aktiv = f.aktiv;
        const ZellBild z = ListenZelle(l, f.spalte, f.zeile);
        EXPECT_EQ(z.text, f.erwartet);
        EXPECT_EQ(z.hintergrund, f.hintergrund);
        EXPECT_EQ(z.schrift, f.schrift);
    }
    // Both ways of losing the yellow background are tried on the cell that had it. First the
    // colouring is switched off, then it is on again but the search is case-sensitive and "bon" no
    // longer matches "Bonn". Row 2 is even, so what remains is white.
    l.zeile = zeile;
    l.zelleFarbe = false;
    EXPECT_EQ(ListenZelle(l, 4, 2).hintergrund, vcl::clWhite);
    l.zelleFarbe = true;
    l.grossKlein = true;
    EXPECT_EQ(ListenZelle(l, 4, 2).hintergrund, vcl::clWhite);
}

// Runs the address page of the settings dialog against a real table. Tests act through the click
// handlers and compare the grid, the input panel, the recorded messages and the rows on the
// server.
class AdressBuch : public tk::test::OrderSchemaSuite<AdressBuch> {
public:
    static constexpr const char* kDatenbank = "adressbuch";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // Tests count the rows and compare the whole table, so rows left by an earlier test would
        // change their results.
        ASSERT_TRUE(db->exec("DELETE FROM adressen"));
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        form->zIniDatei = form->zKundePfad + "kunde.ini";
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        form->frm1_stbStatus->Panels(5).setText("0");
        // The dialog is reached through the global Form3 and is created with the main window as
        // its parent. The main window must therefore exist first, with its connection open and its
        // user set.
        Form3 = new TForm3(form.get());
        Form3->Tag = 1;
        Form3->AdressenZeigen();
        Form3->frm3_btnK_Adresse_GrdAktClick(nullptr);
        // Drops whatever the setup recorded, so that a test can require an empty message list.
        svc.clear();
    }
    void TearDown() override {
        // The window goes while the services of the base fixture still exist. Form3 is cleared
        // right after it, because the global would otherwise keep pointing at a dialog of a
        // finished test.
        form.reset();
        Form3 = nullptr;
        ServicesFixture::TearDown();
    }

    // Row 0 holds the header, the addresses follow from row 1, and the last row is the placeholder
    // for a new address. The row count is therefore the number of addresses plus two, and each row
    // keeps its whole record in column 0.
    vcl::TStringGrid* liste() const { return Form3->frm3_grdK_AdrListe; }
    // Opens the new-address row and types a label and values (field number -> value).
    void NeueEingeben(const QString& name, const QList<QPair<int, QString>>& werte) {
        // A failed ASSERT in here leaves only this helper; the calling test runs on.
        Form3->frm3_imgK_Adresse_NeuClick(nullptr);
        ASSERT_TRUE(Form3->frm3_panK_Adresse_Eingabe->Visible());
        Form3->frm3_edK_Adresse_Name->setText(name);
        // Grid rows count from 0 and fields from 1, so field 8 goes into row 7. Column 1 holds the
        // values.
        for (const auto& w : werte) Form3->frm3_grdK_AdrDaten->setCell(1, w.first - 1, w.second);
    }
    void Speichern() { Form3->frm3_btnK_Adresse_EingabeOkClick(nullptr); }
    // Name and addition together identify an address, since the same name may occur with different
    // additions. The scan starts below the header and returns -1 when no row matches.
    int ZeileVon(const QString& name, const QString& zusatz) const {
        for (int i = 1; i < liste()->RowCount(); ++i)
            if (FeldAus(liste()->Cells(0, i), 1) == name && FeldAus(liste()->Cells(0, i), 2) == zusatz) return i;
        return -1;
    }
    // Reads the server's rows instead of the grid, so a test sees what was really stored. The sort
    // order makes the result comparable as a list.
    QStringList Tabelle() { return db->rows("SELECT `01_Name`, `02_Zusatz`, `08_Stadt`, `13_Email`, `21_Kennung` "
                                            "FROM adressen ORDER BY `01_Name`, `02_Zusatz`"); }

    // Declared before form, so the folder is destroyed after it and the window's paths stay valid
    // as long as the window lives.
    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(AdressBuch, StoresChangesAndDeletesAwkwardValuesExactly) {
    EXPECT_EQ(Form3->frm3_lblK_Adresse1->Caption(), "Adressen (0):");
    // An empty table still gives two rows, the header and the placeholder.
    ASSERT_EQ(liste()->RowCount(), 2);
    EXPECT_EQ(liste()->Cells(0, 1), kNeueAdresse);

    // "_" and "%" are no wildcards: the two keys differ only there
    NeueEingeben("  O'Brien ", {{2, "100%_"}, {8, "Köln"}, {13, "MAILTO:o@b.ie"}});
    Speichern();
    EXPECT_FALSE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    NeueEingeben("O'Brien", {{2, "100%"}, {8, "Größenbüll"}});
    Speichern();
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();
    // The label arrives without its blanks and the mail address without "MAILTO:". "100%" sorts
    // before "100%_" because it is a prefix of it. Two rows prove that the second store did not
    // overwrite the first.
    EXPECT_EQ(Tabelle(), QStringList({"|O'Brien|100%|Größenbüll||0|", "|O'Brien|100%_|Köln|o@b.ie|0|"}));
    EXPECT_EQ(Form3->frm3_lblK_Adresse1->Caption(), "Adressen (2):");
    EXPECT_EQ(liste()->Cells(0, 3), kNeueAdresse);
    EXPECT_EQ(liste()->Row(), ZeileVon("O'Brien", "100%"));  // the stored address is marked again

    // a changed value of an opened address is written into its own row
    liste()->setRow(ZeileVon("O'Brien", "100%_"));
    Form3->frm3_grdK_AdrListeDblClick(nullptr);
    // The list is locked while the panel is open, so the marked row cannot change under the
    // address being edited.
    EXPECT_FALSE(liste()->isEnabled());
    EXPECT_EQ(Form3->frm3_edK_Adresse_Name->Text(), "O'Brien");
    // Row 7 is field 8, the town. It is not part of the key, so the store has to update the
    // existing row and leave the row "100%" as it is.
    Form3->frm3_grdK_AdrDaten->setCell(1, 7, "Köln-Mülheim");
    Speichern();
    EXPECT_EQ(Tabelle(), QStringList({"|O'Brien|100%|Größenbüll||0|", "|O'Brien|100%_|Köln-Mülheim|o@b.ie|0|"}));

    // deleting one takes exactly that row, also when the label was typed over meanwhile
    liste()->setRow(ZeileVon("O'Brien", "100%_"));
    // The answer has to be queued before the click, because the question is asked and answered
    // inside the handler.
    svc.answer(vcl::idYes);
    Form3->frm3_imgK_Adresse_LoeschClick(nullptr);
    ASSERT_NE(svc.last("MessageBox"), nullptr);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Adresse löschen");
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie wiklich die aktuelle Adresse löschen!?\r\r=> O'Brien");
    EXPECT_EQ(Tabelle(), QStringList({"|O'Brien|100%|Größenbüll||0|"}));
    EXPECT_FALSE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    EXPECT_TRUE(liste()->isEnabled());
    EXPECT_EQ(Form3->frm3_lblK_Adresse1->Caption(), "Adressen (1):");
}

// Each case fails for a different reason, yet the outcome must be the same: a message, no row on
// the server, and the panel still open with everything typed.
TEST_F(AdressBuch, AFailedStoreKeepsWhatWasTyped) {
    // 70000 characters exceed the 65535 bytes that a VARCHAR or TEXT column of MySQL can hold at
    // most.
    const QString lang(70000, u'x');
    // The message column holds only a part of the expected text. In the last case the rights
    // string has 100 digits: one 0, 39 times 1, one 0, 59 times 1. Counted from 1, the second 0 is
    // right 41, the one for creating an address.
    const struct {
        const char* fall;
        QString name, rechte;
        int feld;
        QString wert;
        QString meldung;
    } faelle[] = {
        {"value longer than its column", "Meier", kAnnaMitAllenRechten, 15, lang, "15_Beruf"},
        {"placeholder label", "<neue Adresse>", kAnnaMitAllenRechten, 8, "Bonn", "Die Adressbezeichnung ist nicht gültig."},
        {"empty label", "  ", kAnnaMitAllenRechten, 8, "Bonn", "Die Adressbezeichnung ist nicht gültig."},
        {"no right to create", "Meier", "|Eva|x|0" + QString(39, u'1') + "0" + QString(59, u'1') + "|", 8, "Bonn",
         "Ihre Benutzerrechte sind nicht ausreichend"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The panel is opened and filled with all rights, and the user is changed only afterwards.
        // So the refusal comes from the store and not from opening the input.
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
        NeueEingeben(f.name, {{2, "Hans"}, {f.feld, f.wert}});
        form->zBenutzerAktuell = f.rechte;
        svc.clear();
        Speichern();
        // The text is cut to 300 characters because a message could carry the 70000-character
        // value.
        EXPECT_TRUE(svc.lastMessage().contains(f.meldung)) << svc.lastMessage().left(300).toStdString();
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM adressen"), "0");
        EXPECT_TRUE(Form3->frm3_panK_Adresse_Eingabe->Visible());
        EXPECT_FALSE(liste()->isEnabled());
        // The label is compared as typed: for "  " the blanks must still be there, although
        // storing trims a label.
        EXPECT_EQ(Form3->frm3_edK_Adresse_Name->Text(), f.name);
        EXPECT_EQ(Form3->frm3_grdK_AdrDaten->Cells(1, f.feld - 1), f.wert);
        EXPECT_EQ(Form3->frm3_grdK_AdrDaten->Cells(1, 1), "Hans");
        // Closes the panel so that the next case opens a new, empty input.
        Form3->frm3_btnK_Adresse_EingabeCancelClick(nullptr);
        EXPECT_FALSE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    }
}

TEST_F(AdressBuch, DeletingOnlyWhatIsThere) {
    // Written past the dialog, so the list knows nothing of these rows until it is reloaded below.
    ASSERT_TRUE(db->exec("INSERT INTO adressen (`01_Name`, `02_Zusatz`, `03_Anrede`, `04_Strasse1`, `05_Strasse2`, "
                         "`06_Postfach`, `07_PLZ`, `08_Stadt`, `09_Land`, `10_Telefon`, `11_Fax`, `12_Mobil`, "
                         "`13_Email`, `14_Internet`, `15_Beruf`, `16_Zusatz1`, `17_Zusatz2`, `18_Zusatz3`, "
                         "`19_Zusatz4`, `20_Zusatz5`, `21_Kennung`) VALUES "
                         "('Abel','','','','','','','','','','','','','','','','','','','','0'),"
                         "('Berg','','','','','','','','','','','','','','','','','','','','0')"));
    Form3->frm3_btnK_Adresse_GrdAktClick(nullptr);
    ASSERT_EQ(liste()->RowCount(), 4);

    // header row and new-address row are no addresses
    const struct {
        // With two addresses the four rows are header 0, addresses 1 and 2, and placeholder 3.
        // Each of the two rows without an address has its own message, and neither opens the
        // panel.
        int zeile;
        const char* meldung;
    } keine[] = {{0, "Bitte markieren Sie erst einen gültigen Adresseneintrag."},
                 {3, "Dieser Eintrag kann nur für neue Adressen verwendet werden.\r\r"
                     "Bitte markieren Sie erst einen gültigen Adresseneintrag."}};
    for (const auto& k : keine) {
        svc.clear();
        liste()->setRow(k.zeile);
        Form3->frm3_imgK_Adresse_LoeschClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), k.meldung);
        EXPECT_FALSE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    }

    // No keeps the panel open with the address
    liste()->setRow(1);
    // Deleting first opens the address in the panel and then asks. That is why a No leaves the
    // panel open, showing Abel.
    svc.answer(vcl::idNo);
    Form3->frm3_imgK_Adresse_LoeschClick(nullptr);
    EXPECT_TRUE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    EXPECT_EQ(Form3->frm3_edK_Adresse_Name->Text(), "Abel");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM adressen"), "2");
    Form3->frm3_btnK_Adresse_EingabeCancelClick(nullptr);

    // another workstation deleted the row meanwhile: nothing deleted is said, the panel stays
    ASSERT_TRUE(db->exec("DELETE FROM adressen WHERE `01_Name` = 'Berg'"));
    // The list was not reloaded after the row went, so row 2 still shows Berg and the delete runs
    // against a key the server no longer has.
    liste()->setRow(2);
    svc.clear();
    svc.answer(vcl::idYes);
    Form3->frm3_imgK_Adresse_LoeschClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Löschen des Datensatzes (Record) NICHT erfolgreich."))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(Form3->frm3_panK_Adresse_Eingabe->Visible());
    EXPECT_EQ(db->rows("SELECT `01_Name` FROM adressen"), QStringList({"|Abel|"}));

    // a new address has nothing to delete yet
    Form3->frm3_btnK_Adresse_EingabeCancelClick(nullptr);
    Form3->frm3_imgK_Adresse_NeuClick(nullptr);
    EXPECT_FALSE(Form3->frm3_btnK_Adresse_EingabeLoe->isEnabled());
}

// Follows the whole path: an order is opened, its reporter field is put into edit, the address
// dialog is shown in picking mode, and the chosen address returns as one line of text.
TEST_F(AdressBuch, PicksAnAddressIntoTheReporterFieldOfTheEditedOrder) {
    ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
    // Entry i becomes field i+1 of the order record. Entries 32 and 33 repeat the date and time of
    // entry 2 in the form the database uses.
    QStringList f(35);
    f[0] = "240101000001";
    f[1] = "Auftrag";
    f[2] = "01.05.2024, 09:00:00";
    f[3] = "Offen";
    f[4] = "100%";
    f[29] = "1";
    f[30] = "2024-05-02";
    f[31] = "10:00:00";
    f[32] = "2024-05-01";
    f[33] = "09:00:00";
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + f.join('|') + "|"})));
    NeueEingeben("O'Brien", {{2, "Hans"}, {4, "Hauptstr. 1"}, {7, "50667"}, {8, "Köln"}, {10, "0221 123"}});
    Speichern();
    ASSERT_EQ(db->value("SELECT COUNT(*) FROM adressen"), "1");

    form->frm1_grd1_Liste->setRowCount(2);
    form->frm1_grd1_Liste->setCell(0, 1, "|" + f.join('|') + "|");
    form->frm1_grd1_Liste->setRow(1);
    form->frm1_btn2_Aktuell->Tag = 0;
    form->frm1_btn2_AktuellClick(form->frm1_btn2_Aktuell);
    form->frm1_tabReiter->setActivePageIndex(1);
    // The row depends on the configured field order, so it is looked up and not written as a
    // number. The check stops the test if the field is not shown.
    const int zeile = DatenZeile(form->zFeldAuftrD, feld::GemeldetDurch, form->frm1_grd2_Auftrag->RowCount());
    ASSERT_GE(zeile, 0);
    bool can = true;
    form->frm1_grd2_AuftragSelectCell(form->frm1_grd2_Auftrag, 1, zeile, can);
    // Fires the input timer by hand, so the editor opens at once and the test does not have to
    // wait for it.
    form->frm1_tmrEingabe->Fire();
    ASSERT_TRUE(form->frm1_pan2_Bereich->Visible());

    QString seite;
    bool nurUebernehmen = false;
    // Runs in place of the modal dialog, inside the click below. What it sees is kept in the two
    // variables outside, because the dialog is closed again when the test checks them.
    svc.onShowModal = [&](QWidget* w) {
        auto* dialog = static_cast<TForm3*>(w);
        seite = dialog->frm3_tabK_Konfig->ActivePage()->Name();
        nurUebernehmen = dialog->frm3_imgK_Adresse_OK->Visible() && !dialog->frm3_imgK_Adresse_Neu->Visible() &&
                         !dialog->frm3_imgK_Adresse_Loesch->Visible();
        dialog->frm3_grdK_AdrListe->setRow(1);
        dialog->frm3_imgK_Adresse_OKClick(nullptr);
        // The dialog ends with Cancel and the address still arrives, so it is the OK click that
        // hands it over and not the result of the dialog.
        return vcl::idCancel;
    };
    svc.clear();
    form->frm1_img2_BereichEditClick(nullptr);
    ASSERT_EQ(svc.count("ShowModal"), 1);
    EXPECT_EQ(seite, "frm3_tabK_Adressen");
    EXPECT_TRUE(nurUebernehmen);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form3->frm3_imgK_Adresse_OK->Tag, 0);
    const QString kurz = "O'Brien, Hans, Hauptstr. 1, 50667 Köln, 0221 123";
    EXPECT_EQ(form->frm1_cb2_Bereich->Text(), kurz);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();

    // the editor takes it over by its own confirmation
    form->frm1_btn2_BereichOKClick(nullptr);
    // Until the confirmation the address stood in the combo box; now it is in the order's record,
    // which the grid keeps whole in cell (1, 0).
    EXPECT_EQ(FeldAus(form->frm1_grd2_Auftrag->Cells(1, 0), feld::GemeldetDurch), kurz);
}

// The page's HTML export, clicked as the user does: mail and web addresses are links,
// everything else (and every href) escaped, so no stored value reaches the page as markup.
TEST_F(AdressBuch, HtmlPageLinksMailAndWebAddresses) {
    ASSERT_TRUE(db->exec("INSERT INTO adressen (`01_Name`, `02_Zusatz`, `03_Anrede`, `04_Strasse1`, `05_Strasse2`, "
                         "`06_Postfach`, `07_PLZ`, `08_Stadt`, `09_Land`, `10_Telefon`, `11_Fax`, `12_Mobil`, "
                         "`13_Email`, `14_Internet`, `15_Beruf`, `16_Zusatz1`, `17_Zusatz2`, `18_Zusatz3`, "
                         "`19_Zusatz4`, `20_Zusatz5`, `21_Kennung`) VALUES "
                         "('Abel','','','','','','','','','','','','abel@firma.de','www.firma.de','','','','','','','0'),"
                         "('Berg','','','','','','','','','','','','<b>x</b>@b.de',"
                         "'https://b.de/?a=1&b=2','','','','','','','0'),"
                         "('Cora','','','','','','','','','','','','x\\\" onclick=\\\"y@c.de',"
                         "'javascript:alert(1)','','','','','','','0')"));
    Form3->frm3_btnK_Adresse_GrdAktClick(nullptr);
    ASSERT_EQ(liste()->RowCount(), 5);
    auto* html = Form3->findChild<vcl::TImage*>("frm3_imgK_Adresse_HMTL");
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Hint(), "HTML Dokument mit Links erstellen");
    // A real mouse click also tests that the image is connected to its handler, which a direct
    // call of the handler would not.
    QTest::mouseClick(html, Qt::LeftButton);

    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    // The path comes from the recorded request to open the document, so the test reads the very
    // file the user would see.
    QFile datei(svc.last("OpenDocument")->text);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    const QByteArray seite = datei.readAll();
    const QByteArray erwartet[] = {
        "<td><a href=\"mailto:abel@firma.de\">abel@firma.de</a></td>"
        "<td><a href=\"http://www.firma.de\">www.firma.de</a></td>",
        "<td>&lt;b&gt;x&lt;/b&gt;@b.de</td>"
        "<td><a href=\"https://b.de/?a=1&amp;b=2\">https://b.de/?a=1&amp;b=2</a></td>",
        "<td>x&quot; onclick=&quot;y@c.de</td><td>javascript:alert(1)</td>",
    };
    for (const QByteArray& e : erwartet) EXPECT_TRUE(seite.contains(e)) << e.toStdString() << "\n" << seite.toStdString();
    // Two links from Abel, one from Berg, none from Cora.
    EXPECT_EQ(seite.count("<a "), 3);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();
}

// The openers of the address page: the administration needs right 40, the list none.
class AdressMenues : public tk::test::BenutzerFenster {};

// Both menu items lead to the same page of the dialog; they differ only in the right they ask for.
TEST_F(AdressMenues, OpenTheAddressPage) {
    auto* verwaltung = haupt->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Adressen");
    auto* liste = haupt->findComponent<vcl::TMenuItem>("frm1_MenuAdresse_Liste");
    ASSERT_NE(verwaltung, nullptr);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(verwaltung->text(), "Adr&essenverwaltung...");
    EXPECT_EQ(liste->text(), "&Adressenliste...");
    EXPECT_EQ(liste->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));

    QStringList seiten;
    svc.onShowModal = [&](QWidget* w) {
        seiten << static_cast<TForm3*>(w)->frm3_tabK_Konfig->ActivePage()->Name();
        return vcl::idCancel;
    };
    // The digits are one 0, 38 times 1, one 0, 60 times 1, so the second 0 stands at place 40
    // counted from 1. This user has the neighbouring rights and lacks only the one the
    // administration needs, apart from the first.
    const QString ohne40 = "|Eva|x|0" + QString(38, u'1') + "0" + QString(60, u'1') + "|";
    haupt->zBenutzerAktuell = ohne40;
    verwaltung->Click();
    EXPECT_TRUE(seiten.isEmpty());
    EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend")) << svc.lastMessage().toStdString();
    // Still the restricted user: the list opens without right 40. Together with the administration
    // opened by Anna below, this gives the two entries in seiten.
    liste->Click();
    haupt->zBenutzerAktuell = kAnnaMitAllenRechten;
    verwaltung->Click();
    EXPECT_EQ(seiten, QStringList({"frm3_tabK_Adressen", "frm3_tabK_Adressen"}));
    EXPECT_EQ(Form3->frm3_tabK_Adressen->PageIndex(), 2);
}

TEST_F(AdressMenues, SearchGoesOnAfterTheMarkedRowAndWrapsOnlyWhenAsked) {
    vcl::TStringGrid* l = Form3->frm3_grdK_AdrListe;
    // The grid is filled by hand, no database is involved. Rows 1 and 3 hold the same town in
    // different case, which gives the search two hits or one, depending on the case option.
    const QStringList zeilen = {"|Name|Vorname|", "|Abel|Köln|", "|Berg|Bonn|", "|Cäsar|köln|", kNeueAdresse};
    l->setRowCount(int(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i) l->setCell(0, i, zeilen[i]);
    vcl::TButton* knopf = Form3->frm3_btnK_Adresse_Suchen;
    auto suchen = [&](const QString& begriff) {
        Form3->frm3_edK_Adresse_Suche->setText(begriff);
        Form3->frm3_btnK_Adresse_SuchenClick(nullptr);
    };
    const QString ende = "Ende der Daten/Liste ist erreicht.\r\rWollen Sie die Suche ab dem ersten Eintrag fortsetzen?";

    l->setRow(1);
    // Row 1 matches too but is the marked row, so the search starts behind it and stops at row 3.
    // Case is ignored for the umlaut as well.
    suchen("KÖLN");
    EXPECT_EQ(l->Row(), 3);
    EXPECT_EQ(knopf->Caption(), "Weiter...");
    EXPECT_TRUE(svc.messages().isEmpty());
    svc.answer(vcl::idYes);
    // Nothing follows row 3, so the question comes. Yes starts again at the first entry and finds
    // row 1, and the button returns to its first caption.
    suchen("KÖLN");
    EXPECT_EQ(svc.lastMessage(), ende);
    EXPECT_EQ(l->Row(), 1);
    EXPECT_EQ(knopf->Caption(), "Suchen");

    // case-sensitive: the other spelling is no hit; No leaves the mark where it was
    Form3->oAdrGrossKlein = true;
    svc.clear();
    svc.answer(vcl::idNo);
    suchen("Köln");
    EXPECT_EQ(svc.messages(), QStringList({ende}));
    EXPECT_EQ(l->Row(), 1);

    // The hint text of the search field counts as no term, like an empty field.
    for (const char* leer : {"", "<Ihre Angabe>"}) {
        svc.clear();
        suchen(leer);
        EXPECT_EQ(svc.lastMessage(), "Bitte geben Sie erst einen Suchbegriff an!") << leer;
    }
}

TEST_F(AdressMenues, ListOptionsComeFromAndGoBackToTheSettings) {
    haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
    {
        // The block ends the writer before the dialog reads the file. Only two of the options are
        // stored, so the others have to come from their defaults.
        vcl::TIniFile ini(haupt->zIniDatei);
        ini.WriteString("Adressen", "RahmenZ", "1");
        ini.WriteString("Adressen", "ZeileGrau", "0");
        ASSERT_TRUE(ini.UpdateFile());
    }
    svc.onShowModal = [&](QWidget* w) {
        auto* d = static_cast<TForm3*>(w);
        // the ticks show the stored values; the headers are no options
        EXPECT_TRUE(d->frm3_chkK_Adresse_Opt1->Header(0));
        EXPECT_TRUE(d->frm3_chkK_Adresse_Opt1->Checked(1));
        EXPECT_FALSE(d->frm3_chkK_Adresse_Opt1->Checked(3));
        EXPECT_TRUE(d->frm3_chkK_Adresse_OptS->Checked(2));
        // ticking takes the option at once
        d->frm3_chkK_Adresse_OptS->setChecked(1, true);
        // The handler is called by hand after the tick is set by code, as a click would do it.
        d->frm3_chkK_Adresse_OptSClickCheck(nullptr);
        EXPECT_TRUE(d->oAdrGrossKlein);
        d->Close();
        return vcl::idCancel;
    };
    // Returns only after the hook above has run and closed the dialog, so the file can be read
    // from here on.
    Form3->SeiteZeigen(3, 0);
    const vcl::TIniFile ini(haupt->zIniDatei);
    const struct {
        const char* key;
        const char* wert;
    } gespeichert[] = {{"RahmenZ", "1"}, {"RahmenS", "0"}, {"ZeileGrau", "0"}, {"GrossKlein", "1"}, {"ZelleFarbe", "1"}};
    // The default "?" would show a key that is missing from the file. RahmenS and ZelleFarbe were
    // not written at the start, so finding 0 and 1 proves that the dialog stores its defaults too.
    for (const auto& g : gespeichert) EXPECT_EQ(ini.ReadString("Adressen", g.key, "?"), g.wert) << g.key;
}

}  // namespace
