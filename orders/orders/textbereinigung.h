#pragma once
// The stored form of typed text: what the order text's column and the pipe record
// cannot keep as typed is mapped, and in a stored text only what the user typed.

#include <QList>
#include <QString>

#include <functional>

namespace kortavel {

// Value cleaning: the stored form of a free text as a pipe field. Auftragstext:
// "|" and "\" -> byte 166, byte 8 removed, LF -> byte 143, CR -> byte 144, byte
// 133 -> "..."; Feldwert keeps line breaks, "\" and byte 133 (field entry).
// Everything else, apostrophes and typed "\r" / "\n" included, stays as typed.
enum class Bereinigung { Auftragstext, Feldwert };
QString WertBereinigen(const QString& text, Bereinigung art = Bereinigung::Auftragstext);
// An order text's stored value from its form in a record (common::WertImRecord):
// byte 166 a "|" again, a "\" byte 166 (the record does not tell it from a stored "\").
QString TextAusRecord(const QString& wert);

// An order text's stored form where only what the user typed is cleaned, at any
// number of places. `text`: the editor's text, one '\n' per line break; `herkunft`:
// per character of it, where it came from (vcl::TextHerkunft: a position of
// `geladen`, the text as last loaded into the editor, or typed, or the program's
// own). A character that stands for a loaded one keeps that one's stored form,
// wherever it stands now (a stamp's "&#N;" too, also where an edit broke its stamp);
// what was typed is cleaned as WertBereinigen does. `gespeichert` is the stored value
// that `geladen` shows (its byte 166 as "\", its "|" as byte 166, its line breaks as
// CR LF, its stamps' names as typed); without it, or when `geladen` does not show it,
// loaded characters keep the shown ones with the stored format's marks. With `namen`,
// the characters typed into a stamp's name and those the program put in itself (its
// stamp of the user, whatever became of its shape) go in as `namen` writes them.
QString TextGetipptBereinigen(const QString& text, const QList<int>& herkunft, const QString& geladen,
                              const QString& gespeichert = QString(),
                              const std::function<QString(const QString&)>& namen = {});

}  // namespace kortavel
