#include "platform/components_menus.h"

#include "platform/components_graphics.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* owner, const QString& caption, const QString& name) : QAction(caption, owner) {
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this](bool checked) {
        // a click does not toggle the mark unless AutoCheck is on: handlers set Checked themselves
        if (isCheckable() && !AutoCheck) {
            QSignalBlocker quiet(this);
            QAction::setChecked(!checked);
        }
        if (OnClick) OnClick(this);
    });
}

void TMenuItem::setChecked(bool on) {
    if (on && !isCheckable()) setCheckable(true);
    QAction::setChecked(on);
}

void TMenuItem::setImageIndex(int i) {
    imageIndex_ = i;
    applyImage();
}

void TMenuItem::setImages(TImageList* list) {
    images_ = list;
    refreshImages();
}

// Items further down find the list through their parents: all of them take the new pictures.
void TMenuItem::refreshImages() {
    applyImage();
    for (TMenuItem* item : items_) item->refreshImages();
}

TImageList* TMenuItem::Images() const {
    for (const TMenuItem* m = this; m; m = m->parent_)
        if (m->images_) return m->images_;
    return nullptr;
}

void TMenuItem::applyImage() {
    TImageList* list = Images();
    setIcon(list && imageIndex_ >= 0 ? list->GetIcon(imageIndex_) : QIcon());
}

QMenu* TMenuItem::ensureMenu() {
    if (!menu_) {
        menu_ = new QMenu();
        menu_->setTitle(text());
        connect(this, &QAction::changed, menu_, [this] { menu_->setTitle(text()); });
        connect(this, &QObject::destroyed, menu_, &QObject::deleteLater);
        setMenu(menu_);
    }
    return menu_;
}

TMenuItem* TMenuItem::Add(const QString& caption, const QString& name) {
    auto* item = new TMenuItem(this, caption, name);
    Add(item);
    return item;
}

void TMenuItem::Add(TMenuItem* item) {
    item->parent_ = this;
    items_ << item;
    ensureMenu()->addAction(item);
    item->refreshImages();
}

void TMenuItem::AddSeparator() { ensureMenu()->addSeparator(); }

namespace {

// The enabled flag the item was given. Qt reports every hidden action as
// disabled, so a hidden command item would never run when code clicks it; the
// flag shows again while the item is made visible for a moment, quietly.
bool EigenerZustand(QAction* item) {
    if (item->isVisible()) return item->isEnabled();
    const QSignalBlocker still(item);
    item->setVisible(true);
    const bool an = item->isEnabled();
    item->setVisible(false);
    return an;
}

}  // namespace

void TMenuItem::Click() {
    // code that clicks an item by name gets no more than the user: a greyed command stays off
    if (OnClick && EigenerZustand(this)) OnClick(this);
}

TPopupMenu::TPopupMenu(QWidget* owner) : QMenu(owner) {
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup) OnPopup(this);
    });
}

TMenuItem* TPopupMenu::Add(const QString& caption, const QString& name) {
    auto* item = new TMenuItem(this, caption, name);
    Add(item);
    return item;
}

void TPopupMenu::Add(TMenuItem* item) {
    items_ << item;
    addAction(item);
}

}  // namespace vcl
