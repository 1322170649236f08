#pragma once
// A count of the status row below the order list (" Erledigt: 148"). The count is
// always read whole: where the row is short of room, the status's name gives way
// first (cut with "…"; the hint names the status), so that the search at the
// row's end stays in the window.

#include <QString>

#include "platform/components_stdctrls.h"

namespace kortavel {

class StatusZahl : public vcl::TLabel {
public:
    using vcl::TLabel::TLabel;

    QSize minimumSizeHint() const override;
    // The text as it is shown at the label's width.
    QString Gezeigt() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace kortavel
