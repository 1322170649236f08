#include "platform/zeichengrenze.h"

#include "platform/meldungsfenster.h"
#include "platform/services.h"
#include "platform/zeichenfolgen.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace vcl {

namespace {

constexpr qint64 kGrenzeZugMs = 2000;  // a longer pause between refused keys is a new attempt
const char* const kGrenzeName = "tk_zeichengrenze";

// The limit of one input: watches the input itself and, for an edit combo box,
// its line edit (the box hands its keys on to it directly, past any filter).
class Grenze : public QObject {
public:
    explicit Grenze(QWidget* eingabe) : QObject(eingabe), eingabe_(eingabe) { setObjectName(QString::fromLatin1(kGrenzeName)); }
    int grenze = 0;
    QString feld;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        QLineEdit* zeile = Zeile();
        if (grenze <= 0 || !zeile || zeile->isReadOnly()) return false;
        // the right-click menu: a box shows its line edit's (past any filter), so it is
        // taken where it arrives, at the line edit or at the box
        const auto* w = qobject_cast<const QWidget*>(ziel);
        if (e->type() == QEvent::ContextMenu && w && w->contextMenuPolicy() == Qt::DefaultContextMenu) {
            MenueZeigen(*zeile, static_cast<const QContextMenuEvent*>(e)->globalPos());
            e->accept();
            return true;
        }
        QString neu;
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<const QKeyEvent*>(e);
            if (k->matches(QKeySequence::Paste)) {
                if (PasteHalten(*zeile)) return false;
                e->accept();
                return true;
            } else {
                const QString t = k->text();
                // control keys (Return, Backspace, Tab, Esc) and shortcuts type nothing
                const Qt::KeyboardModifiers m = k->modifiers();
                if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127 ||
                    ((m & Qt::ControlModifier) && !(m & Qt::AltModifier)))
                    return false;
                neu = t;
            }
            break;
        }
        case QEvent::InputMethod: neu = static_cast<const QInputMethodEvent*>(e)->commitString(); break;
        case QEvent::Drop: {
            const auto* d = static_cast<const QDropEvent*>(e);
            if (d->mimeData() && d->mimeData()->hasText()) neu = d->mimeData()->text();
            break;
        }
        default: return false;
        }
        if (neu.isEmpty() || PasstInGrenze(*zeile, neu, grenze)) return false;
        LaengeVerweigertMelden(eingabe_, grenze, feld);
        e->accept();
        return true;
    }

private:
    // a box's line edit as it is now (a style change gives it a new one)
    QLineEdit* Zeile() const {
        if (auto* box = qobject_cast<QComboBox*>(eingabe_.data())) return box->lineEdit();
        return qobject_cast<QLineEdit*>(eingabe_.data());
    }

    // The input's own menu, its Paste held to the limit as Ctrl+V is (the menu's
    // Paste calls the line edit's paste directly, past every key and drop).
    void MenueZeigen(QLineEdit& zeile, const QPoint& wo) {
        QMenu* menue = zeile.createStandardContextMenu();
        if (!menue) return;
        menue->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* a : menue->actions()) {
            // the menu's Paste is the action that calls the line edit's paste
            // (connected by name or by member, as Qt's version has it)
            const bool paste = QObject::disconnect(a, &QAction::triggered, &zeile, &QLineEdit::paste) |
                               QObject::disconnect(a, SIGNAL(triggered()), &zeile, SLOT(paste()));
            if (!paste) continue;
            QObject::connect(a, &QAction::triggered, this, [this] {
                QLineEdit* z = Zeile();
                if (z && !z->isReadOnly() && PasteHalten(*z)) z->paste();
            });
        }
        menue->popup(wo);
    }

    // A paste that fits goes in as the input pastes (true). One that does not keeps
    // what fits in place of the selection, as the same characters typed would, and
    // the rest is told.
    bool PasteHalten(QLineEdit& zeile) {
        const QString neu = QGuiApplication::clipboard()->text();
        if (PasstInGrenze(zeile, neu, grenze)) return true;
        const qsizetype platz = grenze - (ZeichenZahl(zeile.text()) - ZeichenZahl(zeile.selectedText()));
        if (platz > 0) zeile.insert(ErsteZeichen(neu, platz));
        LaengeVerweigertMelden(eingabe_, grenze, feld);
        return false;
    }

    QPointer<QWidget> eingabe_;
};

Grenze* GrenzeVon(const QWidget* eingabe) {
    return eingabe ? eingabe->findChild<Grenze*>(QString::fromLatin1(kGrenzeName), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

qsizetype ZeichenZahl(QStringView text) {
    // a character beyond the 16-bit plane is one character of the server, two units here
    qsizetype n = text.size();
    for (const QChar z : text)
        if (z.isLowSurrogate()) --n;
    return n;
}

QString ErsteZeichen(const QString& text, qsizetype zeichen) {
    qsizetype bis = 0, n = 0;
    for (const qsizetype i : ZeichenGrenzen(text)) {
        n += ZeichenZahl(QStringView(text).mid(bis, i - bis));
        if (n > zeichen) break;
        bis = i;
    }
    return text.left(bis);
}

bool PasstInGrenze(const QLineEdit& zeile, QStringView neu, int grenze) {
    if (grenze <= 0) return true;
    return ZeichenZahl(zeile.text()) - ZeichenZahl(zeile.selectedText()) + ZeichenZahl(neu) <= grenze;
}

void LaengeVerweigertMelden(QWidget* eingabe, int grenze, const QString& feld) {
    static QPointer<QWidget> zuletzt;
    static QDateTime um;
    static quint64 geschlossen = 0;
    const QDateTime jetzt = Now();
    // a notice answered since the last refusal ends the attempt: the next key is a new try
    const bool inEinemZug = zuletzt == eingabe && um.isValid() && um.msecsTo(jetzt) >= 0 &&
                            um.msecsTo(jetzt) < kGrenzeZugMs && geschlossen == HinweiseGeschlossen();
    zuletzt = eingabe;
    um = jetzt;
    geschlossen = HinweiseGeschlossen();
    if (inEinemZug) return;
    // a Return read at the notice closes it; keys typed on at once still go to the input
    const QString was = feld.isEmpty() ? QStringLiteral("Die Eingabe") : QStringLiteral("Das Feld '") + feld + u'\'';
    services().Notice(was + QStringLiteral(" nimmt höchstens ") + QString::number(grenze) +
                          QStringLiteral(" Zeichen auf.\rWeitere Zeichen wurden nicht übernommen."),
                      QStringLiteral("Eingabe zu lang"), mbOK | mbIconInformation | mbHaeltTastatur);
}

void ZeichenGrenzeSetzen(QWidget* eingabe, int grenze, const QString& feld) {
    if (!eingabe) return;
    auto* zeile = qobject_cast<QLineEdit*>(eingabe);
    if (auto* box = qobject_cast<QComboBox*>(eingabe)) zeile = box->lineEdit();
    if (!zeile) return;
    Grenze* g = GrenzeVon(eingabe);
    if (!g) {
        g = new Grenze(eingabe);
        eingabe->installEventFilter(g);
        if (zeile != eingabe) zeile->installEventFilter(g);
    }
    g->grenze = qMax(0, grenze);
    g->feld = feld;
}

int ZeichenGrenze(const QWidget* eingabe) {
    const Grenze* g = GrenzeVon(eingabe);
    return g ? g->grenze : 0;
}

}  // namespace vcl
