/*
 * Translates the editor's numeric read modes into the settings of the shared reader core and
 * passes the read on to it. The mode decides only how the result is delivered; the statement,
 * layout, separator and target go through unchanged.
 */
#include "editor/data/db_lesen.h"

namespace pelsamo {

using common::Lieferung;

// Starts from the defaults of LeseArt, and each case sets just what differs. Modes 22, 55 and 66
// are 2, 5 and 6 without the first column.
common::LeseArt LeseArtEditor(int modus) {
    common::LeseArt a;
    switch (modus) {
        case 1: a.lieferung = Lieferung::Listing; a.nullApart = true; break;
        case 2: a.lieferung = Lieferung::Gitter; break;
        case 22: a.lieferung = Lieferung::Gitter; a.ohneErsteSpalte = true; break;
        case 3: a.lieferung = Lieferung::NamenZeile; break;
        case 4: a.lieferung = Lieferung::RecordJeFeld; break;
        case 5: a.lieferung = Lieferung::LetzterRecord; break;
        case 55: a.lieferung = Lieferung::LetzterRecord; a.ohneErsteSpalte = true; break;
        case 6: a.lieferung = Lieferung::Zeilen; break;
        case 66: a.lieferung = Lieferung::Zeilen; a.ohneErsteSpalte = true; break;
        // The two flags combine: column 0 is dropped first, so the first field left is the second
        // column.
        case 67: a.lieferung = Lieferung::Zeilen; a.ohneErsteSpalte = true; a.nurErstesFeld = true; break;
        case 10: a.lieferung = Lieferung::Felddaten; a.editorFelddaten = true; break;
        case 11: a.lieferung = Lieferung::Felddaten; a.typNamen = true; a.editorFelddaten = true; break;
        case 40: a.lieferung = Lieferung::Feldnamen; break;
        case 42: a.lieferung = Lieferung::Feldnamen; a.ohneErsteSpalte = true; break;
        // An unknown mode keeps the default delivery.
        default: break;
    }
    return a;
}

QString DB_TabelleLesen(int modus, int layout, const QString& sql, const QString& trenn, common::DbZiel ziel) {
    // Opening a statement runs it once, INSERT and UPDATE included; the
    // delivery then sees an empty result.
    return common::DB_TabelleLesenKern(LeseArtEditor(modus), layout, sql, trenn, ziel);
}

}  // namespace pelsamo
