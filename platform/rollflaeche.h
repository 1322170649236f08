#pragma once
// A window's content that scrolls where the window is narrower or lower than the
// content needs: on a screen smaller than the content the window goes down to the
// room the screen has, and every control stays reachable by scrolling.

#include <QScrollArea>
#include <QSize>

namespace vcl {

class Rollflaeche : public QScrollArea {
public:
    explicit Rollflaeche(QWidget* parent = nullptr);
    // The content's least size, but no more than the screen's room.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};

// Puts `inhalt` into a Rollflaeche in its place in its parent's layout.
Rollflaeche* Rollbar(QWidget* inhalt);
// Moves the layout of `fenster` with its controls into a Rollflaeche that fills the window.
Rollflaeche* InhaltRollbar(QWidget* fenster);

// Places `panel` (a panel shown over its parent) at `stelle` in its parent, moved as
// little as needed to stand wholly in the part of the parent the window shows: where
// the content scrolls, a panel beyond that part would be cut and its buttons out of
// reach. A panel larger than that part has the content scrolled as far as it needs.
// The panel keeps at least the size its controls need.
void InSichtStellen(QWidget* panel, const QPoint& stelle);

}  // namespace vcl
