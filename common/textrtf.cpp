#include "common/textrtf.h"

#include "common/zeitstempel.h"
#include "platform/components_richedit.h"
#include "platform/services.h"

#include <QRegularExpression>

#include <exception>

namespace common {

namespace {

// The log's style numbers (one style each) as font-style bits.
int StilBits(int stil) {
    switch (stil) {
        case 0: return vcl::fsBold;
        case 1: return vcl::fsItalic;
        case 2: return vcl::fsUnderline;
        case 3: return vcl::fsStrikeOut;
        default: return vcl::fsRegular;
    }
}

}  // namespace

bool TextRTF(int lines, int colour, int size, const QString& font, int style, QObject* target, const QString& text) {
    auto* log = qobject_cast<vcl::TRichEdit*>(target);
    if (!log) return false;
    const QString caption = QStringLiteral("Funktion TextRTF()");
    try {
        QString prefix = QStringLiteral(" ");
        const QString schrift = font.isEmpty() ? QStringLiteral("Courier New") : font;
        // A negative size has no meaning for a log line either: it gets the default too.
        const int groesse = size <= 0 ? 8 : size;
        if (lines > 99) {
            lines -= 100;
            prefix = ZeitStempel(12, QString()) + QStringLiteral("  ");
        }
        const int bits = StilBits(style);
        // Every paragraph, the empty ones too, carries the line's own format, so a
        // saved log reproduces it.
        log->AppendParagraph(prefix + text, colour, schrift, groesse, bits);
        for (int i = 0; i < lines; ++i) log->AppendParagraph(QString(), colour, schrift, groesse, bits);
        return true;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), caption, vcl::mbOK);
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), caption, vcl::mbOK);
    }
    return false;
}

QString LogZeileGekuerzt(const QString& text) {
    if (text.size() <= kLogZeileMax) return text;
    qsizetype n = kLogZeileMax;
    if (text[n - 1].isHighSurrogate()) --n;  // a character is kept whole
    return text.left(n) + QStringLiteral(" … (%1 Zeichen ausgelassen)").arg(text.size() - n);
}

bool LogZeileIstGekuerzt(QStringView zeile) {
    static const QRegularExpression ende(QStringLiteral(" … \\(\\d+ Zeichen ausgelassen\\)$"));
    return zeile.size() > kLogZeileMax && ende.match(zeile.toString()).hasMatch();
}

}  // namespace common
