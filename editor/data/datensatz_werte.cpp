#include "editor/data/datensatz_werte.h"

#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "editor/data/speicherform.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/sqltext.h"

#include <QRegularExpression>

#include <vector>

namespace pelsamo {

namespace {

// The values of the query's current row, each as the records page writes it:
// the record from field i on is "|" + value i + the record from field i + 1 on.
QStringList ZeilenWerte(const vcl::TSQLQuery& q, const std::vector<bool>& datum, QString& record) {
    const int n = q.FieldCount();
    QStringList hinten{QStringLiteral("|")};
    for (int i = n - 1; i >= 0; --i) hinten.prepend(vcl::ZelleText(common::PipeZeileKompakt(q, i, datum, false)));
    QStringList werte;
    for (int i = 0; i < n; ++i) werte << hinten[i].mid(1, hinten[i].size() - hinten[i + 1].size() - 1);
    record = hinten.first();
    return werte;
}

std::optional<QStringList> DatensatzWerteGelesen(const QString& tabelle, const QStringList& namen,
                                                 const QString& record, int ueberzahl) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzBank || !m->lzBank->Connected() || tabelle.isEmpty()) return std::nullopt;
    // the first value spans one field of the record or up to all the extra ones
    QStringList schluessel;
    QString kandidat;
    for (int j = 1; j <= ueberzahl + 1; ++j) {
        kandidat += (j > 1 ? QStringLiteral("|") : QString()) + common::FeldRoh(record, j);
        schluessel << SchluesselWerte(m->lzBank, kandidat);
    }
    QStringList spalten;
    for (const QString& n : namen) spalten << vcl::SqlIdent(n);
    vcl::TSQLQuery q(m->lzBank);
    q.setSQL(QStringLiteral("SELECT ") + spalten.join(u',') + QStringLiteral(" FROM ") + vcl::SqlIdent(tabelle) +
             QStringLiteral(" WHERE ") + spalten.first() + QStringLiteral(" IN (") + schluessel.join(u',') + u')');
    if (!q.Open()) return std::nullopt;
    std::vector<bool> datum;
    for (const vcl::TFieldInfo& f : q.Fields())
        datum.push_back(f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
                        f.DataType == vcl::TFieldType::TimeStamp);
    std::optional<QStringList> gefunden;
    for (; !q.Eof(); q.Next()) {
        QString eigen;
        QStringList werte = ZeilenWerte(q, datum, eigen);
        if (eigen != record) continue;
        if (gefunden) return std::nullopt;  // two rows look alike: neither is taken
        gefunden = std::move(werte);
    }
    return gefunden;
}

}  // namespace

std::optional<QStringList> DatensatzWerte(const QString& tabelle, const QStringList& namen, const QString& record) {
    if (namen.isEmpty()) return QStringList();
    const int felder = int(record.count(u'|')) - 1;
    if (felder > namen.size())
        return DatensatzWerteGelesen(tabelle, namen, record, felder - int(namen.size()));
    QStringList werte;
    for (int r = 1; r <= namen.size(); ++r) werte << common::FeldRoh(record, r);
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
