#include "editor/dialogs/zeichenspur.h"

#include <QAction>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <numeric>
#include <utility>

namespace pelsamo {

ZeichenSpur ZeichenSpur::Geladen(const QString& text) {
    ZeichenSpur s{text, QList<int>(text.size())};
    std::iota(s.herkunft.begin(), s.herkunft.end(), 0);
    return s;
}

ZeichenSpur ZeichenSpur::Getippt(const QString& text) { return {text, QList<int>(text.size(), kGetippt)}; }

ZeichenSpur ZeichenSpur::Unbekannt(const QString& text) { return {text, QList<int>(text.size(), kUnbekannt)}; }

void ZeichenSpur::Folgen(const QString& neu, qsizetype ende, qsizetype anfang) {
    const qsizetype lo = text.size(), ln = neu.size(), kurz = qMin(lo, ln);
    // the change took text[a, b) and put neu[a, e) there
    qsizetype a, b, e;
    if (const qsizetype bis = lo - (ln - ende);
        anfang >= 0 && anfang <= ende && ende <= ln && anfang <= bis && bis <= lo &&
        QStringView(text).first(anfang) == QStringView(neu).first(anfang) &&
        QStringView(text).sliced(bis) == QStringView(neu).sliced(ende)) {
        // both ends told: what it put in is typed, also where it shows what stood there
        a = anfang;
        b = bis;
        e = ende;
    } else if (neu == text) {
        return;
    } else {
        qsizetype p = 0, s = 0;
        while (p < kurz && text[p] == neu[p]) ++p;
        while (s < kurz && text[lo - 1 - s] == neu[ln - 1 - s]) ++s;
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

void SpurFolger::Setzen(const ZeichenSpur& spur) { staende_.Setzen(spur, Stufe()); }

void SpurFolger::Folgen(const QString& neu, qsizetype ende, qsizetype anfang) {
    const int stufe = Stufe();
    // the same text again is a change only where keys put something in (a selection typed over with what it held)
    if (neu == Spur().text && (stufe >= 0 ? stufe == StandStufe() : anfang < 0 || anfang >= ende)) return;
    staende_.Aendern(stufe, [&](ZeichenSpur& s) { s.Folgen(neu, ende, anfang); });
}

// a state not kept: which stored character each one stands for is not known
void SpurFolger::Zurueck(const QString& neu) {
    if (!staende_.Zurueck(Stufe(), neu)) staende_.Setzen(ZeichenSpur::Unbekannt(neu), Stufe());
}

void SpurFolger::Vor(const QString& neu) {
    if (!staende_.Vor(Stufe(), neu)) staende_.Setzen(ZeichenSpur::Unbekannt(neu), Stufe());
}

namespace {

// Knows the line edit's undo and redo as they happen: by their keys, and by the
// actions of its right-click menu, which call them directly.
class ZeilenSpurHalter : public QObject {
public:
    explicit ZeilenSpurHalter(QLineEdit* zeile) : QObject(zeile), zeile_(zeile) {
        setObjectName(QStringLiteral("tkZeichenSpur"));
        spur.Setzen(ZeichenSpur::Getippt(zeile->text()));
        // the line edit has moved its cursor behind what the change put in when it tells of the change
        connect(zeile, &QLineEdit::textChanged, this, [this](const QString& t) {
            switch (std::exchange(schritt_, Schritt::Aendern)) {
                case Schritt::Zurueck: spur.Zurueck(t); break;
                case Schritt::Vor: spur.Vor(t); break;
                case Schritt::Aendern: {
                    // it began where the selection or the cursor stood, or where Backspace took
                    const qsizetype ende = zeile_->cursorPosition();
                    spur.Folgen(t, ende, anfang_ < 0 ? -1 : qMin<qsizetype>(anfang_, ende));
                    break;
                }
            }
        });
        // where the next change begins, told after each change (behind textChanged)
        const auto merken = [this] {
            anfang_ = zeile_->hasSelectedText() ? zeile_->selectionStart() : zeile_->cursorPosition();
        };
        connect(zeile, &QLineEdit::cursorPositionChanged, this, merken);
        connect(zeile, &QLineEdit::selectionChanged, this, merken);
        merken();
        zeile->installEventFilter(this);
        // an edit box gets the keys and hands them to its line edit directly, past its filters
        if (auto* box = qobject_cast<QComboBox*>(zeile->parentWidget()); box && box->lineEdit() == zeile)
            box->installEventFilter(this);
    }
    SpurFolger spur;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress: {
                const auto* k = static_cast<const QKeyEvent*>(e);
                schritt_ = k->matches(QKeySequence::Undo)   ? Schritt::Zurueck
                           : k->matches(QKeySequence::Redo) ? Schritt::Vor
                                                            : Schritt::Aendern;
                break;
            }
            // the menu is the line edit's child, polished with its actions before it shows
            case QEvent::ChildPolished:
                if (auto* menue = qobject_cast<QMenu*>(static_cast<QChildEvent*>(e)->child())) MenueBinden(menue);
                break;
            // a key that did nothing (nothing to undo, a read-only input) counts no further
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::FocusIn:
            case QEvent::FocusOut: schritt_ = Schritt::Aendern; break;
            default: break;
        }
        return false;
    }

private:
    enum class Schritt { Aendern, Zurueck, Vor };

    void MenueBinden(QMenu* menue) {
        for (QAction* a : menue->actions()) {
            // connected by member or by name, as Qt's version has it
            const bool undo = QObject::disconnect(a, &QAction::triggered, zeile_, &QLineEdit::undo) |
                              QObject::disconnect(a, SIGNAL(triggered()), zeile_, SLOT(undo()));
            const bool redo = !undo && (QObject::disconnect(a, &QAction::triggered, zeile_, &QLineEdit::redo) |
                                        QObject::disconnect(a, SIGNAL(triggered()), zeile_, SLOT(redo())));
            if (!undo && !redo) continue;
            connect(a, &QAction::triggered, this, [this, undo] {
                schritt_ = undo ? Schritt::Zurueck : Schritt::Vor;
                if (undo) zeile_->undo();
                else zeile_->redo();
                schritt_ = Schritt::Aendern;
            });
        }
    }

    QLineEdit* zeile_;
    Schritt schritt_ = Schritt::Aendern;
    int anfang_ = -1;
};

}  // namespace

SpurFolger& ZeilenSpur(QLineEdit* zeile) {
    QObject* da = zeile->findChild<QObject*>(QStringLiteral("tkZeichenSpur"), Qt::FindDirectChildrenOnly);
    auto* h = da ? static_cast<ZeilenSpurHalter*>(da) : new ZeilenSpurHalter(zeile);
    return h->spur;
}

}  // namespace pelsamo
