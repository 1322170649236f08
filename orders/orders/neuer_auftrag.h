#pragma once
// The state a new order was begun with (its record and the text of both order
// editors), kept with the "Neu" button while the order is open: abandoning the
// order asks only when something was typed since.

namespace kortavel {

class TForm1;

void NeuBeginnMerken(TForm1& f);
void NeuBeginnVergessen(TForm1& f);
// True when the open new order differs from the state it was begun with (or that state is unknown).
bool NeuEingabenVorhanden(const TForm1& f);

}  // namespace kortavel
