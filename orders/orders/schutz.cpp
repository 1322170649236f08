/*
 * Turns a mode number into the settings of a run, the question for the user and the UPDATE that
 * writes the orders, and decides for a record whether a list filter shows its row. The menu code
 * reads the settings first, asks the question and then sends the statement itself. Nothing is
 * executed or stored here; the connection is only handed on for quoting the values.
 */
#include "orders/orders/schutz.h"

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "platform/sqltext.h"

namespace kortavel {

// The values follow the field order of SchutzModus: mode 6 gives valid, not all rows, current row
// only, release, right 48. Mode 4 and other unlisted numbers leave gueltig false, which ends the
// run.
SchutzModus SchutzModusVon(int modus) {
    switch (modus) {
    case 0: return {true, false, false, true, 49};
    case 1: return {true, false, false, false, 49};
    case 2: return {true, true, false, true, 49};
    case 3: return {true, true, false, false, 49};
    case 5: return {true, false, true, true, 48};
    case 6: return {true, false, true, false, 48};
    default: return {};
    }
}

QString SchutzFrage(int modus, const QString& nummer, const QString& schutzHinweis) {
    switch (modus) {
    case 0: return QStringLiteral("alle sichtbaren Aufträge schützen?");
    case 1: return QStringLiteral("alle sichtbaren Aufträge freigeben?");
    case 2: return QStringLiteral("alle Aufträge schützen?");
    case 3: return QStringLiteral("alle Aufträge freigeben?");
    case 5: return "den aktuellen Auftrag >" + nummer + "< schützen?";
    case 6:
        return "den aktuellen Auftrag >" + nummer + "< freigeben?" + "\r\rAktueller Schutz:\r\r" + schutzHinweis;
    default: return QString();
    }
}

QString SchutzSql(const vcl::TSQLConnection* bank, const QString& hochkomma, const QStringList& nummern,
                  const QString& text, bool fremdeBehalten, const QString& benutzer, const QString& computer) {
    QString sql = "UPDATE " + vcl::SqlIdent(QStringLiteral("auftraege"), hochkomma) + " SET `35_SCHUTZ` = " +
                  vcl::SqlValue(bank, text) + " WHERE `01_Auftragnummer`";
    if (nummern.size() == 1) {
        sql += "=" + vcl::SqlValue(bank, nummern.first());
    } else {
        QStringList werte;
        werte.reserve(nummern.size());
        for (const QString& n : nummern) werte << vcl::SqlValue(bank, n);
        sql += " IN (" + werte.join(',') + ")";
    }
    // A row passes when its text holds no kSperrMarke at all, or holds the mark directly after our
    // own SperrInhaber text.
    if (fremdeBehalten) {
        // byte for byte: the column's collation would ignore case in names
        sql += " AND (" + vcl::SqlUtf8Bytes("`35_SCHUTZ`") + " NOT LIKE BINARY " + vcl::SqlValue(bank, "%" + vcl::SqlLike(kSperrMarke) + "%") +
               " OR " + vcl::SqlUtf8Bytes("`35_SCHUTZ`") + " LIKE BINARY " +
               vcl::SqlValue(bank, "%" + vcl::SqlLike(SperrInhaber(benutzer, computer) + kSperrMarke) + "%") + ")";
    }
    sql += nummern.size() == 1 ? " LIMIT 1;" : ";";
    return sql;
}

int SchutzFilterZeigt(int art, const QString& record) {
    const QString schutz = common::DateiPipe(common::kPipeLesen, feld::Schutz, record).trimmed();
    switch (art) {
    // Kind 0 shows any non-empty protection, so a row in edit that kind 2 shows appears here too.
    case 0: return schutz.isEmpty() ? 0 : 1;
    case 1: {
        const QString status = common::DateiPipe(common::kPipeLesen, feld::Status, record).trimmed();
        if (status == QLatin1String("Erledigt") || status == QLatin1String("Storniert")) return -1;
        return schutz.isEmpty() ? 1 : 0;
    }
    case 2: return schutz.contains(kSperrMarke) ? 1 : 0;
    default: return -1;
    }
}

}  // namespace kortavel
