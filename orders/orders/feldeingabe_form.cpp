// The field entry panel over the edit grid: applying and closing it and the key
// filter of its list (where a list is maintained: liste_pflege.cpp).

#include <QLineEdit>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_record.h"
#include "common/pipefeld.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datenzeilen.h"
#include "orders/orders/feldeingabe.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/orders/panel_knopf.h"
#include "orders/orders/undo_bild.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Enter belongs to no panel once none is open.
void PanelKnoepfeZurueck(TForm1& f) {
    DefaultKnopf(f, "frm1_btn2_BereichOK", false);
    DefaultKnopf(f, "frm1_btn2_TerminOK", false);
}

// Closes the panel after OK without the Esc option's step: OK moves on by itself.
void PanelNachOkSchliessen(TForm1& f) {
    const bool feldESC = f.oFeldESC;
    f.oFeldESC = false;
    f.frm1_btn2_BereichCancelClick(nullptr);
    f.oFeldESC = feldESC;
}

}  // namespace

bool TForm1::EingabenAbschliessen() {
    if (frm1_pan2_Termin && frm1_pan2_Termin->Visible()) {
        frm1_btn2_TerminOKClick(frm1_btn2_TerminOK);
        // a time outside the list or a question answered No: the date input stays open
        if (frm1_pan2_Termin->Visible()) return false;
    }
    return FeldEingabeUebernehmen();
}

bool TForm1::FeldEingabeUebernehmen() {
    if (!frm1_pan2_Bereich || !frm1_pan2_Bereich->Visible() || !frm1_btn2_BereichOK) return true;
    const bool feldCR = oFeldCR;
    oFeldCR = false;
    frm1_btn2_BereichOKClick(frm1_btn2_BereichOK);
    oFeldCR = feldCR;
    // refused as too long: the input stays open with the value, as the refusal said
    if (oEingabeAbgelehnt) return false;
    EingabePanelVerbergen(*this, frm1_pan2_Bereich);
    return true;
}

void DefaultKnopf(TForm1& f, const char* name, bool an) {
    if (auto* b = f.findComponent<vcl::TButton>(QString::fromLatin1(name))) b->setDefault(an);
}

void EingabePanelVerbergen(TForm1& f, QWidget* panel) {
    const QWidget* fokus = f.focusWidget();
    vcl::TStringGrid* liste = f.frm1_grd2_Auftrag;
    if (fokus && panel->isAncestorOf(fokus) && liste->isVisible() && liste->isEnabled()) liste->setFocus();
    panel->hide();
}

void TForm1::UndoAnzeigen() { UndoBildSetzen(frm1_img2_Undo, lzUndo.size()); }

namespace {

// The record the open field input goes into: its own order as the working record
// holds it, else as the page shows it; "" when neither is its order any more.
QString EingabeAuftrag(const TForm1& f) {
    if (f.iEingabeFeld <= 0 || f.zEingabeNr.isEmpty()) return QString();
    for (const QString& r : {f.frm1_lbl2_AuftragAkt->Caption(), f.frm1_grd2_Auftrag->Cells(1, 0)})
        if (!r.isEmpty() && common::FeldRoh(r, feld::Auftragnummer) == f.zEingabeNr) return r;
    return QString();
}

// An input refused with the edit it would begin (another holds the order) opens
// again with the value as typed: the user takes it later or drops it with Esc.
void EingabeWiederOeffnen(TForm1& f, const QString& record, int feldNr, const QString& nummer, const QString& text) {
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    f.iEingabeFeld = feldNr;
    f.zEingabeNr = nummer;
    f.frm1_cb2_Bereich->setText(text);
    DefaultKnopf(f, "frm1_btn2_BereichOK", true);
    for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
        if (auto* m = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) m->setEnabled(true);
    f.frm1_grd2_AuftragO->setEnabled(false);
    f.frm1_pan2_Bereich->show();
    f.frm1_pan2_Bereich->raise();
    // a save or command waiting for the input stops: the value is not in the order
    f.oEingabeAbgelehnt = true;
    if (f.frm1_cb2_Bereich->isVisible()) f.frm1_cb2_Bereich->setFocus();
}

}  // namespace

void TForm1::frm1_btn2_BereichOKClick(QObject*) {
    try {
        frm1_btn2_BereichOK->Tag = 0;
        const int zeile = frm1_lbl2_Row->Tag;
        if (zeile == -1) return;
        const QString vorher = EingabeAuftrag(*this);
        if (vorher.isEmpty()) {
            // its order is no longer the one shown: the input never goes into another
            oEingabeAbgelehnt = false;
            PanelNachOkSchliessen(*this);
            return;
        }
        const int feldNr = iEingabeFeld;
        const QString nummer = zEingabeNr;
        const QString getippt = frm1_cb2_Bereich->Text();
        // the cleaning is for typed text: a value taken as it was loaded stays as stored
        QString wert = getippt == frm1_lbl2_Bereich->Caption() ? getippt : FeldWertBereinigen(getippt);
        if (oDebug) setCaption("iRow: " + QString::number(zeile) + "   Inhalt zTxt: " + wert);
        // a changed value longer than the field takes is refused, the input kept as typed
        const int laenge = frm1_lbl2_Len->Tag;
        if (frm1_cb2_Bereich->Tag == 1 && laenge > 0 && common::ZeichenZahl(wert) > laenge && wert != frm1_lbl2_Bereich->Caption()) {
            const QString titel = common::FeldRoh(zTAuftrag, feldNr).trimmed();
            vcl::MsgBox("Die Eingabe für das Feld '" + titel + "' ist zu lang: " + QString::number(common::ZeichenZahl(wert)) +
                            " Zeichen, erlaubt sind " + QString::number(laenge) +
                            ".\r\rBitte kürzen Sie die Eingabe; sie bleibt bis dahin erhalten.",
                        QStringLiteral("Eingabe zu lang"), vcl::mbOK | vcl::mbIconWarning);
            oEingabeAbgelehnt = frm1_pan2_Bereich->Visible();
            if (frm1_cb2_Bereich->isVisible()) frm1_cb2_Bereich->setFocus();
            return;
        }
        oEingabeAbgelehnt = false;
        PanelKnoepfeZurueck(*this);
        EingabePanelVerbergen(*this, frm1_pan2_Bereich);

        const QString neu = FeldWertUebernehmen(vorher, feldNr, wert, oPrioStat);
        if (neu == vorher) {
            PanelNachOkSchliessen(*this);
            if (oFeldCR) {
                frm1_btn2_Eingabe->Tag = 10;
                frm1_btn2_EingabeClick(frm1_btn2_Eingabe);
            }
            return;
        }
        const bool imEdit = frm1_lblEintragen->Visible();
        lzUndo.append(vorher);
        UndoAnzeigen();
        frm1_lbl2_AuftragAkt->setCaption(neu);
        frm1_btn2_Eingabe->Tag = 0;
        frm1_btn2_EingabeClick(frm1_btn2_Eingabe);
        if (!imEdit && !frm1_lblEintragen->Visible()) {
            // the edit was refused: the typed value is kept in its open input
            EingabeWiederOeffnen(*this, frm1_grd2_Auftrag->Cells(1, 0), feldNr, nummer, getippt);
            return;
        }
        PanelNachOkSchliessen(*this);
        vcl::ProcessMessages();
        if (oDebug)
            vcl::MsgBox("Trage ein Auftragsdaten für Undo\r\rzOld:\r" + vorher + "\r\rzAuf:\r" + neu, QString());
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_BereichOKClick");
    }
}

void TForm1::frm1_btn2_BereichCancelClick(QObject*) {
    try {
        if (frm1_pan2_Termin && frm1_pan2_Termin->Visible()) {
            frm1_btn2_TerminCancelClick(nullptr);
            return;
        }
        const int zeile = frm1_lbl2_Row->Tag;
        if (auto* abbrechen = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuBearbeiten_Abbrechen")))
            abbrechen->setShortcut(QKeySequence(Qt::Key_Escape));
        PanelKnoepfeZurueck(*this);
        oEingabeAbgelehnt = false;
        EingabePanelVerbergen(*this, frm1_pan2_Bereich);
        frm1_pan2_Bereich->Tag = -1;
        iEingabeFeld = 0;
        zEingabeNr.clear();
        frm1_grd2_AuftragO->setEnabled(true);
        frm1_grd2_AuftragO->Repaint();
        frm1_grd2_Auftrag->Repaint();
        if (lzUndo.isEmpty() && !frm1_lblEintragen->Visible())
            for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
                if (auto* m = findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) m->setEnabled(false);
        const int weiter = zeile >= 0 ? NaechsteDatenZeile(frm1_grd2_Auftrag, zeile) : -1;
        if (oFeldESC && weiter >= 0) {
            bool can = true;
            frm1_grd2_AuftragSelectCell(frm1_grd2_Auftrag, 1, weiter, can);
        }
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_BereichCancelClick");
    }
}

void TForm1::frm1_cb2_BereichKeyPress(QObject*, QChar& Key) {
    try {
        if (Key == QChar(9)) {
            Key = QChar();
            frm1_btn2_BereichOKClick(frm1_btn2_BereichOK);
            return;
        }
        if (Key == QChar(27)) {
            Key = QChar();
            frm1_btn2_BereichCancelClick(frm1_btn2_BereichCancel);
            return;
        }
        const QChar gefiltert = FeldTasteFiltern(MaskeVonHinweis(frm1_lbl2_Hinweis->Hint()), Key);
        if (!gefiltert.isNull() && gefiltert != Key) {
            // the changed key is typed here; the original one is swallowed
            if (QLineEdit* zeile = frm1_cb2_Bereich->lineEdit()) zeile->insert(QString(gefiltert));
            Key = QChar();
            return;
        }
        Key = gefiltert;
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_cb2_BereicheKeyPress");
    }
}

}  // namespace kortavel
