// Saving an order and the employee lists it derives: the road of a new order
// into the table, the refusals, two workstations with the same number, a save
// that cannot reach the server, and the lock a save leaves.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_eintragen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/historie.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/statustexte.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/reports/archiv_lauf.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/order_generator.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/kappendes_relais.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;
using tk::test::MitFeld;

// Employee records: groups (1), name (2), e-mail (10), "Per Email" (15).
QString EintragMitarbeiter(const QString& gruppen, const QString& name, const QString& mail, const QString& perMail) {
    QStringList f(25);
    f[1] = gruppen;
    f[2] = name;
    f[10] = mail;
    f[15] = perMail;
    return f.join('|') + '|';
}

QString Order(const QString& annahme, const QString& zugeordnet, const QString& frueher = QString()) {
    QString r = "|" + QString("|").repeated(feld::Anzahl);
    r = MitFeld(r, feld::Annahme, annahme);
    r = MitFeld(r, feld::Zugeordnet, zugeordnet);
    return MitFeld(r, feld::MitarbeiterNo, frueher);
}

TEST(Mitarbeiterlisten, Modes) {
    MitarbeiterQuellen q;
    q.mitarbeiter = {EintragMitarbeiter("Netz,Technik", "Anna", "anna@firma.de", "-1"),
                     EintragMitarbeiter("Technik", "Bernd", "bernd@firma.de", "0"),
                     EintragMitarbeiter("Haus-Technik", "Carl", "carl-ohne-at", "True"),
                     EintragMitarbeiter("Buero", "Dora", "dora@firma.de", "1"), ""};
    q.undoErster = Order("Anna", "Bernd / Carl / [unbekannt]");
    const struct {
        int modus, feld;
        QString t1, t2, erwartet;
    } faelle[] = {
        // group as the second of two; a name already listed is not taken again; "Haus-Technik" ends in "Technik"
        {1, 2, "|Bernd|Gruppe: Technik|Dora|", "Gruppe: Technik", "|Bernd|Anna / Carl|Dora|"},
        // an empty group name takes everybody not listed yet
        {1, 1, "|Gruppe:|", "Gruppe:", "|Anna / Bernd / Carl / Dora|"},
        {1, 1, "|Gruppe:Lager|", "Gruppe:Lager", "||"},
        {2, 0, "Bernd", "", q.mitarbeiter[1]},
        {2, 0, "Bern", "", ""},
        {2, 0, "Niemand", "", ""},
        // removed since the edit began: Carl and Bernd; placeholders never; kept names stay
        {3, 0, Order("Anna", "Dora", "Egon / "), "", "Egon / Bernd / Carl / "},
        {3, 0, Order("Anna", "Dora", "Bernd / "), "", "Bernd / Carl / "},
        {3, 0, Order("Dora", "Anna / Bernd / Carl", "Egon / "), "", "Egon / "},
        // e-mail only for employees of the order marked for it and with an address
        {5, 0, Order("Anna", "Bernd / Carl / Dora"), "", "|anna@firma.de|dora@firma.de|"},
        {5, 0, Order("Carl", "Bernd"), "", "|"},
        {4, 0, Order("Anna", ""), "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString("%1: %2").arg(f.modus).arg(f.t1).toStdString());
        EXPECT_EQ(MitarbeiterDatenMit(q, f.modus, f.feld, f.t1, f.t2), f.erwartet);
    }
    // without an undo list field 28 stays as it was
    q.undoErster.clear();
    EXPECT_EQ(MitarbeiterDatenMit(q, 3, 0, Order("Anna", "", "Egon / "), ""), "Egon / ");
}

TEST(Eintragen, TextEdgesAndRecipients) {
    const QChar cr = vcl::ansiChar(144), lf = vcl::ansiChar(143);
    const struct {
        QString text, erwartet;
    } raender[] = {
        // a line break stays whole
        {QString("  ") + cr + lf + "Text" + cr + lf + " " + cr + "  ", QString(cr) + lf + "Text" + cr + lf},
        {QString(" ") + cr + cr + lf + "Text", QString(cr) + lf + "Text"},
        {QString(" ") + cr + " a b " + cr + " ", "a b"},
        {"x", "x"},
    };
    for (const auto& r : raender) EXPECT_EQ(TextRaenderKuerzen(r.text), r.erwartet) << r.text.toStdString();
    // edges the stored text had already stay (nobody typed them); typed ones go
    const QString bs(QChar(8));
    EXPECT_EQ(TextRaenderKuerzen(" a" + bs + " neu ", " a" + bs), " a" + bs + " neu");
    EXPECT_EQ(TextRaenderKuerzen("  a neu ", "a "), "a neu ");
    EXPECT_EQ(TextRaenderKuerzen(" a neu" + bs, " a" + bs), " a neu" + bs);

    EXPECT_EQ(MailEmpfaengerMit("", "a@x.de, b@y.de"), "|a@x.de|b@y.de|");
    EXPECT_EQ(MailEmpfaengerMit("|c@z.de|", "nur Text, kein"), "|c@z.de|");
    EXPECT_EQ(MailEmpfaengerMit("|", ""), "|");
}

class EintragenDb : public tk::test::VerbundenesAuftragsfenster<EintragenDb> {
public:
    static constexpr const char* kDatenbank = "eintragen";

protected:
    void SetUp() override {
        VerbundenesAuftragsfenster::SetUp();
        if (!bereit()) return;
        // the reporter is mandatory by default and these orders name none
        OhneRueckfragen(programm.path(), "|Anna|Bernd / Gruppe:Technik|80%|Telefonanruf|Netz|Haus 1||Drucker|");
        // nobody marked for mail: a save here mails no one (the mail at save has its own tests)
        setMitarbeiterListe([] {
            return QStringList{EintragMitarbeiter("Technik", "Carl", "carl@firma.de", "0"),
                               EintragMitarbeiter("Technik", "Bernd", "bernd@firma.de", "0")};
        });
        svc.clear();
    }
    void TearDown() override {
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        form.reset();
        ServicesFixture::TearDown();
    }
    // A new order with the user's title, saved; returns its number.
    QString neuSpeichern(const QString& titel) {
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        const QString r = form->frm1_grd2_Auftrag->Cells(1, 0);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(r, feld::Auftrag, titel));
        // both editors hold the text, as switching pages leaves them
        form->frm1_rtf2_Auftrag->setText("Zeile 1\nZeile 2");
        form->frm1_rtf3_Auftrag->setText("Zeile 1\nZeile 2");
        form->frm1_lblEintragenClick(nullptr);
        return common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    }
    QString spalte(const QString& nummer, const QString& name) {
        return db->value("SELECT `" + name + "` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    // An order of another workstation, stored with its lock text.
    void fremdEintragen(const QString& nummer, const QString& titel, const QString& sperre) {
        QStringList f(feld::Anzahl);
        f[feld::Auftragnummer - 1] = nummer;
        f[feld::Auftrag - 1] = titel;
        f[feld::Status - 1] = "Offen";
        f[feld::Annahme - 1] = "Bernd";
        f[feld::Zugeordnet - 1] = "Bernd";
        f[feld::Betrifft - 1] = "Netz";
        f[feld::Schutz - 1] = sperre;
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + f.join('|') + "|"})));
    }
    // The stored order of list row 1 into edit mode (takes our edit lock), without moving to a field.
    void bearbeiten() {
        form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 1));
        form->frm1_btn2_Eingabe->Tag = 11;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    }
    QString statusLog() const { return form->frm1_rtf1_Status->Lines().join("\n"); }

    TempFolder programm{true};
};

TEST_F(EintragenDb, NewOrderIsStoredWithStampsAndHistory) {
    const QString nummer = neuSpeichern("Drucker tauschen");
    EXPECT_EQ(nummer, "090307140509");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();

    const QStringList zeilen = db->rows(
        "SELECT `02_Auftrag`, `04_Status`, `06_Zugeordnet`, `07_Annahme`, `14_Absender`, `30_Leseflag`, "
        "ABS(TIMESTAMPDIFF(SECOND, TIMESTAMP(`31_DateAenderung`, `32_TimeAenderung`), NOW())) < 60, "
        "`33_DateErzeugt`, `34_TimeErzeugt`, `35_SCHUTZ`, `05_Prio` "
        "FROM auftraege");
    ASSERT_EQ(zeilen.size(), 1);
    // the change stamp is the server's time, whatever this workstation's clock says
    EXPECT_EQ(zeilen[0], "|Drucker tauschen|Offen|Bernd / Carl|Anna|pc-a => Anna  (07.03.2009, 14:05:09  (Sa))|0|"
                         "1|07.03.2009|14:05:09||80%|");
    // one history entry: who stored it, and that the order is new
    const QStringList historie = HistorieEintraege(spalte(nummer, "29_Historie"));
    ASSERT_EQ(historie.size(), 1);
    EXPECT_EQ(historie[0], "07.03.2009, 14:05:09  (Sa)     User: Anna   PC: pc-a   Mitarbeiter: " +
                               form->frm1_cbMitarbeiter->Text() + "   Auftrag eingetragen   ==> [Auftrag neu angelegt]");
    EXPECT_EQ(spalte(nummer, "20_Auftragstext"),
              QString("Zeile 1") + vcl::ansiChar(144) + vcl::ansiChar(143) + "Zeile 2");

    // out of edit mode; the list shows it, the last-orders list names it, report and Journal tell it
    EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    EXPECT_TRUE(form->zEintragNr.isEmpty());
    EXPECT_TRUE(form->frm1_lbLastAuf->Items().value(0).startsWith(nummer + "   07.03.2009, 14:05:09  (Sa)   Drucker"));
    EXPECT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer), nummer);
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains(nummer + " Auftrag manuell  eingetragen"));
    EXPECT_TRUE(programm.read("2009-03  Bericht_2_Auftragsdaten.txt").contains("eingetragen: " + nummer.toLatin1()));

    // edited (the edit begun as a field's input begins it) and saved again: an update of the same row
    form->frm1_lbl2_AuftragAkt->setCaption(MitFeld(form->frm1_grd1_Liste->Cells(0, 1), feld::Status, "Storniert"));
    form->frm1_btn2_Eingabe->Tag = 11;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
    EXPECT_EQ(spalte(nummer, "04_Status"), "Storniert");
    EXPECT_TRUE(spalte(nummer, "10_Auftragsende").startsWith("07.03.2009, 14:05:09  (Sa)    pc-a => Anna"));
    EXPECT_EQ(spalte(nummer, "33_DateErzeugt"), "07.03.2009");
    // exactly one more entry, carrying the order as it was before this save
    const QStringList danach = HistorieEintraege(spalte(nummer, "29_Historie"));
    ASSERT_EQ(danach.size(), 2);
    EXPECT_EQ(danach[0], historie[0]);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Status, HistorieAuftrag(danach[1])), "Offen");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, HistorieAuftrag(danach[1])), nummer);
}

TEST_F(EintragenDb, ClearingTheHistoryStoresTheRowAsReadAgainAndRespectsItsLock) {
    const QString nummer = neuSpeichern("Historie");
    // another workstation changed the order since the list was loaded
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `02_Auftrag` = 'Von B'"));
    form->frm1_grd2_Auftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    form->frm1_btn6_AktuellClick(nullptr);
    ASSERT_EQ(form->frm1_mem6_Historie->LineCount(), 1);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());

    svc.clear();
    form->frm1_img6_LoeschenClick(nullptr);
    EXPECT_EQ(svc.messages().value(0), "Wollen Sie wirklich vom Auftrag >" + nummer + "< die aktuelle Historie löschen!?");
    EXPECT_EQ(svc.lastMessage(), "Historie gelöscht: -1");
    const QStringList historie = HistorieEintraege(spalte(nummer, "29_Historie"));
    ASSERT_EQ(historie.size(), 2);
    EXPECT_TRUE(historie[0].endsWith("   Auftrag: Historie gelöscht"));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Auftrag, HistorieAuftrag(historie[1])), "Von B");
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Von B");

    // another workstation's edit lock: the stored history stays
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " +
                         vcl::SqlValue(form->lzBank, BearbeitungsSperreText("07.03.2009, 14:05:09  (Sa)", "Bernd", "pc-b"))));
    svc.clear();
    form->frm1_img6_LoeschenClick(nullptr);
    EXPECT_FALSE(svc.messages().contains("Historie gelöscht: -1"));
    EXPECT_EQ(HistorieEintraege(spalte(nummer, "29_Historie")), historie);
}

TEST_F(EintragenDb, FieldsAreStoredAsTyped) {
    const QString titel = "Drucker 'Lexmark' C:\\neu\\raum \"3\"";
    const QString nummer = neuSpeichern(titel);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), QString(titel).replace('\\', QChar(166)));
    EXPECT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftrag), titel);
}

TEST_F(EintragenDb, MissingFieldsAreNamedAndNothingIsWritten) {
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    QString r = form->frm1_grd2_Auftrag->Cells(1, 0);
    for (int n : {feld::Auftragnummer, feld::Auftrag, feld::Zugeordnet, feld::Annahme, feld::Betrifft}) r = MitFeld(r, n, "");
    form->frm1_grd2_Auftrag->setCell(1, 0, r);
    form->frm1_tabReiter->setActivePage(form->frm1_tabListe);
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Folgende Felder sind nicht korrekt:\r\r"
                                 "- die Auftragsnummer ist nicht gültig/korrekt\r"
                                 "- das Feld 'Auftrag' ist nicht gültig/korrekt\r"
                                 "- es fehlt die Angabe im Feld 'Annahme durch'\r"
                                 "- es fehlt mind. eine Zuordnung im Feld 'Zuordnung'\r"
                                 "- das Feld 'Betrifft' ist nicht gültig/korrekt\r");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "0");
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), r);
    EXPECT_EQ(form->frm1_symNeu->Tag, 1);
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());

    // an order that exists already gets an unknown acceptor instead of a refusal
    EXPECT_EQ(PflichtfelderMeldung(MitFeld(Order("", "Bernd"), 1, "1"), false, false, ""),
              "- das Feld 'Auftrag' ist nicht gültig/korrekt\r- es fehlt die Angabe im Feld 'Annahme durch'\r"
              "- das Feld 'Betrifft' ist nicht gültig/korrekt\r");
}

// A character Windows-1252 lacks would be stored as '?': the save names it per
// field, writes nothing and keeps the editor; corrected, the order is stored as typed.
TEST_F(EintragenDb, CharactersTheCodePageLacksAreNamedAndNothingIsWritten) {
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    const QString r = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, QString::fromUtf8("Straße → €"));
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(r, feld::Raeumlichkeiten, QString::fromUtf8("R\u200b1 → 😀")));
    form->frm1_rtf2_Auftrag->setText(QString::fromUtf8("Grüße ✓"));
    form->frm1_rtf3_Auftrag->setText(QString::fromUtf8("Grüße ✓"));
    const QString eingabe = form->frm1_grd2_Auftrag->Cells(1, 0);
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    const QString text = svc.lastMessage();
    EXPECT_TRUE(text.contains(QString::fromUtf8("- 'Auftrag': → (U+2192)\r"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("- 'Räumlichkeiten': \u200b (U+200B), → (U+2192), 😀 (U+1F600)\r")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("- 'Auftragstext': ✓ (U+2713)\r"))) << text.toStdString();
    EXPECT_FALSE(text.contains("U+20AC")) << "the euro sign is in the code page";
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "0");
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
    EXPECT_EQ(form->frm1_symNeu->Tag, 1);
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());

    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(r, feld::Auftrag, QString::fromUtf8("Straße -> €")));
    form->frm1_rtf2_Auftrag->setText(QString::fromUtf8("Grüße"));
    form->frm1_rtf3_Auftrag->setText(QString::fromUtf8("Grüße"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT `02_Auftrag` FROM auftraege"), QString::fromUtf8("Straße -> €"));
}

TEST_F(EintragenDb, SameNumberFromTwoWorkstationsKeepsBoth) {
    const QString erste = neuSpeichern("Erster");
    // a second workstation, same second: its number is taken by then
    auto zweite = db->newConnection();
    ASSERT_TRUE(zweite->Open());
    vcl::TSQLConnection* eigene = form->lzBank;
    form->lzBank = zweite.get();
    form->lzQuery->setSQLConnection(zweite.get());
    svc.clear();
    const QString andere = neuSpeichern("Zweiter");
    form->lzBank = eigene;
    form->lzQuery->setSQLConnection(eigene);

    EXPECT_EQ(erste, "090307140509");
    EXPECT_EQ(andere, "090307140510");
    // told once: when the new order began, before anything was entered
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Auftragsnummer >090307140509< ist bereits vergeben."));
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `02_Auftrag` FROM auftraege ORDER BY 1"),
              QStringList({"|090307140509|Erster|", "|090307140510|Zweiter|"}));
}

// After a save the list reload selects the saved order and loads it into the
// editor a moment later. An order opened for editing before that moment (F5
// right after F6, or a slow machine) keeps its input: the late load would put
// the other order in its place, and the save would then store that one.
TEST_F(EintragenDb, AListRowLoadDueLaterNeverReplacesAnOrderOpenForEditing) {
    const QString erste = neuSpeichern("Erster");
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    const QString neu = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Zweiter");
    form->frm1_grd2_Auftrag->setCell(1, 0, neu);
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0).toStdString(), neu.toStdString());
    form->frm1_lblEintragenClick(nullptr);
    const QString zweite = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);

    // a stored order in edit mode, while the load of the other one is still due
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());
    ASSERT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer), erste);
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString geaendert = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Erster geändert");
    form->frm1_grd2_Auftrag->setCell(1, 0, geaendert);
    form->frm1_tmrWechsel->Fire();
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0).toStdString(), geaendert.toStdString());
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `02_Auftrag`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
              QStringList({"|" + erste + "|Erster geändert||", "|" + zweite + "|Zweiter||"}));
}

TEST_F(EintragenDb, UnreachableServerFailsTheSaveAndKeepsTheInput) {
    const QString nummer = neuSpeichern("Bestand");
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftrag, "Geändert"));
    form->frm1_rtf3_Auftrag->setText("neuer Text");
    const QString eingabe = form->frm1_grd2_Auftrag->Cells(1, 0);
    const int letzte = form->frm1_lbLastAuf->Count();
    const QString journal = form->frm1_rtf9_Journal->Text();
    const QByteArray bericht = programm.read("2009-03  Bericht_2_Auftragsdaten.txt");

    // the server ends our session
    vcl::TSQLQuery q(form->lzBank);
    q.setSQL("SELECT CONNECTION_ID()");
    ASSERT_TRUE(q.Open());
    const QString sitzung = q.Field(0);
    q.Close();
    // a dropped connection alone is opened again at once: the server stays out of reach
    form->lzBank->HostName = "/nonexistent/none.sock";
    ASSERT_TRUE(db->exec("KILL " + sitzung));
    svc.clear();
    EXPECT_EQ(AuftragEintragen(1, 0, 0, eingabe, QString(), form->frm1_grd1_Liste), 0);

    // told whatever the error-box switch says: not saved, why, input kept
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Auftrag eintragen");
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert.\r\r"
                                             "Die Datenbank ist nicht erreichbar."))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(statusLog().contains("Auftrag >" + nummer + "< NICHT gespeichert: Die Datenbank ist nicht erreichbar"));
    form->frm1_lblEintragenClick(nullptr);

    EXPECT_GE(svc.count("MessageBox"), 1);
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Bestand");
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
    EXPECT_EQ(form->frm1_rtf3_Auftrag->Text(), "neuer Text");
    EXPECT_EQ(form->frm1_lbLastAuf->Count(), letzte);
    EXPECT_EQ(form->frm1_rtf9_Journal->Text(), journal);
    EXPECT_EQ(programm.read("2009-03  Bericht_2_Auftragsdaten.txt"), bericht);
    EXPECT_TRUE(form->zEintragNr.isEmpty());
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());
}

// A cluster node that is not in sync yet answers with its raw WSREP text (error
// 1047, given here by a trigger): the save says in German to try again shortly
// and keeps the input.
TEST_F(EintragenDb, ANodeNotReadyYetIsToldInGermanAndTheInputStays) {
    const QString nummer = neuSpeichern("Bestand");
    bearbeiten();
    ASSERT_TRUE(db->exec("CREATE TRIGGER knoten_nicht_bereit BEFORE UPDATE ON auftraege FOR EACH ROW "
                         "SIGNAL SQLSTATE '08S01' SET MYSQL_ERRNO = 1047, "
                         "MESSAGE_TEXT = 'WSREP has not yet prepared node for application use'"));
    const QString eingabe = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Geändert");
    form->frm1_grd2_Auftrag->setCell(1, 0, eingabe);
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_TRUE(db->exec("DROP TRIGGER knoten_nicht_bereit"));
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert.\r\r"
                                             "Die Datenbank ist noch nicht bereit"))
        << svc.lastMessage().toStdString();
    EXPECT_FALSE(svc.lastMessage().contains("WSREP")) << svc.lastMessage().toStdString();
    // a node that is not in sync need not have been restarted
    EXPECT_FALSE(svc.lastMessage().contains("Neustart")) << svc.lastMessage().toStdString();
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Bestand");
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
}

// A new order's save cut off by a connection that cannot be opened again, before
// the insert and right after it: each box says in German what is known, once,
// without the client library's English text.
TEST_F(EintragenDb, TheBoxOfASaveCutOffSaysInGermanWhatIsKnown) {
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_TRUE(relais.bereit());
    form->lzBank->Close();
    form->lzBank->HostName = QString("127.0.0.1:%1").arg(relais.port());
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    const struct {
        const char* statement;  // the answer cut off is this one's
        const char* kopf;
        const char* grund;
    } faelle[] = {
        {"SELECT * FROM `auftraege` LIMIT 0", "< wurde NICHT gespeichert.\r\r",
         "Die Datenbank ist nicht erreichbar.\rBitte prüfen Sie die Verbindung zum Datenbankserver und versuchen Sie es "
         "später noch einmal.\r\r"},
        {"INSERT INTO `auftraege`", "< gespeichert wurde, ist nicht bekannt.\r\r",
         "Die Verbindung zur Datenbank wurde unterbrochen, nachdem der Auftrag\rgesendet war; ob er gespeichert ist, "
         "konnte noch nicht nachgesehen werden:\r\rDie Datenbank ist nicht erreichbar.\r"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.statement);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Abgerissen"));
        form->frm1_rtf3_Auftrag->setText("Text");
        const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
        relais.scharfMachen(f.statement);
        relais.abweisen(true);
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        relais.abweisen(false);

        ASSERT_EQ(svc.count("MessageBox"), 1);
        const QString box = svc.lastMessage();
        EXPECT_TRUE(box.contains(QString(f.kopf) + f.grund)) << box.toStdString();
        EXPECT_TRUE(box.contains(nummer + f.kopf)) << box.toStdString();
        EXPECT_LE(box.count("unterbrochen"), 1) << box.toStdString();
        EXPECT_FALSE(box.contains("Fehler 20") || box.contains("Lost") || box.contains("(")) << box.toStdString();
        EXPECT_FALSE(box.contains("NICHT gespeichert") && box.contains("nicht bekannt")) << box.toStdString();
        // F6 again once the server is back: one order, one row
        form->frm1_lblEintragenClick(nullptr);
        EXPECT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `02_Auftrag` = 'Abgerissen'"), "1");
    }
}

// The save is stored, and the server is lost while the list is read after it,
// or while the order is read for the page: whichever box says so tells that the
// order is stored, in German, never with the raw statement.
TEST_F(EintragenDb, AReadFailingAfterASaveSaysTheOrderIsStored) {
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_TRUE(relais.bereit());
    form->lzBank->Close();
    form->lzBank->HostName = QString("127.0.0.1:%1").arg(relais.port());
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    form->oCatchError = false;
    const struct {
        const char* statement;  // cut before it reaches the server
        bool ganz;
        const char* danach;     // what could not be done after the save
    } faelle[] = {
        {"SELECT * FROM auftraege WHERE 01_Auftragnummer=", false,
         "Die Daten konnten nicht aus der Datenbank gelesen werden.\r\r"},
        {"SELECT * FROM auftraege", true, "Die Auftragsliste konnte danach nicht neu gelesen werden.\r\r"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.statement);
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Gespeichert"));
        form->frm1_rtf3_Auftrag->setText("Text");
        const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
        relais.scharfMachen(f.statement, f.ganz, true);
        relais.abweisen(true);
        svc.clear();
        form->frm1_lblEintragenClick(nullptr);
        // the order is read for its page once the list's change timer runs
        QTRY_VERIFY_WITH_TIMEOUT(!form->frm1_tmrWechsel->Enabled(), 60000);
        relais.abweisen(false);

        EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Gespeichert");
        for (const QString& m : svc.messages()) EXPECT_FALSE(m.contains("SQL Fehler")) << m.toStdString();
        bool gesagt = false;
        for (const QString& m : svc.messages())
            gesagt = gesagt || m.startsWith("Der Auftrag >" + nummer + "< ist gespeichert.\r\r" + f.danach +
                                            "Die Datenbank ist nicht erreichbar.");
        EXPECT_TRUE(gesagt) << svc.messages().join("\n---\n").toStdString();
        // the connection comes back for the next round
        form->lzBank->Close();
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    }
}

// Esc while the server is out of reach: our lock cannot be released and stays
// stored, so the lock display goes on showing it, not "no protection".
TEST_F(EintragenDb, AnAbandonThatCannotReleaseTheLockStillShowsIt) {
    const QString nummer = neuSpeichern("Bestand");
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString sperre = spalte(nummer, "35_SCHUTZ");
    ASSERT_FALSE(sperre.isEmpty());
    vcl::TSQLQuery q(form->lzBank);
    q.setSQL("SELECT CONNECTION_ID()");
    ASSERT_TRUE(q.Open());
    const QString sitzung = q.Field(0);
    q.Close();
    form->lzBank->HostName = "/nonexistent/none.sock";
    ASSERT_TRUE(db->exec("KILL " + sitzung));
    svc.clear();
    form->frm1_lblAbbruch->Tag = 0;
    form->frm1_lblAbbruchClick(nullptr);

    EXPECT_TRUE(svc.messages().join("\n").contains("konnte nicht aufgehoben werden"));
    EXPECT_EQ(spalte(nummer, "35_SCHUTZ"), sperre);
    EXPECT_EQ(form->frm1_lbl1_SchutzInfo->Caption(), sperre);
    EXPECT_EQ(form->frm1_pan1_Schloss->Tag, 2);
}

TEST_F(EintragenDb, ASaveWritesOnlyWhileTheLockIsFreeOrOurs) {
    const QString nummer = neuSpeichern("Sperre");
    const QString stempel = "07.03.2009, 14:05:09  (Sa)";
    const struct {
        QString steht;
        bool gespeichert;
        QString bleibt;
    } faelle[] = {
        {"", true, ""},
        {BearbeitungsSperreText(stempel, "Anna", "pc-a"), true, ""},
        // our protection stays as it stands
        {DauerSchutzText(stempel, "Anna", "pc-a"), true, DauerSchutzText(stempel, "Anna", "pc-a")},
        // another workstation's lock or protection, the same user on another computer included
        {BearbeitungsSperreText(stempel, "Bernd", "pc-b"), false, BearbeitungsSperreText(stempel, "Bernd", "pc-b")},
        {BearbeitungsSperreText(stempel, "Anna", "pc-b"), false, BearbeitungsSperreText(stempel, "Anna", "pc-b")},
        {DauerSchutzText(stempel, "Anna", "pc-b"), false, DauerSchutzText(stempel, "Anna", "pc-b")},
    };
    // not even without the lock check in front of the save
    form->oLaptopMode = form->oNoSchutz = true;
    int runde = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.steht.toStdString());
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `02_Auftrag` = 'Sperre', `35_SCHUTZ` = " +
                             vcl::SqlValue(form->lzBank, f.steht)));
        const QString titel = QString("Runde %1").arg(++runde);
        svc.clear();
        EXPECT_EQ(AuftragEintragen(1, 0, 0, MitFeld(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftrag, titel), QString(),
                                   form->frm1_grd1_Liste),
                  f.gespeichert ? 1 : 0);
        EXPECT_EQ(spalte(nummer, "35_SCHUTZ"), f.bleibt);
        EXPECT_EQ(spalte(nummer, "02_Auftrag"), f.gespeichert ? titel : "Sperre");
        if (!f.gespeichert) {
            EXPECT_EQ(svc.last("MessageBox")->caption, "Auftrag eintragen");
            EXPECT_TRUE(svc.lastMessage().contains(f.steht.trimmed())) << svc.lastMessage().toStdString();
        }
    }
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "1");
}

TEST_F(EintragenDb, AValueLongerThanItsColumnIsRefusedNamingTheField) {
    const QString nummer = neuSpeichern("Bestand");
    bearbeiten();
    const QString eingabe = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, QString(70000, 'x'));
    form->frm1_grd2_Auftrag->setCell(1, 0, eingabe);
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Bestand");
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().contains("Der Wert für das Feld 'Auftrag' ist zu lang (70000 Zeichen"))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
}

TEST_F(EintragenDb, ASaveAfterTheLockChangedHandsIsRefusedAndKeepsTheEdit) {
    const QString nummer = neuSpeichern("Bestand");
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    ASSERT_TRUE(spalte(nummer, "35_SCHUTZ").contains("(PC: pc-a) - wird zur Zeit bearbeitet"));
    const QString eingabe = MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Meine Änderung");
    form->frm1_grd2_Auftrag->setCell(1, 0, eingabe);

    // meanwhile the lock went to another workstation (released by an administrator, taken by Bernd)
    const QString fremd = BearbeitungsSperreText("07.03.2009, 14:06:00  (Sa)", "Bernd", "pc-b");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `02_Auftrag` = 'Berndts Stand', `35_SCHUTZ` = " +
                         vcl::SqlValue(form->lzBank, fremd)));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Berndts Stand");
    EXPECT_EQ(spalte(nummer, "35_SCHUTZ"), fremd);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Auftrag eintragen");
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert.\r\r"
                                             "Der Auftrag wird zur Zeit durch einen anderen\rUser bearbeitet."));
    // still editing, with the input, and F6 works again
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_lblEintragen->Enabled());
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
    EXPECT_TRUE(form->zEintragNr.isEmpty());

    // Bernd is done, his stored state stays: the next F6 does not write over it either
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = ''"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Berndts Stand");
    EXPECT_TRUE(svc.lastMessage().contains("Der Auftrag wurde inzwischen an anderer Stelle geändert:"))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_grd2_Auftrag->Cells(1, 0), eingabe);
}

TEST_F(EintragenDb, AbandonOnASecondComputerLeavesTheFirstComputersLock) {
    neuSpeichern("Bestand");
    const QString nummer = common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer);
    // Anna edits it on pc-b; the same Anna on pc-a cannot, and her Esc leaves pc-b's lock
    const QString dort = BearbeitungsSperreText("07.03.2009, 14:06:00  (Sa)", "Anna", "pc-b");
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(form->lzBank, dort)));
    form->frm1_grd1_Liste->setCell(0, 1, MitFeld(form->frm1_grd1_Liste->Cells(0, 1), feld::Schutz, dort));
    svc.clear();
    bearbeiten();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit durch einen anderen\r"));
    form->frm1_grd2_Auftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    form->frm1_lblAbbruchClick(nullptr);
    EXPECT_EQ(spalte(nummer, "35_SCHUTZ"), dort);
}

TEST_F(EintragenDb, ANewOrderNeverLocksOrOverwritesAStoredOrderOfItsNumber) {
    // another workstation's orders under the numbers this one's clock gives next, one free, one in edit
    const QString bernd = BearbeitungsSperreText("07.03.2009, 14:05:00  (Sa)", "Bernd", "pc-b");
    fremdEintragen("090307140509", "Bernds Auftrag", "");
    fremdEintragen("090307140510", "Bernds zweiter", bernd);
    svc.clear();
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    // begun under a fresh number, told once; no row was locked
    EXPECT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer), "090307140511");
    EXPECT_EQ(form->frm1_lblAuftragNr->Caption(), "090307140511");
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Auftragsnummer >090307140509< ist bereits vergeben."));
    EXPECT_EQ(spalte("090307140509", "35_SCHUTZ"), "");
    EXPECT_EQ(spalte("090307140510", "35_SCHUTZ"), bernd);

    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Annas Auftrag"));
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(db->rows("SELECT `01_Auftragnummer`, `02_Auftrag`, `35_SCHUTZ` FROM auftraege ORDER BY 1"),
              QStringList({"|090307140509|Bernds Auftrag||", "|090307140510|Bernds zweiter|" + bernd + "|",
                           "|090307140511|Annas Auftrag||"}));

}

TEST_F(EintragenDb, ARefusedNewOrderLeavesNothingASaveCouldWriteOverAnotherOrder) {
    fremdEintragen("090307140509", "Bernds Auftrag", "");
    const QStringList vorher = db->rows("SELECT * FROM auftraege");
    // the number cannot be checked: the new order is not begun
    ASSERT_TRUE(db->exec("RENAME TABLE auftraege TO auftraege_weg"));
    svc.clear();
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    ASSERT_TRUE(db->exec("RENAME TABLE auftraege_weg TO auftraege"));
    // a new order takes no lock: the box says what failed
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Auftragsnummer (090307140509) des neuen Auftrags konnte nicht geprüft "
                                             "werden:\rob ein anderer Auftrag sie schon hat, ist nicht bekannt.\r"
                                             "Der neue Auftrag wird daher nicht begonnen.\r\r"))
        << svc.lastMessage().toStdString();
    EXPECT_FALSE(svc.lastMessage().contains("Schreibschutz")) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    EXPECT_FALSE(form->oErstEintrag);
    // its record is gone from the window
    for (const vcl::TStringGrid* g : {form->frm1_grdAuftrag, form->frm1_grd2_Auftrag, form->frm1_grd2_AuftragO})
        EXPECT_EQ(g->Cells(1, 0), "");
    EXPECT_EQ(form->frm1_lbl2_AuftragAkt->Caption(), "");

    // F6 now finds nothing to store, and the other order stays as it was
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(db->rows("SELECT * FROM auftraege"), vorher);
}

// An order archived on another workstation never comes back: not while this
// workstation edits it (the archive run leaves it), and not from a list that
// still shows it (taking the lock is refused, a save is refused, and a new
// order does not take its number).
TEST_F(EintragenDb, AnArchivedOrderEditedFromAStaleListNeverComesBack) {
    ASSERT_TRUE(db->exec("DELETE FROM archiv"));
    const QString nummer = neuSpeichern("Archivkandidat");
    auto zweite = db->newConnection();
    ASSERT_TRUE(zweite->Open());
    const auto archivieren = [&](const QString& benutzer, const QString& pc) {
        QString grund;
        return ArchivAuftragVerschieben(*zweite, nummer, false, benutzer, pc, &grund);
    };
    const auto anzahl = [&](const char* tabelle) {
        return db->value(QString("SELECT COUNT(*) FROM %1 WHERE `01_Auftragnummer` = '%2'").arg(tabelle, nummer));
    };

    // while Anna edits it on pc-a, nobody else archives it, protection ignored or not
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(archivieren("Bernd", "pc-b"), ArchivUmzug::Geschuetzt);
    EXPECT_EQ(archivieren("Anna", "pc-b"), ArchivUmzug::Geschuetzt);
    EXPECT_EQ(anzahl("archiv"), "0");
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Bearbeitet"));
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(spalte(nummer, "02_Auftrag"), "Bearbeitet");

    // free again: archived elsewhere, while this list still shows it
    ASSERT_EQ(archivieren("Bernd", "pc-b"), ArchivUmzug::Verschoben);
    ASSERT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer), nummer);
    const QString veraltet = form->frm1_grd1_Liste->Cells(0, 1);  // the refusal reads the list again
    svc.clear();
    bearbeiten();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer +
                                             "< ist nicht mehr in der Tabelle 'auftraege' vorhanden:\r"
                                             "er wurde inzwischen archiviert"))
        << svc.lastMessage().toStdString();

    // a save of the stale record, lock check or not, stores nothing
    form->oLaptopMode = form->oNoSchutz = true;
    svc.clear();
    EXPECT_EQ(AuftragEintragen(1, 0, 0, MitFeld(veraltet, feld::Auftrag, "Veraltet"), QString(),
                               form->frm1_grd1_Liste),
              0);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag >" + nummer + "< wurde NICHT gespeichert.\r\r"
                                             "Der Auftrag >" + nummer + "< ist nicht mehr"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(anzahl("auftraege"), "0");
    EXPECT_EQ(anzahl("archiv"), "1");
    EXPECT_EQ(db->value("SELECT `02_Auftrag` FROM archiv"), "Bearbeitet");
    form->oLaptopMode = form->oNoSchutz = false;

    // a new order in the same second gets another number than the archived one
    svc.clear();
    const QString neue = neuSpeichern("Neu");
    EXPECT_NE(neue, nummer);
    EXPECT_TRUE(svc.messages().value(0).startsWith("Die Auftragsnummer >" + nummer + "< ist bereits vergeben."));
    EXPECT_EQ(anzahl("auftraege"), "0");
}

// With the transfer on, a stored order is handed over once per save, into the
// folder of its status, with the template's final line break; switched off,
// a save writes no file.
TEST_F(EintragenDb, SaveHandsTheStoredOrderToTheTransfer) {
    const QString ziel = programm.path() + "Offen/";
    ASSERT_TRUE(QDir().mkpath(ziel));
    programm.write("Externe_Datenübergabe.txt", "<AUFNR>;<AUFTI>\r\n");
    form->zIniDatei = programm.kunde() + "kunde.ini";
    programm.write("Kunde/kunde.ini", ("[DatenEX]\r\nFileName=<_ANR>.txt\r\nNeuAnlegen=1\r\nPfad3=" + ziel + "\r\n").toUtf8());
    form->oAktivText = true;
    const QString nummer = neuSpeichern("Drucker");
    EXPECT_EQ(programm.read("Offen/" + nummer + ".txt"), (nummer + ";Drucker\r\n").toLatin1());
    form->oAktivText = false;
    form->frm1_grd2_Auftrag->setCell(1, 0, form->frm1_grd1_Liste->Cells(0, 1));
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(programm.read("Offen/" + nummer + ".txt"), (nummer + ";Drucker\r\n").toLatin1());
}

}  // namespace
