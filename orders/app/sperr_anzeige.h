#pragma once
// While a write waits for a file that another program holds locked (a report file
// opened elsewhere, a shared settings file), the status bar names the file and the
// busy cursor shows; both go when the wait ends.

namespace kortavel {

class TForm1;

void SperrAnzeigeAnlegen(TForm1& f);
void SperrAnzeigeEntfernen(TForm1& f);

}  // namespace kortavel
