#include "orders/orders/filter_eingabe.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>

#include "orders/orders/liste_funktionen.h"

namespace kortavel {

QString FilterEingabe(const QString& vorher, const QString& jetzt) {
    if (vorher != kKeinFilter || jetzt == kKeinFilter) return jetzt;
    // what the edit put in lies between the common start and the common end;
    // a pure deletion leaves nothing
    const qsizetype kurz = qMin(vorher.size(), jetzt.size());
    qsizetype anfang = 0;
    while (anfang < kurz && vorher[anfang] == jetzt[anfang]) ++anfang;
    qsizetype ende = 0;
    while (ende < kurz - anfang && vorher[vorher.size() - 1 - ende] == jetzt[jetzt.size() - 1 - ende]) ++ende;
    return jetzt.mid(anfang, jetzt.size() - anfang - ende);
}

EingabeStand::EingabeStand(QLineEdit* edit)
    : edit_(edit), text_(edit->text()), cursor_(edit->cursorPosition()) {
    if (!edit->hasSelectedText()) return;
    const int start = edit->selectionStart();
    anker_ = cursor_ == start ? start + int(edit->selectedText().size()) : start;
}

void EingabeStand::zurueck() const {
    if (edit_->text() != text_) edit_->setText(text_);
    if (anker_ >= 0)
        edit_->setSelection(anker_, cursor_ - anker_);
    else
        edit_->setCursorPosition(cursor_);
}

namespace {

// A click on the placeholder empties the box, the caret at its start; a key
// that types over the placeholder selects it first, so the key replaces it.
// Return applies the term and nothing else: the edit leaves Return unused, and
// the window would press its default button with it (a search box opening).
class PlatzhalterErsetzen : public QObject {
public:
    PlatzhalterErsetzen(QLineEdit* edit, std::function<void()> anwenden)
        : QObject(edit), edit_(edit), anwenden_(std::move(anwenden)) {
        edit->installEventFilter(this);
        // an editable drop-down box takes the keys before its line
        if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget())) box->installEventFilter(this);
    }
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(e);
            const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
            if (enter && (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (anwenden_) anwenden_();
                return true;
            }
        }
        if (ziel == edit_ && e->type() == QEvent::MouseButtonPress && edit_->text() == kKeinFilter &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            edit_->clear();
            edit_->setCursorPosition(0);
        }
        if (ziel == edit_ && e->type() == QEvent::KeyPress && edit_->text() == kKeinFilter) {
            const auto* taste = static_cast<QKeyEvent*>(e);
            const QString text = taste->text();
            if (!text.isEmpty() && text.at(0).isPrint()) edit_->selectAll();
        }
        return false;
    }

private:
    QLineEdit* edit_;
    std::function<void()> anwenden_;
};

}  // namespace

void FilterEingabeVerbinden(QLineEdit* edit, std::function<void()> anwenden) {
    if (!edit) return;
    new PlatzhalterErsetzen(edit, std::move(anwenden));
    // the text before and after the last change, whichever signal comes first
    struct Stand {
        QString davor, jetzt;
    };
    auto stand = std::make_shared<Stand>(Stand{edit->text(), edit->text()});
    QObject::connect(edit, &QLineEdit::textChanged, edit, [stand](const QString& t) {
        if (t == stand->jetzt) return;
        stand->davor = stand->jetzt;
        stand->jetzt = t;
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, stand](const QString& t) {
        const QString alt = stand->jetzt == t ? stand->davor : stand->jetzt;
        const QString neu = FilterEingabe(alt, t);
        if (neu == t) return;
        edit->setText(neu);
        edit->setCursorPosition(int(neu.size()));
    });
}

}  // namespace kortavel
