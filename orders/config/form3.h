#pragma once
// The configuration dialog: options, users, addresses, column layouts and sites.

#include "common/benutzerseite.h"
#include "platform/components.h"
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
