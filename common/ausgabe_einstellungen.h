#pragma once
// The settings of the export core that both programs read alike from their main
// window, whose members carry the same names in both. Each program's front end
// adds its own rules and rights.

#include "common/ausgabe.h"

namespace common {

// `vorlagenPrg` is the program of target 40 (RTF), kept under another name by each program.
template <class Hauptfenster>
AusgabePolitik AusgabeEinstellungen(const Hauptfenster& f, const QString& vorlagenPrg) {
    AusgabePolitik p;
    p.tempPfad = f.zTempPfad;
    p.programm = f.zProgramm;
    p.version = f.zVersion;
    p.installation = f.zProgramm;
    p.debug = f.oDebug;
    p.exportId = f.iExportID;
    p.exportPrg = f.zExportPrg;
    p.vorlagenPrg = vorlagenPrg;
    p.htmlDaten = f.zHTMLDaten;
    p.ausdruck = f.zAusdruck;
    return p;
}

}  // namespace common
