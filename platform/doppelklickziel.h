#pragma once
// Both clicks of a double click are aimed at one place. Where the first click
// brought another control under the pointer (the input of a clicked field, a
// panel's button, a dialog), that control takes nothing of the second: it was
// aimed at what stood there before. The window system's rule for a double click
// decides what belongs to one gesture, by the clicks' own times (not the moment
// the program handles them: a busy program handles them late, but together), and
// the control that took the first press decides where the gesture was aimed.

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace vcl {

class DoppelklickZiel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> erster_;  // the control that took the last press
    bool gedrueckt_ = false;    // a press was taken (its control may be gone since)
    int ersterKnopf_ = 0;
    quint64 ersterZeit_ = 0;
    QPointF ersterOrt_;
    int verworfen_ = 0;  // the button whose second press went nowhere: its release goes too
};

}  // namespace vcl
