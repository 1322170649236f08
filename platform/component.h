#pragma once
// Common face of every component: a Name (the Qt object name), an integer Tag
// through which handlers pass modes to each other, Enabled, Visible and Hint,
// the bounds in the parent, and the usual events as plain function members.
// Components are thin subclasses of Qt widgets that add this face.

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace vcl {

// Event handlers: the sender is the component that fired.
using Handler = std::function<void(QObject* sender)>;
// Key handler: setting key to 0 swallows the key.
using KeyHandler = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using KeyPressHandler = std::function<void(QObject* sender, QChar& key)>;
using MouseHandler = std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using MouseMoveHandler = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)>;

// Binds a member handler `void T::f(QObject*)` for assignment to OnClick, OnChange, ...
template <class T>
Handler method(T* obj, void (T::*fn)(QObject*)) {
    return [obj, fn](QObject* s) { (obj->*fn)(s); };
}

template <class W>
class Component : public W {
public:
    using W::W;

    // Mode passed between handlers: the caller sets it, the handler copies it and resets it to 0.
    int Tag = 0;

    QString Name() const { return this->objectName(); }
    void setName(const QString& n) { this->setObjectName(n); }

    bool Enabled() const { return this->isEnabled(); }
    void setEnabled(bool on) { W::setEnabled(on); }
    // Visible as set by the program (independent of whether the parent is shown).
    bool Visible() const { return !this->isHidden(); }
    void setVisible(bool on) { W::setVisible(on); }
    QString Hint() const { return this->toolTip(); }
    void setHint(const QString& h) { this->setToolTip(h); }

    // Bounds inside the parent (for windows: on the screen).
    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void setLeft(int v) { this->move(v, this->y()); }
    void setTop(int v) { this->move(this->x(), v); }
    void setWidth(int v) { this->resize(v, this->height()); }
    void setHeight(int v) { this->resize(this->width(), v); }
    void setBounds(int l, int t, int w, int h) { this->setGeometry(l, t, w, h); }

    void Repaint() { this->update(); }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    // Copies the Tag and resets it to 0, the way every handler takes its mode.
    int takeTag() {
        int t = Tag;
        Tag = 0;
        return t;
    }

    // Events. Buttons and check boxes fire OnClick from their own click signal;
    // every other component fires it on a mouse release inside it.
    Handler OnClick;
    Handler OnDblClick;
    Handler OnEnter;
    Handler OnExit;
    Handler OnResize;
    KeyHandler OnKeyDown;
    KeyHandler OnKeyUp;
    KeyPressHandler OnKeyPress;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    MouseMoveHandler OnMouseMove;

protected:
    static constexpr bool kOwnClickSignal = std::is_base_of_v<QAbstractButton, W>;

    void keyPressEvent(QKeyEvent* e) override {
        int key = e->key();
        if (OnKeyDown) {
            OnKeyDown(this, key, e->modifiers());
            if (key == 0) return;
        }
        // an Alt combination is a command (an access key, a menu), no typed character;
        // Ctrl+Alt is AltGr where the keyboard types with it
        const bool altBefehl = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
        if (OnKeyPress && !e->text().isEmpty() && !altBefehl) {
            QChar c = e->text().at(0);
            OnKeyPress(this, c);
            if (c.isNull()) return;
        }
        W::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        int key = e->key();
        if (OnKeyUp) {
            OnKeyUp(this, key, e->modifiers());
            if (key == 0) return;
        }
        W::keyReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        W::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        W::mouseReleaseEvent(e);
        if constexpr (!kOwnClickSignal) {
            if (OnClick && e->button() == Qt::LeftButton) {
                // the click is this control's: the panel it lies on runs no command of its own
                e->accept();
                if (this->rect().contains(e->position().toPoint())) OnClick(this);
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (OnMouseMove) OnMouseMove(this, e->modifiers(), int(e->position().x()), int(e->position().y()));
        W::mouseMoveEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        if (!OnDblClick) return;
        e->accept();
        OnDblClick(this);
    }
    // Entering and leaving are moves between the controls of the window: a box or
    // another window taking the keyboard, or the control's own drop-down list, is none.
    static bool ZwischenSteuerelementen(const QFocusEvent* e) {
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return false;
        // the list a drop-down opened takes the keyboard for a moment
        const QWidget* neu = QApplication::focusWidget();
        return !(e->lostFocus() && neu && neu->window()->windowType() == Qt::Popup);
    }
    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (OnEnter && ZwischenSteuerelementen(e)) OnEnter(this);
    }
    void focusOutEvent(QFocusEvent* e) override {
        W::focusOutEvent(e);
        if (OnExit && ZwischenSteuerelementen(e)) OnExit(this);
    }
    void resizeEvent(QResizeEvent* e) override {
        W::resizeEvent(e);
        if (OnResize) OnResize(this);
    }
};

}  // namespace vcl
