#include "orders/orders/auftragstext_tasten.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QTextCursor>

#include <exception>

#include "common/dateipipe.h"
#include "orders/app/form1.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "platform/components_graphics.h"
#include "platform/services.h"

namespace kortavel {

namespace {

constexpr int kMindestLaenge = 20;  // shorter captions hold no record

// The editor's text in the stored form's line breaks.
QString TextAlsFeld(const vcl::TRichEdit* rtf) {
    QString t = rtf->Text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return WertBereinigen(t);
}

void EingabeAusfuehren(TForm1& f) {
    const bool feldCR = f.oFeldCR;
    f.oFeldCR = false;
    f.frm1_btn2_Eingabe->Tag = 11;
    f.frm1_btn2_EingabeClick(nullptr);
    f.oFeldCR = feldCR;
    vcl::ProcessMessages();
}

// The first typed character of an order that is not being edited opens it for editing.
void BearbeitenBeginnen(TForm1& f) {
    if (f.frm1_lblEintragen->Visible()) return;
    QString record = f.frm1_lbl2_AuftragAkt->Caption();
    if (record.size() < kMindestLaenge) record = f.frm1_grd2_Auftrag->Cells(1, 0);
    if (record.size() < kMindestLaenge) return;  // no order on the page
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    EingabeAusfuehren(f);
}

void Fehler(const char* name, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::") + QString::fromLatin1(name) + QStringLiteral("()"));
}

class TastenFilter : public QObject {
public:
    TastenFilter(TForm1& f, vcl::TRichEdit* rtf) : QObject(rtf), m_f(f), m_rtf(rtf) { setObjectName(kName); }
    static constexpr const char* kName = "auftragstext_tasten";

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_rtf || e->type() != QEvent::KeyPress || m_rtf->isReadOnly()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mod = k->modifiers();
        const bool strg = mod & Qt::ControlModifier;
        const bool alt = mod & Qt::AltModifier;
        if (k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt) return true;
        if (alt && !strg) return true;
        if (strg) return k->key() == Qt::Key_R;  // Ctrl+A, C, V, X work as in any editor
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            try {
                frm1_rtf2_AuftragEintragen(m_f);
            } catch (const std::exception& ex) {
                Fehler("frm1_rtf2_AuftragKeyDown", ex);
            }
            return false;  // the editor still breaks the line
        }
        const QString text = k->text();
        if (text.isEmpty()) return false;
        const QChar c = AuftragsTextZeichen(text.at(0));
        if (c.isNull()) return true;
        if (c.unicode() < 20) return false;
        try {
            QTextCharFormat format;
            format.setForeground(vcl::toQColor(vcl::colorFromName(m_f.zAufTxtFarb)));
            QString einfuegen;
            for (const QChar z : text) einfuegen += AuftragsTextZeichen(z);
            m_rtf->textCursor().insertText(einfuegen, format);
            BearbeitenBeginnen(m_f);
        } catch (const std::exception& ex) {
            Fehler("frm1_rtf2_AuftragKeyPress", ex);
        }
        return true;
    }

private:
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
    record = common::DateiPipe(common::kPipeErsetzen, feld::Auftragstext, record, TextAlsFeld(rtf));
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    EingabeAusfuehren(f);
    f.frm1_lbl2_AuftragAkt->setCaption(record);
    f.lzUndo.append(vorher);
    f.UndoAnzeigen();
}

void AuftragsTextTastenVerbinden(TForm1& f) {
    for (vcl::TRichEdit* rtf : {f.frm1_rtf2_Auftrag, f.frm1_rtf3_Auftrag}) {
        if (!rtf || rtf->findChild<QObject*>(QString::fromLatin1(TastenFilter::kName), Qt::FindDirectChildrenOnly)) continue;
        rtf->installEventFilter(new TastenFilter(f, rtf));
    }
}

}  // namespace kortavel
