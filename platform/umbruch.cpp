#include "platform/umbruch.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace vcl {

bool LangerLauf(QStringView text) {
    constexpr int kGrenze = 1000;
    int lauf = 0;
    for (QChar c : text) {
        if (c.isSpace())
            lauf = 0;
        else if (++lauf > kGrenze)
            return true;
    }
    return false;
}

QString SichtbarerAnfang(const QString& text, const QFontMetrics& fm, QSize groesse) {
    const qsizetype zeilen = std::max(1, groesse.height() / std::max(1, fm.lineSpacing()) + 1);
    // no printable character is narrower than a third of a period
    const int schmal = std::max(1, fm.horizontalAdvance(QLatin1Char('.')) / 3);
    const qsizetype proZeile = std::max(1, groesse.width() / schmal + 1);
    // A line shown holds at most that many characters, or one piece too long for it
    // with the blanks after it. Three times as many keep what follows the last line
    // shown, so that the wrapping stays the same.
    const qsizetype genug = 3 * zeilen * (2 * proZeile + 2);
    if (text.size() <= genug) return text;
    QString anfang;
    qsizetype gezaehlt = 0;  // what was kept, blanks counted up to a line's worth
    QTextBoundaryFinder stellen(QTextBoundaryFinder::Line, text);
    for (qsizetype von = 0; von < text.size() && gezaehlt < genug;) {
        qsizetype bis = stellen.toNextBoundary();
        if (bis <= von) bis = text.size();
        // a piece between two places the line may break: a word and the blanks after it
        const QStringView stueck = QStringView(text).mid(von, bis - von);
        von = bis;
        if (stueck.size() <= proZeile) {
            anfang += stueck;
            gezaehlt += stueck.size();
            continue;
        }
        // A word too long for a line is not broken but runs past the line's right edge,
        // where its rest is not shown. The blanks after it are kept whole, since a long
        // run of them may start a line of its own.
        qsizetype wort = stueck.size();
        while (wort > 0 && stueck[wort - 1].isSpace()) --wort;
        anfang += stueck.left(std::min(wort, proZeile));
        anfang += stueck.mid(wort);
        gezaehlt += std::min(wort, proZeile) + std::min(stueck.size() - wort, proZeile);
    }
    return anfang;
}

}  // namespace vcl
