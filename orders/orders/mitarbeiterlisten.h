#pragma once
// Employee lists of an order. An order names its employees in three fields:
// the acceptor (7), the assigned employees (6, names joined by " / ") and the
// former employees (28, every name followed by " / "). The program-wide
// employee list (one employee record per entry, a pipe record of one row of
// table `mitarbeiter` without FELD_ID) is loaded at start (mitarbeitertabelle.h).
#include <QString>
#include <QStringList>

#include <functional>

namespace kortavel {

// Joins the names of an order's employee fields.
inline const QString kNamenTrenner = QStringLiteral(" / ");

// The program-wide employee list; without a provider it is empty.
void setMitarbeiterListe(std::function<QStringList()> liste);
QStringList MitarbeiterListe();

// Everything one call depends on besides its arguments.
struct MitarbeiterQuellen {
    QStringList mitarbeiter;  // employee records in list order
    QString undoErster;       // the record before the first change of this edit ("" without undo)
    bool debug = false;
};

// Modes: 1 `text1` (a pipe list) with field `feld` replaced by the members of the
// group named in `text2` ("Gruppe:" + name) that the list does not hold yet;
// 2 the record of the first employee named in `text1` (whole names, " / "-joined; "" when none);
// 3 the new field 28 of the order record `text1`; 5 the e-mail recipients of
// the order record `text1` ("|" + address + "|" ..., "|" when none).
// Any other mode: the empty text. Failure: message box, `text1` unchanged.
QString MitarbeiterDatenMit(const MitarbeiterQuellen& q, int modus, int feld, const QString& text1,
                            const QString& text2);

// The same on the main window's state (employee list, undo list, debug mode).
QString MitarbeiterDaten(int modus, int feld, const QString& text1, const QString& text2);

}  // namespace kortavel
