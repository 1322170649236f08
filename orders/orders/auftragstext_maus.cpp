/*
 * Handles mouse presses in the two order text editors and sets up the controls around them.
 * AuftragsTextMausVerbinden puts a MausFilter on the viewport of both editors; the filter passes
 * presses and left double clicks to frm1_rtf2_AuftragMouseDown, which first clears the placeholder
 * and applies open input, then shows the help or opens the tag that TagAmCursor finds at the
 * caret. The same set-up call adds the link and clipboard images and keeps the splitter positions
 * in the form's iSplitH and iSplitA, not below their minimums.
 */
#include "orders/orders/auftragstext_maus.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>

#include <exception>

#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "platform/components_graphics.h"
#include "platform/services.h"

namespace kortavel {

namespace {

constexpr int kMinHaupt = 275;  // narrowest order-data panel

// Applies an open date or field panel before the click goes on, as leaving it would;
// false when the field's value was refused and its input stays open.
bool PanelsUebernehmen(TForm1& f) {
    if (f.frm1_pan2_Bereich && f.frm1_pan2_Bereich->Visible() && f.oDebug)
        vcl::MsgBox("Text aktuell: " + f.frm1_cb2_Bereich->Text(), QString());
    // The result decides whether the click goes on: on false the caller stops before help or a tag
    // is opened.
    return f.EingabenAbschliessen();
}

void HilfeZeigen() {
    vcl::MsgBox(QStringLiteral("Benutzen Sie folgende Funktionen:\r\r") + "Strg+C       \t Markierten Text kopieren\r" +
                    "Strg+V       \t Markierten Text einfügen\r" + "Backspace\t Markierten Text löschen\r\r\r" +
                    "Zum einfügen von formatierten Texten z.B. aus einer Email,\r" +
                    "benutzen Sie bitte das Symbol 'Text unformatiert einfügen aus ZW'",
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

class MausFilter : public QObject {
public:
    // The viewport is the parent, so the filter is deleted with it. The object name is what
    // AuftragsTextMausVerbinden searches for to recognise an editor that is already connected.
    MausFilter(TForm1& f, vcl::TRichEdit* rtf) : QObject(rtf->viewport()), m_f(f), m_rtf(rtf) { setObjectName(kName); }
    static constexpr const char* kName = "auftragstext_maus";

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_rtf->viewport()) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            // A filter sees the press before the editor does, so the placeholder is gone before
            // the caret is placed. Returning false then leaves caret and selection to the editor
            // as usual.
            frm1_rtf2_AuftragMouseDown(m_f, m_rtf, static_cast<QMouseEvent*>(e)->button());
            return false;
        }
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        // The handler reads the tag at the text cursor, not at the mouse, so the caret has to be
        // moved to the clicked position before the call.
        m_rtf->setTextCursor(m_rtf->cursorForPosition(m->position().toPoint()));
        // an opened tag stays selected instead of the editor selecting a word
        return frm1_rtf2_AuftragMouseDown(m_f, m_rtf, Qt::LeftButton, true);
    }

private:
    TForm1& m_f;
    vcl::TRichEdit* m_rtf;
};

vcl::TImage* WerkzeugBild(TForm1& f, QWidget* parent, const char* name, QStyle::StandardPixmap symbol,
                          const char* hinweis) {
    auto* img = Neu<vcl::TImage>(parent, QString::fromLatin1(name));
    img->setPicture(f.style()->standardPixmap(symbol));
    img->setStretch(true);
    img->setFixedSize(18, 18);
    img->setHint(QString::fromUtf8(hinweis));
    img->setCursor(Qt::PointingHandCursor);
    return img;
}

// The link menu and the plain clipboard text, beside each order text editor.
void WerkzeugeAnlegen(TForm1& f) {
    auto* pop = f.findChild<vcl::TPopupMenu*>(QStringLiteral("frm1_popLinks"));
    const auto linksMenue = [pop](QObject*) {
        if (pop) pop->popup(QCursor::pos());
    };
    // The image passes itself as sender, but the form's handler is called with nullptr, as the
    // Ctrl+V path of the editors does.
    const auto ausZW = [&f](QObject*) { f.frm1_img2_LinksAusZWClick(nullptr); };

    auto* zeile2 = new QWidget(f.frm1_pan2_Auftrag);
    auto* z2 = new QHBoxLayout(zeile2);
    z2->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the images and takes the spare width, which pushes them to the end
    // of the row.
    z2->addStretch(1);
    // One entry per editor: where its images go and what they are called. The layout may be null
    // if the panel has no box layout; the images are then created but placed in no layout.
    const struct {
        QWidget* parent;
        QBoxLayout* layout;
        const char* links;
        const char* zw;
    } ziele[] = {{zeile2, z2, "frm1_img2_Links", "frm1_img2_LinksAusZW"},
                 {f.frm1_pan3_Beschreibung, qobject_cast<QBoxLayout*>(f.frm1_pan3_Beschreibung->layout()),
                  "frm1_img3_Links", "frm1_img3_LinksAusZW"}};
    for (const auto& z : ziele) {
        auto* zw = WerkzeugBild(f, z.parent, z.zw, QStyle::SP_FileIcon, "Text unformatiert einfügen aus ZW einfügen");
        zw->OnClick = ausZW;
        auto* links = WerkzeugBild(f, z.parent, z.links, QStyle::SP_FileLinkIcon, "Links/Files/Texte usw. einfügen");
        links->OnClick = linksMenue;
        if (z.layout) {
            z.layout->addWidget(zw);
            z.layout->addWidget(links);
        }
    }
    // Inserting at the editor's own index puts the row directly before it. If the editor is not an
    // item of this layout, indexOf gives -1 and Qt appends the row at the end.
    if (auto* a = qobject_cast<QBoxLayout*>(f.frm1_pan2_Auftrag->layout()))
        a->insertWidget(a->indexOf(f.frm1_rtf2_Auftrag), zeile2);
}

}  // namespace

// Splits the text at the caret and searches outwards from there. In "a <b> c" with pos 4 the parts
// are "a <b" and "> c", which join to "<b>". In "<a> x <b>" with pos 4 the last "<" on the left is
// already closed at 2, so the result is "<a>".
QString TagAmCursor(const QString& text, int pos) {
    const QString links = text.left(pos);
    const QString rechts = text.mid(pos);
    const qsizetype auf = links.lastIndexOf(u'<');
    const qsizetype zu = rechts.indexOf(u'>');
    if (auf < 0 || zu < 0) return QString();
    const qsizetype davor = links.indexOf(u'>', auf);
    const QString tag = davor >= 0 ? links.mid(auf, davor - auf + 1) : links.mid(auf) + rechts.left(zu + 1);
    return tag.startsWith(u'<') && tag.endsWith(u'>') ? tag : QString();
}

bool frm1_rtf2_AuftragMouseDown(TForm1& f, vcl::TRichEdit* rtf, Qt::MouseButton button, bool doppelt) {
    try {
        // The placeholder itself stands in angle brackets and would be found as a tag by a double
        // click, so it is cleared before the text is searched.
        if (rtf->Text().contains(kAuftragsTextPlatzhalter)) rtf->Clear();
        // a field value refused as too long keeps its input and the keyboard
        if (!PanelsUebernehmen(f)) return false;
        if (button == Qt::RightButton) {
            HilfeZeigen();
            return false;
        }
        // A single left press ends here; clearing the placeholder and applying the panels was all
        // it had to do.
        if (button != Qt::LeftButton || !doppelt) return false;

        const QString text = rtf->Text();
        const int pos = rtf->textCursor().position();
        if (f.oDebug)
            vcl::MsgBox("Gefunden iPos1/iPos2: " + QString::number(text.left(pos).lastIndexOf(u'<')) + "/" +
                            QString::number(text.mid(pos).indexOf(u'>')) + "\r\rzL:\r" + text.left(pos) +
                            "\r\rzR:\r" + text.mid(pos),
                        QString());
        const QString tag = TagAmCursor(text, pos);
        if (tag.isEmpty()) return false;
        if (f.oDebug) vcl::MsgBox("Gefunden: " + tag, QString());
        // Hint and list Tag are set before frm1_lb3_LinksDblClick runs, since that call receives
        // just the form and not the tag.
        rtf->setHint(tag);
        if (auto* lb = f.findComponent<vcl::TListBox>(QStringLiteral("frm1_lb3_Links"))) lb->Tag = 1;
        frm1_lb3_LinksDblClick(f);
        if (rtf->isVisible() && rtf->isEnabled()) rtf->SetFocus();
        return true;
    } catch (const std::exception& e) {
        // Qt does not support exceptions leaving an event handler, so the error is reported here
        // and the click counts as not having opened a tag.
        HauptfensterFehler(e, "frm1_rtf2_AuftragMouseDown");
        return false;
    }
}

void AuftragsTextMausVerbinden(TForm1& f) {
    for (vcl::TRichEdit* rtf : {f.frm1_rtf2_Auftrag, f.frm1_rtf3_Auftrag}) {
        // A filter found under its name means an earlier call did the work. Leaving the whole
        // function, not just this round of the loop, keeps the images and signal connections from
        // being made twice.
        if (!rtf ||
            rtf->viewport()->findChild<QObject*>(QString::fromLatin1(MausFilter::kName), Qt::FindDirectChildrenOnly))
            return;
        rtf->viewport()->installEventFilter(new MausFilter(f, rtf));
        // the right button shows the editing help, no menu
        rtf->setContextMenuPolicy(Qt::NoContextMenu);
    }
    WerkzeugeAnlegen(f);

    // the order-data panel keeps its least width; the width is kept for the next start
    f.frm1_panDaten->setMinimumWidth(kMinHaupt);
    QObject::connect(f.frm1_splHaupt, &QSplitter::splitterMoved, &f, [&f](int, int) {
        QList<int> g = f.frm1_splHaupt->sizes();
        // A QSplitter by default lets the user collapse a pane despite its minimum width, so the
        // sizes are corrected here. The sum stays the same: 200 and 800 become 275 and 725.
        if (g.size() == 2 && g[0] < kMinHaupt) {
            g[1] -= kMinHaupt - g[0];
            g[0] = kMinHaupt;
            f.frm1_splHaupt->setSizes(g);
        }
        // The sizes are read again because setSizes may have changed them; an empty list gives 0,
        // which qMax raises to 275.
        f.iSplitH = qMax(kMinHaupt, f.frm1_splHaupt->sizes().value(0));
        if (f.oDebug) f.setCaption("Splitter iSplitH: " + QString::number(f.iSplitH));
    });

    // the same for the fixed part of the page "Daten", kept in iSplitA
    f.frm1_pan2_Oben->setMinimumHeight(kMinDatenOben);
    if (auto* teiler = f.findChild<QSplitter*>(QStringLiteral("frm1_spl2_Auftrag"))) {
        QObject::connect(teiler, &QSplitter::splitterMoved, &f, [&f, teiler](int, int) {
            // A collapsed upper part reports height 0; iSplitA then holds kMinDatenOben, so the
            // stored height never falls below 100.
            f.iSplitA = qMax(kMinDatenOben, teiler->sizes().value(0));
            if (f.oDebug) f.setCaption("Splitter iSplitA: " + QString::number(f.iSplitA));
        });
    }

    f.frm1_lbl3_Beschreibung->setCursor(Qt::PointingHandCursor);
    // The caption is read at the time of the click, so the box shows the current description and
    // not the one present at set-up.
    f.frm1_lbl3_Beschreibung->OnClick = [&f](QObject*) {
        vcl::MsgBox("Aktuelle Kurzbeschreibung:\r\r" + f.frm1_lbl3_Beschreibung->Caption().trimmed(), QString());
    };
}

}  // namespace kortavel
