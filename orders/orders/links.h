#pragma once
// Links in the order text: the tags, the cleaning of inserted text, and what
// opening a link may start. Only http, https and mailto addresses and existing
// local files are opened; everything else is refused.

#include <QString>

namespace kortavel {

class TForm1;

enum class LinkArt { Benutzer, Datei, Bild, Mail, Web };

struct Link {
    LinkArt art = LinkArt::Benutzer;
    QString wert;  // the text after the first "=", every ">" removed
};
Link LinkLesen(const QString& tag);

// A pasted text as the order text stores it: bars as slashes, every line end one
// CR, nothing else changed.
QString EinfuegeTextBereinigen(const QString& text);
// Inserted text as the order text stores it: no DEL or backspace, no LF, runs
// of CRs shortened. "|" separates record fields and byte 166 stands for "\",
// so a typed "|" becomes "/", visibly and never a backslash. Apostrophes and
// the texts "\r" and "\n" stay as typed.
QString LinkTextBereinigen(const QString& text);

// The address a web link opens: http or https with a host; a bare address
// ("www.firma.de") gets "http://". Empty: refused.
QString WebAdresse(const QString& wert);
// The mailto address with subject and body, percent-encoded. Empty: refused.
QString MailAdresse(const QString& wert, const QString& programm, const QString& version);
// A plausible mail address: one "@", a dot in the domain, no blanks or separators.
bool MailGueltig(const QString& adresse);

// The user stamp "<name - date and time>" that the order text takes, as the editors
// show it: the name is field 1 of the current user's record as typed; the save
// stores it in the form the order text's column holds (AuftragsTextFuerFeld).
QString BenutzerStempel(TForm1& f);

// Presets of the input boxes: neutral example addresses.
inline const QString kMailVorgabe = QStringLiteral("name@example.org");
inline const QString kWebVorgabe = QStringLiteral("www.example.org");

}  // namespace kortavel
