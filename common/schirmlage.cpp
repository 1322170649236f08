/*
 * Resets each coordinate on its own: on a 1920 wide screen x = 1920 stays, 1921 becomes 1, and y
 * is untouched by that.
 */
#include "common/schirmlage.h"

#include "platform/services.h"

namespace common {

QPoint AufDemSchirm(int x, int y, const QSize& schirm) {
    if (x < 1 || x > schirm.width()) x = 1;
    if (y < 1 || y > schirm.height()) y = 1;
    return {x, y};
}

QPoint AufDemSchirm(int x, int y) { return AufDemSchirm(x, y, vcl::services().ScreenSize()); }

}  // namespace common
