#pragma once
// The database editor's main window and, at the same time, its program-wide
// context: the editor's settings, folders, access data, connections, current
// user and shared lists, the eight pages with their components, the menus and
// the status bar. Every other unit of the editor reaches it through `Form1`.
//
// The shared members and components (connections, access data, folders, status
// log, table list, status bar ...) come from common::MainContext; this class
// adds the editor's own. Handlers are defined in the form1_*.cpp files of
// their topic.

#include "common/maincontext.h"
#include "platform/components.h"

#include <QRect>
#include <array>

namespace pelsamo {

// The editor's title: single-instance key, application title and main window caption.
inline constexpr const char* kTitel = "Velmora Pelsamo";
inline constexpr const char* kProgramm = "Velmora_Pelsamo";
inline constexpr const char* kVersion = "1.29.2106";
inline constexpr const char* kIniName = "kunde_pelsamo.ini";
// Number of pages of frm1_tabReiter.
inline constexpr int kSeitenAnzahl = 8;
// Number of databases kept in the list of databases used before.
inline constexpr int kDatenbankListe = 25;

// Start options as found in the lower-cased command line (see StartParameterLesen).
struct StartParameter {
    bool db = false;        // " -db": do not connect with the program start
    bool debug = false;     // " -debug"
    bool max = false;       // " -max"
    bool profile = false;   // " -profile": connection profile to load before connecting
    QString profilName;     // name after "-profile=", cut after ".txt", without quotes
    bool showtab = false;   // "-showtab="
    int seite = 0;          // page index to show (0 when out of range or not a number)
    bool table = false;     // " -table"
    QString tabelle;
    bool record = false;    // " -record"
    QString recordWert;
    bool search = false;    // " -search"
    QString suchWert;
    bool sqlsuche = false;  // " -sqlsuche"
    bool suchdatei = false; // " -suchdatei"
};

// The value of an option such as " -table": the text from the second character
// after the option text on, cut at the first blank, without double quotes, trimmed.
QString StartParameterWert(const QString& cmdLine, const QString& option);
// Every start option of a command line (already lower-cased by the caller).
StartParameter StartParameterLesen(const QString& cmdLine);

// Window bounds from the stored StartX/StartY/StartB/StartH, kept on a desktop of `desktop`.
QRect FensterGrenzen(int x, int y, int b, int h, const QSize& desktop);

class TForm1 : public common::MainContext {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    bool IsEditor() const override { return true; }

    // Lifecycle (form1_show.cpp).
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm1_MenuDatei_BeendenClick(QObject* Sender);
    // Start-up sequencer; runs once, 250 ms after the window was first shown.
    void frm1_tmrConnectTimer(QObject* Sender);
    // Debug mode on or off for the main window's debug helpers.
    void frm1_MenuZusatz_DebugClick(QObject* Sender);

    // Connection page: showing the access data (form1_konfig.cpp).
    void ZugangsdatenAnzeigen();
    void frm1_cb2_DatenbankChange(QObject* Sender);
    void frm1_cb2_HochkommaChange(QObject* Sender);
    void frm1_chk2_PasswortClick(QObject* Sender);

    // Settings file kunde_pelsamo.ini (form1_settings.cpp).
    // Reads every key of the main window into the members; a missing, broken or
    // unreadable file gives the defaults.
    void EinstellungenLesen();
    // Writes every key of the main window; false (and a message) when the file
    // cannot be written. Keys of others in the file stay as they are.
    bool EinstellungenSchreiben();
    // Writes the access data of [Datenbank] only (the connection page's take-over).
    bool ZugangsdatenSchreiben();
    // The default password of the database user and of the default user record:
    // [Datenbank] StandardPasswort, scrambled like Passwort, "7777" when missing.
    QString zStandardPasswort = QStringLiteral("7777");

    // Window bounds as stored ([Datenbank] StartX, StartY, StartB, StartH).
    int iStartX = 5, iStartY = 5, iStartB = 900, iStartH = 600;
    // Start options found in zCmdLine by FormShow.
    StartParameter lzStart;
    // The command line FormShow reads (program path and arguments); tests set it before showing.
    QString zCmdLineRoh;

    // ---- Members (in the order of the main window's member list) ----
    bool oStartProg = true;
    bool oKoordinaten = true;
    bool oStartMaxi = true;
    bool oPasswortSchutz = true;
    bool oSortAbsteigend = false;
    bool oRahmenZInhalt = false, oRahmenSInhalt = true, oZeileOddInhalt = true;
    bool oGrossKlein = false;
    bool oRahmenZFields = false, oRahmenSFields = true, oZeileOddFields = true;
    bool oSortieren = false;
    bool oIndex1 = true;
    bool oTabLoeschen = true, oKeinDoppelt = true;
    bool oErrorIgnore = true;
    bool oTabLeeren = false;
    bool oDBLaden = true;
    bool oRahmenZBenutzer = false, oRahmenSBenutzer = true, oZeileOddBenutzer = true;
    bool oImportWordWrap = true;
    bool oWordWrapExport = true;
    bool oWordWrapAnzeige = true;
    bool oAbfrageAuto = false;
    bool oNoTexte = true;
    int iExportID = 9;
    int oAnzgLoesch = 1, oNurDaten = 0, oImmerTab = 1;
    int iSortSpalte = 0;
    int iImportPause = 100;
    QString zExportPrg;
    QString zBackupPfad;
    QString zAusdruck;
    QString zHTMLDaten;
    QString zClientListe;
    QString zCmdLine;  // the command line, lower-cased
    QString zBerichtePfad;
    QString zProfilPfad;
    std::array<QString, 8> zFeldDaten;
    QString zKollation;
    QString zQuellOrdner;
    QString zFieldAscii;
    QString zExportPrgStart;
    QString zRecordTabelle, zRecordFelder;
    QStringList lzImportQuellen;

    // ---- Frame: tool bar, pages, labels, timer, work areas ----
    vcl::TImageList* frm1_imgSymboleTB;
    vcl::TPanel* frm1_tlbSymbole;
    vcl::TSpeedButton *frm1_symDBConnect, *frm1_symDBKonfig, *frm1_symTables, *frm1_symFields, *frm1_symRecords,
        *frm1_symSQLSuche, *frm1_symOptionen, *frm1_symSchutz, *frm1_symHilfe, *frm1_symDebug;
    vcl::TPageControl* frm1_tabReiter;
    vcl::TTabSheet *frm1_tabKonfig, *frm1_tabStatus, *frm1_tabTabellen, *frm1_tabFields, *frm1_tabRecords,
        *frm1_tabExport, *frm1_tabImport, *frm1_tabBenutzer;
    vcl::TLabel* frm1_lblBenutzer;
    vcl::TLabel* frm1_lbDBDaten;  // debug helper
    vcl::TTimer* frm1_tmrConnect;
    vcl::TPopupMenu *frm1_popAuswahlDate, *frm1_popAuswahlTime;
    vcl::TMemo* frm1_memHTML;      // HTML export work area
    vcl::TRichEdit* frm1_rtfPseudo;  // hidden work area of the export
    vcl::TMemo* frm1_memPseudo;

    // ---- Menus ----
    vcl::TMenuItem *frm1_MenuDatei, *frm1_MenuDatei_ProfilSichern, *frm1_MenuDatei_ProfilLaden,
        *frm1_MenuDatei_LogSichern, *frm1_MenuDatei_Ordner_Programm, *frm1_MenuDatei_OrdnerSub,
        *frm1_MenuDatei_OrdnerBericht, *frm1_MenuDatei_OrdnerKonfig, *frm1_MenuDatei_OrdnerKunde,
        *frm1_MenuDatei_OrdnerTemp, *frm1_MenuDatei_Beenden;
    vcl::TMenuItem *frm1_MenuBearbeiten, *frm1_MenuBearbeiten_InZW, *frm1_MenuBearbeiten_ZW,
        *frm1_MenuBearbeiten_Fields, *frm1_MenuBearbeiten_Record, *frm1_MenuBearbeiten_SQLSuche;
    vcl::TMenuItem *frm1_MenuDB, *frm1_MenuDB_Zugangsdaten, *frm1_MenuDB_Status, *frm1_MenuDB_Tabellen,
        *frm1_MenuDB_Fields, *frm1_MenuDB_Records, *frm1_MenuDB_AusDBExp, *frm1_MenuDB_InDBImp;
    vcl::TMenuItem *frm1_MenuZusatz, *frm1_MenuZusatz_PhpMyAdmin, *frm1_MenuZusatz_Schutz,
        *frm1_MenuZusatz_PWAendern, *frm1_MenuZusatz_TRechner, *frm1_MenuZusatz_SubSystem,
        *frm1_MenuZusatz_Hardware, *frm1_MenuZusatz_Netzwerk, *frm1_MenuZusatz_Software, *frm1_MenuZusatz_System,
        *frm1_MenuZusatz_Systemsteuerung, *frm1_MenuZusatz_Admin, *frm1_MenuZusatz_Debug;
    vcl::TMenuItem *frm1_MenuKonfig, *frm1_MenuKonfig_OptAllgemein, *frm1_MenuKonfig_OptAnzeige,
        *frm1_MenuKonfig_OptDrucken, *frm1_MenuKonfig_OptNetzwerk, *frm1_MenuKonfig_OptPrgStart,
        *frm1_MenuKonfig_OptSQL, *frm1_MenuKonfig_Benutzer;
    vcl::TMenuItem *frm1_MenuHilfe, *frm1_MenuHilfe_Hilfe, *frm1_MenuHilfe_Inhalt, *frm1_MenuHilfe_StartPara,
        *frm1_MenuHilfe_Begriffe, *frm1_MenuHilfe_InstallMySQL, *frm1_MenuHilfe_PDFReader,
        *frm1_MenuHilfe_ThemenEdit, *frm1_MenuHilfe_Internet, *frm1_MenuHilfe_Email, *frm1_MenuHilfe_Information;
    vcl::TMenuItem* frm1_MenuPseudo;

    // ---- Page 0 "Konfiguration": access data, databases and tables ----
    vcl::TComboBox* frm1_cb2_Datenbank;
    vcl::TEdit* frm1_ed2_Hostname;
    vcl::TComboBox* frm1_cb2_Database;
    vcl::TEdit *frm1_ed2_Benutzer, *frm1_ed2_Passwort1, *frm1_ed2_Passwort2;
    vcl::TCheckBox *frm1_chk2_Encrypted, *frm1_chk2_Login, *frm1_chk2_Start, *frm1_chk2_Compress,
        *frm1_chk2_Passwort;
    vcl::TComboBox* frm1_cb2_Hochkomma;
    vcl::TLabel *frm1_lbl2_Hochkomma, *frm1_lbl2_Hinweis, *frm1_lbl2_DBanken;
    vcl::TButton *frm1_btn2_OK, *frm1_btn2_DBank;
    vcl::TListBox* frm1_lb2_DBanken;
    vcl::TImage *frm1_img2_DBsLesen, *frm1_img2_ProfilSichern, *frm1_img2_ProfilLaden, *frm1_img2_ExportDB,
        *frm1_img2_ExportT, *frm1_img2_Hilfe;

    // ---- Page 1 "Status" ----
    vcl::TPanel* frm1_pan1_Status;
    vcl::TCheckListBox* frm1_clb1_Optionen;
    vcl::TImage *frm1_img1_Infos, *frm1_img1_Export, *frm1_img1_LogSichern, *frm1_img1_Schere, *frm1_img1_Optionen,
        *frm1_img1_Hilfe, *frm1_img1_InstallMySQL;

    // ---- Page 2 "Tables" ----
    vcl::TEdit* frm1_ed3_DBName;
    vcl::TButton *frm1_btn3_DBAnlegen, *frm1_btn3_DBLoesch, *frm1_btn3_TabelleNeu, *frm1_btn3_TabelleName,
        *frm1_btn3_TabelleLeer, *frm1_btn3_TabelleLoe, *frm1_btn3_Kollation, *frm1_btnKonvert;
    vcl::TImage *frm1_img3_DBAnlegen, *frm1_img3_DBLoesch, *frm1_img3_NeuTabelle, *frm1_img3_SchereTabAkt,
        *frm1_img3_SchereTabNeu, *frm1_img3_Hilfe, *frm1_img3_Schere, *frm1_img3_Export;
    vcl::TComboBox *frm1_cb3_TabelleName, *frm1_cb3_Kollation;
    vcl::TEdit* frm1_ed3_TabelleName;
    vcl::TPanel *frm1_shp3_Trenn1, *frm1_shp3_Trenn2, *frm1_pan3_Status;
    vcl::TRichEdit* frm1_rtf3_Status;

    // ---- Page 3 "Fields" ----
    vcl::TComboBox *frm1_cb7_Tabelle, *frm1_cb7_Sortieren;
    vcl::TButton *frm1_btn7_Aktuell, *frm1_btn7_SortierenAZ, *frm1_btn7_SortierenZA;
    vcl::TStringGrid* frm1_grd7_Fields;
    vcl::TListBox* frm1_lb7_Felder;
    vcl::TPanel *frm1_pan7_Info, *frm1_shp7_Trenn1;
    vcl::TLabel *frm1_lbl7_Titel15, *frm1_lbl7_Tabelle;
    vcl::TCheckBox* frm1_chk7_Sortiert;
    vcl::TCheckListBox* frm1_clb7_Optionen;
    vcl::TImage *frm1_img7_Bearbeiten, *frm1_img7_Markierten, *frm1_img7_ListeEnde, *frm1_img7_Editor,
        *frm1_img7_Schere, *frm1_img7_Export, *frm1_img7_Optionen, *frm1_img7_Hilfe;

    // ---- Page 4 "Records" ----
    vcl::TComboBox* frm1_cb6_Tabelle;
    vcl::TEdit *frm1_ed6_Maske, *frm1_ed6_Suche;
    vcl::TButton *frm1_btn6_Standard, *frm1_btn6_Aktuell, *frm1_btn6_Suchen;
    vcl::TStringGrid* frm1_grd6_Inhalt;
    vcl::TListBox* frm1_lb6_Felder;
    vcl::TPanel *frm1_pan6_Info, *frm1_shp6_Trenn1;
    vcl::TLabel *frm1_lbl6_Titel5, *frm1_lbl6_Suche, *frm1_lbl6_Warnung, *frm1_lbl6_Sonderzeichen;
    vcl::TCheckListBox *frm1_clb6_OptSuchen, *frm1_clb6_Optionen;
    vcl::TImage *frm1_img6_Bearbeiten, *frm1_img6_Suchen, *frm1_img6_SQLSuche, *frm1_img6_Markierten,
        *frm1_img6_ListeEnde, *frm1_img6_Editor, *frm1_img6_Schere, *frm1_img6_Export, *frm1_img6_OptSuchen,
        *frm1_img6_Optionen, *frm1_img6_Hilfe, *frm1_img6_Sonderzeichen;

    // ---- Page 5 "Aus DB exportieren" ----
    vcl::TComboBox *frm1_cb5_Tabelle, *frm1_cb5_Trenner;
    vcl::TEdit* frm1_ed5_Maske;
    vcl::TLabel *frm1_lbl5_Warnung, *frm1_lbl5_Titel5, *frm1_lbl5_Sonderzeichen;
    vcl::TButton *frm1_btn5_Standard, *frm1_btn5_Export;
    vcl::TCheckListBox* frm1_clb5_Optionen;
    vcl::TPanel *frm1_pan5_Info, *frm1_pan5_Status, *frm1_shp5_Trenn1;
    vcl::TRichEdit* frm1_rtf5_Status;
    vcl::TImage *frm1_img5_Warnung, *frm1_img5_Export, *frm1_img5_Editor, *frm1_img5_Sichern,
        *frm1_img5_Information, *frm1_img5_Optionen, *frm1_img5_Hilfe, *frm1_img5_Schere, *frm1_img5_Sonderzeichen;

    // ---- Page 6 "In DB importieren" ----
    vcl::TComboBox *frm1_cb4_Software, *frm1_cb4_Daten;
    vcl::TEdit* frm1_ed4_DateiOrdner;
    vcl::TImage *frm1_img4_Ordner, *frm1_img4_Warnung, *frm1_img1_FilesAkt, *frm1_img4_EditorD, *frm1_img4_ExportD,
        *frm1_img4_Export, *frm1_img4_Editor, *frm1_img4_Schere, *frm1_img4_Hilfe, *frm1_img4_Optionen;
    vcl::TButton *frm1_btn4_Importieren, *frm1_btn4_Dateien, *frm1_btn4_EineDatei;
    vcl::TListBox* frm1_flb4_Dateien;  // the matching files of the current entry
    vcl::TLabel *frm1_lbl4_Titel1, *frm1_lbl4_Titel2, *frm1_lbl4_Titel5, *frm1_lbl4_Alle, *frm1_lbl4_Pfad,
        *frm1_lbl4_Ordner, *frm1_lbl4_Datei, *frm1_lbl4_Tabelle;
    vcl::TPanel *frm1_pan4_Status, *frm1_pan4_Info, *frm1_shp4_Trenn1, *frm1_pan4_DateiImport;
    vcl::TRichEdit* frm1_rtf4_Status;
    vcl::TCheckListBox* frm1_clb4_Optionen;
    vcl::TProgressBar* frm1_pro4_Balken;
    vcl::TEdit *frm1_ed4_1_Datei, *frm1_ed4_1_Tabelle;
    vcl::TImage* frm1_img4_1_Vorschau;
    vcl::TComboBox *frm1_cb4_1_Trennzeichen, *frm1_cb4_1_Spalten;
    vcl::TCheckBox *frm1_chk4_1_Titel, *frm1_chk4_1_Error;
    vcl::TButton *frm1_btn4_1_OK, *frm1_btn4_1_Cancel;

    // ---- Page 7 "DB Benutzer" ----
    vcl::TEdit *frm1_ed8_Datenbank, *frm1_ed8_Tabelle;
    vcl::TButton *frm1_btn8_Standard, *frm1_btn8_Auslesen;
    vcl::TStringGrid* frm1_grd8_Benutzer;
    vcl::TLabel* frm1_lbl8_Titel;
    vcl::TPanel *frm1_pan8_Info, *frm1_shp8_Trenn1;
    vcl::TCheckListBox* frm1_clb8_Optionen;
    vcl::TImage *frm1_img8_Schere, *frm1_img8_Export, *frm1_img8_Optionen, *frm1_img8_Hilfe, *frm1_img8_Editor;

protected:
    // Hides the information panels' hints outside debug mode; lays the pages out when the client area resizes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout, one page or part each (form1_layout*.cpp, form1_menu.cpp).
    void RahmenAnlegen();
    void MenuAnlegen();
    void SeiteKonfigAnlegen();
    void SeiteStatusAnlegen();
    void SeiteTabellenAnlegen();
    void SeiteFieldsAnlegen();
    void SeiteRecordsAnlegen();
    void SeiteExportAnlegen();
    void SeiteImportAnlegen();
    void SeiteBenutzerAnlegen();
    void BilderAnlegen();
    // The steps of FormShow after the folders.
    void OrdnerSetzen();
    void DatenbankObjekteAnlegen();
    void DatenbankObjekteFreigeben();
    void StartParameterAnwenden();
    void FensterPlatzieren();
    void SeitenAnpassen(int W, int H);
    bool gebaut_ = false;  // the constructor has built every component
    bool shown_ = false;
};

// The one main window of the editor; nullptr while none exists.
extern TForm1* Form1;

}  // namespace pelsamo
