#pragma once
// The log-in and change-password dialog shared by both programs ("Passwortabfrage").
// The Tag of frm4_cmdOK chooses the mode: 0 log in, 1 change the current user's
// password. Each program's TForm4 derives from it and says where its users file
// is and how its main window shows the user.
//
// A log-in that is not completed ends the program: the dialog sets the Tag of
// the main window's frm1_MenuDatei_Beenden to 98 and closes the main window.

#include <QString>
#include <exception>

#include "platform/components.h"
#include "platform/forms.h"

namespace common {

class MainContext;

class AnmeldeDialog : public vcl::TForm {
    Q_OBJECT
public:
    explicit AnmeldeDialog(QWidget* owner = nullptr);

    vcl::TLabel* frm4_lbl5;
    vcl::TLabel* frm4_lbl1;
    vcl::TEdit* frm4_edName;
    vcl::TLabel* frm4_lbl2;
    vcl::TEdit* frm4_edPasswort1;
    vcl::TLabel* frm4_lbl3;
    vcl::TEdit* frm4_edPasswort2;
    vcl::TButton* frm4_cmdOK;
    vcl::TButton* frm4_cmdBeenden;

    // True once the OK handler has succeeded in this showing.
    bool oEnde = false;

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm4_cmdOKClick(QObject* Sender);
    void frm4_cmdBeendenClick(QObject* Sender);
    void frm4_edNameChange(QObject* Sender);
    void frm4_edPasswort1Change(QObject* Sender);
    void frm4_lbl5MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Esc and the window's close box close the dialog through the close handlers.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    virtual MainContext* Haupt() const = 0;
    virtual QString BenutzerDateiPfad() const = 0;
    // Right 3 "Passwort ändern" with the refusal message, in the program's numbering.
    virtual bool PasswortRecht() = 0;
    // The main window's user label after a log-in.
    virtual void BenutzerAnzeigen(const QString& name, int id) = 0;
    // This workstation's client presence file for the new user.
    virtual void ClientDateiSchreiben() = 0;
    // Ctrl + right click on the information strip: the main window's debug command.
    virtual void DebugUmschalten() = 0;
    // The main window's frm1_MenuDatei_Beenden, whose Tag 98 marks a cancelled log-in.
    virtual vcl::TMenuItem* BeendenMenue() const = 0;
    virtual QString Stempel() const = 0;

private:
    void AnmeldungPruefen(const QString& name, const QString& passwort);
    void PasswortAendern(const QString& passwort1, const QString& passwort2);
    void Fehler(const char* handler, const std::exception& e);
    int m_modus = 0;
    bool m_schliesst = false;
};

// The log-in (Tag protocol mode 0). A log-in that is not completed, also a dialog
// hidden without its close handlers, marks `beenden` with Tag 98 and closes `fenster`.
void AnmeldungZeigen(AnmeldeDialog* dialog, vcl::TMenuItem* beenden, QWidget* fenster);
// The current user's password change (Tag protocol mode 1).
void PasswortAendernZeigen(AnmeldeDialog* dialog);

}  // namespace common
