// The sites page on a real server: storing sites with awkward names, their
// colours from the table to the order list, updating, renaming, deleting, the
// refusals, a failed store that keeps the input, and the openers.
#include <QApplication>
#include <QFile>
#include <memory>

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_standorte.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "platform/components.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/order_schema_suite.h"

namespace {

using namespace kortavel;
using tk::test::kAlleRechte;

const QString kUngueltig = QStringLiteral("Bitte geben Sie erst eine gültige Standortbezeichnung an.");

// Each test starts with the same two sites, Lager and Halle, and drives the page through its click
// handlers. Results are then compared in three places: the table itself, the published name list
// and the controls of the page.
class Standorte : public tk::test::OrderSchemaSuite<Standorte> {
public:
    static constexpr const char* kDatenbank = "standorteseite";

protected:
    void SetUp() override {
        OrderSchemaSuite::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(tk::test::StandorteLeeren(*db));
        // Lager carries a usable colour name and Halle one without the "cl" prefix, so both colour
        // paths have a row. Lager is inserted first, which makes the table order differ from the
        // alphabetical order of the published list.
        ASSERT_TRUE(db->exec("INSERT INTO standorte (`01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                             "VALUES ('Lager', '3', 'clBlue', 'Keller'), ('Halle', '7', 'Rot', '')"));
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        anmelden(kAlleRechte);
        ASSERT_TRUE(tk::test::AuftragsfensterVerbinden(*form, *db));
        // The page works through the global Form3. The main form is handed in as its parent, and
        // TearDown only resets the main form and never deletes the page itself.
        Form3 = new TForm3(form.get());
        Form3->frm3_btnK_Orte_AktuellClick(nullptr);
        // Messages from the setup are dropped, so the counts and the "no messages" checks in the
        // tests cover only what the test itself triggers.
        svc.clear();
    }
    void TearDown() override {
        // The suite's database may not have been available, hence the guard. A trigger left behind
        // by the failed-store test would refuse the inserts of the next SetUp.
        if (db && db->ready()) db->exec("DROP TRIGGER IF EXISTS standorte_gesperrt");
        form.reset();
        // The global would otherwise still point at a page that went away with the main form.
        Form3 = nullptr;
        OrderSchemaSuite::TearDown();
    }

    // The current user with these rights, as the users file has it (each showing reloads it).
    void anmelden(const QString& rechte) {
        ASSERT_TRUE(common::BenutzerDatei(form->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Admin", "", QString(100, u'1'), ""),
                                    common::BenutzerRecord("Eva", "", rechte, "")}));
        // The same record is also set in memory, because storing and deleting are called here
        // without showing the page, so no reload from the file comes first.
        form->zBenutzerAktuell = common::BenutzerRecord("Eva", "", rechte, "");
    }
    // Only fills the controls; nothing is stored until eintragen(). The colour has to be one the
    // box lists, since it is chosen by its index.
    void eingeben(const QString& name, const QString& nummer, const QString& farbe, const QString& bemerkung) {
        Form3->frm3_edK_Orte_Name->setText(name);
        Form3->frm3_edK_Orte_Nummer->setText(nummer);
        Form3->frm3_edK_Orte_Bemerkung->setText(bemerkung);
        Form3->frm3_clbK_Orte_Farben->setItemIndex(Form3->frm3_clbK_Orte_Farben->IndexOf(farbe));
    }
    // Tag 0 makes the OK handler store. It is set explicitly, so a value left over from a delete
    // cannot turn this call into something else.
    void eintragen() {
        Form3->frm3_btnK_Orte_OK->Tag = 0;
        Form3->frm3_btnK_Orte_OKClick(Form3->frm3_btnK_Orte_OK);
    }
    // List items are pipe records whose first field is the name. The click handler is called by
    // hand to bring the site into the edits. A name that is not listed marks the test as failed
    // but does not stop it, so later lines then run with the previous choice.
    void waehlen(const QString& name) {
        vcl::TListBox* l = Form3->frm3_lbK_Orte_Liste;
        for (int i = 0; i < l->Count(); ++i)
            if (common::DateiPipe(common::kPipeLesen, 1, l->Item(i)) == name) {
                l->setItemIndex(i);
                Form3->frm3_lbK_Orte_ListeClick(l);
                return;
            }
        ADD_FAILURE() << "not listed: " << name.toStdString();
    }
    // Rows in the order they were inserted, with the one framing character at each end cut off,
    // for example "Lager#3#clBlue#Keller". Empty columns keep their separator, as in
    // "Halle#7#Rot#"; CONCAT_WS would drop it only for NULL.
    QStringList tabelle() {
        QStringList zeilen = db->rows("SELECT CONCAT_WS('#', `01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                        "FROM standorte ORDER BY FELD_ID");
        for (QString& z : zeilen) z = z.mid(1).chopped(1);
        return zeilen;
    }
    // The published names as one text, each name ended by a carriage return, for example
    // "Halle\rLager\r".
    QString liste8() {
        return db->value("SELECT `02_Inhalt` FROM auswahltexte WHERE `01_Auswahltext` = 'Auswahltext_8'");
    }
    // Uses the field order and separator of tabelle(), but shows what the controls hold. The two
    // may differ: Halle is stored with "Rot" and shown with "clBlack".
    QString zeigt() const {
        return Form3->frm3_edK_Orte_Name->Text() + "#" + Form3->frm3_edK_Orte_Nummer->Text() + "#" +
               Form3->frm3_clbK_Orte_Farben->Text() + "#" + Form3->frm3_edK_Orte_Bemerkung->Text();
    }

    // Declared before the form, so the folder with the users file outlives it when members are
    // destroyed in reverse order.
    tk::test::TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

// The cases cover SQL quotes, the LIKE wildcards % and _, outer blanks with a comma inside, empty
// fields and backslashes. They are stored one after another into the same table.
TEST_F(Standorte, AwkwardNamesAreStoredShownAndPublished) {
    const struct {
        QString name, nummer, farbe, bemerkung;
        QString gespeichert;  // name as stored and shown
    } faelle[] = {
        {"O'Brien-Halle", "12", "clRed", "Tür 'A'", "O'Brien-Halle"},
        {"100%_Lager", "A_1%", "clGreen", "50% voll", "100%_Lager"},
        {"  Büro, 2. OG  ", "4", "clNavy", "Straße \"Süd\"", "Büro, 2. OG"},
        {"Labor (DA)", "", "clPurple", "", "Labor (DA)"},
        {"Werk\\Nord", "9", "clTeal", "C:\\Pläne", "Werk\\Nord"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gespeichert.toStdString());
        eingeben(f.name, f.nummer, f.farbe, f.bemerkung);
        eintragen();
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        // the stored site is chosen and shown again
        EXPECT_EQ(zeigt(), f.gespeichert + "#" + f.nummer + "#" + f.farbe + "#" + f.bemerkung);
        // the stored format keeps a backslash as byte 166
        const QString zeile = f.gespeichert + "#" + f.nummer + "#" + f.farbe + "#" + f.bemerkung;
        EXPECT_TRUE(tabelle().contains(QString(zeile).replace(u'\\', QChar(166))))
            << tabelle().join('\n').toStdString();
        // the order list colours the site's text; the site editor offers its name
        EXPECT_EQ(StandortFarbe(form->zStandortListe, f.gespeichert), vcl::colorFromName(f.farbe));
        // The appended carriage return pins the end of the name, so a longer name that merely
        // begins the same way does not count as a match.
        EXPECT_TRUE(liste8().contains(QString(f.gespeichert).replace(u'\\', QChar(166)) + "\r"))
            << liste8().toStdString();
    }
    // Two sites from SetUp plus five new ones: no awkward name was taken for an existing site and
    // overwrote it.
    EXPECT_EQ(tabelle().size(), 7);
    EXPECT_TRUE(Form3->frm3_stbStatus->Panels(0).Text().startsWith("Standorte:  Aktualisierung = "));
}

TEST_F(Standorte, ColoursRoundTripAndUnknownNamesStayBlack) {
    // "Rot" is no colour name: shown and drawn black
    waehlen("Halle");
    EXPECT_EQ(zeigt(), "Halle#7#clBlack#");
    EXPECT_EQ(StandortFarbe(form->zStandortListe, "Halle"), vcl::clBlack);
    waehlen("Lager");
    EXPECT_EQ(zeigt(), "Lager#3#clBlue#Keller");
    EXPECT_EQ(Form3->frm3_panK_Orte_Test->FontColor(), vcl::clBlue);

    // a colour the box does not list is kept as stored
    ASSERT_TRUE(db->exec("UPDATE standorte SET `03_Textfarbe` = 'clWebOrange' WHERE `01_Standort` = 'Lager'"));
    // The table was changed behind the page's back, so the list has to be read again before the
    // choice can show the new colour.
    Form3->frm3_btnK_Orte_AktuellClick(nullptr);
    waehlen("Lager");
    EXPECT_EQ(Form3->frm3_clbK_Orte_Farben->Text(), "clWebOrange");
    // Only the number changes. Storing must write the unlisted colour back from the box instead of
    // replacing it with black.
    Form3->frm3_edK_Orte_Nummer->setText("4");
    eintragen();
    EXPECT_TRUE(tabelle().contains("Lager#4#clWebOrange#Keller")) << tabelle().join('\n').toStdString();

    // picking a colour shows it in the preview and stores it
    Form3->frm3_clbK_Orte_Farben->setItemIndex(Form3->frm3_clbK_Orte_Farben->IndexOf("clMaroon"));
    // The change handler is called by hand after the index is set; the preview is checked before
    // anything is stored.
    Form3->frm3_clbK_Orte_FarbenChange(Form3->frm3_clbK_Orte_Farben);
    EXPECT_EQ(Form3->frm3_panK_Orte_Test->FontColor(), vcl::clMaroon);
    eintragen();
    EXPECT_EQ(StandortFarbe(form->zStandortListe, "Lager"), vcl::clMaroon);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

// The name decides between update and insert. Number 9 under the unchanged name "Lager" rewrites
// that row; changing the name to "Lager Süd" then adds a row with the values still in the edits
// and leaves "Lager" in place.
TEST_F(Standorte, SameNameUpdatesAndANewNameAddsASite) {
    waehlen("Lager");
    Form3->frm3_edK_Orte_Nummer->setText("9");
    eintragen();
    Form3->frm3_edK_Orte_Name->setText("Lager Süd");
    eintragen();
    EXPECT_EQ(tabelle(), (QStringList{"Lager#9#clBlue#Keller", "Halle#7#Rot#", "Lager Süd#9#clBlue#Keller"}));
    EXPECT_EQ(liste8(), "Halle\rLager\rLager Süd\r");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

TEST_F(Standorte, InvalidNamesAreRefusedAndDeletesAsk) {
    const QStringList vorher = tabelle();
    // a new site starts with a placeholder that cannot be stored
    Form3->frm3_imgK_Orte_NeuClick(nullptr);
    EXPECT_EQ(zeigt(), "<Standortangabe>##clBlack#");
    // The untouched placeholder, a name of blanks only, and a name containing the pipe that
    // separates the fields of a record.
    for (const QString& name : {QString("<Standortangabe>"), QString("   "), QString("Halle|Süd")}) {
        svc.clear();
        Form3->frm3_edK_Orte_Name->setText(name);
        eintragen();
        EXPECT_EQ(svc.messages().size(), 1) << name.toStdString();
        // The pipe case is checked only for giving exactly one message, not for its wording.
        if (!name.contains('|')) {
            EXPECT_EQ(svc.lastMessage(), kUngueltig);
        }
        EXPECT_EQ(Form3->frm3_edK_Orte_Name->Text(), name);
    }
    EXPECT_EQ(tabelle(), vorher);

    // deleting asks; No keeps the site, Yes removes it, whatever the name edit holds
    waehlen("Halle");
    // With the name edit emptied, the question below still has to name Halle, which proves that
    // the delete goes by the list choice.
    Form3->frm3_edK_Orte_Name->setText("");
    svc.clear();
    // Answers are queued before the click, because the handler asks its question while it runs.
    svc.answer(vcl::idNo);
    Form3->frm3_imgK_Orte_SchereClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie wiklich den aktuellen Standort löschen!?\r\r=> Halle");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Standort löschen");
    EXPECT_EQ(tabelle(), vorher);
    svc.answer(vcl::idYes);
    Form3->frm3_imgK_Orte_SchereClick(nullptr);
    EXPECT_EQ(tabelle(), QStringList{"Lager#3#clBlue#Keller"});
    EXPECT_EQ(liste8(), "Lager\r");
    EXPECT_EQ(Form3->frm3_btnK_Orte_OK->Tag, 0);

    // nothing chosen: the scissors say so and hide until a site is shown again
    svc.clear();
    Form3->frm3_lbK_Orte_Liste->setItemIndex(-1);
    Form3->frm3_imgK_Orte_SchereClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Markieren Sie bitte erst einen gültigen Eintrag.");
    EXPECT_FALSE(Form3->frm3_imgK_Orte_Schere->Visible());
    waehlen("Lager");
    EXPECT_TRUE(Form3->frm3_imgK_Orte_Schere->Visible());
}

TEST_F(Standorte, AFailedStoreKeepsTheInput) {
    // The trigger fires on inserts only, so the test needs a new name. The input passes the page's
    // own checks and is refused by the server.
    ASSERT_TRUE(db->exec("CREATE TRIGGER standorte_gesperrt BEFORE INSERT ON standorte FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'"));
    const int vorher = Form3->frm3_lbK_Orte_Liste->Count();
    eingeben("Neubau", "11", "clRed", "erst 2027");
    eintragen();
    // the record writer says why
    EXPECT_TRUE(svc.lastMessage().startsWith("Ändern des Datensatzes (Record) NICHT erfolgreich."))
        << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(zeigt(), "Neubau#11#clRed#erst 2027");
    EXPECT_EQ(Form3->frm3_lbK_Orte_Liste->Count(), vorher);
    EXPECT_EQ(tabelle().size(), 2);
}

TEST_F(Standorte, RightsGuardStoringTheMenuAndTheEditor) {
    // 100 flags, with the first and the sixth (index 5) set to 0 and the others left at 1.
    QString ohne6 = "0" + QString(99, u'1');
    ohne6[5] = u'0';
    anmelden(ohne6);
    const QStringList vorher = tabelle();
    eingeben("Neubau", "1", "clRed", "");
    eintragen();
    Form3->frm3_imgK_Orte_SchereClick(nullptr);
    // One message for the store and one for the delete: the refusal comes before the delete
    // question, which would otherwise be counted too.
    EXPECT_EQ(svc.messages().size(), 2);
    EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend")) << svc.lastMessage().toStdString();
    EXPECT_EQ(tabelle(), vorher);
    // a refused delete stays no delete
    EXPECT_EQ(Form3->frm3_btnK_Orte_OK->Tag, 0);

    auto* menue = form->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Standort");
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->text(), "Stand&ortverwaltung...");
    ASSERT_TRUE(menue->isEnabled());
    menue->Click();
    // The menu item stays enabled without the right; the click is what gets refused, so no dialog
    // is shown.
    EXPECT_EQ(svc.count("ShowModal"), 0);

    anmelden(kAlleRechte);
    QString seite;
    // The active page is read while the dialog counts as shown, then Cancel lets the menu click
    // return.
    svc.onShowModal = [&](QWidget*) {
        seite = Form3->frm3_tabK_Konfig->ActivePage()->Name();
        return vcl::idCancel;
    };
    menue->Click();
    EXPECT_EQ(seite, "frm3_tabK_Standort");

    // the database editor on table standorte, with the debug switch when it is on
    form->oDebug = true;
    Form3->frm3_imgK_Orte_DBClick(nullptr);
    ASSERT_EQ(svc.count("StartProgram"), 1);
    EXPECT_EQ(svc.last("StartProgram")->caption, form->zProgrammPfad + "Velmora_Pelsamo");
    EXPECT_EQ(svc.last("StartProgram")->args, (QStringList{"-table=standorte", "-debug"}));

    // the editor's file is looked up as for every other start: the Windows name first
    const QString exe = form->zProgrammPfad + "Velmora_Pelsamo.exe";
    QFile datei(exe);
    // An empty file is enough, since only its presence decides the name and the start is merely
    // recorded.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    Form3->frm3_imgK_Orte_DBClick(nullptr);
    // Removed before the next assertion, which would leave the test at once if it failed.
    QFile::remove(exe);
    ASSERT_EQ(svc.count("StartProgram"), 2);
    EXPECT_EQ(svc.last("StartProgram")->caption, exe);
}

// Needs no form or database. Outer blanks are ignored, then the text must begin with lower-case
// "cl": " clLime " gives "clLime", while "xclRed" and "CLRED" give "clBlack".
TEST(StandortFarbName, NamesWithoutThePrefixAreBlack) {
    const struct {
        const char* feld;
        const char* name;
    } faelle[] = {{"clRed", "clRed"}, {" clLime ", "clLime"}, {"Rot", "clBlack"}, {"", "clBlack"},
                  {"xclRed", "clBlack"}, {"CLRED", "clBlack"}};
    for (const auto& f : faelle) EXPECT_EQ(standorte::FarbName(f.feld), f.name) << f.feld;
}

}  // namespace
