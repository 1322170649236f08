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

// KoordX / KoordY of `abschnitt` (default 10 each), put on the screen (vcl::AufDemSchirm).
QPoint DialogPosition(const QString& iniDatei, const QString& abschnitt);
void DialogPositionSchreiben(const QString& iniDatei, const QString& abschnitt, const QWidget& dialog);

}  // namespace kortavel
