/*
 * Generates reproducible sample orders as '|'-separated records and turns them into SQL. The
 * generator first lays out all creation times, then builds one order per call by playing through
 * its saves, where each save puts the record's previous state into the history. All random choices
 * draw from one state in a fixed sequence, so adding, removing or reordering a draw changes the
 * rows that follow for the same seed. The SQL functions work on the finished rows and pair fields
 * with columns by position.
 */
#include "tests/support/order_generator.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <array>
#include <numeric>

#include "tests/support/order_texts.h"
#include "tests/support/sample_catalog.h"

namespace tk::test {

namespace {

// splitmix64 over a state held by the caller: the same sequence for a seed on every
// platform and Qt version.
class Rng {
public:
    // Holds a reference to the caller's state, so a new Rng over the same state carries on the
    // sequence instead of starting it again. OrderGenerator relies on this between calls of
    // Next().
    explicit Rng(quint64& state) : state_(state) {}
    quint64 Next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1. For n of 1 or less the result is 0 and nothing is drawn, so the sequence
    // does not advance.
    qint64 Below(qint64 n) { return n <= 1 ? 0 : qint64(Next() % quint64(n)); }
    int Between(int lo, int hi) { return lo + int(Below(hi - lo + 1)); }
    bool Percent(int p) { return Below(100) < p; }
    // Index chosen by relative weights.
    int Weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        // Subtracts weights until r falls inside one. With {30, 50, 15, 5} and r = 82, 52 is left
        // after the first and 2 after the second, which is below 15, so the index is 2. A weight
        // of 0 is never chosen while the total is positive.
        int r = int(Below(total)), i = 0;
        for (int w : weights) {
            if (r < w) return i;
            r -= w;
            ++i;
        }
        return 0;
    }
    template <class T>
    const T& Pick(const QList<T>& list) {
        // The list must not be empty, as Below(0) still gives index 0.
        return list[Below(list.size())];
    }

private:
    quint64& state_;
};

// The order matters: the weights in StatusFor and the forced statuses in OrderGenerator::Next()
// refer to these positions.
const QStringList kStatuses = {"Erledigt", "In Arbeit", "Offen",          "Storniert",
                               "Teilerledigt", "Wartet", "Weitergeleitet", "Gesperrt"};
constexpr std::array kWeekdays = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr int kMaxHistory = 10;
const QTime kDayStart(6, 30), kDayEnd(17, 30);

QString DateDe(const QDate& d) { return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year()); }
QString DateIso(const QDate& d) { return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()); }
QString TimeText(const QTime& t) { return QString::asprintf("%02d:%02d:%02d", t.hour(), t.minute(), t.second()); }

// Stamp code 12 without its two trailing blanks: "07.03.2009, 14:05:09  (Sa)".
QString Stamp(const QDateTime& t) {
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus 1; the date must be
    // valid.
    return DateDe(t.date()) + ", " + TimeText(t.time()) + "  (" + kWeekdays[t.date().dayOfWeek() - 1] + ")";
}

// The creation time is the number: 7 March 2009, 14:05:09 gives "090307140509". Numbers differ
// within a sample because CreationTimes keeps orders at least a second apart.
QString OrderNumber(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("%02d%02d%02d%02d%02d%02d", d.year() % 100, d.month(), d.day(), c.hour(), c.minute(),
                             c.second());
}

// Duration text "1T 02:30".
QString Duration(int minutes) {
    // For 1590 minutes this gives 1 day, 2 hours and 30 minutes, the "1T 02:30" above.
    const int d = minutes / 1440, h = minutes % 1440 / 60, m = minutes % 60;
    return QString::asprintf("%dT %02d:%02d", d, h, m);
}

int Minutes(const QString& duration) {
    // Reads back what Duration writes, by position after the 'T': "1T 02:30" gives 1440 + 120 + 30
    // = 1590. The text must have that form, which is why MakeOrder presets the field with "0T
    // 00:00".
    const int t = duration.indexOf('T');
    return duration.left(t).toInt() * 1440 + duration.mid(t + 2, 2).toInt() * 60 + duration.mid(t + 5, 2).toInt();
}

// Value cleaning of a free text, as saving applies it to the order text.
QString Clean(QString text) {
    // A bar left in the text would split the record into too many fields, so it becomes a broken
    // bar. Real line breaks turn into single control characters, while the two-character sequences
    // backslash-r and backslash-n are dropped.
    text.replace('|', QChar(0xA6));
    text.replace('\'', '"');
    text.remove(QChar(8));
    text.replace('\n', QChar(0x8F));
    text.replace('\r', QChar(0x90));
    text.remove("\\r");
    text.remove("\\n");
    text.replace(QChar(0x2026), "...");
    return text;
}

// "yyyy-mm-dd" as the connection hands a date column back: "dd.mm.yyyy".
QString LoadedDate(const QString& iso) {
    // "2009-03-07" becomes "07.03.2009"; an empty text passes unchanged. Only the length is
    // tested, so the input must still be in ISO form and may be converted just once.
    return iso.size() == 10 ? iso.mid(8, 2) + "." + iso.mid(5, 2) + "." + iso.left(4) : iso;
}

bool WorkingDay(const QDate& d) { return d.dayOfWeek() <= 5; }

// Wall-clock times are kept in UTC: no time-zone look-ups and no daylight-saving gaps.
QDateTime Utc(const QDate& d, const QTime& t) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QDateTime(d, t, QTimeZone::UTC);
#else
    return QDateTime(d, t, Qt::UTC);
#endif
}

// The next moment in working hours at or after t.
QDateTime InWorkingHours(QDateTime t, Rng& rng) {
    if (WorkingDay(t.date()) && t.time() >= kDayStart && t.time() <= kDayEnd) return t;
    // After closing time the search starts on the next day, before opening on the same day. Friday
    // 18:00 thus leads to Monday, at a random time from 06:30:00 to 08:00:59.
    QDate d = t.time() > kDayEnd ? t.date().addDays(1) : t.date();
    while (!WorkingDay(d)) d = d.addDays(1);
    return Utc(d, kDayStart.addSecs(60 * rng.Between(0, 90) + rng.Between(0, 59)));
}

// Creation times of n orders, ascending and at least one second apart, in working
// hours of the 18 months before `end` (all hours of a longer span when n does not fit).
QList<QDateTime> CreationTimes(int n, const QDateTime& end, Rng& rng) {
    // A stretch of usable time that includes `from` and ends just before from + seconds. Strung
    // together, the intervals form one line of `total` seconds on which the orders are placed.
    struct Interval {
        QDateTime from;
        qint64 seconds;
    };
    QList<Interval> intervals;
    qint64 total = 0;
    const QDateTime start = end.addMonths(-18);
    for (QDate d = start.date(); d <= end.date(); d = d.addDays(1)) {
        if (!WorkingDay(d)) continue;
        QDateTime from = Utc(d, kDayStart), to = Utc(d, kDayEnd);
        // The first and last day are cut to the span; a day with nothing left, such as one whose
        // opening lies after `end`, is skipped.
        if (from < start) from = start;
        if (to > end) to = end;
        if (to <= from) continue;
        intervals.append({from, from.secsTo(to)});
        total += from.secsTo(to);
    }
    // Fewer than three seconds per order is too tight, so the working-hours intervals give way to
    // one unbroken block of 3 * n seconds right before `end`.
    if (total < 3ll * n) {
        total = 3ll * n;
        intervals = {{end.addSecs(-total), total}};
    }
    QList<QDateTime> times;
    times.reserve(n);
    qint64 pos = -1;
    int k = 0;
    qint64 base = 0;  // seconds before interval k
    for (int i = 0; i < n; ++i) {
        const qint64 left = total - 1 - pos;
        const qint64 mean = left / (n - i);
        // Steps run from 1 to 2 * mean - 1 and so average the mean gap over what is left. With 30
        // free seconds for 10 orders the mean is 3 and the first step is 1 to 5.
        qint64 step = 1 + rng.Below(2 * mean - 1);
        // Keeps at least one second free for each order still to come, so pos stays below total
        // and the walk below cannot run past the last interval.
        step = qMin(step, left - (n - i - 1));
        pos += qMax<qint64>(1, step);
        while (pos >= base + intervals[k].seconds) base += intervals[k++].seconds;
        times.append(intervals[k].from.addSecs(pos - base));
    }
    return times;
}

QString StatusFor(int ageDays, Rng& rng) {
    int i;
    // The weights follow the order of kStatuses. Fresh orders are mostly open or in progress; from
    // 90 days on, 168 of 202 parts are "Erledigt".
    if (ageDays < 14)
        i = rng.Weighted({20, 25, 35, 3, 4, 7, 5, 1});
    else if (ageDays < 90)
        i = rng.Weighted({60, 8, 8, 6, 5, 8, 4, 1});
    else
        i = rng.Weighted({168, 2, 2, 16, 4, 4, 4, 2});
    return kStatuses[i];
}

QString PriorityFor(const QString& status, Rng& rng) {
    static const QStringList p = {"100%", "80%", "60%", "40%", "20%"};
    if (status == "Offen") return p[rng.Weighted({25, 25, 20, 20, 10})];
    if (status == "In Arbeit") return p[rng.Weighted({30, 30, 20, 15, 5})];
    if (status == "Erledigt") return p[rng.Weighted({15, 25, 25, 25, 10})];
    if (status == "Storniert") return p[rng.Weighted({0, 0, 30, 40, 30})];
    if (status == "Teilerledigt") return p[rng.Weighted({0, 30, 40, 30, 0})];
    if (status == "Wartet") return p[rng.Weighted({0, 0, 30, 40, 30})];
    if (status == "Weitergeleitet") return p[rng.Weighted({20, 30, 30, 20, 0})];
    // Reached for "Gesperrt", the one status not tested above: 40% or 20%, evenly.
    return p[rng.Weighted({0, 0, 0, 50, 50})];
}

// Who stores an order: login, workstation and the employee selector of the list.
struct Actor {
    QString user;
    QString computer;
    QString selection;
};

Actor ActorOf(const SampleEmployee& e, Rng& rng) {
    // In about 40 of 100 cases the selector stands on all employees instead of the person's own
    // name.
    return {e.login, e.computer, rng.Percent(60) ? e.name : QString("<Alle Mitarbeiter>")};
}

const SampleEmployee* Lead(const QList<const SampleEmployee*>& members) {
    // Falls back to the first member when no remark marks a lead, so the list must not be empty.
    for (const SampleEmployee* e : members)
        if (e->remark.startsWith("Gruppenleitung")) return e;
    return members.first();
}

QString SiteFor(const QString& roomKind, Rng& rng) {
    if (roomKind == "Hörsaal") return "Haus C – Hörsäle";
    if (roomKind == "Serverraum") return "Haus G – Rechenzentrum";
    if (roomKind == "Labor") return rng.Percent(70) ? "Haus B – Labor" : "Haus H – Institute";
    if (roomKind == "Parkplatz") return rng.Percent(70) ? "Außenanlagen" : "Tiefgarage";
    // Built once on first use. Names in parentheses and the two parking places, which are dealt
    // with above, are left out of the general choice.
    static const QStringList sites = [] {
        QStringList names;
        for (const SampleSite& s : SampleSites())
            if (!s.name.startsWith('(') && s.name != "Außenanlagen" && s.name != "Tiefgarage") names.append(s.name);
        return names;
    }();
    return rng.Pick(sites);
}

QString Appointment(const QDateTime& from, const QString& subject, Rng& rng) {
    QDate d = from.date().addDays(rng.Between(1, 14));
    while (!WorkingDay(d)) d = d.addDays(1);
    QString text = DateDe(d);
    // Times fall on quarter hours from 07:00 to 14:45; the remaining appointments carry a date
    // only.
    if (rng.Percent(85)) text += QString::asprintf(", %02d:%02d", rng.Between(7, 14), 15 * rng.Between(0, 3));
    QString interval = "Einmalig";
    if (subject == "Wartung" || subject == "Prüfung")
        interval = QStringList{"Monatlich", "Jährlich", "Erster Tag im Monat", "Einmalig"}[rng.Below(4)];
    else if (rng.Percent(5))
        interval = "Wöchentlich";
    text += "  Intervall: " + interval;
    const int reminder = rng.Weighted({30, 50, 15, 5});
    if (reminder) text += QStringList{"", "  (Meldung)", "  (Meldung,Sound)", "  (Sound)"}[reminder];
    return text;
}

// Outside firms of the address book by the group that passes work on to them.
QString FirmFor(const QString& group, Rng& rng) {
    // The indexes below reach 6, so the list of firms needs at least seven entries.
    const QStringList& f = SampleFirms();
    if (group == "Elektro") return rng.Percent(70) ? f[0] : f[2];
    if (group == "Sanitär" || group == "Heizung/Lüftung") return rng.Percent(60) ? f[1] : f[3];
    if (group == "IT") return f[4];
    return rng.Percent(50) ? f[5] : f[6];
}

QString Note(const QString& status, const QString& group, const QDateTime& when, Rng& rng) {
    const QStringList& notes = StatusNotes(status);
    if (notes.isEmpty()) return {};
    QString note = rng.Pick(notes);
    // FirmFor runs whether or not the note contains {firm}, so the draws used here do not depend
    // on the wording that was picked.
    note.replace("{firm}", FirmFor(group, rng));
    note.replace("{week}", QString::number(when.date().addDays(rng.Between(7, 21)).weekNumber()));
    return note;
}

// Fields are counted from 1 like the columns, and f[0] stays unused. The record starts with a bar,
// so splitting it at '|' puts field k at index k again.
struct Order {
    std::array<QString, 36> f;  // f[1] .. f[35]
    QString record(bool loaded) const {
        // Room for the 36 bars: one in front and one after each of the 35 fields.
        qsizetype size = 36;
        for (int k = 1; k <= 35; ++k) size += f[k].size();
        QString r;
        r.reserve(size);
        r += '|';
        for (int k = 1; k <= 35; ++k) {
            // The two date fields take the form they have after loading when the record goes into
            // a history, and stay ISO in the finished row.
            r += loaded && (k == 31 || k == 33) ? LoadedDate(f[k]) : f[k];
            r += '|';
        }
        return r;
    }
};

// One order from its creation to its last save before `newest`.
QString MakeOrder(const QDateTime& created, const QString& finalStatus, const QDateTime& newest, Rng& rng) {
    QList<int> weights;
    for (const SampleCategory& c : SampleCategories()) weights.append(c.weight);
    // Chooses the category by weight, as Rng::Weighted does for fixed lists: r is reduced until it
    // fits into the weight at ci.
    int r = int(rng.Below(std::accumulate(weights.begin(), weights.end(), 0))), ci = 0;
    while (r >= weights[ci]) r -= weights[ci++];
    const SampleCategory& category = SampleCategories()[ci];
    QList<const OrderTask*> tasks;
    for (const OrderTask& t : OrderTasks())
        if (t.category == category.name) tasks.append(&t);
    // Every category that can be drawn needs at least one task, as Pick takes no empty list.
    const OrderTask& task = *rng.Pick(tasks);

    const QList<const SampleEmployee*> members = EmployeesOfGroup(category.group);
    QList<const SampleEmployee*> assigned = {rng.Pick(members)};
    if (members.size() > 1 && rng.Percent(25)) {
        // The second draw may hit the same person; the order then keeps a single assignee.
        const SampleEmployee* second = rng.Pick(members);
        if (second != assigned.first()) assigned.append(second);
    }
    const SampleEmployee* acceptor = rng.Percent(65) ? &DispatchEmployee() : assigned.first();
    auto names = [](const QList<const SampleEmployee*>& list) {
        QStringList n;
        for (const SampleEmployee* e : list) n.append(e->name);
        return n.join(" / ");
    };

    Order o;
    auto& f = o.f;
    f[1] = OrderNumber(created);
    // Some orders were reported before they were entered: the stamp then lies 10 to 240 minutes
    // before the creation minute, with seconds at 00. The order number still follows the creation
    // time.
    f[2] = task.title;
    f[3] = rng.Percent(15) ? Stamp(Utc(created.date(), QTime(created.time().hour(), created.time().minute()))
                                       .addSecs(-60 * rng.Between(10, 240)))
                           : Stamp(created);
    f[5] = PriorityFor(finalStatus, rng);
    f[6] = names(assigned);
    f[7] = acceptor->name;
    const QString room = RoomName(task.roomKind, int(rng.Below(10000)));
    f[8] = SiteFor(task.roomKind, rng);
    f[9] = task.subject;

    const bool plant = category.group == "Heizung/Lüftung" || category.group == "Elektro";
    const bool routine = task.subject == "Wartung" || task.subject == "Prüfung";
    QString kind;
    if (routine && rng.Percent(60))
        kind = "Wartungsplan";
    else if (plant && task.subject == "Störung" && rng.Percent(20))
        kind = "Störmeldung GLT";
    else
        kind = QStringList{"Telefonanruf", "E-Mail", "Persönlich", "Ticket-Portal", "Begehung",
                           "Fax"}[rng.Weighted({45, 25, 12, 14, 3, 1})];
    f[12] = kind;
    // The reporter has to suit the way of reporting: the building control system reports its own
    // faults, an inspection is reported by the assignee, and an order from a maintenance plan has
    // no reporter.
    if (kind == "Störmeldung GLT")
        f[11] = "Gebäudeleittechnik";
    else if (kind == "Begehung")
        f[11] = assigned.first()->name;
    else if (kind != "Wartungsplan")
        f[11] = rng.Pick(SampleReporters());
    f[13] = "0T 00:00";
    f[15] = category.name;
    if (category.name == "IT-Hardware") {
        f[24] = QString::asprintf("IT-%05d", int(rng.Below(100000)));
        if (rng.Percent(60)) f[17] = QString::asprintf("2000%09d", int(rng.Below(1000000000)));
    } else if ((plant || category.name == "Sanitär" || category.name == "Medientechnik") && rng.Percent(35)) {
        f[24] = QString::asprintf("INV-%04d-%05d", rng.Between(2009, 2024), int(rng.Below(100000)));
    }
    f[18] = room;
    // Orders still open or in progress are escalated more often than others. The index reaches 4,
    // so the catalog must hold at least five escalations.
    const int esc = finalStatus == "Offen" || finalStatus == "In Arbeit" ? rng.Weighted({85, 9, 4, 1, 1})
                                                                         : rng.Weighted({94, 4, 1, 0, 1});
    f[19] = SampleEscalations()[esc].item;
    if (rng.Percent(40)) f[21] = Lead(members)->name;
    f[22] = "0T 00:00";
    if (rng.Percent(5))
        f[23] = QStringList{"sekretariat.physik@uni.example.org", "dekanat@uni.example.org",
                            "bibliothek@uni.example.org, leitung.bibliothek@uni.example.org"}[rng.Below(3)];

    // The saves: the first right after the order was taken, the others while it is worked on.
    int extra;
    if (finalStatus == "Offen") extra = rng.Percent(30) ? 1 : 0;
    else if (finalStatus == "Erledigt") extra = rng.Percent(15) ? 0 : rng.Between(1, 3);
    else if (finalStatus == "Storniert") extra = rng.Percent(30) ? 0 : 1;
    else if (finalStatus == "Teilerledigt") extra = rng.Between(2, 3);
    else if (finalStatus == "Gesperrt") extra = 1;
    else extra = rng.Between(1, 2);
    QList<QDateTime> saves = {created.addSecs(60 * rng.Between(1, 12) + rng.Between(0, 59))};
    if (saves.first() > newest) saves.first() = newest;
    // Doubling gives spans from 60 minutes to 15360, a little over ten and a half days, with short
    // ones as likely as long ones.
    const int span = 60 << rng.Between(0, 8);  // minutes until the last save
    for (int j = 1; j <= extra; ++j) {
        // Spreads the saves evenly over the span, plus up to ten minutes: with a span of 480
        // minutes and three extra saves, the first comes 160 minutes after the initial one.
        QDateTime t = InWorkingHours(saves.first().addSecs(60ll * span * j / extra + rng.Between(0, 600)), rng);
        // Moving to working hours can place two saves on the same morning in the wrong order; this
        // keeps the times strictly ascending.
        if (t <= saves.last()) t = saves.last().addSecs(60 + rng.Between(0, 600));
        // Saves beyond `newest` are dropped, so a recent order can end with fewer than planned.
        // The last one kept still receives the final status.
        if (t > newest) break;
        saves.append(t);
    }

    const Actor creator = ActorOf(*acceptor, rng);
    QString text = "<" + creator.user + " - " + Stamp(created) + ">\r\nAuftrag neu eröffnet.\r\n\r\n" +
                   QString(task.detail).replace("{room}", room) + "\r\n";
    QStringList history;
    const int appointmentAt = rng.Percent(15) ? int(rng.Below(saves.size())) : -1;
    for (int j = 0; j < saves.size(); ++j) {
        const QDateTime& t = saves[j];
        const bool last = j + 1 == saves.size();
        // The path ends in finalStatus however many saves there are. "Teilerledigt" with four
        // saves runs Offen, Wartet, In Arbeit, Teilerledigt; with a single save the order has its
        // final status at once.
        QString status = last ? finalStatus : j == 0 ? "Offen" : finalStatus == "Teilerledigt" && j == 1 ? "Wartet"
                                                                                                        : "In Arbeit";
        const bool desk = status == "Offen" || status == "Storniert" || status == "Gesperrt";
        // Opening, cancelling and locking are done by whoever accepted the order, other changes by
        // one of the current assignees.
        const SampleEmployee& who = j == 0 || desk ? *acceptor : *rng.Pick(assigned);
        const Actor actor = j == 0 ? creator : ActorOf(who, rng);
        // Must be taken before any field changes below, as the history entry shows the state this
        // save replaces. The copy's own history is cleared, otherwise each entry would contain all
        // earlier ones again.
        const QString earlier = j == 0 ? QString("[Auftrag neu angelegt]") : [&] {
            Order before = o;
            before.f[29].clear();
            return before.record(true);
        }();

        f[4] = status;
        if (j > 0) {
            QString note = Note(status, category.group, t, rng);
            if (status == "Weitergeleitet" && members.size() > 1 && rng.Percent(50)) {
                // Handed on within the group: the previous assignees become former employees.
                const SampleEmployee* next = rng.Pick(members);
                // If the draw hits someone already assigned, nothing moves and the general note
                // stays.
                if (!assigned.contains(next)) {
                    for (const SampleEmployee* e : assigned) f[28] += e->name + " / ";
                    assigned = {next};
                    f[6] = next->name;
                    note = "Innerhalb der Gruppe an " + next->name + " weitergeleitet.";
                }
            }
            if (!note.isEmpty()) text += "\r\n<" + actor.user + " - " + Stamp(t) + ">\r\n" + note + "\r\n";
            // Adds 15 to 240 minutes of work to the time so far; saves by the desk add none.
            if (!desk) f[13] = Duration(Minutes(f[13]) + 15 * rng.Between(1, 16));
            if (task.subject == "Störung" && status != "In Arbeit" && rng.Percent(25))
                f[22] = Duration(QList<int>{30, 60, 120, 240, 480, 1440}[rng.Below(6)]);
        }
        if (j == appointmentAt) f[16] = Appointment(t, task.subject, rng);
        if ((status == "Erledigt" || status == "Storniert") && f[10].isEmpty())
            f[10] = Stamp(t) + "    " + actor.computer + " => " + actor.user;
        f[14] = actor.computer + " => " + actor.user + "  (" + Stamp(t) + ")";
        // `text` keeps its raw line breaks and grows with each save, and the field gets a cleaned
        // copy of the whole.
        f[20] = Clean(text);
        f[30] = "0";
        f[31] = DateIso(t.date());
        f[32] = TimeText(t.time());
        f[33] = DateIso(created.date());
        f[34] = TimeText(created.time());
        // Protection is set only after the loop, so no history entry shows it.
        f[35].clear();

        QString entry;
        entry.reserve(earlier.size() + 160);
        entry += Stamp(t);
        entry += "     User: " + actor.user + "   PC: " + actor.computer + "   Mitarbeiter: " + actor.selection +
                 "   Auftrag eingetragen   ==> ";
        entry += earlier;
        // The embedded record brings its own bars; replacing them keeps the outer record at 35
        // fields.
        entry.replace('|', QChar(0xD7));
        history.append(entry);
        while (history.size() > kMaxHistory) history.removeFirst();
        // The entries, oldest first, are separated and enclosed by the degree sign: two entries a
        // and b give "°a°b°".
        f[29] = QChar(0xB0) + history.join(QChar(0xB0)) + QChar(0xB0);
    }

    // Permanent protection by the last one who stored it; never an edit lock.
    const bool guard = finalStatus == "Gesperrt" ? rng.Percent(40)
                                                 : (finalStatus == "Erledigt" || finalStatus == "Wartet" ||
                                                    finalStatus == "Teilerledigt") &&
                                                       rng.Percent(3);
    if (guard) {
        const SampleEmployee& who = rng.Percent(50) ? DispatchEmployee() : *assigned.first();
        QDateTime t = saves.last().addSecs(60 * rng.Between(1, 30));
        // Protection must not lie after the newest moment of the sample, so it then shares the
        // time of the last save.
        if (t > newest) t = saves.last();
        f[35] = Stamp(t) + " > " + who.login + "  (PC: " + who.computer + ")";
    }
    if (rng.Percent(4)) f[30] = "1";
    return o.record(false);
}

}  // namespace

// Column k stands at index k - 1 here, whereas a split row has field k at index k. The order must
// match the fields MakeOrder fills, since OrderInsertSql pairs them by position.
const QStringList& OrderColumns() {
    static const QStringList names =
        QString("01_Auftragnummer|02_Auftrag|03_Datum_Zeit|04_Status|05_Prio|06_Zugeordnet|07_Annahme|08_Standort|"
                "09_Betrifft|10_Auftragsende|11_Gemeldet_durch|12_Meldungsart|13_Zeitaufwand|14_Absender|"
                "15_Kategorie|16_Termin|17_Barcode|18_Räumlichkeiten|19_Eskalation|20_Auftragstext|21_Zustaendig|"
                "22_Ausfallzeiten|23_Mailadressen|24_Inventarnummer|25_Reserve1|26_Reserve2|27_Reserve3|"
                "28_Mitarbeiter_No|29_Historie|30_Leseflag|31_DateAenderung|32_TimeAenderung|33_DateErzeugt|"
                "34_TimeErzeugt|35_SCHUTZ")
            .split('|');
    return names;
}

// A fixed moment instead of the clock keeps the sample the same on any day it is built.
QDateTime DefaultNewest() { return QDateTime(QDate(2026, 12, 11), QTime(16, 45)); }

OrderGenerator::OrderGenerator(int n, quint32 seed, const QDateTime& newest)
    : count_(qMax(0, n)), state_(seed), newest_(Utc(newest.date(), newest.time())) {
    Rng rng(state_);
    // Orders end half an hour before newest_, which leaves room for the first save, at most 12
    // minutes and 59 seconds after creation.
    created_ = CreationTimes(count_, newest_.addSecs(-1800), rng);
}

QString OrderGenerator::Next() {
    if (AtEnd()) return {};
    Rng rng(state_);
    const int i = next_++;
    // Drawn even when it is replaced below, so forcing a status does not shift the random
    // sequence.
    QString status = StatusFor(int(created_[i].daysTo(newest_)), rng);
    // Every status among the newest orders, so that small samples show them all.
    const int fromNewest = count_ - 1 - i;
    // With 100 orders, the indexes 99, 92, 85 and so on down to 50 get the eight statuses in the
    // order of kStatuses.
    if (count_ >= 8 && fromNewest % 7 == 0 && fromNewest / 7 < 8) status = kStatuses[fromNewest / 7];
    return MakeOrder(created_[i], status, newest_, rng);
}

QStringList OrderRows(int n, quint32 seed, const QDateTime& newest) {
    OrderGenerator generator(n, seed, newest);
    QStringList rows;
    rows.reserve(qMax(0, n));
    while (!generator.AtEnd()) rows.append(generator.Next());
    return rows;
}

QString OrderField(const QString& row, int k) {
    const QStringList f = row.split('|');
    // A k outside the row gives an empty string, as does k = 0, the empty part before the first
    // bar.
    return k >= 1 && k < f.size() ? f[k] : QString();
}

// Gives a row as it looks after loading. The row must come straight from the generator, with ISO
// dates, because LoadedDate would garble a date already converted.
QString LoadedForm(const QString& row) {
    QStringList f = row.split('|');
    for (int k : {31, 33})
        if (k < f.size()) f[k] = LoadedDate(f[k]);
    return f.join('|');
}

QString SqlLiteral(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    out += '\'';
    // Goes through the value once, so the backslashes it adds are not escaped again: a'b becomes
    // 'a\'b'. The result suits a server that reads backslashes as escapes.
    for (QChar c : value) {
        switch (c.unicode()) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '"': out += "\\\""; break;
            case 0: out += "\\0"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case 0x1A: out += "\\Z"; break;
            default: out += c;
        }
    }
    out += '\'';
    return out;
}

QString OrderInsertSql(const QStringList& rows, int batch, const QString& table) {
    if (batch < 1) batch = 1;
    QString head = "INSERT INTO `" + table + "` (";
    for (const QString& c : OrderColumns()) head += "`" + c + "`,";
    head.chop(1);
    head += ") VALUES\n";
    QString sql;
    for (int i = 0; i < rows.size(); ++i) {
        // The first row of a batch opens a new statement, the others continue it. Five rows with a
        // batch of 2 give three statements of 2, 2 and 1 rows; no rows give an empty text.
        sql += i % batch == 0 ? head : QString(",\n");
        const QStringList f = rows[i].split('|');
        sql += '(';
        // the change and creation dates and times (31-34) are DATE/TIME: empty is NULL
        for (int k = 1; k <= 35; ++k)
            sql += (k > 1 ? "," : "") + (k >= 31 && k <= 34 && f.value(k).isEmpty() ? QString("NULL") : SqlLiteral(f.value(k)));
        sql += ')';
        if (i % batch == batch - 1 || i + 1 == rows.size()) sql += ";\n";
    }
    return sql;
}

QString SampleDatabaseSql(int orders, int archived, quint32 seed, const QDateTime& newest) {
    // Rows come in order of creation, so the archive takes the oldest finished orders. If fewer
    // than `archived` are finished, the rest stay in the current table and the sum is still orders
    // + archived.
    const QStringList rows = OrderRows(orders + archived, seed, newest);
    QStringList archive, current;
    for (const QString& r : rows) {
        if (archive.size() < archived && OrderField(r, 4) == "Erledigt")
            archive.append(r);
        else
            current.append(r);
    }
    return "-- Sample data of the order database (Windows-1252; load with --default-character-set=latin1\n"
           "-- after schema.sql). A university's technical service with fictional staff and sites.\n"
           "SET NAMES latin1;\n\n" +
           SampleCatalogSql() + "\n" + OrderInsertSql(archive, 1000, "archiv") + OrderInsertSql(current);
}

}  // namespace tk::test
