#pragma once
// Configuration dialog.

#include <QString>

#include "common/benutzerseite.h"
#include "common/optionsliste.h"
#include "platform/components_treeview.h"
#include "platform/forms.h"

namespace pelsamo {

// The users file of the editor in `konfigPfad`: "benutzer_db.ini" when it exists, else "benutzer.ini".
QString BenutzerDateiDesEditors(const QString& konfigPfad);

class TForm3 : public common::BenutzerSeite {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
    // Path of the option list file; set by the main window when it is first shown.
    QString zOptionenDatei;

    // ==== Users page (login) ====
    // The components and handlers of the users page come from common::BenutzerSeite.
    // The 61 items of the rights list, "00  Administrator (ersetzt alle Rechte)" to "60".
    static QStringList RechteListe();
    QString BenutzerDateiPfad() const override;

    // ==== Options page and showing (konfigdialog_optionen.cpp) ====
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    // Reloads the option tree from zOptionenDatei (start-up and every showing).
    void frm3_btnK_Optionen_AktuellClick(QObject* Sender);
    void frm3_trvK_OptionenChange(QObject* Sender);
    void frm3_btnK_Optionen_OKClick(QObject* Sender);
    void frm3_imgK_Optionen_SchereClick(QObject* Sender);
    void frm3_imgK_Optionen_OrdnerClick(QObject* Sender);
    void frm3_imgK_Optionen_ProgramClick(QObject* Sender);
    // Selects the (gruppe + 1)-th heading and its first option.
    void OptionenGruppeZeigen(int gruppe);
    vcl::TTreeView* frm3_trvK_Optionen = nullptr;
    vcl::TMemo* frm3_memK_Optionen_Daten = nullptr;
    vcl::TLabel *frm3_lblK_Optionen_Oben = nullptr, *frm3_lblK_Optionen_Info = nullptr;
    vcl::TEdit* frm3_edK_Optionen_Eingabe = nullptr;
    vcl::TCheckBox* frm3_chkK_Optionen_Eingabe = nullptr;
    vcl::TComboBox* frm3_cbK_Optionen_Eingabe = nullptr;
    vcl::TButton *frm3_btnK_Optionen_OK = nullptr, *frm3_btnK_Optionen_Aktuell = nullptr;
    vcl::TImage *frm3_imgK_Aufklappen = nullptr, *frm3_imgK_Zuklappen = nullptr, *frm3_imgK_Optionen_Schere = nullptr,
        *frm3_imgK_Optionen_Program = nullptr, *frm3_imgK_Optionen_Ordner = nullptr, *frm3_img1_Hilfe = nullptr;
    common::OptionsListe lzOptionen;

protected:
    common::MainContext* Haupt() const override;
    void StandardPasswoerter(QString& admin, QString& kunde) const override;
    void BenutzerWechsel() override;
    void BenutzerAnzeigen() override;
    QString Stempel() const override;
    common::EintragAussehen BenutzerAussehen(int index, const QString& record, bool aktiv,
                                             bool ausgewaehlt) const override;

private:
    void OptionenSeiteAnlegen();
    void OptionsEditorZeigen(int typ);
};
extern TForm3* Form3;

}  // namespace pelsamo
