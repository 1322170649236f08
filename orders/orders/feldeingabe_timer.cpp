// The input timer of the page "Daten": opens the input a grid click asked for
// once the click itself has been handled (selection list, date panel, order
// text, employee dialog).

#include <QLineEdit>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/app/forms.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_maus.h"
#include "orders/orders/auswahlcache.h"
#include "orders/orders/feldeingabe.h"
#include "orders/orders/feldeingabe_maskenstil.h"
#include "platform/inifile.h"
#include "platform/eingabeschleuse.h"
#include "platform/rollflaeche.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/zeichengrenze.h"

namespace kortavel {

void TForm1::frm1_tmrEingabeTimer(QObject*) {
    try {
        frm1_tmrEingabe->setEnabled(false);
        frm1_grd2_AuftragO->setEnabled(false);
        frm1_grd2_AuftragO->Repaint();
        frm1_grd2_Auftrag->Repaint();
        const int job = frm1_tmrEingabe->Tag;
        frm1_tmrEingabe->Tag = 0;
        if (job == 2) {
            frm1_btn2_AktuellTerminClick(nullptr);
            return;
        }
        if (job == 3) {
            frm1_grd2_AuftragO->setEnabled(true);
            frm1_rtf2_Auftrag->moveCursor(QTextCursor::End);
            frm1_rtf2_Auftrag->setFocus();
            frm1_rtf2_AuftragMouseDown(*this, frm1_rtf2_Auftrag, Qt::LeftButton);
            return;
        }
        if (job == 4) {
            frm1_grd2_AuftragO->setEnabled(true);
            MitarbeiterZuordnen(frm1_lbl2_Index->Tag);
            return;
        }
        if (job != 0 && job != 1) {
            frm1_grd2_AuftragO->setEnabled(true);
            return;
        }

        const int n = frm1_lbl2_Index->Tag;
        const QString wert = frm1_lbl2_Bereich->Caption();
        // another order came into the page since the click: its input is not opened
        const QString geklickt = frm1_lbl2_AuftragAkt->Caption();
        if (!geklickt.isEmpty() && common::FeldRoh(geklickt, feld::Auftragnummer) !=
                                       common::FeldRoh(frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer)) {
            frm1_grd2_AuftragO->setEnabled(true);
            return;
        }
        const QString dateiName = "Auswahltext_" + QString::number(n) + ".txt";
        QString cachePfad;
        if (!zKonfigPfad.isEmpty()) {
            cachePfad = vcl::findFileCaseInsensitive(zKonfigPfad, dateiName);
            if (cachePfad.isEmpty()) cachePfad = AuswahlCachePfad(zKonfigPfad, n);
        }

        // In laptop mode each list is read once a run (and never with oNoAuswahl);
        // a failed read does not count, so the next opening tries again.
        const QString zeilenName = "|auswahltext_" + QString::number(n) + "|";
        bool lesen = n != feld::Status && DatenbankVerbunden(*this);
        if (lesen && oLaptopMode) lesen = !oNoAuswahl && !zAuswahlGeladen.contains(zeilenName);
        const AuswahlLaden liste = AuswahlListeLaden(n, cachePfad, lesen, lzStatus.mid(1));
        if (!liste.fehler.isEmpty()) {
            frm1_grd2_AuftragO->setEnabled(true);
            vcl::MsgBox(liste.fehler, QStringLiteral("TForm1::frm1_tmrEingabeTimer()"));
            return;
        }
        if (liste.ausDatenbank && oLaptopMode) zAuswahlGeladen += zeilenName;

        frm1_cb2_Bereich->Clear();
        frm1_cb2_Bereich->setSorted(!AuswahlInQuellOrdnung(n));
        frm1_cb2_Bereich->setItems(liste.eintraege);
        frm1_img2_BereichEdit->setHint("Auswahlfeld: " + AuswahlCachePfad(zKonfigPfad, n).toLower());

        bool ok = false;
        int maske = common::DateiPipe(common::kPipeLesen, n, zFAuftrag).trimmed().toInt(&ok);
        if (n == feld::Meldungsart) maske = 10;
        if (maske < 0 || maske > 10) maske = 0;
        int laenge = common::DateiPipe(common::kPipeLesen, n, zLAuftrag).trimmed().toInt();
        if (laenge <= 0) laenge = 5000;
        const QString maskenText = EingabeMasken().at(maske);
        frm1_lbl2_Filter->Tag = maske;
        frm1_lbl2_Filter->setCaption("Filter: " + QString::number(maske));
        frm1_lbl2_Len->Tag = laenge;
        frm1_lbl2_Len->setCaption("Länge: " + QString::number(laenge));
        frm1_lbl2_Hinweis->setHint(maskenText);
        frm1_lbl2_Hinweis->setCaption(QStringLiteral("  ") + maskenText.section(u' ', 1));

        QString anzeige = wert;
        if (maske == 10) {
            if (n == feld::Eskalation && anzeige.isEmpty()) anzeige = QStringLiteral("[Status und Priorität beachten]");
            if (frm1_cb2_Bereich->IndexOf(anzeige) < 0) frm1_cb2_Bereich->Insert(0, anzeige);
            frm1_cb2_Bereich->setStyle(vcl::csDropDownList);
            frm1_cb2_Bereich->setItemIndex(frm1_cb2_Bereich->IndexOf(anzeige));
        } else {
            frm1_cb2_Bereich->setStyle(vcl::csDropDown);
            // typing and pasting stop at the field's length, counted as the column counts
            // and told; a longer value loaded is held whole, and checked when the input is taken
            vcl::ZeichenGrenzeSetzen(frm1_cb2_Bereich, laenge, common::FeldRoh(zTAuftrag, n).trimmed());
            frm1_cb2_Bereich->setText(anzeige);
            if (QLineEdit* zeile = frm1_cb2_Bereich->lineEdit()) zeile->selectAll();
        }
        frm1_cb2_Bereich->Tag = maske == 10 ? 0 : 1;
        oEingabeAbgelehnt = false;
        MaskenStilAnwenden(MaskenStilFuer(maske), frm1_cb2_Bereich, frm1_lbl2_Hinweis);

        if (frm1_btn2_TerminOK) frm1_btn2_TerminOK->setDefault(false);
        frm1_btn2_BereichOK->setDefault(true);
        for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
            if (auto* m = findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) m->setEnabled(true);

        frm1_pan2_Bereich->resize(qMax(420, frm1_grd2_Auftrag->width() - 124), frm1_pan2_Bereich->height());
        vcl::InSichtStellen(frm1_pan2_Bereich, frm1_pan2_Bereich->pos());
        frm1_pan2_Bereich->Tag = frm1_lbl2_Row->Tag;
        // the input belongs to this field of this order, wherever its row is later
        iEingabeFeld = n;
        zEingabeNr = common::FeldRoh(frm1_lbl2_AuftragAkt->Caption(), feld::Auftragnummer);
        frm1_pan2_Bereich->show();
        frm1_pan2_Bereich->raise();
        if (!frm1_panInfoTafel->Visible()) frm1_cb2_Bereich->setFocus();
        // a user already typing wants the field, not the list
        if (isVisible() && maske != 10 && !(lzSchleuse && lzSchleuse->wartet()) && (oAutoListe || (maske > 0 && n == feld::Status)))
            frm1_cb2_Bereich->showPopup();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_tmrEingabeTimer()"));
    }
}

}  // namespace kortavel
