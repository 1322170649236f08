// The commands of a new order and of the order editor on the main window:
// the save and abandon labels, the "Neu (F5)" button, the hidden edits the
// commands pass data through, and the menu items with their shortcuts.
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/abgelehnte_tasten.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragstext_maus.h"
#include "orders/orders/auftragstext_tasten.h"
#include "platform/meldungsfenster.h"
#include "platform/eingabeschleuse.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>

namespace kortavel {

namespace {

void AuftragMenuBinden(TForm1& f, const char* name, const char* caption, void (TForm1::*handler)(QObject*),
                       Qt::Key taste) {
    auto* m = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
    if (!m) return;
    if (caption) m->setText(QString::fromUtf8(caption));
    m->OnClick = vcl::method(&f, handler);
    if (taste != Qt::Key_unknown) m->setShortcut(QKeySequence(taste));
}

// Esc belongs to what is open: a drop-down or other pop-up closes itself, an
// open field or date panel is closed; only when nothing is open does the key
// reach the abandon command, whose menu item carries it as shortcut while an
// order is edited. Without this, Esc in a field's list threw the order away.
class EscWaechter : public QObject {
public:
    explicit EscWaechter(TForm1* f) : QObject(f), f_(f) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* ziel, QEvent* e) override {
        const QEvent::Type art = e->type();
        if (art != QEvent::ShortcutOverride && art != QEvent::KeyPress) return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() != Qt::Key_Escape || (taste->modifiers() & ~Qt::KeypadModifier)) return false;
        if (!imFenster(ziel)) return false;
        const bool popup = QApplication::activePopupWidget() != nullptr;
        vcl::TPanel* panel = offenesPanel();
        if (!popup && !panel) return false;
        if (art == QEvent::ShortcutOverride) {
            // the key goes to the focused control as a key press, not to the shortcut
            e->accept();
            return true;
        }
        // a pop-up handles its own Esc
        if (popup) return false;
        // an Esc typed before the length refusal was answered was meant for that box:
        // the value it promised to keep stays
        if (panel == f_->frm1_pan2_Bereich && f_->oEingabeAbgelehnt && f_->lzSchleuse && f_->lzSchleuse->stelltZu())
            return true;
        if (panel == f_->frm1_pan2_Termin) f_->frm1_btn2_TerminCancelClick(f_->frm1_btn2_TerminCancel);
        else f_->frm1_btn2_BereichCancelClick(f_->frm1_btn2_BereichCancel);
        return true;
    }

private:
    bool imFenster(QObject* ziel) const {
        auto* w = qobject_cast<QWidget*>(ziel);
        // a box over the window, drawn inside it, takes its own Esc
        if (!w || vcl::InEinerBox(w)) return false;
        if (w->window() == f_) return true;
        // a pop-up (a drop-down list, a completer) opened from one of the window's controls;
        // a box over the window takes its own Esc
        if (w->window()->windowType() != Qt::Popup) return false;
        for (QWidget* p = w->window()->parentWidget(); p; p = p->parentWidget())
            if (p->window() == f_) return true;
        return false;
    }
    vcl::TPanel* offenesPanel() const {
        for (vcl::TPanel* p : {f_->frm1_pan2_Termin, f_->frm1_pan2_Bereich})
            if (p && p->Visible()) return p;
        return nullptr;
    }
    TForm1* f_;
};

// The row of `l` (or of a layout nested in it) that holds `w`.
QBoxLayout* ZeileMit(QLayout* l, QWidget* w) {
    if (!l) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(l); box && box->indexOf(w) >= 0) return box;
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* b = ZeileMit(l->itemAt(i)->layout(), w)) return b;
    return nullptr;
}

}  // namespace

void TForm1::AuftragBefehleAnlegen() {
    if (frm1_symNeu) return;

    // the two labels join the save label in its row
    QWidget* seite = frm1_lblEintragen->parentWidget();
    QBoxLayout* box = seite ? ZeileMit(seite->layout(), frm1_lblEintragen) : nullptr;
    frm1_lbl2_Eintragen = Neu<vcl::TLabel>(seite, "frm1_lbl2_Eintragen");
    frm1_lbl2_Eintragen->setCaption(QStringLiteral("Mit 'F6' die Änderung übernehmen"));
    frm1_lbl2_Eintragen->setFontColor(vcl::clGreen);
    frm1_lbl2_Eintragen->setCursor(Qt::PointingHandCursor);
    frm1_lbl2_Eintragen->hide();
    frm1_lblAbbruch = Neu<vcl::TLabel>(seite, "frm1_lblAbbruch");
    frm1_lblAbbruch->setShowAccelChar(true);
    frm1_lblAbbruch->setCaption(QStringLiteral("Abb&ruch (ESC)"));
    frm1_lblAbbruch->setFontColor(vcl::clMaroon);
    frm1_lblAbbruch->setCursor(Qt::PointingHandCursor);
    frm1_lblAbbruch->hide();
    if (box) {
        const int hinter = box->indexOf(frm1_lblEintragen) + 1;
        box->insertWidget(hinter, frm1_lblAbbruch);
        box->insertWidget(hinter, frm1_lbl2_Eintragen);
    }
    frm1_lblEintragen->setCursor(Qt::PointingHandCursor);
    frm1_lblEintragen->OnClick = vcl::method(this, &TForm1::frm1_lblEintragenClick);
    frm1_lbl2_Eintragen->OnClick = vcl::method(this, &TForm1::frm1_lblEintragenClick);
    frm1_lblAbbruch->OnClick = vcl::method(this, &TForm1::frm1_lblAbbruchClick);

    // "Neu (F5)" in the toolbar when there is one, else next to the list tools
    QWidget* leiste = findComponent<QWidget>(QStringLiteral("frm1_tlbSymbole"));
    if (!leiste) leiste = frm1_pan1_Werkzeug;
    frm1_symNeu = Neu<vcl::TSpeedButton>(leiste, "frm1_symNeu");
    frm1_symNeu->setCaption(QStringLiteral("Neu (F5)"));
    frm1_symNeu->setHint(QStringLiteral("Auftrag neu anlegen (F5)"));
    frm1_symNeu->OnClick = vcl::method(this, &TForm1::frm1_MenuAuftrag_NeuClick);
    if (auto* l = leiste ? qobject_cast<QBoxLayout*>(leiste->layout()) : nullptr) l->insertWidget(0, frm1_symNeu);
    else frm1_symNeu->hide();

    frm1_edMails = Neu<vcl::TEdit>(this, "frm1_edMails");
    frm1_edMails->hide();
    frm1_edAuftrag = Neu<vcl::TEdit>(this, "frm1_edAuftrag");
    frm1_edAuftrag->hide();

    AuftragMenuBinden(*this, "frm1_MenuAuftrag_Neu", "&Neu anlegen", &TForm1::frm1_MenuAuftrag_NeuClick, Qt::Key_F5);
    if (auto* neu = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Neu"))) neu->setEnabled(true);
    AuftragMenuBinden(*this, "frm1_MenuBearbeiten_Eintragen", nullptr, &TForm1::frm1_lblEintragenClick, Qt::Key_F6);
    // Esc is given to the abandon item only while an order is edited (window mode 11),
    // and reaches it only when no list or panel is open
    AuftragMenuBinden(*this, "frm1_MenuBearbeiten_Abbrechen", nullptr, &TForm1::frm1_lblAbbruchClick, Qt::Key_unknown);
    new EscWaechter(this);

    // protection, copy, move and cancel
    SchutzMenuesAnlegen(*this);
    KopierenMenuesAnlegen(*this);
    InfoMenuesAnlegen(*this);
    ListenBefehleAnlegen(*this);
    LinksMenuesAnlegen(*this);
    BearbeitenMenueAnlegen(*this);
    // order text editors: typed characters, Enter as an undo step, mouse and link tools
    AuftragsTextTastenVerbinden(*this);
    DatenGitterTastenVerbinden(*this);
    AuftragsTextMausVerbinden(*this);
}

}  // namespace kortavel
