#pragma once
// The archive dialog: status, date range and options for the archive run
// (archiv_lauf.h), built onto the dialog form Form2. The incoming-pool stop is
// held only for the run and released, and the controls restored, on every path.

#include <QDate>
#include <QObject>

#include "orders/reports/archiv_lauf.h"

namespace vcl {
class TForm;
class TEdit;
class TComboBox;
class TCheckListBox;
class TButton;
class TProgressBar;
class TImage;
}  // namespace vcl

namespace kortavel {

class ArchivDialog : public QObject {
    Q_OBJECT
public:
    // Builds the components onto `form` (once; the dialog is the form's child).
    ArchivDialog(TForm1& f, vcl::TForm& form);
    static ArchivDialog* Von(vcl::TForm& form);

    // The defaults at every showing: statuses from the main window, options, info text.
    void Vorbereiten();
    // Puts a date range into the two date edits (presets and calendar).
    void ZeitraumSetzen(const QDate& von, const QDate& bis);
    ArchivVorgaben Vorgaben() const;

    void frm2_btnOKClick(QObject* Sender);
    void frm2_btnBeendenClick(QObject* Sender);

    vcl::TEdit* frm2_edDatum1;
    vcl::TEdit* frm2_edDatum2;
    vcl::TComboBox* frm2_cbStatus;
    vcl::TCheckListBox* frm2_clbOptionen;
    vcl::TButton* frm2_btnOK;
    vcl::TButton* frm2_btnBeenden;
    vcl::TButton* frm2_btnVorgabe;
    vcl::TProgressBar* frm2_proBalken;
    vcl::TEdit* frm2_edInfo;

private:
    void Steuerung(bool an);
    TForm1& f;
    vcl::TForm& form;
};

// The date-range presets of the dialog: 0 this year, 1 last year, 2 this month, 3 last month.
void ArchivVorgabeZeitraum(int code, const QDate& heute, QDate& von, QDate& bis);

// Opens the archive dialog after right 51; enables the menu item that does this.
void ArchivMenueVerbinden(TForm1& f);

}  // namespace kortavel
