#pragma once
// The part of the main window that both programs share under the same names and
// that the shared data layer and helpers reach: database objects, connection
// settings, identity, folders, current user, the status log and the connection
// components. Each program's TForm1 derives from it, lays the components out
// and sets the global pointer in its constructor.
//
// Shared code reaches the window through common::Main(). It is null while no
// main window exists (tests of pure helpers): shared code checks it and then
// skips what concerns the window (status-log lines, labels, progress bar) and
// behaves as with no connection.

#include "platform/components.h"
#include "platform/forms.h"

namespace vcl {
class TSQLConnection;
class TSQLQuery;
}  // namespace vcl

namespace common {

class MainContext : public vcl::TMainForm {
    Q_OBJECT
public:
    // statusPanels: the number of status-bar panels of this program (order program 7, editor 4).
    explicit MainContext(int statusPanels, QWidget* owner = nullptr);
    ~MainContext() override;

    // Hooks for what shared code calls on "whichever main window".
    // The program's connect command (the handler that DB_ConnectPruefen runs when the
    // main connection is closed: frm1_btn2_dbConnectClick in both programs).
    virtual void ConnectCommand() {}
    // Runs after a successful connect (editor: puts zBankname into frm1_ed3_DBName and
    // runs frm1_ed3_DBNameChange). Nothing by default.
    virtual void DatabaseNameChanged() {}
    virtual bool IsEditor() const { return false; }

    // Database objects: created by the program's FormShow (owner the window), freed by FormClose.
    vcl::TSQLConnection* lzBank = nullptr;
    vcl::TSQLConnection* lzBankB = nullptr;
    vcl::TSQLQuery* lzQuery = nullptr;
    vcl::TSQLQuery* lzQueryB = nullptr;

    // Connection settings.
    QString zDatenbank;    // database kind / driver
    QString zDatabase;     // host
    QString zBankname;     // database (schema)
    QString zBenutzer;     // database user
    QString zPasswort;     // database password, plain in memory only
    QString zHochkomma;    // identifier quote
    QString zImportTrenn;  // default field separator
    QString zSQLBefehle;   // SQL keywords tested / upper-cased
    QString zSonderAscii;  // characters refused in SQL input
    bool oCompress = false;
    bool oLoginManu = false;
    bool oEncrypted = false;
    // Suppress the data layer's database message boxes. The order program calls it
    // oCatchError (key CatchError), the editor oErrorCatch (key ErrorCatch): one flag.
    bool oCatchError = false;
    bool& oErrorCatch = oCatchError;
    int iSymbolConnect = 0;  // image of a closed connection in frm1_imgSymbole; +1 open

    // Identity and mode.
    QString zProgramm;
    QString zVersion;
    QString zExeName;
    QString zHilfeThemen;
    bool oDebug = false;
    bool oKeineTexte = false;  // no detailed status-log lines (unless oDebug)

    // Folders, each ending with the separator.
    QString zProgrammPfad;
    QString zKundePfad;
    QString zTempPfad;
    QString zKonfigPfad;
    QString zIniDatei;  // full path of the settings file

    // Current user.
    QString zBenutzerAktuell;  // user record: name, password, rights, ...
    int iBenutzerID = 0;
    QStringList lzBenutzer;

    int iProBalkenSchritt = 0;  // progress-bar step of long reads
    // Number of the order being saved; DB_RecordFunktion clears it after every insert or update.
    QString zEintragNr;

    // Shared components, created here with their names; each program lays them out.
    vcl::TRichEdit* frm1_rtf1_Status;        // status log
    vcl::TLabel* frm1_lbl1_Info;             // connection information line
    vcl::TLabel* frm1_lbl2_Tabellen;         // "Tabellen (n):"
    vcl::TLabel* frm1_lblPCName;             // lower-case computer name
    vcl::TLabel* frm1_lblOnline;             // online since
    vcl::TListBox* frm1_lb2_Tabellen;        // table names of the connected database
    vcl::TStatusBar* frm1_stbStatus;         // placed at the bottom of the window
    vcl::TMenuItem* frm1_MenuDB_DBConnect;   // each program puts both into its database menu
    vcl::TMenuItem* frm1_MenuDB_DBReset;
    vcl::TImage* frm1_img2_Connect;
    vcl::TImage* frm1_img2_DBReset;
    vcl::TImageList* frm1_imgSymbole;        // large symbols (connect symbols from iSymbolConnect)
    vcl::TImageList* frm1_imgSymboleS;       // small symbols
    vcl::TProgressBar* frm1_proBalken;
    vcl::TButton* frm1_btn1_dbConnect;
    vcl::TButton* frm1_btn2_dbConnect;
    vcl::TPanel* frm1_panDBank;              // red (255) while a connect is under way or failed
};

// The one main window of the running program; nullptr when there is none.
MainContext* Main();
void setMain(MainContext* main);

}  // namespace common
