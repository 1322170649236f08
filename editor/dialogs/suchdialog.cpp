// The free-text search dialog: history, search over the records grid's rows,
// the hit list with highlighted words, and showing a hit in the records page.

#include "editor/dialogs/suchdialog.h"

#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptsperre.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/data/freitext_suche.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/dialogs/startabwarten.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"

#include <QPainter>

namespace pelsamo {

TForm6* Form6 = nullptr;

namespace {

const QString kSuchenSektion = QStringLiteral("Suchen");
// Placeholder of the search box. It counts as no input: the search button stays disabled while it
// is shown, and a preset text equal to it is not taken over.
const QString kVorgabe = QStringLiteral("<Ihre Angabe>");
// Both the cap of the history and the number of Filter_ keys read and written, so the two cannot
// drift apart.
constexpr int kHistorie = 25;

}  // namespace

// Builds the controls and connects the handlers, but reads no data. FormShow loads the settings on
// each opening, and the start timer then takes over the records.
TForm6::TForm6(QWidget* owner) : vcl::TForm(owner) {
    Anmelden(this, Form6, "Form6");
    setCaption("Dialog Suchen");
    resize(900, 600);
    bau::label(this, "frm6_lblAuswahl", "Suchbereich:", 16, 14);
    frm6_cbAuswahl = bau::combo(this, "frm6_cbAuswahl", {"<Alle Bereiche>"}, 130, 14, 250);
    bau::label(this, "frm6_lblSuchmaske", "Suchmaske:", 16, 44);
    frm6_cbSuchen = bau::combo(this, "frm6_cbSuchen", {}, 130, 44, 400, vcl::csDropDown);
    frm6_cbSuchen->setDropDownCount(25);
    frm6_cbSuchen->setText(kVorgabe);
    frm6_chkGrossKlein = bau::check(this, "frm6_chkGrossKlein", "&Gross-/Kleinschreibung beachten", 130, 74, 300);
    frm6_btnSuchen = bau::button(this, "frm6_btnSuchen", "S&uchen", 540, 44, 100);
    frm6_btnSuchen->setEnabled(false);
    frm6_btnSuchen->setDefault(true);
    frm6_btnAnzeigen = bau::button(this, "frm6_btnAnzeigen", "Im Reiter 'Record' &zeigen", 660, 44, 200);
    frm6_btnAnzeigen->setVisible(false);
    frm6_btnBeenden = bau::button(this, "frm6_btnBeenden", "&Beenden", 660, 14, 200);
    frm6_lblSuchen = bau::label(this, "frm6_lblSuchen", "Suchvorgaben:", 450, 74, 100);
    frm6_edSuchen = bau::edit(this, "frm6_edSuchen", QString(), 550, 74, 200);
    frm6_lblSuchen->setVisible(false);
    frm6_edSuchen->setVisible(false);
    frm6_lblTitel5 = bau::label(this, "frm6_lblTitel5", "Daten (0):", 16, 110, 200);
    frm6_imgOptionen = bau::icon(this, "frm6_imgOptionen", "Optionen für die Tabelle", 780, 106, bau::bild(bau::Symbol::Optionen));
    frm6_imgInformation = bau::icon(this, "frm6_imgInformation", "Informationen für Suchangaben", 806, 106,
                                    bau::bild(bau::Symbol::Information));
    frm6_imgSchere = bau::icon(this, "frm6_imgSchere", "Anzeige löschen", 832, 106, bau::bild(bau::Symbol::Schere));
    frm6_imgSchere->setVisible(false);
    frm6_grdDaten = new vcl::TStringGrid(this, 2, 2);
    frm6_grdDaten->setObjectName("frm6_grdDaten");
    frm6_grdDaten->setGeometry(16, 134, 845, 400);
    frm6_grdDaten->setDefaultRowHeight(18);
    frm6_grdDaten->setGridLines(false);
    frm6_grdDaten->setRowSelect(true);
    // The grid's own drawing is off; frm6_grdDatenDrawCell paints each cell, cutting its text out
    // of the record in column 0.
    frm6_grdDaten->DefaultDrawing = false;
    frm6_clbOptionen = bau::optionen(this, "frm6_clbOptionen", bau::gridOptionen(), 580, 134, 280);
    frm6_stbStatus = new vcl::TStatusBar(this, 1);
    frm6_stbStatus->setObjectName("frm6_stbStatus");
    frm6_stbStatus->setGeometry(0, 576, 900, 22);
    // Works as a single shot: FormShow enables it and its handler disables it at once.
    frm6_tmrConnect = new vcl::TTimer(this, 250);
    frm6_tmrConnect->setName("frm6_tmrConnect");
    StartAbwarten(this, frm6_tmrConnect);
    BilderAnlegen();

    using vcl::method;
    frm6_tmrConnect->OnTimer = method(this, &TForm6::frm6_tmrConnectTimer);
    frm6_btnSuchen->OnClick = method(this, &TForm6::frm6_btnSuchenClick);
    frm6_btnAnzeigen->OnClick = method(this, &TForm6::frm6_btnAnzeigenClick);
    frm6_grdDaten->OnDblClick = [this](QObject* s) {
        if (!frm6_grdDaten->DoubleClickBeside()) frm6_btnAnzeigenClick(s);
    };
    frm6_btnBeenden->OnClick = method(this, &TForm6::frm6_btnBeendenClick);
    frm6_chkGrossKlein->OnClick = method(this, &TForm6::frm6_chkGrossKleinClick);
    // Both boxes share the handler, so choosing another range also enables the search button again
    // after a search has disabled it.
    frm6_cbSuchen->OnChange = frm6_cbAuswahl->OnChange = method(this, &TForm6::frm6_cbSuchenChange);
    frm6_imgOptionen->OnClick = method(this, &TForm6::frm6_imgOptionenClick);
    frm6_imgInformation->OnClick = method(this, &TForm6::frm6_imgInformationClick);
    frm6_imgSchere->OnClick = method(this, &TForm6::frm6_imgSchereClick);
    frm6_clbOptionen->OnClickCheck = method(this, &TForm6::frm6_clbOptionenClickCheck);
    frm6_grdDaten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm6_grdDatenDrawCell(c, r, p, rect, sel);
    };
}

// The handlers that catch end here, so the user sees the handler's name with the message and the
// exception does not run on into the event loop.
void TForm6::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm6::%1()").arg(QLatin1String(handler)));
}

// Empty without a main window; FormShow then keeps its defaults and FormClose writes nothing.
QString TForm6::IniDatei() const { return Form1 ? Form1->zIniDatei : QString(); }

// First stage of opening: window position, view flags and history come from the settings file. The
// records follow in frm6_tmrConnectTimer, once the timer enabled at the end has fired.
void TForm6::FormShow(QObject*) {
    try {
        QRect lage(5, 5, 900, 600);
        QString aktuell;
        QStringList historie;
        if (!IniDatei().isEmpty()) {
            const vcl::TIniFile ini(IniDatei());
            lage = vcl::FensterLageLesen(ini, kSuchenSektion, lage);
            vcl::GitterAnsichtLesen(ini, kSuchenSektion, oRahmenSSuchen, oRahmenZSuchen, oZeileOddSuchen);
            oGrossKleinSuchen = ini.ReadBool(kSuchenSektion, "GrossKlein", false);
            for (int i = 1; i <= kHistorie; ++i) {
                const QString f =
                    ini.ReadString(kSuchenSektion, QStringLiteral("Filter_%1").arg(i), QString()).trimmed();
                // Blank entries are skipped, so gaps close up: Filter_1 and Filter_3 filled with
                // Filter_2 empty give a history of two.
                if (!f.isEmpty()) historie << f;
            }
            aktuell = ini.ReadString(kSuchenSektion, "Aktuell", QString()).trimmed();
        }
        setGeometry(vcl::FensterImSchirm(lage, 500, 400));
        frm6_chkGrossKlein->setChecked(oGrossKleinSuchen);
        frm6_cbSuchen->setItems(historie);
        frm6_cbSuchen->setText(aktuell.isEmpty() ? kVorgabe : aktuell);
        const bool debug = Form1 && Form1->oDebug;
        frm6_lblSuchen->setVisible(debug);
        frm6_edSuchen->setVisible(debug);
        // FormClose makes the matching call with false; the two must stay paired.
        HauptfensterSperren(Form1, true);
        frm6_tmrConnect->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

// Second stage of opening: takes header, column widths and search ranges from the records grid,
// prepares the rows and, when asked to, starts a search at once.
void TForm6::frm6_tmrConnectTimer(QObject*) {
    try {
        frm6_tmrConnect->setEnabled(false);
        // Tag 1 makes the next call show the flags in the list. Without it the call would go the
        // other way and the list's checks would overwrite the flags FormShow has just read.
        frm6_clbOptionen->Tag = 1;
        frm6_clbOptionenClickCheck(frm6_clbOptionen);
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
        const QString kopf = quelle->Cells(0, 0);
        frm6_grdDaten->setColCount(qMax(2, quelle->ColCount()));
        frm6_grdDaten->setRowCount(2);
        // A whole record lies in column 0 as one pipe text, and so does the header; the other
        // columns exist only for drawing their field of it.
        frm6_grdDaten->setCell(0, 0, kopf);
        frm6_grdDaten->setCell(0, 1, QString());
        // the found rows are the records page's, values carried as there
        common::GitterWerteGetragen(frm6_grdDaten, common::WerteGetragen(quelle));
        for (int c = 0; c < quelle->ColCount(); ++c) frm6_grdDaten->setColWidth(c, quelle->ColWidths(c));
        // Column 0 shows the row number here, so the width copied from the source is replaced.
        frm6_grdDaten->setColWidth(0, 45);
        QStringList bereiche{QStringLiteral("<Alle Bereiche>")};
        // Field k becomes entry k, so the chosen ItemIndex is the field number to search, with 0
        // for all ranges.
        for (int k = 1; k < quelle->ColCount(); ++k) bereiche << common::FeldGetrimmt(kopf, k);
        frm6_cbAuswahl->setItems(bereiche);
        // Rows prepared earlier may no longer match the grid. Both sets are marked as stale, and
        // the one that ignores case is built right away, ahead of the first search.
        zeilenBereit_[0] = zeilenBereit_[1] = false;
        ZeilenVorbereiten(false);
        frm6_cbAuswahl->setItemIndex(0);
        // A preset can be left in frm6_edSuchen before the dialog is filled: its text becomes the
        // search text, and Tag 1 starts the search without a click.
        const bool sofort = frm6_edSuchen->takeTag() == 1;
        const QString vorgabe = frm6_edSuchen->text().trimmed();
        if (!vorgabe.isEmpty() && vorgabe != kVorgabe) frm6_cbSuchen->setText(vorgabe);
        frm6_cbSuchenChange(frm6_cbSuchen);
        TrefferBedienung(false);
        // Lets the filled dialog paint itself before a search that may take a while.
        vcl::ProcessMessages();
        if (sofort) frm6_btnSuchenClick(frm6_btnSuchen);
    } catch (const std::exception& e) {
        Fehler("frm6_tmrConnectTimer", e);
    }
}

// Keeps two sets of rows, index 0 for ignoring case and 1 for minding it, each built on first need
// and reused until the dialog closes or is filled again.
void TForm6::ZeilenVorbereiten(bool grossKlein) {
    const int i = grossKlein ? 1 : 0;
    if (zeilenBereit_[i] || !Form1) return;
    const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
    // Starts from an empty set, and the ready flag comes last: a build broken off by an exception
    // is done afresh next time, not continued.
    zeilen_[i] = SuchZeilen();
    // the rows as the grid shows them: NULL and bytes are found as "(NULL)" and "0x…";
    // text keeps its protected form, and the words are protected alike (SuchFilterBauen)
    const bool getragen = common::WerteGetragen(quelle);
    // Grid row r becomes entry r - 1; the loop over the hits in frm6_btnSuchenClick counts on this
    // shift.
    for (int r = 1; r < quelle->RowCount(); ++r)
        zeilen_[i].Anhaengen(getragen ? common::RecordAnzeige(quelle->Cells(0, r)) : quelle->Cells(0, r), !grossKlein);
    zeilenBereit_[i] = true;
}

void TForm6::frm6_cbSuchenChange(QObject*) {
    const QString t = frm6_cbSuchen->Text().trimmed();
    frm6_btnSuchen->setEnabled(!t.isEmpty() && t != kVorgabe);
}

void TForm6::frm6_chkGrossKleinClick(QObject*) {
    oGrossKleinSuchen = frm6_chkGrossKlein->Checked();
    // The case option changes the result, so the search button is enabled again if there is a
    // text.
    frm6_cbSuchenChange(frm6_cbSuchen);
}

void TForm6::TrefferBedienung(bool zeigen) {
    for (QWidget* w : std::initializer_list<QWidget*>{frm6_btnAnzeigen, frm6_imgSchere, frm6_imgMarkierten,
                                                      frm6_imgListeEnde, frm6_imgEditor, frm6_imgExport})
        w->setVisible(zeigen);
}

// Runs one search: notes the text in the history, gets the prepared rows, lets the filter mark the
// matching ones and fills the hit list from the source grid. The words to highlight travel to the
// draw handler in the grid's Hint.
void TForm6::frm6_btnSuchenClick(QObject*) {
    try {
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
        const QString text = frm6_cbSuchen->Text().trimmed();
        // No selection (-1) is treated as entry 0, all ranges.
        const int bereich = qMax(0, frm6_cbAuswahl->ItemIndex());
        // history: newest first, at most 25, no doubles
        QStringList historie = frm6_cbSuchen->Items();
        // A text already in the history keeps its old place and is not moved to the front.
        if (!historie.contains(text)) {
            historie.prepend(text);
            while (historie.size() > kHistorie) historie.removeLast();
            frm6_cbSuchen->setItems(historie);
            frm6_cbSuchen->setText(text);
        }
        frm6_clbOptionen->setVisible(false);
        // The progress callback processes messages while the search runs. With these two buttons
        // disabled, a click can neither close the dialog through Beenden nor start a second search
        // in the middle of the first.
        frm6_btnBeenden->setEnabled(false);
        frm6_btnSuchen->setEnabled(false);
        frm6_stbStatus->Panels(0).setText("  Letzte Suche: " + common::ZeitStempelEditor(12) + "      Nach: >" + text +
                                          "<      Bereich: " + frm6_cbAuswahl->Text());
        const int n = quelle->RowCount();
        ZeilenVorbereiten(oGrossKleinSuchen);
        const SuchZeilen& zeilen = zeilen_[oGrossKleinSuchen ? 1 : 0];
        // The fourth argument must be the same !grossKlein that ZeilenVorbereiten passed for the
        // rows, so that words and rows are compared in the same form.
        const SuchFilter filter =
            SuchFilterBauen(text, oGrossKleinSuchen, bereich, !oGrossKleinSuchen, common::WerteGetragen(quelle));
        if (Form1->oDebug) vcl::MsgBox("Suchstring für Suche:\r\r|" + SuchWorte(text, oGrossKleinSuchen).join('|') + "|", QString());
        // the bar walks across the rows once per word's pass; messages keep the window alive
        frm6_proBalken->setMax(qMax(1, n - 1));
        frm6_proBalken->setPosition(0);
        const std::vector<unsigned char> passt = zeilen.Treffer(filter, [this, n](int fertig, int alle) {
            // Scales the progress to the bar's range: with n = 101, fertig 1 of alle 4 gives 100 *
            // 1 / 4 = 25. The product is formed in 64 bits because rows times fertig could exceed
            // an int.
            frm6_proBalken->setPosition(int(qint64(qMax(1, n - 1)) * fertig / qMax(1, alle)));
            vcl::ProcessMessages();
        });
        frm6_proBalken->setPosition(0);
        // the hits keep their rows' stored form: nothing is decoded or copied
        std::vector<QByteArray> treffer;
        // passt[0] belongs to grid row 1. The second bound covers a row count that differs from
        // the number of prepared rows.
        for (int r = 1; r < n && r - 1 < int(passt.size()); ++r) {
            if (!passt[size_t(r - 1)]) continue;
            QByteArray zeile = quelle->model()->cellKompakt(0, r);
            if (!zeile.isEmpty()) treffer.push_back(std::move(zeile));
        }
        frm6_grdDaten->setHint(HervorhebListe(text, oGrossKleinSuchen));
        frm6_grdDaten->BeginUpdate();
        // The grid keeps a title and at least one row: 3 hits give 4 rows, no hit gives 2 with row
        // 1 emptied.
        frm6_grdDaten->setRowCount(qMax(2, int(treffer.size()) + 1));
        if (treffer.empty()) frm6_grdDaten->setCell(0, 1, QString());
        for (size_t i = 0; i < treffer.size(); ++i) frm6_grdDaten->model()->setCellBytes(0, int(i) + 1, treffer[i]);
        frm6_grdDaten->EndUpdate();
        frm6_lblTitel5->setCaption(QStringLiteral("Daten (%1):").arg(treffer.size()));
        TrefferBedienung(!treffer.empty());
        // The hits stand in the order of the source grid, so no column may still be marked as
        // sorted.
        iSortSpalteSuchen = 0;
        oSortAbsteigendSuchen = false;
        frm6_btnBeenden->setEnabled(true);
        frm6_grdDaten->viewport()->update();
    } catch (const std::exception& e) {
        // The failed search must not leave Beenden disabled, or the user could not close the
        // dialog with it.
        frm6_btnBeenden->setEnabled(true);
        frm6_proBalken->setPosition(0);
        Fehler("frm6_btnSuchenClick", e);
    }
}

// Finds the marked hit in the records grid by its full text, since the hit list does not keep the
// source row. Of several identical records the first is shown; if none matches, the dialog closes
// without moving the selection.
void TForm6::frm6_btnAnzeigenClick(QObject*) {
    try {
        const int zeile = frm6_grdDaten->Row();
        if (zeile < 1 || frm6_grdDaten->Cells(0, zeile).isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst einen Datensatz,\rbzw. führen Sie erst eine Suche aus."),
                        QString());
            return;
        }
        const QString record = frm6_grdDaten->Cells(0, zeile);
        if (Form1) {
            vcl::TStringGrid* g = Form1->frm1_grd6_Inhalt;
            for (int r = 1; r < g->RowCount(); ++r) {
                if (g->Cells(0, r) != record) continue;
                // Keeps the column the user was in, but never column 0, which holds the whole
                // record.
                g->setCurrent(qMax(1, g->Col()), r);
                g->scrollTo(g->model()->index(r, 1));
                break;
            }
        }
        Close();
    } catch (const std::exception& e) {
        Fehler("frm6_btnAnzeigenClick", e);
    }
}

void TForm6::frm6_btnBeendenClick(QObject*) { Close(); }

void TForm6::frm6_imgOptionenClick(QObject*) { OptionenUmschalten(frm6_clbOptionen); }

void TForm6::frm6_imgInformationClick(QObject*) {
    vcl::MsgBox(QStringLiteral("Filterangaben für die Suche:\r\r") + "*\tAlle Datensätze anzeigen\r" +
                    "-\tNOT\t(z.B. Pumpe -Motor)\r" + "+\tAND\t(z.B. Pumpe +Motor)\r" +
                    " \tOR\t(z.B. Pumpe Motor)\r\r" + "Es sind max.50 Filterangaben möglich",
                QStringLiteral("Information Filter"), vcl::mbOK | vcl::mbIconInformation);
}

// Clears only the display. Search text, history and prepared rows stay, so the next search need
// not read the records again.
void TForm6::frm6_imgSchereClick(QObject*) {
    iSortSpalteSuchen = 0;
    oSortAbsteigendSuchen = false;
    frm6_grdDaten->setColCount(2);
    frm6_grdDaten->setRowCount(2);
    frm6_grdDaten->setCell(0, 1, QStringLiteral("||"));
    frm6_lblTitel5->setCaption(QStringLiteral("Daten (0):"));
    TrefferBedienung(false);
}

void TForm6::frm6_clbOptionenClickCheck(QObject*) {
    // True means the list has just been filled from the flags; nothing has changed, so no repaint
    // is needed.
    if (OptionenAbgleichen(frm6_clbOptionen, {&oRahmenSSuchen, &oRahmenZSuchen, &oZeileOddSuchen}, 1)) return;
    frm6_grdDaten->viewport()->update();
}

// Paints one cell in layers: ground, lines, text, sort mark and last the selection frame, each
// over the one before. The branches on disabled, title row, number column and value choose the
// colours, the first that fits winning.
void TForm6::frm6_grdDatenDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool selected) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const QString record = frm6_grdDaten->Cells(0, ARow);
    QString text = vcl::TrimCtl(common::WertAnzeige(common::PipeFeld(record, ACol)));
    // NULL as every grid of database values draws it
    const bool null = ARow > 0 && ACol > 0 && common::WertIstNull(common::PipeFeld(record, ACol));
    QColor grund(255, 255, 255), schrift(0, 0, 0), linie(166, 202, 240);
    bool unten = oRahmenZSuchen, rechts = oRahmenSSuchen;
    if (!frm6_grdDaten->isEnabled()) {
        schrift = QColor(128, 128, 128);
    } else if (ARow == 0) {
        grund = QColor(166, 202, 240);
        linie = QColor(0, 0, 255);
        if (ACol == 0) text = QStringLiteral("Nr.");
        unten = rechts = true;
    } else if (ACol == 0) {
        grund = QColor(238, 255, 238);
        linie = QColor(0, 128, 0);
        // This is the position in the hit list, not the row in the records grid.
        text = QString::number(ARow);
        unten = rechts = true;
    } else {
        if (oZeileOddSuchen && ARow % 2 == 0) grund = QColor(238, 238, 238);
        const QString liste = frm6_grdDaten->Hint();
        const bool gross = liste.startsWith(u'1');
        // The Hint begins with the case flag and one separator, which mid(2) drops:
        // "1|Pumpe|Motor" gives the words Pumpe and Motor, compared with case.
        const QStringList worte = liste.mid(2).split(u'|');
        // Stops at the first empty word. Every text contains the empty string, so going on would
        // colour each value cell, for instance before the first search when the Hint is empty.
        for (int i = 0; i < worte.size() && i < 49 && !worte[i].isEmpty(); ++i)
            if (text.contains(worte[i], gross ? Qt::CaseSensitive : Qt::CaseInsensitive)) {
                // Replaces the row shading. The searched range plays no part here, so a word is
                // highlighted in whichever column it occurs.
                grund = QColor(255, 255, 0);
                break;
            }
    }
    p->fillRect(rect, grund);
    p->setPen(linie);
    if (unten) p->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    if (rechts) p->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setItalic(null);
    p->setFont(f);
    // On a disabled grid NULL stays grey like the rest and is told apart only by its italics.
    p->setPen(null && frm6_grdDaten->isEnabled() ? kNullFarbe : schrift);
    p->drawText(rect.adjusted(1, 1, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                " " + ZellenText(text));
    // the sorted column's title: a frame in the direction's colour and its arrow
    if (ARow == 0 && ACol >= 1 && ACol == iSortSpalteSuchen) {
        const QRect innen = rect.adjusted(1, 1, -2, -2);
        p->setPen(oSortAbsteigendSuchen ? QColor(255, 0, 0) : QColor(0, 0, 255));
        p->setBrush(Qt::NoBrush);
        p->drawRect(innen);
        if (Form1 && Form1->frm1_imgSymbole) {
            // A square picture fitted to the row: a cell 18 pixels high gives 15 by 15.
            const int h = qMax(1, rect.height() - 3);
            const QPixmap bild = Form1->frm1_imgSymbole->GetBitmap(oSortAbsteigendSuchen ? 24 : 23);
            if (!bild.isNull()) p->drawPixmap(QRect(innen.right() - 15, rect.top() + 1, h, h), bild);
        }
    }
    if (selected && ARow > 0) {
        p->setPen(QColor(255, 0, 0));
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// Undoes the opening and saves the settings. The timer is stopped first, so a dialog closed before
// it fired is not filled afterwards, and the prepared rows are released.
void TForm6::FormClose(QObject*, vcl::CloseAction&) {
    try {
        frm6_tmrConnect->setEnabled(false);
        frm6_clbOptionen->setVisible(false);
        zeilen_[0] = zeilen_[1] = SuchZeilen();
        zeilenBereit_[0] = zeilenBereit_[1] = false;
        // Stands before the return below, so the main window is released even when there is no
        // settings file.
        HauptfensterSperren(Form1, false);
        if (IniDatei().isEmpty()) return;
        vcl::TIniFile ini(IniDatei());
        // The window position is saved only when the main window's option asks for it; the view
        // flags are saved in either case.
        if (Form1 && Form1->oKoordinaten) vcl::FensterLageSchreiben(ini, kSuchenSektion, *this);
        vcl::GitterAnsichtSchreiben(ini, kSuchenSektion, oRahmenSSuchen, oRahmenZSuchen, oZeileOddSuchen);
        ini.WriteBool(kSuchenSektion, "GrossKlein", oGrossKleinSuchen);
        const QStringList historie = frm6_cbSuchen->Items();
        // Writes all 25 keys, with blanks past the end of the history. With 3 entries Filter_4 to
        // Filter_25 are emptied, so older texts do not come back on the next opening.
        for (int i = 0; i < kHistorie; ++i)
            ini.WriteString(kSuchenSektion, QStringLiteral("Filter_%1").arg(i + 1),
                            i < historie.size() ? historie[i].trimmed() : QString());
        ini.WriteString(kSuchenSektion, "Aktuell", frm6_cbSuchen->Text().trimmed());
        // A failed write is only reported; the dialog closes all the same because the close action
        // is left alone.
        if (!ini.UpdateFile())
            vcl::MsgBox("Die Einstellungen der Suche können nicht gespeichert werden!?\r\r=> " + IniDatei() + "\r\r" +
                            ini.LastError(),
                        "Einstellungen nicht gespeichert", vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

}  // namespace pelsamo
