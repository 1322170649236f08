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

// A square image (20 x 20 unless told) that acts as a button: a standard picture, a hint, a hand cursor.
vcl::TImage* KlickBild(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap bild,
                       int groesse = 20);

}  // namespace kortavel
