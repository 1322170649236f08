#include "platform/eingabeschleuse.h"

#include "platform/meldungsfenster_schicht.h"
#include "platform/services.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Qt's own entry for input as the window system delivers it: a key runs through
// the shortcuts, an open drop-down list and the control with the keyboard, a
// click through the focus change and the double-click detection, as typed.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace vcl {

namespace {

constexpr const char* kName = "vcl_eingabeschleuse";

bool IstTaste(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }
// Shift, Ctrl, Alt and the like pressed alone type nothing: a combination is one
// key, typed when its last key is.
bool IstModifikator(int taste) {
    switch (taste) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock: return true;
        default: return false;
    }
}
// A control the user types text into: there a blank is a character.
bool NimmtText(const QWidget* w) {
    if (const auto* zeile = qobject_cast<const QLineEdit*>(w)) return !zeile->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* zahl = qobject_cast<const QAbstractSpinBox*>(w)) return !zahl->isReadOnly();
    if (const auto* liste = qobject_cast<const QComboBox*>(w)) return liste->isEditable();
    return false;
}
constexpr const char* kTextZiel = "eingabeschleuse_textziel";
// A control keys are typed into as text: a field, or one standing for an input about to open.
bool TipptText(const QWidget* w) { return NimmtText(w) || (w && w->property(kTextZiel).toBool()); }
// A control of a box that letters act on: a field, or a list that chooses by them.
bool NimmtBuchstaben(const QWidget* w) {
    return NimmtText(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}
// Whether a key typed on under a box goes, after it, to the control it was typed
// into. Return, Esc, function keys and Alt combinations are commands: typed before the box could be
// read they were meant for it (a Return at the save question, too early), and
// after it they would run a command the user never saw coming (a line break that
// opens the saved order again, the command that showed the box once more). A
// blank is text where text is typed, elsewhere a button's press.
bool NachDerBox(const QKeyEvent* k, const QWidget* ziel) {
    // an Alt combination is a box's access key (or a menu's), no text (AltGr types one)
    if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier) && !IstModifikator(k->key()))
        return false;
    const int taste = k->key();
    switch (taste) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return false;
        case Qt::Key_Space: return TipptText(ziel);
        default: return !(taste >= Qt::Key_F1 && taste <= Qt::Key_F35);
    }
}
// A key that types a character into a text (a blank presses a box's button).
bool IstBuchstabe(const QKeyEvent* k) {
    return !k->text().isEmpty() && k->text().at(0).isPrint() && k->text() != QLatin1String(" ") &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
// A key that does something to a box of buttons, or to its own field: any other
// (a function key, Backspace, a letter at a button) was typed at the window.
bool WirktAufBox(const QKeyEvent* k, bool imFeld) {
    if (imFeld || (k->modifiers() & Qt::AltModifier)) return true;
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false;
    }
}
// A key that answers a box: Return, Enter, Esc, or its button's access key.
bool Antwortet(const QKeyEvent* k) {
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::AltModifier) return k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
    if (mod != Qt::NoModifier) return false;
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
}
bool IstRad(QEvent::Type t) { return t == QEvent::Wheel; }
bool IstKlick(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}

// The program's own clock, for the moment a box came on the screen.
qint64 Jetzt() {
    static QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.elapsed();
}

QWidget* WidgetVon(const QWindow* w) {
    if (!w) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == w) return top;
    return nullptr;
}

}  // namespace

Eingabeschleuse::Eingabeschleuse(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    setObjectName(QString::fromLatin1(kName));
    qApp->installEventFilter(this);
}

Eingabeschleuse::~Eingabeschleuse() {
    if (qApp) qApp->removeEventFilter(this);
}

Eingabeschleuse* Eingabeschleuse::von(const QWidget* w) {
    // up through drop-down lists and dialogs to the window that owns them
    for (; w; w = w->parentWidget())
        if (auto* s = w->findChild<Eingabeschleuse*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) return s;
    return nullptr;
}

Eingabeschleuse* Eingabeschleuse::fuer(QWidget* fenster) {
    if (!fenster) return nullptr;
    Eingabeschleuse* s = von(fenster);
    return s && s->fenster() == fenster ? s : new Eingabeschleuse(fenster);
}

Eingabeschleuse::Halten::Halten(Eingabeschleuse* s) : s_(s) {
    if (s_) ++s_->halten_;
}

Eingabeschleuse::Halten::~Halten() {
    if (!s_) return;
    if (--s_->halten_ == 0 && !s_->schlange_.empty()) s_->nachreichenPlanen();
}

Eingabeschleuse::TextZiel::TextZiel(QWidget* w) : w_(w) {
    if (w_) w_->setProperty(kTextZiel, true);
}

Eingabeschleuse::TextZiel::~TextZiel() {
    if (w_) w_->setProperty(kTextZiel, QVariant());
}

namespace {
QPointer<QWidget>& OffeneBox() {
    static QPointer<QWidget> box;
    return box;
}
}  // namespace

Eingabeschleuse::UnterBox::UnterBox(Eingabeschleuse* s, QWidget* box, QWidget* eigner) : s_(s), halten_(s) {
    if (!s_) return;
    vorher_ = s_->box_;
    vorherEigner_ = s_->boxEigner_;
    vorherZiel_ = s_->boxZiel_;
    vorherZeit_ = s_->boxZeit_;
    vorherGemalt_ = s_->boxGemalt_;
    vorherBedient_ = s_->boxBedient_;
    vorherKlick_ = s_->klickVerworfen_;
    vorherVerworfen_ = s_->verworfen_;
    vorherVerworfenZahl_ = s_->verworfenZahl_;
    vorherTaste_ = s_->boxTaste_;
    vorherTasteMod_ = s_->boxTasteMod_;
    vorherTasteZeit_ = s_->boxTasteZeit_;
    s_->boxTaste_ = 0;
    // a repeat of the answer comes while the box is still closing (its window run not yet
    // ended): the key is spent from the moment the box has its answer
    if (auto* dialog = qobject_cast<QDialog*>(box))
        beantwortet_ = QObject::connect(dialog, &QDialog::finished, s_, [s = s_] { s->boxBeantwortet(); });
    s_->boxBedient_ = false;
    s_->klickVerworfen_ = false;
    s_->verworfen_.clear();
    s_->verworfenZahl_ = 0;
    s_->box_ = box;
    s_->boxEigner_ = eigner ? eigner : s_->fenster_.data();
    s_->boxZiel_ = s_->boxEigner_ ? s_->boxEigner_->focusWidget() : nullptr;
    // now in the keys' time: a key typed before this moment was typed before the box;
    // once it is drawn, from then (a busy machine may draw it long after)
    s_->boxZeit_ = s_->hatVersatz_ ? Jetzt() - s_->versatz_ : 0;
    s_->boxGemalt_ = false;
    OffeneBox() = box;
    // a box opened by a held input being delivered: what comes now is new input again
    stellte_zu_ = s_->stellt_zu_;
    s_->stellt_zu_ = false;
    zustellung_ = s_->zustellung_;
    s_->zustellung_ = 0;
}

Eingabeschleuse::UnterBox::~UnterBox() {
    OffeneBox() = vorher_;
    if (!s_) return;
    // the keys a swallowed click took along are told in turn, after what was typed before them
    if (s_->verworfenZahl_ > 0) {
        Eingabe bericht(kVerworfenMelden);
        bericht.verworfen = s_->verworfenZahl_;
        bericht.text = s_->verworfen_;
        s_->schlange_.push_back(std::move(bericht));
    }
    QObject::disconnect(beantwortet_);
    s_->boxBeantwortet();
    s_->boxTaste_ = vorherTaste_;
    s_->boxTasteMod_ = vorherTasteMod_;
    s_->boxTasteZeit_ = vorherTasteZeit_;
    s_->klickVerworfen_ = vorherKlick_;
    s_->verworfen_ = vorherVerworfen_;
    s_->verworfenZahl_ = vorherVerworfenZahl_;
    s_->box_ = vorher_;
    s_->boxEigner_ = vorherEigner_;
    s_->boxZiel_ = vorherZiel_;
    s_->boxZeit_ = vorherZeit_;
    s_->boxGemalt_ = vorherGemalt_;
    s_->boxBedient_ = vorherBedient_;
    s_->stellt_zu_ = stellte_zu_;
    s_->zustellung_ = zustellung_;
}

QWidget* Eingabeschleuse::offeneBox() { return OffeneBox(); }

void Eingabeschleuse::ausstehendAnmelden(Ausstehend a) { ausstehend_.push_back(std::move(a)); }

bool Eingabeschleuse::unserFenster(const QWindow* w) const {
    const QWidget* top = WidgetVon(w);
    if (!top || !fenster_) return false;
    if (top == fenster_) return true;
    // a drop-down list or menu the window opened; dialogs take their own keys
    if (top->windowType() != Qt::Popup) return false;
    for (const QWidget* p = top->parentWidget(); p; p = p->parentWidget())
        if (p == fenster_) return true;
    return false;
}

bool Eingabeschleuse::istBox(const QWindow* w) const {
    const QWidget* top = WidgetVon(w);
    return top && box_ && (top == box_ || box_->isAncestorOf(top));
}

bool Eingabeschleuse::boxImFenster(const QWindow* w) const {
    const QWidget* top = WidgetVon(w);
    return top && box_ && top->isAncestorOf(box_);
}

bool Eingabeschleuse::zurBox(const QWindow* w) const {
    if (istBox(w)) return true;
    const QWidget* top = WidgetVon(w);
    if (!top || !box_) return false;
    // drop-down lists, tips, and notices that take no keyboard
    return top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip ||
           top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

QWindow* Eingabeschleuse::tastenFenster() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        if (unserFenster(popup->windowHandle())) return popup->windowHandle();
    return fenster_ ? fenster_->windowHandle() : nullptr;
}

QWidget* Eingabeschleuse::zielVon(const Eingabe& e) const {
    if (IstTaste(QEvent::Type(e.typ))) {
        if (QWidget* popup = QApplication::activePopupWidget())
            if (unserFenster(popup->windowHandle())) return popup->focusWidget() ? popup->focusWidget() : popup;
        return fenster_ ? fenster_->focusWidget() : nullptr;
    }
    QWidget* top = WidgetVon(e.fenster);
    if (!top) return nullptr;
    QWidget* kind = top->childAt(e.lokal.toPoint());
    return kind ? kind : top;
}

bool Eingabeschleuse::ausstehendOffen(const Eingabe& e) const {
    const QWidget* ziel = zielVon(e);
    for (const Ausstehend& a : ausstehend_)
        if (a.betrifft(ziel, e.typ, e.taste)) return true;
    return false;
}

void Eingabeschleuse::ausstehendAbschliessen(const Eingabe& e) {
    const QWidget* ziel = zielVon(e);
    for (const Ausstehend& a : ausstehend_)
        if (a.betrifft(ziel, e.typ, e.taste)) a.abschliessen();
}

void Eingabeschleuse::aufnehmen(Eingabe e) {
    e.nummer = ++gezaehlt_;
    schlange_.push_back(std::move(e));
    if (halten_ == 0) nachreichenPlanen();
}

void Eingabeschleuse::tasteAufnehmen(const QEvent* e) { tasteEinreihen(e, nullptr); }

void Eingabeschleuse::hinweisAnmelden(QDialog* hinweis) {
    hinweise_.push_back({hinweis, hatVersatz_ ? Jetzt() - versatz_ : 0});
}

bool Eingabeschleuse::hinweisNimmt(const QKeyEvent* k, bool imFluss, bool schliessen) {
    std::erase_if(hinweise_, [](const Hinweis& h) { return !h.fenster || !h.fenster->isVisible(); });
    if (hinweise_.empty() || imFluss) return false;
    const int taste = k->key();
    if ((taste != Qt::Key_Return && taste != Qt::Key_Enter && taste != Qt::Key_Escape) ||
        (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const Hinweis h = hinweise_.back();
    if (h.zeit != 0 && k->timestamp() != 0 && qint64(k->timestamp()) - h.zeit < kLesezeitMs) return false;
    if (schliessen) {
        inDieBox_.insert(taste);  // its release is the notice's too
        h.fenster->done(idOK);
        antwortMerken(taste, int(k->modifiers()), k->timestamp());
    }
    return true;
}

void Eingabeschleuse::tasteNachDerBox(const QEvent* e) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (!NachDerBox(k, boxZiel_)) return;
    if (!klickVerworfen_) {
        tasteEinreihen(e, boxZiel_);
        return;
    }
    if (e->type() != QEvent::KeyPress || IstModifikator(k->key())) return;
    ++verworfenZahl_;
    if (!k->text().isEmpty() && k->text().at(0).isPrint()) verworfen_ += k->text();
}

bool Eingabeschleuse::klickAufBox(const QWindow* fenster, const QEvent* e) const {
    QWidget* top = WidgetVon(fenster);
    if (!top || !box_) return false;
    const QWidget* kind = top->childAt(static_cast<const QMouseEvent*>(e)->position().toPoint());
    // the box with its frame and caption, where it is drawn inside the window
    const QWidget* ganz = Boxschicht::von(box_) && box_->parentWidget() ? box_->parentWidget() : box_.data();
    return kind && (kind == ganz || ganz->isAncestorOf(kind));
}

void Eingabeschleuse::verworfenMelden(int zahl, const QString& text) {
    QString meldung = QStringLiteral("Ihr Klick kam, während eine Meldung offen war, und wurde nicht ausgeführt.\r") +
                      QStringLiteral("Die danach getippten Tasten (%1) wurden deshalb nicht übernommen").arg(zahl);
    meldung += text.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\r\r") + text;
    meldung += QStringLiteral("\r\rBitte klicken Sie erneut und tippen Sie dann weiter.");
    services().MessageBox(meldung, QStringLiteral("Eingabe nicht übernommen"), mbOK | mbIconWarning);
}

void Eingabeschleuse::tasteEinreihen(const QEvent* e, QWidget* ziel) {
    if (!IstTaste(e->type())) return;
    const auto* k = static_cast<const QKeyEvent*>(e);
    Eingabe t(e->type());
    t.taste = k->key();
    t.modifikatoren = int(k->modifiers());
    t.text = k->text();
    t.wiederholt = k->isAutoRepeat();
    t.ziel = ziel;
    aufnehmen(std::move(t));
}

bool Eingabeschleuse::zeitMerken(quint64 zeit) {
    if (!hatZeit_ || zeit != letzteZeit_) {  // a key's shortcut check and the key itself come with one time
        vorletzteZeit_ = letzteZeit_;
        hatVorletzte_ = hatZeit_;
        letzteZeit_ = zeit;
        hatZeit_ = true;
        const qint64 versatz = Jetzt() - qint64(zeit);
        if (!hatVersatz_ || versatz < versatz_) versatz_ = versatz;
        hatVersatz_ = true;
    }
    const bool nachPause = !hatVorletzte_ || (zeit >= vorletzteZeit_ && zeit - vorletzteZeit_ >= quint64(kLesezeitMs));
    const bool nachBox = !box_ || qint64(zeit) - boxZeit_ >= kLesezeitMs;
    return !(nachPause && nachBox);
}

void Eingabeschleuse::antwortMerken(int taste, int modifikatoren, quint64 zeit) {
    if (zeit == 0) return;
    antwort_ = Antwort{taste, modifikatoren & ~int(Qt::KeypadModifier), zeit, 0, -1};
    const quint64 nummer = ++antwortNummer_;
    QMetaObject::invokeMethod(this, [this, nummer] { bereitMerken(nummer); }, Qt::QueuedConnection);
}

void Eingabeschleuse::bereitMerken(quint64 nummer) {
    if (nummer != antwortNummer_ || antwort_.taste == 0 || antwort_.bereit >= 0) return;
    // ready again once the command the box answered has ended
    if (Fensterlauf::aktiv()) {
        QTimer::singleShot(20, this, [this, nummer] { bereitMerken(nummer); });
        return;
    }
    antwort_.bereit = hatVersatz_ ? Jetzt() - versatz_ : 0;
}

void Eingabeschleuse::boxBeantwortet() {
    if (boxTaste_ == 0) return;
    antwortMerken(boxTaste_, boxTasteMod_, boxTasteZeit_);
    boxTaste_ = 0;
}

bool Eingabeschleuse::verbraucht(const QKeyEvent* k) {
    Antwort& a = antwort_;
    const quint64 zeit = k->timestamp();
    if (a.taste == 0 || zeit == 0 || IstModifikator(k->key())) return false;
    if (zeit == a.wiederholt) return true;  // the press after its shortcut check
    if (zeit <= a.zeit) return false;       // the answer itself, handed on
    // a box that came after the answer takes its own keys once it could be read
    if (box_ && box_->isVisible() && qint64(zeit) - boxZeit_ >= kLesezeitMs) {
        a = Antwort{};
        return false;
    }
    const bool gleich = k->key() == a.taste && int(k->modifiers() & ~Qt::KeypadModifier) == a.modifikatoren;
    const bool frueh = a.bereit < 0 || qint64(zeit) < qMax(qint64(a.zeit) + kNachlaufMs, a.bereit + kLesezeitMs);
    if (!gleich || !frueh) {
        a = Antwort{};
        return false;
    }
    // a further repeat right after this one is spent too
    a.zeit = a.wiederholt = zeit;
    return true;
}

bool Eingabeschleuse::zumZiel(const Eingabe& e) {
    QWidget* ziel = e.ziel;
    if (!ziel || !ziel->isEnabled()) return false;
    QWidget* top = ziel->window();
    if (top->focusWidget() == ziel) {
        if (top == fenster_ || !top->isVisible() || !top->windowHandle()) return false;  // the usual way
        // a dialog the box stood over
        qt_handleKeyEvent(top->windowHandle(), QEvent::Type(e.typ), e.taste, Qt::KeyboardModifiers(e.modifikatoren),
                          e.text, e.wiederholt, 1);
        return true;
    }
    // The answer sent the keyboard elsewhere (another page): what was typed goes into
    // the control it was typed into; keys that type nothing are commands and go the usual way.
    if (e.text.isEmpty() || !e.text.at(0).isPrint() ||
        (e.modifikatoren & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QKeyEvent k(QEvent::Type(e.typ), e.taste, Qt::KeyboardModifiers(e.modifikatoren), e.text, e.wiederholt);
    QCoreApplication::sendEvent(ziel, &k);
    return true;
}

void Eingabeschleuse::nachreichenPlanen() {
    if (geplant_) return;
    geplant_ = true;
    // after the handler that ends the wait has returned: a key handled inside it
    // would go in before the key that handler is still busy with
    QMetaObject::invokeMethod(this, [this] { nachreichen(); }, Qt::QueuedConnection);
}

void Eingabeschleuse::nachreichen() {
    geplant_ = false;
    if (reicht_nach_) return;
    // inside a command's window run (after its box was answered, say): the keys
    // wait until the command has ended
    if (Fensterlauf::aktiv()) {
        nachreichenPlanen();
        return;
    }
    reicht_nach_ = true;
    while (halten_ == 0 && !schlange_.empty()) {
        // a move the input before began (a click on a row or a field) ends before the
        // next input; finishing one may begin the next (an open input closed, then the
        // clicked field's input to open)
        for (int runde = 0; runde < 8 && halten_ == 0 && schlange_.front().typ != kVerworfenMelden &&
                            ausstehendOffen(schlange_.front());
             ++runde)
            ausstehendAbschliessen(schlange_.front());
        if (halten_ > 0) break;
        const Eingabe e = std::move(schlange_.front());
        schlange_.pop_front();
        zustellen(e);
    }
    reicht_nach_ = false;
}

void Eingabeschleuse::zustellen(const Eingabe& e) {
    const bool vorher = stellt_zu_;
    const quint64 vorherNummer = zustellung_;
    stellt_zu_ = true;
    zustellung_ = e.nummer;
    if (e.typ == kVerworfenMelden) {
        verworfenMelden(e.verworfen, e.text);
    } else if (IstTaste(QEvent::Type(e.typ))) {
        QWindow* w = zumZiel(e) ? nullptr : tastenFenster();
        if (w)
            qt_handleKeyEvent(w, QEvent::Type(e.typ), e.taste, Qt::KeyboardModifiers(e.modifikatoren), e.text,
                              e.wiederholt, 1);
    } else if (e.fenster) {
        // a press one tick before its time: Qt noted the press already when it came, and
        // the same time again would make it the second half of a double click
        qt_handleMouseEvent(e.fenster, e.lokal, e.global, Qt::MouseButtons(e.knoepfe), Qt::MouseButton(e.knopf),
                            QEvent::Type(e.typ), Qt::KeyboardModifiers(e.modifikatoren), int(e.zeit) - 1);
    }
    stellt_zu_ = vorher;
    zustellung_ = vorherNummer;
}

bool Eingabeschleuse::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type typ = e->type();
    // the window under a box is not closed, as under any modal box: the command
    // that showed the box still runs
    if (typ == QEvent::Close && box_ && fenster_ && (o == fenster_ || o == fenster_->windowHandle())) {
        e->ignore();
        return true;
    }
    // The box is on the screen once it is drawn: the reading time counts from then.
    if (typ == QEvent::Paint && box_ && o == box_ && !boxGemalt_) {
        boxGemalt_ = true;
        if (hatVersatz_) boxZeit_ = qMax(boxZeit_, Jetzt() - versatz_);
    }
    const bool taste = IstTaste(typ);
    if (!taste && !IstKlick(typ) && !IstRad(typ) && typ != QEvent::ShortcutOverride) return false;
    if (stellt_zu_ || !fenster_) return false;

    // Every press as the window system gives it, with its own time: is it part of a
    // stream typed on? A shortcut's check comes before its key, or alone.
    auto* fenster = qobject_cast<QWindow*>(o);
    bool imFluss = false;
    bool klickZuFrueh = false;  // a press made before the box was there to be aimed at
    bool imText = false;  // the key follows a character at a typist's pace
    if (typ == QEvent::KeyPress || typ == QEvent::ShortcutOverride) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (const quint64 zeit = k->timestamp(); zeit != 0 && !IstModifikator(k->key())) {
            imFluss = zeitMerken(zeit);
            if (typ == QEvent::KeyPress && fenster) {
                imText = textZuletzt_ && zeit >= textZeit_ && zeit - textZeit_ < quint64(kTippabstandMs);
                textZuletzt_ = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
                textZeit_ = zeit;
            }
        }
    } else if (typ == QEvent::MouseButtonPress && fenster) {
        klickVorBox_ = false;
        if (const quint64 zeit = static_cast<const QMouseEvent*>(e)->timestamp(); zeit != 0) {
            zeitMerken(zeit);
            klickZuFrueh = box_ && qint64(zeit) - boxZeit_ < kZielzeitMs;
        }
    }

    // a repeat of the key that answered a box: spent with the answer, wherever it goes
    if ((typ == QEvent::KeyPress || typ == QEvent::ShortcutOverride) && verbraucht(static_cast<const QKeyEvent*>(e))) {
        if (typ == QEvent::KeyPress) inDieBox_.insert(static_cast<const QKeyEvent*>(e)->key());
        e->accept();
        return true;
    }
    if (typ == QEvent::MouseButtonPress) antwort_ = Antwort{};

    // the rest of a click dropped on a box before it could be seen
    if (klickVorBox_ && fenster && (typ == QEvent::MouseButtonRelease || typ == QEvent::MouseButtonDblClick)) {
        if (typ == QEvent::MouseButtonRelease) klickVorBox_ = false;
        return true;
    }

    // the release of a key that answered a box is no key for the window after it
    if (typ == QEvent::KeyRelease && fenster && inDieBox_.remove(static_cast<const QKeyEvent*>(e)->key()))
        return !(box_ && box_->isVisible());

    // A box answered and about to close: what comes now was typed after it and waits
    // in turn below, for the window as it is after the box.
    if (box_ && box_->isVisible() && typ != QEvent::ShortcutOverride) {
        if (!fenster) return false;
        const bool imFenster = boxImFenster(fenster);
        if (taste && (imFenster || istBox(fenster))) {
            // A key of a stream typed on without a pause, or before the box was on the
            // screen long enough to be read, was aimed at the window: it waits.
            const auto* k = static_cast<const QKeyEvent*>(e);
            // a key held down repeats: no answer either to a box that came up meanwhile
            // Letters typed at a box's buttons, or at its text after a click on it, were
            // meant for the window too: the box takes none of them, and they would be lost.
            QWidget* fokus = QApplication::focusWidget();
            const bool getippt = imFenster && IstBuchstabe(k) && !(fokus && box_->isAncestorOf(fokus) && NimmtBuchstaben(fokus));
            // Letters typed into the box's own field (an input box's) after the box came
            // are its input at any speed: they answer nothing, and the box asks for them.
            const bool insFeld = imFenster && IstBuchstabe(k) && fokus && box_->isAncestorOf(fokus) &&
                                 NimmtText(fokus) && k->timestamp() != 0 && qint64(k->timestamp()) >= boxZeit_;
            // A key that answers the box, typed once the box could be read, answers it
            // however soon it follows the keys before: the user typed on, looked up and
            // answers. What was typed before the box could be read never makes a later
            // answer count as typed on (a Return after letters and an F6 typed on), unless
            // it goes on with the text at a typist's pace: that Return is a line break.
            const bool antwort = typ == QEvent::KeyPress && k->timestamp() != 0 && Antwortet(k) && !imText &&
                                 qint64(k->timestamp()) - boxZeit_ >= kLesezeitMs;
            // Once the user works the box with its keys, the next ones follow at any
            // speed: they are aimed at the box, not typed on without reading it.
            const bool weiterGetippt = imFluss && !boxBedient_ && !insFeld && !antwort;
            if (typ == QEvent::KeyPress ? weiterGetippt || k->isAutoRepeat() || getippt : zurueckgehalten_.contains(k->key())) {
                if (typ == QEvent::KeyPress)
                    zurueckgehalten_.insert(k->key());
                else
                    zurueckgehalten_.remove(k->key());
                tasteNachDerBox(e);
                return true;
            }
            if (typ == QEvent::KeyPress && !IstModifikator(k->key())) {
                // the user works the box: what comes next is no longer typed on after a
                // click, unless the key does nothing to the box (F11 after a click the box took)
                if (WirktAufBox(k, fokus && box_->isAncestorOf(fokus) && NimmtText(fokus))) klickVerworfen_ = false;
                if (imFenster) boxBedient_ = true;
            }
            if (typ == QEvent::KeyPress && imFenster) inDieBox_.insert(k->key());
            if (typ == QEvent::KeyPress && !IstModifikator(k->key())) {
                boxTaste_ = k->key();
                boxTasteMod_ = int(k->modifiers());
                boxTasteZeit_ = k->timestamp();
            }
            return false;
        }
        // a box drawn in the window: its layer takes the clicks, and drops those beside the box
        if (imFenster) {
            if (typ != QEvent::MouseButtonPress) return false;
            // A click made before the box could be seen was aimed at what stood there
            // before it came (a list row, say): it presses no button of the box, and the
            // keys typed after it are dropped with it, as with a click beside the box.
            klickVorBox_ = klickZuFrueh && !boxBedient_ && klickAufBox(fenster, e);
            klickVerworfen_ = klickVorBox_ || (klickZuFrueh && !klickAufBox(fenster, e));
            if (!klickVorBox_ && klickAufBox(fenster, e)) boxTaste_ = 0;  // a click works the box now
            return klickVorBox_;
        }
        const bool darunter = unserFenster(fenster) || (boxEigner_ && WidgetVon(fenster) == boxEigner_);
        if (!darunter) {  // another window under the box, or the box's own
            const bool weg = !zurBox(fenster);
            if (typ == QEvent::MouseButtonPress) klickVerworfen_ = weg && klickZuFrueh;
            if (typ == QEvent::MouseButtonPress && istBox(fenster)) boxTaste_ = 0;
            return weg;
        }
        // the window under the box: a click or the wheel does nothing; a key typed on
        // waits and goes, after the box, to the control it was typed into
        if (typ == QEvent::MouseButtonPress) klickVerworfen_ = klickZuFrueh;
        if (taste) tasteNachDerBox(e);
        return true;
    }
    if (IstRad(typ)) return false;

    if (typ == QEvent::ShortcutOverride) {
        // a shortcut fires before its key reaches the window: while input waits,
        // the key is claimed here, so it comes to the window and waits in turn
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !unserFenster(w->window()->windowHandle())) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // a key meant for a notice (Esc) runs no command of the window
        if (hinweisNimmt(k, imFluss, false)) {
            e->accept();
            return true;
        }
        Eingabe t(QEvent::KeyPress);
        t.taste = k->key();
        if (!wartet() && !ausstehendOffen(t)) return false;
        e->accept();
        return true;
    }

    // the input as the window system hands it to a window, before any control sees it
    if (!fenster || !unserFenster(fenster)) return false;
    if (typ == QEvent::KeyPress && hinweisNimmt(static_cast<const QKeyEvent*>(e), imFluss, true)) return true;
    Eingabe ein(typ);
    if (taste) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        ein.taste = k->key();
        ein.modifikatoren = int(k->modifiers());
        ein.text = k->text();
        ein.wiederholt = k->isAutoRepeat();
    } else {
        const auto* m = static_cast<const QMouseEvent*>(e);
        ein.fenster = fenster;
        ein.lokal = m->position();
        ein.global = m->globalPosition();
        ein.knopf = int(m->button());
        ein.knoepfe = int(m->buttons());
        ein.modifikatoren = int(m->modifiers());
        ein.zeit = m->timestamp();
    }
    if (!wartet() && !ausstehendOffen(ein)) return false;
    // the double click comes again from its second press when that is delivered
    if (typ == QEvent::MouseButtonDblClick) return true;
    aufnehmen(std::move(ein));
    return true;
}

}  // namespace vcl
