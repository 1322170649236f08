/*
 * Carries window bounds and grid view options between an ini section and the running window.
 * Stored bounds are read raw, so it is FensterImSchirm that fits them to the screen before a
 * window is shown. RahmenAufDemSchirm corrects the place once more after showing, when the real
 * frame is known. Overloads without a screen size take it from services().
 */
#include "platform/fenstereinstellungen.h"

#include "platform/inifile.h"
#include "platform/services.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vcl {

QRect FensterLageLesen(const TIniFile& ini, const QString& sektion, const QRect& vorgabe) {
    const int x = ini.ReadInteger(sektion, QStringLiteral("StartX"), vorgabe.x());
    const int y = ini.ReadInteger(sektion, QStringLiteral("StartY"), vorgabe.y());
    const int b = ini.ReadInteger(sektion, QStringLiteral("StartB"), vorgabe.width());
    const int h = ini.ReadInteger(sektion, QStringLiteral("StartH"), vorgabe.height());
    return QRect(x, y, b, h);
}

QPoint AufDemSchirm(int x, int y, const QSize& schirm) {
    // Each axis is judged alone: on a width of 1024, x = 1024 stays and 1025 becomes 1, whatever y
    // is.
    if (x < 1 || x > schirm.width()) x = 1;
    if (y < 1 || y > schirm.height()) y = 1;
    return {x, y};
}

QPoint AufDemSchirm(int x, int y) { return AufDemSchirm(x, y, services().ScreenSize()); }

// A screen size of 0 x 0 gives -16 x -48; FensterImSchirm tests for this and then leaves that axis
// uncapped.
QSize SchirmInnen(const QSize& schirm) { return schirm - QSize(16, 48); }

QRect FensterImSchirm(const QRect& lage, int minB, int minH, const QSize& schirm) {
    const QSize innen = SchirmInnen(schirm);
    QSize groesse(qMax(lage.width(), minB), qMax(lage.height(), minH));
    QPoint ort = AufDemSchirm(lage.x(), lage.y(), schirm);
    // a screen smaller than the least size wins: every control must stay reachable
    if (innen.width() > 0) {
        groesse.setWidth(qMin(groesse.width(), innen.width()));
        // With 1024 wide, innen is 1008: a window 400 wide at x = 900 moves to 608. One that fills
        // the room would get 0, so the outer qMax keeps it at 1.
        ort.setX(qMax(1, qMin(ort.x(), innen.width() - groesse.width())));
    }
    if (innen.height() > 0) {
        groesse.setHeight(qMin(groesse.height(), innen.height()));
        ort.setY(qMax(1, qMin(ort.y(), innen.height() - groesse.height())));
    }
    return QRect(ort, groesse);
}

QRect FensterImSchirm(const QRect& lage, int minB, int minH) {
    return FensterImSchirm(lage, minB, minH, services().ScreenSize());
}

bool RahmenAufDemSchirm(QWidget& fenster) {
    QWindow* w = fenster.windowHandle();
    // A hidden or maximized window also answers false, so RahmenWache goes on asking until its
    // tries run out.
    if (!w || !fenster.isWindow() || !fenster.isVisible() || fenster.isMaximized() || fenster.isFullScreen()) return false;
    const QScreen* schirm = fenster.screen();
    if (!schirm) return false;
    // the window system's own frame: the widget's copy of it is brought up to date only
    // by a later move or resize
    if (w->frameMargins().isNull()) return false;
    const QRect frei = schirm->availableGeometry();
    const QRect rahmen = w->frameGeometry();
    // Only the top left corner counts; a frame reaching past the right or bottom edge is not moved
    // for that.
    const QPoint ort(qMax(rahmen.x(), frei.x()), qMax(rahmen.y(), frei.y()));
    if (ort != rahmen.topLeft()) w->setFramePosition(ort);
    return true;
}

// FensterLageLesen finds these values again only under the prefix "Start".
void FensterLageSchreiben(TIniFile& ini, const QString& sektion, const QWidget& fenster, const QString& praefix) {
    ini.WriteInteger(sektion, praefix + u'X', fenster.x());
    ini.WriteInteger(sektion, praefix + u'Y', fenster.y());
    ini.WriteInteger(sektion, praefix + u'B', fenster.width());
    ini.WriteInteger(sektion, praefix + u'H', fenster.height());
}

void GitterAnsichtLesen(const TIniFile& ini, const QString& sektion, bool& rahmenS, bool& rahmenZ, bool& zeileOdd) {
    rahmenS = ini.ReadBool(sektion, QStringLiteral("RahmenS"), true);
    rahmenZ = ini.ReadBool(sektion, QStringLiteral("RahmenZ"), false);
    zeileOdd = ini.ReadBool(sektion, QStringLiteral("ZeileOdd"), true);
}

// The keys must match those in GitterAnsichtLesen, which otherwise falls back to its defaults
// without notice.
void GitterAnsichtSchreiben(TIniFile& ini, const QString& sektion, bool rahmenS, bool rahmenZ, bool zeileOdd) {
    ini.WriteBool(sektion, QStringLiteral("RahmenS"), rahmenS);
    ini.WriteBool(sektion, QStringLiteral("RahmenZ"), rahmenZ);
    ini.WriteBool(sektion, QStringLiteral("ZeileOdd"), zeileOdd);
}

}  // namespace vcl
