#pragma once
// The configuration dialog: options, users, addresses, column layouts and sites.

#include "common/benutzerseite.h"
#include "common/optionsliste.h"
#include "platform/components.h"
#include "platform/components_treeview.h"
#include "platform/forms.h"

namespace vcl {
class TTimer;
class TIniFile;
}

namespace kortavel {

class TForm3 : public common::BenutzerSeite {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);

    // ==== Users page (login) ====
    // The components and handlers of the users page come from common::BenutzerSeite.
    // The 99 items of the rights list, "A 21  Auftrag ändern" (area letter, number, name).
    static QStringList RechteListe();
    // zKonfigPfad + "benutzer.ini".
    QString BenutzerDateiPfad() const override;

protected:
    common::MainContext* Haupt() const override;
    bool SpeichernErlaubt() override;
    void StandardPasswoerter(QString& admin, QString& kunde) const override;
    void BenutzerWechsel() override;
    void BenutzerAnzeigen() override;
    QString Stempel() const override;

public:
    // ==== Frame ====
    // Opens the dialog modally on page `seite` (1 options ... 5 sites) for the main window,
    // after the right `recht` passed (0: none); a refused right ends with its message.
    void SeiteZeigen(int seite, int recht);
    // Position, size and the requested page (the Tag of frm3_tabK_Konfig) on every showing.
    void FormShow(QObject* Sender) override;
    // Position and size back into the settings file.
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    // One-shot after every showing: reloads the user list so the page shows the file as it is now.
    void frm3_tmrStartTimer(QObject* Sender);
    vcl::TTimer* frm3_tmrStart = nullptr;

private:
    void RahmenAnlegen();

public:

    // ==== Options page (konfigdialog_optionen*.cpp) ====
    // Builds the page: the option tree and the editor of the selected option.
    void OptionenSeiteAnlegen();
    // Opens the tree at the (kategorie + 1)-th heading with its first option selected.
    void OptionenKategorieZeigen(int kategorie);
    void frm3_trvK_OptionenChange(QObject* Sender);
    void frm3_btnK_Optionen_OKClick(QObject* Sender);
    void frm3_edK_Optionen_EingabeChange(QObject* Sender);
    void frm3_cbK_Optionen_EingabeClick(QObject* Sender);
    // The current value of the option number in its Tag into its caption.
    void frm3_lblK_ErmittelnClick(QObject* Sender);
    void frm3_imgK_AufklappenClick(QObject* Sender);
    void frm3_imgK_ZuklappenClick(QObject* Sender);
    void frm3_imgK_Optionen_OrdnerClick(QObject* Sender);
    void frm3_imgK_Optionen_ProgramClick(QObject* Sender);
    void frm3_imgK_Optionen_SchereClick(QObject* Sender);
    void frm3_imgK_UebersichtClick(QObject* Sender);

    vcl::TTreeView* frm3_trvK_Optionen = nullptr;
    vcl::TLabel* frm3_lblK_Optionen_Oben = nullptr;
    vcl::TLabel* frm3_lblK_Optionen_Info = nullptr;
    vcl::TEdit* frm3_edK_Optionen_Eingabe = nullptr;
    vcl::TCheckBox* frm3_chkK_Optionen_Eingabe = nullptr;
    vcl::TComboBox* frm3_cbK_Optionen_Eingabe = nullptr;
    vcl::TButton* frm3_btnK_Optionen_OK = nullptr;
    vcl::TButton* frm3_btnK_Optionen_Aktuell = nullptr;
    vcl::TLabel* frm3_lblK_Ermitteln = nullptr;
    vcl::TImage* frm3_imgK_Optionen_Program = nullptr;
    vcl::TImage* frm3_imgK_Optionen_Ordner = nullptr;
    vcl::TImage* frm3_imgK_Optionen_Schere = nullptr;
    vcl::TImage* frm3_imgK_Mitarbeiter = nullptr;
    vcl::TImage* frm3_imgK_Aufklappen = nullptr;
    vcl::TImage* frm3_imgK_Zuklappen = nullptr;
    vcl::TImage* frm3_imgK_Uebersicht = nullptr;
    // The option file as loaded: the memo shows its lines, stores write it back.
    common::OptionsListe lzOptionen;

private:
    // Shows the controls of input type `typ` (0: none).
    void OptionsEditorZeigen(int typ, bool administrator);
    void OptionenMemoFuellen();

public:

    // ==== Loaders of the start-up: options, addresses, layouts, sites (start) ====
    // Loaders the start-up calls (konfigdialog_laden.cpp).
    // The option list file Optionen_TK4.dat of the configuration folder into the option lines.
    void frm3_btnK_Optionen_AktuellClick(QObject* Sender);
    // The address book of table adressen into the address list, with the new-address row last.
    void frm3_btnK_Adresse_GrdAktClick(QObject* Sender);
    void frm3_btnK_TabelleClick(QObject* Sender);
    // The sites of table standorte (a default site when there is none) into the site list
    // and the main window's zStandortListe; their names become selection list 8.
    void frm3_btnK_Orte_AktuellClick(QObject* Sender);
    // The sites as the comma text of their records.
    static QString KommaText(const QStringList& eintraege);

    // Hidden until their pages are built.
    vcl::TMemo* frm3_memK_Optionen_Daten = Versteckt(new vcl::TMemo(this), "frm3_memK_Optionen_Daten");
    vcl::TStringGrid* frm3_grdK_AdrListe = Versteckt(new vcl::TStringGrid(this, 22, 2), "frm3_grdK_AdrListe");
    vcl::TButton* frm3_btnK_Tabelle = Versteckt(new vcl::TButton(this), "frm3_btnK_Tabelle");
    vcl::TListBox* frm3_lbK_Orte_Liste = Versteckt(new vcl::TListBox(this), "frm3_lbK_Orte_Liste");
    vcl::TStringGrid* frm3_grdK_Orte_Daten = Versteckt(new vcl::TStringGrid(this, 5, 2), "frm3_grdK_Orte_Daten");

private:
    template <class T>
    T* Versteckt(T* c, const char* name) {
        c->setObjectName(QString::fromUtf8(name));
        c->hide();
        return c;
    }

public:

    // ==== Tables page (column layouts) ====
    // Opens the dialog on the tables page with layout `layout` (1 order list, 2 order data grid).
    void TabellenZeigen(int layout);
    vcl::TTabSheet* frm3_tabK_Tabellen = nullptr;
    vcl::TListBox* frm3_lbK_Tabelle_Liste = nullptr;
    vcl::TListBox* frm3_lbK_Tabelle_Sort = nullptr;
    vcl::TButton* frm3_btnK_Tabelle_OK = nullptr;
    vcl::TButton* frm3_btnK_Tabelle_Standard = nullptr;
    vcl::TPanel* frm3_panK_Optionen = nullptr;
    vcl::TComboBox* frm3_cbK_Tabelle_Spalten = nullptr;
    vcl::TCheckListBox* frm3_chkK_Tabelle_Opt1 = nullptr;
    vcl::TImage* frm3_imgK_Tabelle_Opt1 = nullptr;
    vcl::TImage* frm3_imgK_Tabelle_DB = nullptr;
    vcl::TLabel* frm3_lblK_iLast1 = nullptr;
    vcl::TLabel* frm3_lblK_iLast2 = nullptr;
    int iSortSpalten = 5;
    bool oSortSwap = false;
    bool oSortFarbe = true;
    bool oSortBreite = true;
    int iLast1 = -1;
    int iLast2 = -1;
    // Tag 0 the sort list's order, 1 the standard order, into the selected layout's member.
    void frm3_btnK_Tabelle_OKClick(QObject* Sender);
    void frm3_btnK_Tabelle_StandardClick(QObject* Sender);
    void frm3_lbK_Tabelle_ListeClick(QObject* Sender);
    void frm3_lbK_Tabelle_SortStartDrag(QObject* Sender);
    void frm3_lbK_Tabelle_SortDragOver(QObject* Sender, QObject* Source, int X, int Y, bool& Accept);
    // The drop at (X, Y), viewport coordinates of the sort list.
    void frm3_lbK_Tabelle_SortEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    void frm3_cbK_Tabelle_SpaltenChange(QObject* Sender);
    // Tag 0 takes the ticks into the members, 99 shows the members.
    void frm3_chkK_Tabelle_Opt1ClickCheck(QObject* Sender);
    void frm3_imgK_Tabelle_Opt1Click(QObject* Sender);
    void frm3_imgK_Tabelle_DBClick(QObject* Sender);
    // Frame hooks: [Konfig] keys on show and close, the start job after showing, and the
    // refusal message a refused drag leaves for the start timer.
    void TabellenEinstellungenLesen(const vcl::TIniFile& ini);
    void TabellenSeiteZeigen();
    void TabellenSchliessen();
    void TabellenEinstellungenSchreiben(vcl::TIniFile& ini);
    void TabellenStartJob();
    void TabellenRechtMelden();

    // ==== Sites page ====
    vcl::TTabSheet* frm3_tabK_Standort = nullptr;
    vcl::TEdit* frm3_edK_Orte_Name = nullptr;
    vcl::TEdit* frm3_edK_Orte_Nummer = nullptr;
    vcl::TEdit* frm3_edK_Orte_Bemerkung = nullptr;
    vcl::TComboBox* frm3_clbK_Orte_Farben = nullptr;
    vcl::TPanel* frm3_panK_Orte_Test = nullptr;
    vcl::TButton* frm3_btnK_Orte_OK = nullptr;
    vcl::TButton* frm3_btnK_Orte_Aktuell = nullptr;
    vcl::TImage* frm3_imgK_Orte_Neu = nullptr;
    vcl::TImage* frm3_imgK_Orte_Schere = nullptr;
    vcl::TImage* frm3_imgK_Orte_DB = nullptr;
    void frm3_lbK_Orte_ListeClick(QObject* Sender);
    // Tag 0 stores the edits, 99 deletes the selected site.
    void frm3_btnK_Orte_OKClick(QObject* Sender);
    void frm3_imgK_Orte_NeuClick(QObject* Sender);
    void frm3_imgK_Orte_SchereClick(QObject* Sender);
    void frm3_imgK_Orte_DBClick(QObject* Sender);
    void frm3_clbK_Orte_FarbenChange(QObject* Sender);

private:
    void TabellenSeiteAnlegen();
    void StandortSeiteAnlegen();
    // Pages in their numbered order, whoever created them first.
    void SeitenOrdnen();
    int TabellenLayout() const;
    void TabellenBreiten(int layout, const QString& alteFolge);
    // Sets the sort list to `n` columns.
    void SortSpaltenSetzen(int n);
    bool m_tabelleFuellen = false;

public:
    // ==== Addresses page ====
    // The address book (konfigdialog_adressen*.cpp): list, search, input panel, store and
    // delete, and picking an address for the reporter field of the order being edited.
    vcl::TTabSheet* frm3_tabK_Adressen = nullptr;
    vcl::TLabel* frm3_lblK_Adresse1 = nullptr;
    vcl::TButton* frm3_btnK_Adresse_GrdAkt = nullptr;
    vcl::TPanel* frm3_panK_Adresse_Eingabe = nullptr;
    vcl::TEdit* frm3_edK_Adresse_Name = nullptr;  // Tag: the list row being edited
    vcl::TStringGrid* frm3_grdK_AdrDaten = nullptr;
    vcl::TButton* frm3_btnK_Adresse_EingabeOk = nullptr;  // Tag 0 store, 99 delete
    vcl::TButton* frm3_btnK_Adresse_EingabeLoe = nullptr;
    vcl::TButton* frm3_btnK_Adresse_EingabeCancel = nullptr;
    vcl::TEdit* frm3_edK_Adresse_Suche = nullptr;
    vcl::TButton* frm3_btnK_Adresse_Suchen = nullptr;
    vcl::TCheckListBox* frm3_chkK_Adresse_Opt1 = nullptr;  // Tag 99: show the members' ticks
    vcl::TCheckListBox* frm3_chkK_Adresse_OptS = nullptr;
    vcl::TImage* frm3_imgK_Adresse_OK = nullptr;  // Tag 1: the page picks an address for the order editor
    vcl::TImage* frm3_imgK_Adresse_Neu = nullptr;
    vcl::TImage* frm3_imgK_Adresse_Loesch = nullptr;
    vcl::TImage* frm3_imgK_Adresse_EingabeNo = nullptr;
    vcl::TImage* frm3_imgK_Adresse_Opt1 = nullptr;
    vcl::TImage* frm3_imgK_Adresse_OptS = nullptr;
    vcl::TImage* frm3_imgK_Adresse_ListeEnde = nullptr;
    vcl::TImage* frm3_imgK_Adresse_Markierten = nullptr;
    vcl::TImage* frm3_imgK_Adresse_ZWKopieren = nullptr;
    // Kunde.ini [Adressen]
    bool oAdrRahmenZ = false;
    bool oAdrRahmenS = false;
    bool oAdrZeileGrau = true;
    bool oAdrGrossKlein = false;
    bool oAdrZelleFarbe = true;

    // Opens the dialog on the addresses page as picker for the reporter field of the
    // order being edited; the chosen summary lands in the main window's frm1_cb2_Bereich.
    void AdresseWaehlen();
    // List Tag 99: run the delete question after opening the row.
    void frm3_grdK_AdrListeDblClick(QObject* Sender);
    void frm3_imgK_Adresse_OKClick(QObject* Sender);
    void frm3_imgK_Adresse_NeuClick(QObject* Sender);
    void frm3_imgK_Adresse_LoeschClick(QObject* Sender);
    void frm3_btnK_Adresse_EingabeOkClick(QObject* Sender);
    void frm3_btnK_Adresse_EingabeLoeClick(QObject* Sender);
    void frm3_btnK_Adresse_EingabeCancelClick(QObject* Sender);
    void frm3_btnK_Adresse_SuchenClick(QObject* Sender);
    void frm3_edK_Adresse_SucheClick(QObject* Sender);
    void frm3_imgK_Adresse_Opt1Click(QObject* Sender);
    void frm3_imgK_Adresse_OptSClick(QObject* Sender);
    void frm3_chkK_Adresse_Opt1ClickCheck(QObject* Sender);
    void frm3_chkK_Adresse_OptSClickCheck(QObject* Sender);
    void frm3_imgK_Adresse_ListeEndeClick(QObject* Sender);
    void frm3_imgK_Adresse_MarkiertenClick(QObject* Sender);
    void frm3_imgK_Adresse_ZWKopierenClick(QObject* Sender);

private:
    void AdressenAnlegen();
    void AdressenEingabeSchliessen();
    void AdressenListeZeichnen(int col, int row, QPainter* painter, const QRect& rect);
    void AdressenDatenZeichnen(int col, int row, QPainter* painter, const QRect& rect);

public:
    // The frame's share on every showing and closing: options, grids, images, picker flag.
    void AdressenZeigen();
    void AdressenSchliessen();
    // ==== Addresses page (end) ====

};
extern TForm3* Form3;

}  // namespace kortavel
