#pragma once
// What a window keeps in its own section of the settings file: its position
// and size (StartX, StartY, StartB, StartH) and, for windows with a list grid,
// the grid's view options (RahmenS, RahmenZ, ZeileOdd).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace vcl {

class TIniFile;

// The stored bounds of `sektion`; `vorgabe` gives what is missing.
QRect FensterLageLesen(const TIniFile& ini, const QString& sektion, const QRect& vorgabe);

// A window place read from the settings, put back on the screen: a coordinate
// below 1, or beyond the screen's width or height, becomes 1.
QPoint AufDemSchirm(int x, int y, const QSize& schirm);
// The same on the screen the services report.
QPoint AufDemSchirm(int x, int y);

// The room a window's inside has on a screen of `schirm` (its free desktop):
// the window manager's frame and title bar take the rest.
QSize SchirmInnen(const QSize& schirm);

// The bounds to show `lage` with on a screen of `schirm`: the place on the
// screen (AufDemSchirm), the size at least minB x minH but no larger than the
// screen's room, and the place moved in until all of the window is on the
// screen. Without `schirm`, the screen the services report.
QRect FensterImSchirm(const QRect& lage, int minB, int minH, const QSize& schirm);
QRect FensterImSchirm(const QRect& lage, int minB, int minH);

// Moves a window whose frame stands above or left of its screen (its place was
// given for its inside before the window manager's frame was known) down and in,
// so its title bar can be reached; a maximized or full-screen window stays. False
// while the window has no frame yet (shown a moment ago, or no window manager).
bool RahmenAufDemSchirm(QWidget& fenster);

// The window's place and size as <praefix>X, Y, B and H.
void FensterLageSchreiben(TIniFile& ini, const QString& sektion, const QWidget& fenster,
                          const QString& praefix = QStringLiteral("Start"));

// The grid's view options; missing ones are on, off, on.
void GitterAnsichtLesen(const TIniFile& ini, const QString& sektion, bool& rahmenS, bool& rahmenZ, bool& zeileOdd);
void GitterAnsichtSchreiben(TIniFile& ini, const QString& sektion, bool rahmenS, bool rahmenZ, bool zeileOdd);

}  // namespace vcl
