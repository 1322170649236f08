#pragma once
// Each of the editor's dialogs keeps its global pointer while it exists.

#include <QLatin1String>
#include <QObject>
#include <QString>

namespace pelsamo {

template <class T>
void Anmelden(T* form, T*& global, const char* name) {
    form->setObjectName(QLatin1String(name));
    global = form;
    QObject::connect(form, &QObject::destroyed, [&global, form] {
        if (global == form) global = nullptr;
    });
}

// Opens the record or field dialog on a row of a table: title, row and the
// opener's mark; modal unless debugging.
template <class T, class Label>
bool TabellenDialogOeffnen(T* form, Label* T::*titel, Label* T::*reihe, const QString& datenbank,
                           const QString& tabelle, int zeile, bool debug) {
    if (!form) return false;
    (form->*titel)->setCaption(datenbank + " : " + tabelle);
    (form->*titel)->setHint("|" + datenbank + "|" + tabelle + "|||");
    (form->*reihe)->setCaption(QString::number(zeile));
    form->Tag = 1;
    if (debug)
        form->show();
    else
        form->ShowModal();
    return true;
}

}  // namespace pelsamo
