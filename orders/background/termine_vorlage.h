#pragma once
// The order-data template of an appointment: from the list of the page "Termine"
// (picture and double click) and from the due list of the "Termine" window.

class QObject;

namespace vcl {
class TImage;
class TStringGrid;
}  // namespace vcl

namespace kortavel {

class TForm1;

// The picture "RTF Dokument erstellen (Vorlage)" of the page, bound with the list's double click.
vcl::TImage* TermineVorlageAnlegen(TForm1& f);

// Template of the appointment selected in the page's list.
void frm1_img5_VorlageClick(TForm1& f, QObject* Sender);

// Template of the appointment selected in a list of the "Termine" window.
void frm17_imgVorlageClick(TForm1& f, vcl::TStringGrid* termine);

// The appointment pass's scan of the due appointments; false when it failed.
bool TerminScan(TForm1& f);

}  // namespace kortavel
