#pragma once
// Fingerprints of the orders the appointment page is built from: whether a
// rebuild would change the page is decided on them instead of on the orders'
// bytes, which after a reload of a long list lie far out of the caches.

#include <QByteArrayView>

#include <vector>

namespace kortavel {

// The bytes an appointment row is built from: its order (a record in the
// grid's compact form) up to the order text.
QByteArrayView TerminQuelle(QByteArrayView auftrag);

// A 64-bit fingerprint of TerminQuelle(auftrag).
quint64 TerminAbdruck(QByteArrayView auftrag);

// The fingerprints of the orders with an appointment that a load worked out
// while it read them, each with the address of its record, in the order the
// rows came. The records move into the list as they are, so while the list's
// stand is `stand` a row at that address is that record.
struct TerminAbdruecke {
    struct Eintrag {
        const char* zeile;
        quint64 wert;
    };
    bool da = false;
    quint64 stand = 0;
    std::vector<Eintrag> eintraege;

    // Starts a load's notes; the room of the last ones is kept for them.
    void beginnen() {
        da = false;
        eintraege.clear();
    }
    void notieren(QByteArrayView auftrag) { eintraege.push_back({auftrag.data(), TerminAbdruck(auftrag)}); }
};

// The fingerprints of list rows in turn: the noted one of each row's record
// where there is one, else worked out from its bytes.
class TerminAbdruckSuche {
public:
    // `notiert`: null when the notes do not stand for the list's rows.
    explicit TerminAbdruckSuche(const TerminAbdruecke* notiert) : notiert_(notiert) {}
    quint64 wert(QByteArrayView auftrag);

private:
    qsizetype finden(const char* zeile);
    const TerminAbdruecke* notiert_;
    qsizetype zuletzt_ = -1;      // the note found last
    int richtung_ = 1;            // the way the list went from note to note
    qsizetype uebrig_ = -1;       // notes still to pass on that way
    std::vector<quint32> index_;  // note + 1 by address, made on first need
};

}  // namespace kortavel
