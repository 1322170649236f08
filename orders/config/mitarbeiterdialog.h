#pragma once
// The employee dialog "Mitarbeiterverwaltung": the list of table `mitarbeiter`
// with its group filter, the record editor, the assignment of employees to an
// order or an option, the user folder and the statistics per employee and
// status. One dialog object lives for the whole run; every opening sets its mode
// in the Tag of frm10_tabReiter (see DialogModus).

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/components.h"
#include "platform/forms.h"

namespace vcl {
class TTimer;
}

namespace kortavel {

class TForm1;

// The names of an assignment value: "A / B" gives A and B (whole names, blanks
// trimmed, empty elements skipped, placeholders such as "<unbekannt>" dropped,
// each name once without regard to case).
QStringList ZuordnungNamen(const QString& wert);
// The value the dialog writes for the assigned names.
QString ZuordnungWert(const QStringList& namen);
// Position of a name in a list, compared without regard to case; -1 when missing.
int NamenIndex(const QStringList& namen, const QString& name);

// What a dialog mode shows and does.
struct DialogModus {
    QString okCaption;       // caption of frm10_btnOK
    QString eingabeCaption;  // caption of the page "Eingabe"
    int eingabeBild = 28;    // image of that page
    int ersteSeite = 0;      // 0 Liste, 2 Userordner, 3 Statistik
    bool okAktiv = true;
    bool verwalten = false;  // new/copy/delete and field editing
    bool zuordnen = false;   // the group/assignment panel beside the list
    int zielFeld = 0;        // order field written by OK (6, 7), 0 none
    bool option = false;     // OK writes the option input field
    int recht = 0;           // right required at start, 0 none
};
// 0 manage, 1 statistics, 2 assign (field 6), 3 acceptor (field 7), 4 user
// folder, 5 employee list, 6/7 employees for an option, 8 show one employee;
// any other value shows the list and its OK only closes.
DialogModus ModusVon(int modus);

// The statistics: for every employee name the orders per status (index 0 =
// status 1 "Erledigt" ... 7 = status 8 "Gesperrt").
struct StatistikZeile {
    QString name;
    int anzahl[8] = {};
};
struct StatistikAuftrag {
    QString record;       // order record
    bool versteckt = false;  // hidden in the main list
};
struct StatistikErgebnis {
    std::vector<StatistikZeile> zeilen;
    int treffer = 0;  // names of orders that matched an employee
};
// An order counts for its accepting employee (field 7) and, with `zugeordnet`,
// for every assigned one (field 6), each whole name once; hidden orders only
// with `versteckte`. An order with an unknown status raises the matches only.
StatistikErgebnis MitarbeiterStatistik(const QStringList& namen, const std::vector<StatistikAuftrag>& auftraege,
                                      bool zugeordnet, bool versteckte);

// The settings of section [Mitarbeiter] of the settings file.
struct MitarbeiterEinstellungen {
    int x = 10, y = 10, b = 400, h = 400;
    int splitter = 100;
    QString spalteBr;
    bool gruppen = false, rahmenZ = false, rahmenS = false, automEin = true, grossKl = false, abfrage = true,
         sttZeile = true, sttStatus = false, rahmenZ2 = false, rahmenS2 = false, sttBlend = false, anahmeZu = false;
};

class TForm10 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm10(QWidget* owner = nullptr);

    // ==== Frame ====
    vcl::TPageControl* frm10_tabReiter;
    vcl::TTabSheet* frm10_tabListe;
    vcl::TTabSheet* frm10_tabEingabe;
    vcl::TTabSheet* frm10_tabUser;
    vcl::TTabSheet* frm10_tabStatistik;
    vcl::TButton* frm10_btnOK;
    vcl::TButton* frm10_btnAbbrechen;
    vcl::TProgressBar* frm10_proBalken;
    vcl::TTimer* frm10_tmrStart;
    vcl::TTimer* frm10_tmrEingabe;

    // ==== Page "Liste" ====
    vcl::TPanel* frm10_panGruppe;
    vcl::TComboBox* frm10_cb1_Gruppen;
    vcl::TPanel* frm10_panSplitter;
    vcl::TLabel* frm10_lbl1_Zuordnungen;
    vcl::TListBox* frm10_lb1_Mitarbeiter;
    vcl::TButton* frm10_img1_ListeEinfuegen;
    vcl::TButton* frm10_img1_ListeAlleEin;
    vcl::TButton* frm10_img1_ListeEntfernen;
    vcl::TButton* frm10_img1_ListeLeeren;
    vcl::TLabel* frm10_lbl1_Info;
    vcl::TStringGrid* frm10_grd1_Liste;
    vcl::TEdit* frm10_ed1_Suche;
    vcl::TButton* frm10_btn1_Suchen;
    vcl::TCheckBox* frm10_chk1_GrKlein;
    vcl::TButton* frm10_img1_PoolNr;
    vcl::TButton* frm10_img1_Optionen;
    vcl::TCheckListBox* frm10_clb1_Optionen;
    // Shown in debug mode only: the reload, assignment and group commands, the
    // group colours (entry n colours the group at position n of the group list)
    // and the dialog's work area.
    vcl::TButton* frm10_btn1_Aktuell;
    vcl::TButton* frm10_btn1_AktuellZ;
    vcl::TButton* frm10_btn1_Gruppen;
    vcl::TComboBox* frm10_clb1_Farben;
    vcl::TRichEdit* frm10_rtfPseudo;

    // ==== Page "Eingabe" ====
    vcl::TLabel* frm10_lbl2_Info;
    vcl::TLabel* frm10_lbl2_iInd;
    vcl::TStringGrid* frm10_grd2_Eingabe;
    vcl::TPanel* frm10_pan2_Bereich;
    vcl::TComboBox* frm10_cb2_Bereich;
    vcl::TCheckBox* frm10_chk2_Bereich;
    vcl::TLabel* frm10_lbl2_Hinweis;
    vcl::TButton* frm10_btn2_BereichOK;
    vcl::TButton* frm10_btn2_BereichCancel;
    vcl::TButton* frm10_btn2_Eintragen;
    vcl::TButton* frm10_img2_Abbruch;
    vcl::TButton* frm10_img2_Neu;
    vcl::TButton* frm10_img2_Kopieren;
    vcl::TButton* frm10_img2_Loeschen;
    vcl::TButton* frm10_img2_Optionen;
    vcl::TCheckListBox* frm10_clb2_Optionen;
    vcl::TButton* frm10_btn2_Aktuell;  // debug mode only

    // ==== Page "Userordner" ====
    vcl::TLabel* frm10_lbl3_Info;
    vcl::TListBox* frm10_dlb3_Ordner;
    vcl::TButton* frm10_img3_Ordner;

    // ==== Page "Statistik" ====
    vcl::TLabel* frm10_lbl4_Info;
    vcl::TLabel* frm10_lbl4_Anzahl;
    vcl::TButton* frm10_btn4_Aktuell;
    vcl::TStringGrid* frm10_grd4_Statistik;
    vcl::TButton* frm10_img4_Optionen;
    vcl::TCheckListBox* frm10_clb4_Optionen;

    // Settings between showings, written at closing.
    MitarbeiterEinstellungen lzEinst;
    // The mode of the current showing (copied from the Tag of frm10_tabReiter).
    int iFkt = 0;
    // Modes 6 and 7: the option input field that is read and written.
    vcl::TEdit* lzOptionFeld = nullptr;

    // ---- frame (mitarbeiterdialog_rahmen.cpp)
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm10_tmrStartTimer(QObject* Sender);
    void EinstellungenLesen();
    void EinstellungenSchreiben();
    void frm10_clb1_OptionenClickCheck(QObject* Sender);
    void frm10_clb2_OptionenClickCheck(QObject* Sender);
    void frm10_clb4_OptionenClickCheck(QObject* Sender);
    // Puts the mode's captions, pages and commands in place.
    void ModusAnwenden();

    // ---- list (mitarbeiterdialog_liste.cpp)
    void frm10_btn1_AktuellClick(QObject* Sender);
    void frm10_btn1_GruppenClick(QObject* Sender);
    void frm10_cb1_GruppenChange(QObject* Sender);
    void frm10_btn1_SuchenClick(QObject* Sender);
    void frm10_img1_PoolNrClick(QObject* Sender);
    // The record of a list row ("" outside the data rows).
    QString ListenRecord(int row) const;
    // The trimmed name (field 2) of a list row.
    QString ListenName(int row) const;

    // ---- input page (mitarbeiterdialog_eingabe.cpp)
    void frm10_grd1_ListeSelectCell(int col, int row, bool& canSelect);
    void frm10_btn2_AktuellClick(QObject* Sender);
    void frm10_grd2_EingabeSelectCell(int col, int row, bool& canSelect);
    void frm10_tmrEingabeTimer(QObject* Sender);
    void frm10_btn2_BereichOKClick(QObject* Sender);
    void frm10_btn2_BereichCancelClick(QObject* Sender);
    void frm10_img2_AbbruchClick(QObject* Sender);
    void frm10_btn2_EintragenClick(QObject* Sender);
    void frm10_img2_NeuClick(QObject* Sender);
    void frm10_img2_KopierenClick(QObject* Sender);
    void frm10_img2_LoeschenClick(QObject* Sender);
    // The record being edited.
    QString EingabeRecord() const;

    // ---- modes and assignment (mitarbeiterdialog_modi.cpp)
    void frm10_btnOKClick(QObject* Sender);
    void frm10_btnAbbrechenClick(QObject* Sender);
    void frm10_grd1_ListeDblClick(QObject* Sender);
    void frm10_btn1_AktuellZClick(QObject* Sender);
    void frm10_img1_ListeEinfuegenClick(QObject* Sender);
    void frm10_img1_ListeAlleEinClick(QObject* Sender);
    void frm10_img1_ListeEntfernenClick(QObject* Sender);
    void frm10_img1_ListeLeerenClick(QObject* Sender);
    void frm10_cb1_GruppenDblClick(QObject* Sender);
    void frm10_lb1_MitarbeiterDblClick(QObject* Sender);
    void frm10_btn3_AktuellClick(QObject* Sender);
    void frm10_img3_OrdnerClick(QObject* Sender);
    void frm10_lbl3_InfoClick(QObject* Sender);
    void frm10_btn3_AnlegenClick(QObject* Sender);
    // The assigned names, in order.
    QStringList Zugeordnet() const { return frm10_lb1_Mitarbeiter->Items(); }

    // ---- statistics (mitarbeiterdialog_statistik.cpp)
    void frm10_btn4_AktuellClick(QObject* Sender);

    // Opens the dialog modally in a mode for the main window (form Tag 1).
    int Oeffnen(int modus, const QString& name = QString());

private:
    void SeiteListeAnlegen();
    void SeiteEingabeAnlegen();
    void SeiteUserAnlegen();
    void SeiteStatistikAnlegen();
    void ListeZeichnen(int col, int row, QPainter* p, const QRect& r, bool selected);
    void EingabeZeichnen(int col, int row, QPainter* p, const QRect& r, bool selected);
    void StatistikZeichnen(int col, int row, QPainter* p, const QRect& r, bool selected);
    void ZuordnungCaption();
    void Zeigen(vcl::TTabSheet* seite);
    void Fehler(const char* handler, const std::exception& e);
    // Sets the input commands for the states "shown" (false) and "edited" (true).
    void EingabeBearbeitet(bool bearbeitet);

    bool oKeinVerbindungGezeigt = false;  // the offline warning once per showing
    QString zOriginalName;                // the stored name of the edited record ("" new or copy)
};
extern TForm10* Form10;

// The employee commands of the main window's menus.
void MitarbeiterMenuesVerbinden(TForm1& f);
// Opens the dialog for an order field: 6 assignment (mode 2), 7 acceptor (mode 3).
// True when the user took the choice (OK), false when the dialog was left without it.
bool MitarbeiterZuordnen(int feld);
// Opens the dialog for an option's input field (input type 10: mode 6, 9: mode 7),
// from the configuration dialog.
void MitarbeiterFuerOption(vcl::TEdit* feld, int eingabeTyp);

}  // namespace kortavel
