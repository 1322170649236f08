/*
 * Builds SQL conditions that test whether a column still holds the value read earlier, and uses
 * them to find what changed in a row since. WieGelesenBedingung makes one condition per column;
 * GeaenderteSpalten selects those conditions as a list, so the server does the comparing and
 * answers 1 or 0 for each. The resulting indexes point into the caller's column names, and
 * GeaendertText turns field names into the message for the user.
 */
#include "editor/data/datensatz_stand.h"

#include "common/wertweg.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QRegularExpression>

namespace pelsamo {

namespace {

bool IstDatumSpalte(const vcl::TFieldInfo& f) {
    return f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
           f.DataType == vcl::TFieldType::TimeStamp;
}

// A date as the grids carry it (dd.mm.yyyy, a zero date 00.00.0000, the time
// and its fraction as read) in the server's form; any other text unchanged.
QString DatumWieGesendet(const QString& wert) {
    static const QRegularExpression datum(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4})(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = datum.match(wert);
    if (!m.hasMatch()) return wert;
    // Only the order of the parts changes, with no check of the calendar: "05.03.2024 10:15:00"
    // becomes "2024-03-05 10:15:00", and 00.00.0000 becomes 0000-00-00.
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1) + m.captured(4);
}

}  // namespace

QString WieGelesenBedingung(const vcl::TSQLConnection* c, const QString& name, const vcl::TFieldInfo& spalte,
                            QStringView gelesen) {
    const QString s = vcl::SqlIdent(name);
    if (common::WertIstNull(gelesen)) return s + QStringLiteral(" IS NULL");
    // An empty value is compared as bytes only if the column itself is binary; otherwise it goes
    // the text way below.
    if (common::WertIstBytes(gelesen) || (gelesen.isEmpty() && common::SpalteBytes(spalte)))
        return "CAST(" + s + " AS BINARY) <=> X'" + QString::fromLatin1(common::WertBytes(gelesen).toHex()) + u'\'';
    // every other kind as the server sends it as text (a number, a time, a list's member too)
    QString text = common::WertText(gelesen);
    if (IstDatumSpalte(spalte)) text = DatumWieGesendet(text);
    // Both sides become utf8mb4 before the cast, so equal characters give equal bytes whatever the
    // column's character set. With <=> a column that is NULL by now yields 0, not NULL.
    return "CAST(CONVERT(" + s + " USING utf8mb4) AS BINARY) <=> CAST(CONVERT(" + vcl::SqlValue(c, text) +
           " USING utf8mb4) AS BINARY)";
}

std::optional<QList<int>> GeaenderteSpalten(vcl::TSQLConnection* c, const QString& tabelle, const QString& wo,
                                            const QStringList& namen, const std::vector<vcl::TFieldInfo>& spalten,
                                            const QStringList& gelesen) {
    if (!c || namen.isEmpty()) return std::nullopt;
    QStringList pruefen;
    for (qsizetype i = 0; i < namen.size(); ++i)
        pruefen << WieGelesenBedingung(c, namen[i], size_t(i) < spalten.size() ? spalten[size_t(i)] : vcl::TFieldInfo(),
                                       gelesen.value(i));
    vcl::TSQLQuery q(c);
    // The text of wo goes in verbatim, so the caller must have quoted its names and values.
    q.setSQL("SELECT " + pruefen.join(", ") + " FROM " + vcl::SqlIdent(tabelle) + " WHERE " + wo + " LIMIT 1");
    // An empty list, unlike nullopt, means the row was found and nothing differs.
    if (!q.Open() || q.Eof()) return std::nullopt;
    QList<int> anders;
    for (int i = 0; i < namen.size(); ++i)
        if (q.Field(i) != QLatin1String("1")) anders << i;
    q.Close();
    return anders;
}

QString GeaendertText(const QStringList& felder) {
    const bool eins = felder.size() == 1;
    return (eins ? "Das Feld >" + felder.first() + "< wurde" : "Die Felder >" + felder.join("<, >") + "< wurden") +
           " inzwischen an anderer Stelle geändert (seit der Datensatz gelesen wurde): " +
           (eins ? QStringLiteral("Ihre Eingabe würde diese Änderung überschreiben.")
                 : QStringLiteral("Ihre Eingaben würden diese Änderungen überschreiben.")) +
           "\r\rF9 (oder das Symbol \"Datensatz/Record aktualisieren\") liest den Datensatz neu.";
}

}  // namespace pelsamo
