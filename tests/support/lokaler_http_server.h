#pragma once
// A small HTTP server on 127.0.0.1 for download tests: serves the files of one
// folder, plus two paths that misbehave on purpose: "/kurz/<name>" announces
// the full size of <name> but sends only half of it, "/fehler500" answers 500,
// "/ohnelaenge/<name>" sends <name> without announcing its length.

#include <QProcess>
#include <QString>

namespace tk::test {

class LokalerHttpServer {
public:
    explicit LokalerHttpServer(const QString& ordner);
    ~LokalerHttpServer();
    LokalerHttpServer(const LokalerHttpServer&) = delete;
    LokalerHttpServer& operator=(const LokalerHttpServer&) = delete;

    bool laeuft() const { return port_ > 0; }
    // "http://127.0.0.1:<port>/"
    QString basis() const;

private:
    QProcess prozess_;
    int port_ = 0;
};

}  // namespace tk::test
