#pragma once
// What the incoming-orders poll keeps between its runs. Touched on the window
// thread only; a running pass holds its own reference to the connection.

#include <QDateTime>
#include <QString>

#include <memory>

#include "orders/background/eingang_abfrage.h"
#include "platform/db.h"

namespace kortavel {

class TForm1;

struct EingangZustand {
    EingangGesehen gesehen;
    // The incoming pass's own connection, opened by the worker; one pass at a time uses it.
    std::shared_ptr<vcl::TSQLConnection> bank;
    QString bankSchluessel;  // the parameters it was made with
    // While a poll holds the stop box: what the box is to show when the poll ends.
    bool pollHaeltStopp = false;
    bool stoppDanach = false;
    bool pollSetztStopp = false;  // the poll itself is setting the box
};

// The form's state, made on first use.
EingangZustand& Eingang(TForm1& f);

// Journal line (stamp, tab, text) in the Journal page and the same text as a report line.
void EingangProtokoll(TForm1& f, const QString& text, int farbe, int kategorie);
inline constexpr int kLila = 0x800080;     // RGB 128, 0, 128
inline constexpr int kMagenta = 0xFF00FF;  // RGB 255, 0, 255

// One poll, split where the worker takes over: the window thread starts it (box, button,
// icon; false without a connection), builds the statement, takes the rows back and ends it.
struct EingangAnfrage {
    QString sql;
    QDateTime ab;      // start of the window
    QDateTime bezug;   // newest change seen before this poll
    bool stoppVorher = false;
};
bool EingangBeginnen(TForm1& f, int tag, EingangAnfrage& a);
void EingangSqlBauen(TForm1& f, EingangAnfrage& a);
void EingangUebernehmen(TForm1& f, const EingangAnfrage& a, bool gelesen, const QStringList& records,
                        const QString& fehler);
void EingangBeenden(TForm1& f, const EingangAnfrage& a, bool fehler);

}  // namespace kortavel
