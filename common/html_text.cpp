#include "common/html_text.h"

namespace common {

QString HtmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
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
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(HtmlEscape(url.trimmed()), HtmlEscape(text));
}

QString HtmlKopf(const QString& title, const QString& charset, const QString& style)
{
    QString out = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"%1\">\r\n<title>%2</title>\r\n")
                      .arg(HtmlEscape(charset), HtmlEscape(title));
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
