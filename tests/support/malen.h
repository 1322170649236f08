#pragma once
// Paints of a widget as a test sees them: the region it was painted in, and
// whether the screen shows what painting it anew gives.

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace tk::test {

// Collects the region a widget is painted in.
class Malregion : public QObject {
public:
    explicit Malregion(QWidget* w) { w->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// What the window shows of `w` (the screen's picture of its place) equals what
// painting `w` anew gives: nothing drawn before is left standing.
inline bool ZeigtWasNeuGemaltWuerde(QWidget* w) {
    const QPoint o = w->mapTo(w->window(), QPoint(0, 0));
    const QImage gezeigt = w->screen()
                               ->grabWindow(w->window()->winId(), o.x(), o.y(), w->width(), w->height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    return gezeigt == w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace tk::test
