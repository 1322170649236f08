// The text filter of the order list: its panel, applying a term, the history of
// terms in the filter box, and the search edit's default-button handling.

#include <QLineEdit>
#include <exception>
#include <optional>

#include "common/sicherheit.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_suchen.h"
#include "orders/orders/filter_eingabe.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

constexpr int kMaxFilterEintraege = 25;  // items the filter box keeps, "<kein Filter>" included

}  // namespace

// Opens the filter panel, or closes it if it is already open, so the same click works as a switch.
// The term is taken from the filter box and offered in the panel's edit, fully selected so that
// typing replaces it.
void TForm1::frm1_img1_FilterClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_tabReiter->setActivePageIndex(0);
        if (frm1_pan1_Filter->Visible()) {
            frm1_img1_FilterCancelClick(nullptr);
            return;
        }
        frm1_clb1_OptListe->hide();
        if (auto* suche = findComponent<QWidget>("frm1_clbOptSuche")) suche->hide();
        // The Tag tells frm1_btnMarkierenClick what to do: 2 while the panel is open, 0 again in
        // frm1_img1_FilterCancelClick. The two calls belong together.
        frm1_btnMarkieren->Tag = 2;
        frm1_btnMarkierenClick(frm1_btnMarkieren);
        vcl::ProcessMessages();
        // An empty box counts as the placeholder, so zFilterText is not left empty by this step.
        zFilterText = frm1_cb1_Filter->Text().isEmpty() ? kKeinFilter : frm1_cb1_Filter->Text();
        frm1_ed1_Filter->setText(zFilterText);
        frm1_chk1_FilterLoe->setChecked(oFilterLoe);
        frm1_pan1_Filter->setEnabled(true);
        // While the panel is open, Return applies the filter; closing the panel takes the default
        // away again.
        frm1_btn1_FilterOK->setDefault(true);
        frm1_pan1_Filter->show();
        frm1_pan1_Filter->raise();
        frm1_ed1_Filter->SelectAll();
        if (frm1_ed1_Filter->isVisible() && frm1_ed1_Filter->isEnabled()) frm1_ed1_Filter->SetFocus();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_FilterClick");
    }
}

void TForm1::frm1_img1_FilterInfoClick(QObject* Sender) {
    (void)Sender;
    frm1_tabReiter->setActivePageIndex(0);
    frm1_img1_FilterClick(nullptr);
}

// Takes back what opening the panel set up. It is also the way frm1_img1_FilterOKClick closes the
// panel, so it must leave zFilterText, oFilterLoe and iFilterBer alone.
void TForm1::frm1_img1_FilterCancelClick(QObject* Sender) {
    (void)Sender;
    frm1_btnMarkieren->Tag = 0;
    frm1_btnMarkierenClick(frm1_btnMarkieren);
    frm1_btn1_FilterOK->setDefault(false);
    frm1_pan1_Filter->hide();
}

// Applies the term: the inputs go into the fields, the panel closes, the status view is run, and
// the history in the filter box is rebuilt. The order counts, since the view has to run with the
// new term before a one-time term is cleared.
void TForm1::frm1_img1_FilterOKClick(QObject* Sender) {
    (void)Sender;
    try {
        zFilterText = frm1_ed1_Filter->Text().isEmpty() ? kKeinFilter : frm1_ed1_Filter->Text();
        oFilterLoe = frm1_chk1_FilterLoe->Checked();
        iFilterBer = frm1_cb1_FilterBer->ItemIndex();
        // ItemIndex is -1 when nothing is selected; that is treated as the first entry and shown
        // as such.
        if (iFilterBer < 0) {
            iFilterBer = 0;
            frm1_cb1_FilterBer->setItemIndex(0);
        }

        frm1_img1_FilterCancelClick(nullptr);
        frm1_btnStatusAkt->Tag = 0;
        frm1_btnStatusAktClick(frm1_btnStatusAkt);
        vcl::ProcessMessages();

        // a term used once: the rows it hid stay hidden until the next status view
        if (oFilterLoe) {
            zFilterText = kKeinFilter;
            frm1_ed1_Filter->setText(zFilterText);
            iFilterBer = 0;
            frm1_cb1_FilterBer->setItemIndex(0);
            // Called directly so that the box gets the colour that goes with entry 0.
            frm1_cb1_FilterBerChange(nullptr);
            vcl::ProcessMessages();
        }

        // the history: newest term first, below "<kein Filter>"
        vcl::TComboBox* box = frm1_cb1_Filter;
        // the box typed in keeps its text and caret as typed, keys typed on meanwhile
        // included: its items are rebuilt under it (a term used once gives way to the placeholder)
        QLineEdit* zeile = box->lineEdit();
        // Taken before the items change and put back after setItemIndex, which would otherwise
        // replace what is being typed. It stays empty if the box lacks the focus or the term was
        // for one use only.
        const std::optional<EingabeStand> getippt =
            zeile && zeile->hasFocus() && !oFilterLoe ? std::optional<EingabeStand>(zeile) : std::nullopt;
        // Both are removed first and inserted again at the top, so neither appears twice. With a
        // and b below the placeholder and b as the term, a is left; b and then the placeholder go
        // in front, giving placeholder, b, a.
        for (const QString& weg : {kKeinFilter, zFilterText}) {
            const int i = box->IndexOf(weg);
            if (i >= 0) box->Delete(i);
        }
        if (box->ItemCount() > kMaxFilterEintraege) box->Delete(kMaxFilterEintraege);
        if (zFilterText != kKeinFilter) box->Insert(0, zFilterText);
        box->Insert(0, kKeinFilter);
        // Selects the term at index 1, or the placeholder at index 0 if there is no filter; qMax
        // keeps a failed search from selecting nothing.
        box->setItemIndex(qMax(0, box->IndexOf(zFilterText)));
        if (getippt) getippt->zurueck();

        // The history as one text with a bar before and after each term; the placeholder leads and
        // is skipped in the loop so that it is not written twice.
        zFilterCombo = "|" + kKeinFilter + "|";
        for (int i = 0; i < box->ItemCount() && i < kMaxFilterEintraege; ++i) {
            const QString eintrag = box->Item(i);
            if (eintrag != kKeinFilter && !eintrag.isEmpty()) zFilterCombo += eintrag + "|";
        }
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_FilterOKClick");
    }
}

// Removes the filter by applying the placeholder as a term, so the list is refreshed and the
// history rebuilt on the usual path.
void TForm1::frm1_img1_FilterSchereClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_ed1_Filter->setText(kKeinFilter);
        frm1_cb1_Filter->setText(kKeinFilter);
        frm1_img1_FilterOKClick(nullptr);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_FilterSchereClick");
    }
}

void TForm1::frm1_img1_FilStartClick(QObject* Sender) {
    (void)Sender;
    try {
        const int t = frm1_img1_FilStart->takeTag();
        // Copied first because frm1_img1_FilterOKClick reads the term from the panel's edit, not
        // from the box. With Tag 1 the panel only opens, so the term can still be changed;
        // otherwise it is applied at once.
        frm1_ed1_Filter->setText(frm1_cb1_Filter->Text());
        if (t == 1)
            frm1_img1_FilterClick(nullptr);
        else
            frm1_img1_FilterOKClick(nullptr);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_FilStartClick");
    }
}

void TForm1::frm1_img1_Filter_CBoxClick(QObject* Sender) {
    (void)Sender;
    try {
        if (!common::Sicherheit(1, 55)) return;
        const int antwort = vcl::MsgBox(QStringLiteral("Wollen Sie die Filterauswahlliste im Reiter 'Liste'\r") +
                                            "jetzt zurücksetzen (nur leeren)?",
                                        "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion);
        if (antwort == vcl::idNo) return;
        // Only the choices are cleared. The current term goes back in as the single item and
        // zFilterText is unchanged; the placeholder returns the next time a filter is applied.
        frm1_cb1_Filter->Clear();
        frm1_cb1_Filter->Add(zFilterText);
        frm1_cb1_Filter->setItemIndex(0);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_Filter_CBoxClick");
    }
}

void TForm1::frm1_img1_FilterTipClick(QObject* Sender) {
    (void)Sender;
    try {
        const int t = frm1_img1_FilterTip->takeTag();
        QString text;
        // Tag 1 puts the general mouse help in front of the filter help.
        if (t == 1)
            text = QStringLiteral("Linke Maustaste    \t\t: Auftrag markieren\r") +
                   "Rechte Maustaste\t\t: Auftragsvorlage aufrufen\r\r" +
                   "Doppelklick linke Maustaste\t: Auftrag im Reiter Daten anzeigen\r\r";
        text += QStringLiteral("Linke Maustaste + STRG-Taste:\r") +
                "Zellenhinhalt als Filter übernehmen und Filterung starten.\r\r" + "Rechte Maustaste + STRG-Taste:\r" +
                "Zellenhinhalt als Filter übernehmen ohne Filterung zu starten.\r" +
                "Sie können den Filterbegriff dadurch noch anpassen.";
        vcl::MsgBox(text, "Information", vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img1_FilterTipClick");
    }
}

// Lime stands for the first entry or no selection, red for any other choice, so that a changed
// filter range catches the eye.
void TForm1::frm1_cb1_FilterBerChange(QObject* Sender) {
    (void)Sender;
    if (frm1_cb1_FilterBer->ItemIndex() <= 0)
        Einfaerben(frm1_cb1_FilterBer, vcl::clLime, vcl::clBlack);
    else
        Einfaerben(frm1_cb1_FilterBer, vcl::clRed, vcl::clWhite);
}

void TForm1::frm1_ed1_FilterEnter(QObject* Sender) {
    (void)Sender;
    frm1_ed1_Filter->SelectAll();
}

void TForm1::frm1_edSucheClick(QObject* Sender) {
    (void)Sender;
    frm1_btnSuchen->setCaption("Suchen");
    // The placeholder is selected whole, so the first key typed replaces it; a real term is left
    // as it is.
    if (frm1_edSuche->Text().contains(QStringLiteral("<Ihre Angabe>"))) frm1_edSuche->SelectAll();
}

void TForm1::frm1_edSucheKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // Return searches from the search field only: the search button is no default
    // button of the window, so a Return typed elsewhere (after a box, in a closed
    // input) never asks for a search term
    if ((Key != Qt::Key_Return && Key != Qt::Key_Enter) || (Shift & ~Qt::KeypadModifier) != Qt::NoModifier) return;
    // Zero marks the key as handled, following the VCL convention.
    Key = 0;
    if (frm1_btnSuchen->isVisible() && frm1_btnSuchen->isEnabled()) frm1_btnSuchen->click();
}

void TForm1::frm1_btnSuchenClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_clb1_OptListe->hide();
        for (const char* name : {"frm1_clbOptSuche", "frm1_clbOptionen"})
            if (auto* liste = findComponent<QWidget>(QString::fromLatin1(name))) liste->hide();
        const QString begriff = frm1_edSuche->Text();
        // The placeholder counts as no term; the user is asked for one and the focus returns to
        // the search field.
        if (begriff.isEmpty() || begriff == QLatin1String("<Ihre Angabe>")) {
            vcl::MsgBox("Bitte geben Sie erst einen Suchbegriff an!", "Information", vcl::mbOK | vcl::mbIconInformation);
            frm1_btnSuchen->setCaption("Suchen");
            if (frm1_edSuche->isVisible() && frm1_edSuche->isEnabled()) frm1_edSuche->SetFocus();
            return;
        }
        SucheImReiter(*this, begriff);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btnSuchenClick");
    }
}

}  // namespace kortavel
