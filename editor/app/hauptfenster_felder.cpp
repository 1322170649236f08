// Page 3 "Fields": the columns of one table with their properties, the sort of
// the stored rows by one column, and the opener of the field dialog.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/dialogs/felderdialog.h"
#include "editor/dialogs/satzdialoge.h"
#include "editor/data/db_befehle.h"
#include "editor/data/db_lesen.h"
#include "editor/data/db_spalten.h"

#include "common/pipefeld.h"
#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "platform/sqltext.h"

#include <QPainter>

#include <algorithm>

namespace pelsamo {

// Binds the page's widgets to their handlers. Each pointer is dereferenced here, so the widgets
// must exist before the call.
void TForm1::FelderSeiteVerbinden() {
    frm1_btn7_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn7_AktuellClick);
    frm1_btn7_SortierenAZ->OnClick = vcl::method(this, &TForm1::frm1_btn7_SortierenAZClick);
    frm1_btn7_SortierenZA->OnClick = vcl::method(this, &TForm1::frm1_btn7_SortierenZAClick);
    frm1_chk7_Sortiert->OnClick = vcl::method(this, &TForm1::frm1_chk7_SortiertClick);
    frm1_clb7_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb7_OptionenClickCheck);
    frm1_img7_Optionen->OnClick = vcl::method(this, &TForm1::frm1_img7_OptionenClick);
    // With default drawing off, the cell content comes from frm1_grd7_FieldsDrawCell alone; the
    // grid cells themselves hold packed text that is not meant to be shown raw.
    frm1_grd7_Fields->DefaultDrawing = false;
    frm1_grd7_Fields->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm1_grd7_FieldsDrawCell(c, r, p, rect, sel);
    };
    frm1_grd7_Fields->OnDblClick = vcl::method(this, &TForm1::frm1_grd7_FieldsDblClick);
    frm1_img7_Bearbeiten->OnClick = vcl::method(this, &TForm1::frm1_img7_BearbeitenClick);
}

// The field list is read from the result's columns only (no rows); collation,
// null flag and auto-increment come from the server's column definitions.
void TForm1::frm1_btn7_AktuellClick(QObject*) {
    try {
        frm1_clb7_Optionen->setVisible(false);
        frm1_cb7_Sortieren->Clear();
        // The order is set while the list is empty, so the names added further down arrive either
        // sorted or in column order.
        frm1_cb7_Sortieren->setSorted(oSortieren);
        for (QWidget* w : std::initializer_list<QWidget*>{frm1_btn7_SortierenAZ, frm1_btn7_SortierenZA,
                                                          frm1_chk7_Sortiert, frm1_cb7_Sortieren})
            w->setEnabled(false);
        const QString t = frm1_cb7_Tabelle->Text();
        // Leaving here keeps the sort controls disabled and their list empty, while the grid still
        // shows the previous read. The refresh button has not been disabled yet, so the user can
        // try again.
        if (!common::DB_ConnectPruefen(0)) return;
        frm1_btn7_Aktuell->setEnabled(false);
        // Lets the disabled button be painted before the read blocks the window; being disabled,
        // it also cannot start a second read while messages are handled here.
        vcl::ProcessMessages();
        // The hint carries the table name for later: frm1_img7_BearbeitenClick passes it to the
        // field dialog.
        frm1_pan7_Info->setHint(t);
        frm1_pan7_Info->setCaption("Datenbank: " + zBankname + "     Tabelle: " + t + "     " + common::ZeitStempelEditor(12));
        // SELECT * leaves out the columns the server keeps invisible: then the statement names every column
        const auto spalten = SpaltenLesen(t);
        QStringList namen;
        if (spalten && std::any_of(spalten->begin(), spalten->end(), [](const SpaltenDef& d) { return IstUnsichtbar(d); }))
            for (const SpaltenDef& d : *spalten) namen << vcl::SqlIdent(d.name, zHochkomma);
        DB_TabelleLesen(11, 0,
                        "SELECT " + (namen.isEmpty() ? QStringLiteral("*") : namen.join(", ")) + " FROM " +
                            vcl::SqlIdent(t, zHochkomma) + " LIMIT 0",
                        QString(), frm1_lb7_Felder);

        const QStringList items = frm1_lb7_Felder->Items();
        int n = 0;
        if (items.size() >= 9) {
            // Item 5 is the column count, not a property, and is skipped here. The indices
            // therefore shift behind it: zFeldDaten[4] is item 4, but zFeldDaten[5] is item 6 and
            // zFeldDaten[7] is item 8.
            static const int quelle[8] = {0, 1, 2, 3, 4, 6, 7, 8};
            for (int i = 0; i < 8; ++i) zFeldDaten[size_t(i)] = items[quelle[i]];
            bool zahl = false;
            n = items[5].toInt(&zahl);
            // A count that is no number or is negative becomes 0, which leaves the grid with its
            // heading row and disables sorting.
            if (!zahl || n < 0) n = 0;
        } else {
            // With fewer than nine items the old properties must not survive, so all eight are
            // blanked and the name list gets a question mark. n is still 0, so no row is built
            // from it.
            zFeldDaten.fill(QStringLiteral("||"));
            zFeldDaten[0] = QStringLiteral("|?|");
        }
        // Row 0 is the heading, so three columns need four rows and grid row r belongs to the r-th
        // column of the table.
        frm1_grd7_Fields->setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            const QString name = common::FeldGetrimmt(zFeldDaten[0], r);
            QString kollation, nullFlag = common::FeldGetrimmt(zFeldDaten[7], r), autoWert;
            QString laenge = FeldLaengeText(common::FeldGetrimmt(zFeldDaten[2], r), common::FeldGetrimmt(zFeldDaten[6], r));
            // The first definition with the same name, ignoring case, is taken. d stays null
            // without a match: then the collation and auto-increment fields remain empty, and the
            // length and null flag keep the values from the result.
            const SpaltenDef* d = nullptr;
            if (spalten)
                for (const SpaltenDef& s : *spalten)
                    if (!d && s.name.compare(name, Qt::CaseInsensitive) == 0) d = &s;
            if (d) {
                kollation = d->kollation;
                nullFlag = d->nullErlaubt ? QStringLiteral("-1") : QStringLiteral("0");
                // as declared: the result's length counts a byte more for a COMPRESSED column
                if (const int n = DeklarierteLaenge(*d); n >= 0) laenge = QString::number(n);
                if (d->extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive)) autoWert = QStringLiteral("-1");
                // the server's extra beside it: a column that SELECT * leaves out says so
                if (IstUnsichtbar(*d)) autoWert = (autoWert + QStringLiteral(" (unsichtbar)")).trimmed();
            }
            frm1_cb7_Sortieren->Add(name);
            // The whole row is packed into cell 0, and the painter splits it by column number.
            // Position 1 is the name, 3 the length, 8 the collation, 9 stays empty because of the
            // double pipe, 10 is auto-increment and 11 the null flag. Adding or moving a part
            // shifts the headings and colours, which go by the same numbers.
            frm1_grd7_Fields->setCell(
                0, r,
                "|" + name + "|" + common::FeldGetrimmt(zFeldDaten[1], r) + "|" +
                    laenge + "|" + common::FeldGetrimmt(zFeldDaten[4], r) + "|" +
                    common::FeldGetrimmt(zFeldDaten[3], r) + "|" + common::FeldGetrimmt(zFeldDaten[5], r) + "|" +
                    common::FeldGetrimmt(zFeldDaten[6], r) + "|" + kollation + "||" + autoWert + "|" + nullFlag + "|");
        }
        vcl::ProcessMessages();
        // The sort handler takes its table from this caption, so it is set after the read has gone
        // through and matches the column names in the list.
        frm1_lbl7_Tabelle->setCaption(t);
        const bool da = n > 0;
        if (da) frm1_cb7_Sortieren->setItemIndex(0);
        frm1_cb7_Sortieren->setEnabled(da);
        // Stays usable even without columns, because the choice applies to the next read and not
        // to the present list.
        frm1_chk7_Sortiert->setEnabled(true);
        frm1_btn7_SortierenAZ->setEnabled(da);
        frm1_btn7_SortierenZA->setEnabled(da);
        frm1_img7_Markierten->setVisible(da);
        frm1_img7_ListeEnde->setVisible(da);
        // Shown even when n is 0. Its visibility is also the condition under which a double click
        // on the grid opens the dialog.
        frm1_img7_Bearbeiten->setVisible(true);
        frm1_MenuBearbeiten_Fields->setEnabled(true);
        frm1_img7_Editor->setVisible(da);
        frm1_img7_Schere->setVisible(da);
        frm1_img7_Export->setVisible(da);
        frm1_lbl7_Titel15->setCaption("Inhalt der Tabelle (" + QString::number(n) + "):");
        frm1_btn7_Aktuell->setEnabled(true);
        frm1_grd7_Fields->viewport()->update();
    } catch (const std::exception& e) {
        // The read may have failed after the button was disabled; without this the page could not
        // be refreshed again.
        frm1_btn7_Aktuell->setEnabled(true);
        HandlerFehler("frm1_btn7_AktuellClick", e);
    }
}

// Reorders the stored rows; the column must be one the last read listed.
void TForm1::frm1_btn7_SortierenAZClick(QObject*) {
    try {
        frm1_clb7_Optionen->setVisible(false);
        // Tag 1 comes from frm1_btn7_SortierenZAClick and means descending. It is taken before the
        // first early return, so the direction is settled whichever way the handler ends.
        const bool absteigend = frm1_btn7_SortierenAZ->takeTag() == 1;
        const QString t = frm1_lbl7_Tabelle->Caption();
        const QString f = frm1_cb7_Sortieren->Text();
        // Catches a page that has not been read yet as well as a text that is not in the list. The
        // controls are switched off until frm1_btn7_AktuellClick finds columns and enables them
        // again.
        if (t.isEmpty() || f.isEmpty() || frm1_cb7_Sortieren->IndexOf(f) < 0) {
            frm1_btn7_SortierenAZ->setEnabled(false);
            frm1_btn7_SortierenZA->setEnabled(false);
            frm1_cb7_Sortieren->setEnabled(false);
            vcl::MsgBox(QStringLiteral("Bitte aktualisieren Sie erst die Datenbank bzw. die Tabelle neu."), QString());
            return;
        }
        if (!common::SicherheitEditor(1, 11)) return;
        const QString richtung = absteigend ? QStringLiteral("Z-A") : QStringLiteral("A-Z");
        // For table kunden and column Ort, Z-A yields ALTER TABLE kunden ORDER BY Ort DESC, with
        // both names passed through SqlIdent.
        const QString sql = "ALTER TABLE " + vcl::SqlIdent(t) + " ORDER BY " + vcl::SqlIdent(f) +
                            (absteigend ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        if (oDebug) vcl::MsgBox("Starte zMaske:\r\r" + sql, QString());
        if (!common::DB_ConnectPruefen(0)) return;
        QList<vcl::TSQLConnection::Warning> warnungen;
        const bool gelaufen = DB_TabelleFunktionen(2, f, sql, frm1_rtf1_Status, &warnungen);
        // A table with a primary or unique key keeps no stored order: the server
        // ignores the statement and says so only in a warning.
        QString ignoriert;
        // Messages with this code are gathered, one per line; other warnings do not change the
        // outcome reported below.
        for (const vcl::TSQLConnection::Warning& w : warnungen)
            if (w.code == 1105) ignoriert += (ignoriert.isEmpty() ? QString() : QStringLiteral("\r")) + w.message;
        // Success of the statement is not enough: it may have run and still left the rows as they
        // were. That case must be tested before the plain success branch, or the user would be
        // told the table is sorted.
        if (gelaufen && !ignoriert.isEmpty()) {
            LogZeile(frm1_rtf1_Status, 101, kRot,
                     "\tFeld sortieren " + richtung + ":\tNicht durchgeführt - vom Server ignoriert: " + ignoriert);
            vcl::MsgBox("Tabelle >" + t + "< wurde nicht sortiert.\r\r" +
                            "Der Server hat den Befehl ignoriert:\r" + ignoriert + "\r\r" +
                            "Eine Tabelle mit Primärschlüssel oder eindeutigem Index behält keine gespeicherte "
                            "Reihenfolge.\rSortieren Sie stattdessen die Anzeige (ORDER BY in der Maske).",
                        QString(), vcl::mbOK | vcl::mbIconWarning);
        } else if (gelaufen) {
            LogZeile(frm1_rtf1_Status, 101, kGruen, "\tFeld sortieren " + richtung + ":\tErfolgreich");
            vcl::MsgBox("Tabelle >" + t + "< in der Datenbank nach dem Feld >" + f + "< sortiert (" + richtung +
                            ").\r\r",
                        QString());
        } else {
            LogZeile(frm1_rtf1_Status, 101, kRot, "\tFeld sortieren " + richtung + ":\tNicht erfolgreich!?");
            vcl::MsgBox("Sortieren des Feldes >" + f + "< nicht durchgeführt.\r\r" +
                            "Benutzen Sie ein Tool wie myPhpAdmin und prüfen Sie,\r" +
                            "ob die Daten in der Tabelle tatsächlich noch existieren.",
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn7_SortierenAZClick", e);
    }
}

// Z-A shares the whole A-Z path, including its checks and messages; the Tag on the A-Z button is
// what tells the two apart.
void TForm1::frm1_btn7_SortierenZAClick(QObject* Sender) {
    frm1_btn7_SortierenAZ->Tag = 1;
    frm1_btn7_SortierenAZClick(Sender);
}

// Takes effect at the next read, where setSorted receives the flag; the list on display is left
// alone.
void TForm1::frm1_chk7_SortiertClick(QObject*) { oSortieren = frm1_chk7_Sortiert->Checked(); }

void TForm1::frm1_clb7_OptionenClickCheck(QObject*) {
    try {
        // The three flags are handed over by address and are the ones the draw handler reads, so
        // the grid is repainted unless the call returns true.
        if (OptionenAbgleichen(frm1_clb7_Optionen, {&oRahmenSFields, &oRahmenZFields, &oZeileOddFields}, 99)) return;
        frm1_grd7_Fields->viewport()->update();
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb7_OptionenClickCheck", e);
    }
}

void TForm1::frm1_img7_OptionenClick(QObject*) {
    frm1_clb7_Optionen->setVisible(!frm1_clb7_Optionen->Visible());
    // Lifts the list above its sibling widgets, which could otherwise cover it.
    frm1_clb7_Optionen->raise();
}

void TForm1::frm1_grd7_FieldsDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    if (Rect.width() <= 0 || Rect.height() <= 0) return;
    vcl::TStringGrid* g = frm1_grd7_Fields;
    const GitterAnsicht ansicht{oRahmenSFields, oRahmenZFields, oZeileOddFields, 0, false};
    // Cell 0 of the row holds all values, so every column is drawn from that one string.
    ZellBild z = GitterZelle(ACol, ARow, g->Cells(0, ARow), true, Selected, ansicht);
    if (ARow == 0) {
        // The headings are packed the same way in cell 0 of row 0; column 0 has a fixed heading.
        z.text = ACol == 0 ? QStringLiteral("Nr.") : common::FeldGetrimmt(g->Cells(0, 0), ACol);
    } else if (ACol == 0) {
        if (oDebug) z.text += " => " + g->Cells(0, ARow);
    } else {
        static const QColor farben[] = {QColor(0, 0, 0),     QColor(255, 0, 0),   QColor(128, 0, 0), QColor(128, 0, 0),
                                        QColor(0, 128, 0),   QColor(0, 128, 0),   QColor(255, 0, 0), QColor(128, 128, 128)};
        // The table covers columns 0 to 7 and the test keeps the index inside it: column 6 is red,
        // column 9 falls back to black. Entry 0 is a filler, since column 0 is handled above.
        z.schrift = ACol < 8 ? farben[ACol] : QColor(0, 0, 0);
    }
    ZelleMalen(Canvas, Rect, z);
    // Drawn after ZelleMalen so the frame lies on top. A one-pixel outline reaches one pixel past
    // its rectangle, so an 80 by 20 cell is framed with 79 by 19 to stay inside.
    if (z.markiert) {
        Canvas->setPen(QColor(128, 0, 0));
        Canvas->setBrush(Qt::NoBrush);
        Canvas->drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

void TForm1::frm1_grd7_FieldsDblClick(QObject* Sender) {
    if (frm1_grd7_Fields->DoubleClickBeside()) return;
    if (frm1_img7_Bearbeiten->Visible()) frm1_img7_BearbeitenClick(Sender);
}

bool TForm1::DialogVerbindungSteht(const QString& was) {
    // a dialog of a closed connection shows what the page holds, as before
    if (!lzBank || !lzBank->Connected()) return true;
    QString grund;
    // Being marked as connected does not prove that the server still responds, so it is asked
    // before the dialog opens; on failure the reason goes into the message.
    if (VerbindungAntwortet(&grund)) return true;
    vcl::MsgBox(was + " kann nicht geöffnet werden: " + common::db::VerbindungLageSatz(0, grund) + ".\r\rGrund: " + grund,
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

void TForm1::frm1_img7_BearbeitenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 4)) return;
        // The grid row doubles as the column's number, counted from 1; row 0 would be the heading.
        const int r = frm1_grd7_Fields->Row();
        if (oDebug) vcl::MsgBox(QStringLiteral("iRow: %1\r\rFeld1 z1: ").arg(r) + frm1_grd7_Fields->Cells(0, 1), QString());
        if (!DialogVerbindungSteht(QStringLiteral("Das Feld"))) return;
        FeldDialogOeffnen(zDatenbank, frm1_pan7_Info->Hint(), r, oDebug);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img7_BearbeitenClick", e);
    }
}

}  // namespace pelsamo
