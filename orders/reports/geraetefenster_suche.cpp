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
        bedingungen << vcl::SqlIdent(spalten[i - 1]) + QStringLiteral(" LIKE ") + wert;
    }
    return QStringLiteral("SELECT * FROM `geraete` WHERE ") + bedingungen.join(QStringLiteral(" OR "));
}

}  // namespace kortavel
