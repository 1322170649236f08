#pragma once
// A throwaway MariaDB server of the project's own script in a folder of its
// own, for tests that stop, kill or restart the server under open connections
// (the shared test server must never be touched so).
#include <QString>
#include <QTemporaryDir>

namespace tk::test {

class EigenerServer {
public:
    EigenerServer();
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
    QString Socket() const { return ordner_.path() + QStringLiteral("/mysql.sock"); }

private:
    QTemporaryDir ordner_;
};

}  // namespace tk::test
