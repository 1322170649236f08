// Connection page: showing the access data held in the members and marking
// them as changed. Taking them over and connecting are separate commands.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"

#include <exception>

namespace pelsamo {

namespace {

// Index of the item equal to `text` without regard to case; -1 when none.
int ZeileVon(const vcl::TComboBox* box, const QString& text) {
    for (int i = 0; i < box->ItemCount(); ++i)
        if (QString::compare(box->Item(i), text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

void TForm1::ZugangsdatenAnzeigen() {
    int art = ZeileVon(frm1_cb2_Datenbank, zDatenbank);
    frm1_cb2_Datenbank->setItemIndex(art < 0 ? 0 : art);
    frm1_ed2_Hostname->setText(zDatabase);
    frm1_cb2_Database->setText(zBankname);
    frm1_chk2_Start->setChecked(oStartProg);
    frm1_chk2_Login->setChecked(oLoginManu);
    frm1_chk2_Compress->setChecked(oCompress);
    frm1_chk2_Encrypted->setChecked(oEncrypted);
    frm1_ed2_Benutzer->setText(zBenutzer);
    frm1_ed2_Passwort1->setText(zPasswort);
    frm1_ed2_Passwort2->setText(zPasswort);
    // the choice holds the backtick only (see kHochkomma)
    frm1_cb2_Hochkomma->setItemIndex(qMax(0, ZeileVon(frm1_cb2_Hochkomma, zHochkomma)));
    frm1_cb2_HochkommaChange(frm1_cb2_Hochkomma);
    frm1_btn2_OK->setEnabled(false);
}

void TForm1::frm1_cb2_DatenbankChange(QObject*) {
    try {
        if (frm1_lbl2_Hinweis->Tag == 0 && frm1_ed2_Passwort1->Tag == 0 && frm1_ed2_Passwort2->Tag == 0)
            frm1_lbl2_Hinweis->setVisible(true);
        frm1_btn2_OK->setEnabled(true);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_cb2_DatenbankChange", e);
    }
}

void TForm1::frm1_cb2_HochkommaChange(QObject* Sender) {
    try {
        const QString q = frm1_cb2_Hochkomma->Text();
        frm1_lbl2_Hochkomma->setCaption("z.Bsp.:  SELECT * FROM " + q + "tabelle" + q);
        frm1_cb2_DatenbankChange(Sender);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_cb2_HochkommaChange", e);
    }
}

void TForm1::frm1_chk2_PasswortClick(QObject*) {
    try {
        // the Tags keep the change of display from counting as a change of the data
        frm1_ed2_Passwort1->Tag = 1;
        frm1_ed2_Passwort2->Tag = 1;
        const bool zeigen = frm1_chk2_Passwort->Checked();
        frm1_ed2_Passwort1->setPasswordChar(!zeigen);
        frm1_ed2_Passwort2->setPasswordChar(!zeigen);
        vcl::ProcessMessages();
        frm1_ed2_Passwort1->Tag = 0;
        frm1_ed2_Passwort2->Tag = 0;
    } catch (const std::exception& e) {
        HandlerFehler("frm1_chk2_PasswortClick", e);
    }
}

}  // namespace pelsamo
