#include "common/serverzeit.h"

#include "platform/db.h"
#include "platform/services.h"

namespace common {

QDateTime ServerZeit(vcl::TSQLConnection* bank) {
    if (!bank || !bank->Connected()) return {};
    vcl::TSQLQuery q(bank);
    // As text: the reader turns date columns into the old dd.mm.yyyy form. In the
    // server's zone as it is now: NOW() keeps the zone a session took over when it
    // connected, so after a change of the server's zone the workstations connected
    // before it would stamp in another clock than those connected after it. A zone
    // the server cannot convert to falls back to NOW().
    q.setSQL(QStringLiteral("SELECT DATE_FORMAT(COALESCE(CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', @@global.time_zone), "
                            "NOW()), '%Y-%m-%d %H:%i:%s')"));
    if (!q.Open() || q.RecNo() < 0) return {};
    return QDateTime::fromString(q.Field(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime ServerZeitOderJetzt(vcl::TSQLConnection* bank) {
    const QDateTime z = ServerZeit(bank);
    if (z.isValid()) return z;
    const QDateTime jetzt = vcl::Now();
    return jetzt.addMSecs(-jetzt.time().msec());
}

}  // namespace common
