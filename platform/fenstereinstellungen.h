#pragma once
// What a window keeps in its own section of the settings file: its position
// and size (StartX, StartY, StartB, StartH) and, for windows with a list grid,
// the grid's view options (RahmenS, RahmenZ, ZeileOdd).

#include <QRect>
#include <QString>

class QWidget;

namespace vcl {

class TIniFile;

// The stored bounds of `sektion`; `vorgabe` gives what is missing.
QRect FensterLageLesen(const TIniFile& ini, const QString& sektion, const QRect& vorgabe);

// The bounds to show `lage` with: a position off the desktop becomes 1, the size
// at least minB x minH.
QRect FensterImSchirm(const QRect& lage, int minB, int minH);

void FensterLageSchreiben(TIniFile& ini, const QString& sektion, const QWidget& fenster);

// The grid's view options; missing ones are on, off, on.
void GitterAnsichtLesen(const TIniFile& ini, const QString& sektion, bool& rahmenS, bool& rahmenZ, bool& zeileOdd);
void GitterAnsichtSchreiben(TIniFile& ini, const QString& sektion, bool rahmenS, bool rahmenZ, bool zeileOdd);

}  // namespace vcl
