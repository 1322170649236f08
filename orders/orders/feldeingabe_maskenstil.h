#pragma once
// Colours of the field panel by input mask: free input light green, restricted
// input and selection only light pink, so the user sees what a field takes.

namespace vcl {
class TComboBox;
class TLabel;
}  // namespace vcl

namespace kortavel {

struct MaskenStil {
    int liste;           // background of the selection box (0x00BBGGRR)
    int listeSchrift;    // its text
    int hinweis;         // background of the mask note
    int hinweisSchrift;  // its text
};

// The style of mask 0 to 10; anything else is styled as mask 0.
MaskenStil MaskenStilFuer(int maske);

void MaskenStilAnwenden(const MaskenStil& stil, vcl::TComboBox* liste, vcl::TLabel* hinweis);

}  // namespace kortavel
