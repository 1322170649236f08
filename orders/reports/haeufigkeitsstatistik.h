#pragma once
// The frequency statistics dialog: the values of one order field among the
// shown orders as a table and a bar chart, and as a spreadsheet with a chart.
// Settings in section [Statistik].

#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

class TForm21 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm21(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm21_btnErstellenClick(QObject* Sender);
    void frm21_cbStatistikChange(QObject* Sender);
    void frm21_cbChartChange(QObject* Sender);
    void frm21_btnExcelClick(QObject* Sender);
    void frm21_chkOptsClickCheck(QObject* Sender);
    void frm21_imgOptionenClick(QObject* Sender);
    void frm21_imgExportClick(QObject* Sender);
    void frm21_imgHTMLClick(QObject* Sender);
    void frm21_imgHilfeClick(QObject* Sender);
    void frm21_btnBeendenClick(QObject* Sender);
    void frm21_grdStatistikDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm21_grdChartDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);

    bool oLegende = true;
    bool oAnzahl = true;
    int iChart = 0;  // chart code of the spreadsheet, 0 none

    // The spreadsheet of the table (Statistik.xlsx in the temp folder); "" when not written.
    QString TabelleSchreiben();

    vcl::TLabel* frm21_lblStatistik;
    vcl::TComboBox* frm21_cbStatistik;
    vcl::TComboBox* frm21_cbChart;
    vcl::TButton* frm21_btnErstellen;
    vcl::TButton* frm21_btnExcel;
    vcl::TButton* frm21_btnBeenden;
    vcl::TStringGrid* frm21_grdStatistik;
    vcl::TStringGrid* frm21_grdChart;
    vcl::TProgressBar* frm21_proBalken;
    vcl::TCheckListBox* frm21_chkOpts;
    vcl::TImage* frm21_imgOptionen;
    vcl::TImage* frm21_imgExport;
    vcl::TImage* frm21_imgHTML;
    vcl::TImage* frm21_imgHilfe;
};
extern TForm21* Form21;

}  // namespace kortavel
