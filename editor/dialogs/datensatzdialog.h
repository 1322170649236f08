#pragma once
// The record dialog "Datensatz (Record)": one row of the records page as a
// vertical list, one grid row per field, written back with an UPDATE, written
// as a new row with an INSERT, or deleted. The row is found by its first field
// as it was loaded, which must be a unique key of the table.

#include "editor/dialogs/eingabepanel.h"
#include "editor/dialogs/zeichenspur.h"
#include "platform/components.h"
#include "platform/forms.h"

#include <QHash>

#include <exception>

class QPainter;

namespace pelsamo {

class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);

    // Options (settings section Datensatz); the protection of the first field is the main window's oIndex1.
    bool oRahmenSDatensatz = true, oRahmenZDatensatz = false, oZeileOddDatensatz = true, oZeileTopDatensatz = true;
    bool oAutoEndeDatensatz = false, oAutoSicherDatensatz = true, oMitAbfrageDatensatz = false,
         oInfoZeigenDatensatz = false;

    vcl::TLabel *frm2_lblTitel = nullptr, *frm2_lblIndex = nullptr, *frm2_lblRow = nullptr,
                *frm2_lblWarnung = nullptr;
    vcl::TPanel* frm2_panNavi = nullptr;
    vcl::TImage *frm2_imgDBStart = nullptr, *frm2_imgDBZurueck = nullptr, *frm2_imgDBLoeschen = nullptr,
                *frm2_imgDBRefresh = nullptr, *frm2_imgDBOk = nullptr, *frm2_imgDBVor = nullptr,
                *frm2_imgDBEnde = nullptr;
    vcl::TStringGrid* frm2_grdDaten = nullptr;
    vcl::TButton *frm2_btnAktuell = nullptr, *frm2_btnAendern = nullptr, *frm2_btnNeu = nullptr,
                 *frm2_btnBeenden = nullptr;
    vcl::TImage *frm2_imgOptionen = nullptr, *frm2_imgZWKopieren = nullptr, *frm2_imgZWEinfuegen = nullptr,
                *frm2_imgSchere = nullptr, *frm2_imgWarnung = nullptr;
    vcl::TCheckListBox* frm2_clbOptionen = nullptr;
    vcl::TStatusBar* frm2_stbStatus = nullptr;
    vcl::TTimer* frm2_tmrStart = nullptr;
    vcl::TImage *frm2_imgExport = nullptr, *frm2_imgZWClipboard = nullptr, *frm2_imgHilfe = nullptr;
    // The input panel over a value cell (editor/dialogs/eingabepanel.h).
    vcl::TPanel* frm2_panEingabe = nullptr;
    vcl::TComboBox* frm2_cbP_Eingabe = nullptr;
    WertText* frm2_rtfP_Edit = nullptr;
    vcl::TCheckBox* frm2_chkP_Null = nullptr;
    vcl::TImage *frm2_imgP_OK = nullptr, *frm2_imgP_Cancel = nullptr, *frm2_imgP_Edit = nullptr,
                *frm2_imgP_ZWKopieren = nullptr, *frm2_imgP_ZWAnzeigen = nullptr;
    vcl::TButton *frm2_btnP_OK = nullptr, *frm2_btnP_Cancel = nullptr;
    vcl::TLabel *frm2_lblP_Col = nullptr, *frm2_lblP_Row = nullptr, *frm2_lblP_Text = nullptr;
    // Main menu.
    vcl::TMenuItem *frm2_MenuDatei = nullptr, *frm2_MenuDatei_Beenden = nullptr, *frm2_MenuBearbeiten = nullptr,
                   *frm2_MenuBearbeiten_Neu = nullptr, *frm2_MenuBearbeiten_Eintragen = nullptr,
                   *frm2_MenuBearbeiten_Loeschen = nullptr, *frm2_MenuBearbeiten_Refresh = nullptr,
                   *frm2_MenuNavigation = nullptr, *frm2_MenuNavigation_Erster = nullptr,
                   *frm2_MenuNavigation_Zurueck = nullptr, *frm2_MenuNavigation_Vor = nullptr,
                   *frm2_MenuNavigation_Letzter = nullptr, *frm2_MenuHilfe = nullptr,
                   *frm2_MenuHilfe_Online = nullptr;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm2_tmrStartTimer(QObject* Sender);
    // Loads the row whose number stands in frm2_lblRow.
    void frm2_btnAktuellClick(QObject* Sender);
    void frm2_imgDBStartClick(QObject* Sender);
    void frm2_imgDBZurueckClick(QObject* Sender);
    void frm2_imgDBVorClick(QObject* Sender);
    void frm2_imgDBEndeClick(QObject* Sender);
    void frm2_imgDBRefreshClick(QObject* Sender);
    // Tag 0 change (UPDATE), Tag 1 new row (INSERT).
    void frm2_btnAendernClick(QObject* Sender);
    void frm2_btnNeuClick(QObject* Sender);
    void frm2_imgDBLoeschenClick(QObject* Sender);
    // Closes the dialog; after a write (Tag 99) its close reads the records page again.
    void frm2_btnBeendenClick(QObject* Sender);
    void frm2_imgZWKopierenClick(QObject* Sender);
    void frm2_imgZWEinfuegenClick(QObject* Sender);
    void frm2_imgSchereClick(QObject* Sender);
    void frm2_imgOptionenClick(QObject* Sender);
    // Tag 1 shows the stored options, Tag 0 takes the user's checks.
    void frm2_clbOptionenClickCheck(QObject* Sender);
    // The grid starting to edit cell (ACol, ARow) opens the input panel; false when it did not open.
    bool frm2_grdDatenGetEditText(int ACol, int ARow);
    void frm2_imgP_OKClick(QObject* Sender);
    void frm2_imgP_CancelClick(QObject* Sender);
    // One line in the combo box or several in the rich edit.
    void frm2_imgP_EditClick(QObject* Sender);
    // The value input has no key filter: a value takes every character its column
    // holds (the statement escapes it).
    void frm2_cbP_EingabeChange(QObject* Sender);
    void frm2_imgP_ZWKopierenClick(QObject* Sender);
    void frm2_imgZWClipboardClick(QObject* Sender);
    void frm2_imgExportClick(QObject* Sender);
    void frm2_imgHilfeClick(QObject* Sender);
    void frm2_grdDatenDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);

    // The key column and its carried value as the row was loaded.
    QString SchluesselName() const { return zSchluesselName; }
    QString SchluesselWert() const { return zSchluesselWert; }

private:
    // The input panel and the main menu (datensatzdialog_eingabe.cpp).
    void EingabeAnlegen();
    // The open panel as the tall input over grid row `zeile`, its several lines taking the keys.
    void EingabeHoch(int zeile);
    void Hinweis(const QString& text);
    EingabePanel panel_;
    QString Tabelle() const;
    QString IniDatei() const;
    void Navigieren(int zeile);
    // The table the shown rows come from and the name there of each shown column;
    // false, after saying so, when they come from no one table (`was` ends the message).
    bool ZielTabelle(const char* was, QString& tabelle, QStringList& spalten);
    // A statement that changes one row, judged by its affected rows.
    bool Ausfuehren(const QString& tabelle, const QString& sql);
    // False, after saying so, when the loaded row's values were not told apart; `was` ends the message.
    bool ZeileExaktGeladen(const char* was);
    // The box that says the row cannot be told apart from others in its table.
    void NichtWiederzufinden(const char* was);
    // False, after saying so, when the first field cannot find the row: no unique key, or a FLOAT.
    bool SchluesselTauglich(const QString& tabelle, const QString& spalte, const char* was);
    // False, after saying so, when the loaded row's key stands in more than one row of the records page.
    bool ZeileEindeutigGezeigt(const char* was);
    static void Fehler(const char* handler, const std::exception& e);
    // A write refused, by us or the server: the status bar and a box say why.
    // `markiert`: the refused values stay marked in the grid (NichtGeschriebenMarkieren), the box says so.
    void Abgelehnt(const QString& grund, bool markiert = false);
    // The row found by `bedingung` (a whole condition) as the server holds it now, into
    // the records page and the dialog; false when it could not be read.
    bool ZeileVomServer(const QString& tabelle, const QStringList& spalten, const QString& bedingung);
    // After a change: the row as the server holds it now, refused values kept; the
    // written values stand for it where it cannot be read.
    void ZeileNachlesen(const QString& tabelle, const QStringList& spalten, const QString& bedingung);
    QString zSchluesselName, zSchluesselWert;
    QStringList zGeladen;  // the carried values (common/wertweg.h) as loaded, one per grid row
    // Per grid row: its value is NULL. The cell then shows "(NULL)"; any other
    // text in the cell is that text, also "(NULL)" typed or pasted as text.
    QList<bool> zNull;
    bool IstNull(int zeile) const;
    // Grid row `zeile` shows a column the server computes (a generated column):
    // shown, never opened for input, pasted into or written.
    bool Berechnet(int zeile) const;
    // Grid rows whose changed value a refused change did not store, with the text the
    // cell showed and whether it was NULL: while it shows that text it is marked and left
    // out of the following changes, also through their reading of the row, until the value
    // is given again (typed, pasted, emptied) or F9 reads the row, so one refusal neither
    // refuses every later change of the row nor is lost by one.
    struct Zurueckgewiesen {
        QString text;
        bool null = false;
    };
    QHash<int, Zurueckgewiesen> zNichtGeschrieben;
    bool NichtGeschrieben(int zeile) const;
    // The changed ones of `zeilen` of a refused change become such rows; false when none did.
    bool NichtGeschriebenMarkieren(const QList<int>& zeilen);
    // The row's value is the one loaded: the same text, NULL or not alike.
    bool Unveraendert(int zeile) const;
    // Per grid row edited in the input panel: which loaded character each character of
    // the cell stands for, so a write keeps the stored bytes of every one the user left
    // (characters shown alike told apart). Dropped where the cell is given otherwise.
    QHash<int, ZeichenSpur> zSpur;
    // The trail of the cell of grid row `zeile` holding `text`: its own, the value as
    // loaded, or (given otherwise) unknown.
    ZeichenSpur SpurVon(int zeile, const QString& text) const;
    bool geladen_ = false;
    // The loaded values are the row's own (a value with a bar may leave them ambiguous).
    bool zeileExakt_ = true;
};
extern TForm2* Form2;

// The records page's opener: title and row number set, Tag 1, shown modally
// (non-modal in debug mode). Returns false when the dialog does not exist.
bool DatensatzDialogOeffnen(const QString& datenbank, const QString& tabelle, int zeile, bool debug);

}  // namespace pelsamo
