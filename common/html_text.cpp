/*
 * Builds the pieces HTML pages are put together from: escaped text, character references, links,
 * and the head and foot of a page. HtmlLink lets HtmlLinkErlaubt decide by the scheme and falls
 * back to escaped text. HtmlAdressZiel works the other way round: it judges whether a whole text
 * is a web or mail address and gives the address for the href, still unescaped. The functions
 * share no state and can be called in any order.
 */
#include "common/html_text.h"

namespace common {

QString HtmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Each source character is looked at once, so the ampersands added here are not escaped
        // again; those of a text that is already escaped would be.
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString HtmlZeichenReferenz(char32_t punkt)
{
    // the five bytes Windows-1252 leaves open keep their control when referenced
    const bool umgedeutet = punkt >= 0x80 && punkt <= 0x9F && punkt != 0x81 && punkt != 0x8D && punkt != 0x8F &&
                            punkt != 0x90 && punkt != 0x9D;
    // U+009F becomes "[U+009F]", with toUpper raising the hex digits, while U+0081 is left as
    // &#129;.
    if (umgedeutet)
        return QStringLiteral("[U+%1]").arg(uint(punkt), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("&#") + QString::number(uint(punkt)) + u';';
}

bool HtmlLinkErlaubt(const QString& url)
{
    const QString u = url.trimmed();
    for (const char* scheme : {"http://", "https://", "mailto:", "file:"})
        if (u.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

QString HtmlLink(const QString& url, const QString& text)
{
    if (!HtmlLinkErlaubt(url))
        return HtmlEscape(text);
    // Both values go in with one arg call, so a "%2" in the address is not filled with the text.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(HtmlEscape(url.trimmed()), HtmlEscape(text));
}

namespace {

bool HtmlMailZeichen(QChar c, bool domain)
{
    if (c.isLetterOrNumber()) return true;
    if (c == u'-' || c == u'.') return true;
    // no '?', '#', '%' or '&': the address must not carry a query of its own
    return !domain && QStringView(u"_+!$'*/=^~").contains(c);
}

// local@domain, the domain of at least two non-empty labels, the top one of letters.
bool HtmlIstMailAdresse(QStringView t)
{
    const qsizetype at = t.indexOf(u'@');
    if (at <= 0 || t.indexOf(u'@', at + 1) >= 0) return false;
    const QStringView lokal = t.left(at), domain = t.mid(at + 1);
    for (const QChar c : lokal)
        if (!HtmlMailZeichen(c, false)) return false;
    if (lokal.startsWith(u'.') || lokal.endsWith(u'.')) return false;
    const QList<QStringView> teile = domain.split(u'.');
    if (teile.size() < 2) return false;
    for (const QStringView teil : teile) {
        if (teil.isEmpty()) return false;
        for (const QChar c : teil)
            if (!HtmlMailZeichen(c, true) || c == u'.') return false;
    }
    // A top label with a digit in it fails, so a numeric host makes no mail address here.
    for (const QChar c : teile.last())
        if (!c.isLetter()) return false;
    return true;
}

// Characters of a web address as it stands in a cell: no blanks, controls, quotes or
// angle brackets, nothing a URL never holds as it is.
bool HtmlIstWebAdresse(QStringView t, qsizetype hostAb)
{
    if (t.size() <= hostAb || t.at(hostAb) == u'/' || t.at(hostAb) == u'.') return false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || (u >= 0x7F && u < 0xA0)) return false;
        if (u >= 0xA0 && !c.isLetterOrNumber()) return false;
        if (QStringView(u"\"<>\\^`{|}").contains(c)) return false;
    }
    return true;
}

}  // namespace

QString HtmlAdressZiel(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* schema : {"http://", "https://"}) {
        const QLatin1String s(schema);
        // A web scheme settles the matter: if the rest does not fit, the result is empty and the
        // mail check is not tried.
        if (t.startsWith(s, Qt::CaseInsensitive)) return HtmlIstWebAdresse(t, s.size()) ? t : QString();
    }
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return HtmlIstWebAdresse(t, 4) && t.indexOf(u'.', 4) > 4 ? QStringLiteral("http://") + t : QString();
    const QLatin1String mailto("mailto:");
    const QStringView adresse = t.startsWith(mailto, Qt::CaseInsensitive) ? QStringView(t).mid(mailto.size()) : QStringView(t);
    return HtmlIstMailAdresse(adresse) ? QStringLiteral("mailto:") + adresse.toString() : QString();
}

QString HtmlKopf(const QString& title, const QString& charset, const QString& style)
{
    QString out = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"%1\">\r\n<title>%2</title>\r\n")
                      .arg(HtmlEscape(charset), HtmlEscape(title));
    // The style goes in unescaped, so the caller has to pass finished CSS.
    if (!style.isEmpty())
        out += QStringLiteral("<style>\r\n") + style + QStringLiteral("\r\n</style>\r\n");
    out += QStringLiteral("</head>\r\n<body>\r\n");
    return out;
}

QString HtmlFuss()
{
    return QStringLiteral("</body>\r\n</html>\r\n");
}

}  // namespace common
