// Commands of the order editor: save (F6), abandon (Esc) and the change marker
// of the date panel's calendar.
#include "common/db_protokoll.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_eintragen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/neuer_auftrag.h"
#include "orders/orders/statustexte.h"
#include "orders/orders/undo_bild.h"
#include "platform/services.h"

#include <exception>

namespace kortavel {

namespace {

// Length of the last-orders list.
constexpr int kLetzteMax = 25;

// The save labels are enabled again on every way out of a save.
class SpeichernSperre {
public:
    explicit SpeichernSperre(TForm1& f) : f_(f) { setzen(false); }
    ~SpeichernSperre() { setzen(true); }

private:
    void setzen(bool an) {
        f_.frm1_lblEintragen->setEnabled(an);
        if (f_.frm1_lbl2_Eintragen) f_.frm1_lbl2_Eintragen->setEnabled(an);
    }
    TForm1& f_;
};

// A new order (a copy too: it is stored as a new one) with typed entries is given
// up only when the user says so; one with nothing typed since it was begun closes at once.
bool NeuenAuftragAufgeben(TForm1& f) {
    if ((f.frm1_symNeu->Tag != 1 && !f.oErstEintrag) || !f.frm1_lblEintragen->Visible()) return true;
    if (!NeuEingabenVorhanden(f)) return true;
    return vcl::MsgBox(QStringLiteral("Der neue Auftrag >") +
                           common::FeldGetrimmt(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer) +
                           QStringLiteral("< ist noch nicht eingetragen.\r\r") +
                           QStringLiteral("Wollen Sie Ihre Eingaben wirklich verwerfen?"),
                       QStringLiteral("Sicherheitsabfrage"),
                       vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) == vcl::idYes;
}

}  // namespace

void TForm1::frm1_lblEintragenClick(QObject* Sender) {
    (void)Sender;
    AuftragBefehleAnlegen();
    try {
        if (!common::Sicherheit(1, 21)) return;
        // a save is running
        if (!frm1_lblEintragen->Enabled()) return;
        SpeichernSperre sperre(*this);

        // open input panels are applied first; an edit they begin on a field changed
        // elsewhere too stops here: the notice names it, and the user decides
        oFeldKonflikt = false;
        if (frm1_pan2_Bereich && frm1_pan2_Bereich->Visible()) {
            // a value refused as too long stays in its input; the order is not stored without it
            if (!FeldEingabeUebernehmen()) return;
            vcl::ProcessMessages();
        }
        if (frm1_pan2_Termin && frm1_pan2_Termin->Visible()) {
            frm1_btn2_TerminOKClick(frm1_btn2_TerminOK);
            vcl::ProcessMessages();
        }
        // an input opened and taken unchanged began no edit: nothing is stored, and the
        // order as shown (read before a save elsewhere) never overwrites what is stored now
        if (!frm1_lblEintragen->Visible() || oFeldKonflikt) return;

        // the record as typed: apostrophes stay, the data layer escapes every value
        const QString r = frm1_grd2_Auftrag->Cells(1, 0);
        if (!SchlossUebergehen() && SchlossFunktionen(99, false, r) == 0) return;

        const QString nummer = common::FeldGetrimmt(r, feld::Auftragnummer);
        if (oDebug)
            vcl::MsgBox(QStringLiteral("Trage Auftragsdaten >") + nummer + QStringLiteral("< ein:\r\r") + r,
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
        if (!nummer.isEmpty() && nummer == zEintragNr) {
            vcl::MsgBox(QStringLiteral("Der aktuelle Auftrag >") + nummer + QStringLiteral("< wird\r") +
                            QStringLiteral("zur Zeit noch in der DB eingetragen.\r\r") +
                            QStringLiteral("Bitte wiederholen Sie Ihren Vorgang in ein\r") +
                            QStringLiteral("ein bis zwei Minuten."),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        zEintragNr = nummer;
        const int ergebnis = AuftragEintragen(1, 0, 0, r, QString(), frm1_grd1_Liste);
        zEintragNr.clear();
        // refused or failed: the editor stays in edit mode with the input, its
        // stamp included (the next key does not stamp the text a second time)
        if (ergebnis != 1) return;
        // stored: the next edit stamps again
        frm1_rtf3_Auftrag->Tag = 0;

        // the stored record (its number may be a fresh one) heads the last-orders list
        const QString gespeichert = frm1_grd2_Auftrag->Cells(1, 0);
        while (frm1_lbLastAuf->Count() >= kLetzteMax) frm1_lbLastAuf->Delete(frm1_lbLastAuf->Count() - 1);
        frm1_lbLastAuf->Insert(0, common::FeldGetrimmt(gespeichert, feld::Auftragnummer) + QStringLiteral("   ") +
                                      common::FeldGetrimmt(gespeichert, feld::DatumZeit) + QStringLiteral("   ") +
                                      common::FeldGetrimmt(gespeichert, feld::Auftrag));
        vcl::ProcessMessages();
        frm1_lblAbbruch->Tag = 1;
        frm1_lblAbbruchClick(frm1_lblAbbruch);
    } catch (const std::exception& e) {
        zEintragNr.clear();
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_lblEintragenClick()"));
    }
}

void TForm1::frm1_lblAbbruchClick(QObject* Sender) {
    (void)Sender;
    AuftragBefehleAnlegen();
    try {
        // Tag 1: after a save; 2: nothing left to lose (the undo took every change back)
        if (frm1_lblAbbruch->Tag == 0 && !NeuenAuftragAufgeben(*this)) return;
        if (frm1_pan2_Termin && frm1_pan2_Termin->Visible()) {
            frm1_btn2_TerminCancelClick(frm1_btn2_TerminCancel);
            vcl::ProcessMessages();
        }
        if (frm1_pan2_Bereich && frm1_pan2_Bereich->Visible() && frm1_btn2_BereichCancel) {
            frm1_btn2_BereichCancel->Click();
            vcl::ProcessMessages();
        }
        const int nachSpeichern = frm1_lblAbbruch->takeTag();
        const QString r = frm1_grd2_Auftrag->Cells(1, 0);
        // only our own edit lock is released; the save has emptied it already, and a
        // new order never saved has no row and no lock of ours
        const bool neuerAuftrag = oErstEintrag || frm1_symNeu->Tag == 1;
        const bool freigeben = nachSpeichern != 1 && !neuerAuftrag;
        // a release that failed leaves our lock stored: it stays shown below
        const QString bleibt = freigeben && SchlossFunktionen(91, false, r) != 1 ? frm1_pan1_Schloss->Hint() : QString();

        frm1_symNeu->setDown(false);
        frm1_symNeu->Tag = 0;
        oErstEintrag = false;
        zKopieGanz.clear();
        NeuBeginnVergessen(*this);
        lzUndo.clear();
        UndoBildSetzen(frm1_img2_Undo, 0);
        vcl::ProcessMessages();

        if (nachSpeichern == 1) {
            // re-select the saved order unless the status filter hides it
            zAuftragNrAktuell = common::FeldGetrimmt(r, feld::Auftragnummer);
            // the show flags are indexed by status code, one above the status's position
            const int status = StatusTexte(kStatusPosition, 0, common::FeldGetrimmt(r, feld::Status)) + 1;
            if (status >= 1 && status < int(oStatusZeigen.size()) && !oStatusZeigen[size_t(status)])
                zAuftragNrAktuell.clear();
            // the reload re-selects the number of the order panel: the stored number (a first
            // save may have given a fresh one), none when its status is not shown
            frm1_lblAuftragNr->setCaption(zAuftragNrAktuell);
            const common::db::NachSpeichern gespeichert(common::FeldGetrimmt(r, feld::Auftragnummer));
            frm1_btn1_AktuellClick(frm1_btn1_Aktuell);
            // the order selected is read for its page once the change timer runs: a
            // failed read then still tells that the save was stored
            if (frm1_tmrWechsel->Enabled() && frm1_tmrWechsel->Tag == 0)
                zGespeichertLesen.emplace(common::FeldGetrimmt(r, feld::Auftragnummer));
        }
        // after a save the list reload sets the normal window mode itself; a reload
        // that failed leaves the edit labels up, so the mode is set here instead
        if (nachSpeichern != 1 || frm1_lblEintragen->Visible()) {
            frm1_btnMarkieren->Tag = 0;
            frm1_btnMarkierenClick(frm1_btnMarkieren);
        }
        if (nachSpeichern != 1 && frm1_btn2_Aktuell) {
            // the list's current order back into the data page
            frm1_btn2_Aktuell->Tag = 0;
            frm1_btn2_Aktuell->Click();
            // the list's copy (also when the order could not be read again) does not know the lock
            const QString gezeigt = frm1_grd2_Auftrag->Cells(1, 0);
            if (!bleibt.isEmpty() && !SchlossUebergehen() &&
                common::FeldGetrimmt(gezeigt, feld::Auftragnummer) == common::FeldGetrimmt(r, feld::Auftragnummer))
                SchlossFunktionen(1, false, common::FeldErsetzt(gezeigt, feld::Schutz, bleibt));
        }
        vcl::ProcessMessages();
        frm1_lbl2_AuftragAkt->setCaption(QString());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_lblAbbruchClick()"));
    }
}

}  // namespace kortavel
