/*
 * Loads the list file into plain string entries, takes title and mask out of an entry, builds new
 * entries, finds them by title and writes the whole set back. Callers hold the entries themselves;
 * nothing is cached here between calls.
 */
#include "orders/search/persoenliche_listen.h"

#include "common/dateipipe.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <algorithm>

namespace kortavel {

QStringList PersoenlicheListenLesen(const QString& pfad) {
    QStringList zeilen;
    if (!QFileInfo::exists(pfad) || !vcl::ReadLines(pfad, zeilen)) return {};
    QStringList eintraege;
    for (const QString& z : zeilen)
        if (z.startsWith(u'|')) eintraege << z;
    return eintraege;
}

bool PersoenlicheListenSchreiben(const QString& pfad, const QStringList& eintraege, QString* fehler) {
    QStringList zeilen;
    for (const QString& e : eintraege)
        if (!e.trimmed().isEmpty()) zeilen << e;
    // Whole lines are compared and '|' sorts behind the letters a to z, so "|AB|1|" comes before
    // "|A|1|"; the stable sort leaves lines that differ just in case in their given order.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return vcl::WriteOwnLinesAtomic(pfad, zeilen, fehler);
}

QString PersoenlicheListeTitel(const QString& eintrag) {
    return common::DateiPipe(common::kPipeLesen, 1, eintrag, QStringLiteral("!!"));
}

QString PersoenlicheListeMaske(const QString& eintrag) {
    return common::DateiPipe(common::kPipeLesen, 2, eintrag, QStringLiteral("!!"));
}

QString PersoenlicheListeEintrag(const QString& titel, const QString& maske) {
    return u'|' + titel + u'|' + maske + u'|';
}

int PersoenlicheListeSuchen(const QStringList& eintraege, const QString& titel) {
    const QString gesucht = titel.trimmed();
    for (int i = 0; i < eintraege.size(); ++i)
        if (PersoenlicheListeTitel(eintraege[i]).compare(gesucht, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace kortavel
