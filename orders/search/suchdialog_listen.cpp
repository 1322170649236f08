// The search and list dialog's lists: the list refresh by list type, the
// field checks and the personal lists.

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/suchdialog.h"
#include "orders/reports/auswertung.h"
#include "orders/search/listentypen.h"
#include "orders/search/persoenliche_listen.h"
#include "platform/parallel.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <limits>
#include <vector>

namespace kortavel {

namespace {

// Serves as the suggestion in the title prompt and as the mark of a title nobody has changed; a
// title containing it is not saved.
const QString kNeueBezeichnung = QStringLiteral("<neue Bezeichnung>");
const QString kSicherheitsabfrage = QStringLiteral("Sicherheitsabfrage");

}  // namespace

// A file named in zAuswertungDatei comes first. The temp folder is joined without a separator, so
// zTempPfad must end with one.
QString TForm6::AuswertungsPfad() const {
    if (!zAuswertungDatei.isEmpty()) return zAuswertungDatei;
    return Form1 ? Form1->zTempPfad + QStringLiteral("Auswertung.txt") : QString();
}

// Empty without the main window; reading then yields no entries, as an empty path does not exist.
QString TForm6::ListenPfad() const {
    return Form1 ? Form1->zKundePfad + QStringLiteral("Konfiguration/") + kPersoenlicheListenDatei : QString();
}

// Refreshes the grid for the list type in iListe. The rows are first gathered in zeilen, from the
// evaluation file or from the source grid, then written to the grid in one go; title, hint and
// status line follow. Without a source grid or main window it returns before anything is changed.
void TForm6::frm6_btnListeAktClick(QObject*) {
    try {
        if (!lzQuelle || !Form1) return;
        const int n = lzQuelle->RowCount();
        if (n > 0) Form1->iProBalkenSchritt = n / 10;
        frm6_clbOptionen->hide();
        // ProcessMessages below handles waiting clicks. With the buttons still enabled, such a
        // click could start a second refresh inside this one or end the dialog in the middle of
        // it.
        frm6_btnBeenden->setEnabled(false);
        frm6_btnListeAkt->setEnabled(false);
        frm6_stbStatus->Panels(0).setText(QStringLiteral("  Letzte Aktualisierung: ") + common::ZeitStempel(12) +
                                          QStringLiteral("      Liste: >") + zTitel + u'<');
        frm6_proBalken->setMax(std::max(1, n));
        setCursor(Qt::WaitCursor);
        vcl::ProcessMessages();

        const int typ = iListe;
        std::vector<QByteArray> zeilen;  // in the grid's compact form
        int ausgelassen = 0;             // rows hidden in the main list and left out here
        if (typ == kListeAuswertung) {
            QStringList datei;
            const QString pfad = AuswertungsPfad();
            if (QFileInfo::exists(pfad)) AuswertungsZeilenLesen(pfad, datei);
            // Moves the bar about ten times: 250 lines give steps of 25. Files of fewer than ten
            // lines would give 0, and the modulo below would divide by it, hence the minimum of 1.
            const int schritt = std::max(1, int(datei.size()) / 10);
            frm6_proBalken->setMax(std::max(1, int(datei.size())));
            for (int i = 0; i < datei.size(); ++i) {
                if (i % schritt == 0) frm6_proBalken->setPosition(i);
                if (AuswertungsZeile(datei[i])) zeilen.push_back(vcl::ZelleKompakt(datei[i]));
            }
        } else {
            const int status = ListenStatus(typ);
            const QString statusText = status ? Form1->lzStatus.value(status) : QStringLiteral("?");
            const bool ausgeblendete = ListeMitAusgeblendeten(typ, oListAusgeb);
            const bool umschreiben = ListeSchreibtUm(typ);
            const vcl::StringGridModel* quelle = lzQuelle->model();
            std::vector<char> verborgen;
            // The row heights are read here, on the calling thread, so that the parallel parts
            // need not ask the grid widget. An empty vector means that hidden rows are listed as
            // well.
            if (!ausgeblendete) {
                verborgen.resize(size_t(std::max(0, n)));
                for (int r = 1; r < n; ++r) verborgen[size_t(r)] = lzQuelle->RowHeights(r) == 0;
            }
            // every row on all cores; a listed row keeps its stored text unless the
            // list rewrites it. The day count reads the clock through the services
            // and in debug mode the conversions show what they do: those rows are
            // taken on this thread alone.
            const int anzahl = std::max(0, n - 1);
            const bool eigenerFaden = umschreiben && (typ == kListeTage || Form1->oDebug);
            // The same value goes to ParallelTeile and to ParallelBereiche. Both must agree on the
            // number of parts, since nr is used as an index into teile and fehlend.
            const int mindestens = eigenerFaden ? std::numeric_limits<int>::max() : 8192;
            std::vector<std::vector<QByteArray>> teile(size_t(vcl::ParallelTeile(anzahl, mindestens)));
            std::vector<int> fehlend(teile.size(), 0);  // hidden rows the list would have taken
            vcl::ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
                // Each part writes only to its own element of teile and fehlend, which is why no
                // lock is needed. The conversion state and the buffers are local to the part for
                // the same reason.
                std::vector<QByteArray>& eigene = teile[size_t(nr)];
                ListenUmrechnung umrechnung;
                QString puffer;
                QByteArray neu;
                // The ranges count data rows from 0 and the grid counts them from 1 after the
                // title. A part with von = 0 and bis = 50 takes rows 1 to 50, the next one begins
                // at 51.
                for (int r = von + 1; r <= bis; ++r) {
                    // The result is 0 for a row that is not listed, 1 for one taken as stored and
                    // 2 for one rewritten into neu. Hidden rows are judged too, so that fehlend
                    // counts only those the list would have shown.
                    const int art = ListenZeileKompakt(typ, quelle->cellBytes(0, r), statusText, umrechnung, puffer, neu);
                    if (!verborgen.empty() && verborgen[size_t(r)]) {
                        fehlend[size_t(nr)] += art != 0;
                        continue;
                    }
                    switch (art) {
                        case 1: eigene.push_back(quelle->cellKompakt(0, r)); break;
                        // The buffer is moved out, so nothing may rely on its content until it is
                        // filled again.
                        case 2: eigene.push_back(std::move(neu)); break;
                        default: break;
                    }
                }
            }, mindestens);
            for (int f : fehlend) ausgelassen += f;
            // The parts are joined in the order of their numbers and not in the order they finish,
            // so the result does not depend on the timing of the threads. Adding up the sizes
            // first saves repeated growing.
            size_t gesamt = 0;
            for (const auto& t : teile) gesamt += t.size();
            zeilen.reserve(gesamt);
            for (auto& t : teile) std::move(t.begin(), t.end(), std::back_inserter(zeilen));
        }
        frm6_proBalken->setPosition(0);
        frm6_grdDaten->BeginUpdate();
        // One row more than the results, for the title: zeilen[0] goes to row 1, and an empty
        // result leaves just the title row.
        frm6_grdDaten->setRowCount(int(zeilen.size()) + 1);
        vcl::StringGridModel* ziel = frm6_grdDaten->model();
        for (size_t i = 0; i < zeilen.size(); ++i) ziel->setCellBytes(0, int(i) + 1, zeilen[i]);
        frm6_grdDaten->EndUpdate();
        Ergebnis(int(zeilen.size()));
        // a list that is not every order says so, and why
        const QString einschraenkung =
            typ == kListeAuswertung ? QString() : ListenEinschraenkung(Form1->frm1_lblMdtInfo->Hint(), ausgelassen);
        const QString kennung = QStringLiteral(" (gefiltert)");
        QString titel = frm6_lblTitel1->Caption();
        // The mark from the last refresh is removed before it is decided anew; otherwise repeated
        // refreshes would append " (gefiltert)" again and again, and it would stay after the
        // restriction is gone.
        if (titel.endsWith(kennung)) titel.chop(kennung.size());
        frm6_lblTitel1->setCaption(einschraenkung.isEmpty() ? titel : titel + kennung);
        frm6_lblTitel1->setHint(einschraenkung);
        if (!einschraenkung.isEmpty())
            frm6_stbStatus->Panels(0).setText(frm6_stbStatus->Panels(0).Text() + QStringLiteral("      ") + einschraenkung);
        frm6_btnListeAkt->setEnabled(true);
        frm6_btnBeenden->setEnabled(true);
        unsetCursor();
        // The new rows stand in their gathered order, so the sort state goes back to field 1
        // ascending. Drawing and the next title click both read these two values.
        oSortAbwaerts = false;
        iSortR6 = 1;
    } catch (const std::exception& e) {
        // Undoes what was set before the work began; otherwise an error would leave both buttons
        // disabled and the wait cursor showing.
        unsetCursor();
        frm6_btnListeAkt->setEnabled(true);
        frm6_btnBeenden->setEnabled(true);
        Fehler(e, "frm6_btnListeAktClick");
    }
}

// Ticks the fields from a mask in which character i - 1 belongs to item i, item 0 being skipped.
// Digits above 0 tick, anything else or a mask that is too short does not, and item 1 is ticked
// regardless. With five fields, "0102" ticks 1, 2 and 4.
void TForm6::FelderAnwenden(const QString& maske, bool auswahlLoeschen) {
    for (int i = 1; i < frm6_clb1_Felder->Count(); ++i) {
        const QChar c = i <= maske.size() ? maske[i - 1] : QChar(u'0');
        frm6_clb1_Felder->setChecked(i, i == 1 || (c.isDigit() && c.digitValue() > 0));
    }
    // Masks that do not come from the selected entry drop the selection, so the ticks are not
    // taken for that entry's own.
    if (auswahlLoeschen) frm6_lb1_Auswahl->setItemIndex(-1);
}

// Counterpart of FelderAnwenden: one character per field, so three fields with the first and third
// ticked give "101".
QString TForm6::FelderMaske() const {
    QString m;
    for (int i = 1; i < frm6_clb1_Felder->Count(); ++i) m += frm6_clb1_Felder->Checked(i) ? u'1' : u'0';
    return m;
}

// Saves what the list box holds at the moment, so it has to be changed before this call. If
// writing fails the message appears, but the box keeps its new content and the count follows the
// box, not the file.
void TForm6::ListenSchreiben() {
    QString fehler;
    if (!PersoenlicheListenSchreiben(ListenPfad(), frm6_lb1_Auswahl->Items(), &fehler))
        vcl::MsgBox(fehler, QStringLiteral("TForm6::frm6_btn1_AktualisierenClick()"), vcl::mbOK | vcl::mbIconError);
    frm6_lbl1_5->setCaption(QStringLiteral("Listenauswahl (%1):").arg(frm6_lb1_Auswahl->Count()));
}

// Carries out the command number found in the Tag of frm6_btn1_Aktualisieren: 0 to 2 set the
// ticks, 10 loads the entries from the file, 11 saves and 12 deletes one. Other numbers do
// nothing.
void TForm6::frm6_btn1_AktualisierenClick(QObject*) {
    try {
        const int befehl = frm6_btn1_Aktualisieren->takeTag();
        // Number of fields without item 0. For 4 fields command 1 builds "1111" and command 2
        // "1000"; the max() calls keep the lengths from going negative when the box is empty.
        const int m = frm6_clb1_Felder->Count() - 1;
        switch (befehl) {
            case 0: FelderAnwenden(zMaske, true); break;
            case 1: FelderAnwenden(QString(std::max(0, m), u'1'), true); break;
            case 2: FelderAnwenden(QStringLiteral("1") + QString(std::max(0, m - 1), u'0'), true); break;
            case 10: {
                const QStringList eintraege = PersoenlicheListenLesen(ListenPfad());
                frm6_lb1_Auswahl->setItems(eintraege);
                frm6_lbl1_5->setCaption(QStringLiteral("Listenauswahl (%1):").arg(eintraege.size()));
                break;
            }
            case 11: {
                const QString maske = FelderMaske();
                const int gewaehlt = frm6_lb1_Auswahl->ItemIndex();
                // Suggests the title of the selected entry, so confirming it unchanged leads to
                // overwriting that entry.
                QString titel = gewaehlt >= 0 ? PersoenlicheListeTitel(frm6_lb1_Auswahl->Item(gewaehlt)) : kNeueBezeichnung;
                if (!vcl::services().InputQuery(QStringLiteral("Persönliche Menüs"),
                                                QStringLiteral("Bitte geben Sie eine Listenbezeichnung an:"), titel))
                    return;
                titel = titel.trimmed();
                if (titel.isEmpty() || titel.contains(kNeueBezeichnung)) return;
                // the title is a field of the stored line
                if (titel.contains(u'|')) {
                    // For example, "A|B" with the mask "101" would be stored as "|A|B|101|" and
                    // read back with the title "A" and the mask "B".
                    vcl::MsgBox(QStringLiteral("Die Listenbezeichnung darf kein Zeichen '|' enthalten."),
                                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
                    return;
                }
                // The search ignores case, so saving "lager" finds an existing "Lager". The old
                // entry is deleted before the new one is added, because the index found is valid
                // only until the box changes and each title should occur once.
                const int vorhanden = PersoenlicheListeSuchen(frm6_lb1_Auswahl->Items(), titel);
                if (vorhanden >= 0) {
                    if (vcl::MsgBox(QStringLiteral("Diese Menübezeichnung ist bereits vorhanden.\r\rWollen Sie das "
                                                   "vorhandene Menü überschreiben?"),
                                    kSicherheitsabfrage, vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
                        return;
                    frm6_lb1_Auswahl->Delete(vorhanden);
                }
                frm6_lb1_Auswahl->Add(PersoenlicheListeEintrag(titel, maske));
                ListenSchreiben();
                break;
            }
            case 12: {
                const int gewaehlt = frm6_lb1_Auswahl->ItemIndex();
                if (gewaehlt < 0) {
                    vcl::MsgBox(QStringLiteral("Markieren Sie erst in der rechten Liste ein persönliches Menü."),
                                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
                    return;
                }
                if (vcl::MsgBox(QStringLiteral("Wollen Sie das aktuelle persönliche Menü löschen?\r\r=> ") +
                                    PersoenlicheListeTitel(frm6_lb1_Auswahl->Item(gewaehlt)),
                                kSicherheitsabfrage, vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
                    return;
                frm6_lb1_Auswahl->Delete(gewaehlt);
                ListenSchreiben();
                break;
            }
            default: break;
        }
    } catch (const std::exception& e) {
        Fehler(e, "frm6_btn1_AktualisierenClick");
    }
}

// Shows the fields of the clicked entry as ticks and remembers its title and mask. The grid and
// zMaske stay as they are until frm6_btn1_ListeActClick applies them. An entry without a mask
// changes nothing.
void TForm6::frm6_lb1_AuswahlClick(QObject*) {
    try {
        const int i = frm6_lb1_Auswahl->ItemIndex();
        if (i < 0) return;
        const QString eintrag = frm6_lb1_Auswahl->Item(i);
        const QString maske = PersoenlicheListeMaske(eintrag);
        if (maske.isEmpty()) return;
        FelderAnwenden(maske, false);
        zPersoTitel = PersoenlicheListeTitel(eintrag);
        zPersoMaske = maske;
    } catch (const std::exception& e) {
        Fehler(e, "frm6_lb1_AuswahlClick");
    }
}

// Does the same as the button below the list, but insists on a selected entry first.
void TForm6::frm6_img1_LadenClick(QObject*) {
    try {
        if (frm6_lb1_Auswahl->ItemIndex() < 0) {
            vcl::MsgBox(QStringLiteral("Markieren Sie erst in der Liste einen Eintrag.\r\rSie können eine Auswahl auch "
                                       "mit einem Doppelklick\rder linken Maustaste auslösen."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        frm6_btn1_ListeAktClick(frm6_btn1_ListeAkt);
    } catch (const std::exception& e) {
        Fehler(e, "frm6_img1_LadenClick");
    }
}

void TForm6::frm6_btn1_ListeAktClick(QObject*) {
    try {
        frm6_clbOptionen->hide();
        const int gewaehlt = frm6_lb1_Auswahl->ItemIndex();
        zPersoTitel = gewaehlt >= 0 ? PersoenlicheListeTitel(frm6_lb1_Auswahl->Item(gewaehlt))
                                    : QStringLiteral("<keine Angabe>");
        // The ticks count, not the mask stored with the entry, so changes made after selecting it
        // take effect without being saved.
        zMaske = FelderMaske();
        zPersoMaske = zMaske;
        iPersoIndex = gewaehlt;
        frm6_lblTitel1->setCaption(QStringLiteral("Persönliche Liste - ") + zPersoTitel);
        frm6_grdDaten->hide();
        const int m = frm6_clb1_Felder->Count() - 1;
        // The grid is hidden meanwhile so that the single width changes do not show.
        for (int c = 0; c < m && c < frm6_grdDaten->ColCount(); ++c) {
            const int f = common::SpaltenFeld(Form1 ? Form1->zFeldAuftrL : QString(), c);
            const int w = lzQuelle ? lzQuelle->ColWidths(c) : 75;
            // Width 0 hides a column, and the export leaves such columns out of its selection.
            // Shown columns take the source width from 50 upwards, otherwise 75: 120 stays 120,
            // while 30 or a column hidden in the source becomes 75.
            frm6_grdDaten->setColWidth(c, MaskeZeigt(zMaske, f) ? (w >= 50 ? w : 75) : 0);
        }
        frm6_grdDaten->show();
        vcl::ProcessMessages();
        // Toggles the panel, so a call from the open panel closes it and uncovers the grid.
        frm6_panPersoenlich->setVisible(!frm6_panPersoenlich->isVisible());
    } catch (const std::exception& e) {
        Fehler(e, "frm6_btn1_ListeAktClick");
    }
}

// Acts only when item 1 has just been unticked and ticks it again before the message appears.
// FelderAnwenden keeps the same rule for masks.
void TForm6::frm6_clb1_FelderClickCheck(QObject*) {
    if (frm6_clb1_Felder->ItemIndex() != 1 || frm6_clb1_Felder->Checked(1)) return;
    frm6_clb1_Felder->setChecked(1, true);
    vcl::MsgBox(QStringLiteral("Das Feld '") + common::DateiPipe(common::kPipeLesen, 1, Form1 ? Form1->zTAuftrag : QString()) +
                    QStringLiteral("' muss immer aktiviert sein."),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

void TForm6::frm6_imgPersoenlichClick(QObject*) {
    frm6_panPersoenlich->setVisible(!frm6_panPersoenlich->isVisible());
    // The panel overlaps the grid, which is a sibling widget, so it has to be brought to the front
    // when it opens.
    if (frm6_panPersoenlich->isVisible()) frm6_panPersoenlich->raise();
}

}  // namespace kortavel
