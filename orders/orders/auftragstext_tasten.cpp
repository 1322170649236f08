#include "orders/orders/auftragstext_tasten.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QTextCursor>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/pipefeld.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/abgelehnte_tasten.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_stempel.h"
#include "orders/orders/links.h"
#include "platform/components_graphics.h"
#include "platform/services.h"
#include "platform/textherkunft.h"

namespace kortavel {

namespace {

constexpr int kMindestLaenge = 20;  // shorter captions hold no record

// The editor's text as the order text's field stores it.
QString TextAlsFeld(TForm1& f, const vcl::TRichEdit* rtf) {
    // only what the user typed is cleaned: the text as shown keeps every character
    return common::WertImRecord(AuftragsTextFuerFeld(f, rtf));
}

void EingabeAusfuehren(TForm1& f) {
    const bool feldCR = f.oFeldCR;
    f.oFeldCR = false;
    f.frm1_btn2_Eingabe->Tag = 11;
    f.frm1_btn2_EingabeClick(nullptr);
    f.oFeldCR = feldCR;
    vcl::ProcessMessages();
}

// The record of the order on the data page; empty when none is shown.
QString SeitenRecord(const TForm1& f) {
    QString record = f.frm1_lbl2_AuftragAkt->Caption();
    if (record.size() < kMindestLaenge) record = f.frm1_grd2_Auftrag->Cells(1, 0);
    return record.size() < kMindestLaenge ? QString() : record;
}

void FarbigEinfuegen(vcl::TRichEdit* rtf, const QString& text, int farbe) {
    QTextCharFormat format;
    format.setForeground(vcl::toQColor(farbe));
    QTextCursor c = rtf->textCursor();
    c.insertText(text, format);
    rtf->setTextCursor(c);
}

// The first key after an order was loaded or saved puts the user's stamp on a
// line of its own, once per edit (the marker is the Tag of the text page's editor).
// A key aimed into a stamp gets the new one in front of it: split, the old stamp
// would lose its shape and its name's stored form.
void StempelSetzen(TForm1& f, vcl::TRichEdit* rtf) {
    if (!f.oLinkAuto || f.frm1_rtf3_Auftrag->Tag == 1 || SeitenRecord(f).isEmpty()) return;
    const QString bisher = rtf->Text();
    QString text;
    if (!bisher.isEmpty() && !bisher.endsWith(u'\n')) text += QStringLiteral("\r\n");
    if (f.oTxtLink) text += QStringLiteral("\r\n");
    text += BenutzerStempel(f) + QStringLiteral("\r\n");
    QTextCursor c = rtf->textCursor();
    c.clearSelection();
    const int ziel = c.position();
    int davor = ziel;
    for (const StempelStelle& s : StempelVon(bisher))
        if (s.ganz.von < ziel && ziel < s.ganz.bis) davor = int(s.ganz.von);
    c.setPosition(davor);
    rtf->setTextCursor(c);
    {
        const vcl::TextHerkunft::Eigen eigen(vcl::TextHerkunft::Von(rtf->document()));
        FarbigEinfuegen(rtf, text, vcl::clRed);
    }
    if (davor != ziel) {
        c = rtf->textCursor();
        c.setPosition(c.position() + ziel - davor);
        rtf->setTextCursor(c);
    }
    f.frm1_rtf3_Auftrag->Tag = 1;
}

// Does a key with this text change the order text: a printable character,
// Backspace, Tab or Delete? (Esc brings character 27, arrows bring none.)
bool TastenText(const QString& text) {
    if (text.isEmpty()) return false;
    const char32_t c = text.toUcs4().value(0);
    return QChar::isPrint(c) || c == U'\b' || c == U'\t' || c == 0x7F;
}

// Opens the order for editing before the key goes in. False when refused. Keys
// typed meanwhile stay queued for the window (no window run hands them out); a
// refusal is a box that keeps the keyboard until answered, and the keys typed on
// before it was answered are refused with it.
bool OeffnenVorDerTaste(TForm1& f) {
    const QString record = SeitenRecord(f);
    if (TasteDerAblehnung(f, record)) return false;
    AblehnungVergessen();
    const bool offen = AuftragsTextBearbeiten(f);
    if (!offen) AblehnungMerken(f, record);
    return offen;
}

// A key in an order text editor; true when it is used up here.
bool TasteVerarbeiten(TForm1& f, vcl::TRichEdit* rtf, const QKeyEvent* k) {
    const Qt::KeyboardModifiers mod = k->modifiers();
    const bool strg = mod & Qt::ControlModifier;
    const bool alt = mod & Qt::AltModifier;
    const int taste = k->key();
    if (strg && !alt) {
        // pasting takes the clipboard's plain text, cleaned as every inserted text
        if (taste == Qt::Key_V) {
            f.frm1_img2_LinksAusZWClick(nullptr);
            return true;
        }
        if (taste == Qt::Key_A || taste == Qt::Key_C || taste == Qt::Key_X) return false;
    }
    if (taste == Qt::Key_Control || taste == Qt::Key_Alt || (alt && !strg)) return true;
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    // the first key that changes the text opens the order for editing before it
    // goes in: the order is read again, and the key lands in the text as stored now
    if ((enter || (!strg && TastenText(k->text()))) && !OeffnenVorDerTaste(f)) {
        AbgelehntMerken(f, k, enter);
        return true;
    }
    if (enter) {
        try {
            frm1_rtf2_AuftragEintragen(f);
        } catch (const std::exception& ex) {
            HauptfensterFehler(ex, "frm1_rtf2_AuftragKeyDown");
        }
    }
    const QString text = k->text();
    if (f.oDebug)
        f.setCaption("iTag Stempel: " + QString::number(f.frm1_rtf3_Auftrag->Tag) + "   Key: " + QString::number(taste) +
                     " => " + text);
    // only a key that changes the text is stamped; Esc, arrows, function keys and
    // Ctrl combinations type nothing
    if (enter || (!strg && TastenText(text))) StempelSetzen(f, rtf);
    if (enter) return false;  // the editor still breaks the line
    if (strg) return taste == Qt::Key_R;
    if (text.isEmpty()) return false;

    if (f.oDebug) f.setCaption("Key im RTF: " + text);
    const QChar c = AuftragsTextZeichen(text.at(0));
    if (c.isNull()) return true;
    // editing keys (Backspace, Tab, Delete) go to the editor; a key that types
    // nothing neither inserts its control character nor starts an edit
    if (c.unicode() < 20 || !QChar::isPrint(text.toUcs4().value(0))) return false;
    QString einfuegen;
    for (const QChar z : text) einfuegen += AuftragsTextZeichen(z);
    FarbigEinfuegen(rtf, einfuegen, vcl::colorFromName(f.zAufTxtFarb));
    AuftragsTextBearbeiten(f);
    return true;
}

class TastenFilter : public QObject {
public:
    TastenFilter(TForm1& f, vcl::TRichEdit* rtf) : QObject(rtf), m_f(f), m_rtf(rtf) { setObjectName(kName); }
    static constexpr const char* kName = "auftragstext_tasten";

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_rtf) return false;
        if (InDieGezeigteKopie(e)) return true;
        if (e->type() != QEvent::KeyPress || m_rtf->isReadOnly()) return false;
        try {
            return TasteVerarbeiten(m_f, m_rtf, static_cast<QKeyEvent*>(e));
        } catch (const std::exception& ex) {
            HauptfensterFehler(ex, "frm1_rtf2_AuftragKeyPress");
            return true;
        }
    }

private:
    // The text is one text on two pages. Keys handed to it on a page no longer
    // shown (typed on under a box whose answer moved to the other page) go into
    // its copy on the page shown: the copy is what the user sees, and what the
    // way back to this page copies over this one.
    bool InDieGezeigteKopie(QEvent* e) {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || m_rtf->isVisible()) return false;
        vcl::TRichEdit* kopie = m_rtf == m_f.frm1_rtf2_Auftrag ? m_f.frm1_rtf3_Auftrag : m_f.frm1_rtf2_Auftrag;
        if (!kopie || !kopie->isVisible()) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        QKeyEvent weiter(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(kopie, &weiter);
        return true;
    }

    TForm1& m_f;
    vcl::TRichEdit* m_rtf;
};

}  // namespace

QChar AuftragsTextZeichen(QChar c) {
    if (c.unicode() == 18) return QChar();
    if (c.unicode() < 20) return c;
    if (c == u'|') return u'/';
    if (c == u'\'') return u'"';
    return c;
}

bool AuftragsTextBearbeiten(TForm1& f) {
    if (f.frm1_lblEintragen->Visible()) return true;
    const QString record = SeitenRecord(f);
    if (record.isEmpty()) return true;
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    EingabeAusfuehren(f);
    // refused: the page shows the order as loaded again
    return f.frm1_lblEintragen->Visible();
}

void frm1_rtf2_AuftragEintragen(TForm1& f) {
    QString record = f.frm1_lbl2_AuftragAkt->Caption();
    const QString zelle = f.frm1_grd2_AuftragO->Cells(1, 0);
    if (record.isEmpty() || record != zelle) {
        record = zelle;
        f.frm1_lbl2_AuftragAkt->setCaption(record);
    }
    if (record.size() < kMindestLaenge) return;  // no order on the page
    const QString vorher = record;
    const vcl::TRichEdit* rtf = f.frm1_tabReiter->ActivePageIndex() == 1 ? f.frm1_rtf2_Auftrag : f.frm1_rtf3_Auftrag;
    record = common::DateiPipe(common::kPipeErsetzen, feld::Auftragstext, record, TextAlsFeld(f, rtf));
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    EingabeAusfuehren(f);
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    f.lzUndo.append(vorher);
    f.UndoAnzeigen();
    if (f.oDebug) vcl::MsgBox("Trage ein Auftragsdaten für Undo\r\rzOld:\r" + vorher + "\r\rzAuf:\r" + record, QString());
}

void AuftragsTextTastenVerbinden(TForm1& f) {
    for (vcl::TRichEdit* rtf : {f.frm1_rtf2_Auftrag, f.frm1_rtf3_Auftrag}) {
        if (!rtf) continue;
        // what is typed is followed from the start
        vcl::TextHerkunft::Von(rtf->document());
        if (rtf->findChild<QObject*>(QString::fromLatin1(TastenFilter::kName), Qt::FindDirectChildrenOnly)) continue;
        rtf->installEventFilter(new TastenFilter(f, rtf));
    }
}

}  // namespace kortavel
