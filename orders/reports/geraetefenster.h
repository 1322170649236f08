#pragma once
// The device-inventory link: a read-only window onto table `geraete` of the
// device database over the main window's second connection. Its settings page,
// the connect toggle, the search, the device list and the one-device view.
// Settings in section [Tavrin_Quendra] of kunde.ini.

#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

class TForm1;

class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);

    // ==== Settings, connect and search (orders/reports/geraetefenster.cpp, geraetefenster_verbindung.cpp) ====
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm5_tmrStartTimer(QObject* Sender);
    void frm5_btnAktuellClick(QObject* Sender);
    void frm5_img1_ConnectClick(QObject* Sender);
    void frm5_btn1_OKClick(QObject* Sender);
    void frm5_img1_DBResetClick(QObject* Sender);
    void frm5_img1_DBStatusClick(QObject* Sender);
    void frm5_chk1_PasswortClick(QObject* Sender);
    void frm5_btn3_AnfrageClick(QObject* Sender);
    void frm5_btn3_AnfrageIClick(QObject* Sender);
    void frm5_ed3_BegriffIKeyPress(QObject* Sender, QChar& Key);
    void frm1_img1_VorlageClick(QObject* Sender);
    void frm5_img1_HilfeClick(QObject* Sender);
    void frm5_img3_HilfeClick(QObject* Sender);
    void frm5_btnBeendenClick(QObject* Sender);

    // ==== Device list and device view (orders/reports/geraetefenster_liste.cpp) ====
    void frm5_btn4_AktuellClick(QObject* Sender);
    void frm5_img4_IndexFirstClick(QObject* Sender);
    void frm5_img4_IndexBackClick(QObject* Sender);
    void frm5_img4_IndexNextClick(QObject* Sender);
    void frm5_img4_IndexLastClick(QObject* Sender);
    void frm5_img5_DatenClick(QObject* Sender);
    void frm5_btn5_AktuellClick(QObject* Sender);
    void frm5_grd5_ListeMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm5_img5_OptionenClick(QObject* Sender);
    void frm5_chk5_ListeOptsClickCheck(QObject* Sender);
    void frm5_grd5_ListeDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm5_grd4_DatenDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm5_tabReiterDrawTab(int Index, QPainter* Canvas, const QRect& Rect, bool Active);
    void frm5_img4_ExportClick(QObject* Sender);
    void frm5_img4_HTMLClick(QObject* Sender);
    void frm5_img5_ExportClick(QObject* Sender);
    void frm5_img5_HTMLClick(QObject* Sender);
    void frm5_img4_HilfeClick(QObject* Sender);
    void frm5_img5_HilfeClick(QObject* Sender);

    // The connection parameter string of the current access data.
    QString LinkParameter() const;
    // After a statement failed: when the second connection is gone (server
    // stopped, connection dropped), the link becomes inactive and the user is told why.
    void VerbindungVerloren();

    bool oLinkAktiv = false;
    bool oLinkCompress = false;
    bool oLinkEncrypted = false;
    bool oRahmenZ = false;
    bool oRahmenS = false;
    bool oZeilenGr = true;
    bool oSortAbwaerts = false;
    int iSortR5 = 0;
    QString zLinkDatenbank;
    QString zLinkHost;
    QString zLinkBankname;
    QString zLinkBenutzer;
    QString zLinkPasswort;
    QString zLinkParameter;
    QString zGeraeteFelder;
    int iStatusFarbe = 0;  // background of the status bar (0x00BBGGRR), 0 = window colour

    vcl::TPageControl* frm5_tabReiter;
    vcl::TTabSheet* frm5_tabKonfig;
    vcl::TTabSheet* frm5_tabStatus;
    vcl::TTabSheet* frm5_tabAnfrage;
    vcl::TTabSheet* frm5_tab4_Daten;
    vcl::TTabSheet* frm5_tabListe;
    vcl::TStatusBar* frm5_stbStatus;
    vcl::TTimer* frm5_tmrStart;
    vcl::TButton* frm5_btnAktuell;
    vcl::TButton* frm5_btnBeenden;

    // configuration page
    vcl::TEdit* frm5_ed1_Hostname;
    vcl::TEdit* frm5_ed1_Database;
    vcl::TCheckBox* frm5_chk1_Kompress;
    vcl::TCheckBox* frm5_chk1_Encrypt;
    vcl::TEdit* frm5_ed1_Benutzer;
    vcl::TEdit* frm5_ed1_Passwort1;
    vcl::TEdit* frm5_ed1_Passwort2;
    vcl::TCheckBox* frm5_chk1_Passwort;
    vcl::TButton* frm5_btn1_OK;
    vcl::TButton* frm5_btn1_dbConnect;
    vcl::TImage* frm5_img1_Connect;
    vcl::TImage* frm5_img1_DBStatus;
    vcl::TImage* frm5_img1_DBReset;
    vcl::TImage* frm5_img1_Hilfe;
    vcl::TLabel* frm5_lb1_DBDaten;
    vcl::TLabel* frm5_lb1_DBFelder;

    // status page
    vcl::TRichEdit* frm5_rtf2_Status;
    vcl::TImage* frm1_img1_Vorlage;

    // search page
    vcl::TEdit* frm5_ed3_Begriff;
    vcl::TComboBox* frm5_cb3_Bereich;
    vcl::TComboBox* frm5_cb3_SQL;
    vcl::TButton* frm5_btn3_Anfrage;
    vcl::TEdit* frm5_ed3_BegriffI;
    vcl::TComboBox* frm5_cb3_BereichI;
    vcl::TComboBox* frm5_cb3_SQLI;
    vcl::TButton* frm5_btn3_AnfrageI;
    vcl::TEdit* frm5_ed3_SQL;
    vcl::TLabel* frm5_lbl3_SQL;
    vcl::TPanel* frm5_pan3_Info;
    vcl::TImage* frm5_img3_Hilfe;

    // device view page
    vcl::TStringGrid* frm5_grd4_Daten;
    vcl::TLabel* frm5_lbl4_Index;
    vcl::TButton* frm5_btn4_Aktuell;
    vcl::TImage* frm5_img4_IndexFirst;
    vcl::TImage* frm5_img4_IndexBack;
    vcl::TImage* frm5_img4_IndexNext;
    vcl::TImage* frm5_img4_IndexLast;
    vcl::TImage* frm5_img4_Export;
    vcl::TImage* frm5_img4_HTML;
    vcl::TImage* frm5_img4_Hilfe;

    // list page
    vcl::TStringGrid* frm5_grd5_Liste;
    vcl::TButton* frm5_btn5_Aktuell;
    vcl::TImage* frm5_img5_Daten;
    vcl::TImage* frm5_img5_Optionen;
    vcl::TCheckListBox* frm5_chk5_ListeOpts;
    vcl::TImage* frm5_img5_Export;
    vcl::TImage* frm5_img5_HTML;
    vcl::TImage* frm5_img5_Hilfe;

private:
    void LinkZustand();  // the common end of a connect or disconnect
    // The warning that the link is not active, with the reason when one is known.
    void NichtAktivMelden(const QString& grund = QString());
    void Verbinden();
};
extern TForm5* Form5;

// Opens the window non-modally over the main window; `vorgabe` pre-fills the
// search from the order of the list page (1), the order page (2) or nothing (0).
void Form5Oeffnen(int vorgabe);
// The images that open it from the list page and the order page (after the order text's tools exist).
void Form5BilderAnlegen(TForm1& f);
// Wires and enables the "Extern" menu items of the device link.
void Form5MenuesVerbinden(TForm1& f);

}  // namespace kortavel
