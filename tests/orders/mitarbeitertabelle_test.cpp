// The program-wide employee list: read from table `mitarbeiter`, kept in
// Zuordnungen.dat for workstations without a connection, and what the order
// helpers and the number pool make of it.
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/nummernpool.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;

// An employee record of 24 fields.
QString TabellenMitarbeiter(const QString& gruppe, const QString& name, const QString& von = {}, const QString& bis = {}) {
    QStringList f(24);
    f[0] = gruppe;
    f[1] = name;
    f[9] = name.section(',', 0, 0).toLower() + "@firma.de";
    f[14] = "-1";
    f[22] = von;
    f[23] = bis;
    return "|" + f.join('|') + "|";
}

QString InsertSql(const QString& record) {
    QStringList werte;
    for (int n = 1; n <= 24; ++n) werte << vcl::SqlValue(nullptr, common::FeldRoh(record, n));
    return "INSERT INTO mitarbeiter (`" + MitarbeiterSpalten().join("`,`") + "`) VALUES (" + werte.join(',') + ")";
}

TEST(MitarbeiterListe, NamesCompareWhole) {
    EXPECT_EQ(MitarbeiterNamen(" Anna /  / Bernd / "), QStringList({"Anna", "Bernd"}));
    EXPECT_EQ(MitarbeiterAusZeilen({"|a|Anna|", "", "  ", " |b|Bernd| "}), QStringList({"|a|Anna|", "|b|Bernd|"}));

    MitarbeiterQuellen q;
    q.mitarbeiter = {TabellenMitarbeiter("EDV-Technik", "Annabelle"), TabellenMitarbeiter("Hardware, EDV", "Anna"),
                     TabellenMitarbeiter("EDV", "Marianna"), "", TabellenMitarbeiter("Netz", "Bernd")};
    // mode 1: names already in the list, also inside an expanded entry, stay once
    const struct {
        int position;
        const char* liste;
        const char* erwartet;
    } gruppen[] = {
        {1, "|Gruppe:EDV|", "|Anna / Marianna|"},
        {2, "|Marianna|Gruppe:EDV|", "|Marianna|Anna|"},
        {2, "|Anna / Marianna|Gruppe:EDV|", "|Anna / Marianna||"},
        {1, "|Gruppe:Tech|", "||"},
    };
    for (const auto& g : gruppen) {
        const QString liste = g.liste;
        EXPECT_EQ(MitarbeiterDatenMit(q, 1, g.position, liste, common::FeldRoh(liste, g.position)), g.erwartet)
            << g.liste;
    }
    // mode 2: whole names out of a " / " list; the first employee of the list wins
    const struct {
        const char* namen;
        int index;  // -1: none
    } suche[] = {{"Anna", 1}, {"Ann", -1}, {"Marian", -1}, {"Bernd /  / Anna", 1}, {" / Bernd", 4}, {"", -1}};
    for (const auto& s : suche)
        EXPECT_EQ(MitarbeiterDatenMit(q, 2, 0, s.namen, {}), s.index < 0 ? QString() : q.mitarbeiter[s.index])
            << s.namen;

    // mode 3: "Anna" left the order though "Marianna" stays; "Bernd" is already a former employee
    QStringList vorher(35), jetzt(35);
    vorher[feld::Annahme - 1] = "Anna";
    vorher[feld::Zugeordnet - 1] = "Marianna / Bernd";
    jetzt[feld::Annahme - 1] = "Marianna";
    jetzt[feld::Zugeordnet - 1] = "";
    jetzt[feld::MitarbeiterNo - 1] = "Bernd / ";
    q.undoErster = "|" + vorher.join('|') + "|";
    EXPECT_EQ(MitarbeiterDatenMit(q, 3, 0, "|" + jetzt.join('|') + "|", {}), "Bernd / Anna / ");
    // only the placeholder is no employee; names compare without regard to case
    vorher[feld::Annahme - 1] = "[unbekannt]";
    vorher[feld::Zugeordnet - 1] = "Unbekannt, Max / MARIANNA";
    q.undoErster = "|" + vorher.join('|') + "|";
    EXPECT_EQ(MitarbeiterDatenMit(q, 3, 0, "|" + jetzt.join('|') + "|", {}), "Bernd / Unbekannt, Max / ");
    // mode 5: mail only to whole names of the order
    jetzt[feld::Zugeordnet - 1] = "Ann";
    EXPECT_EQ(MitarbeiterDatenMit(q, 5, 0, "|" + jetzt.join('|') + "|", {}), "|marianna@firma.de|");
}

// The list of a connected workstation; the same workstation without the connection.
class MitarbeiterTabelle : public tk::test::OrderSchemaSuite<MitarbeiterTabelle> {
public:
    static constexpr const char* kDatenbank = "mitarbeitertabelle";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DELETE FROM mitarbeiter"));
        for (const QString& r : {TabellenMitarbeiter("100%_Team", "Meier, Karl", "71531", "71533"),
                                 TabellenMitarbeiter("1000 Team", "Huber, Ida"), TabellenMitarbeiter("O'Brien Crew, EDV", "O'Brien, Pat"),
                                 TabellenMitarbeiter("EDV", "Zander, Uwe")})
            ASSERT_TRUE(db->exec(InsertSql(r)));
        form = tk::test::Auftragsfenster();
        form->zKonfigPfad = programm.path();
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        form->frm1_stbStatus->Panels(5).setText("0");
        svc.clear();
    }
    void TearDown() override {
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        form.reset();
        ServicesFixture::TearDown();
    }
    QStringList Namen(const QStringList& liste) {
        QStringList n;
        for (const QString& r : liste) n << common::FeldRoh(r, 2);
        return n;
    }
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

class StartOhneVerbindung : public ServicesFixture {
protected:
    TempFolder programm{true};
};

TEST_F(MitarbeiterTabelle, GroupFilterMatchesLiterally) {
    const struct {
        const char* gruppe;
        QStringList namen;
    } faelle[] = {
        {"100%", {"Meier, Karl"}},              // % is a character, not "100 and anything"
        {"0%_T", {"Meier, Karl"}},              // so is _
        {"0_T", {}},
        {"O'Brien", {"O'Brien, Pat"}},          // the apostrophe ends no literal
        {"EDV", {"O'Brien, Pat", "Zander, Uwe"}},  // also as one group of several
        {"[Alle Gruppen/Teams]", {"Huber, Ida", "Meier, Karl", "O'Brien, Pat", "Zander, Uwe"}},
        {"", {"Huber, Ida", "Meier, Karl", "O'Brien, Pat", "Zander, Uwe"}},
    };
    for (const auto& f : faelle) {
        QStringList liste = {"alt"};
        QString fehler;
        ASSERT_TRUE(MitarbeiterLesen(f.gruppe, liste, &fehler)) << f.gruppe << ": " << fehler.toStdString();
        EXPECT_EQ(Namen(liste), f.namen) << f.gruppe;
    }
    // every record is the row without FELD_ID, all 24 fields
    QStringList liste;
    ASSERT_TRUE(MitarbeiterLesen("100%", liste));
    EXPECT_EQ(liste, QStringList{TabellenMitarbeiter("100%_Team", "Meier, Karl", "71531", "71533")});
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(MitarbeiterTabelle, ReadKeepsTheFileThatAnOfflineStartUses) {
    MitarbeiterQuellenInstallieren();
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Tabelle);
    const QStringList gelesen = GeladeneMitarbeiter();
    EXPECT_EQ(Namen(gelesen), QStringList({"Huber, Ida", "Meier, Karl", "O'Brien, Pat", "Zander, Uwe"}));
    QStringList datei;
    ASSERT_TRUE(vcl::ReadLines(programm.path() + kMitarbeiterDatei, datei));
    EXPECT_EQ(datei, gelesen);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    // a changed table reaches the file with the next read
    ASSERT_TRUE(db->exec(InsertSql(TabellenMitarbeiter("Lager", "Abel, Jan"))));
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Tabelle);
    ASSERT_TRUE(vcl::ReadLines(programm.path() + kMitarbeiterDatei, datei));
    EXPECT_EQ(Namen(datei), QStringList({"Abel, Jan", "Huber, Ida", "Meier, Karl", "O'Brien, Pat", "Zander, Uwe"}));
    ASSERT_TRUE(db->exec("DELETE FROM mitarbeiter WHERE `02_Name` = 'Abel, Jan'"));
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Tabelle);

    // a failed read keeps the list and the file
    ASSERT_TRUE(db->exec("RENAME TABLE mitarbeiter TO mitarbeiter_weg"));
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Keine);
    ASSERT_TRUE(db->exec("RENAME TABLE mitarbeiter_weg TO mitarbeiter"));
    EXPECT_TRUE(svc.lastMessage().startsWith("Mitarbeiterdaten konnten nicht gelesen werden:")) << svc.lastMessage().toStdString();
    EXPECT_EQ(GeladeneMitarbeiter(), gelesen);
    QStringList danach;
    ASSERT_TRUE(vcl::ReadLines(programm.path() + kMitarbeiterDatei, danach));
    EXPECT_EQ(danach, gelesen);

    // without the connection the file is the list, with the system's warning
    form->frm1_stbStatus->Panels(5).setText("1");
    vcl::WriteLinesAtomic(programm.path() + kMitarbeiterDatei, {"", gelesen[1], "  ", gelesen[3]});
    svc.clear();
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Datei);
    EXPECT_EQ(Namen(GeladeneMitarbeiter()), QStringList({"Meier, Karl", "Zander, Uwe"}));
    EXPECT_EQ(svc.messages(), QStringList({"Keine Datenbankanbindung aktiv!?\r\rEs werden daher Beispieldaten eingesetzt.\r\r"
                                           "Eine Bearbeitung der Mitarbeiter ist ohne DB Anbindung nicht möglich!"}));
    EXPECT_EQ(MitarbeiterSuchen("Meier, Karl"), gelesen[1]);
    // no file: the message, the list stays
    QFile::remove(programm.path() + kMitarbeiterDatei);
    svc.clear();
    EXPECT_EQ(MitarbeiterListeLaden(), MitarbeiterQuelle::Keine);
    EXPECT_EQ(svc.lastMessage(), "Keine Mitarbeiterdatei gefunden!?\r\r=> " + programm.path() + kMitarbeiterDatei);
    EXPECT_EQ(GeladeneMitarbeiter().size(), 2);
}

// The list loaded for one employee holds exactly the orders whose assignment
// names the employee as the client's check reads it: blanks around a name do not count.
TEST_F(MitarbeiterTabelle, EmployeeListAgreesWithTheNameCheck) {
    const struct {
        QByteArray gespeichert;
        QByteArray name;
        bool genannt;
    } faelle[] = {
        {"vor / Anna  / nach", "Anna", true},
        {"vor /  Anna / nach", "Anna", true},
        {" Anna\t", "Anna", true},
        {"ANNA / ", "Anna", true},
        {"Annabelle / Marianna", "Anna", false},
        {"vor/Anna", "Anna", false},
        {"Anna /", "Anna", false},
        {"Anna", "A.na", false},  // the searched name is text, no pattern
        {"vor / Anna / Bernd", "Anna / Bernd", false},  // one name, never two
        {"vor / Meier (EDV)  ", "Meier (EDV)", true},
        {"Meier EDV", "Meier (EDV)", false},
        // letters whose cases the server's LOWER() and collations leave apart
        {"Šimek, Žofia / vor", "šimek, žofia", true},
        {"vor / šimek, žofia", "ŠIMEK, ŽOFIA", true},
        {"Œlmann, Ÿvonne", "œlmann, ÿvonne", true},
        {"Šimek, Žofia-Maria", "Šimek, Žofia", false},
        {"MÜLLER, JÖRG", "müller, jörg", true},
        {"Muller, Jorg", "Müller, Jörg", false},
        {"x / A.B*C+?(D)[E]{2}^$ / y", "a.b*c+?(d)[e]{2}^$", true},
        {"100%_Team", "100%_team", true},
        {"100 xTeam", "100%_Team", false},
        // a character the code page lacks reaches the column as '?': a name with one matches nothing
        {"Nowak, ?ukasz", "Nowak, Łukasz", false},
        {"vor / ??", "王芳", false},
        // names too long for a pattern the server would compile: no SQL error, the whole
        // element still; a name longer than any stored one is simply not there
        {"vor / Ab" + QByteArray(3000, 'x') + "ß / nach", "aB" + QByteArray(3000, 'X') + "ß", true},
        {"Ab" + QByteArray(3000, 'x') + "y", "Ab" + QByteArray(3000, 'x'), false},
        {"Anna / Bernd", "Anna" + QByteArray(40000, 'a'), false},
    };
    ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
    QStringList auftraege;
    int nr = 0;
    for (const auto& f : faelle) {
        QStringList felder(feld::Anzahl);
        felder[feld::Auftragnummer - 1] = QString::number(240101000000LL + ++nr);
        felder[feld::Status - 1] = "Offen";
        felder[feld::Zugeordnet - 1] = QString::fromUtf8(f.gespeichert);
        felder[feld::Annahme - 1] = "Niemand";
        auftraege << "|" + felder.join('|') + "|";
    }
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(auftraege)));
    form->oStatusZeigen.fill(true);
    nr = 0;
    for (const auto& f : faelle) {
        const QString name = QString::fromUtf8(f.name);
        const QString nummer = QString::number(240101000000LL + ++nr);
        SCOPED_TRACE((f.gespeichert + " / " + f.name).left(80).toStdString());
        ASSERT_EQ(NameInListe(QString::fromUtf8(f.gespeichert), name), f.genannt);
        if (form->frm1_cbMitarbeiter->IndexOf(name) < 0) form->frm1_cbMitarbeiter->Add(name);
        form->frm1_cbMitarbeiter->setText(name);
        form->frm1_btn1_AktuellClick(nullptr);
        bool gelistet = false;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            gelistet = gelistet || common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummer;
        EXPECT_EQ(gelistet, f.genannt);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The program start installs the list: a workstation without a connection draws
// pool numbers for its default acceptor from the employees of the file.
TEST_F(StartOhneVerbindung, PoolNumberFromTheEmployeeFile) {
    auto form = tk::test::Auftragsfenster();
    form->oNoUpdate = true;
    form->oPasswortSchutz = false;
    form->frm1_stbStatus->Panels(5).setText("1");
    const QString konfig = form->zKonfigPfad;
    ASSERT_FALSE(konfig.isEmpty());
    ASSERT_TRUE(vcl::WriteLinesAtomic(konfig + kMitarbeiterDatei,
                                      {TabellenMitarbeiter("Technik", "Huber, Ida"), TabellenMitarbeiter("Technik", "Meier, Karl", "500", "502")}));
    form->StartPhase1();
    EXPECT_NE(form->frm1_stbStatus->Panels(5).Text(), "0");
    EXPECT_TRUE(svc.messages().contains("Keine Datenbankanbindung aktiv!?\r\rEs werden daher Beispieldaten eingesetzt.\r\r"
                                        "Eine Bearbeitung der Mitarbeiter ist ohne DB Anbindung nicht möglich!"));

    form->frm1_tmrStart->setEnabled(false);
    form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111|";
    form->oLaptopMode = form->oNoSchutz = true;
    form->oNrPool = true;
    form->zVorgabe = "|Meier, Karl|Huber, Ida /  / Gruppe:Technik|100%|Telefonanruf||||||||||";
    svc.clear();
    // an empty entry before the group is skipped, not the end of the list
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    const QString record = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::FeldRoh(record, feld::Auftragnummer), "000000000000500");
    EXPECT_EQ(common::FeldRoh(record, feld::Zugeordnet), "Huber, Ida / Meier, Karl");
    EXPECT_EQ(vcl::TIniFile(konfig + kPoolDatei).ReadString(kPoolSektion, "Meier_Karl", ""), "500");
    MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
}

}  // namespace
