#pragma once
// Small pieces every function of the data layer shares: its status-log lines,
// its message boxes, the masking of passwords before anything is shown, the
// text form of a value and the mapping of delivered text.

#include <QString>

class QObject;

namespace vcl {
class TSQLQuery;
struct TFieldInfo;
}

namespace common::db {

// Colours of the data layer's lines (0x00BBGGRR).
inline constexpr int kGruen = 32768;
inline constexpr int kMaroon = 128;
inline constexpr int kRot = 255;
inline constexpr int kBlau = 16711680;
inline constexpr int kNavy = 8388608;

// Which program's texts and rules a shared core follows.
enum class Programm { Auftraege, Editor };

// Detailed lines are written while oKeineTexte is off or debug mode is on.
bool Protokollieren();
bool DebugModus();
// The main window's status log (nullptr without a main window).
QObject* StatusLog();

// One line in Arial 8 through TextRTF; `zeilen` as TextRTF takes it (+100 stamps
// the line). The text is masked first; a target that is not a rich edit receives nothing.
void Zeile(QObject* ziel, int zeilen, int farbe, const QString& text);
// The same for a line of data (values, field names), which is shown as read:
// masking is for the connection's own texts, and would change values that
// merely contain the password's digits.
void DatenZeile(QObject* ziel, int zeilen, int farbe, const QString& text);

// Message boxes of the data layer. Warnung() (the detail box with the statement)
// is suppressed while oCatchError is on; that a save or a load failed is said
// with Hinweis(), which the switch never silences.
void Warnung(const QString& text, const QString& caption);
// Warnung() of a failed statement, with the server's reason `grund` behind, in
// German words where it is known (ServerGrund).
void SqlWarnung(const QString& text, const QString& grund, const QString& caption);
void Hinweis(const QString& text, const QString& caption = QString());
void Debug(const QString& text, const QString& caption = QString());
bool FehlerboxenAus();
// A statement that failed because the connection to the server is lost, or could
// not be opened again, is told in German without the statement (the status log
// has it): `kopf` says what failed, then why; once while the server stays out of
// reach. True when `grund` (the statement's error) was such a failure; false:
// the caller tells the failure its own way.
bool VerbindungsverlustMelden(const QString& grund, const QString& caption, const QString& kopf);
// A statement worked again: the next lost connection is told anew.
void VerbindungWiederDa();

// While the program reads again after a save stored an order (the list, the
// order for its page), a read that fails says first that the order is stored:
// the user must not take the failure for the save's. Held until those reads ran.
class NachSpeichern {
public:
    explicit NachSpeichern(const QString& nummer);
    ~NachSpeichern();
    NachSpeichern(const NachSpeichern&) = delete;
    NachSpeichern& operator=(const NachSpeichern&) = delete;
};
// "Der Auftrag >N< ist gespeichert.\r\r" for the orders stored and not told yet,
// then they count as told; "" when there are none.
QString GespeichertVorweg();
// The database panel is red while a connect is under way or failed.
bool PanelRot();

// Masks the passwords of both connections and password literals of user
// administration statements before a text reaches a box, a log or a file.
QString Maskiert(const QString& text);
// A connection parameter string with its password field (8) masked.
QString ParameterMaskiert(const QString& parameter);

// Characters each with its code point, "→ (U+2192), …": the code names
// characters that do not show, such as a zero-width space.
QString ZeichenMitCode(const QString& zeichen);

// The text form of column i of the current record (the query's Field(): NULL
// gives the empty text, dates read 'dd.mm.yyyy').
QString Wert(const vcl::TSQLQuery& q, int i);

// Delivered text: byte 166 back to "\" and trimmed of blanks and control characters.
QString Abbilden166(const QString& text);

// A date value as the record holds it ('dd.mm.yyyy', optionally with a time
// 'hh:mm[:ss[.ffffff]]', the fraction of 1 to 6 digits as a DATETIME(6) shows it)
// in the form the server stores ('yyyy-mm-dd'); anything else is returned unchanged.
QString DatumFuerServer(const QString& wert);

// The SQL value an empty field writes into a date or time column: NULL, or the
// zero value where the column takes no NULL (what a lenient server stored; the
// strict session refuses ''). Empty for every other column: it takes ''.
QString LeerWert(const vcl::TFieldInfo& spalte);

// The hourglass for the lifetime of the object.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
    // Back to the normal cursor before the end of the scope.
    void aus();

private:
    bool an_ = false;
};

}  // namespace common::db
