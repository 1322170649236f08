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
    ClusterGetrennt,  // a cluster node lost the others while writing: nothing was stored, try again shortly
    NichtErreichbar,  // no connection to the server (and none could be opened again)
    Wiederhergestellt,  // the connection was lost and opened again; the statement did not run, or
                        // its outcome is unknown: the caller tries again where that is safe, else the user
};

// `nummer` 0: the number is read from the text ("Fehler 2013: ...", as the
// connection words its errors).
Fehlerlage FehlerlageVon(unsigned nummer, const QString& text);

// The sentences for the user; "" for Sonstige.
QString FehlerlageText(Fehlerlage lage);

// Both in one: the sentences for this error (a server without room to write
// included), "" when the server's text should speak.
QString FehlerlageHinweis(unsigned nummer, const QString& text);

// The server has no room left to write: its disk is full (1021, error 28 of a
// file or an engine) or a table reached its limit (1114). Every further write
// fails alike. `nummer` 0: read from the text.
bool SpeicherVoll(unsigned nummer, const QString& text);
QString SpeicherVollText();

// The server answers but takes no writes: it runs read-only (1290 naming
// read_only, 1836). A write refused so succeeds once it takes writes again, not
// once it can be reached. `nummer` 0: read from the text.
bool NurLesend(unsigned nummer, const QString& text);

// Why the server refused a statement or a connection, in German words where its
// number is known, with the server's own text behind in brackets; the server's
// text alone where it is not. `nummer` 0: read from the text.
QString ServerGrund(unsigned nummer, const QString& text);

// ServerGrund's German words alone, "" where the number is not known.
QString ServerGrundWorte(unsigned nummer, const QString& text);

// What kept a statement from its answer, as the end of a headline ("Der Datensatz
// kann nicht geöffnet werden: " + this + "."): the server takes no further
// connection (a limit of connections), it refused the login (a reopen refused for
// a password, a right, this computer), it is not ready, it refused the statement,
// or it did not answer at all. `nummer` 0: read from the text, which may be
// ServerGrund's (it keeps the server's own text).
QString VerbindungLageSatz(unsigned nummer, const QString& text);

// A refusal that comes again at every try: the database user lacks a right, the
// statement is longer than the server takes, a row that other rows refer to, a
// trigger's refusal, a CHECK a row breaks, a statement the server cannot read.
// No advice to try again goes with it. `nummer` 0: read from the text.
bool Dauerhaft(unsigned nummer, const QString& text);
// What the user can do about such a refusal; "" when nothing but its reason helps.
QString DauerhaftRat(unsigned nummer, const QString& text);

// The statement is longer than the server takes in one (1153, 2020): the
// connection refuses it before it goes out.
bool ZuLangFuerServer(unsigned nummer, const QString& text);

// The column a refusal of the strict session names ("... for column `db`.`t`.`name`
// at row 1"); "" when the text names none.
QString VerweigerteSpalte(const QString& grund);

}  // namespace common::db
