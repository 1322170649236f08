// Edit mode entry: every change of an order on the page "Daten" passes through
// frm1_btn2_EingabeClick, which takes the working record into the grids, takes
// the edit lock and switches the window into edit mode. Without the lock the
// window stays out of edit mode and the grids show the order as loaded again.


#include <exception>
#include <optional>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/sanduhr_sichtbar.h"
#include "common/vorlagen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_eintragen.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/auftragszeile.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/datenzeilen.h"
#include "platform/eingabeschleuse.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// An edit lock of this user and computer that this copy does not hold: left over,
// or held by another running copy of this workstation.
bool ArbeitsplatzSperreNichtGehalten(const TForm1& f, const QString& record) {
    const QString schutz = common::FeldRoh(record, feld::Schutz);
    const QString benutzer = common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell, QStringLiteral("!!"));
    return SperrArtVon(schutz) == SperrArt::Bearbeitung &&
           IstEigeneSperre(schutz, benutzer, f.frm1_lblPCName->Caption()) &&
           !f.GehalteneSperren().contains(common::FeldRoh(record, feld::Auftragnummer));
}

// Fields with their own pickers: after them the input does not move on by itself.
const QString kOhneWeiter = QStringLiteral("|1|3|6|7|10|11|14||||");

// Field n's value as the notice shows it: on one line, a long one shortened.
QString Gezeigt(int n, const QString& wert) {
    QString w = common::AuftragstextLesbar(FeldGezeigt(n, wert));
    w.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    constexpr int kMax = 120;
    if (w.size() > kMax) w = w.left(kMax) + QStringLiteral(" …");
    return QStringLiteral("\"") + w + QStringLiteral("\"");
}

// The fields changed here and elsewhere, each with the value stored now and the
// user's: the user's stays in the field, and the save that took the input stops.
QString BeidseitsMeldung(const TForm1& f, const QList<int>& felder, const QString& eingabe, const QString& gespeichert) {
    QString m = QStringLiteral("\r\rDort wurde auch geändert, was Sie geändert haben:");
    for (const int n : felder) {
        QString titel = common::FeldRoh(f.zTAuftrag, n).trimmed();
        if (titel.isEmpty()) titel = QStringLiteral("Feld ") + QString::number(n);
        m += QStringLiteral("\r") + titel + QStringLiteral(": gespeichert ") + Gezeigt(n, common::FeldRoh(gespeichert, n)) +
             QStringLiteral(", Ihre Eingabe ") + Gezeigt(n, common::FeldRoh(eingabe, n));
    }
    return m + QStringLiteral("\r\rIhre Eingabe steht im Feld. Mit Eintragen (F6) ersetzt sie den gespeicherten Wert;\r") +
           QStringLiteral("soll er bleiben, geben Sie ihn im Feld ein oder nehmen Sie Ihre Eingabe zurück.");
}

// An edit begins: the order's row is read again, so the user edits what is
// stored now and the save writes only over that state. When it changed since it
// was shown, the input that begins the edit moves onto the stored state and
// `meldung` tells so. false when the row cannot be read: the edit is refused.
bool StandZuBeginn(TForm1& f, QString& record, bool neuerAuftrag, bool sperreGenommen, QString& meldung) {
    f.zStandNr.clear();
    f.zStand.clear();
    f.zStandRecord.clear();
    f.zUngewiss.clear();
    f.zUngewissFelder.clear();
    f.zUngewissHistorie.clear();
    f.zUngewissText.clear();
    if (neuerAuftrag) return true;
    const QString nummer = common::FeldRoh(record, feld::Auftragnummer);
    const ZeilenStand s = AuftragStandLesen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, nummer);
    // without the lock check (laptop mode) the database may be out of reach: edited as shown
    if (!s.gelesen && f.SchlossUebergehen()) return true;
    if (!s.gelesen) {
        // without the stored state a save could overwrite what the user never saw
        if (sperreGenommen) f.SchlossFunktionen(91, false, record);
        SperrFehlerMelden(nummer, QString(), f.oDebug, SperrFehlerGrund(f.lzBank, s.fehler));
        return false;
    }
    // a row gone meanwhile is the save's to judge (a deleted order is stored again, an archived one never)
    if (!s.vorhanden) return true;
    f.zStandNr = nummer;
    f.zStand = s.stand;
    f.zStandRecord = s.record;
    // the record the input was made on: before the last field input, else the order shown
    QString basis = f.lzUndo.isEmpty() ? f.frm1_grdAuftrag->Cells(1, 0) : f.lzUndo.last();
    if (common::FeldRoh(basis, feld::Auftragnummer) != nummer) basis = record;
    const QList<int> beide = BeidseitsGeaendert(record, basis, s.record);
    f.oFeldKonflikt = !beide.isEmpty();
    if (beide.isEmpty() && !AnderswoGeaendert(record, basis, s.record)) return true;

    const QString text = common::FeldRoh(record, feld::Auftragstext);
    record = AufGespeichertenStand(record, basis, s.record);
    for (QString& u : f.lzUndo) u = AufGespeichertenStand(u, basis, s.record);
    f.frm1_lbl2_AuftragOrg->setCaption(s.record);
    f.frm1_grdAuftrag->setCell(1, 0, s.record);
    if (common::FeldRoh(record, feld::Auftragstext) != text) f.AuftragTexteZeigen(record);
    // the subject above the text too (the text itself is left alone while it is the same)
    else
        f.frm1_lbl3_Beschreibung->setCaption(" Betrifft: " +
                                             common::DateiPipe(common::kPipeLesen, feld::Betrifft, record));
    // field 14 names the last save through this program; a change made elsewhere
    // leaves it as it was, and then nobody is known
    const QString absender = common::FeldRoh(s.record, feld::Absender);
    const bool bekannt = !absender.trimmed().isEmpty() && absender != common::FeldRoh(basis, feld::Absender);
    meldung = QStringLiteral("Der Auftrag >") + nummer + QStringLiteral("< wurde inzwischen an anderer Stelle geändert") +
              (bekannt ? QStringLiteral(":\r") + absender : QStringLiteral(".")) +
              QStringLiteral("\r\rSie bearbeiten jetzt den gespeicherten Stand;\rIhre Eingabe wird darin übernommen.");
    if (!beide.isEmpty()) meldung += BeidseitsMeldung(f, beide, record, s.record);
    return true;
}

}  // namespace

QString TForm1::MitGespeicherterSperre(const QString& record) {
    // no lock shown: taking the lock judges what is stored
    if (common::FeldRoh(record, feld::Schutz).isEmpty()) return record;
    const ZeilenStand s =
        AuftragStandLesen(SperrOrt{lzBank, zHochkomma, frm1_rtf1_Status}, common::FeldRoh(record, feld::Auftragnummer));
    if (!s.gelesen || !s.vorhanden) return record;
    return common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, common::FeldRoh(s.record, feld::Schutz));
}

bool TForm1::DarfGespeichertBearbeiten(const QString& record) {
    return SchlossUebergehen() || SchlossFunktionen(99, false, MitGespeicherterSperre(record)) == -1;
}

void TForm1::frm1_btn2_EingabeClick(QObject*) {
    // the window runs while the edit opens (hourglass, lock, reading the row): the
    // change timer must not load another order meanwhile
    struct Beginn {
        int& zaehler;
        explicit Beginn(int& z) : zaehler(z) { ++zaehler; }
        ~Beginn() { --zaehler; }
    } beginn(iEingabeBeginnt);
    // keys and clicks meanwhile wait for the edit to be open (or refused)
    const vcl::Eingabeschleuse::Halten halten(lzSchleuse);
    try {
        const int modus = frm1_btn2_Eingabe->takeTag();
        const bool neuAn = frm1_symNeu && frm1_symNeu->isEnabled();
        const bool neuUnten = frm1_symNeu && frm1_symNeu->isDown();
        if (frm1_symNeu) {
            frm1_symNeu->setDown(false);
            frm1_symNeu->setEnabled(false);
        }
        const int zeilen = frm1_grd2_Auftrag->RowCount();
        int zeile = frm1_lbl2_Row->Tag;
        std::optional<common::db::SichtbareSanduhr> sanduhr;
        if (modus == 10) sanduhr.emplace();

        if (modus != 10) {
            QString record;
            switch (modus) {
            case 0:
            case 11: record = frm1_lbl2_AuftragAkt->Caption(); break;
            case 1:
                record = frm1_grdAuftrag->Cells(1, 0);
                frm1_lbl2_AuftragOrg->setCaption(QString());
                zeile = 8;
                break;
            case 2: {
                record = frm1_grd2_Auftrag->Cells(1, 0);
                frm1_lbl2_AuftragOrg->setCaption(QString());
                if (frm1_symNeu) {
                    frm1_symNeu->setDown(true);
                    frm1_symNeu->setEnabled(true);
                }
                frm1_btn2_Aktuell->Tag = 1;
                frm1_btn2_AktuellClick(frm1_btn2_Aktuell);
                const int z = DatenZeile(zFeldAuftrD, feld::Betrifft, zeilen);
                zeile = z >= 0 ? z - 1 : 8;
                frm1_lbl2_Index->Tag = feld::Betrifft;
                break;
            }
            case 3: record = frm1_grd2_Auftrag->Cells(1, 0); break;
            case 4: {
                // a status change: the caller has set status and priority in the caption
                record = frm1_lbl2_AuftragAkt->Caption();
                const int z = DatenZeile(zFeldAuftrD, feld::Zeitaufwand, zeilen);
                if (z >= 0) zeile = z - 1;
                frm1_lbl2_Index->Tag = feld::Zeitaufwand;
                break;
            }
            default: return;
            }
            frm1_lbl2_Row->Tag = zeile;
            // the order is in hand before the window runs: it is the one locked and edited
            sanduhr.emplace();

            // The lock comes first: without it the order is not edited at all.
            // A record that carries a lock text is not locked again, but only edited when the
            // lock permits it (our own lock or protection).
            // A new order has no row to lock and never locks one: its number is only made
            // sure to be free (a number another order has is replaced by a fresh one).
            const bool neuerAuftrag = oErstEintrag || (frm1_symNeu && frm1_symNeu->Tag == 1);
            // a lock shown may be gone since the order was read: the stored one decides
            if (!neuerAuftrag && !SchlossUebergehen()) record = MitGespeicherterSperre(record);
            const bool gesperrt = !common::FeldRoh(record, feld::Schutz).isEmpty();
            // an edit lock of this workstation that this copy does not hold is taken over,
            // so that this copy names the order while it edits it (or is refused when
            // another running copy holds it)
            const bool uebernehmen = gesperrt && !neuerAuftrag && ArbeitsplatzSperreNichtGehalten(*this, record);
            // no order in hand: a lock would take whatever the grid shows
            bool erlaubt = !common::FeldRoh(record, feld::Auftragnummer).isEmpty();
            if (!erlaubt || SchlossUebergehen()) {
            } else if (neuerAuftrag) {
                if (modus == 2) {
                    const QString nummer = common::FeldRoh(record, feld::Auftragnummer);
                    erlaubt = NeueAuftragsnummerPruefen(record);
                    if (erlaubt && common::FeldRoh(record, feld::Auftragnummer) != nummer) {
                        frm1_grdAuftrag->setCell(1, 0, record);
                        frm1_lblAuftragNr->setCaption(common::FeldRoh(record, feld::Auftragnummer));
                    }
                    if (erlaubt) SchlossFunktionen(1, false, record);
                }
            } else {
                erlaubt = gesperrt && !uebernehmen ? SchlossFunktionen(99, false, record) == -1
                                                   : SchlossFunktionen(90, false, record) == 1;
            }
            QString geaendert;
            bool beidseits = false;  // a field changed here and elsewhere: the user decides
            if (erlaubt && !frm1_lblEintragen->Visible()) {
                erlaubt = StandZuBeginn(*this, record, neuerAuftrag,
                                        !SchlossUebergehen() && !neuerAuftrag && (!gesperrt || uebernehmen), geaendert);
                beidseits = !geaendert.isEmpty() && oFeldKonflikt;
            }
            if (!erlaubt) {
                // a refusal changes nothing: outside an edit no working record stays
                // behind, so the next input starts from the order then shown
                const QString geladen = frm1_grdAuftrag->Cells(1, 0);
                if (frm1_symNeu) {
                    frm1_symNeu->setEnabled(neuAn);
                    frm1_symNeu->setDown(neuUnten);
                }
                if (!frm1_lblEintragen->Visible()) {
                    lzUndo.clear();
                    UndoAnzeigen();
                }
                frm1_lbl2_AuftragAkt->setCaption(frm1_lblEintragen->Visible() ? frm1_grd2_Auftrag->Cells(1, 0)
                                                                                 : QString());
                if (!frm1_lblEintragen->Visible()) {
                    frm1_grd2_AuftragO->setCell(1, 0, geladen);
                    frm1_grd2_Auftrag->setCell(1, 0, geladen);
                    AuftragTexteZeigen(geladen);
                }
                frm1_grd2_AuftragO->Repaint();
                frm1_grd2_Auftrag->Repaint();
                return;
            }

            frm1_lbl2_AuftragAkt->setCaption(record);
            frm1_grd2_AuftragO->setCell(1, 0, record);
            frm1_grd2_Auftrag->setCell(1, 0, record);
            frm1_grd2_AuftragO->setEnabled(true);
            frm1_grd2_AuftragO->Repaint();
            frm1_grd2_Auftrag->Repaint();
            // the edit often opens by a key, and the keys after it are the user's text: the
            // notice stays to be read while typing goes on
            if (!geaendert.isEmpty() && !beidseits) {
                vcl::services().Notice(geaendert, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
                zStandHinweis = geaendert;
            }

            frm1_btnMarkieren->Tag = 11;
            frm1_btnMarkierenClick(frm1_btnMarkieren);
            // A field changed here and elsewhere asks the user to act: a box over the open
            // edit, which keeps the keyboard until answered (a key meant for it never reaches
            // the window, Esc does not abandon the edit) and is gone before the edit can end.
            if (beidseits)
                vcl::MsgBox(geaendert, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);

            if (modus == 11) return;
            frm1_tabReiter->setActivePageIndex(1);
            vcl::ProcessMessages();
            if (modus == 2 && oAutoNeuZ) {
                bool can = true;
                oNeuZuordnungVerworfen = false;
                frm1_grd2_AuftragOSelectCell(frm1_grd2_AuftragO, 1, 3, can);
                return;
            }
        }

        // move on to the next field
        const int feldNr = frm1_lbl2_Index->Tag;
        if (kOhneWeiter.contains(u'|' + QString::number(feldNr) + u'|')) return;
        if (!oFeldCR) return;
        vcl::ProcessMessages();
        const int weiter = NaechsteDatenZeile(frm1_grd2_Auftrag, zeile);
        if (weiter >= 0) {
            bool can = true;
            frm1_grd2_AuftragSelectCell(frm1_grd2_Auftrag, 1, weiter, can);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn2_EingabeClick()"));
    }
}

void TForm1::frm1_img1_ErledigtClick(QObject*) {
    try {
        // an open input is taken first; an edit it begins is the user's to finish
        const bool frei = !frm1_lblEintragen->Visible();
        if (!EingabenAbschliessen() || (frei && frm1_lblEintragen->Visible())) return;
        if (frm1_tabReiter->ActivePageIndex() != 1) {
            frm1_tabReiter->setActivePageIndex(1);
            vcl::ProcessMessages();
        }
        QString record = frm1_grdAuftrag->Cells(1, 0);
        const QString nummer = common::FeldRoh(record, feld::Auftragnummer);
        if (common::FeldRoh(record, feld::Status) == QStringLiteral("Erledigt")) {
            vcl::MsgBox("Der aktuelle Auftrag hat bereits den Status 'Erledigt'.\r\rAuftragsnummer: " + nummer,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        if (!DarfGespeichertBearbeiten(record)) return;
        record = common::DateiPipe(common::kPipeErsetzen, feld::Status, record, QStringLiteral("Erledigt"));
        record = common::DateiPipe(common::kPipeErsetzen, feld::Prio, record, QStringLiteral("0%"));
        frm1_lbl2_AuftragAkt->setCaption(record);
        frm1_btn2_Eingabe->Tag = 4;
        frm1_btn2_EingabeClick(frm1_btn2_Eingabe);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img2_ErledigtClick()"));
    }
}

}  // namespace kortavel
