// The pages "Historie" and "Journal": showing an order's history, the entry a
// save adds, clearing the history, clearing the journal. The view holds one
// logical entry per line; a save builds field 29 from those lines.

#include <QBoxLayout>
#include <QStyle>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/benutzerliste.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/klickbild.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/auftrag_eintragen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragszeile.h"
#include "orders/orders/historie.h"
#include "orders/orders/historie_vorlage.h"
#include "platform/services.h"
#include "platform/sqltext.h"

namespace kortavel {

// Adds the controls of both pages to layouts that already exist. The history tab must carry a box
// layout whose first item is the header row: the counter and the buttons are created only in that
// branch, and their handlers are bound after it.
void TForm1::HistorieSeiteAnlegen() {
    // "Historie": counter, refresh (debug), clear
    if (auto* seite = qobject_cast<QBoxLayout*>(frm1_tabHistorie->layout())) {
        auto* kopf = qobject_cast<QBoxLayout*>(seite->itemAt(0)->layout());
        frm1_lbl6_Zaehler = Neu<vcl::TLabel>(frm1_tabHistorie, "frm1_lbl6_Zaehler");
        frm1_btn6_Aktuell = Neu<vcl::TButton>(frm1_tabHistorie, "frm1_btn6_Aktuell");
        frm1_btn6_Aktuell->setCaption(QStringLiteral("Akt."));
        frm1_btn6_Aktuell->hide();  // debug mode shows it
        frm1_img6_Loeschen = KlickBild(frm1_tabHistorie, "frm1_img6_Loeschen", QStringLiteral("Historie löschen"),
                                       QStyle::SP_DialogDiscardButton, 18);
        // The cast gives null when the first item is no box layout; the controls then exist but
        // are not placed in the header.
        if (kopf) {
            // The counter goes right behind the first item of the header, the buttons to its end
            // in the order of these calls.
            kopf->insertWidget(1, frm1_lbl6_Zaehler);
            kopf->addWidget(frm1_btn6_Aktuell);
            kopf->addWidget(frm1_img6_Loeschen);
            kopf->addWidget(HistorieVorlageAnlegen(*this));
        }
    }
    frm1_lbl6_Zeit->setCaption(QStringLiteral("Letzte Aktualisierung:"));
    frm1_lblTab6 = Neu<vcl::TLabel>(frm1_tabHistorie, "frm1_lblTab6");
    // Stays hidden until HistorieZeigen gets at least one entry.
    frm1_lblTab6->hide();
    frm1_btn6_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn6_AktuellClick);
    frm1_img6_Loeschen->OnClick = vcl::method(this, &TForm1::frm1_img6_LoeschenClick);

    // "Journal": clear
    frm1_img9_Loeschen =
        KlickBild(frm1_tabJournal, "frm1_img9_Loeschen", QStringLiteral("Aktuelle Meldungseinträge löschen"),
                  QStyle::SP_DialogDiscardButton, 18);
    frm1_img9_Loeschen->OnClick = vcl::method(this, &TForm1::frm1_img9_LoeschenClick);
    if (auto* seite = qobject_cast<QBoxLayout*>(frm1_tabJournal->layout())) {
        auto* kopf = new QHBoxLayout;
        // The stretch takes the free width and pushes the picture to the right edge.
        kopf->addStretch(1);
        kopf->addWidget(frm1_img9_Loeschen);
        seite->insertLayout(0, kopf);
    }
    frm1_lblTab9 = Neu<vcl::TLabel>(frm1_tabJournal, "frm1_lblTab9");
    frm1_lblTab9->hide();
}

namespace {

// Puts a list of entries into the view and brings the counter, the tab mark and the time up to
// date with it. The count is that of the entries passed in, which can be fewer than the order has
// stored. The order record itself is not touched.
void HistorieZeigen(TForm1& f, const QStringList& eintraege) {
    f.frm1_mem6_Historie->setWordWrap(f.oWordWrapHistorie);
    QStringList gezeigt;
    gezeigt.reserve(eintraege.size());
    for (const QString& e : eintraege) gezeigt << HistorieZeichenLesbar(e);
    f.frm1_mem6_Historie->setLinesMitUmbruechen(gezeigt);
    const int n = int(eintraege.size());
    f.frm1_lblTab6->setVisible(n > 0);
    f.frm1_lbl6_Zaehler->Tag = n;
    f.frm1_lbl6_Zaehler->setCaption(QString::number(n));
    f.frm1_lbl6_Zeit->setCaption(QStringLiteral("Letzte Aktualisierung: ") + common::ZeitStempel(12).trimmed());
}

// Reads the clock and the form at the moment of the call, so the head names the user, PC and
// employee set right then.
QString Kopf(const TForm1& f) {
    return HistorieKopf(common::ZeitStempel(12), common::BenutzerName(f.zBenutzerAktuell),
                        f.frm1_lblPCName->Caption().toLower(), f.frm1_cbMitarbeiter->Text());
}

}  // namespace

// The button's tag chooses the work: 0 shows the stored entries, 1 shows them with the entry of
// the coming save added, and other values leave the view as it is. Both read the history from the
// record in the grid, so that cell has to be current before the click.
void TForm1::frm1_btn6_AktuellClick(QObject*) {
    const int modus = frm1_btn6_Aktuell->takeTag();
    try {
        const QString auftrag = frm1_grd2_Auftrag->Cells(1, 0);
        if (auftrag.isEmpty()) return;
        const QStringList gespeichert = HistorieEintraege(common::FeldRoh(auftrag, feld::Historie));
        if (modus == 0) {
            // a history longer than the view's 25 lines stays whole when the maximum allows it
            const int zeigen = std::max(kHistorieAnzeige, frm1_lbl6_HistoMax->Tag);
            // A maximum of 3 gives up to 25 entries, a maximum of 40 up to 40; mid passes a
            // shorter list whole.
            HistorieZeigen(*this, gespeichert.mid(0, zeigen));
        } else if (modus == 1) {
            // Writes the default of 3 into the label too, so the maximum on screen is the one
            // HistorieAnfuegen applies.
            if (frm1_lbl6_HistoMax->Tag == 0) {
                frm1_lbl6_HistoMax->Tag = HistorieMaximum(0);
                frm1_lbl6_HistoMax->setCaption(QStringLiteral("Maximale Anzahl von Einträgen: ") +
                                               QString::number(frm1_lbl6_HistoMax->Tag));
            }
            // the order is new at its first save, whatever the editor took up
            const bool neu = oErstEintrag || (frm1_symNeu && frm1_symNeu->Tag == 1);
            // An empty earlier record makes HistorieEintrag write "[Auftrag neu angelegt]";
            // otherwise the entry carries the record kept in frm1_lbl2_AuftragOrg.
            const QString eintrag = HistorieEintrag(Kopf(*this), neu ? QString() : frm1_lbl2_AuftragOrg->Caption());
            // With a maximum of 3 and the entries A, B and C, the view shows B, C and the new one.
            HistorieZeigen(*this, HistorieAnfuegen(gespeichert, eintrag, frm1_lbl6_HistoMax->Tag));
        }
    } catch (const std::exception& e) {
        // Caught here because an exception must not travel out of a handler into Qt's event loop.
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn6_AktuellClick()"));
    }
}

// Replaces the whole history by one entry that says it was cleared, and stores the order. In the
// editor the record in the grid is used and saved by the editor's own command; outside it the row
// is read again first and stored directly.
void TForm1::frm1_img6_LoeschenClick(QObject*) {
    try {
        if (!common::Sicherheit(1, 27)) return;
        if (frm1_mem6_Historie->LineCount() == 0) {
            vcl::MsgBox(QStringLiteral("Es sind keine Einträge in der Historie vorhanden.\r\rFunktion daher nicht notwendig."),
                        zProgramm, vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        QString auftrag = frm1_grd2_Auftrag->Cells(1, 0);
        if (auftrag.isEmpty()) return;
        const QString nummer = common::FeldRoh(auftrag, feld::Auftragnummer);
        // "No" is the default button, so a hasty Enter clears nothing.
        if (vcl::MsgBox(QStringLiteral("Wollen Sie wirklich vom Auftrag >") + nummer +
                            QStringLiteral("< die aktuelle Historie löschen!?"),
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) !=
            vcl::idYes)
            return;

        // Taken once, so that the reading here and the storing further down follow the same route.
        const bool eingabe = frm1_lblEintragen->Visible();
        if (!eingabe) {
            // outside the editor the stored row is the one to clear: read it again and respect its lock
            if (!DatenbankVerbunden(*this)) {
                vcl::MsgBox(QStringLiteral("Historie gelöscht: 0"), zProgramm);
                return;
            }
            const ZeilenStand s = AuftragStandLesen(SperrOrt{lzBank, zHochkomma, frm1_rtf1_Status}, nummer);
            const QString gelesen = s.record;
            // Nothing is cleared when the read failed, the row is gone or the record carries
            // another order number.
            if (!s.gelesen || !s.vorhanden || common::FeldRoh(gelesen, feld::Auftragnummer) != nummer) {
                vcl::MsgBox(QStringLiteral("Historie gelöscht: 0"), zProgramm);
                return;
            }
            // The lock is tested on the record just read and before the form takes it over, so a
            // refusal leaves the grid, the view and the kept record as they were.
            if (!SchlossUebergehen() && SchlossFunktionen(99, false, gelesen) != -1) return;
            auftrag = gelesen;
            // Becomes the earlier record that the next history entry carries, so it has to be the
            // row as read now.
            frm1_lbl2_AuftragOrg->setCaption(gelesen);
            // the save writes the history and its own fields over the row as read now
            zStandNr = nummer;
            zStand = s.stand;
            zStandRecord = s.record;
        }

        const QString eintrag = HistorieGeloescht(Kopf(*this));
        // Field 29 becomes "°", the clearing entry and "°"; the other fields of the record stay.
        auftrag = common::DateiPipe(common::kPipeErsetzen, feld::Historie, auftrag, HistorieFeld({eintrag}));
        // Has to come before the store, because frm1_btn6_AktuellClick takes the stored entries
        // from this cell.
        frm1_grd2_Auftrag->setCell(1, 0, auftrag);
        HistorieZeigen(*this, {eintrag});

        // stored at once; the store adds its own entry behind the clearing entry
        if (eingabe) {
            frm1_lblEintragenClick(frm1_lblEintragen);
        } else {
            const int ok = AuftragEintragen(1, 0, 0, auftrag, QString(), frm1_grd1_Liste);
            // Shows -1 for a stored clearing and 0 for any other result, in the same form as the
            // early exits above.
            vcl::MsgBox(QStringLiteral("Historie gelöscht: ") + (ok == 1 ? QStringLiteral("-1") : QStringLiteral("0")),
                        zProgramm);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img6_LoeschenClick()"));
    }
}

// Empties the journal on the page after a question; the order and its history are not involved.
// Text of nothing but blanks and line breaks counts as empty.
void TForm1::frm1_img9_LoeschenClick(QObject*) {
    if (frm1_rtf9_Journal->Text().trimmed().isEmpty()) {
        vcl::MsgBox(QStringLiteral("Es sind keine Zeilen zum Löschen vorhanden."), zProgramm);
        return;
    }
    if (vcl::MsgBox(QStringLiteral("Wollen Sie das Journal wirklich löschen?"), QStringLiteral("Sicherheitsabfrage"),
                    vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
        return;
    frm1_lblTab9->hide();
    frm1_rtf9_Journal->Clear();
}

}  // namespace kortavel
