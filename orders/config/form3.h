#pragma once
// The configuration dialog: options, users, addresses, column layouts and sites.

#include "common/benutzerseite.h"
#include "common/optionsliste.h"
#include "platform/components.h"
#include "platform/components_treeview.h"
#include "platform/forms.h"

namespace vcl {
class TTimer;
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

    // ==== Options page (form3_optionen*.cpp) ====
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
    // Loaders the start-up calls (form3_laden.cpp).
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

};
extern TForm3* Form3;

}  // namespace kortavel
