/*
 * Raises lower-case SQL keywords to upper case without touching literals, quoted names or
 * comments. SQL_Korrektur picks the keyword list and passes the text to SqlSchluesselwoerter,
 * which walks it once from left to right; QuoteEnde tells it where a quoted part stops. For
 * example "select a.limit from t where b = 'from x'" becomes "SELECT a.limit FROM t WHERE b =
 * 'from x'".
 */
#include "editor/dialogs/abfrage_korrektur.h"

#include "common/maincontext.h"
#include "platform/components.h"

#include <QSet>
#include <exception>

namespace pelsamo {

namespace {

bool WortZeichen(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// End of a quoted part starting at i (the quote itself); doubled quotes and,
// outside names, backslashes escape.
qsizetype QuoteEnde(const QString& s, qsizetype i) {
    const QChar quote = s[i];
    // Between backticks a backslash is an ordinary character, so it must not hide the closing
    // quote.
    const bool backslash = quote != u'`';
    qsizetype k = i + 1;
    while (k < s.size()) {
        if (backslash && s[k] == u'\\') {
            k += 2;
            continue;
        }
        if (s[k] == quote) {
            // A doubled quote stands for the character itself: in 'it''s' the scan steps over the
            // pair and ends at the last quote.
            if (k + 1 < s.size() && s[k + 1] == quote) {
                k += 2;
                continue;
            }
            return k + 1;
        }
        ++k;
    }
    // Reached when the closing quote is missing or a backslash ends the text and k has run past
    // it; the rest then counts as quoted.
    return s.size();
}

}  // namespace

QString SqlBefehleStandard() {
    return QStringLiteral("|SET|SELECT|FROM|INSERT|SHOW|DATABASE|ORDER|BY|LIMIT|WHERE|ALIAS|LIKE|BETWEEN|IN|LEFT|"
                          "JOIN|ALTER|TABLE|CREATE|DELETE|DROP|VIEW|INTO|TRUNCATE|INDEX|");
}

QString SqlSchluesselwoerter(const QString& text, const QString& befehle) {
    QSet<QString> woerter;
    const QStringList liste = befehle.split(u'|', Qt::SkipEmptyParts);
    // The limit counts list entries, including blank ones that the trim below drops.
    for (int i = 0; i < liste.size() && i < 99; ++i) {
        const QString w = liste[i].trimmed();
        if (!w.isEmpty()) woerter.insert(w.toUpper());
    }
    QString s = text;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            i = QuoteEnde(s, i);
        } else if (c == u'#' || (c == u'-' && s.mid(i, 3).startsWith(QLatin1String("--")) &&
                                 (i + 2 >= s.size() || s[i + 2].isSpace()))) {
            // The scan resumes at the line feed itself, so words on the next line are corrected
            // again. A comment without one reaches to the end of the text.
            const qsizetype ende = s.indexOf(u'\n', i);
            i = ende < 0 ? s.size() : ende;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            const qsizetype ende = s.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? s.size() : ende + 2;
        } else if (WortZeichen(c)) {
            qsizetype k = i;
            while (k < s.size() && WortZeichen(s[k])) ++k;
            const QString wort = s.mid(i, k - i);
            // "t.order" and "@limit" are a column and a variable, not keywords.
            const bool qualifiziert = i > 0 && (s[i - 1] == u'.' || s[i - 1] == u'@');
            // A word directly before other characters stays as typed: "limit;" and "in(" are not
            // raised.
            const bool blankDahinter = k == s.size() || s[k].isSpace();
            if (!qualifiziert && blankDahinter && wort == wort.toLower() && woerter.contains(wort.toUpper()))
                s.replace(i, k - i, wort.toUpper());
            i = k;
        } else {
            ++i;
        }
    }
    return s.trimmed();
}

QString SQL_Korrektur(const QString& text, QObject* edit) {
    try {
        if (text.isEmpty()) return {};
        QString befehle = SqlBefehleStandard();
        if (common::MainContext* m = common::Main()) {
            // The built-in list is stored in the main context as well, so later calls find it
            // there.
            if (m->zSQLBefehle.trimmed().isEmpty()) m->zSQLBefehle = befehle;
            befehle = m->zSQLBefehle;
        }
        const QString ergebnis = SqlSchluesselwoerter(text, befehle);
        // The cast gives null for a missing edit or any other kind of control, and then only the
        // return value carries the result.
        if (auto* zeile = qobject_cast<vcl::TEdit*>(edit)) zeile->setText(ergebnis);
        return ergebnis;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("FunktionDatenbank::SQL_Korrektur()"));
        return {};
    }
}

}  // namespace pelsamo
