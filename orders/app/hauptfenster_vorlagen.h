#pragma once
// Templates, the order text's HTML page and the coloured order text of the
// order program's main window (the window side over common/vorlagen.h,
// common/html_funktionen.h and common/auftrag_rtf.h).

#include <QByteArray>
#include <QString>

namespace vcl {
class TRichEdit;
}

namespace kortavel {

class TForm1;

// Template work: 1 rebuilds the two template menus, 2 shows a template
// unfilled (empty file: the template overview), 3 and 30 fill the template
// with the order and open the result, 99 fills only (the result stays in
// frm1_rtfPseudo as text and in VorlagenDokument()). An empty record means
// the order shown in the main window. Returns the file name in mode 2,
// otherwise the empty text.
QString Vorlagen(int modus, int flag, const QString& datei, const QString& record, vcl::TRichEdit* rtf = nullptr);

// The document of the last template fill, as written (RTF or text).
const QByteArray& VorlagenDokument();

// The order program's text-to-HTML front end (right 37 for the page, device step).
QString HTML_Funktionen(int modus, int anzahl, const QString& text, const QString& schluessel = QString(),
                        const QString& ausrichtungen = QString());

// The order text into `rtf` with its items coloured; the link overview frm1_lb3_Links follows.
int AuftragRTF(int modus, int, const QString& text, vcl::TRichEdit* rtf);

// Creates the template and HTML commands of the main window and binds them (once, from the menus).
void VorlagenAnbinden(TForm1& f);

}  // namespace kortavel
