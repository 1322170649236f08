#pragma once
// The traffic statistics dialog: the orders of the last evaluation counted per
// period slot and status, drawn as bars, lines, strokes or points, exported as
// an image and written as a report. Settings in section [StatistikV].

#include "orders/reports/verkehrsstatistik.h"
#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

class TForm18 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm18(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm18_tmrStartTimer(QObject* Sender);
    void frm18_btnAktuellClick(QObject* Sender);
    void frm18_btnAktGrafikClick(QObject* Sender);
    void frm18_pan1_cbStatusChange(QObject* Sender);
    void frm18_pan1_cbAnzeigeChange(QObject* Sender);
    void frm18_clbOptionenClickCheck(QObject* Sender);
    void frm18_imgOptionenClick(QObject* Sender);
    void frm18_imgAngabenClick(QObject* Sender);
    void frm18_imgOrdnerClick(QObject* Sender);
    void frm18_imgHilfeClick(QObject* Sender);
    void frm18_imgExportClick(QObject* Sender);
    void frm18_imgRTFClick(QObject* Sender);
    void frm18_btnBeendenClick(QObject* Sender);

    bool oLegende = true;
    bool oBeschrift = true;
    bool oAutoGrafi = true;
    bool oAutoWerte = true;
    bool oHGFarbe = false;
    int iDatum = 0;
    int iAnzeige = 0;
    int iStatus = 0;
    int iBezug = 0;
    QStringList lzZeilen;         // the lines of Auswertung.txt as loaded
    VerkehrsTabellen lzTabellen;  // counts and day sums of the last computation

    // The graphic as drawn last (also what the image export saves).
    QImage imgBild;

    vcl::TImage* frm18_imgGrafik;
    vcl::TLabel* frm18_lbl1;
    vcl::TLabel* frm18_lblInfo;
    vcl::TPanel* frm18_panAngaben;
    vcl::TComboBox* frm18_pan1_cbStatus;
    vcl::TComboBox* frm18_pan1_cbDatum;
    vcl::TButton* frm18_btnAktuell;
    vcl::TComboBox* frm18_pan1_cbAnzeige;
    vcl::TComboBox* frm18_pan1_cbBezug;
    vcl::TButton* frm18_btnAktGrafik;
    vcl::TCheckListBox* frm18_clbOptionen;
    vcl::TImage* frm18_imgHilfe;
    vcl::TImage* frm18_imgOptionen;
    vcl::TImage* frm18_imgOrdner;
    vcl::TImage* frm18_imgExport;
    vcl::TImage* frm18_imgRTF;
    vcl::TImage* frm18_imgAngaben;
    vcl::TButton* frm18_btnBeenden;
    vcl::TProgressBar* frm18_proBalken;
    vcl::TStatusBar* frm18_stbStatus;
    vcl::TRichEdit* frm18_rtfPseudo;
    vcl::TTimer* frm18_tmrStart;

private:
    void Indizes();
};
extern TForm18* Form18;

}  // namespace kortavel
