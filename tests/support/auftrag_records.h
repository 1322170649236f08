#pragma once
// Order records for the tests, built and read field by field.

#include <QString>

#include <initializer_list>
#include <utility>

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"

namespace tk::test {

// The scripted clock's time as an order's stamps show it.
inline const QString kUhrStempel = QStringLiteral("07.03.2009, 14:05:09  (Sa)");

// `record` with field n set to `wert`.
inline QString MitFeld(const QString& record, int n, const QString& wert) {
    return common::DateiPipe(common::kPipeErsetzen, n, record, wert);
}

// Field n of `record`.
inline QString FeldAus(const QString& record, int n) { return common::DateiPipe(common::kPipeLesen, n, record); }

// An order record with every field empty but the given ones, set in the order given.
inline QString AuftragMit(std::initializer_list<std::pair<int, QString>> felder) {
    QString r = QStringLiteral("|") + QString(kortavel::feld::Anzahl, u'|');
    for (const auto& [n, wert] : felder) r = MitFeld(r, n, wert);
    return r;
}

}  // namespace tk::test
