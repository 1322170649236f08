#include "platform/zeichenfolgen.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace vcl {

namespace {

// A virama that links two consonants into one conjunct (क्ष): newer Unicode rules
// keep them together, older ICU versions do not.
bool VerbindetKonsonanten(char16_t z) {
    switch (z) {
    case 0x094D: case 0x09CD: case 0x0ACD: case 0x0B4D: case 0x0C4D: case 0x0D4D: return true;
    default: return false;
    }
}

bool Konsonant(QChar z) {
    return z.category() == QChar::Letter_Other && z.unicode() >= 0x0900 && z.unicode() < 0x0D80;
}

// One grapheme iterator per thread: creating one loads ICU's rules.
icu::BreakIterator* Iterator() {
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode fehler = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), fehler));
        return U_FAILURE(fehler) ? nullptr : std::move(b);
    }();
    return it.get();
}

}  // namespace

QList<qsizetype> ZeichenGrenzen(const QString& text) {
    QList<qsizetype> grenzen;
    if (text.isEmpty()) return grenzen;
    icu::BreakIterator* it = Iterator();
    if (!it) {
        // no rules: only whole code points with what combines with them
        for (qsizetype i = 1; i <= text.size(); ++i)
            if (i == text.size() || (!text.at(i).isLowSurrogate() && !text.at(i).isMark() && text.at(i) != QChar(0x200D) &&
                                     text.at(i - 1) != QChar(0x200D)))
                grenzen << i;
        return grenzen;
    }
    const icu::UnicodeString u(false, reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
    it->setText(u);
    for (int32_t i = it->next(); i != icu::BreakIterator::DONE; i = it->next()) {
        const qsizetype p = i;
        if (p < text.size() && Konsonant(text.at(p)) && VerbindetKonsonanten(text.at(p - 1).unicode())) continue;
        grenzen << p;
    }
    // the iterator holds no pointer into `text` past this call
    it->setText(icu::UnicodeString());
    return grenzen;
}

}  // namespace vcl
