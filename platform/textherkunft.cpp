#include "platform/textherkunft.h"

#include <QTextDocument>

#include <algorithm>

namespace vcl {

namespace {
constexpr const char* kName = "vcl_textherkunft";
// the earlier states kept for undo and redo: so many, and so many characters at most
constexpr qsizetype kFruehereHoechstens = 32;
constexpr qsizetype kFruehereZeichen = 4'000'000;
}

TextHerkunft::TextHerkunft(QTextDocument* doc) : QObject(doc), doc_(doc) {
    setObjectName(QString::fromLatin1(kName));
    // a document tells its changes only once it has a layout (an editor's always has)
    doc->documentLayout();
    Geladen();
    connect(doc, &QTextDocument::contentsChange, this, &TextHerkunft::Folgen);
}

TextHerkunft& TextHerkunft::Von(QTextDocument* doc) {
    if (auto* h = doc->findChild<TextHerkunft*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) return *h;
    return *new TextHerkunft(doc);
}

void TextHerkunft::Geladen() {
    frueher_.clear();
    text_ = doc_->toRawText();
    herkunft_.resize(text_.size());
    for (qsizetype i = 0; i < herkunft_.size(); ++i) herkunft_[i] = int(i);
}

bool TextHerkunft::Setzen(const QList<int>& herkunft) {
    Folgen(0, 0, -1);
    if (herkunft.size() != text_.size()) return false;
    frueher_.clear();
    herkunft_ = herkunft;
    return true;
}

bool TextHerkunft::Uebernehmen(const TextHerkunft& von) {
    Folgen(0, 0, -1);
    if (von.text_ != text_) return false;
    frueher_.clear();
    herkunft_ = von.herkunft_;
    return true;
}

void TextHerkunft::Folgen(int position, int entfernt, int hinzu) {
    // a change of colour or font alone: the text of the range it names is as it was
    // (checked there alone, a text of many coloured tags is coloured tag by tag)
    if (entfernt == hinzu && position >= 0 && doc_->characterCount() - 1 == text_.size() &&
        position + hinzu <= text_.size()) {
        bool gleich = true;
        for (int i = position; gleich && i < position + hinzu; ++i) gleich = doc_->characterAt(i) == text_[i];
        if (gleich) return;
    }
    const QString neu = doc_->toRawText();
    const qsizetype alt = text_.size(), jetzt = neu.size();
    // The change begins where the document says. The counts it gives are not the
    // text's (they take in the document's last line break, or a change of colour
    // alone), so where it ends is where the texts meet again behind it. One signal
    // may stand for several changes of one edit: where the texts part before the
    // position told, from there.
    qsizetype von = std::clamp<qsizetype>(position, 0, std::min(alt, jetzt));
    if (QStringView(text_).first(von) != QStringView(neu).first(von))
        von = std::mismatch(text_.begin(), text_.begin() + von, neu.begin()).first - text_.begin();
    qsizetype hinten = 0;
    while (hinten < alt - von && hinten < jetzt - von && text_[alt - 1 - hinten] == neu[jetzt - 1 - hinten]) ++hinten;
    const qsizetype weg = alt - hinten - von, dazu = jetzt - hinten - von;
    if (weg == 0 && dazu == 0) return;
    frueher_.prepend({text_, herkunft_});
    if (weg > 0) herkunft_.remove(von, weg);
    if (dazu > 0) herkunft_.insert(von, dazu, eigen_ > 0 ? kEigen : kGetippt);
    text_ = neu;
    // back to a text held a few changes before (undo, redo, or the same text made
    // again): its characters stand for what they stood for then
    for (const Stand& s : frueher_)
        if (s.text == text_) {
            herkunft_ = s.herkunft;
            break;
        }
    qsizetype zeichen = 0, n = 0;
    while (n < frueher_.size() && n < kFruehereHoechstens && (zeichen += frueher_[n].text.size()) <= kFruehereZeichen) ++n;
    frueher_.resize(n);
}

}  // namespace vcl
