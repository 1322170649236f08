#pragma once
// Wrapping very long texts. To wrap at word boundaries, Qt searches a run of
// characters with no blank again for every screen line it breaks off that run:
// an order text of one megabyte without a blank takes minutes to show. A text
// holding such a run is broken anywhere instead, and a drawn cell lays out only
// what it can show.

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QTextOption>

namespace vcl {

// True where `text` holds more than 1,000 characters in a row without a blank.
bool LangerLauf(QStringView text);

// Sets the wrap mode of a text edit for a text going in: anywhere where it holds a
// long run. `ganz`: the text replaces the whole content, so a mode set for an
// earlier text is taken back where the new one needs none.
template <class Edit>
void UmbruchFuer(Edit* edit, bool langerLauf, bool ganz) {
    if (langerLauf)
        edit->setWordWrapMode(QTextOption::WrapAnywhere);
    else if (ganz && edit->wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}
template <class Edit>
void UmbruchFuer(Edit* edit, QStringView text, bool ganz) {
    UmbruchFuer(edit, LangerLauf(text), ganz);
}

// What a rectangle of `groesse` shows of `text` drawn with `fm`, wrapped at words or
// not: the start of the text, with words too long for a line cut at its edge.
QString SichtbarerAnfang(const QString& text, const QFontMetrics& fm, QSize groesse);

}  // namespace vcl
