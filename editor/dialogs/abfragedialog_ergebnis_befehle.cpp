// The result page's commands: sorting by a click on a column title, the grid
// and log options, the exports of the rows, and saving or exporting the
// status log of the last query.

#include "editor/dialogs/abfragedialog.h"

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/gridsortieren.h"
#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/data/exportieren.h"
#include "editor/dialogs/titelklick.h"

namespace pelsamo {

using bau::Symbol;

namespace {

// Form1 is tested first, so without a main window debugging counts as off. The click handler below
// relies on this when it sets Form1's caption.
bool DebugAn() { return Form1 && Form1->oDebug; }

}  // namespace

// Creates the icons and option lists of the result and status pages, then connects their handlers.
// The export and save menu items must exist before this runs, because only their OnClick is set
// here.
void TForm7::ErgebnisBefehleAnlegen() {
    QWidget* s = frm7_tabErgebnis;
    frm7_img2_HTML = bau::icon(s, "frm7_img2_HTML", "HTML Dokument", 708, 6, bau::bild(Symbol::Datenbank));
    // Index 50 needs a list of at least 51 pictures; with a shorter list or none the icon keeps
    // the database symbol.
    if (const common::MainContext* m = common::Main(); m && m->frm1_imgSymbole && m->frm1_imgSymbole->Count() > 50)
        frm7_img2_HTML->setPicture(m->frm1_imgSymbole->GetBitmap(50));
    frm7_img2_Optionen = bau::icon(s, "frm7_img2_Optionen", "Optionen für die Tabelle", 682, 6, bau::bild(Symbol::Optionen));
    frm7_img2_ListeEnde = bau::icon(s, "frm7_img2_ListeEnde", "Zum letzten Datensatz wechseln", 656, 6,
                                    bau::bild(Symbol::ListeEnde));
    frm7_img2_Markierten = bau::icon(s, "frm7_img2_Markierten", "Aktuell markierten Datensatz sichtbar machen", 630, 6,
                                     bau::bild(Symbol::Markierten));
    frm7_clb2_Optionen = bau::optionen(s, "frm7_clb2_Optionen", bau::gridOptionen(), 480, 34, 280);

    QWidget* t = frm7_tabStatus;
    frm7_img3_LogSichern = bau::icon(t, "frm7_img3_LogSichern", "Loganzeige sichern", 764, 34, bau::bild(Symbol::Sichern));
    frm7_img3_Export = bau::icon(t, "frm7_img3_Export", "Exportieren", 764, 60, bau::bild(Symbol::Export));
    frm7_img3_Optionen =
        bau::icon(t, "frm7_img3_Optionen", "Optionen für die Anzeige", 764, 86, bau::bild(Symbol::Optionen));
    frm7_clb3_Optionen = bau::optionen(t, "frm7_clb3_Optionen",
                                       {"     Optionen:", "In Statusanzeige Wortumbruch aktivieren"}, 460, 8, 290);

    using vcl::method;
    frm7_grd2_Daten->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm7_grd2_DatenMouseUp(s, b, k, x, y);
    };
    frm7_clb2_Optionen->OnClickCheck = method(this, &TForm7::frm7_clb2_OptionenClickCheck);
    frm7_clb3_Optionen->OnClickCheck = method(this, &TForm7::frm7_clb3_OptionenClickCheck);
    frm7_img2_Optionen->OnClick = method(this, &TForm7::frm7_img2_OptionenClick);
    frm7_img3_Optionen->OnClick = method(this, &TForm7::frm7_img3_OptionenClick);
    // The icon and the menu item share one handler, so both ways of exporting give the same
    // result.
    frm7_img2_HTML->OnClick = frm7_menuExport_HTML->OnClick = method(this, &TForm7::frm7_img2_HTMLClick);
    frm7_menuSichernCSV->OnClick = method(this, &TForm7::frm7_menuSichernCSVClick);
    frm7_menuSichernTAB->OnClick = method(this, &TForm7::frm7_menuSichernTABClick);
    frm7_img2_ListeEnde->OnClick = method(this, &TForm7::frm7_img2_ListeEndeClick);
    frm7_img2_Markierten->OnClick = method(this, &TForm7::frm7_img2_MarkiertenClick);
    frm7_img3_LogSichern->OnClick = method(this, &TForm7::frm7_img3_LogSichernClick);
    frm7_img3_Export->OnClick = method(this, &TForm7::frm7_img3_ExportClick);
}

// Sorts the result when a column title is clicked. TitelSpalte turns the mouse position into a
// column and gives a negative number when the click is not meant for sorting; the sort state and
// rows then stay as they are.
void TForm7::frm7_grd2_DatenMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    try {
        vcl::TStringGrid* g = frm7_grd2_Daten;
        vcl::ProcessMessages();
        if (DebugAn()) Form1->setCaption(common::ZeitStempelEditor(1) + QStringLiteral(" Führe Mausklick aus..."));
        const int c = TitelSpalte(g, Button, X, Y, 4);
        if (c < 0) return;
        // Has to run before GridSortieren, which takes its direction from oSortAbsteigendSQL. The
        // painter reads the same two fields for the arrow, so the title and the order of the rows
        // agree.
        SortierungWechseln(c, iSortSpalteSQL, oSortAbsteigendSQL);
        // Both places in the text are marked %1, and a single arg call fills them with the same
        // column number.
        if (DebugAn()) vcl::MsgBox(QStringLiteral("Sortiere Spalte iSpalte: %1\r\rZugehörige iID: %1").arg(c), QString());
        // the column's type from the result's field list; without one the values decide
        const QString typen = frm7_lb1_Daten->Count() > 1 ? frm7_lb1_Daten->Item(1) : QString();
        const QString typ = common::DateiPipe(common::kPipeLesen, c, typen, QStringLiteral("!!"));
        // An empty type arises when the result brought no type line or has no entry for this
        // column; the values in the column then decide how it is compared.
        const common::SortArt art = typ.isEmpty() ? common::SortArtAusWerten(g, c) : common::SortArtAusTyp(typ);
        common::GridSortieren(g, c, oSortAbsteigendSQL, art);
        // Brings the current row back into view after the rows have moved. A current column of -1
        // would make the model index invalid, so it is raised to 0.
        if (g->Row() > 1) g->scrollTo(g->model()->index(g->Row(), qMax(0, g->Col())), QAbstractItemView::EnsureVisible);
        g->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm7_grd2_DatenMouseUp", e);
    }
}

void TForm7::frm7_clb2_OptionenClickCheck(QObject*) {
    try {
        // The painter reads these three flags directly, so a repaint is enough to show a change.
        // When OptionenAbgleichen returns true, just the width of the number column is set back to
        // 45.
        if (OptionenAbgleichen(frm7_clb2_Optionen, {&oRahmenSSQL, &oRahmenZSQL, &oZeileOddSQL}, 99)) {
            frm7_grd2_Daten->setColWidth(0, 45);
            return;
        }
        frm7_grd2_Daten->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm7_clb2_OptionenClickCheck", e);
    }
}

void TForm7::frm7_clb3_OptionenClickCheck(QObject*) {
    try {
        // The list built in ErgebnisBefehleAnlegen has a caption line and one entry, which is why
        // a single flag is passed. The result is not needed, since word wrap is set from the flag
        // in either case.
        OptionenAbgleichen(frm7_clb3_Optionen, {&oWordWrapSQL}, 99);
        frm7_rtf3_Status->setWordWrap(oWordWrapSQL);
    } catch (const std::exception& e) {
        Fehler("frm7_clb3_OptionenClickCheck", e);
    }
}

void TForm7::frm7_img2_OptionenClick(QObject*) { OptionenUmschalten(frm7_clb2_Optionen); }

void TForm7::frm7_img3_OptionenClick(QObject*) { OptionenUmschalten(frm7_clb3_Optionen); }

// Exports the grid as an HTML page, with the label above it, including its row count, as the
// heading text. Exportieren returns the name of a control file, so its result serves here just to
// tell success from failure.
void TForm7::frm7_img2_HTMLClick(QObject*) {
    try {
        const QString r = Exportieren(common::kArtGridPipe, 30, 0, frm7_lbl2_Titel->Caption(), QString(), frm7_grd2_Daten);
        const common::MainContext* m = common::Main();
        // the page, not the control file, is what the user looks for
        if (m && !r.isEmpty() && !r.startsWith(common::kErgebnisFehler))
            ExportMelden(common::ExportDatei(m->zTempPfad, QStringLiteral("Export.html")));
    } catch (const std::exception& e) {
        Fehler("frm7_img2_HTMLClick", e);
    }
}

void TForm7::frm7_menuSichernCSVClick(QObject*) {
    try {
        // Differs from the TAB export in the third argument alone, 59 here and 9 there. Unlike the
        // HTML export, the result goes straight to ExportMelden, so an error text reaches it too.
        ExportMelden(Exportieren(common::kArtGridPipe, 11, 59, QString(), QString(), frm7_grd2_Daten));
    } catch (const std::exception& e) {
        Fehler("frm7_menuSichernCSVClick", e);
    }
}

void TForm7::frm7_menuSichernTABClick(QObject*) {
    try {
        ExportMelden(Exportieren(common::kArtGridPipe, 11, 9, QString(), QString(), frm7_grd2_Daten));
    } catch (const std::exception& e) {
        Fehler("frm7_menuSichernTABClick", e);
    }
}

void TForm7::frm7_img2_ListeEndeClick(QObject*) { common::GridFunktionen(31, 1, QString(), frm7_grd2_Daten); }

void TForm7::frm7_img2_MarkiertenClick(QObject*) { common::GridFunktionen(30, 1, QString(), frm7_grd2_Daten); }

void TForm7::frm7_img3_LogSichernClick(QObject*) {
    try {
        const common::MainContext* m = common::Main();
        // The texts are matched by position: dialog title, suggested file, file filter, success
        // message and log line. Without a main context the suggestion is a bare file name with no
        // folder.
        PageLogSichern(frm7_rtf3_Status, frm7_tabReiter, 2,
                       {QStringLiteral("Loganzeige sichern"),
                        (m ? m->zTempPfad : QString()) + common::ZeitStempelEditor(10) +
                            QStringLiteral(" Statusmeldungen SQL-Suche.rtf"),
                        QStringLiteral("Logbuchdateien (*.rtf)"),
                        QStringLiteral("Aktuelle Logbuchanzeige in Datei gesichert."),
                        QStringLiteral("\tStatusmeldungen SQL-Befehl gesichert => ")});
    } catch (const std::exception& e) {
        Fehler("frm7_img3_LogSichernClick", e);
    }
}

// Exports the status log in two stages: the text is saved as RTF in the temp folder, then
// Exportausgabe works from that file. The second stage must not start when saving fails, hence the
// return after the message.
void TForm7::frm7_img3_ExportClick(QObject*) {
    try {
        const common::MainContext* m = common::Main();
        // A refusal by SicherheitEditor ends the export before a file is written, and this handler
        // shows no message of its own.
        if (!m || !common::SicherheitEditor(1, 56)) return;
        // The name is the same for each export, unlike the saved log above, whose suggested name
        // starts with a time stamp.
        const QString datei = m->zTempPfad + QStringLiteral("Export_SQL-Suche_Status.rtf");
        QString fehler;
        if (!frm7_rtf3_Status->SaveToFile(datei, &fehler)) {
            vcl::MsgBox(fehler, QStringLiteral("Export nicht möglich"), vcl::mbIconWarning);
            return;
        }
        // The file is reported to the user only if the result does not start with the error mark;
        // otherwise nothing more is shown from here.
        if (!Exportausgabe(40, 0, QString(), datei).startsWith(common::kErgebnisFehler)) ExportMelden(datei);
    } catch (const std::exception& e) {
        Fehler("frm7_img3_ExportClick", e);
    }
}

}  // namespace pelsamo
