// The edit lock of an order: two workstations racing for it, releasing only our
// own lock, the may-edit decision and the lock display, and failing closed.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/auftragszeile.h"
#include "platform/components_graphics.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TestDatabase;
using tk::test::kUhrStempel;

// An order record with number, status, acceptor and lock text.
QString SperrAuftrag(const QString& nummer, const QString& status, const QString& annahme, const QString& sperre) {
    QString r = "|";
    for (int f = 1; f <= feld::Anzahl; ++f) r += "|";
    r = common::DateiPipe(common::kPipeErsetzen, feld::Auftragnummer, r, nummer);
    r = common::DateiPipe(common::kPipeErsetzen, feld::Status, r, status);
    r = common::DateiPipe(common::kPipeErsetzen, feld::Annahme, r, annahme);
    return common::DateiPipe(common::kPipeErsetzen, feld::Schutz, r, sperre);
}

const QString kMeine = BearbeitungsSperreText(kUhrStempel, "Anna", "pc-a");
const QString kFremde = BearbeitungsSperreText(kUhrStempel, "Bernd", "pc-b");
const QString kSchutzAnna = DauerSchutzText(kUhrStempel, "Anna", "pc-a");
const QString kSchutzBernd = DauerSchutzText(kUhrStempel, "Bernd", "pc-b");

TEST(Auftragssperre, LockTextsAndKinds) {
    EXPECT_EQ(kMeine, "07.03.2009, 14:05:09  (Sa) > Anna  (PC: pc-a) - wird zur Zeit bearbeitet  ");
    EXPECT_EQ(SperrArtVon(""), SperrArt::Frei);
    EXPECT_EQ(SperrArtVon(kFremde), SperrArt::Bearbeitung);
    EXPECT_EQ(SperrArtVon(kSchutzBernd), SperrArt::Dauerhaft);
    // ours: this user on this computer
    EXPECT_TRUE(IstEigeneSperre(kSchutzAnna, "Anna", "pc-a"));
    EXPECT_TRUE(IstEigeneSperre(kMeine, "Anna", "pc-a"));
    EXPECT_FALSE(IstEigeneSperre(kMeine, "Ann", "pc-a"));
    EXPECT_FALSE(IstEigeneSperre(kMeine, "Anna", "pc-a2"));
    EXPECT_FALSE(IstEigeneSperre(kMeine, "Anna", "pc"));
}

TEST(Auftragssperre, MayEditDecision) {
    const struct {
        const char* status;
        const char* annahme;
        QString sperre;
        bool admin;
        bool erlaubt;
        int icon;
        const char* anfang;
    } faelle[] = {
        {"Offen", "", "", false, true, 0, ""},
        {"Offen", "", kMeine, false, true, 0, ""},
        {"Offen", "", kSchutzAnna, false, true, 0, ""},  // own protection permits
        {"Offen", "", kFremde, false, false, vcl::mbIconInformation, "Der Auftrag wird zur Zeit durch einen anderen\r"},
        {"Offen", "", kSchutzBernd, true, false, vcl::mbIconError, "Der Auftrag ist dauerhaft geschützt und kann zur\r"},
        {"Gesperrt", "Anna", "", false, true, 0, ""},
        {"Gesperrt", "Bernd", "", true, true, 0, ""},
        {"Gesperrt", "Bernd", "", false, false, vcl::mbIconWarning, "Der Auftrag ist durch das Feld 'Status' gesperrt\r"},
        {"Gesperrt", "Anna", kFremde, false, false, vcl::mbIconWarning, "Der Auftrag ist durch das Feld 'Status'"},
        {"Gesperrt", "Bernd", kFremde, true, false, vcl::mbIconInformation, "Der Auftrag wird zur Zeit"},
        // the same user on another computer is another workstation
        {"Offen", "", BearbeitungsSperreText(kUhrStempel, "Anna", "pc-b"), false, false, vcl::mbIconInformation,
         "Der Auftrag wird zur Zeit durch einen anderen\r"},
        {"Offen", "", DauerSchutzText(kUhrStempel, "Anna", "pc-b"), false, false, vcl::mbIconError,
         "Der Auftrag ist dauerhaft geschützt"},
    };
    for (const auto& f : faelle) {
        const BearbeitenEntscheid e =
            DarfBearbeiten(SperrAuftrag("4711", f.status, f.annahme, f.sperre), "Anna", "pc-a", f.admin);
        SCOPED_TRACE(std::string(f.status) + " / " + f.sperre.toStdString());
        EXPECT_EQ(e.erlaubt, f.erlaubt);
        EXPECT_EQ(e.flags, f.icon);
        if (!f.erlaubt) {
            EXPECT_TRUE(e.meldung.startsWith(QString::fromUtf8(f.anfang)));
        }
    }
    const BearbeitenEntscheid e = DarfBearbeiten(SperrAuftrag("4711", "Offen", "", kFremde), "Anna", "pc-a", false);
    EXPECT_EQ(e.meldung, "Der Auftrag wird zur Zeit durch einen anderen\rUser bearbeitet und kann daher von Ihnen "
                         "nicht\rbearbeitet werden.\r\rAuftrag\t: 4711\r\rSchutz \t: " +
                             kFremde + "\r");
}

TEST(Auftragssperre, DisplayStates) {
    const struct {
        int modus;
        bool schutz;
        QString record;
        int ergebnis, tag, panel, schrift, bild;
        QString caption;
    } faelle[] = {
        {1, false, SperrAuftrag("1", "Offen", "", ""), 0, 0, 15663086, vcl::clGreen, 18, "Kein Auftragsschutz vorhanden."},
        {1, false, SperrAuftrag("1", "Offen", "", kMeine), 2, 2, vcl::clLime, vcl::clGray, 117, kMeine},
        {1, false, SperrAuftrag("1", "Offen", "", kFremde), 2, 2, vcl::clRed, vcl::clRed, 117, kFremde},
        {1, false, SperrAuftrag("1", "Offen", "", BearbeitungsSperreText(kUhrStempel, "Anna", "pc-b")), 2, 2, vcl::clRed,
         vcl::clRed, 117, BearbeitungsSperreText(kUhrStempel, "Anna", "pc-b")},
        {1, false, SperrAuftrag("1", "Offen", "", kSchutzBernd), 1, 1, vcl::clRed, vcl::clRed, 116,
         "Auftrag gesperrt: " + kSchutzBernd},
        {1, false, SperrAuftrag("1", "Gesperrt", "", ""), -1, 0, vcl::clOlive, vcl::clOlive, 55,
         "Auftrag durch Feld 'Status' gesperrt."},
        {1, false, SperrAuftrag("", "Offen", "", ""), 1, 1, vcl::clRed, vcl::clRed, 116, "Auftrag gesperrt: "},
        {0, true, SperrAuftrag("1", "Gesperrt", "", ""), 1, 1, vcl::clRed, vcl::clRed, 116, "Auftrag gesperrt: "},
        {0, false, SperrAuftrag("1", "Offen", "", kFremde), 0, 0, 15663086, vcl::clGreen, 18,
         "Kein Auftragsschutz vorhanden."},
    };
    for (const auto& f : faelle) {
        const SchlossAnzeige a = SchlossZustand(f.modus, f.schutz, f.record, "Anna", "pc-a", false);
        SCOPED_TRACE(f.record.toStdString());
        EXPECT_EQ(a.ergebnis, f.ergebnis);
        EXPECT_EQ(a.tag, f.tag);
        EXPECT_EQ(a.panelFarbe, f.panel);
        EXPECT_EQ(a.schriftFarbe, f.schrift);
        EXPECT_EQ(a.bild, f.bild);
        EXPECT_EQ(a.caption, f.caption);
    }
    EXPECT_EQ(SchlossZustand(1, false, SperrAuftrag("1", "Offen", "", ""), "Anna", "pc-a", false).hinweis,
              "Schreibschutzfunktion / Status Schreibschutz");
}

class AuftragssperreDb : public ServicesFixture {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("sperre")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS auftraege"));
        ASSERT_TRUE(db->exec("CREATE TABLE auftraege (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, "
                             "`01_Auftragnummer` VARCHAR(20) NOT NULL, `04_Status` TEXT NOT NULL, "
                             "`35_SCHUTZ` TEXT NOT NULL) CHARACTER SET latin1"));
        ASSERT_TRUE(db->exec("INSERT INTO auftraege (`01_Auftragnummer`, `04_Status`, `35_SCHUTZ`) VALUES "
                             "('4711', 'Offen', ''), ('4712', 'Offen', '')"));
        ort.bank = db->connection();
    }
    void sperreSetzen(const QString& nummer, const QString& text) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(ort.bank, text) +
                             " WHERE `01_Auftragnummer` = '" + nummer + "'"));
    }
    QString sperre(const QString& nummer) {
        return db->value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }

    // Runs `aufruf`, a conditional write of order 4711 from this thread, so that
    // its UPDATE finds the row held by another lock and `dazwischen` changes the
    // row before the write reads it again. The UPDATE waits on a row lock of a
    // second session while a third queues for the table; the second commits, the
    // UPDATE matches nothing and ends, and the third gets the table before the
    // re-read, changes the row and lets the re-read through.
    void zwischenSchreibenUndLesen(const QString& dazwischen, const std::function<void()>& aufruf) {
        auto halter = db->newConnection(), tisch = db->newConnection(), blick = db->newConnection();
        ASSERT_TRUE(halter->Open() && tisch->Open() && blick->Open());
        ASSERT_TRUE(tisch->Execute("SET SESSION lock_wait_timeout = 30"));
        ASSERT_TRUE(halter->Execute("START TRANSACTION"));
        {
            vcl::TSQLQuery q(halter.get());
            q.setSQL("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '4711' FOR UPDATE");
            ASSERT_TRUE(q.Open());
        }
        // Each step waits until the server's process list shows the session it
        // needs where it must be (the list is live, unlike the cached InnoDB
        // tables, and names the session, so other tests' waits never count).
        const auto wartet = [&](unsigned long sitzung, const QString& wo) {
            const QString sql =
                QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND ").arg(sitzung) + wo;
            const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < ende) {
                vcl::TSQLQuery q(blick.get());
                q.setSQL(sql);
                if (q.Open() && q.Field(0).toInt() > 0) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return false;
        };
        const unsigned long schreiber = ort.bank->ThreadId(), tischSitzung = tisch->ThreadId();
        std::atomic<bool> schreibtWartet{false}, tischWartet{false};
        std::thread regie([&] {
            // "Updating": the write holds the table and waits for the held row
            schreibtWartet = wartet(schreiber, "STATE = 'Updating' AND INFO LIKE 'UPDATE%'");
            std::thread tabelle([&] {
                if (!tisch->Execute("LOCK TABLES auftraege WRITE")) return;
                tisch->Execute(dazwischen);
                tisch->Execute("UNLOCK TABLES");
            });
            tischWartet = schreibtWartet && wartet(tischSitzung, "STATE = 'Waiting for table metadata lock' AND "
                                                                 "INFO LIKE 'LOCK TABLES%'");
            halter->Execute("COMMIT");
            tabelle.join();
        });
        aufruf();
        regie.join();
        EXPECT_TRUE(schreibtWartet) << "the write never waited for the held row";
        EXPECT_TRUE(tischWartet) << "the table lock never queued behind the write";
    }

    static TestDatabase* db;
    SperrOrt ort;
};
TestDatabase* AuftragssperreDb::db = nullptr;

TEST_F(AuftragssperreDb, TwoWorkstationsRaceExactlyOneWins) {
    auto a = db->newConnection();
    auto b = db->newConnection();
    ASSERT_TRUE(a->Open() && b->Open());
    const SperrOrt ortA{a.get(), "`", nullptr}, ortB{b.get(), "`", nullptr};
    for (int runde = 0; runde < 100; ++runde) {
        sperreSetzen("4711", "");
        std::atomic<int> bereit{0};
        SperrErgebnis ea{}, eb{};
        auto laeufer = [&](const SperrOrt& o, const QString& wer, const QString& pc, SperrErgebnis& e) {
            ++bereit;
            while (bereit < 2) std::this_thread::yield();
            e = BearbeitungsSperreSetzen(o, "4711", BearbeitungsSperreText(kUhrStempel, wer, pc), wer, pc);
        };
        std::thread ta(laeufer, std::cref(ortA), QStringLiteral("Anna"), QStringLiteral("pc-a"), std::ref(ea));
        std::thread tb(laeufer, std::cref(ortB), QStringLiteral("Anna"), QStringLiteral("pc-b"), std::ref(eb));
        ta.join();
        tb.join();
        ASSERT_EQ(int(ea == SperrErgebnis::Erhalten) + int(eb == SperrErgebnis::Erhalten), 1) << "Runde " << runde;
        ASSERT_EQ(int(ea == SperrErgebnis::Belegt) + int(eb == SperrErgebnis::Belegt), 1) << "Runde " << runde;
        const QString sieger = ea == SperrErgebnis::Erhalten ? "pc-a" : "pc-b";
        ASSERT_TRUE(sperre("4711").contains("(PC: " + sieger + ")"));
    }
}

TEST_F(AuftragssperreDb, TakeAndReleaseOnlyOurOwn) {
    QString steht;
    // free: taken; ours again: taken again (a newer stamp)
    EXPECT_EQ(BearbeitungsSperreSetzen(ort, "4711", kMeine, "Anna", "pc-a"), SperrErgebnis::Erhalten);
    EXPECT_EQ(sperre("4711"), kMeine);
    EXPECT_EQ(BearbeitungsSperreSetzen(ort, "4711", kMeine, "Anna", "pc-a"), SperrErgebnis::Erhalten);
    EXPECT_EQ(BearbeitungsSperreSetzen(ort, "4711", kFremde, "Bernd", "pc-b", &steht), SperrErgebnis::Belegt);
    EXPECT_EQ(steht, kMeine);
    EXPECT_EQ(BearbeitungsSperreSetzen(ort, "0815", kMeine, "Anna", "pc-a"), SperrErgebnis::KeineZeile);

    // another user cannot release it; we can
    EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4711", "Bernd", "pc-b"), SperrErgebnis::Belegt);
    EXPECT_EQ(sperre("4711"), kMeine);
    EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4711", "Anna", "pc-a"), SperrErgebnis::Erhalten);
    EXPECT_EQ(sperre("4711"), "");
    EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4711", "Anna", "pc-a"), SperrErgebnis::Erhalten);  // already free

    // a permanent protection, even our own, is neither taken over nor released
    for (const QString& schutz : {kSchutzAnna, kSchutzBernd}) {
        sperreSetzen("4712", schutz);
        EXPECT_EQ(BearbeitungsSperreSetzen(ort, "4712", kMeine, "Anna", "pc-a"), SperrErgebnis::Belegt);
        EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4712", "Anna", "pc-a"), SperrErgebnis::Belegt);
        EXPECT_EQ(sperre("4712"), schutz);
    }

    // names with quotes and LIKE characters stay literal
    const QString name = "O'Neil_%";
    const QString text = BearbeitungsSperreText(kUhrStempel, name, "pc-a");
    EXPECT_EQ(BearbeitungsSperreSetzen(ort, "4711", text, name, "pc-a"), SperrErgebnis::Erhalten);
    EXPECT_EQ(sperre("4711"), text);
    EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4711", "O'NeilX%", "pc-a"), SperrErgebnis::Belegt);
    EXPECT_EQ(BearbeitungsSperreFreigeben(ort, "4711", name, "pc-a"), SperrErgebnis::Erhalten);

    // over the program's UTF-8 connection a name with umlauts is compared with the
    // latin1 column character for byte: the lock is ours, and only ours
    auto utf8 = db->newConnection();
    utf8->Unicode = true;
    ASSERT_TRUE(utf8->Open());
    const SperrOrt ortUtf8{utf8.get(), "`", nullptr};
    const QString juergen = QString::fromUtf8("Jürgen Öztürk"), pc = QString::fromUtf8("pc-ß");
    const QString seine = BearbeitungsSperreText(kUhrStempel, juergen, pc);
    EXPECT_EQ(BearbeitungsSperreSetzen(ortUtf8, "4711", seine, juergen, pc), SperrErgebnis::Erhalten);
    EXPECT_EQ(sperre("4711"), seine);
    EXPECT_EQ(BearbeitungsSperreSetzen(ortUtf8, "4711", seine, juergen, pc), SperrErgebnis::Erhalten);
    EXPECT_EQ(BearbeitungsSperreFreigeben(ortUtf8, "4711", QString::fromUtf8("jürgen öztürk"), pc),
              SperrErgebnis::Belegt);
    EXPECT_EQ(BearbeitungsSperreFreigeben(ortUtf8, "4711", juergen, pc), SperrErgebnis::Erhalten);
    EXPECT_EQ(sperre("4711"), "");
}

// A user or workstation name beyond Windows-1252 takes and releases the lock on the
// stock latin1 table and on one converted to utf8mb4 alike: the lock text and every
// comparison hold the names in their one form. A column that refuses a lock text says why.
TEST_F(AuftragssperreDb, NamesBeyondWindows1252TakeTheLockOnLatin1AndUtf8mb4Tables) {
    auto utf8 = db->newConnection();
    utf8->Unicode = true;
    ASSERT_TRUE(utf8->Open());
    const QString lukasz = QString::fromUtf8("Łukasz 😀"), pc = QString::fromUtf8("bürö-ł😀");
    EXPECT_EQ(SperrInhaber(lukasz, pc), QString::fromUtf8(" > &#321;ukasz &#128512;  (PC: bürö-&#322;&#128512;)"));
    EXPECT_EQ(SperrInhaber("Anna", "pc-a"), " > Anna  (PC: pc-a)");  // names the code page holds stay as stored
    const auto fenster = [&](TForm1& form) {
        form.lzBank = utf8.get();
        form.zHochkomma = "`";
        form.zBenutzerAktuell = "|" + lukasz + "|x|0000|";
        form.frm1_lblPCName->setCaption(pc);
        form.frm1_stbStatus->Panels(5).setText("0");
    };
    const QString record = SperrAuftrag("4711", "Offen", "", "");
    for (const char* zeichensatz : {"latin1", "utf8mb4"}) {
        SCOPED_TRACE(zeichensatz);
        ASSERT_TRUE(db->exec(QString("ALTER TABLE auftraege CONVERT TO CHARACTER SET %1").arg(zeichensatz)));
        TForm1 form;
        fenster(form);
        svc.clear();
        EXPECT_EQ(form.SchlossFunktionen(90, false, record), 1) << svc.lastMessage().toStdString();
        const QString steht = sperre("4711");
        EXPECT_TRUE(steht.endsWith(SperrInhaber(lukasz, pc) + kSperrMarke + "  ")) << steht.toStdString();
        EXPECT_TRUE(IstEigeneSperre(steht, lukasz, pc));
        EXPECT_FALSE(IstEigeneSperre(steht, lukasz, QString::fromUtf8("bürö-l😀")));
        EXPECT_TRUE(DarfBearbeiten(SperrAuftrag("4711", "Offen", "", steht), lukasz, pc, false).erlaubt);
        EXPECT_FALSE(DarfBearbeiten(SperrAuftrag("4711", "Offen", "", steht), "Anna", pc, false).erlaubt);
        EXPECT_EQ(form.SchlossFunktionen(91, false, record), 1);
        EXPECT_EQ(sperre("4711"), "");
    }
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `35_SCHUTZ` TEXT CHARACTER SET ascii NOT NULL"));
    TForm1 form;
    fenster(form);
    svc.clear();
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Schreibschutz für den Auftrag (4711) konnte nicht gesetzt werden.\r\r"
                                             "Die Spalte '35_SCHUTZ' kann Zeichen des Textes nicht speichern"))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(sperre("4711"), "");
}

// Two users of one workstation whose names only the form tells apart, "Łukasz" and
// one typed as "&#321;ukasz": each is refused the order the other holds, and the
// lock names its holder as typed.
TEST_F(AuftragssperreDb, NamesThatLookAlikeInTheFormAreTwoHolders) {
    const QString lukasz = QString::fromUtf8("Łukasz"), getippt = QStringLiteral("&#321;ukasz");
    const QString pc = QStringLiteral("pc-a");
    ASSERT_NE(SperrInhaber(lukasz, pc), SperrInhaber(getippt, pc));
    const QString record = SperrAuftrag("4711", "Offen", "", "");
    for (const auto& [erster, zweiter] : {std::pair{lukasz, getippt}, std::pair{getippt, lukasz}}) {
        SCOPED_TRACE(erster.toStdString());
        TForm1 eins, zwei;
        const auto einrichten = [&](TForm1& form, const QString& name) {
            form.lzBank = ort.bank;
            form.zHochkomma = "`";
            form.zBenutzerAktuell = "|" + name + "|x|0000|";
            form.frm1_lblPCName->setCaption(pc);
            form.frm1_stbStatus->Panels(5).setText("0");
        };
        einrichten(eins, erster);
        einrichten(zwei, zweiter);
        svc.clear();
        ASSERT_EQ(eins.SchlossFunktionen(90, false, record), 1) << svc.lastMessage().toStdString();
        const QString steht = sperre("4711");
        EXPECT_TRUE(IstEigeneSperre(steht, erster, pc));
        EXPECT_FALSE(IstEigeneSperre(steht, zweiter, pc));
        EXPECT_FALSE(DarfBearbeiten(SperrAuftrag("4711", "Offen", "", steht), zweiter, pc, false).erlaubt);
        EXPECT_NE(zwei.SchlossFunktionen(90, false, record), 1);
        EXPECT_EQ(sperre("4711"), steht) << "the second copy leaves the first one's lock";
        const SchlossAnzeige a = SchlossZustand(1, false, SperrAuftrag("4711", "Offen", "", steht), zweiter, pc, false);
        EXPECT_TRUE(a.caption.contains(" > " + erster + "  (PC: pc-a)")) << a.caption.toStdString();
        EXPECT_EQ(eins.SchlossFunktionen(91, false, record), 1);
        EXPECT_EQ(sperre("4711"), "");
    }
    // a name holding U+FEFF is shown with it, not as its reference
    const QString bom = QString::fromUtf16(u"A\uFEFF");
    const SchlossAnzeige a =
        SchlossZustand(1, false, SperrAuftrag("4711", "Offen", "", BearbeitungsSperreText("x", bom, pc)), "B", pc, false);
    EXPECT_TRUE(a.caption.contains(" > " + bom + "  (PC")) << a.caption.toStdString();
}

// A lock or save UPDATE that matched nothing is judged by the row as it is when
// read again: free now (taken or stored), another holder now (refused, naming
// that holder), or gone (refused as archived or deleted) - never a write error.
TEST_F(AuftragssperreDb, AWriteThatMatchedNothingIsJudgedByTheRowReadAgain) {
    TForm1 form;
    form.lzBank = db->connection();
    form.zHochkomma = "`";
    form.zBenutzerAktuell = "|Anna|x|0000|";
    form.frm1_lblPCName->setCaption("pc-a");
    form.frm1_stbStatus->Panels(5).setText("0");
    const QString kCarl = BearbeitungsSperreText(kUhrStempel, "Carl", "pc-c");
    const struct {
        const char* name;
        QString dazwischen;
        int sperre;               // result of taking the lock
        QString meldung;          // start of its box, "" for none
        ZeilenErgebnis::Art art;  // outcome of a save
        QString steht;            // lock text afterwards, for the save
    } faelle[] = {
        {"released", "UPDATE auftraege SET `35_SCHUTZ` = ''", 1, "", ZeilenErgebnis::Geschrieben, ""},
        {"taken by Bernd", "UPDATE auftraege SET `35_SCHUTZ` = " + vcl::SqlValue(ort.bank, kFremde), 0,
         "Der Auftrag wird zur Zeit durch einen anderen\r", ZeilenErgebnis::Belegt, kFremde},
        {"deleted", "DELETE FROM auftraege WHERE `01_Auftragnummer` = '4711'", 0,
         "Der Auftrag >4711< ist nicht mehr in der Tabelle 'auftraege' vorhanden:\rer wurde inzwischen gelöscht",
         ZeilenErgebnis::KeineZeile, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // the edit lock, taken from a list that still shows the order free
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        ASSERT_TRUE(db->exec("INSERT INTO auftraege (`01_Auftragnummer`, `04_Status`, `35_SCHUTZ`) VALUES ('4711', "
                             "'Offen', " + vcl::SqlValue(ort.bank, kCarl) + ")"));
        svc.clear();
        int ergebnis = -5;
        const QString veraltet = SperrAuftrag("4711", "Offen", "", "");
        zwischenSchreibenUndLesen(f.dazwischen, [&] { ergebnis = form.SchlossFunktionen(90, false, veraltet); });
        EXPECT_EQ(ergebnis, f.sperre);
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
            EXPECT_TRUE(sperre("4711").contains("> Anna  (PC: pc-a) - wird zur Zeit bearbeitet"));
        } else {
            ASSERT_EQ(svc.count("MessageBox"), 1);
            EXPECT_TRUE(svc.lastMessage().startsWith(f.meldung)) << svc.lastMessage().toStdString();
            EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
        }
        if (!f.steht.isEmpty()) {
            EXPECT_TRUE(svc.lastMessage().contains(f.steht));
        }

        // the save of an edit, the same way
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
        ASSERT_TRUE(db->exec("INSERT INTO auftraege (`01_Auftragnummer`, `04_Status`, `35_SCHUTZ`) VALUES ('4711', "
                             "'Offen', " + vcl::SqlValue(ort.bank, kCarl) + ")"));
        ZeilenErgebnis e;
        zwischenSchreibenUndLesen(f.dazwischen,
                                  [&] { e = AuftragZeileAendern(ort, "|4711|Erledigt||", "Anna", "pc-a"); });
        EXPECT_EQ(e.art, f.art) << e.fehler.toStdString();
        EXPECT_EQ(e.sperre, f.steht);
        if (f.art == ZeilenErgebnis::Geschrieben) {
            EXPECT_EQ(db->value("SELECT `04_Status` FROM auftraege"), "Erledigt");
        }
    }
}

// Taking the lock while the server is out of reach says that the database
// cannot be reached, not only that the lock could not be written.
TEST_F(AuftragssperreDb, TakingTheLockWithTheServerOutOfReachSaysSo) {
    auto bank = db->newConnection();
    ASSERT_TRUE(bank->Open()) << bank->LastError().toStdString();
    TForm1 form;
    form.lzBank = bank.get();
    form.zHochkomma = "`";
    form.zBenutzerAktuell = "|Anna|x|0000|";
    form.frm1_lblPCName->setCaption("pc-a");
    form.frm1_stbStatus->Panels(5).setText("0");
    // the server ends the session, and opening it again finds no server
    const QString sitzung = QString::number(bank->ThreadId());
    bank->HostName = "/nonexistent/none.sock";
    ASSERT_TRUE(db->exec("KILL " + sitzung));
    svc.clear();
    EXPECT_EQ(form.SchlossFunktionen(90, false, SperrAuftrag("4711", "Offen", "", "")), 0);
    EXPECT_EQ(svc.lastMessage(), "Schreibschutz für den Auftrag (4711) konnte nicht gesetzt werden.\r\r"
                                 "Die Datenbank ist nicht erreichbar.\rBitte prüfen Sie die Verbindung zum "
                                 "Datenbankserver und versuchen Sie es später noch einmal.\r\r"
                                 "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r");
    EXPECT_EQ(sperre("4711"), "");
}

TEST_F(AuftragssperreDb, MainWindowModesAndFailingClosed) {
    TForm1 form;
    form.lzBank = db->connection();
    form.zHochkomma = "`";
    form.zBenutzerAktuell = "|Anna|x|0000|";
    form.frm1_lblPCName->setCaption("pc-a");
    form.frm1_stbStatus->Panels(5).setText("0");

    const QString record = SperrAuftrag("4711", "Offen", "", "");
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 1);
    EXPECT_TRUE(sperre("4711").endsWith(" > Anna  (PC: pc-a) - wird zur Zeit bearbeitet  "));
    EXPECT_EQ(form.frm1_pan1_Schloss->Tag, 2);
    EXPECT_EQ(form.frm1_pan1_Schloss->Color(), vcl::clLime);

    // another workstation holds it: refused, told, nothing overwritten
    sperreSetzen("4711", kFremde);
    svc.clear();
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 0);
    EXPECT_EQ(sperre("4711"), kFremde);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit durch einen anderen\r"));
    EXPECT_EQ(form.frm1_pan1_Schloss->Color(), vcl::clRed);
    // releasing leaves the other lock
    EXPECT_EQ(form.SchlossFunktionen(91, false, record), 1);
    EXPECT_EQ(sperre("4711"), kFremde);

    // the same user on another computer: refused like any other workstation, and its
    // release leaves the first computer's lock
    sperreSetzen("4711", kMeine);
    form.frm1_lblPCName->setCaption("pc-b");
    svc.clear();
    EXPECT_EQ(form.SchlossFunktionen(99, false, SperrAuftrag("4711", "Offen", "", kMeine)), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Auftrag wird zur Zeit durch einen anderen\r"));
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 0);
    EXPECT_EQ(form.SchlossFunktionen(91, false, record), 1);
    EXPECT_EQ(sperre("4711"), kMeine);
    EXPECT_EQ(form.frm1_pan1_Schloss->Color(), vcl::clRed);
    form.frm1_lblPCName->setCaption("pc-a");

    // a failed statement: the write fails and says so; in debug mode with the statement
    svc.clear();
    ASSERT_TRUE(db->exec("DROP TABLE auftraege"));
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 0);
    // with the server's reason in words
    EXPECT_TRUE(svc.lastMessage().startsWith("Schreibschutz für den Auftrag (4711) konnte nicht gesetzt werden.\r\r"
                                             "Die Tabelle 'auftraege' fehlt in der Datenbank.\r(Fehler 1146: "))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().endsWith(")\r\rSie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r"));
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
    form.oDebug = true;
    EXPECT_EQ(form.SchlossFunktionen(91, false, record), 0);
    EXPECT_TRUE(svc.lastMessage().endsWith(
        "DB-Panels.\r\r\r\rzMaske:\rUPDATE `auftraege` SET `35_SCHUTZ` = '' WHERE `01_Auftragnummer`='4711' AND "
        "CAST(CONVERT(`35_SCHUTZ` USING utf8mb4) AS BINARY) LIKE BINARY "
        "'% > Anna  (PC: pc-a) - wird zur Zeit bearbeitet%' LIMIT 1;"))
        << svc.lastMessage().toStdString();
    form.oDebug = false;

    // the check fails closed: a failure inside refuses
    struct Werfend : tk::test::ScriptedServices {
        void ProcessMessages() override { throw std::runtime_error("Ausfall"); }
    } werfend;
    vcl::setServices(&werfend);
    EXPECT_EQ(form.SchlossFunktionen(99, false, SperrAuftrag("4712", "Offen", "", "")), 0);
    vcl::setServices(&svc);
    EXPECT_EQ(werfend.lastMessage(), "Ausfall");
    EXPECT_EQ(werfend.last("MessageBox")->caption, "Funktionen::SchlossFunktionen()");
}

}  // namespace
