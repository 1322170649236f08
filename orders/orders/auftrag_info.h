#pragma once
// The texts of the information boxes of an order.

#include <QString>
#include <QStringList>

namespace kortavel {

QString ZeitpunkteText(const QString& record);
QString MitarbeiterNoText(const QString& record);
// The explanation a new installation's info file for new orders starts with.
QStringList InfotextVorgabe();

}  // namespace kortavel
