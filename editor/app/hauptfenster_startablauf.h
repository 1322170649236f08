#pragma once
// What a start of the editor does after the window is shown: which steps run,
// in which order, and with which page, table, record or search value. Worked
// out from the start options and three settings alone, so it can be checked
// without a window or a database.

#include "editor/app/hauptfenster.h"

#include <QList>
#include <QString>

namespace pelsamo {

enum class StartSchritt {
    Anmelden,         // log-in dialog (access protection on)
    Maximieren,       // maximised window
    ProfilLaden,      // connection profile named by " -profile="
    Verbinden,        // connect command
    SeiteZeigen,      // page of "-showtab="
    TabelleOeffnen,   // table of " -table" on the Records page
    DatensatzZeigen,  // " -record": search the rows, open the record dialog
    SucheOeffnen,     // " -search": free-text search with the value
    AbfrageOeffnen,   // " -sqlsuche": query builder
};

struct StartAblauf {
    QList<StartSchritt> schritte;
    int seite = 0;
    QString tabelle;
    QString datensatz;
    QString suche;
    bool suchdatei = false;  // the query builder shows its presets-file button
};

// The steps of a start. The connect runs when "connect with program start" is
// on, and also when an option needs the database (table, record, search, query
// builder), so a start by the order program opens its table either way.
StartAblauf StartAblaufPlanen(const StartParameter& p, bool passwortSchutz, bool startMaxi, bool startProg);

}  // namespace pelsamo
