/*
 * Builds an image that looks like a button by stretching a standard picture of the parent's style
 * to a square; the returned image has no click handler yet.
 */
#include "orders/app/klickbild.h"

#include "orders/app/bausteine.h"
#include "platform/components_graphics.h"

namespace kortavel {

vcl::TImage* KlickBild(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap bild,
                       int groesse) {
    auto* img = Neu<vcl::TImage>(parent, name);
    img->setPicture(parent->style()->standardPixmap(bild));
    img->setStretch(true);
    img->setFixedSize(groesse, groesse);
    img->setHint(hint);
    img->setCursor(Qt::PointingHandCursor);
    return img;
}

}  // namespace kortavel
