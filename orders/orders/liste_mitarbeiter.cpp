// The employee selector of the order list: whose orders are loaded, who may
// switch to another employee, and how its items are drawn.

#include <QFocusEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Fills the employee selector, draws its items and decides when a newly chosen employee's orders
// replace the list. A change only recolours the controls. When focus moves to another control, the
// event filter calls frm1_imgMitarbeiterClick, which compares the selector's text with the hint of
// frm1_lblMdtInfo, asks if they differ, and loads through frm1_btn1_AktuellClick or puts the old
// name back. frm1_lblMdtInfoClick refills the names from the database and then uses the same path,
// with a tag that skips the question.
constexpr int kMitarbeiterGelb = 15663103;

// Draws the selector's items: light yellow, coloured by whom they name.
class MitarbeiterZeichner : public QStyledItemDelegate {
public:
    MitarbeiterZeichner(vcl::TComboBox* box, const TForm1* form) : QStyledItemDelegate(box), box_(box), form_(form) {}

    // Paints the whole item itself without calling the base class, so the usual selection
    // highlight does not appear; a red frame marks the selected item instead.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        // Read from the form at each paint, so a changed user record shows at the next repaint
        // without a new delegate.
        const QString benutzer = common::DateiPipe(common::kPipeLesen, 1, form_->zBenutzerAktuell).trimmed();
        p->save();
        p->fillRect(option.rect, vcl::toQColor(kMitarbeiterGelb));
        p->setPen(vcl::toQColor(MitarbeiterFarbe(text, benutzer, box_->isEnabled())));
        p->drawText(option.rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (option.state & QStyle::State_Selected) {
            p->setPen(vcl::toQColor(vcl::clRed));
            p->setBrush(Qt::NoBrush);
            // The outline reaches one pixel past the rectangle's width and height: an item of 100
            // by 20 gives a rectangle of 98 by 19 and a frame of 99 by 20, still inside the item.
            p->drawRect(option.rect.adjusted(0, 0, -2, -1));
        }
        p->restore();
    }

private:
    vcl::TComboBox* box_;
    const TForm1* form_;
};

// The selector's focus moving to another control of the window.
class MitarbeiterVerlassen : public QObject {
public:
    // The selector is the parent and deletes this filter with itself, which is why the bare new in
    // MitarbeiterVerlassenBinden needs no matching delete.
    explicit MitarbeiterVerlassen(TForm1* form) : QObject(form->frm1_cbMitarbeiter), form_(form) {
        form->frm1_cbMitarbeiter->installEventFilter(this);
    }
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (ziel == form_->frm1_cbMitarbeiter && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                form_->frm1_imgMitarbeiterClick(form_->frm1_cbMitarbeiter);
        }
        // False passes the event on, so the selector still handles its own loss of focus.
        return false;
    }

private:
    TForm1* form_;
};

}  // namespace

void MitarbeiterVerlassenBinden(TForm1* form) { new MitarbeiterVerlassen(form); }

void MitarbeiterZeichnerSetzen(vcl::TComboBox* box, const TForm1* form) {
    box->setItemDelegate(new MitarbeiterZeichner(box, form));
}

void TForm1::frm1_cbMitarbeiterChange(QObject* Sender) {
    (void)Sender;
    // the list shown no longer belongs to the selector until it is loaded
    frm1_panMdtInfo->setColor(vcl::clRed);
    frm1_panMdtInfo->setFontColor(vcl::clWhite);
    frm1_lblMdtInfo->setFontColor(vcl::clWhite);
    Einfaerben(frm1_cbMitarbeiter, vcl::clRed, vcl::clWhite);
}

void TForm1::frm1_imgMitarbeiterClick(QObject* Sender) {
    (void)Sender;
    try {
        // With no entry selected the names are filled in first; that call selects an entry and
        // starts the load itself, so nothing is left to do here.
        if (frm1_cbMitarbeiter->ItemIndex() < 0) {
            frm1_lblMdtInfoClick(nullptr);
            return;
        }
        const QString alt = frm1_lblMdtInfo->Hint();
        const QString neu = frm1_cbMitarbeiter->Text();
        const int t = frm1_imgMitarbeiter->takeTag();
        // With hint "A" and text "B" a zero tag leads to the question; "A" and "A", or a nonzero
        // tag, loads at once. If Sicherheit(1, 66) refuses, no question comes and the old name
        // returns.
        bool laden = t != 0 || neu == alt;
        if (!laden && common::Sicherheit(1, 66)) {
            laden = vcl::MsgBox(QStringLiteral("Wollen Sie die Auftragsdaten für den Mitarbeiter\r") + "<" + neu +
                                    "> jetzt laden?",
                                "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idYes;
        }
        if (!laden) {
            const int i = frm1_cbMitarbeiter->IndexOf(alt);
            frm1_cbMitarbeiter->setItemIndex(i >= 0 ? i : 0);
            return;
        }
        // Text and hint must be set before the load, because Aktualisieren takes the employee from
        // the selector's text.
        frm1_cbMitarbeiter->setText(neu);
        frm1_lblMdtInfo->setHint(neu);
        frm1_btn1_AktuellClick(frm1_btn1_Aktuell);
        zMitarbeiter = neu;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgMitarbeiterClick()", vcl::mbOK);
    }
}

void TForm1::frm1_lblMdtInfoClick(QObject* Sender) {
    (void)Sender;
    try {
        QStringList namen;
        QString meldung;
        if (!DatenbankVerbunden(*this)) {
            meldung = QStringLiteral("Datenbankverbindung ist nicht aktiv.\r\r") + "Mitarbeiterauswahl daher nicht möglich.";
        } else {
            const QString ergebnis = common::DB_TabelleLesen(
                67, 0, "SELECT FELD_ID, `02_Name` FROM mitarbeiter ORDER BY `02_Name`", QString(), &namen);
            namen.removeAll(QString());
            namen.removeDuplicates();
            if (common::IstLeseFehler(ergebnis))
                meldung = QStringLiteral("sql_error") + "\r\rMitarbeiterauswahl laden\r\rTForm1::frm1_lblMdtInfoClick(0)";
            else if (namen.isEmpty())
                meldung = QStringLiteral("Keine Mitarbeiterdaten aus Datenbank ermittelt!?\r\r") +
                          "Mitarbeiterauswahl daher nicht möglich.";
        }
        frm1_cbMitarbeiter->Clear();
        // Must stay the first entry: the fallbacks to index 0 rely on it meaning all orders.
        frm1_cbMitarbeiter->Add(kAlleMitarbeiter);
        if (!meldung.isEmpty()) {
            // no employees to choose from: the orders of all of them
            vcl::MsgBox(meldung, "Sicherheitshinweis", vcl::mbOK | vcl::mbIconInformation);
            frm1_cbMitarbeiter->setItemIndex(0);
            frm1_lblMdtInfo->setHint(QStringLiteral("<Unbekannt>"));
            frm1_btn1_AktuellClick(frm1_btn1_Aktuell);
            return;
        }
        frm1_cbMitarbeiter->Add(QStringLiteral("<Unbekannt>"));
        for (const QString& name : std::as_const(namen)) frm1_cbMitarbeiter->Add(name);
        // an employee that is no longer in the list falls back to all orders
        const int i = frm1_cbMitarbeiter->IndexOf(zMitarbeiter);
        frm1_cbMitarbeiter->setItemIndex(i >= 0 ? i : 0);
        frm1_lblMdtInfo->setHint(frm1_cbMitarbeiter->Text());
        // Marks the next call as a load without a question, since the user has not picked a
        // different employee here.
        frm1_imgMitarbeiter->Tag = 1;
        frm1_imgMitarbeiterClick(frm1_imgMitarbeiter);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_lblMdtInfoClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
