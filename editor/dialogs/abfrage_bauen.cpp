#include "editor/dialogs/abfrage_bauen.h"

#include "platform/sqltext.h"
#include "platform/sysutils.h"

namespace pelsamo {

namespace {

const QString kLikeEnthaelt = QStringLiteral("LIKE %...%");

bool OhneWert(const QString& op) { return op == QLatin1String("IS NULL") || op == QLatin1String("IS NOT NULL"); }
bool IstLike(const QString& op) { return op == QLatin1String("LIKE") || op == QLatin1String("NOT LIKE"); }

// " WHERE " for the first condition, else the statement trimmed plus " AND ".
void Verbinden(QString& s, bool bedingung) {
    if (bedingung) s = s.trimmed() + QStringLiteral(" AND ");
    else s += QStringLiteral(" WHERE ");
}

// The range condition of a date or time field: BETWEEN both values, or >= the first.
QString Bereich(const QString& name, const QString& von, const QString& bis, const vcl::TSQLConnection* bank) {
    if (!bis.isEmpty())
        return name + QStringLiteral(" BETWEEN ") + vcl::SqlValue(bank, von) + QStringLiteral(" AND ") +
               vcl::SqlValue(bank, bis);
    return name + QStringLiteral(" >= ") + vcl::SqlValue(bank, von);
}

// A column compared with a value its character set cannot hold: as utf8mb4, which holds
// every stored value of it and the value too.
QString VergleichsSpalte(const QString& name, bool fremd) {
    return fremd ? QStringLiteral("CONVERT(") + name + QStringLiteral(" USING utf8mb4)") : name;
}

}  // namespace

QStringList AbfrageOperatoren() {
    return {"LIKE", kLikeEnthaelt, "NOT LIKE", "=", "!=", "REGEXP", "NOT REGEXP", "IS NULL", "IS NOT NULL"};
}

QString OperatorNormiert(const QString& op) {
    // the built-in list and the comparisons an operator list file may add
    static const QStringList bekannt = AbfrageOperatoren() + QStringList{"<>", "<", ">", "<=", ">="};
    const QString o = op.simplified();
    if (o.isEmpty()) return QStringLiteral("LIKE");
    for (const QString& b : bekannt)
        if (QString::compare(o, b, Qt::CaseInsensitive) == 0) return b;
    return {};
}

QString BedingungNormiert(const QString& wort) {
    const QString w = wort.trimmed().toUpper();
    return w == QLatin1String("OR") || w == QLatin1String("AND") ? w : QString();
}

QString LikeMuster(const QString& wert) {
    // SqlLike escapes every % with the backslash right in front of it; undo just that.
    return vcl::SqlLike(wert).replace(QStringLiteral("\\%"), QStringLiteral("%"));
}

AbfrageErgebnis AbfrageBauen(const AbfrageVorgaben& v, const vcl::TSQLConnection* bank) {
    const QString& q = v.hochkomma;
    auto name = [&q](const QString& n) { return vcl::SqlIdent(n, q); };
    if (v.tabelle.trimmed().isEmpty()) return {{}, QStringLiteral("Bitte wählen Sie erst eine Tabelle aus.")};

    // Nothing ticked falls back to every column rather than an empty list.
    QString ausgabe = QStringLiteral("*");
    if (!v.alleFelder && !v.ausgabeFelder.isEmpty()) {
        QStringList namen;
        for (const QString& f : v.ausgabeFelder) namen << name(f);
        ausgabe = namen.join(u',');
    }
    QString s = QStringLiteral("SELECT ") + ausgabe + QStringLiteral(" FROM ") + name(v.tabelle);

    bool bedingung = false;
    for (size_t i = 0; i < v.zeilen.size(); ++i) {
        const SuchZeile& z = v.zeilen[i];
        if (z.feld.isEmpty()) break;
        QString op = OperatorNormiert(z.op);
        if (op.isEmpty())
            return {{}, QStringLiteral("Unbekannter Operator in Zeile %1: >%2<").arg(i + 1).arg(z.op)};
        if (z.wert.isEmpty() && !OhneWert(op)) continue;

        QString einleitung = QStringLiteral(" WHERE");
        if (bedingung) {
            const QString wort = BedingungNormiert(z.bedingung);
            if (wort.isEmpty())
                return {{}, QStringLiteral("Unbekannte Verknüpfung vor Zeile %1: >%2<").arg(i + 1).arg(z.bedingung)};
            einleitung = u' ' + wort;
        }
        QString rechts;
        if (op == kLikeEnthaelt) {
            op = QStringLiteral("LIKE");
            rechts = u' ' + vcl::SqlValue(bank, u'%' + LikeMuster(z.wert) + u'%');
        } else if (IstLike(op)) {
            rechts = u' ' + vcl::SqlValue(bank, LikeMuster(z.wert));
        } else if (!OhneWert(op)) {
            rechts = u' ' + vcl::SqlValue(bank, z.wert);
        }
        s += einleitung + u' ' + VergleichsSpalte(name(z.feld), z.fremd && !OhneWert(op)) + u' ' + op + rechts;
        bedingung = true;
    }

    if (!v.datumFeld.isEmpty() && !v.datumVon.isEmpty()) {
        Verbinden(s, bedingung);
        s += Bereich(VergleichsSpalte(name(v.datumFeld), v.datumFremd), v.datumVon, v.datumBis, bank);
        bedingung = true;
    }
    if (!v.zeitFeld.isEmpty() && !v.zeitVon.isEmpty()) {
        Verbinden(s, bedingung);
        s += Bereich(VergleichsSpalte(name(v.zeitFeld), v.zeitFremd), v.zeitVon, v.zeitBis, bank);
        bedingung = true;
    }
    // the sort field always between backticks
    if (!v.sortFeld.isEmpty())
        s += QStringLiteral(" ORDER BY ") + vcl::SqlIdent(v.sortFeld, QStringLiteral("`")) +
             (v.absteigend ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));

    int limit = 0;
    if (vcl::TryStrToInt(v.limit, limit) && limit > 0) s += QStringLiteral("  LIMIT ") + QString::number(limit);
    return {s, {}};
}

}  // namespace pelsamo
