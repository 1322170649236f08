#include "editor/dialogs/zeichenspur.h"

#include <QLineEdit>

#include <numeric>

namespace pelsamo {

ZeichenSpur ZeichenSpur::Geladen(const QString& text) {
    ZeichenSpur s{text, QList<int>(text.size())};
    std::iota(s.herkunft.begin(), s.herkunft.end(), 0);
    return s;
}

ZeichenSpur ZeichenSpur::Getippt(const QString& text) { return {text, QList<int>(text.size(), kGetippt)}; }

ZeichenSpur ZeichenSpur::Unbekannt(const QString& text) { return {text, QList<int>(text.size(), kUnbekannt)}; }

void ZeichenSpur::Folgen(const QString& neu, qsizetype ende) {
    if (neu == text) return;
    const qsizetype lo = text.size(), ln = neu.size(), kurz = qMin(lo, ln);
    qsizetype p = 0, s = 0;
    while (p < kurz && text[p] == neu[p]) ++p;
    while (s < kurz && text[lo - 1 - s] == neu[ln - 1 - s]) ++s;
    // the change took text[a, b) and put neu[a, e) there
    qsizetype a, b, e;
    if (ende >= 0 && ende <= ln && ln - ende <= s && ln - ende <= lo) {
        // what stands behind the cursor stayed; what stood before the change's place too
        e = ende;
        b = lo - (ln - ende);
        a = qMin(p, qMin(e, b));
    } else if (p + s > kurz) {
        // a run of equal characters: which of them the change took or put in is not to be told
        herkunft.fill(kUnbekannt, ln);
        text = neu;
        return;
    } else {
        a = p;
        b = lo - s;
        e = ln - s;
    }
    QList<int> h;
    h.reserve(ln);
    h.append(herkunft.constBegin(), herkunft.constBegin() + a);
    h.insert(h.size(), e - a, kGetippt);
    h.append(herkunft.constBegin() + b, herkunft.constEnd());
    herkunft = std::move(h);
    text = neu;
}

bool ZeichenSpur::Bekannt() const { return herkunft.size() == text.size() && !herkunft.contains(kUnbekannt); }

void SpurFolger::Setzen(const ZeichenSpur& spur) {
    spur_ = spur;
    frueher_.clear();
}

void SpurFolger::Folgen(const QString& neu, qsizetype ende) {
    if (neu == spur_.text) return;
    constexpr qsizetype kHoechstens = 1 << 22;  // units kept of earlier texts
    frueher_.prepend(spur_);
    qsizetype summe = 0, n = 0;
    while (n < frueher_.size() && summe + frueher_[n].text.size() <= kHoechstens) summe += frueher_[n++].text.size();
    frueher_.resize(qMax<qsizetype>(n, 1));
    for (qsizetype i = 1; i < frueher_.size(); ++i)
        if (frueher_[i].text == neu) {
            spur_ = frueher_[i];
            return;
        }
    spur_.Folgen(neu, ende);
}

namespace {

class ZeilenSpurHalter : public QObject {
public:
    explicit ZeilenSpurHalter(QLineEdit* zeile) : QObject(zeile) {
        setObjectName(QStringLiteral("tkZeichenSpur"));
        spur.Setzen(ZeichenSpur::Getippt(zeile->text()));
        // the line edit has moved its cursor behind what the change put in when it tells of the change
        connect(zeile, &QLineEdit::textChanged, this,
                [this, zeile](const QString& t) { spur.Folgen(t, zeile->cursorPosition()); });
    }
    SpurFolger spur;
};

}  // namespace

SpurFolger& ZeilenSpur(QLineEdit* zeile) {
    QObject* da = zeile->findChild<QObject*>(QStringLiteral("tkZeichenSpur"), Qt::FindDirectChildrenOnly);
    auto* h = da ? static_cast<ZeilenSpurHalter*>(da) : new ZeilenSpurHalter(zeile);
    return h->spur;
}

}  // namespace pelsamo
