// Bulk operations on the rows of the last result: delete them, or copy or
// move them into another table of the same columns.

#include "editor/dialogs/abfragedialog.h"

#include "common/db_connect.h"
#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/data/db_massen.h"
#include "platform/db.h"

#include <QApplication>
#include <QCursor>

namespace pelsamo {

// Adds the bulk functions to the result page: the button with its menu, the progress bar, and the
// texts and buttons of the target panel. It builds on frm7_pan2_Auswahl, frm7_cb2_Tabelle and
// frm7_img2_Export, so SeiteErgebnisAnlegen has to create those before calling it.
void TForm7::ErgebnisFunktionenAnlegen() {
    QWidget* s = frm7_tabErgebnis;
    frm7_btn2_Funktionen = bau::button(s, "frm7_btn2_Funktionen", "Weitere &Funktionen...", 8, 462, 180);
    frm7_pro2_Balken = bau::neu<vcl::TProgressBar>(s, "frm7_pro2_Balken", 200, 464, 400, 20);
    frm7_lbl2_Pan1 = bau::label(frm7_pan2_Auswahl, "frm7_lbl2_Pan1", QString(), 10, 64, 360);
    frm7_lbl2_Pan2 = bau::label(frm7_pan2_Auswahl, "frm7_lbl2_Pan2", QString(), 10, 86, 250);
    frm7_pan2_Auswahl->resize(380, 150);
    frm7_btn2_OK = bau::button(frm7_pan2_Auswahl, "frm7_btn2_OK", "OK", 270, 34, 60);
    frm7_img2_Cancel = bau::icon(frm7_pan2_Auswahl, "frm7_img2_Cancel", "Auswahl abbrechen", 340, 34,
                                 bau::bild(bau::Symbol::Schere));
    auto* hinweis = bau::label(frm7_pan2_Auswahl, "frm7_lbl2_Hinweis",
                               "Bitte beachten Sie, dass diese Funktion nur innerhalb von Tabellem mit gleichen "
                               "Feldaufbau möglich ist (z.B. in eine Archivierungstabelle).",
                               10, 110, 360);
    // Wrapping has to be on before the height for 360 pixels is asked for, since the answer should
    // cover all the wrapped lines.
    hinweis->setWordWrap(true);
    // as high as its lines need, and the panel around it, so its last line is not cut
    hinweis->resize(360, hinweis->heightForWidth(360));
    // The label starts at 110, so a text 45 pixels high makes the panel 110 + 45 + 10 = 165 high.
    // A longer text or a larger font enlarges the panel by itself.
    frm7_pan2_Auswahl->resize(380, hinweis->y() + hinweis->height() + 10);

    frm7_popFunktionen = new vcl::TPopupMenu(this);
    frm7_popFunktionen->setObjectName("frm7_popFunktionen");
    frm7_menuAlleLoeschen = frm7_popFunktionen->Add("Alle Datensätze &löschen", "frm7_menuAlleLoeschen");
    frm7_popFunktionen->addSeparator();
    frm7_menuDatenKopieren = frm7_popFunktionen->Add("Datensätze in andere Tabelle &kopieren", "frm7_menuDatenKopieren");
    frm7_menuDatenVerschieben =
        frm7_popFunktionen->Add("Datensätze in andere Tabelle &verschieben", "frm7_menuDatenVerschieben");
    frm7_popFunktionen->addSeparator();
    frm7_menuSichernCSV = frm7_popFunktionen->Add("Datensätze in Textdatei sichern (CSV)", "frm7_menuSichernCSV");
    frm7_menuSichernTAB = frm7_popFunktionen->Add("Datensätze in Textdatei sichern (TAB)", "frm7_menuSichernTAB");
    frm7_popFunktionen->addSeparator();
    frm7_menuExport_HTML = frm7_popFunktionen->Add("Datensätze exportieren (HTML)...", "frm7_menuExport_HTML");
    frm7_menuExport = frm7_popFunktionen->Add("Datensätze direkt exportieren...", "frm7_menuExport");
    // The symbols are an extra: without the main window's list the menu entries work in the same
    // way, only without pictures.
    if (const common::MainContext* m = common::Main(); m && m->frm1_imgSymbole) {
        frm7_menuExport_HTML->setImages(m->frm1_imgSymbole);
        frm7_menuExport_HTML->setImageIndex(50);
        frm7_menuExport->setImages(m->frm1_imgSymbole);
        frm7_menuExport->setImageIndex(49);
    }

    using vcl::method;
    frm7_btn2_Funktionen->OnClick = method(this, &TForm7::frm7_btn2_FunktionenClick);
    frm7_menuAlleLoeschen->OnClick = method(this, &TForm7::frm7_menuAlleLoeschenClick);
    frm7_menuDatenKopieren->OnClick = method(this, &TForm7::frm7_menuDatenKopierenClick);
    frm7_menuDatenVerschieben->OnClick = method(this, &TForm7::frm7_menuDatenVerschiebenClick);
    // The menu entry and the icon at the top of the page share one handler, so both give the same
    // export.
    frm7_menuExport->OnClick = frm7_img2_Export->OnClick = method(this, &TForm7::frm7_img2_ExportClick);
    frm7_btn2_OK->OnClick = method(this, &TForm7::frm7_btn2_OKClick);
    frm7_img2_Cancel->OnClick = method(this, &TForm7::frm7_img2_CancelClick);
    // the choice's own keys: Esc gives it up (not the whole dialog with its rows), Return takes it
    frm7_cb2_Tabelle->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            // Setting the key to 0 marks it as used, so that it is not handled a second time.
            key = 0;
            frm7_img2_CancelClick(frm7_img2_Cancel);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            frm7_btn2_OKClick(frm7_btn2_OK);
        }
    };
}

void TForm7::frm7_btn2_FunktionenClick(QObject*) { frm7_popFunktionen->popup(QCursor::pos()); }

// Gives the table the shown rows come from, or an empty string when the bulk functions must not
// touch them. In the empty case the reason has already been logged and shown, so a caller just
// returns.
QString TForm7::MassenQuelle() {
    // Tested before the origin: after a refused query the grid still shows older rows, and a table
    // name in herkunft_ alone would not reveal that.
    if (ergebnisVeraltet_) {
        LogZeile(frm7_rtf3_Status, 101, kRot, "\tDatensätze einer früheren Abfrage: die letzte Abfrage wurde abgelehnt");
        vcl::MsgBox(QStringLiteral("Die letzte Abfrage wurde abgelehnt: die angezeigten Datensätze sind das Ergebnis "
                                   "einer früheren Abfrage.\r\rBitte senden Sie erst eine Abfrage, deren Datensätze "
                                   "bearbeitet werden sollen.\r\rFunktion daher nicht möglich."),
                    QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
        return QString();
    }
    if (!herkunft_.tabelle.isEmpty()) return herkunft_.tabelle;
    // No table and no reason together are taken to mean that no query has been sent yet.
    const QString grund = herkunft_.grund.isEmpty() ? QStringLiteral("es wurde noch keine Abfrage gesendet") : herkunft_.grund;
    // Read-only rows and rows that do not come from exactly one table are both refused; nurLesen
    // only selects the wording.
    LogZeile(frm7_rtf3_Status, 101, kRot,
             (herkunft_.nurLesen ? "\tDatensätze nur zu lesen: " : "\tDatensätze nicht aus einer Tabelle: ") + grund);
    vcl::MsgBox((herkunft_.nurLesen ? "Die angezeigten Datensätze können nur gelesen werden (" + grund
                                    : "Die angezeigten Datensätze stammen nicht aus genau einer Tabelle (" + grund) +
                    ").\r\rFunktion daher nicht möglich.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return QString();
}

// Writes a refusal to the status page and shows it as a message, so that it can still be read
// there after the box is closed.
void TForm7::AbgelehntMelden(const QString& grund) {
    LogZeile(frm7_rtf3_Status, 101, kRot, "\t" + grund);
    vcl::MsgBox(grund, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

// Returns true when the job is refused, with the user already told. An empty reason from
// MassenAbgelehnt means the job may go on.
bool TForm7::MassenAbgelehntMelden(const MassenAuftrag& a) {
    const QString grund = MassenAbgelehnt(a);
    if (!grund.isEmpty()) AbgelehntMelden(grund);
    return !grund.isEmpty();
}

// First half of copying (art 0) and moving (art 1). It checks the source, asks for confirmation,
// refreshes the target tables and opens the panel. No row is touched here; frm7_btn2_OKClick
// carries on once a target is chosen.
void TForm7::ZielAuswahlOeffnen(int art) {
    try {
        const QString quelle = MassenQuelle();
        if (quelle.isEmpty()) return;
        // the rows' own table is checked before the target is asked for
        MassenAuftrag pruefung;
        // Only the source and its columns are known at this point. The complete job, with target
        // and records, is checked again in frm7_menuAlleLoeschenClick.
        pruefung.quelle = quelle;
        pruefung.spalten = herkunft_.spalten;
        if (MassenAbgelehntMelden(pruefung)) return;
        if (vcl::MsgBox(QStringLiteral("Bitte beachten Sie, dass diese Funktion nur innerhalb von\r") +
                            "Tabellen mit gleichem Feldaufbau möglich ist!\r\r" +
                            "Wollen Sie den Vorgang wirklich fortführen?",
                        QStringLiteral("Sicherheitshinweis"), vcl::mbYesNo | vcl::mbIconWarning) != vcl::idYes)
            return;
        // the tables as they are now: one created since the connect is a target too
        if (const common::MainContext* m = common::Main(); m && m->lzBank && m->lzBank->Connected()) {
            const QStringList tabellen = m->lzBank->TableNames();
            // If no names come back, the list keeps the entries it had.
            if (!tabellen.isEmpty()) {
                // The old choice has to be read before setItems replaces the entries. It is then
                // looked up by name, because its position may have shifted; if the table is gone,
                // the first entry is selected.
                const QString vorher = frm7_cb2_Tabelle->Text();
                frm7_cb2_Tabelle->setItems(tabellen);
                const int i = frm7_cb2_Tabelle->IndexOf(vorher);
                frm7_cb2_Tabelle->setItemIndex(i < 0 ? 0 : i);
            }
        }
        frm7_pan2_Auswahl->Tag = art;
        // The OK button carries the kind of operation to frm7_btn2_OKClick, which reads it from
        // here.
        frm7_btn2_OK->Tag = art;
        frm7_lbl2_Pan1->setCaption(art == 0 ? QStringLiteral("Datensätze in andere Tabelle kopieren")
                                            : QStringLiteral("Datensätze in andere Tabelle verschieben"));
        // More than a display: frm7_btn2_OKClick compares the chosen target with this caption to
        // recognise the source table.
        frm7_lbl2_Pan2->setCaption(quelle);
        // The button and the grid stay locked while the panel is open, and frm7_img2_CancelClick
        // releases both. OK goes through that handler as well.
        frm7_btn2_Funktionen->setEnabled(false);
        frm7_pan2_Auswahl->setVisible(true);
        frm7_pan2_Auswahl->raise();
        frm7_grd2_Daten->setEnabled(false);
        frm7_grd2_Daten->viewport()->update();
        // the keyboard goes where the user chooses, not to whatever follows the greyed grid
        frm7_cb2_Tabelle->setFocus();
    } catch (const std::exception& e) {
        Fehler(art == 0 ? "frm7_menuDatenKopierenClick" : "frm7_menuDatenVerschiebenClick", e);
    }
}

void TForm7::frm7_menuDatenKopierenClick(QObject*) { ZielAuswahlOeffnen(0); }
void TForm7::frm7_menuDatenVerschiebenClick(QObject*) { ZielAuswahlOeffnen(1); }

// Second half of copying and moving: it checks the target, closes the panel and hands over to the
// handler shared with deleting.
void TForm7::frm7_btn2_OKClick(QObject*) {
    const int art = frm7_btn2_OK->takeTag();
    const QString ziel = frm7_cb2_Tabelle->Text();
    // The source cannot be its own target. Case is ignored, so Kunden and kunden count as the same
    // table.
    if (ziel.isEmpty() || ziel.compare(frm7_lbl2_Pan2->Caption(), Qt::CaseInsensitive) == 0) {
        // takeTag has used up the value, so it is put back for the next try. Otherwise a move (1)
        // would turn into a copy (0) after a wrong choice.
        frm7_btn2_OK->Tag = art;
        vcl::MsgBox(QStringLiteral("Bitte wählen Sie erst eine gültige Zieltabelle aus."), QString());
        return;
    }
    frm7_img2_CancelClick(frm7_img2_Cancel);
    // The shared handler uses 0 for deleting, so the values move up by one: copying becomes 1 and
    // moving 2. The Tag has to be set right before the call.
    frm7_menuAlleLoeschen->Tag = art + 1;
    frm7_menuAlleLoeschenClick(frm7_menuAlleLoeschen);
}

void TForm7::frm7_img2_CancelClick(QObject*) {
    frm7_btn2_Funktionen->setEnabled(true);
    // Has to be asked before the panel is hidden, because hiding it takes the focus away from its
    // children.
    const bool hatteTastatur = frm7_pan2_Auswahl->isAncestorOf(QApplication::focusWidget());
    frm7_pan2_Auswahl->setVisible(false);
    frm7_grd2_Daten->setEnabled(true);
    frm7_grd2_Daten->viewport()->update();
    // The grid is enabled by now, which it must be to accept the focus. If the focus was outside
    // the panel, it stays where it is.
    if (hatteTastatur) frm7_grd2_Daten->setFocus();
}

// Rights: deleting is the right to delete records (32), copying and moving the
// right to add records (30). The key, the columns and the target are checked
// before anything runs; the summary names the rows that failed.
void TForm7::frm7_menuAlleLoeschenClick(QObject*) {
    // Copying and moving leave their code in the Tag. A direct click on the menu entry finds 0 and
    // means deleting, so a code must be taken out at once and not remain for a later click.
    const int code = frm7_menuAlleLoeschen->takeTag();
    // Values outside 0 to 2 are pulled to the nearer end before the cast, for example 5 to 2, so
    // the result is one of the three kinds.
    const MassenArt art = static_cast<MassenArt>(qBound(0, code, 2));
    try {
        // The header row does not count: 11 grid rows mean 10 records.
        const qint64 n = frm7_grd2_Daten->RowCount() - 1;
        if (n < 1) {
            vcl::MsgBox(QStringLiteral("Es ist kein Datensatz für diese Funktion vorhanden."), QString());
            return;
        }
        if (!common::DB_ConnectPruefen(0)) {
            vcl::MsgBox(QStringLiteral("Kein Connect zur Datenbank. Funktion zur Zeit nicht möglich."), QString());
            return;
        }
        if (!common::SicherheitEditor(1, art == MassenArt::Loeschen ? 32 : 30)) return;
        // the table the shown rows come from, whatever the table choice says
        const QString aktuell = MassenQuelle();
        if (aktuell.isEmpty()) return;
        // Deleting works on the source table itself; copying and moving take the table chosen in
        // the panel, whose list keeps its text after the panel is hidden.
        const QString ziel = art == MassenArt::Loeschen ? aktuell : frm7_cb2_Tabelle->Text();
        MassenAuftrag a;
        a.art = art;
        a.quelle = aktuell;
        a.ziel = ziel;
        a.spalten = herkunft_.spalten;
        a.log = frm7_rtf3_Status;
        a.records.reserve(size_t(n));
        // Column 0 of each record row goes into the job. The loop starts at 1 to skip the header.
        for (int r = 1; r <= n; ++r) a.records.push_back(frm7_grd2_Daten->Cells(0, r));
        // what cannot run is refused before the question
        if (MassenAbgelehntMelden(a)) return;
        const QString anzahl = QString::number(n);
        QString frage;
        int flags = vcl::mbYesNo;
        switch (art) {
            case MassenArt::Loeschen:
                frage = "Wollen Sie jetzt wirklich alle angezeigten Datensätze (" + anzahl + ")\r" +
                        "in der aktuellen Table >" + aktuell + "< löschen!?";
                // Deleting and moving take rows out of the source table, so the second button, No,
                // is preselected. Copying leaves the source as it is and does without this.
                flags |= vcl::mbIconError | vcl::mbDefButton2;
                break;
            case MassenArt::Kopieren:
                frage = "Wollen Sie jetzt alle angezeigten Datensätze (" + anzahl + ")\r" + "in die Table >" + ziel +
                        "< kopieren?";
                flags |= vcl::mbIconQuestion;
                break;
            case MassenArt::Verschieben:
                frage = "Wollen Sie jetzt wirklich alle angezeigten Datensätze (" + anzahl + ")\r" + "in die Table >" +
                        ziel + "< verschieben!?";
                flags |= vcl::mbIconError | vcl::mbDefButton2;
                break;
        }
        if (vcl::MsgBox(frage, QStringLiteral("Sicherheitsabfrage"), flags) != vcl::idYes) return;

        frm7_pro2_Balken->setMax(int(n));
        // Receives the number of rows handled so far. Processing messages in between lets the bar
        // and the window repaint during a long run.
        a.fortschritt = [this](qint64 k) {
            frm7_pro2_Balken->setPosition(int(k));
            vcl::ProcessMessages();
        };
        // Because messages are processed during the run, clicks get through too. The button and
        // the grid are locked so that no second operation starts from them meanwhile.
        frm7_btn2_Funktionen->setEnabled(false);
        frm7_pan2_Auswahl->setVisible(false);
        frm7_grd2_Daten->setEnabled(false);
        vcl::ProcessMessages();
        const MassenErgebnis e = MassenAusfuehren(a);
        frm7_pro2_Balken->setPosition(0);
        // Unlocked before the outcome is looked at, so the early return after a refusal also
        // leaves the page usable.
        frm7_btn2_Funktionen->setEnabled(true);
        frm7_grd2_Daten->setEnabled(true);
        frm7_grd2_Daten->viewport()->update();
        if (!e.abgelehnt.isEmpty()) {
            AbgelehntMelden(e.abgelehnt);
            return;
        }
        // Once at least one row was processed, the old result is removed from view, after a copy
        // as well, and the query page comes to the front. If no row was processed, the rows remain
        // on display.
        if (e.gezaehlt > 0) {
            frm7_lbl2_Titel->setCaption(QStringLiteral("Inhalt der Tabelle (0):"));
            frm7_grd2_Daten->setRowCount(2);
            frm7_grd2_Daten->setCell(0, 1, QString());
            frm7_tabReiter->setActivePageIndex(0);
        }
        // Indexed by the kind of operation, so the order has to match the values 0, 1 and 2 of
        // MassenArt.
        static const char* namen[] = {"Datensätze löschen", "Datensätze kopieren", "Datensätze verschieben"};
        const QString name = QString::fromUtf8(namen[int(art)]);
        LogZeile(frm7_rtf3_Status, 101, e.fehler ? kRot : kGruen,
                 "\t" + name + ": " + QString::number(e.gezaehlt) + ", Fehler: " + QString::number(e.fehler));
        // each failed row with its reason: the first few here, all of them on the Status page
        QString gruende;
        // With 7 failures and a reason for each, five reasons are listed and the next line points
        // to the status page for the rest.
        for (qsizetype i = 0; i < e.gruende.size() && i < 5; ++i) gruende += "- " + e.gruende[i] + "\r";
        if (e.fehler > 5) gruende += "(alle auf der Seite 'Status')\r";
        vcl::MsgBox("Funktion\t: " + name + "\r" + "Anzahl  \t: " + QString::number(e.gezaehlt) + "\r" +
                        "Fehler  \t: " + QString::number(e.fehler) + "\r\r" + gruende,
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        // An exception can arrive while the controls are locked. Without these two lines the
        // function button and the grid would stay disabled.
        frm7_btn2_Funktionen->setEnabled(true);
        frm7_grd2_Daten->setEnabled(true);
        Fehler("frm7_menuAlleLoeschenClick", e);
    }
}

}  // namespace pelsamo
