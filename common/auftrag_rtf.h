#pragma once
// The order text in a rich edit with its bracketed items coloured, and the
// link overview beside it: one entry per link (and per user stamp when asked).

#include <QString>

namespace vcl {
class TRichEdit;
class TListBox;
}  // namespace vcl

namespace common {

// Colour (0x00BBGGRR) of a bracketed item and whether the overview lists it
// (user stamps and other items only with `benutzerstempel`).
struct LinkArt {
    int farbe = 0;
    bool gelistet = false;
};
LinkArt LinkArtVon(const QString& item, bool benutzerstempel);

// Overview entry: the item trimmed in lower case, 100 blanks, "***  ", the item trimmed.
QString LinkEintrag(const QString& item);

// Mode 1: the text into `rtf`, black, every "<" ... ">" coloured by its kind and
// listed in `links` (may be null). Returns 1, or 0 after a failure (message box).
// Any other mode changes nothing and returns 1.
int AuftragRTF(int modus, int, const QString& text, vcl::TRichEdit* rtf, vcl::TListBox* links,
               bool benutzerstempel);

}  // namespace common
