#pragma once
// What a failed statement means for the user, read from the server's (or the
// client library's) error number and text: a cluster node that is not in sync
// yet, or a server that cannot be reached. The boxes of saves and locks say so
// in German instead of showing the raw server text, as does a connection that
// was lost and opened again.

#include <QString>

namespace common::db {

enum class Fehlerlage {
    Sonstige,         // the server's own text says what happened
    NichtBereit,      // a cluster node still joining: try again shortly
    NichtErreichbar,  // no connection to the server (and none could be opened again)
    Wiederhergestellt,  // the connection was lost and opened again; the statement did not run, or
                        // its outcome is unknown: the caller tries again where that is safe, else the user
};

// `nummer` 0: the number is read from the text ("Fehler 2013: ...", as the
// connection words its errors).
Fehlerlage FehlerlageVon(unsigned nummer, const QString& text);

// The sentences for the user; "" for Sonstige.
QString FehlerlageText(Fehlerlage lage);

// Both in one: the sentences for this error, "" when the server's text should speak.
QString FehlerlageHinweis(unsigned nummer, const QString& text);

}  // namespace common::db
