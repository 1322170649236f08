#pragma once
// Common face of every component: a Name (the Qt object name), an integer Tag
// through which handlers pass modes to each other, Enabled, Visible and Hint.
// Components are thin subclasses of Qt widgets that add this face.

#include <QString>
#include <QWidget>

namespace vcl {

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

    // Copies the Tag and resets it to 0, the way every handler takes its mode.
    int takeTag() {
        int t = Tag;
        Tag = 0;
        return t;
    }
};

}  // namespace vcl
