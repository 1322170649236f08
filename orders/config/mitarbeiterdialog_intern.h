#pragma once
// Pieces the files of the employee dialog share.
#include <QString>
#include <QStringList>


namespace vcl {
class TButton;
class TCheckListBox;
}  // namespace vcl
class QWidget;

namespace kortavel {
class TForm10;
}

namespace kortavel::form10 {

// Caption of the dialog's notes.
inline const QString kInfoCaption = QStringLiteral("Information");
inline constexpr int kFelder = 24;
// The lowest height of the group panel above the assigned employees.
inline constexpr int kMinGruppe = 90;
// The list base entry: nobody, never stored.
inline const QString kGrundeintrag = QStringLiteral("||[unbekannt]|||||||||||||||||||||||||||||||||");

// Field titles 1..24 (index 0 is field 1) and the list's column widths (index = column).
const QStringList& Titel();
extern const int kBreiten[kFelder + 1];

// Fields 15, 16, 17, 19, 21 are flags: "-1"/"1" set, "0" or empty cleared.
bool IstFlag(int n);
bool FlagGesetzt(const QString& wert);
// Base entries ("[unbekannt]", "<unbekannt>") are nobody.
bool IstGrundeintrag(const QString& name);

// Opens the configuration dialog on its network options; the user folder page is
// filled again when the user folder changed there.
void NetzwerkpfadeEinstellen(TForm10& dialog);

// The export, HTML and help pictures of the pages (mitarbeiterdialog_ausgabe.cpp).
void AusgabeBilderAnlegen(TForm10& dialog);

vcl::TButton* Knopf(QWidget* parent, const char* name, const QString& caption, const QString& hint);
vcl::TCheckListBox* OptionenListe(QWidget* parent, const char* name, const QStringList& eintraege);

}  // namespace kortavel::form10
