#pragma once
// Names what a Windows-1252 file could not hold (the characters it writes as '?' and
// the orders holding them): in a box where the user asked for the file, in a line on
// the Journal page where the program writes it by itself.

#include <QString>

namespace common {
struct FremdeZeichen;
}

namespace kortavel {

class TForm1;

void FremdeZeichenMelden(TForm1& f, bool box, const QString& datei, const common::FremdeZeichen& fremd,
                         const QString& caption = QString());

}  // namespace kortavel
