#pragma once
// Menu items (an item with sub-items opens a menu), pop-up menus.
// A click by the user does not toggle Checked unless AutoCheck is on: handlers set it.

#include "platform/component.h"

#include <QAction>
#include <QMenu>

namespace vcl {

class TImageList;

class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner = nullptr, const QString& caption = QString(), const QString& name = QString());

    int Tag = 0;
    int takeTag() {
        int t = Tag;
        Tag = 0;
        return t;
    }
    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on) { QAction::setEnabled(on); }
    bool Visible() const { return isVisible(); }
    void setVisible(bool on) { QAction::setVisible(on); }
    QString Hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }
    bool AutoCheck = false;

    // Picture from the image list of this item (or of its parent items).
    int ImageIndex() const { return imageIndex_; }
    void setImageIndex(int i);
    void setImages(TImageList* list);
    TImageList* Images() const;

    // Sub-items.
    TMenuItem* Add(const QString& caption, const QString& name = QString());
    void Add(TMenuItem* item);
    void AddSeparator();
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.value(i); }
    TMenuItem* Parent() const { return parent_; }
    // The menu that shows the sub-items (created with the first one).
    QMenu* subMenu() const { return menu_; }

    Handler OnClick;
    // Runs the click handler as a click by the user would: a disabled item does nothing.
    void Click();

private:
    void applyImage();
    void refreshImages();
    QMenu* ensureMenu();
    QMenu* menu_ = nullptr;
    QList<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TImageList* images_ = nullptr;
    int imageIndex_ = -1;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* owner = nullptr);

    int Tag = 0;
    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }

    TMenuItem* Add(const QString& caption, const QString& name = QString());
    void Add(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.value(i); }
    // Opens at a screen position.
    void Popup(int x, int y) { popup(QPoint(x, y)); }

    Handler OnPopup;

private:
    QList<TMenuItem*> items_;
};

}  // namespace vcl
