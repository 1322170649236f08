/*
 * Runs a small Python HTTP server as a child process that serves one folder on the loopback
 * address. The script binds port 0, so the system picks a free port, and prints the number as its
 * first line. The constructor waits for that line, and basis() builds its URL from it.
 */
#include "tests/support/lokaler_http_server.h"

namespace tk::test {

namespace {

const char* const kSkript = R"PY(
import http.server, os, sys
ordner = sys.argv[1]
class H(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=ordner, **k)
    def log_message(self, *a):
        pass
    def do_GET(self):
        if self.path == '/fehler500':
            self.send_error(500)
            return
        if self.path.startswith('/kurz/'):
            pfad = os.path.join(ordner, self.path[6:])
            daten = open(pfad, 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(len(daten)))
            self.end_headers()
            self.wfile.write(daten[:len(daten) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if self.path.startswith('/ohnelaenge/'):
            daten = open(os.path.join(ordner, self.path[12:]), 'rb').read()
            self.send_response(200)
            self.end_headers()
            self.wfile.write(daten)
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

}  // namespace

LokalerHttpServer::LokalerHttpServer(const QString& ordner) {
    prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess_.start("/usr/bin/python3", {"-u", "-c", QString::fromUtf8(kSkript), ordner});
    if (!prozess_.waitForStarted(5000)) return;
    // If Python does not start or prints nothing in time, port_ stays 0 and laeuft() reports
    // false. The script prints after binding, so once the line arrives the socket is already
    // listening.
    if (!prozess_.waitForReadyRead(10000)) return;
    port_ = prozess_.readLine().trimmed().toInt();
}

LokalerHttpServer::~LokalerHttpServer() {
    // The script serves forever, so it has to be killed; the wait reaps it before prozess_ is
    // destroyed.
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
        prozess_.waitForFinished(3000);
    }
}

QString LokalerHttpServer::basis() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

}  // namespace tk::test
