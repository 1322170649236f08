// Loading the order list: employee filter and sort order against the test
// server, the order shown before selected again, and the sample orders when
// there is no database.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>

#include <functional>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/codec.h"
#include "tests/support/order_generator.h"
#include "tests/support/test_database.h"
#include "tests/support/malen.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using kortavel::TForm1;
namespace feld = kortavel::feld;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;

// An order of 35 fields with the values the list cares about.
QString LadeAuftrag(const QString& nr, const QString& status, const QString& zugeordnet, const QString& annahme,
                const QString& betrifft) {
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[3] = status;
    f[4] = "100%";
    f[5] = zugeordnet;
    f[6] = annahme;
    f[8] = betrifft;
    f[29] = "0";
    f[30] = "2024-05-02";
    f[31] = "10:00:00";
    f[32] = "2024-05-01";
    f[33] = "09:00:00";
    return "|" + f.join('|') + "|";
}

// Order numbers of the list's rows from row 1 on.
QStringList GitterNummern(const vcl::TStringGrid* grid) {
    QStringList nr;
    for (int r = 1; r < grid->RowCount(); ++r) nr << common::DateiPipe(common::kPipeLesen, 1, grid->Cells(0, r));
    return nr;
}

class ListeLadenTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
        form->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
        form->frm1_stbStatus->Panels(5).setText("1");
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    void Waehlen(const QString& mitarbeiter) {
        if (form->frm1_cbMitarbeiter->IndexOf(mitarbeiter) < 0) form->frm1_cbMitarbeiter->Add(mitarbeiter);
        form->frm1_cbMitarbeiter->setText(mitarbeiter);
    }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

class ListeLadenServerTest : public ListeLadenTest {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("liste"));
        if (!db->ready()) return;
        // the shipped schema, found from this source file
        db->loadOrderSchema();
        db->exec(tk::test::OrderInsertSql({
            LadeAuftrag("240101000001", "Offen", "Mei / O'Brien", "Kurz", "Beta"),
            LadeAuftrag("240101000002", "Erledigt", "Meier", "Lang", "Alpha"),
            LadeAuftrag("240101000003", "Wartet", "Huber", "O'Brien", "Gamma"),
            LadeAuftrag("240101000004", "Offen", "100% Team", "X", "Delta"),
            LadeAuftrag("240101000005", "Offen", "1000 Team", "Y", "Epsilon"),
        }));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ListeLadenTest::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
        form->frm1_stbStatus->Panels(5).setText("0");
    }
    static inline TestDatabase* db = nullptr;
};

TEST_F(ListeLadenServerTest, EmployeeFilterAndSortOrder) {
    const struct {
        const char* mitarbeiter;
        int spalte;
        bool absteigend;
        QString spaltenNamen;  // "" = the table's column names
        QStringList erwartet;  // last digit of each order number, in list order
    } faelle[] = {
        {"<Alle Mitarbeiter>", 1, false, "", {"1", "2", "3", "4", "5"}},
        {"<Alle Mitarbeiter>", 9, false, "", {"2", "1", "4", "5", "3"}},  // by subject
        {"<Alle Mitarbeiter>", 9, true, "", {"3", "5", "4", "1", "2"}},
        // whole names only, case ignored: "Mei" is not "Meier"
        {"Mei", 1, false, "", {"1"}},
        {"meier", 1, false, "", {"2"}},
        {"O'Brien", 1, true, "", {"3", "1"}},
        // "%" is a character here, not a wildcard
        {"100% Team", 1, false, "", {"4"}},
        // a sort column outside the table's columns never reaches the statement
        {"<Alle Mitarbeiter>", 1, true, "|x` DESC; DROP TABLE auftraege; -- |", {"5", "4", "3", "2", "1"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.mitarbeiter) + " / " + std::to_string(f.spalte));
        Waehlen(QString::fromUtf8(f.mitarbeiter));
        form->iListeSpalte = f.spalte;
        form->oListeSort = f.absteigend;
        form->zSpaltenNamen = f.spaltenNamen;
        form->frm1_btn1_AktuellClick(nullptr);
        QStringList letzte;
        for (const QString& nr : GitterNummern(form->frm1_grd1_Liste)) letzte << nr.right(1);
        EXPECT_EQ(letzte, f.erwartet);
        EXPECT_EQ(form->frm1_lblMdtInfo->Hint(), QString::fromUtf8(f.mitarbeiter));
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "5");

    // the loaded list: records without FELD_ID, dates as the list holds them, window ready again
    const QString erste = form->frm1_grd1_Liste->Cells(0, 1);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 33, erste), "01.05.2024");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 1, erste), "240101000005");
    EXPECT_TRUE(form->frm1_grd1_Liste->Visible());
    EXPECT_FALSE(form->frm1_grd1_Liste->ZeichnenAngehalten());
    EXPECT_TRUE(form->frm1_btn1_Aktuell->isEnabled());
    // the incoming window starts at the server's time, not at this workstation's
    const QDateTime server = kortavel::EingangZeitLesen(db->value("SELECT DATE_FORMAT(NOW(), '%d.%m.%Y %H:%i:%s')"));
    EXPECT_LE(qAbs(kortavel::EingangZeitLesen(form->frm1_ed8_ZeitEnde->Text()).secsTo(server)), 60);
    EXPECT_EQ(form->frm1_lbl1_InfoAkt->Caption(), "Letzte Aktualisierung: 07.03.2009, 14:05:09  (Sa)  ");
    EXPECT_EQ(form->frm1_stbStatus->Panels(1).Text(), "Aufträge: 5");
    EXPECT_EQ(form->frm1_grd1_Liste->ColCount(), 27);

    // no sort chosen yet: by order number, ascending, and remembered
    Waehlen("<Alle Mitarbeiter>");
    form->iListeSpalte = -1;
    form->oListeSort = true;
    form->frm1_btn1_AktuellClick(nullptr);
    EXPECT_EQ(form->iListeSpalte, 1);
    EXPECT_FALSE(form->oListeSort);
    EXPECT_EQ(GitterNummern(form->frm1_grd1_Liste).first(), "240101000001");
}

TEST_F(ListeLadenServerTest, SelectsTheOrderShownBeforeAgain) {
    Waehlen("<Alle Mitarbeiter>");
    form->iListeSpalte = 1;
    const int wartet = 6;
    const struct {
        const char* nr;
        bool erledigtAn;  // row 2 ("Erledigt") shown
        bool wartetAn;    // row 3 ("Wartet") shown
        bool listeLast;
        int zeile;        // selected row
        bool sichtbar;    // the selected row shows
    } faelle[] = {
        {"240101000004", true, true, false, 4, true},
        {"240101000003", true, false, true, 3, true},   // hidden by the status view, brought back
        {"240101000003", true, false, false, 3, false},  // chosen, but left hidden
        {"999999999999", true, true, false, 1, true},    // gone: the first visible row
        {"", true, true, false, 1, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nr);
        form->oStatusZeigen.fill(true);
        form->oStatusZeigen[1] = f.erledigtAn;
        form->oStatusZeigen[wartet] = f.wartetAn;
        form->oListeLast = f.listeLast;
        form->frm1_lblAuftragNr->setCaption(QString::fromLatin1(f.nr));
        form->frm1_btn1_AktuellClick(nullptr);
        EXPECT_EQ(form->frm1_grd1_Liste->Row(), f.zeile);
        EXPECT_EQ(form->frm1_grd1_Liste->RowHeights(f.zeile) > 0, f.sichtbar);
        EXPECT_EQ(form->zAuftragNrAktuell, QString::fromLatin1(f.nr));
    }

    // with the first rows hidden the first visible one is taken
    form->oStatusZeigen.fill(true);
    form->oStatusZeigen[3] = false;  // "Offen": rows 1, 4, 5
    form->oStatusZeigen[1] = false;  // row 2
    form->frm1_lblAuftragNr->setCaption("nicht da");
    form->frm1_btn1_AktuellClick(nullptr);
    EXPECT_EQ(form->frm1_grd1_Liste->Row(), 3);
}

// A load that fails keeps the list that was shown and says so, also with the
// error boxes switched off; a connection the server dropped is no failure.
TEST_F(ListeLadenServerTest, FailedLoadKeepsTheListAndSaysSo) {
    Waehlen("<Alle Mitarbeiter>");
    form->iListeSpalte = 1;
    form->oListeSort = false;
    form->oCatchError = true;
    form->frm1_btn1_AktuellClick(nullptr);
    const QStringList geladen = GitterNummern(form->frm1_grd1_Liste);
    ASSERT_EQ(geladen.size(), 5);

    ASSERT_TRUE(db->exec("DROP FUNCTION IF EXISTS listenbruch"));
    ASSERT_TRUE(db->exec("CREATE FUNCTION listenbruch(n INT) RETURNS INT DETERMINISTIC BEGIN "
                         "IF n >= 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lesen abgebrochen'; END IF; "
                         "RETURN n; END"));
    const struct {
        const char* fall;
        QStringList vorher, nachher;
    } faelle[] = {
        {"table missing", {"RENAME TABLE auftraege TO auftraege_weg"}, {"RENAME TABLE auftraege_weg TO auftraege"}},
        {"rows break off",
         {"RENAME TABLE auftraege TO auftraege_echt",
          "CREATE VIEW auftraege AS SELECT * FROM auftraege_echt WHERE listenbruch(FELD_ID) > 0"},
         {"DROP VIEW auftraege", "RENAME TABLE auftraege_echt TO auftraege"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const QString& sql : f.vorher) ASSERT_TRUE(db->exec(sql));
        form->frm1_ed8_ZeitEnde->setText("01.01.2009 00:00:00");
        svc.clear();
        form->frm1_btn1_AktuellClick(nullptr);
        for (const QString& sql : f.nachher) ASSERT_TRUE(db->exec(sql));

        EXPECT_EQ(GitterNummern(form->frm1_grd1_Liste), geladen);
        ASSERT_GE(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.last("MessageBox")->caption, "Aufträge laden");
        EXPECT_TRUE(svc.lastMessage().startsWith("Die Auftragsliste konnte nicht geladen werden.\r\r"))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(form->frm1_stbStatus->Panels(0).Text().startsWith(" Liste NICHT aktualisiert: "));
        EXPECT_TRUE(form->frm1_grd1_Liste->Visible());
        EXPECT_FALSE(form->frm1_grd1_Liste->ZeichnenAngehalten());
        EXPECT_TRUE(form->frm1_btn1_Aktuell->isEnabled());
        // orders that came in meanwhile are still ahead of the incoming-orders window
        EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(), "01.01.2009 00:00:00");
    }

    // the server ends the session: the next load reads on a new one
    ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(form->lzBank->ThreadId())));
    ASSERT_TRUE(db->exec("DELETE FROM auftraege WHERE `01_Auftragnummer` = '240101000005'"));
    svc.clear();
    form->frm1_btn1_AktuellClick(nullptr);
    EXPECT_EQ(GitterNummern(form->frm1_grd1_Liste), geladen.mid(0, 4));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_TRUE(form->frm1_stbStatus->Panels(0).Text().startsWith(" Liste aktualisiert: "));
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({LadeAuftrag("240101000005", "Offen", "1000 Team", "Y", "Epsilon")})));
}

TEST_F(ListeLadenTest, SampleOrdersWithoutDatabase) {
    const QString a = LadeAuftrag("090101000001", "Offen", "Meier", "Kurz", "Drucker");
    const QString b = LadeAuftrag("090101000002", "Erledigt", "Huber", "Lang", "Lüftung");
    const QString c = LadeAuftrag("090101000003", "Wartet", "Huber", "Lang", "Tür");
    const struct {
        const char* name;  // file name as stored; "" = no file
        QStringList zeilen;
        QStringList erwartet;  // order numbers listed
    } faelle[] = {
        {"", {}, {"<kein Auftrag vorhanden>"}},
        {"Beispieldaten_Aufträge.txt", {}, {"<kein Auftrag vorhanden>"}},
        {"Beispieldaten_Aufträge.txt", {a}, {"090101000001"}},
        {"BEISPIELDATEN_AUFTRÄGE.TXT", {a, b}, {"090101000001"}},
        {"beispieldaten_aufträge.txt", {a, b, c, a, b}, {"090101000001", "090101000002"}},
        {"Beispieldaten_Aufträge.txt", {"", b, c}, {"090101000002"}},
    };
    form->zUngelesen = "|090101000002|";
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.zeilen.size()));
        QDir(programm.path()).removeRecursively();
        QDir().mkpath(programm.path());
        if (*f.name) programm.write(QString::fromUtf8(f.name), vcl::toAnsi(f.zeilen.join("\r\n") + "\r\n"));
        svc.clear();
        form->frm1_btn1_AktuellClick(nullptr);
        EXPECT_EQ(GitterNummern(form->frm1_grd1_Liste), f.erwartet);
        ASSERT_GE(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.requests.front().caption, "Sicherheitshinweis");
        EXPECT_TRUE(svc.requests.front().text.startsWith("Aufträge laden - keine Datenbankverbindung!?\r\r"));
        EXPECT_TRUE(form->frm1_grd1_Liste->Visible());
        EXPECT_FALSE(form->frm1_grd1_Liste->ZeichnenAngehalten());
    }
    // an order listed as unread comes unread (selecting it afterwards marks it read)
    const QStringList beispiele = kortavel::BeispielAuftraege({a, b, c}, "|090101000002|");
    ASSERT_EQ(beispiele.size(), 2);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 30, beispiele[0]), "0");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 30, beispiele[1]), "1");
    // no load from a database: the incoming-orders window keeps its start
    EXPECT_TRUE(form->frm1_ed8_ZeitEnde->Text().isEmpty());
}

}  // namespace

namespace {

// What the window shows of a loaded list: the rows and which of them show, the
// counters, the status line, the status view's labels and the appointment page.
struct ListenBild {
    QStringList zeilen, termine;
    std::vector<int> hoehen;
    QStringList texte;
    bool operator==(const ListenBild&) const = default;
};

ListenBild Bild(TForm1& f) {
    ListenBild b;
    vcl::TStringGrid* g = f.frm1_grd1_Liste;
    for (int r = 0; r < g->RowCount(); ++r) {
        b.zeilen << g->Cells(0, r);
        b.hoehen.push_back(g->RowHeights(r));
    }
    for (int r = 1; r < f.frm1_grd5_Termine->RowCount(); ++r) b.termine << f.frm1_grd5_Termine->Cells(0, r);
    b.texte << f.frm1_lbl1_Zaehler->Caption() << f.frm1_lblAufGes->Caption() << f.frm1_lblAufShow->Caption()
            << f.frm1_stbStatus->Panels(0).Text().left(21) << f.frm1_stbStatus->Panels(1).Text()
            << f.frm1_stbStatus->Panels(2).Text() << f.frm1_lbl5_1->Caption()
            << QString::number(f.frm1_proBalken->Position());
    for (int code = 1; code <= 8; ++code) b.texte << f.frm1_lblStatus[size_t(code)]->Caption();
    return b;
}

// Counts the paints of one widget.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* w) { w->installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++anzahl;
        return false;
    }
};

class ListeNeuLadenTest : public ListeLadenTest {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("liste_neu"));
        if (!db->ready()) return;
        db->loadOrderSchema();
        const char* const status[] = {"Offen", "Erledigt", "Wartet", "In Arbeit", "Storniert"};
        QStringList auftraege;
        for (int i = 1; i <= 40; ++i) {
            QString a = LadeAuftrag(QStringLiteral("2401010000%1").arg(i, 2, 10, QChar('0')), status[i % 5], "Meier",
                                    "Kurz", QStringLiteral("Betreff %1").arg(i));
            if (i % 3 == 0)
                a = common::DateiPipe(common::kPipeErsetzen, feld::Termin, a, "16.03.2026, 08:00  Intervall: Einmalig");
            auftraege << a;
        }
        db->exec(tk::test::OrderInsertSql(auftraege));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ListeLadenTest::SetUp();
        TK_REQUIRE_TEST_DB(db);
        Verbinden();
    }
    void Verbinden() {
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
        form->frm1_stbStatus->Panels(5).setText("0");
        form->oPruefen = true;
        form->oStatusZeigen[2] = false;  // "In Arbeit" hidden
        Waehlen("<Alle Mitarbeiter>");
        form->iListeSpalte = 1;
        form->show();
    }
    void Laden() {
        form->frm1_btn1_AktuellClick(nullptr);
        QCoreApplication::processEvents();
    }
    static inline TestDatabase* db = nullptr;
};

// A reload shows what a window that loads the list for the first time shows,
// whatever changed in between, and the order shown before stays selected; the
// progress bar, whose content does not change, is not drawn again.
TEST_F(ListeNeuLadenTest, AReloadShowsWhatAFirstLoadShows) {
    svc.setNow(QDateTime::fromString("14.03.2026 11:00:00", "dd.MM.yyyy hh:mm:ss"));
    Laden();
    ASSERT_EQ(form->frm1_grd1_Liste->RowCount(), 41);
    form->frm1_lblAuftragNr->setCaption("240101000017");
    Laden();
    const ListenBild vorher = Bild(*form);
    const struct {
        const char* fall;
        QStringList sql;
    } faelle[] = {
        {"nothing changed", {}},
        {"a status, an appointment and a text changed",
         {"UPDATE auftraege SET `04_Status` = 'In Arbeit' WHERE `01_Auftragnummer` = '240101000005'",
          "UPDATE auftraege SET `16_Termin` = '17.03.2026, 09:00' WHERE `01_Auftragnummer` = '240101000007'",
          "UPDATE auftraege SET `09_Betrifft` = 'Neu' WHERE `01_Auftragnummer` = '240101000009'"}},
        {"an order more, one less",
         {tk::test::OrderInsertSql({LadeAuftrag("240101000041", "Offen", "Meier", "Kurz", "Neu")}),
          "DELETE FROM auftraege WHERE `01_Auftragnummer` = '240101000003'"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const QString& sql : f.sql) ASSERT_TRUE(db->exec(sql));
        Malzaehler balken(form->frm1_proBalken);
        Laden();
        EXPECT_EQ(balken.anzahl, 0);
        const ListenBild neu = Bild(*form);
        EXPECT_EQ(form->frm1_grd1_Liste->Cells(0, form->frm1_grd1_Liste->Row()).section('|', 1, 1), "240101000017");
        if (f.sql.isEmpty()) {
            EXPECT_EQ(neu, vorher);
        }

        // the same list loaded by a window of its own
        form.reset();
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
        form->frm1_tmrStart->setEnabled(false);
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
        Verbinden();
        Laden();
        const ListenBild erste = Bild(*form);
        EXPECT_EQ(neu.zeilen, erste.zeilen);
        EXPECT_EQ(neu.hoehen, erste.hoehen);
        EXPECT_EQ(neu.termine, erste.termine);
        EXPECT_EQ(neu.texte, erste.texte);
        form->frm1_lblAuftragNr->setCaption("240101000017");
        Laden();
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// What the window shows of the list's rows equals what drawing them all anew
// gives.
void ZeigtDieListeWieNeuGemalt(TForm1& f) {
    EXPECT_TRUE(tk::test::ZeigtWasNeuGemaltWuerde(f.frm1_grd1_Liste->viewport()));
}

// A reload draws again only the rows in view that changed, and the list then
// looks as if drawn anew: changed rows, rows moved by an order more, and a
// view changed since the last paint (lines between the rows) are all drawn.
TEST_F(ListeNeuLadenTest, AReloadDrawsTheRowsThatChanged) {
    // the start-up's notice (left up here) does not cover the list
    form->frm1_panInfoTafel->hide();
    form->resize(1200, 700);
    form->oRahmenZ = false;
    Laden();
    Laden();
    ZeigtDieListeWieNeuGemalt(*form);
    const struct {
        const char* fall;
        QStringList sql;
        bool linien;
        bool gemalt;
    } faelle[] = {
        {"nothing changed", {}, false, false},
        {"a text in view changed",
         {"UPDATE auftraege SET `09_Betrifft` = 'Anders' WHERE `01_Auftragnummer` = '240101000004'"}, false, true},
        {"an order more moves the rows",
         {tk::test::OrderInsertSql({LadeAuftrag("240101000000", "Offen", "Meier", "Kurz", "Vorne")})}, false, true},
        {"lines between the rows", {}, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const QString& sql : f.sql) ASSERT_TRUE(db->exec(sql));
        form->oRahmenZ = f.linien;
        Malzaehler zeilen(form->frm1_grd1_Liste->viewport());
        Laden();
        EXPECT_EQ(zeilen.anzahl > 0, f.gemalt);
        ZeigtDieListeWieNeuGemalt(*form);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The selected order's page, read after a reload, writes the order's row as
// read now: that row is drawn again, with what changed in it, and no other.
TEST_F(ListeNeuLadenTest, TheSelectedOrdersReadDrawsItsRowOnly) {
    form->frm1_panInfoTafel->hide();
    form->resize(1200, 700);
    Laden();
    form->frm1_tmrWechsel->Fire();
    QCoreApplication::processEvents();
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    const int zeile = liste->Row();
    ASSERT_GE(zeile, 1);
    const QString nummer = liste->Cells(0, zeile).section('|', 1, 1);
    ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = 'Gerade geaendert' WHERE `01_Auftragnummer` = '" +
                         nummer + "'"));
    Laden();  // the row is still the one read before the change
    ASSERT_TRUE(form->frm1_tmrWechsel->Enabled());

    tk::test::Malregion gemalt(liste->viewport());
    form->frm1_tmrWechsel->Fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(gemalt.region,
              QRegion(0, liste->CellRect(1, zeile).top(), liste->viewport()->width(), liste->RowHeights(zeile)));
    EXPECT_TRUE(liste->Cells(0, zeile).contains("Gerade geaendert"));
    ZeigtDieListeWieNeuGemalt(*form);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// After a reload the appointment page is built again exactly when the orders it
// is built from changed, their order included, in every order of the list: in
// the order the rows come, in the reverse, and sorted by another column. It is
// then the page a build from the list gives.
TEST_F(ListeNeuLadenTest, TheAppointmentPageFollowsEveryChangeOfItsOrders) {
    svc.setNow(QDateTime::fromString("14.03.2026 11:00:00", "dd.MM.yyyy hh:mm:ss"));
    // enough appointments that sorted by subject the next one lies far from the one before
    QStringList mehr;
    for (int i = 0; i < 200; ++i)
        mehr << common::DateiPipe(
            common::kPipeErsetzen, feld::Termin,
            LadeAuftrag(QStringLiteral("240201000%1").arg(i, 3, 10, QChar('0')), "Offen", "Meier", "Kurz",
                        QStringLiteral("Thema %1").arg(i * 99 % 200, 3, 10, QChar('0'))),
            "17.03.2026, 08:00  Intervall: Einmalig");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(mehr)));
    struct Aufraeumen {
        ~Aufraeumen() { db->exec("DELETE FROM auftraege WHERE `01_Auftragnummer` LIKE '240201%'"); }
    } aufraeumen;
    const QString einByte = "UPDATE auftraege SET `%1` = CONCAT(LEFT(`%1`, CHAR_LENGTH(`%1`) - 1), '%2') "
                            "WHERE `01_Auftragnummer` = '%3'";
    const struct {
        const char* fall;
        int spalte;
        bool absteigend;
        QString sql;
        bool neu;
    } faelle[] = {
        {"nothing changed", 1, false, "", false},
        {"a field after the order text", 1, false,
         "UPDATE auftraege SET `21_Zustaendig` = 'Huber' WHERE `01_Auftragnummer` = '240201000007'", false},
        {"an order without appointment", 1, false, einByte.arg("09_Betrifft", "x", "240101000010"), false},
        {"one byte of a subject", 1, false, einByte.arg("09_Betrifft", "x", "240201000007"), true},
        {"descending", 1, true, "", true},
        {"descending, nothing changed", 1, true, "", false},
        {"descending, one byte of a priority", 1, true, einByte.arg("05_Prio", "x", "240201000150"), true},
        {"by subject", 9, false, "", true},
        {"by subject, nothing changed", 9, false, "", false},
        {"by subject, one byte of an appointment", 9, false, einByte.arg("16_Termin", "x", "240201000042"), true},
    };
    form->iListeSpalte = 1;
    form->oListeSort = false;
    Laden();
    vcl::TStringGrid* seite = form->frm1_grd5_Termine;
    ASSERT_GT(seite->RowCount(), 200);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        if (!f.sql.isEmpty()) {
            ASSERT_TRUE(db->exec(f.sql));
        }
        form->iListeSpalte = f.spalte;
        form->oListeSort = f.absteigend;
        const quint64 vorher = seite->model()->stand();
        Laden();
        EXPECT_EQ(seite->model()->stand() != vorher, f.neu);
        const QStringList termine = Bild(*form).termine;
        form->zTerminSeite.da = false;
        form->frm1_btn5_AktuellClick(nullptr);
        EXPECT_EQ(Bild(*form).termine, termine);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// Between two reloads of the same rows the view may change in other ways: the
// reload's view is the one its settings decide, as if nothing came between.
TEST_F(ListeNeuLadenTest, AReloadOfTheSameRowsDecidesTheViewAgain) {
    svc.setNow(QDateTime::fromString("14.03.2026 11:00:00", "dd.MM.yyyy hh:mm:ss"));
    Laden();
    form->frm1_lblAuftragNr->setCaption("240101000017");
    Laden();
    const ListenBild vorher = Bild(*form);
    vcl::TStringGrid* g = form->frm1_grd1_Liste;
    int verborgen = -1;  // a hidden row, not the one shown
    for (int r = 1; r < g->RowCount() && verborgen < 0; ++r)
        if (g->RowHeights(r) == 0 && r != g->Row()) verborgen = r;
    ASSERT_GT(verborgen, 0);
    const struct {
        const char* fall;
        std::function<void()> dazwischen;
    } faelle[] = {
        {"a hidden row shown by hand", [&] { g->setRowHeight(verborgen, g->DefaultRowHeight()); }},
        {"the filter view in between",
         [&] {
             form->zFilterText = "Betreff 1";
             form->frm1_btnStatusAktClick(nullptr);
             form->zFilterText = "<kein Filter>";
         }},
        {"a status switched off for a while",
         [&] {
             form->frm1_imgStatusClick(form->frm1_imgStatus[1]);
             form->oStatusZeigen[1] = true;
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.dazwischen();
        ASSERT_NE(Bild(*form), vorher);
        Laden();
        EXPECT_EQ(Bild(*form), vorher);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The region a widget is painted in since it was last hidden.
class GemaltNachDemZeigen : public QObject {
public:
    explicit GemaltNachDemZeigen(QWidget* w) { w->installEventFilter(this); }
    QRegion region;
    bool verborgen = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            region = QRegion();
            verborgen = true;
        }
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// The list's page left at once after "Aktualisieren" (by F12, F10 or a click on
// a tab) and taken again with F9: the list is drawn whole when it comes back,
// not left showing the page that was shown before.
TEST_F(ListeNeuLadenTest, TheListLeftAtOnceAfterAReloadIsDrawnWhenItComesBack) {
    form->frm1_panInfoTafel->hide();
    form->resize(1200, 700);
    Laden();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* ansicht = form->frm1_grd1_Liste->viewport();
    const struct {
        const char* weg;
        std::function<void()> verlassen;
    } wege[] = {
        {"F12", [] { tk::test::TasteEinreihen(Qt::Key_F12); }},
        {"F10", [] { tk::test::TasteEinreihen(Qt::Key_F10); }},
        {"the tab Termine",
         [&] {
             QTabBar* reiter = form->frm1_tabReiter->tabBar();
             tk::test::KlickEinreihen(reiter, reiter->tabRect(4).center());
         }},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        form->frm1_tabReiter->setActivePageIndex(0);
        QCoreApplication::processEvents();
        GemaltNachDemZeigen gemalt(ansicht);
        tk::test::KlickEinreihen(form->frm1_btn1_Aktuell, form->frm1_btn1_Aktuell->rect().center());
        w.verlassen();
        tk::test::TasteEinreihen(Qt::Key_F9);
        ASSERT_TRUE(tk::test::Abarbeiten());
        ASSERT_EQ(form->frm1_tabReiter->ActivePageIndex(), 0);
        ASSERT_TRUE(gemalt.verborgen);
        EXPECT_TRUE(gemalt.region.contains(ansicht->rect())) << gemalt.region.boundingRect().height();
        ZeigtDieListeWieNeuGemalt(*form);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

}  // namespace
