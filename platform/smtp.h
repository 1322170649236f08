#pragma once
// Silent mail over SMTP (libcurl): the message is built as MIME text here and
// handed to the server named by an SmtpAccount. Used by the services seam.

#include "platform/services.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

class QObject;

namespace vcl {

// The mail server a silent mail is sent through.
struct SmtpAccount {
    QString server;           // host name or address; empty: not set up
    int port = 25;
    QString tls;              // read by SmtpVerschluesselung: plain, STARTTLS (required) or TLS from the start
    QString user;             // empty: no log-in
    QString password;
    QString sender;           // the From address
    int timeoutSeconds = 30;
};

// How a mail travels, from the setting SmtpTLS (case and blanks ignored): "keine",
// "nein", "aus", "none", "no", "off" and an empty value send in the clear; "ssl" and
// "tls" encrypt from the start (port 465 by default); "starttls" and any other value
// insist on STARTTLS, so a mistyped value never sends in the clear.
enum class SmtpTls { Keine, StartTls, Ssl };
SmtpTls SmtpVerschluesselung(const QString& wert);

// The whole message as it travels: headers, a text/plain part (UTF-8, base64)
// and one base64 part per attachment. Line breaks of the body become CRLF;
// nothing of the body is percent-encoded. False (and a reason) when an address
// is unusable or an attachment cannot be read.
bool SmtpNachricht(const MailMessage& mail, const QString& sender, const QDateTime& now, QByteArray& out,
                   QString* error);

// True when `account` names a server and a sender: without them nothing can be sent.
bool SmtpEingerichtet(const SmtpAccount& account);

// Sends `mail` to its recipients and copy addresses through `account`.
// False with a reason when the account is not set up, the server cannot be
// reached, refuses the log-in or a recipient, or the message cannot be built.
bool SmtpSenden(const MailMessage& mail, const SmtpAccount& account, QString* error);

// Silent mails of the programs go through MailStillSenden, which calls
// SmtpSenden unless a test has put a recorder in its place (setMailStillVersand;
// an empty function restores SmtpSenden).
using MailStillVersand = std::function<bool(const MailMessage&, const SmtpAccount&, QString* error)>;
bool MailStillSenden(const MailMessage& mail, const SmtpAccount& account, QString* error);
void setMailStillVersand(MailStillVersand versand);

// MailStillSenden on a thread of its own: a slow or unreachable server never
// holds up the window. `fertig` runs on the window thread once the send has
// ended, unless `kontext` is gone by then.
void MailImHintergrund(const MailMessage& mail, const SmtpAccount& account, QObject* kontext,
                       std::function<void(bool ok, const QString& error)> fertig);
// Background sends whose result has not been handed back yet.
int MailsUnterwegs();
// Lets window events run until every background send has ended or `grenzeMs`
// passed; true when none is left.
bool MailsAbwarten(int grenzeMs);

// True for an address usable on the SMTP envelope: one "@" with text on both
// sides, no blanks, angle brackets or line breaks.
bool SmtpAdresseGueltig(const QString& address);

}  // namespace vcl
