#include "common/namensform.h"

#include "platform/codec.h"

namespace common {

namespace {

// Whether NamensForm writes this character as "&#N;".
bool InForm(char32_t code) {
    if (code == u'&') return true;
    if (code > 0xFFFF) return true;
    return vcl::ansiByte(QChar(char16_t(code))) < 0;
}

}  // namespace

QString NamensForm(const QString& name) {
    QString form;
    form.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c != u'&' && vcl::ansiByte(c) >= 0) {
            form += c;
            continue;
        }
        char32_t code = c.unicode();
        // a pair is one character; a lone half is written as what it is
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, name.at(++i));
        form += QStringLiteral("&#") + QString::number(quint32(code)) + u';';
    }
    return form;
}

QString NameAusForm(const QString& form) {
    if (!form.contains(QStringLiteral("&#"))) return form;
    QString name;
    name.reserve(form.size());
    qsizetype i = 0;
    while (i < form.size()) {
        if (form.at(i) == u'&' && i + 2 < form.size() && form.at(i + 1) == u'#') {
            qsizetype ende = i + 2;
            while (ende < form.size() && ende - i <= 9 && form.at(ende).isDigit() && form.at(ende).unicode() < 128)
                ++ende;
            bool ok = false;
            const quint32 code = ende > i + 2 && ende < form.size() && form.at(ende) == u';'
                                     ? form.mid(i + 2, ende - i - 2).toUInt(&ok)
                                     : 0;
            // only what NamensForm writes so (its own digits, no leading zero): a character
            // the code page holds stays text, as older versions wrote it
            if (ok && code <= 0x10FFFF && form.at(i + 2) != u'0' && InForm(code)) {
                name += QStringView(QChar::fromUcs4(code));  // fromUcs4 of a string drops a U+FEFF
                i = ende + 1;
                continue;
            }
        }
        name += form.at(i++);
    }
    return name;
}

}  // namespace common
