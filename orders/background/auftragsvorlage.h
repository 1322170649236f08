#pragma once
// The order-data template filled from one order record: the appointment list,
// the "Termine" window, the history and the incoming pool all hand an order
// record to it.

#include <QString>

namespace kortavel {

class TForm1;

// The long order-data template when the template folder has it, else the short one.
QString AuftragsdatenVorlageDatei(const TForm1& f);

// The record of the order list (from row 1) whose order number is `nummer`; empty when none.
QString AuftragAusListe(const TForm1& f, const QString& nummer);

// Fills `datei` with `record` into frm1_rtfPseudo and opens the result; false for an empty record.
bool AuftragsdatenVorlage(TForm1& f, const QString& record, const QString& datei);

}  // namespace kortavel
