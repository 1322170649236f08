#include "common/codierer.h"

#include "platform/codec.h"
#include "platform/services.h"

#include <QStringDecoder>

#include <exception>

namespace common {

namespace {

// Byte p (from 1) moves by offset + (p mod 3), modulo 256.
//
// A plain shift would turn byte 256 - step into 0, which ends the text in
// every 8-bit store. That byte takes the one value a plain shift never
// produces, the step itself (it would need a plain byte 0), so the shift stays
// one to one on bytes 1..255 and every other byte is stored as before.
QByteArray Verschieben(const QByteArray& ein, int offset, bool verschluesseln) {
    qsizetype laenge = ein.indexOf('\0');
    if (laenge < 0) laenge = ein.size();
    QByteArray aus(laenge, Qt::Uninitialized);
    for (qsizetype i = 0; i < laenge; ++i) {
        const unsigned schritt = static_cast<unsigned>(offset + (i + 1) % 3) & 0xFFu;
        const unsigned b = static_cast<unsigned char>(ein[i]);
        unsigned r;
        if (verschluesseln) {
            r = (b + schritt) & 0xFFu;
            if (r == 0) r = schritt;
        } else {
            r = (b - schritt) & 0xFFu;
            if (r == 0) r = (0x100u - schritt) & 0xFFu;
        }
        aus[i] = static_cast<char>(r);
    }
    return aus;
}

// Text holding a character Windows-1252 lacks is scrambled as this byte and its UTF-8
// bytes: a control character no stored text starts with, so a value scrambled from
// Windows-1252 (every older one) never reads as UTF-8. The scrambled bytes of UTF-8
// are never 0 and never a line break either (no UTF-8 byte is above 0xF4).
constexpr char kUtf8Marke = '\x1F';

QByteArray Klartext(const QString& text) {
    QByteArray bytes;
    if (vcl::appendAnsi(bytes, text) && !bytes.startsWith(kUtf8Marke)) return bytes;
    return kUtf8Marke + text.toUtf8();
}

QString AusKlartext(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Marke)) {
        // a U+FEFF at the start is the user's text, not a mark to drop
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8(QByteArrayView(bytes).sliced(1));
        if (!utf8.hasError()) return text;
    }
    return vcl::fromAnsi(bytes);
}

}  // namespace

QString Codierer(int typ, int offset, const QString& text, const QString& /*unbenutzt*/) {
    try {
        if (typ == kVerschluesseln) return vcl::fromAnsi(Verschieben(Klartext(text), offset, true));
        if (typ == kEntschluesseln) return AusKlartext(Verschieben(vcl::toAnsi(text), offset, false));
        return {};
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionAllgemein: Codierer()"), vcl::mbOK);
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), QStringLiteral("FunktionAllgemein: Codierer()"), vcl::mbOK);
    }
    return QStringLiteral("ERROR");
}

}  // namespace common
