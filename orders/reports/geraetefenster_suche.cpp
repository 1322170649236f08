#include "orders/reports/geraetefenster_suche.h"

#include "platform/sqltext.h"

namespace kortavel {

QStringList GeraeteSpalten(const QString& pipeRecord) {
    QStringList out;
    const QStringList teile = pipeRecord.split(u'|');
    for (int i = 1; i + 1 < teile.size(); ++i) out << teile[i].trimmed();
    return out;
}

QString GeraeteSucheSql(const vcl::TSQLConnection* bank, const QStringList& spalten, int bereich,
                        const QString& begriff, bool ueberall) {
    if (bereich < 0 || bereich > spalten.size() || spalten.isEmpty()) return QString();
    const QString wert = vcl::SqlValue(bank, ueberall ? QStringLiteral("%") + vcl::SqlLike(begriff) + QStringLiteral("%")
                                                      : vcl::SqlLike(begriff));
    QStringList bedingungen;
    for (int i = 1; i <= spalten.size(); ++i) {
        if (bereich != 0 && i != bereich) continue;
        if (spalten[i - 1].isEmpty()) return QString();
        // compared as utf8mb4 text: a latin1 column turns into it whole, while the term would
        // have to turn into latin1, its 'ł' into '?' (finding "Drucker?Test") or, over a utf8mb4
        // connection, refuse the statement (1267); a term the column cannot hold finds nothing
        bedingungen << QStringLiteral("CONVERT(") + vcl::SqlIdent(spalten[i - 1]) + QStringLiteral(" USING utf8mb4) LIKE ") +
                           wert;
    }
    return QStringLiteral("SELECT * FROM `geraete` WHERE ") + bedingungen.join(QStringLiteral(" OR "));
}

}  // namespace kortavel
