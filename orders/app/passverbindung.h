#pragma once
// A connection of its own for a pass that queries on another thread, with the
// parameters of the main connection. It is kept from pass to pass and made anew
// when the main connection's server, database or user change; a connection that
// a running pass still holds ends with that pass.

#include <QString>

#include <memory>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

class PassVerbindung {
public:
    // `leseZeit`: the read timeout of the pass's statements, in seconds.
    explicit PassVerbindung(int leseZeit) : leseZeit_(leseZeit) {}
    std::shared_ptr<vcl::TSQLConnection> Zu(const vcl::TSQLConnection& haupt);

private:
    int leseZeit_;
    std::shared_ptr<vcl::TSQLConnection> bank_;
    QString schluessel_;
};

}  // namespace kortavel
