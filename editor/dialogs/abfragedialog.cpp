// The query builder's frame: construction, small helpers and the opening command.

#include "editor/dialogs/abfragedialog.h"

#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/startabwarten.h"

namespace pelsamo {

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* owner) : vcl::TForm(owner) {
    Anmelden(this, Form7, "Form7");
    setCaption("SQL Suche / Edit");
    resize(815, 580);
    setMinimumSize(815, 580);

    frm7_tmrStart = new vcl::TTimer(this, 250);
    frm7_tmrStart->setName("frm7_tmrStart");
    StartAbwarten(this, frm7_tmrStart);

    // The control pointers start as null, so the pages are built before HandlerBinden, and
    // FormResize is called only once everything stands.
    SeiteVorgabenAnlegen();
    SeiteErgebnisAnlegen();
    SeiteStatusAnlegen();
    ErgebnisBefehleAnlegen();
    HandlerBinden();
    gebaut_ = true;
    FormResize(this);
}

QList<vcl::TComboBox*> TForm7::FeldListen() const {
    return {frm7_cb1_Feld1, frm7_cb1_Feld2, frm7_cb1_Feld3, frm7_cb1_FeldDate, frm7_cb1_FeldTime, frm7_cb1_FeldSort};
}

void TForm7::Freigeben(QWidget* w, bool an) {
    w->setEnabled(an);
    // Works on a copy of the widget's palette and changes Base alone, so the other colours stay as
    // they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, vcl::toQColor(an ? vcl::clWhite : 15658734));
    w->setPalette(p);
}

// The first match wins, so of two entries differing only in case the upper one is selected.
bool TForm7::Waehlen(vcl::TComboBox* box, const QString& text) {
    for (int i = 0; i < box->ItemCount(); ++i) {
        if (QString::compare(box->Item(i), text, Qt::CaseInsensitive) == 0) {
            box->setItemIndex(i);
            return true;
        }
    }
    return false;
}

void TForm7::UhrzeitWaehlen(vcl::TComboBox* box, const QString& zeit) {
    // An exact hit is reused, so choosing the same odd time again does not add a second entry.
    int i = box->IndexOf(zeit);
    if (i < 0) {
        // hh:mm:ss texts sort as the times they name
        i = 0;
        while (i < box->ItemCount() && box->Item(i) < zeit) ++i;
        // With "08:00:00" and "08:15:00" in the list, "08:10:00" goes in at index 1. This needs a
        // sorted list and two-digit hours: as text, "8:10:00" would land behind "10:00:00".
        box->Insert(i, zeit);
    }
    box->setItemIndex(i);
}

// Without a selected item the result is empty even if the box still shows text, so such text does
// not reach the statement.
QString TForm7::Gewaehlt(const vcl::TComboBox* box) { return box->ItemIndex() < 0 ? QString() : box->Text(); }

QString TForm7::Tabelle() const { return frm7_cb1_Tabelle->Text(); }

void TForm7::StatusZeile(const QString& tabelle) {
    const common::MainContext* m = common::Main();
    frm7_stbStatus->Panels(0).setText("Datenbank: " + (m ? m->zBankname : QString()) + "     Tabelle: " + tabelle +
                                      "     " + common::ZeitStempelEditor(12));
}

QString TForm7::IniDatei() const {
    const common::MainContext* m = common::Main();
    return m ? m->zIniDatei : QString();
}

QString TForm7::KonfigPfad() const {
    const common::MainContext* m = common::Main();
    return m ? m->zKonfigPfad : QString();
}

QString TForm7::ProfilPfad() const {
    // The main window's own profile folder takes precedence. The fallback appends "Profile/"
    // directly, so zKundePfad must already end with a separator; if both are empty, so is the
    // result.
    if (Form1 && !Form1->zProfilPfad.isEmpty()) return Form1->zProfilPfad;
    const common::MainContext* m = common::Main();
    return m && !m->zKundePfad.isEmpty() ? m->zKundePfad + "Profile/" : QString();
}

void TForm7::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm7::") + QLatin1String(handler) + "()");
}

void TForm7::TabellenUebernehmen(const QStringList& tabellen, const QString& bankname) {
    // Both choices get the same tables in the same order. With no tables there is nothing to
    // select and the boxes stay empty.
    for (vcl::TComboBox* box : {frm7_cb1_Tabelle, frm7_cb2_Tabelle}) {
        box->Clear();
        for (const QString& t : tabellen) box->Add(t);
        if (box->ItemCount() > 0) box->setItemIndex(0);
    }
    frm7_ed1_DBName->setText(bankname);
}

void TForm7::DebugAnzeigen(bool an) {
    for (QWidget* w : std::initializer_list<QWidget*>{frm7_lb1_Daten, frm7_lbl1_SuchProg, frm7_lbl1_SuchFile,
                                                      frm7_btn1_SuchFile, frm7_img1_SuchEdit})
        w->setVisible(an);
    // Showing or hiding controls does not change the form's size, so the layout handler is called
    // by hand.
    FormResize(this);
}

int frm1_MenuBearbeiten_SQLSucheClick(QObject*) {
    // The dialog is tested first, so the right is not asked for when there is nothing to open.
    if (!Form7 || !common::SicherheitEditor(1, 35)) return 0;
    // Must be set before ShowModal, which returns only after the dialog has been closed.
    Form7->Tag = 1;
    return Form7->ShowModal();
}

}  // namespace pelsamo
