#pragma once
// The evaluation dialog: date and time window, number range, status, text and
// site filters, the conversion of the two duration fields, and the output kind.
// Its settings live in section [Auswertung] of kunde.ini; the run writes the
// result files and hands them to the chosen output.

#include "orders/reports/auswertung.h"
#include "platform/components.h"
#include "platform/forms.h"

class QCalendarWidget;
class QPainter;

namespace kortavel {

class TForm12 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm12(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm12_btnAktuellClick(QObject* Sender);
    void frm12_btnStandardClick(QObject* Sender);
    void frm12_btnStartenClick(QObject* Sender);
    void frm12_btnBeendenClick(QObject* Sender);
    void frm12_chkZeitKonvertClick(QObject* Sender);
    void frm12_cbUhr1Change(QObject* Sender);
    void frm12_edNummer1Change(QObject* Sender);
    void frm12_edNummer1KeyPress(QObject* Sender, QChar& Key);
    void frm12_imgAuswahlClick(QObject* Sender);
    void frm12_imgKalender1Click(QObject* Sender);
    void frm12_imgKalender2Click(QObject* Sender);
    void frm12_kalKalenderClick(QObject* Sender);
    void frm12_img_HilfeClick(QObject* Sender);
    // Owner drawing of the output kinds, the states and the report kinds.
    void frm12_cbErgebnisDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm12_cbStatusDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm12_cbMeldeartDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected);

    // The settings of section [Auswertung].
    int iKoordX = 10, iKoordY = 10;
    QString zDatumVon, zDatumBis, zUhrVon, zUhrBis;
    double dNummerVon = 0, dNummerBis = 999999999999999.0;
    int iStatus = 0;
    QString zBetrifft, zAuftrText, zMeldungsart, zKategorie, zStandort;
    bool oAlleAuftr = false;
    int iErgebnis = 2;
    bool oZeitKonvert = true;
    int iZeitKonvID = 1;
    bool oZeitSummen = true;

    // The clock lists: from 00:00 to 23:30, to 00:30 .. 23:30 and 23:59.
    static QStringList UhrzeitenVon();
    static QStringList UhrzeitenBis();
    // Number bounds in plain decimal form (999999999999999 stays so).
    static QString ZahlText(double wert);

    vcl::TEdit* frm12_edDatum1;
    vcl::TEdit* frm12_edDatum2;
    vcl::TLabel* frm12_lblDatum1;
    vcl::TLabel* frm12_lblDatum2;
    vcl::TImage* frm12_imgAuswahl;
    vcl::TImage* frm12_imgKalender1;
    vcl::TImage* frm12_imgKalender2;
    QCalendarWidget* frm12_kalKalender;
    int iKalenderTag = 0;  // 1 the calendar serves the from date, 2 the to date
    vcl::TComboBox* frm12_cbUhr1;
    vcl::TComboBox* frm12_cbUhr2;
    vcl::TEdit* frm12_edNummer1;
    vcl::TEdit* frm12_edNummer2;
    vcl::TComboBox* frm12_cbStatus;
    vcl::TEdit* frm12_edBetrifft;
    vcl::TEdit* frm12_edAuftragTxt;
    vcl::TComboBox* frm12_cbMeldeart;
    vcl::TComboBox* frm12_cbKategorie;
    vcl::TComboBox* frm12_cbStandort;
    vcl::TCheckBox* frm12_chkAusgeblendet;
    vcl::TCheckBox* frm12_chkZeitKonvert;
    vcl::TComboBox* frm12_cbZeitKonvert;
    vcl::TCheckBox* frm12_chkZeitSummen;
    vcl::TComboBox* frm12_cbErgebnis;
    vcl::TButton* frm12_btnStarten;
    vcl::TButton* frm12_btnStandard;
    vcl::TButton* frm12_btnBeenden;
    vcl::TButton* frm12_btnAktuell;
    vcl::TImage* frm12_img_Hilfe;
    vcl::TLabel* frm12_lblAuswertung;
    vcl::TStringGrid* frm12_grdListe;
    vcl::TProgressBar* frm12_proBalken;
    vcl::TStatusBar* frm12_stbStatus;

private:
    void EinstellungenLesen();
    void EinstellungenAusDialog();
    void Ausgeben(int art);
    // The bar at `fertig` of `gesamt` while files are written; the window keeps drawing.
    void Fortschritt(qint64 fertig, qint64 gesamt);
    bool Rot(QWidget* w) const;
};
extern TForm12* Form12;

}  // namespace kortavel
