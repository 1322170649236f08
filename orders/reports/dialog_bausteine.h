#pragma once
// Pieces the dialogs of the order program share: the small clickable images
// beside their inputs and the window place kept in a section of kunde.ini.

#include <QPoint>
#include <QString>
#include <QStyle>

class QWidget;

namespace vcl {
class TImage;
}

namespace kortavel {

// A square image (20 x 20 unless told) that acts as a button: a standard picture, a hint, a hand cursor.
vcl::TImage* Bildknopf(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap bild,
                       int kante = 20);

// KoordX / KoordY of `abschnitt` (default 10 each), put on the screen (vcl::AufDemSchirm).
QPoint DialogPosition(const QString& iniDatei, const QString& abschnitt);
void DialogPositionSchreiben(const QString& iniDatei, const QString& abschnitt, const QWidget& dialog);

}  // namespace kortavel
