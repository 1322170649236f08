#pragma once
// The settings dialog of the external transfer (kunde.ini [DatenEX]): the
// file-name pattern, the options, the switch and one target folder per order
// status, each folder testable with a real transfer file of the shown order.

#include <QStringList>

#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

// How one cell of the status grid is drawn (rows 1 to 8; row 0 keeps the default).
struct StatusZellenStil {
    int hintergrund = 0xFFFFFF;  // 0x00BBGGRR
    int schrift = 0x000000;
    int symbol = -1;             // image to draw, -1 none
    bool kleineSymbole = false;  // from frm1_imgSymboleS, else frm1_imgSymbole
    bool knopf = false;          // a button face with a light and a dark edge, the text centred
    bool text = true;            // draw the cell text
};
// `ordner` is the row's folder (column 2); `gewaehlt` the selected cell; `aktiv` the grid's Enabled.
StatusZellenStil StatusZelleStil(int spalte, int zeile, const QString& text, const QString& ordner, bool gewaehlt, bool aktiv);

class TForm14 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm14(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm14_btnOKClick(QObject* Sender);
    void frm14_btnAbbrechenClick(QObject* Sender);
    void frm14_btn1_StandardClick(QObject* Sender);
    void frm14_btn1_InfoClick(QObject* Sender);
    void frm14_btn1_TestClick(QObject* Sender);
    void frm14_btnInhaltClick(QObject* Sender);
    void frm14_chk1_ExternTextClick(QObject* Sender);
    void frm14_chk1_LogbuchClick(QObject* Sender);
    void frm14_chk1_AnhaengenClick(QObject* Sender);
    void frm14_chk1_NeuAnlegenClick(QObject* Sender);
    void frm14_ed1_NameChange(QObject* Sender);
    void frm14_grd1_StatusSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void frm14_grd1_StatusDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm14_btn1_StatusTestClick(QObject* Sender);
    void frm14_img1_DruckenClick(QObject* Sender);
    void frm14_img1_ExportClick(QObject* Sender);
    void frm14_img1_HTMLClick(QObject* Sender);
    void frm14_img1_HilfeClick(QObject* Sender);

    QString zFileNameEX;
    QString zFileExtEX;
    bool oLogbuchEX = true;
    bool oAnhaengenEX = false;
    bool oNeuAuftragEX = true;
    QStringList lzPfadEX;  // the folders of status index 0..7, between FormShow and FormClose

    vcl::TPageControl* frm14_tabReiter;
    vcl::TTabSheet* frm14_tabText;
    vcl::TCheckBox* frm14_chk1_ExternText;
    vcl::TGroupBox* frm14_grp1_Allgemein;
    vcl::TEdit* frm14_ed1_Name;
    vcl::TEdit* frm14_ed1_Extension;
    vcl::TButton* frm14_btn1_Test;
    vcl::TButton* frm14_btn1_Info;
    vcl::TButton* frm14_btn1_Standard;
    vcl::TButton* frm14_btnInhalt;
    vcl::TCheckBox* frm14_chk1_Logbuch;
    vcl::TCheckBox* frm14_chk1_Anhaengen;
    vcl::TCheckBox* frm14_chk1_NeuAnlegen;
    vcl::TGroupBox* frm14_grp1_Status;
    vcl::TStringGrid* frm14_grd1_Status;
    vcl::TButton* frm14_btn1_StatusTest;
    vcl::TLabel* frm14_lbl1_Pfad;
    vcl::TImage* frm14_img1_Drucken;
    vcl::TImage* frm14_img1_Export;
    vcl::TImage* frm14_img1_HTML;
    vcl::TImage* frm14_img1_Hilfe;
    vcl::TButton* frm14_btnOK;
    vcl::TButton* frm14_btnAbbrechen;
    vcl::TStatusBar* frm14_stbStatus;

private:
    void PfadSetzen(int zeile, const QString& ordner);
    bool oGeladen = false;  // the settings were read; a close before that writes nothing
};
extern TForm14* Form14;

}  // namespace kortavel
