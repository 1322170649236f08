// The main window's lock function: shows the lock state of an order, takes
// and releases our edit lock, and decides whether the current user may edit.

#include <QVBoxLayout>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/abgelehnte_tasten.h"
#include "platform/db.h"
#include "platform/services.h"

namespace kortavel {

namespace {

const QString kCaption = QStringLiteral("Sicherheitshinweis");

void SchlossZeigen(TForm1& f, const SchlossAnzeige& a) {
    if (!f.frm1_img1_Schloss) {
        f.frm1_img1_Schloss = new vcl::TImage(f.frm1_pan1_Schloss);
        f.frm1_img1_Schloss->setObjectName(QStringLiteral("frm1_img1_Schloss"));
        f.frm1_img1_Schloss->setAlignment(Qt::AlignCenter);
        auto* l = new QVBoxLayout(f.frm1_pan1_Schloss);
        l->setContentsMargins(1, 1, 1, 1);
        l->addWidget(f.frm1_img1_Schloss);
    }
    f.frm1_pan1_Schloss->Tag = a.tag;
    f.frm1_img1_Schloss->Tag = a.tag;
    f.frm1_pan1_Schloss->setHint(a.hinweis);
    f.frm1_img1_Schloss->setHint(a.hinweis);
    f.frm1_lbl1_SchutzInfo->setFontColor(a.schriftFarbe);
    f.frm1_lbl1_SchutzInfo->setCaption(a.caption);
    f.frm1_img1_Schloss->setImage(f.frm1_imgSymbole, a.bild);
    f.frm1_pan1_Schloss->setColor(a.panelFarbe);
}

void DebugZeigen(const TForm1& f, bool schutz, const QString& sperre) {
    if (!f.oDebug) return;
    vcl::MsgBox(QStringLiteral("Funktionen::SchlossFunktionen\r\rBool Schutz o1: ") + (schutz ? "-1" : "0") +
                    "\r\rHint Symbol: " + sperre,
                QString());
}

void SchreibFehler(const TForm1& f, const QString& nummer, const QString& maske, const QString& fehler,
                   bool aufheben = false) {
    SperrFehlerMelden(nummer, maske, f.oDebug, SperrFehlerGrund(f.lzBank, fehler), aufheben, fehler);
}

}  // namespace

QString SperrFehlerGrund(const vcl::TSQLConnection* bank, const QString& fehler) {
    if (!bank || !bank->Connected()) return common::db::FehlerlageText(common::db::Fehlerlage::NichtErreichbar);
    const QString hinweis = common::db::FehlerlageHinweis(0, fehler);
    // otherwise the server's reason, in German where it is known: a box without one
    // leaves the user guessing why every edit fails
    return hinweis.isEmpty() ? common::db::ServerGrund(0, fehler) : hinweis;
}

void SperrFehlerMelden(const QString& nummer, const QString& maske, bool debug, const QString& grund,
                       bool aufheben, const QString& fehler) {
    QString kopf = "Schreibschutz für den Auftrag (" + nummer + ") konnte nicht " +
                   (aufheben ? "aufgehoben" : "gesetzt") + " werden.";
    // a read-only server answers: the release waits for it to take writes again
    const QString wann = common::db::NurLesend(0, fehler) ? QStringLiteral("der Datenbankserver wieder Änderungen annimmt")
                                                          : QStringLiteral("die Datenbank wieder erreichbar ist");
    if (aufheben)
        kopf += (grund.isEmpty() ? "\r\r" : "\r\r" + grund + "\r\r") + "Er wird aufgehoben, sobald " + wann +
                ",\rspätestens beim Beenden des Programms.";
    DbFehlerMelden(kopf, maske, debug, aufheben ? QString() : grund);
}

void DbFehlerMelden(const QString& kopf, const QString& maske, bool debug, const QString& grund) {
    QString text = kopf + "\r\r";
    if (!grund.isEmpty()) text += grund + "\r\r";
    text += "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r";
    if (debug) text += "\r\rzMaske:\r" + maske;
    vcl::MsgBox(common::db::Maskiert(text), kCaption, vcl::mbOK | vcl::mbIconWarning);
}

int TForm1::SchlossFunktionen(int modus, bool schutz, const QString& recordArg) {
    try {
        const QString record = recordArg.isEmpty() ? frm1_grd2_Auftrag->Cells(1, 0) : recordArg;
        const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
        const QString sperre = common::DateiPipe(common::kPipeLesen, feld::Schutz, record);
        const QString benutzer = common::DateiPipe(common::kPipeLesen, 1, zBenutzerAktuell, QStringLiteral("!!"));
        const QString computer = frm1_lblPCName->Caption();
        const SperrOrt ort{lzBank, zHochkomma, frm1_rtf1_Status};

        switch (modus) {
        case 0:
        case 1: {
            const SchlossAnzeige a = SchlossZustand(modus, schutz, record, benutzer, computer, oDebug);
            DebugZeigen(*this, a.ergebnis > 0, sperre);
            SchlossZeigen(*this, a);
            return a.ergebnis;
        }
        case 90: {
            // the right comes before the lock: an order the user may not edit (its status
            // "Gesperrt") is never locked by him, on whichever page the edit begins
            if (const BearbeitenEntscheid recht = DarfBearbeiten(record, benutzer, computer, common::Sicherheit(0, 1));
                !recht.erlaubt) {
                vcl::MsgBox(recht.meldung, kCaption, vcl::mbOK | recht.flags);
                return 0;
            }
            const QString text = BearbeitungsSperreText(common::ZeitStempel(12, QStringLiteral("!!")), benutzer, computer);
            QString steht, fehler, maske;
            bool vielleicht = false;
            // no pass releases a lock of ours while we write one; the other copies of this
            // workstation learn that the order is ours before the lock is written
            FreigabePassAbwarten();
            QString dateiFehler;
            if (!SperreAnmelden(nummer, sperre, &dateiFehler)) {
                if (!dateiFehler.isEmpty()) {
                    const BearbeitenEntscheid d = KopienUnbekannt(nummer, dateiFehler);
                    vcl::MsgBox(d.meldung, kCaption, vcl::mbOK | d.flags);
                    return 0;
                }
                // the other copy's lock as stored, once it has written it
                QString gespeichert = sperre;
                SperrTextLesen(ort, nummer, gespeichert);
                const QString jetzt = common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, gespeichert);
                SchlossZeigen(*this, SchlossZustand(1, false, jetzt, benutzer, computer, oDebug));
                const BearbeitenEntscheid d = AndereKopieBearbeitet(nummer, gespeichert, benutzer, computer);
                vcl::MsgBox(d.meldung, kCaption, vcl::mbOK | d.flags);
                return 0;
            }
            const SperrErgebnis e =
                common::DB_ConnectPruefen(0)
                    ? BearbeitungsSperreSetzen(ort, nummer, text, benutzer, computer, &steht, &fehler, &maske, &vielleicht)
                    : SperrErgebnis::Fehler;
            zSperreImGange.clear();
            DebugZeigen(*this, schutz, text);
            if (e == SperrErgebnis::Erhalten) {
                SchlossZeigen(*this, SchlossNachSchreiben(true, text));
                // the lock is the edit's now, no longer one left over; the database answers
                // again, so the locks left over from before go
                lzOffeneSperren.removeIf([&](const auto& o) { return o.first == nummer; });
                zEigeneSperre = {nummer, text};
                OffeneSperrenFreigeben();
                SperrenMelden();
                return 1;
            }
            SperrenMelden();
            if (e == SperrErgebnis::KeineZeile) {
                // the list was older than the table: the order was archived or deleted meanwhile;
                // the list is read again once the refused command has ended
                SchlossZeigen(*this, SchlossZustand(1, false, record, benutzer, computer, oDebug));
                vcl::MsgBox(VerschwundenText(nummer, VerbleibLesen(ort, nummer), true), kCaption,
                            vcl::mbOK | vcl::mbIconWarning);
                TippenAbgelehntLassen();
                QMetaObject::invokeMethod(
                    this, [this] { if (!frm1_lblEintragen->Visible()) frm1_btn1_AktuellClick(frm1_btn1_Aktuell); },
                    Qt::QueuedConnection);
                return 0;
            }
            if (e == SperrErgebnis::Belegt) {
                // somebody else got there first: show and tell what stands now
                const QString jetzt = common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, steht);
                SchlossZeigen(*this, SchlossZustand(1, false, jetzt, benutzer, computer, oDebug));
                const BearbeitenEntscheid d = DarfBearbeiten(jetzt, benutzer, computer, common::Sicherheit(0, 1));
                // our own permanent protection permits editing, as the may-edit check says
                if (d.erlaubt) return 1;
                vcl::MsgBox(d.meldung, kCaption, vcl::mbOK | d.flags);
                return 0;
            }
            SchlossZeigen(*this, SchlossZustand(1, false, record, benutzer, computer, oDebug));
            // a write whose answer was lost may have stored the lock: it is released later;
            // one that never reached the server, or that it refused, stored nothing
            if (vielleicht) {
                SperreOffenMerken(nummer, text);
                SperrenMelden();
            }
            SchreibFehler(*this, nummer, maske, fehler);
            return 0;
        }
        case 91: {
            QString steht, fehler, maske, dateiFehler;
            const SperrErgebnis e =
                common::DB_ConnectPruefen(0)
                    ? EigeneSperreFreigeben(nummer, &steht, &fehler, &maske, &dateiFehler)
                    : SperrErgebnis::Fehler;
            DebugZeigen(*this, schutz, QString());
            if (e == SperrErgebnis::Fehler) {
                // our edit lock stays stored: released once the database answers, before the
                // program ends. Only a lock we wrote, or hold as ours, is one to release: a lock
                // of this workstation this copy does not hold may be another copy's; a
                // permanent protection stays as it is.
                const QString gezeigt = common::DateiPipe(common::kPipeLesen, feld::Schutz, record);
                const QString text = zEigeneSperre.first == nummer ? zEigeneSperre.second
                                     : SperrArtVon(gezeigt) == SperrArt::Bearbeitung &&
                                             IstEigeneSperre(gezeigt, benutzer, computer) &&
                                             GehalteneSperren().contains(nummer)
                                         ? gezeigt
                                         : QString();
                if (!text.isEmpty()) {
                    // the remembered release holds it from now on: once that succeeds, the
                    // presence file no longer names the order (no other copy is kept from it)
                    SperreOffenMerken(nummer, text);
                    if (zEigeneSperre.first == nummer) zEigeneSperre = {};
                    SperrenMelden();
                    if (!oFreigabeStill) SchreibFehler(*this, nummer, maske, fehler, true);
                } else if (!oFreigabeStill) {
                    // no lock of ours is known there: told, but nothing is promised
                    DbFehlerMelden("Schreibschutz für den Auftrag (" + nummer + ") konnte nicht aufgehoben werden.",
                                   maske, oDebug, SperrFehlerGrund(lzBank, fehler));
                }
                return 0;
            }
            lzOffeneSperren.removeIf([&](const auto& o) { return o.first == nummer; });
            if (zEigeneSperre.first == nummer) zEigeneSperre = {};
            OffeneSperrenFreigeben();
            SperrenMelden();
            if (e == SperrErgebnis::Belegt) {
                // not ours (a protection or another user's lock): it stays and is shown
                const QString jetzt = common::DateiPipe(common::kPipeErsetzen, feld::Schutz, record, steht);
                SchlossZeigen(*this, SchlossZustand(1, false, jetzt, benutzer, computer, oDebug));
                // perhaps ours, but the presence file cannot tell: the user learns why it stays
                if (!dateiFehler.isEmpty() && !oFreigabeStill) {
                    const BearbeitenEntscheid d = KopienUnbekannt(nummer, dateiFehler, true);
                    vcl::MsgBox(d.meldung, kCaption, vcl::mbOK | d.flags);
                }
            } else {
                SchlossZeigen(*this, SchlossNachSchreiben(false, QString()));
            }
            return 1;
        }
        case 99: {
            vcl::ProcessMessages();
            // an order another running copy of this workstation holds is that copy's edit, also
            // before its lock is stored or shown here (checked before an input opens, so the
            // value typed is never thrown away); the order this copy edits is its own
            const bool eigeneBearbeitung =
                oErstEintrag || (frm1_symNeu && frm1_symNeu->Tag == 1) ||
                (frm1_lblEintragen->Visible() &&
                 common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, frm1_grd2_Auftrag->Cells(1, 0)) == nummer);
            const bool vonArbeitsplatz = SperreLeer(sperre) || (SperrArtVon(sperre) == SperrArt::Bearbeitung &&
                                                                IstEigeneSperre(sperre, benutzer, computer));
            QString dateiFehler;
            const bool andereKopie = !nummer.isEmpty() && !eigeneBearbeitung && vonArbeitsplatz &&
                                     AndereKopieHaelt(nummer, sperre, &dateiFehler);
            const BearbeitenEntscheid d =
                !andereKopie             ? DarfBearbeiten(record, benutzer, computer, common::Sicherheit(0, 1))
                : dateiFehler.isEmpty() ? AndereKopieBearbeitet(nummer, sperre, benutzer, computer)
                                         : KopienUnbekannt(nummer, dateiFehler);
            if (d.erlaubt) return -1;
            vcl::MsgBox(d.meldung, kCaption, vcl::mbOK | d.flags);
            vcl::ProcessMessages();
            return 0;
        }
        default:
            return 0;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("Funktionen::SchlossFunktionen()"));
    } catch (...) {
        vcl::MsgBox(QStringLiteral("Unbekannter Fehler"), QStringLiteral("Funktionen::SchlossFunktionen()"));
    }
    // the check and the writes fail closed; the display keeps its old state
    return (modus == 0 || modus == 1) ? -1 : 0;
}

}  // namespace kortavel
