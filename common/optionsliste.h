#pragma once
// The option list file (Optionen_TK4.dat, Optionen_Pelsamo.dat): one pipe record
// of nine fields per line. Both programs read and write it through this core;
// each passes its own table of input types. The file's value field is only a
// display copy of the program's members: it is refilled at every load and
// written when an option is stored.
//
// Lines from the end marker (number 999) on, and every line that is not
// changed, are written back byte for byte with their own line endings.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace common {

// What an input type offers and stores. Each program numbers its types itself.
enum class OptionsArt {
    Text,         // free edit text
    Schalter,     // check box: "-1" or "0"
    Keine,        // no editor, stores empty
    FalscherTyp,  // no editor, "Falscher Typ!", stores empty
    Programm,     // program file picked (edit read-only for non-administrators)
    Ordner,       // folder picked (same)
    Zahlen,       // fixed list of whole numbers from range start up to range end - 1
    Auswahl,      // editable combo box with the choices of field 6 (typed text allowed)
    Frei,         // editable combo box without choices
    Mitarbeiter,  // employee picker; the picker mode comes from the program's table
};

struct OptionsTyp {
    OptionsArt art = OptionsArt::FalscherTyp;
    int picker = 0;  // employee picker mode (Mitarbeiter only)
};

// A program's input types by number; numbers not in it are wrong types.
using OptionsTypen = QMap<int, OptionsTyp>;

inline constexpr int kOptionEnde = 999;       // number that ends the list
inline constexpr int kOptionKeineZahl = 998;  // number field that is no number
inline constexpr int kGruppeKeineZahl = 99;   // group field that is no number
inline constexpr int kGruppeUeberschrift = 100;  // groups above it are headings
inline constexpr int kMaxAuswahl = 49;        // choices offered by a choice option

// One option line, fields read trimmed (double quotes are not significant), but
// the value (field 9) as it stands: a copy of the setting as the user typed it.
struct OptionsZeile {
    int nummer = kOptionKeineZahl;
    int gruppe = kGruppeKeineZahl;
    int typ = 0;
    QString titel, vorgabe, von, bis, info, wert;

    static OptionsZeile Lesen(const QString& zeile);
    bool IstUeberschrift() const { return gruppe > kGruppeUeberschrift; }
    bool IstOption() const { return !IstUeberschrift() && nummer >= 1 && nummer <= 997; }
};

// "%3.3d" of an option number, as the tree and the lines show it.
QString OptionsNummer(int nummer);

// Boolean text: whole numbers (0 false, any other true) and "true"/"false".
// ok is false for anything else, which then takes the caller's default.
bool OptionsSchalter(const QString& text, bool standard, bool* ok = nullptr);
inline QString OptionsSchalterText(bool wert) { return wert ? QStringLiteral("-1") : QStringLiteral("0"); }

// Type Zahlen: the numbers from range start up to range end - 1 (empty when
// either is no number).
QStringList OptionsZahlen(const OptionsZeile& zeile);
// Type Auswahl: the choices of field 6 in order, up to the first empty one, at most 49.
QStringList OptionsAuswahl(const OptionsZeile& zeile);
// The value an editor shows first: the current value, or the default when it is
// empty (range and choice types only; the others show the value as it is).
QString OptionsAnzeige(const OptionsTypen& typen, const OptionsZeile& zeile);

// The value an option of this type stores for `eingabe`. Returns false (value
// refused) when the editor could not offer it: a number outside the range, a
// check box text that is no boolean, or a text with "|" or a line break, which
// would break the line apart. Types without editor store the empty text.
bool OptionsWert(const OptionsTypen& typen, const OptionsZeile& zeile, const QString& eingabe, QString& wert);

// The tree that a load builds: headings in file order with their options.
struct OptionsKnoten {
    int zeile = -1;  // line index of the heading
    QString titel;
    QList<int> optionen;  // line indexes of the options below it
};

class OptionsListe {
public:
    // Reads the file. A missing or unreadable file: false, nothing changes.
    // A UTF-8 file with byte-order mark stays UTF-8, every other is Windows-1252.
    bool Laden(const QString& pfad, QString* fehler = nullptr);
    // Builds the tree from the lines and refills field 9 of every option from
    // `wert` (number -> member value, empty for numbers without member).
    // An option before the first heading stops the walk: false with the reason.
    bool Aufbauen(const std::function<QString(int)>& wert, QString* fehler = nullptr);
    // Writes every line back atomically; a read-only file is reported, not changed.
    bool Speichern(const QString& pfad, QString* fehler = nullptr) const;

    int Anzahl() const { return int(m_zeilen.size()); }
    QString Zeile(int i) const { return m_zeilen.value(i).text; }
    QStringList Zeilen() const;
    const QList<OptionsKnoten>& Baum() const { return m_baum; }

    // Index of the line of option `nummer` before the end marker; -1 when none.
    int Suchen(int nummer) const;
    // Replaces field 9 of that line; false when the number has no line.
    bool WertSetzen(int nummer, const QString& wert);

private:
    struct Eintrag {
        QString text;
        QByteArray ende;  // the line's own line break ("" for a last line without one)
        bool geaendert = false;
        QByteArray roh;   // the line's bytes as read
    };
    QList<Eintrag> m_zeilen;
    QList<OptionsKnoten> m_baum;
    bool m_utf8 = false;
    int m_ende = -1;  // index of the end marker line, -1 when there is none
};

}  // namespace common
