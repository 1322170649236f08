// The last-orders panel: the most recently saved orders, found again in the
// list or filled into the order-data template; and the list commands of the
// order menu (read marks, marked order, last orders).

#include <QBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/vorlagen.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/letzte_zeichnen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Builds the list commands and the last-orders panel, and runs what the panel offers through one
// handler, frm1_MenuAuftrag_LastClick. The Tag of the menu item found here tells that handler what
// to do: 0 toggles the panel, 1 goes to the order in the list, 2 fills the template, 3 puts the
// entry into the hint. Panel buttons and mouse events therefore set the tag right before they call
// it. Except for the toggle, the handler needs a selected entry; for 1 and 2 it looks up that
// entry's number among the loaded rows.
vcl::TMenuItem* LastItem(TForm1& f) {
    return f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Last"));
}

// Panel and recall button are opposites: showing one hides the other, so there is a way back to
// the panel once it is closed.
void PanelZeigen(TForm1& f, bool an) {
    f.frm1_panLastAuf->setVisible(an);
    if (auto* bild = f.findComponent<QWidget>(QStringLiteral("frm1_img1_LastAuf"))) bild->setVisible(!an);
    f.frm1_grdAuftrag->Repaint();
}

// The row of the list that holds order `nummer`, -1 when none.
int ListenZeile(TForm1& f, const QString& nummer) {
    vcl::TStringGrid* g = f.frm1_grd1_Liste;
    QString puffer;
    // Hidden rows, those of height 0, are found as well; a caller that needs a visible row has to
    // test the height itself. The comparison is exact, so `nummer` must come in trimmed.
    for (int r = 1; r < g->RowCount(); ++r)
        if (ListenNummer(g, r, puffer).trimmed() == nummer) return r;
    return -1;
}

}  // namespace

void frm1_imgLastVorlClick(TForm1& f, QObject*) {
    if (auto* m = LastItem(f)) m->Tag = 2;
    frm1_MenuAuftrag_LastClick(f);
}

void frm1_MenuAuftrag_LastClick(TForm1& f, QObject*) {
    try {
        auto* m = LastItem(f);
        const int t = m ? m->takeTag() : 0;
        if (t == 0) {
            PanelZeigen(f, !f.frm1_panLastAuf->Visible());
            return;
        }
        PanelZeigen(f, true);
        vcl::TListBox* lb = f.frm1_lbLastAuf;
        const int i = lb->ItemIndex();
        if (i < 0) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst in der Liste einen Eintrag."),
                        QStringLiteral("Sicherheitshinweis"));
            return;
        }
        const QString eintrag = lb->Items().value(i);
        // Three blanks separate the parts of an entry. They become pipes, with one more at each
        // end, so that the number can be read as field 1: "4711   Titel" turns into |4711|Titel|,
        // which gives 4711.
        const QString teile = u'|' + QString(eintrag).replace(QStringLiteral("   "), QStringLiteral("|")) + u'|';
        const QString nummer = common::DateiPipe(common::kPipeLesen, 1, teile).trimmed();
        if (f.oDebug)
            vcl::MsgBox("Letzter Auftrag iInd: " + QString::number(i) + "\r\rzNr: " + nummer + "\r\rzData: " + eintrag,
                        QString());
        if (t == 1) {
            // the order among the loaded rows, made the current one
            f.frm1_tabReiter->setActivePageIndex(0);
            const int zeile = ListenZeile(f, nummer);
            // A loaded but hidden row counts as not found, since it could not be shown as the
            // current one. Testing zeile first keeps the -1 of a failed search away from
            // RowHeights.
            const bool gefunden = zeile > 0 && f.frm1_grd1_Liste->RowHeights(zeile) > 0;
            if (gefunden) {
                f.frm1_grd1_Liste->setTopRow(zeile);
                f.frm1_grd1_Liste->setCurrent(0, zeile);
                bool darf = true;
                f.frm1_grd1_ListeSelectCell(f.frm1_grd1_Liste, 0, zeile, darf);
                f.frm1_tmrWechsel->setEnabled(true);
            } else {
                vcl::MsgBox("Auftrag >" + nummer + "< konnte nicht gefunden werden.", QStringLiteral("Information"),
                            vcl::mbOK | vcl::mbIconInformation);
            }
            auto* aus = f.findComponent<vcl::TCheckBox>(QStringLiteral("frm1_chkLastAus"));
            // With the box checked the panel closes only on success; after a failed search it
            // stays open for another choice.
            if (aus && aus->Checked()) PanelZeigen(f, !gefunden);
        } else if (t == 2) {
            common::db::Sanduhr sanduhr;
            const int zeile = ListenZeile(f, nummer);
            // The hourglass covers only the search and ends before a message box can open.
            sanduhr.aus();
            if (zeile < 0) {
                vcl::MsgBox("Auftrag >" + nummer + "< konnte nicht gefunden werden.", QStringLiteral("Information"),
                            vcl::mbOK | vcl::mbIconInformation);
                return;
            }
            // The template gets the full record from the list row, not the short panel entry. A
            // hidden row will do here, because nothing has to be scrolled into view.
            Vorlagen(3, 0, common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdaten)),
                     f.frm1_grd1_Liste->Cells(0, zeile), f.frm1_rtfPseudo);
        } else if (t == 3) {
            lb->setHint(eintrag);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_LastClick()"));
    }
}

void ListenBefehleAnlegen(TForm1& f) {
    // The menu item doubles as the sign that the commands exist: a second call would otherwise add
    // the menu entries, tools and buttons again.
    if (LastItem(f)) return;
    auto* auftraege = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftraege"));
    if (auftraege) {
        struct Befehl {
            const char* name;
            const char* caption;
            void (*handler)(TForm1&, QObject*);
        };
        const Befehl befehle[] = {
            {"frm1_MenuAuftragAktGelesen", "A&ktuellen Auftrag als gelesen markieren", &frm1_MenuAuftragAktGelesenClick},
            {"frm1_MenuAuftragAktUngelesen", "Ak&tuellen Auftrag als ungelesen markieren",
             &frm1_MenuAuftragAktUngelesenClick},
            {"frm1_MenuAuftragAlleGelesen", "Alle Aufträge als &gelesen markieren", &frm1_MenuAuftragAlleGelesenClick},
            {"frm1_MenuAuftragAlleUngelesen", "Alle Aufträge als &ungelesen markieren",
             &frm1_MenuAuftragAlleUngelesenClick},
            {"frm1_MenuAuftrag_Markierten", "&Markierten Auftrag sichtbar", &frm1_MenuAuftrag_MarkiertenClick},
            {"frm1_MenuAuftrag_Last", "&Zuletzt bearbeitete Aufträge", &frm1_MenuAuftrag_LastClick},
        };
        auftraege->AddSeparator();
        for (const Befehl& b : befehle) {
            auto* item = auftraege->Add(QString::fromUtf8(b.caption), QString::fromLatin1(b.name));
            // The handler pointer is copied into the lambda because the table ends with this
            // block, while the item keeps the lambda. The form is held by reference and must
            // outlive the item.
            item->OnClick = [&f, h = b.handler](QObject* s) { h(f, s); };
        }
        // Needs no null test, as the loop has just added the item under this name.
        LastItem(f)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    }

    // the panel: its tools above the list, hidden until asked for
    QWidget* panel = f.frm1_panLastAuf;
    auto* werkzeug = new QHBoxLayout;
    auto* aus = Neu<vcl::TCheckBox>(panel, "frm1_chkLastAus");
    aus->setCaption(QStringLiteral("Autom. ausblenden, wenn Auftrag gefunden"));
    aus->setChecked(true);
    // Captures by reference are fine for this helper, which is used only while the panel is being
    // built; the handlers it stores capture just the form.
    auto knopf = [&](const char* name, const char* caption, const char* hinweis, auto handler) {
        auto* b = Neu<vcl::TSpeedButton>(panel, name);
        b->setCaption(QString::fromUtf8(caption));
        b->setHint(QString::fromUtf8(hinweis));
        b->OnClick = handler;
        return b;
    };
    werkzeug->addWidget(aus, 1);
    werkzeug->addWidget(knopf("frm1_imgLastVorl", "Vorlage", "Auftrag als Dokument aus der Vorlage 'Auftragsdaten'",
                              [&f](QObject* s) { frm1_imgLastVorlClick(f, s); }));
    werkzeug->addWidget(knopf("frm1_imgLastSchere", "Leeren", "Liste löschen",
                              [&f](QObject* s) { f.frm1_imgLastSchereClick(s); }));
    werkzeug->addWidget(knopf("frm1_panLastClose", "X", "Schließen", [&f](QObject*) {
        // Closing hides the panel directly instead of toggling it, and sets the tag to 0 so that
        // the next menu click toggles.
        if (auto* m = LastItem(f)) m->Tag = 0;
        PanelZeigen(f, false);
    }));
    if (auto* l = qobject_cast<QBoxLayout*>(panel->layout())) l->insertLayout(1, werkzeug);

    vcl::TListBox* lb = f.frm1_lbLastAuf;
    lb->OnClick = [&f](QObject* s) {
        // A click that selects nothing ends here; the shared handler would answer it with a
        // message box asking for a selection.
        if (f.frm1_lbLastAuf->ItemIndex() < 0) return;
        if (auto* m = LastItem(f)) m->Tag = 3;
        frm1_MenuAuftrag_LastClick(f, s);
    };
    lb->OnDblClick = [&f](QObject* s) {
        if (auto* m = LastItem(f)) m->Tag = 1;
        frm1_MenuAuftrag_LastClick(f, s);
    };
    lb->OnMouseDown = [&f](QObject* s, Qt::MouseButton taste, Qt::KeyboardModifiers, int, int) {
        if (taste == Qt::RightButton) frm1_imgLastVorlClick(f, s);
    };
    // The delegate splits an entry at the same three blanks as the click handler, so a change of
    // the separator has to be made in both places.
    LetzteZeichnerSetzen(lb);

    // the image that brings the panel back when it is hidden
    auto* zeigen = Neu<vcl::TSpeedButton>(f.frm1_panAuftragNr, "frm1_img1_LastAuf");
    zeigen->setCaption(QStringLiteral("Letzte"));
    zeigen->setHint(QStringLiteral("Zuletzt bearbeitete Aufträge"));
    // Tag 0 means toggle, which here amounts to opening, because this button is visible only while
    // the panel is hidden.
    zeigen->OnClick = [&f](QObject* s) {
        if (auto* m = LastItem(f)) m->Tag = 0;
        frm1_MenuAuftrag_LastClick(f, s);
    };
    if (auto* l = f.frm1_panAuftragNr->layout()) l->addWidget(zeigen);
    // Has to come after the button is created: PanelZeigen looks it up by name and would not find
    // it earlier.
    PanelZeigen(f, false);
}

}  // namespace kortavel
