#pragma once
// Safe pieces for every HTML page the programs write: escaped text and
// attributes, a head that declares its charset, and links limited to schemes
// a page may safely carry.

#include <QString>

namespace common {

// Escapes &, <, >, " and ' so a value can stand in text and in attributes.
QString HtmlEscape(const QString& text);

// A character the page carries as a reference: "&#N;". Browsers read a reference to
// U+0080…U+009F as the Windows-1252 character of that byte (U+0082 shows as "‚"), in
// every form, and a Windows-1252 page has no byte for these controls either: those
// of them a browser would take for another character are written as their name,
// "[U+0082]", so the page shows what the value holds.
QString HtmlZeichenReferenz(char32_t punkt);

// True for http, https, mailto and file addresses (case-insensitive scheme).
bool HtmlLinkErlaubt(const QString& url);

// <a href="url">text</a> for an allowed address, the escaped text alone otherwise.
QString HtmlLink(const QString& url, const QString& text);

// The link a table cell stands for when its text is nothing but a mail address
// ("anna@firma.de", also written "mailto:anna@firma.de") or a web address ("http://…",
// "https://…", or "www.…", taken as http): the address for the href. Empty for any
// other text, so that no other scheme and nothing with blanks, quotes or angle brackets
// around an address becomes a link.
QString HtmlAdressZiel(const QString& text);

// "<!DOCTYPE html>…<body>" with the charset and the escaped title;
// charset is the name written into the meta tag ("windows-1252", "utf-8").
QString HtmlKopf(const QString& title, const QString& charset = QStringLiteral("windows-1252"),
                 const QString& style = QString());

// "</body></html>" with a line end.
QString HtmlFuss();

}  // namespace common
