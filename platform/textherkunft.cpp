#include "platform/textherkunft.h"

#include <QTextDocument>

#include <algorithm>
#include <numeric>
#include <utility>

namespace vcl {

namespace {
constexpr const char* kName = "vcl_textherkunft";
}

TextHerkunft::TextHerkunft(QTextDocument* doc) : QObject(doc), doc_(doc) {
    setObjectName(QString::fromLatin1(kName));
    // a document tells its changes only once it has a layout (an editor's always has)
    doc->documentLayout();
    Geladen();
    // told before the change itself, and never for an undo or redo
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] { neuerSchritt_ = true; });
    connect(doc, &QTextDocument::contentsChange, this, &TextHerkunft::Folgen);
}

TextHerkunft& TextHerkunft::Von(QTextDocument* doc) {
    if (auto* h = doc->findChild<TextHerkunft*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) return *h;
    return *new TextHerkunft(doc);
}

void TextHerkunft::Neu(QList<int> herkunft) {
    neuerSchritt_ = false;
    staende_.Setzen({doc_->toRawText(), std::move(herkunft)}, doc_->availableUndoSteps());
}

void TextHerkunft::Geladen() {
    QList<int> herkunft(doc_->toRawText().size());
    std::iota(herkunft.begin(), herkunft.end(), 0);
    Neu(std::move(herkunft));
}

bool TextHerkunft::Setzen(const QList<int>& herkunft) {
    Folgen(0, 0, -1);
    if (herkunft.size() != Liste().size()) return false;
    Neu(herkunft);
    return true;
}

bool TextHerkunft::Uebernehmen(const TextHerkunft& von) {
    Folgen(0, 0, -1);
    if (von.staende_.Jetzt().text != staende_.Jetzt().text) return false;
    Neu(von.Liste());
    return true;
}

void TextHerkunft::Folgen(int position, int entfernt, int hinzu) {
    const int stufe = doc_->availableUndoSteps();
    const bool neuerSchritt = std::exchange(neuerSchritt_, false);
    // the document's undo lowers its level, its redo raises it without a new step: back
    // to the record of the state restored; one no longer kept counts as typed
    if (stufe < staende_.Stufe() || (stufe > staende_.Stufe() && !neuerSchritt)) {
        const QString neu = doc_->toRawText();
        if (!(stufe < staende_.Stufe() ? staende_.Zurueck(stufe, neu) : staende_.Vor(stufe, neu)))
            staende_.Setzen({neu, QList<int>(neu.size(), kGetippt)}, stufe);
        return;
    }
    // a step of its own that changed no character (a colour) is still one undo returns past
    const auto gleich = [&] {
        if (stufe != staende_.Stufe()) staende_.Schritt(stufe);
    };
    const QString& text = staende_.Jetzt().text;
    // a change of colour or font alone: the text of the range it names is as it was
    // (checked there alone, a text of many coloured tags is coloured tag by tag)
    if (entfernt == hinzu && position >= 0 && doc_->characterCount() - 1 == text.size() &&
        position + hinzu <= text.size()) {
        bool ja = true;
        for (int i = position; ja && i < position + hinzu; ++i) ja = doc_->characterAt(i) == text[i];
        if (ja) return gleich();
    }
    QString neu = doc_->toRawText();
    const qsizetype alt = text.size(), jetzt = neu.size();
    // The change begins where the document says. The counts it gives are not the
    // text's (they take in the document's last line break, or a change of colour
    // alone), so where it ends is where the texts meet again behind it. One signal
    // may stand for several changes of one edit: where the texts part before the
    // position told, from there.
    qsizetype von = std::clamp<qsizetype>(position, 0, std::min(alt, jetzt));
    if (QStringView(text).first(von) != QStringView(neu).first(von))
        von = std::mismatch(text.begin(), text.begin() + von, neu.begin()).first - text.begin();
    qsizetype hinten = 0;
    while (hinten < alt - von && hinten < jetzt - von && text[alt - 1 - hinten] == neu[jetzt - 1 - hinten]) ++hinten;
    const qsizetype weg = alt - hinten - von, dazu = jetzt - hinten - von;
    if (weg == 0 && dazu == 0) return gleich();
    const int art = eigen_ > 0 ? kEigen : kGetippt;
    staende_.Aendern(stufe, [&](Stand& s) {
        if (weg > 0) s.herkunft.remove(von, weg);
        if (dazu > 0) s.herkunft.insert(von, dazu, art);
        s.text = std::move(neu);
    });
}

}  // namespace vcl
