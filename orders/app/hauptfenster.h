#pragma once
// The main window of the order program and, at the same time, its program-wide
// context: settings, folders, lists and the components that every other part of
// the program reads and writes through the global pointer Form1. The shared
// members and components live in common::MainContext; this class adds the order
// program's own. Handlers are defined in the files of the area that owns them.

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "orders/background/termine_abdruck.h"
#include "platform/components.h"

class QSplitter;
class QThread;

namespace vcl {
class Eingabeschleuse;
class TIniFile;
}

namespace kortavel {

struct FreigabePass;
enum class SperrErgebnis;

class TForm1 : public common::MainContext {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- Handlers --------------------------------------------------------------
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm1_tmrStartTimer(QObject* Sender);
    void frm1_MenuRemote_LaptopClick(QObject* Sender);
    void frm1_MenuDatei_BeendenClick(QObject* Sender);

    // ---- Connection and database panel (hauptfenster_dbseite.cpp) --------------------
    // The connect command of the data layer's guard: frm1_btn2_dbConnectClick.
    void ConnectCommand() override;
    void frm1_btn1_dbConnectClick(QObject* Sender);
    void frm1_btn2_dbConnectClick(QObject* Sender);
    void frm1_imgDBEinblendenClick(QObject* Sender);
    void frm1_imgDBLoeschClick(QObject* Sender);
    void frm1_imgDB_OptionenClick(QObject* Sender);
    void frm1_imgDBSichernClick(QObject* Sender);
    // Reads the connection settings of the editor's kunde_pelsamo.ini into the members.
    void VerbindungLesen();
    // The editor is started once per run after a connect that left the connection closed.
    bool oEditorGestartet = false;

    // ---- Settings file kunde.ini ----------------------------------------------
    // Reads every key the main window loads at start into its member (one file,
    // opened once); returns the stored window bounds (left, top, width, height).
    QRect SettingsLesen();
    // Writes every key the main window stores; false when the file could not be
    // written (`fehler` says why; the file is then left as it was).
    bool SettingsSchreiben(QString* fehler = nullptr);

    // ---- Start-up helpers (also used by tests) --------------------------------
    // Derives the program folder and every folder below it.
    void OrdnerAbleiten(const QString& programmPfad);
    // Window bounds corrected to at least 990 x 700 and onto the desktop.
    static QRect FensterGrenzen(const QRect& gespeichert, const QSize& desktop);
    // Show flag per status code 0..8 from the stored status record.
    static std::array<bool, 9> StatusZeigenLesen(const QString& record);
    // The status record stored for codes 1 .. anzahl-1.
    static QString StatusRecord(const std::array<bool, 9>& zeigen, int anzahl);
    // Fills the filter box from zFilterCombo and zFilterText.
    void FilterBoxFuellen();
    // Title row of the order list from zTAuftrag in the order of zFeldAuftrL.
    void ListeTitelSetzen();
    // The list's width record with every width between 1 and kMindestSpaltenBreite - 1
    // replaced by the field's shipped default; 0 stays hidden, every other width the
    // user set stays as it is.
    static QString ListenBreitenLesbar(const QString& breiten);
    static constexpr int kMindestSpaltenBreite = 16;

    // ---- Program mode (identity members are in MainContext) ---------------------
    bool oLaptopMode = false;
    QString zKommandozeile;  // the whole command line; empty: taken from the application

    // ---- Folders (each ends with "/") -----------------------------------------
    QString zAuftraegePfad;
    QString zMessagesPfad;
    QString zBerichtePfad;
    QString zHTMLPfad;
    QString zVorlagenPfad;
    QString zUpdatePfad;
    QString zUserPfad;
    // [Netzwerk] keys whose folder could not be reached at start: the stored
    // value and the local folder used for this run only.
    QHash<QString, std::pair<QString, QString>> lzNetzwerkRueckfall;

    // ---- Current user ---------------------------------------------------------
    bool oPasswortSchutz = false;
    // The words that stood in the program before and are settings now:
    // [ProgStart] Zugriffswort, the start-up access word, and [Benutzer]
    // Standardpasswort, the password of the default user record.
    QString zZugriffswort;
    QString zStandardPasswort;

    // ---- Shared lists and run-time state --------------------------------------
    QStringList lzStatus;  // item index = status code; looked up without regard to case
    std::array<bool, 9> oStatusZeigen{};
    std::array<int, 9> iStatusAnzahl{};
    // The list rows with an appointment, picked by a reload's status pass for the
    // appointment page built right after it; used only while the list's stand is
    // the one they were picked at and with the same choice of finished and
    // cancelled orders.
    struct TerminVorauswahl {
        bool da = false;
        quint64 stand = 0;
        bool ohneErledigt = false;
        bool ohneStorniert = false;
        std::vector<int> zeilen;
    } zTerminVorauswahl;
    // What the appointment page holds, so that a rebuild that would change
    // nothing leaves it as it is: the fingerprints (TerminAbdruck) of the
    // orders its rows were built from, the page's stand once written, and
    // whether a check wrote it last and from when until when that check's
    // result holds.
    struct TerminSeitenStand {
        bool da = false;
        quint64 stand = 0;
        bool geprueft = false;
        QDateTime von, bis;
        std::vector<quint64> abdruecke;
    } zTerminSeite;
    // The marks (ListenMerkmal) of the order list's rows as its last load read
    // them, valid while the list's content stand is zListenMerkmaleStand.
    std::vector<quint8> zListenMerkmale;
    quint64 zListenMerkmaleStand = 0;
    QStringList zListenMerkmaleStatus;  // the status list they were noted with
    // The fingerprints of the orders with an appointment, worked out by the
    // last load while it read them: the appointment page's check after a
    // reload reads them instead of the records.
    TerminAbdruecke zListenTerminAbdruecke;
    // The list is loaded as if its order numbers were digits alone, as the
    // program makes them; off once a load found one that is not (read then with
    // the server's weights of the number).
    bool oListeNummerZiffern = true;
    QStringList lzUndo;
    std::array<QPixmap, 4> bmpThread;
    QThread* thrClients = nullptr;
    QThread* thrEingang = nullptr;
    QThread* thrTermine = nullptr;
    QString zSpaltenNamen;
    QString zAuftragNrAktuell;
    QString zAuswahlGeladen;
    QString zUngelesen;
    QString zStandortListe;

    // ---- Grid layouts ---------------------------------------------------------
    QString zTAuftrag;
    QString zBAuftrag;
    QString zFeldAuftrL;
    QString zFeldAuftrD;
    QString zFAuftrag;
    QString zLAuftrag;
    QString zTAdressen;
    QString zBAdressen;
    QString zFeldAdresse;
    QString zTClienten;
    QString zBClienten;
    QString zBZuordnung;
    int iSplitH = 0;
    int iSplitA = 0;
    int iListeSpalte = 0;
    bool oListeSort = false;

    // ---- Settings ---------------------------------------------------------------
    int iExportID = 0;
    QString zExportPrg;
    QString zExportVorl;
    QString zExtGrafik;
    QString zExportGrf;
    QString zTavrinQuendra;
    QString zAbteilung;
    QString zHTMLDaten;
    QString zAusdruck;
    QString zVorgabe;
    QString zKundenlogo;
    QString zAufTxtFarb;
    QString zFilterText;
    QString zFilterCombo;
    int iFilterBer = 0;
    bool oFilterLoe = false;
    QString zMitarbeiter;
    int iInfoZeit = 0;
    int iMaxZeilen = 0;
    int iKarenzE = 0;
    int iZyklusE = 0;
    int iZyklusT = 0;
    int iPrioClients = 0;
    int iPrioEingang = 0;
    int iPrioTermine = 0;
    bool oStopEin = false;
    bool oStopTer = false;
    bool oAktivText = false;
    bool oExHTML_Alle = false;
    bool oNoUpdate = false;
    bool oUpdateWeb = false;
    bool oMaximiert = false;
    bool oNoAuswahl = false;
    bool oNoSchutz = false;
    bool oNrLang = false;
    bool oNrPool = false;
    bool oAutomZeit = false;
    bool oPflichtG = false;
    bool oNeuInfo = false;
    bool oPrioStat = false;
    bool oPflichtBC = false;
    bool oInfEinzel = false;
    bool oInfSumme = false;
    bool oInfErlSt = false;
    bool oEmailTabs = false;
    bool oEmailCRLF = false;
    bool oEmailSign = false;
    bool oEmailRTF = false;
    bool oEmailFile = false;

    // ---- Option-list flags of the tabs ------------------------------------------
    bool oAufFarbe = false;
    bool oHoeheTxt = false;
    bool oKursiv = false;
    bool oRahmenZ = false;
    bool oRahmenS = false;
    bool oStandorte = false;
    bool oFarbReduz = false;
    bool oBold_B1 = false;
    bool oBold_A1 = false;
    bool oListeNeue = false;
    bool oListeNTop = false;
    bool oListeLast = false;
    bool oMitAbfrag = false;
    bool oFeldCR = false;
    bool oFeldESC = false;
    bool oAutoListe = false;
    bool oAutoNeuZ = false;
    bool oTerminF = false;
    bool oBold_B2 = false;
    bool oBold_A2 = false;
    bool oWordWrapAuftrag = false;
    bool oTxtLink = false;
    bool oLinklist = false;
    bool oLinkBenu = false;
    bool oLinkAuto = false;
    bool oTxtBlank = false;
    bool oZeilenGrZugeordnet = false;
    bool oGitterZugeordnet = false;
    bool oZeilenGrTermine = false;
    bool oGitterTermine = false;
    bool oStatusTermine = false;
    bool oPruefen = false;
    bool oListeShow = false;
    bool oErledigtTermine = false;
    bool oStorniertTermine = false;
    bool oNurEinGB = false;
    bool oNoSound = false;
    bool oNoMeldung = false;
    bool oWordWrapHistorie = false;
    bool oAbsender = false;
    bool oAutoMove = false;
    bool oLogbuch = false;
    bool oWordWrapJournal = false;
    bool oAusBlend = false;
    bool oGrossKl = false;
    bool oZelleFarbe = false;
    bool oOption90 = false;  // set by the configuration dialog only, never stored

    // ---- Components ---------------------------------------------------------------
    // Top row: database panel (shared, from MainContext) and the user panel.
    vcl::TImage* frm1_imgDBEinblenden;
    vcl::TImage* frm1_imgDBLoesch;
    vcl::TImage* frm1_imgDB_Optionen;
    vcl::TImage* frm1_imgDBSichern;
    vcl::TImage* frm1_img2_DBStatus;
    vcl::TCheckListBox* frm1_chkDB_Opts;  // the option list of the database panel
    vcl::TPanel* frm1_panBenutzer;
    // "Benutzer: " + name + " (ID: " + n + ")", set by the user-list load and the log-in
    vcl::TLabel* frm1_lblBenutzer;
    // Main area.
    vcl::TPanel* frm1_panHaupt;
    vcl::TPanel* frm1_panDaten;
    QSplitter* frm1_splHaupt;
    vcl::TPanel* frm1_panReiter;
    vcl::TPanel* frm1_panStatus;
    // Left data panel.
    vcl::TPanel* frm1_panAuftragNr;
    vcl::TLabel* frm1_lblAuftragNr;
    vcl::TPanel* frm1_pan1_Schloss;
    vcl::TLabel* frm1_lbl1_SchutzInfo;
    vcl::TStringGrid* frm1_grdAuftrag;
    vcl::TPanel* frm1_panLastAuf;
    vcl::TListBox* frm1_lbLastAuf;
    vcl::TPanel* frm1_panUpdate;
    // Pages.
    vcl::TPageControl* frm1_tabReiter;
    vcl::TTabSheet* frm1_tabListe;
    vcl::TTabSheet* frm1_tabAuftrag;
    vcl::TTabSheet* frm1_tabText;
    vcl::TTabSheet* frm1_tabZugeordnet;
    vcl::TTabSheet* frm1_tabTermine;
    vcl::TTabSheet* frm1_tabHistorie;
    vcl::TTabSheet* frm1_tabEingang;
    vcl::TTabSheet* frm1_tabJournal;
    // Page "Liste".
    vcl::TPanel* frm1_pan1_Filter;
    vcl::TComboBox* frm1_cb1_Filter;
    vcl::TComboBox* frm1_cb1_FilterBer;
    vcl::TLabel* frm1_lbl1_FilterHG;
    vcl::TStringGrid* frm1_grd1_Liste;
    // Page "Daten".
    vcl::TPanel* frm1_pan2_Oben;
    vcl::TStringGrid* frm1_grd2_AuftragO;
    vcl::TPanel* frm1_pan2_Auftrag;
    vcl::TStringGrid* frm1_grd2_Auftrag;
    vcl::TRichEdit* frm1_rtf2_Auftrag;
    vcl::TLabel* frm1_lblEintragen;
    // Page "Auftrag".
    vcl::TPanel* frm1_pan3_Beschreibung;
    vcl::TComboBox* frm1_cb3_Farben;
    vcl::TPanel* frm1_pan3_Auftrag;
    vcl::TRichEdit* frm1_rtf3_Auftrag;
    // Page "Zuordnung".
    vcl::TStringGrid* frm1_grd4_Zuordnung;
    // Page "Termine".
    vcl::TComboBox* frm1_cb5_Termin;
    vcl::TComboBox* frm1_cb5_Zyklus;
    vcl::TStringGrid* frm1_grd5_Termine;
    // Page "Historie".
    vcl::TLabel* frm1_lbl6_HistoMax;
    vcl::TLabel* frm1_lbl6_Zeit;
    vcl::TMemo* frm1_mem6_Historie;
    // Page "Eingang".
    vcl::TComboBox* frm1_cb8_Zyklus;
    vcl::TEdit* frm1_ed8_ZeitEnde;
    vcl::TMemo* frm1_mem8_SQL;
    vcl::TStringGrid* frm1_grd8_Liste;
    // Page "Journal".
    vcl::TPanel* frm1_pan9_Journal;
    vcl::TRichEdit* frm1_rtf9_Journal;
    // Start-up panel.
    vcl::TPanel* frm1_panInfoTafel;
    vcl::TPanel* frm1_panInfoProg;
    vcl::TLabel* frm1_lblInfoText;
    // Hidden work area of the template and analysis functions.
    vcl::TRichEdit* frm1_rtfPseudo;
    // Timers.
    vcl::TTimer* frm1_tmrStart;
    vcl::TTimer* frm1_tmrWechsel;
    vcl::TTimer* frm1_tmrThreadC;
    vcl::TTimer* frm1_tmrThreadE;
    vcl::TTimer* frm1_tmrThreadT;
    // Menus (the others are reached by name).
    vcl::TMenuItem* frm1_MenuDatei_Beenden;
    vcl::TMenuItem* frm1_MenuRemote_Laptop;
    vcl::TMenuItem* frm1_MenuRemote_Auswahl;
    vcl::TMenuItem* frm1_MenuRemote_Schutz;
    vcl::TMenuItem* frm1_MenuZusatz_Clienten;
    vcl::TMenuItem* frm1_MenuZusatz_ClientUpdate;
    vcl::TMenuItem* frm1_MenuDebugmodus;
    vcl::TMenuItem* frm1_MenuDebug_PseudoMeldEinzeln;
    vcl::TMenuItem* frm1_MenuVorlage_SubAuftrag;
    vcl::TMenuItem* frm1_MenuVorlage_SubOriginal;
    vcl::TMenuItem* frm1_MenuHilfe_Information;

    // ==== Order list: loading, filter, status view (liste) ====
    // Builds the page "Liste", the employee selector and the status panel (hauptfenster_layout_liste.cpp).
    void ListenSeiteAnlegen();
    // Loading (orders/orders/liste_laden.cpp). Aktualisieren: mode 0 or 100 loads the
    // list from table auftraege sorted by `spalte` (sample data without a database); 1, or 0 after a failure.
    int Aktualisieren(int modus, int ersteSpalte, int absteigend, const QString& spalte, vcl::TStringGrid* grid);
    void frm1_btn1_AktuellClick(QObject* Sender);
    // Status view and window mode (liste_statusansicht.cpp).
    void frm1_btnStatusAktClick(QObject* Sender);
    // The eight status images share it; the image's Tag is its status code.
    void frm1_imgStatusClick(QObject* Sender);
    void frm1_btnMarkierenClick(QObject* Sender);
    // Filter (liste_filter.cpp).
    void frm1_img1_FilterClick(QObject* Sender);
    void frm1_img1_FilterInfoClick(QObject* Sender);
    void frm1_img1_FilterOKClick(QObject* Sender);
    void frm1_img1_FilterCancelClick(QObject* Sender);
    void frm1_img1_FilterSchereClick(QObject* Sender);
    void frm1_img1_FilStartClick(QObject* Sender);
    void frm1_img1_Filter_CBoxClick(QObject* Sender);
    void frm1_img1_FilterTipClick(QObject* Sender);
    void frm1_cb1_FilterBerChange(QObject* Sender);
    void frm1_ed1_FilterEnter(QObject* Sender);
    // Search edit (liste_filter.cpp).
    void frm1_edSucheClick(QObject* Sender);
    void frm1_edSucheKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void frm1_btnSuchenClick(QObject* Sender);
    // Employee selector (liste_mitarbeiter.cpp).
    void frm1_cbMitarbeiterChange(QObject* Sender);
    void frm1_imgMitarbeiterClick(QObject* Sender);
    void frm1_lblMdtInfoClick(QObject* Sender);
    // Navigation (liste_navigation.cpp).
    void frm1_imgListeAnfangClick(QObject* Sender);
    void frm1_img1_ListeEndeClick(QObject* Sender);
    void frm1_img1_MarkiertenClick(QObject* Sender);
    void frm1_imgLastSchereClick(QObject* Sender);
    // The next row of the order list with a height above 0 from `start` on in steps
    // of `schritt` (+1 / -1), wrapping past either end; -1 when every data row is hidden.
    int SichtbareZeile(int start, int schritt) const;

    vcl::TPanel* frm1_pan1_Werkzeug;  // toolbar row above the order list
    vcl::TPanel* frm1_panMdtInfo;
    vcl::TLabel* frm1_lblMdtInfo;
    vcl::TComboBox* frm1_cbMitarbeiter;
    vcl::TImage* frm1_imgMitarbeiter;
    vcl::TButton* frm1_btn1_Aktuell;
    vcl::TLabel* frm1_lbl1_InfoAkt;
    vcl::TLabel* frm1_lbl1_Zaehler;
    vcl::TLabel* frm1_lblAufGes;
    vcl::TLabel* frm1_lblAufShow;
    vcl::TLabel* frm1_lblTab1;
    vcl::TImage* frm1_img1_Filter;
    vcl::TImage* frm1_img1_FilterInfo;
    vcl::TLabel* frm1_lbl1_FilterInfo;
    vcl::TImage* frm1_img1_FilStart;
    vcl::TImage* frm1_img1_FilterSchere;
    vcl::TImage* frm1_img1_Filter_CBox;
    vcl::TImage* frm1_img1_FilterTip;
    vcl::TImage* frm1_img1_FilterCancel;
    vcl::TEdit* frm1_ed1_Filter;
    vcl::TCheckBox* frm1_chk1_FilterLoe;
    vcl::TButton* frm1_btn1_FilterOK;
    vcl::TButton* frm1_btn1_FilterCancel;
    vcl::TCheckListBox* frm1_clb1_OptListe;
    vcl::TImage* frm1_imgListeAnfang;
    vcl::TImage* frm1_img1_ListeEnde;
    vcl::TImage* frm1_img1_Markierten;
    // Status panel: labels and images by status code 1..8 (index 0 unused).
    std::array<vcl::TLabel*, 9> frm1_lblStatus{};
    std::array<vcl::TImage*, 9> frm1_imgStatus{};
    vcl::TButton* frm1_btnStatusAkt;
    vcl::TButton* frm1_btnMarkieren;
    vcl::TEdit* frm1_edSuche;
    vcl::TButton* frm1_btnSuchen;

    // ==== Order list grid: drawing, sorting, selection (gitter) ====
    // Form defaults and events of the order list and the incoming-orders grid (listengitter_verbinden.cpp).
    void ListeGitterVerbinden();
    // Drawing (listengitter_maler.cpp): both grids.
    void frm1_grd1_ListeDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    // Selection, keys, wheel and mouse (listengitter_bedienung.cpp, listengitter_maus.cpp).
    void frm1_grd1_ListeSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void frm1_grd1_ListeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void frm1_grd1_ListeMouseWheelDown(QObject* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled);
    void frm1_grd1_ListeMouseWheelUp(QObject* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled);
    void frm1_grd1_ListeMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_grd1_ListeMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_grd1_ListeMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_grd1_ListeDblClick(QObject* Sender);
    // Column and row of the cell under the pointer (-1 outside the cells).
    vcl::TLabel* frm1_lbl1_GridC = nullptr;
    vcl::TLabel* frm1_lbl1_GridR = nullptr;
    // The row of the order list whose order the change timer loads (its Tag).
    vcl::TButton* frm1_btn2_Aktuell = nullptr;

    // ==== Start-up jobs, status bar, shutdown, presence and rights (start) ====
    // Start timer (hauptfenster_start*.cpp): job 0 phase 1, job 1 phase 2, job 20 field panel; the change timer (hauptfenster_wechsel.cpp).
    void frm1_tmrWechselTimer(QObject* Sender);
    void StartPhase1();
    void StartPhase2();
    void StartJobFeldauswahl();
    // Applies update_tk4.ini of the customer folder once and deletes it; true when there was one.
    bool EinstellungsUpdateAnwenden();
    // Whether the start-up asks for the log-in. Debug mode is no way around it.
    static bool AnmeldungZeigen(bool passwortSchutz, bool immerSchutz);
    // Worn-out widths are reset, empty layouts get their compiled defaults, reserve titles their names.
    void LayoutsVervollstaendigen();
    // Applies the titles and widths of every grid that has a default layout.
    void StandardLayoutsAnwenden();
    // "00:00" ... "23:55" in steps of five minutes.
    static QStringList UhrzeitListe();
    // "00 [Alle Bereiche]" and one entry per order field 1..24 from zTAuftrag.
    void FilterBereicheFuellen();
    // The last-orders list "Letzte_Aufträge.txt" of the customer folder.
    void LetzteAuftraegeLaden();
    bool LetzteAuftraegeSpeichern(QString* fehler = nullptr);

    // Close and resize (hauptfenster_beenden.cpp).
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormResize(QObject* Sender) override;
    // Waits, with the message loop running, until none of the three workers is busy or
    // `grenzeMs` has passed; a worker still busy then is named in the status log. True when all ended.
    bool AufWorkerWarten(int grenzeMs);
    // How long closing waits for running worker passes.
    int iWarteGrenze = 15000;

    // Status bar and main tabs (hauptfenster_statusleiste.cpp, hauptfenster_reiter.cpp).
    void frm1_stbStatusDrawPanel(int Panel, QPainter* Canvas, const QRect& Rect);
    void frm1_stbStatusMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_stbStatusMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_tabReiterChanging(QObject* Sender);
    void frm1_tabReiterChange(QObject* Sender);
    void frm1_tabReiterDrawTab(int TabIndex, QPainter* Canvas, const QRect& Rect, bool Active);
    void frm1_tabReiterMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_panDatenResize(QObject* Sender);
    void frm1_panReiterResize(QObject* Sender);
    // The page commands the tab captions name (F9 .. F12); list and appointments
    // stay closed while an order is edited.
    void frm1_MenuBearbeiten_ReiterListeClick(QObject* Sender);
    void frm1_MenuBearbeiten_ReiterDatenClick(QObject* Sender);
    void frm1_MenuBearbeiten_ReiterEingabeClick(QObject* Sender);
    void frm1_MenuBearbeiten_ReiterTerminClick(QObject* Sender);

    // Worker timers (orders/background/).
    void frm1_tmrThreadCTimer(QObject* Sender);
    void frm1_tmrThreadETimer(QObject* Sender);
    void frm1_tmrThreadTTimer(QObject* Sender);

    // Stop boxes, debug boxes and commands of the pages "Termine" and "Eingang".
    vcl::TCheckBox* frm1_chk5_Stopp;
    vcl::TCheckBox* frm1_chk8_Stopp;
    vcl::TCheckBox* frm1_chk8_Step;
    vcl::TCheckBox* frm1_chk8_Debug;
    vcl::TButton* frm1_btn5_Meldung;
    vcl::TButton* frm1_btn8_Verarbeiten;
    // Busy markers: Tag 1 while a pass of the appointment or incoming-orders worker runs.
    vcl::TImage* frm1_img5_Thread;
    vcl::TImage* frm1_img8_Thread;
    // Shown while incoming orders wait on the page "Eingang"; the tab is then drawn marked.
    vcl::TLabel* frm1_lblTab8;
    // The shutdown's progress line.
    vcl::TPanel* frm1_panThreadInfo;

    // ==== Appointments, reminder, assignment, history and journal pages ====
    // Components of the four pages (orders/background/termine_seite.cpp, zuordnung.cpp, historie_seite.cpp).
    void HintergrundSeitenAnlegen();
    void TermineSeiteAnlegen();
    void ZuordnungSeiteAnlegen();
    void HistorieSeiteAnlegen();
    // Page "Termine": build the list, due check, stop box, selectors, legend.
    void frm1_btn5_AktuellClick(QObject* Sender);
    void frm1_btn5_PruefenClick(QObject* Sender);
    void frm1_chk5_StoppClick(QObject* Sender);
    void frm1_cb5_TerminChange(QObject* Sender);
    void frm1_cb5_ZyklusChange(QObject* Sender);
    void frm1_img5_LegendeClick(QObject* Sender);
    void frm1_grd5_TermineDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    // One pass of the appointment worker: the due rows of a copy of the list, each handed to the reminder.
    void TerminePruefen();
    // The reminder (its row in the hint of frm1_btn5_Meldung) and the "Termine" window (termine_meldung.cpp).
    void frm1_btn5_MeldungClick(QObject* Sender);
    void frm1_img5_TerminListeClick(QObject* Sender);
    // The sound of the reminder in the customer folder.
    QString TerminSoundDatei() const;
    vcl::TButton* frm1_btn5_Aktuell = nullptr;
    vcl::TButton* frm1_btn5_Pruefen = nullptr;
    vcl::TProgressBar* frm1_pro5_Balken = nullptr;
    vcl::TLabel* frm1_lbl5_1 = nullptr;
    vcl::TLabel* frm1_lbl5_Zaehler = nullptr;
    vcl::TLabel* frm1_lblTab5 = nullptr;
    vcl::TPanel* frm1_pan5_Termine = nullptr;
    vcl::TPanel* frm1_pan5_Legende = nullptr;
    vcl::TImage* frm1_img5_Legende = nullptr;
    vcl::TImage* frm1_img5_TerminListe = nullptr;
    vcl::TImage* frm1_imgTermine = nullptr;  // status bar: the check is stopped
    // Page "Zuordnung" (orders/orders/zuordnung.cpp).
    void frm1_btn4_AktuellClick(QObject* Sender);
    void frm1_grd4_ZuordnungDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    vcl::TButton* frm1_btn4_Aktuell = nullptr;
    vcl::TLabel* frm1_lbl4_Info = nullptr;
    vcl::TLabel* frm1_lbl4_Zaehler = nullptr;
    vcl::TLabel* frm1_lblTab4 = nullptr;
    // Pages "Historie" and "Journal" (orders/orders/historie_seite.cpp).
    void frm1_btn6_AktuellClick(QObject* Sender);
    void frm1_img6_LoeschenClick(QObject* Sender);
    void frm1_img9_LoeschenClick(QObject* Sender);
    vcl::TButton* frm1_btn6_Aktuell = nullptr;
    vcl::TLabel* frm1_lbl6_Zaehler = nullptr;
    vcl::TLabel* frm1_lblTab6 = nullptr;
    vcl::TImage* frm1_img6_Loeschen = nullptr;
    vcl::TLabel* frm1_lblTab9 = nullptr;
    vcl::TImage* frm1_img9_Loeschen = nullptr;

private:
    // Components, hooks and providers of this section (hauptfenster_layout_start.cpp, hauptfenster_anbindung.cpp).
    void StartKomponentenAnlegen();
    void DienstQuellenSetzen();
    // The users file loader and the log-in of the start-up.
    void BenutzerListeLaden();
    void AnmeldungStarten();
    int m_reiterVorher = 0;    // page shown before the current change
    int m_panelZeiger = -1;    // status panel under the pointer at the last movement
public:

    // ==== Print and export commands of the "Datei" and "Extern" menus (orders/reports/hauptfenster_druck_export.cpp) ====
    // Binds the print and export items; the repeat item starts disabled.
    void DruckExportVerbinden();
    void frm1_menuDatei_ExportClick(QObject* Sender);
    void frm1_MenuDruckenClick(QObject* Sender);
    void frm1_menuDrucken_WiederholenClick(QObject* Sender);
    void frm1_MenuDruckereinrichtenClick(QObject* Sender);
    void frm1_MenuDruckerSeiteClick(QObject* Sender);
    // Export (ziel > 0) or print (ziel 0) of the active tab's component; nothing without an active tab.
    void ReiterAusgeben(bool drucken);
    // ==== Option menus, option lists of the pages, company logo (optionen) ====
    // Wires the option items and the logo items of "&Eigenschaften", makes the option
    // lists of the pages and the logo (hauptfenster_optionen_menu.cpp); MenuesAnlegen calls it.
    void OptionenAnbinden();
    // The seven option categories open the options page (right 4).
    void frm1_MenuKonfig_OptAllgemeinClick(QObject* Sender);
    void frm1_MenuKonfig_OptAnzeigeClick(QObject* Sender);
    void frm1_MenuKonfig_OptAuftraegeClick(QObject* Sender);
    void frm1_MenuKonfig_OptDruckerClick(QObject* Sender);
    void frm1_MenuKonfig_OptNetzwerkClick(QObject* Sender);
    void frm1_MenuKonfig_OptPrgstartClick(QObject* Sender);
    void frm1_MenuKonfig_OptSicherheitClick(QObject* Sender);
    // Company logo (hauptfenster_logo.cpp). Tag of frm1_imgLogo: 0 click, 1 choose, 2 default
    // logo, 3 hide, 99 start-up (show the stored logo).
    void frm1_imgLogoClick(QObject* Sender);
    void frm1_MenuKonfig_LogoSelClick(QObject* Sender);
    void frm1_MenuKonfig_LogoDelClick(QObject* Sender);
    void frm1_MenuKonfig_LogoHideClick(QObject* Sender);
    vcl::TPanel* frm1_panLogo = nullptr;
    vcl::TImage* frm1_imgLogo = nullptr;
    vcl::TLabel* frm1_symTrenner90 = nullptr;
    // Option lists of the pages (hauptfenster_optionslisten.cpp). Tag of a list: 0 the user
    // ticked an item, 99 show the members' values.
    void frm1_chkDB_OptsClickCheck(QObject* Sender);
    void frm1_clbOptionenClickCheck(QObject* Sender);
    void frm1_clbOptSucheClickCheck(QObject* Sender);
    void frm1_clb1_OptListeClickCheck(QObject* Sender);
    void frm1_clb2_OptDatenClickCheck(QObject* Sender);
    void frm1_clb3_OptTextClickCheck(QObject* Sender);
    void frm1_clb4_OptionenClickCheck(QObject* Sender);
    void frm1_clb5_OptionenClickCheck(QObject* Sender);
    void frm1_clb6_OptTextClickCheck(QObject* Sender);
    void frm1_clb8_OptionenClickCheck(QObject* Sender);
    void frm1_clb9_OptTextClickCheck(QObject* Sender);
    void frm1_cb3_FarbenChange(QObject* Sender);
    // The images that show and hide the lists.
    void frm1_imgOptionenClick(QObject* Sender);
    void frm1_img1_OptionenClick(QObject* Sender);
    void frm1_imgOptSuchenClick(QObject* Sender);
    void frm1_img2_OptionenClick(QObject* Sender);
    void frm1_img3_OptionenClick(QObject* Sender);
    void frm1_img4_OptionenClick(QObject* Sender);
    void frm1_img5_OptionenClick(QObject* Sender);
    void frm1_img6_OptionenClick(QObject* Sender);
    void frm1_img8_OptionenClick(QObject* Sender);
    void frm1_img9_OptionenClick(QObject* Sender);
    vcl::TCheckListBox* frm1_clbOptionen = nullptr;
    vcl::TCheckListBox* frm1_clbOptSuche = nullptr;
    vcl::TCheckListBox* frm1_clb2_OptDaten = nullptr;
    vcl::TPanel* frm1_pan3_OptText = nullptr;
    vcl::TCheckListBox* frm1_clb3_OptText = nullptr;
    vcl::TCheckListBox* frm1_clb4_Optionen = nullptr;
    vcl::TPanel* frm1_pan5_Optionen = nullptr;
    vcl::TCheckListBox* frm1_clb5_Optionen = nullptr;
    vcl::TCheckListBox* frm1_clb6_OptText = nullptr;
    vcl::TCheckListBox* frm1_clb8_Optionen = nullptr;
    vcl::TCheckListBox* frm1_clb9_OptText = nullptr;

private:
    void OptionslistenAnlegen();
    void LogoAnlegen();
    // The common part of every list's check handler; returns the mode it ran in.
    int OptionslisteAbgleichen(vcl::TCheckListBox* liste);

public:

    // ==== Log-in, users and rights administration (login) ====
    // User change: the log-in dialog (mode 0); a cancelled log-in ends the program (Tag 98).
    void frm1_MenuZusatz_SchutzClick(QObject* Sender);
    // Password change of the current user (right 3, then the dialog in mode 1).
    void frm1_MenuZusatz_PasswortClick(QObject* Sender);
    // frm1_lblBenutzer := "Benutzer: " + name + " (ID: " + (iBenutzerID + 1) + ")".
    void BenutzerLabelSetzen();
    // Puts the user change into the "Zusätze" menu and binds both menu items (the log-in dialog calls it).
    void AnmeldungAnbinden();
    // A log-in with name and password succeeded in this run; the password change and the
    // debug command wait for it, so nobody reaches them on the name of the last user.
    bool oAngemeldet = false;
    // The log-in dialog reports a completed log-in: user label, password change and debug command.
    void AnmeldungErfolgt();
    // Debug mode. Tag 0: after a log-in, right 99 (with the refusal message) switches oDebug;
    // Tag 99 (start) switches nothing. Either way the debug-only controls follow oDebug.
    void frm1_MenuDebugmodusClick(QObject* Sender);

    // ==== Orders: number pools, edit lock, date and time entry (auftrag) ====
    // ==== Order saving, new order, editor commands (speichern) ====
    // New order (orders/orders/neuer_auftrag.cpp). Tag of frm1_MenuAuftrag_Neu:
    // 0 plain, 1 from the template record in frm1_edAuftrag.
    void frm1_MenuAuftrag_NeuClick(QObject* Sender);
    // Editor commands (orders/orders/editor_befehle.cpp): save (F6), abandon (Esc;
    // Tag of frm1_lblAbbruch 1 = return after a save), change marker of the calendar.
    void frm1_lblEintragenClick(QObject* Sender);
    void frm1_lblAbbruchClick(QObject* Sender);
    // Makes the save and abandon labels, the new-order button, the hidden edits and
    // binds menu items and shortcuts (orders/app/hauptfenster_menu_auftrag.cpp); runs once.
    void AuftragBefehleAnlegen();
    vcl::TLabel* frm1_lbl2_Eintragen = nullptr;
    vcl::TLabel* frm1_lblAbbruch = nullptr;
    vcl::TSpeedButton* frm1_symNeu = nullptr;  // "Neu (F5)"; Tag 1 while a new order is open
    vcl::TEdit* frm1_edMails = nullptr;        // recipients of the order e-mail (pipe record)
    vcl::TEdit* frm1_edAuftrag = nullptr;      // template record for a new order
    // The edited order has no row yet (new or copied order): its first save only inserts.
    bool oErstEintrag = false;
    // The employee dialog a new order begins with (the option "Neuaufträge mit
    // Zuordnung beginnen") was left without a choice: the new order is given up.
    bool oNeuZuordnungVerworfen = false;
    // The edited order's row as read when the edit began (its number, stand and
    // record, orders/orders/auftragszeile.h): a save writes only over that state,
    // and only the fields that differ from that record.
    QString zStandNr, zStand, zStandRecord;
    // A save of this edit whose answer was lost (the record sent), while the table
    // could not be asked whether it was stored: the next save asks first. For an
    // update also the fields it wrote and the history entry it appended.
    QString zUngewiss;
    QList<int> zUngewissFelder;
    QString zUngewissHistorie;
    QString zUngewissText;  // the order text it sent whole, null when field 20 of the record
    // A copied order's values as the table stores them (field number and value),
    // and the copied record as read: its first save takes each value the input
    // left as read from the stored row, byte for byte.
    QList<QPair<int, QString>> zKopieGanz;
    QString zKopieGelesen;
    // The order text as last shown in the editors (AuftragsEditorText) and the
    // field value it was shown from: a save keeps that value while the text is so.
    QString zTextGezeigt, zTextWert;
    // An order editor's text.
    QString AuftragsEditorText(const vcl::TRichEdit* rtf) const;
    // A save stored this order, and the list's change timer has still to read the
    // order for the page: a read that fails tells that the order is stored.
    std::optional<common::db::NachSpeichern> zGespeichertLesen;
    // An edit is being opened (frm1_btn2_EingabeClick runs): the list's change timer
    // waits, so the window never loads another order into the edit as it starts.
    int iEingabeBeginnt = 0;
    // Keys and clicks wait here while the window moves between targets (a clicked
    // row loading, a field's input opening, an edit opening); see zielwechsel.cpp.
    vcl::Eingabeschleuse* lzSchleuse = nullptr;
    // The open field input holds a value its length refused; the refusal promised to
    // keep it, so an Esc typed before the refusal was answered does not throw it away.
    bool oEingabeAbgelehnt = false;
    // The order (its number) and the field the open field input was opened for, and
    // the order of the open date input: an input goes into its own field of its own
    // order or nowhere, whatever the window showed or did meanwhile.
    QString zEingabeNr, zTerminNr;
    int iEingabeFeld = 0;
    // Beginning the edit found fields the user changed that were changed elsewhere
    // too: the save that took the input stops, and the user decides on the notice.
    bool oFeldKonflikt = false;
    // the notice that the order was changed elsewhere, shown while its edit is open
    QString zStandHinweis;
    void EingabeSchleuseAnlegen();
    // A row clicked in the list and not yet loaded is loaded now: a command on the
    // current order acts on the row clicked last.
    void ZeilenwechselAbschliessen();
    // ==== Order editor: data grids, loading, edit mode, field entry, undo (bearbeiten) ====
    // Page "Daten" with the input components (hauptfenster_layout_daten.cpp) and the events of the three grids.
    void DatenSeiteAnlegen();
    void DatenGitterVerbinden();
    // The three order grids (orders/orders/datengitter_*.cpp).
    void frm1_grdAuftragDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm1_grdAuftragSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void frm1_grd2_AuftragOSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void frm1_grd2_AuftragSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    // Wheel over any of the three grids: handled, nothing moves.
    void frm1_grdAuftragMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled);
    // Loading the selected order (auftrag_laden.cpp): Tag 0 from the list row, 1 the lower grid's record.
    void frm1_btn2_AktuellClick(QObject* Sender);
    void frm1_btn3_AktuellClick(QObject* Sender);
    // Edit mode entry (bearbeiten.cpp): the Tag of frm1_btn2_Eingabe is the mode (0..4, 10, 11).
    void frm1_btn2_EingabeClick(QObject* Sender);
    void frm1_img1_ErledigtClick(QObject* Sender);
    // Field entry panel (feldeingabe_*.cpp) and its input timer.
    void frm1_tmrEingabeTimer(QObject* Sender);
    void frm1_btn2_BereichOKClick(QObject* Sender);
    void frm1_btn2_BereichCancelClick(QObject* Sender);
    void frm1_cb2_BereichKeyPress(QObject* Sender, QChar& Key);
    // Takes the open field input's value without moving on and closes the input;
    // false when the value was refused and the input stays open with it.
    bool FeldEingabeUebernehmen();
    // Before a command shows another order (copy, new order, move, another row): the
    // open field and date inputs go into their own order, or are closed where that
    // order is no longer shown. false when an input stays open (its value refused).
    bool EingabenAbschliessen();
    // The same before order `nummer` is loaded into the pages; false when the open
    // input began an edit of its own order or stays open: nothing else is loaded.
    bool EingabenVorAnderemAuftrag(const QString& nummer);
    // Whether the field input takes the typed character `taste` (its field's length).
    void frm1_img2_BereichEditClick(QObject* Sender);
    // Undo (undo.cpp): left button one step back, right button the list in a text editor.
    void frm1_img2_UndoMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_img2_LinksAusZWClick(QObject* Sender);
    // Shows undo count on frm1_img2_Undo.
    void UndoAnzeigen();
    // Record and text indicators of the pages (order text, " Betrifft: ", the tab bars).
    void AuftragTexteZeigen(const QString& record);
    vcl::TLabel* frm1_lbl2_AuftragAkt = nullptr;  // working record
    vcl::TLabel* frm1_lbl2_AuftragOrg = nullptr;  // before-edit record
    vcl::TLabel* frm1_lbl2_Index = nullptr;
    vcl::TLabel* frm1_lbl2_Row = nullptr;
    vcl::TLabel* frm1_lbl2_Bereich = nullptr;
    vcl::TLabel* frm1_lbl2_AktivGrid = nullptr;
    vcl::TLabel* frm1_lbl2_AuftrEnde = nullptr;
    vcl::TLabel* frm1_lbl2_Tage = nullptr;
    vcl::TLabel* frm1_lbl2_Hinweis = nullptr;
    vcl::TLabel* frm1_lbl2_Filter = nullptr;
    vcl::TLabel* frm1_lbl2_Len = nullptr;
    vcl::TLabel* frm1_lbl3_Beschreibung = nullptr;
    vcl::TLabel* frm1_lblTab2 = nullptr;
    vcl::TLabel* frm1_lblTab3 = nullptr;
    vcl::TPanel* frm1_pan2_Bereich = nullptr;
    vcl::TComboBox* frm1_cb2_Bereich = nullptr;
    vcl::TButton* frm1_btn2_BereichOK = nullptr;
    vcl::TButton* frm1_btn2_BereichCancel = nullptr;
    vcl::TImage* frm1_img2_BereichOK = nullptr;
    vcl::TImage* frm1_img2_BereichCancel = nullptr;
    vcl::TImage* frm1_img2_BereichEdit = nullptr;
    vcl::TImage* frm1_img2_Undo = nullptr;
    vcl::TImage* frm1_img1_Erledigt = nullptr;
    vcl::TButton* frm1_btn2_Eingabe = nullptr;
    vcl::TButton* frm1_btn3_Aktuell = nullptr;
    vcl::TTimer* frm1_tmrEingabe = nullptr;

    // Number of a new order from this window's settings (orders/orders/nummernpool.cpp);
    // throws std::runtime_error when the pool file cannot be written.
    QString AuftragNummerNeu();
    // Lock of an order (orders/orders/auftragssperre_form.cpp); an empty record is the
    // edited one. Modes 0 and 1 show the lock state (0 free, 1 protected, 2 in edit,
    // -1 status lock), 90 takes our edit lock, 91 releases it (1 done, 0 failed),
    // 99 may the current user edit (-1 yes, 0 no, also after any failure).
    int SchlossFunktionen(int modus, bool schutz, const QString& record);
    // Our edit locks that may still be stored though no edit holds them any more
    // (a release that failed, a lock write whose answer was lost): order number
    // and the lock text written, each text of an order on its own. Released as
    // soon as the database answers again, on a pass of its own, and before the
    // program ends (orders/orders/offene_sperren.cpp).
    QList<QPair<QString, QString>> lzOffeneSperren;
    // Our last edit lock written: order number and lock text.
    QPair<QString, QString> zEigeneSperre;
    // The order whose edit lock is being written now (named as held before the write).
    QString zSperreImGange;
    // Orders whose edit lock the user set by hand in this run (the lock panel).
    QStringList lzHandSperren;
    // While the program ends: a failed release is told by the close, not by a box of its own.
    bool oFreigabeStill = false;
    // Remembers a lock of ours to release (a text that was written or may have been).
    void SperreOffenMerken(const QString& nummer, const QString& sperrText);
    // Tries every lock of lzOffeneSperren once; the orders whose lock may still be
    // stored (`grund`: why the release failed, in words for the user).
    QStringList OffeneSperrenFreigeben(QString* grund = nullptr);
    // The short timer that tries lzOffeneSperren while any are left.
    vcl::TTimer* frm1_tmrFreigabe = nullptr;
    void frm1_tmrFreigabeTimer(QObject* Sender);
    // Starts the pass that releases lzOffeneSperren on a connection and thread of its
    // own (nothing while one runs); its outcome comes back through OffeneSperrenUebernehmen.
    void OffeneSperrenNachholen();
    void OffeneSperrenUebernehmen(const QList<QPair<QString, QString>>& frei);
    // Waits until a running pass of OffeneSperrenNachholen has ended.
    void FreigabePassAbwarten();
    std::shared_ptr<FreigabePass> lzFreigabePass;
    bool oFreigabeAngestossen = false;
    // Before the program ends: a lock that cannot be released is named, and the user
    // tries again, stays, or ends anyway (the next start releases it). True: may end.
    bool OffeneSperrenVorDemEnde();
    // The orders whose edit lock this copy holds or may have left stored, named in
    // its block of the presence file; SperrenMelden writes the block anew.
    QStringList GehalteneSperren() const;
    void SperrenMelden();
    // Copies of one workstation (orders/orders/kopien_sperre.cpp) write the same lock
    // texts; the presence file tells whose a lock is. AndereKopieHaelt: another running
    // copy holds the order (names it, or names nothing while `steht`, a lock of this
    // workstation, stands on it), or may hold it: the file cannot be read (`dateiFehler`
    // tells so); never an order this copy holds itself.
    bool AndereKopieHaelt(const QString& nummer, const QString& steht, QString* dateiFehler = nullptr) const;
    // Names the order as this copy's before its lock is written (zSperreImGange), under
    // the presence file's lock, unless another running copy holds it: false, nothing named.
    // Also false when the file cannot be read, locked or written (`dateiFehler` tells which).
    bool SperreAnmelden(const QString& nummer, const QString& steht, QString* dateiFehler = nullptr);
    // Releases our edit lock of the order: exactly the text this copy wrote, else a
    // lock of this workstation that no other running copy holds (Belegt, nothing
    // written, when one does or when the presence file cannot tell: `dateiFehler`).
    // The other arguments as BearbeitungsSperreFreigeben's.
    SperrErgebnis EigeneSperreFreigeben(const QString& nummer, QString* steht, QString* fehler, QString* maske,
                                        QString* dateiFehler = nullptr);
    // At the start: releases the edit locks this user and computer left behind,
    // except those another running copy of this workstation holds.
    void HinterlasseneSperrenFreigeben();
    // Laptop mode with oNoSchutz: callers skip lock display, lock writing and the check.
    bool SchlossUebergehen() const { return oLaptopMode && oNoSchutz; }
    // The record with the lock the table holds now, when it shows one (a lock shown
    // may be gone since the order was read); as shown when the row cannot be read,
    // so the check fails closed.
    QString MitGespeicherterSperre(const QString& record);
    // May the current user edit the order of `record`, judged by the lock stored
    // now (mode 99 on it); a refusal is told. Skipped as the lock check is.
    bool DarfGespeichertBearbeiten(const QString& record);
    vcl::TImage* frm1_img1_Schloss = nullptr;  // made with the first lock display

    // Date, time and appointment panel (orders/orders/datumzeit_eingabe_form.cpp).
    // Made on first use over the page "Daten"; TerminPanelAnlegen() makes it earlier.
    void TerminPanelAnlegen();
    void frm1_btn2_AktuellTerminClick(QObject* Sender);
    void frm1_btn2_TerminOKClick(QObject* Sender);
    void frm1_btn2_TerminCancelClick(QObject* Sender);
    void frm1_btn2_TerminLoeClick(QObject* Sender);
    void frm1_chk2_MeldungClick(QObject* Sender);
    void frm1_chk2_SoundClick(QObject* Sender);
    void frm1_cb2_IntervallChange(QObject* Sender);
    void frm1_cb2_UhrzeitChange(QObject* Sender);
    void frm1_cb2_UhrzeitExit(QObject* Sender);
    void frm1_cb2_UhrzeitKeyPress(QObject* Sender, QChar& Key);
    void frm1_cal2_TerminClick(QObject* Sender);
    void frm1_img2_TageClick(QObject* Sender);
    vcl::TPanel* frm1_pan2_Termin = nullptr;
    QWidget* frm1_cal2_Termin = nullptr;  // the calendar; read and set through TerminDatum
    QDate TerminDatum() const;
    void setTerminDatum(const QDate& datum);
    vcl::TComboBox* frm1_cb2_Uhrzeit = nullptr;
    vcl::TComboBox* frm1_cb2_Intervall = nullptr;
    vcl::TLabel* frm1_lbl2_Intervall = nullptr;
    vcl::TLabel* frm1_lbl2_Optionen = nullptr;
    vcl::TCheckBox* frm1_chk2_Meldung = nullptr;
    vcl::TCheckBox* frm1_chk2_Sound = nullptr;
    vcl::TButton* frm1_btn2_TerminOK = nullptr;
    vcl::TButton* frm1_btn2_TerminCancel = nullptr;
    vcl::TButton* frm1_btn2_TerminLoe = nullptr;
    vcl::TButton* frm1_btn2_AktuellTermin = nullptr;  // hidden; its hint "1" marks a change in the panel
    vcl::TImage* frm1_img2_TerminOK = nullptr;
    vcl::TImage* frm1_img2_TerminCancel = nullptr;
    vcl::TImage* frm1_img2_TerminLoe = nullptr;  // Tag: the field being edited (3, 10 or 16)
    vcl::TLabel* frm1_lbl2_TerminC = nullptr;
    vcl::TImage* frm1_img2_Tage = nullptr;

    // ==== Database, debug, remote, status and update menus; client tool (menus_rest) ====
    // Binds the items of these menus (hauptfenster_menus_rest.cpp); MenuesAnlegen calls it.
    void RestMenuesVerbinden();
    void frm1_MenuDB_DBResetClick(QObject* Sender);
    void frm1_MenuDB_StatusClick(QObject* Sender);
    void frm1_MenuDB_KonfigClick(QObject* Sender);
    void frm1_MenuDB_SQLSucheClick(QObject* Sender);
    void frm1_MenuDebugPoolEClick(QObject* Sender);
    void frm1_MenuRemote_AuswahlClick(QObject* Sender);
    void frm1_MenuRemote_SchutzClick(QObject* Sender);
    // Tag of frm1_MenuStatus_AnzgErl: the one status shown (below 2 means 1).
    void frm1_MenuStatus_AnzgErlClick(QObject* Sender);
    // Program update commands (hauptfenster_update.cpp). Tag of frm1_panUpdate 1: only show or hide it.
    void frm1_MenuHilfe_UpdtPruefenClick(QObject* Sender);
    void frm1_MenuHilfe_UpdManuellClick(QObject* Sender);
    void frm1_MenuHilfe_UpdAutoClick(QObject* Sender);
    void frm1_MenuHilfe_InformationClick(QObject* Sender);
    void frm1_panUpdateClick(QObject* Sender);
    // The client tool on its pages "User" (right 70) and "Update" (right 71).
    void frm1_MenuZusatz_ClientenClick(QObject* Sender);
    void frm1_MenuZusatz_ClientUpdateClick(QObject* Sender);
    // Base address of the update server ([Netzwerk] UpdateServer), ends with "/".
    QString zUpdateServer;

private:
    void KomponentenAnlegen();
    void DatenbankPanelAnlegen(QWidget* client);
    // Lays out the database panel's views for its present size.
    void DatenbankPanelAnordnen();
    void MenuesAnlegen();
    void HilfeMenueVerbinden();  // the help menu: manuals and topics (hauptfenster_hilfe.cpp)
    // Folder commands and the report menu (hauptfenster_berichte.cpp).
    void OrdnerMenueVerbinden();
    void frm1_MenuBerichtMeldungenEinClick(QObject* Sender);
    void LogbuchEinschalten();
    void SeitenAnlegen();
    void DatenbankObjekteAnlegen();
    void DatenbankObjekteFreigeben();
    void InfoTafelZentrieren(int breite, int hoehe);

    std::unique_ptr<vcl::TSQLConnection> m_bank, m_bankB;
    std::unique_ptr<vcl::TSQLQuery> m_query, m_queryB;
    bool m_gezeigt = false;

public:
    // ==== Tool bar and status pop-up (hauptfenster_werkzeugleiste.cpp) ====
    // Makes the tool bar with the buttons of the commands that are built, their
    // drop-down menus and the status pop-up; MenuesAnlegen calls it once the menus are bound.
    void SymbolleisteAnlegen();
    // Pops up the status menu at the mouse, right-aligned.
    void frm1_imgPopStatusClick(QObject* Sender);
    vcl::TPanel* frm1_tlbSymbole = nullptr;
    vcl::TPopupMenu* frm1_popListen = nullptr;
    vcl::TPopupMenu* frm1_popMitarbeiter = nullptr;
    vcl::TPopupMenu* frm1_popStatus = nullptr;
    vcl::TImage* frm1_imgPopStatus = nullptr;
};

// The one main window of the order program.
extern TForm1* Form1;

// Compiled layout defaults (FormShow applies them; the start-up completes empty members with them).
namespace standard {
extern const QString FeldAuftrL;
extern const QString BAuftrag;
extern const QString TAuftrag;
extern const QString FeldAdresse;
extern const QString BAdressen;
extern const QString FeldAuftrD;
}  // namespace standard

}  // namespace kortavel
