#pragma once
// The database editor's main window and, at the same time, its program-wide
// context: the editor's settings, folders, access data, connections, current
// user and shared lists, the eight pages with their components, the menus and
// the status bar. Every other unit of the editor reaches it through `Form1`.
//
// The shared members and components (connections, access data, folders, status
// log, table list, status bar ...) come from common::MainContext; this class
// adds the editor's own. Handlers are defined in the hauptfenster_*.cpp files of
// their topic.

#include "common/maincontext.h"
#include "editor/data/datensatz_herkunft.h"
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
// The identifier quote. Names always go between backticks: a quote of "'" or
// "´" (offered by older versions, still found in settings files) gives
// statements the server refuses, and a blank leaves names bare that a later
// server may reserve. Any stored [Datenbank] Hochkomma reads as this one.
inline const QString kHochkomma = QStringLiteral("`");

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
    // After a connect the data layer shows the connected database in the name field.
    void DatabaseNameChanged() override;
    void frm1_ed3_DBNameChange(QObject* Sender);

    // Lifecycle (hauptfenster_show.cpp).
    void FormShow(QObject* Sender) override;
    // Every way out of the window (Datei -> Beenden, Alt+F4, the window's close box)
    // asks once whether to end the program; a log-in not completed ends it without.
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm1_MenuDatei_BeendenClick(QObject* Sender);
    // Start-up sequencer; runs once, 250 ms after the window was first shown.
    void frm1_tmrConnectTimer(QObject* Sender);
    // Debug mode on or off for the main window's debug helpers.
    void frm1_MenuZusatz_DebugClick(QObject* Sender);

    // Connection page: showing the access data (hauptfenster_konfig.cpp).
    void ZugangsdatenAnzeigen();
    void frm1_cb2_DatenbankChange(QObject* Sender);
    void frm1_cb2_HochkommaChange(QObject* Sender);
    void frm1_chk2_PasswortClick(QObject* Sender);

    // Settings file kunde_pelsamo.ini (hauptfenster_settings.cpp).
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
    // A [Netzwerk] folder as stored and as reading made it: a folder that could
    // not be reached is replaced by the local one for this run only, and the
    // stored text is written back as long as the member still holds that stand-in.
    struct NetzOrdnerEintrag {
        QString gespeichert;
        QString gelesen;
        QString Schreibwert(const QString& aktuell) const { return aktuell == gelesen ? gespeichert : aktuell; }
    };
    NetzOrdnerEintrag lzNetzBerichte, lzNetzKonfig;
    QString zProfilPfad;
    std::array<QString, 8> zFeldDaten;
    // Where the records page's rows come from (the record dialog writes there).
    DatensatzHerkunft lzHerkunft6;
    QString zKollation;
    QString zQuellOrdner;
    QString zFieldAscii;
    QString zExportPrgStart;
    QString zRecordTabelle, zRecordFelder;
    QStringList lzImportQuellen;
    // The values of the data lines in the export page's log, as read (names first per read).
    QList<QStringList> lzExportWerte;
    // What else the export page's log holds: its reads since it was emptied, the rows
    // of them it does not show, and the separator and stand (ExportLesenUndSchreiben)
    // of the file the last read wrote, which holds every row of that read.
    struct ExportLog {
        int lesungen = 0;
        qint64 nichtGezeigt = 0;
        QString trenn, dateiStand;
    } lzExportLog;

    // ---- Frame: tool bar, pages, labels, timer, work areas ----
    vcl::TImageList* frm1_imgSymboleTB = nullptr;
    vcl::TPanel* frm1_tlbSymbole = nullptr;
    vcl::TSpeedButton *frm1_symDBConnect = nullptr, *frm1_symDBKonfig = nullptr, *frm1_symTables = nullptr,
        *frm1_symFields = nullptr, *frm1_symRecords = nullptr, *frm1_symSQLSuche = nullptr,
        *frm1_symOptionen = nullptr, *frm1_symSchutz = nullptr, *frm1_symHilfe = nullptr, *frm1_symDebug = nullptr;
    vcl::TPageControl* frm1_tabReiter = nullptr;
    vcl::TTabSheet *frm1_tabKonfig = nullptr, *frm1_tabStatus = nullptr, *frm1_tabTabellen = nullptr,
        *frm1_tabFields = nullptr, *frm1_tabRecords = nullptr, *frm1_tabExport = nullptr, *frm1_tabImport = nullptr,
        *frm1_tabBenutzer = nullptr;
    vcl::TLabel* frm1_lblBenutzer = nullptr;
    vcl::TLabel* frm1_lbDBDaten = nullptr;  // debug helper
    vcl::TTimer* frm1_tmrConnect = nullptr;
    vcl::TPopupMenu *frm1_popAuswahlDate = nullptr, *frm1_popAuswahlTime = nullptr;
    vcl::TMemo* frm1_memHTML = nullptr;        // HTML export work area
    vcl::TRichEdit* frm1_rtfPseudo = nullptr;  // hidden work area of the export
    vcl::TMemo* frm1_memPseudo = nullptr;

    // ---- Menus ----
    vcl::TMenuItem *frm1_MenuDatei = nullptr, *frm1_MenuDatei_ProfilSichern = nullptr,
        *frm1_MenuDatei_ProfilLaden = nullptr, *frm1_MenuDatei_LogSichern = nullptr,
        *frm1_MenuDatei_Ordner_Programm = nullptr, *frm1_MenuDatei_OrdnerSub = nullptr,
        *frm1_MenuDatei_OrdnerBericht = nullptr, *frm1_MenuDatei_OrdnerKonfig = nullptr,
        *frm1_MenuDatei_OrdnerKunde = nullptr, *frm1_MenuDatei_OrdnerTemp = nullptr,
        *frm1_MenuDatei_Beenden = nullptr;
    vcl::TMenuItem *frm1_MenuBearbeiten = nullptr, *frm1_MenuBearbeiten_InZW = nullptr,
        *frm1_MenuBearbeiten_ZW = nullptr, *frm1_MenuBearbeiten_Fields = nullptr,
        *frm1_MenuBearbeiten_Record = nullptr, *frm1_MenuBearbeiten_SQLSuche = nullptr;
    vcl::TMenuItem *frm1_MenuDB = nullptr, *frm1_MenuDB_Zugangsdaten = nullptr, *frm1_MenuDB_Status = nullptr,
        *frm1_MenuDB_Tabellen = nullptr, *frm1_MenuDB_Fields = nullptr, *frm1_MenuDB_Records = nullptr,
        *frm1_MenuDB_AusDBExp = nullptr, *frm1_MenuDB_InDBImp = nullptr;
    vcl::TMenuItem *frm1_MenuZusatz = nullptr, *frm1_MenuZusatz_PhpMyAdmin = nullptr,
        *frm1_MenuZusatz_Schutz = nullptr, *frm1_MenuZusatz_PWAendern = nullptr, *frm1_MenuZusatz_TRechner = nullptr,
        *frm1_MenuZusatz_SubSystem = nullptr, *frm1_MenuZusatz_Hardware = nullptr,
        *frm1_MenuZusatz_Netzwerk = nullptr, *frm1_MenuZusatz_Software = nullptr, *frm1_MenuZusatz_System = nullptr,
        *frm1_MenuZusatz_Systemsteuerung = nullptr, *frm1_MenuZusatz_Admin = nullptr,
        *frm1_MenuZusatz_Debug = nullptr;
    vcl::TMenuItem *frm1_MenuKonfig = nullptr, *frm1_MenuKonfig_OptAllgemein = nullptr,
        *frm1_MenuKonfig_OptAnzeige = nullptr, *frm1_MenuKonfig_OptDrucken = nullptr,
        *frm1_MenuKonfig_OptNetzwerk = nullptr, *frm1_MenuKonfig_OptPrgStart = nullptr,
        *frm1_MenuKonfig_OptSQL = nullptr, *frm1_MenuKonfig_Benutzer = nullptr;
    vcl::TMenuItem *frm1_MenuHilfe = nullptr, *frm1_MenuHilfe_Hilfe = nullptr, *frm1_MenuHilfe_Inhalt = nullptr,
        *frm1_MenuHilfe_StartPara = nullptr, *frm1_MenuHilfe_Begriffe = nullptr,
        *frm1_MenuHilfe_InstallMySQL = nullptr, *frm1_MenuHilfe_PDFReader = nullptr,
        *frm1_MenuHilfe_ThemenEdit = nullptr, *frm1_MenuHilfe_Internet = nullptr, *frm1_MenuHilfe_Email = nullptr,
        *frm1_MenuHilfe_Information = nullptr;
    vcl::TMenuItem* frm1_MenuPseudo = nullptr;

    // ---- Page 0 "Konfiguration": access data, databases and tables ----
    vcl::TComboBox* frm1_cb2_Datenbank = nullptr;
    vcl::TEdit* frm1_ed2_Hostname = nullptr;
    vcl::TComboBox* frm1_cb2_Database = nullptr;
    vcl::TEdit *frm1_ed2_Benutzer = nullptr, *frm1_ed2_Passwort1 = nullptr, *frm1_ed2_Passwort2 = nullptr;
    vcl::TCheckBox *frm1_chk2_Encrypted = nullptr, *frm1_chk2_Login = nullptr, *frm1_chk2_Start = nullptr,
        *frm1_chk2_Compress = nullptr, *frm1_chk2_Passwort = nullptr;
    vcl::TComboBox* frm1_cb2_Hochkomma = nullptr;
    vcl::TLabel *frm1_lbl2_Hochkomma = nullptr, *frm1_lbl2_Hinweis = nullptr, *frm1_lbl2_DBanken = nullptr;
    vcl::TButton *frm1_btn2_OK = nullptr, *frm1_btn2_DBank = nullptr;
    vcl::TListBox* frm1_lb2_DBanken = nullptr;
    vcl::TImage *frm1_img2_DBsLesen = nullptr, *frm1_img2_ProfilSichern = nullptr, *frm1_img2_ProfilLaden = nullptr,
        *frm1_img2_ExportDB = nullptr, *frm1_img2_ExportT = nullptr, *frm1_img2_Hilfe = nullptr;

    // ---- Page 1 "Status" ----
    vcl::TPanel* frm1_pan1_Status = nullptr;
    vcl::TCheckListBox* frm1_clb1_Optionen = nullptr;
    vcl::TImage *frm1_img1_Infos = nullptr, *frm1_img1_Export = nullptr, *frm1_img1_LogSichern = nullptr,
        *frm1_img1_Schere = nullptr, *frm1_img1_Optionen = nullptr, *frm1_img1_Hilfe = nullptr,
        *frm1_img1_InstallMySQL = nullptr;

    // ---- Page 2 "Tables" ----
    vcl::TEdit* frm1_ed3_DBName = nullptr;
    vcl::TButton *frm1_btn3_DBAnlegen = nullptr, *frm1_btn3_DBLoesch = nullptr, *frm1_btn3_TabelleNeu = nullptr,
        *frm1_btn3_TabelleName = nullptr, *frm1_btn3_TabelleLeer = nullptr, *frm1_btn3_TabelleLoe = nullptr,
        *frm1_btn3_Kollation = nullptr, *frm1_btnKonvert = nullptr;
    vcl::TImage *frm1_img3_DBAnlegen = nullptr, *frm1_img3_DBLoesch = nullptr, *frm1_img3_NeuTabelle = nullptr,
        *frm1_img3_SchereTabAkt = nullptr, *frm1_img3_SchereTabNeu = nullptr, *frm1_img3_Hilfe = nullptr,
        *frm1_img3_Schere = nullptr, *frm1_img3_Export = nullptr;
    vcl::TComboBox *frm1_cb3_TabelleName = nullptr, *frm1_cb3_Kollation = nullptr;
    vcl::TEdit* frm1_ed3_TabelleName = nullptr;
    vcl::TPanel *frm1_shp3_Trenn1 = nullptr, *frm1_shp3_Trenn2 = nullptr, *frm1_pan3_Status = nullptr;
    vcl::TRichEdit* frm1_rtf3_Status = nullptr;

    // ---- Page 3 "Fields" ----
    vcl::TComboBox *frm1_cb7_Tabelle = nullptr, *frm1_cb7_Sortieren = nullptr;
    vcl::TButton *frm1_btn7_Aktuell = nullptr, *frm1_btn7_SortierenAZ = nullptr, *frm1_btn7_SortierenZA = nullptr;
    vcl::TStringGrid* frm1_grd7_Fields = nullptr;
    vcl::TListBox* frm1_lb7_Felder = nullptr;
    vcl::TPanel *frm1_pan7_Info = nullptr, *frm1_shp7_Trenn1 = nullptr;
    vcl::TLabel *frm1_lbl7_Titel15 = nullptr, *frm1_lbl7_Tabelle = nullptr;
    vcl::TCheckBox* frm1_chk7_Sortiert = nullptr;
    vcl::TCheckListBox* frm1_clb7_Optionen = nullptr;
    vcl::TImage *frm1_img7_Bearbeiten = nullptr, *frm1_img7_Markierten = nullptr, *frm1_img7_ListeEnde = nullptr,
        *frm1_img7_Editor = nullptr, *frm1_img7_Schere = nullptr, *frm1_img7_Export = nullptr,
        *frm1_img7_Optionen = nullptr, *frm1_img7_Hilfe = nullptr;

    // ---- Page 4 "Records" ----
    vcl::TComboBox* frm1_cb6_Tabelle = nullptr;
    vcl::TEdit *frm1_ed6_Maske = nullptr, *frm1_ed6_Suche = nullptr;
    vcl::TButton *frm1_btn6_Standard = nullptr, *frm1_btn6_Aktuell = nullptr, *frm1_btn6_Suchen = nullptr;
    vcl::TStringGrid* frm1_grd6_Inhalt = nullptr;
    vcl::TListBox* frm1_lb6_Felder = nullptr;
    vcl::TPanel *frm1_pan6_Info = nullptr, *frm1_shp6_Trenn1 = nullptr;
    vcl::TLabel *frm1_lbl6_Titel5 = nullptr, *frm1_lbl6_Suche = nullptr, *frm1_lbl6_Warnung = nullptr,
        *frm1_lbl6_Sonderzeichen = nullptr;
    vcl::TCheckListBox *frm1_clb6_OptSuchen = nullptr, *frm1_clb6_Optionen = nullptr;
    vcl::TImage *frm1_img6_Bearbeiten = nullptr, *frm1_img6_Suchen = nullptr, *frm1_img6_SQLSuche = nullptr,
        *frm1_img6_Markierten = nullptr, *frm1_img6_ListeEnde = nullptr, *frm1_img6_Editor = nullptr,
        *frm1_img6_Schere = nullptr, *frm1_img6_Export = nullptr, *frm1_img6_OptSuchen = nullptr,
        *frm1_img6_Optionen = nullptr, *frm1_img6_Hilfe = nullptr, *frm1_img6_Sonderzeichen = nullptr;

    // ---- Page 5 "Aus DB exportieren" ----
    vcl::TComboBox *frm1_cb5_Tabelle = nullptr, *frm1_cb5_Trenner = nullptr;
    vcl::TEdit* frm1_ed5_Maske = nullptr;
    vcl::TLabel *frm1_lbl5_Warnung = nullptr, *frm1_lbl5_Titel5 = nullptr, *frm1_lbl5_Sonderzeichen = nullptr;
    vcl::TButton *frm1_btn5_Standard = nullptr, *frm1_btn5_Export = nullptr;
    vcl::TCheckListBox* frm1_clb5_Optionen = nullptr;
    vcl::TPanel *frm1_pan5_Info = nullptr, *frm1_pan5_Status = nullptr, *frm1_shp5_Trenn1 = nullptr;
    vcl::TRichEdit* frm1_rtf5_Status = nullptr;
    vcl::TImage *frm1_img5_Warnung = nullptr, *frm1_img5_Export = nullptr, *frm1_img5_Editor = nullptr,
        *frm1_img5_Sichern = nullptr, *frm1_img5_Information = nullptr, *frm1_img5_Optionen = nullptr,
        *frm1_img5_Hilfe = nullptr, *frm1_img5_Schere = nullptr, *frm1_img5_Sonderzeichen = nullptr;

    // ---- Page 6 "In DB importieren" ----
    vcl::TComboBox *frm1_cb4_Software = nullptr, *frm1_cb4_Daten = nullptr;
    vcl::TEdit* frm1_ed4_DateiOrdner = nullptr;
    vcl::TImage *frm1_img4_Ordner = nullptr, *frm1_img4_Warnung = nullptr, *frm1_img1_FilesAkt = nullptr,
        *frm1_img4_EditorD = nullptr, *frm1_img4_ExportD = nullptr, *frm1_img4_Export = nullptr,
        *frm1_img4_Editor = nullptr, *frm1_img4_Schere = nullptr, *frm1_img4_Hilfe = nullptr,
        *frm1_img4_Optionen = nullptr;
    vcl::TButton *frm1_btn4_Importieren = nullptr, *frm1_btn4_Dateien = nullptr, *frm1_btn4_EineDatei = nullptr;
    vcl::TListBox* frm1_flb4_Dateien = nullptr;  // the matching files of the current entry
    vcl::TLabel *frm1_lbl4_Titel1 = nullptr, *frm1_lbl4_Titel2 = nullptr, *frm1_lbl4_Titel5 = nullptr,
        *frm1_lbl4_Alle = nullptr, *frm1_lbl4_Pfad = nullptr, *frm1_lbl4_Ordner = nullptr, *frm1_lbl4_Datei = nullptr,
        *frm1_lbl4_Tabelle = nullptr;
    vcl::TPanel *frm1_pan4_Status = nullptr, *frm1_pan4_Info = nullptr, *frm1_shp4_Trenn1 = nullptr,
        *frm1_pan4_DateiImport = nullptr;
    vcl::TRichEdit* frm1_rtf4_Status = nullptr;
    vcl::TCheckListBox* frm1_clb4_Optionen = nullptr;
    vcl::TProgressBar* frm1_pro4_Balken = nullptr;
    vcl::TEdit *frm1_ed4_1_Datei = nullptr, *frm1_ed4_1_Tabelle = nullptr;
    vcl::TImage* frm1_img4_1_Vorschau = nullptr;
    vcl::TComboBox *frm1_cb4_1_Trennzeichen = nullptr, *frm1_cb4_1_Spalten = nullptr, *frm1_cb4_1_Zeichensatz = nullptr;
    vcl::TCheckBox *frm1_chk4_1_Titel = nullptr, *frm1_chk4_1_Error = nullptr;
    vcl::TButton *frm1_btn4_1_OK = nullptr, *frm1_btn4_1_Cancel = nullptr;

    // ---- Page 7 "DB Benutzer" ----
    vcl::TEdit *frm1_ed8_Datenbank = nullptr, *frm1_ed8_Tabelle = nullptr;
    vcl::TButton *frm1_btn8_Standard = nullptr, *frm1_btn8_Auslesen = nullptr;
    vcl::TStringGrid* frm1_grd8_Benutzer = nullptr;
    vcl::TLabel* frm1_lbl8_Titel = nullptr;
    vcl::TPanel *frm1_pan8_Info = nullptr, *frm1_shp8_Trenn1 = nullptr;
    vcl::TCheckListBox* frm1_clb8_Optionen = nullptr;
    vcl::TImage *frm1_img8_Schere = nullptr, *frm1_img8_Export = nullptr, *frm1_img8_Optionen = nullptr,
        *frm1_img8_Hilfe = nullptr, *frm1_img8_Editor = nullptr;

protected:
    // Hides the information panels' hints outside debug mode; lays the pages out when the client area resizes.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ==== Start-up sequencer, connection page, databases (start) ====
public:
    // Connection page commands (hauptfenster_verbindung.cpp).
    // The data layer's guard connects through the connect command.
    void ConnectCommand() override;
    // Validates the access data of the page and takes them over into the members and [Datenbank].
    void frm1_btn2_OKClick(QObject* Sender);
    // Connects or disconnects, then enables the pages and fills every table choice.
    void frm1_btn2_dbConnectClick(QObject* Sender);
    // The server's databases into frm1_lb2_DBanken.
    void frm1_btn2_DBankClick(QObject* Sender);
    void frm1_img2_DBsLesenClick(QObject* Sender);
    // Switches the connection to the database double-clicked (or resets it).
    void frm1_lb2_DBankenDblClick(QObject* Sender);
    // Opens the table double-clicked on the Records page.
    void frm1_lb2_TabellenDblClick(QObject* Sender);

private:
    // Start-up steps that hand over to other pages and dialogs (hauptfenster_start.cpp).
    void StartGitterKoepfe();
    void StartSeitenVorbereiten();
    // False when the log-in did not succeed and the window is closing.
    bool StartAnmelden();
    void StartProfilLaden();
    void StartTabelleOeffnen(const QString& tabelle);
    void StartDatensatzZeigen(const QString& wert);
    void StartSucheOeffnen(const QString& wert);
    void StartAbfrageOeffnen(bool suchdatei);
    // Connection page helpers (hauptfenster_verbindung.cpp).
    void VerbindungZuruecksetzen();
    void TabellenwahlLeeren();
    void TabellenwahlFuellen(const QStringList& tabellen);
    void SeitenFreigeben(bool verbunden);
    void DatenbankMerken(const QString& name);

protected:

    // ==== Records page (datensaetze) ====
public:
    // Reads the rows of the mask into the records grid (also after the record dialog wrote).
    void frm1_btn6_AktuellClick(QObject* Sender);
    // Puts the chosen table into the mask; the rest of the mask stays.
    void frm1_cb6_TabelleChange(QObject* Sender);
    void frm1_btn6_StandardClick(QObject* Sender);
    // Change and key press of both masks (records page and export page).
    void frm1_ed5_MaskeChange(QObject* Sender);
    void frm1_ed5_MaskeKeyPress(QObject* Sender, QChar& Key);
    void frm1_grd6_InhaltDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    // Sorts by the column whose title was clicked.
    void frm1_grd6_InhaltMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm1_grd6_InhaltDblClick(QObject* Sender);
    void frm1_img6_BearbeitenClick(QObject* Sender);
    void frm1_btn6_SuchenClick(QObject* Sender);
    void frm1_ed6_SucheEnter(QObject* Sender);
    void frm1_img6_SuchenClick(QObject* Sender);
    void frm1_clb6_OptionenClickCheck(QObject* Sender);
    void frm1_clb6_OptSuchenClickCheck(QObject* Sender);
    // The page's own icons: option lists, marked row, last row, clearing the grid.
    void frm1_img6_OptionenClick(QObject* Sender);
    void frm1_img6_OptSuchenClick(QObject* Sender);
    void frm1_img6_MarkiertenClick(QObject* Sender);
    void frm1_img6_ListeEndeClick(QObject* Sender);
    void frm1_img6_SchereClick(QObject* Sender);
    // The grid's rows to the text editor (target 20) and to the export program (target 1).
    void frm1_img6_EditorClick(QObject* Sender);
    void frm1_img6_ExportClick(QObject* Sender);

private:
    void DatensaetzeVerbinden();
    // Search row and icons that only make sense while rows are loaded.
    void DatensaetzeBedienung(bool zeigen);

protected:

    // ==== Menu and tool bar commands that switch pages (befehle) ====
public:
    void frm1_MenuDB_ZugangsdatenClick(QObject* Sender);
    void frm1_MenuDB_StatusClick(QObject* Sender);
    void frm1_MenuDB_TabellenClick(QObject* Sender);
    void frm1_MenuDB_FieldsClick(QObject* Sender);
    void frm1_MenuDB_RecordsClick(QObject* Sender);
    void frm1_MenuDB_AusDBExpClick(QObject* Sender);
    void frm1_MenuDB_InDBImpClick(QObject* Sender);
    void frm1_MenuBearbeiten_RecordClick(QObject* Sender);
    // Binds the commands above and the query builder to their menu items and tool buttons.
    void BefehleVerbinden();
    void HilfeVerbinden();  // help menu and the pages' help images (hauptfenster_hilfe.cpp)

    // ==== Log-in and users (login) ====
public:
    // The log-in (menu "&Zugriffsschutz...", the tool button and the user labels); a
    // log-in that is not completed sets frm1_MenuDatei_Beenden.Tag to 98 and closes the window.
    void frm1_MenuZusatz_SchutzClick(QObject* Sender);
    // Password change of the current user (the dialog checks right 3).
    void frm1_MenuZusatz_PWAendernClick(QObject* Sender);
    // Binds the log-in commands (the log-in dialog calls it when it is created).
    void AnmeldungAnbinden();

protected:

private:
    // Layout, one page or part each (hauptfenster_layout.cpp, hauptfenster_menu.cpp, hauptfenster_seite_*.cpp).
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
    // Before a dialog on the page's rows opens: whether the database answers; where not,
    // a box says why (`was`: "Der Datensatz", "Das Feld") and false.
    bool DialogVerbindungSteht(const QString& was);
    // the quit question was answered Yes while a long command ran: the close after it asks no more
    bool beendenBestaetigt_ = false;

    // ==== Tables and Fields pages: databases, tables, columns (tabellen, felder) ====
public:
    void frm1_btn3_DBAnlegenClick(QObject* Sender);
    void frm1_btn3_DBLoeschClick(QObject* Sender);
    void frm1_img3_NeuTabelleClick(QObject* Sender);
    void frm1_btn3_TabelleNameClick(QObject* Sender);
    void frm1_img3_SchereTabAktClick(QObject* Sender);
    // Tag 1: an import empties the table named in the button's hint.
    void frm1_btn3_TabelleLeerClick(QObject* Sender);
    void frm1_btn3_TabelleLoeClick(QObject* Sender);
    void frm1_btn3_KollationClick(QObject* Sender);
    void frm1_cb3_KollationChange(QObject* Sender);
    void frm1_btnKonvertClick(QObject* Sender);
    void frm1_cb3_TabelleNameChange(QObject* Sender);
    void frm1_ed3_TabelleNameChange(QObject* Sender);
    // Whether the table choice holds `tabelle` (the server folds table names).
    bool TabelleInAuswahl(const QString& tabelle) const;
    // Fields page (hauptfenster_felder.cpp).
    void frm1_btn7_AktuellClick(QObject* Sender);
    // Tag 1: descending.
    void frm1_btn7_SortierenAZClick(QObject* Sender);
    void frm1_btn7_SortierenZAClick(QObject* Sender);
    void frm1_chk7_SortiertClick(QObject* Sender);
    void frm1_clb7_OptionenClickCheck(QObject* Sender);
    void frm1_img7_OptionenClick(QObject* Sender);
    void frm1_grd7_FieldsDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm1_grd7_FieldsDblClick(QObject* Sender);
    void frm1_img7_BearbeitenClick(QObject* Sender);

private:
    void TabellenSeiteVerbinden();
    void FelderSeiteVerbinden();
    // Closes and reopens the connection, which fills every table choice anew.
    void TabellenNeuVerbinden();
    void TabelleWaehlen(const QString& tabelle);
    // ==== Import page (import) ====
public:
    void frm1_cb4_SoftwareChange(QObject* Sender);
    void frm1_cb4_DatenChange(QObject* Sender);
    void frm1_btn4_DateienClick(QObject* Sender);
    void frm1_img4_OrdnerClick(QObject* Sender);
    void frm1_clb4_OptionenClickCheck(QObject* Sender);
    void frm1_btn4_1_OKClick(QObject* Sender);
    void frm1_btn4_1_CancelClick(QObject* Sender);
    void frm1_ed4_1_TabelleChange(QObject* Sender);
    void frm1_cb4_1_SpaltenKeyPress(QObject* Sender, QChar& Key);
    void frm1_img4_1_VorschauClick(QObject* Sender);
    void frm1_img4_EditorDClick(QObject* Sender);
    void frm1_ed4_DateiOrdnerChange(QObject* Sender);
    void frm1_ed4_DateiOrdnerClick(QObject* Sender);
    void frm1_img4_WarnungClick(QObject* Sender);
    // The single delimited file into a new table (editor/import/einzeldatei.cpp).
    void frm1_btn4_EineDateiClick(QObject* Sender);
    // The import run over the chosen entry or all entries (editor/import/lauf.cpp).
    void frm1_btn4_ImportierenClick(QObject* Sender);
    // The folders the old programs' drives stand for ([DB_Import] LaufwerkC / LaufwerkD);
    // an empty one is not probed.
    QString zLaufwerkC, zLaufwerkD;
    // Lines of the last import: written, failed, and dates that could not be read.
    int iImportOK = 0, iImportFehler = 0, iImportDatumFehler = 0;

private:
    void ImportSeiteVerbinden();
    // The file list refresh's state when it cannot list: the folder edit red or normal.
    void ImportListeLeer(bool rot);
    // ==== Export, users and status pages, menus, page icons, chrome, profiles, date picks ====
public:
    // Export page (hauptfenster_export.cpp).
    void frm1_btn5_ExportClick(QObject* Sender);
    void frm1_cb5_TabelleChange(QObject* Sender);
    void frm1_btn5_StandardClick(QObject* Sender);
    void frm1_cb5_TrennerChange(QObject* Sender);
    void frm1_clb5_OptionenClickCheck(QObject* Sender);
    void frm1_img5_WarnungClick(QObject* Sender);
    void frm1_img5_ExportClick(QObject* Sender);
    void frm1_img5_SichernClick(QObject* Sender);
    // DB users page and Status page (hauptfenster_status.cpp).
    void frm1_btn8_AuslesenClick(QObject* Sender);
    void frm1_btn8_StandardClick(QObject* Sender);
    void frm1_clb8_OptionenClickCheck(QObject* Sender);
    void frm1_grd8_BenutzerDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);
    void frm1_img8_SchereClick(QObject* Sender);
    void frm1_img1_InfosClick(QObject* Sender);
    void frm1_clb1_OptionenClickCheck(QObject* Sender);
    void frm1_img1_LogSichernClick(QObject* Sender);
    // A rich-text view saved under zTempPfad + `datei` and opened in the viewer program.
    void RtfAnBetrachter(vcl::TRichEdit* ansicht, const QString& datei);
    // "mind. 1 Filter aktiv" beside each mask that restricts its rows.
    void FilterHinweiseZeigen();
    // Menu commands (hauptfenster_befehle.cpp, hauptfenster_menu_extern.cpp).
    void frm1_MenuBearbeiten_InZWClick(QObject* Sender);
    void frm1_MenuDB_DBResetClick(QObject* Sender);
    void frm1_MenuKonfig_OptionenOeffnen(int gruppe);
    void frm1_MenuKonfig_BenutzerClick(QObject* Sender);
    void frm1_MenuHilfe_EmailClick(QObject* Sender);
    void frm1_MenuHilfe_InformationClick(QObject* Sender);
    void frm1_tabReiterChange(QObject* Sender);
    // Window chrome (hauptfenster_chrome.cpp).
    void frm1_stbStatusDrawPanel(int index, QPainter* Canvas, const QRect& Rect);
    void frm1_tabReiterDrawTab(vcl::TPageControl* control, int index, QPainter* Canvas, const QRect& Rect, bool aktiv);
    // Connection profiles (hauptfenster_profil.cpp). Tag of frm1_img2_ProfilLaden: 0 dialog, 1 command line.
    void frm1_img2_ProfilSichernClick(QObject* Sender);
    void frm1_img2_ProfilLadenClick(QObject* Sender);
    // Date and time quick picks of the query builder (hauptfenster_datumswahl.cpp).
    vcl::TMenuItem *frm1_MenuAuswahlGestern = nullptr, *frm1_MenuAuswahlHeute = nullptr,
        *frm1_MenuAuswahlWoche = nullptr, *frm1_MenuAuswahlMonat = nullptr, *frm1_MenuAuswahlJahr = nullptr,
        *frm1_MenuAuswahlWocheL = nullptr, *frm1_MenuAuswahlMonatL = nullptr, *frm1_MenuAuswahlJahrL = nullptr;
    vcl::TMenuItem *frm1_menuAuswahlTimeG = nullptr, *frm1_menuAuswahlTimeA = nullptr;
    void frm1_MenuAuswahlGesternClick(QObject* Sender);
    void frm1_menuAuswahlTimeGClick(QObject* Sender);
    void frm1_menuAuswahlTimeAClick(QObject* Sender);

private:
    void ExportSeiteVerbinden();
    // Writes the export page's data lines into Export.txt (their values from `werte`, see
    // ExportDatenText) and names the file in the page's log; "" after a failure.
    QString ExportDateiSchreiben(const QStringList& logZeilen, bool immerTab, const QList<QStringList>& werte);
    // `utf8`: the file in UTF-8 (the user's answer when Windows-1252 lacks a character).
    void ExportLesenUndSchreiben(const QString& maske, bool utf8 = false);
    void ExportDateiGanzOeffnen();
    void ExportNichtGeschrieben(const QString& datei, const QString& fehler);
    void ExportGeschrieben(const QString& datei);
public:
    // Empties the export page's log and what it holds besides its lines.
    void ExportLogLeeren();
private:
    void StatusSeitenVerbinden();
    void MenuBefehleVerbinden();
    void ChromeVerbinden();
    void DatumswahlAnlegen();
};

// The one main window of the editor; nullptr while none exists.
extern TForm1* Form1;

}  // namespace pelsamo
