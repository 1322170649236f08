// Copy and move of the displayed order: both hand the order to the editor (the
// copy as a new order under a fresh number) or to the employee dialog; the
// table is written only when the user stores the order.

#include <exception>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/auftragszeile.h"
#include "orders/orders/kopieren.h"
#include "orders/orders/neuer_auftrag.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

void Journal(TForm1& f, const QString& record, const QString& was) {
    common::TextRTF(0, 255, 8, QStringLiteral("Arial"), -1, f.frm1_rtf9_Journal,
                    common::ZeitStempel(12) + u'\t' + record + was);
}

}  // namespace

QString AuftragKopie(const QString& record, bool nrLang, const QString& computer, const QString& benutzer) {
    QString r = common::FeldErsetzt(record, feld::Auftragnummer, common::ZeitStempel(nrLang ? 11 : 10).trimmed());
    r = common::FeldErsetzt(r, feld::DatumZeit, common::ZeitStempel(12).trimmed());
    r = common::FeldErsetzt(r, feld::Zeitaufwand, QStringLiteral("0T 00:00"));
    r = common::FeldErsetzt(r, feld::Absender, computer + QStringLiteral("  <") + benutzer + u'>');
    r = common::FeldErsetzt(r, feld::Leseflag, QStringLiteral("0"));
    const QString datum = common::ZeitStempel(5, QStringLiteral("!!"));
    const QString zeit = common::ZeitStempel(3, QStringLiteral("!!"));
    r = common::FeldErsetzt(r, feld::DateAenderung, datum);
    r = common::FeldErsetzt(r, feld::TimeAenderung, zeit);
    r = common::FeldErsetzt(r, feld::DateErzeugt, datum);
    r = common::FeldErsetzt(r, feld::TimeErzeugt, zeit);
    // a copy starts without an edit lock; a permanent protection goes with it
    if (SperrArtVon(common::FeldRoh(r, feld::Schutz)) == SperrArt::Bearbeitung)
        r = common::FeldErsetzt(r, feld::Schutz, QString());
    return r;
}

void frm1_MenuAuftrag_KopierenClick(TForm1& f, QObject*) {
    try {
        // an open input goes into the order it was opened on, never into the copy
        if (!f.EingabenAbschliessen() || f.frm1_lblEintragen->Visible()) return;
        if (!common::Sicherheit(1, 23)) return;
        const QString record = f.frm1_grdAuftrag->Cells(1, 0);
        const QString nummer = common::FeldRoh(record, feld::Auftragnummer).trimmed();
        if (nummer.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        f.frm1_lbl2_AuftragOrg->setCaption(record);
        if (!f.DarfGespeichertBearbeiten(record)) return;
        if (vcl::MsgBox("Sind Sie sicher, daß Sie den Auftrag >" + nummer +
                            "<\rmit einer neuen Auftragsnummer kopieren wollen!?",
                        QStringLiteral("Auftrag kopieren"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes) {
            f.frm1_lbl2_AuftragOrg->setCaption(QString());
            return;
        }

        // the stored row: the copy takes each value the user leaves as it is byte for byte
        bool gelesen = false;
        const GanzeWerte gespeichert =
            GespeicherteWerte(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, nummer, &gelesen);
        if (!gelesen) {
            f.frm1_lbl2_AuftragOrg->setCaption(QString());
            vcl::MsgBox(QStringLiteral("Der Auftrag >") + nummer +
                            QStringLiteral("< konnte nicht aus der Datenbank gelesen werden.\r\r") +
                            QStringLiteral("Die Kopie wird nicht begonnen; bitte versuchen Sie es noch einmal."),
                        QStringLiteral("Auftrag kopieren"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }

        QString kopie = AuftragKopie(record, f.oNrLang, f.frm1_lblPCName->Caption(),
                                     common::FeldRoh(f.zBenutzerAktuell, 1).trimmed());
        // its sender as the sender's column holds it
        kopie = common::FeldErsetzt(kopie, feld::Absender,
                                    NamenFuerFeld(f, feld::Absender, common::FeldRoh(kopie, feld::Absender)));
        const QString neueNummer = common::FeldRoh(kopie, feld::Auftragnummer);

        f.frm1_lbl2_AuftragOrg->setCaption(QString());
        f.frm1_lbl2_AuftragAkt->setCaption(kopie);
        f.frm1_lblAuftragNr->setCaption(neueNummer);
        for (vcl::TStringGrid* g : {f.frm1_grdAuftrag, f.frm1_grd2_Auftrag, f.frm1_grd2_AuftragO}) {
            g->setCell(1, 0, kopie);
            g->Repaint();
        }
        vcl::ProcessMessages();

        f.zKopieGanz = gespeichert;
        f.zKopieGelesen = record;
        // stored like a new order: its first save inserts and never overwrites a row
        f.oErstEintrag = true;
        f.frm1_btn2_Eingabe->Tag = 1;
        f.frm1_btn2_EingabeClick(f.frm1_btn2_Eingabe);
        if (!f.frm1_lblEintragen->Visible()) {
            f.oErstEintrag = false;
            f.zKopieGanz.clear();
            return;
        }
        // the journal and the report tell a copy begun, not one refused
        BerichtFunktionen(3, 2, QStringLiteral("Auftrag Kopieren Beginn: ") + neueNummer);
        Journal(f, kopie, QStringLiteral(" Auftrag Kopieren -> Beginn"));
        // Esc asks before fields changed in the copy are dropped
        NeuBeginnMerken(f);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftragKopierenClick()"));
    }
}

void frm1_MenuAuftrag_VerschiebenClick(TForm1& f, QObject*) {
    try {
        if (!f.EingabenAbschliessen() || f.frm1_lblEintragen->Visible()) return;
        if (!common::Sicherheit(1, 24)) return;
        const QString record = f.frm1_grdAuftrag->Cells(1, 0);
        const QString nummer = common::FeldRoh(record, feld::Auftragnummer).trimmed();
        if (nummer.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        if (!f.DarfGespeichertBearbeiten(record)) return;
        if (vcl::MsgBox("Sind Sie sicher, daß Sie den Auftrag >" + nummer + "<\rneu zuordnen wollen (verschieben)!?",
                        QStringLiteral("Auftrag verschieben"),
                        vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        BerichtFunktionen(3, 2, QStringLiteral("Auftrag Verschieben Beginn: ") + nummer);
        Journal(f, record, QStringLiteral(" Auftrag Verschieben -> Beginn"));

        // the employee dialog starts from, and its OK edits, the working record: the order shown
        f.frm1_lbl2_AuftragAkt->setCaption(record);
        f.frm1_tabReiter->setActivePageIndex(1);
        vcl::ProcessMessages();
        // row 3 of the upper grid is the assignment: the employee dialog opens on it
        bool darf = true;
        f.frm1_grd2_AuftragOSelectCell(f.frm1_grd2_AuftragO, 1, 3, darf);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftragVerschiebenClick()"));
    }
}

}  // namespace kortavel
