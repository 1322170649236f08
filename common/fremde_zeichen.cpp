/*
 * Gathers characters and the orders they came from without duplicates, then words them as a German
 * message. Both hinzu overloads fill the same two members, and FremdeZeichenText extends the
 * sentence from FremdeZeichenSatz with the orders, if there are any.
 */
#include "common/fremde_zeichen.h"

#include "common/db_protokoll.h"

#include <algorithm>

namespace common {

void FremdeZeichen::hinzu(const QString& fremd, const QString& auftrag) {
    // With no characters the order is not noted either.
    if (fremd.isEmpty()) return;
    for (qsizetype i = 0; i < fremd.size(); ++i) {
        // A surrogate pair counts as one character of two units, so it is neither split nor
        // matched by halves.
        const qsizetype laenge = fremd[i].isHighSurrogate() && i + 1 < fremd.size() ? 2 : 1;
        const QStringView z = QStringView(fremd).sliced(i, laenge);
        if (!zeichen.contains(z)) zeichen += z;
        i += laenge - 1;
    }
    if (!auftrag.isEmpty() && !auftraege.contains(auftrag)) auftraege << auftrag;
}

void FremdeZeichen::hinzu(const FremdeZeichen& andere) {
    hinzu(andere.zeichen);
    for (const QString& a : andere.auftraege)
        if (!auftraege.contains(a)) auftraege << a;
}

QString FremdeZeichenSatz(const QString& fremd) {
    return QStringLiteral("Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: ") + db::ZeichenMitCode(fremd);
}

QString FremdeZeichenText(const FremdeZeichen& f) {
    QString text = FremdeZeichenSatz(f.zeichen);
    if (f.auftraege.isEmpty()) return text;
    QStringList a = f.auftraege;
    // numbers by value, so 9 stands before 10
    std::sort(a.begin(), a.end(), [](const QString& x, const QString& y) {
        bool okX = false, okY = false;
        const qlonglong nx = x.toLongLong(&okX), ny = y.toLongLong(&okY);
        if (okX && okY && nx != ny) return nx < ny;
        return x < y;
    });
    constexpr int kGenannt = 20;
    // With 23 orders the text lists 20 and ends in " und 3 weitere)".
    text += QStringLiteral(" (Aufträge: ") + QStringList(a.mid(0, kGenannt)).join(QStringLiteral(", "));
    if (a.size() > kGenannt) text += QStringLiteral(" und %1 weitere").arg(a.size() - kGenannt);
    return text + u')';
}

}  // namespace common
