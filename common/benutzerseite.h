#pragma once
// The configuration dialog's frame and its users page ("Benutzer"), shared by
// both programs: each program's TForm3 derives from it, adds its own pages and
// says where its users file is, which rights list it has and how its main
// window shows the user. The page also holds the user list of the whole run.

#include <QHash>
#include <QString>
#include <QStyle>
#include <QStringList>
#include <exception>
#include <functional>

#include "platform/components.h"
#include "platform/forms.h"

namespace common {

class MainContext;

// How one item of the user list or the rights list looks (decided here, painted by the list).
struct EintragAussehen {
    QString text;
    int hintergrund = 0;   // RGB colour values as the programs use them (vcl::RGB)
    int schrift = 0;
    bool rahmen = false;   // red frame of the selected item
    int einzug = 0;        // pixels from the left
};
// User list item `index` (its record); `aktiv`: the list is enabled.
EintragAussehen BenutzerEintrag(int index, const QString& record, bool aktiv, bool ausgewaehlt, bool debug);
// Rights list item (its full text "A 21  Auftrag ändern").
EintragAussehen RechtEintrag(const QString& text, bool aktiv, bool ausgewaehlt, bool debug);

// What a change of the users file by the users page may do: only an administrator
// touches an administrator's record or right 1, and the list keeps an administrator
// (when it had one, or is being created). The empty text when it may.
// A clickable picture of a configuration page: a standard symbol, its hint and a hand cursor.
vcl::TImage* SeitenBild(QWidget* eltern, const char* name, QStyle::StandardPixmap symbol, const QString& hint,
                        int groesse = 24);

QString BenutzerRegelVerletzt(const QStringList& vorher, const QStringList& nachher, bool dateiVorhanden,
                              bool aendererIstAdmin);

class BenutzerSeite : public vcl::TForm {
    Q_OBJECT
public:
    // rechte: the items of the rights list; alleUebertragen: the page has the
    // button that copies one right to all users; bereiche: each right begins with
    // an area letter and a blank that choose its colours.
    BenutzerSeite(QWidget* owner, const QStringList& rechte, bool alleUebertragen, bool bereiche);
    ~BenutzerSeite() override;

    // Frame.
    vcl::TPageControl* frm3_tabK_Konfig;
    vcl::TTabSheet* frm3_tabK_Optionen;
    vcl::TTabSheet* frm3_tabK_Benutzer;
    vcl::TButton* frm3_btnBeenden;
    vcl::TStatusBar* frm3_stbStatus;
    // Users page.
    vcl::TListBox* frm3_lbK_Benutzer_Liste;
    vcl::TEdit* frm3_edK_Benutzer_Name;
    vcl::TEdit* frm3_edK_Benutzer_Pass1;
    vcl::TEdit* frm3_edK_Benutzer_Pass2;
    vcl::TCheckListBox* frm3_chkK_Benutzer_Rechte;
    vcl::TLabel* frm3_lblK_Benutzer_Zeit;
    vcl::TButton* frm3_btnK_Benutzer_OK;
    vcl::TButton* frm3_btnK_Benutzer_Aktuell;
    vcl::TButton* frm3_btnK_Benutzer_AktAlle;
    vcl::TImage* frm3_imgK_Benutzer_Neu;
    vcl::TImage* frm3_imgK_Benutzer_Loeschen;
    vcl::TImage* frm3_imgK_Benutzer_Kopieren;
    vcl::TImage* frm3_imgK_Benutzer_Einfuegen;
    vcl::TImage* frm3_imgK_Benutzer_Alle;
    vcl::TImage* frm3_imgK_Benutzer_Keine;

    // Handlers of the users page.
    // Tag 0 save, 98 reload and select the user named in the list's Hint, 99 reload
    // and find the current user again (start-up and every showing).
    void frm3_btnK_Benutzer_AktuellClick(QObject* Sender);
    void frm3_btnK_Benutzer_OKClick(QObject* Sender);
    void frm3_btnK_Benutzer_AktAlleClick(QObject* Sender);
    void frm3_imgK_Benutzer_NeuClick(QObject* Sender);
    void frm3_imgK_Benutzer_LoeschenClick(QObject* Sender);
    // Tag 0 copy, 1 paste, 4 show the user's rights, 5 all, 6 none.
    void frm3_imgK_Benutzer_KopierenClick(QObject* Sender);
    void frm3_imgK_Benutzer_EinfuegenClick(QObject* Sender);
    void frm3_imgK_Benutzer_AlleClick(QObject* Sender);
    void frm3_imgK_Benutzer_KeineClick(QObject* Sender);
    void frm3_lbK_Benutzer_ListeClick(QObject* Sender);
    void frm3_btnBeendenClick(QObject* Sender);

    // The users file this program reads and writes now.
    virtual QString BenutzerDateiPfad() const = 0;

    // The status line names the page that is open: a page's load stamps its own line,
    // and every change of page and every showing puts the open page's line in the bar.
    void SeiteAktualisiert(const vcl::TTabSheet* seite);
    // The line of `seite`: its load stamp, or its name while it has not been loaded.
    QString SeitenStatusText(const vcl::TTabSheet* seite) const;

protected:
    // The program's main window (its context members).
    virtual MainContext* Haupt() const = 0;
    // Storing a user and copying a right to all users: the program's right test (with message).
    virtual bool SpeichernErlaubt() { return true; }
    // Passwords of the two default users (settings of the program).
    virtual void StandardPasswoerter(QString& admin, QString& kunde) const = 0;
    // The current user is not in the list: the program's user change; a cancelled log-in ends the program.
    virtual void BenutzerWechsel() = 0;
    // The main window's user and online labels after a load or save.
    virtual void BenutzerAnzeigen() = 0;
    // The program's time stamp of code 12.
    virtual QString Stempel() const = 0;
    // How the user list shows item `index` (its record).
    virtual EintragAussehen BenutzerAussehen(int index, const QString& record, bool aktiv, bool ausgewaehlt) const;

    // Message box with the exception text, captioned "TForm3::<handler>()".
    void Fehler(const char* handler, const std::exception& e);

    void showEvent(QShowEvent* e) override;

private:
    void SeiteAnlegen(bool alleUebertragen, bool bereiche);
    void ListeFuellen(int auswahl);
    QString RechteAusHaken() const;
    bool DateiAendern(const std::function<bool(QStringList&, QString*)>& aenderung);
    bool AendererIstAdmin() const;
    // The list holds the default users of a missing file: they are not written by a save.
    bool m_standardListe = false;
    void SeitenStatusZeigen();
    QHash<const vcl::TTabSheet*, QString> m_seitenStatus;
};

}  // namespace common
