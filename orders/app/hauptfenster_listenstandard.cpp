/*
 * Puts the column widths, the column order and the data page's field order back to their defaults
 * after a yes/no question. The settings are fields of the main form; a reset overwrites them in
 * memory and then repaints the grid concerned. The three debug menu items share one function and
 * differ in the tag they pass. Binding looks the items up by name, so the menu has to be built
 * before it.
 */
#include "orders/app/hauptfenster_listenstandard.h"

#include <exception>

#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "platform/services.h"

namespace kortavel {

void ListeStandardwerte(TForm1& f, int tag) {
    try {
        const QString wort = tag == 0 ? QStringLiteral("breiten")
                             : tag == 1 ? QStringLiteral("reihenfolge")
                                        : QStringLiteral("breiten und Sortierung");
        // The page switch comes before the question, so the list stays in front even after No.
        f.frm1_tabReiter->setActivePageIndex(0);
        if (vcl::MsgBox("Wollen Sie für den Reiter 'Liste' die Spalten" + wort + " auf Standardwerte setzen?",
                        QStringLiteral("Standardwerte"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // the widths only while connected: without a database the list shows sample columns
        if ((tag == 0 || tag == 5) && DatenbankVerbunden(f))
            f.zBAuftrag = standard::BAuftrag;
        // The order needs no connection: tag 5 without a database resets this part alone.
        if (tag == 1 || tag == 5) f.zFeldAuftrL = standard::FeldAuftrL;
        f.ListeTitelSetzen();
        f.frm1_grd1_Liste->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_BreitenLClick()"), vcl::mbOK);
    }
}

void DatenStandardReihenfolge(TForm1& f) {
    try {
        if (vcl::MsgBox("Wollen Sie für den Reiter 'Liste' und 'Daten' die Reihenfolge\r"
                        "der Auftragsfelder auf Standardwerte setzen?",
                        QStringLiteral("Standardwerte"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // one entry per order field of the list, in field order
        QString folge = QStringLiteral("|");
        // Column 0 is left out. A ColCount of 4 gives "|1|2|3|", with a bar on both sides of every
        // number.
        for (int feld = 1; feld < f.frm1_grd1_Liste->ColCount(); ++feld) folge += QString::number(feld) + u'|';
        f.zFeldAuftrD = folge;
        f.frm1_grd2_Auftrag->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_IndexDClick()"), vcl::mbOK);
    }
}

void ListenStandardVerbinden(TForm1& f) {
    const struct {
        const char* name;
        int tag;
    } punkte[] = {{"frm1_MenuDebugStandardB", 0}, {"frm1_MenuDebugStandardR", 1}, {"frm1_MenuDebugStandardL", 5}};
    for (const auto& p : punkte) {
        auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(p.name));
        if (!item) continue;
        // The tag is copied because p ends with the loop; the form is held by reference and must
        // outlive the item.
        item->OnClick = [&f, tag = p.tag](QObject*) { ListeStandardwerte(f, tag); };
        item->setEnabled(true);
    }
}

}  // namespace kortavel
