#include "orders/orders/verlorene_zeichen.h"

#include "platform/codec.h"

#include <QList>

#include <vector>

namespace kortavel {

namespace {

// Largest middle part compared character by character (cells of the table).
constexpr qint64 kVergleichGrenze = 4'000'000;

// The value as this connection reads it, with what stands behind each of its
// characters: the stored character a '?' replaced, else empty.
struct Gelesen {
    QString text;
    QStringList verloren;
};

// Line breaks in one form: the record keeps them as bytes 144/143, the table as CR/LF.
QChar Einheitlich(QChar c) {
    if (c == vcl::ansiChar(144)) return u'\r';
    if (c == vcl::ansiChar(143)) return u'\n';
    return c;
}

Gelesen WieGelesen(const QString& wert) {
    Gelesen g;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        if (vcl::ansiByte(wert[i]) >= 0) {
            g.text += Einheitlich(wert[i]);
            g.verloren << QString();
            continue;
        }
        const bool paar = wert[i].isHighSurrogate() && i + 1 < wert.size() && wert[i + 1].isLowSurrogate();
        g.text += u'?';
        g.verloren << wert.mid(i, paar ? 2 : 1);
        if (paar) ++i;
    }
    return g;
}

QString EingabeEinheitlich(const QString& eingabe) {
    QString e = eingabe;
    for (QChar& c : e) c = Einheitlich(c);
    return e;
}

// Pairs of positions (read value, input) the input kept, in order, as runs.
struct Lauf {
    qsizetype gelesen = 0, eingabe = 0, laenge = 0;
};

// The longest common subsequence of two middle parts as runs; false when they
// are too long to compare this way.
bool Gemeinsam(QStringView a, QStringView b, qsizetype abA, qsizetype abB, QList<Lauf>& laeufe) {
    const qsizetype n = a.size(), m = b.size();
    if (n == 0 || m == 0) return true;
    if ((n + 1) * (m + 1) > kVergleichGrenze) return false;
    std::vector<int> t(size_t((n + 1) * (m + 1)), 0);
    auto z = [&](qsizetype i, qsizetype j) -> int& { return t[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            z(i, j) = a[i] == b[j] ? z(i + 1, j + 1) + 1 : std::max(z(i + 1, j), z(i, j + 1));
    qsizetype i = 0, j = 0;
    while (i < n && j < m) {
        if (a[i] == b[j]) {
            if (!laeufe.isEmpty() && laeufe.last().gelesen + laeufe.last().laenge == abA + i &&
                laeufe.last().eingabe + laeufe.last().laenge == abB + j)
                ++laeufe.last().laenge;
            else
                laeufe.append({abA + i, abB + j, 1});
            ++i;
            ++j;
        } else if (z(i + 1, j) >= z(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return true;
}

}  // namespace

QString VerloreneInEingabe(const QString& gespeichert, const QString& eingabe) {
    const Gelesen g = WieGelesen(gespeichert);
    if (!g.text.contains(u'?')) return QString();
    const QString e = EingabeEinheitlich(eingabe);
    const QStringView r(g.text);

    // what the input kept: the common start and end, and what matches between them
    qsizetype vorn = 0;
    while (vorn < r.size() && vorn < e.size() && r[vorn] == e[vorn]) ++vorn;
    qsizetype hinten = 0;
    while (hinten < r.size() - vorn && hinten < e.size() - vorn && r[r.size() - 1 - hinten] == e[e.size() - 1 - hinten])
        ++hinten;
    QList<Lauf> laeufe;
    if (vorn > 0) laeufe.append({0, 0, vorn});
    const QStringView mitteR = r.mid(vorn, r.size() - vorn - hinten);
    const QStringView mitteE = QStringView(e).mid(vorn, e.size() - vorn - hinten);
    QString fremd;
    if (!Gemeinsam(mitteR, mitteE, vorn, vorn, laeufe)) {
        // too long to compare: every lost character the middle of the input may still hold counts
        if (mitteE.contains(u'?'))
            for (qsizetype i = vorn; i < r.size() - hinten; ++i) fremd += g.verloren[i];
    }
    if (hinten > 0) laeufe.append({r.size() - hinten, e.size() - hinten, hinten});

    // a '?' kept alone is no sign: the user may have typed it in place of the value;
    // kept together with a character of the value, it stands where the value showed it
    for (const Lauf& l : std::as_const(laeufe)) {
        bool verankert = false;
        for (qsizetype k = l.gelesen; k < l.gelesen + l.laenge && !verankert; ++k)
            verankert = g.verloren[k].isEmpty();
        if (!verankert) continue;
        for (qsizetype k = l.gelesen; k < l.gelesen + l.laenge; ++k) fremd += g.verloren[k];
    }
    if (fremd.isEmpty()) return QString();
    // each character once, in the order of the value
    QString geordnet;
    for (qsizetype i = 0; i < g.verloren.size(); ++i)
        if (!g.verloren[i].isEmpty() && fremd.contains(g.verloren[i])) geordnet += g.verloren[i];
    return vcl::ansiFremdeZeichen(geordnet);
}

}  // namespace kortavel
