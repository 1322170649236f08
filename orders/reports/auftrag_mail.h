#pragma once
// The order e-mail and the mail commands of the main window's "Extern" and help
// menus. A mail with prepared recipients goes out silently over SMTP (settings
// in kunde.ini [Email]); otherwise the desktop's mail program shows it.

#include "platform/smtp.h"

#include <QString>
#include <QStringList>

namespace kortavel {

class TForm1;

// kunde.ini [Email]: SmtpServer, SmtpPort (25), SmtpTLS ("starttls"; the words
// vcl::SmtpVerschluesselung reads), SmtpBenutzer, SmtpPasswort (scrambled),
// SmtpAbsender, Support (the maker's address for the help menu's mail).
vcl::SmtpAccount MailKontoLesen(const QString& iniDatei);
void MailKontoSchreiben(const QString& iniDatei, const vcl::SmtpAccount& konto);
QString SupportAdresse(const QString& iniDatei);

// The mail body when no template is used: one field per line with umlauts as
// letter pairs, arrows and angle brackets made harmless.
QString MailTextAusRecord(const QString& record);

// Items 1..350 of a pipe list that hold an "@", as a pipe list ("|" when none).
QString MailAdressenFiltern(const QString& liste, int* anzahl = nullptr);

// The order document's file name: stamp, three blanks, the order number
// reduced to file-name-safe characters, " Emailattachement_TK.rtf".
QString MailAnhangName(const QString& stempel, const QString& auftragNr);

// Sends one mail: `still` over the account, on a thread of its own (the
// result reaches the status log when the send has ended), otherwise through the
// mail program's dialog. A failure is logged and shown in a box, once, when the
// send has ended (the mail of a save included). True when handed over or,
// silent, begun.
bool MailSenden(TForm1& f, const vcl::MailMessage& mail, bool still, const QString& erledigt = QString());

// The handlers (bound to the menu items by AuftragMailVerbinden).
void AuftragMailClick(TForm1& f);
void AuftragMailFClick(TForm1& f);
void HilfeEmailClick(TForm1& f);

// Binds and enables the mail commands of the main window's menus.
void AuftragMailVerbinden(TForm1& f);

}  // namespace kortavel
