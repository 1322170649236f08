#pragma once
// Track bar: a horizontal slider with a position between Min and Max, ticks
// below it and a page size for the page keys. OnChange follows every change of
// the position, by the user or by the program.

#include <QSlider>

#include "platform/component.h"

namespace vcl {

class TTrackBar : public Component<QSlider> {
public:
    explicit TTrackBar(QWidget* parent = nullptr) : Component<QSlider>(Qt::Horizontal, parent) {
        setTickPosition(QSlider::TicksBelow);
        setTickInterval(1);
        QObject::connect(this, &QSlider::valueChanged, this, [this](int) {
            if (OnChange) OnChange(this);
        });
    }

    int Position() const { return value(); }
    void setPosition(int p) { setValue(p); }
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int PageSize() const { return pageStep(); }
    void setPageSize(int v) { setPageStep(v); }

    Handler OnChange;
};

}  // namespace vcl
