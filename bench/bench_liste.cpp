// The order list of the real main window: loading every order (the reload
// command, status view and selection included) against a bare C fetch of the
// same rows (mysql_use_result, no ORDER BY, the rows as the server stores them:
// character_set_results NULL, nothing converted) run in turn in the same process,
// the fetches with the server converting into latin1 and into utf8mb4 beside it,
// and switching the status view over the loaded rows against a plain stable
// sort of the same rows. The first load right after the log-in and the main
// window's memory growth through it are measured in fresh processes of this
// program (nothing read before in that process; the server has read the table
// once), each against the later loads of its process. Run by bench/run_bench.sh.
//
//   bench_liste <socket> <database> [user] [password]
//
// Prints: the reload against the plain C client (bench/roh_abruf: the client
// library alone in a process of its own, rows as stored; the in-process bare
// fetch runs slower than it), bare fetch ms, reload ms, each pair with the load average (each side
// first in turn), the median and min of their pair ratios (goal at a load under
// 4: <= 1.3 up to 20,000 rows, <= 1.10 up to 150,000, <= 1.05 beyond on the
// stock latin1 table; <= 1.15 from 20,000 rows on a table converted to utf8mb4); the
// window's own work after the last row was fetched, up to the end of the
// events the reload left (median of the reloads; goal < 5 ms at 10,000 rows
// and under 1 ms more per 100,000 further rows); the
// server-sorted bare fetch beside it; first load against the later ones and the
// resident memory growth against the rows' bytes after the first load and after
// five reloads (min/median of the processes; targets <= 1.2, and for memory
// 1.3 times the data from 20,000 rows, the data and 64 MB below); status view
// ms (median of 9 switches, target < 50) beside the sort ms; the reader alone
// with the server's ORDER BY against the rows sorted here.

#include "common/db_lesen.h"
#include "common/db_liste.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_fenster.h"
#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

namespace {

// Longer than the main window's detail timer after a selection.
constexpr qint64 kRuheMs = 500;

const QString kSql = QStringLiteral("SELECT * FROM auftraege ORDER BY `01_Auftragnummer` ASC");

// Wall time of fetching every row of `sql` with the C client library alone
// (streamed, each row's lengths read), or -1 when it failed.
qint64 RohMs(MYSQL* m, const char* sql, qint64& zeilen, qint64* datenBytes = nullptr) {
    QElapsedTimer t;
    t.start();
    if (mysql_query(m, sql) != 0) return -1;
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) return -1;
    zeilen = 0;
    unsigned long bytes = 0;
    const unsigned int felder = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* l = mysql_fetch_lengths(res);
        for (unsigned int i = 0; i < felder; ++i) bytes += l[i] + (row[i] ? 0 : 1);
        ++zeilen;
    }
    const bool ok = mysql_errno(m) == 0;
    mysql_free_result(res);
    if (datenBytes) *datenBytes = qint64(bytes);
    return ok && bytes > 0 ? t.elapsed() : -1;
}

// Wall time of the plain C client (roh_abruf beside this program: the client
// library alone in a process of its own) fetching every row of `sql` as stored,
// from the statement to the last row; -1 when it failed.
qint64 ClientRohMs(const bench::Server& server, const char* sql) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/roh_abruf"),
            {server.socket, server.database, server.user, server.password, QString::fromLatin1(sql)});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(p.readAllStandardOutput()).section(u' ', 0, 0).toDouble(&ok);
    return ok ? qint64(ms + 0.5) : -1;
}

// The ratios a[i] / b[i], sorted.
std::vector<double> PaarQuotienten(const std::vector<qint64>& a, const std::vector<qint64>& b) {
    std::vector<double> q;
    for (size_t i = 0; i < a.size(); ++i) q.push_back(double(a[i]) / double(std::max<qint64>(b[i], 1)));
    std::sort(q.begin(), q.end());
    return q;
}

double PaarMedian(const std::vector<qint64>& a, const std::vector<qint64>& b) {
    const std::vector<double> q = PaarQuotienten(a, b);
    return q[q.size() / 2];
}

// The process's resident memory in bytes (VmRSS), or -1.
qint64 ListeRssBytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Times the reload command of a settled main window: the detail view the
// previous load's selection started (a timer) has run by then.
class ListeLaden {
public:
    explicit ListeLaden(kortavel::TForm1& form) : form_(form) { seit_.start(); }
    void ruhen() {
        while (seit_.elapsed() < kRuheMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();
    }
    qint64 sofortMs() {
        QElapsedTimer t;
        t.start();
        form_.frm1_btn1_AktuellClick(nullptr);
        QCoreApplication::processEvents();
        nachMs_ = double(SteadyNs() - common::LetzteZeileGelesenNs()) / 1e6;
        seit_.restart();
        return t.elapsed();
    }
    // The window's work after the last row of the last load was fetched, up to
    // the end of the events it left (its paint among them).
    double nachMs() const { return nachMs_; }
    qint64 ms() {
        ruhen();
        return sofortMs();
    }

private:
    static qint64 SteadyNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    kortavel::TForm1& form_;
    QElapsedTimer seit_;
    double nachMs_ = 0;
};

constexpr int kSpaetere = 5;
const char* const kErsteVariable = "TK_BENCH_LISTE_ERSTE";

// In a fresh process: the main window's resident memory before the connect
// (whose start prepares the list's memory) and after the first load, which
// comes once that memory is ready, as after a log-in; then the later loads and the resident memory
// after them. The window is drawn before the connect, as it is while the
// log-in dialog is up. Prints one line:
// "erste <ms> spaeter <median ms> rss <before> <after> <after the reloads>
// nach <first's window work after its last row, us> <the later ones' median, us>
// andere <median ms> <median us after the last row> of later loads that bring other rows into view".
int ErsteLadungMessen(const bench::Server& server) {
    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    form.oKeineTexte = true;
    form.iListeSpalte = 1;
    form.oListeSort = false;
    ListeLaden(form).ruhen();
    const qint64 vorher = ListeRssBytes();
    if (!fenster.verbinden(server)) return 1;
    fenster.svc.clear();
    // the log-in dialog stands between the connect and the first load: the memory
    // prepared at the connect is mapped before anyone can have typed a password
    // (24 MB for 10,000 orders take about 20 ms; loaded before, the first load
    // took about 1.9 times a later one at 10,000 orders, 1.4 times after)
    vcl::SpeicherVorbereitet();
    ListeLaden laden(form);
    const qint64 erste = laden.sofortMs();
    // the first load draws the whole list and the window's parts it changed;
    // a later one of the same rows draws nothing of them again
    const double ersteNach = laden.nachMs();
    // whatever the start prepared in the background belongs to the program's memory
    vcl::SpeicherVorbereitet();
    laden.ruhen();
    const qint64 nachher = ListeRssBytes();
    std::vector<qint64> spaeter;
    std::vector<qint64> spaeterNachUs;
    for (int i = 0; i < kSpaetere; ++i) {
        spaeter.push_back(laden.ms());
        spaeterNachUs.push_back(qint64(laden.nachMs() * 1000));
    }
    vcl::FreierSpeicherAbgegeben();
    laden.ruhen();
    const qint64 nachReloads = ListeRssBytes();
    // for comparison, later loads that bring other rows into view and draw the
    // whole list as the first one does: the order turned round each time
    std::vector<qint64> andere, andereNachUs;
    for (int i = 0; i < kSpaetere; ++i) {
        form.oListeSort = !form.oListeSort;
        andere.push_back(laden.ms());
        andereNachUs.push_back(qint64(laden.nachMs() * 1000));
    }
    if (form.frm1_grd1_Liste->RowCount() < 3 || fenster.svc.count(QStringLiteral("MessageBox")) > 0) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(fenster.svc.lastMessage()));
        return 1;
    }
    std::printf("erste %lld spaeter %lld rss %lld %lld %lld nach %lld %lld andere %lld %lld\n",
                static_cast<long long>(erste), static_cast<long long>(Median(spaeter)),
                static_cast<long long>(vorher), static_cast<long long>(nachher),
                static_cast<long long>(nachReloads), static_cast<long long>(ersteNach * 1000),
                static_cast<long long>(Median(spaeterNachUs)), static_cast<long long>(Median(andere)),
                static_cast<long long>(Median(andereNachUs)));
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}

struct ErsteLadung {
    qint64 ersteMs = 0, spaeterMs = 0, rssVorher = 0, rssNachher = 0, rssNachReloads = 0;
    qint64 ersteNachUs = 0, spaeterNachUs = 0, andereMs = 0, andereNachUs = 0;
};

// One run of this program in ErsteLadungMessen's mode; false when it failed.
bool ErsteLadungLaufen(const QStringList& argumente, ErsteLadung& e) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kErsteVariable), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(argumente.first(), argumente.mid(1));
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    const QList<QByteArray> w = p.readAllStandardOutput().trimmed().split(' ');
    if (w.size() != 14 || w[0] != "erste") return false;
    e = {w[1].toLongLong(), w[3].toLongLong(), w[5].toLongLong(),  w[6].toLongLong(), w[7].toLongLong(),
         w[9].toLongLong(), w[10].toLongLong(), w[12].toLongLong(), w[13].toLongLong()};
    return e.rssVorher > 0 && e.rssNachher > 0 && e.rssNachReloads > 0;
}

void MinMedianDrucken(const char* titel, std::vector<double> q, const char* ziel) {
    std::sort(q.begin(), q.end());
    std::printf("%-44s %10.2f %10.2f   (%s; min/median of %zu processes)\n", titel, q.front(), q[q.size() / 2],
                ziel, q.size());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_liste")) return 2;
    if (qEnvironmentVariableIsSet(kErsteVariable)) return ErsteLadungMessen(server);
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    // The bare C fetches, each on a connection of its own: the rows as stored
    // (the reference, as the program reads them), and converted by the server
    // into latin1 and into utf8mb4 for comparison.
    auto rohVerbinden = [&](const char* ergebnis) -> MYSQL* {
        MYSQL* m = mysql_init(nullptr);
        mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m, nullptr, user.toUtf8().constData(), password.toUtf8().constData(),
                                database.toUtf8().constData(), 0, socket.toUtf8().constData(), 0) ||
            mysql_query(m, (QByteArray("SET character_set_results = ") + ergebnis).constData()) != 0) {
            std::fprintf(stderr, "bare connection failed: %s\n", mysql_error(m));
            return nullptr;
        }
        return m;
    };
    MYSQL* roh = rohVerbinden("NULL");
    MYSQL* rohLatin1 = rohVerbinden("latin1");
    MYSQL* rohUtf8 = rohVerbinden("utf8mb4");
    if (!roh || !rohLatin1 || !rohUtf8) return 1;
    // the table as stored: the stock latin1 one, or a copy converted to utf8mb4
    QByteArray zeichensatz = "?";
    if (mysql_query(roh, "SELECT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                         "AND TABLE_NAME = 'auftraege' AND COLUMN_NAME = '09_Betrifft'") == 0)
        if (MYSQL_RES* r = mysql_store_result(roh)) {
            if (MYSQL_ROW z = mysql_fetch_row(r); z && z[0]) zeichensatz = z[0];
            mysql_free_result(r);
        }
    const bool umgestellt = zeichensatz.startsWith("utf8");
    qint64 rohZeilen = 0, rohBytes = 0;
    // The server reads the table once before the first loads, so that none of
    // them pays for the server's first read since its start and the later loads
    // it is compared with do not.
    if (RohMs(roh, "SELECT * FROM auftraege", rohZeilen, &rohBytes) < 0) {
        std::fprintf(stderr, "bare fetch failed: %s\n", mysql_error(roh));
        return 1;
    }

    // First loads, each in a fresh process, before this process reads anything else.
    constexpr int kProzesse = 7;
    std::vector<ErsteLadung> erste(kProzesse);
    for (ErsteLadung& e : erste)
        if (!ErsteLadungLaufen(app.arguments(), e)) {
            std::fprintf(stderr, "first-load run failed\n");
            return 1;
        }

    // Message boxes would block: they are only counted and reported.
    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.oKeineTexte = true;
    form.iListeSpalte = 1;
    form.oListeSort = false;
    if (!fenster.verbinden(server)) return 1;
    svc.clear();
    ListeLaden laden(form);
    // the first load after the log-in is timed on its own, in fresh processes
    // (above): the pairs time reloads
    laden.ms();

    // (a) In pairs, each side first in turn: the bare fetch unordered and the
    // reload. Then, for comparison, the bare fetch ordered by the server: its
    // sort writes the whole table to temporary files, whose writing back would
    // still go on during the next pair.
    constexpr int kPaare = 7;
    std::vector<qint64> rohTimes, rohSortTimes, ourTimes, latin1Times, utf8Times, clientRohTimes, gegenClientTimes;
    std::vector<double> nachTimes;
    std::vector<double> lasten;
    for (int i = 0; i < kPaare; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i, [&] { rohTimes.push_back(RohMs(roh, "SELECT * FROM auftraege", rohZeilen, &rohBytes)); },
            [&] {
                ourTimes.push_back(laden.ms());
                nachTimes.push_back(laden.nachMs());
            });
        if (rohTimes.back() < 0) {
            std::fprintf(stderr, "bare fetch failed: %s\n", mysql_error(roh));
            return 1;
        }
        // the plain C client in a process of its own, the reference of the goal
        bench::ImWechsel(
            i, [&] { clientRohTimes.push_back(ClientRohMs(server, "SELECT * FROM auftraege")); },
            [&] { gegenClientTimes.push_back(laden.ms()); });
        if (clientRohTimes.back() < 0) {
            std::fprintf(stderr, "the plain C client (roh_abruf) failed\n");
            return 1;
        }
        // the fetches the server converts, beside, each first in turn
        qint64 z = 0;
        bench::ImWechsel(
            i, [&] { latin1Times.push_back(RohMs(rohLatin1, "SELECT * FROM auftraege", z)); },
            [&] { utf8Times.push_back(RohMs(rohUtf8, "SELECT * FROM auftraege", z)); });
        if (latin1Times.back() < 0 || utf8Times.back() < 0) {
            std::fprintf(stderr, "converted bare fetch failed\n");
            return 1;
        }
    }
    mysql_close(rohLatin1);
    mysql_close(rohUtf8);
    for (int i = 0; i < 3; ++i) {
        rohSortTimes.push_back(RohMs(roh, "SELECT * FROM auftraege ORDER BY `01_Auftragnummer` ASC", rohZeilen));
        if (rohSortTimes.back() < 0) {
            std::fprintf(stderr, "bare fetch failed: %s\n", mysql_error(roh));
            return 1;
        }
    }
    mysql_close(roh);
    const int rows = form.frm1_grd1_Liste->RowCount() - 1;
    if (rows < 2 || rows != rohZeilen || svc.count(QStringLiteral("MessageBox")) > 0) {
        std::fprintf(stderr, "load failed: %d rows of %lld, message: %s\n", rows, static_cast<long long>(rohZeilen),
                     qPrintable(svc.lastMessage()));
        return 1;
    }

    // (b) The command-line client fetching the same rows, server-sorted.
    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty()) {
        std::fprintf(stderr, "mariadb client not found\n");
        return 1;
    }
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    const QStringList clientArgs = {"--no-defaults", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=utf8mb4", database, "-e", kSql};
    std::vector<qint64> clientTimes;
    for (int i = 0; i < 3; ++i) {
        clientTimes.push_back(ClientMs(client, clientArgs));
        if (clientTimes.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
    }

    // (c) Switching the status view: "Offen" off and on again, one switch per run.
    std::vector<qint64> viewTimes;
    for (int i = 0; i < 9; ++i) {
        form.oStatusZeigen[3] = !form.oStatusZeigen[3];
        QElapsedTimer t;
        t.start();
        form.frm1_btnStatusAkt->Tag = 0;
        form.frm1_btnStatusAktClick(nullptr);
        QCoreApplication::processEvents();
        viewTimes.push_back(t.elapsed());
    }

    // (d) Reference: a stable sort of the same rows by status.
    QStringList records;
    records.reserve(rows);
    for (int r = 1; r <= rows; ++r) records << form.frm1_grd1_Liste->Cells(0, r);
    std::vector<qint64> sortTimes;
    for (int i = 0; i < 3; ++i) {
        QStringList kopie = records;
        QElapsedTimer t;
        t.start();
        std::stable_sort(kopie.begin(), kopie.end(), [](const QString& x, const QString& y) {
            return kortavel::PipeFeld(x, 4) < kortavel::PipeFeld(y, 4);
        });
        sortTimes.push_back(t.elapsed());
    }

    // (e) The reader alone, on a grid of its own: the rows in the server's
    // ORDER BY against the same rows sorted here, by the order number and by a
    // text column.
    struct Kern {
        const char* spalte;
        qint64 server, hier;
    };
    std::vector<Kern> kerne;
    {
        vcl::TStringGrid kern(nullptr, 2, 2);
        for (const char* spalte : {"01_Auftragnummer", "09_Betrifft"}) {
            std::vector<qint64> server, hier;
            const QString name = QString::fromLatin1(spalte);
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                const QString a = common::DB_TabelleLesen(
                    22, 0, "SELECT * FROM auftraege ORDER BY `" + name + "` ASC, `01_Auftragnummer` ASC", QString(),
                    &kern);
                server.push_back(t.elapsed());
                t.restart();
                const QString b = common::DB_TabelleLesenGeordnet(
                    kortavel::ListeSql(form.lzBank, kortavel::kAlleMitarbeiter, name, true),
                    kortavel::ListeSchluessel(name, true), false, &kern, {}, nullptr, kortavel::ListeZiffernSpalte());
                hier.push_back(t.elapsed());
                if (common::IstLeseFehler(a) || common::IstLeseFehler(b)) {
                    std::fprintf(stderr, "read failed: %s\n", qPrintable(common::LetzterLeseFehler()));
                    return 1;
                }
            }
            kerne.push_back({spalte, Median(server), Median(hier)});
        }
    }

    // the goal of a reload against the bare fetch grows as the list gets smaller:
    // the window's part after the last row weighs most on a small list
    const double reloadZiel = rows <= 20000 ? 1.3 : umgestellt ? 1.15 : rows <= 150000 ? 1.10 : 1.05;
    // the window's own work after the last row: under 5 ms at 10,000 rows,
    // growing by under 1 ms per 100,000 further rows
    const double nachZiel = 5.0 + double(std::max(0, rows - 10000)) / 100000.0;
    std::vector<double> nachSortiert = nachTimes;
    std::sort(nachSortiert.begin(), nachSortiert.end());
    const double nachMs = nachSortiert[nachSortiert.size() / 2];
    const double minLast = *std::min_element(lasten.begin(), lasten.end()),
                 maxLast = *std::max_element(lasten.begin(), lasten.end());
    const qint64 clientMs = Median(clientTimes), oursMs = Median(ourTimes);
    const qint64 rohMs = Median(rohTimes), rohSortMs = Median(rohSortTimes);
    const qint64 viewMs = Median(viewTimes), sortMs = Median(sortTimes);
    std::printf("rows: %d of the %s table (columns in %s; shown after the last switch: %s)\n", rows,
                umgestellt ? "converted" : "stock", zeichensatz.constData(), qPrintable(form.frm1_lblAufShow->Caption()));
    std::printf("%-44s %10s %10s %10s\n", "", "reference", "ours", "ratio");
    std::printf("%-44s %10lld %10lld %10.2f   (goal <= %.2f at a load under 4, %s at %.1f-%.1f; median of %d "
                "pair ratios, min %.2f)\n",
                "list reload ms vs bare fetch as stored", static_cast<long long>(rohMs),
                static_cast<long long>(oursMs), PaarMedian(ourTimes, rohTimes), reloadZiel,
                PaarMedian(ourTimes, rohTimes) <= reloadZiel ? "met" : "NOT met", minLast, maxLast, kPaare,
                PaarQuotienten(ourTimes, rohTimes).front());
    std::printf("%-44s %10lld %10lld %10.2f   (goal <= %.2f at a load under 4, %s at %.1f-%.1f; median of %d "
                "pair ratios, min %.2f)\n",
                "list reload ms vs plain C client as stored", static_cast<long long>(Median(clientRohTimes)),
                static_cast<long long>(Median(gegenClientTimes)), PaarMedian(gegenClientTimes, clientRohTimes),
                reloadZiel, PaarMedian(gegenClientTimes, clientRohTimes) <= reloadZiel ? "met" : "NOT met", minLast,
                maxLast, kPaare, PaarQuotienten(gegenClientTimes, clientRohTimes).front());
    std::printf("%-44s %10s %10.2f %10s   (goal < %.2f at a load under 4, %s at %.1f-%.1f; median of the %d "
                "reloads, min %.2f, max %.2f)\n",
                "window work after the last row ms", "", nachMs, "", nachZiel, nachMs < nachZiel ? "met" : "NOT met",
                minLast, maxLast, kPaare, nachSortiert.front(), nachSortiert.back());
    std::printf("%-44s %10lld %10lld %10.2f   (for comparison; median of %d, min %lld, max %lld)\n",
                "list reload ms vs bare fetch in latin1", static_cast<long long>(Median(latin1Times)),
                static_cast<long long>(oursMs), PaarMedian(ourTimes, latin1Times), kPaare,
                static_cast<long long>(*std::min_element(latin1Times.begin(), latin1Times.end())),
                static_cast<long long>(*std::max_element(latin1Times.begin(), latin1Times.end())));
    std::printf("%-44s %10lld %10lld %10.2f   (for comparison; median of %d, min %lld, max %lld)\n",
                "list reload ms vs bare fetch in utf8mb4", static_cast<long long>(Median(utf8Times)),
                static_cast<long long>(oursMs), PaarMedian(ourTimes, utf8Times), kPaare,
                static_cast<long long>(*std::min_element(utf8Times.begin(), utf8Times.end())),
                static_cast<long long>(*std::max_element(utf8Times.begin(), utf8Times.end())));
    std::printf("%-44s %10lld %10lld %10.2f   (the server's sort, for comparison; medians, after the pairs)\n",
                "list reload ms vs bare C fetch, ORDER BY", static_cast<long long>(rohSortMs),
                static_cast<long long>(oursMs), double(oursMs) / double(std::max<qint64>(rohSortMs, 1)));
    std::printf("%-44s %10lld %10lld %10.2f   (for comparison)\n", "list reload ms vs mariadb client, ORDER BY",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs),
                double(oursMs) / double(std::max<qint64>(clientMs, 1)));
    {
        std::vector<double> zeit, speicher;
        std::vector<double> andere;
        std::printf("%-44s %10s %10s   %s\n", "", "later", "first",
                    "after the last row ms: later, first; later with other rows in view: ms, after the last row");
        for (const ErsteLadung& e : erste) {
            std::printf("%-44s %10lld %10lld   %.1f, %.1f; %lld, %.1f\n", "first load after the log-in ms vs later",
                        static_cast<long long>(e.spaeterMs), static_cast<long long>(e.ersteMs),
                        double(e.spaeterNachUs) / 1000.0, double(e.ersteNachUs) / 1000.0,
                        static_cast<long long>(e.andereMs), double(e.andereNachUs) / 1000.0);
            andere.push_back(double(e.ersteMs) / double(std::max<qint64>(e.andereMs, 1)));
            zeit.push_back(double(e.ersteMs) / double(std::max<qint64>(e.spaeterMs, 1)));
            speicher.push_back(double(e.rssNachher - e.rssVorher) / double(std::max<qint64>(rohBytes, 1)));
        }
        {
            std::vector<double> z = zeit;
            std::sort(z.begin(), z.end());
            MinMedianDrucken("first load vs later, ratio", zeit, z[z.size() / 2] <= 1.2 ? "goal <= 1.2: met" : "goal <= 1.2: NOT met");
            MinMedianDrucken("first vs later with other rows in view, ratio", andere, "for comparison");
        }
        std::printf("%-44s %10.1f MiB of rows; growth MiB:", "main window RSS growth through the first load",
                    double(rohBytes) / 1048576.0);
        for (const ErsteLadung& e : erste) std::printf(" %.0f", double(e.rssNachher - e.rssVorher) / 1048576.0);
        std::printf("\n");
        // at most 1.3 times the rows' bytes as stored; a small list the data and 64 MB
        const double daten = double(std::max<qint64>(rohBytes, 1));
        const double speicherZiel = rows <= 20000 ? (daten + 64.0 * 1048576.0) / daten : 1.3;
        auto ziel = [&](std::vector<double> q) {
            std::sort(q.begin(), q.end());
            char text[64];
            std::snprintf(text, sizeof text, "goal <= %.2f: %s", speicherZiel,
                          q[q.size() / 2] <= speicherZiel ? "met" : "NOT met");
            return std::string(text);
        };
        MinMedianDrucken("RSS growth vs the rows' bytes, ratio", speicher, ziel(speicher).c_str());
        std::vector<double> nachReloads;
        std::printf("%-44s %10.1f MiB of rows; growth MiB:", "main window RSS growth after five reloads",
                    double(rohBytes) / 1048576.0);
        for (const ErsteLadung& e : erste) {
            std::printf(" %.0f", double(e.rssNachReloads - e.rssVorher) / 1048576.0);
            nachReloads.push_back(double(e.rssNachReloads - e.rssVorher) / double(std::max<qint64>(rohBytes, 1)));
        }
        std::printf("\n");
        MinMedianDrucken("RSS after five reloads vs the rows' bytes", nachReloads, ziel(nachReloads).c_str());
    }
    std::printf("%-44s %10s %10s\n", "", "sort", "view");
    std::printf("%-44s %10lld %10lld   (target view < 50)\n", "status view switch ms (median)",
                static_cast<long long>(sortMs), static_cast<long long>(viewMs));
    std::printf("%-44s %10s %10s\n", "", "ORDER BY", "here");
    for (const Kern& k : kerne)
        std::printf("%-44s %10lld %10lld %10.2f   (reader alone, median of 3)\n",
                    qPrintable(QStringLiteral("read sorted by ") + QString::fromLatin1(k.spalte) + " ms"),
                    static_cast<long long>(k.server), static_cast<long long>(k.hier),
                    double(k.hier) / double(std::max<qint64>(k.server, 1)));
    for (int i = 0; i < kPaare; ++i)
        std::printf("pair %d (%s first): bare %lld ms, reload %lld ms, ratio %.2f, after the last row %.2f ms, "
                    "load %.1f\n",
                    i + 1, i % 2 == 0 ? "bare" : "reload", static_cast<long long>(rohTimes[size_t(i)]),
                    static_cast<long long>(ourTimes[size_t(i)]),
                    double(ourTimes[size_t(i)]) / double(std::max<qint64>(rohTimes[size_t(i)], 1)),
                    nachTimes[size_t(i)], lasten[size_t(i)]);
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}
