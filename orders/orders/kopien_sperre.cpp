// Copies of one workstation (the same user on one computer, started with
// "-doppel") write lock texts that name the same owner, and older workstations
// read that text, so it stays as it is. Which copy holds a lock is told by the
// presence file instead: each copy names there the orders it holds, and names an
// order before it writes the lock. A copy refuses an order another running copy
// names and releases only what it holds itself.

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragssperre.h"

namespace kortavel {

namespace {

QString KopieBenutzer(const TForm1& f) {
    return common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell, QStringLiteral("!!"));
}

}  // namespace

bool TForm1::AndereKopieHaelt(const QString& nummer, const QString& steht) const {
    if (GehalteneSperren().contains(nummer)) return false;
    const QString benutzer = KopieBenutzer(*this);
    const std::optional<QStringList> andere = common::SperrenAndererKopien(benutzer);
    if (andere) return andere->contains(nummer);
    // a copy runs that names no orders (an older one): a lock of this workstation may be its
    return SperrArtVon(steht) == SperrArt::Bearbeitung && IstEigeneSperre(steht, benutzer, frm1_lblPCName->Caption());
}

bool TForm1::SperreAnmelden(const QString& nummer, const QString& steht) {
    bool frei = false;
    // a copy names the order under the file's lock, so of two copies taking it at once one sees the other
    const bool gesperrt = common::MitClientDateiGesperrt([&] {
        frei = !AndereKopieHaelt(nummer, steht);
        if (!frei) return;
        zSperreImGange = nummer;
        SperrenMelden();
    });
    return gesperrt && frei;
}

SperrErgebnis TForm1::EigeneSperreFreigeben(const QString& nummer, QString* steht, QString* fehler, QString* maske) {
    const QString benutzer = KopieBenutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    const SperrOrt ort{lzBank, zHochkomma, frm1_rtf1_Status};
    // the lock this copy wrote: a text another copy wrote since stays
    if (zEigeneSperre.first == nummer)
        return BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske, zEigeneSperre.second);
    SperrErgebnis e = SperrErgebnis::Fehler;
    // a lock of this workstation this copy did not write: left over, unless another copy holds it
    const bool gesperrt = common::MitClientDateiGesperrt([&] {
        const std::optional<QStringList> andere =
            GehalteneSperren().contains(nummer) ? QStringList() : common::SperrenAndererKopien(benutzer);
        if (andere && !andere->contains(nummer)) {
            e = BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske);
            return;
        }
        // held by another copy, or perhaps (one runs that names nothing): the lock standing decides and is shown
        QString jetzt, grund;
        if (!SperrTextLesen(ort, nummer, jetzt, &grund)) {
            if (fehler) *fehler = grund;
            e = grund.isEmpty() ? SperrErgebnis::KeineZeile : SperrErgebnis::Fehler;
            return;
        }
        if (andere || AndereKopieHaelt(nummer, jetzt)) {
            if (steht) *steht = jetzt;
            e = SperrErgebnis::Belegt;
            return;
        }
        e = BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske);
    });
    if (!gesperrt && fehler) *fehler = QStringLiteral("Die Datei der laufenden Programme ist gesperrt.");
    return e;
}

}  // namespace kortavel
