#include "common/codierer.h"

#include "platform/codec.h"
#include "platform/services.h"

#include <exception>

namespace common {

namespace {

// Byte p (from 1) moves by offset + (p mod 3), modulo 256.
//
// A plain shift would turn byte 256 - step into 0, which ends the text in
// every 8-bit store. That byte takes the one value a plain shift never
// produces, the step itself (it would need a plain byte 0), so the shift stays
// one to one on bytes 1..255 and every other byte is stored as before.
uchar Verschieben(uchar b, qsizetype i, int offset, bool verschluesseln) {
    const unsigned schritt = static_cast<unsigned>(offset + (i + 1) % 3) & 0xFFu;
    unsigned r;
    if (verschluesseln) {
        r = (b + schritt) & 0xFFu;
        if (r == 0) r = schritt;
    } else {
        r = (b - schritt) & 0xFFu;
        if (r == 0) r = (0x100u - schritt) & 0xFFu;
    }
    return uchar(r);
}

// Each character of the code page becomes the character of its shifted byte; a
// character the code page lacks keeps its place unshifted. The characters of the
// code page map among themselves only, so the text comes back whole, and a text
// older versions scrambled reads as before.
QString Verschieben(const QString& ein, int offset, bool verschluesseln) {
    qsizetype laenge = ein.indexOf(QChar(0));
    if (laenge < 0) laenge = ein.size();
    QString aus(laenge, Qt::Uninitialized);
    for (qsizetype i = 0; i < laenge; ++i) {
        const QChar c = ein.at(i);
        const int b = vcl::ansiByte(c);
        aus[i] = b < 0 ? c : vcl::ansiChar(Verschieben(uchar(b), i, offset, verschluesseln));
    }
    return aus;
}

}  // namespace

QString Codierer(int typ, int offset, const QString& text, const QString& /*unbenutzt*/) {
    try {
        if (typ != kEntschluesseln && typ != kVerschluesseln) return {};
        return Verschieben(text, offset, typ == kVerschluesseln);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionAllgemein: Codierer()"), vcl::mbOK);
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), QStringLiteral("FunktionAllgemein: Codierer()"), vcl::mbOK);
    }
    return QStringLiteral("ERROR");
}

}  // namespace common
