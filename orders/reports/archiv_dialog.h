#pragma once
// The archive dialog: status, date range and options for the archive run
// (archiv_lauf.h), built onto the dialog form Form2. The incoming-pool stop is
// held only for the run and released, and the controls restored, on every path.

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>

class QCalendarWidget;

#include "orders/reports/archiv_lauf.h"

namespace vcl {
class TForm;
class TEdit;
class TComboBox;
class TCheckListBox;
class TButton;
class TProgressBar;
class TImage;
class TPanel;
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
    // Puts a date range into the two date edits.
    void ZeitraumSetzen(const QDate& von, const QDate& bis);
    ArchivVorgaben Vorgaben() const;
    // [Archiv] KoordX/KoordY: the dialog's place before it is shown, kept after it closed.
    void PositionLesen();
    void PositionSchreiben();

    void frm2_btnOKClick(QObject* Sender);
    void frm2_btnBeendenClick(QObject* Sender);
    // The shared date presets (frm1_popAuswahl, target 2) write into the two date edits.
    void frm2_imgAuswahlClick(QObject* Sender);
    // Both pickers open the calendar on the from date; the Tag tells which edit takes the click.
    void frm2_imgKalender1Click(QObject* Sender);
    void frm2_imgKalender2Click(QObject* Sender);
    void frm2_kalKalenderClick(QObject* Sender);
    // The database editor on table "archiv", plain or with its query builder (right 51).
    void frm2_imgPelsamoClick(QObject* Sender);
    void frm2_imgSQLSucheClick(QObject* Sender);
    // The client tool on its page "User", this dialog as its opener (Tag 2).
    void frm2_btnClientenClick(QObject* Sender);
    void frm2_btnHilfeClick(QObject* Sender);
    // Hides the warning panel.
    void frmr2_btnWeiterClick(QObject* Sender);

    vcl::TEdit* frm2_edDatum1;
    vcl::TEdit* frm2_edDatum2;
    vcl::TComboBox* frm2_cbStatus;
    vcl::TCheckListBox* frm2_clbOptionen;
    vcl::TButton* frm2_btnOK;
    vcl::TButton* frm2_btnBeenden;
    vcl::TImage* frm2_imgAuswahl;
    vcl::TImage* frm2_imgKalender1;
    vcl::TImage* frm2_imgKalender2;
    QCalendarWidget* frm2_kalKalender;
    vcl::TProgressBar* frm2_proBalken;
    vcl::TEdit* frm2_edInfo;
    vcl::TButton* frm2_btnHilfe;
    vcl::TButton* frm2_btnClienten;
    vcl::TImage* frm2_imgPelsamo;
    vcl::TImage* frm2_imgSQLSuche;
    vcl::TPanel* frm2_panWichtig;  // the red warning over the whole dialog, shown at every showing
    vcl::TButton* frmr2_btnWeiter;

private:
    // While the warning stands, it alone takes the keyboard: Return presses "Weiter", and
    // no key reaches the controls under it (a Return there started the archive run).
    void WarnungZeigen(bool zeigen);

protected:
    // keeps the warning panel over the whole dialog when it is resized
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Steuerung(bool an);
    void EditorStarten(bool sqlSuche, const char* caption);
    void KalenderZeigen(int ziel);
    int iKalenderTag = 0;  // 1 from date, 2 to date
    QSet<QString> lzVerschoben;  // orders this dialog moved while the list still shows them
    TForm1& f;
    vcl::TForm& form;
};

// Opens the archive dialog after right 51; enables the menu item that does this.
void ArchivMenueVerbinden(TForm1& f);

}  // namespace kortavel
