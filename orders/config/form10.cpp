/*
 * Lets the user tick employees for one field of the current order and writes the choice back into
 * the order's record text. FormShow takes the field number and the present names from Form1 and
 * fills the list; the click handler keeps the acceptor field to a single tick. OK joins the ticked
 * names, replaces the field in the record, saves the old record for undo and starts the main
 * window's entry handler. FormShow must run first, since both handlers depend on the field number
 * it stores.
 */
#include "orders/config/form10.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "orders/app/form1.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/services.h"

namespace kortavel {

QStringList ZuordnungNamen(const QString& wert) {
    // a placeholder such as "<unbekannt>" names nobody
    QStringList namen = MitarbeiterNamen(wert);
    // "A / <unbekannt>" therefore leaves only A, and a value holding just the placeholder gives an
    // empty list, so nothing is ticked.
    namen.removeIf([](const QString& name) { return name.startsWith(u'<'); });
    return namen;
}

// Uses the separator that ZuordnungNamen splits at, so a written value can be read back into the
// same names.
QString ZuordnungWert(const QStringList& namen) { return namen.join(QStringLiteral(" / ")); }

TForm10::TForm10(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form10");
    setCaption(QStringLiteral("Mitarbeiter zuordnen"));
    resize(360, 420);
    auto* spalte = new QVBoxLayout(this);
    frm10_lblHinweis = new vcl::TLabel(this);
    frm10_lblHinweis->setName("frm10_lblHinweis");
    frm10_lblHinweis->setWordWrap(true);
    spalte->addWidget(frm10_lblHinweis);
    frm10_clbMitarbeiter = new vcl::TCheckListBox(this);
    frm10_clbMitarbeiter->setName("frm10_clbMitarbeiter");
    frm10_clbMitarbeiter->OnClickCheck = vcl::method(this, &TForm10::frm10_clbMitarbeiterClickCheck);
    spalte->addWidget(frm10_clbMitarbeiter, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    frm10_btnOK = new vcl::TButton(this);
    frm10_btnOK->setName("frm10_btnOK");
    frm10_btnOK->setCaption(QStringLiteral("&Übernehmen"));
    frm10_btnOK->setDefault(true);
    frm10_btnOK->OnClick = vcl::method(this, &TForm10::frm10_btnOKClick);
    frm10_btnAbbruch = new vcl::TButton(this);
    frm10_btnAbbruch->setName("frm10_btnAbbruch");
    frm10_btnAbbruch->setCaption(QStringLiteral("&Abbrechen"));
    // Only sets the modal result; the order's record and the undo list stay untouched.
    frm10_btnAbbruch->OnClick = [this](QObject*) { setModalResult(vcl::mrCancel); };
    knoepfe->addWidget(frm10_btnOK);
    knoepfe->addWidget(frm10_btnAbbruch);
    spalte->addLayout(knoepfe);
}

void TForm10::FormShow(QObject*) {
    if (!Form1) return;
    // Kept for the two handlers, which must act on the field that was requested when the dialog
    // opened.
    iFeld = Form1->frm1_lbl2_Index->Tag;
    frm10_lblHinweis->setCaption(iFeld == feld::Annahme
                                     ? QStringLiteral("Wählen Sie den Mitarbeiter, der den Auftrag annimmt.")
                                     : QStringLiteral("Wählen Sie die Mitarbeiter, die dem Auftrag zugeordnet werden."));
    QStringList namen;
    // The table is read only when this panel shows "0"; otherwise the list holds just the names
    // already in the order.
    if (Form1->frm1_stbStatus->Panels(5).Text() == QLatin1String("0")) {
        const QString ergebnis = common::DB_TabelleLesen(
            67, 0, "SELECT FELD_ID, `02_Name` FROM mitarbeiter ORDER BY `02_Name`", QString(), &namen);
        // A failed read may not leave partial rows behind as choices.
        if (common::IstLeseFehler(ergebnis)) namen.clear();
    }
    // Blank and repeated names would give rows that cannot be told apart, as the ticks below are
    // set by name.
    namen.removeAll(QString());
    namen.removeDuplicates();
    const QStringList gewaehlt = ZuordnungNamen(
        common::DateiPipe(common::kPipeLesen, iFeld, Form1->frm1_lbl2_AuftragAkt->Caption()));
    // names of the order that the table no longer holds stay choosable
    for (const QString& name : gewaehlt)
        if (!namen.contains(name)) namen.append(name);
    // The items go in before the ticks, because setChecked addresses rows by their index in namen.
    frm10_clbMitarbeiter->setItems(namen);
    for (int i = 0; i < namen.size(); ++i) frm10_clbMitarbeiter->setChecked(i, gewaehlt.contains(namen.at(i)));
    // With no rows nothing could be ticked, so OK is locked and the hint says why.
    frm10_btnOK->setEnabled(!namen.isEmpty());
    if (namen.isEmpty()) frm10_lblHinweis->setCaption(QStringLiteral("Es sind keine Mitarbeiter angelegt."));
}

void TForm10::frm10_clbMitarbeiterClickCheck(QObject*) {
    // the acceptor is one employee
    const int i = frm10_clbMitarbeiter->ItemIndex();
    // Unticking a row, or any click while assigning several employees, needs no correction. For
    // the acceptor, ticking row 2 while row 0 is ticked clears row 0 and leaves row 2.
    if (iFeld != feld::Annahme || i < 0 || !frm10_clbMitarbeiter->Checked(i)) return;
    for (int k = 0; k < frm10_clbMitarbeiter->Count(); ++k)
        if (k != i) frm10_clbMitarbeiter->setChecked(k, false);
}

void TForm10::frm10_btnOKClick(QObject*) {
    QStringList namen;
    for (int i = 0; i < frm10_clbMitarbeiter->Count(); ++i)
        if (frm10_clbMitarbeiter->Checked(i)) namen.append(frm10_clbMitarbeiter->Item(i));
    // Returns before the modal result is set, so the dialog stays open and an assignment cannot be
    // emptied here.
    if (namen.isEmpty()) {
        vcl::MsgBox(QStringLiteral("Bitte wählen Sie mindestens einen Mitarbeiter."), QStringLiteral("Hinweis"),
                    vcl::mbOK | vcl::mbIconInformation);
        return;
    }
    setModalResult(vcl::mrOk);
    if (!Form1 || (iFeld != feld::Zugeordnet && iFeld != feld::Annahme)) return;
    const QString vorher = Form1->frm1_lbl2_AuftragAkt->Caption();
    // Replaces only field iFeld in the record text; ticking A and B passes "A / B" as its new
    // value.
    const QString neu = common::DateiPipe(common::kPipeErsetzen, iFeld, vorher, ZuordnungWert(namen));
    // An unchanged record must not add an undo step or trigger the entry handler.
    if (neu == vorher) return;
    // The old record goes onto the undo list before the caption is overwritten, as the caption is
    // where the order's current text is held.
    Form1->lzUndo.append(vorher);
    Form1->UndoAnzeigen();
    Form1->frm1_lbl2_AuftragAkt->setCaption(neu);
    // The Tag is set before the direct call so that the handler finds 0 there and not a value left
    // from earlier.
    Form1->frm1_btn2_Eingabe->Tag = 0;
    Form1->frm1_btn2_EingabeClick(Form1->frm1_btn2_Eingabe);
}

}  // namespace kortavel
