#include "editor/data/datensatz_werte.h"

#include "common/db_protokoll.h"
#include "common/pipefeld.h"
#include "editor/data/speicherform.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QRegularExpression>

namespace pelsamo {

std::optional<QStringList> DatensatzWerte(const QStringList& namen, const QString& record) {
    if (namen.isEmpty()) return QStringList();
    // a record of the page has one field a column; more would leave no value its border
    if (record.count(u'|') - 1 > namen.size()) return std::nullopt;
    QStringList werte;
    for (int r = 1; r <= namen.size(); ++r) werte << common::PipeWert(record, r);
    return werte;
}

QString DezimalFuerServer(const QString& text) {
    static const QRegularExpression komma(QStringLiteral("^\\s*[+-]?\\d*,\\d+\\s*$"));
    if (!komma.match(text).hasMatch()) return text;
    QString t = text;
    return t.replace(u',', u'.');
}

QString WertFuerServer(const vcl::TSQLConnection* c, const QString& angezeigt, const QString& typ) {
    QString text = SpeicherForm(angezeigt);
    // date columns are shown 'dd.mm.yyyy'; the server takes only its own form back
    const bool zeitTyp = typ == u"Date" || typ == u"DateTime" || typ == u"TimeStamp" || typ == u"Time";
    if (zeitTyp) {
        // the strict server refuses '' in a date or time column; an empty one is NULL
        if (text.trimmed().isEmpty()) return QStringLiteral("NULL");
        text = common::db::DatumFuerServer(text);
    }
    if (typ == u"Float") text = DezimalFuerServer(text);
    return vcl::SqlValue(c, text);
}

}  // namespace pelsamo
