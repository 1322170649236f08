// Page 4 "Records": a table's rows in direct access. The user picks a table,
// adjusts the read mask, reads the rows into the records grid, sorts them by a
// click on a column title and searches in them.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/suchdialog.h"

#include "common/db_connect.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/gridsortieren.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/data/sql_korrektur.h"
#include "editor/data/suchen_weiter.h"
#include "editor/dialogs/abfrage_korrektur.h"
#include "platform/services.h"
#include "platform/sqltext.h"

#include <QApplication>
#include <QStyle>

#include <exception>

namespace pelsamo {

namespace {

// Length of a table name at the start of `rest`: up to the first blank, or a
// whole quoted name (`a b`, "a b") with its quotes.
qsizetype TabellenLaenge(const QString& rest) {
    // A quoted name is measured by its quotes, so blanks inside it count. For `a``b` x the quotes
    // at 2 and 3 are skipped as a pair, and the one at 5 closes the name: length 6.
    if (!rest.isEmpty() && (rest[0] == u'`' || rest[0] == u'"')) {
        const QChar q = rest[0];
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest[i] != q) continue;
            if (i + 1 < rest.size() && rest[i + 1] == q) {
                ++i;  // a doubled quote inside the name
                continue;
            }
            return i + 1;
        }
        // Without a closing quote all of the rest counts as the name, so nothing is kept behind
        // it.
        return rest.size();
    }
    const qsizetype blank = rest.indexOf(u' ');
    return blank < 0 ? rest.size() : blank;
}

}  // namespace

// Cuts the mask into the part up to and including "FROM ", the old table name and the rest, and
// puts the new name in the middle. For SELECT * FROM `a b` WHERE x=1 the keyword is found at 9, so
// `vorne` is the first 14 characters, the old name takes 5, and `hinten` is " WHERE x=1" with its
// leading blank. That blank has to stay, as it is all that parts the new name from the next word.
QString MaskeMitTabelle(const QString& maske, const QString& tabelle, const QString& hochkomma) {
    const QString m = maske.trimmed();
    const qsizetype p = m.indexOf(QLatin1String("FROM "));
    if (p < 0) return m;
    const QString vorne = m.left(p + 5);
    const QString rest = m.mid(p + 5).trimmed();
    const QString hinten = rest.mid(TabellenLaenge(rest));
    return (vorne + vcl::SqlIdent(tabelle, hochkomma) + hinten).trimmed();
}

// Connects the page's controls with their handlers and sets the grid's starting state. Each
// control is dereferenced without a test, so all of them must exist before this runs. The mask
// field shares the handlers named after ed5.
void TForm1::DatensaetzeVerbinden() {
    frm1_btn6_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn6_AktuellClick);
    frm1_cb6_Tabelle->OnChange = vcl::method(this, &TForm1::frm1_cb6_TabelleChange);
    frm1_btn6_Standard->OnClick = vcl::method(this, &TForm1::frm1_btn6_StandardClick);
    frm1_ed6_Maske->OnChange = vcl::method(this, &TForm1::frm1_ed5_MaskeChange);
    frm1_ed6_Maske->OnKeyPress = [this](QObject* s, QChar& k) { frm1_ed5_MaskeKeyPress(s, k); };
    // Column 0 holds the whole row as one pipe record, so default painting would show raw records.
    // The draw handler picks out the text of each cell instead.
    frm1_grd6_Inhalt->DefaultDrawing = false;
    frm1_grd6_Inhalt->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm1_grd6_InhaltDrawCell(c, r, p, rect, sel);
    };
    frm1_grd6_Inhalt->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm1_grd6_InhaltMouseUp(s, b, k, x, y);
    };
    frm1_grd6_Inhalt->OnDblClick = vcl::method(this, &TForm1::frm1_grd6_InhaltDblClick);
    // An empty pipe record stands in the title row until a read puts the column names there.
    frm1_grd6_Inhalt->setCell(0, 0, QStringLiteral("|"));
    frm1_btn6_Suchen->OnClick = vcl::method(this, &TForm1::frm1_btn6_SuchenClick);
    frm1_ed6_Suche->OnEnter = vcl::method(this, &TForm1::frm1_ed6_SucheEnter);
    // A click selects the text as well, since a field that already has the focus gets no further
    // enter event.
    frm1_ed6_Suche->OnClick = vcl::method(this, &TForm1::frm1_ed6_SucheEnter);
    frm1_img6_Bearbeiten->OnClick = vcl::method(this, &TForm1::frm1_img6_BearbeitenClick);
    frm1_img6_Suchen->OnClick = vcl::method(this, &TForm1::frm1_img6_SuchenClick);
    frm1_clb6_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb6_OptionenClickCheck);
    frm1_clb6_OptSuchen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb6_OptSuchenClickCheck);
    frm1_img6_Optionen->OnClick = vcl::method(this, &TForm1::frm1_img6_OptionenClick);
    frm1_img6_OptSuchen->OnClick = vcl::method(this, &TForm1::frm1_img6_OptSuchenClick);
    frm1_img6_Markierten->OnClick = vcl::method(this, &TForm1::frm1_img6_MarkiertenClick);
    frm1_img6_ListeEnde->OnClick = vcl::method(this, &TForm1::frm1_img6_ListeEndeClick);
    frm1_img6_Schere->OnClick = vcl::method(this, &TForm1::frm1_img6_SchereClick);
    frm1_img6_Editor->OnClick = vcl::method(this, &TForm1::frm1_img6_EditorClick);
    frm1_img6_Export->OnClick = vcl::method(this, &TForm1::frm1_img6_ExportClick);


    // Sort marks of the column titles: ascending, descending.
    frm1_imgSymbole->setImage(23, QApplication::style()->standardIcon(QStyle::SP_ArrowUp).pixmap(16, 16));
    frm1_imgSymbole->setImage(24, QApplication::style()->standardIcon(QStyle::SP_ArrowDown).pixmap(16, 16));
}

// Shows or hides what makes sense only with rows in the grid: search, list and export icons and
// the record menu. A read calls it with the outcome of its row count, frm1_img6_SchereClick with
// false.
void TForm1::DatensaetzeBedienung(bool zeigen) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             frm1_lbl6_Suche, frm1_ed6_Suche, frm1_btn6_Suchen, frm1_img6_OptSuchen, frm1_img6_Suchen,
             frm1_img6_SQLSuche, frm1_img6_Markierten, frm1_img6_ListeEnde, frm1_img6_Editor, frm1_img6_Schere,
             frm1_img6_Export})
        w->setVisible(zeigen);
    frm1_MenuBearbeiten_Record->setEnabled(zeigen);
    // The search options start closed after each change of state; only their icon opens them
    // again.
    frm1_clb6_OptSuchen->setVisible(false);
    // The edit icon stays even when there are no rows. The double click on the grid tests its
    // visibility before it opens a record.
    frm1_img6_Bearbeiten->setVisible(true);
}

// Reads the mask into the grid: complete and check the statement, check the connection, read
// through DatensaetzeLesen, then bring title row, controls, sort state and row count into line
// with the grid. The early returns come before the button is disabled, so they leave it usable.
void TForm1::frm1_btn6_AktuellClick(QObject*) {
    try {
        frm1_clb6_Optionen->setVisible(false);
        frm1_clb6_OptSuchen->setVisible(false);
        const QString tabelle = frm1_cb6_Tabelle->Text();
        QString maske = frm1_ed6_Maske->Text().trimmed();
        // An empty mask falls back to the table adressen, whatever the combo box shows, and the
        // field gets the same text so that the user sees what is run.
        if (maske.isEmpty()) {
            maske = QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(QStringLiteral("adressen"), zHochkomma);
            frm1_ed6_Maske->setText(maske);
        }
        // The check below must see the corrected text, because that is the text that goes to the
        // server.
        maske = SQL_Korrektur(maske, frm1_ed6_Maske);
        // One reading statement, run once: anything else never reaches the server.
        if (!vcl::IsSingleReadStatement(maske)) {
            vcl::MsgBox(QStringLiteral("Die SQL Anweisung darf nur ein SELECT-Befehl sein,\rz.B. SELECT * From ") +
                            vcl::SqlIdent(tabelle, zHochkomma),
                        QString());
            return;
        }
        if (!common::DB_ConnectPruefen(0)) return;

        // Disabled before ProcessMessages, which also delivers waiting clicks: a second click on
        // the button could otherwise start another read inside this one.
        frm1_btn6_Aktuell->setEnabled(false);
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        // The hint keeps the chosen table name; frm1_img6_BearbeitenClick falls back to it when
        // the origin of the rows names no table.
        frm1_pan6_Info->setHint(tabelle);
        // Taken once before the read, so both captions set below carry the same time.
        const QString zeit = common::ZeitStempelEditor(12);
        const auto info = [&](const QString& name) {
            frm1_pan6_Info->setCaption(QStringLiteral("Datenbank: ") + zBankname + QStringLiteral("     Tabelle: ") +
                                       name + QStringLiteral("     ") + zeit);
        };
        info(tabelle);

        // Success is told by the leading pipe of the count text, for example "|250|4||" for 250
        // rows with 4 columns. The failure codes start with a letter.
        const bool gelesen = DatensaetzeLesen(maske, frm1_grd6_Inhalt, frm1_lb6_Felder, &lzHerkunft6).startsWith(u'|');
        // the table the rows come from, as the record dialog reads and writes it: the mask may name another
        if (gelesen)
            info(!lzHerkunft6.tabelle.isEmpty() ? lzHerkunft6.tabelle : QStringLiteral("(keine einzelne Tabelle)"));
        const QStringList felder = frm1_lb6_Felder->Items();
        // Item 0 of the field list is the pipe record of the column names and serves unchanged as
        // the title row, for example "|id|name|".
        frm1_grd6_Inhalt->setCell(0, 0, felder.isEmpty() ? QStringLiteral("|Error?|") : felder[0]);

        // A result without rows keeps one empty row in the grid, but counts as none.
        int d = frm1_grd6_Inhalt->RowCount() - 1;
        // With no rows the grid still has RowCount 2, which gives d = 1, but cell (0, 1) is empty
        // and d becomes 0. One real row also gives d = 1, but its record fills the cell.
        if (d == 1 && frm1_grd6_Inhalt->Cells(0, 1).isEmpty()) d = 0;
        DatensaetzeBedienung(d > 0);

        // The new rows stand in the order the server sent them, so no column counts as sorted and
        // the first click on any title sorts ascending.
        oSortAbsteigend = false;
        iSortSpalte = 0;
        frm1_grd6_Inhalt->Repaint();
        sanduhr.aus();
        frm1_btn6_Aktuell->setEnabled(true);
        frm1_lbl6_Titel5->setCaption(QStringLiteral("Inhalt der Tabelle (%1):").arg(d));
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn6_AktuellClick", e);
    }
}

// Puts the newly chosen table into the mask and keeps the rest of the statement, such as a WHERE
// part. Nothing is read here; the user starts that with the button.
void TForm1::frm1_cb6_TabelleChange(QObject*) {
    try {
        const QString tabelle = frm1_cb6_Tabelle->Text();
        const QString alt = frm1_ed6_Maske->Text().trimmed();
        const qsizetype p = alt.indexOf(QLatin1String("FROM "));
        // Without "FROM " there is no place for the table, so mask and button stay as they are.
        if (p < 0) return;
        const QString maske = MaskeMitTabelle(alt, tabelle, zHochkomma);
        if (oDebug) {
            const QString vorne = alt.left(p + 5);
            // For the debug box only: what follows the new name is found by skipping the front
            // part and the quoted name, which works because MaskeMitTabelle joins exactly these
            // pieces.
            const QString hinten = maske.mid(vorne.size() + vcl::SqlIdent(tabelle, zHochkomma).size());
            vcl::MsgBox(QStringLiteral("Komplett zTxt: >") + maske + QStringLiteral("<\r\rVorne zV:  >") + vorne +
                            QStringLiteral("<\rHinten zH: >") + hinten + QStringLiteral("<\r\rNeue Tabelle zTab: ") +
                            tabelle,
                        QString());
        }
        frm1_ed6_Maske->setText(maske);
        frm1_btn6_Aktuell->setEnabled(true);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_cb6_TabelleChange", e);
    }
}

// Goes back to the first table of the list with a plain mask that reads all its columns and rows.
// An empty list leaves everything unchanged, as there is no entry 0 to choose.
void TForm1::frm1_btn6_StandardClick(QObject*) {
    try {
        if (frm1_cb6_Tabelle->Items().isEmpty()) return;
        frm1_cb6_Tabelle->setItemIndex(0);
        frm1_ed6_Maske->setText(QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(frm1_cb6_Tabelle->Text(), zHochkomma));
        frm1_btn6_Aktuell->setEnabled(true);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn6_StandardClick", e);
    }
}

void TForm1::frm1_ed5_MaskeChange(QObject*) {
    // The pointer is tested because this handler also serves the mask field of the records page
    // and may not rely on the other button being there.
    if (frm1_btn5_Export) frm1_btn5_Export->setEnabled(true);
    FilterHinweiseZeigen();
}

void TForm1::frm1_ed5_MaskeKeyPress(QObject*, QChar&) {
    // A mask is a statement: blanks, "*", quotes and every character a value may
    // hold are typed as they are. The refused-character setting serves names of
    // tables and fields; what a mask may run is decided when it is read.
}

// Sorts by the clicked column title. The handler hangs on the release of the button, so it first
// has to rule out clicks on data rows, other buttons and the end of a column resize. The sort
// state it leaves in iSortSpalte and oSortAbsteigend lasts until the next read or until the grid
// is emptied.
void TForm1::frm1_grd6_InhaltMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    try {
        vcl::TStringGrid* g = frm1_grd6_Inhalt;
        vcl::ProcessMessages();
        if (oDebug) setCaption(common::ZeitStempelEditor(1) + QStringLiteral(" Führe Mausklick aus..."));
        int c = -1, r = -1;
        // Only the left button on title row 0 counts, and only from column 1 on: column 0 carries
        // the records, and 0 in iSortSpalte means that nothing is sorted.
        if (!g->MouseToCell(X, Y, c, r) || Button != Qt::LeftButton || r != 0 || c < 1) return;
        g->Repaint();
        // near a border the release ends a column resize, not a click on the title
        const int links = g->CellRect(c, 0).left();
        const int rechts = links + g->ColWidths(c);
        // Four pixels at each border belong to the resize. A column from 100 with width 80 sorts
        // for X from 104 to 176.
        if (X < links + 4 || X > rechts - 4) return;

        // A second click on the same title turns the direction round, another title starts
        // ascending. Clicks on 3, 3, 5, 3 give ascending, descending, ascending, ascending.
        if (c == iSortSpalte) {
            oSortAbsteigend = !oSortAbsteigend;
        } else {
            iSortSpalte = c;
            oSortAbsteigend = false;
        }
        if (oDebug)
            vcl::MsgBox(QStringLiteral("Sortiere Spalte iSpalte: %1\r\rZugehörige iID: %1").arg(c), QString());
        // numbers and dates by value: the column's type from the field list, else its values decide
        const QString typen = frm1_lb6_Felder->Count() > 1 ? frm1_lb6_Felder->Item(1) : QString();
        // Item 1 of the field list is the pipe record of the type names in column order, so grid
        // column c is also the number of its field there. An empty answer leaves the choice to the
        // values.
        const QString typ = common::DateiPipe(common::kPipeLesen, c, typen, QStringLiteral("!!"));
        common::GridSortieren(g, c, oSortAbsteigend,
                              typ.isEmpty() ? common::SortArtAusWerten(g, c) : common::SortArtAusTyp(typ));
        // the marked row stays in view; scrolling it to the top would take the title row with it
        if (g->Row() > 1) g->scrollTo(g->model()->index(g->Row(), qMax(0, g->Col())), QAbstractItemView::EnsureVisible);
        g->Repaint();
    } catch (const std::exception& e) {
        HandlerFehler("frm1_grd6_InhaltMouseUp", e);
    }
}

void TForm1::frm1_grd6_InhaltDblClick(QObject* Sender) {
    // a title or a row that stayed behind is no record to open
    if (frm1_grd6_Inhalt->DoubleClickBeside()) return;
    // A double click does the same as the edit icon, and only while that icon is shown.
    if (frm1_img6_Bearbeiten->Visible()) frm1_img6_BearbeitenClick(Sender);
}

// Opens the record dialog for the marked grid row. Both the permission check and the connection
// check must succeed first; otherwise the handler ends without a dialog.
void TForm1::frm1_img6_BearbeitenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 5)) return;
        // This is the grid row, with the titles as row 0, so the first record is 1. After a sort
        // it follows the order shown.
        const int r = frm1_grd6_Inhalt->Row();
        if (oDebug)
            vcl::MsgBox(QStringLiteral("iRow: %1\r\rFeld1 z1: ").arg(r) + frm1_grd6_Inhalt->Cells(0, 1), QString());
        // the dialog names the table the shown rows come from, which need not be the chosen one
        const QString tabelle = lzHerkunft6.tabelle.isEmpty() ? frm1_pan6_Info->Hint() : lzHerkunft6.tabelle;
        if (!DialogVerbindungSteht(QStringLiteral("Der Datensatz"))) return;
        DatensatzDialogOeffnen(zDatenbank, tabelle, r, oDebug);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img6_BearbeitenClick", e);
    }
}

void TForm1::frm1_btn6_SuchenClick(QObject*) {
    try {
        const QString text = frm1_ed6_Suche->Text();
        // The placeholder in the field counts as no input, so it can't be searched for as text.
        if (text.isEmpty() || text == QLatin1String("<Ihre Angabe>")) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst einen Suchbegriff an!"), QString());
            frm1_btn6_Suchen->setCaption(QStringLiteral("Suchen"));
            // The search field is hidden while the grid has no rows, so it gets the focus only
            // when it can be seen.
            if (frm1_ed6_Suche->isVisible()) frm1_ed6_Suche->SetFocus();
            return;
        }
        SuchenControl(kSucheGitter, 0, text, QString(), frm1_grd6_Inhalt, frm1_btn6_Suchen, oGrossKlein);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn6_SuchenClick", e);
    }
}

void TForm1::frm1_ed6_SucheEnter(QObject*) {
    frm1_ed6_Suche->SetFocus();
    frm1_ed6_Suche->SelectAll();
}

// Hands the search over to the dialog Form6. Text and Tag are set before show(), so the dialog
// opens with them in place; without a Form6 the click does nothing.
void TForm1::frm1_img6_SuchenClick(QObject*) {
    try {
        if (!Form6) return;
        Form6->frm6_edSuchen->setText(frm1_ed6_Suche->Text());
        Form6->Tag = 1;
        Form6->show();
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img6_SuchenClick", e);
    }
}

void TForm1::frm1_clb6_OptionenClickCheck(QObject*) {
    try {
        // The flags go in by address, so the list's check marks can be carried over into the
        // members that the painting of the grid uses.
        if (OptionenAbgleichen(frm1_clb6_Optionen, {&oRahmenSInhalt, &oRahmenZInhalt, &oZeileOddInhalt}, 99)) {
            frm1_grd6_Inhalt->setColWidth(0, 45);
            return;
        }
        // The options change only how cells are painted, not their content, so a repaint is enough
        // and nothing is read again.
        frm1_grd6_Inhalt->viewport()->update();
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb6_OptionenClickCheck", e);
    }
}

void TForm1::frm1_clb6_OptSuchenClickCheck(QObject*) {
    try {
        OptionenAbgleichen(frm1_clb6_OptSuchen, {&oGrossKlein}, 99);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb6_OptSuchenClickCheck", e);
    }
}

// Only one of the two option lists is open at a time: opening this one closes the search options.
// raise() puts it above neighbours that would cover it.
void TForm1::frm1_img6_OptionenClick(QObject*) {
    frm1_clb6_OptSuchen->setVisible(false);
    frm1_clb6_Optionen->setVisible(!frm1_clb6_Optionen->Visible());
    frm1_clb6_Optionen->raise();
}

void TForm1::frm1_img6_OptSuchenClick(QObject*) {
    frm1_clb6_Optionen->setVisible(false);
    frm1_clb6_OptSuchen->setVisible(!frm1_clb6_OptSuchen->Visible());
    frm1_clb6_OptSuchen->raise();
}

void TForm1::frm1_img6_MarkiertenClick(QObject*) { common::GridFunktionen(30, 1, QString(), frm1_grd6_Inhalt); }

void TForm1::frm1_img6_ListeEndeClick(QObject*) { common::GridFunktionen(31, 1, QString(), frm1_grd6_Inhalt); }

// Empties the grid without touching the database. Two columns and two rows remain, the title row
// and one row with an empty record, so the grid keeps a data row. The sort state is reset with it,
// since the column it names may be gone, and the controls that need rows are hidden.
void TForm1::frm1_img6_SchereClick(QObject*) {
    oSortAbsteigend = false;
    iSortSpalte = 0;
    vcl::TStringGrid* g = frm1_grd6_Inhalt;
    g->setColCount(2);
    g->setRowCount(2);
    g->setCell(0, 1, QStringLiteral("||"));
    frm1_lbl6_Titel5->setCaption(QStringLiteral("Inhalt der Tabelle (0):"));
    DatensaetzeBedienung(false);
    g->Repaint();
}

}  // namespace pelsamo
