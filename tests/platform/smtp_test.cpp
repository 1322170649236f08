/*
 * Sends mails through vcl::SmtpSenden to servers on the loopback address and compares what arrives
 * with what was handed over. Konto builds an unencrypted account for a given port, and the tests
 * change single fields of it to make their cases. Where delivery matters, an SmtpTestServer
 * records the mails and messages() gives them back as JSON objects; a test that needs it is
 * skipped if it does not run. Failures are judged by the false return and by the reason written
 * into the error string.
 */
#include "platform/smtp.h"

#include "tests/support/smtp_testserver.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tk::test::SmtpTestServer;

namespace {

// Only the port differs from call to call. The timeout bounds how long a hanging send can hold up
// the test run, and the silent server's case shortens it further.
vcl::SmtpAccount Konto(int port) {
    vcl::SmtpAccount k;
    k.server = QStringLiteral("127.0.0.1");
    k.port = port;
    k.tls = QStringLiteral("keine");
    k.sender = QStringLiteral("leitstelle@technik.example.org");
    k.timeoutSeconds = 5;
    return k;
}

// A port nobody listens on: bound once, then released.
int FreierPort() {
    QTcpServer s;
    // Port 0 lets the system choose. The destructor of s closes the socket on return, so a later
    // connection to this number is refused as long as nothing else binds it meanwhile.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

}  // namespace

// The setting's words: the German ones and the usual English ones; a value nobody
// knows insists on encryption rather than send in the clear.
TEST(Smtp, EncryptionSettingReadsTheUsualWords) {
    // Case and surrounding blanks do not count, as " Off " shows. "TLS" alone means Ssl, not
    // StartTls, although "starttls" contains it, so the whole word decides. An empty setting means
    // no encryption.
    const struct {
        const char* wert;
        vcl::SmtpTls art;
    } faelle[] = {
        {"keine", vcl::SmtpTls::Keine},  {"none", vcl::SmtpTls::Keine},      {" Off ", vcl::SmtpTls::Keine},
        {"no", vcl::SmtpTls::Keine},     {"nein", vcl::SmtpTls::Keine},      {"", vcl::SmtpTls::Keine},
        {"starttls", vcl::SmtpTls::StartTls}, {"STARTTLS", vcl::SmtpTls::StartTls}, {"ja", vcl::SmtpTls::StartTls},
        {"ssl", vcl::SmtpTls::Ssl},      {"TLS", vcl::SmtpTls::Ssl},
    };
    for (const auto& f : faelle) EXPECT_EQ(vcl::SmtpVerschluesselung(QString::fromUtf8(f.wert)), f.art) << f.wert;
}

// "none" sends in the clear, as "keine" does.
TEST(Smtp, NoneSendsInTheClear) {
    SmtpTestServer server;
    if (!server.running()) GTEST_SKIP() << "no SMTP test server: " << server.error().toStdString();
    vcl::SmtpAccount k = Konto(server.port());
    k.tls = QStringLiteral("none");
    vcl::MailMessage m;
    m.subject = QStringLiteral("Test");
    m.body = QStringLiteral("Text");
    m.recipients = {QStringLiteral("a@example.org")};
    QString fehler;
    EXPECT_TRUE(vcl::SmtpSenden(m, k, &fehler)) << fehler.toStdString();
    EXPECT_EQ(server.messages().size(), 1u);
}

TEST(Smtp, DeliversBodyRecipientsAndAttachmentUnchanged) {
    SmtpTestServer server;
    if (!server.running()) GTEST_SKIP() << "no SMTP test server: " << server.error().toStdString();

    QTemporaryDir dir;
    // a file name with blanks and an umlaut, binary content with CR/LF and NUL bytes
    const QString anhang = dir.filePath(QStringLiteral("2026-12-13 09-00-00-000     2512130001 Emailattachement_TK.rtf"));
    // The length is passed because a plain C string would end at the NUL byte, after 39 bytes, and
    // the binary part would go untested.
    const QByteArray inhalt("{\\rtf1 Bohrmaschine f\\'fcr Raum 1.13}\r\n\0\x01\xff.\r\n.\r\n", 44);
    {
        // The inner block closes the file, which flushes its bytes to disk before SmtpSenden reads
        // it.
        QFile f(anhang);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    vcl::MailMessage m;
    m.subject = QStringLiteral("Tavrin_Kortavel_4 - Auftrag Nr. 2512130001 – Störung");
    // percent signs, a line that is a lone dot and umlauts travel as typed
    m.body = QStringLiteral("Zeile 1: 100%0D Rabatt\r\n.\r\nÄrger mit Tür\rEnde\tTab");
    m.recipients = {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    m.attachments = {anhang};

    QString fehler;
    ASSERT_TRUE(vcl::SmtpSenden(m, Konto(server.port()), &fehler)) << fehler.toStdString();

    const auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    const QJsonObject& got = mails[0];
    EXPECT_EQ(got["mail_from"].toString(), QStringLiteral("leitstelle@technik.example.org"));
    QStringList rcpt;
    for (const auto& v : got["rcpt_tos"].toArray()) rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList{"a@example.org", "b@example.org"}));
    EXPECT_EQ(got["subject"].toString(), m.subject);
    // The second recipient must stand in the To header as well, not only in the envelope checked
    // above.
    EXPECT_TRUE(got["to"].toString().contains("b@example.org"));
    // The lone CR after "Tür" arrives as CR LF, while existing CR LF pairs are not doubled. A line
    // with a single dot ends the data in SMTP, so it has to be escaped on the way for "Ende" to
    // arrive at all.
    EXPECT_EQ(got["body"].toString(), QStringLiteral("Zeile 1: 100%0D Rabatt\r\n.\r\nÄrger mit Tür\r\nEnde\tTab"));
    const QJsonArray atts = got["attachments"].toArray();
    ASSERT_EQ(atts.size(), 1);
    EXPECT_EQ(atts[0].toObject()["name"].toString(), QFileInfo(anhang).fileName());
    EXPECT_EQ(QByteArray::fromBase64(atts[0].toObject()["data"].toString().toLatin1()), inhalt);
}

TEST(Smtp, FailuresAreReportedAndNothingArrives) {
    SmtpTestServer server;
    if (!server.running()) GTEST_SKIP() << "no SMTP test server: " << server.error().toStdString();

    vcl::MailMessage gut;
    gut.subject = QStringLiteral("Betreff");
    gut.body = QStringLiteral("Text");
    gut.recipients = {QStringLiteral("a@example.org")};

    struct Fall {
        const char* name;
        vcl::MailMessage mail;
        vcl::SmtpAccount konto;
        const char* grund;  // part of the reason
    };
    // The port stays valid here: an empty server name is enough to count as not set up.
    vcl::SmtpAccount ohneServer = Konto(server.port());
    ohneServer.server.clear();
    vcl::MailMessage eingeschleust = gut;
    eingeschleust.recipients = {QStringLiteral("a@example.org>\r\nRCPT TO:<x@example.org")};
    vcl::MailMessage fehlenderAnhang = gut;
    fehlenderAnhang.attachments = {QStringLiteral("/nonexistent/anhang.rtf")};
    vcl::MailMessage ohneEmpfaenger = gut;
    ohneEmpfaenger.recipients.clear();
    const std::vector<Fall> faelle = {
        {"not set up", gut, ohneServer, "nicht eingerichtet"},
        {"no recipient", ohneEmpfaenger, Konto(server.port()), "keinen Empfänger"},
        {"address with line break", eingeschleust, Konto(server.port()), "Ungültige Mailadresse"},
        {"attachment missing", fehlenderAnhang, Konto(server.port()), "Anhang nicht lesbar"},
        {"server unreachable", gut, Konto(FreierPort()), "127.0.0.1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Fresh for each case, so a reason left from the case before cannot satisfy the check.
        QString fehler;
        EXPECT_FALSE(vcl::SmtpSenden(f.mail, f.konto, &fehler));
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
    }
    // Four of the five cases point at this running server, so one mail sent despite its error
    // would show up here.
    EXPECT_TRUE(server.messages().empty());
}

// A server out of reach and one that never answers are told in German, with
// the code that support can look up; curl's English text does not reach the user.
TEST(Smtp, AServerOutOfReachOrSilentIsToldInGerman) {
    vcl::MailMessage mail;
    mail.subject = QStringLiteral("Betreff");
    mail.body = QStringLiteral("Text");
    mail.recipients = {QStringLiteral("a@example.org")};

    // The system completes the connection from the listen queue without the test accepting it. The
    // send therefore gets past connecting and ends in the timeout, code 28, instead of the
    // refusal, code 7.
    QTcpServer stumm;  // accepts connections but never sends the greeting
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
    vcl::SmtpAccount schweigt = Konto(stumm.serverPort());
    schweigt.timeoutSeconds = 1;

    const struct {
        const char* name;
        vcl::SmtpAccount konto;
        const char* grund;
    } faelle[] = {
        {"closed port", Konto(FreierPort()), "Der Server ist nicht erreichbar (keine Verbindung zu Adresse und Port möglich). (curl-Fehler 7)"},
        {"no answer", schweigt, "Der Server hat nicht rechtzeitig geantwortet (Zeitüberschreitung). (curl-Fehler 28)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QString fehler;
        EXPECT_FALSE(vcl::SmtpSenden(mail, f.konto, &fehler));
        EXPECT_TRUE(fehler.endsWith(QString::fromUtf8(f.grund))) << fehler.toStdString();
        // The prefix carries the port of the account used, so the message names the server that
        // was really tried.
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("SMTP 127.0.0.1:%1: ").arg(f.konto.port))) << fehler.toStdString();
    }
}
