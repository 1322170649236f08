// The archive run on a real server: the status and date range select the rows
// of the main list, each order moves into `archiv` in a transaction of its own,
// protected orders and orders the archive already holds stay, a failed delete
// leaves nothing half done, and the per-order questions decide.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/auftragssperre.h"
#include "orders/reports/archiv_dialog.h"
#include "orders/reports/archiv_lauf.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/inifile.h"
#include "platform/signalende.h"
#include "platform/sqltext.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/andere_kopie.h"
#include "tests/support/eigener_server.h"
#include "tests/support/kappendes_relais.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;

QString ArchivAuftrag(const QString& nr, const QString& status, const QString& ende, const QString& schutz = QString(),
                const QString& eroeffnet = QStringLiteral("01.05.2009, 09:00:00")) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[2] = eroeffnet;
    f[3] = status;
    f[9] = ende;
    f[19] = "Text " + nr;
    f[34] = schutz;
    return "|" + f.join('|') + "|";
}

// The orders in the table and, as the list shows them (without protection), in the list.
void ArchivListe(tk::test::TestDatabase& db, TForm1& form, const QStringList& auftraege) {
    ASSERT_TRUE(db.exec(tk::test::OrderInsertSql(auftraege)));
    form.frm1_grd1_Liste->setRowCount(auftraege.size() + 1);
    for (int i = 0; i < auftraege.size(); ++i) {
        QString r = auftraege[i];
        r = r.left(r.lastIndexOf('|', -2) + 1) + "|";
        form.frm1_grd1_Liste->setCell(0, i + 1, r);
    }
}

QStringList ArchivNummern(tk::test::TestDatabase& db, const char* tabelle) {
    QStringList out;
    for (const QString& r : db.rows(QString("SELECT `01_Auftragnummer` FROM %1 ORDER BY 1").arg(tabelle)))
        out << r.mid(1, r.size() - 2);
    return out;
}

class Archiv : public tk::test::OrderSchemaSuite<Archiv> {
public:
    static constexpr const char* kDatenbank = "archiv";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS loeschen_verboten"));
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS archiv_voll"));
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        ASSERT_TRUE(db->exec("DELETE FROM archiv"));
        form = tk::test::Auftragsfenster();
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        vorgaben.von = QDate(2009, 1, 1);
        vorgaben.bis = QDate(2009, 12, 31);
        vorgaben.status = "Erledigt";
        vorgaben.einzelnFragen = false;
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    void Liste(const QStringList& auftraege) { ArchivListe(*db, *form, auftraege); }
    // The window's connection through `relais`, which can cut it at a chosen statement.
    void UeberRelais(const tk::test::KappendesRelais& relais) {
        ASSERT_TRUE(relais.bereit());
        form->lzBank->Close();
        form->lzBank->HostName = QString("127.0.0.1:%1").arg(relais.port());
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    }
    QStringList Nummern(const char* tabelle) { return ArchivNummern(*db, tabelle); }

    std::unique_ptr<TForm1> form;
    ArchivVorgaben vorgaben;
};

TEST_F(Archiv, RangeStatusHiddenProtectedAndExistingArchiveRow) {
    Liste({ArchivAuftrag("A1", "Erledigt", "31.12.2009, 16:00:00"),   // upper edge: moves
           ArchivAuftrag("A2", "Erledigt", "01.01.2010, 08:00:00"),   // after the range
           ArchivAuftrag("A3", "Erledigt", "01.01.2009, 08:00:00"),   // lower edge: moves
           ArchivAuftrag("A4", "Erledigt", ""),                       // open: stays without the option
           ArchivAuftrag("A5", "Offen", "10.10.2009, 10:00:00"),      // other status
           ArchivAuftrag("A6", "Erledigt", "10.10.2009, 10:00:00", "Anna|pc-a"),  // protected in the table
           ArchivAuftrag("A7", "Erledigt", "11.11.2009, 10:00:00"),   // hidden row
           ArchivAuftrag("A8", "Erledigt", "12.12.2009, 10:00:00")}); // already archived
    form->frm1_grd1_Liste->setRowHeight(7, 0);
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({ArchivAuftrag("A8", "Alt", "01.01.2001")}, 1000, "archiv")));

    const ArchivErgebnis e = ArchivLauf(*form, vorgaben);
    EXPECT_EQ(e.archiviert, 2);
    EXPECT_EQ(e.uebersprungen, QStringList{"A6"});
    ASSERT_EQ(e.fehler.size(), 1);
    EXPECT_TRUE(e.fehler[0].startsWith("A8: bereits in der Tabelle 'archiv'")) << e.fehler[0].toStdString();
    EXPECT_EQ(Nummern("auftraege"), (QStringList{"A2", "A4", "A5", "A6", "A7", "A8"}));
    EXPECT_EQ(Nummern("archiv"), (QStringList{"A1", "A3", "A8"}));
    // the archive's own row of A8 is untouched, the moved rows are whole
    EXPECT_EQ(db->value("SELECT `04_Status` FROM archiv WHERE `01_Auftragnummer`='A8'"), "Alt");
    EXPECT_EQ(db->value("SELECT `20_Auftragstext` FROM archiv WHERE `01_Auftragnummer`='A1'"), "Text A1");
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().isEmpty());

    // the options: open orders dated by their opening, hidden rows, protection ignored
    vorgaben.ohneEnde = true;
    vorgaben.ausgeblendete = true;
    vorgaben.schutzBeachten = false;
    vorgaben.protokollieren = false;
    form->frm1_rtf9_Journal->Clear();
    const ArchivErgebnis z = ArchivLauf(*form, vorgaben);
    EXPECT_EQ(z.archiviert, 3);  // A4, A6, A7
    EXPECT_EQ(Nummern("auftraege"), (QStringList{"A2", "A5", "A8"}));
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().trimmed().isEmpty());
}

TEST_F(Archiv, FailedDeleteLeavesTheOrderWhereItWas) {
    Liste({ArchivAuftrag("B1", "Erledigt", "05.05.2009, 10:00:00")});
    ASSERT_TRUE(db->exec("CREATE TRIGGER loeschen_verboten BEFORE DELETE ON auftraege FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Loeschen gesperrt'"));
    const ArchivErgebnis e = ArchivLauf(*form, vorgaben);
    EXPECT_EQ(e.archiviert, 0);
    ASSERT_EQ(e.fehler.size(), 1);
    EXPECT_TRUE(e.fehler[0].contains("Loeschen gesperrt")) << e.fehler[0].toStdString();
    EXPECT_EQ(Nummern("auftraege"), QStringList{"B1"});
    EXPECT_TRUE(Nummern("archiv").isEmpty());
}

// A row another workstation holds longer than the server waits: the order stays,
// and the summary tells why in German words (the Journal keeps the server's text).
TEST_F(Archiv, ALockWaitTimeoutIsToldInGerman) {
    Liste({ArchivAuftrag("C1", "Erledigt", "05.05.2009, 10:00:00")});
    vcl::TSQLConnection andere;
    db->configure(andere);
    ASSERT_TRUE(andere.Open());
    ASSERT_TRUE(andere.Execute("START TRANSACTION"));
    ASSERT_TRUE(andere.Execute("UPDATE auftraege SET `02_Auftrag` = 'gehalten' WHERE `01_Auftragnummer` = 'C1'"));
    ASSERT_TRUE(form->lzBank->Execute("SET SESSION innodb_lock_wait_timeout = 1"));
    const ArchivErgebnis e = ArchivLauf(*form, vorgaben);
    andere.Execute("ROLLBACK");
    EXPECT_EQ(e.archiviert, 0);
    ASSERT_EQ(e.fehler.size(), 1);
    EXPECT_TRUE(e.fehler[0].startsWith("C1: Der Datenbankserver hat zu lange auf Daten gewartet")) << e.fehler[0].toStdString();
    EXPECT_TRUE(e.fehler[0].contains("(Fehler 1205: Lock wait timeout")) << e.fehler[0].toStdString();
    EXPECT_EQ(Nummern("auftraege"), QStringList{"C1"});
}

// Ignoring the protection moves protected orders and our own edit, never an order
// another workstation is editing (the same user on another computer included), nor
// one another running copy of this workstation is editing.
TEST_F(Archiv, AnotherWorkstationsEditLockKeepsTheOrderEvenWithProtectionIgnored) {
    form->frm1_lblPCName->setCaption("pc-a");
    svc.computerName = "pc-a";
    tk::test::TempFolder konfig;
    form->zKonfigPfad = konfig.path();
    tk::test::AndereKopie kopie(konfig.path(), "pc-a", "Anna", "E5");
    ASSERT_TRUE(kopie.bereit());
    const QString stempel = "07.03.2009, 14:05:09  (Sa)";
    const QString ende = "05.05.2009, 10:00:00";
    Liste({ArchivAuftrag("E1", "Erledigt", ende, BearbeitungsSperreText(stempel, "Bernd", "pc-b")),
           ArchivAuftrag("E2", "Erledigt", ende, BearbeitungsSperreText(stempel, "Anna", "pc-b")),
           ArchivAuftrag("E3", "Erledigt", ende, BearbeitungsSperreText(stempel, "Anna", "pc-a")),
           ArchivAuftrag("E4", "Erledigt", ende, DauerSchutzText(stempel, "Bernd", "pc-b")),
           ArchivAuftrag("E5", "Erledigt", ende, BearbeitungsSperreText(stempel, "Anna", "pc-a"))});
    vorgaben.schutzBeachten = false;
    const ArchivErgebnis e = ArchivLauf(*form, vorgaben);
    EXPECT_EQ(e.archiviert, 2);
    EXPECT_EQ(e.uebersprungen, (QStringList{"E1", "E2", "E5"}));
    EXPECT_EQ(Nummern("archiv"), (QStringList{"E3", "E4"}));
    EXPECT_EQ(Nummern("auftraege"), (QStringList{"E1", "E2", "E5"}));
}

// Yes archives, No skips, Cancel then No goes on without archiving that order,
// Cancel then Yes ends the run.
TEST_F(Archiv, QuestionsPerOrder) {
    // the question shows a user stamp's name as typed
    const QString stempel = " - 17.12.2026, 11:00:00  (Do)>";
    Liste({ArchivAuftrag("C1", "Erledigt", "05.05.2009").replace("Text C1", "Text <&#321;ukasz" + stempel),
           ArchivAuftrag("C2", "Erledigt", "05.05.2009"),
           ArchivAuftrag("C3", "Erledigt", "05.05.2009"), ArchivAuftrag("C4", "Erledigt", "05.05.2009"),
           ArchivAuftrag("C5", "Erledigt", "05.05.2009")});
    vorgaben.einzelnFragen = true;
    svc.messageAnswers = {vcl::idYes, vcl::idNo, vcl::idCancel, vcl::idNo, vcl::idCancel, vcl::idYes};
    const ArchivErgebnis e = ArchivLauf(*form, vorgaben);
    EXPECT_EQ(e.archiviert, 1);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(Nummern("archiv"), QStringList{"C1"});
    EXPECT_EQ(svc.count("MessageBox"), 6);  // C5 is never asked about
    EXPECT_TRUE(svc.messages()[0].startsWith("Wollen Sie den Auftrag >C1< archvieren?"));
    EXPECT_TRUE(svc.messages()[0].endsWith(QString::fromUtf8("Auftragstext:\rText <\u0141ukasz") + stempel))
        << svc.messages()[0].toStdString();
    EXPECT_TRUE(svc.messages()[5].endsWith("Bereits archivierte Aufträge: 1"));
}

// The dialog's dates come from the shared preset popup and from the calendars
// (a to date before the from date follows it); its place is kept in [Archiv].
TEST_F(Archiv, PresetsCalendarsAndPlace) {
    tk::test::TempFolder programm;
    form->zIniDatei = programm.kunde() + "kunde.ini";
    {
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteInteger("Archiv", "KoordX", 5000);  // beyond the screen: back to 1
        ini.WriteInteger("Archiv", "KoordY", 40);
    }
    Form2 = new TForm2(form.get());
    svc.setNow(QDateTime(QDate(2010, 3, 15), QTime(9, 0)));
    auto* pop = form->findChild<vcl::TPopupMenu*>("frm1_popAuswahl");
    ASSERT_TRUE(pop);
    svc.onShowModal = [&](QWidget* w) {
        ArchivDialog* d = ArchivDialog::Von(*Form2);
        EXPECT_EQ(w->pos(), QPoint(1, 40));
        d->frm2_imgAuswahlClick(nullptr);
        EXPECT_EQ(pop->Tag, 2);
        pop->hide();
        const struct {
            const char* punkt;
            const char *von, *bis;
        } vorgaben[] = {{"frm1_MenuAuswertungMonatLP", "01.02.2010", "28.02.2010"},
                        {"frm1_MenuAuswertungJahrLP", "01.01.2009", "31.12.2009"}};
        for (const auto& v : vorgaben) {
            pop->Tag = 2;
            form->findComponent<vcl::TMenuItem>(v.punkt)->Click();
            EXPECT_EQ(d->frm2_edDatum1->Text(), v.von) << v.punkt;
            EXPECT_EQ(d->frm2_edDatum2->Text(), v.bis) << v.punkt;
        }

        // both calendars open on the from date
        d->frm2_imgKalender2Click(nullptr);
        EXPECT_FALSE(d->frm2_imgKalender1->isEnabled());
        EXPECT_EQ(d->frm2_kalKalender->selectedDate(), QDate(2009, 1, 1));
        EXPECT_EQ(d->frm2_kalKalender->locale().language(), QLocale::German);  // month names
        d->frm2_kalKalender->setSelectedDate(QDate(2008, 6, 1));
        d->frm2_kalKalenderClick(nullptr);
        EXPECT_EQ(d->frm2_edDatum2->Text(), "01.01.2009");
        EXPECT_TRUE(d->frm2_imgKalender1->isEnabled());
        EXPECT_FALSE(d->frm2_kalKalender->isVisible());
        d->frm2_imgKalender1Click(nullptr);
        d->frm2_kalKalender->setSelectedDate(QDate(2009, 2, 3));
        d->frm2_kalKalenderClick(nullptr);
        EXPECT_EQ(d->frm2_edDatum1->Text(), "03.02.2009");
        EXPECT_EQ(d->frm2_edDatum2->Text(), "03.02.2009");
        w->move(30, 50);
        return vcl::idCancel;
    };
    form->findComponent<vcl::TMenuItem>("frm1_MenuAuswertung_Archiv")->Click();
    EXPECT_EQ(svc.count("ShowModal"), 1);
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_EQ(ini.ReadInteger("Archiv", "KoordX", 0), 30);
    EXPECT_EQ(ini.ReadInteger("Archiv", "KoordY", 0), 50);
    delete Form2;
    Form2 = nullptr;
}

// The dialog: a No to the confirmation archives nothing; a run holds the incoming-pool
// stop only while it runs, keeps a stop the user had set, restores the controls and
// ends with the count and the orders it could not move.
// The warning over the dialog takes the keyboard at each showing: Tab and Shift+Tab go
// round its buttons, and Return presses "Weiter" (it started the archive run under it).
TEST_F(Archiv, TheWarningKeepsTheKeyboardUntilWeiter) {
    form->zBenutzerAktuell = "|Anna|x|" + QString(100, u'1') + "|";
    vcl::TForm fenster;
    ArchivDialog d(*form, fenster);
    for (int zeigen = 0; zeigen < 2; ++zeigen) {
        d.Vorbereiten();
        fenster.show();
        // the offscreen platform activates a window at its first showing only
        QApplication::setActiveWindow(&fenster);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        EXPECT_EQ(QApplication::focusWidget(), d.frmr2_btnWeiter) << zeigen;
        for (const auto taste : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab,
                                 Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), taste);
            EXPECT_TRUE(d.frm2_panWichtig->isAncestorOf(QApplication::focusWidget())) << zeigen;
        }
        d.frmr2_btnWeiter->setFocus();
        svc.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.frm2_panWichtig->isVisible());
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d.frm2_edDatum1);
        EXPECT_TRUE(d.frm2_btnOK->isDefault());
        fenster.hide();
    }
}

TEST_F(Archiv, DialogConfirmsStopsThePoolAndRestoresTheControls) {
    form->zBenutzerAktuell = "|Anna|x|" + QString(100, u'1') + "|";
    vcl::TForm fenster;
    ArchivDialog d(*form, fenster);
    d.Vorbereiten();
    EXPECT_EQ(d.frm2_cbStatus->Items(), form->lzStatus.mid(1));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.frm2_clbOptionen->Checked(i), i == 0 || i == 1 || i == 3) << i;
    d.ZeitraumSetzen(QDate(2009, 1, 1), QDate(2009, 12, 31));
    d.frm2_cbStatus->setText("Erledigt");
    d.frm2_clbOptionen->setChecked(0, false);
    Liste({ArchivAuftrag("D1", "Erledigt", "05.05.2009"), ArchivAuftrag("D2", "Erledigt", "06.05.2009", "Anna|pc-a")});
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({ArchivAuftrag("D3", "Alt", "01.01.2001")}, 1000, "archiv")));
    form->frm1_grd1_Liste->setRowCount(4);
    form->frm1_grd1_Liste->setCell(0, 3, ArchivAuftrag("D3", "Erledigt", "07.05.2009"));
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({ArchivAuftrag("D3", "Erledigt", "07.05.2009")}, 2000)));
    const auto bereit = [&] {
        EXPECT_TRUE(d.frm2_btnOK->isEnabled());
        EXPECT_TRUE(d.frm2_btnBeenden->isEnabled());
        EXPECT_TRUE(d.frm2_clbOptionen->isEnabled());
        EXPECT_EQ(d.frm2_edInfo->Text(), QString::fromUtf8("Aktuell geprüfter Auftrag"));
        EXPECT_EQ(form->frm1_chk8_Stopp->Tag, 0);
    };

    // dates are typed: a short one is read and shown in full, one that is no date stops before the question
    d.frm2_edDatum2->setText("32.12.2009");
    d.frm2_btnOKClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.lastMessage(), QString::fromUtf8("Ungültiges Datum: 32.12.2009"));
    EXPECT_FALSE(d.frm2_edDatum1->ReadOnly());
    d.frm2_edDatum2->setText("31.12.2009");
    d.frm2_edDatum1->setText("1.1.2009");
    svc.clear();
    svc.messageAnswers = {vcl::idNo};
    d.frm2_btnOKClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.messages()[0].contains("Datum von \t: 01.01.2009\rDatum bis \t: 31.12.2009\rStatustext   \t: Erledigt"));
    // the options read as words
    EXPECT_TRUE(svc.messages()[0].contains("Immer mit Sicherheitsabfrage\t: Nein\rJeden Vorgang protokollieren\t: Ja\r"))
        << svc.messages()[0].toStdString();
    EXPECT_TRUE(Nummern("archiv").size() == 1);
    bereit();
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());

    svc.clear();
    svc.messageAnswers = {vcl::idYes, vcl::idOK};
    d.frm2_btnOKClick(nullptr);
    EXPECT_EQ(Nummern("archiv"), (QStringList{"D1", "D3"}));
    EXPECT_EQ(Nummern("auftraege"), (QStringList{"D2", "D3"}));
    const QString schluss = svc.lastMessage();
    EXPECT_TRUE(schluss.startsWith(QString::fromUtf8("Archivierte Aufträge: 1\r\r"))) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("D2")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("D3: bereits")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Im Reiter 'Journal'"));
    EXPECT_EQ(d.frm2_btnBeenden->Tag, 1);
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());
    bereit();

    // a stop the user set before the run stays set afterwards
    form->frm1_chk8_Stopp->Tag = 1;
    form->frm1_chk8_Stopp->setChecked(true);
    form->frm1_chk8_Stopp->Tag = 0;
    svc.clear();
    svc.messageAnswers = {vcl::idYes, vcl::idOK};
    d.frm2_btnOKClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8("Archivierte Aufträge: 0")));
    EXPECT_TRUE(form->frm1_chk8_Stopp->Checked());
    bereit();
    // nothing in the list meets the criteria: the run says so
    d.frm2_cbStatus->setText("Storniert");
    svc.clear();
    svc.messageAnswers = {vcl::idYes, vcl::idOK};
    d.frm2_btnOKClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 2);
    EXPECT_EQ(svc.lastMessage(), QString::fromUtf8("Es wurden keine Aufträge zum Archivieren gefunden.\r\r"
                                                   "Kein Auftrag der Auftragsliste entspricht den Kriterien:\r\r"
                                                   "Datum von \t: 01.01.2009\rDatum bis \t: 31.12.2009\r"
                                                   "Statustext   \t: Storniert"));
    EXPECT_EQ(svc.last("MessageBox")->caption, "Information");
    EXPECT_EQ(Nummern("archiv"), (QStringList{"D1", "D3"}));
    bereit();
}

}  // namespace

namespace {

// After a run the dialog leads to the archived order: its SQL search starts the editor on
// table "archiv" with its query builder; the warning panel comes first at every showing.
TEST_F(Archiv, ArchivedOrderIsReachedThroughTheEditorFromTheDialog) {
    form->zBenutzerAktuell = "|Anna|x|" + QString(100, u'1') + "|";
    form->zProgrammPfad = "/opt/tk/";
    vcl::TForm fenster;
    fenster.resize(500, 600);
    ArchivDialog d(*form, fenster);
    d.Vorbereiten();
    EXPECT_TRUE(d.frm2_panWichtig->Visible());
    EXPECT_EQ(d.frm2_panWichtig->geometry(), fenster.rect());
    auto* weiter = fenster.findChild<vcl::TButton*>("frmr2_btnWeiter");
    ASSERT_NE(weiter, nullptr);
    weiter->Click();
    EXPECT_FALSE(d.frm2_panWichtig->Visible());

    d.ZeitraumSetzen(QDate(2009, 1, 1), QDate(2009, 12, 31));
    d.frm2_cbStatus->setText("Erledigt");
    d.frm2_clbOptionen->setChecked(0, false);
    Liste({ArchivAuftrag("E1", "Erledigt", "05.05.2009")});
    svc.messageAnswers = {vcl::idYes, vcl::idOK};
    d.frm2_btnOKClick(nullptr);
    ASSERT_EQ(Nummern("archiv"), QStringList{"E1"});

    svc.clear();
    d.frm2_imgSQLSuche->OnClick(d.frm2_imgSQLSuche);
    const auto* start = svc.last("StartProgram");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->caption.startsWith("/opt/tk/Velmora_Pelsamo")) << start->caption.toStdString();
    EXPECT_EQ(start->args, (QStringList{"-table=\"archiv\"", "-sqlsuche"}));

    // the editor's label starts it plain; debug mode is handed on; a failed start is said
    form->oDebug = true;
    svc.startAnswer = false;
    fenster.findChild<vcl::TLabel*>("frm2_lblPelsamo")->OnClick(nullptr);
    EXPECT_EQ(svc.last("StartProgram")->args, (QStringList{"-table=\"archiv\"", "-debug"}));
    EXPECT_TRUE(svc.lastMessage().startsWith("Das Programm konnte nicht gestartet werden:")) << svc.lastMessage().toStdString();

    // without right 51 the SQL search starts nothing
    svc.clear();
    svc.startAnswer = true;
    QString rechte(100, u'1');
    rechte[0] = u'0';  // the administrator's right grants every other
    rechte[50] = u'0';
    form->zBenutzerAktuell = "|Anna|x|" + rechte + "|";
    d.frm2_imgSQLSuche->OnClick(d.frm2_imgSQLSuche);
    EXPECT_EQ(svc.count("StartProgram"), 0);

    // the client tool on its first page, this dialog as its opener
    TForm16 werkzeug;
    TForm16* vorher = Form16;
    Form16 = &werkzeug;
    werkzeug.frm16_tabReiter->Tag = 1;
    d.frm2_btnClienten->Click();
    Form16 = vorher;
    EXPECT_EQ(svc.count("ShowModal"), 1);
    EXPECT_EQ(werkzeug.Tag, 2);
    EXPECT_EQ(werkzeug.frm16_tabReiter->Tag, 0);
}

}  // namespace

namespace {

// A server killed while an order is being moved, and started again: the next run moves
// every order the list still offers, the one caught in the middle included, also where
// the archive table takes no part in transactions and keeps the copy of that order.
class ArchivNeustart : public ServicesFixture {};

TEST_F(ArchivNeustart, TheRunAfterAKilledServerMovesEveryOrder) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("archivneustart", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.loadOrderSchema());
    ASSERT_TRUE(db.exec("ALTER TABLE archiv ENGINE=MyISAM"));
    auto form = tk::test::Auftragsfenster();
    db.configure(*form->lzBank);
    ASSERT_TRUE(form->lzBank->Open());
    const QStringList nummern{"K1", "K2", "K3", "K4"};
    QStringList auftraege;
    for (const QString& nr : nummern) auftraege << ArchivAuftrag(nr, "Erledigt", "05.05.2009, 10:00:00");
    ArchivListe(db, *form, auftraege);
    ArchivVorgaben v;
    v.von = QDate(2009, 1, 1);
    v.bis = QDate(2009, 12, 31);
    v.status = "Erledigt";
    v.einzelnFragen = false;

    const QStringList k1 = db.rows("SELECT * FROM auftraege WHERE `01_Auftragnummer` = 'K1'");
    // the server dies after K1's copy, before its delete
    QString grund;
    const ArchivUmzug umzug = ArchivAuftragVerschieben(*form->lzBank, "K1", true, "Anna", "pc-a", &grund,
                                                       [&](const QString& sql) {
                                                           if (sql.startsWith("DELETE")) server.Abschiessen();
                                                       });
    EXPECT_EQ(umzug, ArchivUmzug::Fehler);
    EXPECT_FALSE(grund.isEmpty());
    // while it is down the run stops at the first order, names its reason and counts the rest
    const ArchivErgebnis unten = ArchivLauf(*form, v);
    EXPECT_EQ(unten.archiviert, 0);
    EXPECT_TRUE(unten.verbindungVerloren);
    ASSERT_EQ(unten.fehler.size(), 1);
    EXPECT_GT(unten.fehler[0].size(), nummern[0].size() + 2) << unten.fehler[0].toStdString();
    EXPECT_TRUE(unten.fehler[0].startsWith("K1: Die Datenbank ist nicht erreichbar.")) << unten.fehler[0].toStdString();
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Fehler bei >K1<: "));
    EXPECT_EQ(unten.nichtVersucht, nummern.size() - 1);

    ASSERT_TRUE(server.Skript("start"));
    const ArchivErgebnis e = ArchivLauf(*form, v);
    EXPECT_EQ(e.fehler, QStringList());
    EXPECT_EQ(e.archiviert, nummern.size());
    EXPECT_EQ(ArchivNummern(db, "archiv"), nummern);
    EXPECT_EQ(ArchivNummern(db, "auftraege"), QStringList());
    // K1 once, whole
    EXPECT_EQ(db.rows("SELECT * FROM archiv WHERE `01_Auftragnummer` = 'K1'").value(0).section('|', 2),
              k1.value(0).section('|', 2));
}

}  // namespace

namespace {

// Answers as the scripted services do, after running `vorher` with the box's text:
// what happens on the server while the user reads a question.
struct ArchivDienst : tk::test::ScriptedServices {
    std::function<void(const QString& text)> vorher;
    int MessageBox(const QString& text, const QString& caption, int flags) override {
        if (vorher) vorher(text);
        return ScriptedServices::MessageBox(text, caption, flags);
    }
};

// Opens the archive dialog from the menu, sets the 2009 range and status "Erledigt",
// lets `einstellen` change the options, and starts the run; every question is answered Yes.
// `danach` goes on in the open dialog after the run.
void ArchivUeberMenue(TForm1& form, ArchivDienst& dienst, const std::function<void(ArchivDialog&)>& einstellen = {},
                      const std::function<void(ArchivDialog&)>& danach = {}) {
    tk::test::TempFolder programm;  // the dialog keeps its place in kunde.ini
    form.zIniDatei = programm.kunde() + "kunde.ini";
    Form2 = new TForm2(&form);
    vcl::setServices(&dienst);
    dienst.onShowModal = [&](QWidget*) {
        ArchivDialog* d = ArchivDialog::Von(*Form2);
        Form2->findChild<vcl::TButton*>("frmr2_btnWeiter")->Click();
        d->ZeitraumSetzen(QDate(2009, 1, 1), QDate(2009, 12, 31));
        d->frm2_cbStatus->setText("Erledigt");
        if (einstellen) einstellen(*d);
        d->frm2_btnOK->Click();
        if (danach) danach(*d);
        return vcl::idCancel;
    };
    form.findComponent<vcl::TMenuItem>("frm1_MenuAuswertung_Archiv")->Click();
    delete Form2;
    Form2 = nullptr;
}

// The server goes away while the user is asked about the fourth order: the run stops
// there, says why, what it moved and how many it did not try; nothing is lost.
TEST_F(ArchivNeustart, ARunWhoseServerGoesAwayStopsAndSaysWhatItMoved) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("archivabbruch", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.loadOrderSchema());
    auto form = tk::test::Auftragsfenster();
    db.configure(*form->lzBank);
    ASSERT_TRUE(form->lzBank->Open());
    QStringList auftraege;
    for (int i = 1; i <= 8; ++i) auftraege << ArchivAuftrag(QString("N%1").arg(i), "Erledigt", "05.05.2009, 10:00:00");
    ArchivListe(db, *form, auftraege);
    const QString zeilen = "SELECT * FROM %1 WHERE `01_Auftragnummer` IN ('N1', 'N2', 'N3') ORDER BY `01_Auftragnummer`";
    const QStringList vorher = db.rows(zeilen.arg("auftraege"));

    ArchivDienst dienst;
    bool gestoppt = false;
    dienst.vorher = [&](const QString& text) {
        if (text.startsWith("Wollen Sie den Auftrag >N4<")) gestoppt = server.Skript("stop");
    };
    ArchivUeberMenue(*form, dienst);  // asks before each order, the dialog's default
    vcl::setServices(&svc);
    ASSERT_TRUE(gestoppt);

    // the confirmation, N1 to N4, the summary
    const QStringList boxen = dienst.messages();
    ASSERT_EQ(boxen.size(), 6) << boxen.join("\n---\n").toStdString();
    const QString schluss = boxen.last();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 3\r\rDie Archivierung wurde abgebrochen.\r"
                                   "Die Datenbank ist nicht erreichbar.\r"))
        << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Archiviert bis zum Abbruch: N1, N2, N3\rNicht mehr versucht: 4 Aufträge\r"));
    // the reason in words, as the save boxes give it; the server's own text is for the Journal
    EXPECT_TRUE(schluss.contains("Nicht archiviert:\rN4: Die Datenbank ist nicht erreichbar. Bitte prüfen Sie die "
                                 "Verbindung zum Datenbankserver und versuchen Sie es später noch einmal.\r"))
        << schluss.toStdString();
    EXPECT_FALSE(schluss.contains("Fehler 20")) << schluss.toStdString();
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Fehler bei >N4<: " +
                                                         vcl::TSQLConnection::LostNotReopenedText()));
    EXPECT_EQ(dienst.last("MessageBox")->caption, "Information");

    // back: the three are whole in the archive and gone from the orders, the rest stayed
    ASSERT_TRUE(server.Skript("start"));
    EXPECT_EQ(ArchivNummern(db, "archiv"), (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(ArchivNummern(db, "auftraege"), (QStringList{"N4", "N5", "N6", "N7", "N8"}));
    const QStringList nachher = db.rows(zeilen.arg("archiv"));
    ASSERT_EQ(nachher.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nachher[i].section('|', 2), vorher[i].section('|', 2)) << i;
}

// The program is asked to end (a logout) while the user is asked about the third order:
// the order in hand moves whole, the run stops before the next one and says so.
TEST_F(Archiv, TheProgramsEndStopsTheRunAfterTheOrderInHand) {
    QStringList auftraege;
    for (int i = 1; i <= 5; ++i) auftraege << ArchivAuftrag(QString("S%1").arg(i), "Erledigt", "05.05.2009, 10:00:00");
    Liste(auftraege);
    const auto zurueck = qScopeGuard([] { vcl::SignalEndeVorgeben(false); });
    ArchivDienst dienst;
    dienst.vorher = [](const QString& text) {
        if (text.startsWith("Wollen Sie den Auftrag >S3<")) vcl::SignalEndeVorgeben(true);
    };
    ArchivUeberMenue(*form, dienst);
    vcl::SignalEndeVorgeben(false);
    vcl::setServices(&svc);

    EXPECT_EQ(Nummern("archiv"), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(Nummern("auftraege"), (QStringList{"S4", "S5"}));
    const QString schluss = dienst.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 3\r\rDie Archivierung wurde abgebrochen.\r"
                                   "Das Programm wird beendet.\r"
                                   "Archiviert bis zum Abbruch: S1, S2, S3\rNicht mehr versucht: 2 Aufträge\r"))
        << schluss.toStdString();
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Abgebrochen, das Programm wird beendet; nicht versucht: 2"));
}

// The answer to a move's COMMIT is lost (the server stored it): the run asks the
// tables. Back at once, the order counts as moved; out of reach, the run stops and
// says that whether it moved is not known, never that it was not archived. The
// question before each order shows the order text's line breaks.
TEST_F(Archiv, ALostAnswerToTheCommitIsCheckedNotCountedAsARefusal) {
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_NO_FATAL_FAILURE(UeberRelais(relais));
    const QString umbruch = QString(vcl::ansiChar(144)) + vcl::ansiChar(143);
    int gekappt = relais.gekappt();
    for (bool erreichbar : {true, false}) {
        SCOPED_TRACE(erreichbar ? "back at once" : "out of reach");
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        ASSERT_TRUE(db->exec("DELETE FROM archiv"));
        QString d1 = ArchivAuftrag("D1", "Erledigt", "05.05.2009, 10:00:00");
        d1.replace("Text D1", "Zeile 1" + umbruch + "Zeile 2");
        Liste({d1, ArchivAuftrag("D2", "Erledigt", "05.05.2009, 10:00:00")});
        relais.scharfMachen("COMMIT");
        relais.abweisen(!erreichbar);
        ArchivDienst dienst;
        ArchivUeberMenue(*form, dienst);
        vcl::setServices(&svc);
        relais.abweisen(false);
        ASSERT_EQ(relais.gekappt(), ++gekappt);

        const QStringList boxen = dienst.messages();
        ASSERT_GE(boxen.size(), 3) << boxen.join("\n---\n").toStdString();
        const QString frage = boxen[1];
        EXPECT_TRUE(frage.startsWith("Wollen Sie den Auftrag >D1<")) << frage.toStdString();
        EXPECT_TRUE(frage.contains("Zeile 1\r\nZeile 2")) << frage.toStdString();
        const QString schluss = boxen.last();
        EXPECT_FALSE(schluss.contains("Nicht archiviert")) << schluss.toStdString();
        if (erreichbar) {
            EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 2\r")) << schluss.toStdString();
            EXPECT_EQ(Nummern("archiv"), (QStringList{"D1", "D2"}));
            EXPECT_TRUE(Nummern("auftraege").isEmpty());
        } else {
            EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 0\r")) << schluss.toStdString();
            EXPECT_TRUE(schluss.contains("Ob archiviert, ist nicht bekannt")) << schluss.toStdString();
            EXPECT_TRUE(schluss.contains("nachsehen): D1\r")) << schluss.toStdString();
            EXPECT_EQ(Nummern("archiv"), QStringList{"D1"});
            EXPECT_EQ(Nummern("auftraege"), QStringList{"D2"});
        }
    }
}

// A second run in the same dialog that moves nothing: "Beenden" still reads the
// main list again, since the first run moved orders out of it.
TEST_F(Archiv, ClosingTheDialogReadsTheListAgainWhenAnyRunMovedOrders) {
    form->oStatusZeigen.fill(true);
    form->frm1_stbStatus->Panels(5).setText("0");
    form->zHochkomma = "`";
    Liste({ArchivAuftrag("E1", "Erledigt", "05.05.2009"), ArchivAuftrag("O1", "Offen", "05.05.2009")});
    const auto gelistet = [&] {
        QStringList nummern;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            nummern << form->frm1_grd1_Liste->Cells(0, r).section('|', 1, 1);
        nummern.sort();
        return nummern;
    };
    ASSERT_EQ(gelistet(), (QStringList{"E1", "O1"}));
    ArchivDienst dienst;
    ArchivUeberMenue(
        *form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); },
        [&](ArchivDialog& d) {
            ASSERT_EQ(Nummern("archiv"), QStringList{"E1"});
            // the second run finds nothing more to move
            d.frm2_cbStatus->setText("Storniert");
            d.frm2_btnOK->Click();
            d.frm2_btnBeenden->Click();
        });
    vcl::setServices(&svc);
    EXPECT_EQ(gelistet(), QStringList{"O1"});
}

// A second run in the same showing, with a later end of the range: the orders
// the first run moved (the list still shows them) are no failures, and an order
// that really fails is named, not hidden behind the count of the moved ones.
TEST_F(Archiv, ASecondRunLeavesOutWhatTheFirstMoved) {
    QStringList auftraege;
    for (int i = 1; i <= 12; ++i) auftraege << ArchivAuftrag(QString("F%1").arg(i, 2, 10, QChar('0')), "Erledigt", "05.05.2009");
    auftraege << ArchivAuftrag("G1", "Erledigt", "05.05.2010") << ArchivAuftrag("G2", "Erledigt", "06.05.2010");
    Liste(auftraege);
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({ArchivAuftrag("G2", "Alt", "01.01.2001")}, 1000, "archiv")));
    ArchivDienst dienst;
    QString ersterLauf;
    ArchivUeberMenue(
        *form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); },
        [&](ArchivDialog& d) {
            ersterLauf = dienst.lastMessage();
            d.ZeitraumSetzen(QDate(2009, 1, 1), QDate(2010, 12, 31));
            d.frm2_btnOK->Click();
        });
    vcl::setServices(&svc);

    EXPECT_TRUE(ersterLauf.startsWith("Archivierte Aufträge: 12\r\r")) << ersterLauf.toStdString();
    const QString schluss = dienst.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 1\r\r")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Nicht archiviert:\rG2: bereits in der Tabelle 'archiv' vorhanden\r\r"))
        << schluss.toStdString();
    EXPECT_FALSE(schluss.contains("F01")) << schluss.toStdString();
    EXPECT_FALSE(schluss.contains("weitere")) << schluss.toStdString();
    EXPECT_EQ(Nummern("auftraege"), QStringList{"G2"});
}

// The COMMIT of a move is cut before it reaches the server: the tables show the
// order unchanged, and the summary says so, without the connection's doubt
// whether the statement ran.
TEST_F(Archiv, ACommitCutBeforeTheServerSaysWhatTheTablesHold) {
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_NO_FATAL_FAILURE(UeberRelais(relais));
    Liste({ArchivAuftrag("D1", "Erledigt", "05.05.2009, 10:00:00"), ArchivAuftrag("D2", "Erledigt", "05.05.2009, 10:00:00")});
    relais.scharfMachen("COMMIT", false, true);
    ArchivDienst dienst;
    ArchivUeberMenue(*form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); });
    vcl::setServices(&svc);
    ASSERT_EQ(relais.gekappt(), 1);

    const QString schluss = dienst.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 1\r")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Nicht archiviert:\rD1: Die Verbindung zur Datenbank wurde beim Abschluss "
                                 "unterbrochen; der Auftrag steht unverändert in der Tabelle 'auftraege'.\r"))
        << schluss.toStdString();
    EXPECT_FALSE(schluss.contains("nicht bekannt")) << schluss.toStdString();
    EXPECT_EQ(Nummern("archiv"), QStringList{"D2"});
    EXPECT_EQ(Nummern("auftraege"), QStringList{"D1"});
}

// Many orders that cannot be moved: the summary names the first ones and counts the rest.
TEST_F(Archiv, ManyRefusalsGiveAShortSummary) {
    QStringList auftraege, imArchiv;
    for (int i = 1; i <= 30; ++i) {
        const QString nr = QString("V%1").arg(i, 2, 10, QChar('0'));
        auftraege << ArchivAuftrag(nr, "Erledigt", "05.05.2009");
        imArchiv << ArchivAuftrag(nr, "Alt", "01.01.2001");
        auftraege << ArchivAuftrag(QString("S%1").arg(i, 2, 10, QChar('0')), "Erledigt", "05.05.2009", "Anna|pc-a");
    }
    Liste(auftraege);
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(imArchiv, 1000, "archiv")));
    ArchivDienst dienst;
    ArchivUeberMenue(*form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); });
    vcl::setServices(&svc);

    const QString schluss = dienst.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 0\r\r")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Wegen aktivem Schutz übersprungen: S01, S02, ") &&
                schluss.contains(", S20, ... und 10 weitere\r"))
        << schluss.toStdString();
    EXPECT_TRUE(schluss.contains("Nicht archiviert:\rV01: bereits in der Tabelle 'archiv' vorhanden\r"));
    EXPECT_TRUE(schluss.contains("V05: bereits in der Tabelle 'archiv' vorhanden\r... und 25 weitere\r"));
    EXPECT_FALSE(schluss.contains("V06"));
    EXPECT_LT(schluss.count('\r'), 20);
}

// A server without room to write refuses the first order's copy as it would
// every further one: the run stops there, as for a server out of reach, and says
// why in German; the Journal keeps the server's own text.
TEST_F(Archiv, AServerWithoutRoomStopsAtTheFirstOrderAndSaysSoInGerman) {
    struct Fall {
        int nummer;
        const char* text;
    };
    for (const Fall& fall : {Fall{1021, "Disk got full writing 'archiv' (Errcode: 28 \"No space left on device\")"},
                             Fall{1114, "The table 'archiv' is full"}}) {
        SCOPED_TRACE(fall.nummer);
        ASSERT_TRUE(db->exec("DROP TRIGGER IF EXISTS archiv_voll"));
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        form->frm1_rtf9_Journal->Clear();
        Liste({ArchivAuftrag("W1", "Erledigt", "05.05.2009"), ArchivAuftrag("W2", "Erledigt", "06.05.2009"),
               ArchivAuftrag("W3", "Erledigt", "07.05.2009")});
        ASSERT_TRUE(db->exec(QString("CREATE TRIGGER archiv_voll BEFORE INSERT ON archiv FOR EACH ROW SIGNAL SQLSTATE "
                                     "'HY000' SET MYSQL_ERRNO = %1, MESSAGE_TEXT = %2")
                                 .arg(fall.nummer)
                                 .arg(vcl::SqlValue(form->lzBank, QString::fromUtf8(fall.text)))));
        ArchivDienst dienst;
        ArchivUeberMenue(*form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); });
        vcl::setServices(&svc);

        const QString schluss = dienst.lastMessage();
        EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 0\r\rDie Archivierung wurde abgebrochen.\r"
                                       "Der Datenbankserver hat keinen Speicherplatz mehr frei"))
            << schluss.toStdString();
        EXPECT_TRUE(schluss.contains("Nicht mehr versucht: 2 Aufträge\r")) << schluss.toStdString();
        EXPECT_TRUE(schluss.contains("Nicht archiviert:\rW1: Der Datenbankserver hat keinen Speicherplatz"))
            << schluss.toStdString();
        EXPECT_FALSE(schluss.contains("W2") || schluss.contains(QString::fromUtf8(fall.text))) << schluss.toStdString();
        const QString journal = form->frm1_rtf9_Journal->Text();
        EXPECT_TRUE(journal.contains(QString::fromUtf8(fall.text))) << journal.toStdString();
        EXPECT_EQ(journal.count("Fehler bei >"), 1) << journal.toStdString();
        EXPECT_EQ(Nummern("auftraege"), (QStringList{"W1", "W2", "W3"}));
    }
}

// An order table converted to utf8mb4 beside an archive in latin1: an order with
// characters the archive cannot hold is named with them, in German, and the run
// goes on with the next order.
TEST_F(Archiv, CharactersTheArchiveCannotHoldAreNamedWithTheOrder) {
    struct Zurueck {
        tk::test::TestDatabase& db;
        ~Zurueck() {
            db.exec("DELETE FROM auftraege");
            db.exec("ALTER TABLE auftraege MODIFY `20_Auftragstext` MEDIUMTEXT CHARACTER SET latin1 NOT NULL");
        }
    } zurueck{*db};
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `20_Auftragstext` MEDIUMTEXT CHARACTER SET utf8mb4 NOT NULL"));
    Liste({ArchivAuftrag("Z1", "Erledigt", "05.05.2009"), ArchivAuftrag("Z2", "Erledigt", "06.05.2009")});
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = CONCAT('Text ', _utf8mb4 X'C591', ' und ', "
                         "_utf8mb4 X'E6BCA2', ' ', _utf8mb4 X'C591') WHERE `01_Auftragnummer` = 'Z1'"));
    ArchivDienst dienst;
    ArchivUeberMenue(*form, dienst, [](ArchivDialog& d) { d.frm2_clbOptionen->setChecked(0, false); });
    vcl::setServices(&svc);

    const QString schluss = dienst.lastMessage();
    EXPECT_TRUE(schluss.startsWith("Archivierte Aufträge: 1\r\r")) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains(QString::fromUtf8("Nicht archiviert:\rZ1: Das Feld '20_Auftragstext' der Tabelle "
                                                   "'archiv' kann diese Zeichen des Auftrags nicht speichern: "
                                                   "ő (U+0151), 漢 (U+6F22)\r")))
        << schluss.toStdString();
    EXPECT_FALSE(schluss.contains("Incorrect string value")) << schluss.toStdString();
    EXPECT_EQ(Nummern("archiv"), QStringList{"Z2"});
    EXPECT_EQ(Nummern("auftraege"), QStringList{"Z1"});
}

// An order an earlier run of the dialog moved and that was put back into the
// order table since is archived again by the next run, whether the dialog was
// left by its close box or the list read again.
TEST_F(Archiv, AnOrderPutBackAfterARunIsFoundByTheNextRun) {
    Liste({ArchivAuftrag("R1", "Erledigt", "05.05.2009")});
    ArchivDienst dienst;
    tk::test::TempFolder programm;
    form->zIniDatei = programm.kunde() + "kunde.ini";
    Form2 = new TForm2(form.get());
    vcl::setServices(&dienst);
    int laeufe = 0;
    dienst.onShowModal = [&](QWidget*) {
        ArchivDialog* d = ArchivDialog::Von(*Form2);
        Form2->findChild<vcl::TButton*>("frmr2_btnWeiter")->Click();
        d->ZeitraumSetzen(QDate(2009, 1, 1), QDate(2009, 12, 31));
        d->frm2_cbStatus->setText("Erledigt");
        d->frm2_clbOptionen->setChecked(0, false);
        d->frm2_btnOK->Click();
        ++laeufe;
        return vcl::idCancel;  // the close box: the list is not read again
    };
    auto* menue = form->findComponent<vcl::TMenuItem>("frm1_MenuAuswertung_Archiv");
    menue->Click();
    ASSERT_EQ(Nummern("archiv"), QStringList{"R1"});
    // put back from the archive; the list shows it still
    ASSERT_TRUE(db->exec("DELETE FROM archiv"));
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({ArchivAuftrag("R1", "Erledigt", "05.05.2009")})));
    menue->Click();
    delete Form2;
    Form2 = nullptr;
    vcl::setServices(&svc);
    ASSERT_EQ(laeufe, 2);
    EXPECT_TRUE(dienst.lastMessage().startsWith("Archivierte Aufträge: 1\r")) << dienst.lastMessage().toStdString();
    EXPECT_EQ(Nummern("archiv"), QStringList{"R1"});
    EXPECT_TRUE(Nummern("auftraege").isEmpty());
}

}  // namespace
