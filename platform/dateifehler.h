#pragma once
// Why a file could not be written: the system's error number in words a user
// understands (a full disk, a missing write permission, a missing folder), so that
// no box ever says only "Unbekannter Fehler".

#include <QString>

namespace vcl {

// The German reason for an error number (errno) of a file operation. 0, where the
// system named none, gives a plain "write error", never an empty text.
QString DateiFehlerGrund(int fehlernummer);

// The reason a folder takes no new file, found by asking the system about the
// folder or its nearest existing parent: missing, read-only, no write permission, full.
// Empty when the folder takes files.
QString OrdnerFehlerGrund(const QString& ordner);

}  // namespace vcl
