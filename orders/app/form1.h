#pragma once
// The main window of the order program and, at the same time, its program-wide
// context: settings, folders, lists and the components that every other part of
// the program reads and writes through the global pointer Form1. The shared
// members and components live in common::MainContext; this class adds the order
// program's own. Handlers are defined in the files of the area that owns them.

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>
#include <memory>

#include "common/maincontext.h"
#include "platform/components.h"

class QSplitter;
class QThread;

namespace vcl {
class TIniFile;
}

namespace kortavel {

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

    // ---- Connection and database panel (form1_dbseite.cpp) --------------------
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
    // Derives the program folder and every folder below it (FormShow steps 5 to 8).
    void OrdnerAbleiten(const QString& programmPfad);
    // Window bounds corrected to at least 990 x 700 and onto the desktop.
    static QRect FensterGrenzen(const QRect& gespeichert, const QSize& desktop);
    // Show flag per status code 0..8 from the stored status record.
    static std::array<bool, 9> StatusZeigenLesen(const QString& record);
    // The status record stored for codes 1 .. anzahl-1.
    static QString StatusRecord(const std::array<bool, 9>& zeigen, int anzahl);
    // Fills the filter box from zFilterCombo and zFilterText (FormShow step 21).
    void FilterBoxFuellen();
    // Title row of the order list from zTAuftrag in the order of zFeldAuftrL.
    void ListeTitelSetzen();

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

    // ==== Order list grid: drawing, sorting, selection (gitter) ====

    // ==== Start-up jobs, status bar, shutdown, presence and rights (start) ====

    // ==== Orders: number pools, edit lock, date and time entry (auftrag) ====

private:
    void KomponentenAnlegen();
    void DatenbankPanelAnlegen(QWidget* client);
    // Lays out the database panel's views for its present size.
    void DatenbankPanelAnordnen();
    void MenuesAnlegen();
    void SeitenAnlegen();
    void DatenbankObjekteAnlegen();
    void DatenbankObjekteFreigeben();
    void InfoTafelZentrieren(int breite, int hoehe);

    std::unique_ptr<vcl::TSQLConnection> m_bank, m_bankB;
    std::unique_ptr<vcl::TSQLQuery> m_query, m_queryB;
    bool m_gezeigt = false;
};

// The one main window of the order program.
extern TForm1* Form1;

// Compiled layout defaults (FormShow step 13; the start-up completes empty members with them).
namespace standard {
extern const QString FeldAuftrL;
extern const QString BAuftrag;
extern const QString TAuftrag;
extern const QString FeldAdresse;
extern const QString BAdressen;
extern const QString FeldAuftrD;
}  // namespace standard

}  // namespace kortavel
