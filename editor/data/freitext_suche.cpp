#include "editor/data/freitext_suche.h"

namespace pelsamo {

QStringList SuchWorte(const QString& text, bool grossKlein) {
    QString s = "|" + text.trimmed() + "|";
    s.replace(QLatin1String(" -"), QLatin1String("|-"));
    s.replace(QLatin1String(" +"), QLatin1String("|+"));
    s.replace(u' ', u'|');
    const QStringList teile = s.split(u'|');
    QStringList worte;
    for (int i = 1; i < teile.size() && worte.size() < 49; ++i) {
        const QString w = teile[i].trimmed();
        if (w.isEmpty()) break;
        worte << (grossKlein ? w : w.toLower());
    }
    return worte;
}

SuchFilter SuchFilterBauen(const QString& text, bool grossKlein, int bereich, bool zeilenKlein) {
    SuchFilter f;
    f.cs = grossKlein || zeilenKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    f.bereich = bereich;
    const QStringList worte = SuchWorte(text, grossKlein);
    if (worte == QStringList{QStringLiteral("*")}) {
        f.alle = true;
        return f;
    }
    for (const QString& w : worte) {
        if (w.startsWith(u'-')) {
            if (w.size() > 1) f.nicht << w.mid(1);
        } else if (w.startsWith(u'+')) {
            if (w.size() == 1) f.keiner = true;
            else f.muss << w.mid(1);
        } else {
            f.oder << w;
        }
    }
    for (const QString& w : f.muss) f.mussM.emplace_back(w, f.cs);
    for (const QString& w : f.nicht) f.nichtM.emplace_back(w, f.cs);
    for (const QString& w : f.oder) f.oderM.emplace_back(w, f.cs);
    return f;
}

namespace {

// Field k (from 1) of a pipe record, trimmed; empty when missing.
QStringView FeldVon(QStringView record, int k) {
    qsizetype start = record.indexOf(u'|');
    for (int i = 1; i < k && start >= 0; ++i) start = record.indexOf(u'|', start + 1);
    if (start < 0) return {};
    const qsizetype ende = record.indexOf(u'|', start + 1);
    if (ende < 0) return {};
    return record.mid(start + 1, ende - start - 1).trimmed();
}

}  // namespace

bool SuchTreffer(const SuchFilter& f, QStringView record) {
    if (f.alle) return true;
    if (f.keiner) return false;
    const QStringView text = f.bereich > 0 ? FeldVon(record, f.bereich) : record;
    for (const QStringMatcher& m : f.nichtM)
        if (m.indexIn(text) >= 0) return false;
    for (const QStringMatcher& m : f.mussM)
        if (m.indexIn(text) < 0) return false;
    if (f.oderM.empty()) return true;
    for (const QStringMatcher& m : f.oderM)
        if (m.indexIn(text) >= 0) return true;
    return false;
}

QString HervorhebListe(const QString& text, bool grossKlein) {
    QString liste = grossKlein ? QStringLiteral("1|") : QStringLiteral("0|");
    for (const QString& w : SuchWorte(text, grossKlein)) {
        if (w.startsWith(u'-')) continue;
        const QString wort = w.startsWith(u'+') ? w.mid(1) : w;
        if (!wort.isEmpty()) liste += wort + u'|';
    }
    return liste;
}

}  // namespace pelsamo
