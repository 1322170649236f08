#pragma once
// A small clickable picture of the order program's windows: a style symbol
// stretched to a square, with its hint and the hand cursor.

#include <QString>
#include <QStyle>

class QWidget;

namespace vcl {
class TImage;
}

namespace kortavel {

vcl::TImage* KlickBild(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap bild,
                       int groesse);

}  // namespace kortavel
