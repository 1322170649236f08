#pragma once
// A real SMTP server on 127.0.0.1 for tests (aiosmtpd under /usr/bin/python3).
// Every message it receives is parsed by Python's e-mail package and kept as a
// summary: envelope, decoded headers, the plain-text body and the attachments.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

namespace tk::test {

class SmtpTestServer {
public:
    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    bool running() const { return port_ > 0; }
    QString error() const { return error_; }
    int port() const { return port_; }
    // The messages received so far, oldest first: keys mail_from, rcpt_tos (array),
    // subject, from, to, cc, notification, body, attachments (array of {name, type, data(base64)}).
    std::vector<QJsonObject> messages() const;

private:
    QTemporaryDir dir_;
    QProcess python_;
    int port_ = 0;
    QString error_;
};

}  // namespace tk::test
