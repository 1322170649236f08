#pragma once
// The query builder "SQL Suche / Edit": pick a table, up to three search rows,
// a date and a time range, a sort field, a limit and the output fields; the
// dialog writes the SELECT into its memo after every change, sends the memo's
// statement (one SELECT or SHOW only) and shows the rows on its second page.
// Handlers live in the abfragedialog_*.cpp files of their topic.

#include "editor/data/datensatz_herkunft.h"
#include "platform/components.h"
#include "platform/forms.h"

#include <QCalendarWidget>
#include <QString>

#include <exception>

class QPainter;

namespace pelsamo {

struct MassenAuftrag;

// The month calendar of the date picker.
class TKalender : public vcl::Component<QCalendarWidget> {
    Q_OBJECT
public:
    explicit TKalender(QWidget* parent = nullptr) : vcl::Component<QCalendarWidget>(parent) {}
};

class TForm7 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner = nullptr);

    // ---- Options of the result grid and the status log (section SQL_Suche) ----
    bool oRahmenSSQL = true;
    bool oRahmenZSQL = false;
    bool oZeileOddSQL = true;
    bool oWordWrapSQL = false;
    bool oSortAbsteigendSQL = false;
    int iSortSpalteSQL = 0;

    // ---- Frame ----
    vcl::TPageControl* frm7_tabReiter = nullptr;
    vcl::TTabSheet *frm7_tabVorgaben = nullptr, *frm7_tabErgebnis = nullptr, *frm7_tabStatus = nullptr;
    vcl::TButton* frm7_btnBeenden = nullptr;
    vcl::TStatusBar* frm7_stbStatus = nullptr;
    vcl::TTimer* frm7_tmrStart = nullptr;

    // ---- Page 0 "Vorgaben" ----
    vcl::TEdit* frm7_ed1_DBName = nullptr;
    vcl::TComboBox* frm7_cb1_Tabelle = nullptr;
    vcl::TButton* frm7_btn1_Felder = nullptr;
    vcl::TGroupBox* frm7_grp1_Angaben = nullptr;
    vcl::TComboBox *frm7_cb1_Feld1 = nullptr, *frm7_cb1_Feld2 = nullptr, *frm7_cb1_Feld3 = nullptr;
    vcl::TComboBox *frm7_cb1_Operator1 = nullptr, *frm7_cb1_Operator2 = nullptr, *frm7_cb1_Operator3 = nullptr;
    vcl::TEdit *frm7_ed1_Suche1 = nullptr, *frm7_ed1_Suche2 = nullptr, *frm7_ed1_Suche3 = nullptr;
    vcl::TComboBox *frm7_cb1_Bedingung1 = nullptr, *frm7_cb1_Bedingung2 = nullptr, *frm7_cb1_Bedingung3 = nullptr;
    vcl::TComboBox* frm7_cb1_FeldDate = nullptr;
    vcl::TEdit *frm7_ed1_Date1 = nullptr, *frm7_ed1_Date2 = nullptr;
    vcl::TComboBox *frm7_cb1_FeldTime = nullptr, *frm7_cb1_Time1 = nullptr, *frm7_cb1_Time2 = nullptr;
    vcl::TComboBox *frm7_cb1_FeldSort = nullptr, *frm7_cb1_Sortierung = nullptr, *frm7_cb1_Limit = nullptr;
    vcl::TCheckListBox* frm7_clb1_Felder = nullptr;
    vcl::TMemo* frm7_mem1_SQL = nullptr;
    vcl::TButton *frm7_btn1_Aktuell = nullptr, *frm7_btn1_Senden = nullptr, *frm7_btn1_SuchFile = nullptr;
    vcl::TLabel *frm7_lbl1_SuchProg = nullptr, *frm7_lbl1_SuchFile = nullptr, *frm7_lbl1_Platzhalter = nullptr,
        *frm7_lbl1_Felder = nullptr;
    vcl::TListBox* frm7_lb1_Daten = nullptr;  // column list of the last result (debug mode)
    vcl::TPanel* frm7_pan1_Kalender = nullptr;
    TKalender* frm7_kalKalender = nullptr;
    vcl::TImage *frm7_img1_Datum1 = nullptr, *frm7_img1_Datum2 = nullptr, *frm7_img1_AuswahlD = nullptr,
        *frm7_img1_AuswahlT = nullptr, *frm7_img1_SchereD = nullptr, *frm7_img1_SchereT = nullptr,
        *frm7_img1_AlleSetzen = nullptr, *frm7_img1_AlleLoeschen = nullptr, *frm7_img1_Schere = nullptr,
        *frm7_img1_Hilfe = nullptr, *frm7_img1_Export = nullptr, *frm7_img1_SQL_Sichern = nullptr,
        *frm7_img1_SQL_Laden = nullptr, *frm7_img1_ZW_Kopieren = nullptr, *frm7_img1_ZW_Anzeigen = nullptr,
        *frm7_img1_SuchEdit = nullptr;

    // ---- Page 1 "Ergebnis / Funktionen" ----
    vcl::TLabel* frm7_lbl2_Titel = nullptr;
    vcl::TStringGrid* frm7_grd2_Daten = nullptr;
    vcl::TImage *frm7_img2_Hilfe = nullptr, *frm7_img2_Export = nullptr, *frm7_img2_HTML = nullptr,
                *frm7_img2_Optionen = nullptr, *frm7_img2_ListeEnde = nullptr, *frm7_img2_Markierten = nullptr;
    vcl::TCheckListBox* frm7_clb2_Optionen = nullptr;
    vcl::TPanel* frm7_pan2_Auswahl = nullptr;   // target-table choice of the copy and move commands
    vcl::TComboBox* frm7_cb2_Tabelle = nullptr;
    // Bulk operations on the shown rows (abfragedialog_massen.cpp).
    vcl::TButton *frm7_btn2_Funktionen = nullptr, *frm7_btn2_OK = nullptr;
    vcl::TProgressBar* frm7_pro2_Balken = nullptr;
    vcl::TLabel *frm7_lbl2_Pan1 = nullptr, *frm7_lbl2_Pan2 = nullptr;
    vcl::TImage* frm7_img2_Cancel = nullptr;
    vcl::TPopupMenu* frm7_popFunktionen = nullptr;
    vcl::TMenuItem *frm7_menuAlleLoeschen = nullptr, *frm7_menuDatenKopieren = nullptr,
                   *frm7_menuDatenVerschieben = nullptr, *frm7_menuExport = nullptr, *frm7_menuSichernCSV = nullptr,
                   *frm7_menuSichernTAB = nullptr, *frm7_menuExport_HTML = nullptr;

    // ---- Page 2 "SQL Statusmeldungen" ----
    vcl::TPanel* frm7_pan3_Status = nullptr;
    vcl::TRichEdit* frm7_rtf3_Status = nullptr;
    vcl::TImage *frm7_img3_Hilfe = nullptr, *frm7_img3_LogSichern = nullptr, *frm7_img3_Export = nullptr,
                *frm7_img3_Optionen = nullptr;
    vcl::TCheckListBox* frm7_clb3_Optionen = nullptr;

    // ---- Lifecycle (abfragedialog_start.cpp) ----
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void FormResize(QObject* Sender) override;
    void frm7_tmrStartTimer(QObject* Sender);
    void frm7_btnBeendenClick(QObject* Sender);

    // ---- Field lists, enabling rules, reset (abfragedialog_felder.cpp) ----
    void frm7_btn1_FelderClick(QObject* Sender);
    void frm7_cb1_TabelleChange(QObject* Sender);
    void frm7_cb1_Feld2Change(QObject* Sender);
    void frm7_cb1_FeldDateChange(QObject* Sender);
    void frm7_cb1_FeldTimeChange(QObject* Sender);
    void frm7_cb1_FeldSortChange(QObject* Sender);
    void frm7_clb1_FelderClickCheck(QObject* Sender);
    void frm7_img1_AlleSetzenClick(QObject* Sender);
    void frm7_img1_AlleLoeschenClick(QObject* Sender);
    void frm7_img1_SchereClick(QObject* Sender);

    // ---- Statement builder and sending (abfragedialog_abfrage.cpp) ----
    void frm7_btn1_AktuellClick(QObject* Sender);
    void frm7_btn1_SendenClick(QObject* Sender);

    // ---- Date and time helpers, clipboard, export, help (abfragedialog_helfer.cpp) ----
    void frm7_img1_Datum1Click(QObject* Sender);
    void frm7_img1_Datum2Click(QObject* Sender);
    void frm7_kalKalenderClick(QObject* Sender);
    void frm7_img1_SchereDClick(QObject* Sender);
    void frm7_img1_SchereTClick(QObject* Sender);
    void frm7_img1_AuswahlDClick(QObject* Sender);
    void frm7_img1_AuswahlTClick(QObject* Sender);
    void frm7_img1_ExportClick(QObject* Sender);
    // The result rows in the user's export format (also the menu's "Datensätze direkt exportieren...").
    void frm7_img2_ExportClick(QObject* Sender);
    void frm7_img1_ZW_KopierenClick(QObject* Sender);
    void frm7_img1_ZW_AnzeigenClick(QObject* Sender);
    void frm7_img1_HilfeClick(QObject* Sender);

    // ---- Files: presets, SQL command files, operator list (abfragedialog_dateien.cpp) ----
    void frm7_btn1_SuchFileClick(QObject* Sender);
    void frm7_img1_SuchEditClick(QObject* Sender);
    void frm7_img1_SQL_SichernClick(QObject* Sender);
    void frm7_img1_SQL_LadenClick(QObject* Sender);
    // Loads the operator list file into the three operator lists when it exists.
    void OperatorListeLaden();

    // ---- Bulk operations on the result (abfragedialog_massen.cpp) ----
    void frm7_btn2_FunktionenClick(QObject* Sender);
    void frm7_menuDatenKopierenClick(QObject* Sender);
    void frm7_menuDatenVerschiebenClick(QObject* Sender);
    void frm7_btn2_OKClick(QObject* Sender);
    void frm7_img2_CancelClick(QObject* Sender);
    // frm7_menuAlleLoeschen.Tag: 0 delete, 1 copy, 2 move.
    void frm7_menuAlleLoeschenClick(QObject* Sender);

    // ---- Result page: sorting, options, export; status log (abfragedialog_ergebnis_befehle.cpp) ----
    void frm7_grd2_DatenMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm7_clb2_OptionenClickCheck(QObject* Sender);
    void frm7_clb3_OptionenClickCheck(QObject* Sender);
    void frm7_img2_OptionenClick(QObject* Sender);
    void frm7_img3_OptionenClick(QObject* Sender);
    void frm7_img2_HTMLClick(QObject* Sender);
    void frm7_menuSichernCSVClick(QObject* Sender);
    void frm7_menuSichernTABClick(QObject* Sender);
    void frm7_img2_ListeEndeClick(QObject* Sender);
    void frm7_img2_MarkiertenClick(QObject* Sender);
    void frm7_img3_LogSichernClick(QObject* Sender);
    void frm7_img3_ExportClick(QObject* Sender);

    // ---- Called by the main window ----
    // After a connect: the database's tables into both table choices (first
    // selected, no handler runs) and the database name into frm7_ed1_DBName.
    void TabellenUebernehmen(const QStringList& tabellen, const QString& bankname);
    // Debug mode shows the column list and the presets controls.
    void DebugAnzeigen(bool an);

private:
    // Names an export's file in the status bar (nothing for a refused or failed export).
    void ExportMelden(const QString& datei);
    void SeiteVorgabenAnlegen();
    void SeiteErgebnisAnlegen();
    void SeiteStatusAnlegen();
    void HandlerBinden();
    // Painting of the result grid (abfragedialog_ergebnis.cpp).
    void ErgebnisMalerBinden();
    void ErgebnisFunktionenAnlegen();
    void ErgebnisBefehleAnlegen();
    void ZielAuswahlOeffnen(int art);
    void ErgebnisZelleMalen(int col, int row, QPainter* painter, const QRect& rect, bool selected);
    // Rows of the last result that was read, and the table they come from.
    qint64 iErgebnisZeilen_ = 0;
    DatensatzHerkunft herkunft_;
    // The last statement sent was refused (by the server or as no reading statement):
    // the rows still shown are an earlier statement's, and no bulk function acts on them.
    bool ergebnisVeraltet_ = false;
    // The table the bulk functions act on: the one the shown rows come from. Empty
    // (after a message naming why) when they do not come from one table.
    QString MassenQuelle();
    // A bulk function that cannot run: the status log and a box say why (true).
    bool MassenAbgelehntMelden(const MassenAuftrag& a);
    void AbgelehntMelden(const QString& grund);
    // The six field lists (Feld1 .. Feld3, date, time, sort).
    QList<vcl::TComboBox*> FeldListen() const;
    // Enabled and coloured white, or disabled in the form colour.
    static void Freigeben(QWidget* w, bool an);
    // Selects `text` in `box` (ignoring case); the selection stays when it is missing.
    static bool Waehlen(vcl::TComboBox* box, const QString& text);
    // Selects the time hh:mm:ss in a time list; a time between its quarter hours
    // is put into the list in order first, so that a range keeps its exact end.
    static void UhrzeitWaehlen(vcl::TComboBox* box, const QString& zeit);
    // The text the statement uses for a combo: its selected item ("" for none).
    static QString Gewaehlt(const vcl::TComboBox* box);
    // The table chosen for the builder, named in messages.
    QString Tabelle() const;
    // The status bar names the database and `tabelle`.
    void StatusZeile(const QString& tabelle);
    // Settings file and folders of the main window.
    QString IniDatei() const;
    QString KonfigPfad() const;
    QString ProfilPfad() const;
    // Shows a handler's exception as "TForm7::<handler>()".
    static void Fehler(const char* handler, const std::exception& e);
    bool gebaut_ = false;
};
extern TForm7* Form7;

// The main window's "SQL Suche" command (menu, icons, start option): checks
// right 35, sets the dialog's Tag to 1 and shows it modally. Returns the modal
// result, or 0 when the right is refused or the dialog does not exist. Set
// Form7->frm7_btn1_SuchFile->Tag to 1 first to apply the presets file at start.
int frm1_MenuBearbeiten_SQLSucheClick(QObject* Sender);

}  // namespace pelsamo
