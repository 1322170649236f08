#pragma once
// The notice of incoming orders: the program named in [Allgemein] Eingangsmeldung
// of kunde.ini is started with the notice as its last argument; without one the
// desktop shows a notification. The merge of the pool starts it per moved order
// or once with their number; the debug menu's "Pseudo Meldung einzeln" starts it
// with the text its item holds.

#include <QString>
#include <QStringList>

class QObject;

namespace kortavel {

class TForm1;

struct MeldungsAufruf {
    QString programm;
    QStringList argumente;
    // what the Journal shows: the program quoted, then the arguments
    QString Befehlszeile() const;
};

// The program and arguments for `text` ("Info: " is put before it): the program of
// [Allgemein] Eingangsmeldung in `iniDatei` (a name, found in `programmPfad` or on the
// search path, or a path), "-debug" first in debug mode; without one "notify-send"
// with the text escaped for the notification's markup.
MeldungsAufruf EingangsmeldungAufruf(const QString& iniDatei, const QString& programmPfad, bool debug,
                                     const QString& text);

// Starts the notice with the hint of frm1_MenuDebug_PseudoMeldEinzeln and writes its Journal line.
void frm1_MenuDebug_PseudoMeldEinzelnClick(TForm1& f, QObject* Sender);
// Puts `text` into that hint and starts the notice.
void EingangsmeldungStarten(TForm1& f, const QString& text);
// Binds and enables the menu item (once, when the window is made).
void EingangsmeldungAnbinden(TForm1& f);

}  // namespace kortavel
