/*
 * Finds the user stamps in an order text and decodes the coded characters in their names.
 * StempelVon matches the stamps with one expression and the other functions build on its name
 * ranges, so text outside a stamp's name is passed over or copied unchanged. Positions are UTF-16
 * offsets into the string passed in, ascending and with an exclusive end.
 */
#include "orders/orders/auftragstext_stempel.h"

#include <QRegularExpression>

#include "common/namensform.h"

namespace kortavel {

QList<StempelStelle> StempelVon(const QString& text) {
    QList<StempelStelle> stempel;
    if (!text.contains(u'<')) return stempel;
    // the shape BenutzerStempel writes (ZeitStempel code 12); a name stands on one line,
    // stored line breaks being bytes 143 and 144
    static const QRegularExpression form(
        QStringLiteral("<([^<>\\r\\n\\x{8F}\\x{90}]+) - "
                       "[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2}  \\([A-Za-z]{2}\\)>"));
    for (auto it = form.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        stempel.append(StempelStelle{{m.capturedStart(0), m.capturedEnd(0)}, {m.capturedStart(1), m.capturedEnd(1)}});
    }
    return stempel;
}

QList<TextStelle> StempelNamen(const QString& text) {
    QList<TextStelle> namen;
    for (const StempelStelle& s : StempelVon(text)) namen.append(s.name);
    return namen;
}

QString StempelGezeigt(const QString& text) {
    if (!text.contains(QStringLiteral("&#"))) return text;
    QString gezeigt;
    qsizetype bisher = 0;
    // The ranges belong to the stored text, so the result is built anew instead of replacing in
    // place, where a shorter decoded name would shift the later positions.
    for (const TextStelle& n : StempelNamen(text)) {
        gezeigt += QStringView(text).mid(bisher, n.von - bisher);
        gezeigt += common::NameAusForm(text.mid(n.von, n.bis - n.von));
        bisher = n.bis;
    }
    gezeigt += QStringView(text).mid(bisher);
    return gezeigt;
}

QList<StempelZeichen> StempelZeichenVon(const QString& gespeichert) {
    QList<StempelZeichen> zeichen;
    if (!gespeichert.contains(QStringLiteral("&#"))) return zeichen;
    constexpr qsizetype kLaengste = 12;  // "&#1114111;" and a little more
    for (const TextStelle& n : StempelNamen(gespeichert)) {
        for (qsizetype i = n.von; i < n.bis; ++i) {
            if (gespeichert.at(i) != u'&') continue;
            const qsizetype ende = gespeichert.indexOf(u';', i);
            // The ';' must lie inside the same name and at most 12 units after the '&'; for
            // "&#1114111;" the distance is 9.
            if (ende < 0 || ende >= n.bis || ende - i > kLaengste) continue;
            // a form is what NameAusForm reads as one character
            const QString form = gespeichert.mid(i, ende - i + 1);
            const QString z = common::NameAusForm(form);
            // Accepts one UTF-16 unit or a surrogate pair; anything longer was not read as one
            // character.
            if (z.size() != 1 && (z.size() != 2 || !z.at(0).isHighSurrogate())) continue;
            zeichen.append({{i, ende + 1}, z});
            // Continues behind the ';', so no part of a form is read twice: "&#38;" at 5 gives the
            // range 5 to 10, and the search goes on at 10.
            i = ende;
        }
    }
    return zeichen;
}

}  // namespace kortavel
