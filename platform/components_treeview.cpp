/*
 * A one-column tree without header or in-place editing: nodes are added under the tree or a parent
 * node, which then owns them, and a change of the current node reaches OnChange, whether made by
 * the user or through setSelected.
 */
#include "platform/components_treeview.h"

#include <QHeaderView>

namespace vcl {

TTreeView::TTreeView(QWidget* parent) : Component<QTreeWidget>(parent) {
    setColumnCount(1);
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
        if (OnChange) OnChange(this);
    });
}

void TTreeView::Clear() {
    // Without the blocker, losing the current node here would fire OnChange.
    const QSignalBlocker still(this);
    clear();
}

TTreeNode* TTreeView::Add(const QString& text) {
    auto* node = new QTreeWidgetItem(this, QStringList{text});
    return node;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& text) {
    if (!parent) return Add(text);
    return new QTreeWidgetItem(parent, QStringList{text});
}

// Depth first, each parent before its children: A with child A1, then B, gives A, A1, B.
QList<TTreeNode*> TTreeView::Nodes() const {
    QList<TTreeNode*> liste;
    std::function<void(QTreeWidgetItem*)> unter = [&](QTreeWidgetItem* node) {
        liste << node;
        for (int i = 0; i < node->childCount(); ++i) unter(node->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i) unter(topLevelItem(i));
    return liste;
}

int TTreeView::Level(const TTreeNode* node) {
    int n = 0;
    // Counts the ancestors, so a top-level node gives 0, and so does null.
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent()) ++n;
    return n;
}

void TTreeView::setSelected(TTreeNode* node) {
    if (node == currentItem()) return;
    if (node)
        setCurrentItem(node);
    else
        setCurrentItem(nullptr);
}

}  // namespace vcl
