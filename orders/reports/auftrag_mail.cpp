/*
 * Builds the e-mail for one order and passes it either to an SMTP send in the background or to the
 * desktop's mail program. AuftragMailVerbinden ties the menu items to the handlers.
 * AuftragMailFClick gathers recipients into frm1_edMails and sets the Tag of the order mail item,
 * and AuftragMailClick reads both, composes body, attachment and signature and calls MailSenden. A
 * Tag is a one-time message between handlers: it has to be set right before the call and is reset
 * to 0 on entry. Either way of sending ends in MailErgebnis, which writes the status log.
 */
#include "orders/reports/auftrag_mail.h"
#include "orders/reports/berichtfunktionen.h"
#include "orders/orders/auftrag_zeichen.h"

#include "common/codierer.h"
#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/textrtf.h"
#include "common/vorlagen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/rtf_vorlage.h"
#include "platform/rtfwriter.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <functional>
#include <stdexcept>

namespace kortavel {

namespace {

const QString kMailSektion = QStringLiteral("Email");
// Codierer offset of [Email] SmtpPasswort, next to those of common/codierer.h.
constexpr int kOffsetMailPasswort = 8;
// MailErgebnis puts the concrete cause behind this general text.
const QString kFehlerText = QStringLiteral("Fehler beim Versenden der E-Mail aufgetreten!\r\r"
                                           "Starten Sie ggf. Ihr Mailprogramm neu und probieren Sie es erneut.");
const QString kNichtEingerichtet =
    QStringLiteral("Der Mailversand ist nicht eingerichtet.\r\r"
                   "Bitte tragen Sie den Mailserver (SmtpServer) und den Absender (SmtpAbsender)\r"
                   "im Abschnitt [Email] der Datei kunde.ini ein.");

// Null when the form has no such item, so callers test the result before using it.
vcl::TMenuItem* Menue(TForm1& f, const char* name) { return f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name)); }

// A file that cannot be opened gives the same empty text as an empty file; the signature, read
// this way, is then simply left out.
QString Lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return QString();
    return vcl::fromAnsiOrUtf8(datei.readAll());
}

// The mail template; the order-data template when the mail's own one is missing.
QString MailVorlage(const TForm1& f) {
    const QString eigene = common::VorlagenDatei(f.zVorlagenPfad, QStringLiteral("Vorlage_Auftragsversand_per_Email.rtf"));
    if (QFileInfo(eigene).isFile()) return eigene;
    const QString daten = common::VorlagenDatei(f.zVorlagenPfad, QStringLiteral("Vorlage_Auftragsdaten.rtf"));
    // An empty path tells AuftragMailClick that neither template exists; it then stops without
    // sending.
    return QFileInfo(daten).isFile() ? daten : QString();
}

}  // namespace

// Absent keys leave port 25, "starttls" and otherwise empty texts, so an account always comes back
// and the caller has to test it with SmtpEingerichtet. The password is the one text not trimmed
// here, as blanks may belong to it.
vcl::SmtpAccount MailKontoLesen(const QString& iniDatei) {
    const vcl::TIniFile ini(iniDatei);
    vcl::SmtpAccount k;
    k.server = ini.ReadString(kMailSektion, QStringLiteral("SmtpServer"), QString()).trimmed();
    k.port = ini.ReadInteger(kMailSektion, QStringLiteral("SmtpPort"), 25);
    k.tls = ini.ReadString(kMailSektion, QStringLiteral("SmtpTLS"), QStringLiteral("starttls")).trimmed().toLower();
    k.user = ini.ReadString(kMailSektion, QStringLiteral("SmtpBenutzer"), QString()).trimmed();
    // Mode and offset have to mirror those in MailKontoSchreiben; changing the offset on one side
    // makes stored passwords unreadable.
    k.password = common::Codierer(common::kEntschluesseln, kOffsetMailPasswort,
                                  ini.ReadString(kMailSektion, QStringLiteral("SmtpPasswort"), QString()));
    k.sender = ini.ReadString(kMailSektion, QStringLiteral("SmtpAbsender"), QString()).trimmed();
    return k;
}

// Counterpart of MailKontoLesen, with the same keys. Values are written as given, so blanks around
// the server or sender disappear only at the next read.
void MailKontoSchreiben(const QString& iniDatei, const vcl::SmtpAccount& k) {
    vcl::TIniFile ini(iniDatei);
    ini.SetOwnerOnly(true);  // the file holds a recoverable password
    ini.WriteString(kMailSektion, QStringLiteral("SmtpServer"), k.server);
    ini.WriteInteger(kMailSektion, QStringLiteral("SmtpPort"), k.port);
    ini.WriteString(kMailSektion, QStringLiteral("SmtpTLS"), k.tls);
    ini.WriteString(kMailSektion, QStringLiteral("SmtpBenutzer"), k.user);
    ini.WriteString(kMailSektion, QStringLiteral("SmtpPasswort"),
                    common::Codierer(common::kVerschluesseln, kOffsetMailPasswort, k.password));
    ini.WriteString(kMailSektion, QStringLiteral("SmtpAbsender"), k.sender);
    ini.UpdateFile();
}

// The built-in address stands in when the key is absent.
QString SupportAdresse(const QString& iniDatei) {
    return vcl::TIniFile(iniDatei).ReadString(kMailSektion, QStringLiteral("Support"),
                                              QStringLiteral("support@velmora.example.org"));
}

QString MailTextAusRecord(const QString& record) {
    // one value per line: a value's line break is a blank there, nothing reads the mail back
    QString t = HTML_Funktionen(10, 0, common::ZeilenumbruecheAlsBlank(record));
    t.replace(QStringLiteral("->"), QStringLiteral("=>"));
    t.replace(u'<', QChar(0xAB)).replace(u'>', QChar(0xBB));
    // Comes after the values have lost their own line breaks, so each break in the result marks a
    // field boundary. An empty field keeps its line: "|17|A||" becomes "\r\n17\r\nA\r\n\r\n".
    t.replace(u'|', QStringLiteral("\r\n"));
    return t;
}

// The text before the first '|' is skipped, so a list has to start with one. "|a@| b |c@|" gives
// "|a@|c@|" and a count of 2. Duplicates stay, and containing an "@" is the only test. The limit
// of 350 counts the items looked at, including those dropped.
QString MailAdressenFiltern(const QString& liste, int* anzahl) {
    QString out = QStringLiteral("|");
    int n = 0;
    const QStringList teile = liste.split(u'|');
    for (int i = 1; i <= 350 && i < teile.size(); ++i) {
        const QString a = teile[i].trimmed();
        if (!a.contains(u'@')) continue;
        out += a + u'|';
        ++n;
    }
    if (anzahl) *anzahl = n;
    return out;
}

QString MailAnhangName(const QString& stempel, const QString& auftragNr) {
    QString nr;
    // Letters and digits count only below code 256; other characters, among them slashes,
    // backslashes and colons, become '_', so the order number cannot add a folder to the path. A
    // leading dot is replaced as well: "../7" turns into ".._7" and then "_._7".
    for (QChar c : auftragNr)
        nr += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') && c.unicode() < 256 ? c : QChar(u'_');
    while (nr.startsWith(u'.')) nr[0] = u'_';
    // With stamp "S" and order "A/1" the name is "S A_1 Emailattachement_TK.rtf".
    return stempel + QStringLiteral(" ") + nr + QStringLiteral(" Emailattachement_TK.rtf");
}

namespace {

// The outcome of a mail: a status-log line; a failure also in a box.
void MailErgebnis(TForm1& f, const vcl::MailMessage& mail, bool still, bool ok, const QString& grund,
                  const QString& erledigt) {
    // Empty for an order mail shown in the mail program, because AuftragMailClick fills in
    // recipients only for a silent one.
    const QString an = mail.recipients.join(QStringLiteral(", "));
    if (ok) {
        // The two wordings differ because success in the mail program means only that it took the
        // mail over; whether it is sent is up to the user there.
        common::TextRTF(0, common::db::kGruen, 8, QStringLiteral("Arial"), 4, f.frm1_rtf1_Status,
                        common::ZeitStempel(1) + (still ? QStringLiteral("\tE-Mail versendet an ")
                                                         : QStringLiteral("\tE-Mail an das Mailprogramm übergeben ")) +
                            an + QStringLiteral(": ") + mail.subject);
        return;
    }
    common::TextRTF(0, common::db::kRot, 8, QStringLiteral("Arial"), 4, f.frm1_rtf1_Status,
                    common::ZeitStempel(1) + QStringLiteral("\tE-Mail nicht versendet (") + an + QStringLiteral("): ") + grund);
    vcl::MsgBox(ErledigtUndFehlt(erledigt, QStringLiteral("die E-Mail"), kFehlerText + QStringLiteral("\r\r") + grund),
                QStringLiteral("Sicherheitshinweis"), vcl::mbIconWarning);
}

}  // namespace

bool MailSenden(TForm1& f, const vcl::MailMessage& mail, bool still, const QString& erledigt) {
    if (!still) {
        // This branch knows its result at once, so it is logged before returning and the return
        // value is the real outcome.
        const bool ok = vcl::services().SendMail(mail);
        MailErgebnis(f, mail, false, ok, ok ? QString() : QStringLiteral("Das Mailprogramm konnte nicht gestartet werden."),
                     erledigt);
        return ok;
    }
    // the server may be slow or out of reach: the window goes on, the result is told when it comes
    TForm1* form = &f;
    // The callback runs after this function has returned, so it holds its own copies of the mail
    // and of `erledigt`. The form is held only as a pointer and has to exist still when the result
    // arrives. The account is read now, so later changes to the ini file do not affect this send.
    vcl::MailImHintergrund(mail, MailKontoLesen(f.zIniDatei), form,
                           [form, mail, erledigt](bool ok, const QString& grund) {
                               MailErgebnis(*form, mail, true, ok, grund, erledigt);
                           });
    // Says only that the send has begun; a later failure reaches the user through MailErgebnis,
    // not through this value.
    return true;
}

// The Tag of the menu item picks the mode: 2 is the mail of a save, 3 to 5 are silent mails of the
// order shown, and other values, such as the 0 of a plain click, open the mail program. Silent
// modes take their recipients from frm1_edMails, which has to be filled beforehand.
void AuftragMailClick(TForm1& f) {
    // a box after a save says first that the order is stored
    QString erledigt;
    try {
        vcl::TMenuItem* item = Menue(f, "frm1_MenuExtern_AuftragMail");
        const int tag = item ? item->Tag : 0;
        // Cleared before anything can return or throw; otherwise the next plain click would still
        // count as a silent mail.
        if (item) item->Tag = 0;
        // at a save the order as just stored (the editor's grid), otherwise the order shown
        const bool beimSpeichern = tag == 2;
        const QString record = (beimSpeichern ? f.frm1_grd2_Auftrag : f.frm1_grdAuftrag)->Cells(1, 0);
        // The cell holds the whole record and field 1 is the order number. It is needed for the
        // subject, the file name and the cover text, so a record without one is refused.
        if (record.trimmed().isEmpty() || common::FeldGetrimmt(record, 1).isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."), QString());
            return;
        }
        const QString nummer = common::FeldGetrimmt(record, 1);
        if (beimSpeichern) erledigt = AuftragGespeichert(nummer);
        vcl::MailMessage mail;
        mail.subject = f.zProgramm + QStringLiteral(" - Auftrag Nr. ") + nummer;

        // a silent mail needs the mail settings; a save without them says so once in the status log
        const bool still = tag >= 2 && tag <= 5;
        // Tested before the template is filled and the document written, so a mail that cannot go
        // out leaves no file behind.
        if (still && !vcl::SmtpEingerichtet(MailKontoLesen(f.zIniDatei))) {
            if (beimSpeichern)
                common::TextRTF(0, common::db::kRot, 8, QStringLiteral("Arial"), 4, f.frm1_rtf1_Status,
                                common::ZeitStempel(1) +
                                    QStringLiteral("\tE-Mail nicht versendet, der Mailversand ist nicht eingerichtet: ") +
                                    mail.subject);
            else
                vcl::MsgBox(kNichtEingerichtet, QStringLiteral("Information"), vcl::mbIconInformation);
            return;
        }

        // the template is filled for the body and for the order document
        QByteArray dokument;
        // Filled for either kind of template, whereas `dokument` stays empty for a plain text one;
        // the attachment step below tells the two apart by that.
        QString dokumentText;
        // With neither option set no template is needed, and a missing one does not stop the mail.
        if (f.oEmailRTF || f.oEmailFile) {
            const QString vorlage = MailVorlage(f);
            if (vorlage.isEmpty()) {
                vcl::MsgBox(ErledigtUndFehlt(erledigt, QStringLiteral("die E-Mail"),
                                             QStringLiteral("Die Vorlage für den Mailversand wurde nicht gefunden:\r\r") +
                                                 f.zVorlagenPfad +
                                                 QStringLiteral("Vorlage_Auftragsversand_per_Email.rtf\r\rDie E-Mail "
                                                                "wird nicht versendet.")),
                            QStringLiteral("Sicherheitshinweis"), vcl::mbIconWarning);
                return;
            }
            QFile datei(vorlage);
            if (!datei.open(QIODevice::ReadOnly))
                throw std::runtime_error(("Die Datei kann nicht gelesen werden: " + vorlage).toStdString());
            const QByteArray vorlagenBytes = datei.readAll();
            const common::VorlagenDaten daten{RecordGezeigt(record), f.zAbteilung, vcl::Now(), true};
            // the RTF document carries every character (its Unicode escape); a text template's
            // values go in whole, the mail and its document are not in the template's code page
            if (vcl::IstRtf(vorlagenBytes)) {
                dokument = common::VorlageFuellen(vorlagenBytes, daten);
                dokumentText = vcl::RtfText(dokument);
            } else {
                dokumentText = common::VorlageFuellenText(vorlagenBytes, daten);
            }
            // The control serves as a stage in between: the body is read back from it below when
            // oEmailRTF is set.
            f.frm1_rtfPseudo->setText(dokumentText);
        }
        // Provisional when oEmailFile is set: the attachment step replaces this body with a cover
        // text.
        mail.body = f.oEmailRTF ? f.frm1_rtfPseudo->Text() : MailTextAusRecord(RecordGezeigt(record));

        if (f.oEmailFile) {
            const QString ordner = f.zKundePfad + QStringLiteral("Dokumente") + QDir::separator();
            const QString pfad = ordner + MailAnhangName(common::ZeitStempel(9), nummer);
            // A filled RTF template is attached as it is. Text from a plain template is wrapped in
            // a minimal RTF frame and escaped, so that braces or backslashes in an order are not
            // read as RTF control characters.
            const QByteArray rtf = !dokument.isEmpty() ? dokument
                                                       : "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " +
                                                             vcl::RtfEscape(dokumentText) + "}";
            QString fehler;
            // mkpath also succeeds when the folder already exists. A failure here or in the write
            // below throws to the handler at the end, so no mail leaves without its document.
            if (!QDir().mkpath(ordner)) throw std::runtime_error(("Ordner kann nicht angelegt werden: " + ordner).toStdString());
            if (!vcl::WriteBytesAtomic(pfad, rtf, &fehler)) throw std::runtime_error((pfad + "\r\r" + fehler).toStdString());
            // The mail carries only the path, and a silent send continues after this function
            // returns, so the file must not be removed here.
            mail.attachments << pfad;
            mail.body = QStringLiteral("Sie finden im Anhang ein Dokument der Software ") + f.zProgramm +
                        QStringLiteral(".\r\n") +
                        QStringLiteral(
                            "Falls Sie dieses nicht öffnen können, so setzen Sie sich bitte mit dem Absender in "
                            "Verbindung.\r\n\r\n") +
                        QStringLiteral("Auftragsnummer: ") + nummer + QStringLiteral("\r\n") +
                        QStringLiteral("Auftragstext  : ") + common::ZeilenumbruecheAlsBlank(common::FeldGetrimmt(record, 2)) +
                        QStringLiteral("\r\n") + QStringLiteral("Auftragsdatum : ") +
                        common::ZeilenumbruecheAlsBlank(common::FeldGetrimmt(record, 3)) +
                        QStringLiteral("\r\n\r\n");
        }
        if (f.oEmailSign) {
            mail.body += QStringLiteral("\r\n");
            const QString signatur = Lesen(f.zKundePfad + QStringLiteral("Signatur_Emailversand.txt"));
            if (!signatur.isEmpty()) {
                QStringList zeilen = signatur.split(QStringLiteral("\n"));
                // A final newline makes split() return an empty last part: "A\nB\n" gives "A", "B"
                // and "". Dropping it avoids an extra blank line below the signature.
                if (!zeilen.isEmpty() && zeilen.last().isEmpty()) zeilen.removeLast();
                // Removing '\r' first gives each line exactly one CRLF, whether the file ends its
                // lines with LF or CRLF.
                for (QString z : zeilen) mail.body += z.remove(u'\r') + QStringLiteral("\r\n");
            }
        }
        // The options EmailCRLF and EmailTabs wrote the body percent-encoded for a
        // mailto link; a real mail carries its text as it is, so they change nothing.

        if (still) {
            // Expects the form "|a@|b@|": the part before the first '|' is skipped and the first
            // empty part ends the list. Lists from MailAdressenFiltern have no empty part in
            // between, so they are read to their end. Recipients beyond the hundredth are left
            // out.
            const QStringList teile = f.frm1_edMails->text().trimmed().split(u'|');
            for (int i = 1; i < teile.size() && mail.recipients.size() < 100; ++i) {
                if (teile[i].trimmed().isEmpty()) break;
                mail.recipients << teile[i].trimmed();
            }
            if (mail.recipients.isEmpty()) {
                common::TextRTF(0, common::db::kRot, 8, QStringLiteral("Arial"), 4, f.frm1_rtf1_Status,
                                common::ZeitStempel(1) + QStringLiteral("\tE-Mail ohne Empfänger nicht versendet: ") +
                                    mail.subject);
                return;
            }
        }
        // Pending events run here, possibly other handlers. The mail is complete in local
        // variables by now, so they cannot alter it.
        vcl::ProcessMessages();
        MailSenden(f, mail, still, erledigt);
    } catch (const std::exception& e) {
        vcl::MsgBox(ErledigtUndFehlt(erledigt, QStringLiteral("die E-Mail"), QString::fromLocal8Bit(e.what())),
                    QStringLiteral("TForm1::frm1_MenuExtern_AuftragMailClick()"));
    }
}

// The Tag selects the source of the addresses: 0 takes field 23 of the order, 4 the assigned
// employees, 5 both. Other values collect nothing and end in the message that no address was
// found.
void AuftragMailFClick(TForm1& f) {
    try {
        vcl::TMenuItem* item = Menue(f, "frm1_MenuExtern_AuftragMailF");
        const int tag = item ? item->Tag : 0;
        if (item) item->Tag = 0;
        const QString record = f.frm1_grdAuftrag->Cells(1, 0);
        QString liste;
        // Passed on as the Tag of the order mail item. AuftragMailClick treats 3 and 4 alike:
        // silent, and with the order shown.
        int modus = 3;
        if (tag == 0 || tag == 5) {
            const QString feld = common::FeldGetrimmt(record, 23);
            if (!feld.isEmpty()) {
                // The enclosing '|' are needed because MailAdressenFiltern skips the text before
                // the first one; "a@,b@" becomes "|a@|b@|".
                liste = QStringLiteral("|") + feld + QStringLiteral("|");
                liste.replace(u',', u'|');
            }
        }
        if (tag == 4 || tag == 5) {
            const QString mitarbeiter = MitarbeiterDaten(5, 0, record, QString());
            // The first list already ends with '|', so the leading one of the second is dropped:
            // "|a@|" and "|b@|" join to "|a@|b@|". A doubled '|' would make an empty item that
            // uses up one of the 350 places.
            liste = liste.isEmpty() ? mitarbeiter : liste + mitarbeiter.mid(mitarbeiter.startsWith(u'|') ? 1 : 0);
            if (tag == 4) modus = 4;
        }
        common::db::Sanduhr sanduhr;
        int anzahl = 0;
        const QString empfaenger = MailAdressenFiltern(liste, &anzahl);
        // This field is how the recipients reach AuftragMailClick, so it has to be set before that
        // call. It is overwritten even when no address was found.
        f.frm1_edMails->setText(empfaenger);
        // Ended explicitly, before a box can open or the mail is composed, rather than at the end
        // of the block.
        sanduhr.aus();
        if (f.oDebug)
            vcl::MsgBox(QStringLiteral("Ermittelte Mailadressen = ") + QString::number(anzahl) + QStringLiteral("\r\r") +
                            empfaenger.left(200),
                        QString());
        if (anzahl > 0) {
            // If this item were missing, AuftragMailClick would read 0 and open the mail program
            // instead of sending silently.
            if (auto* mail = Menue(f, "frm1_MenuExtern_AuftragMail")) mail->Tag = modus;
            AuftragMailClick(f);
        } else {
            vcl::MsgBox(QStringLiteral("Es konnten aus dem Auftrag bzw. aus den zugeordneten\r"
                                       "Mitarbeitern keine Mailadressen ermittelt werden."),
                        QStringLiteral("Information"), vcl::mbIconInformation);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_MenuExtern_AuftragMailFClick"));
    }
}

void HilfeEmailClick(TForm1& f) {
    try {
        vcl::MailMessage mail;
        mail.recipients = {SupportAdresse(f.zIniDatei)};
        mail.subject = QStringLiteral("Ihre Anfrage für ") + f.zProgramm + QStringLiteral("   V") + f.zVersion;
        mail.body = QStringLiteral("<Ihre Anfrage>");
        // Not silent, so the user can replace the placeholder text in the mail program, and no
        // SMTP account is needed.
        MailSenden(f, mail, false);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_MenuHilfe_EmailClick()"));
    }
}

// The handlers keep a reference to the form, so it has to live as long as its menu items can be
// clicked.
void AuftragMailVerbinden(TForm1& f) {
    const auto binden = [&f](const char* name, std::function<void()> was) {
        vcl::TMenuItem* item = Menue(f, name);
        // A menu without this item is left as it is; the remaining commands are still bound.
        if (!item) return;
        item->OnClick = [was](QObject*) { was(); };
        item->setEnabled(true);
    };
    binden("frm1_MenuExtern_AuftragMail", [&f] { AuftragMailClick(f); });
    binden("frm1_MenuExtern_AuftragMailF", [&f] { AuftragMailFClick(f); });
    // AuftragMailFClick reads the Tag of its own item, not of the one clicked, so this command and
    // the next set it there first: 4 for the employees alone, 5 for the order's addresses and the
    // employees.
    binden("frm1_MenuExtern_AuftragMailZ", [&f] {
        if (auto* i = Menue(f, "frm1_MenuExtern_AuftragMailF")) i->Tag = 4;
        AuftragMailFClick(f);
    });
    binden("frm1_MenuExtern_AuftragMailB", [&f] {
        if (auto* i = Menue(f, "frm1_MenuExtern_AuftragMailF")) i->Tag = 5;
        AuftragMailFClick(f);
    });
    binden("frm1_MenuHilfe_Email", [&f] { HilfeEmailClick(f); });
}

}  // namespace kortavel
