#pragma once
// The search and list dialog: finds orders of the loaded order list by search
// words, or shows one of the predefined lists or a personal list of them. It
// reads no database; its result grid holds one order record per row in column 0.

#include "platform/components.h"
#include "platform/forms.h"

#include <QStringList>

#include <exception>

namespace kortavel {

class TForm6 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner = nullptr);
    ~TForm6() override;

    // Options and state kept between openings.
    bool oRahmenZ = false;
    bool oRahmenS = true;
    bool oZeileOdd = true;
    bool oGrossKlein = false;
    bool oSortAbwaerts = false;
    bool oListenModus = false;
    bool oListAusgeb = false;
    bool oSuchAusgeb = true;
    int iSortR6 = 1;
    int iListe = 0;
    int iPersoIndex = 0;
    QString zDialogTitel;
    QString zTitel;
    QString zMaske;
    QString zPersoTitel;
    QString zPersoMaske;
    vcl::TStringGrid* lzQuelle = nullptr;
    // The evaluation result the list type 75 reads; empty: Auswertung.txt of the temp folder.
    QString zAuswertungDatei;

    // Components.
    vcl::TCheckBox* frm6_chkModusL;
    vcl::TEdit* frm6_edSuchen;
    vcl::TLabel* frm6_lblSuchen;
    vcl::TLabel* frm6_lblTitel1;
    vcl::TLabel* frm6_lblTitel5;
    vcl::TStringGrid* frm6_grdDaten;
    vcl::TProgressBar* frm6_proBalken;
    vcl::TStatusBar* frm6_stbStatus;
    vcl::TTimer* frm6_tmrStart;
    vcl::TPanel* frm6_panSuchen;
    vcl::TComboBox* frm6_cbFilter;
    vcl::TCheckBox* frm6_chkGrossKlein;
    vcl::TCheckBox* frm6_chkAusgeblendet;
    vcl::TButton* frm6_btnFilterGo;
    vcl::TButton* frm6_btnPopup;
    vcl::TImage* frm6_imgInformation;
    vcl::TCheckListBox* frm6_clbOptionen;
    vcl::TImage* frm6_imgHilfe;
    vcl::TImage* frm6_imgOptionen;
    vcl::TImage* frm6_imgPersoenlich;
    vcl::TImage* frm6_imgMarkierten;
    vcl::TImage* frm6_imgListeEnde;
    vcl::TImage* frm6_imgExport;
    vcl::TImage* frm6_imgHTML;
    vcl::TImage* frm6_imgEditor;
    vcl::TImage* frm6_imgSchere;
    vcl::TButton* frm6_btnAnzeigen;
    vcl::TButton* frm6_btnListeAkt;
    vcl::TButton* frm6_btnBeenden;
    vcl::TPanel* frm6_panPersoenlich;
    vcl::TCheckListBox* frm6_clb1_Felder;
    vcl::TListBox* frm6_lb1_Auswahl;
    vcl::TLabel* frm6_lbl1_5;
    vcl::TButton* frm6_btn1_ListeAkt;
    vcl::TButton* frm6_btn1_Aktualisieren;
    vcl::TImage* frm6_img1_FelderAlle;
    vcl::TImage* frm6_img1_FelderAufheben;
    vcl::TImage* frm6_img1_Sichern;
    vcl::TImage* frm6_img1_Laden;
    vcl::TImage* frm6_img1_Loeschen;
    vcl::TImage* frm6_img1_Beenden;

    // Showing, modes and start (suchdialog_start.cpp).
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm6_chkModusLClick(QObject* Sender);
    void frm6_tmrStartTimer(QObject* Sender);
    void frm6_clbOptionenClickCheck(QObject* Sender);
    void frm6_imgOptionenClick(QObject* Sender);
    void frm6_btnBeendenClick(QObject* Sender);
    void frm6_imgHilfeClick(QObject* Sender);

    // Search (suchdialog_suchen.cpp).
    void frm6_btnFilterGoClick(QObject* Sender);
    void frm6_cbFilterKeyPress(QObject* Sender, QChar& Key);
    void frm6_btnPopupClick(QObject* Sender);
    void frm6_cbFilterChange(QObject* Sender);
    void frm6_chkGrossKleinClick(QObject* Sender);
    void frm6_chkAusgeblendetClick(QObject* Sender);
    void frm6_imgInformationClick(QObject* Sender);

    // Lists and personal lists (suchdialog_listen.cpp).
    void frm6_btnListeAktClick(QObject* Sender);
    void frm6_btn1_AktualisierenClick(QObject* Sender);
    void frm6_lb1_AuswahlClick(QObject* Sender);
    void frm6_btn1_ListeAktClick(QObject* Sender);
    void frm6_img1_LadenClick(QObject* Sender);
    void frm6_clb1_FelderClickCheck(QObject* Sender);
    void frm6_imgPersoenlichClick(QObject* Sender);

    // Result grid (suchdialog_gitter.cpp).
    void frm6_grdDatenDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm6_grdDatenMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm6_btnAnzeigenClick(QObject* Sender);
    void frm6_imgMarkiertenClick(QObject* Sender);
    void frm6_imgListeEndeClick(QObject* Sender);
    void frm6_imgSchereClick(QObject* Sender);
    void frm6_imgExportClick(QObject* Sender);
    void frm6_imgEditorClick(QObject* Sender);

    // Sorts the result grid by field `feld` as a click on its title does.
    void ErgebnisSortieren(int feld);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KomponentenAnlegen();
    void ModusLayout();
    void EinstellungenLesen();
    void EinstellungenSchreiben();
    void Ergebnis(int treffer);
    void FelderAnwenden(const QString& maske, bool auswahlLoeschen);
    QString FelderMaske() const;
    QString AuswertungsPfad() const;
    QString ListenPfad() const;
    void ListenSchreiben();
    void Fehler(const std::exception& e, const char* handler);
    int iPopupPos = 0;
};
extern TForm6* Form6;

// Opens the dialog modally in list mode with list type `typ` (0: search mode,
// with `suchText` run at once when not empty). For the evaluation list (75)
// `auswertungDatei` names the result file to show; empty: Auswertung.txt of the temp folder.
int ListenDialogOeffnen(int typ, const QString& suchText = QString(), const QString& auswertungDatei = QString());

}  // namespace kortavel
