/*
 * Writes values into separated text and reads such text back into rows. WertGeschuetzt decides per
 * value whether quotes are needed, and GetrenntLesen undoes them; both sides must be given the
 * same separator.
 */
#include "common/getrennte_werte.h"

#include <QStringList>

namespace common {

namespace {

// What a reader would trim from an unquoted value.
bool getrenntRand(QChar c) { return c.unicode() <= 32 || c.isSpace(); }

}  // namespace

QString WertGeschuetzt(const QString& wert, QStringView trenn) {
    // The separator is tested only when not empty, since every string contains the empty one.
    const bool quoten = (!trenn.isEmpty() && wert.contains(trenn)) || wert.contains(u'"') || wert.contains(u'\r') ||
                        wert.contains(u'\n') || wert.contains(u'\t') ||
                        (!wert.isEmpty() && (getrenntRand(wert.front()) || getrenntRand(wert.back())));
    if (!quoten) return wert;
    QString out = wert;
    // Inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString WerteGeschuetzt(const QStringList& werte, QStringView trenn) {
    QString out;
    for (qsizetype i = 0; i < werte.size(); ++i) {
        if (i) out += trenn;
        out += WertGeschuetzt(werte[i], trenn);
    }
    return out;
}

bool GetrenntLesen(QStringView text, QStringView trenn, QList<GetrennteZeile>& zeilen) {
    zeilen.clear();
    const qsizetype n = text.size();
    // An empty separator must not match: startsWith would accept it everywhere and the loop would
    // add values without advancing.
    const auto istTrenn = [&](qsizetype i) { return !trenn.isEmpty() && text.mid(i).startsWith(trenn); };
    const auto istEnde = [&](qsizetype i) { return text[i] == u'\r' || text[i] == u'\n'; };
    QList<GetrennteZeile> gelesen;
    qsizetype i = 0;
    while (i < n) {
        GetrennteZeile zeile;
        for (;;) {
            GetrennterWert w;
            // q looks past blanks for a quote while i stays put, so an unquoted value keeps its
            // leading blanks.
            qsizetype q = i;
            while (q < n && text[q] == u' ') ++q;
            if (q < n && text[q] == u'"') {
                w.gequotet = true;
                bool zu = false;
                for (i = q + 1; i < n; ++i) {
                    if (text[i] != u'"') {
                        w.text += text[i];
                        continue;
                    }
                    if (i + 1 < n && text[i + 1] == u'"') {
                        w.text += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    zu = true;
                    break;
                }
                if (!zu) return false;
                while (i < n && text[i] == u' ') ++i;
                if (i < n && !istTrenn(i) && !istEnde(i)) return false;
            } else {
                const qsizetype a = i;
                while (i < n && !istTrenn(i) && !istEnde(i)) ++i;
                w.text = text.mid(a, i - a).toString();
            }
            zeile << w;
            // A separator always opens another value, even at the end of the text: "a;" with ';'
            // gives "a" and an empty one.
            if (i < n && istTrenn(i)) {
                i += trenn.size();
                continue;
            }
            break;
        }
        // CR LF is taken as one row end; a blank line becomes a row with one empty value.
        if (i < n && text[i] == u'\r') ++i;
        if (i < n && text[i] == u'\n') ++i;
        gelesen << zeile;
    }
    // Rows reach the caller only here, so a failure midway leaves the list empty.
    zeilen = std::move(gelesen);
    return true;
}

}  // namespace common
