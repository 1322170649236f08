#pragma once
// The main connection: opening and closing it from a connection parameter
// string, the guard every data-layer call runs first, and the reset by two
// clicks on a connect button. Shared by both programs; they run against
// whichever main window common::Main() names.
//
// Connection parameter string: |driver|host|database|compress|login prompt|
// encrypted|user|password| (flags written "-1" / "0").

#include <QString>

namespace vcl {
class TButton;
class TSQLConnection;
}  // namespace vcl

namespace common {

// The parameters of a connection parameter string, each field trimmed.
struct DbParameter {
    QString treiber;
    QString host;
    QString datenbank;
    bool kompression = false;  // carried, not applied
    bool loginPrompt = true;   // empty or unknown text: on; "0" / "false": off
    bool verschluesselt = false;
    QString benutzer;
    QString passwort;
};
DbParameter DbParameterLesen(const QString& parameter);
// The parameter string of the main window's access data (what DB_Connect takes for "").
QString DbParameterAusMain();
// Sets the parameters on a connection (connection name "MySQLConnection").
void DbParameterSetzen(vcl::TSQLConnection& bank, const DbParameter& p);
// A second connection (the device link) takes the form the main connection is opened
// in (its character set, utf8mb4 in the programs), so both read and write alike.
void WieHauptverbindung(const vcl::TSQLConnection& haupt, vcl::TSQLConnection& bank);

// Toggles the main connection lzBank: closes it when open, otherwise opens it
// from `parameter` (or the main window's access data when it is empty).
// The two numbers are not used. True when the connection is open afterwards.
bool DB_Connect(int modus, int flag, const QString& parameter);

// Mode 0: the main connection, reconnected once through the main window's
// connect command when it is closed. Mode 1: the second connection, no
// reconnect. Mode 5: whether the main connection is open, nothing else.
// Any other mode: true.
bool DB_ConnectPruefen(int modus);

// Sets the button's Tag and clicks it, twice. True after the two clicks.
bool DB_ConnectReset(int tag, vcl::TButton* button);

}  // namespace common
