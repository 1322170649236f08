#pragma once
// The pictures of the page "Eingang" beside the pool's commands: the template
// view of a pooled order (also the pool's double click), the incoming-notices
// logbook and, in debug mode, the calendar that sets the start of the next poll
// and the test order for the pool.

class QBoxLayout;
class QObject;

namespace kortavel {

class TForm1;

// Makes the pictures and the calendar panel and binds them; the pictures go into `zeile`.
void EingangBilderAnlegen(TForm1& f, QBoxLayout* zeile);

void frm1_img8_VorlageClick(TForm1& f, QObject* Sender);
void frm1_img8_LogbuchClick(TForm1& f, QObject* Sender);
void frm1_img8_KalenderClick(TForm1& f, QObject* Sender);
// The day chosen in frm1_kal8_Kalender becomes the poll window's reference (frm1_ed8_ZeitEnde).
void frm1_kal8_KalenderClick(TForm1& f, QObject* Sender);

}  // namespace kortavel
