#include "platform/fenstereinstellungen.h"

#include "platform/inifile.h"
#include "platform/services.h"

#include <QWidget>

namespace vcl {

QRect FensterLageLesen(const TIniFile& ini, const QString& sektion, const QRect& vorgabe) {
    const int x = ini.ReadInteger(sektion, QStringLiteral("StartX"), vorgabe.x());
    const int y = ini.ReadInteger(sektion, QStringLiteral("StartY"), vorgabe.y());
    const int b = ini.ReadInteger(sektion, QStringLiteral("StartB"), vorgabe.width());
    const int h = ini.ReadInteger(sektion, QStringLiteral("StartH"), vorgabe.height());
    return QRect(x, y, b, h);
}

QPoint AufDemSchirm(int x, int y, const QSize& schirm) {
    if (x < 1 || x > schirm.width()) x = 1;
    if (y < 1 || y > schirm.height()) y = 1;
    return {x, y};
}

QPoint AufDemSchirm(int x, int y) { return AufDemSchirm(x, y, services().ScreenSize()); }

QRect FensterImSchirm(const QRect& lage, int minB, int minH) {
    return QRect(AufDemSchirm(lage.x(), lage.y()), QSize(qMax(lage.width(), minB), qMax(lage.height(), minH)));
}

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

void GitterAnsichtSchreiben(TIniFile& ini, const QString& sektion, bool rahmenS, bool rahmenZ, bool zeileOdd) {
    ini.WriteBool(sektion, QStringLiteral("RahmenS"), rahmenS);
    ini.WriteBool(sektion, QStringLiteral("RahmenZ"), rahmenZ);
    ini.WriteBool(sektion, QStringLiteral("ZeileOdd"), zeileOdd);
}

}  // namespace vcl
