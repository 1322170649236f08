#pragma once
// Mouse and tools of the two order text editors: a click empties the
// placeholder text and applies an open input panel, the right button shows
// the editing help, a double click on a tag in angle brackets opens it; the
// link and clipboard images beside the editors; the main splitter and the
// short description.

#include <QString>
#include <Qt>

namespace vcl {
class TRichEdit;
}

namespace kortavel {

class TForm1;

// The lowest height of the fixed part of the page "Daten" (splitter `frm1_spl2_Auftrag`).
inline constexpr int kMinDatenOben = 100;

// The text an order text editor shows before anything was entered.
inline const QString kAuftragsTextPlatzhalter = QStringLiteral("<Bitte genauere Angaben zum Auftrag hier eintragen>");

// The tag in angle brackets around position `pos` of `text`: from the last "<"
// before it to the first ">" (the one before `pos` when that "<" is already
// closed, else the first one after it). Empty when there is none, and when no
// ">" follows `pos` at all.
QString TagAmCursor(const QString& text, int pos);

// A mouse button pressed in `rtf`; `doppelt` for the second press of a double
// click, which opens the tag at the caret. True when a tag was opened.
bool frm1_rtf2_AuftragMouseDown(TForm1& f, vcl::TRichEdit* rtf, Qt::MouseButton button, bool doppelt = false);

// Connects the mouse handling, the link images, the splitter and the short
// description (once).
void AuftragsTextMausVerbinden(TForm1& f);

}  // namespace kortavel
