#include "orders/search/suchwoerter.h"

#include <QStringList>

#include <algorithm>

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

// Case folding as Qt's case-insensitive compare does it, by table for the
// 8-bit characters the records are made of.
struct Faltung {
    std::array<char16_t, 256> klein{};
    Faltung() {
        for (int c = 0; c < 256; ++c) klein[size_t(c)] = QChar(char16_t(c)).toCaseFolded().unicode();
    }
    char16_t operator()(char16_t c) const { return c < 256 ? klein[c] : QChar(c).toCaseFolded().unicode(); }
};

const Faltung& Falten() {
    static const Faltung f;
    return f;
}

struct Gleich {
    char16_t operator()(char16_t c) const { return c; }
};

// Horspool search of the prepared text: each try looks at the character under
// the text's last one and skips by the table of its low byte (characters
// sharing a low byte share the smaller skip, which never jumps a match).
template <typename F>
bool Enthalten(QStringView heu, const SuchWort& w, F f) {
    const qsizetype m = w.muster.size(), n = heu.size();
    if (m == 0 || n < m) return false;
    const char16_t* h = heu.utf16();
    const char16_t* p = QStringView(w.muster).utf16();
    const char16_t letztes = p[m - 1];
    for (qsizetype i = 0; i <= n - m;) {
        const char16_t c = f(h[i + m - 1]);
        if (c == letztes) {
            qsizetype j = m - 2;
            while (j >= 0 && f(h[i + j]) == p[j]) --j;
            if (j < 0) return true;
        }
        i += w.sprung[c & 0xFF];
    }
    return false;
}

bool Gefunden(const SuchWort& w, QStringView record, bool grossKlein) {
    if (w.text.isEmpty()) return false;
    const QStringView wo = w.feld > 0 ? FeldSicht(record, w.feld) : record;
    return grossKlein ? Enthalten(wo, w, Gleich()) : Enthalten(wo, w, Falten());
}

void Vorbereiten(SuchWort& w, bool grossKlein) {
    w.muster = w.text;
    if (!grossKlein)
        for (qsizetype i = 0; i < w.muster.size(); ++i) w.muster[i] = QChar(Falten()(w.muster[i].unicode()));
    const qsizetype m = w.muster.size();
    w.sprung.fill(quint8(std::min<qsizetype>(m, 255)));
    for (qsizetype k = 0; k + 1 < m; ++k)
        w.sprung[w.muster[k].unicode() & 0xFF] = quint8(std::min<qsizetype>(m - 1 - k, 255));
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
    Vorbereiten(w, grossKlein);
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
    const bool cs = w.grossKlein;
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
