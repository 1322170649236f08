#pragma once
// Templates with placeholders, RTF or plain text. The RTF reader keeps every
// byte it does not replace: it walks the file token by token, knows which text
// characters the document shows and the bytes each came from, and so finds a
// placeholder even when groups, bookmarks or revision marks split it. The
// value takes the formatting of the placeholder's first character.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace vcl {

// The value of one placeholder code, or nothing to leave the placeholder as it is.
using PlatzhalterWert = std::function<std::optional<QString>(const QString& code)>;

// Replaces every "<" + code + ">" whose code has `codeLaenge` characters and a
// value, in one forward pass: inserted values are never searched again, so a
// value that holds a placeholder stays as written. `rtf` selects the RTF
// reader (values RTF-escaped); otherwise the bytes are plain text in
// Windows-1252 (or UTF-8 when the file is UTF-8), values in the same encoding.
// `anzahl` receives the number of replacements.
QByteArray PlatzhalterErsetzen(const QByteArray& vorlage, bool rtf, int codeLaenge, const PlatzhalterWert& wert,
                               int* anzahl = nullptr);

// Whether a plain-text template is UTF-8 (a byte-order mark, or multibyte sequences
// that all decode); otherwise it is Windows-1252.
bool TextVorlageUtf8(const QByteArray& vorlage);
// The text of a plain-text template, decoded in its encoding (a byte-order mark dropped).
QString TextVorlageLesen(const QByteArray& vorlage);
// PlatzhalterErsetzen on text: the values go in whole, whatever the file it is written
// to can hold; the writer names what it cannot.
QString TextPlatzhalterErsetzen(const QString& text, int codeLaenge, const PlatzhalterWert& wert, int* anzahl = nullptr);

// The text of a plain-text template filled by PlatzhalterErsetzen, decoded in the
// template's encoding, in which the fill wrote its values: the filled bytes are never
// guessed again (a Windows-1252 value may happen to form UTF-8).
QString GefuellterText(const QByteArray& vorlage, const QByteArray& gefuellt);

// The text an RTF document shows: font, colour and style tables, pictures,
// field instructions and other hidden groups left out; paragraphs and line
// breaks as "\n", tabs and cells as "\t".
QString RtfText(const QByteArray& rtf);

// True when the bytes start like an RTF file ("{\rtf").
bool IstRtf(const QByteArray& bytes);

}  // namespace vcl
