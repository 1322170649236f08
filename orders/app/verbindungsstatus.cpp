/*
 * Judges the connection by the status panel's text alone, without asking the database.
 */
#include "orders/app/verbindungsstatus.h"

#include "orders/app/hauptfenster.h"

namespace kortavel {

bool DatenbankVerbunden(const TForm1& f) { return f.frm1_stbStatus->Panels(5).Text() == QLatin1String("0"); }

bool DatenbankVerbunden() { return Form1 && DatenbankVerbunden(*Form1); }

}  // namespace kortavel
