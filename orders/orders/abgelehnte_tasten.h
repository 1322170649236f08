#pragma once
// Keys typed at an order whose edit was refused. The refusal is a box that keeps
// the keyboard until answered; the keys typed on before the answer waited in the
// window's queue and come after it. They belong to the refused attempt: none of
// them opens the order again, and once they have all come a notice names what
// they typed, so that nothing typed is lost without a word.

#include <QString>

class QKeyEvent;

namespace kortavel {

class TForm1;

// An edit of the order `record` was refused by a box just answered: the keys
// waiting now were typed at it.
void AblehnungMerken(TForm1& f, const QString& record);

// Whether the key handed on now was typed before the last refusal of the order
// `record` was answered (or of any order, after TippenAbgelehntLassen).
bool TasteDerAblehnung(TForm1& f, const QString& record);

// A new attempt begins: keys from now on are judged by its own outcome.
void AblehnungVergessen();

// A key refused with its order's edit: what it typed is told once the refused keys
// have come. `enter` counts it as a line break.
void AbgelehntMerken(TForm1& f, const QKeyEvent* k, bool enter);

// The keys typed on after a refused first key are refused with it, also when the
// window shows another order meanwhile (the refused order had gone and the list
// was read again): they were aimed at the refused order.
void TippenAbgelehntLassen();

// The notice naming the keys refused with an edit goes when the user leaves the
// page it was shown on: it stands in the middle of the window, over the list.
void AbgelehntHinweisSchliessen();

// The grids of the page "Daten": letters typed at a field whose input was refused
// (a click on its value) come there once the box is answered; they are named too.
void DatenGitterTastenVerbinden(TForm1& f);

}  // namespace kortavel
