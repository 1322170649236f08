#pragma once
// Tree view: nodes with a text in one tree, walked in display order (a node,
// then its children), one selected node and the change event of the selection.

#include "platform/component.h"

#include <QTreeWidget>

namespace vcl {

using TTreeNode = QTreeWidgetItem;

class TTreeView : public Component<QTreeWidget> {
    Q_OBJECT
public:
    explicit TTreeView(QWidget* parent = nullptr);

    // Removes every node; does not fire OnChange.
    void Clear();
    // A new last node at the top level, or below `parent`.
    TTreeNode* Add(const QString& text);
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);

    // Every node in display order (expanded or not).
    QList<TTreeNode*> Nodes() const;
    int Count() const { return int(Nodes().size()); }
    static int Level(const TTreeNode* node);
    static QString Text(const TTreeNode* node) { return node ? node->text(0) : QString(); }

    TTreeNode* Selected() const { return currentItem(); }
    // Selects `node` (nullptr: none); fires OnChange when the selection changes.
    void setSelected(TTreeNode* node);

    void FullExpand() { expandAll(); }
    void FullCollapse() { collapseAll(); }

    // The selection changed (by the user or the program).
    Handler OnChange;
};

}  // namespace vcl
