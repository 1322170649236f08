// The search and list dialog's search: search words over the loaded order
// list, the filter history, the field picker and the syntax message.

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/suchdialog.h"
#include "orders/search/suchwoerter.h"
#include "platform/parallel.h"

#include <QLineEdit>

#include <vector>

namespace kortavel {

namespace {

// Turns the text of the filter box into rows of the result grid. frm6_btnFilterGoClick makes sure
// the dialog's start has run, splits the text into word groups, tests the source rows in parallel
// and copies the hits, after which Ergebnis sets the count and the buttons. The other handlers
// help to write the text: a typed star opens the field picker, whose choice is inserted at a
// position passed on in frm6_btnPopup's Tag, and each change goes through FilterUmschreiben.
constexpr int kHistorie = 25;

}  // namespace

// Zero or less means no result: the grid goes back to a header and one blank row, and the buttons
// that need data disappear. For a positive count the caller must already have filled the rows.
void TForm6::Ergebnis(int treffer) {
    const bool leer = treffer <= 0;
    if (leer) {
        frm6_grdDaten->setRowCount(2);
        frm6_grdDaten->setCell(0, 1, QString());
    }
    // The start passes -1, which is shown as 0.
    frm6_lblTitel5->setCaption(QStringLiteral("Daten (%1):").arg(std::max(0, treffer)));
    frm6_btnAnzeigen->setVisible(!leer);
    frm6_imgSchere->setVisible(!oListenModus && !leer);
    for (vcl::TImage* img : {frm6_imgMarkierten, frm6_imgListeEnde, frm6_imgExport, frm6_imgHTML, frm6_imgEditor})
        img->setVisible(!leer);
    // Row 0 is the header; row 1 exists even without hits, so this position is valid in both
    // cases.
    frm6_grdDaten->setCurrent(0, 1);
    frm6_grdDaten->setTopRow(1);
    frm6_grdDaten->show();
}

void TForm6::frm6_btnFilterGoClick(QObject*) {
    try {
        // Return typed before the dialog's start ran: the start first (it empties the
        // result), the words typed kept, the search asked for once
        if (frm6_tmrStart->Enabled()) {
            const QString getippt = frm6_cbFilter->Text();
            // Drops a request for an immediate search, which the start would otherwise carry out
            // before the search below runs.
            frm6_edSuchen->takeTag();
            frm6_tmrStartTimer(frm6_tmrStart);
            // The start closes the dialog when its check fails; there is nothing left to search
            // then.
            if (!isVisible()) return;
            frm6_cbFilter->setText(getippt);
        }
        frm6_clbOptionen->hide();
        const QString text = frm6_cbFilter->Text().trimmed();
        if (text.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst Filterbegriffe an."), QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // Left before the button is disabled, since only the normal end and the catch block enable
        // it again.
        if (!lzQuelle) return;
        setCursor(Qt::WaitCursor);
        frm6_btnFilterGo->setEnabled(false);
        frm6_grdDaten->hide();

        // history: newest first, no entry twice (without regard to case)
        bool bekannt = false;
        for (int i = 0; i < frm6_cbFilter->ItemCount() && !bekannt; ++i)
            bekannt = frm6_cbFilter->Item(i).compare(text, Qt::CaseInsensitive) == 0;
        // A known text keeps its old place in the list. For a new one the oldest entries go first:
        // 25 items are cut to 24, and the insertion makes 25 again.
        if (!bekannt) {
            while (frm6_cbFilter->ItemCount() >= kHistorie) frm6_cbFilter->Delete(frm6_cbFilter->ItemCount() - 1);
            frm6_cbFilter->Insert(0, text);
        }
        // Set again after the list was changed, so the box shows the text as typed even if the
        // history holds it in another case.
        frm6_cbFilter->setText(text);

        const SuchWoerter woerter = SuchWoerterZerlegen(text, oGrossKlein);
        if (Form1 && Form1->oDebug) {
            // A word bound to a field is listed with its two-digit number, so field 7 with EDV
            // reads *07=>EDV; feld 0 gets no prefix.
            auto liste = [](const std::vector<SuchWort>& w) {
                QStringList t;
                for (const SuchWort& s : w) t << (s.feld ? QStringLiteral("*%1=>").arg(s.feld, 2, 10, QChar(u'0')) : "") + s.text;
                return QString::number(w.size()) + ": " + t.join(u' ');
            };
            vcl::MsgBox("UND " + liste(woerter.und) + "\rNICHT " + liste(woerter.nicht) + "\rODER " +
                            liste(woerter.oder) + "\r\rFilter: " + text,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        }

        // every row on all cores, each range collecting its hits in order
        const int zeilen = lzQuelle->RowCount();
        const vcl::StringGridModel* quelle = lzQuelle->model();
        // Collected before the parallel part because row heights belong to the grid widget, which
        // must not be used from worker threads. Left empty if hidden rows are to be searched too,
        // and the loop takes that as nothing to skip.
        std::vector<char> verborgen;
        if (!oSuchAusgeb) {
            verborgen.resize(size_t(std::max(0, zeilen)));
            for (int r = 1; r < zeilen; ++r) verborgen[size_t(r)] = lzQuelle->RowHeights(r) == 0;
        }
        // Data rows without the header; the lower limit covers a grid that has no rows at all.
        const int anzahl = std::max(0, zeilen - 1);
        // Sized in advance with one list per range, so each range writes to its own element and no
        // lock is needed.
        std::vector<std::vector<int>> teile(size_t(vcl::ParallelTeile(anzahl)));
        vcl::ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
            std::vector<int>& eigene = teile[size_t(nr)];
            // Scratch text reused from row to row; it must stay local to the range, as sharing it
            // would let threads overwrite each other.
            QString puffer;
            // Shifts the range past the header: von = 0 and bis = 100 cover rows 1 to 100.
            for (int r = von + 1; r <= bis; ++r) {
                if (!verborgen.empty() && verborgen[size_t(r)]) continue;
                if (SuchePasst(woerter, quelle->cellBytes(0, r), puffer)) eigene.push_back(r);
            }
        });
        std::vector<int> treffer;
        // Joined by range number, not by finishing time, which keeps the hits in the order of the
        // source list.
        for (const std::vector<int>& t : teile) treffer.insert(treffer.end(), t.begin(), t.end());
        frm6_proBalken->setPosition(0);
        frm6_grdDaten->BeginUpdate();
        // One extra row for the header that the start has set. Without hits this leaves a single
        // row, which Ergebnis raises to two again.
        frm6_grdDaten->setRowCount(int(treffer.size()) + 1);
        vcl::StringGridModel* ziel = frm6_grdDaten->model();
        for (size_t i = 0; i < treffer.size(); ++i) ziel->setCellBytes(0, int(i) + 1, quelle->cellKompakt(0, treffer[i]));
        frm6_grdDaten->EndUpdate();
        Ergebnis(int(treffer.size()));
        unsetCursor();
        frm6_btnBeenden->setEnabled(true);
        frm6_btnFilterGo->setEnabled(true);
        frm6_cbFilter->SetFocus();
        // With the text selected, the next words typed replace the old ones.
        if (auto* edit = frm6_cbFilter->lineEdit()) edit->selectAll();
    } catch (const std::exception& e) {
        unsetCursor();
        frm6_btnFilterGo->setEnabled(true);
        Fehler(e, "frm6_btnFilterGoClick");
    }
}

void TForm6::frm6_cbFilterKeyPress(QObject*, QChar& Key) {
    try {
        // The double quote is turned into an apostrophe, the sign that makes the search ignore
        // command characters.
        if (Key == u'"') {
            Key = u'\'';
            return;
        }
        if (Key != u'*' || !Form1) return;
        const QLineEdit* edit = frm6_cbFilter->lineEdit();
        // The star is not swallowed and still reaches the box, so the position stored is the one
        // behind it: with the cursor at 4, the Tag becomes 5.
        frm6_btnPopup->Tag = (edit ? edit->cursorPosition() : 0) + 1;
        // the field picker: one entry per titled field, 29 to a column
        auto* menu = new vcl::TPopupMenu(Form1);
        // The main window is the parent, so without this attribute each star typed would leave
        // another menu in memory until that window goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString titel = Form1->frm1_grdAuftrag->Cells(0, 0);
        const int m = Form1->frm1_grdAuftrag->RowCount();
        for (int i = 1; i <= m; ++i) {
            const QString t = common::DateiPipe(common::kPipeLesen, i, titel.isEmpty() ? Form1->zTAuftrag : titel);
            if (t.isEmpty()) continue;
            vcl::TMenuItem* item = menu->Add(QStringLiteral("%1   %2").arg(i, 2, 10, QChar(u'0')).arg(t));
            // Fields without a title get no entry, so the place in the menu does not tell the
            // field; the Tag does, counted from 0.
            item->Tag = i - 1;
            item->OnClick = vcl::method(this, &TForm6::frm6_btnPopupClick);
        }
        menu->addSeparator();
        vcl::TMenuItem* abbruch = menu->Add(QStringLiteral("Abbruch"));
        abbruch->Tag = 999;
        abbruch->OnClick = vcl::method(this, &TForm6::frm6_btnPopupClick);
        const QPoint unten = frm6_cbFilter->mapToGlobal(QPoint(10, frm6_cbFilter->height()));
        menu->Popup(unten.x(), unten.y());
    } catch (const std::exception& e) {
        Fehler(e, "frm6_cbFilterKeyPress");
    }
}

void TForm6::frm6_btnPopupClick(QObject* Sender) {
    try {
        auto* item = qobject_cast<vcl::TMenuItem*>(Sender);
        // Turns the Tag back into a field number. Both the cancel entry and a sender that is no
        // menu item give 999 + 1 = 1000.
        const int n = (item ? item->Tag : 999) + 1;
        // Taken before the cancel test, so that a cancelled choice leaves no old position behind.
        int q = frm6_btnPopup->takeTag();
        if (n == 1000) return;
        if (q == 0) q = 1;
        const QString t = frm6_cbFilter->Text().trimmed();
        // With the text 'EDV *', q = 5 and field 7 this gives 'EDV *07=>'. The inserted part has
        // four characters, so the cursor lands at 9, ready for the search word.
        const QString neu = t.left(q) + QStringLiteral("%1=>").arg(n, 2, 10, QChar(u'0')) + t.mid(q);
        frm6_cbFilter->setText(neu);
        if (auto* edit = frm6_cbFilter->lineEdit()) edit->setCursorPosition(std::min(int(neu.size()), q + 4));
    } catch (const std::exception& e) {
        Fehler(e, "frm6_btnPopupClick");
    }
}

void TForm6::frm6_cbFilterChange(QObject*) {
    try {
        const QString text = frm6_cbFilter->Text();
        const QString neu = FilterUmschreiben(text);
        // Compared with the trimmed text, so blanks at the ends alone are no reason to rewrite the
        // box. FilterUmschreiben must leave its own result unchanged, or each further change event
        // would rewrite the text again.
        if (neu != text.trimmed()) {
            frm6_cbFilter->setText(neu);
            if (auto* edit = frm6_cbFilter->lineEdit()) edit->setCursorPosition(int(neu.size()));
        }
        // Return triggers the search button only while there are words to search for.
        frm6_btnFilterGo->setDefault(!neu.isEmpty());
    } catch (const std::exception& e) {
        Fehler(e, "frm6_cbFilterChange");
    }
}

// The new setting takes effect with the next search; hits already shown stay as they are.
void TForm6::frm6_chkGrossKleinClick(QObject*) {
    oGrossKlein = frm6_chkGrossKlein->Checked();
    frm6_cbFilterChange(frm6_cbFilter);
}

void TForm6::frm6_chkAusgeblendetClick(QObject*) {
    // Checked means that source rows with height 0 are searched as well.
    oSuchAusgeb = frm6_chkAusgeblendet->Checked();
    frm6_cbFilterChange(frm6_cbFilter);
}

void TForm6::frm6_imgInformationClick(QObject*) {
    // SuchWoerterZerlegen and FilterUmschreiben put these rules into effect, so a change to the
    // syntax there also needs a change to this text.
    const QString text = QStringLiteral(
        "Sie können Sie bis zu 10 Filter (Begriffe) angeben.\r\r"
        "Folgende Regeln gelten standardmässig:\r"
        "- Mit Leerzeichen wird getrennt z.B. 'Drucker EDV'\r"
        "- Leerzeichen im Suchbegriff werden so angegeben: 'Drucker%EDV'\r"
        "- Gross-/Kleinschreibung wird nicht berücksichtigt\r"
        "- Die Begriffe sind ODER - Verknüpft\r\r"
        "Folgende Regeln können zusätzlich angegeben werden:\r"
        "- Ein - vor dem Begriff bedeutet NOT (nicht) z.B. -EDV\r"
        "- Ein + vor dem Begriff bedeutet UND - Verknüpft z.B. EDV +Drucker\r"
        "- Ein ' vor dem Begriff ignoriert Befehlszeichen z.B. '+PC'\r"
        "Alternativ kann auch z.B. 'PC or Drucker' bzw. 'PC and Drucker'\r"
        "bzw. 'PC not Drucker' angegeben werden (wird dann automatisch ersetzt).");
    vcl::MsgBox(text, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

}  // namespace kortavel
