#pragma once
// Commands that open something from the pages "Historie" and "Zuordnung": the
// order-data template of the history entry at the caret and the employee
// dialog on the employee of the selected assignment row.

#include <QString>
#include <QStringList>

class QObject;

namespace vcl {
class TImage;
}

namespace kortavel {

class TForm1;

// The earlier order record of the history entry at `zeile` (from 1) of `zeilen`: the text after
// "==> " on that line, else on the line below, else (once) two lines higher; "×" back to "|".
// Empty when there is none; `gesucht` then holds the text that was searched.
QString HistorieEintragRecord(const QStringList& zeilen, int zeile, QString* gesucht = nullptr);

// The picture "RTF Dokument erstellen (Vorlage)" of the history page, bound with the view's double click.
vcl::TImage* HistorieVorlageAnlegen(TForm1& f);
void frm1_img6_VorlageClick(TForm1& f, QObject* Sender);

// "Mitarbeiterliste anzeigen" of the assignment page (its picture and the grid's double click):
// the employee dialog in mode 8 at the selected assignment.
void frm1_img4_MitarbeiterClick(TForm1& f, QObject* Sender);

}  // namespace kortavel
