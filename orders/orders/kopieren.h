#pragma once
// Copy of an order: the fields a copy gets from the clock and the workstation.

#include <QString>

namespace kortavel {

// The copy of `record`: a new number from the clock (long form with
// milliseconds), date and change stamps of now, no time spent, unread, sender
// this workstation; everything else, the history and text included, stays.
QString AuftragKopie(const QString& record, bool nrLang, const QString& computer, const QString& benutzer);

}  // namespace kortavel
