#include "common/pipefeld.h"

#include "platform/gridzelle.h"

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
    const qsizetype anfang = vcl::ZelleTrenner(roh, n);
    const qsizetype ende = anfang < 0 ? -1 : roh.indexOf('|', anfang + 1);
    if (ende < 0) return {};
    const qsizetype laenge = ende - anfang - 1;
    puffer.resize(laenge);
    vcl::AnsiDekodieren(reinterpret_cast<const uchar*>(roh.data()) + anfang + 1, laenge,
                        reinterpret_cast<char16_t*>(puffer.data()));
    return QStringView(puffer);
}

}  // namespace common
