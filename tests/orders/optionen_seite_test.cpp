// The options page of the configuration dialog: the tree from the option file,
// the editor of each input type, storing an option into the file and its member,
// and the seven option items that open the page at a category.
#include <QDir>
#include <QFile>

#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/benutzer_rechte.h"

namespace {

using namespace kortavel;
using tk::test::kRechteFehlen;

// Seven headings as the shipped file has them, options of every input type, and
// lines after the end marker that must survive a store.
QByteArray OptionsDatei() {
    // Counted from 1 after the leading bar, the fields are number, level, type, caption, default,
    // range start or list of choices, range end, help text and value. Option 002 reads: type 7,
    // default 4, start 1, end 10, no value. Headings have number 000 and 101 to 107 in the second
    // field, and 999 ends the part that is loaded as options.
    QStringList z = {
        "|000|101|0|Allgemein||||||",
        "|001|1|5|Programm für Exporte||||Programm, das Exporte zeigt.|alt|",
        "|005|1|1|Abteilung: Name||||Abteilung für Ausdrucke.||",
        "|014|1|2|E-Mail: Signatur||||Signatur im Mail.||",
        "|017|1|1|Ohne Mitglied||||Nur in der Datei.|frei|",
        "|000|102|0|Anzeige||||||",
        "|002|1|7|Exportformat|4|1|10|Format (Nummer).||",
        "|037|1|8|Vorgabe: Priorität|100%|100%,75%,50%||Priorität.||",
        "|000|103|0|Aufträge||||||",
        "|036|1|9|Vorgabe: Zugeordnet||||Zuordnung.||",
        "|003|1|3|Falscher Typ||||||",
        "|004|1|4|Keine Eingabe||||||",
        "|000|104|0|Drucker||||||",
        "|050|1|1|Druck: Schriftart||||||",
        "|000|105|0|Netzwerk||||||",
        "|062|1|6|Ordner Konfiguration||||Neustart.||",
        "|000|106|0|Programmstart||||||",
        "|081|1|2|Programm maximiert starten||||||",
        "|000|107|0|Sicherheit||||||",
        "|080|1|2|Anmeldung beim Programmstart||||||",
        "|999|999|0|Ende||||||",
        "|012|1|2|Nach dem Ende||||bleibt so|x|",
        "Freitext nach dem Ende",
    };
    // 60 choices: the editor offers the first 49
    QStringList viele;
    for (int i = 1; i <= 60; ++i) viele << "w" + QString::number(i);
    // Index 8 is where the heading Aufträge stands, so 038 lands right behind 037 and belongs to
    // Anzeige. One place later it would be the first option of Aufträge, and the test of the
    // option items, which expects 036 there, would fail.
    z.insert(8, "|038|1|8|Vorgabe: Meldungsart|w2|" + viele.join(',') + "||Viele.||");
    return vcl::toAnsi(z.join("\r\n") + "\r\n");
}

// Each test starts with a fresh option file and a user who holds all hundred rights. The helpers
// drive Form3 through its own handlers, and the file helpers read from disk, so a test sees what
// was written and not what the page holds in memory.
class OptionenSeiteTest : public tk::test::BenutzerFenster {
protected:
    // Path as it was in SetUp. It does not follow haupt->zKonfigPfad, which option 062 changes, so
    // the file helpers keep reading the file in the old folder.
    QString datei;

    void SetUp() override {
        BenutzerFenster::SetUp();
        haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
        haupt->zProgramm = "Tavrin_Kortavel_4";
        datei = haupt->zKonfigPfad + "Optionen_TK4.dat";
        ASSERT_TRUE(QDir().mkpath(haupt->zKonfigPfad));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(OptionsDatei());
        f.close();
        anmelden(QString(100, u'1'));
    }

    // Replaces the current user directly, without a login. Right n is the character at index n - 1
    // of the string, '1' meaning granted.
    void anmelden(const QString& rechte) {
        haupt->zBenutzerAktuell = common::BenutzerRecord("Tester", "", rechte, "");
        haupt->oAngemeldet = true;
    }
    // Every right but the administrator's (which grants all) and the ones given.
    static QString ohne(std::initializer_list<int> rechte) {
        QString r(100, u'1');
        // Right 1 would outweigh any right taken away below, so it goes first: ohne({4}) yields
        // zeros at index 0 and 3, ohne({}) just at index 0.
        r[0] = u'0';
        for (int n : rechte) r[n - 1] = u'0';
        return r;
    }
    void laden() { Form3->frm3_btnK_Optionen_AktuellClick(nullptr); }
    // Finds the first node by the start of its text. Options begin with their three-digit number
    // and headings with their caption, so both "014" and "Drucker" work as a key; nullptr means no
    // such node.
    vcl::TTreeNode* knoten(const QString& anfang) const {
        for (vcl::TTreeNode* k : Form3->frm3_trvK_Optionen->Nodes())
            if (vcl::TTreeView::Text(k).startsWith(anfang)) return k;
        return nullptr;
    }
    void waehlen(const QString& anfang) {
        vcl::TTreeNode* k = knoten(anfang);
        ASSERT_NE(k, nullptr) << anfang.toStdString();
        // Clearing the selection first makes the next call a real change even when the wanted node
        // is already selected.
        Form3->frm3_trvK_Optionen->setSelected(nullptr);
        Form3->frm3_trvK_Optionen->setSelected(k);
    }
    QStringList dateiZeilen() const {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return vcl::fromAnsi(f.readAll()).split("\r\n");
    }
    QString dateiZeile(const QString& anfang) const {
        for (const QString& z : dateiZeilen())
            if (z.startsWith(anfang)) return z;
        return QString();
    }
    void eintragen() { Form3->frm3_btnK_Optionen_OKClick(Form3->frm3_btnK_Optionen_OK); }
};

TEST_F(OptionenSeiteTest, LoadBuildsTheTreeAndShowsTheMembersValues) {
    haupt->zExportPrg = "/usr/bin/export";
    haupt->oEmailSign = true;
    haupt->zAbteilung = "|Technik|Straße|";
    laden();
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    QStringList texte;
    for (vcl::TTreeNode* k : Form3->frm3_trvK_Optionen->Nodes())
        if (vcl::TTreeView::Level(k) == 0) texte << vcl::TTreeView::Text(k);
    EXPECT_EQ(texte, QStringList({"Allgemein", "Anzeige", "Aufträge", "Drucker", "Netzwerk", "Programmstart",
                                  "Sicherheit"}));
    ASSERT_NE(knoten("001  Programm für Exporte"), nullptr);
    // nothing after the end marker reaches the tree
    EXPECT_EQ(knoten("Ende"), nullptr);
    int nachEnde = 0;
    for (vcl::TTreeNode* k : Form3->frm3_trvK_Optionen->Nodes())
        if (vcl::TTreeView::Text(k).contains("Nach dem Ende")) ++nachEnde;
    EXPECT_EQ(nachEnde, 0);

    // the memo holds the file's lines with field 9 refilled from the members
    const QStringList memo = Form3->frm3_memK_Optionen_Daten->Lines();
    EXPECT_TRUE(memo.contains("|001|1|5|Programm für Exporte||||Programm, das Exporte zeigt.|/usr/bin/export|"));
    EXPECT_TRUE(memo.contains("|005|1|1|Abteilung: Name||||Abteilung für Ausdrucke.|Technik|"));
    EXPECT_TRUE(memo.contains("|014|1|2|E-Mail: Signatur||||Signatur im Mail.|-1|"));
    // a number without member has no value; lines after the end stay as they are
    EXPECT_TRUE(memo.contains("|017|1|1|Ohne Mitglied||||Nur in der Datei.||"));
    // Number 012 does have a member, yet its x stays, because refilling stops at the end marker.
    EXPECT_TRUE(memo.contains("|012|1|2|Nach dem Ende||||bleibt so|x|"));
    EXPECT_TRUE(Form3->frm3_stbStatus->Panels(0).Text().startsWith("Optionen:  Aktualisierung = "));

    // a missing file is reported and leaves the tree as it was
    const int vorher = Form3->frm3_trvK_Optionen->Count();
    QFile::remove(datei);
    laden();
    EXPECT_EQ(svc.lastMessage(), "Kann Optionsdatei nicht laden!?\r\r=> " + datei);
    EXPECT_EQ(Form3->frm3_trvK_Optionen->Count(), vorher);
}

TEST_F(OptionenSeiteTest, EachInputTypeShowsItsEditor) {
    haupt->zExportPrg = "/opt/prog";
    haupt->iExportID = 0;  // "0" is not offered by the range 1..9: the list shows no choice
    laden();
    struct Fall {
        const char* knoten;
        bool edit, schalter, liste, programm, ordner, schere;
        bool editierbarFuerNutzer;  // read-only for a user without right 1
        QString oben;
    };
    // 014 shows "Option:" above because its caption stands on the check box. 004 has type 4 and
    // shows no editor, yet it has its caption and an enabled OK button. 003 is left out, since its
    // wrong type raises a message and the loops are followed by a check that there was none.
    const Fall faelle[] = {
        {"001", true, false, false, true, false, true, false, "Programm für Exporte"},
        {"005", true, false, false, false, false, true, true, "Abteilung: Name"},
        {"014", false, true, false, false, false, false, false, "Option:"},
        {"002", false, false, true, false, false, true, false, "Exportformat"},
        {"037", false, false, true, false, false, false, false, "Vorgabe: Priorität"},
        {"036", true, false, false, false, false, false, false, "Vorgabe: Zugeordnet"},
        {"004", false, false, false, false, false, false, false, "Keine Eingabe"},
        {"062", true, false, false, false, true, true, false, "Ordner Konfiguration"},
    };
    // The administrator comes second, so the checks after the loops run with all rights.
    for (bool admin : {false, true}) {
        anmelden(admin ? QString(100, u'1') : ohne({}));
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.knoten) + (admin ? " admin" : " user"));
            waehlen(f.knoten);
            EXPECT_EQ(Form3->frm3_edK_Optionen_Eingabe->Visible(), f.edit);
            EXPECT_EQ(Form3->frm3_chkK_Optionen_Eingabe->Visible(), f.schalter);
            EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->Visible(), f.liste);
            EXPECT_EQ(Form3->frm3_imgK_Optionen_Program->Visible(), f.programm);
            EXPECT_EQ(Form3->frm3_imgK_Optionen_Ordner->Visible(), f.ordner);
            EXPECT_EQ(Form3->frm3_imgK_Optionen_Schere->Visible(), f.schere);
            if (f.edit) {
                // Read-only is expected unless one of the two flags holds: 001 gives !(false ||
                // false) = true for the plain user and false for the administrator, 005 gives
                // false for both.
                EXPECT_EQ(Form3->frm3_edK_Optionen_Eingabe->ReadOnly(), !(admin || f.editierbarFuerNutzer));
            }
            EXPECT_EQ(Form3->frm3_lblK_Optionen_Oben->Caption(), f.oben);
            EXPECT_TRUE(Form3->frm3_btnK_Optionen_OK->Enabled());
        }
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // type 7 offers range start up to range end - 1 and preselects the default for an empty value
    waehlen("002");
    EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->Items(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The value is "0" and not empty, so the default 4 does not step in and the box stays without
    // text.
    EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->Text(), QString());
    haupt->iExportID = 7;
    laden();
    waehlen("002");
    EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->Text(), "7");
    // type 8 offers at most 49 choices and shows the default for an empty value
    waehlen("038");
    EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->ItemCount(), 49);
    EXPECT_EQ(Form3->frm3_cbK_Optionen_Eingabe->Text(), "w2");
    EXPECT_EQ(Form3->frm3_lblK_Optionen_Info->Caption(), "Viele.");
    // the check box carries the caption and the member's value
    haupt->oEmailSign = true;
    laden();
    waehlen("014");
    EXPECT_EQ(Form3->frm3_chkK_Optionen_Eingabe->Caption(), "E-Mail: Signatur");
    EXPECT_TRUE(Form3->frm3_chkK_Optionen_Eingabe->Checked());
    // a wrong type says so and offers no editor
    waehlen("003");
    EXPECT_EQ(svc.lastMessage(), "Falscher Typ!");
    EXPECT_FALSE(Form3->frm3_edK_Optionen_Eingabe->Visible());
    // a heading selects nothing
    waehlen("Drucker");
    EXPECT_EQ(Form3->frm3_lblK_Optionen_Oben->Caption(), "<keine Option ausgewählt>");
    EXPECT_EQ(Form3->frm3_lblK_Optionen_Info->Caption(),
              "Bitte wählen Sie in der Optionenliste einen gültigen Optionseintrag aus.");
    EXPECT_FALSE(Form3->frm3_btnK_Optionen_OK->Enabled());
    EXPECT_TRUE(Form3->frm3_trvK_Optionen->Hint().isEmpty());
}

TEST_F(OptionenSeiteTest, MailCodeOptionsCannotBeTickedTheNoticeOptionsCan) {
    QByteArray inhalt = OptionsDatei();
    // Both lines go in front of the heading Anzeige and so become the last options of Allgemein.
    // The replacement ends with the searched text, or the heading would lose its start.
    inhalt.replace("|000|102|0|Anzeige", "|013|1|2|E-Mail: CR/LF||||Zeilen.|-1|\r\n"
                                         "|030|1|2|Meldung je Auftrag||||Einzeln.||\r\n|000|102|0|Anzeige");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    haupt->oEmailCRLF = true;
    laden();
    waehlen("013");
    EXPECT_TRUE(Form3->frm3_chkK_Optionen_Eingabe->Visible());
    EXPECT_FALSE(Form3->frm3_chkK_Optionen_Eingabe->Enabled());
    EXPECT_FALSE(Form3->frm3_chkK_Optionen_Eingabe->Checked());
    EXPECT_FALSE(Form3->frm3_btnK_Optionen_OK->Enabled());
    EXPECT_TRUE(Form3->frm3_lblK_Optionen_Info->Caption().startsWith("Auf diesem System nicht verfügbar"));
    // the notice of incoming orders is ticked and stored like any switch
    waehlen("030");
    EXPECT_TRUE(Form3->frm3_chkK_Optionen_Eingabe->Enabled());
    EXPECT_TRUE(Form3->frm3_btnK_Optionen_OK->Enabled());
    Form3->frm3_chkK_Optionen_Eingabe->setChecked(true);
    eintragen();
    EXPECT_TRUE(haupt->oInfEinzel);
    EXPECT_EQ(dateiZeile("|030|"), "|030|1|2|Meldung je Auftrag||||Einzeln.|-1|");
}

TEST_F(OptionenSeiteTest, StoringWritesTheFileAndSetsTheMember) {
    haupt->oEmailSign = false;
    laden();
    const QStringList nachEndeVorher = dateiZeilen().mid(dateiZeilen().indexOf("|999|999|0|Ende||||||"));

    // a flag: "-1" into field 9 and the member set
    waehlen("014");
    Form3->frm3_chkK_Optionen_Eingabe->setChecked(true);
    eintragen();
    EXPECT_TRUE(haupt->oEmailSign);
    EXPECT_EQ(dateiZeile("|014|1|2|E-Mail"), "|014|1|2|E-Mail: Signatur||||Signatur im Mail.|-1|");
    EXPECT_FALSE(Form3->frm3_btnK_Optionen_OK->Enabled());
    // the lines after the end marker are written back unchanged
    EXPECT_EQ(dateiZeilen().mid(dateiZeilen().indexOf("|999|999|0|Ende||||||")), nachEndeVorher);

    // a number without member changes the file only
    waehlen("017");
    Form3->frm3_edK_Optionen_Eingabe->setText("nur hier");
    eintragen();
    EXPECT_EQ(dateiZeile("|017|"), "|017|1|1|Ohne Mitglied||||Nur in der Datei.|nur hier|");

    // a record field: only that field of the member changes
    haupt->zAbteilung = "|A|B|C|";
    waehlen("005");
    Form3->frm3_edK_Optionen_Eingabe->setText("Werkstatt");
    eintragen();
    EXPECT_EQ(haupt->zAbteilung, "|Werkstatt|B|C|");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // after a reload the value field shows the member again
    haupt->oEmailSign = false;
    laden();
    EXPECT_TRUE(Form3->frm3_memK_Optionen_Daten->Lines().contains("|014|1|2|E-Mail: Signatur||||Signatur im Mail.|0|"));

    // a value that would break the line apart is refused; the input stays for correction
    waehlen("005");
    // The bar separates the fields: A|B in field 9 would be read back as A, with B in a field
    // behind it.
    Form3->frm3_edK_Optionen_Eingabe->setText("A|B");
    eintragen();
    EXPECT_EQ(haupt->zAbteilung, "|Werkstatt|B|C|");
    EXPECT_EQ(Form3->frm3_edK_Optionen_Eingabe->Text(), "A|B");
    EXPECT_TRUE(Form3->frm3_btnK_Optionen_OK->Enabled());
    EXPECT_EQ(dateiZeile("|005|"), "|005|1|1|Abteilung: Name||||Abteilung für Ausdrucke.|Werkstatt|");
    EXPECT_EQ(svc.messages().size(), 1);
}

TEST_F(OptionenSeiteTest, FolderOptionAsksForARestartAndStoresInTheOldFolder) {
    laden();
    // The path ends with a slash because file names are appended to it directly. The test does not
    // create the folder, and the store goes through nevertheless.
    const QString neu = programm.path() + "Anderswo/";
    waehlen("062");
    Form3->frm3_edK_Optionen_Eingabe->setText(neu);
    eintragen();
    EXPECT_EQ(haupt->zKonfigPfad, neu);
    EXPECT_EQ(dateiZeile("|062|"), "|062|1|6|Ordner Konfiguration||||Neustart.|" + neu + "|");
    EXPECT_FALSE(QFile::exists(neu + "Optionen_TK4.dat"));
    EXPECT_EQ(svc.lastMessage(), "Bitte starten Sie Tavrin_Kortavel_4 neu,\rdamit die Änderung wirksam wird.");
}

TEST_F(OptionenSeiteTest, StoringNeedsRightFour) {
    laden();
    // Logged in after loading, so the tree is already there when the right is withdrawn. Right 1
    // goes as well, as it would grant the store.
    anmelden(ohne({4}));
    waehlen("014");
    Form3->frm3_chkK_Optionen_Eingabe->setChecked(true);
    // Raw bytes, so that a rewritten file is noticed if a single byte differs. The QFile of the
    // lambda is destroyed on return, which closes the file before the click.
    const QByteArray vorher = [&] {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    eintragen();
    EXPECT_TRUE(svc.lastMessage().startsWith(kRechteFehlen)) << svc.lastMessage().toStdString();
    EXPECT_FALSE(haupt->oEmailSign);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}

TEST_F(OptionenSeiteTest, OptionItemsOpenTheirCategory) {
    laden();
    // ersteOption is the number of the first option below the matching heading in the file, for
    // example 050 below Drucker; the page selects that option and not the heading itself.
    const struct {
        const char* name;
        const char* caption;
        int taste;
        const char* ersteOption;
    } items[] = {
        {"frm1_MenuKonfig_OptAllgemein", "Optionen &Allgemein...", Qt::Key_1, "001"},
        {"frm1_MenuKonfig_OptAnzeige", "Optionen An&zeige...", Qt::Key_2, "002"},
        {"frm1_MenuKonfig_OptAuftraege", "Optionen Au&fträge...", Qt::Key_3, "036"},
        {"frm1_MenuKonfig_OptDrucker", "Optionen &Drucker...", Qt::Key_4, "050"},
        {"frm1_MenuKonfig_OptNetzwerk", "Optionen &Netzwerk...", Qt::Key_5, "062"},
        {"frm1_MenuKonfig_OptPrgstart", "Optionen &Programmstart", Qt::Key_6, "081"},
        {"frm1_MenuKonfig_OptSicherheit", "Optionen &Sicherheit...", Qt::Key_7, "080"},
    };
    QString seite, auswahl;
    // Takes the place of the modal loop: it notes page and selected node while the dialog counts
    // as open, and returns idCancel so that Click comes back. The cast relies on TForm3 being the
    // form shown here.
    svc.onShowModal = [&](QWidget* form) {
        auto* dialog = static_cast<TForm3*>(form);
        seite = dialog->frm3_tabK_Konfig->ActivePage()->Name();
        auswahl = vcl::TTreeView::Text(dialog->frm3_trvK_Optionen->Selected());
        return vcl::idCancel;
    };
    // The page reads the category from the Tag of this item, as the value 9 set further down
    // shows, so its Tag is checked after a click on each of the seven.
    auto* allgemein = haupt->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_OptAllgemein");
    for (const auto& i : items) {
        SCOPED_TRACE(i.name);
        auto* item = haupt->findComponent<vcl::TMenuItem>(QString::fromLatin1(i.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key(i.taste)));
        ASSERT_TRUE(item->isEnabled());
        // Emptied so that the page name of the previous pass cannot satisfy the check if no dialog
        // opens.
        seite.clear();
        item->Click();
        EXPECT_EQ(seite, "frm3_tabK_Optionen");
        EXPECT_TRUE(auswahl.startsWith(QString::fromLatin1(i.ersteOption))) << auswahl.toStdString();
        // the category is taken once
        EXPECT_EQ(allgemein->Tag, 0);
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // a category beyond the headings selects nothing
    allgemein->Tag = 9;
    Form3->SeiteZeigen(1, 0);
    EXPECT_TRUE(auswahl.isEmpty()) << auswahl.toStdString();

    // without right 4 the dialog stays closed
    anmelden(ohne({4}));
    svc.clear();
    haupt->findComponent<vcl::TMenuItem>("frm1_MenuKonfig_OptNetzwerk")->Click();
    EXPECT_EQ(svc.count("ShowModal"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith(kRechteFehlen)) << svc.lastMessage().toStdString();
}

}  // namespace
