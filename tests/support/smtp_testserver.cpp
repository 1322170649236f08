/*
 * Runs a small Python mail server as a child process and reads back what it received. The two
 * sides meet in three places: the script prints its port on standard output, writes one JSON file
 * per message into the temporary folder, and stops when its standard input closes. The constructor
 * waits for the port, so a test can check running() straight away.
 */
#include "tests/support/smtp_testserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace tk::test {

namespace {

// Each summary is written under a .tmp name and then renamed, so messages(), which lists only
// *.json, does not meet a half-written file. The three-digit number makes name order equal arrival
// order up to 999. Binding to port 0 lets the system pick a free port.
const char* kServer = R"PY(
import sys, os, socket, json, base64, email, email.policy
from aiosmtpd.controller import Controller
out = sys.argv[1]
class Handler:
    n = 0
    async def handle_DATA(self, server, session, envelope):
        Handler.n += 1
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        body = msg.get_body(preferencelist=('plain',))
        summary = {
            'mail_from': envelope.mail_from, 'rcpt_tos': list(envelope.rcpt_tos),
            'subject': str(msg['subject'] or ''), 'from': str(msg['from'] or ''),
            'to': str(msg['to'] or ''), 'cc': str(msg['cc'] or ''),
            'notification': str(msg['disposition-notification-to'] or ''),
            'body': body.get_content() if body is not None else '',
            'attachments': [{'name': p.get_filename(), 'type': p.get_content_type(),
                             'data': base64.b64encode(p.get_payload(decode=True)).decode()}
                            for p in msg.iter_attachments()],
        }
        path = os.path.join(out, '%03d.json' % Handler.n)
        with open(path + '.tmp', 'w') as f: json.dump(summary, f)
        os.rename(path + '.tmp', path)
        return '250 OK'
s = socket.socket(); s.bind(('127.0.0.1', 0)); port = s.getsockname()[1]; s.close()
c = Controller(Handler(), hostname='127.0.0.1', port=port)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)PY";

}  // namespace

SmtpTestServer::SmtpTestServer() {
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) {
        error_ = QStringLiteral("/usr/bin/python3 missing");
        return;
    }
    python_.setProcessChannelMode(QProcess::SeparateChannels);
    python_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kServer), dir_.path()});
    if (!python_.waitForStarted(10000)) {
        error_ = python_.errorString();
        return;
    }
    QByteArray zeile;
    // Waits up to 200 times 100 ms, about 20 seconds, for the full line with the port, and gives
    // up early once the process has ended.
    for (int i = 0; i < 200 && !zeile.contains('\n'); ++i) {
        if (!python_.waitForReadyRead(100) && python_.state() != QProcess::Running) break;
        zeile += python_.readAllStandardOutput();
    }
    // Empty or non-numeric output converts to 0, which running() reports as not running; the
    // script's error output then becomes the reason.
    port_ = zeile.trimmed().toInt();
    if (port_ <= 0) error_ = QString::fromUtf8(python_.readAllStandardError());
}

SmtpTestServer::~SmtpTestServer() {
    if (python_.state() == QProcess::NotRunning) return;
    // End of input lets the script's read return and the server stop in order; kill() follows only
    // after five seconds.
    python_.closeWriteChannel();
    if (!python_.waitForFinished(5000)) {
        python_.kill();
        python_.waitForFinished(2000);
    }
}

std::vector<QJsonObject> SmtpTestServer::messages() const {
    std::vector<QJsonObject> out;
    const QDir d(dir_.path());
    // Reads the folder anew on each call and removes nothing, so earlier messages are returned
    // again.
    for (const QString& name : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        if (f.open(QIODevice::ReadOnly)) out.push_back(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

}  // namespace tk::test
