#pragma once
// The database server's clock. Change stamps and the incoming poll's window
// are read from it: workstations' own clocks differ, the server's is one.

#include <QDateTime>

namespace vcl {
class TSQLConnection;
}

namespace common {

// The server's current date and time to the second; invalid when the server
// could not be asked (no connection, failed statement).
QDateTime ServerZeit(vcl::TSQLConnection* bank);

// The server's time, or this workstation's clock when the server cannot be
// asked (without a connection no other workstation reads the stamp anyway).
QDateTime ServerZeitOderJetzt(vcl::TSQLConnection* bank);

}  // namespace common
