#pragma once
// What a Windows-1252 file could not hold: the characters it writes as '?' and the
// orders whose values held them, gathered while the file is written and named to the
// user afterwards (a box where the user asked for the file, a Journal line where the
// program writes it by itself).

#include <QString>
#include <QStringList>

namespace common {

struct FremdeZeichen {
    QString zeichen;        // each character once, in the order first met
    QStringList auftraege;  // the orders holding them, each once

    bool leer() const { return zeichen.isEmpty(); }
    // The characters of `fremd` (as vcl::toAnsi reports them), held by `auftrag` ("": none named).
    void hinzu(const QString& fremd, const QString& auftrag = QString());
    void hinzu(const FremdeZeichen& andere);
};

// The sentence that names the characters of an output that Windows-1252 lacks.
QString FremdeZeichenSatz(const QString& fremd);
// "Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: ł (U+0142) (Aufträge: 7, 9)";
// the first 20 orders by number, then how many more.
QString FremdeZeichenText(const FremdeZeichen& f);

}  // namespace common
