#pragma once
// The field administration dialog "Felder (Fields)": one column of the table
// that the fields page has listed, as a vertical list of properties. It renames
// and redefines the column, adds new columns, drops the column and puts an
// index, a unique key or the primary key on it. A column keeps everything of
// its definition that the user did not change, read from the server just before.

#include "editor/dialogs/eingabepanel.h"
#include "platform/components.h"
#include "platform/forms.h"

#include <exception>
#include <functional>

class QPainter;

namespace pelsamo {

struct SpaltenDef;
struct DefinitionAenderung;

class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);

    // Options (settings section FieldVerw); the protection of the first column is the main window's oIndex1.
    bool oRahmenSFieldVerw = true, oRahmenZFieldVerw = false, oZeileOddFieldVerw = true, oZeileTopFieldVerw = true;
    bool oAutoEndeFieldVerw = false;

    vcl::TLabel *frm5_lblTitel = nullptr, *frm5_lblIndex = nullptr, *frm5_lblRow = nullptr,
                *frm5_lblOriginal = nullptr, *frm5_lblWarnung = nullptr;
    vcl::TPanel* frm5_panNavi = nullptr;
    vcl::TImage *frm5_imgFeldStart = nullptr, *frm5_imgFeldZurueck = nullptr, *frm5_imgFeldLoeschen = nullptr,
                *frm5_imgFeldRefresh = nullptr, *frm5_imgFeldOk = nullptr, *frm5_imgFeldVor = nullptr,
                *frm5_imgFeldEnde = nullptr, *frm5_imgSchloss = nullptr, *frm5_imgWarnung = nullptr,
                *frm5_imgOptionen = nullptr, *frm5_imgSchere = nullptr;
    vcl::TStringGrid* frm5_grdDaten = nullptr;
    vcl::TButton *frm5_btnAktuell = nullptr, *frm5_btnAendern = nullptr, *frm5_btnNeuVorne = nullptr,
                 *frm5_btnNeuHinten = nullptr, *frm5_btnPrimary = nullptr, *frm5_btnUnique = nullptr,
                 *frm5_btnIndex = nullptr, *frm5_btnIndexLoeschen = nullptr, *frm5_btnBeenden = nullptr;
    vcl::TCheckListBox* frm5_clbOptionen = nullptr;
    vcl::TTimer* frm5_tmrStart = nullptr;
    vcl::TStatusBar* frm5_stbStatus = nullptr;  // names a key the input refused
    // A new column after a chosen one: the button opens the menu of the table's
    // columns; the label holds the column chosen.
    vcl::TButton *frm5_btnNeuMitte = nullptr, *frm5_btnPopField = nullptr;
    vcl::TPopupMenu* frm5_popFields = nullptr;
    vcl::TLabel* frm5_lblPopField = nullptr;
    vcl::TImage *frm5_imgZWKopieren = nullptr, *frm5_imgZWEinfuegen = nullptr, *frm5_imgZWClipboard = nullptr,
                *frm5_imgExport = nullptr, *frm5_imgHilfe = nullptr;
    // The input panel over a value cell, with the pick list of its row (editor/dialogs/eingabepanel.h).
    vcl::TPanel* frm5_panEingabe = nullptr;
    vcl::TComboBox* frm5_cbP_Eingabe = nullptr;
    vcl::TImage *frm5_imgP_OK = nullptr, *frm5_imgP_Cancel = nullptr;
    vcl::TButton *frm5_btnP_OK = nullptr, *frm5_btnP_Cancel = nullptr;
    vcl::TLabel *frm5_lblP_Col = nullptr, *frm5_lblP_Row = nullptr, *frm5_lblP_Text = nullptr;
    // Main menu.
    vcl::TMenuItem *frm5_MenuDatei = nullptr, *frm5_MenuDatei_Beenden = nullptr, *frm5_MenuBearbeiten = nullptr,
                   *frm5_MenuBearbeiten_NeuHinten = nullptr, *frm5_MenuBearbeiten_NeuVorne = nullptr,
                   *frm5_MenuBearbeiten_Eintragen = nullptr, *frm5_MenuBearbeiten_Loeschen = nullptr,
                   *frm5_MenuBearbeiten_Refresh = nullptr, *frm5_MenuNavigation = nullptr,
                   *frm5_MenuNavigation_Erstes = nullptr, *frm5_MenuNavigation_Zurueck = nullptr,
                   *frm5_MenuNavigation_Vor = nullptr, *frm5_MenuNavigation_Letztes = nullptr,
                   *frm5_MenuHilfe = nullptr, *frm5_MenuHilfe_Online = nullptr;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm5_tmrStartTimer(QObject* Sender);
    // Loads the column whose row number stands in frm5_lblRow.
    void frm5_btnAktuellClick(QObject* Sender);
    void frm5_imgFeldStartClick(QObject* Sender);
    void frm5_imgFeldZurueckClick(QObject* Sender);
    void frm5_imgFeldVorClick(QObject* Sender);
    void frm5_imgFeldEndeClick(QObject* Sender);
    void frm5_imgFeldRefreshClick(QObject* Sender);
    void frm5_btnAendernClick(QObject* Sender);
    void frm5_btnNeuVorneClick(QObject* Sender);
    void frm5_btnNeuHintenClick(QObject* Sender);
    void frm5_btnNeuMitteClick(QObject* Sender);
    // A column item of frm5_popFields (Tag > 0) adds the new column after it.
    void frm5_btnPopFieldClick(QObject* Sender);
    // frm5_btnAendern.Tag: 0 change, 1 new; frm5_imgFeldOk.Tag: 0 last, 1 first,
    // 2 after the column in frm5_lblPopField.
    void frm5_imgFeldOkClick(QObject* Sender);
    void frm5_imgFeldLoeschenClick(QObject* Sender);
    void frm5_btnIndexClick(QObject* Sender);
    void frm5_btnPrimaryClick(QObject* Sender);
    void frm5_btnUniqueClick(QObject* Sender);
    // Drops the indexes that consist of the shown column alone.
    void frm5_btnIndexLoeschenClick(QObject* Sender);
    void frm5_imgSchereClick(QObject* Sender);
    void frm5_imgOptionenClick(QObject* Sender);
    void frm5_clbOptionenClickCheck(QObject* Sender);
    void frm5_btnBeendenClick(QObject* Sender);
    // The grid starting to edit cell (ACol, ARow) opens the input panel; false when it did not open.
    bool frm5_grdDatenGetEditText(int ACol, int ARow);
    void frm5_imgP_OKClick(QObject* Sender);
    void frm5_imgP_CancelClick(QObject* Sender);
    // Key filter by the row being edited; a refused key is named beside the input and in the status bar.
    void frm5_cbP_EingabeKeyPress(QObject* Sender, QChar& Key);
    void frm5_imgZWKopierenClick(QObject* Sender);
    void frm5_imgZWEinfuegenClick(QObject* Sender);
    void frm5_imgZWClipboardClick(QObject* Sender);
    void frm5_imgExportClick(QObject* Sender);
    void frm5_imgHilfeClick(QObject* Sender);
    void frm5_grdDatenDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);

private:
    // The input panel, the clipboard rows and the main menu (felderdialog_eingabe.cpp).
    void EingabeAnlegen();
    EingabePanel panel_;
    QString Tabelle() const;
    QString IniDatei() const;
    void Navigieren(int zeile);
    bool Geschuetzt() const;
    // What a look at the table after a change found.
    struct Befund {
        QString abweichung;  // what came out otherwise than asked: no success
        QString zusatz;      // what the server did beyond what was asked, told beside the success
    };
    // Runs an ALTER TABLE, shows the result and arranges the refresh. `pruefen`,
    // where given, looks at the table afterwards. `begruenden`, where given, names
    // in German why the server refused the statement (its number and text beside).
    bool Aendern(const QString& sql, const QString& erfolg, const QString& fehlschlag,
                 const std::function<Befund()>& pruefen = {},
                 const std::function<QString()>& begruenden = {});
    // Gives the loaded column the name `name` and, when given, the collation
    // `kollation`; nothing else of it changes.
    void Umbenennen(const QString& tabelle, const QString& name, const QString& kollation = QString());
    // Restates the loaded column `vorher` (as the server keeps it) under `name` with
    // only `aenderung` and, when given, the collation `kollation`.
    void Aendern(const QString& tabelle, const QString& name, const QString& vorher,
                 const DefinitionAenderung& aenderung, const QString& kollation);
    void NachErfolg();
    static void Fehler(const char* handler, const std::exception& e);
    QString zOriginalName;  // the column's name in the table when it was loaded
};
extern TForm5* Form5;

// The SQL type of a type name of the pick list (STRING, MEMO, INTEGER ...)
// with `laenge` for strings; empty for a name the list does not hold.
QString SqlTypFuer(const QString& typName, int laenge);

// The pick list of row `zeile` of the definition grid (empty: free text only) and
// whether the row takes only an item of it.
QStringList FeldAuswahl(int zeile, bool* nurListe = nullptr);
// The field dialog's key filter for a key typed in row `zeile`, whose type row
// holds `typ`; `feldAscii` holds the characters refused in names (empty: zSonderAscii).
QChar FeldTaste(int zeile, const QString& typ, QChar taste, const QString& feldAscii);

// The fields page's opener: title and row number set, Tag 1, shown modally
// (non-modal in debug mode). Returns false when the dialog does not exist.
bool FeldDialogOeffnen(const QString& datenbank, const QString& tabelle, int zeile, bool debug);

}  // namespace pelsamo
