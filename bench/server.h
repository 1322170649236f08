#pragma once
// The benchmark server as every benchmark takes it from its command line.

#include <QStringList>
#include <cstdio>

#include "platform/db.h"

namespace bench {

struct Server {
    QString socket, database, user, password;

    // From "<program> <socket> <database> [user] [password]"; false after the usage line,
    // which ends with `weitere` (the program's further arguments).
    bool lesen(const QStringList& a, const char* programm, const char* weitere = "") {
        if (a.size() < 3) {
            std::fprintf(stderr, "usage: %s <socket> <database> [user] [password]%s\n", programm, weitere);
            return false;
        }
        socket = a[1];
        database = a[2];
        user = a.value(3, QStringLiteral("root"));
        password = a.value(4);
        return true;
    }

    bool verbinden(vcl::TSQLConnection& c) const {
        c.HostName = socket;
        c.Database = database;
        c.UserName = user;
        c.Password = password;
        c.LoginPrompt = false;
        if (c.Open()) return true;
        std::fprintf(stderr, "no connection: %s\n", qPrintable(c.LastError()));
        return false;
    }
};

}  // namespace bench
