#include "common/pipefeld.h"

#include "platform/codec.h"
#include "platform/gridzelle.h"

#include <array>

namespace common {

QStringView PipeFeld(QStringView record, int n) {
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype sep = record.indexOf(u'|', pos);
        if (sep < 0) return {};
        pos = sep + 1;
    }
    const qsizetype ende = record.indexOf(u'|', pos);
    if (ende < 0) return n < 1 ? record : QStringView();
    return record.sliced(pos, ende - pos);
}

QStringView PipeFeldLesen(QByteArrayView roh, int n, QString& puffer) {
    if (n < 1 || vcl::ZelleBreit(roh)) return PipeFeld(vcl::ZelleLesen(vcl::ZelleBisTrenner(roh, n + 1), puffer), n);
    const QByteArrayView feld = PipeFeldBytes(roh, n);
    puffer.resize(feld.size());
    vcl::AnsiDekodieren(reinterpret_cast<const uchar*>(feld.data()), feld.size(),
                        reinterpret_cast<char16_t*>(puffer.data()));
    return QStringView(puffer);
}

QByteArrayView PipeFeldBytes(QByteArrayView roh, int n) {
    const qsizetype anfang = vcl::ZelleTrenner(roh, n);
    const qsizetype ende = anfang < 0 ? -1 : roh.indexOf('|', anfang + 1);
    if (ende < 0) return {};
    return roh.sliced(anfang + 1, ende - anfang - 1);
}

QByteArrayView AnsiTrimmed(QByteArrayView bytes) {
    static const auto leer = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) t[size_t(b)] = vcl::ansiChar(uchar(b)).isSpace();
        return t;
    }();
    qsizetype a = 0, e = bytes.size();
    while (a < e && leer[uchar(bytes[a])]) ++a;
    while (e > a && leer[uchar(bytes[e - 1])]) --e;
    return bytes.sliced(a, e - a);
}

}  // namespace common
