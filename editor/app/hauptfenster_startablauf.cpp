/*
 * Collects the steps in run order, each value stored only beside its step; frm1_tmrConnectTimer
 * merely tests which steps are contained, so its own sequence sets the real order.
 */
#include "editor/app/hauptfenster_startablauf.h"

namespace pelsamo {

StartAblauf StartAblaufPlanen(const StartParameter& p, bool passwortSchutz, bool startMaxi, bool startProg) {
    StartAblauf a;
    auto& s = a.schritte;
    if (passwortSchutz) s << StartSchritt::Anmelden;
    if (startMaxi) s << StartSchritt::Maximieren;
    if (p.profile) s << StartSchritt::ProfilLaden;
    // " -db" turns startProg off, yet " -db -table=kunden" still connects through this flag.
    const bool brauchtBank = p.table || p.record || p.search || p.sqlsuche;
    if (startProg || brauchtBank) s << StartSchritt::Verbinden;
    if (p.showtab) {
        s << StartSchritt::SeiteZeigen;
        // Already zero-based: "-showtab=3" arrives as 2.
        a.seite = p.seite;
    }
    if (p.table) {
        s << StartSchritt::TabelleOeffnen;
        a.tabelle = p.tabelle;
    }
    // a record to show rules out the search and the query builder
    if (p.record) {
        s << StartSchritt::DatensatzZeigen;
        a.datensatz = p.recordWert;
        return a;
    }
    if (p.search) {
        s << StartSchritt::SucheOeffnen;
        a.suche = p.suchWert;
    }
    // " -suchdatei" without " -sqlsuche" adds no step.
    if (p.sqlsuche) {
        s << StartSchritt::AbfrageOeffnen;
        a.suchdatei = p.suchdatei;
    }
    return a;
}

}  // namespace pelsamo
