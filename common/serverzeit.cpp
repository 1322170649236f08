#include "common/serverzeit.h"

#include "platform/db.h"
#include "platform/services.h"

namespace common {

QDateTime ServerZeit(vcl::TSQLConnection* bank) {
    if (!bank || !bank->Connected()) return {};
    vcl::TSQLQuery q(bank);
    // as text: the reader turns date columns into the old dd.mm.yyyy form
    q.setSQL(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s')"));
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
