#pragma once
// The client tool "Cliententool": the workstations that run the program (from
// the presence files), refreshed by hand or every few minutes, and on its page
// "Update" the distribution of update files into the users' program folders
// and a report of the users' settings files. Made at start, shown modally.

#include "platform/components.h"
#include "platform/components_trackbar.h"
#include "platform/forms.h"

namespace kortavel {

class TForm16 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm16(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm16_tmrStartTimer(QObject* Sender);
    // Tag of frm16_btn1_Aktuell: 0 a user's click (right 70), 1 the minute timer.
    void frm16_btn1_AktuellClick(QObject* Sender);
    void frm16_chk1_AutoCheckClick(QObject* Sender);
    void frm16_trb1_MinutenChange(QObject* Sender);
    void frm16_tmrMinutenTimer(QObject* Sender);
    void frm16_grd1_ClientDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm16_tabReiterDrawTab(int TabIndex, QPainter* Canvas, const QRect& Rect, bool Active);
    // Page "Update". Tag of frm16_img2_Aktuell: 0 click, 1 after the first pass, 2 silent.
    void frm16_img2_AktuellClick(QObject* Sender);
    void frm16_img2_AktuellUClick(QObject* Sender);
    void frm16_img2_KopierenClick(QObject* Sender);
    void frm16_btn2_UpdatenClick(QObject* Sender);
    // Tag of frm16_img2_INILesen: 0 whole files, 1 section [Netzwerk] only.
    void frm16_img2_INILesenClick(QObject* Sender);

    int iMinuten = 5;
    bool oAutoCheck = true;
    QString zUpdateQuelle;  // source folder of update files, ends with "/"
    int iVeraltet = 0;      // stale presence files of the last refresh

    vcl::TPageControl* frm16_tabReiter;
    vcl::TStringGrid* frm16_grd1_Client;
    vcl::TButton* frm16_btn1_Aktuell;
    vcl::TCheckBox* frm16_chk1_AutoCheck;
    vcl::TTrackBar* frm16_trb1_Minuten;
    vcl::TLabel* frm16_lbl1_Anzahl;
    vcl::TStatusBar* frm16_stbStatus;
    vcl::TButton* frm16_btnBeenden;
    vcl::TTimer* frm16_tmrMinuten;
    vcl::TTimer* frm16_tmrStart;
    vcl::TListBox* frm16_flb2_Update;
    vcl::TListBox* frm16_flb2_User;
    vcl::TButton* frm16_btn2_Updaten;
    vcl::TImage* frm16_img2_Aktuell;
    vcl::TImage* frm16_img2_INILesen;
    vcl::TLabel* frm16_lbl2_Akt1;
    vcl::TLabel* frm16_lbl2_Akt2;
    vcl::TLabel* frm16_lbl2_1;
    vcl::TListBox* frm16_lb2_Logbuch;
    vcl::TProgressBar* frm16_proBalken;
    vcl::TRichEdit* frm16_rtf2_Pseudo;

private:
    void Protokoll(const QStringList& zeilen);
    QStringList UpdateListe() const;
};
extern TForm16* Form16;

}  // namespace kortavel
