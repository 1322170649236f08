#include "orders/search/suchwoerter.h"

#include <QStringList>

namespace kortavel {

namespace {

bool Ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

// Field n of a pipe record ("|f1|f2|..."), counted from its first '|', without surrounding blanks.
QStringView FeldSicht(QStringView record, int n) {
    qsizetype pos = record.indexOf(u'|');
    for (int i = 1; pos >= 0 && i < n; ++i) pos = record.indexOf(u'|', pos + 1);
    if (pos < 0) return {};
    const qsizetype ende = record.indexOf(u'|', pos + 1);
    if (ende < 0) return {};
    return record.mid(pos + 1, ende - pos - 1).trimmed();
}

bool Gefunden(const SuchWort& w, QStringView record, Qt::CaseSensitivity cs) {
    if (w.text.isEmpty()) return false;
    const QStringView wo = w.feld > 0 ? FeldSicht(record, w.feld) : record;
    return wo.contains(w.text, cs);
}

SuchWort Wort(QString piece, bool grossKlein) {
    SuchWort w;
    // *NN=>text binds the word to field NN
    if (piece.size() >= 5 && piece[0] == u'*' && Ziffer(piece[1]) && Ziffer(piece[2]) && piece[3] == u'=' &&
        piece[4] == u'>') {
        w.feld = piece.mid(1, 2).toInt();
        piece = piece.mid(5);
    }
    piece.replace(u'%', u' ');
    w.text = grossKlein ? piece : piece.toLower();
    return w;
}

}  // namespace

SuchWoerter SuchWoerterZerlegen(const QString& filter, bool grossKlein) {
    SuchWoerter w;
    w.grossKlein = grossKlein;
    QString text = filter;
    text.replace(u'|', u' ');
    const QStringList teile = text.split(u' ');
    for (int i = 0; i < teile.size() && i < kMaxSuchWoerter; ++i) {
        QString t = teile[i];
        if (t.isEmpty()) continue;
        if (t[0] == u'\'') {
            t.remove(u'\'');
            w.oder.push_back(Wort(t, grossKlein));
        } else if (t[0] == u'+') {
            w.und.push_back(Wort(t.mid(1), grossKlein));
        } else if (t[0] == u'-') {
            w.nicht.push_back(Wort(t.mid(1), grossKlein));
        } else {
            w.oder.push_back(Wort(t, grossKlein));
        }
    }
    return w;
}

bool SuchePasst(const SuchWoerter& w, QStringView record) {
    const Qt::CaseSensitivity cs = w.grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const SuchWort& s : w.nicht)
        if (Gefunden(s, record, cs)) return false;
    for (const SuchWort& s : w.und)
        if (!Gefunden(s, record, cs)) return false;
    if (w.oder.empty()) return true;
    for (const SuchWort& s : w.oder)
        if (Gefunden(s, record, cs)) return true;
    return false;
}

QString FilterUmschreiben(const QString& filter) {
    const QStringList teile = filter.trimmed().split(u' ', Qt::SkipEmptyParts);
    QStringList aus;
    QString praefix;
    bool ersetzt = false;
    for (const QString& t : teile) {
        const QString klein = t.toLower();
        if (!aus.isEmpty() && (klein == QLatin1String("and") || klein == QLatin1String("or") || klein == QLatin1String("not"))) {
            ersetzt = true;
            praefix = klein == QLatin1String("and") ? QStringLiteral("+") : klein == QLatin1String("not") ? QStringLiteral("-") : QString();
            continue;
        }
        aus << praefix + t;
        praefix.clear();
    }
    return ersetzt ? aus.join(u' ') : filter.trimmed();
}

}  // namespace kortavel
