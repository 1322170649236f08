#pragma once
// Order documents from templates: the placeholder codes, the value of each
// code for one order, the fill of an RTF or text template and the list of
// templates of a folder. The window side (menus, work area, opening the
// result) is each program's own.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace common {

// The codes in their fixed order (53 entries; "x    " and the five blanks included).
const QStringList& VorlagenCodes();

// A stored order text with its line breaks again: byte 143 -> LF, byte 144 -> CR.
QString AuftragstextLesbar(QString text);

// What one fill reads: the order record, the department record and the time of the fill.
struct VorlagenDaten {
    QString record;      // pipe record of the 35 order columns
    QString abteilung;   // department record, fields 1 to 6
    QDateTime jetzt;     // taken once when the fill starts
    // A document people read (mail, print), where nothing reads a value back: a line
    // break in a one-line value becomes a blank instead of the bytes 143/144.
    bool zumLesen = false;
};

// The value of `code` for the order, or nothing for a code that is not in the list.
// Every value but the restored order text (AUFTE) is one line: a line break a
// field holds comes as bytes 143/144 (ZeilenumbruecheAbgelegt), or as a blank in
// a document to read (VorlagenDaten::zumLesen).
std::optional<QString> VorlagenWert(const QString& code, const VorlagenDaten& daten);

// Article number from field 15: the text after its last ",", else the field
// itself when it is a whole number above 0, else empty.
QString VorlagenArtikelnummer(const QString& feld15);

// Reporter address fields 1 to 8 (ABSG0 .. ABSGF) from field 11: values
// separated by "*", then " (" and one two-digit address kind per value, ")".
// A field without such a closing list is one value of kind 02 (ABSG0), whole.
std::array<QString, 8> VorlagenMelderAdresse(const QString& feld11);

// Fills a template (RTF when it starts like one, otherwise plain text) in one
// forward pass; `anzahl` receives the number of placeholders replaced.
QByteArray VorlageFuellen(const QByteArray& vorlage, const VorlagenDaten& daten, int* anzahl = nullptr);
// The text a filled template shows: an RTF template's document text, a plain one's text
// with every value whole, whatever the template's encoding can hold.
QString VorlageFuellenText(const QByteArray& vorlage, const VorlagenDaten& daten);

// The templates of a folder for the menus: "Vorlage_*.rtf" files of more than
// 2 bytes, at most 50, sorted by name. `grenze` is set when the 50th was taken.
QStringList VorlagenSuchen(const QString& ordner, bool* grenze = nullptr);

// Menu caption of the k-th template: k with two digits, two blanks, the file
// name without its extension ("01  Vorlage_Rechnung").
QString VorlagenCaption(int k, const QString& dateiname);
// The file a caption names in `ordner` (the caption from its fourth character on, + ".rtf").
QString VorlagenDateiAusCaption(const QString& ordner, const QString& caption);

// The file names the programs use.
inline constexpr const char* kVorlageAuftragsdaten = "Vorlage_Auftragsdaten.rtf";
inline constexpr const char* kVorlageAuftragsdatenLang = "Vorlage_Auftragsdaten_Lang.rtf";
inline constexpr const char* kVorlageUebersicht = "Vorlage_Übersicht-TK_4.rtf";
inline constexpr const char* kVorlageEmail = "Vorlage_Auftragsversand_per_Email.rtf";

// The file `name` in `ordner`, found without regard to case; the path with the
// given spelling when there is none.
QString VorlagenDatei(const QString& ordner, const QString& name);

}  // namespace common
