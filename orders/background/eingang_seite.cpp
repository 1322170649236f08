// The page "Eingang": the controls of the pool and its small commands (stop
// box, cycle, clearing, manual move, copying the statement, options).

#include <QBoxLayout>
#include <QStyle>
#include <exception>

#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/background/eingang_bilder.h"
#include "orders/background/eingang_meldung.h"
#include "orders/background/eingang_seite.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Takes the icon from the parent's style, so `parent` must not be null; stretching fits whatever
// size the style delivers into the fixed 20 x 20 pixels.
vcl::TImage* EingangsBild(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap art) {
    auto* img = Neu<vcl::TImage>(parent, name);
    img->setPicture(parent->style()->standardPixmap(art));
    img->setStretch(true);
    img->setFixedSize(20, 20);
    img->setHint(hint);
    return img;
}

}  // namespace

// The page object can exist before its controls do: Eingang() makes it on first use, while its
// component pointers stay null until Anlegen() has run.
void EingangSeiteAnlegen(TForm1& f) {
    EingangSeite& s = Eingang(f);
    s.Anlegen();
}

// Builds the controls first, then the row that holds them, and binds the handlers last. The stop
// box, the cycle box, the merge button and the pool grid belong to the window and must exist
// before this runs.
void EingangSeite::Anlegen() {
    QWidget* seite = f.frm1_tabEingang;
    auto* v = qobject_cast<QBoxLayout*>(seite->layout());

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    frm1_btn8_Aktuell = Neu<vcl::TButton>(seite, "frm1_btn8_Aktuell");
    frm1_btn8_Aktuell->setCaption("Abfrage jetzt manuell ausführen");
    frm1_ed8_ZeitStart = Neu<vcl::TEdit>(seite, "frm1_ed8_ZeitStart");
    frm1_ed8_ZeitStart->setReadOnly(true);
    frm1_ed8_ZeitStart->setFixedWidth(130);
    frm1_ed8_ZeitStart->setHint("Abfrage ab (Beginn des letzten Abfragefensters)");
    frm1_lbl8_Anzahl = Neu<vcl::TLabel>(seite, "frm1_lbl8_Anzahl");
    frm1_lbl8_Anzahl->setCaption("Auftragsliste (0):");
    frm1_lbl8_Zaehler = Neu<vcl::TLabel>(seite, "frm1_lbl8_Zaehler");
    frm1_lbl8_Zaehler->setCaption("0");
    // Hidden and not added to the row below; the merge resets both its caption and its Tag.
    frm1_lbl8_Zaehler->hide();
    frm1_lbl8_Verarbeitet = Neu<vcl::TLabel>(seite, "frm1_lbl8_Verarbeitet");
    frm1_lbl8_Verarbeitet->hide();
    frm1_lbl8_Thread = Neu<vcl::TLabel>(seite, "frm1_lbl8_Thread");
    frm1_lbl8_Thread->hide();
    frm1_img8_LoeschAlle =
        EingangsBild(seite, "frm1_img8_LoeschAlle", "Alle Auftragseingänge löschen", QStyle::SP_TrashIcon);
    frm1_img8_Verschieben =
        EingangsBild(seite, "frm1_img8_Verschieben", "Meldungen in Reiter 'Liste' eintragen", QStyle::SP_ArrowLeft);
    frm1_img8_ZWKopieren = EingangsBild(seite, "frm1_img8_ZWKopieren", "SQL Befehl in Zwischenablage kopieren",
                                        QStyle::SP_FileDialogDetailedView);
    frm1_imgEingang =
        EingangsBild(seite, "frm1_imgEingang", "Warnung! Verarbeiten von Eingangsmeldungen ist deaktiviert!",
                     QStyle::SP_MessageBoxWarning);
    frm1_imgEingang->hide();
    zeile->addWidget(frm1_btn8_Aktuell);
    zeile->addWidget(frm1_imgEingang);
    zeile->addWidget(frm1_ed8_ZeitStart);
    zeile->addWidget(frm1_lbl8_Anzahl);
    zeile->addWidget(frm1_lbl8_Verarbeitet);
    zeile->addWidget(frm1_lbl8_Thread);
    zeile->addStretch(1);
    // the settings image and its option list are the window's, like those of the other pages
    for (vcl::TImage* b : {frm1_img8_Verschieben, frm1_img8_LoeschAlle, frm1_img8_ZWKopieren})
        zeile->addWidget(b);
    EingangBilderAnlegen(f, zeile);
    EingangsmeldungAnbinden(f);
    // The row goes in before the layout's last item: with three items the index is 2, between the
    // second and the third. In an empty layout the index is -1, which Qt takes as appending.
    if (v) v->insertLayout(v->count() - 1, zeile);

    frm1_btn8_Aktuell->OnClick = vcl::method(this, &EingangSeite::frm1_btn8_AktuellClick);
    // The merge takes an int instead of a sender, so it needs a lambda; the 0 has no meaning.
    f.frm1_btn8_Verarbeiten->OnClick = [this](QObject*) { frm1_btn8_VerarbeitenClick(0); };
    f.frm1_chk8_Stopp->OnClick = vcl::method(this, &EingangSeite::frm1_chk8_StoppClick);
    f.frm1_cb8_Zyklus->OnChange = vcl::method(this, &EingangSeite::frm1_cb8_ZyklusChange);
    frm1_img8_LoeschAlle->OnClick = vcl::method(this, &EingangSeite::frm1_img8_LoeschAlleClick);
    frm1_img8_Verschieben->OnClick = vcl::method(this, &EingangSeite::frm1_img8_VerschiebenClick);
    frm1_img8_ZWKopieren->OnClick = vcl::method(this, &EingangSeite::frm1_img8_ZWKopierenClick);
}

// Tag tells the sources apart: 0 is the user, any other value the program. Only a user's change is
// questioned and written to the Journal; the program's own changes just update the warning picture
// and, during a poll, the state to be restored after it.
void EingangSeite::frm1_chk8_StoppClick(QObject* Sender) {
    (void)Sender;
    const int tag = f.frm1_chk8_Stopp->takeTag();
    const bool an = f.frm1_chk8_Stopp->Checked();
    // the box reports every change of state, a click of the program's after setting it
    // once more: a run that finds the state it left changes nothing
    const bool wechsel = an != stoppStand;
    // Stored before anything is asked, because the setChecked(false) below runs this handler again
    // and must find the state it is leaving.
    stoppStand = an;
    if (tag == 0 && !wechsel) {
        frm1_imgEingang->setVisible(an);
        return;
    }
    if (tag == 0) {
        // Only stopping needs the permission and the confirmation; switching the processing on
        // again goes straight to the Journal.
        if (an) {
            bool darf = common::Sicherheit(1, 95);
            if (darf)
                darf = vcl::MsgBox("Wollen Sie wirklich die Verarbeitung von eingehenden\rMeldungen jetzt stoppen!?\r\r"
                                   "Sie erhalten dann nur noch aktuelle Auftragsdaten,\rwenn Sie im Reiter 'Eingang' "
                                   "die Schaltfläche 'Liste\raktualisieren' manuell auslösen.\r",
                                   "Sicherheitswarnung", vcl::mbYesNo | vcl::mbIconError) == vcl::idYes;
            if (!darf) {
                // The refused tick is taken back with Tag 1, so the nested run treats it as the
                // program's change and asks nothing. That run also sets `stoppStand` back to
                // false, so the user's next tick counts as a change again.
                f.frm1_chk8_Stopp->Tag = 1;
                f.frm1_chk8_Stopp->setChecked(false);
                f.frm1_chk8_Stopp->Tag = 0;
                frm1_imgEingang->hide();
                return;
            }
        }
        // a poll running now gives the box back as the user left it
        if (pollHaeltStopp) stoppDanach = an;
        const QString text = QStringLiteral("Pool Eingang - Auftrag: Verarbeitung wurde manuell ") +
                             (an ? "GESTOPPT!" : " gestartet.");
        Protokoll(text, kMagenta, 6);
    } else if (pollHaeltStopp && !pollSetztStopp) {
        // the program (closing) set the box while a poll holds it: that stays after the poll
        stoppDanach = an;
    }
    // The box is read again here, since `an` was taken before the question was shown.
    frm1_imgEingang->setVisible(f.frm1_chk8_Stopp->Checked());
}

void EingangSeite::frm1_cb8_ZyklusChange(QObject* Sender) {
    (void)Sender;
    bool zahl = false;
    const int n = f.frm1_cb8_Zyklus->Text().trimmed().toInt(&zahl);
    // The cycle is kept in seconds and the timer takes milliseconds: "30" gives 30 and 30000. Text
    // that is not an integer falls back to 5 seconds.
    f.iZyklusE = zahl ? n : 5;
    f.frm1_tmrThreadE->setInterval(f.iZyklusE * 1000);
}

// Either pointer may be null and is then skipped. The entry is looked up by its text, so 45
// seconds sets 45000 ms and selects "45". iZyklusE is not touched here.
void ZyklusAnwenden(vcl::TComboBox* box, vcl::TTimer* timer, int sekunden) {
    if (timer) timer->setInterval(sekunden * 1000);
    if (box) box->setItemIndex(box->IndexOf(QString::number(sekunden)));
}

void EingangSeite::frm1_img8_LoeschAlleClick(QObject* Sender) {
    (void)Sender;
    try {
        if (!common::Sicherheit(1, 97)) return;
        vcl::TStringGrid* pool = f.frm1_grd8_Liste;
        const int n = pool->RowCount() - 1;
        // An empty pool has two forms: the heading alone after a merge (n is 0), or one blank row
        // after clearing (n is 1). Testing n first keeps row 1 from being read when it does not
        // exist.
        if (n == 0 || pool->Cells(0, 1).isEmpty()) {
            vcl::MsgBox("Es sind keine Auftragseingänge zum Löschen vorhanden.", QString());
            return;
        }
        // "No" is the default button, so pressing Enter by habit does not empty the pool.
        if (vcl::MsgBox("Wollen Sie wirklich den Eingangspool komplett leeren?\r\rAnzahl Aufträge: " +
                            QString::number(n),
                        "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        // Leaves the heading and one row, whose first cell is then blanked; this is the second
        // empty form tested above.
        pool->setRowCount(2);
        pool->setCell(0, 1, QString());
        pool->Repaint();
        // The cleared orders were not merged into the list, so only reloading it brings their
        // changes in.
        vcl::MsgBox("Es wird empfohlen, im Reiter 'Liste' die Daten mit der\rSchaltfläche 'Liste aktualisieren' neu "
                    "aufzubauen, da Sie\rsonst unter Umständen nicht den aktuellen Auftragsbestand\rmehr haben.",
                    "Sicherheitsabfrage", vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        // Shown here because an exception must not leave a handler and run into Qt's event loop.
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_img8_LoeschAlleClick()", vcl::mbOK);
    }
}

void EingangSeite::frm1_img8_VerschiebenClick(QObject* Sender) {
    (void)Sender;
    try {
        // the orders the pool shows: an emptied pool keeps one empty row, a merged one its markers
        vcl::TStringGrid* pool = f.frm1_grd8_Liste;
        int n = 0;
        // Starts below the heading and counts real orders only: two orders and one marker row give
        // 2, where the row count alone would say 3.
        for (int r = 1; r < pool->RowCount(); ++r)
            if (IstPoolAuftrag(pool->model()->cell(0, r))) ++n;
        if (n == 0) {
            vcl::MsgBox("Es sind keine Meldungen zum Eintragen vorhanden.", QString());
            return;
        }
        const QString anzahl = QString::number(n);
        if (vcl::MsgBox("Wollen Sie jetzt die Aufträge (" + anzahl + ") in den Reiter 'Liste' verschieben?",
                        "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // Records the trigger, not the result: the merge returns at once while the editor holds
        // unsaved input, and the orders then stay in the pool.
        if (f.oLogbuch)
            Protokoll("Verschieben der Aufträge manuell ausgelöst (" + anzahl + ")", kLila, 4);
        // The merge walks the pool itself, so the number confirmed above is information for the
        // user and no limit on what is moved.
        frm1_btn8_VerarbeitenClick(0);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_img8_VerschiebenClick()", vcl::mbOK);
    }
}

void EingangSeite::frm1_img8_ZWKopierenClick(QObject* Sender) {
    (void)Sender;
    try {
        // Copies the text the memo holds at this moment; no statement is built here. The status
        // line follows only if this call did not throw.
        vcl::services().SetClipboardText(f.frm1_mem8_SQL->Text());
        f.frm1_stbStatus->Panels(0).setText("#SQL Befehl in die Zwischenablage kopiert.");
        f.frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_img8_ZWKopierenClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
