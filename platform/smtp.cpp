/*
 * Builds a mail as one MIME byte string in memory and hands it to an SMTP server through libcurl,
 * either on the calling thread or on a detached one. SmtpSenden checks the account, has
 * SmtpNachricht build the text, then lets libcurl pull it through the Lesen callback.
 * MailStillSenden stands in front of it and picks a replaceable sender function if one is set.
 * MailImHintergrund runs that on its own thread and queues the result back to the application's
 * thread, where a shared counter of open sends is lowered; MailsAbwarten therefore has to run
 * events to see it fall.
 */
#include "platform/smtp.h"

#include "platform/curl_fehler.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace vcl {

namespace {

// Callers may pass a null `error` when they do not want the reason.
void FehlerSetzen(QString* error, const QString& text) {
    if (error) *error = text;
}

// A header text: ASCII as it is, anything else as an RFC 2047 word; line breaks never survive.
QByteArray HeaderText(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    // Printable ASCII is 32 to 126, so a tab also leads to the encoded form. "Grüße" becomes
    // "=?UTF-8?B?R3LDvMOfZQ==?=".
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray Base64Zeilen(const QByteArray& daten) {
    const QByteArray b = daten.toBase64();
    QByteArray out;
    // Room for the text plus two bytes per line: 100 bytes give 136 characters, so lines of 76 and
    // 60 and 140 bytes in all. Empty input gives no line.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

// Everything is brought to a bare LF first; replacing LF directly would turn an existing CRLF into
// CR CR LF. "a\r\nb\rc" ends as "a\r\nb\r\nc".
QByteArray Crlf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

// The sign is written apart from the digits, because an offset of -30 minutes has 0 hours and
// would lose it: it gives "-0030", and -210 gives "-0330". The C locale keeps day and month names
// English whatever the user's language.
QByteArray DatumZeile(const QDateTime& now) {
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone.toLatin1();
}

// Goes by the last extension alone, in any case; the content is not looked at.
QByteArray Typ(const QString& datei) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == QLatin1String("rtf")) return "application/rtf";
    if (endung == QLatin1String("txt")) return "text/plain";
    if (endung == QLatin1String("htm") || endung == QLatin1String("html")) return "text/html";
    if (endung == QLatin1String("pdf")) return "application/pdf";
    return "application/octet-stream";
}

// The file name parameter: a plain ASCII name where possible, else RFC 2231.
QByteArray NamensParameter(const QString& name) {
    QString sauber = name;
    // A quote or backslash would end or escape the quoted value below, and a line break would end
    // the header line. "Maß.pdf" takes the second form: filename*=UTF-8''Ma%C3%9F.pdf.
    sauber.replace(u'"', u'_').replace(u'\\', u'_').replace(u'\r', u'_').replace(u'\n', u'_');
    bool ascii = true;
    for (QChar c : sauber)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return "filename=\"" + sauber.toLatin1() + '"';
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(sauber);
}

// Read position in a message that belongs to the caller; the byte array must outlive the transfer.
struct Quelle {
    const QByteArray* daten;
    qsizetype pos = 0;
};

// Called by libcurl repeatedly, each time with room for `groesse * anzahl` bytes. `pos` moves on
// by what was copied, and returning 0 tells libcurl that the message is complete.
size_t Lesen(char* ziel, size_t groesse, size_t anzahl, void* user) {
    auto* q = static_cast<Quelle*>(user);
    const qsizetype rest = q->daten->size() - q->pos;
    const qsizetype n = std::min<qsizetype>(rest, qsizetype(groesse * anzahl));
    if (n <= 0) return 0;
    std::memcpy(ziel, q->daten->constData() + q->pos, size_t(n));
    q->pos += n;
    return size_t(n);
}

// Sends may start on several threads at once, so the global set-up is run by exactly one of them
// while the others wait for it.
void CurlEinmal() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Addresses are put unescaped between angle brackets in headers and envelope, so characters that
// would end or split them there are refused. `at <= 0` covers both a missing "@" and one at the
// start.
bool SmtpAdresseGueltig(const QString& address) {
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1) return false;
    for (QChar c : address)
        if (c.isSpace() || c == u'<' || c == u'>' || c == u',' || c == u';' || c == u'"' || c.unicode() < 32)
            return false;
    return true;
}

// `out` is assigned only at the very end, so a failure leaves the caller's value as it was.
bool SmtpNachricht(const MailMessage& mail, const QString& sender, const QDateTime& now, QByteArray& out,
                   QString* error) {
    for (const QString& a : mail.recipients + QStringList{sender}) {
        if (!SmtpAdresseGueltig(a)) {
            FehlerSetzen(error, QStringLiteral("Ungültige Mailadresse: ") + a);
            return false;
        }
    }
    // Every part is base64, whose alphabet has no "_", so the boundary cannot turn up inside a
    // part.
    const QByteArray grenze =
        "=_tk_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + QByteArray::number(now.toMSecsSinceEpoch(), 16);
    QByteArray m;
    m += "Date: " + DatumZeile(now) + "\r\n";
    m += "From: <" + sender.toUtf8() + ">\r\n";
    if (!mail.recipients.isEmpty()) {
        QByteArrayList an;
        for (const QString& a : mail.recipients) an << "<" + a.toUtf8() + ">";
        // The line break followed by a blank continues the header, one recipient a line.
        m += "To: " + an.join(",\r\n ") + "\r\n";
    }
    m += "Subject: " + HeaderText(mail.subject) + "\r\n";
    // The address check above guarantees the "@"; `mid(at)` keeps it, so the id ends in the
    // sender's "@domain".
    const qsizetype at = sender.indexOf(u'@');
    m += "Message-ID: <" + QByteArray::number(now.toMSecsSinceEpoch()) + '.' +
         QByteArray::number(QRandomGenerator::global()->generate(), 16) + sender.mid(at).toUtf8() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + grenze + "\"\r\n\r\n";
    m += "--" + grenze + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64Zeilen(Crlf(mail.body));
    for (const QString& pfad : mail.attachments) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            FehlerSetzen(
                error, QStringLiteral("Anhang nicht lesbar: ") + pfad + QStringLiteral(" (") + f.errorString() + u')');
            return false;
        }
        const QByteArray inhalt = f.readAll();
        const QByteArray name = NamensParameter(QFileInfo(pfad).fileName());
        m += "--" + grenze + "\r\n";
        m += "Content-Type: " + Typ(pfad) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; " + name + "\r\n\r\n";
        m += Base64Zeilen(inhalt);
    }
    // The two trailing hyphens mark the last boundary; without them the multipart body is not
    // closed.
    m += "--" + grenze + "--\r\n";
    out = m;
    return true;
}

SmtpTls SmtpVerschluesselung(const QString& wert) {
    const QString w = wert.trimmed().toLower();
    // the German words of the settings and the usual English ones
    static const QStringList klar = {QStringLiteral("keine"), QStringLiteral("nein"), QStringLiteral("aus"),
                                     QStringLiteral("none"),  QStringLiteral("no"),   QStringLiteral("off")};
    if (w.isEmpty() || klar.contains(w)) return SmtpTls::Keine;
    if (w == QLatin1String("ssl") || w == QLatin1String("tls")) return SmtpTls::Ssl;
    return SmtpTls::StartTls;
}

bool SmtpEingerichtet(const SmtpAccount& account) {
    return !account.server.trimmed().isEmpty() && !account.sender.trimmed().isEmpty();
}

bool SmtpSenden(const MailMessage& mail, const SmtpAccount& account, QString* error) {
    if (!SmtpEingerichtet(account)) {
        FehlerSetzen(error, QStringLiteral("Der Mailversand ist nicht eingerichtet (Server oder Absender fehlt)."));
        return false;
    }
    if (mail.recipients.isEmpty()) {
        FehlerSetzen(error, QStringLiteral("Die E-Mail hat keinen Empfänger."));
        return false;
    }
    QByteArray nachricht;
    // Built before the curl handle exists, so a failure up to here has nothing to free.
    if (!SmtpNachricht(mail, account.sender.trimmed(), QDateTime::currentDateTime(), nachricht, error)) return false;

    CurlEinmal();
    CURL* curl = curl_easy_init();
    if (!curl) {
        FehlerSetzen(error, QStringLiteral("libcurl: keine Sitzung"));
        return false;
    }
    const SmtpTls tls = SmtpVerschluesselung(account.tls);
    const bool ssl = tls == SmtpTls::Ssl;
    // A port of 0 or less picks the default: 465 with encryption from the start, otherwise 25.
    // SmtpAccount starts with 25, so 465 is used only if the port is set to it or cleared.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), account.server.trimmed())
                               .arg(account.port > 0 ? account.port : (ssl ? 465 : 25))
                               .toUtf8();
    const QByteArray von = "<" + account.sender.trimmed().toUtf8() + ">";
    const QByteArray user = account.user.toUtf8();
    const QByteArray passwort = account.password.toUtf8();
    curl_slist* empfaenger = nullptr;
    // curl_slist_append copies the string, so the temporary may go; the list itself is not copied
    // by the handle and is freed only after the transfer.
    for (const QString& a : mail.recipients)
        empfaenger = curl_slist_append(empfaenger, ("<" + a.toUtf8() + ">").constData());
    Quelle quelle{&nachricht};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which does not go with sends on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // At least 1, because libcurl takes 0 as its own default here and as no limit at all for the
    // whole transfer. 30 seconds give 30 to connect and 120 in total.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(1, account.timeoutSeconds)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(std::max(1, account.timeoutSeconds) * 4));
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls == SmtpTls::Keine ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, passwort.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, von.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, empfaenger);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Lesen);
    curl_easy_setopt(curl, CURLOPT_READDATA, &quelle);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(nachricht.size()));

    const CURLcode rc = curl_easy_perform(curl);
    long antwort = 0;
    // Has to be asked before the cleanup below, which ends the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &antwort);
    curl_slist_free_all(empfaenger);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        // the user reads German; the server's reply code says what it refused
        QString grund = CurlFehlerText(rc);
        // SMTP replies from 400 up are refusals; without a reply the code stays 0 and is left out.
        if (antwort >= 400) grund += QStringLiteral(" Antwort des Mailservers: %1.").arg(antwort);
        FehlerSetzen(error, QStringLiteral("SMTP %1:%2: ").arg(account.server).arg(account.port) + grund);
        return false;
    }
    return true;
}

namespace {
// Returns a reference, so the setter and MailStillSenden work on the same function object; it
// starts empty, which means SmtpSenden.
MailStillVersand& Versand() {
    static MailStillVersand v;
    return v;
}
}  // namespace

bool MailStillSenden(const MailMessage& mail, const SmtpAccount& account, QString* error) {
    return Versand() ? Versand()(mail, account, error) : SmtpSenden(mail, account, error);
}

void setMailStillVersand(MailStillVersand versand) { Versand() = std::move(versand); }

namespace {
std::atomic<int> unterwegs{0};
}  // namespace

void MailImHintergrund(const MailMessage& mail, const SmtpAccount& account, QObject* kontext,
                       std::function<void(bool ok, const QString& error)> fertig) {
    // Counted before the thread starts, so a wait begun right after this call already sees the
    // send. Mail and account are copied into the thread, which outlives the caller's references.
    ++unterwegs;
    QPointer<QObject> ziel(kontext);
    std::thread([mail, account, ziel, fertig = std::move(fertig)] {
        QString fehler;
        const bool ok = MailStillSenden(mail, account, &fehler);
        // the result goes back to the window thread; a window gone meanwhile drops it
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [ok, fehler, ziel, fertig] {
                // Lowered before `fertig` runs, so the callback no longer counts its own send.
                // `ziel` is tested here, on the application's thread.
                --unterwegs;
                if (ziel && fertig) fertig(ok, fehler);
            },
            Qt::QueuedConnection);
    }).detach();
}

int MailsUnterwegs() { return unterwegs.load(); }

// To be called on the application's thread: the counter falls in queued calls, so sleeping without
// processEvents would wait out the whole limit. With a limit of 0 it only reports the present
// state.
bool MailsAbwarten(int grenzeMs) {
    QElapsedTimer uhr;
    uhr.start();
    while (unterwegs.load() > 0 && uhr.elapsed() < grenzeMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return unterwegs.load() == 0;
}

}  // namespace vcl
