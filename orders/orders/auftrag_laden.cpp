// Loading the order selected in the list into the editor. The row is read
// again from the database first, so the editor and the lock check work on the
// current state and not on the list's copy from the last reload.

#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/vorlagen.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "platform/eingabeschleuse.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/textherkunft.h"

namespace kortavel {

namespace {

// An order text as the editors take it: its line breaks as LF, its stamps' names as typed.
QString EditorZeilen(const QString& wert) {
    QString zeilen = common::AuftragstextLesbar(FeldGezeigt(feld::Auftragstext, wert));
    return zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

QString TForm1::AuftragsEditorText(const vcl::TRichEdit* rtf) const {
    return rtf->Text();
}

void TForm1::AuftragTexteZeigen(const QString& record) {
    const QString wert = common::DateiPipe(common::kPipeLesen, feld::Auftragstext, record);
    const QString text = common::AuftragstextLesbar(wert);
    const QString zeilen = EditorZeilen(wert);
    AuftragRTF(1, 0, zeilen, frm1_rtf2_Auftrag);
    AuftragRTF(1, 0, zeilen, frm1_rtf3_Auftrag);
    // from here on the editors follow what is typed into this text
    for (vcl::TRichEdit* rtf : {frm1_rtf2_Auftrag, frm1_rtf3_Auftrag}) vcl::TextHerkunft::Von(rtf->document()).Geladen();
    zTextGezeigt = AuftragsEditorText(frm1_rtf3_Auftrag);
    zTextWert = wert;
    frm1_lblTab3->setVisible(!text.isEmpty());
    frm1_lbl3_Beschreibung->setCaption(" Betrifft: " + common::DateiPipe(common::kPipeLesen, feld::Betrifft, record));
}

bool TForm1::EingabenVorAnderemAuftrag(const QString& nummer) {
    const bool bereich = frm1_pan2_Bereich && frm1_pan2_Bereich->Visible() && zEingabeNr != nummer;
    const bool termin = frm1_pan2_Termin && frm1_pan2_Termin->Visible() && zTerminNr != nummer;
    // the same order read again keeps its open input: the user may still be typing
    if (!bereich && !termin) return true;
    const bool frei = !frm1_lblEintragen->Visible();
    if (!EingabenAbschliessen()) return false;
    // the input began an edit of its order: that order stays shown
    return !frei || !frm1_lblEintragen->Visible();
}

void TForm1::frm1_btn2_AktuellClick(QObject*) {
    // input waits until the order is shown: it is the one the user aimed at
    const vcl::Eingabeschleuse::Halten halten(lzSchleuse);
    try {
        const int modus = frm1_btn2_Aktuell->takeTag();
        QString record;
        int listenZeile = -1;
        if (modus == 0) {
            frm1_tmrWechsel->setEnabled(false);
            frm1_rtf3_Auftrag->Tag = 0;
            listenZeile = frm1_grd1_Liste->Row();
            if (listenZeile < 1 || listenZeile >= frm1_grd1_Liste->RowCount()) return;
            record = frm1_grd1_Liste->Cells(0, listenZeile);
            const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
            if (!EingabenVorAnderemAuftrag(nummer)) return;
            if (DatenbankVerbunden(*this)) {
                const QString sql = "SELECT * FROM auftraege WHERE 01_Auftragnummer=" + vcl::SqlValue(lzBank, nummer);
                const QString db = common::DB_TabelleLesen(55, 0, sql, QStringLiteral("|"), frm1_rtf1_Status);
                if (oDebug) vcl::MsgBox("Rückgabe in zDB: \r=> " + db + "\r\rzMaske: " + sql, QString());
                // a failed read or a vanished row keeps the list's copy
                if (db != common::kSqlError && !common::IstLeseFehler(db) && db.contains(u'|')) record = db;
            }
            zGespeichertLesen.reset();
        } else if (modus == 1) {
            record = frm1_grd2_Auftrag->Cells(1, 0);
            if (!EingabenVorAnderemAuftrag(common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record))) return;
        } else {
            return;
        }

        // the order as stored, every byte (a backspace another program stored too): only
        // what the user types is cleaned, so the order shown equals the stored row
        if (!SchlossUebergehen()) SchlossFunktionen(1, false, record);

        frm1_lbl2_AuftragOrg->setCaption(record);
        // outside an edit the order shown is the base of the next input: a working
        // record left by an earlier order must not be edited in its place
        if (!frm1_lblEintragen->Visible()) frm1_lbl2_AuftragAkt->setCaption(QString());
        for (vcl::TStringGrid* g : {frm1_grdAuftrag, frm1_grd2_AuftragO, frm1_grd2_Auftrag}) {
            g->setCell(1, 0, record);
            g->Repaint();
        }
        const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
        frm1_lblAuftragNr->setCaption(nummer);
        frm1_lblTab2->setVisible(!nummer.isEmpty());
        AuftragTexteZeigen(record);

        // the list copy: read now, a one-character escalation is a leftover marker
        QString liste = record;
        if (common::DateiPipe(common::kPipeLesen, feld::Eskalation, liste).size() == 1)
            liste = common::DateiPipe(common::kPipeErsetzen, feld::Eskalation, liste, QString());
        liste = common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, liste, QStringLiteral("0"));
        if (modus == 1) {
            // no list row is selected for this mode: the row of the same order, when listed
            QString puffer;
            for (int r = 1; r < frm1_grd1_Liste->RowCount() && !nummer.isEmpty(); ++r)
                if (ListenNummer(frm1_grd1_Liste, r, puffer) == nummer) {
                    listenZeile = r;
                    break;
                }
        }
        if (listenZeile >= 1) {
            frm1_grd1_Liste->setCell(0, listenZeile, liste);
            frm1_grd1_Liste->ZeileZeichnen(listenZeile);
        }
        vcl::ProcessMessages();

        for (const char* name : {"frm1_btn4_Aktuell", "frm1_btn6_Aktuell"})
            if (auto* b = findComponent<vcl::TButton>(QString::fromLatin1(name))) {
                b->Tag = name[8] == '4' ? 1 : 0;
                b->Click();
                vcl::ProcessMessages();
            }

        // back to the top; the edit grid keeps no selection that could start an input
        frm1_grd2_Auftrag->setTopRow(0);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn2_AktuellClick()"));
    }
}

void TForm1::frm1_btn3_AktuellClick(QObject*) {}

}  // namespace kortavel
