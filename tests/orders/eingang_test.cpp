// Incoming orders: workstation A writes through a connection of its own,
// workstation B (the order window) polls the changes into its pool and merges
// them into its open list. The poll window is one moment of date and time.
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/serverzeit.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/order_generator.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
namespace feld = kortavel::feld;

// An order of 35 fields with the values the poll and the merge look at.
QString EingangAuftrag(const QString& nr, const QString& zugeordnet, const QString& datum, const QString& zeit,
                const QString& frueher = QString(), const QString& betrifft = "Erst") {
    // The list counts from 0 while the table's columns count from 1, so f[n] fills column n+1:
    // f[5] is `06_Zugeordnet`, f[8] is `09_Betrifft`, f[30] and f[31] are the change date and
    // time. The record begins and ends with a pipe, and fields not set here stay empty.
    QStringList f(35);
    f[0] = nr;
    f[1] = "Auftrag " + nr;
    f[3] = "Offen";
    f[5] = zugeordnet;
    f[6] = "Annahme";
    f[8] = betrifft;
    f[13] = "pc-a => Anna";
    f[27] = frueher;
    // Two date forms are in use: records meant for an INSERT pass "2026-12-13", those handed
    // straight to the pool functions pass "13.12.2026", the form the window itself shows.
    f[29] = "0";
    f[30] = datum;
    f[31] = zeit;
    f[32] = "2026-01-01";
    f[33] = "08:00:00";
    return "|" + f.join('|') + "|";
}

QString Nr(const QString& record) { return common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record, "!!"); }

// Starts at row 1 because row 0 holds no order, and skips blank cells. A grid with RowCount 2 and
// one blank row therefore gives an empty list, so tests that care about that blank row also check
// RowCount.
QStringList EingangNummern(const vcl::TStringGrid* grid) {
    QStringList nr;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (!grid->Cells(0, r).isEmpty()) nr << Nr(grid->Cells(0, r));
    return nr;
}

QDateTime Zeit(const char* text) { return kortavel::EingangZeitLesen(QString::fromLatin1(text)); }

// Three database connections take part: `db` from the suite sets up and inspects the table, `a`
// plays workstation A, and form->lzBank belongs to B's window. The class shares its name with the
// function kortavel::Eingang, which is why only single names are imported from that namespace here
// and the function is called with its full name.
class Eingang : public tk::test::OrderSchemaSuite<Eingang> {
public:
    static constexpr const char* kDatenbank = "eingang";

protected:
    // `db` is static, so one database serves the tests of this suite and rows would carry over
    // from one to the next. Emptying the table first lets each test count and compare exact order
    // numbers.
    void SetUp() override {
        OrderSchemaSuite::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
    }
    // Workstation A: a connection of its own.
    void A(const QString& sql) {
        // Opened on the first statement and kept afterwards, so session settings last: a SET
        // time_zone sent through A() still holds for the reads and writes that follow in the same
        // test.
        if (!a) {
            a = std::make_unique<vcl::TSQLConnection>();
            db->configure(*a);
            ASSERT_TRUE(a->Open()) << a->LastError().toStdString();
        }
        ASSERT_TRUE(a->Execute(sql)) << a->LastError().toStdString() << "\n" << sql.toStdString();
    }
    // Workstation B: the order window on its own connection, list of `mitarbeiter` loaded.
    void B(const QString& mitarbeiter, const QString& fensterEnde) {
        // The order of steps matters. The start timer is switched off once the window is shown,
        // the database must be open before the employee's list is loaded, and the recorded service
        // calls are cleared last so that a test counts only its own.
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
        form->frm1_tmrStart->setEnabled(false);
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
        form->zBenutzerAktuell = "|Bert|x|1111111111111111111111111111111|";
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
        form->frm1_stbStatus->Panels(5).setText("0");
        if (form->frm1_cbMitarbeiter->IndexOf(mitarbeiter) < 0) form->frm1_cbMitarbeiter->Add(mitarbeiter);
        form->frm1_cbMitarbeiter->setText(mitarbeiter);
        form->frm1_btn1_AktuellClick(nullptr);
        // Must come after the load, because the load itself sets the start of the incoming window
        // to the current time. An empty `fensterEnde` keeps that value, which the tests about
        // clocks and time zones need.
        if (!fensterEnde.isEmpty()) form->frm1_ed8_ZeitEnde->setText(fensterEnde);
        form->zUngelesen = "|";
        // Leaves the filter on the own sender off, so orders are polled whoever wrote them. The
        // test of own saves switches it on itself.
        form->oAbsender = false;
        svc.clear();
    }
    // Tag 1 is set right before the click to run the poll as the program's own. The stop box test
    // clicks without setting it, to act as the user's button.
    void Abfragen() {
        Seite().frm1_btn8_Aktuell->Tag = 1;
        Seite().frm1_btn8_AktuellClick(nullptr);
    }
    kortavel::EingangSeite& Seite() { return kortavel::Eingang(*form); }
    QStringList Pool() const { return EingangNummern(form->frm1_grd8_Liste); }
    QStringList Liste() const { return EingangNummern(form->frm1_grd1_Liste); }
    // Looks the order up by its number because a merge can replace, append or remove rows, so a
    // row index means nothing afterwards. An order that is not in the list gives an empty string.
    QString Zeile(const QString& nr) const {
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (Nr(form->frm1_grd1_Liste->Cells(0, r)) == nr) return form->frm1_grd1_Liste->Cells(0, r);
        return {};
    }

    // Members are destroyed in reverse order: the window goes first, then A's connection, and the
    // program folder last, so the folder exists for as long as the window does.
    tk::test::TempFolder programm{true};
    std::unique_ptr<vcl::TSQLConnection> a;
    std::unique_ptr<TForm1> form;
};

TEST_F(Eingang, WindowIsOneMomentAcrossMidnightAndDaysWithTheEmployeeFilter) {
    // The rows straddle the turn of the year, and their numbers do not follow their change times:
    // 6 changed on 2 January at midnight, 4 on 3 January at noon. That is why a result in order of
    // change reads "3 6 4" and not "3 4 6".
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        EingangAuftrag("1", "Meier", "2026-12-31", "23:59:58"),
        EingangAuftrag("2", "Meier", "2026-12-31", "23:59:59"),
        EingangAuftrag("3", "Mei / O'Brien", "2027-01-01", "00:00:01"),
        EingangAuftrag("4", "Huber", "2027-01-03", "12:00:00", "O'Brien"),
        EingangAuftrag("5", "Meier", "2026-12-30", "23:59:59"),
        EingangAuftrag("6", "100% Team", "2027-01-02", "00:00:00"),
    })));
    // The window includes its first second, so a start of 23:59:59 still finds order 2. "Mei"
    // finds only order 3, whose assignment "Mei / O'Brien" lists it as a whole name, and not the
    // orders of "Meier". "O'Brien" finds 3 by assignment and 4 by the former employee. "Annahme"
    // is in the accepting field of all six, so it shows the full order by time.
    const struct {
        const char* ab;
        const char* mitarbeiter;
        const char* erwartet;
    } faelle[] = {
        {"31.12.2026 23:59:59", "<Alle Mitarbeiter>", "2 3 6 4"},
        {"01.01.2027 00:00:00", "<Alle Mitarbeiter>", "3 6 4"},
        // a later day at an earlier time of day is inside the window
        {"02.01.2027 13:00:00", "<Alle Mitarbeiter>", "4"},
        {"03.01.2027 12:00:01", "<Alle Mitarbeiter>", ""},
        // assigned, accepted, or formerly had, as whole names with case ignored; quotes and "%" are text
        {"31.12.2026 00:00:00", "O'Brien", "3 4"},
        {"31.12.2026 00:00:00", "Mei", "3"},
        {"31.12.2026 00:00:00", "meier", "1 2"},
        {"30.12.2026 00:00:00", "100%", ""},
        {"30.12.2026 00:00:00", "100% Team", "6"},
        {"30.12.2026 00:00:00", "Annahme", "5 1 2 3 6 4"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.ab) + " " + f.mitarbeiter);
        // An empty sender excludes nobody: all six rows were written as "pc-a => Anna" and still
        // come back. The connection may be null here, while a later test passes the window's own.
        const QString sql = kortavel::EingangSql(nullptr, QString::fromUtf8(f.mitarbeiter), Zeit(f.ab), QString());
        QStringList nr;
        // The row text starts with a pipe, so section 2 is the second column, the order number. A
        // query object counts its columns from 0 and reads the same column as Field(1).
        for (const QString& z : db->rows(sql)) nr << z.section('|', 2, 2);
        EXPECT_EQ(nr.join(' ').toStdString(), f.erwartet);
    }
    // the own sender's saves stay out, others' stay in
    const QString ohne = kortavel::EingangSql(nullptr, "<Alle Mitarbeiter>", Zeit("01.01.2027 00:00:00"), "pc-a => Anna");
    // Orders 3, 6 and 4 lie in this window and share one sender, so excluding that sender leaves 0
    // rows and excluding another one leaves 3.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM (" + ohne + ") AS t"), "0");
    const QString andere = kortavel::EingangSql(nullptr, "<Alle Mitarbeiter>", Zeit("01.01.2027 00:00:00"), "pc-b => Anna");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM (" + andere + ") AS t"), "3");
    // a user whose name only starts like ours is another sender
    const QString kurz = kortavel::EingangSql(nullptr, "<Alle Mitarbeiter>", Zeit("01.01.2027 00:00:00"), "pc-a => Ann");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM (" + kurz + ") AS t"), "3");
    // case is ignored as the program ignores it, also for Š/š, which the server's LOWER() keeps apart
    ASSERT_TRUE(db->exec(QString::fromUtf8("UPDATE auftraege SET `14_Absender` = 'pc-a => Šimek  (01.01.2027, 00:00:01  (Fr))'")));
    // The count is 0 only when the mask is the full sender name with case ignored. The other masks
    // must leave all 3 rows in: "Šime" is only the beginning of the name, the bracket in "Šimek ("
    // is not part of it, and "Łimek" is a different name although it differs in one letter.
    for (const auto& [maske, anzahl] : {std::pair{"PC-A => šimek", "0"}, std::pair{"pc-a => Šime", "3"},
                                        std::pair{"pc-a => Šimek (", "3"}, std::pair{"pc-a => Łimek", "3"}}) {
        SCOPED_TRACE(maske);
        const QString sql = kortavel::EingangSql(nullptr, "<Alle Mitarbeiter>", Zeit("01.01.2027 00:00:00"), QString::fromUtf8(maske));
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM (" + sql + ") AS t"), anzahl);
    }
    // a name too long for a pattern the server compiles: the poll still runs
    const QString lang = kortavel::EingangSql(nullptr, "<Alle Mitarbeiter>", Zeit("01.01.2027 00:00:00"),
                                              "pc-a => " + QString(40000, u'\u0160'));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM (" + lang + ") AS t"), "3");
}

TEST_F(Eingang, APollThatFindsNothingIsOneIndexedQuery) {
    QStringList alt;
    // The orders alternate between two employees and spread over 1 to 28 November, so a window
    // starting on 13 December matches none of them. With 3000 rows a scan of the whole table would
    // be a clearly worse plan than the index. The day is padded to two digits to make a valid
    // date.
    for (int i = 0; i < 3000; ++i)
        alt << EingangAuftrag(QString::number(500000 + i), i % 2 ? "Meier" : "Huber", "2026-11-" + QString::number(1 + i % 28).rightJustified(2, '0'), "10:00:00");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(alt, 5000)));
    // Refreshes the table's statistics after the bulk insert, so that the plan checked below is
    // chosen for 3000 rows and not for the nearly empty table from before.
    ASSERT_TRUE(db->exec("ANALYZE TABLE auftraege"));
    for (const char* mitarbeiter : {"<Alle Mitarbeiter>", "Meier"}) {
        SCOPED_TRACE(mitarbeiter);
        const QString sql = kortavel::EingangSql(nullptr, mitarbeiter, Zeit("13.12.2026 10:00:00"), "pc-a => Bert");
        // EXPLAIN returns one row per table access, so a single row means no union and no second
        // lookup. Its sixth column names the index the server chose.
        const QStringList plan = db->rows("EXPLAIN " + sql);
        ASSERT_EQ(plan.size(), 1);
        EXPECT_EQ(plan[0].section('|', 6, 6), "Aenderung") << plan[0].toStdString();
    }
}

TEST_F(Eingang, EachVersionIsDeliveredOnceAndWaitingOrdersStayInThePool) {
    // v1 and v2 share number, date and time and differ only in one field. They stand for two saves
    // within the same second, which a comparison by time stamp alone would take for one.
    const QString v1 = EingangAuftrag("7", "Meier", "13.12.2026", "10:00:00");
    const QString v2 = EingangAuftrag("7", "Meier", "13.12.2026", "10:00:00", QString(), "Zweit");
    const QString acht = EingangAuftrag("8", "Meier", "13.12.2026", "10:00:01");
    kortavel::EingangGesehen gesehen;
    EXPECT_EQ(gesehen.Neue({v1, acht}, Zeit("13.12.2026 09:59:59")), QStringList({v1, acht}));
    // the overlap brings both back: only a changed version (same second) is new
    EXPECT_EQ(gesehen.Neue({v2, acht}, Zeit("13.12.2026 09:59:59")), QStringList({v2}));
    // what the window no longer reaches is forgotten
    EXPECT_TRUE(gesehen.Neue({acht}, Zeit("13.12.2026 10:00:01")).isEmpty());
    // The window now starts at 10:00:01. Order 7, changed at 10:00:00, drops out of the memory,
    // while order 8 lies exactly on the start and stays, which leaves 1. So the memory does not
    // grow with the running time of the program.
    EXPECT_EQ(gesehen.Anzahl(), 1);

    const QString neun = EingangAuftrag("9", "Meier", "13.12.2026", "10:00:02");
    // a newer version replaces the waiting one in place; markers and empty rows go
    EXPECT_EQ(kortavel::PoolZusammenfuehren({v1, "|[verschoben]|", "", acht}, {neun, v2}),
              QStringList({v2, acht, neun}));
    // The newest change stands in the middle of the list, so the result has to come from comparing
    // all entries and not from taking the last. With no entries the given start comes back
    // unchanged.
    EXPECT_EQ(kortavel::NeuesteAenderung({v1, neun, acht}, Zeit("13.12.2026 09:00:00")), Zeit("13.12.2026 10:00:02"));
    EXPECT_EQ(kortavel::NeuesteAenderung({}, Zeit("13.12.2026 09:00:00")), Zeit("13.12.2026 09:00:00"));
    // the next window never starts after the server's time, nor before the last one
    EXPECT_EQ(kortavel::NaechsterBezug({v1, neun}, Zeit("13.12.2026 09:00:00"), Zeit("13.12.2026 10:00:01")),
              Zeit("13.12.2026 10:00:01"));
    // An invalid server time sets no upper limit, so the newest change at 10:00:00 becomes the
    // next start.
    EXPECT_EQ(kortavel::NaechsterBezug({v1}, Zeit("13.12.2026 09:00:00"), QDateTime()), Zeit("13.12.2026 10:00:00"));
    // Here the limits contradict each other: the server says 10:00:00 but the last window began at
    // 11:00:00. The last start wins, so the window does not move backwards.
    EXPECT_EQ(kortavel::NaechsterBezug({neun}, Zeit("13.12.2026 11:00:00"), Zeit("13.12.2026 10:00:00")),
              Zeit("13.12.2026 11:00:00"));
}

TEST_F(Eingang, SavedOnAShowsInBsListReplacedAppendedOrGone) {
    // Orders 100 to 102 are Meier's and make up B's list; 200 belongs to Huber. Each kind of
    // change gets one order: 100 is untouched, 101 is changed, 102 is given away, and 103 is added
    // later.
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00"),
        EingangAuftrag("101", "Meier", "2026-12-13", "09:00:00"),
        EingangAuftrag("102", "Meier", "2026-12-13", "09:00:00"),
        EingangAuftrag("200", "Huber", "2026-12-13", "09:00:00"),
    })));
    B("Meier", "13.12.2026 10:00:00");
    ASSERT_EQ(Liste(), QStringList({"100", "101", "102"}));
    svc.setNow(Zeit("13.12.2026 10:05:00"));

    A("UPDATE auftraege SET `09_Betrifft` = 'Neu', `31_DateAenderung` = '2026-12-13', `32_TimeAenderung` = '10:01:00' "
      "WHERE `01_Auftragnummer` = '101'");
    A(tk::test::OrderInsertSql({EingangAuftrag("103", "Meier", "2026-12-13", "10:02:00")}));
    // Naming Meier as the former employee is what still brings this order into B's poll. Without
    // it B would not hear that 102 has left and would go on showing it.
    A("UPDATE auftraege SET `06_Zugeordnet` = 'Huber', `28_Mitarbeiter_No` = 'Meier', `32_TimeAenderung` = '10:03:00' "
      "WHERE `01_Auftragnummer` = '102'");
    A("UPDATE auftraege SET `32_TimeAenderung` = '10:04:00' WHERE `01_Auftragnummer` = '200'");

    Abfragen();
    // The pool is in order of change, 10:01, 10:02 and 10:03. Order 200 changed too but names
    // Meier nowhere, so it is missing.
    EXPECT_EQ(Pool(), QStringList({"101", "103", "102"}));
    EXPECT_EQ(Seite().frm1_lbl8_Anzahl->Caption(), "Auftragsliste (3)");
    EXPECT_TRUE(form->frm1_lblTab8->Visible());
    EXPECT_EQ(form->frm1_stbStatus->Panels(4).Text(), "3");
    // the next window starts at the newest change seen, not at this clock
    EXPECT_EQ(Seite().frm1_ed8_ZeitStart->Text(), "13.12.2026 09:59:59");
    // Two fields describe the window. The first shows where this poll began, one second before the
    // 10:00:00 that was set. This one holds the basis of the next poll, the newest change at
    // 10:03:00, although B's clock already says 10:05:00.
    EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(), "13.12.2026 10:03:00");

    Seite().frm1_btn8_VerarbeitenClick(0);
    EXPECT_EQ(Liste(), QStringList({"100", "101", "103"}));
    // Row 2 is where 101 stood before, so the new version has replaced the old one in its place.
    // Order 103 was appended and 102 removed.
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, form->frm1_grd1_Liste->Cells(0, 2)), "Neu");
    for (const char* nr : {"101", "103"})
        EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Leseflag, Zeile(nr)), "1") << nr;
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Leseflag, Zeile("100")), "0");
    EXPECT_EQ(form->zUngelesen, "|101|103|");
    // the counters the merge kept up are those a full pass of the status view finds
    const auto anzahl = form->iStatusAnzahl;
    const QString gezeigt = form->frm1_lblAufShow->Caption(), gesamt = form->frm1_lblAufGes->Caption();
    EXPECT_EQ(gesamt, "Gesamt: 3");
    form->frm1_btnStatusAkt->Tag = 1;
    form->frm1_btnStatusAktClick(nullptr);
    EXPECT_EQ(form->iStatusAnzahl, anzahl);
    EXPECT_EQ(form->frm1_lblAufShow->Caption(), gezeigt);
    EXPECT_EQ(form->frm1_lblAufGes->Caption(), gesamt);
    EXPECT_EQ(form->frm1_grd8_Liste->RowCount(), 1);
    EXPECT_FALSE(form->frm1_lblTab8->Visible());
    EXPECT_EQ(form->frm1_stbStatus->Panels(4).Text(), "0");

    // the overlap brings 102 back unchanged: nothing new, nothing merged twice
    Abfragen();
    // The second poll starts at 10:02:59 and so reads 102, changed at 10:03:00, once more. It was
    // already delivered in this version and must not return to the pool.
    EXPECT_TRUE(Pool().isEmpty());
    // A poll without news leaves one blank row under row 0, unlike the merge, which leaves a
    // RowCount of 1. The merge that follows has to pass over this blank row and add nothing to the
    // list.
    EXPECT_EQ(form->frm1_grd8_Liste->RowCount(), 2);
    EXPECT_EQ(Seite().frm1_lbl8_Anzahl->Caption(), "Auftragsliste (0)");
    Seite().frm1_btn8_VerarbeitenClick(0);
    EXPECT_EQ(Liste(), QStringList({"100", "101", "103"}));
    EXPECT_EQ(form->zUngelesen, "|101|103|");
}

// "Auftragseingänge sichtbar verschieben" scrolls the list to its new rows, but not
// while the pointer stands over the rows: a click on its way there would pick
// whichever order had moved under it.
TEST_F(Eingang, IncomingOrdersMoveTheListOnlyWhileThePointerIsElsewhere) {
    // Eighty rows do not fit into the window's 700 pixels. With a list that fits there would be
    // nothing to scroll, and the two cases could not be told apart.
    QStringList auftraege;
    for (int i = 0; i < 80; ++i) auftraege << EingangAuftrag(QString::number(100 + i), "Meier", "2026-12-13", "09:00:00");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql(auftraege)));
    B("Meier", "13.12.2026 10:00:00");
    form->oListeNTop = true;
    form->show();
    form->resize(1000, 700);
    // Layout requests are posted events, and settling one layout can post another for its parent,
    // hence several rounds. The pointer position and the scrolling below need the final size of
    // the list.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    int minute = 1;
    for (bool darueber : {true, false}) {
        SCOPED_TRACE(darueber ? "pointer over the rows" : "pointer elsewhere");
        liste->setTopRow(1);
        const QWidget* zeilen = liste->viewport();
        // The point lies 50 pixels left of and above the window, so it is certainly not over the
        // rows.
        QCursor::setPos(darueber ? zeilen->mapToGlobal(zeilen->rect().center()) : form->mapToGlobal(QPoint(-50, -50)));
        A(tk::test::OrderInsertSql(
            {EingangAuftrag(QString::number(500 + minute), "Meier", "2026-12-13", QStringLiteral("10:0%1:00").arg(minute))}));
        // The counter gives each round its own order number and a later change time, 501 at 10:01
        // and 502 at 10:02, so the second poll finds a new order as well. It is raised before the
        // size check, so the expected sizes are 80 + 2 - 1 = 81 and then 82.
        ++minute;
        Abfragen();
        Seite().frm1_btn8_VerarbeitenClick(0);
        ASSERT_EQ(Liste().size(), 80 + minute - 1);
        if (darueber)
            EXPECT_EQ(liste->TopRow(), 1);
        else
            EXPECT_GT(liste->TopRow(), 1);
    }
}

// An order with an appointment taken over from the pool is on the page "Termine"
// at once, as after a reload of the list.
TEST_F(Eingang, AnOrderTakenOverFromThePoolShowsItsAppointment) {
    B("Meier", "13.12.2026 10:00:00");
    form->oPruefen = true;
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    A(tk::test::OrderInsertSql({common::DateiPipe(common::kPipeErsetzen, feld::Termin,
                                                  EingangAuftrag("103", "Meier", "2026-12-13", "10:02:00"),
                                                  "16.12.2026, 08:00  Intervall: Einmalig")}));
    Abfragen();
    ASSERT_EQ(Pool(), QStringList{"103"});
    Seite().frm1_btn8_VerarbeitenClick(0);
    ASSERT_EQ(Liste(), QStringList{"103"});
    QStringList termine;
    // Field 9 of an appointment row holds the order number. Comparing the whole list also shows
    // that the order was entered once and not twice.
    for (int r = 1; r < form->frm1_grd5_Termine->RowCount(); ++r)
        termine << common::FeldRoh(form->frm1_grd5_Termine->Cells(0, r), 9);
    EXPECT_EQ(termine, QStringList{"103"});
}

TEST_F(Eingang, AnOrderLeavesTheListOnlyWhenItNoLongerNamesTheEmployee) {
    // "Mai" is also the beginning of "Maier". A comparison by part of the name would poll order
    // 200 and would keep 102 after it has gone to Maier.
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        EingangAuftrag("100", "Mai", "2026-12-13", "09:00:00"),
        EingangAuftrag("101", "Mai / Huber", "2026-12-13", "09:00:00"),
        EingangAuftrag("102", "Mai", "2026-12-13", "09:00:00"),
        EingangAuftrag("200", "Maier", "2026-12-13", "09:00:00"),
    })));
    B("Mai", "13.12.2026 10:00:00");
    ASSERT_EQ(Liste(), QStringList({"100", "101", "102"}));
    svc.setNow(Zeit("13.12.2026 10:05:00"));

    // Maier's order changes: not Mai's
    A("UPDATE auftraege SET `09_Betrifft` = 'Neu', `32_TimeAenderung` = '10:01:00' WHERE `01_Auftragnummer` = '200'");
    // given back to Mai after she had it before: stays
    A("UPDATE auftraege SET `06_Zugeordnet` = 'Huber / MAI', `28_Mitarbeiter_No` = 'Mai / ', "
      "`32_TimeAenderung` = '10:02:00' WHERE `01_Auftragnummer` = '101'");
    // taken from Mai: leaves
    A("UPDATE auftraege SET `06_Zugeordnet` = 'Maier', `28_Mitarbeiter_No` = 'Mai / ', `32_TimeAenderung` = '10:03:00' "
      "WHERE `01_Auftragnummer` = '102'");

    Abfragen();
    EXPECT_EQ(Pool(), QStringList({"101", "102"}));
    Seite().frm1_btn8_VerarbeitenClick(0);
    // Both pooled orders name Mai as a former employee, so that field cannot decide. The current
    // assignment does: "Huber / MAI" still lists her, with case ignored, while "Maier" does not.
    EXPECT_EQ(Liste(), QStringList({"100", "101"}));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Zugeordnet, Zeile("101")), "Huber / MAI");
}

TEST_F(Eingang, AnOrderNewOnAOpensAsTemplateFromBsPool) {
    B("Meier", "13.12.2026 10:00:00");
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    A(tk::test::OrderInsertSql({EingangAuftrag("103", "Meier", "2026-12-13", "10:02:00", QString(), "Beamer")}));
    // Keeps the order in the pool after the poll. The picture used below works on the selected row
    // of the pool, so the order must not have moved to the list by then.
    form->oAutoMove = false;
    Abfragen();
    ASSERT_EQ(Pool(), QStringList({"103"}));

    programm.write("Vorlagen/Vorlage_Auftragsdaten.rtf", "{\\rtf1\\ansi <AUFNR>: <AUFTI>}");
    // Writing a file is how the Temp folder comes into being; its content does not matter. The
    // export below is written into this folder.
    programm.write("Temp/.keep", "");
    form->zVorlagenPfad = programm.path() + "Vorlagen/";
    form->zTempPfad = programm.path() + "Temp/";
    form->zBenutzerAktuell = "|Bert|x|" + QString(100, u'1') + "|";
    auto* vorlage = form->findComponent<vcl::TImage>("frm1_img8_Vorlage");
    ASSERT_NE(vorlage, nullptr);
    form->frm1_grd8_Liste->setCurrent(1, 1);
    vorlage->OnClick(vorlage);
    const auto* geoeffnet = svc.last("OpenDocument");
    ASSERT_NE(geoeffnet, nullptr) << svc.lastMessage().toStdString();
    EXPECT_TRUE(geoeffnet->text.endsWith("Temp/Export.rtf"));
    // Both placeholders of the template are replaced from the pooled record: <AUFNR> by its
    // number, <AUFTI> by its second field.
    EXPECT_TRUE(programm.read("Temp/Export.rtf").contains("103: Auftrag 103"));
}

TEST_F(Eingang, UnsavedInputDefersTheMergeAndLosesNothingAcrossMidnight) {
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00")})));
    B("<Alle Mitarbeiter>", "13.12.2026 23:59:50");
    svc.setNow(Zeit("14.12.2026 00:00:30"));
    A("UPDATE auftraege SET `09_Betrifft` = 'V1', `32_TimeAenderung` = '23:59:55' WHERE `01_Auftragnummer` = '100'");

    // This label is visible while an order is being edited, so showing it is enough to stand for
    // unsaved input. The merge must then leave the list and the pool as they are.
    form->frm1_lblEintragen->show();
    Abfragen();
    Seite().frm1_btn8_VerarbeitenClick(0);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, Zeile("100")), "Erst");
    EXPECT_EQ(Pool(), QStringList({"100"}));

    A(tk::test::OrderInsertSql({EingangAuftrag("101", "Meier", "2026-12-14", "00:00:10")}));
    A("UPDATE auftraege SET `09_Betrifft` = 'V2', `31_DateAenderung` = '2026-12-14', `32_TimeAenderung` = '00:00:20' "
      "WHERE `01_Auftragnummer` = '100'");
    Abfragen();
    // Version V2 of order 100 is newer than 101, yet 100 stays first: it replaces the waiting V1
    // in place and keeps its position. Both changes carry a time of day smaller than the window's
    // start of 23:59:55, so only a comparison of date and time together finds them.
    EXPECT_EQ(Pool(), QStringList({"100", "101"}));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, form->frm1_grd8_Liste->Cells(0, 1)), "V2");

    form->frm1_lblEintragen->hide();
    Seite().frm1_btn8_VerarbeitenClick(0);
    EXPECT_EQ(Liste(), QStringList({"100", "101"}));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, Zeile("100")), "V2");
}

TEST_F(Eingang, APollGivesTheStopBoxBackAsItWasAlsoWhenItFails) {
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00")})));
    B("<Alle Mitarbeiter>", "13.12.2026 10:00:00");
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    A("UPDATE auftraege SET `32_TimeAenderung` = '10:01:00' WHERE `01_Auftragnummer` = '100'");
    Abfragen();
    ASSERT_EQ(Pool(), QStringList({"100"}));

    // Runs the poll with the box clear and ticked, and each time once with a readable and once
    // with a missing table. The box must come back as it was in all four cases.
    for (bool gestoppt : {false, true}) {
        for (bool scheitert : {false, true}) {
            SCOPED_TRACE(testing::Message() << "gestoppt " << gestoppt << " scheitert " << scheitert);
            form->frm1_chk8_Stopp->Tag = 1;
            form->frm1_chk8_Stopp->setChecked(gestoppt);
            form->frm1_chk8_Stopp->Tag = 0;
            // The window may not move in the successful case either: the overlap returns only
            // order 100, already delivered and still waiting, and its change at 10:01:00 remains
            // the newest.
            const QString ende = form->frm1_ed8_ZeitEnde->Text();
            // Taking the table away makes the read itself fail while the connection stays up. It
            // is renamed back right after the poll, before anything is checked, because the
            // following rounds and tests need it.
            if (scheitert) A("RENAME TABLE auftraege TO auftraege_weg");
            Seite().frm1_btn8_AktuellClick(nullptr);  // the user's button
            if (scheitert) A("RENAME TABLE auftraege_weg TO auftraege");
            EXPECT_EQ(form->frm1_chk8_Stopp->Checked(), gestoppt);
            EXPECT_TRUE(Seite().frm1_btn8_Aktuell->isEnabled());
            // a failed read keeps the window and the waiting order
            EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(), ende);
            EXPECT_EQ(Pool(), QStringList({"100"}));
        }
    }
    // Not even the failed polls started from the user's button open a message box.
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(Eingang, ThePassReadsOnItsOwnConnectionAndTheCloseWaitsForIt) {
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00"),
        EingangAuftrag("101", "Meier", "2026-12-13", "09:00:00"),
    })));
    B("Meier", "13.12.2026 10:00:00");
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    // Lets the finished pass merge its pool into the list by itself. The test never calls the
    // merge, so the changed row found below must come from the pass.
    form->oAutoMove = true;
    A("UPDATE auftraege SET `09_Betrifft` = 'Neu', `32_TimeAenderung` = '10:01:00' WHERE `01_Auftragnummer` = '101'");

    const unsigned long eigene = form->lzBank->ThreadId();
    form->frm1_tmrThreadE->setEnabled(true);
    form->frm1_tmrThreadETimer(nullptr);
    // the window thread goes on while the worker reads
    EXPECT_EQ(form->frm1_img8_Thread->Tag, 1);
    // While a pass runs, the timer is off and the stop box ticked, so no second pass can begin.
    // Both are checked again after the wait, when they must be back as before.
    EXPECT_FALSE(form->frm1_tmrThreadE->Enabled());
    EXPECT_TRUE(form->frm1_chk8_Stopp->Checked());
    EXPECT_TRUE(form->AufWorkerWarten(10000));

    EXPECT_EQ(Liste(), QStringList({"100", "101"}));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, Zeile("101")), "Neu");
    EXPECT_EQ(form->frm1_grd8_Liste->RowCount(), 1);
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());
    EXPECT_TRUE(form->frm1_tmrThreadE->Enabled());
    // the pass read on a server connection of its own
    const std::shared_ptr<vcl::TSQLConnection> bank = Seite().PassVerbindung();
    ASSERT_TRUE(bank);
    EXPECT_TRUE(bank->Connected());
    EXPECT_NE(bank->ThreadId(), eigene);
    EXPECT_EQ(form->lzBank->ThreadId(), eigene);
    // and reads causally, as the lock reads do: a lagging cluster node waits for the others' writes
    vcl::TSQLQuery kausal(bank.get());
    // wsrep_sync_wait belongs to Galera clusters. The value 1 makes reads wait until the node has
    // applied the writes already made elsewhere in the cluster.
    kausal.setSQL("SELECT @@SESSION.wsrep_sync_wait");
    ASSERT_TRUE(kausal.Open()) << bank->LastError().toStdString();
    EXPECT_EQ(kausal.Field(0), "1");
    kausal.Close();

    // with the box ticked no pass starts
    form->frm1_chk8_Stopp->setChecked(true);
    form->frm1_tmrThreadETimer(nullptr);
    EXPECT_EQ(form->frm1_img8_Thread->Tag, 0);
}

TEST_F(Eingang, ALockReleasedOnALeavesBsDisplayWithoutAChangeStamp) {
    const QString sperre = kortavel::BearbeitungsSperreText("13.12.2026, 10:00:00", "Anna", "pc-a");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        common::DateiPipe(common::kPipeErsetzen, feld::Schutz, EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00"), sperre),
    })));
    B("Meier", "13.12.2026 10:00:00");
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    form->frm1_grd1_Liste->setCurrent(0, 1);
    form->frm1_btn2_Aktuell->Tag = 0;
    form->frm1_btn2_AktuellClick(nullptr);
    // The locked state is remembered as it is shown, so that the test need only see it change and
    // does not depend on the particular value or wording.
    const int gesperrt = form->frm1_pan1_Schloss->Tag;
    const QString infoGesperrt = form->frm1_lbl1_SchutzInfo->Caption();

    // The change stamp stays at 09:00:00, before the window's start at 10:00:00, so the query for
    // changed orders cannot return this row. B has to learn of the release in another way during
    // the same poll.
    A("UPDATE auftraege SET `35_SCHUTZ` = '' WHERE `01_Auftragnummer` = '100'");
    Abfragen();
    EXPECT_NE(form->frm1_pan1_Schloss->Tag, gesperrt);
    EXPECT_NE(form->frm1_lbl1_SchutzInfo->Caption(), infoGesperrt);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Schutz, Zeile("100")), "");
    // not a change: nothing pooled, nothing marked unread, the window stays
    EXPECT_TRUE(Pool().isEmpty());
    EXPECT_EQ(form->zUngelesen, "|");
    EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(), "13.12.2026 10:00:00");
}

TEST_F(Eingang, AWorkstationWhoseClockIsBehindReachesTheOthersListInOnePoll) {
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({EingangAuftrag("100", "Bernd", "2026-01-01", "09:00:00")})));
    // B on time: its load starts the incoming window now
    svc.setNow(QDateTime::currentDateTime());
    // The empty second argument keeps the window start that the load sets. Together with the real
    // current time set above, this matches the server's NOW(), against which the stamp is checked.
    B("<Alle Mitarbeiter>", QString());
    ASSERT_EQ(Liste(), QStringList({"100"}));

    // A, five minutes behind, saves a new order
    QProcess platzA;
    // A runs as a process of its own because its clock has to differ from B's. The last argument
    // is the offset in seconds: -300 puts it five minutes back.
    platzA.start(TK_AUFTRAG_PROBE, {db->name(), "pc-a", "1", "Spaet-", "-300"});
    ASSERT_TRUE(platzA.waitForFinished(60000));
    const QString ausgabe = QString::fromLocal8Bit(platzA.readAllStandardOutput());
    ASSERT_TRUE(ausgabe.contains("ergebnis 1 0 0")) << ausgabe.toStdString()
                                                   << platzA.readAllStandardError().toStdString();
    // The order number is not known beforehand, so it is cut from the output: the word that
    // follows "gespeichert ". The tolerance of 60 seconds in the next check is far below the
    // offset of 300, so a stamp taken from A's clock would fail it.
    const QString nr = ausgabe.section("gespeichert ", 1, 1).section(' ', 0, 0);
    // the stamp is the server's time, not A's clock
    EXPECT_EQ(db->value("SELECT ABS(TIMESTAMPDIFF(SECOND, TIMESTAMP(`31_DateAenderung`, `32_TimeAenderung`), NOW())) < 60 "
                        "FROM auftraege WHERE `01_Auftragnummer` = '" + nr + "'"),
              "1");

    Abfragen();
    Seite().frm1_btn8_VerarbeitenClick(0);
    EXPECT_EQ(Liste(), QStringList({"100", nr}));
    // the next window starts at that change, in the server's time
    EXPECT_EQ(form->frm1_ed8_ZeitEnde->Text(),
              db->value("SELECT DATE_FORMAT(TIMESTAMP(`31_DateAenderung`, `32_TimeAenderung`), '%d.%m.%Y %H:%i:%s') "
                        "FROM auftraege WHERE `01_Auftragnummer` = '" + nr + "'"));
}

// A workstation named beyond the code page: its own saves stay out of its incoming
// orders, in the escaped form the stock latin1 column stores as in a column that
// holds the name as typed; another user's saves on it come in.
TEST_F(Eingang, OwnSavesOfAWorkstationNamedBeyondTheCodePageStayOut) {
    // The "ü" exists in latin1, but "ł" and the emoji do not. The stock column holds these two as
    // decimal character references, &#322; and &#128512;, while the window's caption holds the
    // name as typed. The poll has to recognise both as the same workstation.
    const QString pc = QString::fromUtf8("büro-ł😀");
    auto von = [](const QString& nr, const char* absender, const QString& zeit) {
        return common::DateiPipe(common::kPipeErsetzen, feld::Absender, EingangAuftrag(nr, "Meier", "2026-12-13", zeit),
                                 QString::fromUtf8(absender));
    };
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        von("100", "büro-&#322;&#128512; => Bert  (13.12.2026, 10:01:00  (So))", "10:01:00"),
        von("101", "büro-&#322;&#128512; => Berta  (13.12.2026, 10:02:00  (So))", "10:02:00"),
    })));
    B("<Alle Mitarbeiter>", "13.12.2026 10:00:00");
    form->frm1_lblPCName->setCaption(pc);
    form->oAbsender = true;
    Abfragen();
    // Order 100 comes from this workstation and from Bert, B's user, so it is left out. "Berta" on
    // the same workstation only begins like Bert and is another sender.
    EXPECT_EQ(Pool(), QStringList({"101"}));
    EXPECT_EQ(form->frm1_stbStatus->Panels(4).Text(), "1");

    ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `14_Absender` TEXT CHARACTER SET utf8mb4 NOT NULL"));
    // The column type must be put back even if a check ends the test early, because later tests
    // use the same table. The rows go first: the emoji in them could not be converted to the stock
    // character set.
    const auto zurueck = qScopeGuard([] {
        db->exec("DELETE FROM auftraege");
        db->exec("ALTER TABLE auftraege MODIFY `14_Absender` TEXT NOT NULL");
    });
    // the program's own connection speaks UTF-8, the fixture's Windows-1252
    ASSERT_TRUE(form->lzBank->Execute(tk::test::OrderInsertSql({
        von("102", "büro-ł😀 => Bert  (13.12.2026, 10:01:00  (So))", "10:01:00"),
        von("103", "BÜRO-Ł😀 => bert", "10:02:00"),
        von("104", "büro-ł😀 => Berta  (13.12.2026, 10:02:00  (So))", "10:03:00"),
    })));
    vcl::TSQLQuery q(form->lzBank);
    q.setSQL(kortavel::EingangSql(form->lzBank, "<Alle Mitarbeiter>", Zeit("13.12.2026 10:00:00"), pc + " => Bert"));
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    QStringList nr;
    for (; !q.Eof(); q.Next()) nr << q.Field(1);
    // Orders 102 and 103 are both own saves: 103 differs only in case and lacks the bracket with
    // the time. The remaining 104 is Berta's.
    EXPECT_EQ(nr, QStringList({"104"}));
}

// The server's time zone changed while the workstations run: A connected before the
// change and B after it, so their sessions keep different zones. Both stamp and poll
// in one clock, and A's save reaches B's poll.
TEST_F(Eingang, AZoneChangedOnTheServerWhileWorkstationsRunLosesNoOrder) {
    B("<Alle Mitarbeiter>", QString());
    ASSERT_TRUE(form->lzBank->Execute("SET time_zone = '+05:00'"));
    // B's load starts its window at its clock
    form->frm1_btn1_AktuellClick(nullptr);
    // The two sessions are now ten hours apart. If each used its own local time, A's stamp would
    // lie ten hours before B's window start and the order would never be polled.
    A("SET time_zone = '-05:00'");
    const QDateTime stempel = common::ServerZeit(a.get());
    ASSERT_TRUE(stempel.isValid());
    // Read in both sessions, the server time differs by at most a minute despite the ten hours
    // between their zones, so it does not depend on the zone of the session that asks.
    EXPECT_LE(qAbs(stempel.secsTo(common::ServerZeit(form->lzBank))), 60);
    A(tk::test::OrderInsertSql({EingangAuftrag("300", "Meier", stempel.toString("yyyy-MM-dd"), stempel.toString("HH:mm:ss"))}));
    Abfragen();
    EXPECT_EQ(Pool(), QStringList({"300"}));
}

TEST_F(Eingang, ASaveOnAShowsInBsEditorWithItsLockReleased) {
    const QString sperre = kortavel::BearbeitungsSperreText("13.12.2026, 10:00:00", "Anna", "pc-a");
    ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({
        common::DateiPipe(common::kPipeErsetzen, feld::Schutz, EingangAuftrag("100", "Meier", "2026-12-13", "09:00:00"), sperre),
        EingangAuftrag("101", "Meier", "2026-12-13", "09:00:00"),
    })));
    B("Meier", "13.12.2026 10:00:00");
    svc.setNow(Zeit("13.12.2026 10:05:00"));
    form->frm1_grd1_Liste->setCurrent(0, 1);
    form->frm1_btn2_Aktuell->Tag = 0;
    form->frm1_btn2_AktuellClick(nullptr);
    const int gesperrt = form->frm1_pan1_Schloss->Tag;

    // A saves: new data, the lock released
    A("UPDATE auftraege SET `09_Betrifft` = 'Gespeichert', `35_SCHUTZ` = '', `32_TimeAenderung` = '10:01:00' "
      "WHERE `01_Auftragnummer` = '100'");
    // A second order changes in the same poll and is merged after the first. The editor must go on
    // showing order 100 and not the one merged last.
    A("UPDATE auftraege SET `09_Betrifft` = 'Anderer', `32_TimeAenderung` = '10:02:00' WHERE `01_Auftragnummer` = '101'");
    Abfragen();
    Seite().frm1_btn8_VerarbeitenClick(0);

    // Column 1, row 0 of the edit grid holds the complete record of the order shown, so single
    // fields can be read from it in the same way as from a list row.
    const QString gezeigt = form->frm1_grd2_Auftrag->Cells(1, 0);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, gezeigt), "Gespeichert");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Schutz, gezeigt), "");
    EXPECT_NE(form->frm1_pan1_Schloss->Tag, gesperrt);
    EXPECT_TRUE(form->frm1_lbl3_Beschreibung->Caption().contains("Gespeichert"));
    // the list rows are the new versions, still unread
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Betrifft, Zeile("100")), "Gespeichert");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Leseflag, Zeile("100")), "1");
    EXPECT_EQ(form->zUngelesen, "|100|101|");
}

class EingangStopp : public tk::test::ServicesFixture {};

TEST_F(EingangStopp, TheUsersStopAsksAndIsJournalled) {
    tk::test::TempFolder programm(true);
    auto form = tk::test::Auftragsfenster();
    kortavel::EingangSeite& seite = kortavel::Eingang(*form);
    // The answer is queued before the click because the question is asked inside the handler. The
    // box is set first, since the handler acts on its new state, as it does after a real click.
    auto klicken = [&](bool an, int antwort) {
        svc.clear();
        svc.answer(antwort);
        form->frm1_chk8_Stopp->setChecked(an);
        seite.frm1_chk8_StoppClick(form->frm1_chk8_Stopp);
    };
    // Answering No takes the tick back and leaves no entry in the journal.
    klicken(true, vcl::idNo);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());
    EXPECT_FALSE(seite.frm1_imgEingang->Visible());
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().contains("GESTOPPT"));

    klicken(true, vcl::idYes);
    EXPECT_TRUE(form->frm1_chk8_Stopp->Checked());
    EXPECT_TRUE(seite.frm1_imgEingang->Visible());
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Pool Eingang - Auftrag: Verarbeitung wurde manuell GESTOPPT!"));
    // with the box ticked the timer starts no pass
    form->frm1_tmrThreadETimer(nullptr);
    EXPECT_EQ(form->frm1_img8_Thread->Tag, 0);

    // restarting asks nothing
    klicken(false, vcl::idNo);
    // A No was queued for this click too. The processing restarts all the same, which shows
    // together with the count that no question was put.
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_FALSE(seite.frm1_imgEingang->Visible());
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("Verarbeitung wurde manuell  gestartet."));
}

// The manual move asks about the orders the pool shows: an emptied pool (one
// empty row) and one whose orders were moved (their markers) hold none.
TEST_F(EingangStopp, TheManualMoveCountsTheOrdersThePoolShows) {
    tk::test::TempFolder programm(true);
    auto form = tk::test::Auftragsfenster();
    kortavel::EingangSeite& seite = kortavel::Eingang(*form);
    vcl::TStringGrid* pool = form->frm1_grd8_Liste;
    const struct {
        const char* fall;
        QStringList zeilen;
        const char* frage;
    } faelle[] = {
        {"never filled", {}, "Es sind keine Meldungen zum Eintragen vorhanden."},
        {"emptied", {""}, "Es sind keine Meldungen zum Eintragen vorhanden."},
        {"moved", {"|[verschoben]|", "|[gelöscht]|"}, "Es sind keine Meldungen zum Eintragen vorhanden."},
        {"two orders", {"|100|Drucker|", "|101|Netz|"}, "Wollen Sie jetzt die Aufträge (2) in den Reiter 'Liste' verschieben?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // One row more than there are orders, for row 0. "Never filled" thus gives a RowCount of 1
        // and "emptied" gives 2 with a blank row; both must count as no orders.
        pool->setRowCount(int(f.zeilen.size()) + 1);
        for (int i = 0; i < f.zeilen.size(); ++i) pool->setCell(0, i + 1, f.zeilen[i]);
        svc.clear();
        svc.answer(vcl::idNo);
        seite.frm1_img8_VerschiebenClick(nullptr);
        // Exactly one message appears in each case. For the two orders it is the question, and the
        // queued No ends the move there, so no further message follows.
        ASSERT_EQ(svc.messages().size(), 1) << svc.messages().join(" // ").toStdString();
        EXPECT_EQ(svc.lastMessage(), QString::fromUtf8(f.frage));
    }
}

}  // namespace
