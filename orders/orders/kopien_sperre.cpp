// Copies of one workstation (the same user on one computer, started with
// "-doppel") write lock texts that name the same owner, and older workstations
// read that text, so it stays as it is. Which copy holds a lock is told by the
// presence file instead: each copy names there the orders it holds, and names an
// order before it writes the lock. A copy refuses an order another running copy
// names and releases only what it holds itself. A file that cannot be read, locked
// or written tells nothing: the order is refused, and a lock this copy does not
// hold stays.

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

bool TForm1::AndereKopieHaelt(const QString& nummer, const QString& steht, QString* dateiFehler) const {
    if (GehalteneSperren().contains(nummer)) return false;
    const QString benutzer = KopieBenutzer(*this);
    bool unlesbar = false, verloren = false;
    const std::optional<QStringList> andere = common::SperrenAndererKopien(benutzer, &unlesbar, &verloren);
    if (andere) return andere->contains(nummer);
    // who holds what cannot be read: any copy may hold it
    if (unlesbar) {
        if (dateiFehler) *dateiFehler = common::ClientDateiFehlerText(common::ClientDateiSchritt::Lesen);
        return true;
    }
    // a copy runs that names no orders (an older one), or the file lost the copies' blocks a
    // short while ago: a lock of this workstation, as stored now (the list may be older), may
    // be another copy's
    QString jetzt = steht;
    SperrTextLesen(SperrOrt{lzBank, zHochkomma, nullptr}, nummer, jetzt);
    const bool vielleicht =
        SperrArtVon(jetzt) == SperrArt::Bearbeitung && IstEigeneSperre(jetzt, benutzer, frm1_lblPCName->Caption());
    if (vielleicht && verloren && dateiFehler)
        *dateiFehler = common::ClientDateiFehlerText(common::ClientDateiSchritt::Verloren);
    return vielleicht;
}

bool TForm1::SperreAnmelden(const QString& nummer, const QString& steht, QString* dateiFehler) {
    bool frei = false;
    QString fehler;
    common::ClientDateiSchritt schritt = common::ClientDateiSchritt::Sperren;
    // a copy names the order under the file's lock, so of two copies taking it at once one sees the other
    const bool gesperrt = common::MitClientDateiGesperrt([&] {
        frei = !AndereKopieHaelt(nummer, steht, &fehler);
        if (!frei) return;
        zSperreImGange = nummer;
        // an order the file does not name as ours could be taken by another copy meanwhile
        if (common::ClientSperrenSchreiben()) return;
        zSperreImGange.clear();
        frei = false;
        fehler = common::ClientDateiFehlerText(common::ClientDateiSchritt::Schreiben);
    }, &schritt);
    if (!gesperrt) fehler = common::ClientDateiFehlerText(schritt);
    if (dateiFehler) *dateiFehler = fehler;
    return gesperrt && frei;
}

SperrErgebnis TForm1::EigeneSperreFreigeben(const QString& nummer, QString* steht, QString* fehler, QString* maske,
                                            QString* dateiFehler) {
    if (dateiFehler) dateiFehler->clear();
    const QString benutzer = KopieBenutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    const SperrOrt ort{lzBank, zHochkomma, frm1_rtf1_Status};
    // the lock this copy wrote: a text another copy wrote since stays
    if (zEigeneSperre.first == nummer)
        return BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske, zEigeneSperre.second);
    // a lock this copy holds otherwise (the lock panel's, one whose release failed): while its
    // block names the order, no other copy takes it
    if (GehalteneSperren().contains(nummer))
        return BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske);
    // a lock that stays is shown as it stands
    QString jetzt;
    const auto bleibt = [&] {
        QString grund;
        if (!SperrTextLesen(ort, nummer, jetzt, &grund)) {
            if (fehler) *fehler = grund;
            return grund.isEmpty() ? SperrErgebnis::KeineZeile : SperrErgebnis::Fehler;
        }
        if (steht) *steht = jetzt;
        return SperrErgebnis::Belegt;
    };
    SperrErgebnis e = SperrErgebnis::Fehler;
    QString unbekannt;
    common::ClientDateiSchritt schritt = common::ClientDateiSchritt::Sperren;
    // a lock of this workstation this copy did not write: left over, unless another copy holds it
    const bool gesperrt = common::MitClientDateiGesperrt([&] {
        const std::optional<QStringList> andere = common::SperrenAndererKopien(benutzer);
        if (andere && !andere->contains(nummer)) {
            e = BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske);
            return;
        }
        // held by another copy, or perhaps (one runs that names nothing, or the file cannot be
        // read): the lock standing decides
        e = bleibt();
        if (e != SperrErgebnis::Belegt || andere || AndereKopieHaelt(nummer, jetzt, &unbekannt))
            return;
        e = BearbeitungsSperreFreigeben(ort, nummer, benutzer, computer, steht, fehler, maske);
    }, &schritt);
    // which copy holds it cannot be told: it stays
    if (!gesperrt) {
        unbekannt = common::ClientDateiFehlerText(schritt);
        e = bleibt();
    }
    if (dateiFehler) *dateiFehler = unbekannt;
    return e;
}

}  // namespace kortavel
