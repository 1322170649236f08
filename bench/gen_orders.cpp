// Prints SQL for synthetic orders (Windows-1252) to standard output.
//
//   gen_orders <count> [--seed=N] [--table=auftraege] [--batch=1000] [--newest=yyyy-mm-dd]
//       INSERT statements for <count> orders, e.g. gen_orders 100000 > /tmp/o.sql
//   gen_orders --sample [orders=200] [archived=30] [--seed=N] [--newest=yyyy-mm-dd]
//       the whole sample database (db/sample.sql)
//
// Load with: mariadb --default-character-set=latin1 <database> < file

#include <QDate>
#include <QString>
#include <cstdio>

#include "platform/codec.h"
#include "tests/support/order_generator.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: gen_orders <count> [--seed=N] [--table=NAME] [--batch=N] [--newest=yyyy-mm-dd]\n"
                 "       gen_orders --sample [orders] [archived] [--seed=N] [--newest=yyyy-mm-dd]\n");
    return 2;
}

int Write(const QString& sql) {
    const QByteArray bytes = vcl::toAnsi(sql);
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) ? 0 : 1;
}

bool ReadInt(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool sample = false;
    QList<int> counts;
    int seed = 4711, batch = 1000;
    QString table = "auftraege";
    QDateTime newest = tk::test::DefaultNewest();
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        int v = 0;
        if (a == "--sample") {
            sample = true;
        } else if (a.startsWith("--seed=")) {
            if (!ReadInt(a.mid(7), seed)) return Usage();
        } else if (a.startsWith("--batch=")) {
            if (!ReadInt(a.mid(8), batch) || batch == 0) return Usage();
        } else if (a.startsWith("--table=")) {
            table = a.mid(8);
            if (table.isEmpty() || table.contains('`')) return Usage();
        } else if (a.startsWith("--newest=")) {
            const QDate d = QDate::fromString(a.mid(9), "yyyy-MM-dd");
            if (!d.isValid()) return Usage();
            newest = QDateTime(d, newest.time());
        } else if (ReadInt(a, v)) {
            counts.append(v);
        } else {
            return Usage();
        }
    }

    if (sample) {
        if (counts.size() > 2) return Usage();
        return Write(tk::test::SampleDatabaseSql(counts.value(0, 200), counts.value(1, 30), quint32(seed), newest));
    }
    if (counts.size() != 1) return Usage();
    // One statement at a time, so that a million orders need no more memory than a thousand.
    tk::test::OrderGenerator generator(counts[0], quint32(seed), newest);
    while (!generator.AtEnd()) {
        QStringList rows;
        while (rows.size() < batch && !generator.AtEnd()) rows.append(generator.Next());
        if (const int rc = Write(tk::test::OrderInsertSql(rows, batch, table))) return rc;
    }
    return 0;
}
