#pragma once
// A throwaway MariaDB server of the project's own script in a folder of its
// own, for tests that stop, kill or restart the server under open connections
// (the shared test server must never be touched so).
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace vcl {
class TSQLConnection;
}

namespace tk::test {

class EigenerServer {
public:
    // `optionen`: further server options (TK_DB_SERVER_OPTIONS of the script), a
    // server set up as another installation is; `einrichten`: the script also
    // creates the order and device databases and the program user, as at a first run.
    explicit EigenerServer(const QString& optionen = {}, bool einrichten = false);
    ~EigenerServer();
    EigenerServer(const EigenerServer&) = delete;
    EigenerServer& operator=(const EigenerServer&) = delete;

    // Whether a MariaDB server program is installed at all (a skip otherwise).
    static bool Installiert();
    // Runs the script: "start" (and wait until it answers) or "stop".
    bool Skript(const QString& befehl);
    // Ends the server process at once (SIGKILL), as a crash or power loss would;
    // waits until the process is gone.
    bool Abschiessen();
    // Stops the server process (SIGSTOP), as a machine that hangs: it takes
    // connections into its queue and reads nothing; `an` false lets it go on (SIGCONT).
    bool Anhalten(bool an);
    QString Socket() const { return ordner_.path() + QStringLiteral("/mysql.sock"); }
    // Points `c` at this server as its administrator.
    void Zugang(vcl::TSQLConnection& c) const;

private:
    // the server's process id from its pid file; 0 when none
    pid_t Prozess() const;

    QTemporaryDir ordner_;
    QString optionen_;
    bool einrichten_ = false;
};

}  // namespace tk::test
