// The device window against a real device database (db/geraete.sql and its
// sample) reached with a user and password of its own: connect, list and
// layout, search, device view and navigation, sorting, refused access, a link
// that breaks, and the settings written at closing.
#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>

#include "common/codierer.h"
#include "common/dateipipe.h"
#include "orders/app/forms.h"
#include "orders/reports/geraetefenster.h"
#include "orders/reports/geraetefenster_zeichnen.h"
#include "platform/inifile.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/test_database.h"

namespace {

using namespace kortavel;

// Runs the device window on a test database, with a database user of its own, and checks the link,
// the list, the search and the stored settings. The access data go into the ini file first;
// opening the window reads them, and firing its start timer connects and fills the list. Searches
// then refill the same list, from which the device view takes its record. The database and its
// user are shared by the whole suite, while the windows are built anew for each test. The last
// tests check drawing, navigation and key rules without a database.
const QString kPasswort = QStringLiteral("Quendra-4711");

// Holds the shared database and user as static members and the window under test in f. The helpers
// work through the window's own controls, so a test goes the way a user's click goes.
class Geraetefenster : public tk::test::BenutzerFenster {
protected:
    static void SetUpTestSuite() {
        db = new tk::test::TestDatabase("form5");
        // Without a database there is nothing to fill and no user to create; SetUp checks for it
        // again before each test.
        if (!db->ready()) return;
        db->execFile(QStringLiteral(TK_SOURCE_DIR "/db/geraete.sql"));
        db->execFile(QStringLiteral(TK_SOURCE_DIR "/db/geraete_beispiel.sql"));
        // Taken from the end of the database name, which keeps the user name short and ties it to
        // this database.
        benutzer = "tq_" + db->name().right(12);
        AnlegenBenutzer();
    }
    static void AnlegenBenutzer() {
        // The server treats 'localhost' and '%' as two accounts, and which one matches depends on
        // how the connection is made, so both get the same password and rights. SELECT is enough
        // for the link. BrokenLinkDuringSearchClosesItAndSaysWhy drops both accounts and calls
        // this again to restore them.
        for (const char* host : {"localhost", "%"}) {
            db->exec(QString("CREATE OR REPLACE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(benutzer, host, kPasswort));
            db->exec(QString("GRANT SELECT ON `%1`.* TO '%2'@'%3'").arg(db->name(), benutzer, host));
        }
    }
    static void TearDownTestSuite() {
        // Users belong to the server and not to the database, so they would outlive it if they
        // were not dropped here. IF EXISTS covers a run in which one of them is already gone.
        if (db && db->ready())
            for (const char* host : {"localhost", "%"})
                db->exec(QString("DROP USER IF EXISTS '%1'@'%2'").arg(benutzer, host));
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        BenutzerFenster::SetUp();
        TK_REQUIRE_TEST_DB(db);
        haupt->FormShow(nullptr);  // as the program starts: its database objects, the second connection
        haupt->frm1_tmrStart->setEnabled(false);
        haupt->zBenutzerAktuell = "|Anna|x|1|";  // administrator: right 90
        haupt->zDatenbank = "MySQL";
        // A path is set only if start-up left none, because Zugang() writes to this file and the
        // window reads its access data from it.
        if (haupt->zIniDatei.isEmpty()) haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
        Zugang(kPasswort);
        // Form5 is the program's global pointer, through which Form5Oeffnen() and the menu items
        // reach the window; f is a second name for the same object.
        Form5 = new TForm5(haupt.get());
        f = Form5;
    }
    void TearDown() override {
        // f is still null if SetUp ended before the window was made. Closing comes before deleting
        // and before the base class's TearDown, because it closes the link held by the main window
        // and writes the settings.
        if (f) f->close();
        delete Form5;
        Form5 = nullptr;
        f = nullptr;
        BenutzerFenster::TearDown();
    }
    // The access data in [Tavrin_Quendra], the password scrambled as stored.
    void Zugang(const QString& passwort) {
        // Has to run before Oeffnen() to have an effect, as the window takes the access data over
        // when it opens. The tests for a wrong and for a short password call it a second time to
        // replace what SetUp wrote.
        vcl::TIniFile ini(haupt->zIniDatei);
        ini.WriteString("Tavrin_Quendra", "Database", db->hostName());
        ini.WriteString("Tavrin_Quendra", "Bankname", db->name());
        ini.WriteString("Tavrin_Quendra", "Benutzer", benutzer);
        ini.WriteString("Tavrin_Quendra", "Passwort",
                        common::Codierer(common::kVerschluesseln, common::kOffsetLinkPasswort, passwort));
        // ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Opens the window as the menu does and lets the start timer connect.
    void Oeffnen(int vorgabe = 0) {
        // vorgabe names the order that pre-fills the search: 0 for none, 1 for the list page, 2
        // for the order page.
        Form5Oeffnen(vorgabe);
        ASSERT_TRUE(f->frm5_tmrStart->Enabled());
        // Fired by hand, so the connect happens within this call and the test need not wait for
        // the timer. Whether it succeeded is not checked here; tests that need the link assert
        // Aktiv() next.
        f->frm5_tmrStart->Fire();
    }
    // Device names (field 1) of the list rows.
    QStringList Namen() const {
        QStringList out;
        // Row 0 holds the titles. A whole device record lies in column 0 of its row, whichever
        // columns are shown.
        for (int r = 1; r < f->frm5_grd5_Liste->RowCount(); ++r)
            out << common::DateiPipe(common::kPipeLesen, 1, f->frm5_grd5_Liste->Cells(0, r));
        return out;
    }
    void Suchen(const QString& begriff, int bereich, bool ueberall) {
        f->frm5_ed3_Begriff->setText(begriff);
        // The entries are in field order with "all areas" first, so the index is the field number:
        // 3 is the inventory number.
        f->frm5_cb3_Bereich->setItemIndex(bereich);
        // Index 1 finds the term anywhere in the field, index 0 only as the exact value.
        f->frm5_cb3_SQL->setItemIndex(ueberall ? 1 : 0);
        f->frm5_btn3_Anfrage->Click();
    }
    bool Aktiv() const {
        // Link, buttons, info panel and SQL edit have to agree. Aktiv() and Inaktiv() are not each
        // other's negation: a window that switched only some of them fails both.
        return f->oLinkAktiv && haupt->lzBankB->Connected() && f->frm5_btn3_Anfrage->isEnabled() &&
               f->frm5_btn3_AnfrageI->isEnabled() && !f->frm5_pan3_Info->Visible() && f->frm5_ed3_SQL->Visible();
    }
    bool Inaktiv() const {
        return !f->oLinkAktiv && !haupt->lzBankB->Connected() && !f->frm5_btn3_Anfrage->isEnabled() &&
               !f->frm5_btn3_AnfrageI->isEnabled() && f->frm5_pan3_Info->Visible() && !f->frm5_ed3_SQL->Visible();
    }
    bool OhnePasswort() const {
        // Looks at the recorded requests, texts and captions alike, and at the status text.
        // Requests dropped by an earlier svc.clear() are no longer covered.
        for (const auto& r : svc.requests)
            if (r.text.contains(kPasswort) || r.caption.contains(kPasswort)) return false;
        return !f->frm5_rtf2_Status->Text().contains(kPasswort);
    }

    static inline tk::test::TestDatabase* db = nullptr;
    static inline QString benutzer;
    TForm5* f = nullptr;
};

TEST_F(Geraetefenster, ConnectLoadsListLayoutAndAreas) {
    Oeffnen();
    ASSERT_TRUE(Aktiv()) << svc.messages().join("\n").toStdString() << f->frm5_rtf2_Status->Text().toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_EQ(f->frm5_tabReiter->ActivePageIndex(), 2);
    // Eight devices and the title row.
    EXPECT_EQ(f->frm5_grd5_Liste->RowCount(), 9);  // eight devices
    EXPECT_TRUE(Namen().contains("Beamer Hörsaal O'Neill"));
    EXPECT_TRUE(f->zGeraeteFelder.startsWith("|01_Geraetename|02_Bezeichnung|03_Inventarnummer|"));
    EXPECT_TRUE(f->frm5_grd5_Liste->Cells(0, 0).startsWith("|Gerät|Bezeichnung|Inventarnummer|"));
    EXPECT_EQ(f->frm5_grd5_Liste->ColWidths(0), 110);
    EXPECT_EQ(f->frm5_grd5_Liste->ColWidths(1), 180);
    EXPECT_EQ(f->frm5_grd4_Daten->ColWidths(1), 600);
    // 22 fields and the entry for all areas in front.
    ASSERT_EQ(f->frm5_cb3_Bereich->ItemCount(), 23);
    EXPECT_EQ(f->frm5_cb3_Bereich->Item(0), "00  [Alle Bereiche]");
    EXPECT_EQ(f->frm5_cb3_Bereich->Item(3), "03  Inventarnummer");
    EXPECT_EQ(f->frm5_cb3_BereichI->ItemCount(), 23);
    EXPECT_EQ(f->frm5_ed3_Begriff->Text(), "<Suchbegriff>");
    EXPECT_EQ(f->frm5_ed3_BegriffI->Text(), "<Inventarnummer>");
    // the view shows the first device; the status bar tells the link
    EXPECT_EQ(f->frm5_lbl4_Index->Caption(), "1 von 8");
    // The view keeps the shown device as a whole record in its title row; it must equal the first
    // data row of the list.
    EXPECT_EQ(f->frm5_grd4_Daten->Cells(1, 0), f->frm5_grd5_Liste->Cells(0, 1));
    EXPECT_TRUE(f->frm5_stbStatus->Panels(0).Text().startsWith(" Verbindung aktiv - "));
    EXPECT_TRUE(OhnePasswort());

    // the connect image disconnects
    f->frm5_img1_ConnectClick(f->frm5_img1_Connect);
    // Called while connected, the connect handler closes the link; called again, it opens it, as
    // later tests do.
    EXPECT_TRUE(Inaktiv());
    EXPECT_TRUE(f->frm5_stbStatus->Panels(0).Text().startsWith(" Verbindung zur DB >" + db->name() + "< nicht aktiv - "));
    EXPECT_TRUE(f->frm5_rtf2_Status->Text().contains("Datenbank getrennt => " + db->name()));
}

TEST_F(Geraetefenster, SearchTakesTheTermLiterallyAndShowsTheMatch) {
    Oeffnen();
    ASSERT_TRUE(Aktiv());
    const struct {
        const char* begriff;
        int bereich;
        bool ueberall;
        QStringList erwartet;
    } faelle[] = {
        {"100%", 1, true, {"Kopierer 100% Farbe"}},
        {"_", 2, true, {"Kopierer 100% Farbe"}},           // no single-character wildcard
        {"O'Neill", 1, true, {"Beamer Hörsaal O'Neill"}},   // the quote stays inside the literal
        {"IT-07181", 3, false, {"Etagendrucker 2.OG"}},     // exact
        {"Flur 2. OG", 0, true, {"Etagendrucker 2.OG"}},    // all areas
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.begriff);
        // Drops the earlier requests, so the message count below belongs to this search alone.
        svc.clear();
        Suchen(QString::fromUtf8(c.begriff), c.bereich, c.ueberall);
        EXPECT_EQ(Namen(), c.erwartet);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        // A search with a hit moves on to the page of the device view; connecting had stopped at
        // page 2.
        EXPECT_EQ(f->frm5_tabReiter->ActivePageIndex(), 3);
        EXPECT_EQ(f->frm5_lbl4_Index->Caption(), "1 von 1");
        EXPECT_EQ(f->frm5_grd4_Daten->Cells(1, 0), f->frm5_grd5_Liste->Cells(0, 1));
        EXPECT_TRUE(f->frm5_ed3_SQL->Text().startsWith("SELECT * FROM `geraete` WHERE "));
        EXPECT_TRUE(Aktiv());
    }

    // the right side searches the inventory number exactly
    f->frm5_ed3_BegriffI->setText("IT-38469");
    // The right side has its own term and area, so the area is set here and not taken from the
    // left side.
    f->frm5_cb3_BereichI->setItemIndex(3);
    f->frm5_btn3_AnfrageI->Click();
    EXPECT_EQ(Namen(), QStringList{"Monitor Büro 3.10"});

    // nothing found: told with term and column, the view empty, navigation hidden
    svc.clear();
    // "IT-0718" is the beginning of the stored "IT-07181". A partial search would find that
    // printer; the exact one must not.
    Suchen("IT-0718", 3, false);
    EXPECT_EQ(f->frm5_grd5_Liste->RowCount(), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Es konnten keine Gerätendaten zu den Vorgaben gefunden werden:"));
    EXPECT_TRUE(svc.lastMessage().contains("Suchbegriff \t: IT-0718\r"));
    EXPECT_TRUE(svc.lastMessage().contains("Tabelle Feld\t: 03_Inventarnummer\r"));
    EXPECT_EQ(f->frm5_lbl4_Index->Caption(), "0 von 0");
    EXPECT_FALSE(f->frm5_img4_IndexNext->Visible());
    EXPECT_EQ(f->frm5_grd4_Daten->Cells(1, 0), "");
    EXPECT_TRUE(Aktiv());

    // an empty or placeholder term is refused before anything is sent
    for (const char* begriff : {"", "x <Suchbegriff>"}) {
        svc.clear();
        // A marker text: any statement built for the refused term would overwrite it.
        f->frm5_ed3_SQL->setText("unverändert");
        // The second term shows that the placeholder is refused anywhere in the text and not just
        // when it stands alone.
        Suchen(QString::fromUtf8(begriff), 1, true);
        EXPECT_EQ(svc.lastMessage(), "Geben Sie bitte erst einen Suchbegriff an.");
        EXPECT_EQ(f->frm5_ed3_SQL->Text(), "unverändert");
    }

    // reloading brings every device back
    f->frm5_btn5_AktuellClick(f->frm5_btn5_Aktuell);
    EXPECT_EQ(f->frm5_grd5_Liste->RowCount(), 9);
}

// The device link reads and writes as the main connection does (utf8mb4): a device named
// beyond Windows-1252 in a table converted to utf8mb4 shows whole, a search for its
// character finds it alone, and a term no device holds finds nothing.
TEST_F(Geraetefenster, TheLinkSpeaksAsTheMainConnection) {
    // Table and device name stay changed for the rest of the suite, so a test that looks for
    // "Kopierer 100% Farbe" has to run before this one.
    ASSERT_TRUE(db->exec("ALTER TABLE geraete CONVERT TO CHARACTER SET utf8mb4"));
    auto c = db->newConnection();
    // The character can only reach the table unharmed over a Unicode connection, so the name is
    // written through a separate one.
    c->Unicode = true;
    ASSERT_TRUE(c->Open());
    const QString name = QString::fromUtf8("Drucker ł Test");
    ASSERT_TRUE(c->Execute("UPDATE geraete SET `01_Geraetename` = '" + name +
                           "' WHERE `01_Geraetename` = 'Kopierer 100% Farbe'"));
    Oeffnen();
    ASSERT_TRUE(Aktiv());
    EXPECT_TRUE(haupt->lzBankB->IsUnicode());
    EXPECT_TRUE(Namen().contains(name)) << Namen().join(", ").toStdString();
    Suchen(QString::fromUtf8("ł"), 1, true);
    EXPECT_EQ(Namen(), QStringList{name});
    svc.clear();
    // The stored name has a blank before the character, so this term without the blank matches no
    // device. The link must stay open and report an empty result.
    Suchen(QString::fromUtf8("Druckerł"), 1, true);
    EXPECT_EQ(f->frm5_grd5_Liste->RowCount(), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Es konnten keine Gerätendaten")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(Aktiv());
}

TEST_F(Geraetefenster, OpenedFromTheOrderPagePrefillsWithoutSearching) {
    QStringList felder(35);
    // Index 8 is field 9 of the record and index 23 is field 24, as the list counts from 0. The
    // blanks around the text must be gone in the search edit.
    felder[8] = " Drucker Flur ";
    felder[23] = "IT-07181";
    haupt->frm1_grd2_Auftrag->setCell(1, 0, "|" + felder.join('|') + "|");
    Oeffnen(2);
    ASSERT_TRUE(Aktiv());
    EXPECT_EQ(f->frm5_ed3_Begriff->Text(), "Drucker Flur");
    EXPECT_EQ(f->frm5_ed3_BegriffI->Text(), "IT-07181");
    EXPECT_EQ(f->frm5_cb3_Bereich->ItemIndex(), 1);
    EXPECT_EQ(f->frm5_cb3_BereichI->ItemIndex(), 3);
    // Still the full list: a search for the pre-filled term would have shortened it.
    EXPECT_EQ(f->frm5_grd5_Liste->RowCount(), 9);
    // the pre-fill mode stays for the next connect of this showing
    f->frm5_img1_ConnectClick(nullptr);
    // Written between disconnecting and connecting, so the number can only come back if the
    // connect fills the edit again.
    f->frm5_ed3_BegriffI->setText("x");
    f->frm5_img1_ConnectClick(nullptr);
    EXPECT_EQ(f->frm5_ed3_BegriffI->Text(), "IT-07181");
}

TEST_F(Geraetefenster, RefusedAccessIsToldAndTheLinkStaysClosed) {
    Zugang("falsch-123");
    Oeffnen();
    EXPECT_TRUE(Inaktiv());
    const QString m = svc.lastMessage();
    EXPECT_TRUE(m.startsWith("Die Datenbankanbindung ist nicht aktiv!?")) << m.toStdString();
    EXPECT_TRUE(m.contains("Grund: Der Datenbankserver hat Benutzer oder Passwort abgelehnt.")) << m.toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
    EXPECT_FALSE(f->frm5_btn3_Anfrage->isEnabled());
    // loading all devices without a link warns and leaves the list as it is
    svc.clear();
    // A row of its own makes it visible whether the refused reload touched the list.
    f->frm5_grd5_Liste->setRowCount(2);
    f->frm5_grd5_Liste->setCell(0, 1, "|bleibt|");
    f->frm5_btn5_Aktuell->Click();
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Datenbankanbindung ist nicht aktiv!?"));
    EXPECT_EQ(f->frm5_grd5_Liste->Cells(0, 1), "|bleibt|");
    EXPECT_FALSE(haupt->lzBankB->Connected());

    // the configuration page: different passwords change nothing
    svc.clear();
    f->frm5_ed1_Passwort1->setText(kPasswort);
    // Only the repetition differs, so the message comes from comparing the two entries and no
    // connect is tried.
    f->frm5_ed1_Passwort2->setText(kPasswort + "x");
    f->frm5_btn1_OK->Click();
    EXPECT_EQ(svc.lastMessage(), "Das angegebene Passwort ist zu kurz bzw. falsch.\rWiederholen Sie Ihre Angaben.");
    EXPECT_TRUE(Inaktiv());
    // the right password connects; an active link is reset with the new data
    f->frm5_ed1_Passwort2->setText(kPasswort);
    f->frm5_btn1_OK->Click();
    EXPECT_TRUE(Aktiv());
    // The link is open at this point. OK must close it before trying the new user, or the window
    // would go on working with the old login.
    f->frm5_ed1_Benutzer->setText("niemand_hier");
    f->frm5_btn1_OK->Click();
    EXPECT_TRUE(Inaktiv());
    EXPECT_TRUE(svc.lastMessage().contains("Benutzer oder Passwort abgelehnt"));
    EXPECT_TRUE(OhnePasswort());

    // a database that does not exist is named as such
    svc.clear();
    f->frm5_ed1_Benutzer->setText(benutzer);
    f->frm5_ed1_Database->setText(db->name() + "_fehlt");
    f->frm5_btn1_OK->Click();
    EXPECT_TRUE(Inaktiv());
    // Only the presence of a reason is checked, not its wording.
    EXPECT_TRUE(svc.lastMessage().contains("Grund: ")) << svc.lastMessage().toStdString();
}

TEST_F(Geraetefenster, BrokenLinkDuringSearchClosesItAndSaysWhy) {
    Oeffnen();
    ASSERT_TRUE(Aktiv());
    // the server loses the session and no longer lets the user in: reconnecting fails
    const QString id = db->value("SELECT ID FROM information_schema.PROCESSLIST WHERE USER='" + benutzer + "' LIMIT 1");
    ASSERT_FALSE(id.isEmpty());
    // Dropping the accounts does not end a running session, so KILL has to follow. The order
    // matters: with the accounts still there, the link could log in again after the KILL and the
    // search would succeed.
    for (const char* host : {"localhost", "%"}) db->exec(QString("DROP USER '%1'@'%2'").arg(benutzer, host));
    db->exec("KILL " + id);
    svc.clear();
    Suchen("Kopierer", 1, true);
    // Restored before the checks, for the reconnect at the end of this test and for the tests that
    // follow.
    AnlegenBenutzer();
    EXPECT_TRUE(Inaktiv());
    const QString m = svc.lastMessage();
    EXPECT_TRUE(m.startsWith("Die Anfrage an die Datenbank '" + db->name() + "' ist fehlgeschlagen")) << m.toStdString();
    // the server is there and refuses the user: that is the reason, not a broken line
    EXPECT_TRUE(m.contains("Grund: Der Datenbankserver hat Benutzer oder Passwort abgelehnt.")) << m.toStdString();
    // A failed query must not be told as an empty result.
    EXPECT_FALSE(m.startsWith("Es konnten keine"));
    // connecting again works once the server lets the user in
    f->frm5_img1_ConnectClick(nullptr);
    EXPECT_TRUE(Aktiv());
}

TEST_F(Geraetefenster, ClosingClosesTheLinkAndStoresTheSettings) {
    Oeffnen();
    ASSERT_TRUE(Aktiv());
    EXPECT_EQ(f->windowModality(), Qt::WindowModal);
    EXPECT_EQ(f->height(), 660);  // the stored default 560 is too low
    f->frm5_chk5_ListeOpts->setChecked(1, true);
    // The handler is called by hand after the box is ticked, as the click on it would do.
    f->frm5_chk5_ListeOptsClickCheck(f->frm5_chk5_ListeOpts);
    EXPECT_TRUE(f->oRahmenZ);
    f->close();
    EXPECT_FALSE(haupt->lzBankB->Connected());
    EXPECT_EQ(f->Tag, 0);
    const QString datei = haupt->zIniDatei;
    // The file carries the access data, so neither the group nor others may read it.
    EXPECT_EQ(QFile::permissions(datei) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    vcl::TIniFile ini(datei);
    const QString gespeichert = ini.ReadString("Tavrin_Quendra", "Passwort", "");
    EXPECT_NE(gespeichert, kPasswort);
    // Two checks belong together: the stored text differs from the password, and decoding it with
    // the same offset gives the password back.
    EXPECT_EQ(common::Codierer(common::kEntschluesseln, common::kOffsetLinkPasswort, gespeichert), kPasswort);
    EXPECT_EQ(ini.ReadString("Tavrin_Quendra", "Benutzer", ""), benutzer);
    EXPECT_TRUE(ini.ReadBool("Tavrin_Quendra", "RahmenZ", false));
    // The raised height is what gets stored, not the 560 it was opened with.
    EXPECT_EQ(ini.ReadInteger("Tavrin_Quendra", "KoordH", 0), 660);
    QFile roh(datei);
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    // The password is plain ASCII, so the byte search finds it in whichever of the usual encodings
    // the file is written.
    EXPECT_FALSE(roh.readAll().contains(kPasswort.toLatin1()));

    // a stored password shorter than four characters shows and uses "7777"
    Zugang("ab");
    Oeffnen();
    EXPECT_EQ(f->frm5_ed1_Passwort1->Text(), "7777");
    EXPECT_EQ(f->zLinkPasswort, "7777");
    // The user was created with another password, so the server refuses "7777".
    EXPECT_TRUE(Inaktiv());
}

TEST_F(Geraetefenster, TitleClicksSortAndBordersDoNot) {
    Oeffnen();
    ASSERT_TRUE(Aktiv());
    // The list has to be on the visible page and laid out before CellRect() gives usable
    // positions, hence the resize and the processed messages.
    f->frm5_tabReiter->setActivePageIndex(4);
    f->resize(1400, 700);
    vcl::ProcessMessages();
    vcl::TStringGrid* g = f->frm5_grd5_Liste;
    const auto klick = [&](int x, int y, Qt::MouseButton taste = Qt::LeftButton) {
        f->frm5_grd5_ListeMouseUp(g, taste, Qt::NoModifier, x, y);
    };
    // Grid column 3 shows field 4, since columns count from 0 and fields from 1; iSortR5 holds the
    // field number.
    const auto feld4 = [&] {
        QStringList t;
        for (int r = 1; r < g->RowCount(); ++r) t << common::DateiPipe(common::kPipeLesen, 4, g->Cells(0, r));
        return t;
    };
    const QRect titel = g->CellRect(3, 0);
    ASSERT_TRUE(titel.isValid());
    // The expected order comes from the loaded values themselves, so the test does not depend on
    // the sample's content.
    QStringList aufsteigend = feld4();
    std::sort(aufsteigend.begin(), aufsteigend.end());
    QStringList absteigend = aufsteigend;
    std::reverse(absteigend.begin(), absteigend.end());

    klick(titel.center().x(), titel.center().y());
    EXPECT_EQ(f->iSortR5, 4);
    EXPECT_FALSE(f->oSortAbwaerts);
    EXPECT_EQ(feld4(), aufsteigend);
    // A second click on the same title turns the order round.
    klick(titel.center().x(), titel.center().y());
    EXPECT_TRUE(f->oSortAbwaerts);
    EXPECT_EQ(feld4(), absteigend);

    // near a border, with the right button, or on a data row: nothing changes
    klick(titel.left() + 2, titel.center().y());
    klick(titel.right() - 1, titel.center().y());
    klick(titel.center().x(), titel.center().y(), Qt::RightButton);
    klick(titel.center().x(), g->CellRect(3, 1).center().y());
    EXPECT_TRUE(f->oSortAbwaerts);
    EXPECT_EQ(f->iSortR5, 4);
    EXPECT_EQ(feld4(), absteigend);
}

TEST_F(Geraetefenster, MenuItemsOpenTheWindowOrSayWhatIsMissing) {
    auto* anfrage = haupt->findComponent<vcl::TMenuItem>("frm1_MenuExtern_QD_Anfrage");
    auto* start = haupt->findComponent<vcl::TMenuItem>("frm1_MenuExtern_QD_Start");
    ASSERT_TRUE(anfrage && start);
    EXPECT_TRUE(anfrage->isEnabled());
    EXPECT_TRUE(start->isEnabled());
    anfrage->Click();
    EXPECT_TRUE(f->isVisible());
    // The Tag of the connect image carries the pre-fill mode, 0 when the menu opened the window.
    EXPECT_EQ(f->frm5_img1_Connect->Tag, 0);
    f->close();
    // the images of the list page and the order page name which order pre-fills the search
    for (const auto& [name, vorgabe] : {std::pair{"frm1_img1_QDAnfrage", 1}, std::pair{"frm1_img2_QDAnfrage", 2}}) {
        auto* bild = haupt->findChild<vcl::TImage*>(QString::fromLatin1(name));
        ASSERT_TRUE(bild) << name;
        EXPECT_EQ(bild->Hint(), "Anfrage an Tavrin_Quendra");
        bild->OnClick(bild);
        EXPECT_TRUE(f->isVisible()) << name;
        EXPECT_EQ(f->frm5_img1_Connect->Tag, vorgabe);
        f->close();
    }

    // The path leads to no file, so the menu item must name it in the message and start nothing.
    haupt->zTavrinQuendra = programm.path() + "fehlt.exe";
    start->Click();
    EXPECT_TRUE(svc.lastMessage().startsWith("Die IT-Software Tavrin_Quendra kann nicht gefunden werden!?"));
    EXPECT_TRUE(svc.lastMessage().endsWith("Programmpfad: " + haupt->zTavrinQuendra));
    EXPECT_EQ(svc.count("StartProgram"), 0);
    // Now the file exists. The start is recorded by the services with the path as its caption.
    haupt->zTavrinQuendra = programm.write("tq/quendra", "#!/bin/sh\n");
    start->Click();
    ASSERT_EQ(svc.count("StartProgram"), 1);
    EXPECT_EQ(svc.last("StartProgram")->caption, haupt->zTavrinQuendra);
}

// Tags 0 and 4 jump to the first and last device, 2 and 3 step back and forward, and 5 takes the
// given list row, here 6. A tag outside these, such as 9, keeps the index, and with no devices the
// result is 0.
TEST(GeraeteZeichnen, NavigationWrapsAtBothEnds) {
    const struct {
        int tag, index, anzahl, zeile, erwartet;
    } faelle[] = {
        {3, 10, 10, 1, 1},  // next after the last: the first
        {2, 1, 10, 1, 10},  // back before the first: the last
        {0, 7, 10, 1, 1},   {4, 2, 10, 1, 10}, {5, 2, 10, 6, 6}, {9, 4, 10, 1, 4},
        {3, 0, 0, 0, 0},    // no devices
    };
    for (const auto& c : faelle)
        EXPECT_EQ(GeraeteIndex(c.tag, c.index, c.anzahl, c.zeile), c.erwartet) << c.tag << " " << c.index;
}

// Marks count only at the beginning of a value and are removed from the text: "!defekt" becomes
// "defekt" in white on red, while "in Betrieb!" keeps its mark and the plain colours. Field 9 is
// coloured by its content instead.
TEST(GeraeteZeichnen, MarksAndPartsDecideTextAndColours) {
    const QColor weiss(255, 255, 255), schwarz(0, 0, 0), rot(255, 0, 0), lime(0, 255, 0), gelb(255, 255, 0);
    const struct {
        int feld;
        const char* wert;
        const char* text;
        QColor schrift, fuellung;
    } werte[] = {
        {20, "!defekt", "defekt", weiss, rot},
        {20, "!*in Betrieb", "in Betrieb", schwarz, lime},  // the later mark wins
        {20, "#Wartung", "Wartung", schwarz, gelb},
        {20, "in Betrieb!", "in Betrieb!", schwarz, weiss},
        {9, "[Geräteport] 12", "[Geräteport] 12", QColor(0, 128, 0), QColor(238, 255, 238)},
        {9, "B", "B", QColor(0, 0, 255), QColor(221, 238, 255)},
    };
    for (const auto& c : werte) {
        SCOPED_TRACE(c.wert);
        const GeraeteZelle z = GeraeteWertZelle(c.feld, QString::fromUtf8(c.wert));
        EXPECT_EQ(z.text, QString::fromUtf8(c.text));
        EXPECT_EQ(z.schrift, c.schrift);
        EXPECT_EQ(z.fuellung, c.fuellung);
    }
    // The outer blanks go, and the part in brackets moves to zusatz so it can be drawn in its own
    // way; the name keeps two blanks at its end.
    const GeraeteZelle name = GeraeteListenZelle(2, 2, " Laserdrucker (Flur 2. OG) ", true);
    EXPECT_EQ(name.text, "Laserdrucker  ");
    EXPECT_EQ(name.zusatz, "(Flur 2. OG)");
    EXPECT_EQ(name.fuellung, weiss);                                                   // even row
    EXPECT_EQ(GeraeteListenZelle(2, 3, "x", true).fuellung, QColor(239, 239, 239));    // odd row
    // The last argument switches the row shading: without it the odd row is white too.
    EXPECT_EQ(GeraeteListenZelle(2, 3, "x", false).fuellung, weiss);
    EXPECT_EQ(GeraeteListenZelle(2, 1, "Notebook(14)", true).zusatz, "");              // no blank before "("
}

// The handler gets the key by reference and swallows it by setting it to null. A letter such as
// "ä" passes while "a" does not, so the filter is not a plain digit test.
TEST(GeraeteEingabe, InventoryEditTakesDigitsBlanksAndControlKeys) {
    TForm5 f;
    for (const QChar c : {QChar(u'7'), QChar(u' '), QChar(8), QChar(u'ä')}) {
        // The loop value is const and the handler may change its argument, so it works on a copy.
        QChar k = c;
        f.frm5_ed3_BegriffIKeyPress(&f, k);
        EXPECT_EQ(k, c);
    }
    for (const QChar c : {QChar(u'a'), QChar(u'-'), QChar(u'%')}) {
        QChar k = c;
        f.frm5_ed3_BegriffIKeyPress(&f, k);
        EXPECT_TRUE(k.isNull()) << QString(c).toStdString();
    }
}

}  // namespace
