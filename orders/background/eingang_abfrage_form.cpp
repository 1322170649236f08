// The poll of the page "Eingang": which orders other workstations changed
// since the newest change seen, into the pool. The button runs it here on the
// window thread on the main connection; the incoming pass runs the same steps
// with the read on its own thread and connection (worker_timer.cpp).

#include <exception>

#include "common/dateipipe.h"
#include "common/serverzeit.h"
#include "common/db_lesen.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/db.h"
#include "platform/services.h"

namespace kortavel {

EingangSeite& Eingang(TForm1& form) {
    if (auto* s = form.findChild<QObject*>(QStringLiteral("EingangSeite"), Qt::FindDirectChildrenOnly))
        return *static_cast<EingangSeite*>(s);
    return *new EingangSeite(form);
}

EingangSeite::EingangSeite(TForm1& form) : QObject(&form), f(form) { setObjectName(QStringLiteral("EingangSeite")); }

void EingangSeite::Protokoll(const QString& text, int farbe, int kategorie) {
    common::TextRTF(0, farbe, 8, QStringLiteral("Arial"), -1, f.frm1_rtf9_Journal, common::ZeitStempel(12) + "\t" + text);
    BerichtFunktionen(3, kategorie, text);
}

// Ticks or clears the stop box as the program: its handler sees Tag 1.
void EingangSeite::StoppSetzen(bool an) {
    pollSetztStopp = true;
    f.frm1_chk8_Stopp->Tag = 1;
    f.frm1_chk8_Stopp->setChecked(an);
    // a box already in that state reported nothing
    if (f.frm1_chk8_Stopp->Tag == 1) frm1_chk8_StoppClick(f.frm1_chk8_Stopp);
    pollSetztStopp = false;
}

// The editor holds an order: the list's employee box is locked while it does.
bool EingangSeite::Bearbeitet() const {
    return f.frm1_lblEintragen->Visible() || !f.frm1_cbMitarbeiter->isEnabled() ||
           (f.frm1_lblAbbruch && f.frm1_lblAbbruch->Visible());
}

// An unchanged order whose lock was released elsewhere: the list's copy and the
// lock display follow, without marking it unread.
void EingangSeite::SperreFrei(const QString& record) {
    const QStringView nr = PipeFeld(record, feld::Auftragnummer).trimmed();
    const QString schutz = common::DateiPipe(common::kPipeLesen, feld::Schutz, record);
    vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    QString puffer;
    for (int r = 1; r < liste->RowCount(); ++r) {
        if (ListenNummer(liste, r, puffer).trimmed() != nr) continue;
        liste->setCell(0, r, common::DateiPipe(common::kPipeErsetzen, feld::Schutz, liste->Cells(0, r), schutz));
        break;
    }
    const QString gezeigt = f.frm1_grd2_Auftrag->Cells(1, 0);
    if (PipeFeld(gezeigt, feld::Auftragnummer).trimmed() == nr && !Bearbeitet() && !f.SchlossUebergehen())
        f.SchlossFunktionen(1, false, common::DateiPipe(common::kPipeErsetzen, feld::Schutz, gezeigt, schutz));
}

bool EingangSeite::Beginnen(int tag) {
    // the box keeps automatic passes away while the poll runs; the user's own stop survives it
    stoppDanach = f.frm1_chk8_Stopp->Checked();
    pollHaeltStopp = true;
    StoppSetzen(true);
    frm1_btn8_Aktuell->setEnabled(false);
    f.frm1_img8_Thread->setPicture(f.bmpThread[1]);
    if (!DatenbankVerbunden(f)) {
        f.frm1_img8_Thread->setPicture(f.bmpThread[0]);
        if (tag == 0)
            vcl::MsgBox("Auftrage aus DB einlesen nicht möglich, da kein\rDB Connect besteht.", "Information",
                        vcl::mbOK | vcl::mbIconInformation);
        return false;
    }
    return true;
}

EingangAnfrage EingangSeite::Vorbereiten() {
    EingangAnfrage a;
    if (f.frm1_clb8_Optionen) f.frm1_clb8_Optionen->hide();
    // the window starts a second before the newest change seen; an unreadable edit starts now
    f.iKarenzE = 1;
    a.bezug = EingangZeitLesen(f.frm1_ed8_ZeitEnde->Text());
    if (!a.bezug.isValid()) a.bezug = common::ServerZeitOderJetzt(f.lzBank);
    a.bezug = a.bezug.addMSecs(-a.bezug.time().msec());
    a.ab = a.bezug.addSecs(-f.iKarenzE);
    frm1_ed8_ZeitStart->setText(EingangZeitText(a.ab));

    QString maske;
    if (f.oAbsender)
        maske = (f.frm1_lblPCName->Caption() + " => " +
                 common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell, QStringLiteral("!!")))
                    .trimmed();
    const QString mitarbeiter = f.frm1_cbMitarbeiter->Text();
    // the order shown with another's lock is asked for too: a released lock changes no stamp
    const QString gezeigt = f.frm1_grd2_Auftrag->Cells(1, 0);
    const QString freiNr = !PipeFeld(gezeigt, feld::Schutz).trimmed().isEmpty() && !Bearbeitet()
                               ? PipeFeld(gezeigt, feld::Auftragnummer).trimmed().toString()
                               : QString();
    a.sql = EingangSql(f.lzBank, mitarbeiter, a.ab, maske, freiNr);
    f.frm1_mem8_SQL->setText(a.sql);

    if (f.oDebug)
        vcl::MsgBox("Aufträge laden für Mitarbeiter zMit: " + mitarbeiter + "\r\rzMaske:\r" + a.sql, QString());
    if (f.frm1_chk8_Debug->Checked())
        vcl::MsgBox("Startzeit SQL Datum  : " + a.ab.toString("yyyy-MM-dd") + "\rStartzeit SQL Uhrzeit: " +
                        a.ab.toString("HH:mm:ss") + "\r\rzMaske für SQL:\r" + a.sql,
                    "Information", vcl::mbOK | vcl::mbIconInformation);
    if (f.oLogbuch) Protokoll("Frage DB ab: " + a.sql, kLila, 4);
    return a;
}

void EingangSeite::Uebernehmen(const EingangAnfrage& a, const EingangErgebnis& e) {
    if (!e.gelesen) {
        // nothing is lost: the window stays where it was and the pool as it is
        f.frm1_img8_Thread->setPicture(f.bmpThread[0]);
        common::TextRTF(100, vcl::clRed, 8, QStringLiteral("Arial"), -1, f.frm1_rtf1_Status,
                        "\tEingang: Abfrage fehlgeschlagen: " + e.fehler);
        return;
    }
    QStringList aenderungen;
    for (const QString& r : e.records) {
        const QDateTime zeit = AenderungVon(r);
        if (zeit.isValid() && zeit >= a.ab)
            aenderungen << r;
        else
            SperreFrei(r);
    }
    const QStringList neu = gesehen.Neue(aenderungen, a.ab);

    // the next window starts at the newest change seen (server time, as the stamps)
    f.frm1_ed8_ZeitEnde->setText(EingangZeitText(NaechsterBezug(aenderungen, a.bezug, e.serverZeit)));

    // orders still waiting stay; a newer version of one replaces it
    vcl::TStringGrid* pool = f.frm1_grd8_Liste;
    QStringList vorher;
    for (int r = 1; r < pool->RowCount(); ++r) vorher << pool->Cells(0, r);
    const QStringList zeilen = PoolZusammenfuehren(vorher, neu);
    pool->setRowCount(qMax(2, int(zeilen.size()) + 1));
    pool->setCell(0, 1, QString());
    for (int i = 0; i < zeilen.size(); ++i) pool->setCell(0, i + 1, zeilen[i]);
    for (int r = 1; r < pool->RowCount(); ++r) pool->setRowHeight(r, pool->DefaultRowHeight());

    const int n = pool->Cells(0, 1).isEmpty() ? 0 : pool->RowCount() - 1;
    frm1_lbl8_Anzahl->setCaption("Auftragsliste (" + QString::number(n) + ")");
    frm1_lbl8_Zaehler->Tag = n;
    frm1_lbl8_Zaehler->setCaption(QString::number(n));
    f.frm1_lblTab8->setVisible(n > 0);
    pool->Repaint();
    f.frm1_stbStatus->Panels(4).setText(QString::number(n));
    f.frm1_stbStatus->Repaint();
    f.frm1_tabReiter->Repaint();
}

void EingangSeite::Beenden(bool fehler) {
    pollHaeltStopp = false;
    frm1_btn8_Aktuell->setEnabled(true);
    StoppSetzen(stoppDanach);
    if (!fehler) f.frm1_img8_Thread->setPicture(f.bmpThread[2]);
}

std::shared_ptr<vcl::TSQLConnection> EingangSeite::PassVerbindung() { return passBank.Zu(*f.lzBank); }

void EingangSeite::frm1_btn8_AktuellClick(QObject* Sender) {
    (void)Sender;
    const int tag = frm1_btn8_Aktuell->takeTag();
    bool fehler = false;
    try {
        if (Beginnen(tag)) {
            const EingangAnfrage a = Vorbereiten();
            const EingangErgebnis e = EingangLesen(*f.lzBank, a.sql);
            Uebernehmen(a, e);
            fehler = !e.gelesen;
        }
    } catch (const std::exception& e) {
        fehler = true;
        f.frm1_img8_Thread->setPicture(f.bmpThread[0]);
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btn8_AktuellClick()", vcl::mbOK);
    }
    // every path gives the stop box back as it was, so a failed poll stops nothing for good
    Beenden(fehler);
}

}  // namespace kortavel
